// ClienteWebSocket sobre Boost.Beast + Asio + OpenSSL: o único arquivo do motor que inclui o Beast.
// Tudo roda em io_context.poll() dentro de sondar(). A única thread é a interna do resolvedor do Asio
// (getaddrinfo), usada só para nomes; IPs literais não passam por ela. Nenhum código nosso roda nela.
//
// Cada conectar() cria uma Sessao (ws ou wss). Os tratadores guardam um shared_ptr da sessão e, depois
// que ela terminou (_terminada), não fazem nada: uma sessão velha nunca mexe no estado da nova.
// Verificação TLS desligada: só com host do laço local (seguranca.hpp); na conexão, só se tentam
// endereços do laço local, e o endereço conectado é conferido antes do aperto de mão.
#include "motor/rede/cliente_websocket.hpp"

#include "motor/rede/url_websocket.hpp"

#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <type_traits>
#include <utility>

namespace motor {

namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

using Cabecalho = std::pair<std::string, std::string>;

std::string aparado(std::string_view s) {
    const size_t i = s.find_first_not_of(" \t");
    if (i == std::string_view::npos) return {};
    const size_t f = s.find_last_not_of(" \t");
    return std::string(s.substr(i, f - i + 1));
}

bool eh_token(std::string_view nome) {
    if (nome.empty()) return false;
    for (unsigned char c : nome) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        std::string_view("!#$%&'*+-.^_`|~").find(char(c)) != std::string_view::npos;
        if (!ok) return false;
    }
    return true;
}

std::optional<std::vector<Cabecalho>> ler_cabecalhos(const std::vector<std::string>& linhas) {
    std::vector<Cabecalho> r;
    for (const std::string& linha : linhas) {
        if (linha.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return std::nullopt;
        const size_t dois_pontos = linha.find(':');
        if (dois_pontos == std::string::npos) return std::nullopt;
        std::string nome = aparado(std::string_view(linha).substr(0, dois_pontos));
        if (!eh_token(nome)) return std::nullopt;
        r.emplace_back(std::move(nome), aparado(std::string_view(linha).substr(dois_pontos + 1)));
    }
    return r;
}

// Corta em no máximo `n` bytes sem partir um caractere UTF-8.
std::string_view cortar_utf8(std::string_view s, size_t n) {
    if (s.size() <= n) return s;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

std::chrono::milliseconds em_ms(double segundos) {
    return std::chrono::milliseconds(std::max<long long>(1, std::llround(segundos * 1000.0)));
}

bool endpoint_laco_local(const tcp::endpoint& e) {
    return eh_endereco_laco_local(e.data());
}

}  // namespace

class SessaoWebSocket {
  public:
    virtual ~SessaoWebSocket() = default;
    virtual void iniciar() = 0;
    virtual void enviar(bool texto, std::string dados) = 0;
    virtual void fechar(uint16_t codigo, std::string motivo) = 0;
    // Corta a conexão já: FECHADO 1006 sem ERRO (desistência durante a abertura ou destruição).
    virtual void abortar() = 0;
};

struct ClienteWebSocket::Impl {
    // Primeiro membro: destruído por último, depois de toda sessão e de todo tratador pendente.
    net::io_context io{1};
    std::shared_ptr<SessaoWebSocket> sessao;
    std::vector<EventoWebSocket> eventos;
    EstadoWebSocket estado = EstadoWebSocket::FECHADO;

    ~Impl() {
        if (sessao) sessao->abortar();
        sessao.reset();
        // Deixa os tratadores cancelados rodarem (não fazem nada numa sessão terminada) e soltarem as
        // sessões antes que o io_context se vá.
        io.restart();
        io.poll();
    }

    void emitir(EventoWebSocket e) { eventos.push_back(std::move(e)); }
};

namespace {

template <bool TLS>
class Sessao final : public SessaoWebSocket, public std::enable_shared_from_this<Sessao<TLS>> {
    using Camada = std::conditional_t<TLS, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;
    using Ws = websocket::stream<Camada>;

    struct Saida {
        bool texto = false;
        std::string dados;
    };

  public:
    Sessao(ClienteWebSocket::Impl& impl, UrlWebSocket url, const OpcoesWebSocket& opcoes,
           std::vector<Cabecalho> cabecalhos)
        : _impl(impl),
          _url(std::move(url)),
          _cabecalhos(std::move(cabecalhos)),
          _tempo_limite(opcoes.tempo_limite > 0 ? opcoes.tempo_limite : 10.0),
          _inatividade(opcoes.inatividade),
          _max_mensagem(opcoes.max_mensagem),
          _sem_verificacao(verificacao_desligavel(opcoes.tls, _url.host)),
          _resolvedor(impl.io),
          _prazo(impl.io) {
        if constexpr (TLS) {
            _ctx.emplace(ssl::context::tls_client);
            SSL_CTX_set_min_proto_version(_ctx->native_handle(), TLS1_2_VERSION);
            SSL_CTX_set1_groups_list(_ctx->native_handle(), GRUPOS_TLS);
            if (_sem_verificacao) {
                _ctx->set_verify_mode(ssl::verify_none);
            } else {
                beast::error_code ec;
                _ctx->set_verify_mode(ssl::verify_peer);
                _ctx->add_verify_path(PASTA_CERTIFICADOS, ec);
                if (!opcoes.tls.ca_pem.empty()) {
                    _ctx->add_certificate_authority(net::buffer(opcoes.tls.ca_pem), ec);
                }
            }
            _ws.emplace(impl.io, *_ctx);
        } else {
            _ws.emplace(impl.io);
        }
    }

    void iniciar() override {
        auto eu = this->shared_from_this();
        _prazo.expires_after(em_ms(_tempo_limite));
        _prazo.async_wait([eu](beast::error_code ec) {
            if (ec || eu->_terminada || eu->_aberta) return;
            eu->_prazo_esgotou = true;
            eu->cortar();
        });

        beast::error_code ec;
        const net::ip::address ip = net::ip::make_address(_url.host, ec);
        if constexpr (TLS) {
            SSL* s = _ws->next_layer().native_handle();
            // SNI só para nomes (um IP literal não vai no SNI).
            if (ec) SSL_set_tlsext_host_name(s, _url.host.c_str());
            if (!_sem_verificacao) {
                X509_VERIFY_PARAM* p = SSL_get0_param(s);
                X509_VERIFY_PARAM_set_hostflags(p, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
                const int ok = ec ? X509_VERIFY_PARAM_set1_host(p, _url.host.c_str(), 0)
                                  : X509_VERIFY_PARAM_set1_ip_asc(p, _url.host.c_str());
                if (ok != 1) {
                    falhar("host inválido para verificação do certificado");
                    return;
                }
            }
        }
        if (!ec) {
            conectar_tcp({tcp::endpoint(ip, _url.porta)});
            return;
        }
        _fase = "resolver o nome";
        _resolvedor.async_resolve(_url.host, std::to_string(_url.porta),
                                  [eu](beast::error_code ec, tcp::resolver::results_type resultados) {
                                      if (eu->_terminada) return;
                                      if (ec) {
                                          eu->falhar(ec);
                                          return;
                                      }
                                      std::vector<tcp::endpoint> lista;
                                      for (const auto& r : resultados) lista.push_back(r.endpoint());
                                      eu->conectar_tcp(std::move(lista));
                                  });
    }

    void enviar(bool texto, std::string dados) override {
        if (_terminada || _fechar_pendente) return;
        _fila.push_back({texto, std::move(dados)});
        escrever_proximo();
    }

    void fechar(uint16_t codigo, std::string motivo) override {
        if (_terminada || _fechar_pendente) return;
        _fechar_pendente = true;
        _motivo_fechar = websocket::close_reason(static_cast<websocket::close_code>(codigo), motivo);
        escrever_proximo();
    }

    void abortar() override {
        if (_terminada) return;
        _abortada = true;
        terminar(net::error::operation_aborted);
    }

  private:
    void conectar_tcp(std::vector<tcp::endpoint> lista) {
        // Sem verificação, nem se tenta um endereço de fora do laço local.
        if (_sem_verificacao)
            std::erase_if(lista, [](const tcp::endpoint& e) { return !endpoint_laco_local(e); });
        if (lista.empty()) {
            falhar("nenhum endereço do laço local para a conexão sem verificação TLS");
            return;
        }
        _fase = "conectar";
        auto eu = this->shared_from_this();
        beast::get_lowest_layer(*_ws).async_connect(
            lista, [eu](beast::error_code ec, const tcp::endpoint& e) {
                if (eu->_terminada) return;
                if (ec) {
                    eu->falhar(ec);
                    return;
                }
                if (eu->_sem_verificacao && !endpoint_laco_local(e)) {
                    eu->falhar("conexão sem verificação TLS fora do laço local recusada");
                    return;
                }
                eu->aperto_tls();
            });
    }

    void aperto_tls() {
        if constexpr (TLS) {
            _fase = "aperto de mão TLS";
            auto eu = this->shared_from_this();
            _ws->next_layer().async_handshake(ssl::stream_base::client, [eu](beast::error_code ec) {
                if (eu->_terminada) return;
                if (ec) {
                    eu->falhar(ec);
                    return;
                }
                eu->aperto_ws();
            });
        } else {
            aperto_ws();
        }
    }

    void aperto_ws() {
        _fase = "aperto de mão WebSocket";
        _ws->set_option(websocket::stream_base::decorator([cab = _cabecalhos](websocket::request_type& req) {
            for (const auto& [nome, valor] : cab) req.set(nome, valor);
        }));
        websocket::stream_base::timeout t{};
        t.handshake_timeout = em_ms(_tempo_limite);
        t.idle_timeout = _inatividade > 0 ? std::chrono::steady_clock::duration(em_ms(_inatividade))
                                          : websocket::stream_base::none();
        t.keep_alive_pings = _inatividade > 0;
        _ws->set_option(t);
        _ws->read_message_max(_max_mensagem);
        auto eu = this->shared_from_this();
        _ws->async_handshake(_resposta_aperto, _url.cabecalho_host, _url.alvo, [eu](beast::error_code ec) {
            if (eu->_terminada) return;
            if (ec) {
                eu->falhar(ec);
                return;
            }
            eu->aberta();
        });
    }

    void aberta() {
        _aberta = true;
        _fase = "conexão";
        _prazo.cancel();
        _impl.estado = EstadoWebSocket::ABERTO;
        _impl.emitir({TipoEventoWebSocket::ABERTO, {}, 0, {}});
        ler();
        escrever_proximo();
    }

    void ler() {
        auto eu = this->shared_from_this();
        _ws->async_read(_leitura, [eu](beast::error_code ec, size_t) {
            if (eu->_terminada) return;
            // Fechamento nosso em curso: o Beast cancela a leitura e quem recebe a resposta do par é o
            // async_close.
            if (ec == net::error::operation_aborted && eu->_fechando) return;
            if (ec) {
                eu->terminar(ec);
                return;
            }
            EventoWebSocket e;
            e.tipo = eu->_ws->got_text() ? TipoEventoWebSocket::MENSAGEM_TEXTO
                                         : TipoEventoWebSocket::MENSAGEM_BINARIA;
            e.dados = beast::buffers_to_string(eu->_leitura.data());
            eu->_leitura.consume(eu->_leitura.size());
            eu->_impl.emitir(std::move(e));
            eu->ler();
        });
    }

    void escrever_proximo() {
        if (_terminada || !_aberta || _escrevendo || _fechando) return;
        auto eu = this->shared_from_this();
        if (_fila.empty()) {
            if (!_fechar_pendente) return;
            _fechando = true;
            _ws->async_close(_motivo_fechar, [eu](beast::error_code ec) {
                if (eu->_terminada) return;
                // Sucesso: o par respondeu; reason() tem o código dele.
                eu->terminar(ec ? ec : beast::error_code(websocket::error::closed));
            });
            return;
        }
        _escrevendo = true;
        _ws->text(_fila.front().texto);
        _ws->async_write(net::buffer(_fila.front().dados), [eu](beast::error_code ec, size_t) {
            eu->_escrevendo = false;
            if (eu->_terminada) return;
            if (ec) {
                eu->terminar(ec);
                return;
            }
            eu->_fila.pop_front();
            eu->escrever_proximo();
        });
    }

    std::string descrever(const beast::error_code& ec) {
        if (_prazo_esgotou) {
            char buf[64];
            std::snprintf(buf, sizeof buf, " (%.3g s)", _tempo_limite);
            return "tempo esgotado ao " + _fase + buf;
        }
        if (ec == websocket::error::upgrade_declined) {
            return "servidor recusou a abertura do WebSocket (HTTP " +
                   std::to_string(_resposta_aperto.result_int()) + ")";
        }
        std::string texto = "falha ao " + _fase + ": " + ec.message();
        if constexpr (TLS) {
            if (ec.category() == net::error::get_ssl_category()) {
                const long v = SSL_get_verify_result(_ws->next_layer().native_handle());
                if (v != X509_V_OK) texto += std::string(" (") + X509_verify_cert_error_string(v) + ")";
            }
        }
        return texto;
    }

    void falhar(const beast::error_code& ec) { terminar(ec); }

    void falhar(std::string texto) {
        _texto_falha = std::move(texto);
        terminar(net::error::operation_aborted);
    }

    void cortar() {
        beast::error_code ig;
        beast::get_lowest_layer(*_ws).socket().close(ig);
        _resolvedor.cancel();
        _prazo.cancel();
    }

    void terminar(const beast::error_code& ec) {
        if (_terminada) return;
        _terminada = true;
        int codigo = 1006;
        std::string motivo;
        std::optional<std::string> erro;
        if (!_texto_falha.empty()) {
            erro = "falha ao " + _fase + ": " + _texto_falha;
        } else if (ec == websocket::error::closed) {
            const websocket::close_reason& r = _ws->reason();
            codigo = r.code == 0 ? 1005 : int(r.code);
            motivo.assign(r.reason.data(), r.reason.size());
        } else if (_abortada) {
            // Desistência pedida: sem ERRO.
        } else if (ec == websocket::error::message_too_big) {
            codigo = 1009;
            erro = "mensagem recebida acima de " + std::to_string(_max_mensagem) + " bytes";
        } else {
            erro = descrever(ec);
        }
        cortar();
        _fila.clear();
        if (erro) _impl.emitir({TipoEventoWebSocket::ERRO, std::move(*erro), 0, {}});
        _impl.emitir({TipoEventoWebSocket::FECHADO, {}, codigo, std::move(motivo)});
        _impl.estado = EstadoWebSocket::FECHADO;
    }

    ClienteWebSocket::Impl& _impl;
    UrlWebSocket _url;
    std::vector<Cabecalho> _cabecalhos;
    double _tempo_limite;
    double _inatividade;
    size_t _max_mensagem;
    bool _sem_verificacao;
    // O contexto TLS vem antes do fluxo: o fluxo o usa e é destruído primeiro.
    std::optional<ssl::context> _ctx;
    std::optional<Ws> _ws;
    tcp::resolver _resolvedor;
    net::steady_timer _prazo;
    beast::flat_buffer _leitura;
    websocket::response_type _resposta_aperto;
    std::deque<Saida> _fila;
    websocket::close_reason _motivo_fechar;
    std::string _fase = "conectar";
    std::string _texto_falha;
    bool _aberta = false;
    bool _escrevendo = false;
    bool _fechar_pendente = false;
    bool _fechando = false;
    bool _terminada = false;
    bool _abortada = false;
    bool _prazo_esgotou = false;
};

}  // namespace

bool codigo_fechamento_valido(int codigo) {
    return (codigo >= 1000 && codigo <= 1003) || (codigo >= 1007 && codigo <= 1011) ||
           (codigo >= 3000 && codigo <= 4999);
}

ClienteWebSocket::ClienteWebSocket() : _impl(std::make_unique<Impl>()) {}

ClienteWebSocket::~ClienteWebSocket() = default;

bool ClienteWebSocket::conectar(std::string_view url, const OpcoesWebSocket& opcoes) {
    if (_impl->estado != EstadoWebSocket::FECHADO) return false;
    std::optional<UrlWebSocket> u = analisar_url_websocket(url);
    if (!u) return false;
    std::optional<std::vector<Cabecalho>> cab = ler_cabecalhos(opcoes.cabecalhos);
    if (!cab) return false;
    if (u->tls) {
        _impl->sessao = std::make_shared<Sessao<true>>(*_impl, std::move(*u), opcoes, std::move(*cab));
    } else {
        _impl->sessao = std::make_shared<Sessao<false>>(*_impl, std::move(*u), opcoes, std::move(*cab));
    }
    _impl->estado = EstadoWebSocket::CONECTANDO;
    _impl->sessao->iniciar();
    return true;
}

bool ClienteWebSocket::enviar_texto(std::string_view texto) {
    if (_impl->estado != EstadoWebSocket::ABERTO) return false;
    _impl->sessao->enviar(true, std::string(texto));
    return true;
}

bool ClienteWebSocket::enviar_binario(std::string_view bytes) {
    if (_impl->estado != EstadoWebSocket::ABERTO) return false;
    _impl->sessao->enviar(false, std::string(bytes));
    return true;
}

bool ClienteWebSocket::enviar_binario(std::span<const uint8_t> bytes) {
    return enviar_binario(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void ClienteWebSocket::fechar(int codigo, std::string_view motivo) {
    if (_impl->estado == EstadoWebSocket::CONECTANDO) {
        _impl->sessao->abortar();
        return;
    }
    if (_impl->estado != EstadoWebSocket::ABERTO) return;
    _impl->estado = EstadoWebSocket::FECHANDO;
    if (!codigo_fechamento_valido(codigo)) codigo = 1000;
    _impl->sessao->fechar(uint16_t(codigo), std::string(cortar_utf8(motivo, 123)));
}

std::vector<EventoWebSocket> ClienteWebSocket::sondar() {
    if (_impl->io.stopped()) _impl->io.restart();
    _impl->io.poll();
    return std::exchange(_impl->eventos, {});
}

EstadoWebSocket ClienteWebSocket::estado() const {
    return _impl->estado;
}

}  // namespace motor
