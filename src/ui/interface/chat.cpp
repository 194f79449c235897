// ChatUi: montagem, redesenho pelo estado do serviço, linhas em trechos de texto puro, envio com a
// entrada só de leitura enquanto viaja, silêncio do Discord, abas, foco e minimizar.
#include "src/ui/interface/chat.hpp"

#include "motor/dados/utf8.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rotulo.hpp"
#include "motor/ui/texto_rico.hpp"
#include "src/servicos/chat_taverna.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

#include <memory>
#include <utility>

namespace ididu {

using motor::ler_texto;

namespace {

using motor::Vetor2;

constexpr int SEPARACAO = 4;
constexpr int SEPARACAO_ENTRADA = 6;
constexpr int TAMANHO_ABA = 13;
constexpr float ALTURA_ABA = 26;
constexpr int TAMANHO_PONTO = 14;
constexpr int TAMANHO_PEQUENO = 12;
constexpr int TAMANHO_LISTA = 14;
constexpr int TAMANHO_MOTIVO = 13;
constexpr float LARGURA_TEXTO = 306;
constexpr float ALTURA_LISTA = 80;
constexpr float LARGURA_CONTADOR = 52;
// Used until a service is linked, both for the field's maximum and for the counter.
constexpr int64_t LIMITE_SEM_SERVICO = 400;
constexpr std::string_view DICA_DISCORD = " mensagens do Discord (a mesma preferência do site)";

motor::Botao* botao_pequeno(motor::Controle* pai, const char* nome, std::string texto, std::string dica) {
    auto* b = pai->criar_filho<motor::Botao>(nome, std::move(texto));
    b->definir_variacao_tipo("BotaoDiscreto");
    b->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_PEQUENO);
    // Without focus of their own, these buttons don't take the keyboard from the message field
    // when clicked.
    b->definir_modo_foco(motor::ModoFoco::NENHUM);
    b->definir_dica(std::move(dica));
    return b;
}

// Created empty and hidden; whoever sets the text must also set the visibility, as _redesenhar()
// and mostrar_erro() do.
motor::Rotulo* aviso(motor::Controle* pai, const char* nome, const char* variacao) {
    auto* r = pai->adicionar_filho(U::texto("", variacao, LARGURA_TEXTO));
    r->definir_nome(nome);
    r->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_MOTIVO);
    r->esconder();
    return r;
}

}  // namespace

ChatUi::ChatUi() : motor::ConteinerPainel("Chat") {
    definir_variacao_tipo("PainelHud");
    definir_tamanho_minimo(Vetor2(LARGURA, ALTURA));
    definir_filtro_mouse(motor::FiltroMouse::PARAR);
    // The widgets are built in the constructor, so the other methods can use them without
    // checking, before or after ligar().
    _montar();
}

void ChatUi::_montar() {
    auto* coluna = criar_filho<motor::CaixaVertical>("Coluna");
    coluna->definir_separacao(SEPARACAO);

    auto* topo = coluna->criar_filho<motor::CaixaHorizontal>("Topo");
    topo->definir_separacao(SEPARACAO);
    // The shared group makes the two tab buttons exclusive. mostrar_aba() also sets both states
    // itself, because tabs can change from code as well, as focar() does.
    auto grupo = std::make_shared<motor::GrupoBotoes>();
    auto aba_botao = [&](const char* nome, const char* texto, const char* qual) {
        auto* b = topo->criar_filho<motor::Botao>(nome, texto);
        b->definir_alternavel(true);
        b->definir_grupo(grupo);
        b->definir_modo_foco(motor::ModoFoco::NENHUM);
        b->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_ABA);
        b->definir_tamanho_minimo(Vetor2(0, ALTURA_ABA));
        // The click handler keeps the raw `qual` pointer, so the argument must live as long as the
        // button. The string literals passed below do.
        b->pressionado.conectar(this, [this, qual] { mostrar_aba(qual); });
        return b;
    };
    aba_taverna = aba_botao("AbaTaverna", "Taverna", "taverna");
    aba_sistema = aba_botao("AbaSistema", "Sistema", "sistema");
    // Pressed without the signal, so mostrar_aba() doesn't run while the panel is half built.
    aba_taverna->definir_pressionado_sem_sinal(true);
    auto* espaco = topo->criar_filho<motor::Controle>("Espaco");
    // This invisible child takes up the spare width and pushes the bridge dot and the buttons to
    // the right end.
    espaco->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    espaco->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    ponte = topo->criar_filho<motor::Rotulo>("Ponte", "•");
    ponte->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_PONTO);
    ponte->sobrepor_cor("cor_fonte", Tema::MUDO);
    ponte->definir_filtro_mouse(motor::FiltroMouse::PASSAR);
    ponte->definir_dica("Ponte com o Discord");
    ponte->definir_alinhamento_v(motor::Alinhamento::CENTRO);
    botao_discord = botao_pequeno(topo, "Discord", "Silenciar Discord",
                                  "Silenciar mensagens do Discord (a mesma preferência do site)");
    botao_discord->pressionado.conectar(this, [this] { iniciar(_alternar_discord()); });
    botao_minimizar = botao_pequeno(topo, "Minimizar", "–", "Minimizar o chat");
    botao_minimizar->definir_tamanho_minimo(Vetor2(26, 26));
    botao_minimizar->pressionado.conectar(this, [this] { minimizar(!minimizado); });

    auto* corpo = coluna->criar_filho<motor::CaixaVertical>("Corpo");
    // Everything below the tab row goes inside this container, so minimizar() can hide it with one
    // call.
    _corpo = corpo;
    corpo->definir_separacao(SEPARACAO);
    corpo->definir_flags_v(motor::TAMANHO_EXPANDIR_PREENCHER);
    botao_anteriores =
        botao_pequeno(corpo, "Anteriores", "ver anteriores", "Carregar mensagens mais antigas");
    botao_anteriores->definir_flags_h(motor::TAMANHO_ENCOLHER_CENTRO);
    botao_anteriores->pressionado.conectar(this, [this] {
        // The service is passed as a parameter and not captured: parameters are copied into the
        // coroutine frame, while a capture would live in the temporary lambda, which is destroyed
        // before the coroutine resumes.
        if (logica) iniciar([](ChatTaverna* c) -> motor::Tarefa<void> { co_await c->anteriores(); }(logica));
    });
    lista = corpo->criar_filho<motor::TextoRico>("Lista");
    lista->definir_rolar_seguindo(true);
    lista->definir_selecionavel(true);
    lista->definir_flags_v(motor::TAMANHO_EXPANDIR_PREENCHER);
    lista->definir_tamanho_minimo(Vetor2(LARGURA_TEXTO, ALTURA_LISTA));
    lista->sobrepor_tamanho_fonte("tamanho_fonte_normal", TAMANHO_LISTA);
    lista->sobrepor_tamanho_fonte("tamanho_fonte_italica", TAMANHO_LISTA);
    motivo = aviso(corpo, "Motivo", "Mudo");
    erro = aviso(corpo, "Erro", "Erro");

    auto* linha = corpo->criar_filho<motor::CaixaHorizontal>("LinhaEntrada");
    linha->definir_separacao(SEPARACAO_ENTRADA);
    entrada = linha->criar_filho<motor::CampoTexto>("Entrada");
    entrada->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    entrada->definir_placeholder("Enter para falar na Taverna…");
    entrada->definir_maximo_caracteres(int(LIMITE_SEM_SERVICO));
    entrada->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_LISTA);
    entrada->definir_modo_foco(motor::ModoFoco::CLIQUE);
    entrada->texto_mudou.conectar(this, [this](const std::string&) { _contar(); });
    entrada->enviado.conectar(this, [this](const std::string& t) {
        const std::string limpo = motor::aparar(t);
        // Enter on blank text leaves the chat instead of sending, so the same key can open and
        // close the conversation.
        if (limpo.empty()) {
            entrada->soltar_foco();
            return;
        }
        // Emitted before the service test, so listeners hear the request even when there is no
        // service to carry it.
        pediu_envio.emitir(limpo);
        if (!logica) return;
        iniciar(_enviar(limpo));
    });
    contador = linha->adicionar_filho(U::texto("", "Mudo"));
    contador->definir_nome("Contador");
    contador->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_PEQUENO);
    contador->definir_tamanho_minimo(Vetor2(LARGURA_CONTADOR, 0));
    contador->definir_alinhamento_h(motor::Alinhamento::FIM);
    contador->definir_alinhamento_v(motor::Alinhamento::CENTRO);

    // These two come last because they touch the field, counter, list and notices created above.
    _contar();
    _redesenhar();
}

// Switches to another service, or to none with null. The pointer is raw and not owned: the service
// must stay alive until ligar() replaces it.
void ChatUi::ligar(ChatTaverna* nova) {
    logica = nova;
    // The four connection handles are emptied before the null test, so unlinking leaves none from
    // the previous service.
    _mudou = {};
    _sistema_mudou = {};
    _recusado = {};
    _enviada = {};
    if (logica) {
        _mudou = logica->mudou.conectar(this, [this] { _redesenhar(); });
        _sistema_mudou = logica->sistema_mudou.conectar(this, [this] {
            // Counts just what arrives while the other tab is showing; mostrar_aba() zeroes it
            // when the system tab opens.
            if (aba != "sistema") ++_nao_lidas_sistema;
            _redesenhar();
        });
        _recusado = logica->envio_recusado.conectar(this, [this](const std::string& m) { mostrar_erro(m); });
        // A delivered message clears the error left by an earlier refusal.
        _enviada = logica->enviada.conectar(this, [this] { mostrar_erro(""); });
    }
    _redesenhar();
}

int64_t ChatUi::_limite() const {
    return logica ? logica->limite_caracteres : LIMITE_SEM_SERVICO;
}

// The limit belongs to the service and may change when another is linked, so the field's maximum
// is renewed on each count.
void ChatUi::_contar() {
    const int64_t limite = _limite();
    entrada->definir_maximo_caracteres(int(limite));
    // Counted in characters, not bytes: "ação" is 4 characters but 6 bytes in UTF-8. The number
    // turns red on reaching the limit, not just past it.
    const auto n = int64_t(motor::contar_caracteres(entrada->texto()));
    contador->definir_texto(std::to_string(n) + "/" + std::to_string(limite));
    contador->sobrepor_cor("cor_fonte", n >= limite ? Tema::ERRO : Tema::MUDO);
}

// Rebuilds the list and refreshes the controls from the current state of the service, instead of
// applying changes one by one. That is why handlers can call it after any change without saying
// what changed.
void ChatUi::_redesenhar() {
    if (!lista) return;
    lista->limpar();
    // False when there is no service, so the expressions below that test `disponivel` first can
    // read `logica` safely.
    const bool disponivel = logica && logica->disponivel();
    aba_sistema->definir_texto(_nao_lidas_sistema > 0 ? "Sistema (" + std::to_string(_nao_lidas_sistema) + ")"
                                                      : "Sistema");
    // Older messages are offered once the first load has brought something and the service hasn't
    // reported reaching the oldest one.
    botao_anteriores->definir_visivel(aba == "taverna" && disponivel && logica->carregada &&
                                      !logica->mensagens.empty() && !logica->sem_mais_antigas);
    // The system tab is tested before availability, so game notices can still be read on a server
    // without the tavern.
    if (aba == "sistema")
        _linhas_sistema();
    else if (!disponivel)
        lista->adicionar_texto("A Taverna dd Ididu não está disponível neste servidor.", Tema::MUDO);
    else
        _linhas_taverna();

    const bool pode = disponivel && logica->pode_enviar;
    entrada->definir_editavel(pode);
    entrada->definir_placeholder(pode          ? "Enter para falar na Taverna…"
                                 : !disponivel ? "A Taverna não existe neste servidor."
                                               : "Só leitura nesta conta.");
    // The reason is taken from the service just when writing is blocked, and shown on the tavern
    // tab alone.
    const std::string m = (logica && !pode) ? logica->motivo : "";
    motivo->definir_texto(m);
    motivo->definir_visivel(aba == "taverna" && !m.empty());

    if (logica) {
        const bool silencio = logica->silenciar_discord;
        botao_discord->definir_texto(silencio ? "Mostrar Discord" : "Silenciar Discord");
        botao_discord->definir_dica(std::string(silencio ? "Mostrar" : "Silenciar") +
                                    std::string(DICA_DISCORD));
        botao_discord->definir_visivel(disponivel);
        const std::string estado = ler_texto(logica->ponte, "estado");
        // Gold is the in-between colour, for a state that is neither connected nor one of the two
        // failures.
        motor::Cor cor = Tema::DOURADO;
        if (estado == "connected")
            cor = Tema::SUCESSO;
        else if (estado == "unavailable" || estado == "off")
            cor = Tema::ERRO;
        ponte->sobrepor_cor("cor_fonte", cor);
        const std::string rotulo = ler_texto(logica->ponte, "rotulo", "Ponte com o Discord");
        ponte->definir_dica(rotulo + "\n" + ler_texto(logica->ponte, "texto"));
    }
    _contar();
}

// Reads `logica` without a test; _redesenhar() calls it just when the service exists and is
// available.
void ChatUi::_linhas_taverna() {
    if (logica->mensagens.empty()) {
        // An empty list has two meanings: loaded with nobody talking, or still loading.
        lista->adicionar_texto(logica->carregada ? "Ninguém falou ainda. A primeira palavra é sua."
                                                 : "Abrindo a Taverna dd Ididu…",
                               Tema::MUDO);
        return;
    }
    bool primeira = true;
    for (const Valor& m : logica->mensagens) {
        const LinhaExibida l = ChatTaverna::linha(m);
        // The break goes before each message except the first, so the list doesn't end in a blank
        // line.
        if (!primeira) lista->nova_linha();
        primeira = false;
        lista->adicionar_texto(l.hora + " ", Tema::MUDO);
        // A message flagged both as Discord and as system gets the Discord tag alone.
        if (l.discord)
            lista->adicionar_texto("[Discord] ", COR_DISCORD);
        else if (l.sistema)
            lista->adicionar_texto("[Dorev] ", COR_SISTEMA);
        lista->adicionar_texto(l.autor, l.propria ? COR_PROPRIA : COR_AUTOR);
        lista->adicionar_texto(": ");
        if (l.removida) {
            lista->adicionar_texto(l.texto, Tema::MUDO, true);
            // A removed message ends here, so it never carries the "(editada)" mark.
            continue;
        }
        lista->adicionar_texto(l.texto);
        if (l.editada) lista->adicionar_texto(" (editada)", Tema::MUDO);
    }
}

void ChatUi::_linhas_sistema() {
    // Unlike the tavern list, this one must accept a null service, because the system tab is drawn
    // without checking for one.
    if (!logica || logica->sistema.empty()) {
        lista->adicionar_texto("Os avisos do jogo (novo dia, recompensas, erros) aparecem aqui.", Tema::MUDO);
        return;
    }
    bool primeira = true;
    for (const LinhaSistema& l : logica->sistema) {
        if (!primeira) lista->nova_linha();
        primeira = false;
        lista->adicionar_texto(l.hora + " ", Tema::MUDO);
        lista->adicionar_texto(l.texto, l.erro ? Tema::ERRO : Tema::SUCESSO);
    }
}

// Takes the text by value so the coroutine frame owns it; the caller's string is gone by the time
// the answer arrives.
motor::Tarefa<void> ChatUi::_enviar(std::string texto) {
    // Remembers which service got the message. `logica` can change during the wait, and an answer
    // from the old service must not alter the field of the new one.
    ChatTaverna* servico = logica;
    entrada->definir_editavel(false);
    const Envelope e = co_await servico->enviar(texto);
    // Desligado do serviço durante o envio: volta ao estado sem serviço.
    if (logica != servico) {
        _redesenhar();
        co_return;
    }
    // While the history hasn't loaded, pode_enviar is not consulted and the field is unlocked
    // anyway.
    entrada->definir_editavel(!servico->carregada || servico->pode_enviar);
    if (e.ok) {
        // The text is erased on success alone. On failure it stays, with the cursor at the end,
        // ready to be corrected or sent again.
        entrada->definir_texto("");
        _contar();
        entrada->soltar_foco();
    } else {
        entrada->pegar_foco();
        entrada->cursor_no_fim();
    }
}

motor::Tarefa<void> ChatUi::_alternar_discord() {
    if (!logica) co_return;
    ChatTaverna* servico = logica;
    // Disabled for the whole wait, so a second click can't start another toggle from the same old
    // value.
    botao_discord->definir_desabilitado(true);
    co_await servico->alternar_discord(!servico->silenciar_discord);
    botao_discord->definir_desabilitado(false);
    // Reads `logica` afresh, so the label matches whichever service is linked when the answer
    // comes.
    _redesenhar();
}

bool ChatUi::visivel_para_consulta() const {
    return visivel_na_tela() && !minimizado;
}

void ChatUi::mostrar_aba(const std::string& qual) {
    // Any name other than "sistema" falls back to the tavern, so `aba` holds one of two values and
    // the comparisons elsewhere need no third case.
    aba = qual == "sistema" ? "sistema" : "taverna";
    // Zeroed before _redesenhar(), which writes the count in the tab's label.
    if (aba == "sistema") _nao_lidas_sistema = 0;
    // Set without the signal, because the buttons' signal calls this very method.
    aba_taverna->definir_pressionado_sem_sinal(aba == "taverna");
    aba_sistema->definir_pressionado_sem_sinal(aba == "sistema");
    _redesenhar();
}

void ChatUi::minimizar(bool sim) {
    minimizado = sim;
    _corpo->definir_visivel(!sim);
    botao_minimizar->definir_texto(sim ? "+" : "–");
    botao_minimizar->definir_dica(sim ? "Abrir o chat" : "Minimizar o chat");
    // A height of 0 stops the panel from reserving its full height, with just the tab row still
    // showing.
    const Vetor2 t(LARGURA, sim ? 0 : ALTURA);
    definir_tamanho_minimo(t);
    definir_tamanho(t);
    // The field is about to be out of sight; if it kept the focus, digitando() would go on
    // answering true and keys would land in it.
    if (sim) soltar_foco();
}

// Expands and switches tab first, since the field sits inside the body that minimizing hides. If
// the account can't write, the service's reason is shown as an error instead of giving focus.
void ChatUi::focar() {
    if (minimizado) minimizar(false);
    if (aba != "taverna") mostrar_aba("taverna");
    if (entrada->editavel()) {
        entrada->pegar_foco();
        return;
    }
    if (logica && !logica->motivo.empty()) mostrar_erro(logica->motivo);
}

bool ChatUi::digitando() const {
    return entrada->tem_foco();
}

// Acts on the message field, not on the panel, and does nothing when the focus is elsewhere.
void ChatUi::soltar_foco() {
    if (entrada->tem_foco()) entrada->soltar_foco();
}

// An empty text hides the notice, which is how a delivered message clears it.
void ChatUi::mostrar_erro(const std::string& texto) {
    erro->definir_texto(texto);
    erro->definir_visivel(!texto.empty());
}

std::string ChatUi::texto_da_lista() const {
    return lista->texto_simples();
}

}  // namespace ididu
