// Roteiro: leitura das linhas e execução dos passos sobre a árvore.
#include "app/roteiro.hpp"

#include "motor/entrada/entrada_arvore.hpp"
#include "motor/entrada/evento.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/entrada/tecla.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/comandos_cena.hpp"
#include "motor/ui/abas.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/controle.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rotulo.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

namespace ididu::app {

namespace {

// One step of the tree, in seconds. _quadro advances by this and `esperar` divides by it, so a
// script's time is counted in frames and does not depend on how fast the machine runs.
constexpr double PASSO = 1.0 / 60.0;
// ler_roteiro accepts only these names, and _executar has one branch for each. A new step needs
// both: without the entry here the script is refused on reading, and without the branch it fails
// when it runs.
constexpr std::string_view COMANDOS[] = {
    "esperar",     "tecla",           "acao",           "clicar",        "clicar_em",
    "digitar",     "capturar",        "sair",           "conferir_cena", "conferir_pedido",
    "conferir_no", "conferir_sem_no", "conferir_texto", "cena",          "simulador"};

// Palavras separadas por espaços ou tabulações.
std::vector<std::string> palavras(std::string_view s) {
    // There is no quoting, so one argument can't contain a space. Runs of blanks count as one
    // separator: "a  b " gives "a" and "b", and the trailing blank adds no empty word because then
    // j == i.
    std::vector<std::string> v;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) v.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return v;
}

// Also removes '\r', so a script with CRLF line ends reads the same as one with LF. The result is
// a view into the caller's text and is valid only as long as that text.
std::string_view aparar(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::optional<double> real(std::string_view s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number has to fill the whole text: from_chars stops at the first character it can't use,
    // so "1.5x" leaves p short of the end and is refused. An empty text fails in ec. "inf" and
    // "nan" do parse, and isfinite turns them away.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string na_linha(int linha, const std::string& motivo) {
    return "linha " + std::to_string(linha) + ": " + motivo;
}

}  // namespace

// Reads the whole text before any step runs, so an unknown command on the last line stops the
// script before its first step. Only command names are checked here; arguments are checked by
// _executar when their step comes up.
Roteiro ler_roteiro(std::string_view texto) {
    Roteiro r;
    int numero = 0;
    size_t inicio = 0;
    while (inicio <= texto.size()) {
        size_t fim = texto.find('\n', inicio);
        if (fim == std::string_view::npos) fim = texto.size();
        std::string_view linha = texto.substr(inicio, fim - inicio);
        inicio = fim + 1;
        ++numero;
        // Só o que começa a linha é comentário: "#" dentro de `digitar` é texto.
        linha = aparar(linha);
        if (linha.empty() || linha.front() == '#') {
            if (fim == texto.size()) break;
            continue;
        }
        // With no blank in the line, espaco is npos: substr(0, npos) takes the whole line as the
        // command and the argument stays empty.
        size_t espaco = linha.find_first_of(" \t");
        PassoRoteiro p;
        p.linha = numero;
        p.comando = std::string(linha.substr(0, espaco));
        if (espaco != std::string_view::npos) p.argumento = std::string(aparar(linha.substr(espaco)));
        bool conhecido = false;
        for (std::string_view c : COMANDOS) conhecido = conhecido || c == p.comando;
        if (!conhecido) {
            r.erro = na_linha(numero, "passo desconhecido \"" + p.comando + "\"");
            // Steps already read are dropped, so a Roteiro with an error never carries half a
            // script.
            r.passos.clear();
            return r;
        }
        r.passos.push_back(std::move(p));
        if (fim == texto.size()) break;
    }
    return r;
}

motor::Tecla tecla_do_roteiro(std::string_view nome) {
    nome = aparar(nome);
    if (nome.empty()) return motor::Tecla::NENHUMA;
    // Os nomes que os textos do jogo usam, além da tabela embutida ("Return", "Keypad 1").
    if (nome == "Enter") return motor::Tecla::ENTER;
    if (nome == "Esc") return motor::Tecla::ESC;
    // "Kp 1" becomes "Keypad 1", the form the built-in table knows. The size test demands at least
    // one character after the three of the prefix.
    if (nome.size() > 3 && (nome.substr(0, 3) == "Kp " || nome.substr(0, 3) == "KP ")) {
        return motor::tecla_por_nome("Keypad " + std::string(nome.substr(3)));
    }
    return motor::tecla_por_nome(nome);
}

// Keeps the tree by reference and ui and mapa as bare pointers, without owning them, so they must
// outlive the executor. ui, mapa and capturar may be empty; the steps that use them test for that.
ExecutorRoteiro::ExecutorRoteiro(motor::Arvore& arvore, motor::Interface* ui, motor::MapaEntrada* mapa,
                                 Capturar capturar)
    : _arvore(arvore), _ui(ui), _mapa(mapa), _capturar(std::move(capturar)) {}

int ExecutorRoteiro::rodar(const Roteiro& roteiro, std::string* erro) {
    // The reading error already starts with its line number, so it goes out as it is; na_linha is
    // only for failures of steps.
    if (!roteiro.erro.empty()) {
        if (erro) *erro = roteiro.erro;
        return 1;
    }
    for (const PassoRoteiro& p : roteiro.passos) {
        bool sair = false;
        std::string motivo = _executar(p, &sair);
        if (!motivo.empty()) {
            if (erro) *erro = na_linha(p.linha, motivo);
            return 1;
        }
        if (sair) break;
    }
    return 0;
}

void ExecutorRoteiro::_quadro() {
    _arvore.passo(PASSO);
}

// Sends move, press and release in that order, all before the single frame. The button mask holds
// the left button on the press and is zero on the release.
void ExecutorRoteiro::_clicar(float x, float y) {
    const motor::Vetor2 p(x, y);
    auto mover = std::make_unique<motor::EventoMovimentoMouse>();
    mover->posicao = p;
    motor::enviar_evento(_arvore, _mapa, std::move(mover));
    for (bool pressionado : {true, false}) {
        auto b = std::make_unique<motor::EventoBotaoMouse>();
        b->botao = motor::BotaoMouse::ESQUERDO;
        b->pressionado = pressionado;
        b->posicao = p;
        b->botoes = pressionado ? motor::bit_botao(motor::BotaoMouse::ESQUERDO) : 0u;
        motor::enviar_evento(_arvore, _mapa, std::move(b));
    }
    _quadro();
}

// Returns the reason without a line number; rodar adds it. Success is the empty text, so every
// failing branch must return something.
std::string ExecutorRoteiro::_executar(const PassoRoteiro& p, bool* sair) {
    const std::string& a = p.argumento;
    if (p.comando == "sair") {
        *sair = true;
        return {};
    }
    if (p.comando == "esperar") {
        std::optional<double> s = real(a);
        if (!s || *s < 0) return "esperar pede segundos (um número não negativo)";
        // Rounds to the nearest frame, so a quotient just under a whole number doesn't lose one:
        // 0.5 s gives 30 frames, 0.01 s gives 1 and 0.005 s gives none.
        const long quadros = std::lround(*s / PASSO);
        for (long i = 0; i < quadros; ++i) _quadro();
        return {};
    }
    if (p.comando == "tecla") {
        const motor::Tecla t = tecla_do_roteiro(a);
        if (t == motor::Tecla::NENHUMA) return "tecla desconhecida \"" + a + "\"";
        for (bool pressionado : {true, false}) {
            auto e = std::make_unique<motor::EventoTecla>();
            e->fisica = e->logica = t;
            e->pressionado = pressionado;
            motor::enviar_evento(_arvore, _mapa, std::move(e));
        }
        _quadro();
        return {};
    }
    if (p.comando == "acao") {
        if (a.empty()) return "acao pede o nome de uma ação";
        // Without an input map the name can't be checked, and the action is sent as given.
        if (_mapa && !_mapa->tem_acao(a)) return "ação desconhecida \"" + a + "\"";
        motor::enviar_evento(_arvore, _mapa, motor::criar_evento_acao(a, true));
        motor::enviar_evento(_arvore, _mapa, motor::criar_evento_acao(a, false));
        _quadro();
        return {};
    }
    if (p.comando == "clicar") {
        size_t espaco = a.find_first_of(" \t");
        std::optional<double> x = real(aparar(std::string_view(a).substr(0, espaco)));
        // The test for npos comes first because substr(npos) would throw. For "100 200" x is 100
        // and y is 200; in "100 200 5" the rest is "200 5", which real refuses.
        std::optional<double> y =
            espaco == std::string::npos ? std::nullopt : real(aparar(std::string_view(a).substr(espaco)));
        if (!x || !y) return "clicar pede X Y em pixels";
        _clicar(static_cast<float>(*x), static_cast<float>(*y));
        return {};
    }
    if (p.comando == "clicar_em") {
        if (_ui) _ui->organizar();
        motor::No* no = nullptr;
        // The current scene is searched first, so a path that exists in both places means the
        // scene's node. The root is tried when there is no scene or the scene lacks the path.
        if (motor::No* cena = _arvore.cena_atual()) no = cena->obter_no(a);
        if (!no) no = _arvore.raiz()->obter_no(a);
        auto* c = dynamic_cast<motor::Controle*>(no);
        // dynamic_cast of a null pointer gives null, so a missing node and a node that isn't a
        // control end in the same message.
        if (!c) return "não há controle em \"" + a + "\"";
        // Uma aba (filho de um contêiner de abas) se escolhe pelo título dela na barra, à vista ou não.
        if (auto* abas = dynamic_cast<motor::ConteinerAbas*>(c->pai())) {
            // Tests the container, not the tab: an unselected tab may be hidden and still has a
            // title to click.
            if (!abas->visivel_na_arvore()) return "as abas de \"" + a + "\" estão escondidas";
            for (int i = 0; i < abas->contar_abas(); ++i) {
                if (abas->controle_aba(i) != c) continue;
                // rect_titulo is relative to the container, hence the added global position. A
                // container at (100, 50) with a title centred at (40, 12) is clicked at (140, 62).
                const motor::Vetor2 centro = abas->rect_global().posicao + abas->rect_titulo(i).centro();
                _clicar(centro.x, centro.y);
                return {};
            }
        }
        if (!c->visivel_na_arvore()) return "o controle \"" + a + "\" está escondido";
        const motor::Vetor2 centro = c->rect_global().centro();
        _clicar(centro.x, centro.y);
        return {};
    }
    if (p.comando == "digitar") {
        if (!_ui || !_ui->foco()) return "nenhum controle tem o foco para digitar";
        auto e = std::make_unique<motor::EventoTexto>();
        // ler_roteiro has already trimmed the argument: blanks inside the text are typed, those at
        // its ends are not.
        e->texto = a;
        motor::enviar_evento(_arvore, _mapa, std::move(e));
        _quadro();
        return {};
    }
    if (p.comando == "capturar") {
        if (a.empty()) return "capturar pede o caminho de um PNG";
        if (!_capturar) return "esta execução não desenha (sem contexto GL)";
        std::string motivo;
        if (!_capturar(a, &motivo)) return "captura falhou: " + motivo;
        return {};
    }
    if (p.comando == "conferir_cena") {
        if (_arvore.caminho_cena() != a)
            return "a cena atual é \"" + _arvore.caminho_cena() + "\", não \"" + a + "\"";
        return {};
    }
    if (p.comando == "conferir_no" || p.comando == "conferir_sem_no") {
        if (a.empty()) return p.comando + " pede o caminho de um nó";
        if (_ui) _ui->organizar();
        motor::No* no = nullptr;
        if (motor::No* cena = _arvore.cena_atual()) no = cena->obter_no(a);
        if (!no) no = _arvore.raiz()->obter_no(a);
        // conferir_sem_no passes both for a missing node and for a hidden one; conferir_no fails
        // for both, with a different message for each.
        const bool visto = no && _visivel(no);
        if (p.comando == "conferir_no" && !visto)
            return no ? "o nó \"" + a + "\" está escondido" : "não há nó em \"" + a + "\"";
        if (p.comando == "conferir_sem_no" && visto) return "o nó \"" + a + "\" está à vista";
        return {};
    }
    if (p.comando == "conferir_texto") {
        const size_t espaco = a.find_first_of(" \t");
        if (a.empty() || espaco == std::string::npos) return "conferir_texto pede CAMINHO TEXTO";
        // The path ends at the first blank and everything after it is the expected text, so that
        // text may contain spaces.
        const std::string caminho = a.substr(0, espaco);
        const std::string esperado(aparar(std::string_view(a).substr(espaco)));
        if (_ui) _ui->organizar();
        motor::No* no = nullptr;
        if (motor::No* cena = _arvore.cena_atual()) no = cena->obter_no(caminho);
        if (!no) no = _arvore.raiz()->obter_no(caminho);
        if (!no) return "não há nó em \"" + caminho + "\"";
        std::string visto;
        if (auto* r = dynamic_cast<motor::Rotulo*>(no))
            visto = r->texto();
        else if (auto* b = dynamic_cast<motor::Botao*>(no))
            visto = b->texto();
        else
            return "o nó \"" + caminho + "\" não é um rótulo nem um botão";
        if (!_visivel(no)) return "o nó \"" + caminho + "\" está escondido";
        // Looks for a part of the text, with case counting: expecting "12" accepts "Total: 12" and
        // also "Total: 120".
        if (visto.find(esperado) == std::string::npos)
            return "o texto de \"" + caminho + "\" é \"" + visto + "\", sem \"" + esperado + "\"";
        return {};
    }
    if (p.comando == "cena") return _comando_da_cena(a);
    if (p.comando == "simulador") {
        if (!simulador) return "esta execução não tem o servidor simulado";
        std::vector<std::string> args = palavras(a);
        if (args.empty()) return "simulador pede uma ordem";
        return simulador(args);
    }
    if (p.comando == "conferir_pedido") {
        if (a.empty()) return "conferir_pedido pede MÉTODO /rota";
        if (!pedidos) return "esta execução não vê o transporte";
        const std::vector<std::string> vistos = pedidos();
        // Starts at the mark left by the last match. With "GET /a", "GET /b" and "GET /c" seen,
        // finding "GET /b" moves the mark to 2, and then "GET /a" fails although it was seen. A
        // failure leaves the mark alone. The list from `pedidos` must only grow at its end, or the
        // index loses its meaning.
        for (size_t i = _pedidos_vistos; i < vistos.size(); ++i)
            if (vistos[i] == a) {
                _pedidos_vistos = i + 1;
                return {};
            }
        return "o transporte não viu \"" + a + "\" depois do último pedido conferido";
    }
    return "passo desconhecido \"" + p.comando + "\"";
}

// A control answers for itself. For another node the climb stops at the nearest control above it,
// whose answer decides; with no control up to the root, the node counts as visible.
bool ExecutorRoteiro::_visivel(motor::No* no) const {
    if (auto* c = dynamic_cast<motor::Controle*>(no)) return c->visivel_na_arvore();
    // Nós que não são controles: à vista quando nenhum ancestral controle está escondido.
    for (motor::No* n = no; n; n = n->pai())
        if (auto* c = dynamic_cast<motor::Controle*>(n)) return c->visivel_na_arvore();
    return true;
}

std::string ExecutorRoteiro::_comando_da_cena(const std::string& linha) {
    std::vector<std::string> args = palavras(linha);
    if (args.empty()) return "cena pede o nome de um comando";
    // A service set in the public member wins over the published one. The local variable hides the
    // member from here on.
    motor::ComandosCena* comandos = this->comandos ? this->comandos : motor::ComandosCena::obter();
    if (!comandos) return "esta execução não tem o serviço de comandos de cena";
    // The name is copied out before erase, which would otherwise overwrite it; the command
    // receives only the words after its name.
    const std::string nome = args.front();
    args.erase(args.begin());
    const motor::ComandosCena::Entrada* e = comandos->achar(nome);
    if (!e) {
        std::string lista;
        for (const std::string& n : comandos->nomes()) lista += (lista.empty() ? "" : ", ") + n;
        return "a cena \"" + _arvore.caminho_cena() + "\" não oferece o comando \"" + nome + "\"" +
               (lista.empty() ? " (não oferece nenhum)" : " (oferece: " + lista + ")");
    }
    // Copied before the command starts, because `e` points into the service and the frames below
    // run scene code. The messages then don't need the entry to exist still.
    const double prazo = e->prazo;
    const std::string uso = e->uso;
    motor::Futuro<std::string> f = comandos->iniciar(nome, std::move(args));
    // The deadline is in tree time, which moves only through _quadro, so a slow machine doesn't
    // make a command expire sooner.
    const double limite = _arvore.tempo() + prazo;
    // Completion is tested before the deadline: a command that is ready at once costs no frame,
    // and one that ends on the last frame allowed still succeeds.
    while (!f.pronto() && !f.abandonado()) {
        if (_arvore.tempo() >= limite) {
            char b[64];
            std::snprintf(b, sizeof b, "%g", prazo);
            return "o comando \"" + uso + "\" não terminou em " + b + " s";
        }
        _quadro();
    }
    // The loop ends with the future either ready or abandoned, so this test must come before the
    // value is read.
    if (f.abandonado()) return "a cena saiu antes de o comando \"" + uso + "\" terminar";
    const std::string motivo = *f.valor();
    if (!motivo.empty()) return uso + ": " + motivo;
    return {};
}

}  // namespace ididu::app
