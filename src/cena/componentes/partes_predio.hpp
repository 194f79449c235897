// Partes de prédio e calçamento do kit de construção: corpo com soco, cornija e pilastras; porta com
// folhas e arco ou verga; janela acesa com moldura; degraus da frente; balcão e o estrado atrás dele;
// coluna lavrada (os losangos de relevo vão para uma lista e viram uma multimalha só); muro com capa;
// escada com rampa lisa de colisão; calçada com meio-fio, praça redonda e pátio calçado.
// Tudo nas medidas de Escala, feito com caixas, cilindros e um toro do kit, nos materiais de `mat`.
// Nenhuma operação tira sorteios do gerador do kit.
// Quadro das partes de prédio: o da raiz do prédio (x na frente, y para cima, +z para fora da frente);
// `face` é o z da superfície da frente. As operações de chão tomam pontos (x, z) no quadro do pai.
#pragma once

#include <memory>
#include <vector>

#include "motor/matematica/transformacao.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/render/material.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/no3d.hpp"
#include "src/cena/componentes/construtor.hpp"
#include "src/cena/escala.hpp"

namespace ididu {

// Nomes que quem chama procura.
inline constexpr const char* NOME_RAMPA_ESCADA = "RampaDaEscada";
inline constexpr const char* NOME_CORRIMAO = "Corrimao";
inline constexpr const char* NOME_RELEVOS = "Relevos";

// Corpo (parede, colisor do mundo), soco, cornija dupla e `pilastras` na frente (menos de 2: nenhuma).
// Registra "predio" com o nome de `raiz`, a altura e os andares.
void corpo_predio(Construtor& k, motor::No3D& raiz, float largura, float altura, float profundidade,
                  std::shared_ptr<motor::Material> parede, std::shared_ptr<motor::Material> detalhe,
                  int pilastras = 4);

// Vão escuro, duas folhas com ferragens e maçanetas, ombreiras, soleira e arco (ou verga). Sem colisor.
void porta(Construtor& k, motor::No3D& raiz, float x, float face, float largura = 1.8f,
           float altura = Escala::PORTA, bool arco = true);

// Vidro brilhante ("janela"), moldura, peitoril, verga, mainel e travessa. `y` é a altura do centro.
void janela(Construtor& k, motor::No3D& raiz, float x, float y, float face, float largura = 1.1f,
            float altura = 1.3f);

// Degraus encostados na face, centrados em x = 0, cada um para fora um espelho mais baixo e 0.4 mais largo.
void degraus(Construtor& k, motor::No3D& raiz, float largura, float face, int quantos = 2,
             float altura_degrau = 0.15f, float piso = 0.45f);

// Balcão com o lado do freguês em +z; colisor na camada de objetos. Materiais nulos: "madeira" e
// "madeira_escura".
void balcao(Construtor& k, motor::No3D& raiz, const motor::Vetor3& centro, float largura,
            std::shared_ptr<motor::Material> corpo = nullptr,
            std::shared_ptr<motor::Material> tampo = nullptr, float altura = Escala::BALCAO);

// Estrado de tábuas (sem colisor); devolve a altura em que o atendente fica.
float estrado(Construtor& k, motor::No3D& raiz, const motor::Vetor3& centro, float largura,
              float profundidade = 1.1f, float altura = Escala::ESTRADO);

// Coluna lavrada com o topo em `topo` (acima de 3.4); acrescenta a `relevos`, em coordenadas do mundo,
// 16 losangos por faixa. Só os 8 m de baixo colidem. `pai` já deve estar na sua posição final.
motor::No3D* coluna(Construtor& k, motor::No3D& pai, const motor::Vetor3& pos, float topo, float raio,
                    std::vector<motor::Transformacao>& relevos, int faixas = 3);

// Uma multimalha "Relevos" sem sombra com uma instância por posição da lista, na ordem, no espaço de `pai`.
motor::InstanciaMultiMalha* relevos_multimesh(Construtor& k, motor::No& pai,
                                              const std::vector<motor::Transformacao>& relevos,
                                              float lado = 0.28f);

// Muro de `de` a `ate` com capa; nada abaixo de 5 cm. Material nulo: "pedra_clara".
void muro(Construtor& k, motor::No& pai, const motor::Vetor2& de, const motor::Vetor2& ate,
          float altura = 0.9f, float espessura = 0.55f, std::shared_ptr<motor::Material> material_ = nullptr,
          bool colisao = true);

// Escada maciça de `base` a `topo` com a rampa lisa de colisão que o jogador sobe e corrimãos.
// Nada com percurso abaixo de 0.1 m ou sem subida.
void escada(Construtor& k, motor::No& pai, const motor::Vetor3& base, const motor::Vetor3& topo,
            float largura, bool corrimao = true);

// Faixa calçada de `de` a `ate` com meio-fio dos dois lados; sem colisores.
void calcada(Construtor& k, motor::No& pai, const motor::Vetor2& de, const motor::Vetor2& ate, float largura,
             bool meio_fio = true);

// Disco calçado com anel de meio-fio achatado; sem colisores.
void praca(Construtor& k, motor::No& pai, const motor::Vetor3& centro, float raio, int lados = 40);

// Retângulo calçado com quatro meios-fios que se encontram nos cantos; sem colisores.
void patio(Construtor& k, motor::No& pai, const motor::Vetor3& centro, const motor::Vetor2& tamanho);

}  // namespace ididu
