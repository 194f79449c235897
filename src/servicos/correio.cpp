// Correio: leituras e ações pelo Api; a contagem local acompanha as marcações até o servidor dar a
// sua; recusas locais ("LOCAL") não anunciam nada.
#include "src/servicos/correio.hpp"

#include "src/autoload/api.hpp"
#include "src/servicos/em_voo.hpp"

#include "motor/dados/codificacao.hpp"
#include "motor/dados/utf8.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace ididu {

namespace {

const char* const INDISPONIVEL = "O Correio não está disponível neste servidor.";

// Builds the envelope without emitting `falhou`, so the caller learns of a local refusal only from
// the returned value.
Envelope recusa_local(std::string mensagem) {
    return falha_local("LOCAL", std::move(mensagem));
}

// Id numérico de um registro (reais inteiros contam); nada quando falta ou não é número.
std::optional<int64_t> id_de(const Valor& registro) {
    // The optional result also serves comparisons: a row without an id never equals a requested
    // one, not even 0.
    const Valor* id = motor::membro(registro, "id");
    if (!id || !id->is_number()) return std::nullopt;
    return motor::ler_inteiro(*id, 0);
}

}  // namespace

Correio::Correio(Api* api_) : api(api_) {}

bool Correio::disponivel() const {
    return api != nullptr && api->logado() && api->tem_recurso("correio");
}

void Correio::_anunciar_falha(const Envelope& e) {
    falhou.emitir(e.mensagem());
}

motor::Tarefa<Envelope> Correio::carregar() {
    if (!disponivel()) co_return recusa_local(INDISPONIVEL);
    Envelope e;
    {
        // The inner block ends the life of `viajando` once the reply is in, before any signal is
        // emitted. `e` is declared outside because it must outlive that block.
        const EmVoo viajando(_em_voo, ocupado);
        e = co_await api->obter("/correio");
    }
    if (!e.ok) {
        _anunciar_falha(e);
        co_return e;
    }
    // Reached only on success, so a failed read leaves the previous list and counts in place. A
    // missing `total` falls back to the number of rows received, while `limite` and
    // `tamanho_maximo` keep their current values.
    mensagens = motor::ler_lista(e.dados, "mensagens");
    nao_lidas = motor::ler_inteiro(e.dados, "nao_lidas", 0);
    total = motor::ler_inteiro(e.dados, "total", static_cast<int64_t>(mensagens.size()));
    limite = motor::ler_inteiro(e.dados, "limite", limite);
    tamanho_maximo = motor::ler_inteiro(e.dados, "tamanho_maximo", tamanho_maximo);
    lista_mudou.emitir();
    co_return e;
}

motor::Tarefa<Envelope> Correio::abrir(int64_t id) {
    if (!disponivel()) co_return recusa_local(INDISPONIVEL);
    Envelope e;
    {
        const EmVoo viajando(_em_voo, ocupado);
        e = co_await api->obter("/correio/mensagem?id=" + std::to_string(id));
    }
    if (!e.ok) {
        _anunciar_falha(e);
        co_return e;
    }
    aberta = motor::ler_dic(e.dados, "mensagem");
    // The marking is awaited before the announcement, so listeners receive the message with its
    // final state. An empty dictionary is not marked but is still announced.
    if (!aberta.empty() && !motor::ler_bool(aberta, "lida", false)) {
        // Uma marcação recusada já é anunciada por marcar e não impede a abertura.
        Envelope marcado = co_await marcar(id, true);
        // `marcar` updates only the rows of `mensagens`; this separate copy has to be updated
        // here.
        if (marcado.ok) aberta["lida"] = true;
    }
    mensagem_aberta.emitir(aberta);
    co_return e;
}

// Nothing changes locally until the server accepts, so a refusal needs no undoing.
motor::Tarefa<Envelope> Correio::marcar(int64_t id, bool lida) {
    if (!api) co_return recusa_local(INDISPONIVEL);
    Valor corpo = Valor::object();
    corpo["id"] = id;
    corpo["lida"] = lida;
    Envelope e = co_await api->agir("/correio/marcar", std::move(corpo));
    if (!e.ok) {
        _anunciar_falha(e);
        co_return e;
    }
    for (Valor& m : mensagens) {
        if (!m.is_object() || id_de(m) != id) continue;
        // Skipping rows already in the wanted state keeps the count from moving twice. With 3
        // unread, marking an unread row read gives 2, repeating it leaves 2, and marking it unread
        // again gives 3.
        if (motor::ler_bool(m, "lida", false) == lida) continue;
        m["lida"] = lida;
        nao_lidas = lida ? std::max<int64_t>(0, nao_lidas - 1) : nao_lidas + 1;
    }
    // A contagem do servidor vence o ajuste local.
    if (const Valor* n = motor::membro(e.dados, "nao_lidas"); n && n->is_number()) {
        nao_lidas = motor::ler_inteiro(*n, nao_lidas);
    }
    // Emitted even when no held row matched, because the server's count may have changed on its
    // own.
    lista_mudou.emitir();
    co_return e;
}

// `ids` is taken by value so that it lives in the coroutine frame; it is still needed after the
// await, to compare with the open message.
motor::Tarefa<Envelope> Correio::apagar(std::vector<int64_t> ids) {
    if (ids.empty()) co_return recusa_local("Marque ao menos uma mensagem para apagar.");
    if (!api) co_return recusa_local(INDISPONIVEL);
    Valor lista = Valor::array();
    for (int64_t id : ids) lista.push_back(id);
    Valor corpo = Valor::object();
    corpo["ids"] = std::move(lista);
    Envelope e = co_await api->agir("/correio/apagar", std::move(corpo));
    if (!e.ok) {
        _anunciar_falha(e);
        co_return e;
    }
    // Deleting the open message also clears it here: with message 7 open and ids 5 and 7 deleted,
    // `aberta` becomes empty. When nothing is open there is no id and the search is skipped.
    if (const std::optional<int64_t> aberta_id = id_de(aberta);
        aberta_id && std::find(ids.begin(), ids.end(), *aberta_id) != ids.end()) {
        aberta = Valor::object();
    }
    // A releitura anuncia o seu próprio resultado.
    Envelope releitura = co_await carregar();
    (void)releitura;
    // The deletion was accepted by this point, so its envelope is returned even if the reread
    // fails.
    co_return e;
}

motor::Tarefa<Envelope> Correio::buscar(std::string nome) {
    // Surrounding space is cut before counting, so one letter padded with spaces is still refused.
    const std::string termo = motor::aparar(nome);
    if (motor::contar_caracteres(termo) < 2) {
        // Each refusal empties the list, as does a failed search below, so results for an earlier
        // name never stay beside a new one.
        destinatarios = Valor::array();
        co_return recusa_local("Digite ao menos 2 letras do nome.");
    }
    if (!api) {
        destinatarios = Valor::array();
        co_return recusa_local(INDISPONIVEL);
    }
    // O termo vai codificado: nenhum byte do nome pode abrir outro parâmetro da consulta.
    Envelope e = co_await api->obter("/correio/destinatarios?nome=" + motor::codificar_consulta(termo));
    destinatarios = e.ok ? motor::ler_lista(e.dados, "destinatarios") : Valor::array();
    if (!e.ok) _anunciar_falha(e);
    co_return e;
}

// Touches neither the list nor the counts and has no success signal: the caller must look at the
// envelope. A server failure is also announced through `falhou`.
motor::Tarefa<Envelope> Correio::enviar(int64_t para, std::string assunto, std::string texto,
                                        int64_t responde_a) {
    if (!api) co_return recusa_local(INDISPONIVEL);
    Valor corpo = Valor::object();
    corpo["para"] = para;
    corpo["assunto"] = std::move(assunto);
    corpo["texto"] = std::move(texto);
    if (responde_a > 0) corpo["responde_a"] = responde_a;
    Envelope e = co_await api->agir("/correio/enviar", std::move(corpo));
    if (!e.ok) _anunciar_falha(e);
    co_return e;
}

RespostaCorreio Correio::resposta(const Valor& m) {
    RespostaCorreio r;
    const std::string assunto = motor::ler_texto(m, "assunto");
    // The prefix is not stacked: "Troca" becomes "RE: Troca", and "RE: Troca" stays as it is. The
    // comparison is exact, so "Re: Troca" becomes "RE: Re: Troca".
    r.assunto = assunto.rfind("RE: ", 0) == 0 ? assunto : "RE: " + assunto;

    const Valor* de = motor::membro(m, "de");
    // Without a `de` object there is no one to answer: the name becomes "Sistema" and `para` stays
    // 0, which the caller must check before sending.
    const bool tem_de = de && de->is_object();
    r.nome = tem_de ? motor::ler_texto(*de, "nome") : std::string("Sistema");
    r.para = tem_de ? motor::ler_inteiro(*de, "id", 0) : 0;

    const std::string cabeca =
        "--- Mensagem original de " + r.nome + " (" + motor::ler_texto(m, "enviada_em") + ") ---";
    // The two leading line breaks leave room for the answer above the quoted message.
    r.texto = "\n\n" + cabeca + "\n" + motor::ler_texto(m, "texto");
    return r;
}

// Falls through in order: the ready-made `remetente` text, the name inside `de` (a dash when it
// has none), then the `sistema` flag. A row with none of these is shown as a deleted account.
std::string Correio::remetente(const Valor& m) {
    std::string texto = motor::ler_texto(m, "remetente");
    if (!texto.empty()) return texto;
    const Valor* de = motor::membro(m, "de");
    if (de && de->is_object()) return motor::ler_texto(*de, "nome", "—");
    return motor::ler_bool(m, "sistema", false) ? "Sistema" : "Conta apagada";
}

}  // namespace ididu
