// Jogador: passo de física (entrada, pulo, velocidade, água, lugar seguro, animação), sonda de bordas,
// escalada, resgate e o ajuste do corpo à figura. A câmera fica em jogador_camera.cpp.
#include "src/cena/jogador.hpp"

#include "motor/entrada/mapa_entrada.hpp"
#include "motor/fisica/forma.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/primitivas.hpp"
#include "src/autoload/config.hpp"

#include <algorithm>
#include <cmath>

namespace ididu {

namespace {

motor::Vetor3 plano(const motor::Vetor3& v) {
    return motor::Vetor3(v.x, 0.0f, v.z);
}

// Leaves y out, so falling or jumping does not count as horizontal speed.
float comprimento_plano(const motor::Vetor3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Gira um vetor do plano em torno do eixo vertical (regra da mão direita: +z vai para +x com +90°).
motor::Vetor3 girar_y(const motor::Vetor3& v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return motor::Vetor3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

// Brings an angle into the range from -PI to PI by whole turns: 3.5 becomes about -2.78. Applied
// to a difference of angles, it gives the shorter way round.
float embrulhar(float a) {
    while (a > motor::PI) a -= 2.0f * motor::PI;
    while (a < -motor::PI) a += 2.0f * motor::PI;
    return a;
}

// Accepts an array of three numbers or an object with x, y and z. Any other shape, such as a
// two-element array, gives the zero vector.
motor::Vetor3 vetor_de(const Valor& v) {
    if (v.is_array() && v.size() >= 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
        return motor::Vetor3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    if (v.is_object())
        return motor::Vetor3(motor::ler_real(v, "x"), motor::ler_real(v, "y"), motor::ler_real(v, "z"));
    return motor::Vetor3(0.0f);
}

}  // namespace

// Only stores the factory; the figure is built in _pronto. The mask (1 | 32) leaves out the
// player's own layer, 2.
Jogador::Jogador(std::string nome, FabricaFigura fabrica)
    : motor::CorpoPersonagem(std::move(nome)), _fabrica(std::move(fabrica)) {
    definir_camada_colisao(CAMADA_JOGADOR);
    definir_mascara_colisao(MASCARA_CORPO);
    distancia_encaixe = 0.3f;
    parar_em_declive = true;
}

Jogador::~Jogador() = default;

const Config* Jogador::_config() const {
    return motor::Servicos::obter<Config>("Config");
}

motor::MapaEntrada* Jogador::_mapa() const {
    return motor::Servicos::obter<motor::MapaEntrada>(motor::MapaEntrada::NOME_SERVICO);
}

// The order matters: configurar_aparencia comes last because it ends in _ajustar_corpo, which uses
// the figure, the shadow disc and the pivot created above it. The first capsule uses the default
// sizes and is replaced there.
void Jogador::_pronto() {
    definir_capsula(_raio, _altura_capsula);
    std::unique_ptr<Figura> f = _fabrica ? _fabrica() : nullptr;
    // Also covers a factory that returns null, so modelo is set from here on.
    if (!f) f = std::make_unique<FiguraCapsula>("Modelo");
    f->definir_nome("Modelo");
    // The tree takes ownership; modelo is only a plain pointer to the child.
    modelo = adicionar_filho(std::move(f));

    // Disco de sombra de contato: sem luz, preto a 45 %, rente aos pés, sem projetar sombra.
    auto m = std::make_shared<motor::MaterialPadrao>();
    m->albedo = motor::Cor(0.0f, 0.0f, 0.0f, 0.45f);
    m->sem_luz = true;
    m->transparencia = motor::Transparencia::MISTURA_ALFA;
    _sombra = criar_filho<motor::InstanciaMalha>("Sombra", motor::malha_cilindro(0.55f, 0.55f, 0.01f, 20), m);
    _sombra->definir_posicao(motor::Vetor3(0, 0.03f, 0));
    _sombra->sombra = false;

    pivo = criar_filho<motor::No3D>("Pivo");
    braco = pivo->criar_filho<motor::No3D>("Braco");
    camera = pivo->criar_filho<motor::Camera3D>("Camera");
    camera->fov = FOV;
    camera->perto = PERTO;
    camera->longe = LONGE;
    camera->tornar_atual();

    configurar_aparencia("Human", "masculino", 0);
}

// Does nothing before the figure exists, and the request is not kept for later. An appearance that
// is not an object is replaced by an empty one. The body is refitted each time because a new
// figure can have another size.
void Jogador::configurar_aparencia(const std::string& raca, const std::string& sexo, int64_t variante,
                                   const Valor& aparencia) {
    if (!modelo) return;
    Valor a = Valor::object();
    a["jogador"] = aparencia.is_object() ? aparencia : Valor::object();
    modelo->configurar(raca, sexo, variante, a, true);
    _ajustar_corpo();
}

void Jogador::_ajustar_corpo() {
    const float altura = modelo->altura();
    const Valor col = modelo->colisao();
    if (col.is_object() && !col.empty()) {
        _raio = static_cast<float>(motor::ler_real(col, "raio", 0.4));
        _altura_capsula = static_cast<float>(motor::ler_real(col, "altura", altura));
    } else {
        // Estimate for a figure without collision data: an x scale of 2.4 gives 0.3 + 0.05 = 0.35,
        // while a scale of 1 gives 0.175 and is raised to 0.32.
        _raio = std::clamp(0.3f * modelo->escala_modelo().x / 2.4f + 0.05f, 0.32f, 0.5f);
        _altura_capsula = altura;
    }
    // Keeps a straight section between the two rounded ends: with a radius of 0.5 the height is at
    // least 1.1.
    _altura_capsula = std::max(_altura_capsula, 2.0f * _raio + 0.1f);
    definir_capsula(_raio, _altura_capsula);
    assentar_pivo();
    // The scale is relative to a radius of 0.4, so a radius of 0.5 widens the disc by 1.25 without
    // changing its thickness.
    if (_sombra) _sombra->definir_escala(motor::Vetor3(_raio / 0.4f, 1.0f, _raio / 0.4f));
    definir_distancia(distancia_padrao(), true);
}

// Takes the camera's yaw. At yaw 0 the forward key means -z while a figure at 0 faces +z, so the
// half turn makes the figure look away from the camera.
void Jogador::olhar_para(float yaw) {
    _yaw = yaw;
    _girar_modelo(yaw + motor::PI);
}

// Turns only the figure, not the body, and keeps the angle wrapped in radians while the node
// receives degrees.
void Jogador::_girar_modelo(float yaw) {
    _yaw_modelo = embrulhar(yaw);
    if (modelo) modelo->definir_rotacao_graus(motor::Vetor3(0, motor::graus(_yaw_modelo), 0));
}

bool Jogador::pulo_duplo_ligado() const {
    const Config* c = _config();
    return c && c->pulo_duplo;
}

// Sources in order of priority: a non-empty comando wins even over bloqueado; then bloqueado gives
// an empty input; only then are keys and touch read.
Jogador::Entrada Jogador::_ler_entrada() {
    Entrada e;
    motor::Vetor3 v(0.0f);
    if (comando.is_object() && !comando.empty()) {
        motor::Vetor3 d = plano(vetor_de(comando.value("direcao", Valor())));
        const float c = comprimento_plano(d);
        // A command's direction is normalised, so its length does not affect speed; below 0.01 it
        // means standing still.
        e.direcao = c < 0.01f ? motor::Vetor3(0.0f) : d / c;
        e.correr = motor::ler_bool(comando, "correr", false);
        e.pular = motor::ler_bool(comando, "pular", false);
        // Consumed, so one command gives one jump; the direction and the running flag stay in
        // force until comando is changed.
        if (comando.contains("pular")) comando["pular"] = false;
        return e;
    }
    if (bloqueado) return e;
    motor::MapaEntrada* mapa = _mapa();
    motor::Vetor2 in(0.0f);
    if (mapa) {
        in.x = mapa->forca("mover_direita") - mapa->forca("mover_esquerda");
        in.y = mapa->forca("mover_tras") - mapa->forca("mover_frente");
        e.correr = mapa->esta_pressionada("correr");
        e.pular = mapa->acabou_de_pressionar("pular");
        e.resgatar = mapa->acabou_de_pressionar("voltar_passarela");
    }
    // Stops diagonals from being faster: (1, 1) becomes about (0.71, 0.71).
    if (glm::length(in) > 1.0f) in = glm::normalize(in);
    // The stronger of keys and touch wins; they are not added together.
    if (glm::length(entrada_toque) > glm::length(in)) {
        in = entrada_toque;
        if (glm::length(in) > 1.0f) in = glm::normalize(in);
    }
    // Positive y is backwards. A figure that can't walk backwards turns round and moves at the
    // normal speed instead.
    e.recuar = in.y > 0.3f && modelo && modelo->anda_de_costas();
    v = girar_y(motor::Vetor3(in.x, 0.0f, in.y), _yaw);
    const float c = comprimento_plano(v);
    // Keeps the strength of a partial push: a stick at half way gives a direction of length 0.5
    // and so half the speed.
    e.direcao = c < 0.01f ? motor::Vetor3(0.0f) : v * (std::min(c, 1.0f) / c);
    return e;
}

// One physics step: gravity, input, jump or climb, horizontal speed, movement, then water and
// rescue rules on the resulting position. While climbing, the interpolation alone moves the body,
// so the step is skipped.
void Jogador::_processar_fisica(double delta) {
    if (escalando) return;
    const float dt = static_cast<float>(delta);
    const bool chao = no_chao();
    // Landing gives back the single extra jump.
    if (chao) _pulos_no_ar = 0;
    em_agua = agua && agua->na_agua(posicao_global());
    motor::MundoFisico* mundo = motor::MundoFisico::de(this);
    const float g = mundo ? mundo->gravidade : 9.8f;
    if (!chao) _velocidade.y -= g * dt;

    Entrada e = _ler_entrada();
    if (e.resgatar) {
        voltar_a_passarela();
        return;
    }
    if (e.pular) {
        motor::Vetor3 d = e.direcao;
        // Without a direction, the ledge is searched for where the figure is facing.
        if (comprimento_plano(d) < 0.01f && modelo) d = girar_y(motor::Vetor3(0, 0, 1), _yaw_modelo);
        // Climbing is tried before jumping, on the ground or in the air, so a jump against a
        // reachable ledge becomes a climb.
        Borda b = borda_escalavel(d);
        if (b.achou) {
            _escalar(b);
            return;
        }
        if (chao) {
            // 4.6 on dry ground, 3.45 in water. The double jump below gives 3.91 and can't start
            // in water.
            _velocidade.y = PULO * (em_agua ? 0.75f : 1.0f);
        } else if (pulo_duplo_ligado() && _pulos_no_ar == 0 && !em_agua) {
            _velocidade.y = PULO * PULO_DUPLO;
            _pulos_no_ar = 1;
        }
    }

    float rapidez = e.recuar ? RECUO : (e.correr ? CORRER : ANDAR);
    // With the default lentidao of 0.55, walking drops from 4.4 to 2.42.
    if (em_agua && agua) rapidez *= agua->lentidao();
    const motor::Vetor3 desejada = e.direcao * rapidez;
    const bool tentando = comprimento_plano(desejada) > 0.01f;
    float taxa = tentando ? ACELERACAO : FRENAGEM;
    if (!chao) taxa *= CONTROLE_NO_AR;
    motor::Vetor3 h = plano(_velocidade);
    const motor::Vetor3 falta = desejada - h;
    const float lf = comprimento_plano(falta);
    const float passo = taxa * dt;
    // Moves the horizontal velocity towards the desired one by at most passo, landing exactly on
    // it when close enough, which also avoids dividing by a zero lf. At 60 steps per second the
    // change is 38 / 60 = 0.63 per step, so reaching 4.4 from rest takes 7 steps; in the air it is
    // only 0.22 per step.
    h = lf <= passo ? desejada : h + falta * (passo / lf);
    _velocidade.x = h.x;
    _velocidade.z = h.z;

    // Kept from before the move, because a collision can change the vertical speed and the splash
    // needs the speed of the fall.
    const float queda = _velocidade.y;
    _velocidade = mover_e_deslizar(_velocidade, delta);
    _regras_da_agua(delta, queda);
    _seguranca(delta, tentando);

    if (modelo && comprimento_plano(e.direcao) > 0.0f) {
        float alvo = std::atan2(e.direcao.x, e.direcao.z);
        // Walking backwards, the figure faces opposite to the movement.
        if (e.recuar) alvo += motor::PI;
        // Covers a fraction of the remaining angle, 0.2 per step at 60 steps per second. The cap
        // at 1 prevents overshoot on long steps, and the wrapping turns the difference from 3.0 to
        // -3.0 into +0.28 instead of -6.
        _girar_modelo(_yaw_modelo + embrulhar(alvo - _yaw_modelo) * std::min(1.0f, GIRO * dt));
    }
    _animar(comprimento_plano(_velocidade), chao, e.recuar);
}

// Runs after the move, so it corrects the final position of the step and refreshes em_agua for
// _seguranca, which follows.
void Jogador::_regras_da_agua(double delta, float queda) {
    bool dentro_agora = false;
    if (agua) {
        const motor::Vetor3 p = posicao_global();
        dentro_agora = agua->na_agua(p);
        if (dentro_agora) {
            const motor::Vetor2 chao(p.x, p.z);
            // In the water but outside the wading zone: the body is put back on the allowed point,
            // with its height unchanged.
            if (!agua->dentro(chao)) {
                const motor::Vetor2 ok = agua->ponto_permitido(chao);
                definir_transformacao_global(
                    transformacao_global().transladada(motor::Vetor3(ok.x - p.x, 0.0f, ok.y - p.z)));
                motor::Vetor2 fora = chao - ok;
                const float lf = glm::length(fora);
                if (lf > 1e-5f) {
                    fora /= lf;
                    const float sai = _velocidade.x * fora.x + _velocidade.z * fora.y;
                    // Removes only the part of the velocity that points out of the zone, so the
                    // player slides along its edge. With fora (1, 0) and a velocity of (3, 2) in
                    // the plane, (0, 2) remains.
                    if (sai > 0.0f) {
                        _velocidade.x -= fora.x * sai;
                        _velocidade.z -= fora.y * sai;
                    }
                }
            }
            const float h = comprimento_plano(_velocidade);
            _relogio_ondas -= delta;
            if (h > 0.4f && _relogio_ondas <= 0.0) {
                _relogio_ondas = h > 3.0f ? 0.28 : 0.45;
                agua->agitar(posicao_global(), h > 3.0f);
            }
            // Only on the step that enters the water, and only after a real fall. A fall at 6
            // gives strength 1; falls from 2.5 to 3.6 all give the minimum of 0.6.
            if (!_agua_antes && queda < -2.5f) {
                agua->respingo(posicao_global(), std::clamp(-queda / 6.0f, 0.6f, 1.6f));
                agua->agitar(posicao_global(), true);
            }
        }
    }
    // Must come after the splash test, which compares with the previous step.
    _agua_antes = dentro_agora;
    em_agua = dentro_agora;
}

void Jogador::_seguranca(double delta, bool tentando) {
    const motor::Vetor3 p = posicao_global();
    _relogio_seguro -= delta;
    // A spot counts as safe only when dry and nearly level (a normal y above 0.8 is a slope under
    // about 37 degrees), and is stored at most once every GUARDAR_SEGURO seconds.
    if (no_chao() && !em_agua && _relogio_seguro <= 0.0 && normal_chao().y > 0.8f) {
        _relogio_seguro = GUARDAR_SEGURO;
        ultimo_seguro = p;
    }
    _tempo_na_agua = em_agua ? _tempo_na_agua + delta : 0.0;
    if (tentando) {
        // Progress means getting more than 0.6 away from the last marked point. Pushing against a
        // wall or circling within that distance lets the time build up.
        if (glm::distance(p, _ponto_avanco) > 0.6f) {
            _ponto_avanco = p;
            _sem_avanco = 0.0;
        } else {
            _sem_avanco += delta;
        }
    } else {
        _ponto_avanco = p;
        // Letting go drains the time at the rate it grew instead of clearing it, so short pauses
        // don't hide that the player is stuck.
        _sem_avanco = std::max(0.0, _sem_avanco - delta);
    }
    // Being stuck is reported only when a rescue would help: a safe spot exists and lies more than
    // 1 away.
    const bool agora = (_tempo_na_agua > PRESO_NA_AGUA || _sem_avanco > PRESO_SEM_AVANCO) && tem_seguro() &&
                       glm::distance(p, ultimo_seguro) > 1.0f;
    // Emits on changes only, not on every step.
    if (agora != preso) {
        preso = agora;
        preso_mudou.emitir(preso);
    }
}

// Searches for a ledge ahead and returns the first candidate that passes each test, or a Borda
// with achou false. It moves nothing; _escalar does that with the result.
Jogador::Borda Jogador::borda_escalavel(const motor::Vetor3& direcao) {
    Borda nada;
    motor::MundoFisico* mundo = dentro_da_arvore() ? motor::MundoFisico::de(this) : nullptr;
    const float c = comprimento_plano(direcao);
    if (!mundo || c < 0.01f) return nada;
    const motor::Vetor3 d = plano(direcao) / c;
    const motor::Vetor3 f = posicao_global();
    const std::vector<const motor::No*> eu = {this};
    // Nearest first, so a close ledge is preferred to one behind it.
    for (float alcance : {0.55f, 0.8f, 1.05f}) {
        const motor::Vetor3 p = f + d * alcance;
        // A ray straight down, from 2.05 to 0.30 above the feet, finds the top surface; the height
        // check below then narrows it to the climbable range.
        auto toque =
            mundo->raio(p + motor::Vetor3(0, ESCALADA_MAX + 0.4f, 0),
                        p + motor::Vetor3(0, ESCALADA_MIN - 0.05f, 0), MASCARA_CORPO, true, false, eu);
        if (!toque || toque->normal.y < 0.75f) continue;
        const float altura = toque->ponto.y - f.y;
        if (altura < ESCALADA_MIN || altura > ESCALADA_MAX) continue;
        const motor::Vetor3 peito = f + motor::Vetor3(0, altura + 0.9f, 0);
        // At chest height above the ledge the way must be clear, or a wall standing on top would
        // block the climb.
        if (mundo->raio(peito, peito + d * (alcance + 0.45f), MASCARA_CORPO, true, false, eu)) continue;
        const motor::Vetor3 destino = toque->ponto + d * 0.4f + motor::Vetor3(0, 0.05f, 0);
        motor::FormaCapsula forma(_raio, _altura_capsula);
        // Tests whether the whole capsule fits at the destination. Its centre is half its height
        // up, and the extra 0.02 keeps it from touching the surface it will stand on.
        motor::Transformacao t(destino + motor::Vetor3(0, _altura_capsula * 0.5f + 0.02f, 0));
        if (!mundo->sobrepor_forma(forma, t, MASCARA_CORPO, true, false, eu, 1).empty()) continue;
        return Borda{true, destino, altura};
    }
    return nada;
}

void Jogador::_escalar(const Borda& borda) {
    escalando = true;
    _velocidade = motor::Vetor3(0.0f);
    // The path is written directly to the position and passes close to the ledge, so collision is
    // off until the last callback restores it.
    definir_forma_desativada(0, true);
    if (modelo) {
        if (modelo->tem_modelo_proprio())
            modelo->locomover(0.0f, 3.0f, false);
        else
            modelo->tocar("jump");
        const motor::Vetor3 d = borda.topo - posicao_global();
        if (comprimento_plano(d) > 1e-4f) _girar_modelo(std::atan2(d.x, d.z));
    }
    // Primeiro sobe reto até a altura do topo, depois avança por cima dele.
    const motor::Vetor3 inicio = posicao();
    const motor::Vetor3 global = posicao_global();
    const motor::Vetor3 deslocamento = inicio - global;  // global -> local (o pai não gira o corpo)
    const motor::Vetor3 meio = motor::Vetor3(global.x, borda.topo.y + 0.05f, global.z) + deslocamento;
    const motor::Vetor3 fim = borda.topo + deslocamento;
    motor::Interpolacao* i = criar_interpolacao();
    auto escrever = [this](const motor::Vetor3& p) { definir_posicao(p); };
    // The rise takes 62 % of ESCALADA_TEMPO, about 0.34 s, and the advance the remaining 0.21 s.
    i->propriedade(escrever, inicio, meio, ESCALADA_TEMPO * 0.62)
        .definir_transicao(motor::Transicao::QUAD)
        .definir_atenuacao(motor::Atenuacao::SAIDA);
    i->propriedade(escrever, meio, fim, ESCALADA_TEMPO * 0.38).definir_transicao(motor::Transicao::SENO);
    // Gives control back to physics: until this runs, the body has no collision shape and
    // _processar_fisica returns at once. Time spent pushing against the ledge is cleared so it
    // doesn't count towards being stuck.
    i->chamada([this] {
        definir_forma_desativada(0, false);
        escalando = false;
        em_agua = false;
        _sem_avanco = 0.0;
        if (modelo && modelo->tem_modelo_proprio()) modelo->locomover(0.0f, 0.0f, true);
        escalou.emitir();
    });
}

// Works only in water or when stuck, with a safe spot stored and no climb under way; otherwise
// returns false and changes nothing.
bool Jogador::voltar_a_passarela() {
    if (!tem_seguro() || escalando) return false;
    if (!em_agua && !preso) return false;
    const motor::Vetor3 antes = posicao_global();
    const motor::Vetor3 depois = ultimo_seguro + motor::Vetor3(0, 0.05f, 0);
    definir_transformacao_global(motor::Transformacao(transformacao_global().base, depois));
    _velocidade = motor::Vetor3(0.0f);
    assentar_pivo();
    em_agua = false;
    _agua_antes = false;
    // The timers and the progress point start afresh, or the next _seguranca could declare the
    // player stuck again on time gathered before the rescue.
    _tempo_na_agua = 0.0;
    _sem_avanco = 0.0;
    _ponto_avanco = depois;
    if (preso) {
        preso = false;
        preso_mudou.emitir(false);
    }
    // Emitted last, so listeners find the player already moved and its state settled.
    voltou_a_passarela.emitir(antes, depois);
    return true;
}

// A figure with its own model receives the raw speeds and chooses its movement; the others get a
// named animation.
void Jogador::_animar(float horizontal, bool chao, bool recuando) {
    if (!modelo) return;
    if (modelo->tem_modelo_proprio()) {
        modelo->locomover(horizontal, _velocidade.y, chao, recuando);
        return;
    }
    // The lower limit keeps the divisions below from dividing by zero. Playback speed is
    // horizontal speed over stride times scale, so the feet match the ground: running at 8.8 with
    // a scale of 2.4 gives 8.8 / (1.36 * 2.4), about 2.7.
    const float s = std::max(0.01f, modelo->escala_modelo().y);
    if (!chao)
        modelo->tocar(_velocidade.y > 0.0f ? "jump" : "fall");
    else if (horizontal > 3.0f)
        modelo->tocar("sprint", std::clamp(horizontal / (PASSO_CORRER * s), 0.8f, 2.8f));
    else if (horizontal > 0.25f)
        modelo->tocar("walk", std::clamp(horizontal / (PASSO_ANDAR * s), 0.6f, 2.2f));
    else
        modelo->tocar("idle");
}

}  // namespace ididu
