// Coleta de Texto3D e Particulas: percurso do mundo, recorte, luzes e a reordenação das filas.
#include "motor/render/gl/coleta_propria.hpp"

#include "motor/render/particulas.hpp"
#include "motor/render/texto3d.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

namespace {

// State shared by the whole walk. Because c is a reference, items and counters go straight into
// the caller's scene; a null luz_sombra turns shadow collection off.
struct Contexto {
    const OpcoesColeta& op;
    CenaColetada& c;
    Frustum frustum;
    Vetor3 cam_pos{0}, cam_frente{0, 0, -1};
    uint32_t mascara = 0;
    const LuzDirecional* luz_sombra = nullptr;
};

// A null material counts as opaque, and so does a shader material when the caller gave no
// transparente callback.
bool transparente(const Contexto& x, const Material* m) {
    if (!m) return false;
    if (m->tipo() == Material::Tipo::PADRAO)
        return static_cast<const MaterialPadrao*>(m)->na_fila_transparente();
    return x.op.transparente ? x.op.transparente(*m) : false;
}

// Null and shader materials cast. Among standard ones, alpha blending, additive mixing or sem_luz
// rules it out, while the depth pre-pass mode still casts.
bool projeta_sombra(const Material* m) {
    if (!m || m->tipo() != Material::Tipo::PADRAO) return true;
    const auto* p = static_cast<const MaterialPadrao*>(m);
    return p->transparencia != Transparencia::MISTURA_ALFA && p->mistura != Mistura::ADITIVA && !p->sem_luz;
}

// Clamping p to the box gives its nearest point, so a camera or light inside the box is at
// distance 0.
float distancia_caixa(const Aabb& a, const Vetor3& p) {
    return glm::length(p - glm::clamp(p, a.posicao, a.fim()));
}

// As até 8 luzes que mais iluminam a caixa (mesma nota da coleta principal).
void escolher_luzes(const Contexto& x, ItemDesenho& it) {
    struct Candidata {
        float nota;
        uint8_t indice;
    };
    // Kept in descending score order, so the last slot is the one to beat once the array is full.
    Candidata melhores[MAX_LUZES_POR_OBJETO];
    int n = 0;
    for (size_t i = 0; i < x.c.luzes.size(); ++i) {
        const LuzColetada& l = x.c.luzes[i];
        if ((l.luz->mascara_cull & it.no->camadas()) == 0) continue;
        const float d = distancia_caixa(it.caixa, l.posicao);
        if (d > l.alcance) continue;
        // The score falls linearly to zero at the edge of the range: energy 2 and range 10 at
        // distance 5 give 1.
        const float nota = l.energia * (1.0f - d / l.alcance);
        int k = n < MAX_LUZES_POR_OBJETO ? n++ : MAX_LUZES_POR_OBJETO;
        if (k == MAX_LUZES_POR_OBJETO) {
            if (nota <= melhores[MAX_LUZES_POR_OBJETO - 1].nota) continue;
            k = MAX_LUZES_POR_OBJETO - 1;
        }
        // Shifts weaker entries down to open a slot: with scores 3 and 1, a new 2 moves the 1 to
        // slot 2 and lands in slot 1. The strict comparison keeps the earlier light ahead on a
        // tie.
        while (k > 0 && melhores[k - 1].nota < nota) {
            melhores[k] = melhores[k - 1];
            --k;
        }
        melhores[k] = {nota, uint8_t(i)};
    }
    it.n_luzes = uint8_t(n);
    for (int i = 0; i < n; ++i) it.luzes[i] = melhores[i].indice;
}

// Shadow items are queued before the camera tests, because an object outside the view can still
// cast a shadow into it. An object may therefore enter c.sombra and also count as cut.
void acrescentar(Contexto& x, const InstanciaGeometria* geo, const Malha& malha, const MultiMalha* mm,
                 uint32_t instancias, const Transformacao& global, const Aabb& caixa,
                 const Material* padrao_do_no) {
    // The node's override wins over the surface's own material, and the node default comes last;
    // the result can be null.
    auto material_de = [&](size_t i) -> const Material* {
        if (geo->material_override) return geo->material_override.get();
        if (const Material* m = malha.material(i).get()) return m;
        return padrao_do_no;
    };
    const bool alcance_ok = geo->dentro_do_alcance(glm::length(caixa.centro() - x.cam_pos));
    if (x.luz_sombra && x.op.coletar_sombras && geo->sombra && alcance_ok &&
        distancia_caixa(caixa, x.cam_pos) <= x.luz_sombra->distancia_max_sombra) {
        for (size_t i = 0; i < malha.contar_superficies(); ++i) {
            const Material* m = material_de(i);
            if (malha.primitiva(i) != Primitiva::TRIANGULOS || !projeta_sombra(m)) continue;
            ItemDesenho it;
            it.no = geo, it.malha = &malha, it.superficie = uint32_t(i), it.material = m, it.global = global;
            it.multimalha = mm, it.instancias = instancias, it.caixa = caixa;
            x.c.sombra.push_back(it);
        }
    }
    if ((geo->camadas() & x.mascara) == 0 || !alcance_ok || !x.frustum.intersecta(caixa)) {
        ++x.c.objetos_cortados;
        return;
    }
    ++x.c.objetos;
    // Depth is taken at the box centre, so all surfaces of one object share it and the transparent
    // sort needs a further tie-break.
    const float prof = glm::dot(caixa.centro() - x.cam_pos, x.cam_frente);
    for (size_t i = 0; i < malha.contar_superficies(); ++i) {
        ItemDesenho it;
        it.no = geo, it.malha = &malha, it.superficie = uint32_t(i), it.material = material_de(i);
        it.global = global, it.multimalha = mm, it.instancias = instancias, it.caixa = caixa;
        it.profundidade = prof;
        escolher_luzes(x, it);
        if (transparente(x, it.material))
            x.c.transparentes.push_back(it);
        else
            x.c.opacos.push_back(it);
    }
}

// Returning early drops the whole subtree, both for hidden nodes and for nested viewports; raiz
// exempts the starting node from the viewport test. A node that is not No3D passes its parent's
// transform on unchanged.
void visitar(Contexto& x, const No* n, const Transformacao& pai, bool raiz) {
    if (!raiz && dynamic_cast<const Viewport*>(n)) return;
    if (!n->visivel()) return;
    Transformacao g = pai;
    if (auto* n3 = dynamic_cast<const No3D*>(n)) {
        g = pai * n3->transformacao();
        // A coleta principal já viu estes nós (são InstanciaGeometria) e, sem malha que ela conheça, os
        // contou como cortados: a contagem é refeita aqui.
        const bool proprio = dynamic_cast<const Texto3D*>(n) || dynamic_cast<const Particulas*>(n);
        if (proprio && x.c.objetos_cortados > 0) --x.c.objetos_cortados;
        if (auto* t = dynamic_cast<const Texto3D*>(n)) {
            const Malha& m = t->malha_desenho();
            if (m.contar_superficies() == 0)
                ++x.c.objetos_cortados;
            else
                acrescentar(x, t, m, nullptr, 1, g, t->aabb().transformada(g), nullptr);
        } else if (auto* p = dynamic_cast<const Particulas*>(n)) {
            const MultiMalha& mm = p->multimalha();
            const uint32_t vivas = uint32_t(mm.contagem_desenhada());
            if (vivas == 0 || !mm.malha || mm.malha->contar_superficies() == 0) {
                ++x.c.objetos_cortados;
            } else {
                // No mundo, as instâncias já estão no mundo: o nó não entra na matriz.
                const Transformacao base = p->coordenadas_locais ? g : Transformacao();
                // A custom box always follows the node through g, even when the particles live in
                // the world; the simulated box uses the same base as the instances.
                const Aabb caixa = p->aabb_personalizada
                                       ? p->aabb_personalizada->transformada(g)
                                       : p->caixa_simulada().value_or(Aabb()).transformada(base);
                acrescentar(x, p, *mm.malha, &mm, vivas, base, caixa, p->material_desenho());
            }
        }
    }
    for (const No* f : n->filhos()) visitar(x, f, g, false);
}

// Must agree with the order already used in c.opacos, since the merge relies on it. A null
// material takes key 0.
std::pair<uint64_t, uint64_t> chave_opaca(const ItemDesenho& it) {
    return {it.material ? it.material->id() : 0, it.malha->id()};
}

}  // namespace

// Needs the camera, projection, view and lights of c already filled in; a null raiz leaves c
// untouched.
void coletar_texto_particulas(const No* raiz, const OpcoesColeta& op, CenaColetada& c) {
    if (!raiz) return;
    Contexto x{op, c, Frustum::de_matriz(c.projecao * c.visao)};
    x.cam_pos = c.camera_global.origem;
    x.cam_frente = -c.camera_global.base[2];
    // Without a camera the mask is 0, so every object fails the layer test and none reaches the
    // visible queues.
    x.mascara = c.camera ? c.camera->mascara_cull : 0;
    if (!c.direcionais.empty() && c.direcionais.front().luz && c.direcionais.front().luz->sombra)
        x.luz_sombra = c.direcionais.front().luz;
    // Kept as a count, not an iterator, because the pushes during the walk may reallocate the
    // vector.
    const size_t opacos_antes = c.opacos.size();
    visitar(x, raiz, Transformacao(), true);
    // Opacos: os novos no lugar certo da ordem por estado (material, malha); empate pela superfície.
    auto menor_opaco = [](const ItemDesenho& a, const ItemDesenho& b) {
        const auto ka = chave_opaca(a), kb = chave_opaca(b);
        if (ka != kb) return ka < kb;
        return a.superficie < b.superficie;
    };
    const auto meio = c.opacos.begin() + std::ptrdiff_t(opacos_antes);
    std::sort(meio, c.opacos.end(), menor_opaco);
    // Only the new tail was sorted; the merge needs both halves ordered by menor_opaco, and on
    // equal keys the existing items stay first.
    std::inplace_merge(c.opacos.begin(), meio, c.opacos.end(), menor_opaco);
    // Transparentes: prioridade, de trás para a frente, e um desempate fixo (nó, superfície): as
    // superfícies de um rótulo têm a mesma caixa, e o contorno (antes) tem de vir antes da letra.
    std::sort(c.transparentes.begin(), c.transparentes.end(), [](const ItemDesenho& a, const ItemDesenho& b) {
        const int pa = a.material ? a.material->prioridade_render : 0;
        const int pb = b.material ? b.material->prioridade_render : 0;
        if (pa != pb) return pa < pb;
        // Greater depth first, so farther surfaces are drawn before the nearer ones blended over
        // them.
        if (a.profundidade != b.profundidade) return a.profundidade > b.profundidade;
        if (a.overlay != b.overlay) return a.overlay < b.overlay;
        // std::less gives a total order even for pointers to unrelated objects, which a plain <
        // does not guarantee.
        if (a.no != b.no) return std::less<const InstanciaGeometria*>()(a.no, b.no);
        return a.superficie < b.superficie;
    });
}

float escala_tamanho_fixo(const Texto3D& t, float profundidade, const Matriz4& projecao, float altura_tela) {
    // The negated comparisons also catch NaN, and every value later used as a divisor is checked
    // here.
    if (!t.tamanho_fixo || !(t.tamanho_pixel > 0) || !(altura_tela > 0) || projecao[1][1] == 0) return 1.0f;
    // Metros por pixel da tela na profundidade d: 2·d / (P₁₁ · altura).
    const float d = std::max(profundidade, 1e-4f);
    // With P₁₁ = 1, height 1000 and depth 5, a screen pixel covers 0.01 m; a tamanho_pixel of
    // 0.005 then gives a factor of 2.
    return 2.0f * d / (projecao[1][1] * altura_tela) / t.tamanho_pixel;
}

}  // namespace motor
