// Tudo de matematica num include só, para quem usa vários tipos.
#pragma once

#include "motor/matematica/aabb.hpp"
#include "motor/matematica/cor.hpp"
#include "motor/matematica/euler.hpp"
#include "motor/matematica/retangulo.hpp"
#include "motor/matematica/transformacao.hpp"
#include "motor/matematica/vetores.hpp"
