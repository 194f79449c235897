// Programa GL: compilação com mensagens legíveis, atributos fixos, envio de uniformes.
#include "motor/render/gl/programa.hpp"

#include <glm/gtc/type_ptr.hpp>

#include <sstream>

namespace motor::gl {

// glGetError hands back one pending flag per call and clears it, so the loop runs until
// GL_NO_ERROR. An invalid enum, for example, adds "0x500 " to the text. Calling this consumes the
// errors: a second call right after reports only newer ones.
std::string erros_pendentes() {
    std::string r;
    // The cap of 16 keeps the loop finite if glGetError goes on returning an error, as can happen
    // without a usable context.
    for (int i = 0; i < 16; ++i) {
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        std::ostringstream s;
        s << "0x" << std::hex << e << ' ';
        r += s.str();
    }
    return r;
}

// The version directive must come first in a GLSL source, so this text has to precede the defines
// and the body. The stage define then picks which half of the shared source gets compiled.
std::string preambulo(Perfil perfil, bool fragmento) {
    std::string p = perfil == Perfil::CORE_330 ? "#version 330 core\n" : "#version 300 es\n";
    if (perfil == Perfil::ES_300) {
        // ES 3.0 gives fragment shaders no default float precision, and array and shadow samplers
        // have none in either stage; without these lines, declarations lacking a qualifier fail to
        // compile.
        p += "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
             "precision highp sampler2DArrayShadow;\nprecision highp sampler2DArray;\n";
    }
    p += fragmento ? "#define ESTAGIO_FRAGMENTO\n" : "#define ESTAGIO_VERTICE\n";
    return p;
}

namespace {

// Returns 0 on failure, with the shader already deleted, so the caller only cleans up what it made
// earlier. `erro` may be null and is left untouched on success.
GLuint compilar_estagio(GLenum tipo, const std::string& texto, std::string* erro) {
    const GLuint s = glCreateShader(tipo);
    const char* p = texto.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint n = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
        // The reported length includes the terminating NUL and can be 0, so at least one byte is
        // reserved; c_str() below then cuts the text at the first NUL.
        std::string log(size_t(n > 0 ? n : 1), '\0');
        glGetShaderInfoLog(s, n, nullptr, log.data());
        if (erro) *erro = std::string(tipo == GL_VERTEX_SHADER ? "vértice: " : "fragmento: ") + log.c_str();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// Builds both stages from the same body and returns null on any failure, with the GL objects
// created so far released. A non-empty `defines` must end in a newline, otherwise the #line
// directive is glued to its last line.
std::unique_ptr<Programa> Programa::compilar(Perfil perfil, std::string_view defines, std::string_view fonte,
                                             std::string* erro) {
    // A linha 1 do texto do arquivo vira a linha 1 das mensagens do compilador.
    const std::string corpo = std::string(defines) + "#line 1\n" + std::string(fonte);
    const GLuint v = compilar_estagio(GL_VERTEX_SHADER, preambulo(perfil, false) + corpo, erro);
    if (!v) return nullptr;
    const GLuint f = compilar_estagio(GL_FRAGMENT_SHADER, preambulo(perfil, true) + corpo, erro);
    if (!f) {
        glDeleteShader(v);
        return nullptr;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    // Posições fixas: o VAO de uma superfície serve a qualquer programa.
    const std::pair<GLuint, const char*> atributos[] = {
        {ATRIB_POSICAO, "a_posicao"}, {ATRIB_NORMAL, "a_normal"},         {ATRIB_UV, "a_uv"},
        {ATRIB_COR, "a_cor"},         {ATRIB_TANGENTE, "a_tangente"},     {ATRIB_OSSOS, "a_ossos"},
        {ATRIB_PESOS, "a_pesos"},     {ATRIB_INST_0, "a_inst_0"},         {ATRIB_INST_1, "a_inst_1"},
        {ATRIB_INST_2, "a_inst_2"},   {ATRIB_INST_DADOS, "a_inst_dados"}, {ATRIB_INST_COR, "a_inst_cor"},
    };
    // Locations take effect only at the next link, so this must stay before glLinkProgram. Names
    // that the shader doesn't declare are harmless.
    for (const auto& [l, n] : atributos) glBindAttribLocation(p, l, n);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here; GL frees it together with the program,
    // so both exits below need to delete just `p`.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint n = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &n);
        std::string log(size_t(n > 0 ? n : 1), '\0');
        glGetProgramInfoLog(p, n, nullptr, log.data());
        if (erro) *erro = "ligação: " + std::string(log.c_str());
        glDeleteProgram(p);
        return nullptr;
    }
    std::unique_ptr<Programa> r(new Programa());
    r->_id = p;
    return r;
}

Programa::~Programa() {
    if (_id) glDeleteProgram(_id);
}

// Misses are cached too: a −1 is stored like any other location, so GL is asked once per name. The
// cache stays valid because the program is linked only once, in compilar.
GLint Programa::local(const std::string& nome) {
    const auto it = _locais.find(nome);
    if (it != _locais.end()) return it->second;
    const GLint l = glGetUniformLocation(_id, nome.c_str());
    _locais.emplace(nome, l);
    return l;
}

void Programa::ligar_bloco(const char* nome, GLuint ponto) {
    const GLuint i = glGetUniformBlockIndex(_id, nome);
    if (i != GL_INVALID_INDEX) glUniformBlockBinding(_id, i, ponto);
}

// glUniform* writes to the program in use, so the one that `l` came from must be current. GL
// rejects a call whose type doesn't match the declared uniform, hence the choice by both the
// value's type and `tipo`.
void Programa::enviar(GLint l, std::string_view tipo, const ValorUniforme& valor) {
    if (l < 0) return;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
                // The conversion truncates: 2.7 sent to an int uniform arrives as 2.
                if (tipo == "int" || tipo == "bool")
                    glUniform1i(l, int(v));
                else
                    glUniform1f(l, v);
            } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool>) {
                if (tipo == "float")
                    glUniform1f(l, float(v));
                else
                    glUniform1i(l, int(v));
            } else if constexpr (std::is_same_v<T, Vetor2>) {
                glUniform2f(l, v.x, v.y);
            } else if constexpr (std::is_same_v<T, Vetor3>) {
                // A three-component value widened to vec4 gets w = 1, so (2, 3, 4) arrives as (2,
                // 3, 4, 1).
                if (tipo == "vec4")
                    glUniform4f(l, v.x, v.y, v.z, 1.0f);
                else
                    glUniform3f(l, v.x, v.y, v.z);
            } else if constexpr (std::is_same_v<T, Vetor4>) {
                if (tipo == "vec3")
                    glUniform3f(l, v.x, v.y, v.z);
                else
                    glUniform4f(l, v.x, v.y, v.z, v.w);
            } else if constexpr (std::is_same_v<T, Cor>) {
                if (tipo == "vec3")
                    glUniform3f(l, v.r, v.g, v.b);
                else
                    glUniform4f(l, v.r, v.g, v.b, v.a);
            } else if constexpr (std::is_same_v<T, Matriz3>) {
                // glm stores matrices by column, as GL expects, so no transpose is requested.
                glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(v));
            } else if constexpr (std::is_same_v<T, Matriz4>) {
                glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(v));
            } else {
                // Texturas são ligadas por quem chama (unidade como int).
            }
        },
        valor);
}

}  // namespace motor::gl
