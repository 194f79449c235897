// Presenca: conexão, saudação, mensagens do servidor, envio de posições e espera para reconectar.
#include "src/rede/presenca.hpp"

#include "src/api/bytes_aleatorios.hpp"
#include "src/api/endereco.hpp"
#include "src/autoload/api.hpp"
#include "src/autoload/config.hpp"

#include "motor/dados/valor.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/nucleo/servicos.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

namespace ididu {

namespace {

using motor::EstadoWebSocket;
using motor::TipoEventoWebSocket;
using motor::Valor;

// Zero is the first call to this function, not the start of the process. The steady clock does not
// jump when the system time is changed, so waits measured with it hold.
double segundos_desde_a_partida() {
    using namespace std::chrono;
    static const steady_clock::time_point partida = steady_clock::now();
    return static_cast<double>(duration_cast<milliseconds>(steady_clock::now() - partida).count()) / 1000.0;
}

// Adapts the engine's WebSocket client to the interface the channel uses. Each call is forwarded
// as is; the channel's rules stay in Presenca.
class SocketMotor : public SocketPresenca {
  public:
    bool conectar(const std::string& url, const motor::OpcoesWebSocket& opcoes) override {
        return _ws.conectar(url, opcoes);
    }
    bool enviar_texto(std::string_view texto) override { return _ws.enviar_texto(texto); }
    bool enviar_binario(std::span<const uint8_t> bytes) override { return _ws.enviar_binario(bytes); }
    void fechar(int codigo, std::string_view motivo) override { _ws.fechar(codigo, motivo); }
    std::vector<motor::EventoWebSocket> sondar() override { return _ws.sondar(); }
    motor::EstadoWebSocket estado() const override { return _ws.estado(); }

  private:
    motor::ClienteWebSocket _ws;
};

// A connection still being opened counts too, so _fechar_socket() closes it properly instead of
// just dropping it.
bool aberto_ou_abrindo(const SocketPresenca& s) {
    return s.estado() == EstadoWebSocket::ABERTO || s.estado() == EstadoWebSocket::CONECTANDO;
}

// Inteiro do servidor num int, preso à faixa: o corte do static_cast faria 2^32 + 4 virar a vaga 4.
int inteiro_do_servidor(const Valor& v, int padrao) {
    // Clamping happens in 64 bits, before the cast: 2^32 + 4 comes out as 2147483647.
    return static_cast<int>(std::clamp<int64_t>(
        motor::ler_inteiro(v, padrao), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The default covers a missing field, which lets a caller pass the current value to keep it
// unchanged.
int inteiro_do_servidor(const Valor& v, std::string_view chave, int padrao) {
    const Valor* m = motor::membro(v, chave);
    return m ? inteiro_do_servidor(*m, padrao) : padrao;
}

uint64_t semente_forte() {
    uint64_t s = 0;
    preencher_aleatorio(reinterpret_cast<uint8_t*>(&s), sizeof s);
    return s;
}

}  // namespace

std::unique_ptr<SocketPresenca> socket_do_motor() {
    return std::make_unique<SocketMotor>();
}

Presenca::Presenca(std::string nome) : motor::No(std::move(nome)), _aleatorio(semente_forte()) {}

Presenca::~Presenca() = default;

// --- estáticas ---

std::string Presenca::url_da_linha_de_comando(const std::vector<std::string>& argumentos) {
    static constexpr std::string_view PREFIXO = "--presenca=";
    for (const std::string& a : argumentos) {
        // rfind with position 0 only tests the start of the argument. The first match wins:
        // "--presenca=abc" gives "abc", and later ones are not looked at.
        if (a.rfind(PREFIXO, 0) == 0) return a.substr(PREFIXO.size());
    }
    return {};
}

std::string Presenca::url_da_linha_de_comando() {
    Config* c = motor::Servicos::obter<Config>("Config");
    return c ? url_da_linha_de_comando(c->plataforma().argumentos) : std::string();
}

bool Presenca::url_permitida(std::string_view endereco) {
    auto e = analisar_endereco(endereco);
    return e && (e->esquema == "ws" || e->esquema == "wss") && host_de_laco(e->host);
}

bool Presenca::url_do_servidor(std::string_view endereco) {
    auto e = analisar_endereco(endereco);
    return e && e->esquema == "wss";
}

presenca_protocolo::RegistroPosicao Presenca::codificar_posicao(int seq, const motor::Vetor3& pos,
                                                                double rumo, int estado_bits) {
    return presenca_protocolo::codificar_posicao(seq, pos, rumo, estado_bits);
}

std::vector<Presenca::EntradaInstantaneo> Presenca::decodificar_instantaneo(std::span<const uint8_t> bytes,
                                                                            int* tique) {
    return presenca_protocolo::decodificar_instantaneo(bytes.data(), bytes.size(), tique);
}

// --- operações ---

double Presenca::_agora() const {
    // Reconnection, token renewal and position sending all take their time from here. Their
    // deadlines are stored as absolute seconds, so swapping relogio for one with another origin
    // while running would shift them.
    return relogio ? relogio() : segundos_desde_a_partida();
}

// Read from the Api for each message and not stored here, so a renewal carries the token the Api
// holds at that moment.
std::string Presenca::_token() const {
    Api* a = api.obter();
    return a ? a->token_acesso() : std::string();
}

// Listeners hear only real changes, and estado already holds the new value when they run.
void Presenca::_mudar_estado(const std::string& novo) {
    if (estado == novo) return;
    estado = novo;
    estado_mudou.emitir(estado);
}

void Presenca::_esquecer_conhecidos() {
    std::map<int, DadosJogador> antes;
    // The map is emptied before the first signal, so listeners see no known players and may touch
    // conhecidos without disturbing this loop.
    antes.swap(conhecidos);
    for (const auto& [v, dados] : antes) saiu.emitir(v);
}

// True means the address was accepted, not that a connection exists: if opening fails, the channel
// is already waiting to retry. A refused address also closes the current socket and leaves the
// state as "encerrado".
bool Presenca::iniciar(const std::string& endereco, Api* no_api, motor::No* quem, int maximo,
                       bool do_servidor) {
    const bool aceito = url_permitida(endereco) || (do_servidor && url_do_servidor(endereco));
    if (!aceito) {
        motor::avisar("Presença: endereço recusado (só o laboratório nesta fase): " + endereco);
        _fechar_socket();
        _mudar_estado("encerrado");
        return false;
    }
    _fechar_socket();
    // Makes a processar() call further up the stack drop the rest of the old socket's events.
    ++_geracao;
    url = endereco;
    api = no_api;
    alvo = quem;
    max_visiveis = maximo;
    _conectar();
    return true;
}

void Presenca::_conectar() {
    _socket = criar_socket ? criar_socket() : socket_do_motor();
    // Each new socket must send its own greeting.
    _saudado = false;
    motor::OpcoesWebSocket opcoes;
    if (url.rfind("wss://", 0) == 0) {
        Config* c = config ? config : motor::Servicos::obter<Config>("Config");
        if (c) opcoes.tls = c->tls_para("https://" + url.substr(6));
    }
    if (!_socket || !_socket->conectar(url, opcoes)) {
        _socket.reset();
        // 1006 is the WebSocket code for an abnormal closure. It is not in SEM_VOLTA, so a failed
        // opening leads to another attempt.
        _agendar(1006, "não foi possível abrir a conexão");
        return;
    }
    _mudar_estado("conectando");
}

// Changes no state and emits nothing; that is left to the callers. A socket that is not closed
// after one poll moves to _fechando, where processar() keeps polling it until the close completes.
void Presenca::_fechar_socket() {
    if (!_socket) return;
    if (aberto_ou_abrindo(*_socket)) {
        _socket->fechar(1000, "saiu da cena");
        _socket->sondar();
        if (_socket->estado() != EstadoWebSocket::FECHADO) _fechando.push_back(std::move(_socket));
    }
    _socket.reset();
}

// The generation changes before any signal goes out, so an event loop that called a listener which
// called this stops at its next check. Clearing the last record and position means a later session
// starts with no duplicate or teleport comparison.
void Presenca::parar() {
    ++_geracao;
    _fechar_socket();
    _esquecer_conhecidos();
    _ultimo_registro.reset();
    _ultima_posicao.reset();
    _mudar_estado("desligado");
}

void Presenca::_sair_arvore() {
    _fechar_socket();
}

void Presenca::_processar(double delta) {
    processar(delta);
}

// Single path for a lost or failed connection: it forgets the players, then either ends for good
// or sets the time of the next attempt, which processar() watches.
void Presenca::_agendar(int codigo, const std::string& motivo) {
    ultimo_codigo = codigo;
    // An empty reason keeps the previous text, so an "erro" message that arrived just before the
    // close remains readable.
    if (!motivo.empty()) ultimo_erro = motivo;
    _esquecer_conhecidos();
    _ultimo_registro.reset();
    _ultima_posicao.reset();
    if (std::find(SEM_VOLTA.begin(), SEM_VOLTA.end(), codigo) != SEM_VOLTA.end()) {
        _mudar_estado("encerrado");
        return;
    }
    double fator = sorteio ? sorteio() : _aleatorio.real(0.8, 1.2);
    double espera = presenca_protocolo::espera_reconexao(tentativas, fator);
    // Counted after use, so the first wait is computed with 0 attempts. The count returns to zero
    // on "bem_vindo", not when the socket opens, so a connection dropped before the welcome still
    // adds to it.
    ++tentativas;
    // Set before the state changes, so a listener of estado_mudou can already read
    // proxima_reconexao().
    _proxima_reconexao = _agora() + espera;
    _mudar_estado("esperando");
}

void Presenca::processar(double delta) {
    // Fechamentos pedidos por nós terminam em segundo plano.
    for (auto& s : _fechando) s->sondar();
    std::erase_if(_fechando, [](const auto& s) { return s->estado() == EstadoWebSocket::FECHADO; });

    if (estado == "esperando") {
        if (_agora() >= _proxima_reconexao) _conectar();
        return;
    }
    if (!_socket || estado == "desligado" || estado == "encerrado") return;

    std::vector<motor::EventoWebSocket> eventos = _socket->sondar();
    // Handlers emit signals, and a listener may call parar() or iniciar(). Comparing with this
    // copy after each event reveals that. The events are held in a local vector, so replacing the
    // socket does not invalidate them.
    const uint64_t geracao = _geracao;
    // The close is searched for before anything is handled, because it changes how the earlier
    // events of the same poll are treated.
    auto fim = std::find_if(eventos.begin(), eventos.end(), [](const motor::EventoWebSocket& e) {
        return e.tipo == TipoEventoWebSocket::FECHADO;
    });
    if (fim != eventos.end()) {
        // Fechou: os textos que chegaram antes ainda contam; binários e a saudação já não.
        const int codigo = fim->codigo;
        for (auto it = eventos.begin(); it != fim; ++it) {
            if (it->tipo == TipoEventoWebSocket::MENSAGEM_TEXTO) _tratar_texto(it->dados);
            // Parado (ou reiniciado) por um ouvinte: nada de agendar a volta nem tocar no socket novo.
            if (_geracao != geracao) return;
        }
        _socket.reset();
        _agendar(codigo > 0 ? codigo : 1006, "");
        return;
    }

    // Order matters: an "entra" handled before a snapshot in the same poll lets that snapshot's
    // entries pass the filter of _tratar_instantaneo().
    for (const motor::EventoWebSocket& e : eventos) {
        if (!_socket || _geracao != geracao) return;  // um ouvinte parou ou reiniciou o canal
        if (e.tipo == TipoEventoWebSocket::ABERTO && !_saudado) _saudar();
        if (e.tipo == TipoEventoWebSocket::MENSAGEM_TEXTO) _tratar_texto(e.dados);
        if (e.tipo == TipoEventoWebSocket::MENSAGEM_BINARIA) _tratar_instantaneo(e.dados);
    }
    if (!_socket || _socket->estado() != EstadoWebSocket::ABERTO) return;
    // Primeiro quadro aberto sem o evento (socket que já nasce aberto): saúda agora.
    if (!_saudado) _saudar();
    // Positions and renewals wait for "bem_vindo", which is what sets this state.
    if (estado != "dentro") return;
    _passo_envio(delta);
    if (_socket && _agora() >= _proxima_renovacao) {
        // Counted from now rather than from the missed deadline, so a long pause causes one
        // renewal, not a burst.
        _proxima_renovacao = _agora() + _periodo_renovacao;
        _enviar_json({{"t", "renovar"}, {"token", _token()}});
    }
}

void Presenca::_saudar() {
    // Marked before the signal below, so a listener that runs processar() again does not cause a
    // second greeting.
    _saudado = true;
    _mudar_estado("entrando");
    _enviar_json({{"t", "ola"}, {"v", VERSAO}, {"token", _token()}, {"max", max_visiveis}});
}

void Presenca::_enviar_json(const Valor& mensagem) {
    // The check matters after _saudar() changes the state: a listener may have stopped the channel
    // and left no socket.
    if (_socket) _socket->enviar_texto(motor::para_json(mensagem));
}

// Text that is not a JSON object, or whose "t" is unknown, is ignored without closing the
// connection.
void Presenca::_tratar_texto(const std::string& texto) {
    std::optional<Valor> v = motor::analisar_json(texto);
    if (!v || !v->is_object()) return;
    const std::string t = motor::ler_texto(*v, "t");
    if (t == "bem_vindo") {
        camada = inteiro_do_servidor(*v, "camada", 0);
        vaga = inteiro_do_servidor(*v, "vaga", 0);
        // Server values are held to usable ranges: hz 100 becomes 30 and 0 becomes 1. A renewal
        // period of 5 s is raised to 60, so a tiny or zero value cannot cause a renewal on every
        // frame.
        hz = std::clamp(motor::ler_real(*v, "hz", 10.0), 1.0, 30.0);
        _periodo_renovacao = std::max(60.0, motor::ler_real(*v, "renovar_s", 600.0));
        _proxima_renovacao = _agora() + _periodo_renovacao;
        tentativas = 0;
        _mudar_estado("dentro");
    } else if (t == "entra") {
        const Valor* l = motor::membro(*v, "l");
        if (!l || !l->is_array()) return;
        for (const Valor& item : *l) {
            // A malformed entry is skipped alone; the others in the list still count. The order is
            // slot, nome, raca, sexo, tom.
            if (!item.is_array() || item.size() < 5) continue;
            const int slot = inteiro_do_servidor(item[0], 0);
            DadosJogador d{motor::ler_texto(item[1]), motor::ler_texto(item[2]), motor::ler_texto(item[3]),
                           inteiro_do_servidor(item[4], 0)};
            // A slot that is already known is overwritten and announced again. The signal gets the
            // local copy, so it stays valid even if a listener clears conhecidos.
            conhecidos[slot] = d;
            entrou.emitir(slot, d);
        }
    } else if (t == "sai") {
        const Valor* s = motor::membro(*v, "s");
        if (!s || !s->is_array()) return;
        for (const Valor& item : *s) {
            const int slot = inteiro_do_servidor(item, 0);
            // Removed before the signal, so listeners no longer find the player in conhecidos. The
            // signal goes out even if the slot was not there.
            conhecidos.erase(slot);
            saiu.emitir(slot);
        }
    } else if (t == "camada") {
        // Without the field, the current layer is kept.
        camada = inteiro_do_servidor(*v, "camada", camada);
    } else if (t == "erro") {
        const Valor* m = motor::membro(*v, "mensagem");
        const Valor* c = motor::membro(*v, "codigo");
        // Prefers the readable message, then a text code, then any other code written as JSON, so
        // the number 4003 becomes "4003". This only records the error; the close event decides
        // what happens next.
        if (m && m->is_string()) {
            ultimo_erro = m->get<std::string>();
        } else if (c && c->is_string()) {
            ultimo_erro = c->get<std::string>();
        } else if (c && !c->is_null()) {
            ultimo_erro = motor::para_json(*c);
        }
    }
}

void Presenca::_tratar_instantaneo(const std::string& bytes) {
    int tique = 0;
    auto entradas = presenca_protocolo::decodificar_instantaneo(
        reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &tique);
    // Entries for slots without an "entra" are dropped, so listeners get no position for a player
    // whose data they lack. If nothing is left, no signal is emitted.
    std::erase_if(entradas, [this](const EntradaInstantaneo& e) { return !conhecidos.count(e.vaga); });
    if (!entradas.empty()) posicoes.emitir(tique, entradas);
}

void Presenca::_passo_envio(double delta) {
    motor::No* no = alvo.obter();
    AlvoPresenca* jogador = dynamic_cast<AlvoPresenca*>(no);
    // Covers both a target that no longer exists and a node that does not implement AlvoPresenca.
    // Time does not accumulate meanwhile.
    if (!jogador) return;
    _acumulado += delta;
    if (_acumulado < 1.0 / HZ_ENVIO) return;
    // The excess is discarded, which keeps the rate at ten per second or less. With frames of 0.04
    // s the send comes at 0.12, and the extra 0.02 is not carried over.
    _acumulado = 0.0;

    const motor::Vetor3 pos = jogador->posicao_global();
    int bits = 0;
    if (jogador->corpo_personagem()) {
        const motor::Vetor3 v = jogador->velocidade();
        // Horizontal speed only, so a fall does not count as running. With x = 3 and z = 4 the
        // speed is 5, below the limit of 6.
        if (std::hypot(v.x, v.z) > VELOCIDADE_CORRENDO) bits |= CORRENDO;
        if (!jogador->no_chao()) bits |= NO_AR;
    }
    if (jogador->em_agua()) bits |= NA_AGUA;
    // Measured from the last position actually sent, not from the previous frame. The first send
    // after a connection is lost has nothing to compare with and gets no teleport bit.
    if (_ultima_posicao) {
        const motor::Vetor3 d = pos - *_ultima_posicao;
        if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > SALTO_TELEPORTE) bits |= TELEPORTE;
    }
    const double rumo = jogador->rumo_do_modelo().value_or(jogador->rumo_global());
    presenca_protocolo::RegistroPosicao registro = presenca_protocolo::codificar_posicao(0, pos, rumo, bits);
    const double agora = _agora();
    // The comparison skips the first two bytes, since byte 1 is the sequence number and differs
    // between sends. An identical record is held back until MANTER_VIVA, 2 seconds, has passed
    // since the last send.
    if (_ultimo_registro && std::memcmp(registro.data() + 2, _ultimo_registro->data() + 2, 8) == 0 &&
        agora - _ultimo_envio < MANTER_VIVA) {
        return;
    }
    // Advances only when a record goes out, so suppressed ones leave no gaps. It wraps from 255 to
    // 0 to fit the single byte, replacing the 0 given to codificar_posicao() above.
    _seq = (_seq + 1) % 256;
    registro[1] = static_cast<uint8_t>(_seq);
    if (_socket) _socket->enviar_binario(registro);
    _ultimo_registro = registro;
    _ultimo_envio = agora;
    _ultima_posicao = pos;
}

}  // namespace ididu
