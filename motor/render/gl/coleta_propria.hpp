// Coleta dos nós que montam a própria geometria a cada quadro: Texto3D (malha de glifos) e Particulas
// (instâncias). Roda depois de coletar_cena, no mesmo mundo e com as mesmas regras (visível, camadas da
// câmera, alcance, frustum, luzes por objeto, sombra), acrescenta os itens às filas e reordena as filas
// com um desempate fixo (nó e superfície), para o contorno de um rótulo vir sempre antes da letra.
// Só CPU (nenhuma chamada GL); fica no backend porque é ele quem desenha esses nós.
// Depende de render/coleta, render/texto3d, render/particulas.
#pragma once

#include "motor/render/coleta.hpp"

namespace motor {

class Texto3D;

// Acrescenta a `c` (já preenchida por coletar_cena para `raiz`) os rótulos 3D e os emissores do mundo.
void coletar_texto_particulas(const No* raiz, const OpcoesColeta& opcoes, CenaColetada& c);

// Fator que faz um pixel da fonte de `t` cobrir um pixel da imagem 3D (altura `altura_tela`), para a
// profundidade `profundidade` na vista da projeção dada; 1 sem tamanho fixo.
float escala_tamanho_fixo(const Texto3D& t, float profundidade, const Matriz4& projecao, float altura_tela);

}  // namespace motor
