// HudDoJogo: as pontes e o repasse para o HUD do jogo.
#include "src/cena/hud_do_jogo.hpp"

#include "src/cena/construtor_cidade.hpp"
#include "src/cena/jogador.hpp"
#include "src/servicos/dados_interface.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/interface/chat.hpp"
#include "src/ui/interface/gerenciador_janelas.hpp"

namespace ididu {

namespace {

// Expects an array of at least four elements; anything else gives the default rectangle. An
// element that is not a number counts as 0, so [10, "a", 30, 40] becomes (10, 0, 30, 40), and
// elements past the fourth are ignored.
motor::Retangulo retangulo_de(const Valor& v) {
    if (!v.is_array() || v.size() < 4) return motor::Retangulo();
    auto n = [&](size_t i) { return v[i].is_number() ? v[i].get<float>() : 0.0f; };
    return motor::Retangulo(n(0), n(1), n(2), n(3));
}

}  // namespace

// Tolerates a partial record: a missing "limites" is passed on as an empty Valor, which
// retangulo_de turns into the default rectangle.
DadosMapa dados_mapa_de(const Valor& r) {
    DadosMapa d;
    d.nome_area = motor::ler_texto(r, "nome_area");
    d.limites = retangulo_de(r.value("limites", Valor()));
    d.forma = motor::ler_texto(r, "forma");
    d.imagem = motor::ler_texto(r, "imagem");
    // Without this key area_imagem keeps the value DadosMapa gives it, instead of being
    // overwritten.
    if (r.contains("area_imagem")) d.area_imagem = retangulo_de(r["area_imagem"]);
    for (const Valor& e : motor::ler_lista(r, "lugares")) {
        LugarMapa l;
        l.id = motor::ler_texto(e, "id");
        l.nome = motor::ler_texto(e, "nome");
        // A place whose position can't be read keeps the default pos and still enters the list.
        if (auto p = ConstrutorCidade::ler_ponto2(e.value("pos", Valor()))) l.pos = *p;
        l.tipo = motor::ler_texto(e, "tipo");
        l.em_breve = motor::ler_bool(e, "em_breve", false);
        d.lugares.push_back(std::move(l));
    }
    return d;
}

// Answers the HUD's questions about the owning scene. With no scene nothing is blocked, no reason
// is given and a path request returns false. Both pointers are plain, unlike the Fraco held by the
// other two bridges, so the scene must stay alive for as long as the HUD may call in here.
struct HudDoJogo::Cena : CenaDona {
    CenaCidadeHud* cena = nullptr;
    Hud* h = nullptr;
    bool interface_bloqueada() const override { return cena && cena->interface_bloqueada(); }
    std::optional<std::string> motivo_bloqueio() const override {
        if (!cena) return std::nullopt;
        return cena->motivo_bloqueio();
    }
    // True even before a scene is set; marcar_caminho is what then refuses.
    bool oferece_caminho() const override { return true; }
    bool marcar_caminho(const std::string& id) override { return cena && cena->marcar_caminho(id); }
    void limpar_caminho() override {
        if (cena) cena->limpar_caminho();
    }
    Hud* hud() const override { return h; }
};

// Like the other methods of this bridge, looks the player up through j on each call, so a released
// player yields neutral values (here the zero vector).
motor::Vetor3 PonteHudJogador::posicao_mundo() const {
    return j.obter() ? j.obter()->posicao_global() : motor::Vetor3(0);
}
float PonteHudJogador::guinada() const {
    return j.obter() ? j.obter()->yaw_modelo() : 0.0f;
}
bool PonteHudJogador::bloqueado() const {
    return j.obter() && j.obter()->bloqueado;
}
// Writes the flag that Jogador::_ler_entrada checks before reading keys and touch; a scripted
// comando still moves the player.
void PonteHudJogador::definir_bloqueado(bool sim) {
    if (Jogador* x = j.obter()) x->bloqueado = sim;
}
// The signal lives inside the player: the pointer is null without one and must not be used after
// the player is gone.
motor::Sinal<bool>* PonteHudJogador::preso_mudou() {
    return j.obter() ? &j.obter()->preso_mudou : nullptr;
}
motor::Sinal<motor::Vetor3, motor::Vetor3>* PonteHudJogador::voltou_a_passarela() {
    return j.obter() ? &j.obter()->voltou_a_passarela : nullptr;
}
// False covers two cases: there is no player, or the player refused the rescue.
bool PonteHudJogador::voltar_a_passarela() {
    return j.obter() && j.obter()->voltar_a_passarela();
}

// Converts the builder's record again on each request, so nothing is cached here. With the builder
// gone there is no map data, and the points are an empty object.
struct HudDoJogo::Fonte : FonteMapa {
    motor::Fraco<ConstrutorCidade> c;
    std::optional<DadosMapa> dados_mapa() const override {
        if (!c.obter()) return std::nullopt;
        return dados_mapa_de(c.obter()->dados_mapa());
    }
    Valor pontos() const override { return c.obter() ? c.obter()->pontos : Valor::object(); }
};

// The three bridges are created even when hud is null, so later code can use them without checks;
// only the signal connections are skipped.
HudDoJogo::HudDoJogo(Hud* hud)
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

// The connected lambdas hold this, and the HUD is not owned here, so they must be cut before the
// object goes away.
HudDoJogo::~HudDoJogo() {
    for (auto& c : _conexoes) c.desconectar();
}

// Fills the bridges first and then lends them to the HUD as plain pointers; ownership stays here.
// A later call reuses the same three objects, so the HUD's pointers remain the same while what
// lies behind them changes.
void HudDoJogo::definir_contexto(CenaCidadeHud* cena, Jogador* jogador, ConstrutorCidade* fonte_mapa) {
    Hud* h = _hud.obter();
    if (!h) return;
    _cena->cena = cena;
    _cena->h = h;
    _jogador->j = motor::Fraco<Jogador>(jogador);
    _fonte->c = motor::Fraco<ConstrutorCidade>(fonte_mapa);
    h->definir_contexto(_cena.get(), _jogador.get(), _fonte.get());
}

void HudDoJogo::definir_area(const std::string& nome, const std::string& detalhe) {
    if (Hud* h = _hud.obter()) h->definir_area(nome, detalhe);
}

void HudDoJogo::mensagem(const std::string& texto, bool erro) {
    if (Hud* h = _hud.obter()) h->mensagem(texto, erro);
}

void HudDoJogo::mostrar_dica(const std::string& texto) {
    if (Hud* h = _hud.obter()) h->mostrar_dica(texto);
}

void HudDoJogo::definir_rota(const std::vector<motor::Vetor2>& pontos, const std::string& destino) {
    if (Hud* h = _hud.obter()) h->definir_rota(pontos, destino);
}

// Falls back to the id itself when the HUD is gone, so the caller still has a text to show.
std::string HudDoJogo::nome_do_lugar(const std::string& id) const {
    Hud* h = _hud.obter();
    return h ? h->nome_do_lugar(id) : id;
}

void HudDoJogo::soltar_texto() {
    if (Hud* h = _hud.obter()) h->soltar_texto();
}

void HudDoJogo::fechar_janelas() {
    // The HUD can exist without its window manager, hence the second check.
    if (Hud* h = _hud.obter(); h && h->janelas) h->janelas->fechar_todas();
}

bool HudDoJogo::alguma_janela_aberta() const {
    Hud* h = _hud.obter();
    return h && h->janelas && h->janelas->alguma_aberta();
}

void HudDoJogo::minimizar_chat(bool sim) {
    if (Hud* h = _hud.obter(); h && h->chat_ui) h->chat_ui->minimizar(sim);
}

// Points into the HUD's own data, so it is null without HUD or data and should be asked for again
// rather than stored.
const RelogioReino* HudDoJogo::relogio() const {
    Hud* h = _hud.obter();
    return h && h->dados ? &h->dados->relogio : nullptr;
}

void HudDoJogo::atualizar_combate(const Valor& acoes, bool bloqueado, const std::string& motivo) {
    if (Hud* h = _hud.obter()) h->atualizar_combate(acoes, bloqueado, motivo);
}

void HudDoJogo::modo_arena(bool sim) {
    if (Hud* h = _hud.obter()) h->modo_arena(sim);
}

}  // namespace ididu
