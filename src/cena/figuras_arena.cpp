// Figuras da luta: as fábricas (os modelos do jogo), as reservas em primitivas com os tamanhos pela
// escala e os papéis como pequenos gestos (a reserva não tem clipes; guarda o último pedido), e os
// adaptadores dos modelos.
#include "src/cena/figuras_arena.hpp"

#include "motor/nucleo/aleatorio.hpp"
#include "motor/nucleo/hash.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/primitivas.hpp"
#include "src/cena/escala.hpp"
#include "src/cena/modelo_monstro.hpp"
#include "src/cena/modelo_personagem.hpp"

#include <algorithm>
#include <cmath>

namespace ididu {

using motor::Cor;
using motor::Vetor3;

// Os modelos do jogo são os padrão; as reservas de primitivas ficam para os testes que não carregam
// arquivo de modelo.
std::function<std::unique_ptr<FiguraLutador>(std::string)> Figuras::lutador = [](std::string nome) {
    // Wraps LutadorModelo in the base pointer the contract returns, so callers never depend on the
    // concrete class. The std::function is a static shared by the whole program: replacing it
    // changes only figures created afterwards. Leaving it empty would make the next call throw
    // std::bad_function_call.
    return std::unique_ptr<FiguraLutador>(std::make_unique<LutadorModelo>(std::move(nome)));
};
// Same arrangement for monsters. The two factories are independent, so swapping one for a reserve
// leaves the other building game models.
std::function<std::unique_ptr<FiguraMonstro>(std::string)> Figuras::monstro = [](std::string nome) {
    return std::unique_ptr<FiguraMonstro>(std::make_unique<MonstroModelo>(std::move(nome)));
};

// Depends on the text alone, so two places that pass the same id get the same seed and therefore
// the same draws. Different ids may still share a seed, since the result has only 32 bits; do not
// use it as a unique key.
uint32_t Figuras::semente_de(std::string_view id) {
    return motor::hash_texto(id);
}

namespace {

// Creates a new material on each call, so changing the one returned, as the monster's eyes do with
// emission, does not tint other pieces.
std::shared_ptr<motor::MaterialPadrao> material(const Cor& cor, float rugosidade = 0.8f) {
    auto m = motor::MaterialPadrao::criar();
    m->albedo = cor;
    m->rugosidade = rugosidade;
    return m;
}

// Attaches one primitive under pai with its own material. The returned pointer is for further
// adjustments such as rotation, scale or override; the node belongs to the parent's tree, so
// callers must not delete it.
motor::InstanciaMalha* peca(motor::No* pai, const char* nome, std::shared_ptr<motor::Malha> malha,
                            const Vetor3& pos, const Cor& cor) {
    auto* p = pai->criar_filho<motor::InstanciaMalha>(nome, std::move(malha), material(cor));
    p->definir_posicao(pos);
    return p;
}

// An explicit "pele" string wins over the race. Without it, or when it is not a string, the race
// decides, and a name other than Troll, Elf or Dwarf gets the last colour, which is also the one
// used for Human.
Cor cor_da_pele(std::string_view raca, const motor::Valor& aparencia) {
    if (auto it = aparencia.find("pele"); it != aparencia.end() && it->is_string())
        return Cor::hex(it->get<std::string>(), Cor(0.5f, 0.55f, 0.4f));
    if (raca == "Troll") return Cor(0.42f, 0.52f, 0.36f);
    if (raca == "Elf") return Cor(0.86f, 0.74f, 0.62f);
    if (raca == "Dwarf") return Cor(0.80f, 0.62f, 0.50f);
    return Cor(0.82f, 0.66f, 0.52f);
}

}  // namespace

LutadorReserva::LutadorReserva(std::string nome) : FiguraLutador(std::move(nome)) {}

// Normalises the input before building: an unknown race becomes Human, any sex other than
// "feminino" becomes "masculino", and an appearance that is not an object becomes an empty one.
// The height is looked up from the normalised race, and _montar comes last because it reads the
// fields set here. It can be called again to rebuild the figure.
void LutadorReserva::configurar(std::string_view raca_, std::string_view sexo, int64_t variante,
                                const motor::Valor& aparencia) {
    const bool conhecida = raca_ == "Human" || raca_ == "Dwarf" || raca_ == "Elf" || raca_ == "Troll";
    raca = conhecida ? std::string(raca_) : std::string("Human");
    _sexo = sexo == "feminino" ? "feminino" : "masculino";
    _variante = variante;
    _aparencia = aparencia.is_object() ? aparencia : motor::Valor::object();
    _altura = Escala::altura_raca(raca);
    _montar();
}

void LutadorReserva::_montar() {
    // Detaches the previous parts first, so that after a second configurar the name "Corpo" refers
    // to the new body, which tocar looks up by name. The local keeps what was detached until the
    // method ends.
    auto velhos = soltar_filhos();
    auto* corpo = criar_filho<motor::No3D>("Corpo");
    const float h = _altura;
    const float largura = raca == "Troll" ? 0.36f : (raca == "Dwarf" ? 0.32f : 0.26f);
    // The variant is the only input to the seed, so equal variants wear the same clothes: variant
    // 2 gives 2 * 7919 + 17 = 15855. The unsigned cast makes a negative variant wrap around
    // instead of overflowing a signed type.
    motor::Aleatorio rng(static_cast<uint64_t>(_variante) * 7919u + 17u);
    static constexpr Cor ROUPAS[] = {Cor(0.45f, 0.28f, 0.2f), Cor(0.25f, 0.35f, 0.45f),
                                     Cor(0.35f, 0.4f, 0.25f), Cor(0.5f, 0.42f, 0.3f),
                                     Cor(0.4f, 0.25f, 0.4f),  Cor(0.3f, 0.3f, 0.32f)};
    // The bounds are the first and last index of ROUPAS; change them together with the table.
    const Cor roupa = ROUPAS[rng.inteiro(0, 5)];
    // Accepts both shapes of appearance: {jogador: {pele: ...}} uses the inner record, while
    // {pele: ...} has no "jogador" and is read directly. An empty "jogador" also falls back to the
    // outer object.
    const Cor pele = cor_da_pele(raca, motor::ler_dic(_aparencia, "jogador").empty()
                                           ? _aparencia
                                           : motor::ler_dic(_aparencia, "jogador"));
    // Every vertical measure is a fraction of h, so one layout serves all races. With h = 1.8 the
    // centres of legs, trunk and head sit at 0.45, 1.08 and 1.638.
    peca(corpo, "Pernas", motor::malha_capsula(largura * 0.8f, h * 0.5f), Vetor3(0, h * 0.25f, 0),
         roupa.escurecida(0.4f));
    peca(corpo, "Tronco", motor::malha_capsula(largura, h * 0.42f), Vetor3(0, h * 0.6f, 0), roupa);
    peca(corpo, "Cabeca", motor::malha_esfera(h * 0.075f, h * 0.15f), Vetor3(0, h * 0.91f, 0), pele);
    // The sign mirrors both position and tilt. With the Human width of 0.26 the arms sit at x =
    // -0.34 and 0.34, turned -8 and 8 degrees.
    for (int lado : {-1, 1}) {
        auto* braco = peca(corpo, lado < 0 ? "BracoEsquerdo" : "BracoDireito",
                           motor::malha_capsula(largura * 0.32f, h * 0.38f),
                           Vetor3(static_cast<float>(lado) * (largura + 0.08f), h * 0.58f, 0), pele);
        braco->definir_rotacao_graus(Vetor3(0, 0, static_cast<float>(lado) * 8.0f));
    }
    // A frente (+z) marcada por um escudo: a direção para onde a figura olha se vê na imagem.
    peca(corpo, "Escudo", motor::malha_cilindro(0.2f, 0.2f, 0.05f, 16),
         Vetor3(-largura - 0.1f, h * 0.55f, 0.15f), Cor(0.55f, 0.42f, 0.25f))
        ->definir_rotacao_graus(Vetor3(90, 0, 0));
}

// Records the request before looking for the body, so clipe is right even if configurar has not
// built one yet. Only "idle" restores both rotation and position; the attack, sprint and
// "emote-no" poses change rotation alone, and an unlisted clip leaves the current pose as it is.
// The speed is ignored because each pose is set at once.
void LutadorReserva::tocar(std::string_view c, float) {
    clipe = std::string(c);
    auto* corpo = obter_no_como<motor::No3D>("Corpo");
    if (!corpo) return;
    if (clipe == "die") {
        corpo->definir_rotacao_graus(Vetor3(-80, 0, 0));
        corpo->definir_posicao(Vetor3(0, 0.2f, 0));
    } else if (clipe == "idle") {
        corpo->definir_rotacao_graus(Vetor3(0));
        corpo->definir_posicao(Vetor3(0));
    } else if (clipe == "attack-melee-right" || clipe == "sprint") {
        corpo->definir_rotacao_graus(Vetor3(14, 0, 0));
    } else if (clipe == "emote-no") {
        corpo->definir_rotacao_graus(Vetor3(-10, 0, 0));
    }
}

MonstroReserva::MonstroReserva(std::string nome) : FiguraMonstro(std::move(nome)) {}

// The size comes from the form and the seed, so the same pair always gives the same creature.
// Height is drawn before length, and swapping the draws would reshape existing seeds. A base
// height of 2.0 ends between 1.8 and 2.2, and length is 0.9 to 1.4 times the result. Clearing
// _morto lets a dead figure be reused.
void MonstroReserva::configurar(std::string_view forma_, uint32_t semente_, std::string_view,
                                std::string_view) {
    forma = forma_.empty() ? std::string("generica") : std::string(forma_);
    semente = semente_;
    motor::Aleatorio rng(semente);
    _altura = Escala::altura_monstro(forma) * static_cast<float>(rng.real(0.9, 1.1));
    _comprimento = _altura * static_cast<float>(rng.real(0.9, 1.4));
    _morto = false;
    _montar();
}

float MonstroReserva::meia_largura() const {
    return std::max(std::clamp(0.55f * _altura, 0.5f, 1.8f), _comprimento * 0.5f);
}

void MonstroReserva::_montar() {
    auto velhos = soltar_filhos();
    // A separate generator from the one in configurar, so adding a draw for the size there does
    // not change the hide colour.
    motor::Aleatorio rng(semente ^ 0x9e3779b9u);
    static constexpr Cor COUROS[] = {Cor(0.36f, 0.24f, 0.16f), Cor(0.3f, 0.3f, 0.22f), Cor(0.42f, 0.3f, 0.2f),
                                     Cor(0.25f, 0.22f, 0.2f)};
    const Cor couro = COUROS[rng.inteiro(0, 3)];
    auto* corpo = criar_filho<motor::No3D>("Corpo");
    const float h = _altura, c = _comprimento;
    // The sphere is as long as the creature along z, and the scale narrows it only in x: length
    // 2.0 gives a trunk 1.4 wide. The head is then placed towards +z, the front.
    peca(corpo, "Tronco", motor::malha_esfera(c * 0.5f, h * 0.55f), Vetor3(0, h * 0.55f, 0), couro)
        ->definir_escala(Vetor3(0.7f, 1.0f, 1.0f));
    peca(corpo, "Cabeca", motor::malha_esfera(h * 0.2f, h * 0.34f), Vetor3(0, h * 0.8f, c * 0.45f),
         couro.clareada(0.1f));
    for (int lado : {-1, 1}) {
        auto* olho = peca(corpo, "Olho", motor::malha_esfera(h * 0.035f, h * 0.07f, 12, 6),
                          Vetor3(static_cast<float>(lado) * h * 0.09f, h * 0.86f, c * 0.45f + h * 0.17f),
                          Cor(1.0f, 0.55f, 0.2f));
        // The eye needs its own emissive material, set as an override in place of the plain one
        // that peca assigned.
        auto m = material(Cor(1.0f, 0.55f, 0.2f));
        m->emissao_ligada = true;
        m->emissao = Cor(1.0f, 0.45f, 0.15f);
        m->energia_emissao = 2.0f;
        olho->material_override = m;
        // Nested in the side loop, so each side gets a back and a front leg, four in total. With
        // length 2.0 they stand at x = ±0.44 and z = ±0.6.
        for (float z : {-0.3f, 0.3f})
            peca(corpo, "Pata", motor::malha_cilindro(h * 0.07f, h * 0.09f, h * 0.4f, 10),
                 Vetor3(static_cast<float>(lado) * c * 0.22f, h * 0.2f, z * c), couro.escurecida(0.3f));
    }
}

// Death latches: after "morte" other roles are dropped without touching papel or the pose, until
// configurar clears the flag. Any living role other than "ataque" returns the body upright.
void MonstroReserva::tocar(std::string_view p, float) {
    if (_morto && p != "morte") return;
    papel = std::string(p);
    auto* corpo = obter_no_como<motor::No3D>("Corpo");
    if (!corpo) return;
    if (papel == "morte") {
        _morto = true;
        corpo->definir_rotacao_graus(Vetor3(0, 0, 80));
    } else if (papel == "ataque") {
        corpo->definir_rotacao_graus(Vetor3(12, 0, 0));
    } else {
        corpo->definir_rotacao_graus(Vetor3(0));
    }
}

// Shrinks from the current scale and then hides. If no interpolation can be created the figure
// hides at once, so it disappears either way. The minimum of 0.01 keeps a zero or negative
// duration valid, and the final scale stays above zero so the transform remains invertible. Both
// lambdas capture this, so the figure must exist while the interpolation runs.
void MonstroReserva::desaparecer(double duracao) {
    motor::Interpolacao* i = criar_interpolacao();
    if (!i) {
        esconder();
        return;
    }
    auto escrever = [this](const Vetor3& e) { definir_escala(e); };
    i->propriedade(escrever, escala(), Vetor3(0.01f), std::max(duracao, 0.01));
    i->chamada([this] { esconder(); });
}

// The model child is created here, so the forwarding methods use _modelo without a null check. It
// must stay attached for as long as the figure is used.
LutadorModelo::LutadorModelo(std::string nome) : FiguraLutador(std::move(nome)) {
    _modelo = criar_filho<ModeloPersonagem>("Modelo");
}

// Reads modelo_da_raca at this moment, so set that flag before calling. The race is copied back
// from the model afterwards, because what the model settled on is what callers should see, not the
// argument.
void LutadorModelo::configurar(std::string_view r, std::string_view sexo, int64_t variante,
                               const motor::Valor& ap) {
    _modelo->configurar(r, sexo, static_cast<int>(variante), ap.is_object() ? ap : motor::Valor::object(),
                        modelo_da_raca);
    raca = _modelo->raca;
}

bool LutadorModelo::tem_modelo_proprio() const {
    return _modelo->tem_modelo_proprio();
}

// Reduces the model's answer to the contract's two outcomes: a negative result becomes -1 and any
// other, say 3, becomes 0. Callers can test for presence but cannot use the value as a clip index.
int LutadorModelo::tocar_papel(std::string_view papel) {
    return _modelo->tocar_papel(papel) < 0 ? -1 : 0;
}

void LutadorModelo::tocar(std::string_view clipe, float velocidade) {
    _modelo->tocar(clipe, velocidade);
}

float LutadorModelo::altura() const {
    return static_cast<float>(_modelo->altura());
}

bool LutadorModelo::tem_efeito(std::string_view nome) const {
    return _modelo->tem_efeito(nome);
}

void LutadorModelo::pulso(std::string_view nome) {
    _modelo->pulso(nome);
}

MonstroModelo::MonstroModelo(std::string nome) : FiguraMonstro(std::move(nome)) {
    _modelo = criar_filho<ModeloMonstro>("Modelo");
}

// Keeps the seed for readers of the public field and widens it for the model; every uint32_t fits
// in int64_t, so it never turns negative.
void MonstroModelo::configurar(std::string_view forma, uint32_t s, std::string_view familia,
                               std::string_view nome) {
    semente = s;
    _modelo->configurar(forma, static_cast<int64_t>(s), familia, nome);
}

float MonstroModelo::altura_alvo() const {
    return static_cast<float>(_modelo->altura_alvo());
}
float MonstroModelo::flutuacao() const {
    return static_cast<float>(_modelo->flutuacao());
}
float MonstroModelo::topo_visual() const {
    return static_cast<float>(_modelo->topo_visual());
}
float MonstroModelo::meia_largura() const {
    return static_cast<float>(_modelo->meia_largura());
}
void MonstroModelo::tocar(std::string_view papel, float velocidade) {
    _modelo->tocar(papel, velocidade);
}
void MonstroModelo::desaparecer(double duracao) {
    _modelo->desaparecer(duracao);
}

}  // namespace ididu
