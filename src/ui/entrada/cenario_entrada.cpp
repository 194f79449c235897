// CenarioEntrada: câmera, planos, balanço, chegada, volumes e a montagem adiada da cidade.
#include "src/ui/entrada/cenario_entrada.hpp"

#include "motor/audio/som.hpp"
#include "motor/entrada/evento.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro_cenas.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/componentes/ciclo_dia.hpp"
#include "src/cena/construtor_cidade.hpp"
#include "src/cena/qualidade_grafica.hpp"
#include "src/ui/tema.hpp"

#include <cmath>
#include <filesystem>

namespace ididu {

namespace {

// A cena provisória de um caminho ainda não construído marca a raiz com esta metadado.
constexpr std::string_view META_PROVISORIA = "cena_provisoria";

Config* config_servico() {
    return motor::Servicos::obter<Config>("Config");
}

}  // namespace

// A missing or unloadable file leaves the player without a sound instead of failing, which is why
// _liberar_som checks tem_som. The error_code overload keeps the existence test from throwing.
ReprodutorSom::ReprodutorSom(std::string nome, motor::Misturador* misturador, const std::string& arquivo)
    : motor::No(std::move(nome)), _tocador(misturador) {
    const std::string caminho = Tema::caminho_recurso(arquivo);
    std::error_code ec;
    if (!std::filesystem::exists(caminho, ec)) return;
    if (auto som = motor::carregar_som(caminho)) _tocador.definir_som(std::move(som));
}

// An unknown name falls back to the first shot, so callers get a valid reference.
const CenarioEntrada::Plano& CenarioEntrada::plano(std::string_view nome) {
    for (const Plano& p : PLANOS)
        if (p.nome == nome) return p;
    return PLANOS[0];
}

// The factory is a replaceable member; _montar_cidade calls it only after its two frames, so it
// can be swapped before then.
CenarioEntrada::CenarioEntrada() : motor::No("Cenario") {
    fabrica_cidade = [] { return motor::RegistroCenas::criar(CENA_CIDADE); };
}

// The guard matters when the node leaves the tree and enters again: without it the camera,
// background and players would be created twice.
void CenarioEntrada::_entrar_arvore() {
    if (_iniciado) return;
    _iniciado = true;
    camera = criar_filho<motor::Camera3D>("CameraEntrada");
    camera->fov = 55;
    camera->longe = 420;
    camera->tornar_atual();
    auto amb = std::make_shared<motor::Ambiente>();
    amb->fundo = motor::Ambiente::Fundo::COR;
    amb->cor_fundo = Tema::FUNDO;
    _fundo = criar_filho<motor::AmbienteMundo>("FundoProvisorio", amb);
    const Plano& p = plano("abertura");
    plano_atual = "abertura";
    posicao = p.posicao;
    alvo = p.alvo;
    balanco = p.balanco;
    _colocar_camera();

    auto* misturador = motor::Servicos::obter<motor::Misturador>(motor::Misturador::NOME_SERVICO);
    musica = criar_filho<ReprodutorSom>("Musica", misturador, std::string(MUSICA));
    ambiente = criar_filho<ReprodutorSom>("Ambiente", misturador, std::string(AMBIENTE));
    // Volumes are set before playback can start, so the first sound already comes out at the
    // configured level.
    aplicar_volume();
    const Config* config = config_servico();
    // Só o navegador segura o som até o primeiro gesto do jogador.
    _som_liberado = !(config && config->plataforma().web);
    if (_som_liberado) {
        // _liberar_som returns at once when the flag is true, so it is lowered first to let the
        // call start the players. Without a configuration service the sound is treated as free to
        // play.
        _som_liberado = false;
        _liberar_som();
    }
    if (montar_cidade) iniciar(_montar_cidade());
}

motor::Tarefa<void> CenarioEntrada::_montar_cidade() {
    // Dois quadros: a primeira tela sai antes da construção pesada.
    co_await motor::proximo_quadro();
    co_await motor::proximo_quadro();
    // An empty factory or a null result ends the task below, keeping the provisional background
    // and never emitting pronto.
    std::unique_ptr<motor::No> no = fabrica_cidade ? fabrica_cidade() : nullptr;
    // Caminho sem construtor de verdade: fica a forma escura.
    if (!no || no->tem_meta(META_PROVISORIA)) co_return;
    no->definir_nome("Radazuzor");
    cidade = adicionar_filho(std::move(no));
    // The plain background is dropped only once the city is in the tree. Its release is deferred,
    // so the pointer is cleared right away.
    if (_fundo) {
        _fundo->liberar_depois();
        _fundo = nullptr;
    }
    nevoa(HORA);
    // A qualidade vem depois da névoa: a densa é a base que o preset escala. A entrada nunca mede a
    // máquina.
    auto* q = criar_filho<QualidadeGrafica>();
    q->medir_automatico = false;
    const auto* construtor = dynamic_cast<ConstrutorCidade*>(cidade);
    const CicloDia* ciclo = construtor ? construtor->ciclo : nullptr;
    // The camera is passed as a function that reads the member when called. Environment, sun and
    // sky are null when the root is not a ConstrutorCidade or has no cycle.
    q->configurar(
        cidade, [this] { return camera; }, ciclo ? ciclo->ambiente() : nullptr,
        ciclo ? ciclo->sol() : nullptr, ciclo ? ciclo->ceu() : nullptr);
    qualidade = q;
    pronto.emitir();
}

// Does nothing until a real city exists, so it can be called at any moment.
void CenarioEntrada::nevoa(double hora, bool densa) {
    auto* construtor = dynamic_cast<ConstrutorCidade*>(cidade);
    if (!construtor) return;
    // A hora recolore a névoa antes; a da entrada vale por cima.
    construtor->definir_hora(hora);
    if (!construtor->ciclo) return;
    const Nevoa& n = densa ? DENSA : RALA;
    construtor->ciclo->nevoa_baixa(n.altura, n.densidade_baixa);
    if (const auto& amb = construtor->ciclo->ambiente()) {
        amb->nevoa_densidade = n.densidade;
        amb->nevoa_cor_luz = motor::Cor::hex(n.cor_luz);
    }
}

// The sway is added to a copy, so posicao stays the clean base and does not drift. The sideways
// swing repeats about every 57 seconds and the vertical one about every 90; with balanco at 2 they
// reach 2 and 0.24 units.
void CenarioEntrada::_colocar_camera() {
    if (!camera) return;
    const auto t = static_cast<float>(tempo);
    const motor::Vetor3 oscila(std::sin(0.11f * t) * balanco, std::sin(0.07f * t) * balanco * 0.12f, 0.0f);
    const motor::Vetor3 pos = posicao + oscila;
    camera->definir_posicao(pos);
    // With the camera practically on its target there is no direction to look along, so the
    // previous orientation stays.
    if (glm::length(alvo - pos) > 0.01f) camera->olhar_para(alvo);
}

void CenarioEntrada::_processar(double delta) {
    tempo += delta;
    _colocar_camera();
}

// Any running movement is killed first, otherwise two would write posicao and alvo at once. A zero
// duration, or a node outside the tree, jumps straight to the shot and returns null, so callers
// must be ready for that; the fog is left alone in this case.
motor::Interpolacao* CenarioEntrada::_deslizar(const Plano& p, double duracao, motor::Transicao transicao,
                                               std::shared_ptr<motor::Ambiente> nevoa_ate) {
    if (auto* m = _movimento.obter()) m->matar();
    _movimento = nullptr;
    if (duracao <= 0 || !dentro_da_arvore()) {
        posicao = p.posicao;
        alvo = p.alvo;
        _colocar_camera();
        return nullptr;
    }
    motor::Interpolacao* m = criar_interpolacao();
    _movimento = m;
    m->definir_transicao(transicao).definir_atenuacao(motor::Atenuacao::ENTRADA_SAIDA);
    // Only the base values are animated; _processar carries them to the camera each frame, with
    // the sway on top.
    m->propriedade_atual<glm::vec3>([this] { return posicao; }, [this](glm::vec3 v) { posicao = v; },
                                    p.posicao, duracao);
    m->paralelo();
    m->propriedade_atual<glm::vec3>([this] { return alvo; }, [this](glm::vec3 v) { alvo = v; }, p.alvo,
                                    duracao);
    if (nevoa_ate) {
        m->paralelo();
        // The lambda holds the shared pointer, keeping the environment alive for the whole slide.
        // Density starts from the dense preset, whatever its current value.
        m->propriedade<float>([nevoa_ate](float d) { nevoa_ate->nevoa_densidade = d; }, DENSA.densidade,
                              NEVOA_CHEGADA, duracao);
    }
    return m;
}

// The shot name and sway change immediately, while position and target take the whole duration to
// arrive.
motor::Interpolacao* CenarioEntrada::ir_para(std::string_view nome, double duracao) {
    const Plano& p = plano(nome);
    plano_atual = std::string(nome);
    balanco = p.balanco;
    return _deslizar(p, duracao, motor::Transicao::SENO);
}

// The order counts: the camera jumps to the starting shot, nevoa applies the arrival hour and
// resets the fog, and only then does the slide begin thinning it. Sway stays at zero so the move
// ends exactly on the shot.
motor::Interpolacao* CenarioEntrada::chegada(double duracao) {
    const Plano& de = plano("chegada_de");
    balanco = 0;
    _deslizar(de, 0, motor::Transicao::LINEAR);
    nevoa(HORA_CHEGADA);
    plano_atual = "chegada";
    auto* construtor = dynamic_cast<ConstrutorCidade*>(cidade);
    return _deslizar(plano("chegada"), duracao, motor::Transicao::CUBICA,
                     construtor && construtor->ciclo ? construtor->ciclo->ambiente() : nullptr);
}

void CenarioEntrada::aplicar_volume() {
    const Config* config = config_servico();
    const double v = config ? config->volume_musica : 0.7;
    // The floor of 0.001 avoids the logarithm of zero and caps the cut at -60 dB. The default 0.7
    // gives about -3.1 dB, so music plays near -7.1 and ambience near -12.1.
    const double db = 20.0 * std::log10(std::max(v, 0.001));
    if (musica) {
        musica->tocador().definir_volume_db(static_cast<float>(db - 4));
        // At the floor the music is paused outright, while the ambience merely drops to -69 dB.
        musica->tocador().definir_pausado(v <= 0.001);
    }
    if (ambiente) ambiente->tocador().definir_volume_db(static_cast<float>(db - 9));
}

// Works once: later calls return early, and a player without a sound or already playing is
// skipped.
void CenarioEntrada::_liberar_som() {
    if (_som_liberado) return;
    _som_liberado = true;
    for (ReprodutorSom* r : {musica, ambiente}) {
        if (r && r->tem_som() && !r->tocador().tocando()) r->tocador().tocar();
    }
}

// Only presses count as a gesture, not releases or movement. Once the sound is released, later
// events return at the first line.
void CenarioEntrada::_entrada(motor::EventoEntrada& e) {
    if (_som_liberado) return;
    auto* b = dynamic_cast<motor::EventoBotaoMouse*>(&e);
    auto* t = dynamic_cast<motor::EventoTecla*>(&e);
    auto* toque = dynamic_cast<motor::EventoToque*>(&e);
    // O evento segue para as telas: só se olha para ele.
    if ((b && b->pressionado) || (t && t->pressionado) || (toque && toque->pressionado)) _liberar_som();
}

}  // namespace ididu
