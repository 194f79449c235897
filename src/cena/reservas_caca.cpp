// Reserva da caça: o HUD simples (área, dica, mensagens recentes, barra da luta).
#include "src/cena/reservas_caca.hpp"

#include "motor/ui/conteineres.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

namespace ididu {

using motor::Valor;

// The tree owns all the controls and the members are only pointers into it. The names Raiz, Area
// and Barra matter, because modo_arena looks the nodes up by path.
HudCacaReserva::HudCacaReserva() : motor::CamadaCanvas("Hud", 10) {
    auto* raiz = criar_filho<motor::Controle>("Raiz");
    raiz->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    raiz->definir_tema(Tema::criar());
    // The root covers the whole screen, so it must ignore the mouse to avoid taking clicks meant
    // for what lies beneath.
    raiz->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    auto* topo = raiz->criar_filho<motor::CaixaVertical>("Area");
    topo->definir_predefinicao(motor::Predefinicao::SUPERIOR_ESQUERDO, 16);
    _area = topo->adicionar_filho(U::texto("", "Subtitulo"));
    _area->definir_nome("Nome");
    _detalhe = topo->adicionar_filho(U::texto("", "Mudo"));
    _detalhe->definir_nome("Detalhe");
    _avisos = raiz->adicionar_filho(U::texto("", "", 420));
    _avisos->definir_nome("Mensagens");
    _avisos->definir_predefinicao(motor::Predefinicao::SUPERIOR_DIREITO, 16);
    // Anchored at the top right, the label has to grow to the left and downwards to stay on
    // screen.
    _avisos->definir_crescer(motor::Crescer::INICIO, motor::Crescer::FIM);
    _avisos->definir_alinhamento_h(motor::Alinhamento::FIM);
    _dica = raiz->adicionar_filho(U::texto("", "Valor"));
    _dica->definir_nome("Dica");
    _dica->definir_predefinicao(motor::Predefinicao::CENTRO_BAIXO);
    _dica->definir_deslocamentos(0, -130, 0, -130);
    _dica->definir_crescer(motor::Crescer::AMBOS, motor::Crescer::INICIO);
    auto* baixo = raiz->criar_filho<motor::CaixaVertical>("Barra");
    baixo->definir_predefinicao(motor::Predefinicao::CENTRO_BAIXO);
    baixo->definir_deslocamentos(0, -12, 0, -12);
    baixo->definir_crescer(motor::Crescer::AMBOS, motor::Crescer::INICIO);
    _legenda = baixo->adicionar_filho(U::texto("", "Mudo"));
    _legenda->definir_nome("Legenda");
    _legenda->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    _barra = baixo->criar_filho<motor::CaixaHorizontal>("Espacos");
    _barra->definir_separacao(4);
    // The bar stays hidden until modo_arena(true).
    baixo->esconder();
}

// The third argument, the hint, is not used; the hint changes only through mostrar_dica.
void HudCacaReserva::definir_area(const std::string& nome, const std::string& d, const std::string&) {
    area = nome;
    detalhe = d;
    _area->definir_texto(nome);
    _detalhe->definir_texto(d);
}

void HudCacaReserva::mostrar_dica(const std::string& texto) {
    dica = texto;
    _dica->definir_texto(texto);
}

void HudCacaReserva::mensagem(const std::string& texto, bool erro) {
    // Text made only of blanks is neither recorded nor shown.
    if (texto.find_first_not_of(" \t\n") == std::string::npos) return;
    // mensagens keeps the full history with the error flag, while _recentes holds just the last
    // three with their arrival time for display.
    mensagens.emplace_back(texto, erro);
    _recentes.emplace_back(texto, _tempo);
    while (_recentes.size() > 3) _recentes.pop_front();
    std::string t;
    for (auto& [m, quando] : _recentes) t += (t.empty() ? "" : "\n") + m;
    _avisos->definir_texto(t);
}

// The area text and the fight bar are never visible together. Entering clears the hint, and
// leaving does not bring it back.
void HudCacaReserva::modo_arena(bool sim) {
    em_arena = sim;
    obter_no("Raiz/Area")->definir_visivel(!sim);
    obter_no("Raiz/Barra")->definir_visivel(sim);
    if (sim) mostrar_dica("");
}

void HudCacaReserva::atualizar_combate(const Valor& acoes, bool bloqueado, const std::string& motivo) {
    slots = Atalhos::slots_combate(acoes);
    barra_bloqueada = bloqueado;
    // Being blocked takes precedence over an empty action list, so the end of the fight is
    // announced only when the bar is free.
    if (bloqueado) {
        legenda = motivo.empty() ? "Aguardando o servidor…" : motivo;
    } else if (acoes.empty()) {
        legenda = "Fim do confronto";
    } else {
        legenda = "Sua vez · ações do turno (1–0)";
    }
    _redesenhar_barra();
}

void HudCacaReserva::_redesenhar_barra() {
    // The slots are rebuilt from scratch, so the old ones must go first or they would pile up.
    U::limpar(_barra);
    for (const SlotAtalho& s : slots) {
        auto* p = _barra->criar_filho<motor::ConteinerPainel>("Espaco");
        p->definir_variacao_tipo("PainelHud");
        p->definir_tamanho_minimo(motor::Vetor2(84, 48));
        auto* c = p->criar_filho<motor::CaixaVertical>("Coluna");
        // The label follows the number row: index 0 shows 1 and index 9 shows (9 + 1) % 10 = 0.
        auto tecla = U::texto(std::to_string((s.indice + 1) % 10), "Mudo");
        tecla->sobrepor_tamanho_fonte("tamanho_fonte", 12);
        c->adicionar_filho(std::move(tecla));
        auto nome = U::texto(s.tipo == "vazio" ? "—" : s.nome, s.disponivel ? "Valor" : "Mudo", 76);
        nome->sobrepor_tamanho_fonte("tamanho_fonte", 12);
        c->adicionar_filho(std::move(nome));
    }
    _barra->definir_modular(motor::Cor(1, 1, 1, barra_bloqueada ? 0.55f : 1.0f));
    _legenda->definir_texto(legenda);
}

// Outside the arena, or with an index that matches no slot, nothing is emitted. Availability and
// blocking are not checked here, so listeners also receive those slots.
void HudCacaReserva::acionar(int indice) {
    for (const SlotAtalho& s : slots)
        if (s.indice == indice) {
            if (em_arena) atalho_combate.emitir(s);
            return;
        }
}

void HudCacaReserva::_processar(double delta) {
    _tempo += delta;
    // As mensagens somem depois de 5 s.
    bool mudou = false;
    // Messages enter in order of arrival, so the oldest is at the front and the loop can stop at
    // the first one still within its time.
    while (!_recentes.empty() && _tempo - _recentes.front().second > 5.0) {
        _recentes.pop_front();
        mudou = true;
    }
    // The label is rebuilt only when something expired, and it becomes empty once the last message
    // goes.
    if (mudou) {
        std::string t;
        for (auto& [m, quando] : _recentes) t += (t.empty() ? "" : "\n") + m;
        _avisos->definir_texto(t);
    }
}

}  // namespace ididu
