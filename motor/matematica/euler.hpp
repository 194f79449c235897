// Ângulos de Euler em graus <-> bases de rotação.
// Regra do projeto: giro = giro em y × giro em x × giro em z (guinada, depois arfagem em torno do x
// já girado, depois rolagem em torno do z já girado). É a ordem intrínseca "YXZ", também a padrão
// de `base_de_euler`. As outras ordens existem para ler dados que venham em outra convenção.
#pragma once

#include "motor/matematica/vetores.hpp"

namespace motor {

// Ordem intrínseca: as letras dizem o produto da esquerda para a direita (YXZ = Ry · Rx · Rz).
enum class OrdemEuler { XYZ, XZY, YXZ, YZX, ZXY, ZYX };

// Base do giro (x, y, z) em graus pela regra do projeto (Ry · Rx · Rz).
Matriz3 base_de_euler_graus(const Vetor3& graus);
// Mesma coisa em qualquer ordem, ângulos em radianos.
Matriz3 base_de_euler(const Vetor3& radianos, OrdemEuler ordem = OrdemEuler::YXZ);
Quaternio quaternio_de_euler_graus(const Vetor3& graus, OrdemEuler ordem = OrdemEuler::YXZ);

// Ângulos (graus) que reconstroem a base de rotação dada na ordem pedida. A base deve ser ortonormal;
// perto do travamento (arfagem ±90° em YXZ) a rolagem vai para zero e a guinada leva o resto.
Vetor3 euler_graus_de_base(const Matriz3& base, OrdemEuler ordem = OrdemEuler::YXZ);

// Giros elementares (radianos), usados por quem compõe à mão.
Matriz3 giro_x(float radianos);
Matriz3 giro_y(float radianos);
Matriz3 giro_z(float radianos);

}  // namespace motor
