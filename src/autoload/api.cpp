// Api: fila, passo de envio, renovação, ações com repetição, sessão, chamadas nomeadas, site e imagens.
#include "src/autoload/api.hpp"

#include "src/api/dimensoes_imagem.hpp"
#include "src/api/endereco.hpp"
#include "src/api/transporte_http.hpp"
#include "src/autoload/config.hpp"

#include "motor/nucleo/servicos.hpp"
#include "motor/nucleo/temporizador.hpp"
#include "motor/rede/cliente_http.hpp"

#include "ididu_versao.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace ididu {

namespace {

// Carries the client's calls to the server one at a time and keeps the session they depend on. A
// public call wraps its work with _servico, _chamar waits for the queue, _enviar sends and
// interprets the reply, and _sair_da_fila hands the queue to the next waiter. _enviar also updates
// the tokens, character and presence shared by later calls and emits the matching signals. Renewal
// uses the same queue, so it never overlaps an ordinary call. Image downloads go straight to the
// transport, outside the queue.
int64_t ms_desde_a_partida() {
    using namespace std::chrono;
    // Set on the first call, which is where the count starts; the steady clock keeps token
    // deadlines unaffected by changes to the system time.
    static const steady_clock::time_point partida = steady_clock::now();
    return duration_cast<milliseconds>(steady_clock::now() - partida).count();
}

bool fim_de_sessao(const std::string& codigo) {
    return std::find(Api::CODIGOS_FIM_DE_SESSAO.begin(), Api::CODIGOS_FIM_DE_SESSAO.end(), codigo) !=
           Api::CODIGOS_FIM_DE_SESSAO.end();
}

std::vector<std::string> textos_da_lista(const Valor& lista) {
    std::vector<std::string> r;
    for (const Valor& item : lista) {
        // Items that are not text are skipped rather than rejected: ["a", 1, "b"] gives "a" and
        // "b".
        if (item.is_string()) r.push_back(item.get<std::string>());
    }
    return r;
}

// O resultado de um trabalho do Api; abandonado (o Api morreu antes) vira falta de conexão.
motor::Tarefa<Envelope> aguardar_envelope(motor::Futuro<Envelope> futuro) {
    std::optional<Envelope> r = co_await futuro;
    if (r) co_return std::move(*r);
    co_return falha_local("SEM_CONEXAO", "Sem conexão.");
}

motor::Tarefa<bool> aguardar_bool(motor::Futuro<bool> futuro) {
    std::optional<bool> r = co_await futuro;
    co_return r.value_or(false);
}

// Keeps the HTTP status in the envelope, so the failure can still be told apart from one in which
// no reply arrived.
Envelope resposta_invalida(int status) {
    char msg[96];
    std::snprintf(msg, sizeof msg, "Resposta inesperada do servidor (HTTP %d).", status);
    Envelope e = falha_local("RESPOSTA_INVALIDA", msg);
    e.status = status;
    return e;
}

// Caminho de imagem do servidor: começa por uma única "/", sem "\", sem esquema, sem espaços.
bool caminho_de_imagem(std::string_view c) {
    if (c.size() < 2 || c[0] != '/' || c[1] == '/') return false;
    if (c.find('\\') != std::string_view::npos || c.find("://") != std::string_view::npos) return false;
    // The byte must be unsigned: with a signed char, UTF-8 bytes from 0x80 up would be negative,
    // pass the <= 0x20 test and get accented paths refused.
    for (unsigned char ch : c) {
        if (ch <= 0x20 || ch == 0x7f) return false;
    }
    return true;
}

}  // namespace

Api::Api(Config* config, motor::ClienteHttp* http) : motor::No("Api") {
    // Arguments win over the registered services; the lookups only fill in what came as null.
    if (!config) config = motor::Servicos::obter<Config>("Config");
    if (!http) http = motor::Servicos::obter<motor::ClienteHttp>("ClienteHttp");
    if (!http) {
        _http_proprio = std::make_unique<motor::ClienteHttp>();
        http = _http_proprio.get();
    }
    TransporteHttp::EscolhaTls tls;
    if (config) {
        // The lambda holds the bare pointer, so the Config has to outlive this transport.
        tls = [config](std::string_view url) { return config->tls_para(url); };
    } else {
        tls = [](std::string_view) { return motor::OpcoesTls{}; };
    }
    transporte = std::make_shared<TransporteHttp>(this, std::move(tls), http);
    if (servidor.empty() && config) servidor = config->servidor;

    _temporizador = criar_filho<motor::Temporizador>("Renovacao");
    _temporizador->segundos = PERIODO_RENOVACAO_S;
    _temporizador->uma_vez = false;
    _temporizador->esgotado.conectar(this, [this] { _renovar_se_preciso(); });
    _temporizador->iniciar();
}

Api::~Api() {
    // As tarefas possuídas morrem antes dos membros que elas usam.
    tarefas().cancelar_todas();
}

void Api::_processar(double) {
    // Only the client created here is polled; a shared one is left to its owner, as polling it is
    // not this node's job.
    if (_http_proprio) _http_proprio->sondar();
}

int64_t Api::_agora_ms() const {
    return relogio ? relogio() : ms_desde_a_partida();
}

Valor Api::inteirar(const Valor& valor) {
    return ididu::inteirar(valor);
}

std::string Api::nova_chave() const {
    return nova_chave_idempotencia();
}

void Api::configurar(std::shared_ptr<Transporte> novo_transporte, std::string_view endereco) {
    transporte = std::move(novo_transporte);
    // The address is normalized here because the calls build URLs by plain concatenation with
    // servidor.
    servidor = Config::normalizar(endereco);
}

std::string Api::cliente() {
    return std::string(NOME_MOTOR) + " " + std::string(VERSAO_MOTOR) + " - Cliente 3D " + IDIDU_VERSAO;
}

// --- sessão guardada ---

void Api::_guardar_sessao(const Valor& sessao) {
    _acesso = motor::ler_texto(sessao, "token_acesso");
    _renovacao = motor::ler_texto(sessao, "token_renovacao");
    // The deadline is kept on the local clock, counted from when the reply is handled. With the
    // clock at 10,000 ms and a validity of 900,000 ms, the token expires at 910,000. Replacing
    // relogio while a session is open would make this value meaningless.
    _acesso_vence_ms = _agora_ms() + validade_sessao_ms(sessao);
}

// Drops what belongs to the session but leaves personagem, the metadata lists and the images. It
// emits nothing: callers emit sessao_encerrada afterwards, so listeners already see logado() as
// false.
void Api::_limpar_sessao() {
    criacao_pendente = false;
    presenca = Valor::object();
    _acesso.clear();
    _renovacao.clear();
    _acesso_vence_ms = 0;
}

// --- fila ---

motor::Tarefa<void> Api::_entrar_na_fila() {
    // The second test matters while _sair_da_fila is emitting its signals: the flag is down then,
    // but a call started by a listener must still line up behind those already waiting.
    if (_fila_ocupada || !_esperando_fila.empty()) {
        // Quem libera a fila a passa direto ao primeiro da espera (já marcada como ocupada): ninguém
        // que chegue depois fura a ordem enquanto as retomadas esperam a fase delas no quadro.
        motor::Promessa<void> vez;
        // The future is taken before the promise is moved into the deque.
        motor::Futuro<void> minha_vez = vez.futuro();
        _esperando_fila.push_back(std::move(vez));
        co_await minha_vez;
    } else {
        _fila_ocupada = true;
    }
    // Emitted on each entry, including a direct handover, so listeners get false and then true
    // between two queued calls.
    ocupado_mudou.emitir(true);
}

void Api::_sair_da_fila() {
    _fila_ocupada = false;
    ocupado_mudou.emitir(false);
    _fila_liberada.emitir();
    // The flag is tested again because a listener of the signals above may have started a call and
    // taken the free queue. Handing it over as well would put two requests in flight.
    if (!_fila_ocupada && !_esperando_fila.empty()) {
        motor::Promessa<void> vez = std::move(_esperando_fila.front());
        _esperando_fila.pop_front();
        // Marked busy before the promise is fulfilled, so the queue never looks free between the
        // handover and the moment the waiter resumes.
        _fila_ocupada = true;
        vez.cumprir();
    }
}

// The work runs as a task of this node and the caller only awaits its future. Awaiting the work
// directly would tie it to the caller, whose death midway could leave the queue held.
motor::Tarefa<Envelope> Api::_servico(motor::Tarefa<Envelope> trabalho) {
    return aguardar_envelope(iniciar_futuro(std::move(trabalho)));
}

motor::Tarefa<Envelope> Api::_chamar(std::string metodo, std::string rota, std::optional<Valor> corpo,
                                     bool autenticado, std::string chave, bool pode_renovar,
                                     bool exige_sessao) {
    co_await _entrar_na_fila();
    Envelope e = co_await _enviar(std::move(metodo), std::move(rota), std::move(corpo), autenticado,
                                  std::move(chave), pode_renovar, exige_sessao);
    // Each early return inside _enviar comes back to this point, so one release matches one entry.
    _sair_da_fila();
    co_return e;
}

// --- passo de envio (com a fila segura) ---

motor::Tarefa<Envelope> Api::_enviar(std::string metodo, std::string rota, std::optional<Valor> corpo,
                                     bool autenticado, std::string chave, bool pode_renovar,
                                     bool exige_sessao) {
    // Checked with the queue already held, since an earlier call may have ended the session while
    // this one waited.
    if (autenticado && !logado()) co_return falha_local("SEM_SESSAO", "Entre de novo no cliente 3D.");

    // Renews ahead of time. For a token expiring at 300,000 ms, renewal starts once the clock
    // passes 210,000. A renewal that fails without ending the session lets the request go on with
    // the current token.
    if (autenticado && pode_renovar && !_renovacao.empty() &&
        _agora_ms() > _acesso_vence_ms - MARGEM_RENOVACAO_MS) {
        co_await _renovar_interno();
        if (!logado()) co_return falha_local("SESSAO_EXPIRADA", "A sessão expirou. Entre de novo.");
    }

    std::vector<std::string> cabecalhos = {"Accept: application/json"};
    if (corpo) cabecalhos.push_back("Content-Type: application/json");
    if (autenticado) cabecalhos.push_back("Authorization: Bearer " + _acesso);
    if (!chave.empty()) cabecalhos.push_back("Idempotency-Key: " + chave);
    // Without a body the text is empty, which the transport takes as no body; an empty object is
    // still sent as JSON.
    std::string texto = corpo ? motor::para_json(inteirar(*corpo)) : std::string();

    // O transporte pode ser trocado durante a espera: esta chamada segura o seu.
    std::shared_ptr<Transporte> t = transporte;
    ResultadoTransporte r;
    if (t) {
        // Method, headers and text are passed as copies: metodo is needed again if the call is
        // repeated below.
        r = co_await t->enviar(metodo, servidor + std::string(PREFIXO) + rota, cabecalhos, texto);
    } else {
        r = resultado_falha("Sem conexão.");
    }
    Envelope env = interpretar_resultado(r);
    // Entrada aceita sem registro de sessão: não há o que guardar, vale como resposta inválida.
    if (exige_sessao && env.ok && !sessao_utilizavel(motor::membro(env.dados, "sessao"))) {
        env = resposta_invalida(env.status);
    }

    // The server may consider the token expired before the local deadline. If the renewal is
    // refused, _renovar_interno has already cleared the session and emitted the signal, and the
    // original 401 envelope goes back to the caller.
    if (autenticado && env.status == 401 && env.codigo() == "TOKEN_EXPIRADO" && pode_renovar) {
        bool renovou = co_await _renovar_interno();
        if (renovou) {
            // Repeats with the queue still held, the same idempotency key and the new token.
            // Passing false for pode_renovar limits this to one repeat: a second TOKEN_EXPIRADO is
            // returned as it is.
            co_return co_await _enviar(std::move(metodo), std::move(rota), std::move(corpo), autenticado,
                                       std::move(chave), false, exige_sessao);
        }
    }

    if (autenticado && fim_de_sessao(env.codigo())) {
        _limpar_sessao();
        sessao_encerrada.emitir(env.mensagem());
    }
    if (env.ok) {
        const Valor* p = motor::membro(env.dados, "presenca");
        // Compared by content, so replies repeating the same presence emit nothing.
        if (p && p->is_object() && !motor::iguais(*p, presenca)) {
            presenca = motor::copia_profunda(*p);
            presenca_mudou.emitir(presenca);
        }
    }
    if (autenticado && env.codigo() == "CRIACAO_PENDENTE") criacao_pendente = true;
    if (env.ok) {
        // The envelope's own character takes precedence; the one inside dados is used only when
        // that is missing or empty.
        if (env.tem_personagem() && !env.personagem.empty()) {
            personagem = env.personagem;
            personagem_atualizado.emitir(personagem);
        } else if (const Valor* p = motor::membro(env.dados, "personagem"); p && p->is_object()) {
            personagem = *p;
            personagem_atualizado.emitir(personagem);
        }
    }
    co_return env;
}

// --- renovação ---

motor::Tarefa<bool> Api::_renovar_interno() {
    if (_renovacao.empty()) co_return false;
    std::shared_ptr<Transporte> t = transporte;
    if (!t) co_return false;
    Valor corpo = Valor::object();
    corpo["token_renovacao"] = _renovacao;
    std::vector<std::string> cabecalhos = {"Accept: application/json", "Content-Type: application/json"};
    ResultadoTransporte r = co_await t->enviar("POST", servidor + std::string(PREFIXO) + "/sessao/renovar",
                                               cabecalhos, motor::para_json(corpo));
    Envelope env = interpretar_resultado(r);
    if (env.ok) {
        const Valor* s = motor::membro(env.dados, "sessao");
        if (sessao_utilizavel(s)) {
            _guardar_sessao(*s);
            co_return true;
        }
        // Renovação "aceita" sem sessão nova utilizável: o token velho não vale mais; conta como recusa.
        _limpar_sessao();
        sessao_encerrada.emitir("A sessão expirou. Entre de novo.");
        co_return false;
    }
    // Status 0 means no HTTP answer, so the tokens are kept for a later attempt. Any other status
    // counts as a refusal and ends the session.
    if (env.status != 0) {
        _limpar_sessao();
        sessao_encerrada.emitir(env.mensagem());
    }
    co_return false;
}

motor::Tarefa<bool> Api::_renovar_na_fila() {
    co_await _entrar_na_fila();
    bool ok = co_await _renovar_interno();
    _sair_da_fila();
    co_return ok;
}

motor::Tarefa<bool> Api::renovar() {
    return aguardar_bool(iniciar_futuro(_renovar_na_fila()));
}

void Api::_renovar_se_preciso() {
    // A busy queue is skipped instead of waited for, so ticks do not pile up renewals. The timer
    // returns every 20 s, which leaves at least four ticks inside the 90 s margin.
    if (!logado() || _fila_ocupada) return;
    if (_agora_ms() > _acesso_vence_ms - MARGEM_RENOVACAO_MS) iniciar_futuro(_renovar_na_fila());
}

// --- núcleo público ---

motor::Tarefa<Envelope> Api::obter(std::string rota) {
    return _servico(_chamar("GET", std::move(rota), std::nullopt, true, "", true));
}

motor::Tarefa<Envelope> Api::_agir(std::string rota, Valor corpo, std::string chave) {
    // Chosen once, outside the loop, so all attempts carry the same key and the server can
    // recognize a repeat of an action whose reply was lost.
    if (chave.empty()) chave = nova_chave();
    Envelope env;
    for (int tentativa = 0; tentativa < TENTATIVAS_REDE; ++tentativa) {
        // Each attempt enters and leaves the queue on its own, so other calls can go through
        // during the pause. Route and body are copied because the next attempt needs them.
        env = co_await _chamar("POST", rota, corpo, true, chave, true);
        // Only SEM_CONEXAO is retried; a refusal by the server ends the loop at once.
        if (env.codigo() != "SEM_CONEXAO") break;
        // Fora da árvore não há tempo que passe: segue sem pausa.
        if (pausa_rede > 0 && arvore()) co_await motor::esperar(pausa_rede);
    }
    // Returned to the caller, who can pass it back to agir to continue the same action after the
    // attempts run out.
    env.chave = chave;
    co_return env;
}

motor::Tarefa<Envelope> Api::agir(std::string rota, Valor corpo, std::string chave) {
    return _servico(_agir(std::move(rota), std::move(corpo), std::move(chave)));
}

// --- sessão ---

motor::Tarefa<Envelope> Api::_entrar(std::string usuario, std::string senha) {
    // A bad address is refused before the password is put into a request.
    std::string problema = Config::validar_servidor(servidor);
    if (!problema.empty()) co_return falha_local("SERVIDOR_INVALIDO", problema);
    Valor corpo = Valor::object();
    corpo["usuario"] = usuario;
    corpo["senha"] = senha;
    corpo["cliente"] = cliente();
    Envelope env = co_await _chamar("POST", "/sessao", std::move(corpo), false, "", false, true);
    if (env.ok) {
        // The session is present here: the last argument of _chamar turned an accepted reply
        // without a usable one into a failure.
        _guardar_sessao(env.dados["sessao"]);
        criacao_pendente = motor::ler_bool(env.dados, "criacao_pendente", false);
        const Valor* p = motor::membro(env.dados, "personagem");
        personagem = (p && p->is_object()) ? *p : Valor::object();
        // Comes after the tokens and criacao_pendente are stored, so a listener can make
        // authenticated calls straight away.
        sessao_iniciada.emitir(personagem);
        if (!criacao_pendente) personagem_atualizado.emitir(personagem);
    }
    co_return env;
}

motor::Tarefa<Envelope> Api::entrar(std::string usuario, std::string senha) {
    return _servico(_entrar(std::move(usuario), std::move(senha)));
}

motor::Tarefa<Envelope> Api::_sair() {
    if (!logado()) co_return falha_local("SEM_SESSAO", "Nenhuma sessão aberta.");
    // Sent without renewal, as a new token would be of no use to a session being closed.
    Envelope env = co_await _chamar("POST", "/sessao/encerrar", std::nullopt, true, "", false);
    // The local session is dropped whatever the server answered, including when the network
    // failed.
    _limpar_sessao();
    sessao_encerrada.emitir("Você saiu do cliente 3D.");
    co_return env;
}

motor::Tarefa<Envelope> Api::sair() {
    return _servico(_sair());
}

// --- chamadas nomeadas ---

motor::Tarefa<Envelope> Api::_carregar_meta() {
    // The empty route addresses the prefix itself, "/api/v1".
    Envelope env = co_await _chamar("GET", "", std::nullopt, false, "", false);
    if (env.ok) {
        const Valor* r = motor::membro(env.dados, "recursos");
        // Replaced only when the reply brings an array; otherwise the previous list stays.
        if (r && r->is_array()) recursos = textos_da_lista(*r);
        const Valor* c = motor::membro(env.dados, "cidades");
        if (c && c->is_array()) cidades = textos_da_lista(*c);
    }
    co_return env;
}

motor::Tarefa<Envelope> Api::carregar_meta() {
    return _servico(_carregar_meta());
}

motor::Tarefa<Envelope> Api::carregar_cadastro() {
    return _servico(_chamar("GET", "/cadastro", std::nullopt, false, "", false));
}

motor::Tarefa<Envelope> Api::cadastrar(std::string usuario, std::string email, std::string senha,
                                       std::string confirmacao, std::string versao_termos,
                                       std::string versao_privacidade) {
    Valor corpo = Valor::object();
    corpo["usuario"] = std::move(usuario);
    corpo["email"] = std::move(email);
    corpo["senha"] = std::move(senha);
    corpo["confirmacao"] = std::move(confirmacao);
    corpo["aceite_termos"] = std::move(versao_termos);
    corpo["aceite_privacidade"] = std::move(versao_privacidade);
    return _servico(_chamar("POST", "/cadastro", std::move(corpo), false, "", false));
}

motor::Tarefa<Envelope> Api::reenviar_ativacao(std::string usuario_ou_email) {
    Valor corpo = Valor::object();
    corpo["usuario_ou_email"] = std::move(usuario_ou_email);
    return _servico(_chamar("POST", "/cadastro/reenviar", std::move(corpo), false, "", false));
}

motor::Tarefa<Envelope> Api::carregar_criacao() {
    return _servico(_chamar("GET", "/criacao", std::nullopt, true, "", true));
}

motor::Tarefa<Envelope> Api::checar_nome(std::string nome) {
    Valor corpo = Valor::object();
    corpo["nome"] = std::move(nome);
    // Goes through _chamar, not agir: it is a query sent as POST, with no idempotency key and no
    // retry on network failure.
    return _servico(_chamar("POST", "/criacao/nome", std::move(corpo), true, "", true));
}

motor::Tarefa<Envelope> Api::criar_personagem(Valor escolhas, std::string chave) {
    // Uses agir so that a lost reply is retried under the same key.
    return agir("/criacao", std::move(escolhas), std::move(chave));
}

motor::Tarefa<Envelope> Api::_concluir_chegada(std::string chave) {
    Envelope env = co_await _agir("/criacao/chegada", Valor::object(), std::move(chave));
    // Lowered only on success; after a failure the arrival remains pending.
    if (env.ok) criacao_pendente = false;
    co_return env;
}

motor::Tarefa<Envelope> Api::concluir_chegada(std::string chave) {
    return _servico(_concluir_chegada(std::move(chave)));
}

motor::Tarefa<Envelope> Api::atualizar_personagem() {
    // The returned envelope need not be read to refresh the character: _enviar stores it and emits
    // personagem_atualizado.
    return obter("/personagem");
}

bool Api::tem_recurso(std::string_view nome) const {
    return std::find(recursos.begin(), recursos.end(), nome) != recursos.end();
}

bool Api::aceita_cidade(std::string_view chave) const {
    // Until a list of cities has been loaded, only this one is accepted.
    if (cidades.empty()) return chave == "vovededuv";
    return std::find(cidades.begin(), cidades.end(), chave) != cidades.end();
}

// --- site ---

void Api::abrir_site(std::string_view caminho) {
    const std::string base = servidor.empty() ? std::string(Config::SERVIDOR_PUBLICO) : servidor;
    std::string url;
    // Only these two prefixes, in lowercase, count as absolute; other text is treated as a path on
    // the server.
    if (caminho.rfind("https://", 0) == 0 || caminho.rfind("http://", 0) == 0) {
        // Mesmo esquema, host e porta do servidor; qualquer outra coisa abre a página inicial.
        auto alvo = analisar_endereco(caminho);
        auto casa = analisar_endereco(base);
        // An address that cannot be parsed makes this false, so it also leads to the home page.
        bool mesmo = alvo && casa && alvo->esquema == casa->esquema && alvo->host == casa->host &&
                     porta_efetiva(*alvo) == porta_efetiva(*casa);
        url = mesmo ? std::string(caminho) : base + "/";
    } else if (caminho.empty()) {
        url = base;
    } else {
        // Adds the slash when it is missing: "ajuda" becomes the base followed by "/ajuda".
        url = base + (caminho.front() == '/' ? "" : "/") + std::string(caminho);
    }
    if (abridor) abridor(url);
}

// --- imagens ---

motor::Tarefa<std::shared_ptr<motor::Textura>> Api::textura(std::string caminho) {
    if (!caminho_de_imagem(caminho)) co_return nullptr;
    // A cached image is returned without touching the network.
    if (auto it = _texturas.find(caminho); it != _texturas.end()) co_return it->second;
    std::shared_ptr<Transporte> t = transporte;
    if (!t) co_return nullptr;
    // This coroutine is not started as a task of the node, so the Api may be destroyed during the
    // download. The weak reference is checked before any member is used again.
    motor::Fraco<Api> eu(this);
    const std::string url = servidor + caminho;
    ResultadoTransporte r = co_await t->enviar("GET", url, {}, "");
    if (!eu) co_return nullptr;
    if (!r.rede_ok || r.status != 200) co_return nullptr;
    // The suffix is compared in lowercase only; any other ending is handled as WebP.
    const bool png = caminho.size() >= 4 && caminho.compare(caminho.size() - 4, 4, ".png") == 0;
    // Dimensions are checked before decoding, since a small file can expand enormously: 4096 by
    // 4096 pixels at four bytes each already take 64 MiB.
    if (!dimensoes_aceitaveis(r.bytes, png, LADO_MAXIMO_IMAGEM)) co_return nullptr;
    if (!decodificar_textura) co_return nullptr;
    std::shared_ptr<motor::Textura> tex = decodificar_textura(r.bytes, png);
    if (!tex) co_return nullptr;
    // Only successes are stored, so a path that failed is downloaded again on the next request.
    _texturas[caminho] = tex;
    co_return tex;
}

}  // namespace ididu
