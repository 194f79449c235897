// Moldura: o kit de desenho do quadro do personagem. A paleta de madeira e ferro, a textura de
// tábuas (montada uma vez e dividida por todos), a caixa de tábuas, as ferragens dos cantos, os
// rebites e o aro de ferro do retrato, desenhados em qualquer lista de desenho 2D.
// Módulo de funções estáticas (carregado como `Moldura`). Estado: só a textura, feita no primeiro
// pedido e guardada até o fim do programa.
#pragma once

#include "motor/imagem/imagem.hpp"
#include "motor/matematica/cor.hpp"
#include "motor/matematica/retangulo.hpp"

#include <memory>

namespace motor {
class Desenho2D;
class EstiloCaixaTextura;
class Textura;
}  // namespace motor

namespace ididu {

class Moldura {
  public:
    static constexpr motor::Cor OURO_ANTIGO = motor::Cor::de_rgba8(0xd8b97aff);
    static constexpr motor::Cor MARFIM = motor::Cor::de_rgba8(0xefe4ccff);
    static constexpr motor::Cor MADEIRA = motor::Cor::de_rgba8(0x2e2218ff);
    static constexpr motor::Cor MADEIRA_CLARA = motor::Cor::de_rgba8(0x4a3826ff);
    static constexpr motor::Cor MADEIRA_ESCURA = motor::Cor::de_rgba8(0x1a130dff);
    static constexpr motor::Cor FERRO = motor::Cor::de_rgba8(0x3b3b3dff);
    static constexpr motor::Cor FERRO_CLARO = motor::Cor::de_rgba8(0x6a6a6eff);
    static constexpr motor::Cor OSSO = motor::Cor::de_rgba8(0xe0d6bcff);

    static constexpr int LARGURA_TABUA = 256;
    static constexpr int ALTURA_TABUA = 96;
    static constexpr int ALTURA_PRANCHA = 32;

    // A imagem das tábuas, sem estado (a textura do processo é feita dela).
    static motor::Imagem imagem_tabua();
    static std::shared_ptr<const motor::Textura> textura_tabua();
    static std::shared_ptr<motor::EstiloCaixaTextura> caixa_tabua(float margem = 12);
    static void desenhar_ferragem(motor::Desenho2D& d, const motor::Retangulo& r);
    static void rebite(motor::Desenho2D& d, const motor::Vetor2& centro, float raio);
    static void desenhar_aro(motor::Desenho2D& d, const motor::Vetor2& centro, float raio);
};

}  // namespace ididu
