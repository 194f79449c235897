// Servidor WebSocket de eco para os testes (Beast + Asio num io_context rodando numa thread própria).
// O pedido de abertura é lido à parte (http::async_read) para registrar os cabeçalhos e poder recusar.
#include "testes/motor/rede/servidores_teste.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <cstdlib>
#include <mutex>
#include <sstream>
#include <thread>
#include <type_traits>

namespace motor::teste {

namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// Runs a WebSocket server on one background thread that echoes messages, except for a few text
// commands that make it close, drop the connection or send generated data. Impl::aceitar hands
// every accepted socket to a SessaoServidor and arms itself again. A session goes through the TLS
// handshake if there is one, ler_pedido and avaliar, then loops over ler, responder and escrever.
// Each pending session handler holds a shared_ptr to the session, so a session ends when it starts
// no further step. The caller's thread and the server thread share Impl, whose mutex guards the
// required header and the two records.
std::string minusculas(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return s;
}

}  // namespace

struct ServidorWsTeste::Impl {
    // O contexto TLS vive mais que o io_context (as sessões morrem com os tratadores dele).
    std::optional<ssl::context> ctx;
    // Only linha runs this context, so handlers never overlap and the sessions need no strand.
    net::io_context io{1};
    tcp::acceptor aceitador{io};
    std::thread linha;
    std::string endereco;
    // Stays 0 when the address, bind or listen fails; no thread is started in that case.
    int porta = 0;
    mutable std::mutex mutex;
    std::optional<std::pair<std::string, std::string>> exigido;
    std::vector<std::map<std::string, std::string>> aberturas;
    std::vector<FechamentoRecebido> fechamentos;

    void aceitar();

    // stop() makes run() return even with reads still pending, and the join ensures that no
    // handler is running while the members are destroyed. After an early return in the constructor
    // there is no thread to join.
    ~Impl() {
        io.stop();
        if (linha.joinable()) linha.join();
    }
};

namespace {

// One connection. TLS chooses the layer under the WebSocket at compile time, and the later steps
// are shared by both. It must be created with make_shared, because the steps call
// shared_from_this.
template <bool TLS>
class SessaoServidor : public std::enable_shared_from_this<SessaoServidor<TLS>> {
    using Camada = std::conditional_t<TLS, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;

  public:
    // The optional lets _ws be built here with different arguments: the TLS layer also needs the
    // context, so srv.ctx must be set when TLS is true.
    SessaoServidor(ServidorWsTeste::Impl& srv, tcp::socket s) : _srv(srv) {
        if constexpr (TLS) {
            _ws.emplace(std::move(s), *srv.ctx);
        } else {
            _ws.emplace(std::move(s));
        }
    }

    // Kept apart from the constructor because shared_from_this works only once a shared_ptr owns
    // the object.
    void iniciar() {
        auto eu = this->shared_from_this();
        if constexpr (TLS) {
            _ws->next_layer().async_handshake(ssl::stream_base::server, [eu](beast::error_code ec) {
                if (!ec) eu->ler_pedido();
            });
        } else {
            ler_pedido();
        }
    }

  private:
    void ler_pedido() {
        auto eu = this->shared_from_this();
        http::async_read(_ws->next_layer(), _buf, _pedido, [eu](beast::error_code ec, size_t) {
            if (!ec) eu->avaliar();
        });
    }

    void avaliar() {
        std::map<std::string, std::string> cab;
        // Names are stored in lower case so that lookups need not know how the client spelled
        // them. A repeated header keeps its last value.
        for (const auto& campo : _pedido)
            cab[minusculas(std::string(campo.name_string()))] = std::string(campo.value());
        // The requested path and query travel in the same map, under a key of their own.
        cab["_alvo"] = std::string(_pedido.target());
        bool aceito = true;
        {
            std::lock_guard trava(_srv.mutex);
            // Recorded before the decision, so refused openings also appear in aberturas().
            _srv.aberturas.push_back(cab);
            if (_srv.exigido) {
                auto it = cab.find(_srv.exigido->first);
                aceito = it != cab.end() && it->second == _srv.exigido->second;
            }
        }
        auto eu = this->shared_from_this();
        if (!aceito) {
            // The response is a member because async_write needs it alive until its handler runs;
            // a local would be gone by then.
            _recusa = http::response<http::string_body>(http::status::unauthorized, _pedido.version());
            _recusa.set(http::field::content_type, "text/plain");
            _recusa.body() = "sem credencial";
            // Derives Content-Length from the body, so it must come after the body is set.
            _recusa.prepare_payload();
            _recusa.keep_alive(false);
            http::async_write(_ws->next_layer(), _recusa, [eu](beast::error_code, size_t) {
                beast::error_code ig;
                beast::get_lowest_layer(*eu->_ws).socket().shutdown(tcp::socket::shutdown_both, ig);
            });
            return;
        }
        // The request was already read from the socket, so it is passed in; the plain overload
        // would wait for another one.
        _ws->async_accept(_pedido, [eu](beast::error_code ec) {
            if (!ec) eu->ler();
        });
    }

    void ler() {
        auto eu = this->shared_from_this();
        _ws->async_read(_leitura, [eu](beast::error_code ec, size_t) {
            if (ec) {
                // Only a completed close handshake gives this error. A connection that simply
                // drops ends the session without an entry in fechamentos.
                if (ec == websocket::error::closed) {
                    const websocket::close_reason& r = eu->_ws->reason();
                    std::lock_guard trava(eu->_srv.mutex);
                    eu->_srv.fechamentos.push_back(
                        {int(r.code), std::string(r.reason.data(), r.reason.size())});
                }
                return;
            }
            eu->responder();
        });
    }

    void responder() {
        const bool texto = _ws->got_text();
        std::string msg = beast::buffers_to_string(_leitura.data());
        // async_read appends to the buffer, so without this the next message would arrive glued to
        // this one. msg is copied first because consume discards the data.
        _leitura.consume(_leitura.size());
        auto eu = this->shared_from_this();
        if (texto) {
            std::istringstream in(msg);
            std::string cmd;
            in >> cmd;
            if (cmd == "fechar") {
                // Default for a bare "fechar": the stream is already at its end, so the read
                // leaves 1000 in place. "fechar 4001 ate logo" closes with 4001 and the reason
                // "ate logo".
                int codigo = 1000;
                in >> codigo;
                std::string motivo;
                std::getline(in >> std::ws, motivo);
                _ws->async_close(websocket::close_reason(static_cast<websocket::close_code>(codigo), motivo),
                                 [eu](beast::error_code) {});
                return;
            }
            if (cmd == "derrubar") {
                beast::error_code ig;
                // Closes the TCP socket with no WebSocket close frame, so the client sees an
                // abrupt loss. No new read is started, which ends the session.
                beast::get_lowest_layer(*_ws).socket().close(ig);
                return;
            }
            size_t n = 0;
            // Without a readable number the condition fails and the message is echoed like any
            // other text.
            if (cmd == "binario" && (in >> n)) {
                _saida.resize(n);
                // A predictable pattern that starts over every 256 bytes: with n = 300, byte 255
                // is 0xFF and byte 256 is 0 again.
                for (size_t i = 0; i < n; ++i) _saida[i] = char(i % 256);
                escrever(false);
                return;
            }
            if (cmd == "texto" && (in >> n)) {
                _saida.assign(n, 'a');
                escrever(true);
                return;
            }
        }
        _saida = std::move(msg);
        escrever(texto);
    }

    void escrever(bool texto) {
        _ws->text(texto);
        auto eu = this->shared_from_this();
        // The buffer only points at _saida, which must not change until the write ends. Reading
        // resumes in the handler, so no new reply can overwrite it earlier.
        _ws->async_write(net::buffer(_saida), [eu](beast::error_code ec, size_t) {
            if (!ec) eu->ler();
        });
    }

    ServidorWsTeste::Impl& _srv;
    std::optional<websocket::stream<Camada>> _ws;
    beast::flat_buffer _buf;
    beast::flat_buffer _leitura;
    http::request<http::string_body> _pedido;
    http::response<http::string_body> _recusa;
    std::string _saida;
};

}  // namespace

void ServidorWsTeste::Impl::aceitar() {
    aceitador.async_accept([this](beast::error_code ec, tcp::socket s) {
        // Returning without a new async_accept ends the accept loop.
        if (ec) return;
        if (ctx) {
            std::make_shared<SessaoServidor<true>>(*this, std::move(s))->iniciar();
        } else {
            std::make_shared<SessaoServidor<false>>(*this, std::move(s))->iniciar();
        }
        // Armed again at once; the session goes on through its own handlers, so several
        // connections can be open on the one thread.
        aceitar();
    });
}

ServidorWsTeste::ServidorWsTeste(std::optional<IdentidadeTls> tls, std::string endereco)
    : _impl(std::make_unique<Impl>()) {
    Impl& im = *_impl;
    im.endereco = std::move(endereco);
    if (tls) {
        im.ctx.emplace(ssl::context::tls_server);
        beast::error_code ec;
        im.ctx->use_certificate_chain(net::buffer(tls->certificado_pem), ec);
        im.ctx->use_private_key(net::buffer(tls->chave_pem), ssl::context::pem, ec);
    }
    beast::error_code ec;
    // Port 0 lets the system pick a free one; the real number is read back from local_endpoint
    // after the bind.
    const tcp::endpoint ponto(net::ip::make_address(im.endereco, ec), 0);
    if (ec) return;
    im.aceitador.open(ponto.protocol(), ec);
    if (!ec) im.aceitador.bind(ponto, ec);
    if (!ec) im.aceitador.listen(net::socket_base::max_listen_connections, ec);
    if (ec) return;
    im.porta = im.aceitador.local_endpoint().port();
    // Must come before the thread starts: run() returns immediately when the context has no work.
    im.aceitar();
    im.linha = std::thread([&im] { im.io.run(); });
}

// Defined here, where Impl is complete, as the unique_ptr needs to delete it.
ServidorWsTeste::~ServidorWsTeste() = default;

int ServidorWsTeste::porta() const {
    return _impl->porta;
}

std::string ServidorWsTeste::url(std::string_view caminho, std::string_view host) const {
    std::string h = host.empty() ? _impl->endereco : std::string(host);
    // IPv6 addresses need brackets in a URL, or their colons would mix with the port's: "::1"
    // becomes "[::1]".
    if (h.find(':') != std::string::npos) h = "[" + h + "]";
    return std::string(_impl->ctx ? "wss://" : "ws://") + h + ":" + std::to_string(_impl->porta) +
           std::string(caminho);
}

// The name is compared with lower-cased keys, so pass it in lower case; the value must match
// exactly. It applies to openings evaluated after this call.
void ServidorWsTeste::exigir_cabecalho(std::string nome, std::string valor) {
    std::lock_guard trava(_impl->mutex);
    _impl->exigido.emplace(std::move(nome), std::move(valor));
}

std::vector<std::map<std::string, std::string>> ServidorWsTeste::aberturas() const {
    std::lock_guard trava(_impl->mutex);
    return _impl->aberturas;
}

std::vector<FechamentoRecebido> ServidorWsTeste::fechamentos() const {
    std::lock_guard trava(_impl->mutex);
    return _impl->fechamentos;
}

}  // namespace motor::teste
