// SessaoTreino: carga do treino, desafio, recuperação, promoção e a recusa de preço mudado.
#include "src/servicos/sessao_treino.hpp"

#include "src/autoload/api.hpp"
#include "src/logica/pendencias.hpp"

#include <utility>

namespace ididu {

// Runs the training place around the inherited battle: a load reads the place and any active test,
// `desafiar` opens a fight, and the base class carries its rounds. Without a battle the session
// rests in FORA, the base default. Answers to combat actions also renew the recovery offer and the
// promotion, which is taken from the outcome.
SessaoTreino::SessaoTreino(Api& api_) : SessaoBatalha(api_, "/treino/batalha/acao", "/treino/batalha") {}

bool SessaoTreino::pode_desafiar() const {
    return motor::ler_bool(treino, "pode_desafiar", false);
}

std::string SessaoTreino::motivo() const {
    return motor::ler_texto(treino, "motivo");
}

Valor SessaoTreino::mestres() const {
    return motor::ler_lista(treino, "mestres");
}

Valor SessaoTreino::mestre() const {
    const Valor lista = mestres();
    // The size is tested before indexing; an empty list or a first element that is not an object
    // gives an empty object.
    if (!lista.empty() && lista[0].is_object()) return lista[0];
    return Valor::object();
}

bool SessaoTreino::promovido() const {
    return motor::ler_bool(promocao, "promovido", false);
}

void SessaoTreino::_guardar_resposta(const Valor& dados) {
    // The base must run first: `promocao` below is read from the `desfecho` it has just stored,
    // and in the reverse order would come from the previous answer.
    SessaoBatalha::_guardar_resposta(dados);
    recuperacao = motor::ler_dic(dados, "recuperacao");
    const Valor* novo = motor::membro(dados, "treino");
    // An answer without place data keeps the old `treino`, which still feeds `mestres` and
    // `pode_desafiar`; the offer and the promotion are emptied in the same case.
    if (novo && novo->is_object()) treino = *novo;
    promocao = motor::ler_dic(desfecho, "promocao");
}

motor::Tarefa<Envelope> SessaoTreino::recarregar() {
    co_return co_await carregar();
}

motor::Tarefa<Envelope> SessaoTreino::carregar() {
    Envelope e = co_await api->obter("/treino");
    if (!e.ok) {
        _registrar_falha(e);
        co_return e;
    }
    treino = motor::ler_dic(e.dados, "treino");
    const Valor lida = motor::ler_dic(treino, "batalha");
    if (!lida.empty() && motor::ler_texto(lida, "estado") == "ativa") {
        batalha = lida;
        _definir_estado(BATALHA);
        // The battle is already in hand, so the pending test below must not trigger a second read.
        co_return e;
    }
    // Teste pendente no personagem: a leitura da batalha retoma quando o servidor pede.
    if (Pendencias::batalha_treino(api->personagem)) co_return co_await recarregar_batalha();
    // Emptied before FORA is announced, so its listeners do not find the old battle.
    batalha = Valor::object();
    _definir_estado(FORA);
    co_return e;
}

motor::Tarefa<Envelope> SessaoTreino::carregar_recuperacao() {
    Envelope e = co_await api->obter("/treino/recuperacao");
    if (!e.ok) {
        _registrar_falha(e);
        co_return e;
    }
    // Diferente da floresta: uma leitura sem oferta esvazia a guardada.
    recuperacao = motor::ler_dic(e.dados, "recuperacao");
    co_return e;
}

motor::Tarefa<Envelope> SessaoTreino::desafiar(int64_t id_mestre, bool entendi, std::string chave) {
    Valor corpo = Valor::object();
    corpo["mestre"] = id_mestre;
    corpo["entendi"] = entendi;
    Valor args = Valor::array();
    // Master first, flag second: `_repetir_operacao` unpacks them by position.
    args.push_back(id_mestre);
    args.push_back(entendi);
    Envelope e =
        co_await _acao("desafiar", std::move(args), "/treino/desafiar", std::move(corpo), std::move(chave));
    if (!e.ok) co_return e;

    batalha = motor::ler_dic(e.dados, "batalha");
    const Valor rodadas = motor::ler_lista(e.dados, "rodadas");
    // What belongs to the last fight is cleared before BATALHA is announced; otherwise `promovido`
    // could still report an earlier promotion during the new one.
    desfecho = Valor::object();
    recuperacao = Valor::object();
    promocao = Valor::object();
    automatico = Valor::object();
    _definir_estado(BATALHA);
    // Comes after the state change, the reverse of `agir`, so listeners receive the opening rounds
    // with the session already in BATALHA.
    rodadas_recebidas.emitir(rodadas, Valor::object(), batalha);
    co_return e;
}

motor::Tarefa<Envelope> SessaoTreino::recuperar(std::string acao, int64_t total, std::string chave) {
    co_return co_await _recuperar("/treino/recuperacao", std::move(acao), total, std::move(chave),
                                  &recuperacao);
}

motor::Tarefa<void> SessaoTreino::_tratar_recusa(Envelope envelope) {
    if (envelope.codigo() == "PRECO_MUDOU") {
        // Registered before the offer is reread, so if that read fails too, `ultimo_erro` ends up
        // holding the later failure.
        _registrar_falha(envelope);
        (void)co_await carregar_recuperacao();
        co_return;
    }
    co_await SessaoBatalha::_tratar_recusa(std::move(envelope));
}

motor::Tarefa<Envelope> SessaoTreino::_repetir_operacao(std::string metodo, Valor args, std::string chave) {
    if (metodo == "desafiar") {
        // An argument missing from the record falls back to master 0 and a flag of false instead
        // of indexing past the end.
        const int64_t id = args.size() > 0 ? motor::ler_inteiro(args[0], 0) : 0;
        const bool entendi = args.size() > 1 && motor::ler_bool(args[1], false);
        co_return co_await desafiar(id, entendi, std::move(chave));
    }
    if (metodo == "recuperar") {
        // Action, then total, in the order `_recuperar` packed them.
        const std::string acao = args.size() > 0 ? motor::ler_texto(args[0]) : std::string();
        const int64_t total = args.size() > 1 ? motor::ler_inteiro(args[1], 0) : 0;
        co_return co_await recuperar(acao, total, std::move(chave));
    }
    co_return co_await SessaoBatalha::_repetir_operacao(std::move(metodo), std::move(args), std::move(chave));
}

}  // namespace ididu
