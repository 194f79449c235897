/*
 * Builds the visible body of one figure and forwards requests to it. configurar takes the old body
 * out, tries the race kit first and falls back to _montar_generico, which scales a shared model,
 * tints its head and calls _enfeitar. From then on proprio decides the route: when it is set,
 * calls go to the kit, otherwise they use animador, aparencia and the static tables here. The body
 * node belongs to the scene tree and _corpo only watches it, while animador points inside that
 * body and is renewed with it.
 */
#include "src/cena/modelo_personagem.hpp"

#include "motor/animacao/anexo_osso.hpp"
#include "motor/animacao/carregador_gltf.hpp"
#include "motor/animacao/esqueleto.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/primitivas.hpp"
#include "src/cena/escala.hpp"
#include "src/cena/modelo_raca_interno.hpp"
#include "src/logica/aparencia.hpp"

namespace ididu {

using namespace interno_raca;

namespace {

std::shared_ptr<motor::MaterialPadrao> material_enfeite(const motor::Cor& cor) {
    auto m = motor::MaterialPadrao::criar();
    m->albedo = cor;
    m->rugosidade = 0.8f;
    return m;
}

// Hangs one coloured piece on pai, which owns it; the returned pointer only observes. The turn is
// in degrees, and each piece gets a material of its own.
motor::InstanciaMalha* peca(motor::No& pai, const char* nome, std::shared_ptr<motor::Malha> malha,
                            const motor::Cor& cor, const motor::Vetor3& pos, const motor::Vetor3& giro) {
    auto* mi = pai.criar_filho<motor::InstanciaMalha>(nome, std::move(malha), material_enfeite(cor));
    mi->definir_posicao_rotacao(pos, giro);
    return mi;
}

// A cylinder with radius 0 at one end is a cone. The beard pieces turn it 180 degrees about X so
// that the point hangs down.
std::shared_ptr<motor::Malha> cone(float raio, float altura, int lados) {
    return motor::malha_cilindro(0.0f, raio, altura, lados, 1);
}

}  // namespace

ModeloPersonagem::ModeloPersonagem(std::string nome) : motor::No3D(std::move(nome)) {}

ModeloPersonagem::~ModeloPersonagem() = default;

// The match is exact and case-sensitive, so "elf" becomes "Human" just like an unknown name does.
std::string ModeloPersonagem::raca_aceita(std::string_view r) {
    for (const auto& [k, v] : PROPORCAO) {
        if (k == r) return std::string(k);
    }
    return "Human";
}

float ModeloPersonagem::proporcao(std::string_view r) {
    for (const auto& [k, v] : PROPORCAO) {
        if (k == r) return v;
    }
    return 1.0f;
}

std::string ModeloPersonagem::arquivo_generico(std::string_view s, int variante) {
    // C++ keeps the sign of the dividend in %, so the second step brings negatives back into 0..5:
    // -1 gives 5 and the letter f, 7 gives 1 and the letter b.
    const int resto = ((variante % 6) + 6) % 6;
    return std::string("character-") + (s == "feminino" ? "female" : "male") + "-" + char('a' + resto);
}

// The result is used as a divisor in _montar_generico, so an unknown file answers 1.0 rather than
// zero.
float ModeloPersonagem::altura_fabrica(std::string_view arquivo) {
    for (const auto& [k, v] : ALTURA_FABRICA) {
        if (k == arquivo) return v;
    }
    return 1.0f;
}

// The old body must go before the new one is built, because animador, proprio and _corpo all refer
// to it. Name arguments may be views of this object's own raca and sexo, as aplicar_aparencia
// passes them: each is read before its field is overwritten and not used again.
void ModeloPersonagem::configurar(std::string_view nova_raca, std::string_view novo_sexo, int variante,
                                  const Valor& aparencia_npc, bool modelo_da_raca) {
    // Só o corpo que esta figura montou sai: rótulos e colisores que o chamador pendurou ficam.
    if (motor::No3D* velho = _corpo.obter()) {
        std::unique_ptr<motor::No> solto = remover_filho(velho);
        if (solto && arvore()) {
            // Quem ainda segura ponteiros do corpo velho neste quadro o acha inteiro até o fim dele.
            auto guarda = std::make_shared<std::unique_ptr<motor::No>>(std::move(solto));
            // The shared_ptr wrapper lets the lambda be copied, which a captured unique_ptr would
            // forbid. Outside a tree there is no end of frame to wait for, and the old body dies
            // at the end of this block.
            arvore()->chamar_no_fim([guarda] { guarda->reset(); });
        }
    }
    _corpo.limpar();
    proprio.reset();
    animador = nullptr;

    raca = raca_aceita(nova_raca);
    sexo = novo_sexo == "feminino" ? "feminino" : "masculino";
    variante_atual = variante;
    aparencia = Valor::object();
    _ultimo_clipe.clear();

    const Valor npc = aparencia_npc.is_object() ? aparencia_npc : Valor::object();
    const Valor jogador =
        npc.contains("jogador") && npc["jogador"].is_object() ? npc["jogador"] : Valor::object();

    if (modelo_da_raca && ModeloRaca::existe(raca)) {
        auto kit = std::make_unique<ModeloRaca>();
        // montar returns false before it adds a node to this figure, so a failed attempt leaves
        // nothing to undo and the generic path below starts clean.
        if (kit->montar(*this, raca, sexo)) {
            escala_modelo = motor::Vetor3(float(kit->escala()));
            animador = kit->player;
            _corpo = kit->corpo;
            // A pele value that ler_cor can't read doesn't count, yet the mere presence of
            // acessorios is enough to call vestir.
            const bool tem_pele = npc.contains("pele") && ler_cor(npc["pele"]).has_value();
            if (tem_pele || npc.contains("acessorios")) kit->vestir(npc);
            if (!jogador.empty()) {
                kit->aplicar_aparencia(jogador);
                aparencia = kit->aparencia;
            }
            proprio = std::move(kit);
            return;
        }
    }

    Valor visual = npc;
    if (!jogador.empty()) {
        aparencia = Aparencia::normalizar(jogador);
        // O jogador tinge a cabeça com a amostra da pele, clareada; barba e tranças ficam nas cores padrão.
        const motor::Cor c = Aparencia::cor_amostra("pele", aparencia["pele"].get<std::string>())
                                 .clareada(CLAREAR_PELE_JOGADOR);
        // The visual is rebuilt with the skin alone, so vuduv and cabelo are absent when _enfeitar
        // looks for them. A female Dwarf player therefore gets braids, and a male one a beard in
        // the default colour.
        visual = Valor::object();
        visual["pele"] = Valor::array({c.r, c.g, c.b, 1.0f});
    }
    _montar_generico(visual);
}

void ModeloPersonagem::_montar_generico(const Valor& visual) {
    const std::string arquivo = arquivo_generico(sexo, variante_atual);
    const std::string caminho = std::string(PASTA_GENERICA) + arquivo + ".glb";
    std::shared_ptr<motor::ModeloGltf> arq = modelo(caminho);
    std::unique_ptr<motor::No3D> corpo;
    if (arq) {
        corpo = arq->instanciar();
    } else {
        // Sem o arquivo fica um corpo vazio: as medidas continuam respondendo pela tabela.
        motor::avisar("Modelo ausente: " + caminho);
        corpo = std::make_unique<motor::No3D>();
    }
    corpo->definir_nome(arquivo);

    const double fator = aparencia.empty() ? 1.0 : Aparencia::fator_corpo(aparencia);
    // The file's own height is divided out first. With a target height of 1.8 and character-male-d
    // (0.7366), vertical is about 2.44; a Dwarf then gets 2.44 * 1.46, about 3.57, on X and Z.
    // aparencia must be set before this point, since it supplies the body factor.
    const float vertical = float(Escala::altura_raca(raca) * fator / altura_fabrica(arquivo));
    const float lateral = vertical * proporcao(raca);
    escala_modelo = motor::Vetor3(lateral, vertical, lateral);
    corpo->definir_escala(escala_modelo);
    motor::No3D* c = adicionar_filho(std::move(corpo));
    _corpo = c;

    std::vector<motor::TocadorAnimacao*> tocadores;
    coletar(c, tocadores);
    animador = tocadores.empty() ? nullptr : tocadores.front();
    if (animador) {
        for (std::string_view nome : LOOPS) {
            if (auto clipe = animador->obter_animacao(nome)) clipe->loop = true;
        }
    }

    // Tinta da cabeça: a do visual, senão a da raça; branco não tinge.
    std::optional<motor::Cor> tinta;
    if (visual.contains("pele")) tinta = ler_cor(visual["pele"]);
    // An unreadable pele falls through to the race table too. Human has no entry there, so without
    // a colour in the visual its head keeps the file's material.
    if (!tinta) {
        for (const auto& [k, v] : PELE) {
            if (k == raca) tinta = motor::Cor(v[0], v[1], v[2]);
        }
    }
    if (tinta && !(tinta->r == 1.0f && tinta->g == 1.0f && tinta->b == 1.0f)) {
        std::vector<motor::InstanciaMalha*> malhas;
        coletar(c, malhas);
        for (motor::InstanciaMalha* mi : malhas) {
            // rfind with position 0 is a prefix test: "head" and "head-1" pass, "forehead"
            // doesn't.
            if (mi->nome().rfind("head", 0) != 0) continue;
            std::shared_ptr<motor::MaterialPadrao> m;
            if (mi->malha() && mi->malha()->contar_superficies() > 0) {
                // The tint goes on a copy set as an override, so the mesh's own material keeps its
                // colour. A first surface without a standard material gets a new one.
                if (auto p = std::dynamic_pointer_cast<motor::MaterialPadrao>(mi->malha()->material(0)))
                    m = p->copiar_padrao();
            }
            if (!m) m = motor::MaterialPadrao::criar();
            m->albedo = motor::Cor(tinta->r, tinta->g, tinta->b, m->albedo.a);
            mi->material_override = m;
        }
    }
    _enfeitar(visual, sexo == "feminino");
    tocar("idle");
}

void ModeloPersonagem::_enfeitar(const Valor& visual, bool feminino) {
    std::vector<motor::Esqueleto*> esqueletos;
    coletar(_corpo.obter(), esqueletos);
    if (esqueletos.empty()) return;
    motor::Esqueleto* esq = esqueletos.back();
    auto* anexo = esq->criar_filho<motor::AnexoOsso>("Enfeites", "head");
    auto cor_de = [&](const char* chave, const char* padrao) {
        std::optional<motor::Cor> c;
        if (visual.contains(chave)) c = ler_cor(visual[chave]);
        return c.value_or(motor::Cor::hex(padrao));
    };
    using V = motor::Vetor3;
    if (raca == "Dwarf") {
        // The presence of vuduv is what gives a female Dwarf a beard; if its value can't be read
        // as a colour, the default is used.
        if (!feminino || visual.contains("vuduv")) {
            const motor::Cor barba = cor_de("vuduv", "8a4a22");
            peca(*anexo, "Barba", cone(0.15f, 0.24f, 7), barba, V(0, 0.03f, 0.16f), V(180, 0, 0));
            peca(*anexo, "Bigode", motor::malha_capsula(0.025f, 0.2f), barba, V(0, 0.12f, 0.19f),
                 V(0, 0, 90));
            const motor::Cor ponta = barba.escurecida(0.15f);
            // The sign s mirrors the piece across the head: x is -0.06, then 0.06. The other pairs
            // below work the same way.
            for (float s : {-1.0f, 1.0f})
                peca(*anexo, "PontaBarba", cone(0.035f, 0.14f, 5), ponta, V(0.06f * s, -0.12f, 0.2f),
                     V(180, 0, 0));
        } else {
            const motor::Cor tranca = cor_de("cabelo", "b5552a");
            for (float s : {1.0f, -1.0f})
                peca(*anexo, "Tranca", motor::malha_capsula(0.04f, 0.3f), tranca, V(0.17f * s, 0.05f, -0.02f),
                     V(0, 0, 8 * s));
        }
    } else if (raca == "Elf") {
        for (float s : {1.0f, -1.0f})
            peca(*anexo, "Orelha", cone(0.045f, 0.2f, 4), motor::Cor::hex("e2a37c"), V(0.2f * s, 0.22f, 0),
                 V(0, 0, -62 * s));
    } else if (raca == "Troll") {
        for (float s : {1.0f, -1.0f})
            peca(*anexo, "Presa", cone(0.025f, 0.09f, 5), motor::Cor::hex("f3ecd8"),
                 V(0.07f * s, 0.08f, 0.19f), V(-10, 0, 0));
    }
    anexo->acompanhar();
}

void ModeloPersonagem::tocar(std::string_view nome, double velocidade) {
    if (proprio) {
        proprio->tocar(nome, velocidade);
        return;
    }
    if (!animador || !animador->tem_animacao(nome)) return;
    // Repeating the clip that is already running changes its speed only, so a caller may ask for
    // "walk" on every frame without restarting it. Once the clip has stopped, the same name plays
    // it again.
    if (nome == _ultimo_clipe && animador->esta_tocando() && animador->animacao_atual() == nome) {
        animador->definir_velocidade_atual(velocidade);
        return;
    }
    _ultimo_clipe = std::string(nome);
    animador->tocar(_ultimo_clipe, MISTURA_GENERICA, velocidade);
}

// Uses the same factor that sized the body, so measure and figure agree: a race height of 2.0 with
// factor 1.05 answers 2.1.
double ModeloPersonagem::altura() const {
    if (proprio) return ManifestoRaca::altura(*proprio->manifesto, raca) * proprio->fator_corpo;
    return Escala::altura_raca(raca) * (aparencia.empty() ? 1.0 : Aparencia::fator_corpo(aparencia));
}

double ModeloPersonagem::distancia_camera() const {
    if (proprio) return ManifestoRaca::camera_distancia(*proprio->manifesto, raca) * proprio->fator_corpo;
    return Escala::camera_distancia_raca(raca) *
           (aparencia.empty() ? 1.0 : Aparencia::fator_corpo(aparencia));
}

// An empty object means the generic body has no collision data of its own. For the kit, only
// numeric raio and altura follow the body factor; other entries pass unchanged.
Valor ModeloPersonagem::colisao() const {
    if (!proprio) return Valor::object();
    Valor c = ManifestoRaca::colisao(*proprio->manifesto);
    for (const char* k : {"raio", "altura"}) {
        if (c.contains(k) && c[k].is_number()) c[k] = c[k].get<double>() * proprio->fator_corpo;
    }
    return c;
}

void ModeloPersonagem::aplicar_aparencia(const Valor& d) {
    if (proprio) {
        proprio->aplicar_aparencia(d);
        aparencia = proprio->aparencia;
        return;
    }
    // Merges into a copy, because configurar empties aparencia before it reads the visual. Keys in
    // d win and the others stay.
    Valor junto = aparencia.is_object() ? aparencia : Valor::object();
    if (d.is_object()) {
        for (const auto& [k, v] : d.items()) junto[k] = v;
    }
    Valor visual = Valor::object();
    visual["jogador"] = junto;
    // A full rebuild: pointers taken earlier from corpo() or animador no longer refer to the
    // visible body. The false keeps the figure on the generic model.
    configurar(raca, sexo, variante_atual, visual, false);
}

bool ModeloPersonagem::anda_de_costas() const {
    return proprio && proprio->tem_animacao("de_costas");
}

void ModeloPersonagem::locomover(double horizontal, double vertical, bool no_chao, bool de_costas) {
    if (proprio) proprio->locomover(horizontal, vertical, no_chao, de_costas);
}

double ModeloPersonagem::tocar_papel(std::string_view papel) {
    // -1.0 also stands for a generic body, the same answer the kit gives for a role it doesn't
    // have.
    return proprio ? proprio->tocar_papel(papel) : -1.0;
}

bool ModeloPersonagem::tem_efeito(std::string_view nome) const {
    return proprio && proprio->tem_efeito(nome);
}

void ModeloPersonagem::pulso(std::string_view nome) {
    if (proprio) proprio->pulso(nome, *this);
}

void ModeloPersonagem::avancar(double segundos) {
    if (proprio)
        proprio->avancar(segundos);
    else if (animador)
        animador->avancar(segundos);
}

}  // namespace ididu
