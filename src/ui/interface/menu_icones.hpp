// Menu: o painel de dez ícones do canto inferior direito do HUD, desenhado inteiro por ele mesmo.
// Moldura, duas fileiras de cinco células, a tecla de cada janela e o selo vermelho das cartas não
// lidas sobre o correio. Um clique num ícone anuncia o id da entrada; quem abre é o HUD.
#pragma once

#include "motor/matematica/retangulo.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/controle.hpp"

#include <array>
#include <string>
#include <string_view>

namespace ididu {

class MenuIcones : public motor::Controle {
  public:
    static constexpr float LADO = 40;
    static constexpr float VAO = 4;
    static constexpr float MARGEM = 10;
    static constexpr int COLUNAS = 5;

    struct Item {
        std::string_view id;
        std::string_view rotulo;
        std::string_view acao;
        std::string_view icone;
    };
    static constexpr std::array<Item, 10> ITENS = {{
        {"ficha", "Ficha", "abrir_ficha", "assets/ui/interface/ficha.svg"},
        {"inventario", "Inventário", "abrir_inventario", "assets/ui/interface/inventario.svg"},
        {"correio", "Correio", "abrir_correio", "assets/ui/interface/correio.svg"},
        {"guerreiros", "Guerreiros", "abrir_guerreiros", "assets/ui/interface/guerreiros.svg"},
        {"banco", "Banco dd Ididu", "abrir_banco", "assets/ui/interface/banco.svg"},
        {"eras", "Eras", "abrir_eras", "assets/ui/interface/eras.svg"},
        {"informacoes", "Informações", "abrir_informacoes", "assets/ui/interface/informacoes.svg"},
        {"mapa", "Mapa da cidade", "abrir_mapa", "assets/ui/interface/mapa.svg"},
        {"opcoes", "Opções do cliente", "abrir_opcoes", "assets/ui/interface/opcoes.svg"},
        {"sair", "Sair do cliente (o site continua)", "", "assets/ui/interface/sair.svg"},
    }};
    static constexpr float LARGURA = 2 * MARGEM + COLUNAS * LADO + (COLUNAS - 1) * VAO;
    static constexpr float ALTURA = 2 * MARGEM + 2 * LADO + VAO;

    MenuIcones();

    motor::Retangulo retangulo(int i) const;
    int indice_em(const motor::Vetor2& ponto) const;
    void atualizar_teclas();
    void mensagens_novas(int64_t quantas);
    std::string selo_texto() const;
    void escolher(std::string_view id);
    std::string dica(int i) const;

    int64_t nao_lidas() const { return _nao_lidas; }
    const std::string& nome_tecla(int i) const { return _teclas[size_t(i)]; }
    int indice_sob_ponteiro() const { return _sob; }

    motor::Sinal<const std::string&> escolhido;

    std::string dica_em(const motor::Vetor2& local) const override;

  protected:
    void _entrar_arvore() override;
    void _desenhar(motor::Desenho2D& d) override;
    void _entrada_gui(motor::EventoEntrada& e) override;
    void _ao_mudar_mouse(bool dentro) override;

  private:
    int64_t _nao_lidas = 0;
    std::array<std::string, ITENS.size()> _teclas;
    int _sob = -1;
};

using Menu = MenuIcones;

}  // namespace ididu
