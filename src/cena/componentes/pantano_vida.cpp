// Pantano: a vida barata de muitas instâncias. Malha de árvore retorcida (perto e longe) e a floresta
// instanciada com colisores de tronco, moita de juncos e os canteiros, camadas de névoa que vagueiam e o
// passo do quadro que as move e faz os fogos tremerem. Árvores e juncos vêm de geradores próprios com
// semente fixa: saem iguais em toda rodada e não mexem no gerador do kit.
#include <algorithm>
#include <cmath>

#include "motor/imagem/gradiente.hpp"
#include "motor/render/primitivas.hpp"
#include "src/cena/componentes/kit_madeira.hpp"
#include "src/cena/componentes/pantano.hpp"

namespace ididu {

using motor::Cor;
using motor::Matriz3;
using motor::Transformacao;
using motor::Vetor3;

namespace {

// Each call advances the generator it is given. Adding, removing or moving a draw changes the
// values that come after it, and so the shape of whatever is built from them.
float U(motor::Aleatorio& r, float a, float b) {
    return float(r.real(double(a), double(b)));
}

// Cilindro deitado ao longo de `dir`, com o topo (raio de cima) virado para −dir.
void peca(Kit::Lote& st, float topo, float base, float altura, int lados, const Vetor3& dir,
          const Vetor3& centro, int aneis = 1) {
    const auto cil = motor::malha_cilindro(topo, base, altura, lados, aneis, true, true);
    Kit::primitiva(st, *cil, Transformacao(Kit::base_tronco(-glm::normalize(dir)), centro), motor::BRANCO);
}

// Keeps an empty entry for a null collider instead of skipping it, so that position i in this list
// still refers to instance i of the multimesh.
motor::Valor lista_colisores(const std::vector<motor::CorpoEstatico*>& colisores) {
    motor::Valor v = motor::Valor::array();
    for (motor::CorpoEstatico* c : colisores) v.push_back(c ? motor::Valor(c->nome()) : motor::Valor());
    return v;
}

}  // namespace

// Builds the tree once per level of detail and returns the cached mesh afterwards, so callers
// share it and a change to it would show in all their trees. The mesh has two surfaces, bark and
// foliage. Both levels start from the same seed and the trunk draws come first, so near and far
// trees have the same trunk curve.
std::shared_ptr<motor::Malha> Pantano::malha_arvore(bool longe) {
    // Must stay a reference: the assignment at the end goes through it to fill the right cache
    // member.
    auto& cache = longe ? _arvore_longe : _arvore_perto;
    if (cache) return cache;
    motor::Aleatorio r(SEMENTE_ARVORE);
    Kit::Lote casca, copa;
    const int lados_tronco = longe ? 5 : 7, lados_galho = longe ? 5 : 6;
    Vetor3 P(0), D(0, 1, 0);
    float raio = 0.95f;
    std::vector<Vetor3> centros;
    // Each segment starts from the direction and position left by the previous one, so the bends
    // add up along the trunk. The draws are in radians, up to 0.36 or about 20 degrees per axis.
    for (int i = 0; i < 6; ++i) {
        const float u1 = U(r, -0.36f, 0.36f), u2 = U(r, -0.36f, 0.36f);
        D = giro_eixo(Vetor3(1, 0, 0), motor::graus(u1)) *
            (giro_eixo(Vetor3(0, 0, -1), motor::graus(u2)) * D);
        D = glm::normalize(D);
        // Stops the accumulated bends from laying the trunk down. A direction of (0.9, 0.436, 0)
        // becomes (0.9, 1.036, 0), which normalises to a y of about 0.755.
        if (D.y < 0.55f) D = glm::normalize(D + Vetor3(0, 0.6f, 0));
        // The piece is 2.0 long but the trunk advances only 1.7. Centred at 0.85, it covers -0.15
        // to 1.85 along D, and the overlap hides the cracks at the bends.
        peca(casca, 0.8f * raio, raio, 2.0f, lados_tronco, D, P + D * 0.85f);
        P += D * 1.7f;
        raio *= 0.8f;
        // Branches start at the third segment: four on the near tree (i = 2 to 5), two on the far
        // one (2 and 4). Their angles come from i and not from the generator, so leaving some out
        // does not disturb the trunk draws.
        if (i >= 2 && (!longe || i == 2 || i == 4)) {
            const float a = 2.1f * float(i) + 0.7f;
            const Vetor3 B = glm::normalize(Vetor3(std::cos(a), 0.35f + 0.25f * float(i % 2), std::sin(a)));
            peca(casca, 0.3f * raio, 0.75f * raio, 3.6f, lados_galho, B, P + B * 1.8f);
            // The branch covers 0 to 3.6 along B, so a crown centred at 3.4 swallows its tip.
            centros.push_back(P + B * 3.4f);
        }
    }
    if (!longe)
        for (int k = 0; k < 5; ++k) {
            // Five steps of 1.26 radians make about one full turn, spreading the roots evenly
            // around the foot. The far tree goes without them.
            const float a = 1.26f * float(k) + 0.4f;
            const Vetor3 O = glm::normalize(Vetor3(std::cos(a), -0.32f, std::sin(a)));
            peca(casca, 0.16f, 0.55f, 2.4f, 6, O, Vetor3(0, 0.7f, 0) + O * 1.1f);
        }
    // Three crowns surround the trunk's top in both versions, which gives 7 crowns near and 5 far.
    centros.push_back(P + Vetor3(0, 0.8f, 0));
    centros.push_back(P + Vetor3(1.6f, -0.4f, -1.2f));
    centros.push_back(P + Vetor3(-1.4f, -0.2f, 1.5f));
    for (size_t k = 0; k < centros.size(); ++k) {
        // The base radius cycles through 3.2, 2.75 and 2.3 with k, and the draw then shifts it by
        // up to 0.3, so neighbouring crowns differ in size.
        const float rho = 3.2f - 0.45f * float(k % 3) + U(r, -0.3f, 0.3f);
        const float a = U(r, 0.5f, 0.8f);
        const float yaw = U(r, 0.0f, 1.0f) * motor::TAU;
        const float inclina = U(r, -0.2f, 0.2f);
        const float sx = U(r, 0.85f, 1.2f), sz = U(r, 0.85f, 1.2f);
        const Vetor3 off(U(r, -0.6f, 0.6f), U(r, -0.5f, 0.4f), U(r, -0.6f, 0.6f));
        const Matriz3 escala(Vetor3(sx, 0, 0), Vetor3(0, a, 0), Vetor3(0, 0, sz));
        // The scale is leftmost and therefore acts last, along the tree's own axes. The crown
        // stays squashed vertically however it was turned; with the order reversed, the flattening
        // would tilt along with it.
        const Matriz3 base = escala * giro_eixo(Vetor3(0, 1, 0), motor::graus(yaw)) *
                             giro_eixo(Vetor3(1, 0, 0), motor::graus(inclina));
        const auto esfera =
            longe ? motor::malha_esfera(rho, 1.1f * rho, 6, 3) : motor::malha_esfera(rho, 1.1f * rho, 8, 5);
        Kit::primitiva(copa, *esfera, Transformacao(base, centros[k] + off), motor::BRANCO);
    }
    auto m = std::make_shared<motor::Malha>();
    m->adicionar_superficie(std::move(casca), motor::Primitiva::TRIANGULOS, c.m("madeira_escura"));
    m->adicionar_superficie(std::move(copa), motor::Primitiva::TRIANGULOS, c.m("folhagem"));
    cache = m;
    return m;
}

// Transforms are in the space of pai, which also receives the colliders. Each one feeds three
// parallel lists: the multimesh, the "instancias" metadata and the collider list.
motor::InstanciaMultiMalha* Pantano::arvores(motor::No& pai, const std::vector<Transformacao>& transformacoes,
                                             bool sombra, bool longe) {
    auto mm = std::make_shared<motor::MultiMalha>(malha_arvore(longe), transformacoes.size());
    std::vector<motor::CorpoEstatico*> colisores;
    motor::Valor instancias = motor::Valor::array();
    for (size_t i = 0; i < transformacoes.size(); ++i) {
        const Transformacao& t = transformacoes[i];
        mm->definir_transformacao(i, t);
        instancias.push_back(Construtor::transformacao_para_valor(t));
        motor::CorpoEstatico* corpo = nullptr;
        // Distance is measured from the origin of pai, height included. Trees at or beyond the
        // limit are still drawn but get no collider.
        if (glm::length(t.origem) < ALCANCE_COLISAO_ARVORE) {
            // 0.95 is the trunk's starting radius in malha_arvore, scaled by the length of the
            // first basis column: a tree scaled by 1.2 gets 1.14. The height stays 6.0 at any
            // scale, with the foot at the tree's origin.
            corpo =
                c.colisor_cilindro(pai, 0.95f * glm::length(t.base[0]), 6.0f, t.origem + Vetor3(0, 3.0f, 0));
            corpo->definir_nome("TroncoRetorcido");
        }
        colisores.push_back(corpo);
    }
    auto* no = pai.criar_filho<motor::InstanciaMultiMalha>("ArvoresRetorcidas", std::move(mm));
    no->adicionar_ao_grupo("s1_vegetacao");
    no->sombra = sombra;
    no->definir_meta("s1_colisores", lista_colisores(colisores));
    no->definir_meta("instancias", std::move(instancias));
    return no;
}

// A clump of seven reeds, each a three-sided stalk with a thicker head, all in one surface. Built
// on first use from its own seed and then shared.
std::shared_ptr<motor::Malha> Pantano::malha_junco() {
    if (_junco) return _junco;
    motor::Aleatorio r(SEMENTE_JUNCO);
    Kit::Lote st;
    for (int i = 0; i < 7; ++i) {
        // Heights fall between 1.8 and 2.7, and the stalk centre sits at h / 2 to keep the foot
        // near the ground.
        const float h = 2.2f + U(r, -0.4f, 0.5f);
        const float tx = U(r, -0.16f, 0.16f), tz = U(r, -0.16f, 0.16f);
        const Matriz3 T =
            giro_eixo(Vetor3(1, 0, 0), motor::graus(tx)) * giro_eixo(Vetor3(0, 0, -1), motor::graus(tz));
        const Vetor3 p(U(r, -0.5f, 0.5f), h / 2, U(r, -0.5f, 0.5f));
        Kit::primitiva(st, *motor::malha_cilindro(0.02f, 0.045f, h, 3, 1, true, true), Transformacao(T, p),
                       motor::BRANCO);
        // The offset is rotated by T so that the head follows the leaning stalk. With h = 2.2 the
        // stalk ends 1.1 from its centre and the head covers 1.025 to 1.375, overlapping the tip.
        Kit::primitiva(st, *motor::malha_cilindro(0.04f, 0.06f, 0.35f, 3, 1, true, true),
                       Transformacao(T, p + T * Vetor3(0, h / 2 + 0.1f, 0)), motor::BRANCO);
    }
    _junco = std::make_shared<motor::Malha>();
    _junco->adicionar_superficie(std::move(st), motor::Primitiva::TRIANGULOS, c.m("junco"));
    return _junco;
}

// Unlike arvores, this adds neither colliders nor metadata.
motor::InstanciaMultiMalha* Pantano::juncos(motor::No& pai,
                                            const std::vector<Transformacao>& transformacoes) {
    auto mm = std::make_shared<motor::MultiMalha>(malha_junco(), transformacoes.size());
    for (size_t i = 0; i < transformacoes.size(); ++i) mm->definir_transformacao(i, transformacoes[i]);
    auto* no = pai.criar_filho<motor::InstanciaMultiMalha>("Juncos", std::move(mm));
    no->adicionar_ao_grupo("s1_vegetacao");
    no->sombra = false;
    return no;
}

// The rectangle's y is the world z. Positions, sizes and phases come from the kit's generator
// c.rng, so changing quantos shifts what later users of that generator draw.
motor::InstanciaMultiMalha* Pantano::nevoa(motor::No& pai, const motor::Retangulo& area, int quantos,
                                           float altura, const Cor& cor) {
    // The white texture that fades to transparent at its edge is made once and shared by the
    // layers. The colour goes into a material created for each layer.
    if (!_textura_nevoa) {
        const motor::ParadaGradiente paradas[] = {{0.0f, Cor(1, 1, 1, 1)}, {1.0f, Cor(1, 1, 1, 0)}};
        _textura_nevoa = motor::Textura::de_imagem(motor::gradiente_radial(128, 128, paradas));
    }
    auto mat = motor::MaterialPadrao::criar();
    mat->sem_luz = true;
    mat->transparencia = motor::Transparencia::MISTURA_ALFA;
    mat->albedo = cor;
    mat->textura_albedo = _textura_nevoa;
    mat->billboard = motor::Billboard::EIXO_Y;
    mat->billboard_manter_escala = true;
    mat->descartar_faces = motor::Faces::NENHUMA;
    mat->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
    auto quad = motor::malha_quad(motor::Vetor2(1.0f, 1.0f));
    // A negative count gives an empty multimesh, and the loop below then does not run.
    auto mm = std::make_shared<motor::MultiMalha>(quad, size_t(std::max(0, quantos)));
    const float x = area.posicao.x, z = area.posicao.y, w = area.tamanho.x, d = area.tamanho.y;
    // Derived from the area and not from the instances: 10 of margin on each side in x and z, and
    // 12 tall starting 5 below altura.
    mm->aabb_fixa = motor::Aabb(Vetor3(x - 10, altura - 5, z - 10), Vetor3(w + 20, 12, d + 20));
    for (int i = 0; i < quantos; ++i) {
        const Vetor3 escala(U(c.rng, 14.0f, 26.0f), U(c.rng, 4.0f, 7.0f), 1.0f);
        const float bx = x + U(c.rng, 0.0f, 1.0f) * w;
        const float by = altura + U(c.rng, -0.3f, 0.6f);
        const float bz = z + U(c.rng, 0.0f, 1.0f) * d;
        const float fase = U(c.rng, 0.0f, 1.0f) * motor::TAU;
        const Vetor3 base(bx, by, bz);
        mm->definir_transformacao(size_t(i), Transformacao::de_posicao(base, Vetor3(0), escala));
        // Holds the multimesh, the index and the resting pose that animar needs. It must be added
        // before mm is moved into the node below, since mm is empty after that.
        nevoas.push_back(Nevoa{mm, i, base, escala, fase});
    }
    auto* no = pai.criar_filho<motor::InstanciaMultiMalha>("Nevoa" + std::to_string(++_camadas_nevoa),
                                                           std::move(mm));
    no->material_override = mat;
    no->adicionar_ao_grupo("s1_nevoa");
    no->sombra = false;
    no->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
    no->aabb_personalizada = motor::Aabb(Vetor3(x - 10, altura - 5, z - 10), Vetor3(w + 20, 12, d + 20));
    return no;
}

// Each pose is computed from the resting values and the absolute time, not from the previous
// frame, so nothing drifts and skipped or uneven frames do no harm.
void Pantano::animar(double tempo) {
    const float t = float(tempo);
    for (const Nevoa& n : nevoas) {
        const float f = n.fase;
        // Drifts up to 4 in x, 0.25 in y and 3 in z around the base. The three rates differ so
        // that the path does not look like a simple loop, and the phase keeps the patches out of
        // step.
        const Vetor3 p = n.base + Vetor3(4.0f * std::sin(0.05f * t + f), 0.25f * std::sin(0.11f * t + f),
                                         3.0f * std::cos(0.04f * t + 1.3f * f));
        n.mm->definir_transformacao(size_t(n.i), Transformacao::de_posicao(p, Vetor3(0), n.escala));
    }
    for (size_t i = 0; i < fogos.size(); ++i) {
        motor::LuzOmni* l = fogos[i].obter();
        // A light that no longer exists is skipped but keeps its slot, so the rhythm of the
        // others, which depends on i, does not change.
        if (!l) continue;
        // A energia de descanso é lida uma vez: mudanças de fora depois disso não mudam a base.
        if (!l->tem_meta("base")) l->definir_meta("base", l->energia);
        // Reads the stored value because energia is overwritten just below; using energia itself
        // would multiply the flicker into itself frame after frame.
        const float base = l->meta("base")->get<float>();
        const float fi = float(i);
        // The factor stays between 0.75 and 1.05, so a base of 2 flickers between 1.5 and 2.1. The
        // index sets one of four speeds and a phase, so the fires do not pulse together.
        l->energia = base * (0.9f + 0.1f * std::sin(t * (7.0f + float(i % 4)) + fi) +
                             0.05f * std::sin(13.0f * t + 2.0f * fi));
    }
}

}  // namespace ididu
