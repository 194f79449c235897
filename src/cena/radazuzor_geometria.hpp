// Geometria de Radazuzor sem nós: as tabelas da cidade (nós de rua, ruas, plataformas, casas, torres,
// lotes), o recorte das ruas pela praça, o modelo de ocupação, a zona de vau, as saídas planejadas, os
// vãos dos parapeitos e o preenchimento guloso que garante saída a até 14 m de todo ponto de vau. Tudo
// aqui são funções puras sobre essas tabelas: o construtor as chama antes de montar, e os testes as
// verificam por tabelas de pontos sem GL.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/matematica/vetores.hpp"
#include "src/cena/componentes/agua.hpp"
#include "src/cena/componentes/kit_madeira.hpp"

namespace ididu::radazuzor {

using motor::Vetor2;
using motor::Vetor3;

inline constexpr float LEITO = 0.0f;
inline constexpr float NIVEL_AGUA = 0.9f;
inline constexpr float NIVEL_ESTRADA = 1.2f;
inline constexpr float TABUADO = 1.5f;
inline constexpr float NIVEL_PORTAL = 2.4f;
inline constexpr float PASSO_SAIDA = 16.0f;
inline constexpr float LIMITE_SAIDA = 14.0f;  // distância de saída da água menos 1 m
inline constexpr float CHEGADA_LARGURA = 4.6f;
inline constexpr int RUA_CHEGADA = -2;
inline constexpr int RUA_RAMAL = -1;

struct NoRua {
    std::string_view id;
    Vetor2 pos;
};
struct Rua {
    std::string_view de, ate;
    float largura;
    bool elevada;
};
struct Bairro {
    std::string_view id, nome;
    Vetor2 centro;
    float raio;
};
struct Plataforma {
    std::string_view id;
    Vetor2 centro, tamanho;
    float deck;
};
struct Casa {
    std::string_view id;
    Vetor2 pos;
    float giro, largura, prof, piso, telhado, varanda;
    bool andar_de_cima;
    int janelas, lanternas;
    bool fumaca, lanterna;
};
struct Torre {
    Vetor2 pos;
    float altura, giro;
};
struct Lote {
    std::string_view id, bairro, estado, parte;
    bool esboco;
    std::string_view tipo, estilo;
    Vetor2 pos;
    float giro;
    std::string_view liga;
};

extern const std::array<Bairro, 7> BAIRROS;
extern const std::array<NoRua, 30> NOS;
extern const std::array<Rua, 26> RUAS;
extern const std::array<std::string_view, 6> CHEGADA_NOS;
extern const std::array<std::pair<Vetor2, Vetor2>, 2> RAMAIS;
extern const std::array<Plataforma, 4> PLATAFORMAS;
extern const std::array<Casa, 10> CASAS;
extern const std::array<Torre, 3> TORRES;
extern const std::array<Lote, 17> LOTES;

// Ponto do nó de rua (nullopt para um nome que não é nó).
std::optional<Vetor2> no_rua(std::string_view id);
// Deslocamento local (lx, lz) de um lote de rumo `graus` levado ao mundo (a mesma volta de um nó girado).
Vetor2 girar(const Vetor2& local, float graus);
bool rua_da_chegada(const Rua& r);

// Recorte pela praça (quadrado 30 × 30 em volta do nó praca): nullopt quando as duas pontas caem dentro;
// uma ponta dentro vai para a borda e mais 0,5 m.
std::optional<std::pair<Vetor2, Vetor2>> trecho(Vetor2 a, Vetor2 b);

// Forma de ocupação (segmento, retângulo ou círculo) com as marcas de quem ela é.
struct Forma {
    enum class Tipo { SEGMENTO, RETANGULO, CIRCULO } tipo = Tipo::CIRCULO;
    Vetor2 a{0.0f}, b{0.0f}, centro{0.0f}, meio{0.0f};
    float giro = 0.0f;  // radianos
    float raio = 0.0f;
    bool rua = false, acesso = false, plataforma = false;
};
bool ocupa(const Forma& f, const Vetor2& p, float margem);
bool ocupado_por(const std::vector<Forma>& formas, const Vetor2& p, float margem,
                 const Forma* ignorada = nullptr);
std::vector<Forma> formas_ocupadas();

// Uma passarela que recebe saídas: identidade (índice da rua, −2 chegada, −1 ramais e posto de caça),
// pontas (já recortadas) e largura.
struct Passarela {
    int id;
    Vetor2 a, b;
    float largura;
};
std::vector<Passarela> passarelas_com_saidas();

// As formas da zona de vau na ordem em que a água as recebe.
std::vector<Agua::Forma> zona_de_vau(const std::vector<Forma>& formas);
bool na_zona(const std::vector<Agua::Forma>& zona, const Vetor2& p);

struct SaidaPlanejada {
    int rua = 0, lado = 0;
    float d = 0.0f;
    Vetor2 borda{0.0f}, fora{0.0f};
};
std::vector<SaidaPlanejada> planejar_saidas(const std::vector<Forma>& formas);

// Vãos do parapeito de uma passarela elevada: cada saída planejada dela e cada contato com outra forma.
std::vector<AberturaParapeito> aberturas(const Passarela& p, const std::vector<Forma>& formas,
                                         const std::vector<SaidaPlanejada>& planejadas);

// Perto de uma saída: a menos da margem do trecho de 4,5 m sobre a água de uma planejada ou a menos da
// margem + 2 do pé de uma construída.
bool perto_de_saida(const Vetor2& p, float margem, const std::vector<SaidaPlanejada>& planejadas,
                    const std::vector<SaidaAgua>& saidas);
// Alguns dos oito pontos a 2 m caem fora da zona.
bool borda_da_zona(const std::vector<Agua::Forma>& zona, const Vetor2& p);

// Pé de uma escada de saída a 33° de `altura` até o leito: 0,8 m além do pé da rampa.
Vetor2 pe_da_escada(const Vetor2& borda, const Vetor2& fora, float altura);

// Preenchimento guloso: `construir(borda 3D, fora)` faz a escada e devolve o registro dela (com o pé em
// `pos`). Devolve os pontos da grade que ficaram a mais de 14 m de uma saída.
struct ResultadoPreenchimento {
    int passadas = 0;
    std::vector<Vetor2> sem_saida;
};
using ConstruirSaida = std::function<SaidaAgua(const Vetor3& borda, const Vetor2& fora)>;
ResultadoPreenchimento preencher_saidas(const std::vector<Forma>& formas,
                                        const std::vector<Agua::Forma>& zona,
                                        const std::vector<SaidaPlanejada>& planejadas,
                                        std::vector<SaidaAgua>& saidas, const ConstruirSaida& construir);

}  // namespace ididu::radazuzor
