// Modificadores de ossos: olhar para um alvo com limite e suavização; balanço de senos.
#include "motor/animacao/modificador_osso.hpp"

#include "motor/animacao/clipe.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace motor {

namespace {

// Menor giro que leva a direção unitária `a` para a unitária `b`.
Quaternio giro_entre(const Vetor3& a, const Vetor3& b) {
    const float c = glm::dot(a, b);
    // Near opposite directions both 1 + c and the cross product approach zero, leaving nothing to
    // normalize below.
    if (c < -0.999999f) {
        // Opostas: meia volta em torno de qualquer eixo perpendicular.
        Vetor3 eixo = glm::cross(Vetor3(1, 0, 0), a);
        // When a lies along X the first cross product vanishes, so Y is used instead.
        if (glm::length(eixo) < 1e-4f) eixo = glm::cross(Vetor3(0, 1, 0), a);
        return glm::angleAxis(PI, glm::normalize(eixo));
    }
    const Vetor3 e = glm::cross(a, b);
    // Adding 1 to the cosine yields the half angle without trigonometry: at 90° w and the vector
    // part are both 1, normalized to 0.707. Both inputs must be unit length.
    return glm::normalize(Quaternio(1.0f + c, e.x, e.y, e.z));
}

float angulo_de(const Quaternio& q) {
    // q and -q are the same rotation, so abs gives the shorter angle, from 0 to PI. The clamp
    // keeps rounding from pushing acos out of its domain.
    return 2.0f * std::acos(std::clamp(std::abs(q.w), 0.0f, 1.0f));
}

const Quaternio IDENTIDADE{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

int OssoResolvido::resolver(const Esqueleto& e, const std::vector<std::string>& nomes, BuscaOsso busca) {
    // The result, even -1, is kept while the skeleton and its bone count stay the same; a
    // different name list alone does not trigger a new search.
    if (_em != &e || _ossos != e.contar_ossos()) {
        _indice = -1;
        for (const auto& n : nomes) {
            _indice = e.encontrar_osso(n, busca);
            if (_indice >= 0) break;
        }
        _em = &e;
        _ossos = e.contar_ossos();
    }
    return _indice;
}

void ModificadorOlhar::_modificar(Esqueleto& e, double delta) {
    const int i = _resolvido.resolver(e, {osso}, busca);
    if (i < 0) return;
    PoseOsso p = e.pose_final(i);
    const int pai = e.pai_osso(i);
    const Transformacao tp = pai >= 0 ? e.pose_global(pai) : Transformacao();

    Quaternio desejado = IDENTIDADE;
    std::optional<Vetor3> alvo = _ponto;
    // A live target node takes precedence over the fixed point. With neither, desejado stays the
    // identity and the bone eases back to its incoming pose.
    if (No3D* n = _alvo.obter()) alvo = n->posicao_global();
    if (alvo) {
        const Vetor3 alvo_esq = e.transformacao_global().inversa().aplicar(*alvo);
        // The bone's rotation is relative to its parent, so the direction is brought into the
        // parent's space before it is compared with frente.
        const Vetor3 v = tp.inversa().aplicar_vetor(alvo_esq - tp.aplicar(p.posicao));
        const Vetor3 eixo = glm::length(eixo_frente) > 1e-6f ? glm::normalize(eixo_frente) : Vetor3(0, 0, 1);
        if (glm::length(v) > 1e-6f) {
            const Vetor3 frente = glm::normalize(p.rotacao * eixo);
            desejado = giro_entre(frente, glm::normalize(v));
            const float ang = angulo_de(desejado);
            const float lim = radianos(std::max(0.0f, limite_graus));
            // A 90° turn with a 30° limit is interpolated by 1/3, giving 30°. Weight comes after
            // the limit, so 0.5 then leaves 15°.
            if (ang > lim && ang > 1e-6f) desejado = slerp_curto(IDENTIDADE, desejado, lim / ang);
            desejado = slerp_curto(IDENTIDADE, desejado, std::clamp(peso, 0.0f, 1.0f));
        }
    }
    // Exponential smoothing does not depend on the step size: with suavizacao 10, one step of 0.1
    // s or two of 0.05 s both cover about 63% of the way to a fixed goal.
    const float k = suavizacao > 0.0f ? 1.0f - std::exp(-suavizacao * float(std::max(0.0, delta))) : 1.0f;
    _atual = slerp_curto(_atual, desejado, k);
    // Multiplying on the left turns the bone about its parent's axes, the space in which desejado
    // was computed.
    p.rotacao = glm::normalize(_atual * p.rotacao);
    e.definir_pose_final(i, p);
}

Vetor3 ModificadorBalanco::giro(double t) const {
    auto soma = [t](const std::vector<OndaBalanco>& ondas) {
        double s = 0.0;
        for (const auto& o : ondas)
            s += double(radianos(o.amplitude_graus)) * std::sin(o.frequencia * t + o.fase);
        return float(s);
    };
    return Vetor3(soma(aceno), soma(guinada), soma(inclinacao));
}

void ModificadorBalanco::_modificar(Esqueleto& e, double delta) {
    // Time advances even if the method returns early below, so the phase keeps moving.
    _tempo += delta;
    if (_em != &e || _n_ossos != e.contar_ossos() || _achados.size() != ossos.size()) {
        _achados.assign(ossos.size(), -1);
        for (size_t k = 0; k < ossos.size(); ++k) {
            for (const auto& n : ossos[k].nomes) {
                _achados[k] = e.encontrar_osso(n, busca);
                if (_achados[k] >= 0) break;
            }
        }
        _em = &e;
        _n_ossos = e.contar_ossos();
    }
    if (exigir_primeiro && (_achados.empty() || _achados[0] < 0)) return;
    const Vetor3 g = giro(_tempo);
    for (size_t k = 0; k < ossos.size(); ++k) {
        const int i = _achados[k];
        if (i < 0) continue;
        const float f = ossos[k].parcela;
        // The rightmost factor acts first: Z, then X, then Y, each scaled by the bone's share.
        const Quaternio q = glm::angleAxis(g.y * f, Vetor3(0, 1, 0)) *
                            glm::angleAxis(g.x * f, Vetor3(1, 0, 0)) *
                            glm::angleAxis(g.z * f, Vetor3(0, 0, 1));
        PoseOsso p = e.pose_final(i);
        // Multiplying on the right applies the sway in the bone's own axes.
        p.rotacao = glm::normalize(p.rotacao * q);
        e.definir_pose_final(i, p);
    }
}

}  // namespace motor
