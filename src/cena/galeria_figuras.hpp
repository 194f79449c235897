// Galerias de figuras para olhar e medir o que o subsistema de personagens monta: a fila das quatro
// raças nos dois sexos (cada figura com uma marca na altura da tabela e a altura medida pela caixa da
// escala) e a galeria das dezoito formas de monstro. São cenas de conferência (capturas em docs/ e
// medidas de desempenho), não partes do jogo.
#pragma once

#include "motor/nucleo/no.hpp"
#include "motor/render/no3d.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ididu {

class ModeloPersonagem;
class ModeloMonstro;

struct MedidaFigura {
    std::string raca, sexo;
    double tabela = 0.0;  // altura da raça e do sexo na escala
    double medida = 0.0;  // altura da caixa do corpo na pose
    bool proprio = false;
};

class GaleriaFiguras {
  public:
    static constexpr float PASSO_FILA = 1.7f;
    static constexpr float PASSO_GALERIA = 4.6f;

    // A fila: Human, Dwarf, Elf e Troll, masculino e feminino, lado a lado em x; câmera, luzes e chão.
    static std::unique_ptr<motor::No3D> fila_racas();
    // As 18 formas de `FORMAS`, em três fileiras de seis.
    static std::unique_ptr<motor::No3D> galeria_monstros();
    // Os onze humanoides das variantes (estilos de roupa com as suas peças), lado a lado.
    static std::unique_ptr<motor::No3D> galeria_humanoides();
    // Uma multidão de `n` figuras andando em roda (medidas de desempenho da animação e da pele).
    static std::unique_ptr<motor::No3D> multidao(int n);

    // Altura de cada figura da fila (mede a caixa do corpo sem os enfeites de cabeça).
    static std::vector<MedidaFigura> medir_fila(motor::No& fila);
    static double altura_do_corpo(ModeloPersonagem& p);
};

}  // namespace ididu
