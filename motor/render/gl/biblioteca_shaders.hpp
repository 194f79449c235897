// Biblioteca de shaders: lê e analisa os arquivos de assets/shaders/ uma vez, monta cada variante de
// material sobre o molde (3D, céu ou canvas) e guarda os programas compilados. Um arquivo ausente ou
// que não compila gera um aviso uma vez só e o material é desenhado com o padrão.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "motor/render/fonte_shader.hpp"
#include "motor/render/gl/programa.hpp"
#include "motor/render/instancia_malha.hpp"

namespace motor::gl {

// Bits de variante de um programa 3D.
enum Variante : uint32_t {
    V_SOMBRA_PASSE = 1u << 0,
    V_SEM_LUZ = 1u << 1,
    V_TESOURA = 1u << 2,
    V_HASH = 1u << 3,
    V_BB_COMPLETO = 1u << 4,
    V_BB_Y = 1u << 5,
    V_MANTER_ESCALA = 1u << 6,
    V_RECEBE_SOMBRA = 1u << 7,
    V_TEX_ALBEDO = 1u << 8,
    V_COR_VERTICE = 1u << 9,
    V_TRIPLANAR = 1u << 10,
    V_TRIPLANAR_MUNDO = 1u << 11,
    V_MAPA_NORMAL = 1u << 12,
    V_TEX_METALICO = 1u << 13,
    V_TEX_RUGOSIDADE = 1u << 14,
    V_EMISSAO = 1u << 15,
    V_PELE = 1u << 16,          // vértices deformados pelas matrizes do bloco "Ossos"
    V_IDENTIDADE = 1u << 17,    // sem instâncias e matriz identidade: os vértices já estão no mundo
    V_LUZ_SPOT = 1u << 18,      // alguma luz do objeto é um spot (o cone só entra então)
    V_SEM_PONTUAIS = 1u << 19,  // nenhuma luz omni/spot chega ao objeto (nem os testes de alcance)
    V_LONGE = 1u << 20,  // o item vai num nível de detalhe de longe (só nos shaders que testam LONGE)
    // Bits 24..31: os uniformes de "#pragma variante" do arquivo (o k-ésimo no bit 24 + k) que não são
    // zero no material.
    V_VARIANTE_0 = 1u << 24,
};

// Programa de material com as posições que o renderizador usa a cada desenho.
struct ProgramaMaterial {
    std::unique_ptr<Programa> programa;
    const FonteShader* fonte = nullptr;  // uniformes do arquivo (nullptr no material padrão)
    std::vector<GLint> locais;           // um por fonte->uniformes
    std::vector<int> unidades;           // unidade de textura de cada sampler (−1 se não é sampler)
    GLint l_visao_proj = -1, l_no = -1, l_num_luzes = -1, l_luzes = -1, l_esferas_luzes = -1,
          l_cores_luzes = -1, l_limiar = -1;
    bool no_identidade = false;  // u_no já está na identidade
    // Padrão.
    GLint l_albedo = -1, l_metalico = -1, l_rugosidade = -1, l_especular = -1, l_emissao = -1,
          l_uv_escala = -1, l_uv_desloc = -1, l_nitidez = -1, l_escala_normal = -1, l_canal_metalico = -1,
          l_canal_rugosidade = -1;
    // Canvas.
    GLint l_tamanho = -1;
    // Cache do que já foi enviado (o renderizador compara antes de reenviar).
    uint64_t material_enviado = 0;
    uint64_t versao_material_enviada = 0;
    uint64_t passe_enviado = 0;
};

// Pontos de ligação dos blocos de uniformes: o do quadro e o das matrizes de pele de um nó.
inline constexpr GLuint PONTO_QUADRO = 0;
inline constexpr GLuint PONTO_OSSOS = 1;
// Bloco "Ossos" (std140): vec4 de informação (x = juntas que valem) + 3 linhas vec4 por junta.
inline constexpr size_t TAMANHO_BLOCO_OSSOS = 16 + 48 * MAX_OSSOS_PELE;

// Unidades fixas de textura.
inline constexpr int UNIDADE_SOMBRA = 4;
inline constexpr int PRIMEIRA_UNIDADE_LIVRE = 5;

class BibliotecaShaders {
  public:
    BibliotecaShaders(Perfil perfil, std::string raiz);

    // Fonte analisada de um arquivo ("assets/shaders/x"); nullptr se ausente ou com erro (avisa uma vez).
    const FonteShader* fonte(const std::string& nome);
    // Programa 3D de um material: `nome` = arquivo do material, ou "" para o material padrão.
    ProgramaMaterial* programa_3d(const std::string& nome, uint32_t variante);
    ProgramaMaterial* programa_ceu(const std::string& nome);
    // Programa 2D: "" = padrão, senão o arquivo de um shader de canvas.
    ProgramaMaterial* programa_canvas(const std::string& nome);
    // Programas internos de tela cheia (pós, brilho) com defines extras.
    Programa* programa_interno(const std::string& arquivo, const std::string& defines);

    Perfil perfil() const { return _perfil; }
    const std::string& raiz() const { return _raiz; }
    // Quantos programas/arquivos falharam (diagnóstico e testes).
    size_t falhas() const { return _falhas; }
    const std::string& ultimo_erro() const { return _ultimo_erro; }

  private:
    struct Arquivo {
        bool ok = false;
        FonteShader fonte;
        std::string texto;  // texto cru (moldes internos)
    };
    const Arquivo& _arquivo(const std::string& nome);
    ProgramaMaterial* _montar(const std::string& chave, const std::string& molde, const FonteShader* material,
                              const std::string& codigo_material, const std::string& defines);
    void _falhar(const std::string& motivo);

    Perfil _perfil;
    std::string _raiz;
    std::map<std::string, Arquivo> _arquivos;
    std::map<std::string, std::unique_ptr<ProgramaMaterial>> _programas;
    std::map<std::string, std::unique_ptr<Programa>> _internos;
    // Atalho por (nome, variante) para programa_3d, que roda a cada desenho: achar o programa não
    // pode montar strings de chave e defines (alocações por chamada). Guarda também as falhas.
    std::map<std::string, std::unordered_map<uint32_t, ProgramaMaterial*>, std::less<>> _atalhos_3d;
    size_t _falhas = 0;
    std::string _ultimo_erro;
};

}  // namespace motor::gl
