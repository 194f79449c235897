// ControleCombate: entrada na arena, um turno e a repetição, o fechamento de um turno pelo envelope,
// a reprodução das rodadas (velocidade pelo número de eventos, só as três últimas rodadas quando são
// muitas, barras de vida em passos iguais), a espera do limite de ações e a saída pela cortina.
#include "src/cena/componentes/controle_combate.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/hash.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/nucleo/temporizador.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "src/autoload/api.hpp"
#include "src/cena/arena.hpp"
#include "src/cena/figuras_arena.hpp"
#include "src/logica/despacho_atalhos.hpp"
#include "src/servicos/sessao_batalha.hpp"
#include "src/ui/combate.hpp"

#include <algorithm>
#include <cstdio>

namespace ididu {

using motor::Valor;

namespace {

std::string texto_espera(int s) {
    char t[200];
    std::snprintf(
        t, sizeof t,
        "Muitas ações seguidas: aguarde %d segundos. (Dica: \"Lutar até o fim\" resolve várias rodadas "
        "numa ação só.)",
        s);
    return t;
}

// `tem` tells a life of 0 apart from a missing one: both return 0, but `*tem` is true only when
// `vida.atual` of that side is a number. `_reproduzir` uses this to choose its fallbacks.
int64_t vida_de(const Valor& b, const std::string& lado, bool* tem) {
    const Valor v = motor::ler_dic(motor::ler_dic(b, lado), "vida");
    auto it = v.find("atual");
    *tem = it != v.end() && it->is_number();
    return *tem ? motor::ler_inteiro(*it, 0) : 0;
}

}  // namespace

// The children are built here and not in `_pronto`, so `arena`, `combate_ui` and `cortina` can be
// used as soon as the object exists, which `configurar` relies on.
ControleCombate::ControleCombate(std::string nome) : motor::No(std::move(nome)) {
    _montar();
}

// Both handlers capture `this` and hang on signals of a session held by raw pointer. Cutting them
// here keeps a later emission from reaching a destroyed node.
ControleCombate::~ControleCombate() {
    _con_espera.desconectar();
    _con_novo_dia.desconectar();
}

void ControleCombate::_pronto() {}

void ControleCombate::_montar() {
    if (_montado) return;
    _montado = true;
    arena = adicionar_filho(std::make_unique<Arena>());
    auto ui = std::make_unique<SobreposicaoCombate>();
    combate_ui = adicionar_filho(std::move(ui));
    // `iniciar` launches the turn as a task. `turno` takes its arguments by value, so the
    // references lent by the signal need not outlive the emission while the task is suspended.
    combate_ui->acao.conectar(this, [this](const std::string& a, const Valor& e) { iniciar(turno(a, e)); });
    combate_ui->repetir.conectar(this, [this] { iniciar(repetir()); });
    combate_ui->abrir_site.conectar(this, [] {
        if (auto* api = motor::Servicos::obter<Api>(std::string(Api::NOME_SERVICO))) api->abrir_site();
    });
    combate_ui->definir_arena(arena);
    combate_ui->reservar_barra(reserva_barra);
    // The curtain sits on its own canvas layer, starts fully transparent and ignores the mouse,
    // since it covers the whole screen even when nobody sees it and must not take clicks from the
    // overlay.
    auto* camada = criar_filho<motor::CamadaCanvas>("Cortina", ORDEM_CORTINA);
    cortina = camada->criar_filho<motor::RetanguloCor>("Cortina", motor::Cor(0, 0, 0, 0));
    cortina->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    cortina->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
}

void ControleCombate::configurar(SessaoBatalha* s, HudCombate* h, const motor::Vetor3& posicao,
                                 float rumo_graus) {
    definir_sessao(s);
    hud = h;
    arena->definir_posicao(posicao);
    arena->definir_rotacao_graus(motor::Vetor3(0, rumo_graus, 0));
    // Without a HUD the wiring is skipped and the fight still runs. With one, the menu flows from
    // the overlay to the HUD bar, and an activated slot flows back from the HUD to the overlay.
    if (hud) {
        combate_ui->menu_atualizado.conectar_unico(
            hud, [h](const Valor& a, bool b, const std::string& m) { h->atualizar_combate(a, b, m); });
        SobreposicaoCombate* ui = combate_ui;
        hud->atalho_combate.conectar_unico(ui, [ui](const SlotAtalho& slot) { ui->acionar_atalho(slot); });
    }
}

void ControleCombate::definir_sessao(SessaoBatalha* nova) {
    // The old session is released before the pointer changes, so its signals can't drive this
    // control any more. A null session leaves it detached, and `entrar`, `turno` and `repetir`
    // then return at once.
    _con_espera.desconectar();
    _con_novo_dia.desconectar();
    sessao = nova;
    if (!sessao) return;
    _con_espera = sessao->espera.conectar(this, [this](int s) { iniciar(_espera_limite(s)); });
    _con_novo_dia = sessao->novo_dia_pendente.conectar(this, [this] { _novo_dia(); });
}

motor::Tarefa<void> ControleCombate::_esperar(double segundos, bool escalar) {
    // The 0.01 floor comes before the division and keeps zero or negative waits positive. With
    // scaling, 1.3 s at speed 2 becomes 0.65 s; a speed of 0 counts as 0.1 and gives 13 s. Without
    // scaling the seconds are real time.
    const double t = std::max(segundos, 0.01) / (escalar ? std::max(velocidade, 0.1) : 1.0);
    auto* tmp = criar_filho<motor::Temporizador>("Espera");
    tmp->uma_vez = true;
    tmp->iniciar(t);
    co_await tmp->esgotado;
    // The task resumes from this timer's own signal, so the node is freed later instead of being
    // destroyed on the spot.
    tmp->liberar_depois();
}

motor::Tarefa<void> ControleCombate::escurecer(bool sim) {
    motor::Interpolacao* i = cortina->criar_interpolacao();
    const float para = sim ? 1.0f : 0.0f;
    // With no interpolation available the colour jumps straight to its target, so callers still
    // find the curtain in the state they asked for.
    if (!i) {
        cortina->definir_cor(motor::Cor(0, 0, 0, para));
        co_return;
    }
    motor::RetanguloCor* c = cortina;
    auto escrever = [c](const float& a) { c->definir_cor(motor::Cor(0, 0, 0, a)); };
    // The fade starts from the current alpha, not from 0 or 1, so one begun halfway doesn't jump.
    // It lasts 0.35 s at speed 1, 0.175 s at speed 2 and at most 3.5 s because of the 0.1 floor.
    i->propriedade(escrever, c->cor().a, para, DURACAO_CORTINA / std::max(velocidade, 0.1));
    co_await *i;
}

// Names the side whose life bar an event moves: the target for damage, the actor for healing. It
// is empty for other types or when the amount isn't a number. `_reproduzir` both counts and plays
// impacts through it, so the two passes must agree.
std::string ControleCombate::lado_do_impacto(const Valor& ev) {
    const std::string tipo = motor::ler_texto(ev, "tipo");
    auto numero = [&](const char* k) {
        auto it = ev.find(k);
        return it != ev.end() && it->is_number();
    };
    std::string lado;
    if ((tipo == "hit" || tipo == "counter" || tipo == "periodic") && numero("dano"))
        lado = motor::ler_texto(ev, "alvo");
    else if ((tipo == "healed" || tipo == "potion") && numero("quantidade"))
        lado = motor::ler_texto(ev, "ator");
    return lado;
}

motor::Tarefa<void> ControleCombate::entrar(Valor rodadas, Valor antes, Valor aparencia,
                                            std::function<void()> durante_escuro) {
    if (!sessao) co_return;
    em_luta = true;
    // The node may be destroyed while a task is suspended. The weak reference is tested after a
    // `co_await` before members are touched again; keep that pattern when adding another wait.
    motor::Fraco<ControleCombate> eu(this);
    co_await escurecer(true);
    if (!eu) co_return;
    // The callback runs with the screen fully black and before the battle is read, so what it
    // changes is neither seen nor missed by the lines below.
    if (durante_escuro) durante_escuro();
    const Valor b = sessao->batalha;
    const Valor inimigo = motor::ler_dic(b, "inimigo");
    std::string forma = motor::ler_texto(inimigo, "forma");
    if (forma.empty()) forma = "generica";
    const std::string semente = !id_da_fera.empty() ? id_da_fera : texto_de_id(b.value("id", Valor("")));
    arena->iniciar(aparencia, forma, Figuras::semente_de(semente), motor::ler_texto(inimigo, "familia"),
                   motor::ler_texto(inimigo, "nome"));
    if (hud) hud->modo_arena(true);
    combate_ui->definir_aparencia(aparencia);
    const bool lista = rodadas.is_array();
    // The menu is asked for at once only when there is nothing to replay; a value that isn't a
    // list counts as no rounds. Otherwise it comes with the `mostrar` after the replay.
    combate_ui->mostrar(b, !lista || rodadas.empty());
    combate_ui->bloquear(true, Despacho::MOTIVO_ENTRANDO);
    // One frame passes between showing the overlay and measuring its free window, still behind the
    // black curtain.
    co_await motor::proximo_quadro();
    if (!eu) co_return;
    arena->definir_janela(combate_ui->janela_livre());
    co_await escurecer(false);
    if (!eu) co_return;
    if (lista && !rodadas.empty()) {
        combate_ui->ultima_rodada_limpa();
        combate_ui->bloquear(true, Despacho::MOTIVO_RODADA);
        co_await _reproduzir(rodadas, antes, sessao->batalha);
        if (!eu) co_return;
    }
    // The session is read again instead of using `b`, which was copied before the waits above.
    combate_ui->mostrar(sessao->batalha, true);
    combate_ui->bloquear(false);
}

motor::Tarefa<void> ControleCombate::turno(std::string acao, Valor extras) {
    if (!sessao || !em_luta) co_return;
    // A busy session gets a notice and nothing else: the lock belongs to the turn in flight, which
    // will settle it when its answer arrives.
    if (sessao->ocupado) {
        combate_ui->mostrar_aviso(std::string(Despacho::MOTIVO_AGUARDANDO));
        co_return;
    }
    combate_ui->mostrar_erro("");
    combate_ui->bloquear(true, Despacho::MOTIVO_AGUARDANDO);
    // Copied before the request, because `sessao->batalha` is read afterwards as the state at the
    // end of the turn. The replay needs both ends to move the bars.
    Valor antes = sessao->batalha;
    motor::Fraco<ControleCombate> eu(this);
    Envelope r = co_await sessao->agir(acao, extras);
    if (!eu) co_return;
    co_await _fechar_turno(std::move(r), std::move(antes));
}

motor::Tarefa<void> ControleCombate::repetir() {
    if (!sessao || !sessao->pode_repetir()) co_return;
    combate_ui->mostrar_erro("");
    combate_ui->bloquear(true, Despacho::MOTIVO_AGUARDANDO);
    // The method is noted before the request is sent again, while the pending entry is still the
    // one being repeated. Only "agir" closes a turn with rounds to replay; for another method the
    // overlay is just unlocked.
    const std::string metodo = motor::ler_texto(sessao->pendente, "metodo");
    Valor antes = sessao->batalha;
    motor::Fraco<ControleCombate> eu(this);
    Envelope r = co_await sessao->repetir();
    if (!eu) co_return;
    if (metodo == "agir")
        co_await _fechar_turno(std::move(r), std::move(antes));
    else
        combate_ui->bloquear(false);
}

// Each path out of here must either unlock the overlay, hide it, tell the location that the fight
// is gone, or leave the unlocking to `_espera_limite`.
motor::Tarefa<void> ControleCombate::_fechar_turno(Envelope r, Valor antes) {
    if (!dentro_da_arvore()) co_return;
    motor::Fraco<ControleCombate> eu(this);
    const std::string estado = sessao->estado;
    if (!r.ok) {
        const std::string codigo = r.codigo();
        // Um limite recusado com a luta ainda no servidor espera na pausa, que já bloqueia e depois
        // solta; fora da luta, segue o estado (desfecho ou saída), senão a tela ficaria presa.
        if (codigo == "LIMITE_DE_REQUISICOES" && estado == SessaoBatalha::BATALHA) {
            combate_ui->mostrar(sessao->batalha, false);
            co_return;
        }
        // These two codes get no message here because `_espera_limite` and `_novo_dia` write their
        // own, which this one would overwrite.
        if (codigo != "NOVO_DIA_PENDENTE" && codigo != "LIMITE_DE_REQUISICOES")
            combate_ui->mostrar_erro(r.mensagem(), codigo == "SEM_CONEXAO");
        if (estado == SessaoBatalha::BATALHA) {
            const bool recarregada = codigo == "RODADA_JA_PROCESSADA" || codigo == "BATALHA_ENCERRADA";
            combate_ui->mostrar(sessao->batalha, recarregada);
            combate_ui->bloquear(false);
        } else if (estado == SessaoBatalha::DESFECHO || estado == SessaoBatalha::MORTE) {
            // A refusal that finds the fight already decided has no rounds to show, so it skips
            // the closing animation and its pause and reports the state directly.
            combate_ui->esconder();
            terminou.emitir(estado);
        } else {
            saiu_sem_desfecho.emitir();
        }
        co_return;
    }
    const Valor rodadas = motor::ler_lista(r.dados, "rodadas");
    combate_ui->bloquear(true, Despacho::MOTIVO_RODADA);
    co_await _reproduzir(rodadas, antes, sessao->batalha);
    if (!eu) co_return;
    combate_ui->mostrar(sessao->batalha, true);
    if (!sessao->automatico.empty()) {
        combate_ui->mostrar_texto(motor::ler_texto(sessao->automatico, "texto"), "power", "Lutar até o fim");
        const std::string status = motor::ler_texto(sessao->automatico, "status");
        if (!status.empty()) combate_ui->mostrar_texto(status, "fade");
    }
    // The state is read again after the replay, since time has passed. On an ending the overlay
    // stays locked through the 1.3 s pause until it is hidden, so no new action slips in.
    const std::string final = sessao->estado;
    if (final == SessaoBatalha::DESFECHO || final == SessaoBatalha::MORTE) {
        arena->concluir(motor::ler_texto(sessao->batalha, "estado"));
        co_await _esperar(ESPERA_DESFECHO);
        if (!eu) co_return;
        combate_ui->esconder();
        terminou.emitir(final);
        co_return;
    }
    combate_ui->bloquear(false);
}

motor::Tarefa<void> ControleCombate::_reproduzir(Valor rodadas, Valor antes, Valor depois) {
    motor::Fraco<ControleCombate> eu(this);
    int total = 0;
    for (const Valor& r : rodadas) total += static_cast<int>(motor::ler_lista(r, "eventos").size());
    // Above 24 events the playback is 2.4 times faster: 30 events at speed 1 give `v` = 2.4, and a
    // bar step of 0.3 / `v` takes 0.125 s.
    const double v = total > 24 ? velocidade * 2.4 : velocidade;
    ultima_velocidade = v;
    const int n = static_cast<int>(rodadas.size());
    // With 70 events in 10 rounds, `primeira` is 7 and indices 7, 8 and 9 are animated. With only
    // 2 rounds, `max` stops it at 0 instead of -1.
    const int primeira = total > 60 ? std::max(0, n - 3) : 0;
    primeira_animada = primeira;
    // Impacts are counted over the animated rounds alone. Counting skipped ones would leave the
    // bar short of its final value after the last impact.
    int impactos_j = 0, impactos_i = 0;
    for (int k = primeira; k < n; ++k)
        for (const Valor& ev : motor::ler_lista(rodadas[static_cast<size_t>(k)], "eventos")) {
            const std::string lado = lado_do_impacto(ev);
            if (lado == "jogador")
                ++impactos_j;
            else if (lado == "inimigo")
                ++impactos_i;
        }
    int feitos_j = 0, feitos_i = 0;
    std::string lugar = motor::ler_texto(depois, "lugar");
    if (lugar.empty()) lugar = motor::ler_texto(antes, "lugar");
    for (int k = 0; k < n; ++k) {
        const Valor rodada = rodadas[static_cast<size_t>(k)];
        // Skipped rounds still enter the overlay's record; only their animation is left out.
        combate_ui->adicionar_rodada(rodada, true);
        if (k < primeira) continue;
        Valor cab = Valor::object();
        cab["lugar"] = lugar;
        cab["rodada"] = motor::ler_inteiro(rodada, "rodada", 0);
        combate_ui->definir_cabecalho(SobreposicaoCombate::texto_cabecalho(cab, combate_ui->lugar_local));
        for (const Valor& ev : motor::ler_lista(rodada, "eventos")) {
            std::string cat = motor::ler_texto(ev, "categoria");
            combate_ui->mostrar_texto(motor::ler_texto(ev, "texto"), cat.empty() ? "fade" : cat,
                                      motor::ler_texto(ev, "rotulo"));
            const double espera = arena->tocar_evento(ev, v);
            const std::string lado = lado_do_impacto(ev);
            const int impactos = lado == "jogador" ? impactos_j : (lado == "inimigo" ? impactos_i : 0);
            if (impactos > 0) {
                int& feitos = lado == "jogador" ? feitos_j : feitos_i;
                if (feitos == 0) combate_ui->rotulo_final(lado, depois);
                ++feitos;
                bool tem = false;
                // The starting life comes from the state before the turn, then from the state
                // after it, then 0. If the end is missing it equals the start, and the bar holds
                // still.
                int64_t inicio = vida_de(antes, lado, &tem);
                if (!tem) inicio = vida_de(depois, lado, &tem);
                if (!tem) inicio = 0;
                bool tem_fim = false;
                int64_t fim = vida_de(depois, lado, &tem_fim);
                if (!tem_fim) fim = inicio;
                // The life change is split evenly, whatever each event's own amount. From 100 to
                // 40 in 3 impacts, the bar goes to 80, 60 and 40, so the last one lands on the
                // server's value without adding up damage.
                const double valor = static_cast<double>(inicio) + static_cast<double>(fim - inicio) *
                                                                       feitos / static_cast<double>(impactos);
                combate_ui->animar(lado, "vida", valor, 0.3 / v);
            }
            co_await _esperar(espera);
            if (!eu) co_return;
        }
    }
    // Energy moves once, after the rounds, straight to its final value, and only for a side whose
    // maximum is above zero. This also runs when the list of rounds is empty.
    for (const char* lado : {"jogador", "inimigo"}) {
        const Valor en = motor::ler_dic(motor::ler_dic(depois, lado), "energia");
        if (!en.empty() && motor::ler_inteiro(en, "maxima", 0) > 0)
            combate_ui->animar(lado, "energia", static_cast<double>(motor::ler_inteiro(en, "atual", 0)), 0.3);
    }
}

motor::Tarefa<void> ControleCombate::_espera_limite(int segundos) {
    if (!em_luta) co_return;
    combate_ui->mostrar_erro(texto_espera(segundos));
    combate_ui->bloquear(true, Despacho::motivo_limite(segundos));
    motor::Fraco<ControleCombate> eu(this);
    // Waits in real seconds: playback speed must not shorten a limit set in actual time.
    co_await _esperar(static_cast<double>(segundos), false);
    // The fight may have ended or the session changed during the wait. Unlocking then would reopen
    // the menu of a fight that is no longer running.
    if (!eu || !em_luta || !sessao || sessao->estado != SessaoBatalha::BATALHA) co_return;
    combate_ui->mostrar_erro("");
    combate_ui->bloquear(false);
}

void ControleCombate::_novo_dia() {
    if (!em_luta || !sessao) return;
    combate_ui->mostrar_erro(motor::ler_texto(sessao->ultimo_erro, "mensagem"), false, true);
}

// Has no waits, so it can also be called directly when no fade is wanted. Clearing `em_luta` makes
// `turno`, `_novo_dia` and a limit wait still pending give up.
void ControleCombate::encerrar() {
    arena->encerrar();
    combate_ui->esconder();
    combate_ui->fechar_risco();
    if (hud) hud->modo_arena(false);
    em_luta = false;
}

motor::Tarefa<void> ControleCombate::sair(std::function<void()> durante_escuro) {
    motor::Fraco<ControleCombate> eu(this);
    co_await escurecer(true);
    if (!eu) co_return;
    // The arena is closed under full black and before the callback, so the location gets the HUD
    // already out of arena mode. Nothing touches the node after the last fade, so no further check
    // is needed.
    encerrar();
    if (durante_escuro) durante_escuro();
    co_await escurecer(false);
}

}  // namespace ididu
