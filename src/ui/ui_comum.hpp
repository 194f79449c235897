// U: o kit de widgets comuns da interface (texto, botão, ícone, barra com legenda, chip, cartão
// modal, área de rolagem e o seu encaixe, quadro de risco), o limpador de filhos, os três
// formatadores de valores e as tabelas de cores e de ícones do vocabulário do jogo.
// Módulo de funções estáticas (carregado como `U`), sem estado. Os construtores devolvem o widget
// solto (quem chama o põe no pai); `modal` é o único que monta direto na camada dada.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/matematica/cor.hpp"
#include "src/ui/tema.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace motor {
class BarraProgresso;
class Botao;
class CaixaMarcar;
class CaixaVertical;
class CamadaCanvas;
class ConteinerPainel;
class ConteinerRolagem;
class Controle;
class No;
class Rotulo;
}  // namespace motor

namespace ididu {

class U {
  public:
    template <class V>
    using Tabela = std::pair<std::string_view, V>;

    // Cores das categorias dos eventos de combate.
    static constexpr std::array<Tabela<motor::Cor>, 10> CORES_CATEGORIA = {{
        {"strike", motor::Cor::de_rgba8(0xe8c872ff)},
        {"taken", motor::Cor::de_rgba8(0xff7a66ff)},
        {"critical", motor::Cor::de_rgba8(0xffa53dff)},
        {"heal", motor::Cor::de_rgba8(0x8fe0a0ff)},
        {"power", motor::Cor::de_rgba8(0xc9a6ffff)},
        {"arcane", motor::Cor::de_rgba8(0xb58cffff)},
        {"poison", motor::Cor::de_rgba8(0xb8e05aff)},
        {"barrier", motor::Cor::de_rgba8(0x7fd6ffff)},
        {"dodge", motor::Cor::de_rgba8(0xa9c4e8ff)},
        {"fade", motor::Cor::de_rgba8(0xa9b7a4ff)},
    }};
    static constexpr std::array<Tabela<motor::Cor>, 3> CORES_RARIDADE = {{
        {"common", motor::Cor::de_rgba8(0xb8c2b0ff)},
        {"elite", motor::Cor::de_rgba8(0x7fb8ffff)},
        {"rare", motor::Cor::de_rgba8(0xffcf5aff)},
    }};
    static constexpr std::array<Tabela<motor::Cor>, 2> CORES_TOM = {{
        {"gain", motor::Cor::de_rgba8(0xa6d98aff)},
        {"loss", motor::Cor::de_rgba8(0xe8806aff)},
    }};
    // Chave (como o servidor a manda em `icone`) -> imagem vetorial, relativa à pasta do projeto.
    static constexpr std::array<Tabela<std::string_view>, 14> ICONES = {{
        {"turns", "assets/ui/turnos.svg"},
        {"favor", "assets/ui/favor.svg"},
        {"passes", "assets/ui/passe.svg"},
        {"positive", "assets/ui/positivo.svg"},
        {"shades", "assets/ui/alma.svg"},
        {"notification", "assets/ui/aviso.svg"},
        {"gold", "assets/ui/ouro.svg"},
        {"experience", "assets/ui/xp.svg"},
        {"life", "assets/ui/vida.svg"},
        {"gem", "assets/ui/gema.svg"},
        {"equipment", "assets/ui/arma.svg"},
        {"shield", "assets/ui/escudo.svg"},
        {"energy", "assets/ui/energia.svg"},
        {"effect", "assets/ui/efeito.svg"},
    }};

    // Procura numa das tabelas; nullopt para uma chave de fora (a cor fica com quem chama).
    template <class V, size_t N>
    static std::optional<V> procurar(const std::array<Tabela<V>, N>& tabela, std::string_view chave) {
        for (const auto& [k, v] : tabela) {
            if (k == chave) return v;
        }
        return std::nullopt;
    }

    // O que o encontro e o combate montam a partir do que o servidor manda.
    struct Risco {
        std::string titulo = "Risco";
        std::vector<std::string> linhas;
        // Vazio: sem a linha.
        std::string uma_vez;
        std::string rotulo = "Entendi o risco";

        // Do dicionário do servidor: chaves ausentes ficam com o padrão; entradas de `linhas` que
        // não são texto entram pelo texto comum delas.
        static Risco de_valor(const motor::Valor& v);
    };

    struct Modal {
        motor::Controle* raiz = nullptr;
        motor::ConteinerPainel* cartao = nullptr;
        motor::CaixaVertical* coluna = nullptr;
    };

    struct Rolagem {
        std::unique_ptr<motor::ConteinerRolagem> area;
        motor::CaixaVertical* coluna = nullptr;
    };

    struct BlocoRisco {
        std::unique_ptr<motor::ConteinerPainel> no;
        motor::CaixaMarcar* marcar = nullptr;
    };

    // Fundo que escurece a tela atrás de um cartão modal (a opacidade é a de `escurecer`).
    static constexpr motor::Cor COR_FUNDO_MODAL{0.02f, 0.04f, 0.03f, 1.0f};
    static constexpr float ALTURA_BOTAO = 38;
    static constexpr float ALTURA_BARRA = 20;
    static constexpr float MAXIMO_SEM_REGISTRO = 10000;

    // Rótulo; com `largura` > 0 quebra nas palavras e tem essa largura mínima.
    static std::unique_ptr<motor::Rotulo> texto(std::string t, std::string variacao = "", float largura = 0);
    // Botão que nunca pega o foco do teclado; mínimo `largura` × 38.
    static std::unique_ptr<motor::Botao> botao(std::string rotulo, bool principal = false, float largura = 0);
    // Imagem da chave em `tamanho` × `tamanho`, ou o ponto dourado (chave de fora, arquivo ausente ou
    // ilegível).
    static std::unique_ptr<motor::Controle> icone(std::string_view chave, float tamanho = 20);
    // Barra de progresso de mínimo `largura` × 20 com o rótulo `Texto` por cima.
    static std::unique_ptr<motor::BarraProgresso> barra(float largura, std::string variacao = "");
    // Máximo max(maxima, 1), valor `atual` limitado a [0, máximo]; a legenda mostra os números dados.
    static void preencher(motor::BarraProgresso* b, long long atual, long long maxima,
                          std::string_view rotulo);
    static std::unique_ptr<motor::ConteinerPainel> chip(std::string t, const motor::Cor& cor,
                                                        std::string dica = "");
    // Raiz de tela cheia com o tema, fundo escurecido que segura o ponteiro e o cartão centrado.
    static Modal modal(motor::CamadaCanvas* camada, float largura, float escurecer = 0.55f);
    static Rolagem rolagem(float altura);
    // Ajusta a altura da área ao conteúdo, agora e de novo no quadro seguinte.
    static void encaixar(motor::ConteinerRolagem* rolagem, motor::Controle* conteudo, float margem = 150);
    static BlocoRisco bloco_risco(const Risco& risco, float largura);
    // Solta todos os filhos já e os destrói no fim do quadro (na hora, fora de uma árvore).
    static void limpar(motor::No* no);

    template <class T>
    static std::string ouro(const T& valor) {
        return Tema::ouro(valor);
    }
    // "—" para nada; real sem parte fracionária como inteiro; o resto pelo texto comum.
    static std::string numero(const motor::Valor& valor);
    static std::string opcional(const motor::Valor& valor, std::string_view padrao = "");
    // Texto comum de um valor: textos como estão, inteiros em dígitos, reais no menor texto que
    // volta ao mesmo número (sempre com parte decimal: "3.0"), verdadeiro/falso em "true"/"false".
    static std::string texto_comum(const motor::Valor& valor);
};

}  // namespace ididu
