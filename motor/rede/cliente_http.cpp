// ClienteHttp sobre o multi do libcurl: um multi por cliente, sondado sem espera (perform + info_read).
//
// Verificação TLS desligada: só quando o pedido pede E o host da URL é do laço local. A URL é lida uma
// vez (CURLU) e esse mesmo objeto vai para o curl (CURLOPT_CURLU), para que o host conferido seja o
// host conectado. Na hora da conexão, o socket só abre para endereço do laço local (callback de abrir
// socket); e o proxy é desligado, para que um proxy de fora nunca leve o pedido sem verificação.
#include "motor/rede/cliente_http.hpp"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

namespace motor {

namespace {

// Carries each request through libcurl's multi interface and hands the result to a callback from
// sondar(). enviar() checks the request, configures a Transferencia and puts it in `ativas`;
// sondar() advances the transfers, recolher() moves finished ones to `prontas`, and the callbacks
// then run from that queue. Requests that fail before starting go straight to `prontas`, so both
// outcomes reach the caller by the same path. curl keeps raw pointers into the Transferencia,
// which therefore must stay at one address until its handle leaves the multi. The state is held by
// shared_ptr, so a callback may destroy the client during delivery.
struct Transferencia {
    uint64_t id = 0;
    CURL* easy = nullptr;
    CURLU* url = nullptr;
    curl_slist* cabecalhos = nullptr;
    // Kept whole for the life of the transfer: curl reads the body and the extra certificates
    // directly from these strings, without copying them.
    PedidoHttp pedido;
    ClienteHttp::AoConcluir ao_concluir;
    RespostaHttp resposta;
    bool sem_verificacao = false;
    // This flag and the next record why a callback stopped curl, since the curl code alone would
    // not tell concluir() the reason.
    bool excedeu = false;
    bool endereco_recusado = false;
    char erro[CURL_ERROR_SIZE] = {};

    ~Transferencia() {
        // The easy handle goes first because it still refers to the URL object and the header
        // list.
        if (easy) curl_easy_cleanup(easy);
        if (url) curl_url_cleanup(url);
        if (cabecalhos) curl_slist_free_all(cabecalhos);
    }
};

std::string aparado(std::string_view s) {
    const char* brancos = " \t\r\n";
    const size_t i = s.find_first_not_of(brancos);
    if (i == std::string_view::npos) return {};
    const size_t f = s.find_last_not_of(brancos);
    return std::string(s.substr(i, f - i + 1));
}

// Converts ASCII letters only, independently of the locale, which suits header names and URL
// schemes.
std::string minusculas(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return s;
}

size_t ao_escrever(char* dados, size_t tamanho, size_t n, void* usuario) {
    auto* t = static_cast<Transferencia*>(usuario);
    const size_t total = tamanho * n;
    std::string& corpo = t->resposta.corpo;
    // Compares the chunk with the room left, which avoids overflow in a sum. With a limit of 100
    // and 60 bytes stored, 40 more fit and 41 abort. The min() keeps the unsigned subtraction from
    // wrapping around.
    if (total > t->pedido.max_corpo - std::min(corpo.size(), t->pedido.max_corpo)) {
        t->excedeu = true;
        return 0;  // qualquer valor diferente de `total` aborta a transferência
    }
    corpo.append(dados, total);
    return total;
}

size_t ao_cabecalho(char* dados, size_t tamanho, size_t n, void* usuario) {
    auto* t = static_cast<Transferencia*>(usuario);
    const size_t total = tamanho * n;
    // curl passes the line without a terminating zero, so the length must come from the arguments.
    std::string_view linha(dados, total);
    while (!linha.empty() && (linha.back() == '\n' || linha.back() == '\r')) linha.remove_suffix(1);
    // Nova linha de status (100 Continue, resposta de proxy...): só vale a última resposta.
    if (linha.substr(0, 5) == "HTTP/") {
        t->resposta.cabecalhos.clear();
        t->resposta.linhas_cabecalho.clear();
        return total;
    }
    if (linha.empty()) return total;
    t->resposta.linhas_cabecalho.emplace_back(linha);
    const size_t dois_pontos = linha.find(':');
    if (dois_pontos != std::string_view::npos && dois_pontos > 0) {
        std::string nome = minusculas(aparado(linha.substr(0, dois_pontos)));
        // Names are stored in lowercase so lookups do not depend on how the server wrote them. A
        // repeated header keeps its last value here, while linhas_cabecalho keeps all the lines in
        // order, which matters for Set-Cookie.
        if (!nome.empty()) t->resposta.cabecalhos[nome] = aparado(linha.substr(dois_pontos + 1));
    }
    return total;
}

// Runs after name resolution, with the address curl is about to connect to. A local-looking name
// that resolves to an outside address is therefore stopped here, before a socket exists. The flag
// lets concluir() explain the refusal.
curl_socket_t ao_abrir_socket(void* usuario, curlsocktype, curl_sockaddr* endereco) {
    auto* t = static_cast<Transferencia*>(usuario);
    if (t->sem_verificacao && !eh_endereco_laco_local(&endereco->addr)) {
        t->endereco_recusado = true;
        return CURL_SOCKET_BAD;
    }
    // SOCK_CLOEXEC keeps programs started later by this process from inheriting the connection.
    return socket(endereco->family, endereco->socktype | SOCK_CLOEXEC, endereco->protocol);
}

// Groups curl codes into the categories callers act on. An abort from ao_escrever() arrives as a
// write error and falls into OUTRO; concluir() corrects it using `excedeu`.
ErroHttp classificar(CURLcode c) {
    switch (c) {
        case CURLE_OK:
            return ErroHttp::NENHUM;
        // O esquema é conferido antes (falha de início com CURLE_UNSUPPORTED_PROTOCOL); se o curl o
        // devolver no fim, é o servidor que falou errado (HTTP/0.9...): OUTRO.
        case CURLE_FAILED_INIT:
        case CURLE_URL_MALFORMAT:
        case CURLE_BAD_FUNCTION_ARGUMENT:
            return ErroHttp::INICIO;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return ErroHttp::CONEXAO;
        case CURLE_OPERATION_TIMEDOUT:
            return ErroHttp::TEMPO_ESGOTADO;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CLIENTCERT:
            return ErroHttp::TLS;
        case CURLE_FILESIZE_EXCEEDED:
            return ErroHttp::GRANDE_DEMAIS;
        default:
            return ErroHttp::OUTRO;
    }
}

bool linha_valida(const std::string& linha) {
    // The explicit length 3 is required: without it the view would end at the \0 and that
    // character would not be searched for. A line break would start another header, and a \0 would
    // cut the line when it is passed on as a C string.
    return linha.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

// Shared state behind ClienteHttp. A pending request is in `ativas` while curl works on it, or in
// `prontas` while its result waits for delivery. Once `vivo` is false, no more callbacks run.
struct ClienteHttp::Estado {
    struct Pronta {
        uint64_t id = 0;
        AoConcluir ao_concluir;
        RespostaHttp resposta;
    };

    CURLM* multi = nullptr;
    std::map<uint64_t, std::unique_ptr<Transferencia>> ativas;
    std::deque<Pronta> prontas;
    // Starts at 1, which leaves 0 free for _enviar() to report that the client no longer exists.
    uint64_t proximo_id = 1;
    bool vivo = true;
    // True while sondar() delivers results; it makes a nested sondar() from a callback return at
    // once.
    bool sondando = false;

    Estado() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        // Aquece o OpenSSL aqui (a aplicação cria o cliente antes da primeira cena): o primeiro contexto
        // TLS do processo custa ~2 ms de buscas de algoritmos, que de outro modo cairiam dentro do
        // primeiro sondar() com conexão HTTPS (medido em bench/rede).
        SSL_CTX* c = SSL_CTX_new(TLS_client_method());
        if (c) {
            SSL_CTX_set1_groups_list(c, GRUPOS_TLS);
            SSL_free(SSL_new(c));
            SSL_CTX_free(c);
        }
    }

    ~Estado() { encerrar(); }

    // May be called more than once: the client's destructor calls it, and ~Estado() calls it
    // again. Pending callbacks are destroyed without being called.
    void encerrar() {
        if (!vivo) return;
        vivo = false;
        // Tira tudo dos contêineres antes de destruir: destruir um retorno pode retomar uma tarefa que
        // chama cancelar() (que, com vivo falso, não mexe em nada).
        auto restantes = std::move(ativas);
        auto entregas = std::move(prontas);
        // A moved-from container has unspecified contents, so both are cleared explicitly.
        ativas.clear();
        prontas.clear();
        // Handles must leave the multi before it is cleaned up; the easy handles themselves are
        // released afterwards, when `restantes` is cleared.
        for (auto& [id, t] : restantes) curl_multi_remove_handle(multi, t->easy);
        curl_multi_cleanup(multi);
        multi = nullptr;
        restantes.clear();
        entregas.clear();
        curl_global_cleanup();
    }

    // Queues the failure instead of calling back immediately. The caller thus receives the id from
    // enviar() before its callback runs, in the next sondar() that delivers.
    void falhar_inicio(uint64_t id, AoConcluir ao_concluir, CURLcode codigo, std::string mensagem) {
        RespostaHttp r;
        r.erro = ErroHttp::INICIO;
        r.codigo = int(codigo);
        r.mensagem = mensagem.empty() ? curl_easy_strerror(codigo) : std::move(mensagem);
        prontas.push_back({id, std::move(ao_concluir), std::move(r)});
    }

    uint64_t enviar(PedidoHttp pedido, AoConcluir ao_concluir) {
        // The id is consumed even if the request fails to start, because the failure is delivered,
        // and can be cancelled, under that id.
        const uint64_t id = proximo_id++;
        if (!vivo || !multi) {
            falhar_inicio(id, std::move(ao_concluir), CURLE_FAILED_INIT, {});
            return id;
        }
        for (const std::string& linha : pedido.cabecalhos) {
            if (!linha_valida(linha)) {
                falhar_inicio(id, std::move(ao_concluir), CURLE_BAD_FUNCTION_ARGUMENT,
                              "cabeçalho com quebra de linha recusado");
                return id;
            }
        }
        auto t = std::make_unique<Transferencia>();
        t->id = id;
        t->pedido = std::move(pedido);
        t->ao_concluir = std::move(ao_concluir);
        t->url = curl_url();
        t->easy = curl_easy_init();
        if (!t->url || !t->easy) {
            falhar_inicio(id, std::move(t->ao_concluir), CURLE_FAILED_INIT, {});
            return id;
        }
        // With flags 0 curl does not guess a scheme, so "example.com/x" is rejected as malformed.
        const CURLUcode cu = curl_url_set(t->url, CURLUPART_URL, t->pedido.url.c_str(), 0);
        char* esquema = nullptr;
        char* host = nullptr;
        if (cu == CURLUE_OK) {
            curl_url_get(t->url, CURLUPART_SCHEME, &esquema, 0);
            curl_url_get(t->url, CURLUPART_HOST, &host, 0);
        }
        const std::string esquema_txt = esquema ? minusculas(esquema) : std::string();
        const std::string host_txt = host ? host : "";
        // curl allocates both strings. They are copied above and released here, before the early
        // returns below.
        curl_free(esquema);
        curl_free(host);
        if (cu != CURLUE_OK) {
            falhar_inicio(id, std::move(t->ao_concluir), CURLE_URL_MALFORMAT,
                          std::string("URL malformada: ") + curl_url_strerror(cu));
            return id;
        }
        if (esquema_txt != "http" && esquema_txt != "https") {
            falhar_inicio(id, std::move(t->ao_concluir), CURLE_UNSUPPORTED_PROTOCOL,
                          "esquema não suportado: " + esquema_txt);
            return id;
        }
        t->sem_verificacao = verificacao_desligavel(t->pedido.tls, host_txt);

        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_CURLU, t->url);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Lets recolher() get from the curl handle back to this object. The pointer stays valid
        // when `t` moves into `ativas`, since moving a unique_ptr does not move what it points to.
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->erro);
        // Keeps curl from using signals for timeouts, which would affect the whole process when
        // there are several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        const double segundos = t->pedido.tempo_limite > 0 ? t->pedido.tempo_limite : TEMPO_LIMITE_HTTP;
        // To curl, 0 would mean no time limit, hence the minimum of 1 ms: 0.0002 s rounds to 0 and
        // becomes 1, while 2.5 s becomes 2500.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, long(std::lround(segundos * 1000.0))));
        // Stops early when the server announces a size above the limit. A body with no announced
        // size is cut off by ao_escrever().
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->pedido.max_corpo));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, ao_escrever);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, ao_cabecalho);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, ao_abrir_socket);
        curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, t.get());
        // Sets the minimum version; later TLS versions can still be negotiated.
        curl_easy_setopt(e, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(e, CURLOPT_SSL_EC_CURVES, GRUPOS_TLS);
        // Nada do pacote único de autoridades (ver PASTA_CERTIFICADOS): só a pasta e as extras do pedido.
        curl_easy_setopt(e, CURLOPT_CAINFO, static_cast<char*>(nullptr));
        curl_easy_setopt(e, CURLOPT_CAPATH, PASTA_CERTIFICADOS);
        if (!t->pedido.tls.ca_pem.empty()) {
            // NOCOPY makes curl read ca_pem in place, so that string must not change while the
            // transfer exists. The small blob struct itself may go out of scope.
            curl_blob blob{t->pedido.tls.ca_pem.data(), t->pedido.tls.ca_pem.size(), CURL_BLOB_NOCOPY};
            curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
        }
        if (t->sem_verificacao) {
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 0L);
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 0L);
            curl_easy_setopt(e, CURLOPT_PROXY, "");
        } else {
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
            // The value 2 requires the certificate to match the host name, in addition to the
            // chain check made by VERIFYPEER.
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        }

        switch (t->pedido.metodo) {
            case MetodoHttp::GET:
                curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
                break;
            case MetodoHttp::POST:
                curl_easy_setopt(e, CURLOPT_POST, 1L);
                break;
            case MetodoHttp::PUT:
                // Replaces just the method word. The body is still sent through the POST fields
                // below.
                curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
                break;
            case MetodoHttp::DELETE:
                curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
                break;
        }
        // POST and PUT go on to set a body even when it is empty, so curl sends a length of 0
        // instead of trying to read data from its default input.
        const bool sem_corpo = t->pedido.corpo.empty() && (t->pedido.metodo == MetodoHttp::GET ||
                                                           t->pedido.metodo == MetodoHttp::DELETE);
        if (!sem_corpo) {
            // Setting POSTFIELDS turns the request into a POST, so a GET with a body needs its
            // method word restored.
            if (t->pedido.metodo == MetodoHttp::GET) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "GET");
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->pedido.corpo.data());
            // The explicit size allows zero bytes inside the body, which a string length count
            // would cut short.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->pedido.corpo.size()));
        }

        // "Expect:" vazio: sem a espera por 100 Continue que o curl faz em corpos grandes.
        t->cabecalhos = curl_slist_append(t->cabecalhos, "Expect:");
        for (const std::string& linha : t->pedido.cabecalhos) {
            curl_slist* nova = curl_slist_append(t->cabecalhos, linha.c_str());
            // On failure curl_slist_append returns null and leaves the old list intact, so the
            // head is replaced only when the append worked.
            if (nova) t->cabecalhos = nova;
        }
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->cabecalhos);

        // Adding the handle just registers it; network work happens in sondar().
        const CURLMcode m = curl_multi_add_handle(multi, e);
        if (m != CURLM_OK) {
            falhar_inicio(id, std::move(t->ao_concluir), CURLE_FAILED_INIT, curl_multi_strerror(m));
            return id;
        }
        ativas.emplace(id, std::move(t));
        return id;
    }

    // Removes the request from whichever container holds it, without calling its callback. The
    // result is false for an unknown id or one already delivered, including the one whose callback
    // is running.
    bool cancelar(uint64_t id) {
        if (!vivo) return false;
        auto it = ativas.find(id);
        if (it != ativas.end()) {
            // The handle must leave the multi before erase() destroys the Transferencia and frees
            // it.
            if (multi) curl_multi_remove_handle(multi, it->second->easy);
            ativas.erase(it);
            return true;
        }
        auto p = std::find_if(prontas.begin(), prontas.end(), [id](const Pronta& x) { return x.id == id; });
        if (p != prontas.end()) {
            prontas.erase(p);
            return true;
        }
        return false;
    }

    RespostaHttp concluir(Transferencia& t, CURLcode codigo) {
        RespostaHttp r = std::move(t.resposta);
        ErroHttp erro = classificar(codigo);
        if (t.excedeu) erro = ErroHttp::GRANDE_DEMAIS;
        if (t.endereco_recusado && erro != ErroHttp::NENHUM) erro = ErroHttp::TLS;
        if (erro == ErroHttp::NENHUM) {
            long status = 0;
            // HTTP statuses such as 404 are not errors here: `erro` stays NENHUM and the caller
            // looks at `status`.
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            r.status = int(status);
            return r;
        }
        // Falha: nada da resposta parcial fica (status 0, sem cabeçalhos nem corpo).
        RespostaHttp f;
        f.erro = erro;
        f.codigo = int(codigo);
        if (erro == ErroHttp::GRANDE_DEMAIS) {
            f.mensagem = "corpo da resposta acima de " + std::to_string(t.pedido.max_corpo) + " bytes";
        } else if (t.endereco_recusado) {
            f.mensagem = "verificação TLS desligada só vale para o laço local: endereço de fora recusado";
        } else {
            // curl does not fill the buffer for every failure, so the generic text for the code is
            // the fallback.
            f.mensagem = t.erro[0] ? std::string(t.erro) : std::string(curl_easy_strerror(codigo));
            while (!f.mensagem.empty() && f.mensagem.back() == '\n') f.mensagem.pop_back();
        }
        return f;
    }

    // Moves finished transfers to `prontas`. No callback runs here, so user code cannot change
    // `ativas` in the middle of the loop.
    void recolher() {
        CURLMsg* msg = nullptr;
        int restantes = 0;
        while ((msg = curl_multi_info_read(multi, &restantes))) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transferencia* bruto = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &bruto);
            // The result is copied now because the message is no longer valid after
            // curl_multi_remove_handle().
            const CURLcode codigo = msg->data.result;
            if (!bruto) continue;
            auto it = ativas.find(bruto->id);
            if (it == ativas.end()) continue;
            std::unique_ptr<Transferencia> t = std::move(it->second);
            ativas.erase(it);
            curl_multi_remove_handle(multi, t->easy);
            // Needs the easy handle still alive to read the status, so `t` is released only at the
            // end of this iteration.
            RespostaHttp r = concluir(*t, codigo);
            prontas.push_back({t->id, std::move(t->ao_concluir), std::move(r)});
        }
    }
};

ClienteHttp::ClienteHttp() : _estado(std::make_shared<Estado>()) {}

ClienteHttp::~ClienteHttp() {
    // Closes explicitly instead of relying on the last reference, because a sondar() in progress
    // may still hold the state.
    _estado->encerrar();
}

uint64_t ClienteHttp::enviar(PedidoHttp pedido, AoConcluir ao_concluir) {
    return _estado->enviar(std::move(pedido), std::move(ao_concluir));
}

bool ClienteHttp::cancelar(uint64_t id) {
    return _estado->cancelar(id);
}

// Includes results not yet delivered, so it reaches 0 only after the callbacks have been taken
// from the queue.
size_t ClienteHttp::pendentes() const {
    return _estado->ativas.size() + _estado->prontas.size();
}

void ClienteHttp::sondar() {
    // Cópia forte: um retorno pode destruir este cliente; o Estado sobrevive até o fim desta chamada.
    std::shared_ptr<Estado> e = _estado;
    // Leaves at once if the client is closed, if called from inside a callback, or if there is no
    // multi to work with.
    if (!e->vivo || e->sondando || !e->multi) return;
    e->sondando = true;
    if (!e->ativas.empty()) {
        int correndo = 0;
        curl_multi_perform(e->multi, &correndo);
        e->recolher();
    }
    // Só o que estava pronto agora: um retorno que enfileira nova falha de início não prende o laço.
    size_t n = e->prontas.size();
    // With 2 results ready, a callback that adds a failed request leaves it for the next call. The
    // empty() test covers the opposite case, where a callback cancels results still waiting.
    while (n-- > 0 && !e->prontas.empty()) {
        Estado::Pronta p = std::move(e->prontas.front());
        // Removed from the queue before the call, so the callback is free to send or cancel
        // requests.
        e->prontas.pop_front();
        if (p.ao_concluir) p.ao_concluir(std::move(p.resposta));
        // The callback closed the client: the queue and the multi are gone, so nothing else may be
        // touched.
        if (!e->vivo) return;
    }
    e->sondando = false;
}

// For callers that may outlive the client. If it is gone or closed, the result is 0 and the
// callback is dropped without being called.
uint64_t ClienteHttp::_enviar(const std::weak_ptr<Estado>& estado, PedidoHttp pedido,
                              AoConcluir ao_concluir) {
    std::shared_ptr<Estado> e = estado.lock();
    if (!e || !e->vivo) return 0;
    return e->enviar(std::move(pedido), std::move(ao_concluir));
}

void ClienteHttp::_cancelar(const std::weak_ptr<Estado>& estado, uint64_t id) {
    // Does nothing if the client no longer exists, since its requests ended with it.
    if (std::shared_ptr<Estado> e = estado.lock()) e->cancelar(id);
}

}  // namespace motor
