// Coleta: percurso da árvore, recorte, luzes por objeto e ordenação.
#include "motor/render/coleta.hpp"

#include "motor/render/detalhe.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/mundo_render.hpp"
#include "motor/render/oclusao.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <cstring>
#include <span>
#include <unordered_map>

namespace motor {

void CenaColetada::limpar() {
    camera = nullptr;
    opacos.clear(), overlays.clear(), transparentes.clear(), sombra.clear();
    luzes.clear(), direcionais.clear(), viewports.clear(), oclusores.clear();
    matrizes_pele.clear(), peles.clear(), instancias_escolhidas.clear(), faixas.clear();
    ambiente.reset();
    objetos = objetos_cortados = objetos_ocultos = oclusores_desenhados = 0;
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
    float tan_meio_fov = 1;                  // da câmera, para o tamanho na tela dos níveis de detalhe
    std::vector<uint8_t> niveis_instancia;   // rascunho da escolha por instância (e por aglomerado)
    const BufferOclusao* oclusao = nullptr;  // com oclusores desenhados
};

// O nível de detalhe de `malha` para uma caixa do mundo vista desta câmera: o último cujo limiar passa do
// tamanho na tela (diâmetro da esfera da caixa sobre a altura que a vista cobre na distância do centro).
const Malha* nivel_de_detalhe(const Contexto& c, const Malha* malha, const Aabb& caixa) {
    const auto& niveis = malha->niveis_detalhe();
    if (niveis.empty() || !(c.op.limiar_lod > 0)) return malha;
    const float raio = glm::length(caixa.tamanho) * 0.5f;
    const float d = glm::length(caixa.centro() - c.cam_pos);
    if (d <= raio) return malha;
    const float tela = raio / (d * c.tan_meio_fov);
    const Malha* r = malha;
    for (const Malha::NivelDetalhe& n : niveis) {
        if (tela >= n.tela * c.op.limiar_lod) break;
        r = n.malha.get();
    }
    return r;
}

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

void coletar_luz(Contexto& c, const Luz3D* l, const Transformacao& g) {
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
        return;
    }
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

// Níveis (a malha inteira e os de detalhe) que a escolha por instância separa; os de depois não entram.
constexpr size_t MAX_NIVEIS_INSTANCIA = 4;

// As instâncias de `mm` (as primeiras `n`) que a vista vê, pela esfera de cada uma, separadas pelo nível de
// detalhe da distância de cada uma: os índices vão em instancias_escolhidas, nível a nível, na ordem da
// MultiMalha (a mesma ordem de desenho de antes), e `contagens` diz quantos por nível. Devolve quantos
// níveis contou, ou 0 quando todas estão na vista com a malha inteira (a MultiMalha vai como está).
size_t escolher_instancias(Contexto& c, const MultiMalha& mm, const Transformacao& g, uint32_t n,
                           std::array<uint32_t, MAX_NIVEIS_INSTANCIA>& contagens) {
    const auto& niveis = mm.malha->niveis_detalhe();
    const size_t nn = c.op.limiar_lod > 0 ? std::min(niveis.size() + 1, MAX_NIVEIS_INSTANCIA) : 1;
    const std::vector<Vetor4>& esferas = mm.esferas();
    const float escala = std::max({glm::length(g.base[0]), glm::length(g.base[1]), glm::length(g.base[2])});
    std::vector<uint8_t>& nivel = c.niveis_instancia;
    nivel.resize(n);
    bool todas_inteiras = true;
    for (uint32_t i = 0; i < n; ++i) {
        const Vetor3 centro = g.aplicar(Vetor3(esferas[i]));
        const float raio = esferas[i].w * escala;
        uint8_t k = 0;
        for (const Plano& p : c.frustum.planos)
            if (p.distancia(centro) < -raio) k = uint8_t(MAX_NIVEIS_INSTANCIA);
        if (k == 0 && nn > 1) {
            const float d = glm::length(centro - c.cam_pos);
            if (d > raio) {
                const float tela = raio / (d * c.tan_meio_fov);
                while (size_t(k) + 1 < nn && tela < niveis[k].tela * c.op.limiar_lod) ++k;
            }
        }
        nivel[i] = k;
        todas_inteiras = todas_inteiras && k == 0;
    }
    if (todas_inteiras) return 0;
    contagens.fill(0);
    std::vector<uint32_t>& saida = c.s.instancias_escolhidas;
    for (size_t k = 0; k < nn; ++k)
        for (uint32_t i = 0; i < n; ++i)
            if (nivel[i] == k) {
                saida.push_back(i);
                ++contagens[k];
            }
    return nn;
}

// Aglomerados de uma malha comum em que toda superfície os tem: cada um entra ou sai sozinho (frustum,
// oclusores, alcance do nó pela distância dele) e toma o nível de detalhe do próprio tamanho na tela,
// quando os níveis trazem a mesma quantidade. Cada superfície vira um item por nível usado, com as faixas
// dos aglomerados dele, as seguidas juntas (e a caixa só deles, para a ordem e as luzes). Devolve −1 quando
// a malha não tem aglomerados em toda superfície (o caminho de sempre), senão quantos itens emitiu.
template <class Emitir>
int emitir_aglomerados(Contexto& c, const Malha& base, const Transformacao& g, const InstanciaGeometria& geo,
                       const Emitir& emitir_superficie) {
    const size_t superficies = base.contar_superficies();
    for (size_t i = 0; i < superficies; ++i)
        if (base.aglomerados(i).empty()) return -1;
    const auto& niveis = base.niveis_detalhe();
    const float escala = std::max({glm::length(g.base[0]), glm::length(g.base[1]), glm::length(g.base[2])});
    int itens = 0;
    for (size_t i = 0; i < superficies; ++i) {
        const std::vector<Aglomerado>& ags = base.aglomerados(i);
        // Os níveis só valem aglomerado a aglomerado se cada um traz a mesma quantidade.
        size_t nn = c.op.limiar_lod > 0 ? std::min(niveis.size() + 1, MAX_NIVEIS_INSTANCIA) : 1;
        for (size_t k = 0; k + 1 < nn; ++k)
            if (niveis[k].malha->contar_superficies() <= i ||
                niveis[k].malha->aglomerados(i).size() != ags.size())
                nn = k + 1;
        std::vector<uint8_t>& nivel = c.niveis_instancia;
        nivel.assign(ags.size(), uint8_t(MAX_NIVEIS_INSTANCIA));
        bool todos_inteiros = true;
        for (size_t a = 0; a < ags.size(); ++a) {
            const Aabb cx = ags[a].caixa.transformada(g);
            const float d = glm::length(cx.centro() - c.cam_pos);
            if (!geo.alcance_contem(d) || !c.frustum.intersecta(cx) || (c.oclusao && c.oclusao->oculta(cx))) {
                todos_inteiros = false;
                continue;
            }
            // Tamanho na tela medido do ponto dele mais perto da câmera: uma peça da beira perto não troca
            // de nível só porque o centro do aglomerado está longe.
            uint8_t k = 0;
            const float raio =
                ags[a].raio_detalhe > 0 ? ags[a].raio_detalhe * escala : glm::length(cx.tamanho) * 0.5f;
            const float perto = distancia_caixa(cx, c.cam_pos);
            if (nn > 1 && perto > 0) {
                const float tela = raio / (perto * c.tan_meio_fov);
                while (size_t(k) + 1 < nn && tela < niveis[k].tela * c.op.limiar_lod) ++k;
            }
            nivel[a] = k;
            todos_inteiros = todos_inteiros && k == 0;
        }
        // Tudo na vista, com a malha inteira, e os aglomerados cobrem todos os índices: a superfície inteira.
        uint64_t cobertos = 0;
        for (const Aglomerado& a : ags) cobertos += a.contagem;
        if (todos_inteiros && cobertos == base.arrays(i).indices.size()) {
            const Aabb cx = base.superficie(i).aabb.transformada(g);
            emitir_superficie(&base, i, 1, ItemDesenho::SEM_ESCOLHA, 0, 0, cx,
                              glm::dot(cx.centro() - c.cam_pos, c.cam_frente));
            ++itens;
            continue;
        }
        for (size_t k = 0; k < nn; ++k) {
            const Malha* m = k == 0 ? &base : niveis[k - 1].malha.get();
            const std::vector<Aglomerado>& deste = m->aglomerados(i);
            const uint32_t inicio = uint32_t(c.s.faixas.size());
            Aabb cx;
            bool alguma = false;
            for (size_t a = 0; a < deste.size(); ++a) {
                if (nivel[a] != k || deste[a].contagem == 0) continue;
                const Aabb ca = deste[a].caixa.transformada(g);
                cx = alguma ? cx.uniao(ca) : ca;
                alguma = true;
                if (c.s.faixas.size() > inicio &&
                    c.s.faixas.back().primeiro + c.s.faixas.back().contagem == deste[a].primeiro)
                    c.s.faixas.back().contagem += deste[a].contagem;
                else
                    c.s.faixas.push_back({deste[a].primeiro, deste[a].contagem});
            }
            if (!alguma) continue;
            emitir_superficie(m, i, 1, ItemDesenho::SEM_ESCOLHA, inicio, uint32_t(c.s.faixas.size()) - inicio,
                              cx, glm::dot(cx.centro() - c.cam_pos, c.cam_frente));
            ++itens;
        }
    }
    return itens;
}

enum Modo : unsigned { COR = 1, SOMBRA = 2 };

// Itens de uma geometria. `caixa_pronta` é a caixa do mundo guardada pelo índice (malhas estáveis);
// `modo` diz se entra na vista, na sombra ou nas duas. Devolve se entrou na vista.
bool processar_geometria(Contexto& c, const InstanciaGeometria* geo, const Transformacao& g_no,
                         const Aabb* caixa_pronta, uint64_t ordem, unsigned modo, bool no_frustum = false) {
    const Malha* malha = nullptr;
    const MultiMalha* mm = nullptr;
    // As estáveis do índice são InstanciaMalha exatas: sem procurar o tipo.
    const InstanciaMalha* im =
        caixa_pronta ? static_cast<const InstanciaMalha*>(geo) : dynamic_cast<const InstanciaMalha*>(geo);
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
    // Instâncias de uma MultiMalha com caixa calculada (a fixa diz que elas mudam sem aviso) escolhidas uma a
    // uma na vista.
    const bool por_instancia = mm && !tem_propria && !mm->aabb_fixa && instancias >= 2;
    if (!malha || malha->contar_superficies() == 0 || instancias == 0) return false;
    const Transformacao& g = tem_propria ? propria.global : g_no;
    // Pele: as matrizes do quadro e a caixa da malha deformada (a personalizada, se houver, vale).
    int32_t pele = -1;
    std::span<const Matriz4> matrizes;
    if (im && malha->tem_ossos()) {
        std::vector<Matriz4>& pool = c.s.matrizes_pele;
        const size_t inicio = pool.size();
        const size_t n = im->acrescentar_matrizes_pele(pool);
        pool.resize(inicio + std::min(n, MAX_OSSOS_PELE));
        if (n > 0) {
            const size_t usadas = pool.size() - inicio;
            pele = int32_t(c.s.peles.size());
            c.s.peles.push_back({uint32_t(inicio), uint32_t(usadas), uint32_t(n)});
            matrizes = std::span<const Matriz4>(pool.data() + inicio, usadas);
        }
    }
    Aabb caixa;
    if (tem_propria) {
        caixa = propria.caixa;
    } else if (caixa_pronta && pele < 0) {
        caixa = *caixa_pronta;
    } else {
        const Aabb local =
            pele >= 0 && !geo->aabb_personalizada ? malha->aabb_com_pele(matrizes) : geo->aabb();
        caixa = local.transformada(g);
    }
    const float dist = glm::length(caixa.centro() - c.cam_pos);
    auto material_de = [&](size_t i) -> const Material* {
        if (im) return im->material_ativo_cru(i);
        if (geo->material_override) return geo->material_override.get();
        if (const Material* m = (mm && !tem_propria ? mm->malha.get() : malha)->material(i).get()) return m;
        return propria.material_padrao;
    };
    const bool alcance_ok = geo->dentro_do_alcance(dist);
    const bool sombra = (modo & SOMBRA) && c.luz_sombra && c.op.coletar_sombras && geo->sombra &&
                        alcance_ok && distancia_caixa(caixa, c.cam_pos) <= c.dist_sombra;
    const bool cor = (modo & COR) && (geo->camadas() & c.mascara) != 0 && alcance_ok &&
                     (no_frustum || c.frustum.intersecta(caixa));
    if (!sombra && !cor) return false;
    // Malha comum com níveis: o da distância (as superfícies e os materiais são os mesmos).
    if (im && pele < 0 && !malha->niveis_detalhe().empty()) malha = nivel_de_detalhe(c, malha, caixa);
    const bool agrupavel = im && pele < 0 && !mm && !tem_propria;
    const size_t superficies = malha->contar_superficies();
    // Sombras: quem está perto o bastante projeta, mesmo fora da vista.
    if (sombra) {
        for (size_t i = 0; i < superficies; ++i) {
            const Material* m = material_de(i);
            if (malha->primitiva(i) != Primitiva::TRIANGULOS || !projeta_sombra(m)) continue;
            ItemDesenho& it = c.s.sombra.emplace_back();
            it.no = geo, it.malha = malha, it.superficie = uint32_t(i), it.material = m, it.global = g;
            it.multimalha = mm, it.instancias = instancias, it.caixa = caixa, it.pele = pele;
            it.ordem = ordem, it.agrupavel = agrupavel;
        }
    }
    if (!cor) return false;
    const float prof = glm::dot(caixa.centro() - c.cam_pos, c.cam_frente);
    const auto emitir_superficie = [&](const Malha* m, size_t i, uint32_t n, uint32_t escolhidas,
                                       uint32_t faixas, uint32_t n_faixas, const Aabb& cx, float pf) {
        const Material* mat = material_de(i);
        ItemDesenho& it = (material_transparente(c, mat) ? c.s.transparentes : c.s.opacos).emplace_back();
        it.no = geo, it.malha = m, it.superficie = uint32_t(i), it.material = mat, it.global = g;
        it.multimalha = mm, it.instancias = n, it.escolhidas = escolhidas, it.caixa = cx;
        it.faixas = faixas, it.n_faixas = n_faixas;
        it.profundidade = pf, it.pele = pele, it.ordem = ordem, it.agrupavel = agrupavel && n_faixas == 0;
        it.de_longe = m != (im ? im->malha().get() : mm ? mm->malha.get() : malha);
        escolher_luzes(c, it);
        if (geo->material_overlay) {
            ItemDesenho o = it;
            o.material = geo->material_overlay.get();
            o.overlay = true;
            if (material_transparente(c, o.material))
                c.s.transparentes.push_back(o);
            else
                c.s.overlays.push_back(o);
        }
    };
    const auto emitir = [&](const Malha* m, uint32_t n, uint32_t escolhidas) {
        for (size_t i = 0; i < m->contar_superficies(); ++i)
            emitir_superficie(m, i, n, escolhidas, 0, 0, caixa, prof);
    };
    if (im && pele < 0 && !mm && !tem_propria) {
        const int r = emitir_aglomerados(c, *im->malha(), g, *geo, emitir_superficie);
        if (r >= 0) {
            if (r == 0) return false;
            ++c.s.objetos;
            return true;
        }
    }
    if (por_instancia) {
        const size_t inicio = c.s.instancias_escolhidas.size();
        std::array<uint32_t, MAX_NIVEIS_INSTANCIA> contagens{};
        const size_t niveis = escolher_instancias(c, *mm, g, instancias, contagens);
        if (niveis > 0) {
            uint32_t total = 0;
            for (size_t k = 0; k < niveis; ++k) total += contagens[k];
            if (total == 0) return false;
            ++c.s.objetos;
            uint32_t desde = uint32_t(inicio);
            for (size_t k = 0; k < niveis; ++k) {
                if (contagens[k] == 0) continue;
                emitir(k == 0 ? malha : malha->niveis_detalhe()[k - 1].malha.get(), contagens[k], desde);
                desde += contagens[k];
            }
            return true;
        }
    }
    ++c.s.objetos;
    emitir(malha, instancias, ItemDesenho::SEM_ESCOLHA);
    return true;
}

// Volume de quem pode projetar sombra na parte vista: os planos do frustum (cortado na distância máxima
// da sombra) que a luz atravessa de dentro para fora. Uma caixa fora de um desses planos tem a sombra toda
// fora dele; os planos que a luz cruza para dentro não valem (a sombra de fora pode entrar). Mais a caixa
// da distância máxima em torno da câmera.
VolumeRecorte volume_sombra(const Contexto& c, const Vetor3& luz) {
    VolumeRecorte v;
    Frustum f = c.frustum;
    f.planos[5] = Plano{-c.cam_frente, glm::dot(c.cam_frente, c.cam_pos) + c.dist_sombra};
    for (const Plano& p : f.planos)
        if (glm::dot(p.normal, luz) <= 0) v.acrescentar(p);
    for (int eixo = 0; eixo < 3; ++eixo) {
        Vetor3 n(0);
        n[eixo] = 1;
        v.acrescentar(Plano{n, c.dist_sombra - c.cam_pos[eixo]});
        v.acrescentar(Plano{-n, c.dist_sombra + c.cam_pos[eixo]});
    }
    return v;
}

struct Chave {
    uint64_t a, b, c, d;
    auto operator<=>(const Chave&) const = default;
};

// As luzes do item em 32 bits: itens com as mesmas luzes ficam juntos (e podem ir numa chamada só).
uint64_t assinatura_luzes(const ItemDesenho& it) {
    uint32_t h = 2166136261u ^ it.n_luzes;
    for (int k = 0; k < it.n_luzes; ++k) h = (h ^ it.luzes[k]) * 16777619u;
    return h;
}

template <class F>
void ordenar_por_chave(std::vector<ItemDesenho>& v, F chave) {
    struct Par {
        Chave k;
        uint32_t i;
    };
    static thread_local std::vector<Par> pares;
    static thread_local std::vector<ItemDesenho> copia;
    pares.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) pares[i] = {chave(v[i]), uint32_t(i)};
    std::sort(pares.begin(), pares.end(), [](const Par& a, const Par& b) { return a.k < b.k; });
    copia.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) copia[i] = v[pares[i].i];
    v.swap(copia);
}

// A profundidade como inteiro na mesma ordem (reais não negativos comparam como os bits).
uint32_t bits_profundidade(float p) {
    p = std::max(p, 0.0f);
    uint32_t b;
    std::memcpy(&b, &p, sizeof b);
    return b;
}

void ordenar_opacos(std::vector<ItemDesenho>& opacos) {
    struct Estado {
        uint64_t material, malha, superficie_luzes;
        bool operator==(const Estado&) const = default;
    };
    struct HashEstado {
        size_t operator()(const Estado& e) const {
            return size_t((e.material * 0x9E3779B97F4A7C15ull) ^ (e.malha * 0xC2B2AE3D27D4EB4Full) ^
                          e.superficie_luzes);
        }
    };
    const auto estado = [](const ItemDesenho& it) {
        return Estado{it.material ? it.material->id() : 0, it.malha->id(),
                      (uint64_t(it.superficie) << 32) | assinatura_luzes(it)};
    };
    static thread_local std::unordered_map<Estado, uint32_t, HashEstado> mais_perto;
    mais_perto.clear();
    for (const ItemDesenho& it : opacos) {
        if (!it.agrupavel) continue;
        const uint32_t b = bits_profundidade(it.profundidade);
        auto [pos, novo] = mais_perto.try_emplace(estado(it), b);
        if (!novo) pos->second = std::min(pos->second, b);
    }
    ordenar_por_chave(opacos, [&](const ItemDesenho& it) {
        const Estado e = estado(it);
        const uint32_t b = it.agrupavel ? mais_perto[e] : bits_profundidade(it.profundidade);
        return Chave{(uint64_t(b) << 32) | (e.material & 0xFFFFFFFFull), e.malha, e.superficie_luzes,
                     it.ordem};
    });
}

}  // namespace

void coletar_cena(const No* raiz, const OpcoesColeta& op, CenaColetada& s) {
    s.limpar();
    if (!raiz) return;
    No& r = const_cast<No&>(*raiz);
    // O registro do mundo (pendurado na raiz); de um nó que não é raiz, um retrato só para este quadro.
    MundoRender* mundo = MundoRender::de(r);
    std::unique_ptr<MundoRender> retrato;
    if (!mundo) {
        retrato = std::make_unique<MundoRender>(r, false);
        mundo = retrato.get();
    }
    const Camera3D* cam = op.camera;
    if (!cam) {
        const Camera3D *primeira = nullptr, *atual = nullptr;
        for (const auto& e : mundo->cameras()) {
            if (!primeira) primeira = e.no;
            if (!atual && e.no->atual()) atual = e.no;
        }
        cam = atual ? atual : primeira;
    }
    s.camera = cam;
    Contexto c{op, s, {}, {}, {}, TODAS_CAMADAS};
    if (cam) {
        s.camera_global = cam->transformacao_global().ortonormalizada();
        s.visao = s.camera_global.inversa_ortonormal().matriz4();
        s.projecao = cam->projecao(op.aspecto);
        c.mascara = cam->mascara_cull;
        c.tan_meio_fov = std::max(1e-4f, std::tan(radianos(cam->fov) * 0.5f));
    } else {
        // Sem câmera: nada de 3D é visto, mas viewports e ambiente ainda são anotados.
        s.projecao = Matriz4(1.0f);
        c.mascara = 0;
    }
    c.frustum = Frustum::de_matriz(s.projecao * s.visao);
    c.cam_pos = s.camera_global.origem;
    c.cam_frente = -s.camera_global.base[2];
    if (!raiz->visivel()) return;
    auto global_de = [&](const No3D* n) {
        return n == raiz ? n->transformacao() : n->transformacao_global();
    };
    for (const auto& e : mundo->viewports())
        if (e.visivel) s.viewports.push_back(e.no);
    for (const auto& e : mundo->ambientes()) {
        if (e.visivel && e.no->ambiente) {
            s.ambiente = e.no->ambiente;
            break;
        }
    }
    for (const auto& e : mundo->oclusores())
        if (e.visivel) s.oclusores.push_back(e.no);
    for (const auto& e : mundo->luzes())
        if (e.visivel) coletar_luz(c, e.no, global_de(e.no));
    if (c.luz_sombra) c.dist_sombra = c.luz_sombra->distancia_max_sombra;
    if (s.direcionais.size() > 4) s.direcionais.resize(4);
    // Luzes demais: fica com as mais perto da câmera.
    if (s.luzes.size() > MAX_LUZES_QUADRO) {
        std::sort(s.luzes.begin(), s.luzes.end(), [&](const LuzColetada& a, const LuzColetada& b) {
            return glm::length(a.posicao - c.cam_pos) < glm::length(b.posicao - c.cam_pos);
        });
        s.luzes.resize(MAX_LUZES_QUADRO);
    }

    mundo->atualizar();
    const auto& geos = mundo->geometrias();
    // Oclusores visíveis na vista, os mais perto primeiro, no buffer de profundidade da CPU.
    static thread_local BufferOclusao oclusao;
    static thread_local std::vector<std::pair<float, const Oclusor*>> oclusores;
    bool com_oclusao = false;
    if (cam && op.oclusao && !s.oclusores.empty()) {
        oclusores.clear();
        for (const Oclusor* o : s.oclusores) {
            const Transformacao& g = global_de(o);
            const Aabb caixa = Aabb::de_centro(Vetor3(0), o->tamanho * 0.5f).transformada(g);
            if (c.frustum.intersecta(caixa))
                oclusores.emplace_back(glm::length(caixa.centro() - c.cam_pos), o);
        }
        std::sort(oclusores.begin(), oclusores.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        if (oclusores.size() > size_t(std::max(0, op.max_oclusores)))
            oclusores.resize(size_t(std::max(0, op.max_oclusores)));
        oclusao.comecar(s.projecao * s.visao, cam->perto);
        for (const auto& [d, o] : oclusores) oclusao.desenhar_caixa(global_de(o), o->tamanho);
        s.oclusores_desenhados = uint32_t(oclusores.size());
        com_oclusao = !oclusao.vazio();
    }
    c.oclusao = com_oclusao ? &oclusao : nullptr;
    // Grupos de detalhe de longe: desenham a própria malha no lugar dos descendentes.
    static thread_local std::vector<uint32_t> longe;
    longe.clear();
    if (cam) {
        for (uint32_t vaga : mundo->grupos()) {
            const auto* gd = static_cast<const GrupoDetalhe*>(geos[vaga].no);
            if (geos[vaga].visivel && gd->de_longe(c.cam_pos, c.tan_meio_fov, op.limiar_lod))
                longe.push_back(vaga);
        }
    }
    auto esta_longe = [&](uint32_t vaga) {
        return std::find(longe.begin(), longe.end(), vaga) != longe.end();
    };
    // Algum grupo acima está de longe: o nó não aparece (nem a sombra dele).
    auto escondido = [&](const MundoRender::Geometria& g) {
        if (longe.empty()) return false;
        for (uint32_t k = g.grupo; k != MundoRender::SEM_GRUPO; k = geos[k].grupo)
            if (esta_longe(k)) return true;
        return false;
    };
    if (cam) {
        // Malhas estáveis pela grade: as da vista (menos as escondidas), depois as que projetam sombra nela.
        // Uma célula toda escondida esconde cada caixa dela (estão dentro da dela; a folga de 1 cm cobre o
        // arredondamento da união): as caixas não são testadas uma a uma.
        mundo->grade().consultar(
            VolumeRecorte::de_frustum(c.frustum),
            [&](uint32_t vaga, const Aabb& caixa, bool celula_oculta) {
                const MundoRender::Geometria& g = geos[vaga];
                if (!g.visivel || escondido(g)) return;
                if (com_oclusao && (celula_oculta || oclusao.oculta(caixa))) {
                    ++s.objetos_ocultos;
                    return;
                }
                // A grade já testou a caixa contra os mesmos planos do frustum.
                processar_geometria(c, g.no, global_de(g.no), &caixa, g.ordem, COR, true);
            },
            [&](const Aabb& celula) { return com_oclusao && oclusao.oculta(celula.crescido(0.01f)); });
        if (c.luz_sombra && op.coletar_sombras) {
            mundo->grade().consultar(
                volume_sombra(c, s.direcionais[0].direcao), [&](uint32_t vaga, const Aabb& caixa) {
                    const MundoRender::Geometria& g = geos[vaga];
                    if (g.visivel && !escondido(g))
                        processar_geometria(c, g.no, global_de(g.no), &caixa, g.ordem, SOMBRA);
                });
        }
        // As que mudam a cada quadro, uma a uma.
        for (uint32_t vaga : mundo->dinamicas()) {
            const MundoRender::Geometria& g = geos[vaga];
            if (!g.visivel || escondido(g)) continue;
            // Um grupo de detalhe só aparece de longe.
            if (!mundo->grupos().empty() && dynamic_cast<const GrupoDetalhe*>(g.no) && !esta_longe(vaga))
                continue;
            processar_geometria(c, g.no, global_de(g.no), nullptr, g.ordem, COR | SOMBRA);
        }
    }
    s.objetos_cortados = uint32_t(mundo->geometrias_visiveis()) - s.objetos;
    // Opacos de perto para longe (pelo centro da caixa): o que está na frente preenche a profundidade antes
    // e o que fica atrás nem é sombreado — no rasterizador por software, o sombreamento é quase todo o custo
    // do quadro, e os planos grandes (água, chão), de centro longe, só pagam o que aparece deles. As peças
    // agrupáveis iguais (material, malha, superfície, luzes) vão todas na distância da mais perto, juntas
    // numa chamada; a ordem de registro desempata (a mesma a cada quadro). Ordena chaves pequenas e depois
    // move cada item uma vez.
    ordenar_opacos(s.opacos);
    ordenar_por_chave(s.overlays, [](const ItemDesenho& it) {
        return Chave{it.material ? it.material->id() : 0, it.malha->id(), it.ordem, it.superficie};
    });
    // Sombra pelo mesmo estado (as peças iguais ficam juntas para as chamadas instanciadas).
    ordenar_por_chave(s.sombra, [](const ItemDesenho& it) {
        return Chave{it.material ? it.material->id() : 0, it.malha->id(), it.superficie, it.ordem};
    });
    // Transparentes: prioridade, depois de trás para a frente.
    std::sort(s.transparentes.begin(), s.transparentes.end(), [](const ItemDesenho& a, const ItemDesenho& b) {
        const int pa = a.material ? a.material->prioridade_render : 0;
        const int pb = b.material ? b.material->prioridade_render : 0;
        if (pa != pb) return pa < pb;
        if (a.profundidade != b.profundidade) return a.profundidade > b.profundidade;
        if (a.overlay != b.overlay) return a.overlay < b.overlay;
        // Desempate fixo: as superfícies de um rótulo têm a mesma caixa, e o contorno vem antes da letra.
        if (a.ordem != b.ordem) return a.ordem < b.ordem;
        return a.superficie < b.superficie;
    });
}

}  // namespace motor
