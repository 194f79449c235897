// ServidorJogoSimulado: roteamento, repetição pela chave, respostas derrubadas e recusas marcadas,
// e o jogo em si (floresta, encontro, batalha com rodadas geradas pelos golpes do arquivo,
// desfecho, recuperação, treino com promoção, novo dia).
#include "src/api/servidor_jogo_simulado.hpp"

#include "src/api/resultado_transporte.hpp"

#include "motor/dados/utf8.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace ididu {

using motor::Valor;

namespace {

ResultadoTransporte resposta(int status, const Valor& corpo) {
    return resultado_json(status, corpo);
}

// Wraps every successful answer as status 200 with {"ok": true, "dados": ...}. The payload comes
// in by value and is moved into the envelope, so a caller can go on using its own copy.
ResultadoTransporte sucesso(Valor dados) {
    Valor c = Valor::object();
    c["ok"] = true;
    c["dados"] = std::move(dados);
    return resposta(200, c);
}

// Builds the error envelope {"ok": false, "erro": {...}}. Extras that are not an object count as
// empty, and `codigo` and `mensagem` are written after them, so an extra with the same name cannot
// replace either one.
ResultadoTransporte recusa(int status, const std::string& codigo, const std::string& mensagem,
                           const Valor& extras = Valor::object()) {
    Valor e = extras.is_object() ? extras : Valor::object();
    e["codigo"] = codigo;
    e["mensagem"] = mensagem;
    Valor c = Valor::object();
    c["ok"] = false;
    c["erro"] = e;
    return resposta(status, c);
}

// Creates an event with the full set of keys, so a reader finds the same shape for a hit, a potion
// or an escape. A null `ator` or `alvo` becomes JSON null; _rodada fills `dano`, `quantidade`,
// `efeito` and `critico` afterwards when they apply.
Valor evento(const char* tipo, const char* ator, const char* alvo, const std::string& texto,
             const char* categoria, const char* rotulo) {
    Valor e = Valor::object();
    e["tipo"] = tipo;
    e["ator"] = ator ? Valor(ator) : Valor(nullptr);
    e["alvo"] = alvo ? Valor(alvo) : Valor(nullptr);
    e["dano"] = nullptr;
    e["quantidade"] = nullptr;
    e["critico"] = false;
    e["efeito"] = nullptr;
    e["texto"] = texto;
    e["categoria"] = categoria;
    e["rotulo"] = rotulo;
    return e;
}

// The format must take two %s and then one %lld, in that order, because the arguments are fixed
// here. Text beyond 255 bytes is cut by snprintf rather than overrunning the buffer.
std::string formatar(const char* f, const std::string& a, const std::string& b, long long n) {
    char t[256];
    std::snprintf(t, sizeof t, f, a.c_str(), b.c_str(), n);
    return t;
}

}  // namespace

ServidorJogoSimulado::ServidorJogoSimulado(std::filesystem::path raiz) {
    if (raiz.empty()) {
        const char* r = std::getenv("IDIDU_RAIZ");
        // A variable that is set but empty counts as unset, so the current folder is used instead
        // of an empty path.
        raiz = (r && *r) ? std::filesystem::path(r) : std::filesystem::current_path();
    }
    auto ler = [&](const char* nome) {
        std::ifstream f(raiz / nome);
        std::stringstream s;
        s << f.rdbuf();
        // An unreadable file and malformed JSON both end as nullopt, so they take the same error
        // path below.
        std::optional<Valor> lido = f ? motor::analisar_json(s.str()) : std::nullopt;
        // Sem o arquivo as rotas ainda respondem (vazias), mas quem montou o servidor precisa saber.
        if (!lido || !lido->is_object()) {
            // The reader runs once for each data file, so two failures are joined with "; "
            // instead of the second hiding the first.
            if (!erro.empty()) erro += "; ";
            erro += "não foi possível ler " + (raiz / nome).string();
        }
        return lido && lido->is_object() ? *lido : Valor::object();
    };
    dados = ler(DADOS);
    cidade = ler(DADOS_CIDADE);
    personagem = motor::ler_dic(dados, "personagem");
    // Must come after both files are loaded: the bag, the mail and the tavern messages are copied
    // out of `cidade`.
    _recomecar_estado();
}

// Puts the state of one play session back to its start: no encounter, no battle, starting bag,
// messages from the file. Request logs, effect counts and the loaded `dados` are not touched. It
// runs at construction and whenever the played account changes.
void ServidorJogoSimulado::_recomecar_estado() {
    risco_aceito = false;
    encontro = Valor::object();
    batalha = Valor::object();
    local_batalha.clear();
    _desfecho = Valor::object();
    bolsa.clear();
    const Valor inicial = motor::ler_dic(motor::ler_dic(cidade, "alquimia"), "bolsa_inicial");
    for (const auto& [k, v] : inicial.items()) bolsa[k] = motor::ler_inteiro(v, 0);
    compras = usos = bebidas = 0;
    efeito_bebida = nullptr;
    correio = motor::ler_lista(motor::ler_dic(cidade, "correio"), "mensagens");
    taverna = motor::ler_lista(motor::ler_dic(cidade, "taverna"), "mensagens");
}

// The pointer is borrowed and must outlive its use in `enviar`. With null, tokens are ignored and
// the current character goes on being played.
void ServidorJogoSimulado::ligar_entrada(ServidorEntradaSimulado* entrada) {
    _entrada = entrada;
}

// Switches play to this account. The name is kept in lowercase because `enviar` compares it that
// way to decide whether the token belongs to someone else; without a match here, every request
// would restart the session.
void ServidorJogoSimulado::_jogar(ServidorEntradaSimulado::Conta* conta) {
    _usuario = motor::minusculas(conta->usuario);
    personagem = conta->personagem;
    _recomecar_estado();
    // The callback holds the raw account pointer, so the account must stay alive while it is being
    // played. It writes key by key: fields the game does not know remain in the account, and a key
    // removed from the game's character is not removed there.
    personagem_mudou = [conta](const Valor& p) {
        for (auto& [k, v] : p.items()) conta->personagem[k] = v;
    };
}

// Calls add up: 2 and then 1 drop the next three answers of that route. The route is written
// without the "/api/v1" prefix and without a query, as `responder` looks it up.
void ServidorJogoSimulado::soltar_resposta(const std::string& rota, int vezes) {
    _soltar[rota] += vezes;
}

// Marks a single refusal for the next request to this route. A second call before that request
// replaces the first, since there is one entry per route.
void ServidorJogoSimulado::recusar(const std::string& rota, int status, const std::string& codigo,
                                   const std::string& mensagem, Valor extras) {
    Valor r = Valor::object();
    r["status"] = status;
    r["codigo"] = codigo;
    r["mensagem"] = mensagem;
    r["extras"] = std::move(extras);
    _recusas[rota] = std::move(r);
}

motor::Tarefa<ResultadoTransporte> ServidorJogoSimulado::enviar(std::string metodo, std::string url,
                                                                std::vector<std::string> cabecalhos,
                                                                std::string corpo) {
    std::string rota = url;
    // Drops everything up to and including the 7 characters of "/api/v1", so a URL ending in
    // "/api/v1/floresta?x=1" becomes "/floresta?x=1". A URL without that prefix is used whole.
    if (size_t p = url.find("/api/v1"); p != std::string::npos) rota = url.substr(p + 7);
    // Saved before the query is cut: the log uses the bare route, while `responder` needs the
    // query as well.
    const std::string com_consulta = rota;
    if (size_t q = rota.find('?'); q != std::string::npos) rota.resize(q);
    std::string chave, token;
    for (const std::string& linha : cabecalhos) {
        auto par = separar_cabecalho(linha);
        if (!par) continue;
        if (par->first == "idempotency-key") chave = par->second;
        // The scheme matches in any case. A match also proves the value has at least 7 characters,
        // so the substr(7) that follows cannot throw.
        if (par->first == "authorization" && motor::minusculas(par->second.substr(0, 7)) == "bearer ")
            token = motor::aparar(std::string_view(par->second).substr(7));
    }
    // O personagem jogado é o da conta do token (uma conta nova também joga).
    if (_entrada)
        if (ServidorEntradaSimulado::Conta* c = _entrada->conta_do_token(token);
            c && motor::minusculas(c->usuario) != _usuario)
            _jogar(c);
    // An empty or malformed body becomes an empty object, so the handlers treat it as missing
    // fields and answer with their own refusals.
    const Valor pedido =
        corpo.empty() ? Valor::object() : motor::analisar_json(corpo).value_or(Valor::object());
    // Logged before the answer is worked out, so refused, repeated and dropped requests are listed
    // too.
    pedidos.push_back(metodo + " " + rota);
    if (!chave.empty()) chaves.push_back(chave);
    ResultadoTransporte r = responder(metodo, com_consulta, chave, pedido);
    co_return r;
}

// Decides the answer in a fixed order: a marked refusal, then a saved answer for the same key,
// then the real route. Dropping the answer comes last, after any state change has been made.
ResultadoTransporte ServidorJogoSimulado::responder(const std::string& metodo, const std::string& pedida,
                                                    const std::string& chave, const Valor& corpo) {
    // A consulta ("?id=3") fica à parte para as rotas que a leem.
    std::string rota = pedida;
    // Cleared on each request so that a query from an earlier one cannot be read by a route called
    // without any.
    _consulta.clear();
    if (size_t q = rota.find('?'); q != std::string::npos) {
        _consulta = rota.substr(q + 1);
        rota.resize(q);
    }
    ResultadoTransporte r;
    // Comes before the key lookup and does not save its answer, so repeating the request with the
    // same key afterwards runs the action for real.
    if (auto it = _recusas.find(rota); it != _recusas.end()) {
        // Copied before the erase, which destroys the entry that `it` points to.
        const Valor rec = it->second;
        _recusas.erase(it);
        r = recusa(static_cast<int>(motor::ler_inteiro(rec, "status", 409)), motor::ler_texto(rec, "codigo"),
                   motor::ler_texto(rec, "mensagem"), motor::ler_dic(rec, "extras"));
    } else if (auto k = _por_chave.find(chave); !chave.empty() && k != _por_chave.end()) {
        // A repeated key gets the first answer back without running the action again, so no turn
        // or gold is spent twice. The key alone is compared, not the route, so each new action
        // needs a new key.
        r = k->second;
    } else {
        if (rota.rfind("/cidade/", 0) == 0)
            r = _cidade(metodo, rota, corpo);
        else if (rota == "/ficha" || rota == "/inventario" || rota == "/reino" || rota == "/guerreiros" ||
                 rota.rfind("/correio", 0) == 0 || rota.rfind("/taverna", 0) == 0)
            r = _hud(metodo, rota, corpo);
        else if (rota.rfind("/floresta", 0) == 0)
            r = _floresta(metodo, rota, corpo);
        else if (rota.rfind("/treino", 0) == 0)
            r = _treino(metodo, rota, corpo);
        else if (rota == "/novo-dia" && metodo == "POST") {
            if (!novo_dia_pendente) {
                r = recusa(409, "SEM_NOVO_DIA", "Não há novo dia a receber.");
            } else {
                // The flag is lowered so a new day is received once; a second request with another
                // key gets SEM_NOVO_DIA. Turns are set to 10, not added to what was left.
                novo_dia_pendente = false;
                personagem["turnos"] = 10;
                Valor d = Valor::object();
                d["novo_dia"] = {{"titulo", "Um novo dia começou nd Ididu"}, {"turnos", 10}};
                d["personagem"] = personagem;
                _efeito(rota);
                r = sucesso(d);
            }
        } else {
            r = recusa(404, "ROTA_DESCONHECIDA", "Esta rota não existe na API dd Ididu.");
        }
        // Refusals are saved as well: after a 409, the same key gets that 409 again even if the
        // state has since changed. Requests without a key are not saved.
        if (!chave.empty()) _por_chave[chave] = r;
    }
    // The action has already run and its answer is saved at this point, so only the reply is lost.
    // A client that retries with the same key receives the saved result, which is how a connection
    // lost after processing is imitated.
    if (auto s = _soltar.find(rota); s != _soltar.end() && s->second > 0) {
        --s->second;
        return resultado_falha("A conexão caiu antes da resposta.");
    }
    return r;
}

// A recuperação rápida do fim da luta: o molde do arquivo com a vida, o ouro e o preço do personagem
// jogado (o mesmo da porção inteira da cabana).
Valor ServidorJogoSimulado::_recuperacao() const {
    Valor rec = motor::ler_dic(dados, "recuperacao");
    const Valor vida = motor::ler_dic(personagem, "vida");
    const int64_t atual = motor::ler_inteiro(vida, "atual", 0),
                  maxima = motor::ler_inteiro(vida, "maxima", 1);
    const int64_t falta = std::max<int64_t>(0, maxima - atual);
    const int64_t ouro = motor::ler_inteiro(personagem, "ouro", 0);
    // The price is the missing life times the level, with a level of at least 1. With life 12/30
    // at level 3, 18 points are missing and the total is 54.
    const int64_t total = falta * std::max<int64_t>(1, motor::ler_inteiro(personagem, "nivel", 1));
    rec["ouro"] = ouro;
    const std::string cheia = std::to_string(maxima) + "/" + std::to_string(maxima);
    if (rec.contains("linhas") && rec["linhas"].is_array() && !rec["linhas"].empty()) {
        Valor& l = rec["linhas"][0];
        l["antes"] = std::to_string(atual) + "/" + std::to_string(maxima);
        // At full life there is nothing to gain, so `depois` and `delta` go out as null and the
        // row is shown as whole.
        l["depois"] = falta > 0 ? Valor(cheia) : Valor(nullptr);
        l["delta"] = falta > 0 ? Valor("+" + std::to_string(falta)) : Valor(nullptr);
        l["estado"] = falta > 0 ? "ferido" : "inteiro";
        l["tom"] = falta > 0 ? "worn" : "ok";
    }
    if (rec.contains("acoes") && rec["acoes"].is_array())
        for (Valor& a : rec["acoes"]) {
            if (motor::ler_texto(a, "acao") != "curar") continue;
            a["total"] = total;
            // Missing life is required besides enough gold; otherwise a healthy character, with a
            // total of 0, would be offered a cure.
            a["disponivel"] = falta > 0 && total <= ouro;
        }
    return rec;
}

// Call it after `personagem` has been changed: it hands the current character to the account, and
// later changes would wait for the next effect. Answers repeated by key do not get here, so the
// counts show how often an action really ran.
void ServidorJogoSimulado::_efeito(const std::string& rota) {
    ++efeitos[rota];
    if (personagem_mudou) personagem_mudou(personagem);
}

Valor ServidorJogoSimulado::_estado_floresta() const {
    const Valor fl = motor::ler_dic(dados, "floresta");
    Valor f = Valor::object();
    const int64_t turnos = motor::ler_inteiro(personagem, "turnos", 0);
    f["oportunidades"] = turnos;
    // Holds the same conditions that "/floresta/explorar" checks, apart from accepting the risk.
    // Change both together, or the screen will offer a hunt that the route refuses. A training
    // battle does not block the forest.
    f["pode_explorar"] =
        turnos > 0 && encontro.empty() &&
        !(local_batalha == "floresta" && !batalha.empty() && motor::ler_texto(batalha, "estado") == "ativa");
    f["custo"] = motor::ler_texto(fl, "custo");
    // Explains only the lack of turns; when an encounter or a battle is what blocks exploring, it
    // stays null.
    f["motivo"] = turnos > 0 ? Valor(nullptr) : Valor(motor::ler_texto(fl, "motivo_sem_oportunidades"));
    Valor risco = motor::ler_dic(fl, "risco");
    risco["aceito"] = risco_aceito;
    f["risco"] = risco;
    if (!encontro.empty()) f["encontro"] = encontro;
    if (local_batalha == "floresta" && motor::ler_texto(batalha, "estado") == "ativa") f["batalha"] = batalha;
    return f;
}

// Only builds and returns the battle. The caller must store it in `batalha` and set
// `local_batalha`, because the two together tell the routes which battle is active and where.
Valor ServidorJogoSimulado::_nova_batalha(const Valor& inimigo, const std::string& lugar) {
    const Valor modelo = motor::ler_dic(dados, "batalha");
    Valor b = Valor::object();
    b["id"] = "b" + std::to_string(++_id_batalha);
    b["estado"] = "ativa";
    b["lugar"] = lugar;
    b["rodada"] = 0;
    // O lutador é o personagem jogado (nome, nível, vida, energia); o resto vem do modelo.
    Valor j = motor::ler_dic(modelo, "jogador");
    for (const char* k : {"nivel", "vida", "energia"})
        if (personagem.contains(k)) j[k] = personagem[k];
    // The character's own name is preferred, then `nome`; if both are empty, the name in the model
    // stays.
    const std::string nome =
        motor::ler_texto(personagem, "nome_personagem", motor::ler_texto(personagem, "nome"));
    if (!nome.empty()) j["nome"] = nome;
    if (const Valor r = motor::ler_dic(personagem, "raca"); r.contains("chave")) j["raca"] = r["chave"];
    b["jogador"] = j;
    Valor i = Valor::object();
    // Copies only these fields, so encounter data such as `ouro_em_maos` does not leak into the
    // enemy.
    for (const char* k :
         {"nome", "nivel", "vida", "ataque", "defesa", "forma", "familia", "categoria", "raridade"})
        if (inimigo.contains(k)) i[k] = inimigo[k];
    i["estados"] = Valor::array();
    b["inimigo"] = i;
    b["acoes"] = motor::ler_dic(modelo, "acoes");
    Valor abertura = Valor::object();
    // The opening is round 0, and the battle also starts at 0, so the first action must send
    // `rodada` 0.
    abertura["rodada"] = 0;
    abertura["titulo"] = "Abertura";
    Valor evs = Valor::array();
    evs.push_back(evento("initiative", "jogador", nullptr, "Você age primeiro.", "fade", "Iniciativa"));
    abertura["eventos"] = evs;
    b["relato"] = Valor::array();
    b["relato"].push_back(abertura);
    // Both strike lists start again from their first entry, which makes a battle repeatable with
    // the same actions.
    _golpes = 0;
    return b;
}

// Uma rodada pelos golpes do arquivo, com a vida dos dois lados atualizada.
Valor ServidorJogoSimulado::_rodada(const std::string& acao) {
    const Valor gj = motor::ler_lista(dados, "golpes_jogador"),
                gi = motor::ler_lista(dados, "golpes_inimigo");
    const int64_t n = motor::ler_inteiro(batalha, "rodada", 0) + 1;
    batalha["rodada"] = n;
    // References into `batalha`, so the damage and healing below change the stored battle
    // directly.
    Valor& vj = batalha["jogador"]["vida"];
    Valor& vi = batalha["inimigo"]["vida"];
    const std::string nj = motor::ler_texto(batalha["jogador"], "nome"),
                      ni = motor::ler_texto(batalha["inimigo"], "nome");
    Valor evs = Valor::array();
    // Fleeing ends the round at once: the enemy does not strike back and the strike counter does
    // not advance.
    if (acao == "fugir") {
        evs.push_back(evento("fled", "jogador", nullptr, nj + " foge da luta.", "fade", "Fuga"));
        batalha["estado"] = "fuga";
    } else {
        if (acao == "pocao") {
            Valor e =
                evento("potion", "jogador", nullptr, nj + " bebe uma poção de vida: +20.", "heal", "Poção");
            e["quantidade"] = 20;
            e["efeito"] = "Vida";
            // Healing stops at the maximum: 25 of 30 becomes 30, not 45. The potion takes the
            // player's turn, so the enemy still strikes below.
            vj["atual"] =
                std::min(motor::ler_inteiro(vj, "atual", 0) + 20, motor::ler_inteiro(vj, "maxima", 1));
            evs.push_back(e);
        } else {
            // The ability adds an event before the blow, while the damage is that of a plain
            // attack. Any action other than "fugir", "pocao" and "habilidade" goes through here as
            // a plain attack too.
            if (acao == "habilidade")
                evs.push_back(
                    evento("power", "jogador", "inimigo", nj + " usa Golpe Perfurante.", "power", "Poder"));
            int64_t d = gj.empty() ? 8 : motor::ler_inteiro(gj[static_cast<size_t>(_golpes) % gj.size()], 8);
            // Counting from 0, strikes 1, 4 and 7 are critical, that is, the second, fifth and
            // eighth turns. Damage grows by half in whole numbers: 9 becomes 27 / 2 = 13.
            const bool critico = _golpes % 3 == 1;
            if (critico) d = d * 3 / 2;
            Valor e = evento(
                "hit", "jogador", "inimigo",
                formatar(critico ? "%s acerta em cheio %s: %lld de dano." : "%s acerta %s: %lld de dano.", nj,
                         ni, static_cast<long long>(d)),
                critico ? "critical" : "strike", critico ? "Crítico" : "Golpe");
            e["dano"] = d;
            e["critico"] = critico;
            evs.push_back(e);
            vi["atual"] = std::max<int64_t>(0, motor::ler_inteiro(vi, "atual", 0) - d);
        }
        // Checked before the enemy acts, so a beaten enemy does not strike back and one round
        // cannot end in both victory and defeat.
        if (motor::ler_inteiro(vi, "atual", 0) <= 0) {
            evs.push_back(evento("expired", "inimigo", nullptr, ni + " cai.", "fade", "Fim"));
            batalha["estado"] = "vitoria";
        } else {
            const int64_t d =
                gi.empty() ? 4 : motor::ler_inteiro(gi[static_cast<size_t>(_golpes) % gi.size()], 4);
            Valor e = evento("hit", "inimigo", "jogador",
                             formatar("%s morde %s: %lld de dano.", ni, nj, static_cast<long long>(d)),
                             "taken", "Dano");
            e["dano"] = d;
            evs.push_back(e);
            vj["atual"] = std::max<int64_t>(0, motor::ler_inteiro(vj, "atual", 0) - d);
            if (motor::ler_inteiro(vj, "atual", 0) <= 0) batalha["estado"] = "derrota";
        }
        // Advances after both sides have read their lists, so player and enemy use the same
        // position in a round. The remainder makes each list start over when it runs out.
        ++_golpes;
    }
    Valor r = Valor::object();
    r["rodada"] = n;
    r["eventos"] = evs;
    // The round goes into the battle's full record and is also returned, so the answer can carry
    // only the new rounds in `rodadas`.
    batalha["relato"].push_back(r);
    return r;
}

// Serves the forest and the training yard alike; `local` must match where the battle began, so an
// action sent to the other route gets SEM_BATALHA.
ResultadoTransporte ServidorJogoSimulado::_acao(const std::string& local, const Valor& corpo) {
    if (batalha.empty() || local_batalha != local || motor::ler_texto(batalha, "estado") != "ativa")
        return recusa(404, "SEM_BATALHA", "Não há batalha em andamento.");
    const std::string acao = motor::ler_texto(corpo, "acao");
    // The client sends the round it last saw. With the battle at 3, a body with 2 is refused
    // instead of playing another round, even under a new key. A missing `rodada` reads as -1 and
    // cannot match. "retomar" skips the check because it plays no round.
    if (acao != "retomar" &&
        motor::ler_inteiro(corpo, "rodada", -1) != motor::ler_inteiro(batalha, "rodada", 0))
        return recusa(409, "RODADA_JA_PROCESSADA", "Esta rodada já foi resolvida.");
    Valor rodadas = Valor::array();
    Valor d = Valor::object();
    if (acao == "lutar_ate_o_fim") {
        batalha["acoes"]["lutar_ate_o_fim"]["risco"]["aceito"] = true;
        int k = 0;
        // Limits the automatic fight to 40 rounds, so weak blows against a long life cannot hold
        // the request forever. If nobody has fallen by then, the battle stays active and no
        // outcome is sent.
        while (motor::ler_texto(batalha, "estado") == "ativa" && k++ < 40)
            rodadas.push_back(_rodada("atacar"));
        d["automatico"] = {{"texto", "Lutar até o fim resolveu " + std::to_string(k) + " rodadas."},
                           {"status", "A luta foi até o fim sem pausa."}};
    } else if (acao != "retomar") {
        rodadas.push_back(_rodada(acao));
    }
    const std::string estado = motor::ler_texto(batalha, "estado");
    if (estado != "ativa") {
        Valor desfecho;
        if (estado == "vitoria")
            desfecho = motor::ler_dic(dados, "desfecho_vitoria");
        else if (estado == "derrota")
            desfecho = motor::ler_dic(dados, "desfecho_derrota");
        else
            desfecho = Valor{{"tipo", "fuga"}, {"titulo", "Você fugiu"}};
        if (local == "treino" && estado == "vitoria") {
            desfecho["titulo"] = "Promovido!";
            desfecho["promocao"] = {{"promovido", true}};
            // The level is raised in `dados` as well as in the character, because "/treino"
            // answers from there.
            dados["treino"]["nivel"] = motor::ler_inteiro(dados["treino"], "nivel", 1) + 1;
            personagem["nivel"] = motor::ler_inteiro(personagem, "nivel", 1) + 1;
        }
        d["desfecho"] = desfecho;
        // A vida da luta e o ouro do desfecho ficam no personagem (a cabana de cura os vê).
        if (batalha["jogador"].contains("vida")) personagem["vida"] = batalha["jogador"]["vida"];
        for (const Valor& r : motor::ler_lista(desfecho, "recompensas")) {
            if (motor::ler_texto(r, "icone") != "gold") continue;
            // The reward is stored as text; strtoll reads the leading number and gives 0 when
            // there is none. A "loss" is subtracted and gold stops at 0: with 5 in hand, losing 12
            // leaves 0.
            const int64_t v = std::strtoll(motor::ler_texto(r, "valor").c_str(), nullptr, 10);
            const int64_t ouro = motor::ler_inteiro(personagem, "ouro", 0);
            personagem["ouro"] =
                std::max<int64_t>(0, motor::ler_texto(r, "tom") == "loss" ? ouro - v : ouro + v);
        }
        // Must follow the updates of life and gold above, since the offer and its price are worked
        // out from `personagem`.
        Valor rec = _recuperacao();
        if (local == "floresta") {
            Valor cont = Valor::object();
            cont["pode_explorar"] = motor::ler_inteiro(personagem, "turnos", 0) > 0;
            cont["oportunidades"] = motor::ler_inteiro(personagem, "turnos", 0);
            rec["continuar"] = cont;
        } else {
            rec["continuar"] = {{"linha", "Descanse e volte ao pátio quando quiser."},
                                {"rotulo", "Retornar ao treinamento"}};
        }
        d["recuperacao"] = rec;
        _desfecho = desfecho;
        // Frees the forest for the next hunt; while an encounter is stored, exploring is refused
        // with EM_COMBATE.
        encontro = Valor::object();
    }
    d["batalha"] = batalha;
    d["rodadas"] = rodadas;
    d["personagem"] = personagem;
    // Rebuilds the route from `local`, so the count falls under the same name the client called,
    // and the account receives life, gold and level.
    _efeito("/" + local + "/batalha/acao");
    return sucesso(d);
}

ResultadoTransporte ServidorJogoSimulado::_floresta(const std::string& metodo, const std::string& rota,
                                                    const Valor& corpo) {
    if (metodo == "GET" && rota == "/floresta") return sucesso(Valor{{"floresta", _estado_floresta()}});
    if (metodo == "GET" && rota == "/floresta/batalha") {
        Valor d = Valor::object();
        if (local_batalha == "floresta" && motor::ler_texto(batalha, "estado") == "ativa")
            d["batalha"] = batalha;
        return sucesso(d);
    }
    if (metodo == "POST" && rota == "/floresta/explorar") {
        // Accepting once is enough: the flag stays set until the session restarts, and later hunts
        // need not send `entendi_riscos`.
        if (!risco_aceito && !motor::ler_bool(corpo, "entendi_riscos", false))
            return recusa(409, "RISCO_NAO_ACEITO", "Marque que entendeu os riscos da caça.");
        if (!encontro.empty() ||
            (local_batalha == "floresta" && motor::ler_texto(batalha, "estado") == "ativa"))
            return recusa(409, "EM_COMBATE", "Você já está diante de uma fera.");
        if (motor::ler_inteiro(personagem, "turnos", 0) <= 0)
            return recusa(409, "SEM_OPORTUNIDADES",
                          motor::ler_texto(dados["floresta"], "motivo_sem_oportunidades"));
        risco_aceito = true;
        personagem["turnos"] = motor::ler_inteiro(personagem, "turnos", 0) - 1;
        const Valor feras = motor::ler_lista(dados, "feras");
        // The beasts come in file order and start over at the end. The counter has already
        // advanced when the id is made, so the first beast, at position 0, gets id 501.
        encontro = feras.empty() ? Valor::object() : feras[static_cast<size_t>(_feras++) % feras.size()];
        encontro["id"] = 500 + _feras;
        // O ouro que a fera pode levar é o que o personagem tem em mãos agora.
        encontro["ouro_em_maos"] = motor::ler_inteiro(personagem, "ouro", 0);
        _efeito(rota);
        Valor d = Valor::object();
        d["encontro"] = encontro;
        d["mensagem"] = "Uma fera sai da jaula.";
        d["personagem"] = personagem;
        return sucesso(d);
    }
    if (metodo == "POST" && rota == "/floresta/encontro/deixar") {
        if (encontro.empty()) return recusa(409, "ENCONTRO_EXPIRADO", "A fera já voltou para a jaula.");
        // Letting the beast go does not return the turn spent on exploring.
        encontro = Valor::object();
        _efeito(rota);
        return sucesso(Valor{{"mensagem", "A fera volta para a jaula."}});
    }
    if (metodo == "POST" && rota == "/floresta/encontro/lutar") {
        if (encontro.empty()) return recusa(409, "ENCONTRO_EXPIRADO", "A fera já voltou para a jaula.");
        batalha = _nova_batalha(encontro, "Floresta");
        // Replaces the numbered id with one taken from the encounter, such as "e501", so the
        // battle can be matched to its beast.
        batalha["id"] = "e" + std::to_string(motor::ler_inteiro(encontro, "id", 0));
        local_batalha = "floresta";
        _efeito(rota);
        Valor d = Valor::object();
        d["batalha"] = batalha;
        d["rodadas"] = batalha["relato"];
        return sucesso(d);
    }
    if (metodo == "POST" && rota == "/floresta/batalha/acao") return _acao("floresta", corpo);
    if (metodo == "GET" && rota == "/floresta/recuperacao")
        return sucesso(Valor{{"recuperacao", _recuperacao()}});
    if (metodo == "POST" && rota == "/floresta/recuperacao") {
        // The offer is worked out again on payment, so the price compared is the current one and
        // not the one shown earlier.
        Valor rec = _recuperacao();
        for (Valor& a : rec["acoes"]) {
            if (motor::ler_texto(a, "acao") != motor::ler_texto(corpo, "acao")) continue;
            // The client must repeat the total it saw; a missing `total_esperado` reads as -1 and
            // is refused, so nobody pays an amount they did not confirm.
            if (motor::ler_inteiro(a, "total", 0) != motor::ler_inteiro(corpo, "total_esperado", -1))
                return recusa(409, "PRECO_MUDOU", "O preço mudou: confira a nova oferta.");
            if (!motor::ler_bool(a, "disponivel", false))
                return recusa(409, "RECUPERACAO_INDISPONIVEL", "Não há o que recuperar, ou falta ouro.");
            personagem["ouro"] =
                motor::ler_inteiro(personagem, "ouro", 0) - motor::ler_inteiro(a, "total", 0);
            if (personagem.contains("vida"))
                personagem["vida"]["atual"] = motor::ler_inteiro(personagem["vida"], "maxima", 1);
            // Saved before the new offer is built for the answer, which then already shows full
            // life and the reduced gold.
            _efeito(rota);
            return sucesso(Valor{{"recuperacao", _recuperacao()},
                                 {"mensagem", "Você se recuperou."},
                                 {"personagem", personagem}});
        }
        return recusa(409, "ACAO_INVALIDA", "Recuperação desconhecida.");
    }
    return recusa(404, "ROTA_DESCONHECIDA", "Esta rota não existe na API dd Ididu.");
}

ResultadoTransporte ServidorJogoSimulado::_treino(const std::string& metodo, const std::string& rota,
                                                  const Valor& corpo) {
    if (metodo == "GET" && rota == "/treino") {
        // A copy, so adding the active battle to the answer leaves `dados` as it was.
        Valor t = motor::ler_dic(dados, "treino");
        if (local_batalha == "treino" && motor::ler_texto(batalha, "estado") == "ativa")
            t["batalha"] = batalha;
        return sucesso(Valor{{"treino", t}});
    }
    if (metodo == "GET" && rota == "/treino/batalha") {
        Valor d = Valor::object();
        if (local_batalha == "treino" && motor::ler_texto(batalha, "estado") == "ativa")
            d["batalha"] = batalha;
        return sucesso(d);
    }
    if (metodo == "POST" && rota == "/treino/desafiar") {
        // Unlike the forest risk, this confirmation is not remembered and must come with each
        // challenge.
        if (!motor::ler_bool(corpo, "entendi", false))
            return recusa(409, "CONFIRMACAO_NECESSARIA",
                          "Confirme que entendeu o custo e as regras do teste.");
        const Valor mestres = motor::ler_lista(dados["treino"], "mestres");
        Valor inimigo = Valor::object();
        for (const Valor& m : mestres)
            if (motor::ler_inteiro(m, "id", 0) == motor::ler_inteiro(corpo, "mestre", -1)) {
                // Starts from the master's card and then sets name, rarity and form over it.
                // Setting them also makes the object non-empty, so an empty one below means that
                // no master had the requested id.
                inimigo = motor::ler_dic(m, "carta");
                inimigo["nome"] = motor::ler_texto(m, "nome");
                inimigo["raridade"] = "master";
                inimigo["forma"] = "humanoide";
            }
        if (inimigo.empty()) return recusa(404, "MESTRE_DESCONHECIDO", "Este mestre não está no pátio.");
        batalha = _nova_batalha(inimigo, "Pátio de treino");
        local_batalha = "treino";
        _efeito(rota);
        Valor d = Valor::object();
        d["batalha"] = batalha;
        d["rodadas"] = batalha["relato"];
        return sucesso(d);
    }
    if (metodo == "POST" && rota == "/treino/batalha/acao") return _acao("treino", corpo);
    if (metodo == "GET" && rota == "/treino/recuperacao")
        return sucesso(Valor{{"recuperacao", motor::ler_dic(dados, "recuperacao")}});
    if (metodo == "POST" && rota == "/treino/recuperacao") {
        _efeito(rota);
        return sucesso(
            Valor{{"recuperacao", motor::ler_dic(dados, "recuperacao")}, {"personagem", personagem}});
    }
    return recusa(404, "ROTA_DESCONHECIDA", "Esta rota não existe na API dd Ididu.");
}

// Makes the game play this account from the start, before any token arrives. `usuario` must be the
// lowercase key used in `contas`; for an unknown name only the link is made and the current
// character stays.
void acompanhar_conta(ServidorJogoSimulado& jogo, ServidorEntradaSimulado& entrada,
                      const std::string& usuario) {
    jogo.ligar_entrada(&entrada);
    auto it = entrada.contas.find(usuario);
    if (it == entrada.contas.end()) return;
    // Comes before _jogar, which loads the character back from the account. This way the game's
    // values win over equal keys and the account's other fields are kept.
    for (auto& [k, v] : jogo.personagem.items()) it->second.personagem[k] = v;
    // O mapa da entrada não move os seus nós: o endereço da conta vale enquanto ela existir.
    jogo._jogar(&it->second);
}

}  // namespace ididu
