// Envelope: interpretação das respostas, recusas locais, inteirar e chave de idempotência.
#include "src/api/envelope.hpp"

#include "src/api/bytes_aleatorios.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace ididu {

// Turns what the transport brought back into an Envelope, and supplies the helpers used around a
// request. interpretar_resultado sorts a result into network failure, unreadable body, success or
// refusal, and fills dados or erro accordingly; codigo and mensagem read that erro. inteirar and
// nova_chave_idempotencia prepare what is sent, while sessao_utilizavel and validade_sessao_ms
// check a session record before it is kept. The functions share no state.
std::string Envelope::codigo() const {
    return motor::ler_texto(erro, "codigo");
}

std::string Envelope::mensagem() const {
    return motor::ler_texto(erro, "mensagem");
}

Valor Envelope::para_valor() const {
    Valor v = Valor::object();
    v["ok"] = ok;
    v["status"] = status;
    v["dados"] = dados;
    v["erro"] = erro;
    v["repetida"] = repetida;
    // The two optional keys are left out rather than written as null or "", so a reader must test
    // for their presence.
    if (tem_personagem()) v["personagem"] = personagem;
    if (!chave.empty()) v["chave"] = chave;
    return v;
}

Envelope falha_local(std::string codigo, std::string mensagem) {
    Envelope e;
    e.erro["codigo"] = std::move(codigo);
    e.erro["mensagem"] = std::move(mensagem);
    return e;
}

Envelope interpretar_resultado(const ResultadoTransporte& r) {
    if (!r.rede_ok) {
        return falha_local("SEM_CONEXAO", r.erro_rede.empty() ? std::string("Sem conexão.") : r.erro_rede);
    }
    Envelope e;
    e.status = r.status;
    // The lookup uses lower case because separar_cabecalho stores header names that way; the value
    // must be exactly "true".
    auto replay = r.cabecalhos.find("idempotent-replayed");
    e.repetida = replay != r.cabecalhos.end() && replay->second == "true";

    std::optional<Valor> corpo = motor::analisar_json(r.corpo);
    // The tests run in this order because contains is meaningful only on a parsed object. The HTTP
    // status stays in the envelope even when the body is unusable.
    if (!corpo || !corpo->is_object() || !corpo->contains("ok")) {
        char msg[96];
        std::snprintf(msg, sizeof msg, "Resposta inesperada do servidor (HTTP %d).", r.status);
        e.erro["codigo"] = "RESPOSTA_INVALIDA";
        e.erro["mensagem"] = msg;
        return e;
    }
    const Valor& ok = (*corpo)["ok"];
    // A text "true" or a number 1 is not a success: it falls through to the refusal branch.
    if (ok.is_boolean() && ok.get<bool>()) {
        e.ok = true;
        e.dados = motor::ler_dic(*corpo, "dados");
        const Valor* p = motor::membro(*corpo, "personagem");
        if (p && p->is_object()) e.personagem = *p;
        return e;
    }
    e.erro = motor::ler_dic(*corpo, "erro");
    // Um código ou mensagem que não é texto conta como ausente.
    const Valor* cod = motor::membro(e.erro, "codigo");
    if (!cod || !cod->is_string()) e.erro["codigo"] = "ERRO_DESCONHECIDO";
    const Valor* msg = motor::membro(e.erro, "mensagem");
    if (!msg || !msg->is_string()) e.erro["mensagem"] = "O servidor recusou a ação.";
    return e;
}

Valor inteirar(const Valor& valor) {
    if (valor.is_number_float()) {
        const double x = valor.get<double>();
        // Below 9e15 a double still holds every integer exactly (the limit is 2^53, about
        // 9.007e15), so the cast loses nothing: 3.0 becomes 3, while 2.5 stays real.
        if (std::isfinite(x) && std::trunc(x) == x && std::fabs(x) < 9e15) {
            return Valor(static_cast<int64_t>(x));
        }
        return valor;
    }
    if (valor.is_object()) {
        Valor r = Valor::object();
        for (auto it = valor.begin(); it != valor.end(); ++it) r[it.key()] = inteirar(it.value());
        return r;
    }
    if (valor.is_array()) {
        Valor r = Valor::array();
        for (const Valor& item : valor) r.push_back(inteirar(item));
        return r;
    }
    return valor;
}

std::string nova_chave_idempotencia() {
    std::array<uint8_t, 16> bytes{};
    preencher_aleatorio(bytes.data(), bytes.size());
    static constexpr char HEX[] = "0123456789abcdef";
    std::string chave = "c3d-";
    for (uint8_t b : bytes) {
        chave.push_back(HEX[b >> 4]);
        chave.push_back(HEX[b & 15]);
    }
    return chave;
}

bool sessao_utilizavel(const Valor* sessao) {
    if (!sessao || !sessao->is_object()) return false;
    const Valor* t = motor::membro(*sessao, "token_acesso");
    return t && t->is_string() && !t->get_ref<const std::string&>().empty();
}

int64_t validade_sessao_ms(const Valor& sessao) {
    // Lida como real e limitada antes da conta: um número enorme do servidor estouraria o × 1000
    // (e a soma com o relógio); um além do int64 iria para os 900 s do padrão em vez do teto.
    const double pedida = motor::ler_real(sessao, "expira_em", 900.0);
    const double limitada = std::clamp(pedida, 0.0, static_cast<double>(VALIDADE_MAXIMA_SESSAO_S));
    // The fraction is dropped before multiplying: 900 gives 900000 ms, and 1e300, already cut to
    // 2592000 s, gives 2592000000 ms.
    return static_cast<int64_t>(limitada) * 1000;
}

}  // namespace ididu
