// Escala: as medidas do mundo num lugar só, para que porta, balcão, personagem e câmera concordem em toda
// cidade e arena. Alturas por raça e por forma de monstro, alturas de porta, balcão, andar e estrado,
// faixas de referência do pântano e da paisagem, letra mínima das placas e a câmera; mais `caixa`, a
// caixa do que um nó mostra no espaço de outro. Sem estado: roda também em tempo de edição.
// Metros; arfagem da câmera em radianos, campo de visão em graus.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "motor/matematica/aabb.hpp"
#include "motor/render/no3d.hpp"

namespace ididu {

struct Escala {
    using Par = std::pair<std::string_view, float>;

    // Altura em pé de um adulto, pela chave de raça do personagem.
    static constexpr std::array<Par, 4> ALTURA_RACA{
        {{"Human", 1.8f}, {"Elf", 1.85f}, {"Dwarf", 1.35f}, {"Troll", 2.3f}}};
    // Exceções por raça e sexo ("Raca|sexo").
    static constexpr std::array<Par, 1> ALTURA_RACA_SEXO{{{"Troll|feminino", 2.13f}}};
    // Altura por forma de monstro; "generica" é a de quem não está na tabela.
    static constexpr std::array<Par, 18> ALTURA_MONSTRO{{{"humanoide", 1.8f},
                                                         {"esqueleto", 1.85f},
                                                         {"dragao", 3.2f},
                                                         {"fera", 1.0f},
                                                         {"morto_vivo", 1.8f},
                                                         {"ave", 0.8f},
                                                         {"urso", 2.3f},
                                                         {"espirito", 1.7f},
                                                         {"pequeno", 0.45f},
                                                         {"morcego", 0.9f},
                                                         {"gigante", 3.0f},
                                                         {"planta", 2.4f},
                                                         {"aranha", 0.9f},
                                                         {"goblin", 1.2f},
                                                         {"demonio", 2.2f},
                                                         {"fada", 0.6f},
                                                         {"elemental", 1.6f},
                                                         {"generica", 1.2f}}};

    // Folgas das alturas medidas contra as duas tabelas (em metros).
    static constexpr float TOLERANCIA_PESSOA = 0.03f;
    static constexpr float TOLERANCIA_MONSTRO = 0.12f;

    // Arquitetura.
    static constexpr float PORTA = 2.5f;
    static constexpr float PORTA_MIN = 2.4f, PORTA_MAX = 2.6f;
    static constexpr float BALCAO = 1.1f;
    static constexpr float PE_DIREITO = 3.0f;
    static constexpr float ESTRADO = 0.55f;
    static constexpr float PORTA_HEROICA = 3.5f;
    static constexpr float PORTA_HEROICA_MIN = 3.3f, PORTA_HEROICA_MAX = 3.7f;
    static constexpr float PE_DIREITO_HEROICO = 4.0f;
    static constexpr float PE_DIREITO_HEROICO_TOLERANCIA = 0.3f;
    static constexpr int CASA_ANDARES_MAX = 2;
    static constexpr float BARRIL_PRACA_MIN = 4.0f, BARRIL_PRACA_MAX = 5.0f;
    static constexpr float COLUNA_MIN = 12.0f, COLUNA_MAX = 20.0f;

    // Pântano e paisagem (referência do que os kits anotam nas medidas).
    static constexpr float PASSARELA_LARGURA_MIN = 3.0f, PASSARELA_LARGURA_MAX = 4.8f;
    static constexpr float PASSARELA_ALTURA_MIN = 0.9f, PASSARELA_ALTURA_MAX = 1.8f;
    static constexpr float PALAFITA_MIN = 1.2f, PALAFITA_MAX = 1.9f;
    static constexpr float TOTEM_MIN = 6.0f, TOTEM_MAX = 9.5f;
    static constexpr float FOGUEIRA_RAIO = 1.75f;
    static constexpr float TRAVESSIA_MIN = 40.0f, TRAVESSIA_MAX = 60.0f;
    static constexpr float ARENA_TREINO_LIVRE = 12.0f;
    static constexpr float ARVORE_MIN = 10.0f, ARVORE_MAX = 25.0f;
    static constexpr float COPA_MIN_HUMANOS = 2.0f;
    static constexpr float ARBUSTO_MIN = 0.5f, ARBUSTO_MAX = 1.5f;
    static constexpr float COGUMELO_MAX = 0.4f;
    static constexpr float COGUMELO_GIGANTE_MIN = 3.0f, COGUMELO_GIGANTE_MAX = 5.0f;

    // Placas: menor em (altura do em da fonte, em metros) e menor contorno, em pixels da fonte.
    static constexpr float LETRA_PLACA_EM = 0.5f;
    static constexpr int CONTORNO_PLACA_MIN = 12;

    // Câmera.
    static constexpr float CAMERA_DISTANCIA = 9.4f;
    static constexpr std::array<Par, 4> CAMERA_DISTANCIA_RACA{
        {{"Human", 9.4f}, {"Elf", 9.4f}, {"Dwarf", 7.9f}, {"Troll", 11.0f}}};
    static constexpr float CAMERA_DISTANCIA_MIN = 3.5f, CAMERA_DISTANCIA_MAX = 15.0f;
    static constexpr float CAMERA_FOV = 60.0f;
    static constexpr float CAMERA_PITCH = -0.2f;
    static constexpr float CAMERA_PITCH_MIN = -1.1f, CAMERA_PITCH_MAX = 0.25f;
    static constexpr float FRACAO_TELA_MIN = 0.16f, FRACAO_TELA_MAX = 0.205f;

    // Altura da raça; chave desconhecida (ou vazia) dá a de "Human".
    static float altura_raca(std::string_view raca);
    // A exceção do par, se houver; senão a altura da raça.
    static float altura_raca_sexo(std::string_view raca, std::string_view sexo);
    // Altura da forma; forma desconhecida dá a de "generica".
    static float altura_monstro(std::string_view forma);
    // Distância padrão da câmera pela raça; fora da tabela, CAMERA_DISTANCIA.
    static float camera_distancia_raca(std::string_view raca);

    // Caixa do que `no` e a sua subárvore mostram, no espaço de `referencia` (ou do próprio `no`).
    // Malhas visíveis (com pele: na pose atual do esqueleto), multimalhas com instâncias mesmo
    // escondidas. Nada encontrado: caixa de tamanho zero na origem. Para montar e medir, não por quadro.
    static motor::Aabb caixa(const motor::No3D& no, const motor::No3D* referencia = nullptr);
};

}  // namespace ididu
