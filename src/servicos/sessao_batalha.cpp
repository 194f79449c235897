// SessaoBatalha: leitura da batalha, ações com rodada e chave, invólucro com pendência de rede,
// repetição e tabela de recusas.
#include "src/servicos/sessao_batalha.hpp"

#include "src/autoload/api.hpp"
#include "src/servicos/em_voo.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace ididu {

namespace {

// Drives a turn-based battle from server envelopes. Each action goes through `_acao`, which sends
// it, records it in `pendente` when the network drops and hands a failed envelope to
// `_tratar_recusa`. After a good answer `agir` stores the battle, announces the rounds and only
// then moves `estado`. When an answer contradicts a running battle the session rereads by itself,
// and since reading and acting can call each other, the `Operacao` guards limit this to one reload
// and one resume per outermost operation.
bool acao_conhecida(std::string_view acao) {
    return std::find(SessaoBatalha::ACOES.begin(), SessaoBatalha::ACOES.end(), acao) !=
           SessaoBatalha::ACOES.end();
}

// Número inteiro de um id numérico (reais inteiros contam); nada para texto, null ou fração.
std::optional<int64_t> inteiro_de_id(const Valor& id) {
    if (id.is_number_integer()) return motor::ler_inteiro(id, 0);
    if (id.is_number_float()) {
        const double d = id.get<double>();
        // NaN, infinities and fractions have no integer form. The bound of 9e15 lies just under
        // 2^53 (about 9.007e15), below which a double holds each integer exactly, so the cast
        // loses nothing: 3.0 gives 3, 3.5 gives nullopt.
        if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) >= 9e15) return std::nullopt;
        return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

// Gives a failed lookup the same { disponivel, motivo } shape as a found entry, so callers need no
// separate not-found case.
Valor indisponivel(std::string motivo) {
    return Valor{{"disponivel", false}, {"motivo", std::move(motivo)}};
}

}  // namespace

// Text passes unchanged, so "03" and "3" stay different ids. Null becomes an empty text, and what
// is neither text nor a whole number, such as 2.5 or an object, falls back to its JSON form.
std::string texto_de_id(const Valor& id) {
    if (id.is_string()) return id.get<std::string>();
    if (std::optional<int64_t> n = inteiro_de_id(id)) return std::to_string(*n);
    if (id.is_null()) return "";
    return motor::para_json(id);
}

SessaoBatalha::SessaoBatalha(Api& api_, std::string rota_acao_, std::string rota_batalha_)
    : api(&api_), rota_acao(std::move(rota_acao_)), rota_batalha(std::move(rota_batalha_)) {}

SessaoBatalha::~SessaoBatalha() = default;

// The postfix increment yields the count before this guard. At 0 this is the outermost operation
// and both allowances are renewed; a nested one, such as a reload started by a refused action,
// sees 1 or more and inherits what is left.
SessaoBatalha::Operacao::Operacao(SessaoBatalha& sessao) : _s(sessao) {
    if (_s._operacoes++ == 0) {
        _s._recarga_gasta = false;
        _s._retomada_gasta = false;
    }
}

SessaoBatalha::Operacao::~Operacao() {
    --_s._operacoes;
}

// `exchange` marks the reload as spent and returns the old flag in one step, so the first call
// after a reset gives true and later ones false. Asking already spends it: call this only when the
// reload will follow.
bool SessaoBatalha::_pode_recarregar_sozinha() {
    return !std::exchange(_recarga_gasta, true);
}

bool SessaoBatalha::_pode_retomar_sozinha() {
    return !std::exchange(_retomada_gasta, true);
}

int64_t SessaoBatalha::rodada() const {
    return motor::ler_inteiro(batalha, "rodada", 0);
}

Valor SessaoBatalha::disponibilidade(std::string_view acao, const Valor& id) const {
    const Valor acoes = motor::ler_dic(batalha, "acoes");
    if (acao == "habilidade") {
        const std::optional<int64_t> procurado = inteiro_de_id(id);
        for (const Valor& h : motor::ler_lista(acoes, "habilidades")) {
            const Valor* id_h = motor::membro(h, "id");
            // Two empty optionals compare equal, so without the `procurado` test a text or null id
            // would match an entry whose own id is not a whole number.
            if (procurado && id_h && inteiro_de_id(*id_h) == procurado) return h;
        }
        return indisponivel("Habilidade desconhecida.");
    }
    if (acao == "pocao") {
        // Potions are compared as text, so "3" and 3.0 both find an entry keyed 3; skills above
        // need a numeric id on both sides.
        const std::string procurado = texto_de_id(id);
        for (const Valor& p : motor::ler_lista(acoes, "pocoes")) {
            const Valor* chave = motor::membro(p, "pocao");
            if (p.is_object() && chave && texto_de_id(*chave) == procurado) return p;
        }
        return indisponivel("Poção desconhecida.");
    }
    const Valor* entrada = motor::membro(acoes, acao);
    if (entrada && entrada->is_object()) return *entrada;
    return indisponivel("");
}

void SessaoBatalha::_definir_estado(std::string_view novo) {
    estado = std::string(novo);
    // Listeners get a reference to this local copy. A handler that changes the state again
    // reassigns `estado`, and the text still being delivered must not change under the others.
    const std::string copia = estado;
    estado_mudou.emitir(copia);
}

// The order in `args` (action, then total) is the one the derived `_repetir_operacao` unpacks.
// `destino` is written after the await, so it must outlive the task; a good answer without an
// offer object leaves it as it was.
motor::Tarefa<Envelope> SessaoBatalha::_recuperar(std::string rota, std::string acao, int64_t total,
                                                  std::string chave, Valor* destino) {
    Valor corpo = Valor::object();
    corpo["acao"] = acao;
    corpo["total_esperado"] = total;
    Valor args = Valor::array();
    args.push_back(acao);
    args.push_back(total);
    Envelope e =
        co_await _acao("recuperar", std::move(args), std::move(rota), std::move(corpo), std::move(chave));
    if (!e.ok) co_return e;

    const Valor* r = motor::membro(e.dados, "recuperacao");
    if (r && r->is_object()) *destino = *r;
    const std::string mensagem = motor::ler_texto(e.dados, "mensagem");
    if (!mensagem.empty()) aviso.emitir(mensagem);
    co_return e;
}

void SessaoBatalha::_registrar_falha(const Envelope& envelope) {
    // Stored before the signal, so a handler of `erro` can already read the full record in
    // `ultimo_erro`.
    ultimo_erro = envelope.erro;
    erro.emitir(envelope.codigo(), envelope.mensagem());
}

void SessaoBatalha::_sem_batalha() {
    _definir_estado(FORA);
}

void SessaoBatalha::_guardar_resposta(const Valor& dados) {
    // All three are replaced together; a part absent from the answer becomes empty, so an old
    // outcome does not outlast the next round.
    batalha = motor::ler_dic(dados, "batalha");
    desfecho = motor::ler_dic(dados, "desfecho");
    automatico = motor::ler_dic(dados, "automatico");
}

void SessaoBatalha::_ao_desfecho() {}

motor::Tarefa<Envelope> SessaoBatalha::recarregar() {
    co_return co_await recarregar_batalha();
}

motor::Tarefa<Envelope> SessaoBatalha::recarregar_batalha() {
    // Held across the awaits, so the "retomar" below runs nested and draws on the same allowances.
    // Without it each turn of a read, resume, read loop could count as a new operation.
    const Operacao operacao(*this);
    Envelope e = co_await api->obter(rota_batalha);
    if (!e.ok) {
        _registrar_falha(e);
        co_return e;
    }
    const Valor lida = motor::ler_dic(e.dados, "batalha");
    if (!lida.empty() && motor::ler_texto(lida, "estado") == "ativa") {
        batalha = lida;
        _definir_estado(BATALHA);
    } else if (motor::ler_bool(e.dados, "retomar", false)) {
        // Example: the read asks for a resume, the resumed battle comes back in a state other than
        // "ativa", `agir` reloads, and the read asks again. The second request finds the allowance
        // spent and ends in ESTADO_INCOERENTE.
        if (!_pode_retomar_sozinha()) {
            Envelope parado = falha_local(std::string(CODIGO_INCOERENTE), std::string(MENSAGEM_INCOERENTE));
            _registrar_falha(parado);
            co_return parado;
        }
        co_return co_await agir("retomar");
    } else {
        batalha = Valor::object();
        _sem_batalha();
    }
    co_return e;
}

motor::Tarefa<Envelope> SessaoBatalha::agir(std::string acao, Valor extras, std::string chave) {
    const Operacao operacao(*this);
    if (!acao_conhecida(acao)) {
        Envelope e = falha_local("ACAO_INVALIDA", "Ação de combate desconhecida.");
        _registrar_falha(e);
        co_return e;
    }
    Valor corpo = Valor::object();
    corpo["acao"] = acao;
    // A resume can start from a read that stored no battle, so the local round may be 0 or belong
    // to an older fight; it is left out.
    if (acao != "retomar") corpo["rodada"] = rodada();
    if (extras.is_object()) {
        for (auto it = extras.begin(); it != extras.end(); ++it) corpo[it.key()] = it.value();
    }
    // `_guardar_resposta` replaces `batalha`, so the state before the rounds has to be copied now
    // for `rodadas_recebidas`.
    const Valor antes = motor::copia_profunda(batalha);
    Valor args = Valor::array();
    args.push_back(acao);
    // The caller's extras are recorded, not the finished body, because a repeat runs `agir` again
    // and builds the body anew.
    args.push_back(extras.is_object() ? extras : Valor::object());

    Envelope e = co_await _acao("agir", std::move(args), rota_acao, std::move(corpo), std::move(chave));
    if (!e.ok) co_return e;

    _guardar_resposta(e.dados);
    const Valor rodadas = motor::ler_lista(e.dados, "rodadas");
    rodadas_recebidas.emitir(rodadas, antes, batalha);

    // An outcome takes precedence over the state inside `batalha`, which is then not examined. A
    // type other than "morte", or none, counts as DESFECHO.
    if (!desfecho.empty()) {
        _ao_desfecho();
        _definir_estado(motor::ler_texto(desfecho, "tipo") == "morte" ? MORTE : DESFECHO);
    } else {
        // A missing or null state matches neither branch below: `estado` stays and no reload
        // starts.
        const Valor* estado_batalha = motor::membro(batalha, "estado");
        if (estado_batalha && estado_batalha->is_string() && estado_batalha->get<std::string>() == "ativa") {
            if (estado != BATALHA) _definir_estado(BATALHA);
        } else if (estado_batalha && !estado_batalha->is_null()) {
            // Batalha acabada sem desfecho: o servidor tem a verdade, lê tudo de novo (uma vez só).
            if (_pode_recarregar_sozinha()) {
                (void)co_await recarregar();
            } else {
                // The contradiction is reported only through `erro` and `ultimo_erro`; the caller
                // still receives the successful envelope of its action.
                _registrar_falha(
                    falha_local(std::string(CODIGO_INCOERENTE), std::string(MENSAGEM_INCOERENTE)));
            }
        }
    }
    co_return e;
}

motor::Tarefa<Envelope> SessaoBatalha::_acao(std::string metodo, Valor args, std::string rota, Valor corpo,
                                             std::string chave) {
    // Actions such as `explorar` open no guard of their own, so this is their outermost one. It
    // also spans the refusal handling, whose reload counts against it.
    const Operacao operacao(*this);
    Envelope e;
    {
        // The inner block ends the in-flight mark as soon as the answer arrives, so this action
        // does not keep `ocupado` raised while a refusal triggers a reload.
        const EmVoo viajando(_em_voo, ocupado);
        e = co_await api->agir(std::move(rota), std::move(corpo), std::move(chave));
    }
    // Without a connection it is unknown whether the server took the action, so the key is kept.
    // It comes from the envelope because the `chave` argument may have been empty and was moved
    // away. Any other answer settles the action and clears the record.
    if (!e.ok && e.codigo() == "SEM_CONEXAO") {
        pendente = Valor::object();
        pendente["metodo"] = metodo;
        pendente["args"] = std::move(args);
        pendente["chave"] = e.chave;
    } else {
        pendente = Valor::object();
    }
    if (!e.ok) co_await _tratar_recusa(e);
    co_return e;
}

motor::Tarefa<Envelope> SessaoBatalha::repetir() {
    if (pendente.empty()) {
        Envelope e = falha_local("NADA_A_REPETIR", "Nenhuma ação pendente.");
        _registrar_falha(e);
        co_return e;
    }
    // The fields are read out first, since `_acao` overwrites `pendente` when the repeated request
    // returns.
    const std::string metodo = motor::ler_texto(pendente, "metodo");
    Valor args = motor::ler_lista(pendente, "args");
    const std::string chave = motor::ler_texto(pendente, "chave");
    co_return co_await _repetir_operacao(metodo, std::move(args), chave);
}

motor::Tarefa<Envelope> SessaoBatalha::_repetir_operacao(std::string metodo, Valor args, std::string chave) {
    if (metodo == "agir") {
        const std::string acao = args.size() > 0 ? motor::ler_texto(args[0]) : std::string();
        Valor extras = args.size() > 1 ? motor::ler_dic(args[1]) : Valor::object();
        co_return co_await agir(acao, std::move(extras), std::move(chave));
    }
    // Registro pendente que nenhuma operação conhece: não há o que repetir.
    pendente = Valor::object();
    Envelope e = falha_local("NADA_A_REPETIR", "Nenhuma ação pendente.");
    _registrar_falha(e);
    co_return e;
}

motor::Tarefa<void> SessaoBatalha::_tratar_recusa(Envelope envelope) {
    _registrar_falha(envelope);
    const std::string codigo = envelope.codigo();
    // A recusa já foi anunciada; a recarga automática é uma só por ação do jogador.
    const bool recarrega = codigo == "RODADA_JA_PROCESSADA" || codigo == "BATALHA_ENCERRADA" ||
                           codigo == "SEM_BATALHA" || codigo == "EM_COMBATE" || codigo == "ENCONTRO_EXPIRADO";
    // `recarrega` is tested first so that codes that need no reload, such as
    // LIMITE_DE_REQUISICOES, do not spend the allowance.
    if (recarrega && !_pode_recarregar_sozinha()) co_return;
    // These two codes reread only the battle; the other reloading codes call the virtual
    // `recarregar`, which in the forest and in training loads the whole place.
    if (codigo == "RODADA_JA_PROCESSADA" || codigo == "BATALHA_ENCERRADA") {
        (void)co_await recarregar_batalha();
    } else if (codigo == "LIMITE_DE_REQUISICOES") {
        // Without a number from the server the wait is 60 s. The clamp comes before the narrowing
        // to int: 0 or -5 becomes 1, and an oversized value becomes the largest int.
        const int64_t segundos = motor::ler_inteiro(envelope.erro, "tentar_em_segundos", 60);
        espera.emitir(static_cast<int>(std::clamp<int64_t>(segundos, 1, std::numeric_limits<int>::max())));
    } else if (codigo == "SEM_BATALHA" || codigo == "EM_COMBATE" || codigo == "ENCONTRO_EXPIRADO") {
        (void)co_await recarregar();
    } else if (codigo == "NOVO_DIA_PENDENTE") {
        novo_dia_pendente.emitir();
    }
}

}  // namespace ididu
