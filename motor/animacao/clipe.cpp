// Clipe e trilhas: validação, amostragem (degrau, linear com slerp curto, Hermite do glTF) e laço.
#include "motor/animacao/clipe.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

// Expects unit quaternions. Since q and -q are the same rotation, a negative dot product means b
// is reached the long way round, so its sign is flipped to turn through the smaller angle.
Quaternio slerp_curto(const Quaternio& a, const Quaternio& b, float t) {
    Quaternio fim = b;
    float c = glm::dot(a, b);
    if (c < 0.0f) {
        fim = -b;
        c = -c;
    }
    // Quase iguais: a interpolação linear normalizada evita dividir por um seno perto de zero.
    if (c > 0.9995f)
        return glm::normalize(Quaternio(a.w + (fim.w - a.w) * t, a.x + (fim.x - a.x) * t,
                                        a.y + (fim.y - a.y) * t, a.z + (fim.z - a.z) * t));
    // Here c lies between 0 and 0.9995, so acos is defined and s stays above roughly 0.03, large
    // enough to divide by.
    const float ang = std::acos(c);
    const float s = std::sin(ang);
    const float wa = std::sin((1.0f - t) * ang) / s;
    const float wb = std::sin(t * ang) / s;
    return Quaternio(a.w * wa + fim.w * wb, a.x * wa + fim.x * wb, a.y * wa + fim.y * wb,
                     a.z * wa + fim.z * wb);
}

// Checks the layout that amostrar relies on without rechecking: one value per key, or three when
// cubic, so 4 cubic keys need 12 values.
bool Trilha::valida() const {
    const size_t n = tempos.size();
    if (n == 0) return false;
    const size_t por_chave = interpolacao == InterpolacaoTrilha::CUBICA ? 3 : 1;
    if (valores.size() != n * por_chave) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(tempos[i])) return false;
        // Times must strictly increase, because equal neighbours would make the interval that
        // amostrar divides by zero.
        if (i > 0 && !(tempos[i] > tempos[i - 1])) return false;
    }
    return true;
}

// A cubic key is stored as incoming tangent, value, outgoing tangent, so the value of key 2 is at
// index 7.
Vetor4 Trilha::valor_chave(size_t i) const {
    return interpolacao == InterpolacaoTrilha::CUBICA ? valores[i * 3 + 1] : valores[i];
}

Vetor4 Trilha::amostrar(float t) const {
    const size_t n = tempos.size();
    if (n == 0 || valores.empty())
        return tipo == TipoTrilha::ROTACAO ? Vetor4(0, 0, 0, 1)
                                           : (tipo == TipoTrilha::ESCALA ? Vetor4(1) : Vetor4(0));
    // Times outside the keys hold the end values. These two returns also keep k1 between 1 and n -
    // 1 below: with keys at 0, 1, 3 and t = 1, k1 is 2 and k0 is 1.
    if (n == 1 || t <= tempos.front()) return valor_chave(0);
    if (t >= tempos.back()) return valor_chave(n - 1);
    // Primeira chave com tempo > t: o intervalo é [k0, k1).
    const size_t k1 = size_t(std::upper_bound(tempos.begin(), tempos.end(), t) - tempos.begin());
    const size_t k0 = k1 - 1;
    if (interpolacao == InterpolacaoTrilha::DEGRAU) return valor_chave(k0);

    const float dt = tempos[k1] - tempos[k0];
    const float s = (t - tempos[k0]) / dt;
    if (interpolacao == InterpolacaoTrilha::LINEAR) {
        if (tipo == TipoTrilha::ROTACAO)
            return vetor_de_quaternio(
                slerp_curto(quaternio_de_vetor(valores[k0]), quaternio_de_vetor(valores[k1]), s));
        return valores[k0] + (valores[k1] - valores[k0]) * s;
    }
    // Hermite cúbica do glTF: tangentes escaladas pelo intervalo entre as chaves.
    const float s2 = s * s, s3 = s2 * s;
    const Vetor4 v0 = valores[k0 * 3 + 1], b0 = valores[k0 * 3 + 2];
    const Vetor4 v1 = valores[k1 * 3 + 1], a1 = valores[k1 * 3 + 0];
    // The weights give exactly v0 at s = 0 and v1 at s = 1; halfway they are 0.5, 0.125 dt, 0.5
    // and -0.125 dt.
    Vetor4 p = (2 * s3 - 3 * s2 + 1) * v0 + (s3 - 2 * s2 + s) * dt * b0 + (-2 * s3 + 3 * s2) * v1 +
               (s3 - s2) * dt * a1;
    // Blending components does not preserve unit length, so rotations are renormalised, with
    // identity when the length is almost zero.
    if (tipo == TipoTrilha::ROTACAO) {
        const float l = glm::length(p);
        p = l > 1e-12f ? p / l : Vetor4(0, 0, 0, 1);
    }
    return p;
}

// Set interpolacao before the first key, since it decides how many values are pushed. Keys are
// appended unsorted, so call in increasing time. Cubic keys get zero tangents, which makes motion
// ease to a stop at each one.
Trilha& Trilha::chave(float tempo, const Vetor3& v) {
    tempos.push_back(tempo);
    if (interpolacao == InterpolacaoTrilha::CUBICA) {
        valores.push_back(Vetor4(0));
        valores.push_back(Vetor4(v, 0));
        valores.push_back(Vetor4(0));
    } else {
        valores.push_back(Vetor4(v, 0));
    }
    return *this;
}

Trilha& Trilha::chave(float tempo, const Quaternio& q) {
    tempos.push_back(tempo);
    if (interpolacao == InterpolacaoTrilha::CUBICA) {
        valores.push_back(Vetor4(0));
        valores.push_back(vetor_de_quaternio(q));
        valores.push_back(Vetor4(0));
    } else {
        valores.push_back(vetor_de_quaternio(q));
    }
    return *this;
}

int Clipe::encontrar_trilha(std::string_view caminho, TipoTrilha tipo) const {
    for (size_t i = 0; i < trilhas.size(); ++i)
        if (trilhas[i].tipo == tipo && trilhas[i].caminho == caminho) return int(i);
    return -1;
}

// Returns the stored element, so chave calls on it fill the clip. Duplicates are not checked;
// encontrar_trilha finds the first.
Trilha& Clipe::adicionar_trilha(std::string caminho, TipoTrilha tipo, InterpolacaoTrilha interpolacao) {
    Trilha t;
    t.caminho = std::move(caminho);
    t.tipo = tipo;
    t.interpolacao = interpolacao;
    trilhas.push_back(std::move(t));
    return trilhas.back();
}

// With duration 2, position 5 becomes 1 when looping and 2 otherwise; exactly 2 wraps to 0 only
// when looping.
double Clipe::tempo_local(double posicao) const {
    if (duracao <= 0.0) return 0.0;
    if (loop) {
        double t = std::fmod(posicao, duracao);
        // fmod keeps the sign of the position, so -0.5 with duration 2 becomes 1.5.
        if (t < 0) t += duracao;
        return t;
    }
    return std::clamp(posicao, 0.0, duracao);
}

// Splits at the first colon, so "a:b:c" gives "a" and "b:c". Both results are views into caminho
// and must not outlive its text.
void separar_caminho_trilha(std::string_view caminho, std::string_view& no, std::string_view& osso) {
    const size_t p = caminho.find(':');
    if (p == std::string_view::npos) {
        no = caminho;
        osso = {};
    } else {
        no = caminho.substr(0, p);
        osso = caminho.substr(p + 1);
    }
}

}  // namespace motor
