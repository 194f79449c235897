// RecursosGL: envio de malhas (vértices intercalados), texturas e instâncias; coleta do que sobrou.
#include "motor/render/gl/recursos_gl.hpp"

#include "motor/render/gl/programa.hpp"

#include <algorithm>
#include <cstring>

namespace motor::gl {

namespace {

// Vértice intercalado: posição, normal, UV (floats) e cor (4 bytes normalizados) = 36 bytes.
struct VerticeGL {
    // _subir repeats this layout as literal byte offsets: 0, 12, 24 and 32. Reordering or resizing
    // a field means changing them as well.
    float p[3];
    float n[3];
    float uv[2];
    uint8_t cor[4];
};

// Pele: índices e pesos num segundo buffer, só quando há ossos.
struct OssoGL {
    // Four 16-bit indices take 8 bytes, which is the offset _subir gives for the weights; the
    // whole entry is 24 bytes.
    uint16_t ossos[4];
    float pesos[4];
};

// Clamps before scaling because a value such as 1.2 would give 306, which doesn't fit in a byte.
// The added 0.5 rounds to nearest: 0.25 becomes 64.25 and is stored as 64.
uint8_t byte_de(float v) {
    const float l = v < 0 ? 0 : (v > 1 ? 1 : v);
    return uint8_t(l * 255.0f + 0.5f);
}

GLuint textura_1x1(const uint8_t rgba[4]) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
}

}  // namespace

// Needs a current GL context, since it creates textures and queries extensions at once. The
// anisotropy limit is read only when an extension provides it; textura skips that parameter
// otherwise.
RecursosGL::RecursosGL() {
    const uint8_t branco[4] = {255, 255, 255, 255};
    const uint8_t normal[4] = {128, 128, 255, 255};
    _branca = textura_1x1(branco);
    _normal_plana = textura_1x1(normal);
    _anisotropia = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                   epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    if (_anisotropia) glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &_anisotropia_max);
}

// The context that owns these objects must still be current here, as every cached object is
// deleted through GL.
RecursosGL::~RecursosGL() {
    for (auto& [id, g] : _malhas) _apagar(g);
    for (auto& [id, t] : _texturas) glDeleteTextures(1, &t.id);
    for (auto& [id, i] : _instancias) glDeleteBuffers(1, &i.vbo);
    glDeleteTextures(1, &_branca);
    glDeleteTextures(1, &_normal_plana);
}

void RecursosGL::_apagar(MalhaGL& g) {
    for (auto& s : g.superficies) {
        glDeleteVertexArrays(1, &s.vao);
        glDeleteBuffers(1, &s.vbo);
        if (s.ibo) glDeleteBuffers(1, &s.ibo);
        if (s.vbo_ossos) glDeleteBuffers(1, &s.vbo_ossos);
    }
    g.superficies.clear();
}

// Rebuilds every surface from scratch, so the old VAOs and buffers go first. Each VAO records its
// attribute layout and index buffer, leaving the drawing code to bind just the VAO.
void RecursosGL::_subir(const Malha& m, MalhaGL& g) {
    _apagar(g);
    ++_envios_malhas;
    for (size_t i = 0; i < m.contar_superficies(); ++i) {
        const ArraysSuperficie& a = m.arrays(i);
        SuperficieGL s;
        const size_t n = a.posicoes.size();
        std::vector<VerticeGL> v(n);
        for (size_t k = 0; k < n; ++k) {
            VerticeGL& x = v[k];
            std::memcpy(x.p, &a.posicoes[k], sizeof(x.p));
            // Missing streams get defaults, here an upward normal, then zero UV and white. A
            // stream that isn't empty must have at least one entry per position, because it is
            // indexed by the same `k`.
            const Vetor3 nn = a.normais.empty() ? Vetor3(0, 1, 0) : a.normais[k];
            std::memcpy(x.n, &nn, sizeof(x.n));
            const Vetor2 uv = a.uvs.empty() ? Vetor2(0) : a.uvs[k];
            std::memcpy(x.uv, &uv, sizeof(x.uv));
            const Cor c = a.cores.empty() ? BRANCO : a.cores[k];
            x.cor[0] = byte_de(c.r), x.cor[1] = byte_de(c.g), x.cor[2] = byte_de(c.b),
            x.cor[3] = byte_de(c.a);
        }
        glGenVertexArrays(1, &s.vao);
        glBindVertexArray(s.vao);
        glGenBuffers(1, &s.vbo);
        // glVertexAttribPointer captures whichever buffer is bound to GL_ARRAY_BUFFER at the time
        // of the call. This bind must therefore precede the pointers below, and binding the bone
        // buffer later doesn't disturb them.
        glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(VerticeGL)), v.data(), GL_STATIC_DRAW);
        _bytes_malhas += v.size() * sizeof(VerticeGL);
        const GLsizei passo = sizeof(VerticeGL);
        glEnableVertexAttribArray(ATRIB_POSICAO);
        glVertexAttribPointer(ATRIB_POSICAO, 3, GL_FLOAT, GL_FALSE, passo, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(ATRIB_NORMAL);
        glVertexAttribPointer(ATRIB_NORMAL, 3, GL_FLOAT, GL_FALSE, passo, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(ATRIB_UV);
        glVertexAttribPointer(ATRIB_UV, 2, GL_FLOAT, GL_FALSE, passo, reinterpret_cast<void*>(24));
        glEnableVertexAttribArray(ATRIB_COR);
        // GL_TRUE normalises the bytes, so a stored 255 reaches the shader as 1.0.
        glVertexAttribPointer(ATRIB_COR, 4, GL_UNSIGNED_BYTE, GL_TRUE, passo, reinterpret_cast<void*>(32));
        if (!a.ossos.empty()) {
            std::vector<OssoGL> o(n);
            for (size_t k = 0; k < n; ++k) {
                std::memcpy(o[k].ossos, &a.ossos[k], sizeof(o[k].ossos));
                std::memcpy(o[k].pesos, &a.pesos[k], sizeof(o[k].pesos));
            }
            glGenBuffers(1, &s.vbo_ossos);
            glBindBuffer(GL_ARRAY_BUFFER, s.vbo_ossos);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(o.size() * sizeof(OssoGL)), o.data(), GL_STATIC_DRAW);
            _bytes_malhas += o.size() * sizeof(OssoGL);
            glEnableVertexAttribArray(ATRIB_OSSOS);
            // Indices aren't normalised and go through the float variant of the call: bone 7
            // reaches the shader as 7.0, so the attribute there must be a float vector.
            glVertexAttribPointer(ATRIB_OSSOS, 4, GL_UNSIGNED_SHORT, GL_FALSE, sizeof(OssoGL),
                                  reinterpret_cast<void*>(0));
            glEnableVertexAttribArray(ATRIB_PESOS);
            glVertexAttribPointer(ATRIB_PESOS, 4, GL_FLOAT, GL_FALSE, sizeof(OssoGL),
                                  reinterpret_cast<void*>(8));
            s.tem_ossos = true;
        }
        if (!a.indices.empty()) {
            glGenBuffers(1, &s.ibo);
            // The index buffer binding belongs to the VAO, so it has to be made while `s.vao` is
            // bound.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(a.indices.size() * sizeof(uint32_t)),
                         a.indices.data(), GL_STATIC_DRAW);
            _bytes_malhas += a.indices.size() * sizeof(uint32_t);
            s.indexada = true;
            s.contagem = GLsizei(a.indices.size());
        } else {
            s.contagem = GLsizei(n);
        }
        switch (m.primitiva(i)) {
            case Primitiva::TRIANGULOS:
                s.modo = GL_TRIANGLES;
                break;
            case Primitiva::LINHAS:
                s.modo = GL_LINES;
                break;
            case Primitiva::PONTOS:
                s.modo = GL_POINTS;
                break;
        }
        // Unbinding keeps later index buffer binds from changing the VAO just built.
        glBindVertexArray(0);
        g.superficies.push_back(s);
    }
    g.versao = m.versao();
}

// Uploads only when the stored version differs from the mesh's, and marks the entry as used in
// this frame so that coletar keeps it. The reference points into the cache; don't hold it across a
// call to coletar that may erase the entry.
const MalhaGL& RecursosGL::malha(const Malha& m, uint64_t quadro) {
    MalhaGL& g = _malhas[m.id()];
    if (g.versao != m.versao()) _subir(m, g);
    g.ultimo_quadro = quadro;
    return g;
}

// Leaves the texture bound to GL_TEXTURE_2D on the active unit, so the caller must select the unit
// first. An empty image returns 0 before any bind, leaving the previous binding in place and the
// cache untouched.
GLuint RecursosGL::textura(const Textura& t, uint64_t quadro) {
    if (t.imagem().vazia()) return 0;
    TexturaGL& g = _texturas[t.id()];
    g.ultimo_quadro = quadro;
    if (g.versao != t.versao()) {
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        // RGBA rows are always a multiple of 4 bytes, so this alignment adds no padding whatever
        // the width.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.largura(), t.altura(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.imagem().dados());
        // The old size leaves the total before `g.bytes` is overwritten, so a re-upload replaces
        // its share instead of adding to it.
        _bytes_texturas -= g.bytes;
        g.bytes = t.bytes_estimados();
        _bytes_texturas += g.bytes;
        g.versao = t.versao();
        // A weak reference lets coletar notice that the texture is gone without keeping it alive.
        g.dona = t.weak_from_this();
        // Força aplicar o estado abaixo, que também gera os mipmaps (uma vez só por envio).
        g.mipmaps = !t.mipmaps;
    } else {
        glBindTexture(GL_TEXTURE_2D, g.id);
    }
    // Sampling state lives in the GL texture object, so it is sent again only when a setting
    // differs from the last one applied.
    if (g.mipmaps != t.mipmaps || g.linear != t.filtro_linear || g.repetir != t.repetir ||
        g.anisotropia != t.anisotropia) {
        // Mipmaps pedidos depois do envio: gera agora.
        if (t.mipmaps && !g.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        const GLint mag = t.filtro_linear ? GL_LINEAR : GL_NEAREST;
        // A mipmap filter is chosen only when mipmaps were requested; a texture lacking its lower
        // levels would be incomplete under such a filter.
        const GLint min =
            t.mipmaps ? (t.filtro_linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        const GLint w = t.repetir ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
        if (_anisotropia) {
            // GL rejects values below 1, and the upper bound is the driver's limit: with a maximum
            // of 16, a request for 32 becomes 16.
            const float a =
                t.anisotropia < 1 ? 1 : (t.anisotropia > _anisotropia_max ? _anisotropia_max : t.anisotropia);
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, a);
        }
        g.mipmaps = t.mipmaps, g.linear = t.filtro_linear, g.repetir = t.repetir,
        g.anisotropia = t.anisotropia;
    }
    return g.id;
}

// Each instance takes 20 floats, five vec4 attributes, so 60 floats make 3 instances. The buffer
// is left bound to GL_ARRAY_BUFFER, and data is sent only when `versao` changes.
const InstanciasGL& RecursosGL::instancias(uint64_t id, uint64_t versao, const std::vector<float>& dados,
                                           uint64_t quadro) {
    InstanciasGL& g = _instancias[id];
    g.ultimo_quadro = quadro;
    if (!g.vbo) {
        glGenBuffers(1, &g.vbo);
        // GL may reuse the name of a deleted buffer, so the name can't tell a new buffer from an
        // old one. The generation number can, and ligar_instancias compares that.
        g.geracao = ++_geracoes;
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    if (g.versao != versao) {
        const size_t n = dados.size() / 20;
        // Reallocates to grow, or to shrink once under a quarter is used: with capacity 100, 24
        // instances reallocate while 25 reuse the storage. The buffer name survives reallocation,
        // so VAOs pointing at it stay valid and the generation doesn't change.
        if (n > g.capacidade || n < g.capacidade / 4) {
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(dados.size() * sizeof(float)), dados.data(),
                         GL_DYNAMIC_DRAW);
            g.capacidade = n;
        } else if (!dados.empty()) {
            glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(dados.size() * sizeof(float)), dados.data());
        }
        g.versao = versao;
    }
    return g;
}

// Changes the VAO currently bound, which must be that of `s`. Generation 0 stands for no
// instances, and the last one applied is remembered per surface, so repeated draws with the same
// buffer cost no GL calls.
void RecursosGL::ligar_instancias(const SuperficieGL& s, const InstanciasGL* inst) {
    const uint64_t g = inst ? inst->geracao : 0;
    if (s.instancias_ligadas == g) return;
    s.instancias_ligadas = g;
    const GLuint locais[5] = {ATRIB_INST_0, ATRIB_INST_1, ATRIB_INST_2, ATRIB_INST_DADOS, ATRIB_INST_COR};
    if (!inst) {
        // Disabled arrays make the shader read the constant attribute value, so a plain draw no
        // longer fetches from an instance buffer.
        for (GLuint l : locais) glDisableVertexAttribArray(l);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, inst->vbo);
    for (GLuint k = 0; k < 5; ++k) {
        glEnableVertexAttribArray(locais[k]);
        // The stride is 80 bytes and each attribute starts 16 after the previous one, so `k` = 3
        // reads from byte 48.
        glVertexAttribPointer(locais[k], 4, GL_FLOAT, GL_FALSE, 20 * sizeof(float),
                              reinterpret_cast<void*>(uintptr_t(k * 4 * sizeof(float))));
        // Divisor 1 advances the attribute once per instance rather than once per vertex.
        glVertexAttribDivisor(locais[k], 1);
    }
}

// `agora` must use the same frame count as the `quadro` passed to the getters and not lag behind
// it, since the subtraction is unsigned. With `agora` 100 and `quadros` 60, an entry last used in
// frame 40 stays and one from frame 39 goes.
void RecursosGL::coletar(uint64_t agora, uint64_t quadros) {
    for (auto it = _malhas.begin(); it != _malhas.end();) {
        if (agora - it->second.ultimo_quadro > quadros) {
            _apagar(it->second);
            it = _malhas.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _texturas.begin(); it != _texturas.end();) {
        const uint64_t parada = agora - it->second.ultimo_quadro;
        // A texture whose owner is gone leaves after `quadros` idle frames. One still alive gets
        // the longer of the two limits, which avoids repeated uploads when it drops out of use
        // briefly; if it is requested after removal, textura uploads it again.
        if (parada > quadros &&
            (it->second.dona.expired() || parada > std::max(quadros, QUADROS_TEXTURA_VIVA))) {
            glDeleteTextures(1, &it->second.id);
            _bytes_texturas -= it->second.bytes;
            it = _texturas.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _instancias.begin(); it != _instancias.end();) {
        if (agora - it->second.ultimo_quadro > quadros) {
            glDeleteBuffers(1, &it->second.vbo);
            it = _instancias.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace motor::gl
