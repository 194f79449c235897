// Coleta: percurso da árvore, recorte, luzes por objeto e ordenação.
#include "motor/render/coleta.hpp"

#include <algorithm>
#include <cmath>
#include <span>

namespace motor {

void CenaColetada::limpar() {
    camera = nullptr;
    opacos.clear(), overlays.clear(), transparentes.clear(), sombra.clear();
    luzes.clear(), direcionais.clear(), viewports.clear(), oclusores.clear();
    matrizes_pele.clear(), peles.clear();
    ambiente.reset();
    objetos = objetos_cortados = 0;
}

namespace {

struct Contexto {
    const OpcoesColeta& op;
    CenaColetada& s;
    Frustum frustum;
    Vetor3 cam_pos, cam_frente;
    uint32_t mascara;
    float dist_sombra = 0;
    const LuzDirecional* luz_sombra = nullptr;
    std::vector<const InstanciaGeometria*> geometria;
    std::vector<Transformacao> globais;
};

bool material_transparente(const Contexto& c, const Material* m) {
    if (!m) return false;
    if (m->tipo() == Material::Tipo::PADRAO)
        return static_cast<const MaterialPadrao*>(m)->na_fila_transparente();
    return c.op.transparente ? c.op.transparente(*m) : false;
}

bool projeta_sombra(const Material* m) {
    if (!m || m->tipo() != Material::Tipo::PADRAO) return true;
    const auto* p = static_cast<const MaterialPadrao*>(m);
    return p->transparencia != Transparencia::MISTURA_ALFA && p->mistura != Mistura::ADITIVA && !p->sem_luz;
}

void visitar(Contexto& c, const No* n, const Transformacao& pai, bool raiz) {
    if (!raiz) {
        if (auto* vp = dynamic_cast<const Viewport*>(n)) {
            c.s.viewports.push_back(const_cast<Viewport*>(vp));
            return;
        }
    }
    if (!n->visivel()) return;
    Transformacao g = pai;
    if (auto* n3 = dynamic_cast<const No3D*>(n)) {
        // A global guardada no nó (refeita só quando algo acima mudou); a raiz da coleta é o mundo.
        g = raiz ? pai * n3->transformacao() : n3->transformacao_global();
        if (auto* geo = dynamic_cast<const InstanciaGeometria*>(n)) {
            c.geometria.push_back(geo);
            c.globais.push_back(g);
        } else if (auto* l = dynamic_cast<const Luz3D*>(n)) {
            if (auto* d = dynamic_cast<const LuzDirecional*>(l)) {
                DirecionalColetada dc;
                const Vetor3 z = g.base[2];
                dc.direcao = glm::length(z) > 0 ? -glm::normalize(z) : Vetor3(0, -1, 0);
                dc.cor = d->cor, dc.energia = d->energia, dc.luz = d;
                if (d->sombra && !c.luz_sombra) {
                    c.luz_sombra = d;
                    c.s.direcionais.insert(c.s.direcionais.begin(), dc);
                } else {
                    c.s.direcionais.push_back(dc);
                }
            } else {
                LuzColetada lc;
                lc.posicao = g.origem;
                const Vetor3 z = g.base[2];
                lc.direcao = glm::length(z) > 0 ? -glm::normalize(z) : Vetor3(0, 0, -1);
                lc.cor = l->cor, lc.energia = l->energia, lc.luz = l;
                if (auto* o = dynamic_cast<const LuzOmni*>(l)) {
                    lc.alcance = o->alcance, lc.atenuacao = o->atenuacao;
                } else if (auto* sp = dynamic_cast<const LuzSpot*>(l)) {
                    lc.spot = true;
                    lc.alcance = sp->alcance, lc.atenuacao = sp->atenuacao;
                    lc.cos_angulo = std::cos(radianos(std::clamp(sp->angulo, 0.0f, 180.0f)));
                    lc.atenuacao_angulo = sp->atenuacao_angulo;
                }
                // Luz sem energia, sem camadas ou fora da vista não entra na lista do quadro.
                const Aabb esfera = Aabb::de_centro(lc.posicao, Vetor3(lc.alcance));
                if (lc.energia > 0 && l->mascara_cull != 0 && lc.alcance > 0 && c.frustum.intersecta(esfera))
                    c.s.luzes.push_back(lc);
            }
        } else if (auto* oc = dynamic_cast<const Oclusor*>(n)) {
            c.s.oclusores.push_back(oc);
        }
    } else if (auto* am = dynamic_cast<const AmbienteMundo*>(n)) {
        if (!c.s.ambiente && am->ambiente) c.s.ambiente = am->ambiente;
    }
    for (const No* f : n->filhos()) visitar(c, f, g, false);
}

// Distância de um ponto a uma caixa (0 dentro).
float distancia_caixa(const Aabb& a, const Vetor3& p) {
    const Vetor3 q = glm::clamp(p, a.posicao, a.fim());
    return glm::length(p - q);
}

void escolher_luzes(const Contexto& c, ItemDesenho& it) {
    struct Candidata {
        float nota;
        uint8_t indice;
    };
    Candidata melhores[MAX_LUZES_POR_OBJETO];
    int n = 0;
    const uint32_t camadas = it.no->camadas();
    for (size_t i = 0; i < c.s.luzes.size(); ++i) {
        const LuzColetada& l = c.s.luzes[i];
        if ((l.luz->mascara_cull & camadas) == 0) continue;
        const float d = distancia_caixa(it.caixa, l.posicao);
        if (d > l.alcance) continue;
        const float nota = l.energia * (1.0f - d / l.alcance);
        // Inserção ordenada nas 8 melhores.
        int k = n < MAX_LUZES_POR_OBJETO ? n++ : MAX_LUZES_POR_OBJETO;
        if (k == MAX_LUZES_POR_OBJETO) {
            if (nota <= melhores[MAX_LUZES_POR_OBJETO - 1].nota) continue;
            k = MAX_LUZES_POR_OBJETO - 1;
        }
        while (k > 0 && melhores[k - 1].nota < nota) {
            melhores[k] = melhores[k - 1];
            --k;
        }
        melhores[k] = {nota, uint8_t(i)};
    }
    it.n_luzes = uint8_t(n);
    for (int i = 0; i < n; ++i) it.luzes[i] = melhores[i].indice;
}

void processar_geometria(Contexto& c, const InstanciaGeometria* geo, const Transformacao& g_no) {
    const Malha* malha = nullptr;
    const MultiMalha* mm = nullptr;
    const InstanciaMalha* im = dynamic_cast<const InstanciaMalha*>(geo);
    uint32_t instancias = 1;
    // Texto 3D e partículas montam a malha do quadro e dizem a matriz e a caixa do desenho.
    GeometriaDesenho propria;
    const bool tem_propria = !im && geo->geometria_desenho(g_no, propria);
    if (im) {
        malha = im->malha().get();
    } else if (tem_propria) {
        malha = propria.malha;
        mm = propria.multimalha;
        instancias = propria.instancias;
    } else if (auto* imm = dynamic_cast<const InstanciaMultiMalha*>(geo)) {
        mm = imm->multimalha.get();
        if (mm) {
            malha = mm->malha.get();
            instancias = uint32_t(mm->contagem_desenhada());
        }
    }
    if (!malha || malha->contar_superficies() == 0 || instancias == 0) {
        ++c.s.objetos_cortados;
        return;
    }
    const Transformacao& g = tem_propria ? propria.global : g_no;
    // Pele: as matrizes do quadro e a caixa da malha deformada (a personalizada, se houver, vale).
    int32_t pele = -1;
    Aabb local = geo->aabb();
    if (im && malha->tem_ossos()) {
        std::vector<Matriz4>& pool = c.s.matrizes_pele;
        const size_t inicio = pool.size();
        const size_t n = im->acrescentar_matrizes_pele(pool);
        pool.resize(inicio + std::min(n, MAX_OSSOS_PELE));
        if (n > 0) {
            const size_t usadas = pool.size() - inicio;
            pele = int32_t(c.s.peles.size());
            c.s.peles.push_back({uint32_t(inicio), uint32_t(usadas), uint32_t(n)});
            if (!geo->aabb_personalizada)
                local = malha->aabb_com_pele(std::span<const Matriz4>(pool.data() + inicio, usadas));
        }
    }
    const Aabb caixa = tem_propria ? propria.caixa : local.transformada(g);
    const float dist = glm::length(caixa.centro() - c.cam_pos);
    auto material_de = [&](size_t i) -> const Material* {
        if (im) return im->material_ativo(i).get();
        if (geo->material_override) return geo->material_override.get();
        if (const Material* m = malha->material(i).get()) return m;
        return propria.material_padrao;
    };
    const bool alcance_ok = geo->dentro_do_alcance(dist);
    // Sombras: quem está perto o bastante projeta, mesmo fora da vista.
    if (c.luz_sombra && c.op.coletar_sombras && geo->sombra && alcance_ok &&
        distancia_caixa(caixa, c.cam_pos) <= c.dist_sombra) {
        for (size_t i = 0; i < malha->contar_superficies(); ++i) {
            const Material* m = material_de(i);
            if (malha->primitiva(i) != Primitiva::TRIANGULOS || !projeta_sombra(m)) continue;
            ItemDesenho it;
            it.no = geo, it.malha = malha, it.superficie = uint32_t(i), it.material = m, it.global = g;
            it.multimalha = mm, it.instancias = instancias, it.caixa = caixa, it.pele = pele;
            c.s.sombra.push_back(it);
        }
    }
    if ((geo->camadas() & c.mascara) == 0 || !alcance_ok || !c.frustum.intersecta(caixa)) {
        ++c.s.objetos_cortados;
        return;
    }
    ++c.s.objetos;
    const float prof = glm::dot(caixa.centro() - c.cam_pos, c.cam_frente);
    for (size_t i = 0; i < malha->contar_superficies(); ++i) {
        ItemDesenho it;
        it.no = geo, it.malha = malha, it.superficie = uint32_t(i), it.material = material_de(i),
        it.global = g;
        it.multimalha = mm, it.instancias = instancias, it.caixa = caixa, it.profundidade = prof;
        it.pele = pele;
        escolher_luzes(c, it);
        if (material_transparente(c, it.material))
            c.s.transparentes.push_back(it);
        else
            c.s.opacos.push_back(it);
        if (geo->material_overlay) {
            ItemDesenho o = it;
            o.material = geo->material_overlay.get();
            o.overlay = true;
            if (material_transparente(c, o.material))
                c.s.transparentes.push_back(o);
            else
                c.s.overlays.push_back(o);
        }
    }
}

}  // namespace

void coletar_cena(const No* raiz, const OpcoesColeta& op, CenaColetada& s) {
    s.limpar();
    if (!raiz) return;
    const Camera3D* cam = op.camera ? op.camera : camera_do_mundo(raiz);
    s.camera = cam;
    Contexto c{op, s, {}, {}, {}, TODAS_CAMADAS};
    if (cam) {
        s.camera_global = cam->transformacao_global().ortonormalizada();
        s.visao = s.camera_global.inversa_ortonormal().matriz4();
        s.projecao = cam->projecao(op.aspecto);
        c.mascara = cam->mascara_cull;
    } else {
        // Sem câmera: nada de 3D é visto, mas viewports e ambiente ainda são anotados.
        s.projecao = Matriz4(1.0f);
        c.mascara = 0;
    }
    c.frustum = Frustum::de_matriz(s.projecao * s.visao);
    c.cam_pos = s.camera_global.origem;
    c.cam_frente = -s.camera_global.base[2];
    visitar(c, raiz, Transformacao(), true);
    if (c.luz_sombra) c.dist_sombra = c.luz_sombra->distancia_max_sombra;
    if (s.direcionais.size() > 4) s.direcionais.resize(4);
    // Luzes demais: fica com as mais perto da câmera.
    if (s.luzes.size() > MAX_LUZES_QUADRO) {
        std::sort(s.luzes.begin(), s.luzes.end(), [&](const LuzColetada& a, const LuzColetada& b) {
            return glm::length(a.posicao - c.cam_pos) < glm::length(b.posicao - c.cam_pos);
        });
        s.luzes.resize(MAX_LUZES_QUADRO);
    }
    for (size_t i = 0; i < c.geometria.size(); ++i) processar_geometria(c, c.geometria[i], c.globais[i]);
    // Opacos por estado (material, depois malha) para trocar o mínimo de programa e buffers.
    auto chave = [](const ItemDesenho& it) {
        return std::pair<uint64_t, uint64_t>(it.material ? it.material->id() : 0, it.malha->id());
    };
    std::sort(s.opacos.begin(), s.opacos.end(), [&](const ItemDesenho& a, const ItemDesenho& b) {
        if (chave(a) != chave(b)) return chave(a) < chave(b);
        return a.superficie < b.superficie;
    });
    std::stable_sort(s.overlays.begin(), s.overlays.end(),
                     [&](const ItemDesenho& a, const ItemDesenho& b) { return chave(a) < chave(b); });
    // Transparentes: prioridade, depois de trás para a frente.
    std::sort(s.transparentes.begin(), s.transparentes.end(), [](const ItemDesenho& a, const ItemDesenho& b) {
        const int pa = a.material ? a.material->prioridade_render : 0;
        const int pb = b.material ? b.material->prioridade_render : 0;
        if (pa != pb) return pa < pb;
        if (a.profundidade != b.profundidade) return a.profundidade > b.profundidade;
        if (a.overlay != b.overlay) return a.overlay < b.overlay;
        // Desempate fixo: as superfícies de um rótulo têm a mesma caixa, e o contorno vem antes da letra.
        if (a.no != b.no) return std::less<const InstanciaGeometria*>()(a.no, b.no);
        return a.superficie < b.superficie;
    });
}

}  // namespace motor
