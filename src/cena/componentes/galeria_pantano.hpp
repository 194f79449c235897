// Galeria do kit do pântano: cenas pequenas de demonstração, uma por grupo de peças, para olhar e
// capturar (passarela sobre a água com ondas e saídas; fogo ao entardecer; portal, casa e torre; floresta
// com juncos e névoa; cabana da curandeira e os quatro estilos de lugar) e o distrito de teste medido pelo
// benchmark. Não é a montagem da cidade: só mostra as peças.
#pragma once

#include <memory>
#include <string>

#include "motor/nucleo/no.hpp"
#include "motor/render/no3d.hpp"
#include "src/cena/componentes/construtor.hpp"
#include "src/cena/componentes/kit_madeira.hpp"
#include "src/cena/componentes/pantano.hpp"
#include "src/cena/componentes/pintura.hpp"
#include "src/cena/componentes/vegetacao.hpp"

namespace ididu {

// Os kits de uma cena do pântano na ordem em que um construtor de cena os cria: kit de construção com a
// semente, paleta padrão, paleta pintada, kit do pântano (liga a paleta), kit de troncos e vegetação.
struct KitsPantano {
    explicit KitsPantano(int semente = 2609);
    Construtor k;
    Pintura pintura;
    std::unique_ptr<Pantano> pantano;
    std::unique_ptr<Kit> kit;
    std::unique_ptr<Vegetacao> vegetacao;
};

// Distrito de teste do benchmark sob `pai`, já fundido: laço de passarela de 60 m com parapeito e
// braseiros, quatro casas, uma torre, o portal, a cabana, 150 árvores perto e 90 longe, juncos, névoa e
// vaga-lumes. Devolve o grupo do distrito.
motor::No3D* montar_distrito_pantano(KitsPantano& kits, motor::No3D& pai);

// Registra as cenas "pantano/passarela", "pantano/fogo", "pantano/casas", "pantano/floresta",
// "pantano/lugares" e "pantano/distrito".
void registrar_galeria_pantano();

// A cena de um grupo pelo nome (sem o prefixo "pantano/"); nullptr para um nome desconhecido.
std::unique_ptr<motor::No> montar_galeria_pantano(const std::string& grupo);

}  // namespace ididu
