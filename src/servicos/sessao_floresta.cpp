// SessaoFloresta: carga da floresta, explorar, lutar, deixar, recuperação e a recusa de preço mudado.
#include "src/servicos/sessao_floresta.hpp"

#include "src/autoload/api.hpp"
#include "src/logica/pendencias.hpp"

#include <utility>

namespace ididu {

// Runs the hunt around a battle, with the state going from EXPLORAR to CARTA to BATALHA. A load
// picks the state from what the server reports, while actions go out through the inherited `_acao`
// and update the hunt after a good answer. The rounds run in the base class, which calls back here
// to store the recovery offer, drop the card and choose the state when no battle is found. A new
// action also needs a branch in `_repetir_operacao` that unpacks its arguments in the order they
// were packed.
SessaoFloresta::SessaoFloresta(Api& api_)
    : SessaoBatalha(api_, "/floresta/batalha/acao", "/floresta/batalha") {
    // Estado inicial sem aviso: ninguém está ouvindo ainda.
    estado = std::string(EXPLORAR);
}

// Also false before the first load, so `explorar` then sends the acceptance flag in its body.
bool SessaoFloresta::risco_aceito() const {
    const Valor* risco = motor::membro(floresta, "risco");
    return risco && risco->is_object() && motor::ler_bool(*risco, "aceito", false);
}

int64_t SessaoFloresta::oportunidades() const {
    return motor::ler_inteiro(floresta, "oportunidades", 0);
}

bool SessaoFloresta::pode_explorar() const {
    return motor::ler_bool(floresta, "pode_explorar", false);
}

// A numeric id 7 goes out as "7"; without a card the text is empty.
std::string SessaoFloresta::_id_da_carta() const {
    const Valor* id = motor::membro(carta, "id");
    return id ? texto_de_id(*id) : std::string();
}

void SessaoFloresta::_sem_batalha() {
    _definir_estado(EXPLORAR);
}

void SessaoFloresta::_guardar_resposta(const Valor& dados) {
    SessaoBatalha::_guardar_resposta(dados);
    // An answer without an offer empties the stored one, whereas `carregar_recuperacao` keeps it.
    recuperacao = motor::ler_dic(dados, "recuperacao");
}

void SessaoFloresta::_ao_desfecho() {
    // `lutar` leaves the card in place during the fight; it goes here, before the outcome state is
    // announced.
    carta = Valor::object();
}

motor::Tarefa<Envelope> SessaoFloresta::recarregar() {
    // Sends the base class's reload through the whole forest, because `recarregar_batalha` does
    // not read an encounter that may be waiting.
    co_return co_await carregar();
}

motor::Tarefa<Envelope> SessaoFloresta::carregar() {
    Envelope e = co_await api->obter("/floresta");
    if (!e.ok) {
        _registrar_falha(e);
        co_return e;
    }
    floresta = motor::ler_dic(e.dados, "floresta");
    const Valor lida = motor::ler_dic(floresta, "batalha");
    const Valor encontro = motor::ler_dic(floresta, "encontro");
    // An active battle wins over a card, and each branch empties the member it does not use, so a
    // load never leaves both `carta` and `batalha` filled.
    if (!lida.empty() && motor::ler_texto(lida, "estado") == "ativa") {
        batalha = lida;
        carta = Valor::object();
        _definir_estado(BATALHA);
    } else if (!encontro.empty()) {
        carta = encontro;
        batalha = Valor::object();
        _definir_estado(CARTA);
    } else {
        carta = Valor::object();
        batalha = Valor::object();
        // O personagem diz que há luta na floresta: a leitura da batalha retoma quando o servidor pede.
        if (Pendencias::batalha_floresta(api->personagem)) co_return co_await recarregar_batalha();
        // Reached only when no fight is pending. Otherwise `recarregar_batalha` has already chosen
        // the state, and its envelope is returned in place of this one.
        _definir_estado(EXPLORAR);
    }
    co_return e;
}

motor::Tarefa<Envelope> SessaoFloresta::carregar_recuperacao() {
    Envelope e = co_await api->obter("/floresta/recuperacao");
    if (!e.ok) {
        _registrar_falha(e);
        co_return e;
    }
    const Valor* r = motor::membro(e.dados, "recuperacao");
    if (r && r->is_object()) recuperacao = *r;
    co_return e;
}

motor::Tarefa<Envelope> SessaoFloresta::explorar(bool entendi, std::string chave) {
    Valor corpo = Valor::object();
    if (!risco_aceito()) corpo["entendi_riscos"] = entendi;
    Valor args = Valor::array();
    args.push_back(entendi);
    Envelope e =
        co_await _acao("explorar", std::move(args), "/floresta/explorar", std::move(corpo), std::move(chave));
    if (!e.ok) co_return e;

    carta = motor::ler_dic(e.dados, "encontro");
    // The previous outcome and offer are cleared before CARTA is announced, so its listeners do
    // not read leftovers of the last hunt.
    desfecho = Valor::object();
    recuperacao = Valor::object();
    // Aceito uma vez: as próximas explorações mandam corpo vazio até a próxima carga.
    if (floresta.contains("risco") && floresta["risco"].is_object()) floresta["risco"]["aceito"] = true;
    // Copies the character's turn count into `floresta`, so `oportunidades` and `pode_explorar`
    // move on without another load: 1 turn gives true, 0 gives false. If the count is not a
    // number, both keep their values.
    const Valor* turnos = motor::membro(api->personagem, "turnos");
    if (turnos && turnos->is_number()) {
        const int64_t n = motor::ler_inteiro(*turnos, 0);
        floresta["oportunidades"] = n;
        floresta["pode_explorar"] = n > 0;
    }
    const std::string mensagem = motor::ler_texto(e.dados, "mensagem");
    if (!mensagem.empty()) aviso.emitir(mensagem);
    _definir_estado(CARTA);
    co_return e;
}

motor::Tarefa<Envelope> SessaoFloresta::lutar(bool entendi, std::string chave) {
    Valor corpo = Valor::object();
    corpo["encontro"] = _id_da_carta();
    if (entendi) corpo["entendi_riscos"] = true;
    Valor args = Valor::array();
    // Only the flag is recorded. A repeat takes the encounter id from `carta`, which a failed
    // request leaves in place; `deixar` relies on the same and records no arguments.
    args.push_back(entendi);
    Envelope e = co_await _acao("lutar", std::move(args), "/floresta/encontro/lutar", std::move(corpo),
                                std::move(chave));
    if (!e.ok) co_return e;

    batalha = motor::ler_dic(e.dados, "batalha");
    const Valor rodadas = motor::ler_lista(e.dados, "rodadas");
    desfecho = Valor::object();
    // Aqui o estado muda antes de as rodadas serem anunciadas: a arena entra e depois reproduz.
    _definir_estado(BATALHA);
    // The fight begins with this answer, so the battle before it is an empty object.
    rodadas_recebidas.emitir(rodadas, Valor::object(), batalha);
    co_return e;
}

motor::Tarefa<Envelope> SessaoFloresta::deixar(std::string chave) {
    Valor corpo = Valor::object();
    corpo["encontro"] = _id_da_carta();
    Envelope e = co_await _acao("deixar", Valor::array(), "/floresta/encontro/deixar", std::move(corpo),
                                std::move(chave));
    if (!e.ok) co_return e;

    carta = Valor::object();
    const std::string mensagem = motor::ler_texto(e.dados, "mensagem");
    if (!mensagem.empty()) aviso.emitir(mensagem);
    _definir_estado(EXPLORAR);
    co_return e;
}

motor::Tarefa<Envelope> SessaoFloresta::recuperar(std::string acao, int64_t total, std::string chave) {
    co_return co_await _recuperar("/floresta/recuperacao", std::move(acao), total, std::move(chave),
                                  &recuperacao);
}

motor::Tarefa<void> SessaoFloresta::_tratar_recusa(Envelope envelope) {
    if (envelope.codigo() == "PRECO_MUDOU") {
        // O preço mudou desde que a oferta foi mostrada: nada é reenviado, a tela mostra o novo.
        _registrar_falha(envelope);
        (void)co_await carregar_recuperacao();
        // Stops here because the base handler would register the same refusal a second time.
        co_return;
    }
    co_await SessaoBatalha::_tratar_recusa(std::move(envelope));
}

motor::Tarefa<Envelope> SessaoFloresta::_repetir_operacao(std::string metodo, Valor args, std::string chave) {
    // Read before the method is known: "explorar" and "lutar" keep the flag in the first argument,
    // while "recuperar" keeps its action text there and ignores this value.
    const bool entendi = args.size() > 0 && motor::ler_bool(args[0], false);
    if (metodo == "explorar") co_return co_await explorar(entendi, std::move(chave));
    if (metodo == "lutar") co_return co_await lutar(entendi, std::move(chave));
    if (metodo == "deixar") co_return co_await deixar(std::move(chave));
    if (metodo == "recuperar") {
        const std::string acao = args.size() > 0 ? motor::ler_texto(args[0]) : std::string();
        const int64_t total = args.size() > 1 ? motor::ler_inteiro(args[1], 0) : 0;
        co_return co_await recuperar(acao, total, std::move(chave));
    }
    // Names not handled here, "agir" among them, go to the base, which clears the record if it
    // does not know them either.
    co_return co_await SessaoBatalha::_repetir_operacao(std::move(metodo), std::move(args), std::move(chave));
}

}  // namespace ididu
