// JanelaCorreio: os três modos, cada um esvaziando a área e a enchendo de novo, e as operações do
// serviço com as suas mensagens na linha de estado.
#include "src/ui/interface/janelas/janela_correio.hpp"

#include "motor/dados/utf8.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/editor_texto.hpp"
#include "motor/ui/rotulo.hpp"
#include "motor/ui/texto_rico.hpp"
#include "src/servicos/correio.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace ididu {

using motor::ler_bool;
using motor::ler_inteiro;
using motor::ler_texto;
using motor::Valor;
using motor::Vetor2;

namespace {

// Runs the mailbox as three screens, list, reader and composer, that take turns in the same
// `area`. Buttons start coroutines that await the Correio service, which keeps the results
// (mensagens, aberta, destinatarios) for the window to read afterwards. Each screen sets `modo`
// and calls _esvaziar() before it fills the area. Loading the list, opening a message and
// searching test `modo` again after the wait, so a late answer is not drawn over another screen.
// Failures go to the status line.
constexpr int SEPARACAO_TOPO = 8;
constexpr float LARGURA_ESTADO = 360;
constexpr int SEPARACAO_AREA = 6;
constexpr int SEPARACAO_LINHA = 8;
constexpr float LARGURA_MENSAGEM = 420;
constexpr float ALTURA_TEXTO = 200;
constexpr int SEPARACAO_BUSCA = 6;
constexpr int MAXIMO_ASSUNTO = 255;
constexpr float ALTURA_EDITOR = 150;
constexpr float LARGURA_ENVIAR = 120;

// Only 1 is singular, so zero takes the "s" too: "0 não lidas", "1 não lida", "2 não lidas".
std::string plural(int64_t n) {
    return n == 1 ? "" : "s";
}

// `anterior`/`proxima`: valem só números acima de 0.
int64_t vizinha(const Valor& m, std::string_view chave) {
    const Valor* v = motor::membro(m, chave);
    // A missing member, a null or a text counts as no neighbour, as does a negative number. All of
    // them become 0, the value that disables the button in the reader.
    if (!v || !v->is_number()) return 0;
    const int64_t id = ler_inteiro(*v, 0);
    return id > 0 ? id : 0;
}

}  // namespace

// The width asked for here also sets that of paragrafo(): 640 - 60 = 580.
JanelaCorreio::JanelaCorreio() : Janela("correio", "Correio", "abrir_correio", Vetor2(640, 560)) {}

// Looked up at each use because `hud` is assigned from outside after construction. Null means that
// there is no HUD or that it has no mail service.
Correio* JanelaCorreio::_correio() const {
    return hud ? hud->correio.get() : nullptr;
}

// The row of buttons and the status line are created once and survive every change of screen; only
// the contents of `area` are replaced.
void JanelaCorreio::_montar() {
    auto* topo = corpo()->criar_filho<motor::CaixaHorizontal>("Topo");
    topo->definir_separacao(SEPARACAO_TOPO);
    auto caixa = U::botao("Caixa de entrada");
    caixa->definir_nome("CaixaDeEntrada");
    topo->adicionar_filho(std::move(caixa))->pressionado.conectar(this, [this] { mostrar_lista(); });
    auto escrever = U::botao("Escrever", true);
    escrever->definir_nome("Escrever");
    topo->adicionar_filho(std::move(escrever))->pressionado.conectar(this, [this] {
        mostrar_escrever(Valor::object());
    });
    auto e = U::texto("", "Mudo", LARGURA_ESTADO);
    e->definir_nome("Estado");
    e->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    estado = topo->adicionar_filho(std::move(e));
    area = corpo()->criar_filho<motor::CaixaVertical>("Area");
    area->definir_separacao(SEPARACAO_AREA);
    area->definir_flags_v(motor::TAMANHO_EXPANDIR_PREENCHER);
}

// Sets the style at every call, so an ordinary message after an error does not stay in the error
// style.
void JanelaCorreio::_estado(const std::string& texto, bool erro) {
    estado->definir_texto(texto);
    estado->definir_variacao_tipo(erro ? "Erro" : "Mudo");
}

void JanelaCorreio::_esvaziar() {
    U::limpar(area);
    // These point to children of `area` that have just been removed. Nulling them in the same step
    // lets _contar(), _linha_destino() and the coroutines find out that the composer is gone
    // instead of using a dead control.
    campo_busca = campo_assunto = nullptr;
    campo_texto = nullptr;
    contador = nullptr;
    resultados = nullptr;
    rotulo_destino = nullptr;
}

void JanelaCorreio::ao_abrir() {
    Correio* c = _correio();
    if (!c) return;
    if (!c->disponivel()) {
        _esvaziar();
        area->adicionar_filho(paragrafo("O Correio ainda não existe neste servidor. Use o site.", "Mudo"))
            ->definir_nome("Indisponivel");
        return;
    }
    // Only the list is read again on opening. A message being read or a draft being written stays
    // as it was when the window was closed.
    if (modo == "lista") mostrar_lista();
}

// --- lista ---

void JanelaCorreio::mostrar_lista() {
    iniciar(_lista(""));
}

// `depois` is the status text to show once the list has loaded; empty means the message counts. It
// is taken by value because the coroutine is suspended and may outlive the caller's string.
motor::Tarefa<void> JanelaCorreio::_lista(std::string depois) {
    Correio* c = _correio();
    modo = "lista";
    _esvaziar();
    // The new rows start unticked, so an id left here would be deleted later without any visible
    // mark.
    marcadas.clear();
    if (!c) co_return;
    _estado("Lendo a caixa de entrada…");
    Envelope e = co_await c->carregar();
    // The user may have opened a message or the composer during the wait; the area then belongs to
    // that screen.
    if (modo != "lista") co_return;
    if (!e.ok) {
        _estado(e.mensagem(), true);
        co_return;
    }
    char t[200];
    // O plural de "mensagem" é "mensagens", não um "s" colado.
    std::snprintf(t, sizeof t, "%lld %s · %lld não lida%s · limite %lld", static_cast<long long>(c->total),
                  c->total == 1 ? "mensagem" : "mensagens", static_cast<long long>(c->nao_lidas),
                  plural(c->nao_lidas).c_str(), static_cast<long long>(c->limite));
    _estado(depois.empty() ? t : depois);
    auto* lista = rolagem(area);
    // Anything that is not an array is treated as an empty mailbox, so the loop below runs only
    // over a real list.
    if (!c->mensagens.is_array() || c->mensagens.empty()) {
        lista->adicionar_filho(paragrafo("Sua caixa de entrada está vazia.", "Mudo"))->definir_nome("Vazia");
    } else {
        for (const Valor& m : c->mensagens) {
            const int64_t id = ler_inteiro(m, "id", 0);
            const std::string sid = std::to_string(id);
            auto* linha = lista->criar_filho<motor::CaixaHorizontal>("Linha_" + sid);
            linha->definir_separacao(SEPARACAO_LINHA);
            auto* marcar = linha->criar_filho<motor::CaixaMarcar>("Marcar_" + sid);
            marcar->definir_modo_foco(motor::ModoFoco::NENHUM);
            // Captures the id and not `m`, which is a reference into the service's list and is
            // only meant for this turn of the loop.
            marcar->alternado.conectar(this, [this, id](bool sim) {
                if (sim) {
                    marcadas[id] = true;
                } else {
                    // Erasing instead of storing false keeps the rule the footer relies on: every
                    // key is a ticked message, and an empty map means that none is.
                    marcadas.erase(id);
                }
            });
            // A message without the "lida" member counts as unread and gets the dot and the golden
            // colour.
            const bool nao_lida = !ler_bool(m, "lida", false);
            std::string texto = nao_lida ? "• " : "";
            texto +=
                Correio::remetente(m) + " — " + ler_texto(m, "assunto") + " · " + ler_texto(m, "enviada_em");
            auto b = U::botao(texto);
            b->definir_nome("Mensagem_" + sid);
            b->definir_alinhamento(motor::Alinhamento::INICIO);
            b->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
            b->definir_tamanho_minimo(Vetor2(LARGURA_MENSAGEM, U::ALTURA_BOTAO));
            if (nao_lida) b->sobrepor_cor("cor_fonte", Tema::DOURADO_CLARO);
            linha->adicionar_filho(std::move(b))->pressionado.conectar(this, [this, id] {
                mostrar_mensagem(id);
            });
        }
    }
    auto* rodape = area->criar_filho<motor::CaixaHorizontal>("Rodape");
    auto apagar = U::botao("Apagar marcadas");
    apagar->definir_nome("ApagarMarcadas");
    rodape->adicionar_filho(std::move(apagar))->pressionado.conectar(this, [this] {
        if (marcadas.empty()) {
            _estado("Marque ao menos uma mensagem para apagar.", true);
            return;
        }
        // The ids are copied out, so ticking or clearing boxes while the request is under way does
        // not change what is deleted.
        std::vector<int64_t> ids;
        for (const auto& [id, sim] : marcadas) ids.push_back(id);
        iniciar(_apagar(std::move(ids), "Mensagens apagadas."));
    });
}

// Serves both the footer of the list and the button of the reader. Success goes on to _lista(),
// which reads the mailbox again and shows `depois`; failure leaves the screen and the ticks in
// place for another attempt.
motor::Tarefa<void> JanelaCorreio::_apagar(std::vector<int64_t> ids, std::string depois) {
    Correio* c = _correio();
    if (!c) co_return;
    Envelope e = co_await c->apagar(std::move(ids));
    if (!e.ok) {
        _estado(e.mensagem(), true);
        co_return;
    }
    co_await _lista(std::move(depois));
}

// --- leitura ---

void JanelaCorreio::mostrar_mensagem(int64_t id) {
    iniciar(_ler(id));
}

motor::Tarefa<void> JanelaCorreio::_ler(int64_t id) {
    Correio* c = _correio();
    modo = "ler";
    _esvaziar();
    if (!c) co_return;
    _estado("Abrindo a mensagem…");
    // The envelope only tells whether it worked; the message itself is read from c->aberta by
    // _desenhar_mensagem().
    Envelope e = co_await c->abrir(id);
    if (modo != "ler") co_return;
    if (!e.ok) {
        _estado(e.mensagem(), true);
        co_return;
    }
    _estado("");
    _desenhar_mensagem();
}

void JanelaCorreio::_desenhar_mensagem() {
    // Not tested for null here: the only caller is _ler(), which has already found the service and
    // opened the message.
    Correio* c = _correio();
    // A copy, because the reply handler below keeps the message and c->aberta can be another one
    // after the next opening.
    const Valor m = c->aberta;
    const int64_t id = ler_inteiro(m, "id", 0);
    area->adicionar_filho(linha_valor("De", Correio::remetente(m), true))->definir_nome("De");
    area->adicionar_filho(linha_valor("Assunto", ler_texto(m, "assunto")))->definir_nome("Assunto");
    area->adicionar_filho(linha_valor("Enviada em", ler_texto(m, "enviada_em")))->definir_nome("EnviadaEm");
    // Texto do servidor como está: o texto rico não interpreta marcação nenhuma.
    auto* texto = area->criar_filho<motor::TextoRico>("Texto");
    texto->adicionar_texto(ler_texto(m, "texto"));
    texto->definir_selecionavel(true);
    texto->definir_flags_v(motor::TAMANHO_EXPANDIR_PREENCHER);
    texto->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    texto->definir_tamanho_minimo(Vetor2(0, ALTURA_TEXTO));

    auto* botoes = area->criar_filho<motor::CaixaHorizontal>("Botoes");
    botoes->definir_separacao(SEPARACAO_LINHA);
    auto responder = U::botao("Responder", true);
    responder->definir_nome("Responder");
    // Without the "pode_responder" member the reply stays disabled, with a hint that says why.
    if (!ler_bool(m, "pode_responder", false)) {
        responder->definir_desabilitado(true);
        responder->definir_dica("Mensagens do sistema não têm resposta.");
    }
    botoes->adicionar_filho(std::move(responder))->pressionado.conectar(this, [this, m, id] {
        const RespostaCorreio r = Correio::resposta(m);
        // Passes the id of the original along with the prepared fields, so that the composer can
        // send the new message as its answer.
        mostrar_escrever(
            Valor{{"para", r.para}, {"nome", r.nome}, {"assunto", r.assunto}, {"texto", r.texto}}, id);
    });
    auto nao_lida = U::botao("Marcar como não lida");
    nao_lida->definir_nome("NaoLida");
    botoes->adicionar_filho(std::move(nao_lida))->pressionado.conectar(this, [this, id] {
        iniciar(_marcar_nao_lida(id));
    });
    auto apagar = U::botao("Apagar");
    apagar->definir_nome("Apagar");
    botoes->adicionar_filho(std::move(apagar))->pressionado.conectar(this, [this, id] {
        iniciar(_apagar({id}, "Mensagem apagada."));
    });
    // Writing out the tuple type in the first entry gives the braced list its element type; the
    // second entry is converted to it.
    for (const auto& [chave, rotulo, no] : {std::tuple<std::string_view, std::string_view, std::string_view>{
                                                "anterior", "‹ Anterior", "Anterior"},
                                            {"proxima", "Próxima ›", "Proxima"}}) {
        const int64_t outra = vizinha(m, chave);
        auto b = U::botao(std::string(rotulo));
        b->definir_nome(std::string(no));
        b->definir_desabilitado(outra == 0);
        botoes->adicionar_filho(std::move(b))->pressionado.conectar(this, [this, outra] {
            // Tests again what the disabled state already expresses, so id 0 is never requested
            // from here.
            if (outra > 0) mostrar_mensagem(outra);
        });
    }
}

// Stays on the open message and changes only the status line; the list shows the new state when it
// is next read.
motor::Tarefa<void> JanelaCorreio::_marcar_nao_lida(int64_t id) {
    Correio* c = _correio();
    if (!c) co_return;
    Envelope e = co_await c->marcar(id, false);
    if (e.ok) {
        _estado("Marcada como não lida.");
    } else {
        _estado(e.mensagem(), true);
    }
}

// --- compositor ---

void JanelaCorreio::mostrar_escrever(const Valor& base, int64_t resposta_de) {
    modo = "escrever";
    // Replaced each time the composer opens, and kept until _enviar() hands it to the service.
    responde_a = resposta_de;
    const int64_t para = ler_inteiro(base, "para", 0);
    // "id" is present only when there is a recipient. _linha_destino() and _enviar() test for that
    // member, so an object with id 0 would pass for a chosen recipient.
    destino = para > 0 ? Valor{{"id", para}, {"nome", ler_texto(base, "nome")}} : Valor::object();
    _esvaziar();
    _estado("");

    auto* busca = area->criar_filho<motor::CaixaHorizontal>("LinhaBusca");
    busca->definir_separacao(SEPARACAO_BUSCA);
    campo_busca = busca->criar_filho<motor::CampoTexto>("Busca");
    campo_busca->definir_placeholder("Nome do destinatário (2 letras ou mais)");
    campo_busca->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    campo_busca->definir_esc_solta_foco(true);
    campo_busca->enviado.conectar(this, [this](const std::string&) { iniciar(_buscar()); });
    auto buscar = U::botao("Buscar");
    buscar->definir_nome("Buscar");
    busca->adicionar_filho(std::move(buscar))->pressionado.conectar(this, [this] { iniciar(_buscar()); });

    auto d = U::texto("", "Valor");
    d->definir_nome("Destino");
    rotulo_destino = area->adicionar_filho(std::move(d));
    // The label has to exist first, otherwise the call returns without writing anything.
    _linha_destino();
    resultados = area->criar_filho<motor::CaixaVertical>("Resultados");

    campo_assunto = area->criar_filho<motor::CampoTexto>("Assunto");
    campo_assunto->definir_placeholder("Assunto");
    campo_assunto->definir_maximo_caracteres(MAXIMO_ASSUNTO);
    campo_assunto->definir_esc_solta_foco(true);
    campo_assunto->definir_texto(ler_texto(base, "assunto"));

    campo_texto = area->criar_filho<motor::EditorTexto>("Texto");
    campo_texto->definir_placeholder("Sua mensagem");
    campo_texto->definir_quebra(true);
    campo_texto->definir_flags_v(motor::TAMANHO_EXPANDIR_PREENCHER);
    campo_texto->definir_tamanho_minimo(Vetor2(0, ALTURA_EDITOR));
    // The prepared text goes in before the signal is connected and before the counter exists, so
    // the _contar() at the end of this method gives the first count.
    campo_texto->definir_texto(ler_texto(base, "texto"));
    campo_texto->texto_mudou.conectar(this, [this](const std::string&) { _contar(); });

    auto* rodape = area->criar_filho<motor::CaixaHorizontal>("Rodape");
    rodape->definir_separacao(SEPARACAO_LINHA);
    auto cont = U::texto("", "Mudo");
    cont->definir_nome("Contador");
    cont->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    contador = rodape->adicionar_filho(std::move(cont));
    auto enviar = U::botao("Enviar", true, LARGURA_ENVIAR);
    enviar->definir_nome("Enviar");
    rodape->adicionar_filho(std::move(enviar))->pressionado.conectar(this, [this] { iniciar(_enviar()); });
    _contar();
}

void JanelaCorreio::_linha_destino() {
    if (!rotulo_destino) return;
    const std::string nome = ler_texto(destino, "nome");
    rotulo_destino->definir_texto(destino.contains("id") ? "Para: " + nome
                                                         : "Para: (busque e escolha o destinatário)");
}

void JanelaCorreio::_contar() {
    if (!contador || !campo_texto) return;
    Correio* c = _correio();
    // Uses the limit known to the service, or the default one when there is no service.
    const int64_t limite = c ? c->tamanho_maximo : TAMANHO_PADRAO;
    // Counts characters, not bytes: "ação" is 4 characters but 6 bytes in UTF-8.
    const auto n = static_cast<int64_t>(motor::contar_caracteres(campo_texto->texto()));
    char t[200];
    std::snprintf(t, sizeof t, "%lld/%lld caracteres%s", static_cast<long long>(n),
                  static_cast<long long>(limite),
                  n > limite ? " — o que passar será cortado pelo servidor, como no site" : "");
    contador->definir_texto(t);
    contador->definir_variacao_tipo(n > limite ? "Erro" : "Mudo");
}

motor::Tarefa<void> JanelaCorreio::_buscar() {
    Correio* c = _correio();
    if (!c || !resultados || !campo_busca) co_return;
    // Clears the old results before the wait, so a recipient from the previous search cannot be
    // picked while the new one is running.
    U::limpar(resultados);
    Envelope e = co_await c->buscar(campo_busca->texto());
    // The composer may have been emptied during the wait, which leaves `resultados` null; the
    // buttons would have nowhere to go.
    if (modo != "escrever" || !resultados) co_return;
    if (!e.ok) {
        _estado(e.mensagem(), true);
        co_return;
    }
    if (!c->destinatarios.is_array() || c->destinatarios.empty()) {
        _estado("Ninguém encontrado com esse nome.", true);
        co_return;
    }
    _estado("");
    for (const Valor& d : c->destinatarios) {
        const int64_t id = ler_inteiro(d, "id", 0);
        const std::string nome = ler_texto(d, "nome");
        const Valor* aviso = motor::membro(d, "aviso");
        // Only a text counts as a notice; a missing member, a null or another type becomes empty,
        // and then no notice is shown.
        const std::string texto_aviso = aviso && aviso->is_string() ? aviso->get<std::string>() : "";
        auto b = U::botao(nome);
        b->definir_nome("Destinatario_" + std::to_string(id));
        b->definir_alinhamento(motor::Alinhamento::INICIO);
        resultados->adicionar_filho(std::move(b))->pressionado.conectar(this, [this, id, nome, texto_aviso] {
            destino = Valor{{"id", id}, {"nome", nome}};
            _linha_destino();
            U::limpar(resultados);
            if (!texto_aviso.empty())
                resultados->adicionar_filho(paragrafo(texto_aviso, "Valor"))->definir_nome("Aviso");
        });
    }
}

motor::Tarefa<void> JanelaCorreio::_enviar() {
    Correio* c = _correio();
    if (!c || !campo_texto) co_return;
    // Checked before the request, so without a recipient nothing is sent and the draft stays.
    if (!destino.contains("id")) {
        _estado("Escolha o destinatário antes de enviar.", true);
        co_return;
    }
    _estado("Enviando…");
    Envelope e = co_await c->enviar(ler_inteiro(destino, "id", 0), campo_assunto->texto(),
                                    campo_texto->texto(), responde_a);
    // On failure the fields are not touched, so the user can correct them and send again. An error
    // without a text of its own gets the general sentence.
    if (!e.ok) {
        const std::string m = e.mensagem();
        _estado(m.empty() ? "A mensagem não foi enviada." : m, true);
        co_return;
    }
    // Leaves the composer for a freshly read list, with the server's confirmation in the status
    // line, or the default sentence when the answer has no "texto".
    co_await _lista(ler_texto(e.dados, "texto", "Sua mensagem foi enviada!"));
}

}  // namespace ididu
