// Tudo de animacao num include só: esqueleto e pele, clipes e bibliotecas, tocador, árvore de animação
// (máquina de estados, espaço 1D, disparo único), anexos, modificadores e o carregador glTF.
#pragma once

#include "motor/animacao/anexo_osso.hpp"
#include "motor/animacao/arvore_animacao.hpp"
#include "motor/animacao/biblioteca.hpp"
#include "motor/animacao/carregador_gltf.hpp"
#include "motor/animacao/clipe.hpp"
#include "motor/animacao/esqueleto.hpp"
#include "motor/animacao/maquina_estados.hpp"
#include "motor/animacao/mistura_pose.hpp"
#include "motor/animacao/modificador_osso.hpp"
#include "motor/animacao/nos_animacao.hpp"
#include "motor/animacao/pele.hpp"
#include "motor/animacao/tocador.hpp"
