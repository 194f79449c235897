// Fonte = uma face com a sua cadeia de reservas + uma variação de peso (eixo `wght`). Molda texto
// UTF-8 com o HarfBuzz, escolhendo para cada ponto de código a primeira face da cadeia que tem o
// glifo; mede larguras, dá as métricas da linha e quebra texto em linhas numa largura.
// Tamanhos em pixels (o "tamanho da fonte" = pixels por em); y para baixo nas saídas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/texto/face.hpp"

namespace motor {

struct GlifoPosicionado {
    int face = 0;        // índice em Fonte::cadeia()
    uint32_t glifo = 0;  // id do glifo nessa face; 0 = .notdef (nenhuma face tinha o ponto)
    float avanco_x = 0;  // quanto a caneta anda depois do glifo, em pixels
    float avanco_y = 0;
    float desloc_x = 0;  // posição do glifo em relação à caneta (y para baixo)
    float desloc_y = 0;
    uint32_t cluster = 0;  // byte do texto onde começa o trecho que deu este glifo
};

struct LinhaTexto {
    size_t inicio = 0;  // bytes no texto original: [inicio, fim), sem os espaços da quebra
    size_t fim = 0;
    float largura = 0;
    std::string texto;
};

class Fonte {
  public:
    // Fonte sem face: mede zero e não molda nada (o que fica quando o arquivo de fonte falta).
    Fonte() = default;
    explicit Fonte(std::shared_ptr<Face> face, int peso = 400);

    bool valida() const { return _face != nullptr; }
    const std::shared_ptr<Face>& face() const { return _face; }
    int peso() const { return _peso; }
    // Nova variação sobre a mesma face (e a mesma reserva).
    Fonte com_peso(int peso) const { return Fonte(_face, peso); }

    // A face e, depois dela, as reservas (das reservas também, em profundidade), sem repetição.
    std::vector<std::shared_ptr<Face>> cadeia() const;

    // Uma linha de texto (controles como '\n' e '\t' contam como espaço).
    std::vector<GlifoPosicionado> moldar(std::string_view texto, float tamanho) const;
    // Soma dos avanços do texto moldado; guardada num cache por (texto, tamanho, peso).
    float largura_texto(std::string_view texto, float tamanho) const;

    // Métricas da face principal na variação: ascendente acima da linha de base, descendente abaixo
    // (positivo), altura da linha = ascendente + descendente + entrelinha.
    float ascendente(float tamanho) const;
    float descendente(float tamanho) const;
    float altura_linha(float tamanho) const;

    // Quebra em palavras: '\n' sempre quebra; uma linha cabe em `largura_maxima` quebrando nos espaços
    // (que somem na quebra); uma palavra mais larga que a linha inteira quebra onde precisar, entre
    // grupos de glifos. `largura_maxima` ≤ 0: só as quebras de '\n'. Texto vazio: uma linha vazia.
    std::vector<LinhaTexto> quebrar_linhas(std::string_view texto, float tamanho, float largura_maxima) const;

  private:
    struct Cache;

    std::shared_ptr<Face> _face;
    int _peso = 400;
    // Compartilhado entre cópias da mesma variação.
    std::shared_ptr<Cache> _cache;
};

}  // namespace motor
