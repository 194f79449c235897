// O que a figura de raça veste: a aparência do jogador (fator de corpo e o shader de aparência pelas
// máscaras) e a roupa de morador (tinta do material da raça e acessórios presos a ossos).
#include "src/cena/modelo_raca.hpp"

#include "motor/animacao/anexo_osso.hpp"
#include "motor/animacao/esqueleto.hpp"
#include "motor/render/primitivas.hpp"
#include "src/cena/modelo_raca_interno.hpp"
#include "src/logica/aparencia.hpp"

#include <algorithm>

namespace ididu {

using namespace interno_raca;

namespace {

// One primitive with the name and colour of its material. What a, b and c measure depends on
// forma, so a value can't be moved between shapes. A sphere leaves c unread and a box leaves lados
// unread; the table puts zero there.
struct Peca {
    enum Forma { CONE, ESFERA, CILINDRO, CAIXA } forma;
    float a, b,
        c;  // cone/cilindro: raio de cima, raio de baixo, altura; esfera: raio, altura; caixa: x, y, z
    int lados;
    motor::Vetor3 pos;  // sobre a peça principal (a própria principal: zero)
    const char* material;
    const char* cor;
};

// A wardrobe row: vestir finds it by nome, hangs it on osso and places principal with the three
// vectors. A ponta becomes a child of principal and so inherits that placement.
struct Acessorio {
    const char* nome;
    const char* osso;
    motor::Vetor3 deslocamento;
    motor::Vetor3 giro;
    motor::Vetor3 escala;  // escala própria da peça principal
    Peca principal;
    std::optional<Peca> ponta;
};

// In two-part rows the sizes depend on each other. Taking the meshes as centred, the spear shaft
// of 3.0 ends at 1.5 and its 0.4 tip at 1.65 starts at 1.45, overlapping by 0.05; a new shaft
// length needs a new tip position. Rows that share a material name must also share its colour, as
// "haste" does.
const Acessorio ACESSORIOS[] = {
    {"capuz",
     "Head",
     {0, 0.16f, -0.03f},
     {-12, 0, 0},
     {1, 1, 1},
     {Peca::CONE, 0, 0.34f, 0.62f, 8, {}, "couro", "4a3424"},
     std::nullopt},
    {"manto",
     "Spine2",
     {0, 0.2f, -0.02f},
     {0, 0, 0},
     {1.25f, 0.55f, 0.95f},
     {Peca::ESFERA, 0.5f, 0.55f, 0, 10, {}, "pelo", "6a5a48"},
     std::nullopt},
    {"cesto",
     "Spine2",
     {0, 0, -0.42f},
     {0, 0, 0},
     {1, 1, 1},
     {Peca::CILINDRO, 0.3f, 0.24f, 0.55f, 8, {}, "vime", "7a6440"},
     std::nullopt},
    {"lanca",
     "RightHand",
     {0, 0.08f, 0.04f},
     {90, 0, 0},
     {1, 1, 1},
     {Peca::CILINDRO, 0.035f, 0.035f, 3.0f, 6, {}, "haste", "5a4430"},
     Peca{Peca::CONE, 0, 0.07f, 0.4f, 8, {0, 1.65f, 0}, "osso", "d8ceb4"}},
    {"martelo",
     "RightHand",
     {0, 0.08f, 0.03f},
     {90, 0, 0},
     {1, 1, 1},
     {Peca::CILINDRO, 0.03f, 0.035f, 0.7f, 6, {}, "haste", "5a4430"},
     Peca{Peca::CAIXA, 0.14f, 0.14f, 0.32f, 0, {0, 0.36f, 0}, "ferro", "3c3c40"}},
};

// A cone is just a cylinder whose top radius a is 0, hence the shared case. Each call builds a new
// mesh; only the materials are cached.
std::shared_ptr<motor::Malha> malha_da_peca(const Peca& p) {
    switch (p.forma) {
        case Peca::CONE:
        case Peca::CILINDRO:
            return motor::malha_cilindro(p.a, p.b, p.c, p.lados, 1);
        case Peca::ESFERA:
            return motor::malha_esfera(p.a, p.b, p.lados, 5);
        case Peca::CAIXA:
            return motor::malha_caixa(motor::Vetor3(p.a, p.b, p.c));
    }
    return nullptr;
}

// Um material por nome, para o programa inteiro: a primeira cor pedida para o nome é a que fica.
std::shared_ptr<motor::MaterialPadrao> material_acessorio(const char* nome, const char* cor) {
    // The slot is created empty and filled only the first time, so the spear and hammer shafts,
    // both "haste", point to one material and a later change to it would show on both.
    auto [it, novo] = caches().acessorios.try_emplace(nome);
    if (novo) {
        auto m = motor::MaterialPadrao::criar();
        m->definir_nome(nome);
        m->albedo = motor::Cor::hex(cor);
        m->rugosidade = 0.9f;
        it->second = m;
    }
    return it->second;
}

// An unknown or empty name gives the zero vector, which aplicar_aparencia reads as "no painting".
motor::Vetor4 canal_pintura(std::string_view pintura) {
    for (const auto& [nome, c] : ModeloRaca::CANAIS_PINTURA) {
        if (nome == pintura) return motor::Vetor4(c[0], c[1], c[2], c[3]);
    }
    return motor::Vetor4(0.0f);
}

}  // namespace

bool ModeloRaca::tem_mascaras() const {
    return ManifestoRaca::material(*manifesto, raca).tem_mascaras();
}

// Merges the record over the current appearance, so a partial record changes only its own keys and
// keeps earlier choices. Anything that is not an object reapplies what is already there.
void ModeloRaca::aplicar_aparencia(const Valor& registro) {
    Valor novo = aparencia.is_object() ? aparencia : Valor::object();
    if (registro.is_object()) {
        for (const auto& [k, v] : registro.items()) novo[k] = v;
    }
    aparencia = Aparencia::normalizar(novo);
    fator_corpo = Aparencia::fator_corpo(aparencia);
    // The scale comes before the mask test, so a race without masks still gets its body factor.
    // The weak handle is empty once the body is gone, and the step is then skipped.
    if (auto* c = _corpo_vivo.obter()) c->definir_escala(motor::Vetor3(float(escala() * fator_corpo)));
    if (!tem_mascaras()) return;

    // These reads rely on normalizar having left text under all four keys, since get throws on
    // another type.
    const std::string pele = aparencia["pele"].get<std::string>();
    const std::string cabelo = aparencia["cabelo"].get<std::string>();
    const std::string tranca = aparencia["tranca"].get<std::string>();
    const std::string pintura = aparencia["pintura"].get<std::string>();
    // O corpo não entra na chave: só muda a escala, não as cores.
    const std::string chave = _chave + "|" + pele + "|" + cabelo + "|" + tranca + "|" + pintura;
    // Figures with the same kit key and the same four choices share this material, so nothing
    // particular to one figure may be set on it.
    auto [it, novo_mat] = caches().aparencias.try_emplace(chave);
    if (novo_mat) {
        const MaterialRaca mr = ManifestoRaca::material(*manifesto, raca);
        auto m = motor::MaterialShader::criar(std::string(SHADER_APARENCIA));
        m->definir_nome(raca + "_aparencia");
        auto tex = [&](const char* nome, const std::string& arq) {
            // A texture that can't be loaded leaves its parameter unset instead of receiving a
            // null.
            if (auto t = textura(arq)) m->definir_parametro(nome, t);
        };
        tex("textura_cor", mr.cor);
        tex("textura_normal", mr.normal);
        tex("textura_orm", mr.metal_rugosidade);
        tex("mascara_regioes", mr.mascara_regioes);
        tex("mascara_pinturas", mr.mascara_pinturas);
        m->definir_parametro("metalico", float(mr.metalico));
        m->definir_parametro("rugosidade", float(mr.rugosidade));
        m->definir_parametro("luz_pele", float(mr.luz_pele));
        m->definir_parametro("luz_cabelo", float(mr.luz_cabelo));
        m->definir_parametro("cor_pele", Aparencia::cor_amostra("pele", pele));
        m->definir_parametro("forca_pele", float(mr.forca_pele));
        m->definir_parametro("cor_cabelo", Aparencia::cor_amostra("cabelo", cabelo));
        m->definir_parametro("forca_cabelo", 1.0f);
        m->definir_parametro("cor_tranca", Aparencia::cor_amostra("tranca", tranca));
        m->definir_parametro("forca_tranca", 1.0f);
        m->definir_parametro("pintura_canal", canal_pintura(pintura));
        // With no channel chosen there is no sample to look up, so a plain black fills the
        // parameter.
        const bool sem_pintura = canal_pintura(pintura) == motor::Vetor4(0.0f);
        m->definir_parametro(
            "cor_pintura", sem_pintura ? motor::Cor(0, 0, 0, 1) : Aparencia::cor_amostra("pintura", pintura));
        m->definir_parametro("pintura_cicatriz", pintura == "cicatrizes_rituais" ? 1.0f : 0.0f);
        it->second = m;
    }
    _trocar_materiais(it->second);
}

// Returns to the race material and the unfactored scale. Emptying the record matters because the
// next aplicar_aparencia merges over it; accessories stay on.
void ModeloRaca::limpar_aparencia() {
    aparencia = Valor::object();
    fator_corpo = 1.0;
    if (auto* c = _corpo_vivo.obter()) c->definir_escala(motor::Vetor3(float(escala())));
    _trocar_materiais(_material);
}

void ModeloRaca::vestir(const Valor& visual) {
    if (!visual.is_object()) return;
    // The tint needs a race material to copy. Without one, or with an unreadable colour, the
    // figure keeps the material it has.
    if (visual.contains("pele") && _material) {
        if (std::optional<motor::Cor> cor = ler_cor(visual["pele"])) {
            auto [it, novo] = caches().tingidos.try_emplace(_chave + "|" + cor->para_hex(true));
            if (novo) {
                // Tinting works on a copy, because _material is also the base for other tints.
                auto m = _material->copiar_padrao();
                m->albedo = *cor;
                it->second = m;
            }
            _trocar_materiais(it->second);
        }
    }

    // Vestir de novo troca a roupa: os acessórios da chamada anterior saem antes.
    for (auto& a : _acessorios) {
        // The handle is weak because an accessory may already have died with the skeleton that
        // owned it.
        motor::No* n = a.obter();
        if (n && n->pai()) n->pai()->remover_filho(n);  // destruído aqui: o unique_ptr devolvido morre já
    }
    _acessorios.clear();

    motor::Esqueleto* esq = _esqueleto();
    // This test comes after the removal, so a visual without a list of accessories leaves the
    // figure with none.
    if (!esq || !visual.contains("acessorios") || !visual["acessorios"].is_array()) return;
    float f = 1.0f;
    if (esq->dentro_da_arvore()) {
        const motor::Vetor3 e = esq->transformacao_global().escala();
        // Cancels the skeleton's average global scale, so table sizes hold in world units: at
        // scale 0.01, f is 100 and an offset of 0.16 becomes 16 local units. The floor prevents
        // division by zero and caps f at 10000.
        f = 1.0f / std::max(0.0001f, (e.x + e.y + e.z) / 3.0f);
    }
    for (const Valor& v : visual["acessorios"]) {
        if (!v.is_string()) continue;
        const std::string nome = v.get<std::string>();
        const Acessorio* a = nullptr;
        for (const Acessorio& c : ACESSORIOS) {
            if (nome == c.nome) a = &c;
        }
        if (!a) continue;
        // Matching by suffix lets "Head" find a bone whose name carries a prefix; the attachment
        // then gets the full name. Unknown accessories and missing bones are skipped without
        // stopping the rest.
        const int osso = esq->encontrar_osso(a->osso, motor::BuscaOsso::SUFIXO);
        if (osso < 0) continue;
        auto* anexo =
            esq->criar_filho<motor::AnexoOsso>(std::string("Acessorio_") + a->osso, esq->nome_osso(osso));
        auto peca = [](const Peca& p) {
            auto* mi = new motor::InstanciaMalha(p.material, malha_da_peca(p),
                                                 material_acessorio(p.material, p.cor));
            return std::unique_ptr<motor::InstanciaMalha>(mi);
        };
        motor::InstanciaMalha* principal = anexo->adicionar_filho(peca(a->principal));
        principal->definir_posicao_rotacao(a->deslocamento * f, a->giro, a->escala * f);
        if (a->ponta) {
            motor::InstanciaMalha* ponta = principal->adicionar_filho(peca(*a->ponta));
            // No f here: the tip already inherits it from the scale of principal, and applying it
            // again would push the tip away from the shaft.
            ponta->definir_posicao(a->ponta->pos);
        }
        anexo->acompanhar();
        // Keeping the attachment alone is enough, since the meshes are below it and leave with it.
        _acessorios.emplace_back(anexo);
    }
}

}  // namespace ididu
