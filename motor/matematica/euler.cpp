// Ângulos de Euler: composição dos giros elementares e a volta, da base para os ângulos.
#include "motor/matematica/euler.hpp"

#include <cmath>

namespace motor {

// Builds rotation matrices by multiplying three elementary turns, and recovers the angles by
// reading elements of the product. The order passed to the inverse must be the one used to build
// the matrix, because each order puts its sines and cosines in different elements. Composition
// works in radians, with the degree versions converting on the way in and euler_graus_de_base on
// the way out.
bool quase_igual(const Vetor3& a, const Vetor3& b, float folga) {
    return quase_igual(a.x, b.x, folga) && quase_igual(a.y, b.y, folga) && quase_igual(a.z, b.z, folga);
}

Matriz3 giro_x(float r) {
    const float c = std::cos(r), s = std::sin(r);
    // glm é por colunas: cada Vetor3 abaixo é uma coluna.
    return Matriz3(Vetor3(1, 0, 0), Vetor3(0, c, s), Vetor3(0, -s, c));
}

Matriz3 giro_y(float r) {
    const float c = std::cos(r), s = std::sin(r);
    // A positive turn takes z towards x, which is why the minus sign sits in the first column.
    return Matriz3(Vetor3(c, 0, -s), Vetor3(0, 1, 0), Vetor3(s, 0, c));
}

Matriz3 giro_z(float r) {
    const float c = std::cos(r), s = std::sin(r);
    return Matriz3(Vetor3(c, s, 0), Vetor3(-s, c, 0), Vetor3(0, 0, 1));
}

// With column vectors the rightmost factor acts first on a vector, so x * y * z applies z, then y,
// then x about the fixed axes.
Matriz3 base_de_euler(const Vetor3& r, OrdemEuler ordem) {
    const Matriz3 x = giro_x(r.x), y = giro_y(r.y), z = giro_z(r.z);
    switch (ordem) {
        case OrdemEuler::XYZ:
            return x * y * z;
        case OrdemEuler::XZY:
            return x * z * y;
        case OrdemEuler::YXZ:
            return y * x * z;
        case OrdemEuler::YZX:
            return y * z * x;
        case OrdemEuler::ZXY:
            return z * x * y;
        case OrdemEuler::ZYX:
            return z * y * x;
    }
    // Reached only by a value outside the enum, which falls back to the default order.
    return y * x * z;
}

Matriz3 base_de_euler_graus(const Vetor3& g) {
    return base_de_euler(Vetor3(radianos(g.x), radianos(g.y), radianos(g.z)), OrdemEuler::YXZ);
}

Quaternio quaternio_de_euler_graus(const Vetor3& g, OrdemEuler ordem) {
    // Goes through the matrix so that the order is decided in a single place, base_de_euler.
    return glm::quat_cast(base_de_euler(Vetor3(radianos(g.x), radianos(g.y), radianos(g.z)), ordem));
}

namespace {

float limitar_unidade(float v) {
    // Rounding can push a sine slightly past 1, and asin would then return NaN.
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

// Elemento linha i, coluna j da base (glm guarda por colunas).
float el(const Matriz3& m, int i, int j) {
    return m[j][i];
}

}  // namespace

Vetor3 euler_graus_de_base(const Matriz3& m, OrdemEuler ordem) {
    // Cada ordem tem um ângulo do meio lido de um só elemento (seno); os outros dois saem de atan2
    // de pares de elementos. Em travamento (|seno| ~ 1) o terceiro ângulo fica zero.
    const float QUASE_UM = 0.9999995f;
    float a = 0, b = 0, c = 0;  // x, y, z em radianos
    switch (ordem) {
        case OrdemEuler::YXZ: {
            // In Ry · Rx · Rz this element is -sin(x). The third column is (sin y cos x, -sin x,
            // cos y cos x), so atan2 of its ends cancels cos x, which is not negative for an x
            // from asin.
            const float s = -el(m, 1, 2);
            a = std::asin(limitar_unidade(s));
            if (std::abs(s) < QUASE_UM) {
                b = std::atan2(el(m, 0, 2), el(m, 2, 2));
                c = std::atan2(el(m, 1, 0), el(m, 1, 1));
            } else {
                // At ±90° both arguments used above shrink to nearly zero and y and z turn about
                // the same axis. Only their combination survives: (90, 30, 10) comes back as (90,
                // 20, 0), the same rotation. The threshold takes effect within about 0.06° of the
                // lock.
                b = std::atan2(-el(m, 2, 0), el(m, 0, 0));
            }
            break;
        }
        case OrdemEuler::XYZ: {
            const float s = el(m, 0, 2);
            b = std::asin(limitar_unidade(s));
            if (std::abs(s) < QUASE_UM) {
                a = std::atan2(-el(m, 1, 2), el(m, 2, 2));
                c = std::atan2(-el(m, 0, 1), el(m, 0, 0));
            } else {
                // Here z stays zero, so the second column reduces to (0, cos x, sin x).
                a = std::atan2(el(m, 2, 1), el(m, 1, 1));
            }
            break;
        }
        case OrdemEuler::XZY: {
            const float s = -el(m, 0, 1);
            c = std::asin(limitar_unidade(s));
            if (std::abs(s) < QUASE_UM) {
                a = std::atan2(el(m, 2, 1), el(m, 1, 1));
                b = std::atan2(el(m, 0, 2), el(m, 0, 0));
            } else {
                // In this order y is the angle left at zero, and x is read from the third column.
                a = std::atan2(-el(m, 1, 2), el(m, 2, 2));
            }
            break;
        }
        case OrdemEuler::YZX: {
            const float s = el(m, 1, 0);
            c = std::asin(limitar_unidade(s));
            if (std::abs(s) < QUASE_UM) {
                a = std::atan2(-el(m, 1, 2), el(m, 1, 1));
                b = std::atan2(-el(m, 2, 0), el(m, 0, 0));
            } else {
                // x is left at zero, so the third column depends on y alone.
                b = std::atan2(el(m, 0, 2), el(m, 2, 2));
            }
            break;
        }
        case OrdemEuler::ZXY: {
            const float s = el(m, 2, 1);
            a = std::asin(limitar_unidade(s));
            if (std::abs(s) < QUASE_UM) {
                b = std::atan2(-el(m, 2, 0), el(m, 2, 2));
                c = std::atan2(-el(m, 0, 1), el(m, 1, 1));
            } else {
                // y is left at zero, and the first column becomes (cos z, sin z, 0).
                c = std::atan2(el(m, 1, 0), el(m, 0, 0));
            }
            break;
        }
        case OrdemEuler::ZYX: {
            const float s = -el(m, 2, 0);
            b = std::asin(limitar_unidade(s));
            if (std::abs(s) < QUASE_UM) {
                a = std::atan2(el(m, 2, 1), el(m, 2, 2));
                c = std::atan2(el(m, 1, 0), el(m, 0, 0));
            } else {
                // x is left at zero, and the second column becomes (-sin z, cos z, 0).
                c = std::atan2(-el(m, 0, 1), el(m, 1, 1));
            }
            break;
        }
    }
    // The result is always arranged as x, y, z, whatever the order. The middle angle lies in
    // -90..90 and the others in -180..180, so angles outside those ranges come back as an
    // equivalent set.
    return Vetor3(graus(a), graus(b), graus(c));
}

}  // namespace motor
