// Arena: o que ela faz com um evento de rodada. Papéis dos lutadores, movimentos (investida, recuo,
// esquiva, fuga), as formas de efeito (faíscas, clarão, brilho em anel, partículas subindo, anel no
// chão, escudo, projétil, nuvem de veneno, gotas, espiral, dreno, fumaça de sombra, mira, estrelas),
// números flutuantes, sons e a espera devolvida ao controle. Tudo o que um evento cria é temporário e
// se remove sozinho; nada é reaproveitado.
#include "motor/nucleo/interpolacao.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/particulas.hpp"
#include "motor/render/primitivas.hpp"
#include "motor/render/texto3d.hpp"
#include "motor/texto/fonte.hpp"
#include "src/cena/arena.hpp"
#include "src/cena/figuras_arena.hpp"
#include "src/cena/sons_combate.hpp"
#include "src/ui/tema.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <utility>

namespace ididu {

using motor::Cor;
using motor::Valor;
using motor::Vetor3;

// Static, so one callback serves the whole program and not a single arena. It may be empty, and
// calling an empty std::function throws, so tocar_evento tests it before each call. The arguments
// passed here are "dor" when the player is hurt and "regeneracao" when a healing comes from that
// state.
std::function<void(std::string_view)> Arena::reagir_retratos;

namespace {

// Keys are compared byte for byte by estado_de_efeito, so case and accents count: "poison" gives
// "veneno", while "Poison" gives nothing. The values are the words that estado and the periodic
// branch of tocar_evento compare against, so a new value also needs a branch there. The size is
// part of the type: adding a row without raising 20 does not compile.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> ESTADOS = {{
    {"Veneno", "veneno"},
    {"poison", "veneno"},
    {"Sangramento", "sangramento"},
    {"bleeding", "sangramento"},
    {"Regeneração", "regeneracao"},
    {"regeneration", "regeneracao"},
    {"Barreira", "barreira"},
    {"barrier", "barreira"},
    {"Maldição", "maldicao"},
    {"curse", "maldicao"},
    {"Interrupção", "interruptor"},
    {"stun", "interruptor"},
    {"Enfraquecimento", "definhar"},
    {"weakness", "definhar"},
    {"Lacaios", "sombras"},
    {"minions", "sombras"},
    {"Precisão", "mira"},
    {"precision", "mira"},
    {"Mira preparada", "mira"},
    {"focus", "mira"},
}};

// Full names, tried before the word list because that list would misread some of them. "Drenar
// Vida" contains "vida", which comes before "dren" there and would give "regeneracao"; "Golpe
// Interruptor" would fall to "golpe" and give "perfurante"; "Definhar a Alma" would match nothing.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> PODERES = {{
    {"Sopro Restaurador", "cura"},
    {"Barreira Mística", "barreira"},
    {"Fonte da Vida", "regeneracao"},
    {"Pulso Arcano", "arcano"},
    {"Maldição do Espírito", "maldicao"},
    {"Drenar Vida", "dreno"},
    {"Legião de Sombras", "sombras"},
    {"Definhar a Alma", "definhar"},
    {"Lâmina Envenenada", "veneno"},
    {"Mira Perfeita", "mira"},
    {"Golpe Interruptor", "interruptor"},
    {"Golpe Perfurante", "perfurante"},
}};

// Tentadas nesta ordem: a primeira que o nome contém vale ("raio" antes de "sombra").
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> PODERES_PALAVRAS = {{
    {"cur", "cura"},
    {"restaur", "cura"},
    {"vida", "regeneracao"},
    {"barreir", "barreira"},
    {"escudo", "barreira"},
    {"arcan", "arcano"},
    {"raio", "arcano"},
    {"maldi", "maldicao"},
    {"dren", "dreno"},
    {"sombra", "sombras"},
    {"venen", "veneno"},
    {"mira", "mira"},
    {"interromp", "interruptor"},
    {"golpe", "perfurante"},
}};

// Minúsculas do ASCII e das letras acentuadas de duas bytes do português (À-Þ -> à-þ).
std::string minusculas(std::string_view t) {
    // Works on bytes in place and never changes the length, so sequences outside the two handled
    // ranges pass through untouched.
    std::string s(t);
    for (size_t i = 0; i < s.size(); ++i) {
        // The cast matters: std::tolower has undefined behaviour for a negative value, which a
        // UTF-8 byte held in a signed char would be.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            s[i] = static_cast<char>(std::tolower(c));
        } else if (c == 0xc3 && i + 1 < s.size()) {
            const auto d = static_cast<unsigned char>(s[i + 1]);
            // The lower case letter sits 0x20 above the upper case one in the second byte: À is c3
            // 80 and à is c3 a0. The byte 0x97 is skipped because c3 97 is the multiplication
            // sign, which would turn into the division sign; 0x9f is ß, already lower case.
            if (d >= 0x80 && d <= 0x9e && d != 0x97) s[i + 1] = static_cast<char>(d + 0x20);
            ++i;
        }
    }
    return s;
}

// An unknown or empty side gives an empty string, not a default fighter, so a caller can still
// tell that there is no opponent.
std::string outro_lado(std::string_view lado) {
    if (lado == "jogador") return "inimigo";
    if (lado == "inimigo") return "jogador";
    return "";
}

// A missing key, a null or another non-text value ends up as an empty string, which tocar_evento
// reads as "side not given" when it picks its fallback.
std::string lado_de(const Valor& ev, const char* chave) {
    auto it = ev.find(chave);
    return it != ev.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Tells an absent number from a zero, which ler_inteiro with its default of 0 cannot do. An event
// with dano 0 still shows a number, while one without dano shows none.
bool tem_numero(const Valor& ev, const char* chave) {
    auto it = ev.find(chave);
    return it != ev.end() && it->is_number();
}

// Expects a magnitude, since the sign is written here: 12 becomes "−12", but -12 would become
// "−-12". The sign is the typographic minus, three bytes in UTF-8, so 32 bytes are enough for the
// widest long long and the terminator.
std::string menos(long long n) {
    char b[32];
    std::snprintf(b, sizeof b, "\u2212%lld", n);
    return b;
}

std::string mais(long long n) {
    char b[32];
    std::snprintf(b, sizeof b, "+%lld", n);
    return b;
}

// Builds a new material on each call. The shapes fade by writing to albedo.a, so a material shared
// between two effects would make one fade the other. Inside a single effect sharing is fine, as in
// mira, where the ring and its four marks use the same one.
std::shared_ptr<motor::MaterialPadrao> material_brilho(const Cor& cor, float alfa, bool aditivo = true) {
    auto m = motor::MaterialPadrao::criar();
    m->albedo = cor.com_alfa(alfa);
    m->sem_luz = true;
    m->transparencia = motor::Transparencia::MISTURA_ALFA;
    m->mistura = aditivo ? motor::Mistura::ADITIVA : motor::Mistura::MISTURA;
    m->descartar_faces = motor::Faces::NENHUMA;
    return m;
}

// Libera o nó `segundos` depois (pela interpolação do próprio nó: morre com ele).
void remover_depois(motor::No* no, double segundos) {
    if (motor::Interpolacao* i = no->criar_interpolacao()) {
        i->intervalo(segundos);
        // The node is released later and not deleted here because this call runs from the node's
        // own interpolation, which would be destroyed while still executing.
        i->chamada([no] { no->liberar_depois(); });
    }
}

// Recipe for one burst. The defaults describe a short burst from a point, and each shape sets only
// what differs. `raio` serves both the sphere and the ring, with `forma` choosing between them;
// `raio_interno` and `altura` are ring values.
struct Rajada {
    int quantidade = 20;
    float vida = 1.0f;
    float vel_min = 1.0f, vel_max = 2.0f;
    Vetor3 gravidade{0};
    Vetor3 direcao{0, 1, 0};
    float espalhamento = 180.0f;
    float explosividade = 0.85f;
    float tamanho = 0.1f;
    float tamanho_max = -1.0f;  // < 0: o mesmo que `tamanho`
    float orbita_min = 0.0f, orbita_max = 0.0f;
    motor::FormaEmissao forma = motor::FormaEmissao::PONTO;
    float raio = 0.0f, raio_interno = 0.0f, altura = 0.0f;
    bool aditivo = true;
};

motor::Particulas* rajada(motor::No* pai, const Vetor3& pos, const Cor& cor, const Rajada& r) {
    // The position is relative to `pai`. Shapes that stay put pass the arena, while projetil
    // passes its orb with position zero, so the trail travels with the orb and goes away with it.
    auto* p = pai->criar_filho<motor::Particulas>("Rajada");
    p->definir_posicao(pos);
    p->definir_quantidade(r.quantidade);
    p->vida = r.vida;
    p->uma_vez = true;
    p->explosividade = r.explosividade;
    p->velocidade_min = r.vel_min;
    p->velocidade_max = r.vel_max;
    p->gravidade = r.gravidade;
    p->direcao = r.direcao;
    p->espalhamento = r.espalhamento;
    p->escala_min = r.tamanho;
    // A negative maximum means a single size: 0.1 with the default -1 gives 0.1 to 0.1.
    // nuvem_veneno fills in both and gets 0.096 to 0.256.
    p->escala_max = r.tamanho_max < 0 ? r.tamanho : r.tamanho_max;
    p->orbita_min = r.orbita_min;
    p->orbita_max = r.orbita_max;
    p->forma = r.forma;
    p->raio_esfera = r.raio;
    p->raio_anel = r.raio;
    p->raio_interno_anel = r.raio_interno;
    p->altura_anel = r.altura;
    p->cor = cor;
    p->curva_escala = {{0.0f, 1.0f}, {1.0f, 0.3f}};
    p->rampa_cor = {{0.0f, motor::BRANCO}, {1.0f, motor::Cor(1, 1, 1, 0)}};
    p->material_padrao()->mistura = r.aditivo ? motor::Mistura::ADITIVA : motor::Mistura::MISTURA;
    // The half second over the particle life leaves room for the ones born late in the burst to
    // finish. With a life of 0.45, as in faiscas, the node goes after 0.95 s.
    remover_depois(p, r.vida + 0.5);
    return p;
}

}  // namespace

// A reprodução propriamente dita: um amigo da arena com acesso às marcas e aos modelos.
class ReproducaoArena {
  public:
    // Holds nothing but the arena reference, so it is cheap to build on the spot. Delayed
    // callbacks depend on that: they make a new one from the arena, because the one that scheduled
    // them lived on the stack of a call that has already returned.
    explicit ReproducaoArena(Arena& a) : a(a) {}
    Arena& a;

    // May be null, so the shapes and movements test it first and do nothing without a model.
    motor::No3D* modelo(std::string_view lado) const { return a._modelo(lado); }
    // `f` is a fraction of the fighter's height measured from the mark: 0 is the mark itself, 1
    // the full height, so 0.55 on a fighter 2 units tall is 1.1 above it. It starts from the mark
    // and not from the model, so an effect does not shift when the model is in the middle of a
    // lunge or a recoil. The mark is dereferenced without a test; call it after checking modelo.
    Vetor3 centro(std::string_view lado, float f) const {
        return a._marca(lado)->posicao() + Vetor3(0, f * a.altura_lado(lado), 0);
    }
    // Direção no chão do lado para o outro.
    Vetor3 para_o_outro(std::string_view lado) const {
        Vetor3 d = a._marca(outro_lado(lado))->posicao() - a._marca(lado)->posicao();
        d.y = 0;
        // If the two marks coincide on the ground the length is near zero and normalize would give
        // NaN, which would then spread to the model's position; a fixed direction is returned
        // instead.
        return glm::length(d) > 1e-5f ? glm::normalize(d) : Vetor3(0, 0, -1);
    }

    // Plays an abstract role on whichever figure stands on that side. The monster takes the role
    // name and the speed `v`. A player with its own model takes the role name alone, and the
    // standard player figure needs it translated to a clip name, with "idle" for a role that has
    // no clip below. `v` has no effect on the player.
    void papel(std::string_view lado, std::string_view p, double v) {
        if (lado == "inimigo") {
            if (FiguraMonstro* m = a._monstro.obter()) m->tocar(p, static_cast<float>(v));
            return;
        }
        FiguraLutador* l = a._lutador.obter();
        if (!l || lado != "jogador") return;
        if (l->tem_modelo_proprio()) {
            l->tocar_papel(p);
            return;
        }
        std::string_view clipe = "idle";
        if (p == "ataque")
            clipe = "attack-melee-right";
        else if (p == "acerto")
            clipe = "emote-no";
        else if (p == "magia")
            clipe = "interact-right";
        else if (p == "pocao")
            clipe = "pick-up";
        else if (p == "comemorar")
            clipe = "emote-yes";
        l->tocar(clipe);
        if (motor::Interpolacao* i = l->criar_interpolacao()) {
            // The standard figure is sent back to "idle" by hand after the clip, in fixed time
            // that does not scale with `v`.
            i->intervalo(0.95);
            i->chamada([l] {
                // `morto` is read when the callback fires, not when it is scheduled. If the player
                // was hit 0.5 s before concluir marked the defeat, this still runs 0.45 s later
                // and would replace "die" with "idle" without the test.
                if (!l->morto) l->tocar("idle");
            });
        }
    }

    // Deslocamento do modelo em relação à marca, ida e volta.
    void mover(std::string_view lado, const Vetor3& ida, double t_ida, double t_volta, motor::Transicao tr,
               double pausa = 0.0) {
        // The model's position is relative to its mark, with zero as the resting place. Both legs
        // are written as absolute offsets from zero, so the model ends exactly on its mark
        // whatever offset it had when the movement began.
        motor::No3D* m = modelo(lado);
        if (!m) return;
        motor::Interpolacao* i = m->criar_interpolacao();
        if (!i) return;
        auto escrever = [m](const Vetor3& p) { m->definir_posicao(p); };
        i->propriedade(escrever, Vetor3(0), ida, t_ida)
            .definir_transicao(tr)
            .definir_atenuacao(motor::Atenuacao::SAIDA);
        if (pausa > 0) i->intervalo(pausa);
        i->propriedade(escrever, ida, Vetor3(0), t_volta);
    }
    void investida(std::string_view lado, double v) {
        // Goes 0.9 units towards the opponent. At v = 1 the way out lasts 0.16 s and the return
        // ends at 0.46 s; the hit branch of tocar_evento lands its blow at 0.28 s, after the lunge
        // has reached its far point. Changing one time means checking the other.
        mover(lado, para_o_outro(lado) * 0.9f, 0.16 / v, 0.3 / v, motor::Transicao::QUAD);
    }
    void recuo(std::string_view lado, float k, double v) {
        mover(lado, -para_o_outro(lado) * k, 0.07 / v, 0.22 / v, motor::Transicao::QUAD);
    }
    // Jumps back `k` units with a small hop, lands, waits and returns. With k = 0.8 the top is
    // 0.144 high. The steps add up to 0.55 / v, so when the miss branch starts it at 0.2 / v it
    // ends at 0.75 / v, inside that branch's wait of 0.8 / v.
    void esquiva(std::string_view lado, float k, double v) {
        motor::No3D* m = modelo(lado);
        if (!m) return;
        motor::Interpolacao* i = m->criar_interpolacao();
        if (!i) return;
        const Vetor3 longe = -para_o_outro(lado) * k;
        auto escrever = [m](const Vetor3& p) { m->definir_posicao(p); };
        i->propriedade(escrever, Vetor3(0), longe + Vetor3(0, 0.18f * k, 0), 0.12 / v)
            .definir_transicao(motor::Transicao::SENO)
            .definir_atenuacao(motor::Atenuacao::SAIDA);
        i->propriedade(escrever, longe + Vetor3(0, 0.18f * k, 0), longe, 0.08 / v);
        i->intervalo(0.1 / v);
        i->propriedade(escrever, longe, Vetor3(0), 0.25 / v);
    }
    // Unlike the other movements, this one does not bring the model back: it ends 7 units away and
    // hidden, not released. The 0.9 / v it takes is also the wait tocar_evento returns for "fled".
    void fuga(std::string_view lado, double v) {
        motor::No3D* m = modelo(lado);
        if (!m) return;
        if (lado == "jogador") {
            if (FiguraLutador* l = a._lutador.obter()) {
                // The player figure is turned half a circle so that it runs facing away from the
                // enemy, since the movement itself changes only the position.
                l->definir_rotacao_graus(l->rotacao_graus() + Vetor3(0, 180, 0));
                l->tocar("sprint");
            }
        }
        motor::Interpolacao* i = m->criar_interpolacao();
        if (!i) return;
        auto escrever = [m](const Vetor3& p) { m->definir_posicao(p); };
        i->propriedade(escrever, Vetor3(0), -para_o_outro(lado) * 7.0f, 0.9 / v);
        i->chamada([m] { m->esconder(); });
    }

    // --- formas ---
    void faiscas(std::string_view lado, const Cor& cor) {
        if (!modelo(lado)) return;
        Rajada r;
        r.quantidade = 22;
        r.vida = 0.45f;
        r.vel_min = 2.0f;
        r.vel_max = 4.5f;
        r.gravidade = Vetor3(0, -6, 0);
        r.tamanho = 0.1f;
        rajada(&a, centro(lado, 0.55f), cor, r);
    }
    void clarao(std::string_view lado, const Cor& cor) {
        if (!modelo(lado)) return;
        auto mat = material_brilho(cor, 0.22f);
        auto* s =
            a.criar_filho<motor::InstanciaMalha>("Clarao", motor::malha_esfera(0.5f, 1.0f, 24, 12), mat);
        s->sombra = false;
        s->definir_posicao(centro(lado, 0.5f));
        // The size follows the fighter but has a floor, so that a very small one still gets a
        // visible flash. A height of 2 gives 1.1, a height of 1 gives the floor of 0.6.
        const float e = std::max(0.6f, 0.55f * a.altura_lado(lado));
        s->definir_escala(Vetor3(e));
        if (motor::Interpolacao* i = s->criar_interpolacao()) {
            auto escala = [s](const Vetor3& v) { s->definir_escala(v); };
            auto alfa = [mat](const float& v) { mat->albedo.a = v; };
            i->propriedade(escala, Vetor3(e), Vetor3(e * 1.3f), 0.18);
            // Joins the fade to the growth just before it. Without this the sphere would first
            // grow at full brightness and only then fade. The release that follows is a step of
            // its own and waits for both.
            i->paralelo();
            // The start value repeats the alpha the material was created with; if they differ the
            // flash jumps on its first frame. The lambda keeps a shared pointer, so the material
            // outlives this function.
            i->propriedade(alfa, 0.22f, 0.0f, 0.18);
            i->chamada([s] { s->liberar_depois(); });
        }
    }
    void brilho_anel(std::string_view lado, const Cor& cor) {
        if (!modelo(lado)) return;
        Rajada r;
        r.quantidade = 24;
        r.vida = 0.9f;
        r.vel_min = 1.4f;
        r.vel_max = 2.2f;
        r.espalhamento = 12.0f;
        r.explosividade = 0.6f;
        r.tamanho = 0.09f;
        r.forma = motor::FormaEmissao::ANEL;
        r.raio = 0.55f;
        r.raio_interno = 0.3f;
        r.altura = 0.1f;
        rajada(&a, a._marca(lado)->posicao() + Vetor3(0, 0.2f, 0), cor, r);
    }
    void subindo(std::string_view lado, const Cor& cor) {
        if (!modelo(lado)) return;
        Rajada r;
        r.quantidade = 30;
        r.vida = 1.1f;
        r.vel_min = 0.8f;
        r.vel_max = 1.6f;
        r.gravidade = Vetor3(0, 0.6f, 0);
        r.espalhamento = 25.0f;
        r.explosividade = 0.3f;
        // The constant is two pi, so 2 and 3 radians become about 0.32 and 0.48 of a turn.
        r.orbita_min = 2.0f / 6.2832f;
        r.orbita_max = 3.0f / 6.2832f;
        r.tamanho = 0.08f;
        r.forma = motor::FormaEmissao::ESFERA;
        r.raio = 0.45f;
        rajada(&a, centro(lado, 0.1f), cor, r);
    }
    void anel_chao(std::string_view lado, const Cor& cor) {
        if (!modelo(lado)) return;
        auto mat = material_brilho(cor, 0.9f);
        auto* t =
            a.criar_filho<motor::InstanciaMalha>("AnelChao", motor::malha_toro(0.7f, 0.85f, 40, 8), mat);
        t->sombra = false;
        // The small lift keeps the ring from sharing the floor's plane, where the two surfaces
        // would flicker against each other. The vertical scale below stays at 0.2 so that the ring
        // remains flat while it widens.
        t->definir_posicao(a._marca(lado)->posicao() + Vetor3(0, 0.06f, 0));
        if (motor::Interpolacao* i = t->criar_interpolacao()) {
            auto escala = [t](const Vetor3& v) { t->definir_escala(v); };
            auto alfa = [mat](const float& v) { mat->albedo.a = v; };
            i->propriedade(escala, Vetor3(0.4f, 0.2f, 0.4f), Vetor3(1.6f, 0.2f, 1.6f), 0.7);
            i->paralelo();
            i->propriedade(alfa, 0.9f, 0.0f, 0.7);
            i->chamada([t] { t->liberar_depois(); });
        }
        brilho_anel(lado, cor);
    }
    void escudo(std::string_view lado, double duracao = 0.6) {
        if (!modelo(lado)) return;
        auto mat = material_brilho(Arena::COR_ENERGIA, 0.28f);
        auto* s =
            a.criar_filho<motor::InstanciaMalha>("Escudo", motor::malha_esfera(1.0f, 2.0f, 32, 16), mat);
        s->sombra = false;
        s->definir_posicao(centro(lado, 0.5f));
        // The sphere has radius 1, so this scale is the shield's radius: 1.24 for a fighter 2
        // units tall, and never under 1.
        s->definir_escala(Vetor3(std::max(1.0f, 0.62f * a.altura_lado(lado))));
        if (motor::Interpolacao* i = s->criar_interpolacao()) {
            auto alfa = [mat](const float& v) { mat->albedo.a = v; };
            i->propriedade(alfa, 0.28f, 0.0f, duracao);
            i->chamada([s] { s->liberar_depois(); });
        }
    }
    void projetil(std::string_view de, std::string_view para, const Cor& cor, double voo) {
        if (!modelo(de) || !modelo(para)) return;
        // Callers divide by the speed, so a high one could bring the flight close to zero: 0.3 /
        // 10 is 0.03 and becomes 0.05.
        voo = std::max(voo, 0.05);
        auto* orbe = a.criar_filho<motor::InstanciaMalha>(
            "Projetil", motor::malha_esfera(0.18f, 0.36f, 16, 8), material_brilho(cor, 0.95f));
        orbe->sombra = false;
        // Both ends are fixed at launch. The orb flies to where the target's mark was and does not
        // follow it.
        const Vetor3 ini = centro(de, 0.6f), fim = centro(para, 0.55f);
        orbe->definir_posicao(ini);
        Rajada rastro;
        rastro.quantidade = 16;
        rastro.vida = 0.35f;
        rastro.tamanho = 0.07f;
        rastro.vel_min = rastro.vel_max = 0.1f;
        rastro.explosividade = 0.0f;
        motor::Particulas* p = rajada(orbe, Vetor3(0), cor, rastro);
        // rajada sets a single burst; the trail has to keep emitting while the orb is in flight.
        p->uma_vez = false;
        // A copy is needed because `para` is only a view, and its text may be gone when the orb
        // arrives.
        std::string alvo(para);
        if (motor::Interpolacao* i = orbe->criar_interpolacao()) {
            auto escrever = [orbe](const Vetor3& v) { orbe->definir_posicao(v); };
            i->propriedade(escrever, ini, fim, voo)
                .definir_transicao(motor::Transicao::QUAD)
                .definir_atenuacao(motor::Atenuacao::ENTRADA);
            // A reprodução é temporária: o retorno guarda a arena, não ela.
            Arena* arena = &a;
            i->chamada([arena, orbe, cor, alvo] {
                Rajada estouro;
                estouro.quantidade = 28;
                estouro.vida = 0.5f;
                estouro.vel_min = 2.0f;
                estouro.vel_max = 4.0f;
                estouro.tamanho = 0.1f;
                // The burst belongs to the arena and not to the orb, which is released a few lines
                // below and would take its children along. The orb is itself a child of the arena,
                // so its position can be used there unchanged.
                rajada(arena, orbe->posicao(), cor, estouro);
                ReproducaoArena(*arena).clarao(alvo, cor);
                orbe->liberar_depois();
            });
        }
    }
    void nuvem_veneno(std::string_view lado) {
        if (!modelo(lado)) return;
        Rajada r;
        r.quantidade = 26;
        r.vida = 1.0f;
        r.vel_min = 0.2f;
        r.vel_max = 0.6f;
        r.gravidade = Vetor3(0, 0.4f, 0);
        r.explosividade = 0.4f;
        r.tamanho = 0.16f * 0.6f;
        r.tamanho_max = 0.16f * 1.6f;
        r.forma = motor::FormaEmissao::ESFERA;
        r.raio = 0.6f;
        rajada(&a, centro(lado, 0.4f), Arena::COR_VENENO, r);
    }
    void gotas(std::string_view lado) {
        if (!modelo(lado)) return;
        Rajada r;
        r.quantidade = 16;
        r.vida = 0.7f;
        r.vel_min = 0.4f;
        r.vel_max = 1.2f;
        r.gravidade = Vetor3(0, -7, 0);
        r.tamanho = 0.07f;
        r.forma = motor::FormaEmissao::ESFERA;
        r.raio = 0.3f;
        rajada(&a, centro(lado, 0.6f), Arena::COR_SANGUE, r);
    }
    void espiral(std::string_view lado) {
        if (!modelo(lado)) return;
        Rajada r;
        r.quantidade = 34;
        r.vida = 1.0f;
        r.vel_min = 0.3f;
        r.vel_max = 0.7f;
        // Born just above the head, at 1.05 of the height, and pulled down, so the turning
        // particles sink over the body.
        r.gravidade = Vetor3(0, -1.2f, 0);
        r.explosividade = 0.25f;
        r.orbita_min = 4.0f / 6.2832f;
        r.orbita_max = 6.0f / 6.2832f;
        r.tamanho = 0.11f;
        r.forma = motor::FormaEmissao::ESFERA;
        r.raio = 0.5f;
        rajada(&a, centro(lado, 1.05f), Arena::COR_SOMBRA, r);
        clarao(lado, Arena::COR_SOMBRA);
    }
    void dreno(std::string_view de, std::string_view para) {
        if (!modelo(de) || !modelo(para)) return;
        const Vetor3 fim = centro(para, 0.55f);
        // Six drops, each starting 0.06 s after the one before and a tenth of the height further
        // up, from 0.3 to 0.8, on alternating sides. The last one, k = 5, leaves at 0.30 s and
        // arrives at 0.75 s.
        for (int k = 0; k < 6; ++k) {
            const float f = 0.3f + 0.1f * static_cast<float>(k);
            const Vetor3 ini = centro(de, f) + Vetor3(k % 2 ? 0.2f : -0.2f, 0, 0);
            auto* g = a.criar_filho<motor::InstanciaMalha>("Dreno", motor::malha_esfera(0.08f, 0.16f, 10, 5),
                                                           material_brilho(Arena::COR_SANGUE, 0.9f));
            g->sombra = false;
            g->definir_posicao(ini);
            // Hidden until its turn, otherwise the waiting drops would hang still over the victim.
            g->esconder();
            if (motor::Interpolacao* i = g->criar_interpolacao()) {
                auto escrever = [g](const Vetor3& v) { g->definir_posicao(v); };
                i->intervalo(0.06 * k);
                i->chamada([g] { g->mostrar(); });
                i->propriedade(escrever, ini, fim, 0.45);
                i->chamada([g] { g->liberar_depois(); });
            }
        }
        std::string receptor(para);
        auto* atraso = a.criar_filho<motor::No3D>("DrenoFim");
        if (motor::Interpolacao* i = atraso->criar_interpolacao()) {
            // Matches the arrival of the last drop, 0.06 * 5 + 0.45. A change in the number of
            // drops, their spacing or their flight time has to be repeated here, or the healing
            // glow will no longer start when the drops end.
            i->intervalo(0.75);
            Arena* arena = &a;
            i->chamada([arena, atraso, receptor] {
                ReproducaoArena(*arena).subindo(receptor, Arena::COR_CURA);
                atraso->liberar_depois();
            });
        }
    }
    void fumaca(std::string_view lado) {
        if (!modelo(lado)) return;
        Rajada r;
        r.quantidade = 20;
        r.vida = 1.1f;
        r.vel_min = 0.6f;
        r.vel_max = 1.4f;
        r.gravidade = Vetor3(0, 0.8f, 0);
        r.espalhamento = 30.0f;
        r.explosividade = 0.5f;
        r.tamanho = 0.32f;
        r.forma = motor::FormaEmissao::ESFERA;
        r.raio = 0.9f;
        // Normal blending, because additive light can only brighten: a colour this dark would be
        // almost invisible with it.
        r.aditivo = false;
        rajada(&a, a._marca(lado)->posicao(), Cor(0.12f, 0.06f, 0.2f, 0.8f), r);
    }
    void mira(std::string_view lado) {
        if (!modelo(lado)) return;
        auto mat = material_brilho(Arena::COR_ANEL, 0.95f);
        auto* grupo = a.criar_filho<motor::No3D>("Mira");
        grupo->definir_posicao(centro(lado, 0.55f));
        auto* anel =
            grupo->criar_filho<motor::InstanciaMalha>("Anel", motor::malha_toro(0.55f, 0.62f, 40, 6), mat);
        // Turns the ring from lying flat to standing in the XY plane, where the four marks are
        // placed.
        anel->definir_rotacao_graus(Vetor3(90, 0, 0));
        for (int k = 0; k < 4; ++k) {
            auto* t = grupo->criar_filho<motor::InstanciaMalha>(
                "Marca", motor::malha_caixa(Vetor3(0.04f, 0.28f, 0.04f)), mat);
            // A quarter turn per mark. For k = 1 the mark goes to (0, 0.75) and is rotated by 90
            // degrees, so it keeps the same orientation relative to the ring as the first.
            const float ang = static_cast<float>(k) * 1.5708f;
            t->definir_posicao(Vetor3(std::cos(ang) * 0.75f, std::sin(ang) * 0.75f, 0));
            t->definir_rotacao_graus(Vetor3(0, 0, static_cast<float>(k) * 90.0f));
        }
        // De frente para a câmera: gira o grupo na guinada da câmera.
        if (a.camera) {
            // Only the horizontal direction counts, so the sight stays upright when the camera
            // looks from above. A camera straight ahead on +Z gives 0 degrees and one on +X gives
            // 90. It is computed once; a camera that moves later is not followed.
            Vetor3 d = a.camera->posicao() - grupo->posicao();
            grupo->definir_rotacao_graus(Vetor3(0, std::atan2(d.x, d.z) * 57.2958f, 0));
        }
        if (motor::Interpolacao* i = grupo->criar_interpolacao()) {
            auto escala = [grupo](const Vetor3& v) { grupo->definir_escala(v); };
            i->propriedade(escala, Vetor3(1.8f), Vetor3(0.9f), 0.35)
                .definir_transicao(motor::Transicao::VOLTA);
            i->intervalo(0.3);
            i->propriedade(escala, Vetor3(0.9f), Vetor3(0.2f), 0.2);
            i->chamada([grupo] { grupo->liberar_depois(); });
        }
    }
    void estrelas(std::string_view lado) {
        if (!modelo(lado)) return;
        auto* grupo = a.criar_filho<motor::No3D>("Estrelas");
        grupo->definir_posicao(centro(lado, 1.0f) + Vetor3(0, 0.15f, 0));
        auto mat = material_brilho(Arena::COR_ESTRELAS, 0.95f);
        for (int k = 0; k < 4; ++k) {
            auto* e = grupo->criar_filho<motor::InstanciaMalha>(
                "Estrela", motor::malha_prisma(Vetor3(0.18f, 0.18f, 0.05f)), mat);
            // The stars stay fixed at 0.45 from the centre and it is the group that turns, one and
            // a half times in a second.
            const float ang = static_cast<float>(k) * 1.5708f;
            e->definir_posicao(Vetor3(std::cos(ang) * 0.45f, 0, std::sin(ang) * 0.45f));
        }
        if (motor::Interpolacao* i = grupo->criar_interpolacao()) {
            auto giro = [grupo](const float& g) { grupo->definir_rotacao_graus(Vetor3(0, g, 0)); };
            i->propriedade(giro, 0.0f, 540.0f, 1.0);
            i->chamada([grupo] { grupo->liberar_depois(); });
        }
    }

    // Draws the shape of a state word, as returned by estado_de_efeito. A word without a branch
    // draws nothing. Of these branches only "interruptor" also plays a sound; for the others the
    // caller decides.
    void estado(std::string_view lado, std::string_view e) {
        if (e == "veneno")
            nuvem_veneno(lado);
        else if (e == "sangramento")
            gotas(lado);
        else if (e == "regeneracao")
            subindo(lado, Arena::COR_CURA);
        else if (e == "barreira")
            escudo(lado, 0.9);
        else if (e == "maldicao" || e == "definhar")
            espiral(lado);
        else if (e == "interruptor") {
            estrelas(lado);
            a._sons->tocar("atordoar", -5);
        } else if (e == "sombras")
            fumaca(lado);
        else if (e == "mira")
            mira(lado);
    }

    // Depois de `atraso` s (pelo relógio da arena), roda `f`.
    void depois(double atraso, std::function<void()> f) {
        // An empty node acts as the timer, so a pending action goes away together with the arena
        // and does not fire on a destroyed one. `f` runs after the caller has returned: it must
        // capture by value, never the local ReproducaoArena, a view or the event.
        auto* no = a.criar_filho<motor::No3D>("Atraso");
        if (motor::Interpolacao* i = no->criar_interpolacao()) {
            i->intervalo(atraso);
            i->chamada([no, f = std::move(f)] {
                f();
                no->liberar_depois();
            });
        }
    }

    double sorteio(double x, double y) {
        // Linear congruential step; the unsigned multiplication wraps by definition, which is its
        // modulus. The state lives in the arena, so from the same starting value the same order of
        // calls repeats the same numbers, and an extra draw shifts those that come after it.
        a._sorteios = a._sorteios * 6364136223846793005ull + 1442695040888963407ull;
        // Takes 24 of the upper bits, since the lowest bits of such a generator repeat in short
        // cycles. Dividing by 2^24 - 1 makes both ends reachable: for 0.92 and 1.08, all bits
        // clear gives 0.92 and all bits set gives 1.08.
        return x + (y - x) * static_cast<double>((a._sorteios >> 33) & 0xffffff) / 16777215.0;
    }
};

std::string Arena::estado_de_efeito(std::string_view efeito) {
    for (const auto& [k, v] : ESTADOS)
        if (k == efeito) return std::string(v);
    return "";
}

std::string Arena::tipo_de_poder(std::string_view texto) {
    std::string nome(texto);
    // Cuts the power's name out of a sentence: "X usa Drenar Vida." becomes "Drenar Vida", which
    // the exact table turns into "dreno". The five skipped characters are " usa " itself. Text
    // without that word is taken whole as the name, and there a final full stop is kept.
    if (const size_t p = nome.find(" usa "); p != std::string::npos) {
        nome = nome.substr(p + 5);
        if (!nome.empty() && nome.back() == '.') nome.pop_back();
    }
    for (const auto& [k, v] : PODERES)
        if (k == nome) return std::string(v);
    // Reached only when the exact name is unknown. The words in the table are in lower case and
    // without accents, so the text is lowered first: "Chuva Venenosa" contains "venen" and gives
    // "veneno".
    const std::string baixo = minusculas(nome);
    for (const auto& [k, v] : PODERES_PALAVRAS)
        if (baixo.find(k) != std::string::npos) return std::string(v);
    return "";
}

void Arena::numero(std::string_view lado, std::string texto, const Cor& cor, bool grande, std::string marca) {
    if (!_modelo(lado)) return;
    const float s = lado == "jogador" ? -0.45f : 0.45f;
    ReproducaoArena r(*this);
    auto* grupo = criar_filho<motor::No3D>("Numero");
    grupo->definir_meta("texto", texto);
    grupo->definir_meta("marca", marca);
    // The random shift keeps numbers that appear close together from covering each other. For the
    // player x falls between -0.335 and 0.065 from the mark, and for the enemy the range is
    // mirrored, so each side leans outwards.
    grupo->definir_posicao(
        _marca(lado)->posicao() +
        Vetor3(static_cast<float>(r.sorteio(-0.2, 0.2)) + s * 0.3f, 0.72f * altura_lado(lado), 0));
    const float tamanho_grande = 88.0f;
    auto rotulo = [&](const char* nome, std::string t, float tamanho, float desloc) {
        auto* l = grupo->criar_filho<motor::Texto3D>(nome);
        l->texto = std::move(t);
        if (auto f = Tema::fonte_titulo(700)) l->fonte = *f;
        l->tamanho_fonte = tamanho;
        l->tamanho_pixel = 0.00052f;
        l->tamanho_fixo = true;
        l->billboard = motor::Billboard::COMPLETO;
        l->sem_teste_profundidade = true;
        l->prioridade_render = 10;
        l->contorno = 22.0f;
        l->cor_contorno = Cor(0.04f, 0.02f, 0.01f, 0.97f);
        // A large number ignores the colour it was given, and its mark takes the critical colour
        // as well.
        l->cor = grande ? COR_CRITICO : cor;
        l->deslocamento = motor::Vetor2(0, desloc);
        return l;
    };
    // `texto` and `marca` are moved away from here on, which is why the metadata is written before
    // this point and why the test on `marca` comes before its own move.
    std::vector<motor::Texto3D*> rotulos{rotulo("Valor", std::move(texto), grande ? 88.0f : 66.0f, 0)};
    if (!marca.empty()) rotulos.push_back(rotulo("Marca", std::move(marca), 40.0f, -1.05f * tamanho_grande));
    grupo->definir_escala(Vetor3(0.55f));
    const Vetor3 base = grupo->posicao();
    motor::Interpolacao* i = grupo->criar_interpolacao();
    if (!i) return;
    auto escala = [grupo](const Vetor3& v) { grupo->definir_escala(v); };
    auto subir = [grupo](const Vetor3& v) { grupo->definir_posicao(v); };
    const float pico = grande ? 1.25f : 1.12f;
    // Timeline: growth until 0.12 s, then the settling step. The rise and the fade are parallel to
    // that second step, so they count from 0.12 s: the rise ends at 1.32 s, the fade waits 0.85 s,
    // starts at 0.97 s and ends at 1.47 s, when the group is released.
    i->propriedade(escala, Vetor3(0.55f), Vetor3(pico), 0.12).definir_transicao(motor::Transicao::VOLTA);
    i->propriedade(escala, Vetor3(pico), Vetor3(1.0f), 0.1);
    i->paralelo();
    i->propriedade(subir, base, base + Vetor3(0, 0.7f, 0), 1.2)
        .definir_transicao(motor::Transicao::QUAD)
        .definir_atenuacao(motor::Atenuacao::SAIDA);
    for (motor::Texto3D* l : rotulos) {
        // The original colours are captured so that each step multiplies the starting alpha.
        // Reading the label's current colour instead would multiply an already reduced value and
        // make the text vanish far too soon.
        const Cor c0 = l->cor, o0 = l->cor_contorno;
        auto sumir = [l, c0, o0](const float& f) {
            l->cor = c0.com_alfa(c0.a * f);
            l->cor_contorno = o0.com_alfa(o0.a * f);
        };
        i->paralelo();
        i->propriedade(sumir, 1.0f, 0.0f, 0.5).definir_atraso(0.85);
    }
    i->chamada([grupo] { grupo->liberar_depois(); });
}

// Draws a power and returns how long it should hold the sequence, in seconds at speed 1;
// tocar_evento does the division by the speed. Healing and barrier appear on `ator`, the curses,
// shadows, poison and sight on `alvo`, and the projectiles go from one to the other.
double Arena::efeito_de_poder(std::string_view ator, std::string_view alvo, std::string_view poder,
                              double v) {
    ReproducaoArena r(*this);
    // Same floor as in tocar_evento, repeated because this can be called directly and the
    // projectile times divide by `v`.
    v = std::max(v, 0.2);
    if (poder == "cura" || poder == "regeneracao") {
        r.subindo(ator, COR_CURA);
        r.anel_chao(ator, COR_CURA);
        _sons->tocar("cura", -2);
        return 0.8;
    }
    if (poder == "barreira") {
        r.escudo(ator, 0.9);
        r.anel_chao(ator, COR_ENERGIA);
        _sons->tocar("escudo", -2);
        return 0.8;
    }
    if (poder == "arcano" || poder == "perfurante") {
        const bool arcano = poder == "arcano";
        r.projetil(ator, alvo, arcano ? COR_MAGIA : COR_CLARAO, 0.3 / v);
        _sons->tocar("magia", -3, arcano ? 1.0f : 1.3f);
        return 0.75;
    }
    if (poder == "maldicao" || poder == "definhar") {
        r.espiral(alvo);
        _sons->tocar("magia", -4, 0.7f);
        return 0.8;
    }
    if (poder == "dreno") {
        // The arguments are swapped on purpose: the drops leave the victim and reach the one who
        // used the power, who then gets the healing glow.
        r.dreno(alvo, ator);
        _sons->tocar("magia", -4, 0.8f);
        return 0.9;
    }
    if (poder == "sombras") {
        r.fumaca(alvo);
        _sons->tocar("magia", -4, 0.65f);
        return 0.9;
    }
    if (poder == "veneno") {
        r.nuvem_veneno(alvo);
        _sons->tocar("veneno", -3);
        return 0.7;
    }
    if (poder == "mira") {
        r.mira(alvo);
        _sons->tocar("magia", -6, 1.5f);
        return 0.7;
    }
    if (poder == "interruptor") {
        r.projetil(ator, alvo, COR_ANEL, 0.22 / v);
        r.estrelas(alvo);
        _sons->tocar("atordoar", -3);
        return 0.8;
    }
    // Reached for an empty or unknown word, so a power that tipo_de_poder cannot classify still
    // gets a ring and a sound.
    r.anel_chao(ator, ator == "jogador" ? COR_ANEL : COR_MAGIA);
    _sons->tocar("magia", -4);
    return 0.7;
}

void Arena::efeito_de_estado(std::string_view lado, std::string_view estado) {
    ReproducaoArena(*this).estado(lado, estado);
}

// Starts everything an event shows and returns at once with the seconds the controller should wait
// before the next one. The effects run on their own interpolations, and what has to come later
// goes through depois.
double Arena::tocar_evento(const Valor& ev, double velocidade) {
    // An inactive arena answers with no wait and does not record the event, so it will not count
    // as the previous one either.
    if (!ativa) return 0.0;
    // Prevents a division by zero and limits the slowdown: a speed of 0 is treated as 0.2, which
    // stretches the times to five times their length.
    const double v = std::max(velocidade, 0.2);
    ReproducaoArena r(*this);
    const std::string tipo = motor::ler_texto(ev, "tipo");
    const std::string ator = lado_de(ev, "ator"), alvo_ev = lado_de(ev, "alvo");
    const bool critico = motor::ler_bool(ev, "critico", false);
    const std::string efeito = motor::ler_texto(ev, "efeito");
    // Copied before being overwritten, because the "healed" branch needs to know what came just
    // before it.
    const std::string anterior_tipo = _anterior_tipo, anterior_ator = _anterior_ator;
    _anterior_tipo = tipo;
    _anterior_ator = ator;
    // Two fallbacks for an event without a target. Attacks and powers fall on the opponent of the
    // actor; states, periodic effects and light dodges fall on the actor itself.
    auto alvo_ou_outro = [&] { return !alvo_ev.empty() ? alvo_ev : outro_lado(ator); };
    auto alvo_ou_ator = [&] { return !alvo_ev.empty() ? alvo_ev : ator; };
    auto inteiro = [&](const char* k) { return static_cast<long long>(motor::ler_inteiro(ev, k, 0)); };
    // Kept for a type with no branch below, which shows nothing but still gives a short pause.
    double espera = 0.4;

    if (tipo == "hit" || tipo == "counter") {
        const std::string alvo = alvo_ou_outro();
        r.papel(ator, "ataque", v);
        r.investida(ator, v);
        _sons->tocar("golpe", -4, static_cast<float>(r.sorteio(0.92, 1.08)));
        aproximar(alvo);
        const bool tem_dano = tem_numero(ev, "dano");
        const long long dano = inteiro("dano");
        // Drawn now and not inside the delayed blow, so the order of draws follows the order of
        // the events and not the moment the timers fire.
        const float tom = static_cast<float>(r.sorteio(0.95, 1.05));
        // Critical wins over counter: a critical counter-attack shows only "CRÍTICO".
        const std::string marca = critico ? "CRÍTICO" : (tipo == "counter" ? "Contra-ataque" : "");
        // Everything the blow needs is captured by value, since the event and `r` no longer exist
        // when it runs.
        auto golpe = [this, alvo, critico, tem_dano, dano, tom, marca, v] {
            ReproducaoArena rr(*this);
            rr.papel(alvo, "acerto", v);
            if (alvo == "jogador" && reagir_retratos) reagir_retratos("dor");
            rr.recuo(alvo, critico ? 0.55f : 0.3f, v);
            const Cor c = critico ? COR_CRITICO : COR_CLARAO;
            rr.clarao(alvo, c);
            rr.faiscas(alvo, c);
            _sons->tocar(critico ? "critico" : "acerto", 0, tom);
            if (critico) tremer(0.22, 0.3f);
            if (tem_dano)
                numero(alvo, menos(dano), alvo == "jogador" ? COR_DANO_JOGADOR : COR_DANO_INIMIGO, critico,
                       marca);
        };
        // The blow waits for the lunge to arrive. At v = 2 it lands at 0.14 s and a normal hit
        // returns a wait of 0.425 s, so the next event does not start before the impact is seen.
        r.depois(0.28 / v, golpe);
        espera = critico ? 1.0 : 0.85;
    } else if (tipo == "miss" || tipo == "dodge") {
        const std::string alvo = alvo_ou_outro();
        r.papel(ator, "ataque", v);
        r.investida(ator, v);
        _sons->tocar("golpe", -4, 1.1f);
        const std::string palavra = tipo == "dodge" ? "Esquiva!" : "Errou!";
        r.depois(0.2 / v, [this, alvo, palavra, v] {
            ReproducaoArena(*this).esquiva(alvo, 0.8f, v);
            _sons->tocar("esquiva", -2);
            numero(alvo, palavra, COR_ESQUIVA);
        });
        espera = 0.8;
    } else if (tipo == "avoided") {
        // Here the side that moves is the one that avoided the blow, with about half the jump of a
        // full dodge and no attack animation from the other side.
        const std::string lado = alvo_ou_ator();
        r.esquiva(lado, 0.45f, v);
        _sons->tocar("esquiva", -6, 0.9f);
        numero(lado, "passo leve", COR_ESQUIVA);
        espera = 0.5;
    } else if (tipo == "periodic") {
        const std::string lado = alvo_ou_ator();
        const std::string estado = estado_de_efeito(efeito);
        if (estado == "regeneracao") {
            r.subindo(lado, COR_CURA);
            _sons->tocar("cura", -8, 1.2f);
            if (tem_numero(ev, "dano") || tem_numero(ev, "quantidade"))
                numero(lado, mais(tem_numero(ev, "quantidade") ? inteiro("quantidade") : inteiro("dano")),
                       COR_CURA);
        } else {
            // Any periodic state other than regeneration counts as damage. Those that are neither
            // poison nor bleeding still get the reaction, the recoil and the number, but no shape
            // or sound of their own.
            r.papel(lado, "acerto", v);
            if (lado == "jogador" && reagir_retratos) reagir_retratos("dor");
            r.recuo(lado, 0.15f, v);
            if (estado == "veneno") {
                r.nuvem_veneno(lado);
                _sons->tocar("veneno", -4);
            } else if (estado == "sangramento") {
                r.gotas(lado);
                _sons->tocar("acerto", -8, 1.3f);
            }
            if (tem_numero(ev, "dano")) {
                const Cor c = estado == "veneno" ? COR_VENENO
                                                 : (estado == "sangramento" ? COR_SANGUE : COR_DANO_JOGADOR);
                numero(lado, menos(inteiro("dano")), c);
            }
        }
        espera = 0.65;
    } else if (tipo == "healed") {
        FiguraLutador* l = _lutador.obter();
        // Healing that comes right after the player's own "power" or "hit" is taken as its result
        // and not as the regeneration state at work. After a power the state's pulse and the
        // portrait reaction are skipped, and only the ordinary healing effect plays.
        const bool anterior_proprio =
            anterior_ator == "jogador" && (anterior_tipo == "power" || anterior_tipo == "hit");
        if (ator == "jogador" && l && l->tem_efeito("regeneracao") && !anterior_proprio) {
            l->pulso("regeneracao");
            if (reagir_retratos) reagir_retratos("regeneracao");
        }
        r.subindo(ator, COR_CURA);
        r.brilho_anel(ator, COR_CURA);
        _sons->tocar("cura", -3);
        if (tem_numero(ev, "quantidade")) numero(ator, mais(inteiro("quantidade")), COR_CURA);
        espera = 0.7;
    } else if (tipo == "energy_recovered") {
        r.subindo(ator, COR_ENERGIA);
        _sons->tocar("cura", -6, 1.25f);
        if (tem_numero(ev, "quantidade")) numero(ator, mais(inteiro("quantidade")) + " Energia", COR_ENERGIA);
        espera = 0.6;
    } else if (tipo == "potion") {
        // Searches for a fragment in lower case, so "Energia" and "energy" both match. Anything
        // else, including an empty effect, is treated as healing.
        const Cor c = minusculas(efeito).find("energ") != std::string::npos ? COR_ENERGIA : COR_CURA;
        r.papel(ator, "pocao", v);
        r.subindo(ator, c);
        r.brilho_anel(ator, c);
        _sons->tocar("pocao", -2);
        if (tem_numero(ev, "quantidade")) numero(ator, mais(inteiro("quantidade")), c);
        espera = 0.9;
    } else if (tipo == "power") {
        const std::string poder = tipo_de_poder(motor::ler_texto(ev, "texto"));
        r.papel(ator, "magia", v);
        // Raises short powers to 0.8: the sight returns 0.7 and waits 0.8, while the drain keeps
        // its 0.9.
        espera = std::max(0.8, efeito_de_poder(ator, alvo_ou_outro(), poder, v));
    } else if (tipo == "applied" || tipo == "renewed" || tipo == "effect") {
        const std::string lado = alvo_ou_ator();
        const std::string estado = estado_de_efeito(efeito);
        if (!estado.empty())
            r.estado(lado, estado);
        else
            r.brilho_anel(lado, COR_MAGIA);
        espera = 0.6;
    } else if (tipo == "absorbed" || tipo == "barrier_eroded") {
        r.escudo(tipo == "absorbed" ? ator : alvo_ou_ator());
        _sons->tocar("escudo", -4);
        if (tem_numero(ev, "quantidade"))
            numero(ator, "barreira " + std::to_string(inteiro("quantidade")), COR_ENERGIA);
        espera = 0.55;
    } else if (tipo == "interrupted") {
        r.estrelas(ator);
        _sons->tocar("atordoar", -3);
        espera = 0.7;
    } else if (tipo == "resisted" || tipo == "expired" || tipo == "cleansed" || tipo == "failed") {
        // The order is the reverse of the helpers above: the actor comes first and the target is
        // only the fallback. With neither, no ring is drawn but the pause remains.
        const std::string lado = !ator.empty() ? ator : alvo_ev;
        if (!lado.empty()) r.brilho_anel(lado, COR_NEUTRA);
        espera = 0.45;
    } else if (tipo == "fled") {
        r.fuga(ator, v);
        _sons->tocar("fuga", -2);
        espera = 0.9;
    } else if (tipo == "initiative") {
        if (!ator.empty()) r.brilho_anel(ator, COR_ANEL);
        _sons->tocar("iniciativa", -3);
        espera = 0.55;
    } else if (tipo == "revealed" || tipo == "passive") {
        if (!ator.empty()) r.brilho_anel(ator, COR_ANEL);
        _sons->tocar("magia", -10, 0.8f);
        espera = 0.55;
    } else if (tipo == "phase" || tipo == "telegraph") {
        // Only the glow needs an actor. The shake and the sound belong to the whole scene and
        // happen without one.
        if (!ator.empty()) {
            const Cor c = tipo == "telegraph" ? COR_AVISO : COR_MAGIA;
            r.clarao(ator, c);
            r.brilho_anel(ator, c);
        }
        tremer(0.35, 0.18f);
        _sons->tocar("magia", -4, 0.6f);
        espera = 0.8;
    }
    // The single place where the wait is divided by the speed, so the branches above must set
    // `espera` for speed 1. Dividing there as well would apply the speed twice.
    return espera / v;
}

// Closing animation of the fight, at normal speed whatever the speed of the events was. A state
// other than "vitoria" or "derrota" shows nothing.
void Arena::concluir(std::string_view estado) {
    ReproducaoArena r(*this);
    if (estado == "vitoria") {
        r.papel("inimigo", "morte", 1.0);
        _sons->tocar("vitoria", -2);
        // The celebration waits 0.8 s so that the monster's death is seen first. A new
        // ReproducaoArena is built inside because `r` is gone by then.
        r.depois(0.8, [this] { ReproducaoArena(*this).papel("jogador", "comemorar", 1.0); });
    } else if (estado == "derrota") {
        if (FiguraLutador* l = _lutador.obter()) {
            // Set before the defeat clip so that a return to "idle" still pending from papel finds
            // the player dead and leaves the clip alone.
            l->morto = true;
            if (l->tem_modelo_proprio())
                l->tocar_papel("derrota");
            else
                l->tocar("die");
        }
        r.papel("inimigo", "comemorar", 1.0);
        _sons->tocar("derrota", -2);
    }
}

}  // namespace ididu
