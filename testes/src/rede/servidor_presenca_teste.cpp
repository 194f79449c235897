// Servidor de presença de teste: aceitação, aperto de mão TLS e WebSocket, leitura contínua e fila de
// escrita (uma escrita por vez, como o Beast exige), tudo na thread do io_context.
#include "testes/src/rede/servidor_presenca_teste.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace ididu::teste {

namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

class Sessao;

}  // namespace

// State shared by the test thread and the io thread. The mutex guards tratador, recebidas,
// fechamentos and conexoes; porta is written before the thread starts. ctx and io are declared
// before the acceptor so that they are destroyed after it.
struct ServidorPresencaTeste::Impl {
    ssl::context ctx{ssl::context::tls_server};
    net::io_context io{1};
    tcp::acceptor aceitador{io};
    std::thread linha;
    int porta = 0;
    const std::chrono::steady_clock::time_point inicio = std::chrono::steady_clock::now();
    mutable std::mutex mutex;
    std::function<std::vector<std::string>(const std::string&)> tratador;
    std::vector<MensagemRecebida> recebidas;
    std::vector<motor::teste::FechamentoRecebido> fechamentos;
    int conexoes = 0;
    std::weak_ptr<Sessao> atual;  // só tocado na thread do io

    double agora() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    }
    void aceitar();
    // stop must come before join, since a pending accept keeps run from returning on its own. The
    // thread is not joinable when the constructor returned before starting it.
    ~Impl() {
        io.stop();
        if (linha.joinable()) linha.join();
    }
};

namespace {

// One connection. Each pending operation captures a shared_ptr to the session, which keeps it
// alive until the handler is done. The queue and the flags need no lock because they are touched
// only on the io thread.
class Sessao : public std::enable_shared_from_this<Sessao> {
  public:
    Sessao(ServidorPresencaTeste::Impl& srv, tcp::socket s) : _srv(srv), _ws(std::move(s), srv.ctx) {}

    void iniciar() {
        auto eu = shared_from_this();
        _ws.next_layer().async_handshake(ssl::stream_base::server, [eu](beast::error_code ec) {
            if (ec) return;
            eu->_ws.async_accept([eu](beast::error_code ec2) {
                if (ec2) return;
                {
                    // Counted only after both handshakes succeed. A test that sees the new count
                    // can send at once: its post runs after this handler, when atual is already
                    // set.
                    std::lock_guard trava(eu->_srv.mutex);
                    ++eu->_srv.conexoes;
                }
                eu->_srv.atual = eu;
                eu->ler();
            });
        });
    }

    // While a write is pending this only queues, and the completion handler picks the message up.
    // push_back on a deque keeps references to existing elements valid, so the text being written
    // stays in place.
    void enfileirar(bool texto, std::string dados) {
        _fila.push_back({texto, std::move(dados)});
        if (!_escrevendo) escrever();
    }

    // The close waits for the queue: with A in flight and B queued, both go out first, and
    // escrever closes on finding the queue empty.
    void fechar(int codigo, std::string motivo) {
        _fechar = std::make_pair(codigo, std::move(motivo));
        if (!_escrevendo) escrever();
    }

  private:
    void ler() {
        auto eu = shared_from_this();
        _ws.async_read(_leitura, [eu](beast::error_code ec, size_t) {
            if (ec) {
                // Only a WebSocket close is recorded; another read error ends the loop without an
                // entry.
                if (ec == websocket::error::closed) {
                    const websocket::close_reason& r = eu->_ws.reason();
                    std::lock_guard trava(eu->_srv.mutex);
                    eu->_srv.fechamentos.push_back(
                        {int(r.code), std::string(r.reason.data(), r.reason.size())});
                }
                return;
            }
            const bool texto = eu->_ws.got_text();
            std::string msg = beast::buffers_to_string(eu->_leitura.data());
            // async_read appends to the buffer, so without this the next message would begin with
            // the bytes of this one.
            eu->_leitura.consume(eu->_leitura.size());
            // Copied under the lock and called outside it, so the handler may itself call
            // recebidas without deadlocking on the non-recursive mutex.
            std::function<std::vector<std::string>(const std::string&)> tratador;
            {
                std::lock_guard trava(eu->_srv.mutex);
                eu->_srv.recebidas.push_back({texto, msg, eu->_srv.agora()});
                tratador = eu->_srv.tratador;
            }
            if (texto && tratador) {
                for (std::string& r : tratador(msg)) eu->enfileirar(true, std::move(r));
            }
            eu->ler();
        });
    }

    void escrever() {
        auto eu = shared_from_this();
        if (_fila.empty()) {
            _escrevendo = false;
            if (_fechar) {
                auto [codigo, motivo] = *_fechar;
                _fechar.reset();
                _ws.async_close(websocket::close_reason(static_cast<websocket::close_code>(codigo), motivo),
                                [eu](beast::error_code) {});
            }
            return;
        }
        _escrevendo = true;
        _ws.text(_fila.front().first);
        _ws.async_write(net::buffer(_fila.front().second), [eu](beast::error_code ec, size_t) {
            // Popped only now because net::buffer does not own the bytes, which had to stay put
            // until the write completed.
            eu->_fila.pop_front();
            if (ec) {
                eu->_fila.clear();
                eu->_escrevendo = false;
                return;
            }
            eu->escrever();
        });
    }

    ServidorPresencaTeste::Impl& _srv;
    websocket::stream<beast::ssl_stream<beast::tcp_stream>> _ws;
    beast::flat_buffer _leitura;
    std::deque<std::pair<bool, std::string>> _fila;
    bool _escrevendo = false;
    std::optional<std::pair<int, std::string>> _fechar;
};

}  // namespace

void ServidorPresencaTeste::Impl::aceitar() {
    aceitador.async_accept([this](beast::error_code ec, tcp::socket s) {
        if (ec) return;
        // The temporary shared_ptr dies at the end of this line; the handshake handler set up in
        // iniciar keeps the session alive.
        std::make_shared<Sessao>(*this, std::move(s))->iniciar();
        aceitar();
    });
}

ServidorPresencaTeste::ServidorPresencaTeste(const motor::teste::IdentidadeTls& identidade)
    : _impl(std::make_unique<Impl>()) {
    Impl& im = *_impl;
    beast::error_code ec;
    im.ctx.use_certificate_chain(net::buffer(identidade.certificado_pem), ec);
    im.ctx.use_private_key(net::buffer(identidade.chave_pem), ssl::context::pem, ec);
    // Port 0 asks the system for a free port, read back below. If open, bind or listen fails,
    // porta stays 0 and no thread starts.
    const tcp::endpoint ponto(net::ip::make_address("127.0.0.1"), 0);
    im.aceitador.open(ponto.protocol(), ec);
    if (!ec) im.aceitador.bind(ponto, ec);
    if (!ec) im.aceitador.listen(net::socket_base::max_listen_connections, ec);
    if (ec) return;
    im.porta = im.aceitador.local_endpoint().port();
    // The accept must be pending before run starts, or run would find no work and return at once.
    im.aceitar();
    im.linha = std::thread([&im] { im.io.run(); });
}

// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
ServidorPresencaTeste::~ServidorPresencaTeste() = default;

int ServidorPresencaTeste::porta() const {
    return _impl->porta;
}

std::string ServidorPresencaTeste::url(std::string_view caminho, std::string_view host) const {
    return "wss://" + std::string(host) + ":" + std::to_string(_impl->porta) + std::string(caminho);
}

void ServidorPresencaTeste::ao_receber_texto(
    std::function<std::vector<std::string>(const std::string&)> tratador) {
    std::lock_guard trava(_impl->mutex);
    _impl->tratador = std::move(tratador);
}

void ServidorPresencaTeste::enviar_texto(std::string texto) {
    Impl* im = _impl.get();
    // atual and the session queue belong to the io thread, so the send is posted there. im stays
    // valid because ~Impl joins that thread before the members are destroyed.
    net::post(im->io, [im, t = std::move(texto)]() mutable {
        if (auto s = im->atual.lock()) s->enfileirar(true, std::move(t));
    });
}

void ServidorPresencaTeste::enviar_binario(std::string bytes) {
    Impl* im = _impl.get();
    net::post(im->io, [im, b = std::move(bytes)]() mutable {
        if (auto s = im->atual.lock()) s->enfileirar(false, std::move(b));
    });
}

void ServidorPresencaTeste::fechar(int codigo, std::string motivo) {
    Impl* im = _impl.get();
    net::post(im->io, [im, codigo, m = std::move(motivo)]() mutable {
        if (auto s = im->atual.lock()) s->fechar(codigo, std::move(m));
    });
}

std::vector<MensagemRecebida> ServidorPresencaTeste::recebidas() const {
    // Returns a copy, so the caller can walk it while the io thread keeps appending.
    std::lock_guard trava(_impl->mutex);
    return _impl->recebidas;
}

std::vector<motor::teste::FechamentoRecebido> ServidorPresencaTeste::fechamentos() const {
    std::lock_guard trava(_impl->mutex);
    return _impl->fechamentos;
}

int ServidorPresencaTeste::conexoes() const {
    std::lock_guard trava(_impl->mutex);
    return _impl->conexoes;
}

}  // namespace ididu::teste
