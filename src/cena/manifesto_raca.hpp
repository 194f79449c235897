// ManifestoRaca: o arquivo manifesto.json de uma raça com modelo articulado — leitura e validação,
// cache por raça (ausência incluída) e por raça e sexo, mistura do bloco do sexo sobre a base,
// regra de caminho dos arquivos que ele cita e leitores tipados de cada bloco com os seus padrões.
// O programa só lê manifestos; quem monta a figura é o kit de modelo de raça.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/matematica/cor.hpp"

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ididu {

using motor::Valor;

class CacheManifestos;

// Uma entrada de `animacoes`, já com os padrões aplicados.
struct EntradaAnimacao {
    std::string chave;
    std::string clipe;     // clipe do tocador do próprio modelo; vazio quando não há
    std::string animacao;  // arquivo de animação à parte, como escrito (passa por `caminho`)
    double de = 0.0;
    double ate = -1.0;         // 0 ou menos: até o fim do clipe de origem
    double velocidade = 1.0;   // já com o piso de 0.01
    std::string no_lugar;      // só "x", "y", "z", sem repetir, na ordem escrita
    double quadril_de = -1.0;  // negativo: o início do trecho
    std::optional<bool> loop;  // vazio quando a chave falta
    bool tem_ate = false;
    // Tem alguma de `de`, `ate`, `velocidade`, `no_lugar`: o arquivo de animação é cortado.
    bool cortada = false;
    // Tem alguma das chaves de corte ou `animacao`; `loop` e `quadril_de` sozinhos não derivam.
    bool derivada = false;

    // Derivada nomeia `animacao` ou `clipe`; a que não é derivada precisa de `clipe`.
    bool valida() const;
    // Início e fim do trecho num clipe de `duracao` segundos: o fim é a duração quando `ate` ≤ 0,
    // senão o menor de `ate` e a duração; o início é `de` limitado entre 0 e o fim.
    std::pair<double, double> intervalo(double duracao) const;
};

// Como uma entrada decide se repete.
enum class Laco {
    DO_MODELO,   // não derivada: o clipe toca como o arquivo do modelo o marca
    DO_ARQUIVO,  // arquivo de animação usado inteiro, como carregado
    SIM,
    NAO,
};

// Bloco `material`, com os arquivos já resolvidos pela regra de caminho (vazio: não há ou foi recusado).
struct MaterialRaca {
    bool presente = false;  // bloco objeto e não vazio; sem ele o modelo fica com os próprios materiais
    std::string cor;
    std::string normal;
    std::string metal_rugosidade;  // metal no azul, rugosidade no verde
    double metalico = 0.0;
    double rugosidade = 1.0;
    bool duas_faces = false;  // `faces` "duas"; qualquer outro valor descarta as faces de trás
    std::string mascara_regioes;
    std::string
        mascara_pinturas;  // r, g, b, a: ocre_de_caca, cinzas_do_pantano, azul_de_junco, cicatrizes_rituais
    double luz_pele = 0.6;
    double luz_cabelo = 0.03;
    double forca_pele = 1.0;

    bool tem_mascaras() const { return !mascara_regioes.empty() && !mascara_pinturas.empty(); }
};

struct LuzRetrato {
    motor::Cor cor;
    double energia = 1.5;
    motor::Cor contra;
    double contra_energia = 1.1;
    motor::Cor ambiente;
};

// Bloco `retrato` sobre os padrões do estúdio, chave a chave, e `luz` também chave a chave.
struct RetratoRaca {
    std::string de = "Spine2";
    std::string ate = "HeadTop_End";
    std::string olhar = "Head";
    double folga = 1.3;
    double fov = 28.0;
    double angulo_graus = 18.0;
    double inclinacao_graus = 5.0;
    std::string animacao = "parado";
    double instante = 0.4;
    std::vector<motor::Cor> fundo;  // uma cor: fundo liso
    LuzRetrato luz;
};

class ManifestoRaca {
  public:
    static constexpr std::string_view PASTA = "assets/racas/";
    static constexpr std::string_view ARQUIVO = "manifesto.json";
    // Prefixo de um caminho completo de asset: usado como está, e não relativo à pasta da raça.
    static constexpr std::string_view RAIZ_ASSETS = "assets/";
    static constexpr std::array<std::string_view, 3> MESCLADAS = {"animacoes", "retrato", "material"};
    static constexpr std::array<std::string_view, 2> SEXOS = {"masculino", "feminino"};
    static constexpr std::string_view SEXO_PADRAO = "masculino";
    static constexpr std::string_view PREFIXO_DERIVADA = "raca/";
    static constexpr std::string_view PARADO = "parado";
    static constexpr std::string_view COR_EFEITO_PADRAO = "#6fe06a";
    // Um manifesto é um texto pequeno; acima disto o arquivo é tratado como inválido.
    static constexpr std::size_t BYTES_MAXIMOS = 1u << 20;

    static constexpr double ESCALA_PADRAO = 1.0;
    static constexpr double ROTACAO_Y_PADRAO = 0.0;
    static constexpr double VELOCIDADE_MINIMA = 0.01;
    static constexpr std::array<std::pair<std::string_view, double>, 3> VELOCIDADE_NATURAL = {{
        {"andar", 1.5},
        {"correr", 3.0},
        {"de_costas", 1.0},
    }};
    static constexpr std::array<std::pair<std::string_view, double>, 2> RITMO_MAXIMO = {{
        {"correr", 2.6},
        {"de_costas", 2.0},
    }};

    // Pasta da raça: PASTA + raça em minúsculas + "/". Vazio quando a raça não serve de nome de
    // pasta (vazia, ".", "..", com "/", "\" ou caracteres de controle).
    static std::string pasta(std::string_view raca);
    // Regra de caminho: valor que começa por RAIZ_ASSETS é usado como está; outro é relativo à pasta
    // da raça. Vazio quando o valor é recusado: absoluto, com "\", ":", "..", trecho vazio ou
    // caractere de controle, ou quando a raça não tem pasta. Trechos "." são tirados.
    static std::string caminho(std::string_view raca, std::string_view valor);

    // Passo 3 da leitura: o texto é o manifesto quando é um objeto cujos `arquivos` e `animacoes`
    // são objetos; senão avisa "Manifesto inválido: <caminho_arquivo> (usando o modelo genérico)".
    static std::optional<Valor> analisar(std::string_view texto, std::string_view caminho_arquivo);
    static bool valido(const Valor& manifesto);

    // O bloco de `sexo` em `sexos` quando é um objeto não vazio; senão nullptr.
    static const Valor* bloco_do_sexo(const Valor& base, std::string_view sexo);
    // Cópia da base com as chaves do bloco do sexo por cima; as de MESCLADAS, quando as duas são
    // objetos, entrada a entrada (cada entrada do bloco troca a da base inteira). Sem bloco, a base.
    static Valor mesclar(const Valor& base, std::string_view sexo);

    // Escolha do modelo pelos `arquivos` da base: o sexo pedido quando há entrada para ele, senão
    // "masculino" (cujo manifesto misturado vale então também).
    static std::string sexo_do_modelo(const Valor& base, std::string_view sexo);
    // O valor do arquivo (antes da regra de caminho) para o sexo em uso, senão o de "masculino".
    static std::string arquivo_modelo(const Valor& base, std::string_view sexo);

    // Leitores com os padrões da tabela (altura e distância da câmera: os da raça em Escala). Números fora do
    // que faz sentido (escala, altura, distância e velocidades não positivas) também dão o padrão.
    static double escala(const Valor& m);
    static double rotacao_y_graus(const Valor& m);
    static double altura(const Valor& m, std::string_view raca);
    static double camera_distancia(const Valor& m, std::string_view raca);
    // Cópia do objeto `colisao` (`raio`, `altura` e o resto como vier); objeto vazio quando falta.
    static Valor colisao(const Valor& m);
    static MaterialRaca material(const Valor& m, std::string_view raca);
    // Textos de `loops`; itens que não são texto ficam de fora.
    static std::vector<std::string> loops(const Valor& m);
    // Chave fora das tabelas dá 0.
    static double velocidade_natural(const Valor& m, std::string_view chave);
    static double ritmo_maximo(const Valor& m, std::string_view chave);
    // Chave de animação de um nome genérico; sem entrada (ou com entrada que não é texto), "parado".
    static std::string equivalencia(const Valor& m, std::string_view nome_generico);
    // Chave de animação de um papel da arena; vazio quando o papel não tem entrada.
    static std::optional<std::string> papel_arena(const Valor& m, std::string_view papel);
    static bool tem_efeito(const Valor& m, std::string_view nome);
    // `cor` da entrada do efeito; sem ela (ou com texto que não é cor), COR_EFEITO_PADRAO.
    static motor::Cor cor_efeito(const Valor& m, std::string_view nome);
    static RetratoRaca retrato(const Valor& m);
    // `fonte` / `sha256`, ou vazio.
    static std::string fonte_sha256(const Valor& m);

    static bool tem_animacao(const Valor& m, std::string_view chave);
    // Entrada da chave; vazio quando falta ou quando o valor não é objeto.
    static std::optional<EntradaAnimacao> entrada(const Valor& m, std::string_view chave);
    // Entradas objeto, na ordem do manifesto.
    static std::vector<EntradaAnimacao> entradas(const Valor& m);
    // Nome que toca uma chave: vazio sem a chave, "raca/" + chave se derivada, senão o `clipe`.
    static std::string clipe(const Valor& m, std::string_view chave);
    // Regras de repetição; `loops` é lido do manifesto `m`.
    static Laco laco(const EntradaAnimacao& e, const Valor& m);

    // Problemas de conteúdo que não invalidam o manifesto (faltam "parado" ou "correr", entradas sem
    // clipe, máscaras sem as três texturas, caminhos recusados), em português, para os testes do
    // conteúdo e para quem o escreve. Vazio num manifesto completo.
    static std::vector<std::string> problemas(const Valor& m);

    // Cache do módulo, que vive a execução inteira (lido em `assets/racas/`, a partir da pasta atual).
    static CacheManifestos& compartilhado();
};

// Manifestos lidos uma vez por raça, com a ausência guardada, e misturados uma vez por raça e sexo;
// `limpar` faz a próxima figura ler tudo de novo. Os manifestos são partilhados e imutáveis: o
// misturado sem bloco do sexo é o próprio objeto da base.
class CacheManifestos {
  public:
    // `pasta_racas`: onde ficam as pastas das raças no disco (os testes apontam para um acervo seu).
    explicit CacheManifestos(std::filesystem::path pasta_racas = std::filesystem::path(ManifestoRaca::PASTA));

    // A base; objeto vazio quando a raça não tem manifesto ou ele é inválido. Nunca nulo.
    std::shared_ptr<const Valor> manifesto_de(std::string_view raca);
    // O misturado para o sexo, refeito quando a base em cache não é mais o mesmo objeto.
    std::shared_ptr<const Valor> do_sexo(std::string_view raca, std::string_view sexo);
    bool existe(std::string_view raca);
    // 0 sem manifesto; senão a `altura` do misturado, 0 quando falta.
    double altura_do_sexo(std::string_view raca, std::string_view sexo);
    void limpar();

  private:
    struct Mesclado {
        std::shared_ptr<const Valor> base;
        std::shared_ptr<const Valor> mesclado;
    };

    std::shared_ptr<const Valor> _ler(std::string_view raca) const;

    std::filesystem::path _pasta_racas;
    std::map<std::string, std::shared_ptr<const Valor>, std::less<>> _bases;
    std::map<std::string, Mesclado, std::less<>> _mesclados;
};

}  // namespace ididu
