// Cena de demonstração: montada só com as peças do próprio módulo.
#include "motor/render/cena_demo.hpp"

#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/primitivas.hpp"

#include <cmath>

namespace motor {

namespace {

// Builds the demonstration scene as one node tree and hands ownership of the root to the caller;
// the raw pointers kept along the way serve to configure the children just created. Positions,
// colours and angles come from constants and loop indices, so repeated calls produce the same
// layout. Some meshes and materials are shared between nodes, so changing a shared one later
// affects each node that uses it.
std::shared_ptr<MaterialPadrao> material(const char* hex, float rugosidade = 0.8f, float metalico = 0.0f) {
    auto m = MaterialPadrao::criar();
    m->albedo = Cor::hex(hex);
    m->rugosidade = rugosidade;
    m->metalico = metalico;
    return m;
}

}  // namespace

std::unique_ptr<No3D> montar_cena_demo() {
    auto raiz = std::make_unique<No3D>("CenaDemo");

    auto* amb = raiz->criar_filho<AmbienteMundo>("Ambiente");
    Ambiente& a = *amb->ambiente;
    a.fundo = Ambiente::Fundo::CEU;
    a.material_ceu = MaterialShader::criar("assets/shaders/ceu");
    // The Sol node below aims itself with this same vector negated; change both together or the
    // sky and the light will disagree about the sun's direction.
    a.material_ceu->definir_parametro("dir_sol", glm::normalize(Vetor3(-0.5f, 0.6f, -0.6f)));
    a.material_ceu->definir_parametro("nuvens", 0.35f);
    a.ambiente_cor = Cor::hex("9aa4b4");
    a.ambiente_energia = 0.45f;
    a.nevoa_ligada = true;
    a.nevoa_densidade = 0.012f;
    a.nevoa_cor_luz = Cor::hex("a6b6c4");
    a.nevoa_efeito_ceu = 0.25f;
    a.brilho_ligado = true;
    a.brilho_intensidade = 0.5f;
    a.brilho_limiar = 1.1f;
    a.tons = Ambiente::Tons::ACES;
    a.exposicao = 1.1f;
    a.ajustes_ligados = true;
    a.saturacao = 1.06f;
    a.contraste = 1.04f;

    auto* cam = raiz->criar_filho<Camera3D>("Camera");
    cam->fov = 60.0f;
    cam->longe = 500.0f;
    cam->definir_posicao({0.0f, 4.5f, 12.0f});
    cam->olhar_para({0.0f, 2.0f, -3.0f});
    // The root has no parent yet, so the search for other cameras to unmark stays inside this
    // tree.
    cam->tornar_atual();

    auto* sol = raiz->criar_filho<LuzDirecional>("Sol");
    sol->cor = Cor::hex("fff2dc");
    sol->energia = 1.4f;
    sol->sombra = true;
    sol->tamanho_mapa_sombra = 2048;
    sol->cascatas = 2;
    sol->divisao[0] = 0.3f;
    sol->distancia_max_sombra = 60.0f;
    sol->definir_posicao({0, 10, 0});
    // The target is the node's own position minus a unit vector, about (0.51, 9.39, 0.61), so
    // moving the light means changing (0, 10, 0) in both calls.
    sol->olhar_para(Vetor3(0, 10, 0) - glm::normalize(Vetor3(-0.5f, 0.6f, -0.6f)));

    auto* quente = raiz->criar_filho<LuzOmni>("LuzQuente");
    quente->cor = Cor::hex("ff9a5a");
    quente->energia = 2.5f;
    quente->alcance = 7.0f;
    quente->definir_posicao({-3.5f, 1.5f, 2.5f});
    auto* fria = raiz->criar_filho<LuzOmni>("LuzFria");
    fria->cor = Cor::hex("5a8aff");
    fria->energia = 2.5f;
    fria->alcance = 7.0f;
    fria->definir_posicao({4.0f, 1.5f, 1.5f});

    auto* chao =
        raiz->criar_filho<InstanciaMalha>("Chao", malha_plano({120, 120}), material("5f6f3c", 0.95f));
    chao->sombra = false;

    const char* cores[] = {"a57a36", "8a2a22", "24466f", "b58a2a", "4b2a6b", "7d7262"};
    // tam, pos and cores are read with the same index and must keep six entries each. Each y in
    // pos is half the matching height, as in 3 and 1.5 for the second box, which rests it on y =
    // 0.
    const Vetor3 tam[] = {{2, 2, 2}, {1.5f, 3, 1.5f}, {3, 1, 2}, {1, 1, 1}, {2, 4, 1}, {1.2f, 1.2f, 1.2f}};
    const Vetor3 pos[] = {{-4, 1, -1},      {3, 1.5f, -2}, {0, 0.5f, -5},
                          {-1.5f, 0.5f, 2}, {6, 2, -7},    {1.5f, 0.6f, 1}};
    // One cube of side 1 serves the six boxes, so the scale passed below is directly the size of
    // each.
    auto caixa = malha_caixa({1, 1, 1});
    for (int i = 0; i < 6; ++i) {
        auto* c =
            raiz->criar_filho<InstanciaMalha>("Caixa" + std::to_string(i), caixa, material(cores[i], 0.7f));
        c->definir_posicao_rotacao(pos[i], {0, float(i) * 17.0f, 0}, tam[i]);
    }
    auto bronze = material("a57a36", 0.35f, 0.85f);
    for (int i = 0; i < 3; ++i) {
        auto* c = raiz->criar_filho<InstanciaMalha>("Cilindro" + std::to_string(i),
                                                    malha_cilindro(0.45f, 0.55f, 2.5f, 24), bronze);
        // x takes -7, -5 and -3; y is half the height of 2.5.
        c->definir_posicao({-7.0f + float(i) * 2.0f, 1.25f, -4.0f});
    }
    // A radius of zero at one end turns the cylinder into a cone.
    auto* cone = raiz->criar_filho<InstanciaMalha>("Cone", malha_cilindro(0.0f, 0.8f, 1.8f, 24),
                                                   material("c99a3c", 0.5f));
    cone->definir_posicao({-6.0f, 0.9f, 2.0f});

    auto vidro = MaterialPadrao::criar();
    vidro->albedo = Cor(0.35f, 0.6f, 0.9f, 0.4f);
    vidro->transparencia = Transparencia::MISTURA_ALFA;
    // The pane is a flat quad, so no face is discarded and it can be seen from both sides.
    vidro->descartar_faces = Faces::NENHUMA;
    vidro->rugosidade = 0.1f;
    vidro->metalico = 0.2f;
    auto* pane = raiz->criar_filho<InstanciaMalha>("Vidro", malha_quad({4, 2.5f}), vidro);
    pane->definir_posicao({0.5f, 1.25f, 4.5f});
    pane->sombra = false;

    // 500 cubos numa hélice que sobe ao fundo, cada um com a sua cor de instância.
    auto cubos_mat = MaterialPadrao::criar();
    cubos_mat->cor_vertice_como_albedo = true;
    cubos_mat->rugosidade = 0.6f;
    auto mm = std::make_shared<MultiMalha>(malha_caixa({0.45f, 0.45f, 0.45f}), CUBOS_DEMO);
    for (int i = 0; i < CUBOS_DEMO; ++i) {
        // t goes from 0 to 499/500 and never reaches 1. Over that span the helix makes almost six
        // turns while the radius grows from 3 towards 8 and the height from 0.3 towards 9.3. For i
        // = 250, t is 0.5, the angle is three full turns and the cube lands at about (5.5, 4.8,
        // -13).
        const float t = float(i) / float(CUBOS_DEMO);
        const float ang = t * TAU * 6.0f;
        const float r = 3.0f + t * 5.0f;
        const Vetor3 p(std::cos(ang) * r, 0.3f + t * 9.0f, -13.0f + std::sin(ang) * r);
        // The factor 57.3 turns radians into approximate degrees, so each cube's turn follows its
        // angle on the helix.
        mm->definir_transformacao(i, Transformacao::de_posicao(p, {t * 90.0f, ang * 57.3f, 0}));
        // Offsets of 2.1 and 4.2 radians space the channels about a third of a turn apart, so the
        // hue cycles once per turn; the halves keep each channel between 0 and 1.
        mm->definir_cor(i, Cor(0.5f + 0.5f * std::cos(ang), 0.5f + 0.5f * std::cos(ang + 2.1f),
                               0.5f + 0.5f * std::cos(ang + 4.2f)));
    }
    auto* cubos = raiz->criar_filho<InstanciaMultiMalha>("Cubos", mm);
    cubos->material_override = cubos_mat;
    return raiz;
}

}  // namespace motor
