// Certificados descartáveis (API do OpenSSL), servidor HTTP/HTTPS de teste (cpp-httplib numa thread),
// servidor mudo e porta fechada. O WebSocket de teste fica em servidor_ws_teste.cpp.
#include "testes/motor/rede/servidores_teste.hpp"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace motor::teste {

namespace {

using Chave = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

// Falhas da geração só marcam `ok`: gerar() devolve nullopt e o teste falha no ASSERT.
struct Gerador {
    // Once false it stays false, so gerar() can run all its steps and check a single time at the
    // end.
    bool ok = true;

    Chave nova_chave() {
        Chave c(EVP_EC_gen("P-256"), EVP_PKEY_free);
        ok = ok && c;
        return c;
    }

    // Builds an extension from OpenSSL's text notation and appends it. The context supplies both
    // certificates because the key identifiers are computed from the subject or copied from the
    // issuer.
    void extensao(X509* cert, X509* emissor, int nid, const char* valor) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, emissor, cert, nullptr, nullptr, 0);
        X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
        if (!e) {
            ok = false;
            return;
        }
        X509_add_ext(cert, e, -1);
        // X509_add_ext stores a copy, so the original is still ours to free.
        X509_EXTENSION_free(e);
    }

    // emissor nulo: autoassinado.
    Cert novo_certificado(EVP_PKEY* chave, const char* cn, const char* san, X509* emissor,
                          EVP_PKEY* chave_emissor, bool autoridade) {
        Cert c(X509_new(), X509_free);
        if (!c || !chave) {
            ok = false;
            return c;
        }
        // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
        X509_set_version(c.get(), 2);
        unsigned char serie[12];
        RAND_bytes(serie, sizeof serie);
        // With the top bit clear, the 12 random bytes encode as a positive DER integer without an
        // extra leading zero byte.
        serie[0] &= 0x7f;
        BIGNUM* bn = BN_bin2bn(serie, sizeof serie, nullptr);
        BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(c.get()));
        BN_free(bn);
        // Valid from an hour ago until two days ahead, counted from the moment of generation, so
        // the result is meant to be made on each run and not stored.
        X509_gmtime_adj(X509_getm_notBefore(c.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(c.get()), 2 * 86400);
        X509_set_pubkey(c.get(), chave);
        X509_NAME* nome = X509_get_subject_name(c.get());
        X509_NAME_add_entry_by_txt(nome, "O", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("Ididu teste"), -1, -1, 0);
        X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1,
                                   -1, 0);
        // When self-signed, the issuer name is read from this same certificate, so the subject
        // must already be filled in above.
        X509* quem_emite = emissor ? emissor : c.get();
        X509_set_issuer_name(c.get(), X509_get_subject_name(quem_emite));
        // CA:TRUE together with keyCertSign is what lets the authority sign the others; server
        // certificates get neither.
        extensao(c.get(), quem_emite, NID_basic_constraints,
                 autoridade ? "critical,CA:TRUE" : "critical,CA:FALSE");
        extensao(c.get(), quem_emite, NID_key_usage,
                 autoridade ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
        if (!autoridade) extensao(c.get(), quem_emite, NID_ext_key_usage, "serverAuth");
        if (san) extensao(c.get(), quem_emite, NID_subject_alt_name, san);
        // Needs the public key set earlier, and must precede the authority identifier: in a
        // self-signed certificate "keyid:always" looks up this very extension.
        extensao(c.get(), quem_emite, NID_subject_key_identifier, "hash");
        extensao(c.get(), quem_emite, NID_authority_key_identifier, "keyid:always");
        // Signing comes last because the signature covers all the fields above. Without an issuer
        // key the certificate's own key signs, and after an earlier failure the && skips the
        // signing.
        ok = ok && X509_sign(c.get(), chave_emissor ? chave_emissor : chave, EVP_sha256()) > 0;
        return c;
    }
};

// Takes ownership of the BIO. The data pointer belongs to the BIO, so the text is copied before
// the free.
std::string texto_do_bio(BIO* bio) {
    char* dados = nullptr;
    const long n = BIO_get_mem_data(bio, &dados);
    std::string s(dados, size_t(n));
    BIO_free(bio);
    return s;
}

std::string pem(X509* c) {
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, c);
    return texto_do_bio(b);
}

std::string pem(EVP_PKEY* k) {
    BIO* b = BIO_new(BIO_s_mem());
    // No cipher is given, so the key is written unencrypted and loads without a password.
    PEM_write_bio_PrivateKey(b, k, nullptr, nullptr, 0, nullptr, nullptr);
    return texto_do_bio(b);
}

// Covers the name and both loopback addresses, so the host check passes whichever of them the URL
// uses.
constexpr const char* SAN_LOCAL = "DNS:localhost,IP:127.0.0.1,IP:::1";

std::string minusculas(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return s;
}

// A missing parameter counts as 0, and so does text without digits: "/bytes?n=10" gives 10 and
// "/bytes" gives an empty body.
size_t numero(const PedidoRecebido& p, const char* nome) {
    auto it = p.parametros.find(nome);
    return it == p.parametros.end() ? 0 : size_t(std::strtoull(it->second.c_str(), nullptr, 10));
}

// Socket do laço local ligado a uma porta livre; -1 se falhar.
int socket_ligado(const std::string& endereco, int& porta) {
    // Zeroed, so the port is 0 and bind picks a free one.
    sockaddr_storage ss{};
    socklen_t tam = 0;
    // A colon appears only in IPv6 addresses, so it decides the family. Host names are not
    // resolved: "localhost" fails in inet_pton and gives -1.
    const bool v6 = endereco.find(':') != std::string::npos;
    if (v6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&ss);
        a->sin6_family = AF_INET6;
        if (inet_pton(AF_INET6, endereco.c_str(), &a->sin6_addr) != 1) return -1;
        tam = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&ss);
        a->sin_family = AF_INET;
        if (inet_pton(AF_INET, endereco.c_str(), &a->sin_addr) != 1) return -1;
        tam = sizeof *a;
    }
    const int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&ss), tam) != 0) {
        ::close(fd);
        return -1;
    }
    // getsockname reads this as the buffer size and reports the address with the port the system
    // chose.
    tam = sizeof ss;
    getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &tam);
    porta = v6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port)
               : ntohs(reinterpret_cast<sockaddr_in*>(&ss)->sin_port);
    // The socket is bound but not listening, and closing it is up to the caller.
    return fd;
}

}  // namespace

// Creates an authority and three server identities: one self-signed, one signed by the authority
// for the local names, and one signed by it for another name. Trust and host name can therefore be
// made to fail separately.
std::optional<CertificadosTeste> CertificadosTeste::gerar() {
    Gerador g;
    CertificadosTeste r;
    Chave chave_ca = g.nova_chave();
    Cert ca = g.novo_certificado(chave_ca.get(), "Autoridade de teste", nullptr, nullptr, nullptr, true);
    Chave k1 = g.nova_chave();
    Cert auto_ = g.novo_certificado(k1.get(), "localhost", SAN_LOCAL, nullptr, nullptr, false);
    Chave k2 = g.nova_chave();
    Cert assinado = g.novo_certificado(k2.get(), "localhost", SAN_LOCAL, ca.get(), chave_ca.get(), false);
    Chave k3 = g.nova_chave();
    Cert outro =
        g.novo_certificado(k3.get(), "outro.invalid", "DNS:outro.invalid", ca.get(), chave_ca.get(), false);
    // Checked before any pem() call, since after a failure some of these pointers may be null.
    if (!g.ok) return std::nullopt;
    r.ca_pem = pem(ca.get());
    r.autoassinado = {pem(auto_.get()), pem(k1.get())};
    r.assinado = {pem(assinado.get()), pem(k2.get())};
    r.outro_nome = {pem(outro.get()), pem(k3.get())};
    return r;
}

// The same n always gives the same text, so both ends can build it independently and compare.
std::string texto_padrao(size_t n) {
    std::string s;
    // A line has 33 characters and is added only while the size is below n, so the text reaches n
    // + 32 at most before the final cut and does not reallocate.
    s.reserve(n + 32);
    char linha[40];
    for (unsigned i = 0; s.size() < n; ++i) {
        const int k = std::snprintf(linha, sizeof linha, "linha %08u do texto de teste\n", i);
        s.append(linha, size_t(k));
    }
    s.resize(n);
    return s;
}

std::string comprimir_gzip(std::string_view dados) {
    z_stream z{};
    // 15 + 16: janela máxima com cabeçalho e rodapé gzip.
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflateBound gives the worst-case size for these settings, so it comes after the init and
    // lets a single Z_FINISH call complete. The string is then cut to the bytes really written.
    std::string saida(deflateBound(&z, uLong(dados.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    saida.resize(z.total_out);
    deflateEnd(&z);
    return saida;
}

struct ServidorHttpTeste::Impl {
    bool tls = false;
    std::string endereco;
    std::unique_ptr<httplib::Server> servidor;
    std::thread linha;
    // Written by the server thread and polled by the constructor, hence atomic.
    std::atomic<bool> terminou{false};
    int porta = -1;
    mutable std::mutex mutex;
    std::map<std::string, RotaTeste> rotas;
    std::vector<PedidoRecebido> recebidos;

    // Runs on httplib's worker threads, possibly several at once, so the routes and the record are
    // touched only under the mutex.
    void tratar(const httplib::Request& req, httplib::Response& res) {
        PedidoRecebido p;
        p.metodo = req.method;
        p.caminho = req.path;
        p.corpo = req.body;
        for (const auto& [k, v] : req.headers) p.cabecalhos[minusculas(k)] = v;
        for (const auto& [k, v] : req.params) p.parametros[k] = v;
        RotaTeste rota;
        {
            std::lock_guard trava(mutex);
            // Recorded before the route is looked up, so requests answered with 404 also appear in
            // recebidos().
            recebidos.push_back(p);
            auto it = rotas.find(p.caminho);
            // The handler is copied and called after the lock is released. Otherwise one that uses
            // rota() or recebidos() would block on the mutex, and a slow one would hold up the
            // other requests.
            if (it != rotas.end()) rota = it->second;
        }
        if (!rota) {
            res.status = 404;
            res.set_content("nada aqui", "text/plain");
            return;
        }
        RespostaTeste r = rota(p);
        res.status = r.status;
        for (const auto& [nome, valor] : r.cabecalhos) res.set_header(nome.c_str(), valor);
        if (r.em_pedacos) {
            // The provider runs after this function has returned, so the body needs shared
            // ownership; r is gone by then.
            auto corpo = std::make_shared<std::string>(std::move(r.corpo));
            res.set_chunked_content_provider(r.tipo, [corpo](size_t deslocamento, httplib::DataSink& sink) {
                if (deslocamento < corpo->size()) {
                    // Sends at most 64 KiB per call: a body of 150000 bytes goes out as 65536,
                    // 65536 and 18928. The next call finds the offset at the end and reports done.
                    const size_t n = std::min<size_t>(64 * 1024, corpo->size() - deslocamento);
                    sink.write(corpo->data() + deslocamento, n);
                } else {
                    sink.done();
                }
                return true;
            });
        } else {
            res.set_content(r.corpo, r.tipo);
        }
    }
};

ServidorHttpTeste::ServidorHttpTeste(std::optional<IdentidadeTls> tls, std::string endereco)
    : _impl(std::make_unique<Impl>()) {
    Impl& im = *_impl;
    im.tls = tls.has_value();
    im.endereco = std::move(endereco);
    if (tls) {
        const IdentidadeTls id = *tls;
        im.servidor = std::make_unique<httplib::SSLServer>([id](SSL_CTX& ctx) {
            // This BIO reads straight from id without copying, so id must outlive it.
            BIO* bc = BIO_new_mem_buf(id.certificado_pem.data(), int(id.certificado_pem.size()));
            X509* cert = PEM_read_bio_X509(bc, nullptr, nullptr, nullptr);
            BIO_free(bc);
            BIO* bk = BIO_new_mem_buf(id.chave_pem.data(), int(id.chave_pem.size()));
            EVP_PKEY* chave = PEM_read_bio_PrivateKey(bk, nullptr, nullptr, nullptr);
            BIO_free(bk);
            const bool ok = cert && chave && SSL_CTX_use_certificate(&ctx, cert) == 1 &&
                            SSL_CTX_use_PrivateKey(&ctx, chave) == 1;
            // The SSL context holds its own references after a successful use, so both objects are
            // released on every path; the free functions accept null.
            X509_free(cert);
            EVP_PKEY_free(chave);
            return ok;
        });
    } else {
        im.servidor = std::make_unique<httplib::Server>();
    }
    // An idle kept-alive connection is dropped after one second, which frees its worker thread.
    im.servidor->set_keep_alive_timeout(1);
    im.servidor->set_payload_max_length(size_t(64) << 20);
    // The same handler serves every method and path. The real routing happens in tratar, so rota()
    // can add or replace paths while the server runs.
    httplib::Server::Handler h = [&im](const httplib::Request& req, httplib::Response& res) {
        im.tratar(req, res);
    };
    im.servidor->Get(".*", h);
    im.servidor->Post(".*", h);
    im.servidor->Put(".*", h);
    im.servidor->Delete(".*", h);
    im.servidor->Patch(".*", h);

    rota("/ola", [](const PedidoRecebido&) { return RespostaTeste{200, "text/plain", "ola"}; });
    rota("/eco", [](const PedidoRecebido& p) {
        RespostaTeste r{200, "application/octet-stream", p.corpo};
        r.cabecalhos = {{"X-Metodo", p.metodo}};
        return r;
    });
    rota("/cabecalhos", [](const PedidoRecebido&) {
        RespostaTeste r{201, "text/plain", "com cabecalhos"};
        // Outer spaces, an inner colon and a repeated name exercise the client's header parsing.
        // set_header adds without replacing, so both X-Dup lines are sent.
        r.cabecalhos = {{"X-Valor", "  a: b  "}, {"X-Dup", "1"}, {"X-Dup", "2"}};
        return r;
    });
    // n counts bytes before compression: a client that decompresses should end up with
    // texto_padrao(n).
    rota("/gzip", [](const PedidoRecebido& p) {
        // Tipo binário: o httplib não recomprime o que já vai com Content-Encoding.
        RespostaTeste r{200, "application/octet-stream", comprimir_gzip(texto_padrao(numero(p, "n")))};
        r.cabecalhos = {{"Content-Encoding", "gzip"}};
        return r;
    });
    rota("/bytes", [](const PedidoRecebido& p) {
        return RespostaTeste{200, "application/octet-stream", std::string(numero(p, "n"), 'x')};
    });
    // The same body as /bytes, but chunked, so the client gets no Content-Length.
    rota("/pedacos", [](const PedidoRecebido& p) {
        RespostaTeste r{200, "application/octet-stream", std::string(numero(p, "n"), 'x')};
        r.em_pedacos = true;
        return r;
    });
    rota("/status", [](const PedidoRecebido& p) {
        const int c = int(numero(p, "c"));
        // 204 e 304 não têm corpo: um corpo ali sobraria na conexão e estragaria a resposta seguinte.
        return RespostaTeste{c, "text/plain", c == 204 || c == 304 ? "" : "status " + std::to_string(c)};
    });

    // False when the certificate or key was not accepted. porta then stays -1 and no thread
    // starts, so ativo() returns false.
    if (!im.servidor->is_valid()) return;
    // Bound here and not in the thread, so porta is known before the constructor returns.
    im.porta = im.servidor->bind_to_any_port(im.endereco);
    if (im.porta <= 0) return;
    im.linha = std::thread([&im] {
        im.servidor->listen_after_bind();
        // Set however listen_after_bind ends, so a failed start also releases the wait loop below.
        im.terminou = true;
    });
    // Só segue com o laço de aceitação rodando (um stop() antes dele não o pararia) ou já encerrado.
    while (!im.servidor->is_running() && !im.terminou)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // After the join the thread is no longer joinable, so ativo() returns false and the destructor
    // has nothing to stop.
    if (im.terminou) im.linha.join();
}

// Stops and joins first, because the worker threads still use the routes and the record inside
// Impl.
ServidorHttpTeste::~ServidorHttpTeste() {
    if (_impl->linha.joinable()) {
        _impl->servidor->stop();
        _impl->linha.join();
    }
}

bool ServidorHttpTeste::ativo() const {
    return _impl->linha.joinable();
}

int ServidorHttpTeste::porta() const {
    return _impl->porta;
}

std::string ServidorHttpTeste::url(std::string_view caminho, std::string_view host) const {
    std::string h = host.empty() ? _impl->endereco : std::string(host);
    if (h.find(':') != std::string::npos) h = "[" + h + "]";
    return std::string(_impl->tls ? "https://" : "http://") + h + ":" + std::to_string(_impl->porta) +
           std::string(caminho);
}

void ServidorHttpTeste::rota(std::string caminho, RotaTeste tratador) {
    std::lock_guard trava(_impl->mutex);
    // A path registered again replaces its old handler, including the built-in ones from the
    // constructor.
    _impl->rotas[std::move(caminho)] = std::move(tratador);
}

std::vector<PedidoRecebido> ServidorHttpTeste::recebidos() const {
    std::lock_guard trava(_impl->mutex);
    return _impl->recebidos;
}

// Listens but does not call accept. The system completes the TCP connection by itself, so clients
// connect and then get no answer, which is what a read timeout needs.
ServidorMudo::ServidorMudo(std::string endereco) {
    _fd = socket_ligado(endereco, _porta);
    if (_fd >= 0 && ::listen(_fd, 64) != 0) {
        ::close(_fd);
        // Back to the failed state, so the destructor does not close the descriptor twice.
        _fd = -1;
        _porta = 0;
    }
}

ServidorMudo::~ServidorMudo() {
    if (_fd >= 0) ::close(_fd);
}

PortaFechada::PortaFechada() {
    // Bound without listen, so connections are refused, while holding the descriptor keeps another
    // program from taking the port during the test.
    _fd = socket_ligado("127.0.0.1", _porta);
}

PortaFechada::~PortaFechada() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace motor::teste
