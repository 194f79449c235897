// Alvos de desenho de um mundo: cena 3D em HDR (RGBA16F, com MSAA opcional, no tamanho × escala 3D),
// a versão resolvida, as texturas do brilho (1/4 do tamanho) e a saída final RGBA8 no tamanho pedido,
// que é o que a janela mostra, a captura lê e a interface usa como textura de um Viewport. A da janela
// guarda também a interface já desenhada (RGBA8, cor multiplicada pelo alfa), que o pós-processo põe por
// cima da cena.
#pragma once

#include "motor/render/gl/gl.hpp"

namespace motor::gl {

class Alvo {
  public:
    Alvo() = default;
    ~Alvo();
    Alvo(const Alvo&) = delete;
    Alvo& operator=(const Alvo&) = delete;

    // Refaz o que mudou de tamanho/amostras. Devolve false se algum framebuffer ficou incompleto.
    bool preparar(int largura, int altura, float escala_3d, int msaa);

    int largura() const { return _largura; }
    int altura() const { return _altura; }
    int largura_3d() const { return _l3d; }
    int altura_3d() const { return _a3d; }
    int msaa() const { return _msaa; }

    GLuint fbo_cena() const { return _fbo_cena; }
    // Copia o MSAA para a textura resolvida (nada se não há MSAA).
    void resolver() const;
    GLuint textura_cena() const { return _msaa > 0 ? _tex_resolvida : _tex_cena; }
    GLuint fbo_brilho(int i) const { return _fbo_brilho[i]; }
    GLuint textura_brilho(int i) const { return _tex_brilho[i]; }
    int largura_brilho() const { return _lb; }
    int altura_brilho() const { return _ab; }
    GLuint fbo_final() const { return _fbo_final; }
    GLuint textura_final() const { return _tex_final; }
    // Alvo da interface no tamanho da saída, criado no primeiro pedido (false se ficou incompleto).
    bool preparar_interface();
    GLuint fbo_interface() const { return _fbo_interface; }
    GLuint textura_interface() const { return _tex_interface; }
    // Muda a cada vez que os alvos são refeitos (o que estava desenhado neles se perdeu).
    uint64_t geracao() const { return _geracao; }

  private:
    void _apagar();

    int _largura = 0, _altura = 0, _l3d = 0, _a3d = 0, _msaa = -1, _lb = 0, _ab = 0;
    GLuint _fbo_cena = 0, _rb_cor = 0, _rb_prof = 0, _tex_cena = 0;
    GLuint _fbo_resolvido = 0, _tex_resolvida = 0;
    GLuint _fbo_brilho[2] = {0, 0}, _tex_brilho[2] = {0, 0};
    GLuint _fbo_final = 0, _tex_final = 0;
    GLuint _fbo_interface = 0, _tex_interface = 0;
    uint64_t _geracao = 0;
};

}  // namespace motor::gl
