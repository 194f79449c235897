// Icones: os ícones dos lugares no mapa de uma cidade, sem arquivos de imagem. Cada tipo de lugar tem
// um pequeno desenho vetorial branco guardado aqui, posto sobre um disco colorido com aro e rasterizado
// numa textura única, na variante aberta e na esmaecida "em breve".
// Módulo de funções estáticas (carregado como `Icones`). Estado: um atlas por processo, montado no
// primeiro pedido e nunca refeito.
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
class Textura;
}  // namespace motor

namespace ididu {

class Icones {
  public:
    // Lado de uma célula e de todo ícone, em pixels.
    static constexpr int LADO = 48;
    static constexpr int COLUNAS = 8;
    // Espaço de desenho do documento de um ícone (e de cada desenho).
    static constexpr float LADO_DOCUMENTO = 64;

    struct Desenho {
        std::string_view tipo;
        // Fragmento SVG em 64 × 64 unidades: figuras brancas com detalhes cinza-claros ou escuros.
        std::string_view svg;
    };
    // Os tipos de lugar na ordem das células; o último, `lugar`, serve a qualquer outro lugar.
    static const std::array<Desenho, 21> DESENHOS;
    static constexpr std::string_view RESERVA = "lugar";

    struct ParCores {
        std::string_view nome;
        motor::Cor disco;
        motor::Cor aro;
    };
    static constexpr std::array<ParCores, 4> CORES = {{
        {"aberto", motor::Cor::de_rgba8(0x10261cff), Tema::DOURADO_CLARO},
        {"em_breve", motor::Cor::de_rgba8(0x2a302cff), motor::Cor::de_rgba8(0x8f998fff)},
        {"marco", motor::Cor::de_rgba8(0x1c2230ff), motor::Cor::de_rgba8(0xa8c8ffff)},
        {"portal", motor::Cor::de_rgba8(0x10261cff), motor::Cor::de_rgba8(0x8fe0a0ff)},
    }};

    static constexpr std::string_view ABERTO = "aberto";
    static constexpr std::string_view EM_BREVE = "em_breve";
    // Opacidade do desenho na variante "em breve".
    static constexpr float OPACIDADE_EM_BREVE = 0.55f;

    static constexpr int CELULAS = 21 * 2;
    static constexpr int LINHAS = (CELULAS + COLUNAS - 1) / COLUNAS;
    static constexpr int LARGURA = COLUNAS * LADO;
    static constexpr int ALTURA = LINHAS * LADO;

    // Texto SVG → imagem lado × lado; nullopt quando não rasteriza.
    using Rasterizador = std::function<std::optional<motor::Imagem>(std::string_view svg, int lado)>;

    struct Montagem {
        motor::Imagem imagem;
        std::map<std::string, motor::Retangulo, std::less<>> regioes;
    };

    // A montagem inteira, sem estado (o atlas do processo usa o rasterizador SVG do motor).
    static Montagem montar(const Rasterizador& rasterizar);
    // Fragmento do tipo; vazio quando o tipo não tem desenho.
    static std::string_view desenho(std::string_view tipo);
    // Par de cores do ícone: "em breve" para toda variante esmaecida, `marco` e `portal` para os
    // seus tipos abertos, `aberto` para os demais.
    static const ParCores& cores(std::string_view tipo, bool em_breve);
    // O documento SVG 64 × 64 de um ícone (tipo sem desenho: o de `lugar`).
    static std::string documento(std::string_view tipo, bool em_breve);
    // "tipo:variante".
    static std::string chave(std::string_view tipo, bool em_breve);
    static motor::Vetor2 canto_celula(int n);

    // A textura do atlas do processo; monta-o na primeira chamada.
    static std::shared_ptr<const motor::Textura> textura();
    // Região do tipo (ou de `lugar`, sem desenho) na variante pedida; vazia se o ícone falhou.
    static motor::Retangulo regiao(std::string_view tipo, bool em_breve);
    // Se o tipo tem desenho; não monta o atlas.
    static bool tem(std::string_view tipo);
};

}  // namespace ididu
