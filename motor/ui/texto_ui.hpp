// Texto para os widgets: medir, quebrar em linhas, cortar com reticências e desenhar glifos com
// contorno e sombra. Fino sobre motor/texto (fontes, atlas de glifos): cada página do atlas vira uma
// Textura e um lote.
#pragma once

#include "motor/matematica/cor.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/ui/controle.hpp"
#include "motor/ui/desenho_2d.hpp"

#include "motor/texto/atlas_glifos.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

class Fonte;
class Textura;

// O atlas de glifos da interface e uma Textura por página, reenviada quando a página muda. Cada
// textura tem, abaixo da página, uma faixa branca opaca: cores lisas desenhadas com ela (UV na faixa)
// caem no mesmo lote que o texto, e a interface inteira pede poucas chamadas de desenho.
class AtlasTexto {
  public:
    static constexpr int FAIXA_BRANCA = 4;

    AtlasGlifos& glifos() { return _atlas; }
    // Textura da página (criada na primeira vez); atualizada em `sincronizar`.
    std::shared_ptr<const Textura> pagina(int indice);
    // Copia para as texturas as páginas que mudaram desde a última vez.
    void sincronizar();
    int contar_paginas() const { return _atlas.contar_paginas(); }
    // A textura é uma página deste atlas (com a faixa branca).
    bool eh_pagina(const Textura* t) const;
    // UV no meio da faixa branca.
    Vetor2 uv_branco() const;
    // UV do glifo na textura da página (que é mais alta que a página, pela faixa).
    void uv_glifo(const GlifoNoAtlas& g, Vetor2& uv0, Vetor2& uv1) const;

  private:
    void _copiar(int indice);

    AtlasGlifos _atlas;
    std::vector<std::shared_ptr<Textura>> _texturas;
    std::vector<uint64_t> _versoes;
};

// Fronteiras de caractere UTF-8 (índices em bytes).
size_t proximo_caractere(std::string_view texto, size_t pos);
size_t caractere_anterior(std::string_view texto, size_t pos);
// Índice de byte mais próximo do x (a partir do começo do texto) numa linha.
size_t indice_no_x(const Fonte* fonte, std::string_view texto, int tamanho, float x);

struct MetricasTexto {
    float ascendente = 0;   // acima da linha de base
    float descendente = 0;  // abaixo (positivo)
    float altura_linha = 0;
};

MetricasTexto metricas_fonte(const Fonte* fonte, int tamanho);
float largura_texto(const Fonte* fonte, std::string_view texto, int tamanho);

// Quebra em linhas de até `largura` (palavras inteiras; uma palavra maior que a linha é partida).
// "\n" sempre quebra. Espaços no fim das linhas quebradas são descartados.
std::vector<std::string> quebrar_linhas(const Fonte* fonte, std::string_view texto, int tamanho,
                                        float largura);
// Corta com "…" para caber em `largura`.
std::string com_reticencias(const Fonte* fonte, std::string_view texto, int tamanho, float largura);

struct EstiloTexto {
    Cor cor = BRANCO;
    int contorno = 0;  // espessura do contorno em pixels (0 = sem)
    Cor cor_contorno = PRETO;
    Cor cor_sombra = TRANSPARENTE;
    Vetor2 sombra{1, 1};
};

// Uma linha a partir da linha de base em `origem` (coordenadas locais).
void desenhar_linha_texto(Desenho2D& d, const Fonte* fonte, const Vetor2& origem, std::string_view texto,
                          int tamanho, const EstiloTexto& estilo);
// Uma linha alinhada numa faixa de `largura` a partir da linha de base em `origem`.
void desenhar_texto_alinhado(Desenho2D& d, const Fonte* fonte, const Vetor2& origem, std::string_view texto,
                             int tamanho, float largura, Alinhamento alinhamento, const EstiloTexto& estilo);

}  // namespace motor
