// Alvo: criação dos framebuffers e resolução do MSAA.
#include "motor/render/gl/alvo.hpp"

#include <algorithm>
#include <cmath>

namespace motor::gl {

namespace {

// Creates and owns the framebuffers a world is drawn into, at three sizes: the scaled 3D scene, a
// quarter of that for the glow, and the plain output size for the final image and the interface.
// preparar has to run first, since it fixes the sizes that preparar_interface and resolver read.
// When a size or the sample count changes it deletes everything, interface included, and builds
// again; the generation counter then tells users that the old contents and ids are gone. The GL
// calls need the context current, in the destructor too.
GLuint textura_cor(int l, int a, GLenum interno, GLenum formato, GLenum tipo, GLint filtro) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(interno), l, a, 0, formato, tipo, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filtro);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtro);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

bool completo() {
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

Alvo::~Alvo() {
    _apagar();
}

// GL ignores the name 0 on delete, so this also works before the first build and for parts that
// were not made, such as _rb_cor without MSAA. Going back to 0 matters for the interface:
// preparar_interface takes a nonzero _fbo_interface as already built.
void Alvo::_apagar() {
    GLuint fbos[] = {_fbo_cena, _fbo_resolvido, _fbo_brilho[0], _fbo_brilho[1], _fbo_final, _fbo_interface};
    glDeleteFramebuffers(6, fbos);
    GLuint rbs[] = {_rb_cor, _rb_prof};
    glDeleteRenderbuffers(2, rbs);
    GLuint texs[] = {_tex_cena, _tex_resolvida, _tex_brilho[0], _tex_brilho[1], _tex_final, _tex_interface};
    glDeleteTextures(6, texs);
    _fbo_cena = _fbo_resolvido = _fbo_brilho[0] = _fbo_brilho[1] = _fbo_final = _fbo_interface = 0;
    _rb_cor = _rb_prof = 0;
    _tex_cena = _tex_resolvida = _tex_brilho[0] = _tex_brilho[1] = _tex_final = _tex_interface = 0;
    ++_geracao;
}

bool Alvo::preparar(int largura, int altura, float escala_3d, int msaa) {
    largura = std::max(largura, 1);
    altura = std::max(altura, 1);
    escala_3d = std::clamp(escala_3d, 0.1f, 2.0f);
    // Snapped down before the comparison below: 8 gives 4, 3 gives 2, 1 gives 0. Asking for 8
    // after 4 therefore rebuilds nothing.
    msaa = msaa >= 4 ? 4 : (msaa >= 2 ? 2 : 0);
    // Rounded to nearest, with a floor of one pixel: width 101 at scale 0.5 gives 51, and width 1
    // at scale 0.1 would give 0 but becomes 1.
    const int l3d = std::max(1, int(std::lround(float(largura) * escala_3d)));
    const int a3d = std::max(1, int(std::lround(float(altura) * escala_3d)));
    if (largura == _largura && altura == _altura && l3d == _l3d && a3d == _a3d && msaa == _msaa) return true;
    _apagar();
    _largura = largura, _altura = altura, _l3d = l3d, _a3d = a3d, _msaa = msaa;
    bool ok = true;

    glGenFramebuffers(1, &_fbo_cena);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo_cena);
    glGenRenderbuffers(1, &_rb_prof);
    glBindRenderbuffer(GL_RENDERBUFFER, _rb_prof);
    // Colour and depth must have the same sample count or the framebuffer is incomplete, so both
    // storages take msaa here and neither does in the other branch.
    if (msaa > 0) {
        glGenRenderbuffers(1, &_rb_cor);
        glBindRenderbuffer(GL_RENDERBUFFER, _rb_cor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaa, GL_RGBA16F, l3d, a3d);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _rb_cor);
        glBindRenderbuffer(GL_RENDERBUFFER, _rb_prof);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaa, GL_DEPTH_COMPONENT24, l3d, a3d);
    } else {
        // A cena é amostrada na ampliação: filtro linear.
        _tex_cena = textura_cor(l3d, a3d, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _tex_cena, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, _rb_prof);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, l3d, a3d);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _rb_prof);
    ok = ok && completo();

    if (msaa > 0) {
        glGenFramebuffers(1, &_fbo_resolvido);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo_resolvido);
        _tex_resolvida = textura_cor(l3d, a3d, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _tex_resolvida, 0);
        ok = ok && completo();
    }

    // Taken from the 3D size, not the output: a 960 x 540 scene gives 240 x 135. Integer division
    // can reach 0 on tiny scenes, hence the floor of 1.
    _lb = std::max(1, l3d / 4), _ab = std::max(1, a3d / 4);
    for (int i = 0; i < 2; ++i) {
        glGenFramebuffers(1, &_fbo_brilho[i]);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo_brilho[i]);
        _tex_brilho[i] = textura_cor(_lb, _ab, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _tex_brilho[i], 0);
        ok = ok && completo();
    }

    glGenFramebuffers(1, &_fbo_final);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo_final);
    _tex_final = textura_cor(largura, altura, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _tex_final, 0);
    ok = ok && completo();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

bool Alvo::preparar_interface() {
    if (_fbo_interface) return true;
    // Both sizes are 0 until preparar has run, so there is nothing to size the texture by.
    if (_largura <= 0 || _altura <= 0) return false;
    glGenFramebuffers(1, &_fbo_interface);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo_interface);
    _tex_interface = textura_cor(_largura, _altura, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _tex_interface, 0);
    const bool ok = completo();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void Alvo::resolver() const {
    // Without MSAA the scene was drawn straight into _tex_cena, which textura_cena returns. With
    // it, this must run after the scene is drawn and before that texture is sampled.
    if (_msaa <= 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo_cena);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _fbo_resolvido);
    // GL requires equal rectangles when the source is multisampled. Depth is not copied, as
    // _fbo_resolvido has no depth attachment.
    glBlitFramebuffer(0, 0, _l3d, _a3d, 0, 0, _l3d, _a3d, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace motor::gl
