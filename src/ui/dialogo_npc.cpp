// DialogoNpc: montagem da caixa, preenchimento pelo registro, opções numeradas, estado ocupado e teclas.
#include "src/ui/dialogo_npc.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/entrada/tecla.hpp"
#include "motor/imagem/imagem.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/estilo_caixa.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/logica/atalhos.hpp"
#include "src/logica/ilustracoes.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

#include <algorithm>
#include <utility>

namespace ididu {

namespace {

using motor::Cor;
using motor::Vetor2;

constexpr int SEPARACAO_COLUNA = 8;
constexpr int SEPARACAO_OPCOES = 6;
constexpr float MARGEM_MOLDURA = 14;
// The text column starts at x = 176 + 36 = 212, clear of the framed portrait, and its 644 units
// end at 856, inside the 876-wide top strip.
constexpr float RECUO_TEXTOS = DialogoNpc::LADO_RETRATO + 36;
constexpr float ALTURA_TEXTOS = 70;
constexpr float LARGURA_TEXTOS = 644;
constexpr int CONTORNO_NOME = 8;
constexpr int CONTORNO_PAPEL = 6;
constexpr int ALTURA_SOMBRA = 64;

// Sombra vertical sobre a figura: transparente no alto, preto a 10 % em 55 % da altura e o quase
// preto do cartão a 92 % embaixo, para o nome e o papel ficarem legíveis sobre qualquer figura.
std::shared_ptr<const motor::Textura> textura_sombra() {
    // One pixel of width is enough because the gradient varies only with y; the image control that
    // shows it stretches it over the whole strip.
    motor::Imagem img(1, ALTURA_SOMBRA);
    const Cor meio{0, 0, 0, 0.1f};
    const Cor fim{0.04f, 0.05f, 0.04f, 0.92f};
    for (int y = 0; y < ALTURA_SOMBRA; ++y) {
        // Dividing by height minus one makes the last row land exactly on t = 1. With 64 rows, row
        // 34 gives t = 0.54 and an alpha near 0.098, still in the first ramp; row 35 gives t =
        // 0.556 and enters the second at about 0.11, so the two ramps meet without a visible step.
        const float t = static_cast<float>(y) / static_cast<float>(ALTURA_SOMBRA - 1);
        Cor c;
        if (t <= 0.55f) {
            const float k = t / 0.55f;
            c = Cor{0, 0, 0, meio.a * k};
        } else {
            const float k = (t - 0.55f) / 0.45f;
            c = Cor{meio.r + (fim.r - meio.r) * k, meio.g + (fim.g - meio.g) * k,
                    meio.b + (fim.b - meio.b) * k, meio.a + (fim.a - meio.a) * k};
        }
        img.definir_pixel(0, y, motor::Pixel::de_cor(c));
    }
    auto tex = motor::Textura::de_imagem(std::move(img), false);
    // With repetition off, filtering at the top edge cannot blend in the dark bottom row.
    tex->repetir = false;
    return tex;
}

// A texture handed in by the caller wins; the folder and key are looked up only when there is
// none.
std::shared_ptr<const motor::Textura> figura(const std::shared_ptr<const motor::Textura>& dada,
                                             std::string_view pasta, const std::string& chave) {
    if (dada) return dada;
    return Ilustracoes::carregar(pasta, chave);
}

// The label is created empty and filled later by mostrar. The dark outline keeps it readable over
// the picture, and ignoring the mouse keeps it from taking pointer events.
motor::Rotulo* texto_contornado(motor::Controle* pai, const char* nome, const char* variacao, int contorno) {
    auto* r = pai->adicionar_filho(U::texto("", variacao));
    r->definir_nome(nome);
    r->sobrepor_constante("tamanho_contorno", contorno);
    r->sobrepor_cor("cor_contorno", motor::PRETO.com_alfa(0.85f));
    r->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    return r;
}

}  // namespace

// The control tree is built once, here. Later calls to mostrar refill the same controls, and only
// the option rows are recreated.
DialogoNpc::DialogoNpc() : motor::CamadaCanvas("Dialogo", CAMADA) {
    definir_tema(Tema::criar());
    _montar();
    esconder();
}

void DialogoNpc::_montar() {
    const U::Modal m = U::modal(this, LARGURA, ESCURECER);
    m.coluna->definir_separacao(SEPARACAO_COLUNA);

    auto* topo = m.coluna->criar_filho<motor::Controle>("Topo");
    topo->definir_tamanho_minimo(Vetor2(LARGURA_TOPO, ALTURA_TOPO));
    // Clipping keeps the covering illustration within the strip, since filling it while preserving
    // the aspect ratio can leave part of the picture outside.
    topo->definir_recortar_conteudo(true);
    topo->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);

    _ilustracao = topo->criar_filho<motor::RetanguloTextura>("Ilustracao");
    _ilustracao->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    // Without this the texture's own size could act as a minimum and push the layout out of its
    // fixed measures.
    _ilustracao->definir_ignorar_tamanho(true);
    _ilustracao->definir_modo(motor::ModoEsticar::MANTER_ASPECTO_COBRIR);
    _ilustracao->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);

    auto* sombra = topo->criar_filho<motor::RetanguloTextura>("Sombra");
    sombra->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    sombra->definir_ignorar_tamanho(true);
    sombra->definir_modo(motor::ModoEsticar::ESCALAR);
    sombra->definir_textura(textura_sombra());
    sombra->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);

    auto* moldura = topo->criar_filho<motor::ConteinerPainel>("Moldura");
    moldura->sobrepor_estilo("painel",
                             Tema::caixa(Cor::de_rgba8(0x1b1a14ff), Cor::de_rgba8(0xc9a04aff), 3, 6, 3));
    // The frame's top is at 250 - 176 - 10 = 64. Being 182 tall, it ends at 246, 4 units above the
    // bottom of the strip.
    moldura->definir_posicao(Vetor2(MARGEM_MOLDURA, ALTURA_TOPO - LADO_RETRATO - 10));
    moldura->definir_tamanho_minimo(Vetor2(LADO_MOLDURA, LADO_MOLDURA));
    moldura->definir_tamanho(Vetor2(LADO_MOLDURA, LADO_MOLDURA));
    moldura->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    _retrato = moldura->criar_filho<motor::RetanguloTextura>("Retrato");
    _retrato->definir_tamanho_minimo(Vetor2(LADO_RETRATO, LADO_RETRATO));
    _retrato->definir_ignorar_tamanho(true);
    _retrato->definir_modo(motor::ModoEsticar::MANTER_ASPECTO_COBRIR);
    _retrato->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);

    auto* textos = topo->criar_filho<motor::CaixaVertical>("Textos");
    textos->definir_separacao(0);
    textos->definir_posicao(Vetor2(RECUO_TEXTOS, ALTURA_TOPO - 78));
    textos->definir_tamanho_minimo(Vetor2(LARGURA_TEXTOS, ALTURA_TEXTOS));
    textos->definir_tamanho(Vetor2(LARGURA_TEXTOS, ALTURA_TEXTOS));
    textos->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    _nome = texto_contornado(textos, "Nome", "TituloGrande", CONTORNO_NOME);
    _papel = texto_contornado(textos, "Papel", "Valor", CONTORNO_PAPEL);

    _selo = m.coluna->adicionar_filho(U::texto(""));
    _selo->definir_nome("Selo");
    _selo->esconder();
    _fala = m.coluna->adicionar_filho(U::texto("", "Fala", LARGURA_TEXTO));
    _fala->definir_nome("Fala");
    _opcoes = m.coluna->criar_filho<motor::CaixaVertical>("Opcoes");
    _opcoes->definir_separacao(SEPARACAO_OPCOES);
    _estado = m.coluna->adicionar_filho(U::texto("", "Mudo", LARGURA_TEXTO));
    _estado->definir_nome("Estado");
    _estado->esconder();
}

// Everything is filled in while the busy state and status line are reset, and the layer is shown
// last. A dialog reopened after a busy one therefore starts with clickable options and no leftover
// status text.
void DialogoNpc::mostrar(const RegistroDialogo& conteudo, FigurasDialogo figuras) {
    _conteudo = conteudo;
    _nome->definir_texto(_conteudo.nome);
    _papel->definir_texto(_conteudo.papel);
    _retrato->definir_textura(figura(figuras.retrato, Ilustracoes::RETRATOS, _conteudo.retrato));
    _ilustracao->definir_textura(figura(figuras.ilustracao, Ilustracoes::LUGARES, _conteudo.ilustracao));
    definir_fala(_conteudo.fala);
    // The seal needs both a present value and non-empty text; otherwise the label is cleared and
    // hidden, so one from an earlier conversation does not linger.
    const bool selo = _conteudo.em_breve && !_conteudo.em_breve->empty();
    _selo->definir_texto(selo ? *_conteudo.em_breve : "");
    _selo->definir_visivel(selo);
    definir_opcoes(_conteudo.opcoes);
    mostrar_estado("");
    ocupado(false);
    // The qualified call is required: the mostrar declared in this class hides the inherited one.
    CamadaCanvas::mostrar();
}

// The stored record is updated along with the label, so conteudo() reflects the speech on screen.
// Empty text hides the label.
void DialogoNpc::definir_fala(const std::string& texto) {
    _conteudo.fala = texto;
    _fala->definir_texto(texto);
    _fala->definir_visivel(!texto.empty());
}

void DialogoNpc::definir_opcoes(const std::vector<OpcaoDialogo>& lista) {
    // mostrar passes the stored list itself, and comparing addresses avoids copying it onto
    // itself.
    if (&lista != &_conteudo.opcoes) _conteudo.opcoes = lista;
    U::limpar(_opcoes);
    // These entries hold raw pointers to the buttons just removed, so they must go in the same
    // step; ocupado would otherwise reach stale buttons.
    _botoes.clear();
    // Touch mode is read on each rebuild, so a changed setting takes effect the next time the
    // options are set.
    const bool toque = toque_ligado && toque_ligado();
    int numero = 0;
    for (const OpcaoDialogo& o : _conteudo.opcoes) {
        ++numero;
        // An option without an id takes its position as one: the third becomes "3", and that is
        // what escolheu emits for it.
        const std::string id = o.id.empty() ? std::to_string(numero) : o.id;
        auto* linha = _opcoes->criar_filho<motor::CaixaVertical>("Linha_" + id);
        linha->definir_separacao(0);
        auto* b = linha->adicionar_filho(
            U::botao(std::to_string(numero) + ". " + o.rotulo, o.destaque || numero == 1));
        b->definir_nome("Opcao_" + id);
        b->definir_alinhamento(motor::Alinhamento::INICIO);
        b->definir_tamanho_minimo(Vetor2(0, toque ? ALTURA_OPCAO_TOQUE : ALTURA_OPCAO));
        if (toque) b->sobrepor_tamanho_fonte("tamanho_fonte", FONTE_OPCAO_TOQUE);
        b->definir_desabilitado(!o.habilitada);
        // The id is captured by value because the loop's string is gone by the time the button is
        // pressed.
        b->pressionado.conectar(this, [this, id] { escolher(id); });
        // Options replaced during a busy state must start out ignoring the pointer too, as ocupado
        // only touched the buttons that existed when it was called.
        if (_ocupado) b->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
        const std::string& nota = o.habilitada ? o.detalhe : o.motivo;
        if (!nota.empty()) {
            auto* r =
                linha->adicionar_filho(U::texto("   " + nota, o.habilitada ? "Mudo" : "", LARGURA_NOTA));
            r->definir_nome("Nota_" + id);
        }
        // Disabled options are stored as well, keeping the index equal to the displayed number
        // minus one, which the number keys depend on.
        _botoes.push_back({id, o.habilitada, b});
    }
}

// The status line is replaced on each call, so calling this without text also hides whatever
// message was there.
void DialogoNpc::ocupado(bool sim, const std::string& texto) {
    _ocupado = sim;
    // Os botões continuam desenhados como estavam; só deixam de pegar o ponteiro.
    for (const BotaoOpcao& b : _botoes)
        b.botao->definir_filtro_mouse(sim ? motor::FiltroMouse::IGNORAR : motor::FiltroMouse::PARAR);
    mostrar_estado(texto);
}

void DialogoNpc::mostrar_estado(const std::string& texto, bool erro) {
    _estado->definir_texto(texto);
    _estado->definir_variacao_tipo(erro ? "Erro" : "Mudo");
    _estado->definir_visivel(!texto.empty());
}

// The result tells whether the id names an enabled option, not whether something was emitted: a
// busy or closed dialog still returns true but does nothing. If ids repeat, the first match
// decides.
bool DialogoNpc::escolher(const std::string& id) {
    const auto it =
        std::find_if(_botoes.begin(), _botoes.end(), [&](const BotaoOpcao& b) { return b.id == id; });
    if (it == _botoes.end() || !it->habilitada) return false;
    if (_ocupado || !aberto()) return true;
    // This id is reserved for leaving: it closes the box and emits fechado instead of escolheu.
    if (id == "adeus") {
        fechar(true);
    } else {
        escolheu.emitir(id);
    }
    return true;
}

// The early return keeps a second call from emitting fechado again. The signal comes last, so a
// listener finds the dialog already hidden and idle and may call mostrar from within it.
void DialogoNpc::fechar(bool avisar) {
    if (!aberto()) return;
    esconder();
    ocupado(false);
    if (avisar) fechado.emitir();
}

// Key releases and auto-repeat are ignored, so holding a key down chooses once. Key 3 on either
// the main row or the keypad gives index 2; a tenth option has no number key.
int DialogoNpc::_indice_da_tecla(const motor::EventoEntrada& evento) const {
    const auto* t = dynamic_cast<const motor::EventoTecla*>(&evento);
    if (!t || !t->pressionado || t->eco) return -1;
    const int c = motor::codigo(t->fisica);
    const int um = motor::codigo(motor::Tecla::NUM_1);
    const int kp_um = motor::codigo(motor::Tecla::KP_1);
    if (c >= um && c < um + 9) return c - um;
    if (c >= kp_um && c < kp_um + 9) return c - kp_um;
    // Enter picks the first enabled option, skipping disabled ones, or nothing when none is
    // enabled.
    if (t->fisica == motor::Tecla::ENTER || t->fisica == motor::Tecla::KP_ENTER) {
        const auto it =
            std::find_if(_botoes.begin(), _botoes.end(), [](const BotaoOpcao& b) { return b.habilitada; });
        return it == _botoes.end() ? -1 : static_cast<int>(it - _botoes.begin());
    }
    return -1;
}

// Closing is tested first and does not look at the busy state, so the player can leave while a
// request is pending.
void DialogoNpc::_entrada(motor::EventoEntrada& evento) {
    if (!aberto()) return;
    if (Atalhos::evento_eh(evento, "fechar_painel")) {
        evento.tratado = true;
        fechar(true);
        return;
    }
    const int i = _indice_da_tecla(evento);
    // A number beyond the list is left unhandled for others. One that matches a disabled option,
    // or arrives while busy, is consumed without effect.
    if (i < 0 || i >= static_cast<int>(_botoes.size())) return;
    evento.tratado = true;
    // Copiado: escolher pode levar o dono a trocar as opções.
    const BotaoOpcao b = _botoes[static_cast<size_t>(i)];
    if (b.habilitada && !_ocupado) escolher(b.id);
}

}  // namespace ididu
