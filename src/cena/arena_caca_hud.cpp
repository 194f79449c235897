// HudCacaDoJogo: as pontes e o repasse para o HUD do jogo.
#include "src/cena/arena_caca_hud.hpp"

#include "src/cena/hud_do_jogo.hpp"
#include "src/cena/jogador.hpp"
#include "src/servicos/dados_interface.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/interface/chat.hpp"
#include "src/ui/interface/gerenciador_janelas.hpp"

#include <cmath>

namespace ididu {

// Turns the callbacks of the Contexto into the CenaDona interface. A callback left empty has a
// fixed answer: not blocked, and no reason at all (nullopt) rather than an empty text.
struct HudCacaDoJogo::Cena : CenaDona {
    Contexto ctx;
    Hud* h = nullptr;
    bool interface_bloqueada() const override { return ctx.interface_bloqueada && ctx.interface_bloqueada(); }
    std::optional<std::string> motivo_bloqueio() const override {
        if (!ctx.motivo_bloqueio) return std::nullopt;
        return ctx.motivo_bloqueio();
    }
    Hud* hud() const override { return h; }
};

// Runs the callbacks on each request and keeps no copy of their result. Without `dados` there is
// no map (nullopt), while without `pontos_` the answer is an empty object.
struct HudCacaDoJogo::Fonte : FonteMapa {
    std::function<motor::Valor()> dados, pontos_;
    std::optional<DadosMapa> dados_mapa() const override {
        if (!dados) return std::nullopt;
        return dados_mapa_de(dados());
    }
    Valor pontos() const override { return pontos_ ? pontos_() : Valor::object(); }
};

// A null HUD is accepted: the bridges are still built, but no signal is connected and the later
// calls do nothing.
HudCacaDoJogo::HudCacaDoJogo(Hud* hud)
    : _hud(hud),
      _cena(std::make_unique<Cena>()),
      _jogador(std::make_unique<PonteHudJogador>()),
      _fonte(std::make_unique<Fonte>()) {
    if (!hud) return;
    _conexoes.push_back(hud->pediu_saida.conectar([this] { pediu_saida.emitir(); }));
    _conexoes.push_back(hud->pediu_cursor.conectar([this](bool livre) { pediu_cursor.emitir(livre); }));
    _conexoes.push_back(
        hud->atalho_combate.conectar([this](const SlotAtalho& s) { atalho_combate.emitir(s); }));
}

HudCacaDoJogo::~HudCacaDoJogo() {
    // The lambdas capture `this`, so they must be cut here in case the HUD outlives this object.
    for (auto& c : _conexoes) c.desconectar();
}

// With no HUD the new context is dropped and the bridges keep their previous values.
void HudCacaDoJogo::definir_contexto(Contexto contexto) {
    Hud* h = _hud.obter();
    if (!h) return;
    _jogador->j = motor::Fraco<Jogador>(contexto.jogador);
    _fonte->dados = contexto.dados_mapa;
    _fonte->pontos_ = contexto.pontos;
    // The move comes last because the lines above still read `contexto`; moving earlier would
    // leave them empty callbacks to copy.
    _cena->ctx = std::move(contexto);
    _cena->h = h;
    // The HUD gets raw pointers, and ownership stays here. With no player it gets nullptr instead
    // of a bridge that leads nowhere.
    h->definir_contexto(_cena.get(), _jogador->j.obter() ? _jogador.get() : nullptr, _fonte.get());
}

void HudCacaDoJogo::definir_area(const std::string& nome, const std::string& detalhe,
                                 const std::string& dica_detalhe) {
    if (Hud* h = _hud.obter()) h->definir_area(nome, detalhe, dica_detalhe);
}

void HudCacaDoJogo::mostrar_dica(const std::string& texto) {
    if (Hud* h = _hud.obter()) h->mostrar_dica(texto);
}

void HudCacaDoJogo::mensagem(const std::string& texto, bool erro) {
    if (Hud* h = _hud.obter()) h->mensagem(texto, erro);
}

void HudCacaDoJogo::soltar_texto() {
    if (Hud* h = _hud.obter()) h->soltar_texto();
}

int HudCacaDoJogo::minutos_do_dia() const {
    Hud* h = _hud.obter();
    if (!h || !h->dados) return -1;
    const double m = h->dados->relogio.minutos_do_dia();
    // -1 means that the time is unknown; otherwise the fraction is dropped, so 754.9 gives 754.
    return m < 0 ? -1 : static_cast<int>(std::floor(m));
}

bool HudCacaDoJogo::alguma_janela_aberta() const {
    Hud* h = _hud.obter();
    return h && h->janelas && h->janelas->alguma_aberta();
}

void HudCacaDoJogo::minimizar_chat(bool sim) {
    if (Hud* h = _hud.obter(); h && h->chat_ui) h->chat_ui->minimizar(sim);
}

void HudCacaDoJogo::atualizar_combate(const Valor& acoes, bool bloqueado, const std::string& motivo) {
    if (Hud* h = _hud.obter()) h->atualizar_combate(acoes, bloqueado, motivo);
}

void HudCacaDoJogo::modo_arena(bool sim) {
    if (Hud* h = _hud.obter()) h->modo_arena(sim);
}

}  // namespace ididu
