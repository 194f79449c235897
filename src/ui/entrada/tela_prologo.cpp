// TelaPrologo: faixas, cartela com fade e as entradas que avançam ou pulam.
#include "src/ui/entrada/tela_prologo.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/entrada/pecas.hpp"
#include "src/ui/tema.hpp"

namespace ididu {

namespace {

// Plays the prologue as a sequence of text cards between two dark bands. comecar puts the index
// before the first card and avancar does the rest: it shows the next card, restarts the clock and
// fades the text in, or asks for "fim_prologo" after the last one. The per-frame clock, keys,
// clicks and touches all go through avancar, so they share the same reset. Skipping bypasses it
// and sends the same request with "pulou" set to true.
constexpr float ALTURA_FAIXA = 78;

void faixa(motor::Controle* tela, const char* nome, bool topo) {
    auto* f = tela->criar_filho<motor::RetanguloCor>(nome, motor::Cor(0, 0, 0, 0.92f));
    f->definir_predefinicao(topo ? motor::Predefinicao::TOPO_LARGO : motor::Predefinicao::BAIXO_LARGO);
    // The top band is stretched downwards by 78 from the upper edge and the bottom one upwards by
    // 78 from the lower edge, hence the negative sign.
    if (topo)
        f->definir_deslocamento(motor::Lado::BAIXO, ALTURA_FAIXA);
    else
        f->definir_deslocamento(motor::Lado::TOPO, -ALTURA_FAIXA);
    // Bands and labels ignore the mouse, so a click on them still reaches the screen and advances
    // the card.
    f->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
}

}  // namespace

TelaPrologo::TelaPrologo(bool celular) : TelaBase("TelaPrologo") {
    // Esc is handled in _entrada, where it ends the prologue as skipped, so the base screen's own
    // return is turned off.
    volta_com_esc = false;
    definir_filtro_mouse(motor::FiltroMouse::PARAR);
    faixa(this, "FaixaTopo", true);
    faixa(this, "FaixaBaixo", false);

    auto* cab = criar_filho<motor::Rotulo>("Cabecalho", "Prólogo · Um nome entre muitos");
    cab->definir_variacao_tipo("Subtitulo");
    cab->definir_predefinicao(motor::Predefinicao::TOPO_LARGO);
    cab->definir_deslocamentos(0, 26, 0, 60);
    cab->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    cab->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);

    cartela = criar_filho<motor::Rotulo>("Cartela");
    cartela->definir_variacao_tipo("Fala");
    cartela->sobrepor_fonte("fonte", Tema::fonte_titulo(600));
    cartela->sobrepor_tamanho_fonte("tamanho_fonte", 30);
    cartela->sobrepor_cor("cor_fonte", Tema::TEXTO);
    cartela->sobrepor_cor("cor_contorno", motor::Cor(0.02f, 0.03f, 0.03f, 1));
    cartela->sobrepor_constante("tamanho_contorno", 10);
    cartela->definir_quebra(true);
    cartela->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    cartela->definir_alinhamento_v(motor::Alinhamento::CENTRO);
    // The anchors are fractions of the screen. At 720 high the text runs from 446 to 619, which
    // stays above the bottom band that begins at 642.
    cartela->definir_ancoras(0.12f, 0.62f, 0.88f, 0.86f);
    cartela->definir_deslocamentos(0, 0, 0, 0);
    cartela->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    // The label starts transparent and becomes visible through avancar.
    cartela->definir_modular(motor::Cor(1, 1, 1, 0));

    auto* pular = criar_filho<motor::Botao>("Pular", "Pular ›");
    pular->definir_variacao_tipo("BotaoDiscreto");
    pular->sobrepor_tamanho_fonte("tamanho_fonte", 17);
    pular->definir_predefinicao(motor::Predefinicao::SUPERIOR_DIREITO);
    pular->definir_deslocamentos(-130, 20, -20, 58);
    pular->definir_crescer(motor::Crescer::INICIO, motor::Crescer::FIM);
    pular->pressionado.conectar(this, [this] {
        Valor d = Valor::object();
        d["pulou"] = true;
        pedir("fim_prologo", d);
    });

    auto* dica = criar_filho<motor::Rotulo>(
        "Dica", celular ? "Toque para continuar · Pular no alto"
                        : "Clique, Enter ou Espaço para continuar · Esc para pular");
    dica->definir_variacao_tipo("Mudo");
    dica->sobrepor_tamanho_fonte("tamanho_fonte", 13);
    dica->definir_predefinicao(motor::Predefinicao::BAIXO_LARGO);
    dica->definir_deslocamentos(0, -50, 0, -28);
    dica->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    dica->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
}

void TelaPrologo::comecar() {
    // The index goes to -1 because avancar increments before reading; the first card is therefore
    // 0, and calling comecar again replays from there.
    indice = -1;
    avancar();
}

void TelaPrologo::avancar() {
    ++indice;
    _relogio = 0;
    // With six cards the valid indices are 0 to 5. Advancing from 5 gives 6, which ends the
    // prologue without changing the text or emitting cartela_mudou.
    if (indice >= static_cast<int>(CARTELAS.size())) {
        Valor d = Valor::object();
        d["pulou"] = false;
        pedir("fim_prologo", d);
        return;
    }
    cartela->definir_texto(std::string(CARTELAS[static_cast<size_t>(indice)]));
    cartela->definir_modular(motor::Cor(1, 1, 1, 0));
    // A quick advance can arrive in the middle of a fade. The old one is stopped first, otherwise
    // two interpolations would write different alphas to the same label.
    if (auto* f = _fade.obter()) f->matar();
    _fade = nullptr;
    if (dentro_da_arvore()) {
        motor::Interpolacao* f = criar_interpolacao();
        _fade = f;
        // The callback holds a weak reference, so a step that runs after the label is gone does
        // nothing.
        motor::Fraco<motor::Rotulo> alvo(cartela);
        f->propriedade<float>(
            [alvo](float a) {
                if (auto* c = alvo.obter()) c->definir_modular(motor::Cor(1, 1, 1, a));
            },
            0.0f, 1.0f, FADE);
    } else {
        // Outside the tree there is no fade, so the text goes straight to full opacity instead of
        // staying invisible.
        cartela->definir_modular(motor::Cor(1, 1, 1, 1));
    }
    // Emitted after the text is in place; listeners get the index of the card being shown.
    cartela_mudou.emitir(indice);
}

void TelaPrologo::_processar(double delta) {
    // The clock stands still while the screen is hidden, before comecar and after the last card,
    // so "fim_prologo" is not requested again on each frame.
    if (!automatico || !visivel_na_arvore() || indice < 0 || indice >= static_cast<int>(CARTELAS.size()))
        return;
    _relogio += delta;
    // The 5.5 seconds include the 0.9 of the fade, leaving about 4.6 at full opacity. avancar
    // zeroes the clock, so a long frame moves one card at most.
    if (_relogio >= SEGUNDOS) avancar();
}

void TelaPrologo::_entrada(motor::EventoEntrada& e) {
    if (!visivel_na_arvore()) return;
    if (e_acao(e, ACAO_CANCELAR)) {
        e.tratado = true;
        Valor d = Valor::object();
        d["pulou"] = true;
        pedir("fim_prologo", d);
        return;
    }
    auto* t = dynamic_cast<motor::EventoTecla*>(&e);
    // Repeats from a held key are refused, so keeping Space down does not run through the cards.
    // An event that matches both Space and the accept action still advances once.
    const bool espaco = t && t->pressionado && !t->eco && t->fisica == motor::Tecla::ESPACO;
    if (espaco || e_acao(e, ACAO_ACEITAR)) {
        e.tratado = true;
        avancar();
    }
}

void TelaPrologo::_entrada_gui(motor::EventoEntrada& e) {
    auto* b = dynamic_cast<motor::EventoBotaoMouse*>(&e);
    auto* toque = dynamic_cast<motor::EventoToque*>(&e);
    // The press counts and the release does not, so one click moves one card. Cancelled touches
    // are ignored.
    if ((b && b->pressionado && b->botao == motor::BotaoMouse::ESQUERDO) ||
        (toque && toque->pressionado && !toque->cancelado)) {
        aceitar(e);
        avancar();
    }
}

}  // namespace ididu
