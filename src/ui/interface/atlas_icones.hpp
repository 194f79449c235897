// Atlas: a textura única dos ícones do HUD. Copia os 22 ícones em células de 64 px, desenha pixel a
// pixel as quatro molduras arredondadas e os cinco marcadores em disco, e guarda onde cada um ficou;
// os widgets pedem a região de uma chave e fazem das molduras caixas de nove fatias.
// Módulo de funções estáticas (carregado como `Atlas`). Estado: um atlas por processo, montado no
// primeiro pedido e nunca refeito, e o cache das caixas por moldura.
#pragma once

#include "motor/imagem/imagem.hpp"
#include "motor/matematica/cor.hpp"
#include "motor/matematica/retangulo.hpp"
#include "src/ui/tema.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace motor {
class EstiloCaixaTextura;
class Textura;
}  // namespace motor

namespace ididu {

namespace detalhe_atlas {
// Cor::com_alfa não é constexpr; as tabelas abaixo são.
constexpr motor::Cor alfa(const motor::Cor& c, float a) {
    return motor::Cor(c.r, c.g, c.b, a);
}
}  // namespace detalhe_atlas

class Atlas {
  public:
    // Lado de uma célula e de todo ícone, em pixels.
    static constexpr int LADO = 64;
    static constexpr int COLUNAS = 8;
    // Lado da imagem de uma moldura e de um marcador.
    static constexpr int LADO_MOLDURA = 32;

    // Os ícones, na ordem das células; a chave de cada um é o próprio caminho.
    static constexpr std::array<std::string_view, 22> ICONES = {
        "assets/ui/interface/atacar.svg",
        "assets/ui/interface/habilidade.svg",
        "assets/ui/interface/pocao_vida.svg",
        "assets/ui/interface/pocao_energia.svg",
        "assets/ui/interface/lutar_ate_o_fim.svg",
        "assets/ui/interface/fugir.svg",
        "assets/ui/interface/ficha.svg",
        "assets/ui/interface/inventario.svg",
        "assets/ui/interface/correio.svg",
        "assets/ui/interface/guerreiros.svg",
        "assets/ui/interface/banco.svg",
        "assets/ui/interface/eras.svg",
        "assets/ui/interface/informacoes.svg",
        "assets/ui/interface/mapa.svg",
        "assets/ui/interface/opcoes.svg",
        "assets/ui/interface/sair.svg",
        "assets/ui/interface/chat.svg",
        "assets/ui/ouro.svg",
        "assets/ui/gema.svg",
        "assets/ui/turnos.svg",
        "assets/ui/vida.svg",
        "assets/ui/energia.svg",
    };

    struct Moldura {
        std::string_view nome;
        motor::Cor preenchimento;
        motor::Cor borda;
        float largura_borda;
        float raio;
    };
    // Fundo de um widget, célula indisponível, célula disponível, célula sob o ponteiro (ou pressionada).
    static constexpr std::array<Moldura, 4> MOLDURAS = {{
        {"fundo", detalhe_atlas::alfa(Tema::FUNDO, 0.78f), detalhe_atlas::alfa(Tema::DOURADO, 0.35f), 1, 10},
        {"espaco", motor::Cor(0.059f, 0.114f, 0.094f, 0.92f), detalhe_atlas::alfa(Tema::DOURADO, 0.4f), 1, 7},
        {"livre", motor::Cor(0.075f, 0.141f, 0.11f, 0.95f), detalhe_atlas::alfa(Tema::DOURADO, 0.7f), 1, 7},
        {"sobre", Tema::PAINEL_CLARO, Tema::DOURADO_CLARO, 2, 7},
    }};

    struct Marcador {
        std::string_view nome;
        motor::Cor cor;
        bool vazado;
    };
    static constexpr std::array<Marcador, 5> MARCADORES = {{
        {"servico", Tema::DOURADO_CLARO, false},
        {"portal", motor::Cor::de_rgba8(0x8fe0a0ff), false},
        {"trilha", motor::Cor::de_rgba8(0x7fd6ffff), false},
        {"outro", Tema::TEXTO, false},
        {"em_breve", motor::Cor(0.66f, 0.72f, 0.64f, 0.85f), true},
    }};

    static constexpr int CELULAS = int(ICONES.size() + MOLDURAS.size() + MARCADORES.size());
    static constexpr int LINHAS = (CELULAS + COLUNAS - 1) / COLUNAS;
    static constexpr int LARGURA = COLUNAS * LADO;
    static constexpr int ALTURA = LINHAS * LADO;

    static constexpr std::string_view PREFIXO_MOLDURA = "moldura:";
    static constexpr std::string_view PREFIXO_MARCADOR = "marcador:";

    // Lê a imagem de um caminho de recurso; nullopt quando não lê.
    using Carregador = std::function<std::optional<motor::Imagem>(const std::string& caminho)>;

    struct Montagem {
        motor::Imagem imagem;
        std::map<std::string, motor::Retangulo, std::less<>> regioes;
    };

    // A montagem inteira, sem estado: `carregar` dá cada ícone (o atlas do processo usa `carregar_icone`).
    static Montagem montar(const Carregador& carregar);
    // SVG rasterizado direto no lado da célula; outras imagens no tamanho próprio. Relativo à pasta
    // do projeto.
    static std::optional<motor::Imagem> carregar_icone(const std::string& caminho);
    static motor::Imagem imagem_moldura(const Moldura& m);
    static motor::Imagem imagem_marcador(const Marcador& m);
    // Canto superior esquerdo da célula n, em pixels do atlas.
    static motor::Vetor2 canto_celula(int n);

    // A textura do atlas do processo; monta-o na primeira chamada.
    static std::shared_ptr<const motor::Textura> textura();
    // Retângulo da chave em pixels do atlas; vazio (tamanho zero) para chave que não está nele.
    static motor::Retangulo regiao(std::string_view caminho);
    static bool tem(std::string_view caminho);
    // Caixa de nove fatias sobre a região da moldura, margem raio + borda + 1 nos quatro lados; a
    // mesma a cada chamada. Nome que não é de moldura: nullptr.
    static std::shared_ptr<motor::EstiloCaixaTextura> caixa(std::string_view nome);
};

}  // namespace ididu
