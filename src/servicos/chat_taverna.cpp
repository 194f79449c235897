// ChatTaverna: leituras com uma só em curso, cabeçalho da sala, mescla por id com corte em 200,
// pausa por limite de requisições, consulta periódica em tempo visível e as linhas do sistema.
#include "src/servicos/chat_taverna.hpp"

#include "src/autoload/api.hpp"

#include "motor/dados/utf8.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <utility>

namespace ididu {

namespace {

const char* const INDISPONIVEL = "A Taverna não está disponível neste servidor.";
constexpr std::string_view PREFIXO_DISCORD = "[Discord] ";

std::string hora_do_sistema() {
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&agora, &local)) return "00:00";
    // "HH:MM" needs five characters and the terminator, so the eight bytes are enough for it.
    char texto[8];
    std::snprintf(texto, sizeof texto, "%02d:%02d", local.tm_hour, local.tm_min);
    return texto;
}

// Id numérico de um registro (reais inteiros contam); nada quando falta ou não é número.
std::optional<int64_t> id_de(const Valor& registro) {
    const Valor* id = motor::membro(registro, "id");
    if (!id || !id->is_number()) return std::nullopt;
    return motor::ler_inteiro(*id, 0);
}

// Nothing, rather than zero, is returned for an absent or non-numeric field, so the caller can
// tell "not sent" from a real 0 and keep the value it already has.
std::optional<int64_t> inteiro(const Valor& dados, std::string_view chave) {
    const Valor* v = motor::membro(dados, chave);
    if (!v || !v->is_number()) return std::nullopt;
    return motor::ler_inteiro(*v, 0);
}

std::optional<double> numero(const Valor& dados, std::string_view chave) {
    const Valor* v = motor::membro(dados, chave);
    if (!v || !v->is_number()) return std::nullopt;
    return motor::ler_real(*v, 0.0);
}

}  // namespace

ChatTaverna::ChatTaverna(Api* api_) : api(api_), hora_local(hora_do_sistema) {}

// The order matters: the null check comes first and short-circuits the two calls through `api`.
// Methods that pass this check may use `api` without testing it again.
bool ChatTaverna::disponivel() const {
    return api != nullptr && api->logado() && api->tem_recurso("taverna");
}

// Runs for full and incremental reads alike. Absent numeric fields keep their current value, while
// the permission, the reason and the Discord preference fall back to false or empty, so a reply
// without them clears the earlier state.
void ChatTaverna::_aplicar_cabecalho(const Valor& dados) {
    if (const auto u = inteiro(dados, "ultimo_id")) ultimo_id = std::max(ultimo_id, *u);
    pode_enviar = motor::ler_bool(dados, "pode_enviar", false);
    motivo = motor::ler_texto(dados, "motivo");
    silenciar_discord = motor::ler_bool(dados, "silenciar_discord", false);
    if (const auto l = inteiro(dados, "limite_caracteres")) limite_caracteres = std::max<int64_t>(1, *l);
    // The floor bounds how often `tick` can poll: a reply asking for 0.5 seconds still gives 2.
    if (const auto i = numero(dados, "intervalo_segundos")) intervalo = std::max(INTERVALO_MINIMO, *i);
    ponte = motor::ler_dic(dados, "ponte");

    // Marks only rows already held. Both readers call this before `_mesclar`, so rows arriving in
    // the same reply are stored as the server sent them. The row stays in the list with its text
    // blanked, and `linha` shows the fixed removal text in its place.
    const Valor removidas = motor::ler_lista(dados, "removidas");
    for (const Valor& r : removidas) {
        if (!r.is_number()) continue;
        const int64_t id = motor::ler_inteiro(r, 0);
        for (Valor& m : mensagens) {
            if (id_de(m) != id) continue;
            m["removida"] = true;
            m["texto"] = "";
        }
    }
}

// Rebuilds the list through a map keyed by id, which gives the ascending order and drops
// duplicates; a row in `lista` replaces the held one with the same id. `novas` decides whether the
// cursor moves and which end is cut. With ids 101 to 300 held, new rows 301 to 303 push out 101 to
// 103, while old rows 61 to 100 push out 261 to 300.
void ChatTaverna::_mesclar(const Valor& lista, bool novas) {
    if (!lista.is_array()) return;
    std::map<int64_t, Valor> por_id;
    for (const Valor& m : mensagens) {
        if (const auto id = id_de(m)) por_id[*id] = m;
    }
    for (const Valor& m : lista) {
        // Rows that are not objects or have no numeric id are skipped, since they could be neither
        // ordered nor matched later.
        if (!m.is_object()) continue;
        const auto id = id_de(m);
        if (!id) continue;
        por_id[*id] = m;
        if (novas) ultimo_id = std::max(ultimo_id, *id);
    }
    // Ao carregar antigas ficam as 200 mais antigas; as novas que caem voltam na próxima leitura completa.
    while (por_id.size() > MAXIMO_GUARDADO) {
        if (novas) {
            por_id.erase(por_id.begin());
        } else {
            por_id.erase(std::prev(por_id.end()));
        }
    }
    Valor resultado = Valor::array();
    for (auto& [id, m] : por_id) resultado.push_back(std::move(m));
    mensagens = std::move(resultado);
}

// Other error codes leave the pause alone. A reply without a time gives 60 seconds, and 0 or a
// negative time becomes 1, so a limit reply always yields a real pause.
void ChatTaverna::_regra_limite(const Envelope& e) {
    if (e.codigo() != "LIMITE_DE_REQUISICOES") return;
    const int64_t segundos = motor::ler_inteiro(e.erro, "tentar_em_segundos", PAUSA_PADRAO_LIMITE);
    _pausa = static_cast<double>(std::max<int64_t>(1, segundos));
}

motor::Tarefa<Envelope> ChatTaverna::carregar() {
    if (ocupada || !disponivel()) co_return falha_local("OCUPADO", "");
    // Set before the await so that a second read started meanwhile is refused, and cleared as soon
    // as the reply arrives, on success and failure alike. The rows are touched only after success,
    // so a failed read keeps what the panel was showing.
    ocupada = true;
    Envelope e = co_await api->obter("/taverna");
    ocupada = false;
    if (!e.ok) {
        _regra_limite(e);
        co_return e;
    }
    // Emptied so the merge starts from nothing and rows absent from the full read do not linger.
    // `ultimo_id` is not reset; it only rises here.
    mensagens = Valor::array();
    _aplicar_cabecalho(e.dados);
    _mesclar(motor::ler_lista(e.dados, "mensagens"), true);
    carregada = true;
    // Older pages loaded earlier were just dropped, so asking for them must be possible again.
    sem_mais_antigas = false;
    mudou.emitir();
    co_return e;
}

motor::Tarefa<Envelope> ChatTaverna::atualizar() {
    if (!carregada) co_return co_await carregar();
    if (ocupada || !disponivel()) co_return falha_local("OCUPADO", "");
    ocupada = true;
    // The cursor, not the last held row, marks the starting point: the two can differ after
    // `enviar` or after `anteriores` has cut the newest rows.
    Envelope e = co_await api->obter("/taverna?desde=" + std::to_string(ultimo_id));
    ocupada = false;
    if (!e.ok) {
        _regra_limite(e);
        co_return e;
    }
    _aplicar_cabecalho(e.dados);
    _mesclar(motor::ler_lista(e.dados, "mensagens"), true);
    mudou.emitir();
    co_return e;
}

motor::Tarefa<Envelope> ChatTaverna::anteriores() {
    if (ocupada || !disponivel() || mensagens.empty()) co_return falha_local("OCUPADO", "");
    // The first row is the oldest because `_mesclar` leaves the list in ascending id order; the
    // empty check above guarantees that it exists.
    const int64_t mais_antiga = id_de(mensagens.front()).value_or(0);
    ocupada = true;
    Envelope e = co_await api->obter("/taverna?antes=" + std::to_string(mais_antiga) +
                                     "&limite=" + std::to_string(LIMITE_ANTERIORES));
    ocupada = false;
    if (!e.ok) co_return e;
    const Valor lista = motor::ler_lista(e.dados, "mensagens");
    // Only an empty page marks the end. A page shorter than 40 leaves the flag false, and the next
    // request settles it.
    sem_mais_antigas = lista.empty();
    _mesclar(lista, false);
    mudou.emitir();
    co_return e;
}

motor::Tarefa<void> ChatTaverna::_consultar() {
    Envelope e = co_await atualizar();
    (void)e;
}

// The gates run in order: visibility, pause, read in course, then elapsed time. Time does not
// accumulate behind the first three. `_estava_visivel` is set only after them, so a panel that
// reappears during a pause still gets its immediate read once the pause ends.
void ChatTaverna::tick(double delta, bool visivel) {
    if (!visivel || !disponivel()) {
        _estava_visivel = false;
        return;
    }
    // A pausa só corre com o painel na tela.
    if (_pausa > 0.0) {
        _pausa -= delta;
        return;
    }
    if (ocupada) return;
    _acumulado += delta;
    const bool acabou_de_aparecer = !_estava_visivel;
    _estava_visivel = true;
    // A panel that just appeared reads at once; otherwise the interval must fill up. With an
    // interval of 5 and steps of 0.5, the tenth step starts the read.
    if (!acabou_de_aparecer && _acumulado < intervalo) return;
    _acumulado = 0.0;
    // The task owner receives its tree on first use; `disponivel` has already established that
    // `api` is not null.
    if (!_tarefas.arvore()) _tarefas.definir_arvore(api->arvore());
    _tarefas.iniciar(_consultar());
}

// Does not look at `ocupada`, so a line can be sent while a read is travelling. A server refusal
// is reported through `envio_recusado` and as an error line in the local list; an unavailable
// tavern only through the signal and the envelope.
motor::Tarefa<Envelope> ChatTaverna::enviar(std::string texto) {
    if (!disponivel()) {
        envio_recusado.emitir(INDISPONIVEL);
        co_return falha_local("SEM_TAVERNA", INDISPONIVEL);
    }
    Valor corpo = Valor::object();
    corpo["texto"] = std::move(texto);
    Envelope e = co_await api->agir("/taverna/enviar", std::move(corpo));
    if (!e.ok) {
        std::string mensagem = e.mensagem();
        if (mensagem.empty()) mensagem = "A mensagem não foi aceita.";
        envio_recusado.emitir(mensagem);
        adicionar_sistema("Taverna: " + mensagem, true);
        co_return e;
    }
    const Valor* linha_guardada = motor::membro(e.dados, "mensagem");
    if (linha_guardada && linha_guardada->is_object() && id_de(*linha_guardada)) {
        // O cursor volta: linhas de outros entre a última consulta e esta ainda chegam na próxima.
        const int64_t cursor = ultimo_id;
        Valor uma = Valor::array();
        uma.push_back(*linha_guardada);
        _mesclar(uma, true);
        // With the cursor at 50 and an own line stored as 53, the merge would move it to 53 and
        // the next read would skip 51 and 52. Restored to 50, that read brings them, and a
        // repeated 53 merges by id without duplicating.
        ultimo_id = cursor;
    }
    mudou.emitir();
    enviada.emitir();
    co_return e;
}

motor::Tarefa<Envelope> ChatTaverna::alternar_discord(bool silenciar) {
    if (!disponivel()) co_return falha_local("SEM_TAVERNA", "");
    Valor corpo = Valor::object();
    corpo["silenciar"] = silenciar;
    Envelope e = co_await api->agir("/taverna/discord", std::move(corpo));
    if (!e.ok) {
        std::string mensagem = e.mensagem();
        if (mensagem.empty()) mensagem = "A preferência não foi gravada.";
        adicionar_sistema(mensagem, true);
        co_return e;
    }
    // When the reply does not state the preference, the value just requested is taken as accepted.
    silenciar_discord = motor::ler_bool(e.dados, "silenciar_discord", silenciar);
    // A sala é lida de novo com a preferência nova; se outra leitura estiver em curso, a próxima
    // consulta faz a leitura completa.
    carregada = false;
    Envelope releitura = co_await carregar();
    (void)releitura;
    // Returns the envelope of the preference change, so a failed or refused reread does not make a
    // saved change look rejected.
    co_return e;
}

// Trimming only decides whether the text is blank; the line is stored as it came. Past 100 lines
// the oldest leave first.
void ChatTaverna::adicionar_sistema(std::string texto, bool erro) {
    if (motor::aparar(texto).empty()) return;
    sistema.push_back(LinhaSistema{hora_local ? hora_local() : hora_do_sistema(), std::move(texto), erro});
    while (sistema.size() > MAXIMO_SISTEMA) sistema.pop_front();
    sistema_mudou.emitir();
}

// A non-empty `prefixo` takes the place of `autor`. The Discord mark is cut only at the start and
// only for rows of that origin: "[Discord] Ana" becomes "Ana".
LinhaExibida ChatTaverna::linha(const Valor& m) {
    LinhaExibida l;
    l.origem = motor::ler_texto(m, "origem", "jogo");
    l.removida = motor::ler_bool(m, "removida", false);
    const std::string prefixo = motor::ler_texto(m, "prefixo");
    l.autor = prefixo.empty() ? motor::ler_texto(m, "autor") : prefixo;
    // O painel põe a sua própria marca do Discord.
    if (l.origem == "discord" && l.autor.rfind(PREFIXO_DISCORD, 0) == 0)
        l.autor.erase(0, PREFIXO_DISCORD.size());
    l.texto = l.removida ? std::string(REMOVIDA) : motor::ler_texto(m, "texto");
    l.hora = motor::ler_texto(m, "hora");
    l.propria = motor::ler_bool(m, "propria", false);
    l.editada = motor::ler_bool(m, "editada", false);
    l.discord = l.origem == "discord";
    l.sistema = l.origem == "sistema";
    return l;
}

}  // namespace ididu
