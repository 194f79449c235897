// Leitura dos arquivos GLSL de assets/shaders/ (sem GL): modos (#pragma), tipo, uniformes declarados com
// seus valores padrão e as funções de material que o arquivo define. O backend junta o resultado ao
// molde do motor e ao preâmbulo (#version 330 core ou 300 es).
//
// Forma de um arquivo de material (3D):
//     #pragma tipo espacial            (padrão; "ceu" para o shader de céu)
//     #pragma modo duas_faces           (também: sem_luz, mistura, aditivo, sem_escrita_profundidade,
//                                        sem_teste_profundidade, pre_passe)
//     #pragma variante nos, martelado    (uniformes float/int/bool do arquivo, até 8: o programa é
//                                        compilado com "#define VARIANTE_nos" quando o valor do
//                                        material não é zero; um "if (nos > 0.0)" mascarado no
//                                        rasterizador por software custa mesmo quando não entra)
//     uniform vec3 cor_base = vec3(0.5);   // o padrão é tirado do texto (GLSL ES não aceita) e aplicado
//     global uniform float luz_pintada;     // "global": quem não define recebe o valor global
//     void vertice() { ... }                // opcional: VERTICE, NORMAL, UV, COR, DADOS_INSTANCIA
//     void fragmento() { ... }              // ALBEDO, ALFA, METALICO, RUGOSIDADE, EMISSAO, ...
// Um shader de céu define `void ceu()` e escreve COR_CEU a partir de DIRECAO_OLHAR.
// `#incluir "arquivo.glsl"` insere outro arquivo da mesma pasta.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/render/uniformes.hpp"

namespace motor {

enum class TipoShader { ESPACIAL, CEU, CANVAS };

struct ModosShader {
    bool duas_faces = false;
    bool sem_luz = false;
    bool mistura = false;
    bool aditivo = false;
    bool sem_escrita_profundidade = false;
    bool sem_teste_profundidade = false;
    bool pre_passe = false;
    bool transparente() const { return mistura || aditivo || pre_passe; }
};

struct DeclaracaoUniforme {
    std::string tipo;  // "float", "vec3", "sampler2D", ...
    std::string nome;
    int tamanho_array = 0;  // 0 = não é array
    bool global = false;
    std::optional<ValorUniforme> padrao;
};

struct FonteShader {
    std::string codigo;  // texto pronto para o molde: sem padrões, sem "global", sem #pragma
    TipoShader tipo = TipoShader::ESPACIAL;
    ModosShader modos;
    std::vector<DeclaracaoUniforme> uniformes;
    std::vector<std::string> variantes;  // uniformes de "#pragma variante", na ordem
    bool tem_vertice = false;
    bool tem_fragmento = false;
    bool tem_ceu = false;
    bool tem_fragmento_canvas = false;
    // O código testa LONGE: o programa do item no nível de detalhe de longe ganha esse define (o material
    // simplifica o que sumiria no pixel); sem o teste, o mesmo programa serve aos dois.
    bool usa_longe = false;

    const DeclaracaoUniforme* uniforme(std::string_view nome) const;
};

// Analisa o texto de um arquivo (já com os #incluir resolvidos). Um erro de forma volta como nullopt
// com o motivo em `erro`.
std::optional<FonteShader> analisar_shader(std::string_view texto, std::string* erro = nullptr);

// Uniformes de "#pragma variante" por programa (os bits de cima da variante de um programa 3D).
inline constexpr size_t MAX_VARIANTES_SHADER = 8;

// Caminho do arquivo: acrescenta ".glsl" se faltar; relativo à pasta atual ou, se não existir lá,
// a `raiz` (a raiz do projeto). Devolve o primeiro que existe, ou nullopt.
std::optional<std::string> achar_arquivo_shader(const std::string& nome, const std::string& raiz);

// Lê o arquivo e resolve `#incluir "x"` (relativos à pasta do arquivo; até 8 níveis).
std::optional<std::string> ler_shader(const std::string& caminho, std::string* erro = nullptr);

// Texto sem comentários (as quebras de linha ficam, para as mensagens do compilador baterem). O GLSL
// não aceita caracteres fora do ASCII nem em comentários em alguns drivers.
std::string remover_comentarios_glsl(std::string_view texto);

// Valor de um literal GLSL simples: número, true/false, vecN(...)/ivecN(...) de números.
std::optional<ValorUniforme> ler_literal_glsl(std::string_view tipo, std::string_view texto);

}  // namespace motor
