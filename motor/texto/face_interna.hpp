// Parte FreeType/HarfBuzz de uma Face, visível só dentro do módulo de texto (fonte.cpp, atlas).
// O FT_Face guarda uma variação e um tamanho correntes: `preparar_ft` os ajusta antes de cada uso e
// só chama a FreeType quando mudam.
#pragma once

#include "motor/texto/face.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H
#include <hb.h>

#include <map>
#include <string>
#include <vector>

namespace motor {

struct Face::Interno {
    std::string caminho;
    // Bytes do arquivo: FreeType e HarfBuzz leem deles sem cópia, enquanto a face viver.
    std::vector<unsigned char> dados;
    FT_Library biblioteca = nullptr;
    FT_Face ft = nullptr;
    FT_Stroker tracador = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hb_face = nullptr;
    // Uma fonte HarfBuzz por peso efetivo (escala = unidades por em).
    std::map<int, hb_font_t*> fontes_hb;

    int eixo_wght = -1;  // índice do eixo em FT_MM_Var, -1 sem eixo
    EixoVariacao peso;
    std::vector<FT_Fixed> coordenadas_padrao;
    int peso_ft = -1;
    FT_F26Dot6 tamanho_ft = -1;

    ~Interno();
    hb_font_t* fonte_hb(int peso_efetivo);
    // FT_Face com a variação do peso e o tamanho em pixels (26.6) aplicados; nullptr em falha.
    FT_Face preparar_ft(int peso_efetivo, FT_F26Dot6 tamanho_26_6);
    FT_Stroker obter_tracador();
};

}  // namespace motor
