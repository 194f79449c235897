// Particulas: vagas do ciclo, nascimento nas formas, integração e as instâncias do desenho.
#include "motor/render/particulas.hpp"

#include "motor/render/primitivas.hpp"
#include "motor/render/recurso.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

namespace {

constexpr float DOIS_PI = 6.28318530718f;

// Base ortonormal (a, b) do plano perpendicular a n (unitário).
void perpendiculares(const Vetor3& n, Vetor3& a, Vetor3& b) {
    // The reference axis must not be nearly parallel to n, or the cross product shrinks towards
    // zero and normalising it gives garbage. For n = (0, 1, 0) the x axis is taken, giving a = (0,
    // 0, 1) and b = (1, 0, 0).
    const Vetor3 ref = std::abs(n.y) < 0.9f ? Vetor3(0, 1, 0) : Vetor3(1, 0, 0);
    a = glm::normalize(glm::cross(ref, n));
    b = glm::cross(n, a);
}

Vetor3 girar_em_torno(const Vetor3& v, const Vetor3& eixo, float ang) {
    // Rodrigues (eixo unitário).
    const float c = std::cos(ang), s = std::sin(ang);
    return v * c + glm::cross(eixo, v) * s + eixo * glm::dot(eixo, v) * (1.0f - c);
}

// Base sem a escala (as velocidades não crescem com a escala do nó).
Matriz3 sem_escala(const Matriz3& m) {
    Matriz3 r = m;
    for (int i = 0; i < 3; ++i) {
        const float l = glm::length(r[i]);
        // A column collapsed to zero scale stays as it is, since dividing by its length would put
        // NaN in the velocities.
        if (l > 1e-12f) r[i] /= l;
    }
    return r;
}

}  // namespace

// _semente is declared before _rng in the class, so it already has its value when _rng is built
// from it; the declaration order matters.
Particulas::Particulas(std::string nome)
    : InstanciaGeometria(std::move(nome)), _semente(proximo_id_recurso()), _rng(_semente) {
    sombra = false;
    _material_padrao = MaterialPadrao::criar();
    _material_padrao->definir_nome("particulas");
    _material_padrao->sem_luz = true;
    _material_padrao->cor_vertice_como_albedo = true;
    _material_padrao->transparencia = Transparencia::MISTURA_ALFA;
    _material_padrao->descartar_faces = Faces::NENHUMA;
    _p.resize(size_t(_quantidade));
}

void Particulas::definir_quantidade(int n) {
    _quantidade = std::clamp(n, 0, QUANTIDADE_MAXIMA);
    // _passo indexes _p by slot number up to _quantidade, so both must change together.
    _p.assign(size_t(_quantidade), Particula{});
    reiniciar();
}

void Particulas::definir_semente(uint64_t s) {
    _semente = s;
    reiniciar();
}

void Particulas::reiniciar() {
    // Reseeding here is what makes every restart replay the same draws; clearing _pre_feito below
    // makes the next avancar run pre_processo again.
    _rng.semear(_semente);
    _tempo = 0;
    for (Particula& p : _p) p = Particula{};
    _vivas = 0;
    _caixa.reset();
    _emitindo = true;
    _parou = false;
    _pre_feito = false;
    _mm_sujo = true;
}

void Particulas::definir_emitindo(bool e) {
    if (e == _emitindo) return;
    if (e) {
        // Um ciclo único que já passou só recomeça do zero.
        if (uma_vez && _tempo >= vida) {
            reiniciar();
            // reiniciar() has just cleared this flag; setting it back makes the relaunched cycle
            // start visibly at time 0, without the pre_processo jump.
            _pre_feito = true;
            return;
        }
        _emitindo = true;
        _parou = false;
    } else {
        _emitindo = false;
        // Arms `terminou`: avancar emits it once no particle is left alive. Switching emission
        // back on before that disarms it.
        _parou = true;
    }
}

// Points must be in ascending t; outside their range the end values hold. With (0, 0), (0.5, 1),
// (1, 0) and t = 0.75, the segment from 0.5 to 1 gives f = 0.5 and the result 0.5. Two points with
// the same t make a step.
float Particulas::avaliar_curva(const std::vector<PontoCurva>& c, float t) {
    if (c.empty()) return 1.0f;
    if (t <= c.front().t) return c.front().valor;
    for (size_t i = 1; i < c.size(); ++i) {
        if (t <= c[i].t) {
            const float d = c[i].t - c[i - 1].t;
            const float f = d > 0 ? (t - c[i - 1].t) / d : 1.0f;
            return c[i - 1].valor + (c[i].valor - c[i - 1].valor) * f;
        }
    }
    return c.back().valor;
}

Cor Particulas::avaliar_rampa(const std::vector<PontoRampa>& r, float t) {
    if (r.empty()) return BRANCO;
    if (t <= r.front().t) return r.front().cor;
    for (size_t i = 1; i < r.size(); ++i) {
        if (t <= r[i].t) {
            const float d = r[i].t - r[i - 1].t;
            return r[i - 1].cor.interpolada(r[i].cor, d > 0 ? (t - r[i - 1].t) / d : 1.0f);
        }
    }
    return r.back().cor;
}

Vetor3 Particulas::_ponto_forma() {
    switch (forma) {
        case FormaEmissao::PONTO:
            return Vetor3(0);
        case FormaEmissao::ESFERA:
        case FormaEmissao::ESFERA_SUPERFICIE: {
            // Direção uniforme na esfera; no volume o raio segue a raiz cúbica (densidade uniforme).
            const float z = _real(-1, 1), phi = _real(0, DOIS_PI);
            const float rxy = std::sqrt(std::max(0.0f, 1 - z * z));
            const Vetor3 d(rxy * std::cos(phi), rxy * std::sin(phi), z);
            const float r =
                forma == FormaEmissao::ESFERA ? raio_esfera * std::cbrt(_real(0, 1)) : raio_esfera;
            return d * r;
        }
        case FormaEmissao::CAIXA:
            return Vetor3(_real(-1, 1) * extensao_caixa.x, _real(-1, 1) * extensao_caixa.y,
                          _real(-1, 1) * extensao_caixa.z);
        case FormaEmissao::ANEL: {
            const Vetor3 n = glm::length(eixo_anel) > 1e-6f ? glm::normalize(eixo_anel) : Vetor3(0, 1, 0);
            Vetor3 a, b;
            perpendiculares(n, a, b);
            const float phi = _real(0, DOIS_PI);
            // Keeps the inner radius from passing the outer one; an inner radius that is too large
            // turns the ring into a plain circle.
            const float ri = std::max(0.0f, std::min(raio_interno_anel, raio_anel));
            // Área uniforme entre os dois raios.
            const float r = std::sqrt(_real(ri * ri, raio_anel * raio_anel));
            const float h = _real(-0.5f, 0.5f) * altura_anel;
            return a * (std::cos(phi) * r) + b * (std::sin(phi) * r) + n * h;
        }
    }
    return Vetor3(0);
}

Vetor3 Particulas::_direcao_sorteada() {
    const Vetor3 eixo = glm::length(direcao) > 1e-6f ? glm::normalize(direcao) : Vetor3(1, 0, 0);
    const float meio = radianos(std::clamp(espalhamento, 0.0f, 180.0f));
    // Uniforme na calota esférica de meio ângulo `espalhamento`.
    const float cz = _real(std::cos(meio), 1.0f), phi = _real(0, DOIS_PI);
    const float s = std::sqrt(std::max(0.0f, 1 - cz * cz));
    Vetor3 a, b;
    perpendiculares(eixo, a, b);
    return eixo * cz + a * (s * std::cos(phi)) + b * (s * std::sin(phi));
}

void Particulas::_nascer(Particula& p, float idade) {
    Vetor3 pos = _ponto_forma();
    Vetor3 vel = _direcao_sorteada() * _real(velocidade_min, velocidade_max);
    p.escala = _real(escala_min, escala_max);
    p.orbita = _real(orbita_min, orbita_max) * DOIS_PI;
    p.amortecimento = _real(amortecimento_min, amortecimento_max);
    const Transformacao g = transformacao_global();
    Vetor3 grav = gravidade;
    if (coordenadas_locais) {
        // Gravity is given in world space, but these particles are later drawn through the node's
        // matrix. The inverse cancels that matrix: at scale 2, -9.8 becomes -4.9 here and is seen
        // as -9.8 again.
        grav = glm::inverse(g.base) * gravidade;
    } else {
        // The position takes the full transform, so the emission shape scales with the node. From
        // here on the particle no longer follows the emitter.
        pos = g.aplicar(pos);
        vel = sem_escala(g.base) * vel;
    }
    // Nasceu no meio do passo: já andou o que faltava dele.
    p.posicao = pos + vel * idade + grav * (0.5f * idade * idade);
    p.velocidade = vel + grav * idade;
    p.idade = idade;
    p.viva = true;
}

// Ageing comes before births because a newborn already carries its age at t1 and would otherwise
// be advanced twice. It also frees the slots: with a constant vida, the previous occupant of a
// slot reaches its end no later than the next birth there.
void Particulas::_passo(float dt) {
    const float v = std::max(vida, 1e-3f);
    const double t0 = _tempo, t1 = _tempo + double(dt);
    const Transformacao g = transformacao_global();
    Vetor3 grav = gravidade, eixo(0, 1, 0), centro(0);
    if (coordenadas_locais) {
        grav = glm::inverse(g.base) * gravidade;
    } else {
        eixo = glm::length(g.base[1]) > 1e-12f ? glm::normalize(g.base[1]) : Vetor3(0, 1, 0);
        centro = g.origem;
    }
    // 1. As vivas andam e envelhecem.
    for (Particula& p : _p) {
        if (!p.viva) continue;
        p.idade += dt;
        if (p.idade >= v) {
            p.viva = false;
            continue;
        }
        // Aceleração constante no passo: exato para a gravidade (o deslocamento não depende do passo).
        p.posicao += p.velocidade * dt + grav * (0.5f * dt * dt);
        p.velocidade += grav * dt;
        if (p.amortecimento > 0) {
            const float l = glm::length(p.velocidade);
            // Damping removes speed at a constant rate and stops at zero, so it never reverses the
            // motion: speed 3 with damping 2 over 0.5 s leaves 2.
            const float nl = std::max(0.0f, l - p.amortecimento * dt);
            p.velocidade = l > 1e-9f ? p.velocidade * (nl / l) : Vetor3(0);
        }
        // Only the position turns around the centre; the velocity keeps its direction.
        if (p.orbita != 0) p.posicao = centro + girar_em_torno(p.posicao - centro, eixo, p.orbita * dt);
    }
    // 2. Vagas cujo instante cai em [t0, t1): a vaga i nasce em k·vida + i·janela/n.
    if (_emitindo && _quantidade > 0) {
        const double janela = double(v) * (1.0 - double(std::clamp(explosividade, 0.0f, 1.0f)));
        for (int i = 0; i < _quantidade; ++i) {
            const double ti = janela * double(i) / double(_quantidade);
            // The last cycle whose birth instant is strictly before t1. With v = 1, ti = 0.5 and a
            // step from 1.48 to 1.51, k = 1 and e = 1.5, so the particle is born aged 0.01. If t1
            // is exactly 1.5, k = 0 and the birth is left to the next step, so none is doubled or
            // lost at the boundary.
            const double k = std::ceil((t1 - ti) / double(v)) - 1.0;
            if (k < 0 || (uma_vez && k > 0)) continue;
            const double e = k * double(v) + ti;
            if (e < t0 || e >= t1) continue;
            _nascer(_p[size_t(i)], float(t1 - e));
        }
        if (uma_vez && t1 >= double(v)) {
            _emitindo = false;
            _parou = true;
        }
    }
    _tempo = t1;
    _vivas = 0;
    for (const Particula& p : _p) _vivas += p.viva ? 1 : 0;
}

void Particulas::avancar(double dt) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    if (!_pre_feito) {
        _pre_feito = true;
        double resto = std::max(0.0f, pre_processo);
        while (resto > 1e-9) {
            const double d = std::min(resto, double(PASSO_MAXIMO));
            _passo(float(d));
            resto -= d;
        }
    }
    double resto = dt;
    while (resto > 1e-12) {
        const double d = std::min(resto, double(PASSO_MAXIMO));
        _passo(float(d));
        resto -= d;
    }
    // Caixa das vivas: centro ± o raio da malha na escala da partícula (o giro para a câmera é qualquer).
    const Malha* m = malha ? malha.get() : nullptr;
    float raio = 0.7072f;  // meia diagonal do quad 1 × 1
    if (m) {
        const Aabb a = m->aabb();
        // Distance from the mesh origin to the farthest possible corner, so an off-centre mesh
        // still fits whatever its rotation. A box from (-1, 0, 0) to (2, 1, 0) gives the length of
        // (2, 1, 0), about 2.24.
        raio = glm::length(glm::max(glm::abs(a.posicao), glm::abs(a.fim())));
    }
    _caixa.reset();
    const float v = std::max(vida, 1e-3f);
    for (const Particula& p : _p) {
        if (!p.viva) continue;
        const float s = std::abs(p.escala * avaliar_curva(curva_escala, p.idade / v)) * raio;
        const Aabb b = Aabb::de_centro(p.posicao, Vetor3(s));
        _caixa = _caixa ? _caixa->uniao(b) : b;
    }
    // The instances are rebuilt only when multimalha() is next read. Changing cor, malha or a
    // curve does not set this flag, so such a change shows after the next advance.
    _mm_sujo = true;
    if (_parou && _vivas == 0) {
        // Cleared before emitting, so that a handler that restarts or stops the emitter does not
        // have its new state overwritten.
        _parou = false;
        terminou.emitir();
    }
}

const MultiMalha& Particulas::multimalha() const {
    if (!_mm_sujo) return _mm;
    if (malha) {
        _mm.malha = malha;
    } else {
        if (!_quad) _quad = malha_quad(Vetor2(1.0f));
        _mm.malha = _quad;
    }
    // Sized for all slots rather than the living ones, so births and deaths do not resize it;
    // definir_visiveis below limits what is drawn.
    if (_mm.contagem() != _p.size()) _mm.definir_contagem(_p.size());
    const float v = std::max(vida, 1e-3f);
    size_t k = 0;
    for (const Particula& p : _p) {
        if (!p.viva) continue;
        const float t = p.idade / v;
        const float s = p.escala * avaliar_curva(curva_escala, t);
        _mm.definir_transformacao(k, Transformacao(Matriz3(s), p.posicao));
        _mm.definir_cor(k, cor * avaliar_rampa(rampa_cor, t));
        ++k;
    }
    _mm.definir_visiveis(int(k));
    _mm.aabb_fixa = _caixa.value_or(Aabb());
    _mm_sujo = false;
    return _mm;
}

Aabb Particulas::_aabb_propria() const {
    if (!_caixa) return Aabb();
    if (coordenadas_locais) return *_caixa;
    // The simulated box is in world space here, so the inverse brings it to node space, as in the
    // local case.
    return _caixa->transformada(transformacao_global().inversa());
}

bool Particulas::geometria_desenho(const Transformacao& global, GeometriaDesenho& saida) const {
    const MultiMalha& mm = multimalha();
    const uint32_t vivas = uint32_t(mm.contagem_desenhada());
    if (vivas == 0 || !mm.malha || mm.malha->contar_superficies() == 0) return false;
    // No mundo, as instâncias já estão no mundo: o nó não entra na matriz.
    const Transformacao base = coordenadas_locais ? global : Transformacao();
    saida.malha = mm.malha.get();
    // Points at the emitter's own member: it stays valid only while the emitter lives, and its
    // contents change at the next rebuild.
    saida.multimalha = &mm;
    saida.instancias = vivas;
    saida.global = base;
    // A custom box is given in node space and takes the node's transform in both modes; the
    // simulated one takes `base`, which is the identity for world particles.
    saida.caixa = aabb_personalizada ? aabb_personalizada->transformada(global)
                                     : caixa_simulada().value_or(Aabb()).transformada(base);
    saida.material_padrao = material_desenho();
    return true;
}

}  // namespace motor
