// CamadaCanvas: nó que agrupa uma interface numa camada de índice dado (10 a 40 no jogo), desenhada
// sobre a vista 3D em ordem crescente de índice. Os Controles raiz abaixo dela são organizados contra
// o tamanho da tela e desenhados numa ListaDesenho2D própria, refeita só quando algo mudou.
#pragma once

#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/render/lista_desenho_2d.hpp"
#include "motor/ui/tema.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace motor {

inline constexpr const char* GRUPO_CAMADAS = "__camadas_canvas";

class CamadaCanvas : public No {
  public:
    explicit CamadaCanvas(std::string nome = "CamadaCanvas", int indice = 1);

    int indice() const { return _indice; }
    void definir_indice(int i);

    // Tema herdado pelos controles da camada que não tenham um próprio.
    void definir_tema(std::shared_ptr<const Tema> t);
    const std::shared_ptr<const Tema>& tema() const { return _tema; }

    // Área da camada: a tela da Interface (1280 × 720 fora de uma).
    Vetor2 tamanho() const;

    // Última lista desenhada (a Interface a refaz em `montar_listas`).
    const ListaDesenho2D& lista() const { return _lista; }

    // Modal: enquanto visível, teclas e texto não passam dela para as camadas de índice menor (nem
    // para os nós fora de camadas): nem pelos estágios de entrada dos nós, nem pelo foco da GUI.
    bool modal() const { return _modal; }
    void definir_modal(bool sim) { _modal = sim; }

  protected:
    std::optional<int> _camada_de_entrada() const override { return _indice; }
    bool _entrada_modal() const override { return _modal && visivel_na_arvore(); }

  private:
    friend class Interface;
    int _indice = 1;
    std::shared_ptr<const Tema> _tema;
    ListaDesenho2D _lista;
    uint64_t _assinatura = 0;
    bool _desenhada = false;
    bool _forcar_redesenho = true;
    bool _modal = false;
    // Conta as vezes em que a camada inteira teve de ser refeita (tema, índice): o desenho gravado dos
    // controles dela deixa de valer.
    uint64_t _epoca = 0;
};

}  // namespace motor
