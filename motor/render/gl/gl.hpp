// Único ponto de entrada do OpenGL no projeto (libepoxy). Só arquivos de motor/render/gl incluem isto.
// Tudo é escrito no subconjunto comum ao OpenGL 3.3 core e ao OpenGL ES 3.0.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace motor::gl {

// Texto dos erros pendentes do GL (vazio se nenhum), para diagnósticos e testes.
std::string erros_pendentes();

}  // namespace motor::gl
