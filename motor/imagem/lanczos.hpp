// Redimensionamento Lanczos-3 próprio: separável (horizontal, depois vertical), feito em cores
// pré-multiplicadas e limitado ao despremultiplicar (nenhum canal acima do alfa, nenhum negativo).
#pragma once

#include "motor/imagem/imagem.hpp"

namespace motor {

// Nova imagem largura × altura. Ao reduzir, o núcleo se alarga pela razão de escala (sem serrilhado);
// as bordas repetem o último pixel. Mesmo tamanho: cópia. Origem vazia ou lado inválido: imagem vazia.
Imagem redimensionar_lanczos(const Imagem& origem, int largura, int altura);

}  // namespace motor
