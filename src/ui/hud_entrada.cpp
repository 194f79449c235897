// Hud, entrada e arena: a precedência das teclas (campo de texto, Esc, arena, painel da cena, chat,
// janelas, barra), o disparo de um espaço pela regra de despacho, a poção uma de cada vez, a trava do
// jogador enquanto se digita e a troca para o modo arena e de volta.
#include "motor/entrada/evento.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/editor_texto.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/servicos/dados_interface.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/interface/barra_atalhos.hpp"
#include "src/ui/interface/chat.hpp"
#include "src/ui/interface/gerenciador_janelas.hpp"
#include "src/ui/interface/menu_icones.hpp"
#include "src/ui/interface/quadro_personagem.hpp"

namespace ididu {

namespace {

// Índice do espaço cuja ação a tecla aciona, ou -1.
int indice_da_barra(const motor::EventoEntrada& e) {
    // If two slots share a key, the first one in BARRA order wins.
    for (size_t i = 0; i < Atalhos::BARRA.size(); ++i) {
        if (Atalhos::evento_eh(e, Atalhos::BARRA[i])) return int(i);
    }
    return -1;
}

std::string_view janela_da_tecla(const motor::EventoEntrada& e) {
    // The first match in table order wins and an empty view means no window. The view points into
    // the static table, so it stays valid after the return.
    for (const auto& [acao, id] : Hud::TECLAS_JANELAS) {
        if (Atalhos::evento_eh(e, acao)) return id;
    }
    return {};
}

}  // namespace

bool Hud::interface_bloqueada() const {
    return cena && cena->interface_bloqueada();
}

// An empty result normally means not blocked. The scene's own reason comes first, and the generic
// panel reason is used only when the scene gives none.
std::string Hud::motivo_do_bloqueio() const {
    if (!interface_bloqueada()) return "";
    if (auto m = cena->motivo_bloqueio()) return *m;
    return std::string(Despacho::MOTIVO_PAINEL);
}

// Not a pure query: it can drop the focus, so calling it may change the interface. Only editable
// text controls below raiz count; focus held elsewhere does not make the HUD consider itself in
// typing.
bool Hud::digitando() {
    motor::Interface* ui = arvore() ? motor::Interface::da_arvore(arvore()) : nullptr;
    if (!ui || !raiz) return false;
    motor::Controle* c = ui->foco();
    if (!c || !raiz->e_ancestral_de(c)) return false;
    bool editavel = false;
    if (auto* campo = dynamic_cast<motor::CampoTexto*>(c))
        editavel = campo->editavel();
    else if (auto* editor = dynamic_cast<motor::EditorTexto*>(c))
        editavel = editor->editavel();
    else
        return false;
    // Um campo escondido ou só de leitura não prende o teclado: perde o foco aqui.
    if (!c->visivel_na_tela() || !editavel) {
        ui->definir_foco(nullptr);
        return false;
    }
    return true;
}

// Releases any focused control below raiz, not only text fields, and leaves focus outside the HUD
// alone.
void Hud::soltar_texto() {
    motor::Interface* ui = arvore() ? motor::Interface::da_arvore(arvore()) : nullptr;
    if (!ui || !raiz) return;
    motor::Controle* c = ui->foco();
    if (c && raiz->e_ancestral_de(c)) ui->definir_foco(nullptr);
}

void Hud::_entrada_nao_tratada(motor::EventoEntrada& e) {
    auto* t = dynamic_cast<motor::EventoTecla*>(&e);
    // Key releases and auto-repeat are ignored, so holding a key acts once; nothing is handled
    // before the HUD is built.
    if (!t || !t->pressionado || t->eco || !_montado) return;
    // A pressão do quadro, lida pelo evento: o "acabou de pressionar" do mapa já fechou no passo de
    // física quando o passo do HUD roda.
    if (desempenho && Atalhos::evento_eh(e, "mostrar_desempenho") && !digitando()) {
        desempenho->definir_visivel(!desempenho->visivel());
        // Filled right away so that the label does not appear with stale text until the next
        // refresh.
        if (desempenho->visivel()) desempenho->definir_texto(texto_desempenho(arvore()));
        e.tratado = true;
        return;
    }
    _tratar_tecla(e);
}

// The order of the tests is the precedence. Setting tratado consumes the key; returning without it
// leaves the event available to others.
void Hud::_tratar_tecla(motor::EventoEntrada& e) {
    const bool esc = Atalhos::evento_eh(e, "fechar_painel");
    // While typing, every key but Esc stops here, so letters written in a field never open windows
    // or fire slots.
    if (digitando()) {
        if (esc) {
            soltar_texto();
            e.tratado = true;
        }
        return;
    }
    if (esc) {
        // Esc is consumed only when fechar_topo reports true; otherwise it stays available.
        if (janelas && janelas->fechar_topo()) e.tratado = true;
        return;
    }
    const int espaco = indice_da_barra(e);
    if (em_arena) {
        // In the arena only slot keys count: window and chat keys are left unhandled.
        if (espaco < 0) return;
        e.tratado = true;
        const std::string motivo = motivo_do_bloqueio();
        if (!motivo.empty()) {
            ultimo_despacho = {false, "painel", motivo};
            aviso_rapido(motivo);
            return;
        }
        barra->acionar(espaco);
        return;
    }
    const std::string_view janela = janela_da_tecla(e);
    const bool chat_tecla = Atalhos::evento_eh(e, "abrir_chat");
    if (interface_bloqueada()) {
        const std::string motivo = motivo_do_bloqueio();
        if (motivo.empty()) return;
        // While blocked, only keys the HUD would have used are consumed and answered with the
        // reason; any other key passes on untouched.
        if (espaco >= 0 || !janela.empty() || chat_tecla) {
            e.tratado = true;
            ultimo_despacho = {false, "painel", motivo};
            aviso_rapido(motivo);
        }
        return;
    }
    // If one key is bound to several actions, chat wins over windows and windows over slots.
    if (chat_tecla) {
        e.tratado = true;
        chat_ui->focar();
        return;
    }
    if (!janela.empty()) {
        e.tratado = true;
        alternar_janela(janela);
        return;
    }
    if (espaco >= 0) {
        e.tratado = true;
        barra->acionar(espaco);
    }
}

// In the arena the slot is simply emitted through atalho_combate, with no decision taken here.
// Outside it, the current state is gathered and Despacho::decidir says whether to act;
// ultimo_despacho keeps the outcome either way.
void Hud::_disparar(const SlotAtalho& s) {
    if (em_arena) {
        atalho_combate.emitir(s);
        return;
    }
    EstadoDespacho estado;
    estado.digitando = digitando();
    estado.em_arena = false;
    estado.painel = interface_bloqueada();
    estado.motivo_painel = motivo_do_bloqueio();
    estado.ocupado = _pocao_em_curso;
    estado.motivo_bloqueio = _pocao_em_curso ? std::string(Despacho::MOTIVO_POCAO_EM_USO) : "";
    const DecisaoDespacho d = Despacho::decidir(estado, s);
    ultimo_despacho = d;
    if (!d.agir) {
        // An unavailable slot becomes an error message, also written to the chat; other refusals
        // are quick notices, filtered against repetition.
        if (d.codigo == "indisponivel")
            mensagem(d.motivo, true);
        else
            aviso_rapido(d.motivo);
        return;
    }
    if (s.tipo == "pocao") iniciar(_beber(motor::ler_texto(s.id)));
}

// Drops the Envelope so that the potion can be started as a task without a result. The name is
// taken by value because the coroutine outlives the caller's argument.
motor::Tarefa<void> Hud::_beber(std::string qual) {
    co_await usar_pocao(std::move(qual));
}

// One potion at a time: a second call while one is pending does not reach dados and gets a locally
// built refusal with ok false, status 0 and code OCUPADO.
motor::Tarefa<Envelope> Hud::usar_pocao(std::string qual) {
    if (_pocao_em_curso) {
        aviso_rapido(std::string(Despacho::MOTIVO_POCAO_EM_USO));
        Envelope recusa;
        recusa.ok = false;
        recusa.status = 0;
        recusa.erro = Valor::object();
        recusa.erro["codigo"] = "OCUPADO";
        recusa.erro["mensagem"] = "Aguardando o servidor.";
        recusa.repetida = false;
        co_return recusa;
    }
    // Raised before the wait, with no suspension between the test and this line, so whatever runs
    // in the meantime already sees the potion as pending.
    _pocao_em_curso = true;
    Envelope e = co_await dados->usar_pocao(std::move(qual));
    _pocao_em_curso = false;
    // The window is redrawn whether or not the request succeeded, from the inventory held in
    // dados.
    if (janelas && janelas->aberta("inventario")) janelas->janela("inventario")->desenhar(dados->inventario);
    co_return e;
}

// Acts only on the change between typing and not typing. For example, a player unlocked before
// typing is locked on the first pass with a focused field, left alone while typing lasts, and
// unlocked again on the first pass after it ends.
void Hud::_segurar_digitacao() {
    JogadorHud* j = jogador();
    if (!j || !j->oferece_bloqueado()) return;
    const bool d = digitando();
    if (d && !_segurando) {
        // The earlier lock must be read before it is overwritten, since it is what gets restored
        // later.
        _bloqueado_antes = j->bloqueado();
        j->definir_bloqueado(true);
        _segurando = true;
    } else if (!d && _segurando) {
        _segurando = false;
        // If a panel or the arena took over during typing, the old value is not put back, as that
        // could free a player who must stay locked.
        if (!interface_bloqueada() && !em_arena) j->definir_bloqueado(_bloqueado_antes);
    }
}

void Hud::modo_arena(bool sim) {
    // Set before anything else, so that the methods testing em_arena already see the new mode.
    em_arena = sim;
    if (sim) {
        if (janelas) janelas->fechar_todas();
        if (chat_ui) chat_ui->soltar_foco();
    }
    // The shortcut bar is not in this list because it serves both modes.
    for (motor::Controle* c :
         {static_cast<motor::Controle*>(quadro), static_cast<motor::Controle*>(painel_mapa),
          static_cast<motor::Controle*>(chat_ui), static_cast<motor::Controle*>(menu)}) {
        if (c) c->definir_visivel(!sim);
    }
    if (sim) {
        if (dica) dica->esconder();
        if (aviso) aviso->esconder();
        if (botao_voltar) botao_voltar->esconder();
        return;
    }
    // Undoes the dimming atualizar_combate may have left from a blocked turn.
    if (barra) barra->definir_modular(motor::BRANCO);
    _barra_fora();
    if (_carga_iniciada && dados) {
        // The pointer is passed as a parameter, not captured: parameters are copied into the
        // coroutine frame, while captures would die with the temporary lambda at the end of this
        // statement. The two loads run in sequence.
        iniciar([](DadosInterface* d) -> motor::Tarefa<void> {
            co_await d->carregar_ficha();
            co_await d->carregar_inventario();
        }(dados.get()));
    }
}

// Being blocked takes precedence over the actions: the legend is then the given reason, or the
// waiting text if that is empty. Unblocked, a non-empty object or array means it is the player's
// turn, and anything else, such as {} or null, reads as the end of the fight.
void Hud::atualizar_combate(const Valor& acoes, bool bloqueado, const std::string& motivo) {
    if (!barra) return;
    barra->definir(Atalhos::slots_combate(acoes), true);
    std::string legenda;
    if (bloqueado)
        legenda = motivo.empty() ? std::string(Despacho::MOTIVO_AGUARDANDO) : motivo;
    else if (acoes.is_object() ? !acoes.empty() : (acoes.is_array() && !acoes.empty()))
        legenda = "Sua vez · ações do turno (" + Atalhos::nome_da_acao(Atalhos::BARRA.front()) + "–" +
                  Atalhos::nome_da_acao(Atalhos::BARRA.back()) + ")";
    else
        legenda = "Fim do confronto";
    barra->definir_legenda(legenda);
    barra->definir_modular(bloqueado ? motor::Cor(1, 1, 1, OPACIDADE_BARRA_BLOQUEADA) : motor::BRANCO);
}

}  // namespace ididu
