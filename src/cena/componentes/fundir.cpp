// Fusão de malhas do kit: percorre a raiz em pré-ordem, agrupa as superfícies opacas por chave (material,
// primitiva ou não, sem sombra), monta uma malha por grupo levando cada peça pela sua posição relativa à
// raiz e esvazia as origens que entraram por inteiro.
#include "src/cena/componentes/fundir.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "motor/animacao/arvore_animacao.hpp"
#include "motor/animacao/pele.hpp"
#include "motor/animacao/tocador.hpp"
#include "motor/render/construtor_superficie.hpp"
#include "motor/render/textura.hpp"
#include "motor/render/viewport.hpp"

namespace ididu {

using motor::InstanciaMalha;
using motor::Material;
using motor::MaterialPadrao;
using motor::No;
using motor::Transformacao;

namespace {

std::string real_texto(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6g", double(v));
    return b;
}

const char* faces_texto(motor::Faces f) {
    switch (f) {
        case motor::Faces::TRAS:
            return "tras";
        case motor::Faces::NENHUMA:
            return "nenhuma";
        case motor::Faces::FRENTE:
            return "frente";
    }
    return "?";
}

std::string textura_texto(const std::shared_ptr<motor::Textura>& t) {
    if (!t) return "-";
    return t->caminho().empty() ? "#" + std::to_string(t->id()) : t->caminho();
}

bool eh_animador(const No& n) {
    return dynamic_cast<const motor::TocadorAnimacao*>(&n) || dynamic_cast<const motor::ArvoreAnimacao*>(&n);
}

bool tem_animador_filho(const No& n) {
    for (const No* f : n.filhos())
        if (eh_animador(*f)) return true;
    return false;
}

bool transparente(const Material& m) {
    if (m.tipo() != Material::Tipo::PADRAO) return false;  // material de shader conta como opaco
    const auto& p = static_cast<const MaterialPadrao&>(m);
    // Aditivo ou sem teste de profundidade também vai para a fila transparente: fundir mudaria a ordem.
    return p.transparente() || p.na_fila_transparente();
}

// O que o nó de origem dá ao desenho além do material; entra na chave só quando difere do padrão, para
// que a fusão não mude camadas, segundo passe ou alcance de ninguém.
std::string extras_no(const InstanciaMalha& n) {
    std::string e;
    if (n.camadas() != 1u) e += "|c" + std::to_string(n.camadas());
    if (n.material_overlay) e += "|o" + std::to_string(n.material_overlay->id());
    if (n.alcance_inicio != 0 || n.alcance_fim != 0 || n.margem_inicio != 0 || n.margem_fim != 0)
        e += "|r" + real_texto(n.alcance_inicio) + "," + real_texto(n.alcance_fim) + "," +
             real_texto(n.margem_inicio) + "," + real_texto(n.margem_fim);
    return e;
}

struct Parte {
    std::shared_ptr<motor::Malha> malha;
    size_t superficie = 0;
    Transformacao posicao;
};

struct Grupo {
    std::shared_ptr<Material> material;
    bool sem_sombra = false;
    const InstanciaMalha* primeiro = nullptr;  // de onde vêm camadas, segundo passe e alcance
    std::vector<Parte> partes;
};

struct Coleta {
    float celula = 0;
    motor::Vetor2 origem{0.0f};
    std::vector<Grupo> grupos;
    std::unordered_map<std::string, size_t> indice;
    std::vector<InstanciaMalha*> esvaziar;
    int contagem = 0;
};

void coletar_malha(InstanciaMalha& no, const Transformacao& posicao, Coleta& c) {
    const auto& malha = no.malha();
    ++c.contagem;
    // Um nó com alguma superfície que não entra (sem material, transparente, linhas ou pontos) fica
    // inteiro fora da fusão: copiar só as outras faria o nó desenhá-las duas vezes.
    for (size_t s = 0; s < malha->contar_superficies(); ++s) {
        std::shared_ptr<Material> mat = no.material_ativo(s);
        if (!mat || transparente(*mat) || malha->primitiva(s) != motor::Primitiva::TRIANGULOS) return;
    }
    for (size_t s = 0; s < malha->contar_superficies(); ++s) {
        std::shared_ptr<Material> mat = no.material_ativo(s);
        std::string chave = chave_material(*mat);
        chave += malha->eh_primitiva() ? "|p" : "|a";
        if (!no.sombra) chave += "|ss";
        chave += extras_no(no);
        if (c.celula > 0) {
            // A célula do centro da peça: a peça inteira vai para uma malha só, mesmo se cruza a divisa.
            const motor::Vetor3 centro = malha->aabb().transformada(posicao).centro();
            chave += "|q" + std::to_string(int(std::floor((centro.x - c.origem.x) / c.celula))) + "," +
                     std::to_string(int(std::floor((centro.z - c.origem.y) / c.celula)));
        }
        auto [it, novo] = c.indice.try_emplace(std::move(chave), c.grupos.size());
        if (novo) {
            Grupo g;
            g.material = mat;
            g.sem_sombra = !no.sombra;
            g.primeiro = &no;
            c.grupos.push_back(std::move(g));
        }
        c.grupos[it->second].partes.push_back(Parte{malha, s, posicao});
    }
    c.esvaziar.push_back(&no);
}

// Pré-ordem. Um nó com tocador ou árvore de animação entre os filhos guarda a subárvore inteira: o
// tocador mexe em qualquer nó abaixo do pai dele, não só nos irmãos. Um nó escondido também fica com
// tudo o que tem abaixo: fundido, o grupo escondido voltaria a aparecer.
void visitar(No& n, const Transformacao& do_pai, Coleta& c) {
    if (dynamic_cast<const motor::Viewport*>(&n)) return;  // outro mundo: não vem para o da raiz
    if (n.tem_meta(Construtor::NAO_FUNDIR) || eh_animador(n)) return;
    auto* n3 = dynamic_cast<motor::No3D*>(&n);
    if (n3 && !n3->visivel()) return;
    if (tem_animador_filho(n)) return;
    const Transformacao posicao = n3 ? do_pai * n3->transformacao() : do_pai;
    if (auto* m = dynamic_cast<InstanciaMalha*>(&n)) {
        if (m->malha() && !dynamic_cast<const motor::InstanciaMalhaPele*>(m)) coletar_malha(*m, posicao, c);
    }
    for (No* f : n.filhos()) visitar(*f, posicao, c);
}

// Tira os triângulos com os três cantos abaixo de `y` (os vértices ficam: a malha desenha o mesmo acima);
// a superfície toda enterrada sai. `ids` (um por triângulo da primeira superfície, quando dado) segue os
// triângulos que ficam.
void tirar_enterrados(motor::Malha& m, float y, std::vector<uint32_t>* ids = nullptr) {
    for (size_t s = m.contar_superficies(); s-- > 0;) {
        const motor::ArraysSuperficie& a = m.arrays(s);
        if (a.indices.empty() || m.aabb().posicao.y >= y) continue;  // a fusão sempre dá índices
        const auto abaixo = [&](size_t t) {
            return a.posicoes[a.indices[t]].y < y && a.posicoes[a.indices[t + 1]].y < y &&
                   a.posicoes[a.indices[t + 2]].y < y;
        };
        size_t fora = 0;
        for (size_t t = 0; t + 2 < a.indices.size(); t += 3) fora += abaixo(t) ? 1 : 0;
        if (fora == 0) continue;
        std::vector<uint32_t>* os_ids = s == 0 ? ids : nullptr;
        if (3 * fora == a.indices.size()) {
            // Toda enterrada (índices vazios diriam "todos os vértices em sequência").
            m.remover_superficie(s);
            if (os_ids) os_ids->clear();
            continue;
        }
        motor::ArraysSuperficie nova = a;
        nova.indices.clear();
        nova.indices.reserve(a.indices.size() - 3 * fora);
        std::vector<uint32_t> novos_ids;
        for (size_t t = 0; t + 2 < a.indices.size(); t += 3)
            if (!abaixo(t)) {
                nova.indices.insert(nova.indices.end(), {a.indices[t], a.indices[t + 1], a.indices[t + 2]});
                if (os_ids) novos_ids.push_back((*os_ids)[t / 3]);
            }
        m.substituir_arrays(s, std::move(nova));
        if (os_ids) *os_ids = std::move(novos_ids);
    }
}

// Aglomerados da superfície única de `m` pelo aglomerado de cada triângulo (`ids`, em ordem crescente):
// `quantos` no total, os sem triângulo vazios, cada um com a caixa dos seus e `raio` para o nível de
// detalhe.
void definir_aglomerados(motor::Malha& m, const std::vector<uint32_t>& ids, size_t quantos, float raio) {
    if (m.contar_superficies() != 1) return;
    const motor::ArraysSuperficie& a = m.arrays(0);
    std::vector<motor::Aglomerado> ags(quantos);
    size_t t = 0;
    for (size_t k = 0; k < quantos; ++k) {
        motor::Aglomerado& ag = ags[k];
        ag.primeiro = uint32_t(3 * t);
        ag.raio_detalhe = raio;
        bool algum = false;
        for (; t < ids.size() && ids[t] == k; ++t) {
            for (size_t v = 0; v < 3; ++v) {
                const motor::Vetor3& p = a.posicoes[a.indices[3 * t + v]];
                ag.caixa = algum ? ag.caixa.expandido_para(p) : motor::Aabb(p, motor::Vetor3(0));
                algum = true;
            }
            ag.contagem += 3;
        }
    }
    m.definir_aglomerados(0, std::move(ags));
}

// Anexa as partes (na ordem dada) com o nível `k` de cada uma (o último que ela tem; −1 = a malha dela) e
// anota o aglomerado de cada triângulo, quando `aglomerado` (um por parte) é dado.
std::shared_ptr<motor::Malha> montar(const Grupo& g, int k, const std::vector<uint32_t>* aglomerado,
                                     std::vector<uint32_t>& ids, float& tela) {
    motor::ConstrutorSuperficie st;
    st.comecar(motor::Primitiva::TRIANGULOS);
    ids.clear();
    tela = 0;
    for (size_t i = 0; i < g.partes.size(); ++i) {
        const Parte& p = g.partes[i];
        const auto& dela = p.malha->niveis_detalhe();
        if (k < 0 || dela.empty()) {
            st.anexar(*p.malha, p.superficie, p.posicao);
        } else {
            // O limiar do nível é o das peças que o têm: a que tem menos níveis entra com o último dela, sem
            // levar o limiar dele (que, maior, desfaria a ordem decrescente dos níveis).
            const auto& nivel = dela[std::min(size_t(k), dela.size() - 1)];
            if (size_t(k) < dela.size()) tela = std::max(tela, nivel.tela);
            st.anexar(*nivel.malha, p.superficie, p.posicao);
        }
        if (aglomerado) ids.resize(st.arrays().indices.size() / 3, (*aglomerado)[i]);
    }
    st.definir_material(g.material);
    return st.confirmar();
}

// Peças com níveis de detalhe próprios (os lotes de longe do kit): a malha fundida ganha os mesmos níveis,
// cada um com o nível k de cada peça (o último que ela tem; a peça sem níveis entra inteira) e o maior
// limiar de tela entre as que têm o nível k. O chão opaco tira dos níveis o mesmo que da fundida; os
// aglomerados, quando há, são os mesmos em cada nível (o k-ésimo das mesmas partes).
void levar_niveis(const Grupo& g, motor::Malha& fundida, const std::optional<float>& chao_opaco,
                  const std::vector<uint32_t>* aglomerado, size_t quantos, float raio) {
    size_t n = 0;
    for (const Parte& p : g.partes) n = std::max(n, p.malha->niveis_detalhe().size());
    if (n == 0) return;
    std::vector<motor::Malha::NivelDetalhe> niveis;
    std::vector<uint32_t> ids;
    for (size_t k = 0; k < n; ++k) {
        float tela = 0;
        std::shared_ptr<motor::Malha> nivel = montar(g, int(k), aglomerado, ids, tela);
        if (chao_opaco) tirar_enterrados(*nivel, *chao_opaco, aglomerado ? &ids : nullptr);
        if (aglomerado) definir_aglomerados(*nivel, ids, quantos, raio);
        niveis.push_back({std::move(nivel), tela});
    }
    fundida.definir_niveis_detalhe(std::move(niveis));
}

// Aglomerado de cada parte pelo quadrado de `lado` do centro dela (x, z a partir de `origem`), as partes
// reordenadas por ele (estável: a ordem das peças fica dentro de cada um), as fileiras em z e em cada uma
// em x, para que os vizinhos na vista fiquem seguidos nos índices. Devolve quantos aglomerados.
size_t agrupar_partes(Grupo& g, float lado, motor::Vetor2 origem, std::vector<uint32_t>& aglomerado) {
    std::vector<std::pair<std::pair<int, int>, size_t>> chaves;
    chaves.reserve(g.partes.size());
    for (size_t i = 0; i < g.partes.size(); ++i) {
        const Parte& p = g.partes[i];
        const motor::Vetor3 c = p.malha->aabb().transformada(p.posicao).centro();
        chaves.push_back(
            {{int(std::floor((c.z - origem.y) / lado)), int(std::floor((c.x - origem.x) / lado))}, i});
    }
    std::stable_sort(chaves.begin(), chaves.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Parte> partes;
    partes.reserve(g.partes.size());
    aglomerado.clear();
    size_t quantos = 0;
    for (size_t i = 0; i < chaves.size(); ++i) {
        if (i == 0 || chaves[i].first != chaves[i - 1].first) ++quantos;
        partes.push_back(std::move(g.partes[chaves[i].second]));
        aglomerado.push_back(uint32_t(quantos - 1));
    }
    g.partes = std::move(partes);
    return quantos;
}

}  // namespace

std::string chave_material(const Material& material) {
    if (material.tipo() == Material::Tipo::PADRAO) {
        const auto& p = static_cast<const MaterialPadrao&>(material);
        if (p.textura_albedo && !p.textura_albedo->caminho().empty() && !p.transparente() &&
            !p.emissao_ligada) {
            std::string k = "tex:" + p.textura_albedo->caminho() + "|" + p.albedo.para_hex(true) + "|" +
                            real_texto(p.metalico) + "|" + real_texto(p.rugosidade) + "|" +
                            faces_texto(p.descartar_faces);
            // O que mais muda a aparência: só entra quando difere do padrão, para não juntar materiais que
            // se desenham diferente.
            std::string x;
            if (p.textura_normal)
                x += "|n" + textura_texto(p.textura_normal) + "," + real_texto(p.escala_normal);
            if (p.textura_metalico || p.textura_rugosidade)
                x += "|m" + textura_texto(p.textura_metalico) + "," + textura_texto(p.textura_rugosidade) +
                     "," + std::to_string(int(p.canal_metalico)) + std::to_string(int(p.canal_rugosidade));
            if (p.cor_vertice_como_albedo) x += "|vc";
            if (p.sem_luz) x += "|sl";
            if (p.especular != 0.5f) x += "|e" + real_texto(p.especular);
            if (p.uv_escala != motor::Vetor3(1.0f) || p.uv_deslocamento != motor::Vetor3(0.0f) || p.triplanar)
                x +=
                    "|uv" + real_texto(p.uv_escala.x) + "," + real_texto(p.uv_escala.y) + "," +
                    real_texto(p.uv_escala.z) + "," + real_texto(p.uv_deslocamento.x) + "," +
                    real_texto(p.uv_deslocamento.y) + "," + real_texto(p.uv_deslocamento.z) +
                    (p.triplanar ? (p.triplanar_mundo ? ",tm" : ",t") + real_texto(p.nitidez_triplanar) : "");
            if (p.billboard != motor::Billboard::DESLIGADO) x += "|b" + std::to_string(int(p.billboard));
            if (p.sem_escrita_profundidade) x += "|sp";
            return k + x;
        }
    }
    return "id:" + std::to_string(material.id());
}

bool fundivel(const InstanciaMalha& no, const No& raiz) {
    if (&no == &raiz || !raiz.e_ancestral_de(&no)) return false;
    if (!no.malha() || dynamic_cast<const motor::InstanciaMalhaPele*>(&no)) return false;
    if (tem_animador_filho(raiz)) return false;
    for (const No* n = &no; n != &raiz; n = n->pai()) {
        if (dynamic_cast<const motor::Viewport*>(n) || n->tem_meta(Construtor::NAO_FUNDIR) || eh_animador(*n))
            return false;
        if (tem_animador_filho(*n)) return false;
        if (const auto* n3 = dynamic_cast<const motor::No3D*>(n); n3 && !n3->visivel()) return false;
    }
    return true;
}

int fundir(Construtor& kit, motor::No3D& raiz, const OpcoesFusao& opcoes) {
    // O kit não guarda nada da fusão: os nós e os materiais já dizem tudo.
    (void)kit;
    const bool sombras = opcoes.sombras;
    Coleta c;
    c.celula = opcoes.celula;
    c.origem = opcoes.origem_celulas;
    // Um tocador logo abaixo da raiz pode animar qualquer filho dela: nada entra.
    if (!tem_animador_filho(raiz))
        for (No* f : raiz.filhos()) visitar(*f, Transformacao(), c);

    for (size_t i = 0; i < c.grupos.size(); ++i) {
        Grupo& g = c.grupos[i];
        // Aglomerados só com a ordem das peças e os níveis delas: reordenar ou simplificar a malha
        // misturaria os triângulos de um com os de outro.
        const bool com_aglomerados = opcoes.aglomerado > 0 && !opcoes.otimizar_ordem && !opcoes.niveis;
        std::vector<uint32_t> aglomerado, ids;
        const size_t quantos =
            com_aglomerados ? agrupar_partes(g, opcoes.aglomerado, opcoes.origem_celulas, aglomerado) : 0;
        float tela = 0;
        std::shared_ptr<motor::Malha> malha =
            montar(g, -1, com_aglomerados ? &aglomerado : nullptr, ids, tela);
        if (opcoes.chao_opaco) {
            tirar_enterrados(*malha, *opcoes.chao_opaco, com_aglomerados ? &ids : nullptr);
            if (malha->contar_superficies() == 0) continue;  // as peças saem da árvore do mesmo jeito
        }
        if (com_aglomerados) definir_aglomerados(*malha, ids, quantos, opcoes.raio_detalhe_aglomerado);
        // A ordem antes dos níveis: eles saem da malha já reordenada.
        if (opcoes.otimizar_ordem) motor::otimizar_ordem(*malha);
        if (opcoes.niveis)
            motor::gerar_niveis_detalhe(*malha, *opcoes.niveis);
        else
            levar_niveis(g, *malha, opcoes.chao_opaco, com_aglomerados ? &aglomerado : nullptr, quantos,
                         opcoes.raio_detalhe_aglomerado);
        auto* fundida = raiz.criar_filho<InstanciaMalha>(std::string(PREFIXO_FUNDIDA) + std::to_string(i),
                                                         std::move(malha), g.material);
        fundida->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
        fundida->sombra = sombras && !g.sem_sombra;
        fundida->definir_camadas(g.primeiro->camadas());
        fundida->material_overlay = g.primeiro->material_overlay;
        fundida->alcance_inicio = g.primeiro->alcance_inicio;
        fundida->alcance_fim = g.primeiro->alcance_fim;
        fundida->margem_inicio = g.primeiro->margem_inicio;
        fundida->margem_fim = g.primeiro->margem_fim;
    }
    // O nó esvaziado fica com nome, filhos e colisores; só não desenha mais. Sem filhos nem metadados, e
    // se pedido, sai da árvore (de trás para a frente: filhos esvaziados saem antes de olhar o pai).
    for (InstanciaMalha* n : c.esvaziar) n->definir_malha(nullptr);
    if (opcoes.remover_vazios)
        for (auto it = c.esvaziar.rbegin(); it != c.esvaziar.rend(); ++it) {
            InstanciaMalha* n = *it;
            if (n->contar_filhos() == 0 && !n->tem_algum_meta() && n->pai()) n->pai()->remover_filho(n);
        }
    return c.contagem;
}

}  // namespace ididu
