// Galeria de widgets: uma cena que mostra cada widget e cada tipo de estilo de caixa com o tema do
// jogo (painéis verde-escuros, bordas douradas, Gelasio e Cinzel nos pesos 400/700). Serve para ver
// o kit de uma vez numa captura (`--cena=galeria --captura=...`).
#pragma once

#include "motor/nucleo/no.hpp"
#include "motor/ui/tema.hpp"

#include <memory>
#include <string>

namespace motor {

// Tema da galeria, com as fontes de `raiz`/assets/fontes (raiz vazia: IDIDU_RAIZ ou a pasta atual).
std::shared_ptr<Tema> criar_tema_galeria(const std::string& raiz = "");

// Raiz da cena: uma CamadaCanvas (índice 10) com a galeria em tela cheia. Instala a Interface da
// árvore no fim do primeiro quadro, se ninguém instalou.
std::unique_ptr<No> montar_galeria(const std::string& raiz = "");

}  // namespace motor
