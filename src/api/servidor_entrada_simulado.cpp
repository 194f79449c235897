// ServidorEntradaSimulado: rotas, regras do cadastro, da sessão e da criação. Ver o cabeçalho.
#include "src/api/servidor_entrada_simulado.hpp"

#include "src/api/bytes_aleatorios.hpp"

#include "motor/dados/arquivo_config.hpp"
#include "motor/dados/utf8.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ididu {

namespace {

// Answers the client's account routes from memory, in the envelope shape that
// interpretar_resultado reads: sign-up, login, character creation and first arrival. A request
// enters by enviar and goes to responder, which cuts the URL down to a route and replays known
// idempotency keys, then to _responder, which picks the handler. State lives in contas, keyed by
// lower-case user name, and in _tokens, which maps an access token to such a key. An account moves
// from "intro" to "arrival" in _criar and to "complete" on /criacao/chegada. Requests not answered
// here pass on to resto when there is one.
const char* const MSG_PROTOTIPO =
    "O cliente 3D está em implementação e, por enquanto, só Radazuzor está aberta. Viaje até Radazuzor pelo "
    "site e "
    "volte.";

// Token imprevisível: um prefixo seguido de 32 dígitos hexadecimais de 16 bytes fortes. Prefixo e
// contador dariam a qualquer um o token da próxima entrada.
std::string token_sorteado(std::string_view prefixo) {
    uint8_t bytes[16];
    preencher_aleatorio(bytes, sizeof bytes);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string t(prefixo);
    for (uint8_t b : bytes) {
        // The high half of the byte comes first: 0x3f is written as "3" and then "f", so leading
        // zeros are kept and the length is constant.
        t.push_back(HEX[b >> 4]);
        t.push_back(HEX[b & 15]);
    }
    return t;
}

ResultadoTransporte resposta(int status, const Valor& envelope) {
    return resultado_json(status, envelope);
}

// Wraps dados in the form interpretar_resultado accepts as a success: a boolean `ok` plus a
// `dados` dictionary.
ResultadoTransporte sucesso(int status, Valor dados) {
    Valor e = Valor::object();
    e["ok"] = true;
    e["dados"] = std::move(dados);
    return resposta(status, e);
}

ResultadoTransporte recusa(int status, const std::string& codigo, const std::string& mensagem,
                           const Valor& campos = nullptr) {
    Valor erro = Valor::object();
    erro["codigo"] = codigo;
    erro["mensagem"] = mensagem;
    // The default nullptr is not an object, so a refusal that concerns no particular field carries
    // no `campos` key at all.
    if (campos.is_object()) erro["campos"] = campos;
    Valor e = Valor::object();
    e["ok"] = false;
    e["erro"] = std::move(erro);
    return resposta(status, e);
}

// Only texto is lowered, so trecho must already be given in lower case or it will not be found.
bool contem_sem_caixa(const std::string& texto, std::string_view trecho) {
    return motor::minusculas(texto).find(trecho) != std::string::npos;
}

std::string mascarar_email(const std::string& email) {
    size_t arroba = email.find('@');
    // Without an "@", or with nothing before it, there is no first letter to show and the result
    // is empty.
    if (arroba == std::string::npos || arroba == 0) return {};
    motor::CaractereUtf8 primeiro = motor::decodificar_utf8(email, 0);
    // Keeps the first character whole even when it takes several bytes, but never goes past the
    // "@". With "ana" before the "@" the result starts with "a•••" and goes on from the "@".
    return email.substr(0, std::min<size_t>(primeiro.tamanho, arroba)) + "•••" + email.substr(arroba);
}

std::string nome_da_raca(const std::string& chave) {
    if (chave == "Troll") return "Troll";
    if (chave == "Dwarf") return "Anão";
    if (chave == "Human") return "Humano";
    if (chave == "Elf") return "Elfo";
    // An unknown key is shown as it is, so a new race still gets a name; nome_da_cidade does the
    // same.
    return chave;
}

std::string nome_da_cidade(const std::string& chave) {
    if (chave == "radazuzor") return "Radazuzor";
    if (chave == "vovededuv") return "Vovededuv";
    if (chave == "zuver") return "Zuver";
    return chave;
}

// Both successful answers of _criar use this, so a repeated creation names the same city as the
// first.
Valor chegada() {
    Valor c = Valor::object();
    c["cidade"] = "Radazuzor";
    return c;
}

// Builds the id and name pairs of a catalog list, in the order in which they are written in the
// call.
Valor opcoes(std::initializer_list<std::pair<const char*, const char*>> itens) {
    Valor lista = Valor::array();
    for (const auto& [id, nome] : itens) {
        Valor o = Valor::object();
        o["id"] = id;
        o["nome"] = nome;
        lista.push_back(std::move(o));
    }
    return lista;
}

Valor raca(const char* id, const char* nome, bool disponivel, const char* cidade) {
    Valor r = Valor::object();
    r["id"] = id;
    r["nome"] = nome;
    r["disponivel"] = disponivel;
    // The label exists only for races that cannot be chosen; an available race has no `rotulo`
    // key.
    if (!disponivel) r["rotulo"] = "Em breve";
    r["cidade"] = cidade;
    // The picture path comes from the lowered id: "Troll" gives "/assets/art/races/troll.webp". A
    // new race id therefore needs a picture with that name.
    r["arte"] = "/assets/art/races/" + motor::minusculas(id) + ".webp";
    return r;
}

Valor especialidade(const char* id, const char* nome, const char* historia, const char* mecanica) {
    Valor e = Valor::object();
    e["id"] = id;
    e["nome"] = nome;
    e["historia"] = historia;
    e["mecanica"] = mecanica;
    return e;
}

std::filesystem::path raiz_padrao() {
    // The variable counts only when set and not empty. Otherwise the current directory is used,
    // through the overload that reports failure in erro instead of throwing and then returns an
    // empty path.
    if (const char* r = std::getenv("IDIDU_RAIZ"); r && *r) return r;
    std::error_code erro;
    return std::filesystem::current_path(erro);
}

}  // namespace

// Built once, on first use, and returned by reference. GET /cadastro announces this version and
// _cadastrar compares the acceptance with it, so changing it here changes both sides together.
const Valor& ServidorEntradaSimulado::TERMOS() {
    static const Valor t = {{"versao", "2026-09-29"}, {"url", "/termos.php"}};
    return t;
}

// Works like TERMOS, with its own version, so either text can change version without the other.
const Valor& ServidorEntradaSimulado::PRIVACIDADE() {
    static const Valor t = {{"versao", "2026-09-29"}, {"url", "/privacidade.php"}};
    return t;
}

// An empty raiz_ falls back to raiz_padrao. resto may be null, in which case every request gets
// its answer here.
ServidorEntradaSimulado::ServidorEntradaSimulado(std::shared_ptr<Transporte> resto_,
                                                 std::filesystem::path raiz_)
    : resto(std::move(resto_)), raiz(raiz_.empty() ? raiz_padrao() : std::move(raiz_)) {
    // This record is sent with GET /personagem next to the character; it starts switched off and
    // without an address.
    presenca = Valor::object();
    presenca["ligada"] = false;
    presenca["endereco"] = nullptr;
    presenca["atualizacoes_por_segundo"] = 5;
    presenca["cidades"] = Valor::array({"radazuzor"});

    motor::ArquivoConfig cfg;
    // If the file does not load or the value is not text, senha_contas_embutidas keeps the value
    // it had.
    if (cfg.carregar(raiz / CONFIGURACAO)) {
        const Valor* s = cfg.valor("contas", "senha");
        if (s && s->is_string()) senha_contas_embutidas = s->get<std::string>();
    }
    // Must come after the configuration is read: each built-in account copies the password at this
    // point, and a later change to senha_contas_embutidas would not reach it.
    _criar_contas_embutidas();
}

// Builds a level 1 record shared by the built-in accounts and _criar. The sex chooses both the
// title and the `sexo` field, so "Mila" becomes "Camponesa Mila". No `aparencia` is set here;
// _criar adds it afterwards.
Valor ServidorEntradaSimulado::montar_personagem(const std::string& nome, bool feminino,
                                                 const std::string& raca_chave, const std::string& cidade,
                                                 const std::string& id_publico) {
    Valor p = Valor::object();
    p["id"] = 42;
    p["id_publico"] = id_publico;
    p["nome"] = std::string(feminino ? "Camponesa" : "Camponês") + " " + nome;
    p["nome_personagem"] = nome;
    // The race is a dictionary, not plain text, because visual_do_personagem looks for `chave`
    // inside it.
    p["raca"] = {{"chave", raca_chave}, {"nome", nome_da_raca(raca_chave)}};
    p["sexo"] = feminino ? "feminino" : "masculino";
    p["nivel"] = 1;
    p["dragon_kills"] = 0;
    p["vida"] = {{"atual", 22}, {"maxima", 22}};
    p["energia"] = {{"atual", 4}, {"maxima", 4}};
    p["ouro"] = 50;
    p["ouro_marcado"] = 0;
    p["ouro_no_banco"] = 0;
    p["gemas"] = 0;
    p["turnos"] = 20;
    p["vivo"] = true;
    p["procurado_no_banco"] = false;
    p["cidade"] = {{"chave", cidade}, {"nome", nome_da_cidade(cidade)}};
    p["local"] = nome_da_cidade(cidade);
    p["efeitos"] = Valor::array();
    p["pendencias"] = Valor::array();
    p["pode_agir"] = true;
    return p;
}

// Fills contas with ready-made accounts that cover different login outcomes: one that enters
// normally, one whose character carries a pending notice, and one without the tester mark, which
// _entrar refuses with ACESSO_NAO_LIBERADO.
void ServidorEntradaSimulado::_criar_contas_embutidas() {
    struct Embutida {
        const char* usuario;
        bool testador;
        const char* nome;
        bool feminino;
        const char* raca;
        const char* cidade;
        const char* id_publico;
        bool fora_do_prototipo;
    } lista[] = {
        {"velho", true, "Grumm", false, "Troll", "radazuzor", "ZOK-3M8C-41", false},
        {"anao", true, "Borin", false, "Dwarf", "vovededuv", "ZOK-9QRT-07", true},
        {"semacesso", false, "Mila", true, "Human", "zuver", "ZOK-2HKX-63", false},
    };
    for (const Embutida& e : lista) {
        Conta c;
        c.usuario = e.usuario;
        c.email = std::string(e.usuario) + "@exemplo.invalid";
        c.senha = senha_contas_embutidas;
        c.ativa = true;
        c.criado_pelo_3d = false;
        c.testador = e.testador;
        // A complete account skips creation: _entrar hands over its character at once and _criar
        // refuses to make another.
        c.estado = "complete";
        c.personagem = montar_personagem(e.nome, e.feminino, e.raca, e.cidade, e.id_publico);
        if (e.fora_do_prototipo) {
            c.personagem["pendencias"].push_back(
                {{"codigo", "FORA_DO_PROTOTIPO"}, {"mensagem", MSG_PROTOTIPO}});
        }
        // The names in the list are already in lower case, as the keys of contas must be, since
        // lookups lower the name first.
        contas[e.usuario] = std::move(c);
    }
}

// Stands for opening the activation link: it lets an account made by _cadastrar log in. An unknown
// name is ignored and activating twice changes nothing.
void ServidorEntradaSimulado::ativar(std::string_view usuario) {
    auto it = contas.find(motor::minusculas(usuario));
    if (it != contas.end()) it->second.ativa = true;
}

// Follows token to user key to account, and gives nullptr if either step fails or the token is
// empty. The pointer refers into contas, so the caller does not own it.
ServidorEntradaSimulado::Conta* ServidorEntradaSimulado::conta_do_token(const std::string& token) {
    auto dono = _tokens.find(token);
    if (token.empty() || dono == _tokens.end()) return nullptr;
    auto it = contas.find(dono->second);
    return it == contas.end() ? nullptr : &it->second;
}

// Takes its arguments by value so that they live in the coroutine while it waits. The local answer
// is tried first; the strings are moved only afterwards, when the request is passed on.
motor::Tarefa<ResultadoTransporte> ServidorEntradaSimulado::enviar(std::string metodo, std::string url,
                                                                   std::vector<std::string> cabecalhos,
                                                                   std::string corpo) {
    std::optional<ResultadoTransporte> r = responder(metodo, url, cabecalhos, corpo);
    if (r) co_return std::move(*r);
    // This copy keeps the next transport alive during the wait. It cannot be null here, because
    // _responder returns nullopt only when resto is set.
    std::shared_ptr<Transporte> adiante = resto;
    co_return co_await adiante->enviar(std::move(metodo), std::move(url), std::move(cabecalhos),
                                       std::move(corpo));
}

// Normalizes the request and handles repeats before any rule runs. The result is nullopt when the
// request should go on to resto.
std::optional<ResultadoTransporte> ServidorEntradaSimulado::responder(
    const std::string& metodo, const std::string& url, const std::vector<std::string>& cabecalhos,
    const std::string& corpo) {
    static constexpr std::string_view PREFIXO = "/api/v1";
    std::string rota = url;
    // Everything up to and including the prefix is dropped, then the query: a URL ending in
    // "/api/v1/cadastro?x=1" becomes "/cadastro", and one ending in "/api/v1" becomes an empty
    // route. A URL without the prefix is used whole.
    if (size_t p = url.find(PREFIXO); p != std::string::npos) rota = url.substr(p + PREFIXO.size());
    if (size_t q = rota.find('?'); q != std::string::npos) rota.resize(q);
    // Recorded before the replay check, so a repeated request also appears in the list.
    enviados.push_back(metodo + " " + rota);
    // Uma ação repetida com a mesma chave (a resposta se perdeu) recebe a mesma resposta, sem efeito
    // novo: a chegada repetida não vira "já chegou".
    std::string chave;
    for (const std::string& linha : cabecalhos) {
        static constexpr std::string_view CHAVE = "idempotency-key:";
        // The header name is compared without regard to case. The length test comes first, so a
        // line with nothing after the colon leaves chave empty and is treated as having no key.
        if (linha.size() > CHAVE.size() && motor::minusculas(linha.substr(0, CHAVE.size())) == CHAVE)
            chave = motor::aparar(std::string_view(linha).substr(CHAVE.size()));
    }
    if (metodo != "POST" || chave.empty()) return _responder(metodo, rota, cabecalhos, corpo);
    // The route is part of the key, so the same idempotency key used on another route counts as a
    // new action.
    const std::string k = rota + "|" + chave;
    if (auto it = _por_chave.find(k); it != _por_chave.end()) return it->second;
    std::optional<ResultadoTransporte> r = _responder(metodo, rota, cabecalhos, corpo);
    // Refusals are stored as well, so repeating a refused action needs a new key to be judged
    // again. A request meant for resto is not stored, and a repeat of it is passed on again.
    if (r) _por_chave[k] = *r;
    return r;
}

// Routes open to anyone come first, then the token check, then the routes that need an account.
// That order matters: sign-up and login must work before any token exists.
std::optional<ResultadoTransporte> ServidorEntradaSimulado::_responder(
    const std::string& metodo, const std::string& rota, const std::vector<std::string>& cabecalhos,
    const std::string& corpo) {
    Valor pedido = Valor::object();
    // Cleared for each request handled here, so a body left by an earlier one is never taken for
    // the current one.
    ultimo_corpo = Valor::object();
    if (!corpo.empty()) {
        // A body that is not a JSON object is treated as an empty one, and the handlers then see
        // its fields as missing.
        if (auto v = motor::analisar_json(corpo); v && v->is_object()) {
            pedido = *v;
            ultimo_corpo = *v;
            // Only the recorded copy is masked. pedido keeps the real values, which _entrar and
            // _cadastrar need for their comparisons.
            for (const char* segredo : {"senha", "confirmacao"}) {
                if (ultimo_corpo.contains(segredo)) ultimo_corpo[segredo] = "[oculto]";
            }
        }
    }

    std::string token;
    for (const std::string& linha : cabecalhos) {
        static constexpr std::string_view BEARER = "authorization: bearer ";
        if (linha.size() >= BEARER.size() && motor::minusculas(linha.substr(0, BEARER.size())) == BEARER) {
            token = motor::aparar(std::string_view(linha).substr(BEARER.size()));
            // The first bearer line wins; later ones are not read.
            break;
        }
    }

    // The bare API address describes the server and the features it offers, and needs no token.
    if (metodo == "GET" && rota.empty()) {
        Valor d = Valor::object();
        d["api"] = "simulada";
        d["versao"] = "v1";
        d["servidor"] = "2.20.0";
        d["cidades"] = Valor::array({"radazuzor"});
        d["recursos"] = Valor::array({"cidade", "novo_dia", "floresta", "ficha", "inventario", "taverna",
                                      "correio", "guerreiros", "reino", "treino", "cadastro", "criacao"});
        return sucesso(200, std::move(d));
    }
    if (metodo == "GET" && rota == "/cadastro") {
        Valor d = Valor::object();
        d["aberto"] = cadastro_aberto && !limite_diario_atingido;
        d["motivo_fechado"] =
            cadastro_aberto ? Valor(nullptr) : Valor("O cadastro pelo cliente 3D está fechado.");
        d["termos"] = TERMOS();
        d["privacidade"] = PRIVACIDADE();
        // These limits repeat the numbers tested in _cadastrar; change both together or the form
        // will promise something the sign-up refuses.
        d["regras"] = {{"usuario", {{"min", 3}, {"max", 25}, {"espacos", false}}},
                       {"senha", {{"min", 15}, {"max", 128}}}};
        return sucesso(200, std::move(d));
    }
    if (metodo == "POST" && rota == "/cadastro") return _cadastrar(pedido);
    // Gives the same 202 whatever data was sent, so the reply does not tell whether such a sign-up
    // exists.
    if (metodo == "POST" && rota == "/cadastro/reenviar") {
        Valor d = Valor::object();
        d["mensagem"] =
            "Se houver um cadastro pendente com esses dados, um novo convite de ativação foi enviado. "
            "Confira também a "
            "pasta de spam.";
        return sucesso(202, std::move(d));
    }
    if (metodo == "POST" && rota == "/sessao") return _entrar(pedido);
    if (metodo == "POST" && rota == "/sessao/encerrar") {
        // Erasing an unknown or empty token does nothing, so logging out twice still succeeds.
        _tokens.erase(token);
        return sucesso(200, Valor::object());
    }

    auto dono = _tokens.find(token);
    if (token.empty() || dono == _tokens.end() || !contas.count(dono->second)) {
        // A token not issued here may belong to the next transport, so the request is passed on;
        // without one, this is the final 401.
        if (resto) return std::nullopt;
        return recusa(401, "TOKEN_INVALIDO", "Entre de novo no cliente 3D.");
    }
    // The key was checked just above, so the index finds an existing account and does not create
    // an empty one. It is a reference because _criar and the arrival change the account in place.
    Conta& conta = contas[dono->second];

    if (metodo == "GET" && rota == "/criacao") return sucesso(200, _catalogo(conta));
    if (metodo == "POST" && rota == "/criacao/nome") {
        // Checks without reserving: the name may be taken before /criacao is sent, which is why
        // _criar runs the same check again.
        std::string problema = _problema_de_nome(motor::ler_texto(pedido, "nome"), conta);
        Valor d = Valor::object();
        d["disponivel"] = problema.empty();
        // The answer is 200 even for a bad name; the client learns the outcome from `disponivel`
        // and `motivo`.
        d["motivo"] = problema.empty() ? Valor(nullptr) : Valor(problema);
        return sucesso(200, std::move(d));
    }
    if (metodo == "POST" && rota == "/criacao") return _criar(pedido, conta);
    if (metodo == "POST" && rota == "/criacao/chegada") {
        // Only "arrival" may move on. An account still in "intro" has no character to deliver, and
        // a complete one has already arrived.
        if (conta.estado != "arrival") {
            return recusa(409, "CHEGADA_INDISPONIVEL", "A chegada só vem depois da criação do personagem.");
        }
        conta.estado = "complete";
        Valor d = Valor::object();
        d["estado"] = "complete";
        d["cidade"] = {{"chave", "radazuzor"}, {"nome", "Radazuzor"}};
        d["personagem"] = conta.personagem;
        return sucesso(200, std::move(d));
    }
    if (metodo == "GET" && rota == "/personagem") {
        if (conta.estado != "complete")
            return recusa(409, "CRIACAO_PENDENTE", "Conclua a criação do personagem.");
        Valor d = Valor::object();
        d["personagem"] = conta.personagem;
        d["presenca"] = presenca;
        return sucesso(200, std::move(d));
    }
    // Game routes wait for a finished creation, even when resto could answer them.
    if (conta.estado != "complete")
        return recusa(409, "CRIACAO_PENDENTE", "Conclua a criação do personagem.");
    if (resto) return std::nullopt;
    return recusa(404, "ROTA_DESCONHECIDA", "Esta rota não existe na API dd Ididu.");
}

// Checks go from general to specific: sign-up closed, daily limit, field errors, then duplicates.
// Nothing is stored until all of them pass.
ResultadoTransporte ServidorEntradaSimulado::_cadastrar(const Valor& corpo) {
    if (!cadastro_aberto) {
        return recusa(403, "CADASTRO_3D_FECHADO",
                      "O cadastro pelo cliente 3D está fechado agora. Crie a conta pelo site, se quiser.");
    }
    if (limite_diario_atingido) {
        return recusa(
            429, "LIMITE_DIARIO_3D",
            "D Ididu já recebeu hoje todas as contas novas que o cliente 3D aceita por dia. Tente amanhã.");
    }
    const std::string usuario = motor::aparar(motor::ler_texto(corpo, "usuario"));
    const std::string email = motor::aparar(motor::ler_texto(corpo, "email"));
    // Unlike the name and e-mail, the password is not trimmed: spaces at its ends are part of it,
    // here and in _entrar.
    const std::string senha = motor::ler_texto(corpo, "senha");
    const std::string confirmacao = motor::ler_texto(corpo, "confirmacao");

    Valor campos = Valor::object();
    const size_t n_usuario = motor::contar_caracteres(usuario);
    // Both ends are accepted: 3 and 25 characters pass, 2 and 26 do not. The word filter runs only
    // when the length is right, so the field gets one message.
    if (n_usuario < 3 || n_usuario > 25) {
        campos["usuario"] = "O nome de usuário deve ter de 3 a 25 caracteres.";
    } else if (contem_sem_caixa(usuario, "palavrao")) {
        campos["usuario"] = "O nome de usuário contém uma palavra proibida pelo filtro dd ididu.";
    }
    const size_t arroba = email.find('@');
    if (arroba == std::string::npos || arroba == 0) campos["email"] = "Informe um endereço de e-mail válido.";
    const size_t n_senha = motor::contar_caracteres(senha);
    if (n_senha < 15 || n_senha > 128) campos["senha"] = "A senha deve ter de 15 a 128 caracteres.";
    if (confirmacao != senha) campos["confirmacao"] = "As senhas não coincidem.";
    const Valor* termos = motor::membro(corpo, "aceite_termos");
    const Valor* privacidade = motor::membro(corpo, "aceite_privacidade");
    // Acceptance means sending back the exact version of each text; a missing field or another
    // version is refused. The null tests come before the comparisons because they guard the
    // pointers.
    if (!termos || *termos != TERMOS()["versao"] || !privacidade || *privacidade != PRIVACIDADE()["versao"]) {
        campos["aceite"] = "Aceite a versão atual dos Termos de Uso e da Política de Privacidade.";
    }
    // Field errors are collected first and sent together, so the player can correct them all in
    // one go.
    if (!campos.empty()) return recusa(422, "CADASTRO_INVALIDO", "Confira os campos destacados.", campos);

    const std::string chave = motor::minusculas(usuario);
    const std::string email_min = motor::minusculas(email);
    bool existe = contas.count(chave) > 0;
    // Users are found by key, but e-mails are not indexed, so every account is compared, ignoring
    // case.
    for (const auto& [nome, c] : contas) existe = existe || motor::minusculas(c.email) == email_min;
    if (existe) {
        // The same code and text serve a taken user name and a taken e-mail, so the answer does
        // not say which one exists.
        return recusa(
            409, "CADASTRO_INDISPONIVEL",
            "Não foi possível concluir o cadastro com esses dados. Se a conta já existir, use a recuperação "
            "de senha ou o reenvio da ativação.");
    }
    Conta c;
    c.usuario = usuario;
    c.email = email;
    c.senha = senha;
    // Login stays refused with EMAIL_NAO_CONFIRMADO until ativar is called for this user.
    c.ativa = false;
    c.criado_pelo_3d = true;
    c.testador = true;
    // From "intro" the only way forward is _criar; until then _entrar reports the creation as
    // pending.
    c.estado = "intro";
    contas[chave] = std::move(c);

    Valor d = Valor::object();
    d["usuario"] = motor::ler_texto(corpo, "usuario");
    d["email_mascarado"] = mascarar_email(email);
    d["ativacao"] = "pendente";
    return sucesso(201, std::move(d));
}

// The password is checked before activation and tester mark, so those two refusals reach only
// someone who gave the right password.
ResultadoTransporte ServidorEntradaSimulado::_entrar(const Valor& corpo) {
    const std::string usuario = motor::minusculas(motor::aparar(motor::ler_texto(corpo, "usuario")));
    const std::string senha = motor::ler_texto(corpo, "senha");
    auto it = contas.find(usuario);
    // Senha vazia nunca confere (contas embutidas sem a configuração do servidor simulado).
    if (it == contas.end() || it->second.senha.empty() || it->second.senha != senha) {
        return recusa(401, "CREDENCIAIS_INVALIDAS", "Usuário ou senha incorretos.");
    }
    Conta& conta = it->second;
    if (!conta.ativa) {
        return recusa(
            403, "EMAIL_NAO_CONFIRMADO",
            "Seu e-mail ainda não foi confirmado. Abra o link do convite de ativação ou peça um novo.");
    }
    if (!conta.testador) {
        return recusa(
            403, "ACESSO_NAO_LIBERADO",
            "O cliente 3D está em teste fechado: só contas marcadas como Testador do cliente 3D entram por "
            "aqui. O jogo pelo site continua igual.");
    }
    // Counts successful logins only, since the refusals have already returned.
    ++_entradas;
    Valor sessao = Valor::object();
    sessao["token_acesso"] = token_sorteado("simulado-acesso-");
    sessao["token_renovacao"] = token_sorteado("simulado-renovacao-");
    // In seconds: validade_sessao_ms turns this into 900000 ms on the client.
    sessao["expira_em"] = 900;
    // Stores the lower-case name, which is the key of contas, so that later requests can go from
    // token to account. A new login adds a token and leaves earlier ones working until they are
    // ended.
    _tokens[sessao["token_acesso"].get<std::string>()] = usuario;

    Valor d = Valor::object();
    d["sessao"] = std::move(sessao);
    // A character waiting for its arrival is not shown yet: the client gets null and the state,
    // which tells it which step to resume.
    if (conta.estado != "complete") {
        d["personagem"] = nullptr;
        d["criacao_pendente"] = true;
        d["criacao"] = {{"estado", conta.estado}};
    } else {
        d["personagem"] = conta.personagem;
        d["criacao_pendente"] = false;
    }
    return sucesso(200, std::move(d));
}

// Returns the first problem found, or an empty text when the name can be used. Length is measured
// after trimming, so spaces around a short name do not help it pass.
std::string ServidorEntradaSimulado::_problema_de_nome(const std::string& bruto, const Conta& conta) const {
    const std::string nome = motor::aparar(bruto);
    const size_t n = motor::contar_caracteres(nome);
    if (n < 3) return "O nome do personagem deve ter pelo menos 3 caracteres.";
    if (n > 25) return "O nome do personagem não pode ultrapassar 25 caracteres.";
    const std::string minusculo = motor::minusculas(nome);
    if (minusculo == motor::minusculas(conta.usuario)) {
        return "O nome do personagem precisa ser diferente do seu usuário de login.";
    }
    if (minusculo.find("palavrao") != std::string::npos)
        return "O nome contém uma palavra proibida pelo filtro dd ididu.";
    // Compared in lower case on both sides, so a name differing only in capitals counts as taken.
    // _criar adds to this list.
    for (const std::string& tomado : nomes_tomados) {
        if (motor::minusculas(tomado) == minusculo) return "Já existe um personagem com este nome.";
    }
    return {};
}

// What happens depends on the account's state: "arrival" repeats the earlier answer, "complete" is
// refused, and otherwise the request is validated and the character made.
ResultadoTransporte ServidorEntradaSimulado::_criar(const Valor& corpo, Conta& conta) {
    // If the first answer was lost and the client asks again with a new key, it gets the character
    // already made. The new body is not read, so its name cannot fail as already taken.
    if (conta.estado == "arrival") {
        Valor d = Valor::object();
        d["id_publico"] = motor::ler_texto(conta.personagem, "id_publico");
        d["aparencia"] = motor::ler_dic(conta.personagem, "aparencia");
        d["chegada"] = chegada();
        d["estado"] = "arrival";
        d["mensagem"] = "Personagem criado.";
        return sucesso(200, std::move(d));
    }
    // Uma conta já completa tem o seu personagem: criar de novo o apagaria.
    if (conta.estado == "complete") {
        return recusa(409, "PERSONAGEM_EXISTENTE", "Esta conta já tem um personagem.");
    }
    const std::string problema = _problema_de_nome(motor::ler_texto(corpo, "nome"), conta);
    // The same text goes out as the general message and under the field, so the form can show it
    // beside the name.
    if (!problema.empty()) return recusa(422, "CRIACAO_INVALIDA", problema, {{"nome", problema}});
    if (motor::ler_texto(corpo, "raca") != "Troll") {
        const std::string msg = "Por enquanto o cliente 3D cria só Trolls.";
        return recusa(422, "CRIACAO_INVALIDA", msg, {{"raca", msg}});
    }
    const std::string nome = motor::aparar(motor::ler_texto(corpo, "nome"));
    // Uses the ids offered in the catalog: 1 is feminine, and a missing value is read as 0,
    // masculine.
    const bool feminino = motor::ler_inteiro(corpo, "sexo", 0) == 1;
    Valor p = montar_personagem(nome, feminino, "Troll", "radazuzor", "ZOK-7K4Q-92");
    p["aparencia"] = motor::ler_dic(corpo, "aparencia");
    const Valor* esp = motor::membro(corpo, "especialidade");
    // A missing choice becomes an empty text, so `especialidade` always has both its keys.
    const Valor id_esp = esp ? *esp : Valor("");
    p["especialidade"] = {{"chave", id_esp}, {"nome", id_esp}};
    // Reserved only after every check has passed, so a refused attempt leaves the name free.
    nomes_tomados.push_back(nome);
    conta.personagem = p;
    // Not yet "complete": GET /personagem answers CRIACAO_PENDENTE until /criacao/chegada is
    // called.
    conta.estado = "arrival";

    Valor d = Valor::object();
    d["id_publico"] = "ZOK-7K4Q-92";
    d["aparencia"] = p["aparencia"];
    d["chegada"] = chegada();
    d["estado"] = "arrival";
    d["mensagem"] = "Personagem criado.";
    return sucesso(200, std::move(d));
}

// Prefers the recorded sample under raiz and builds a smaller catalog in code when the file is
// missing, is not JSON or has no `corpo.dados` dictionary.
Valor ServidorEntradaSimulado::_catalogo(const Conta& conta) const {
    std::ifstream arquivo(raiz / AMOSTRA_CRIACAO, std::ios::binary);
    if (arquivo) {
        std::stringstream ss;
        ss << arquivo.rdbuf();
        if (auto amostra = motor::analisar_json(ss.str())) {
            const Valor* c = motor::membro(*amostra, "corpo");
            const Valor* d = c ? motor::membro(*c, "dados") : nullptr;
            if (d && d->is_object()) {
                Valor copia = motor::copia_profunda(*d);
                // The sample's own state and user are replaced by those of the account asking;
                // otherwise the client could resume at the wrong step.
                copia["estado"] = conta.estado;
                copia["usuario"] = conta.usuario;
                return copia;
            }
        }
    }

    Valor cat = Valor::object();
    cat["estado"] = conta.estado;
    Valor racas = Valor::array();
    racas.push_back(raca("Human", "Humano", false, "Zuver"));
    // The only race marked as available, in line with _criar, which refuses any other. Opening
    // another race means changing both places.
    Valor troll = raca("Troll", "Troll", true, "Radazuzor");
    troll["historia"] =
        "Filhos do pântano de Radazuzor, os trolls erguem casas sobre estacas e leem a lama como quem lê um "
        "mapa.";
    troll["mecanica"] =
        "Começa em Radazuzor com 22 de vida e 4 de energia; aguenta mais pancadas do que a média.";
    racas.push_back(std::move(troll));
    racas.push_back(raca("Dwarf", "Anão", false, "Vovededuv"));
    racas.push_back(raca("Elf", "Elfo", false, "Glorfindal"));
    cat["racas"] = std::move(racas);
    // These ids are what the client sends back as `sexo`, and _criar tests for 1.
    cat["sexos"] = Valor::array({{{"id", 0}, {"nome", "Masculino"}}, {{"id", 1}, {"nome", "Feminino"}}});
    Valor esp = Valor::array();
    esp.push_back(
        especialidade("DA", "Artes Sombrias",
                      "Aprendidas nas noites sem lua, quando as brumas do pântano sussurram nomes antigos.",
                      "Quatro habilidades de sombra, veneno, maldição e dreno, custando 1, 2, 3 e 4 de "
                      "energia."));
    esp.push_back(
        especialidade("MP", "Poderes Místicos",
                      "Dons dos velhos espíritos da água parada, ensinados pelos xamãs das palafitas.",
                      "Quatro habilidades de cura, escudo, raio e tempestade, custando 1, 2, 3 e 4 de "
                      "energia."));
    esp.push_back(
        especialidade("TS", "Perícias de Ladrão",
                      "Truques de quem cresceu entre barqueiros e contrabandistas das passarelas.",
                      "Quatro habilidades de golpe baixo, furtividade, armadilha e emboscada, custando 1, "
                      "2, 3 e 4 de energia."));
    // The ids "DA", "MP" and "TS" come back in `especialidade`, and _criar stores the received
    // value as both key and name.
    cat["especialidades"] = std::move(esp);
    Valor ap = Valor::object();
    ap["pele"] = opcoes({{"rizod", "Rizod"},
                         {"oliva", "Oliva"},
                         {"turfa", "Turfa"},
                         {"ardosia", "Ardósia"},
                         {"terra_umida", "Terra úmida"}});
    const Valor cabelos = opcoes({{"negro_turfa", "Negro de turfa"},
                                  {"castanho_lama", "Castanho de lama"},
                                  {"ruivo_ferrugem", "Ruivo ferrugem"},
                                  {"cinza_cinza", "Cinza de cinzas"},
                                  {"branco_osso", "Branco de osso"}});
    ap["cabelo"] = cabelos;
    // Braids offer the same colours as hair, so a colour added to cabelos appears in both lists.
    ap["tranca"] = cabelos;
    ap["pintura"] = opcoes({{"nenhuma", "Nenhuma"},
                            {"ocre_de_caca", "Ocre de caça"},
                            {"cinzas_do_pantano", "Cinzas do pântano"},
                            {"azul_de_junco", "Azul de junco"},
                            {"cicatrizes_rituais", "Cicatrizes rituais"}});
    // A range instead of a list: whole steps from -5 to 5, which makes 11 positions with 0 in the
    // middle.
    ap["corpo"] = {{"min", -5}, {"max", 5}, {"passo", 1}, {"unidade", "%"}};
    cat["aparencia"] = std::move(ap);
    // The limits 3 and 25 match those of _problema_de_nome and must change together with them.
    cat["nome"] = {{"min", 3}, {"max", 25}, {"espacos", false}};
    return cat;
}

}  // namespace ididu
