// Construtor: as operações mais baixas do kit. Nó de malha com um material, caixas, cilindros, prismas,
// colisores estáticos (máscara 0), modelos da pasta de modelos, muitas cópias de um modelo em malhas
// instanciadas (com cópias foscas ou tingidas dos materiais), malhas facetadas de quadras coloridas,
// alcance de visibilidade numa subárvore e oclusores de caixa.
#include "src/cena/componentes/construtor.hpp"

#include <filesystem>
#include <functional>

#include "motor/animacao/carregador_gltf.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/render/construtor_superficie.hpp"
#include "motor/render/primitivas.hpp"

namespace ididu {

using motor::Transformacao;
using motor::Vetor3;

// Base of caixa, cilindro and prisma. Those put their size in the mesh and leave the scale at 1.
// The parent owns the node, so the returned pointer is good only while the node lives.
motor::InstanciaMalha* Construtor::malha(motor::No& pai, std::shared_ptr<motor::Malha> m, const Vetor3& pos,
                                         std::shared_ptr<motor::Material> material_, const Vetor3& rot,
                                         const Vetor3& escala, bool sombra) {
    auto* no = pai.criar_filho<motor::InstanciaMalha>("Malha", std::move(m), std::move(material_));
    no->definir_transformacao(Transformacao::de_posicao(pos, rot, escala));
    no->sombra = sombra;
    return no;
}

motor::InstanciaMalha* Construtor::caixa(motor::No& pai, const Vetor3& tamanho, const Vetor3& pos,
                                         std::shared_ptr<motor::Material> material_, const Vetor3& rot,
                                         OpcoesCaixa opcoes) {
    auto* no = malha(pai, malha_caixa(tamanho), pos, std::move(material_), rot);
    // The body is a sibling of the visible box, not its child, so moving the returned node later
    // leaves the collider where it was. The size goes in twice because colisor rebuilds box shapes
    // from its own tamanho argument.
    if (opcoes.colisao)
        colisor(pai, std::make_shared<motor::FormaCaixa>(tamanho), pos, rot, tamanho, opcoes.objeto);
    return no;
}

motor::InstanciaMalha* Construtor::cilindro(motor::No& pai, float topo, float base, float altura, int lados,
                                            const Vetor3& pos, std::shared_ptr<motor::Material> material_,
                                            const Vetor3& rot) {
    return malha(pai, malha_cilindro(topo, base, altura, lados), pos, std::move(material_), rot);
}

motor::InstanciaMalha* Construtor::prisma(motor::No& pai, const Vetor3& tamanho, const Vetor3& pos,
                                          std::shared_ptr<motor::Material> material_, const Vetor3& rot) {
    return malha(pai, malha_prisma(tamanho), pos, std::move(material_), rot);
}

namespace {

// First field of the primitive key. It keeps a box and a prism of equal size apart: 2 × 1 × 2
// gives {0, 2, 1, 2, 0} for one and {2, 2, 1, 2, 0} for the other.
enum : int { CAIXA, CILINDRO, PRISMA };

template <typename Fazer>
std::shared_ptr<motor::Malha> dividida(
    std::map<std::tuple<int, float, float, float, int>, std::shared_ptr<motor::Malha>>& cache,
    const std::tuple<int, float, float, float, int>& chave, Fazer&& fazer) {
    auto it = cache.find(chave);
    if (it != cache.end()) return it->second;
    std::shared_ptr<motor::Malha> m = fazer();
    // Frozen before anyone receives it, since a change made through one piece would show in all
    // pieces of that size.
    m->congelar();
    cache.emplace(chave, m);
    return m;
}

}  // namespace

std::shared_ptr<motor::Malha> Construtor::malha_caixa(const Vetor3& tamanho) {
    // The motor:: prefix matters: without it the lambda would call this same method and recurse
    // without end. The last field is 0 because only cylinders have a number of sides.
    return dividida(_primitivas, {CAIXA, tamanho.x, tamanho.y, tamanho.z, 0},
                    [&] { return motor::malha_caixa(tamanho); });
}

std::shared_ptr<motor::Malha> Construtor::malha_cilindro(float topo, float base, float altura, int lados) {
    // The fixed arguments 1, true, true are not in the key. If one of them becomes a parameter, it
    // must join the key, or different cylinders would share a mesh.
    return dividida(_primitivas, {CILINDRO, topo, base, altura, lados},
                    [&] { return motor::malha_cilindro(topo, base, altura, lados, 1, true, true); });
}

std::shared_ptr<motor::Malha> Construtor::malha_prisma(const Vetor3& tamanho) {
    return dividida(_primitivas, {PRISMA, tamanho.x, tamanho.y, tamanho.z, 0},
                    [&] { return motor::malha_prisma(tamanho); });
}

// For a box, only the type of `forma` counts; its own size is dropped for `tamanho`. A 4 × 2 × 1
// box passed without `tamanho` therefore becomes a 1 × 1 × 1 collider.
motor::CorpoEstatico* Construtor::colisor(motor::No& pai, std::shared_ptr<const motor::Forma> forma,
                                          const Vetor3& pos, const Vetor3& rot, const Vetor3& tamanho,
                                          bool objeto) {
    auto* corpo = pai.criar_filho<motor::CorpoEstatico>("Colisor");
    // No scale is set here: the size lives in the shape alone.
    corpo->definir_transformacao(Transformacao::de_posicao(pos, rot));
    corpo->definir_camada_colisao(objeto ? CAMADA_OBJETO : CAMADA_MUNDO);
    // Máscara 0: o colisor só é atingido, nunca detecta.
    corpo->definir_mascara_colisao(0);
    // As formas são imutáveis: a caixa de outro tamanho é uma forma nova.
    if (forma && forma->tipo() == motor::TipoForma::CAIXA)
        forma = std::make_shared<motor::FormaCaixa>(tamanho);
    corpo->adicionar_forma(std::move(forma));
    return corpo;
}

motor::CorpoEstatico* Construtor::colisor_cilindro(motor::No& pai, float raio, float altura,
                                                   const Vetor3& pos, bool objeto) {
    return colisor(pai, std::make_shared<motor::FormaCilindro>(raio, altura), pos, Vetor3(0), Vetor3(1),
                   objeto);
}

// Only successes are stored. A missing or unreadable file is tried again, and warned about again,
// at each request. `aviso_caminho` serves just the warning text: modelo passes the full path,
// multimalha the relative one.
std::shared_ptr<motor::ModeloGltf> Construtor::_carregar_modelo(std::string_view caminho,
                                                                std::string_view aviso_caminho) {
    std::string completo(MODELOS);
    completo += caminho;
    if (auto it = _modelos.find(completo); it != _modelos.end()) return it->second;
    std::error_code ec;
    // With the error code, a failing disk query counts as a missing file instead of throwing.
    if (!std::filesystem::is_regular_file(completo, ec)) {
        motor::avisar("Modelo ausente: " + std::string(aviso_caminho));
        return nullptr;
    }
    std::string erro;
    auto modelo = motor::ModeloGltf::carregar(completo, &erro);
    if (!modelo) {
        motor::avisar("Modelo ilegível: " + completo + " (" + erro + ")");
        return nullptr;
    }
    // Um arquivo lido uma vez por kit: lampiões e árvores se repetem às centenas.
    _modelos.emplace(completo, modelo);
    return modelo;
}

motor::No3D* Construtor::modelo(motor::No& pai, std::string_view caminho, const Vetor3& pos, float escala,
                                float rot_y, const Vetor3& rot) {
    const std::string completo = std::string(MODELOS) + std::string(caminho);
    auto modelo = _carregar_modelo(caminho, completo);
    if (!modelo) return pai.criar_filho<motor::No3D>("ModeloAusente");
    std::unique_ptr<motor::No3D> raiz = modelo->instanciar();
    // A non-zero `rot` replaces `rot_y` altogether: rot (0.1, 0, 0) with rot_y 1.5 turns the model
    // by (0.1, 0, 0).
    const Vetor3 giro = rot == Vetor3(0) ? Vetor3(0, rot_y, 0) : rot;
    // Overwrites whatever transform the model's root had. For that reason multimalha also leaves
    // the root's own transform out, so both ways of placing a model agree.
    raiz->definir_transformacao(Transformacao::de_posicao(pos, giro, Vetor3(escala)));
    return pai.adicionar_filho(std::move(raiz));
}

std::vector<motor::InstanciaMultiMalha*> Construtor::multimalha(
    motor::No& pai, std::string_view caminho, const std::vector<Transformacao>& transformacoes,
    const std::string& nome, OpcoesMultimalha opcoes) {
    const bool fosco = opcoes.fosco, sombra = opcoes.sombra, tingir = opcoes.tingir;
    std::vector<motor::InstanciaMultiMalha*> feitos;
    if (transformacoes.empty()) return feitos;
    auto modelo = _carregar_modelo(caminho, caminho);
    if (!modelo) return feitos;
    // Molde: só lido, nunca entra na cena.
    const std::unique_ptr<motor::No3D> molde = modelo->instanciar();

    // Malhas em pré-ordem, cada uma com a posição relativa à raiz do molde (sem a da raiz).
    std::vector<std::pair<const motor::InstanciaMalha*, Transformacao>> malhas;
    std::function<void(const motor::No&)> coletar = [&](const motor::No& no) {
        // Climbs from the mesh to the root, putting each parent on the left: for root > A > M the
        // result is A × M. If the root itself holds the mesh, the loop doesn't run and the result
        // is the identity.
        if (const auto* m = dynamic_cast<const motor::InstanciaMalha*>(&no); m && m->malha()) {
            Transformacao relativa;
            for (const motor::No3D* n = m; n && n != molde.get(); n = n->pai_3d())
                relativa = n->transformacao() * relativa;
            malhas.emplace_back(m, relativa);
        }
        for (const motor::No* filho : no.filhos()) coletar(*filho);
    };
    coletar(*molde);

    // The collected pointers point into the mould, which must stay alive until this loop ends.
    // `tingir` has an effect only together with `fosco`; without it the model's own mesh is used
    // as it is.
    for (const auto& [no_malha, relativa] : malhas) {
        auto mm = std::make_shared<motor::MultiMalha>(
            fosco ? copia_fosca(no_malha->malha(), tingir) : no_malha->malha(), transformacoes.size());
        motor::Valor instancias = motor::Valor::array();
        for (size_t i = 0; i < transformacoes.size(); ++i) {
            // The mesh is first placed within the model, then the model within the parent. A mesh
            // at (0, 2, 0) in a model put at (10, 0, 0) with scale 2 lands at (10, 4, 0); the
            // reverse order would be wrong for turned or scaled copies.
            const Transformacao final_ = transformacoes[i] * relativa;
            mm->definir_transformacao(i, final_);
            // The metadata gets the same final transform at the same index, so the list and the
            // drawn instances match one to one.
            instancias.push_back(transformacao_para_valor(final_));
        }
        auto* no = pai.criar_filho<motor::InstanciaMultiMalha>(nome, std::move(mm));
        no->definir_meta("instancias", std::move(instancias));
        no->sombra = sombra;
        feitos.push_back(no);
    }
    return feitos;
}

// The order of the tests decides: (0, 0.5, 0.9) is more blue than green but gives FOLHA, because
// green beats red. (0.4, 0.3, 0.2) gives TRONCO. The comparisons are strict, so any grey falls
// through to TOM_NEUTRO.
motor::Cor Construtor::tom_fosco(const motor::Cor& cor) {
    if (cor.g > cor.r) return FOLHA;
    if (cor.r > cor.b) return TRONCO;
    return TOM_NEUTRO;
}

std::shared_ptr<motor::Malha> Construtor::copia_fosca(const std::shared_ptr<motor::Malha>& m, bool tingir) {
    if (!m) return nullptr;
    const auto chave = std::make_pair(m->id(), tingir);
    if (auto it = _cache_foscas.find(chave); it != _cache_foscas.end()) return it->second.second;
    // Works on a copy because the source mesh also serves the models placed by modelo, which must
    // keep their shine and colours.
    auto copia = m->copiar();
    for (size_t s = 0; s < copia->contar_superficies(); ++s) {
        const auto* origem = dynamic_cast<const motor::MaterialPadrao*>(copia->material(s).get());
        // Surfaces with no material, or with one of another type, stay as they were copied.
        if (!origem) continue;
        auto fosco = origem->copiar_padrao();
        // Centenas de árvores e objetos sem brilho metálico.
        fosco->metalico = 0.0f;
        fosco->rugosidade = 0.95f;
        // A textured surface keeps its albedo, since its colour comes from the image; only flat
        // colours are tinted.
        if (tingir && !fosco->textura_albedo) fosco->albedo = tom_fosco(fosco->albedo);
        copia->definir_material(s, std::move(fosco));
    }
    _cache_foscas.emplace(chave, std::make_pair(m, copia));
    return copia;
}

// The corners of each quad must go round its edge, because both triangles share the diagonal q0 to
// q2; crossed corners would fold the face. Colours beyond the number of quads are ignored.
std::shared_ptr<motor::Malha> Construtor::malha_facetada(
    const std::vector<std::array<Vetor3, 4>>& quads, const std::vector<std::array<motor::Cor, 4>>& cores) {
    motor::ConstrutorSuperficie st;
    st.comecar();
    st.definir_suavizacao(false);
    for (size_t i = 0; i < quads.size(); ++i) {
        const auto& q = quads[i];
        // Lista de cores curta: branco no que falta, em vez de ler fora da lista.
        const std::array<motor::Cor, 4> c =
            i < cores.size()
                ? cores[i]
                : std::array<motor::Cor, 4>{motor::BRANCO, motor::BRANCO, motor::BRANCO, motor::BRANCO};
        // The colour is set before its vertex because it applies to the vertices added after it.
        // Corners 0 and 2 are sent twice, so two quads give 12 vertices.
        for (int k : {0, 1, 2, 0, 2, 3}) {
            st.definir_cor(c[size_t(k)]);
            st.adicionar_vertice(q[size_t(k)]);
        }
    }
    st.gerar_normais();
    auto m = st.confirmar();
    // An empty mesh stands in for a null result, so callers always get an object.
    return m ? m : std::make_shared<motor::Malha>();
}

// Goes on through nodes that aren't geometry to reach those below them. It overwrites earlier
// values, so a call on a branch must come after the call on its ancestor to last. Nodes added
// later are not covered.
void Construtor::alcance(motor::No& raiz, float fim, float margem) {
    if (auto* g = dynamic_cast<motor::InstanciaGeometria*>(&raiz)) {
        g->alcance_inicio = 0.0f;
        g->margem_inicio = 0.0f;
        g->alcance_fim = fim;
        g->margem_fim = margem;
    }
    for (motor::No* filho : raiz.filhos()) alcance(*filho, fim, margem);
}

motor::Oclusor* Construtor::ocluir(motor::No& pai, const Vetor3& tamanho, const Vetor3& pos) {
    auto* o = pai.criar_filho<motor::Oclusor>("Oclusor", tamanho);
    o->definir_posicao(pos);
    return o;
}

// An unturned, unscaled transform at (10, 2, 0) becomes 1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 2, 0.
// transformacao_de_valor depends on this order, so the two must change together.
motor::Valor Construtor::transformacao_para_valor(const Transformacao& t) {
    motor::Valor v = motor::Valor::array();
    for (int c = 0; c < 3; ++c)
        for (int l = 0; l < 3; ++l) v.push_back(t.base[c][l]);
    for (int l = 0; l < 3; ++l) v.push_back(t.origem[l]);
    return v;
}

// Checks the size and all the types before writing anything, so bad input gives a default
// transform, not a half-filled one. Column c, row l sits at c × 3 + l (column 2, row 1 is index
// 7), and the origin takes indices 9 to 11.
Transformacao Construtor::transformacao_de_valor(const motor::Valor& v) {
    Transformacao t;
    if (!v.is_array() || v.size() != 12) return t;
    for (const auto& x : v)
        if (!x.is_number()) return t;
    for (int c = 0; c < 3; ++c)
        for (int l = 0; l < 3; ++l) t.base[c][l] = v[size_t(c * 3 + l)].get<float>();
    for (int l = 0; l < 3; ++l) t.origem[l] = v[size_t(9 + l)].get<float>();
    return t;
}

}  // namespace ididu
