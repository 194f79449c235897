// ComandosCaca: o registro e o aperto de um espaço da barra na vez do jogador.
#include "src/cena/comandos_caca.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/comandos_cena.hpp"
#include "src/cena/arena_caca.hpp"
#include "src/cena/componentes/controle_combate.hpp"
#include "src/cena/contratos_caca.hpp"
#include "src/logica/atalhos.hpp"
#include "src/ui/combate.hpp"
#include "src/ui/desfecho.hpp"

namespace ididu {

// Lets a script press one slot of the combat bar and learn how it ended. The node finds its arena
// through its parent, registers the command when ready, and runs it as a coroutine that checks the
// combat interface once per frame. It waits for the player's turn, emits the HUD signal, waits for
// the bar to lock, then for it to unlock. An empty string means success, and other text is the
// reason for failure.
ArenaCaca* ComandosCaca::_cena() const {
    return dynamic_cast<ArenaCaca*>(pai());
}

void ComandosCaca::_pronto() {
    motor::ComandosCena* c = motor::ComandosCena::obter();
    if (!c) return;
    c->registrar(
        this, "atalho", [this](std::vector<std::string> a) { return atalho(std::move(a)); }, PRAZO,
        "atalho N");
}

// The arguments come by value because the coroutine outlives the call that started it.
motor::Tarefa<std::string> ComandosCaca::atalho(std::vector<std::string> argumentos) {
    ArenaCaca* cena = _cena();
    motor::Arvore* arv = arvore();
    if (!cena || !arv || !cena->luta || !cena->luta->combate_ui || !cena->hud || !cena->desfecho)
        co_return "a cena não é um campo de caça montado";
    // A tecla do espaço: "1" a "9" e "0" para o décimo.
    if (argumentos.size() != 1 || argumentos[0].size() != 1 || argumentos[0][0] < '0' ||
        argumentos[0][0] > '9')
        co_return "pede a tecla de um espaço da barra (1 a 9, 0)";
    // '1' gives 0, '9' gives 8 and '0' gives 9, the tenth slot.
    const int indice = argumentos[0][0] == '0' ? 9 : argumentos[0][0] - '1';
    ControleCombate* luta = cena->luta;
    SobreposicaoCombate* ui = luta->combate_ui;
    auto vez = [&] { return luta->em_luta && !ui->bloqueado && !cena->desfecho->aberto(); };
    double limite = arv->tempo() + ESPERA_VEZ;
    while (!vez() && arv->tempo() < limite) co_await motor::proximo_quadro();
    // The wait ends on the turn or on the time limit, so the condition is tested again to tell
    // them apart.
    if (!vez()) co_return luta->em_luta ? "a vez do jogador não chegou" : "não há luta em andamento";
    // Read after the wait, so that the slots reflect the actions offered on this turn.
    const std::vector<SlotAtalho> slots = Atalhos::slots_combate(motor::ler_dic(ui->batalha, "acoes"));
    const SlotAtalho* slot = nullptr;
    for (const SlotAtalho& s : slots)
        if (s.indice == indice) slot = &s;
    if (!slot || !slot->disponivel)
        co_return "o espaço " + argumentos[0] + " não tem ação disponível" +
            (slot && !slot->motivo.empty() ? " (" + slot->motivo + ")" : "");
    const SlotAtalho escolhido = *slot;
    cena->hud->atalho_combate.emitir(escolhido);
    // O pedido sai (a barra trava) e a rodada é mostrada até a barra soltar ou o desfecho abrir.
    limite = arv->tempo() + ESPERA_PEDIDO;
    while (!ui->bloqueado && !cena->desfecho->aberto() && arv->tempo() < limite)
        co_await motor::proximo_quadro();
    // Neither a locked bar nor an outcome within the limit means that no request was seen to
    // leave; the interface's own error text is preferred when there is one.
    if (!ui->bloqueado && !cena->desfecho->aberto()) {
        const std::string erro = ui->texto_erro();
        co_return erro.empty() ? "o espaço " + argumentos[0] + " não mandou nada ao servidor" : erro;
    }
    while (ui->bloqueado && luta->em_luta && !cena->desfecho->aberto()) co_await motor::proximo_quadro();
    // Once the bar has unlocked, text left in the error field means refusal, unless the outcome is
    // open, which counts as a finished round.
    const std::string erro = ui->texto_erro();
    if (!erro.empty() && !cena->desfecho->aberto()) co_return "o servidor recusou: " + erro;
    co_return std::string();
}

}  // namespace ididu
