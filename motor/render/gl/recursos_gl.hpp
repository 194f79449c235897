// Objetos GL dos recursos da CPU (malhas, texturas, buffers de instâncias), criados na primeira vez que
// um quadro os usa e refeitos quando a versão do recurso muda. A chave é o id do recurso; o que não é
// usado por um tempo (o recurso morreu ou saiu de cena) é apagado por `coletar`.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "motor/render/gl/gl.hpp"
#include "motor/render/malha.hpp"
#include "motor/render/textura.hpp"

namespace motor::gl {

struct SuperficieGL {
    GLuint vao = 0, vbo = 0, ibo = 0, vbo_ossos = 0;
    GLsizei contagem = 0;
    GLenum modo = GL_TRIANGLES;
    bool indexada = false;
    bool tem_ossos = false;
    // Geração do buffer de instâncias ligado ao VAO agora (0 = atributos de instância constantes).
    // Não o nome GL: um nome de buffer apagado pode voltar para outro buffer.
    mutable uint64_t instancias_ligadas = 0;
};

struct MalhaGL {
    uint64_t versao = 0;
    uint64_t ultimo_quadro = 0;
    std::vector<SuperficieGL> superficies;
};

struct TexturaGL {
    GLuint id = 0;
    uint64_t versao = 0;
    uint64_t ultimo_quadro = 0;
    uint64_t bytes = 0;
    // Estado de amostragem aplicado (para só mexer quando muda).
    bool mipmaps = false, linear = true, repetir = true;
    float anisotropia = 1;
    std::weak_ptr<const Textura> dona;  // viva: só sai depois de QUADROS_TEXTURA_VIVA sem uso
};

// Instâncias: por instância 3 linhas da matriz 3×4 + dados livres + cor = 20 floats.
struct InstanciasGL {
    GLuint vbo = 0;
    uint64_t versao = 0;
    uint64_t ultimo_quadro = 0;
    size_t capacidade = 0;  // em instâncias
    uint64_t geracao = 0;   // único por buffer GL criado (chave do que o VAO tem ligado)
};

class RecursosGL {
  public:
    RecursosGL();
    ~RecursosGL();
    RecursosGL(const RecursosGL&) = delete;
    RecursosGL& operator=(const RecursosGL&) = delete;

    const MalhaGL& malha(const Malha& m, uint64_t quadro);
    // Textura ligada à unidade atual; 0 se a textura está vazia (use `branca()`).
    GLuint textura(const Textura& t, uint64_t quadro);
    GLuint branca() const { return _branca; }
    GLuint normal_plana() const { return _normal_plana; }
    // Buffer de instâncias com `dados` (20 floats por instância); sobe quando a versão muda.
    const InstanciasGL& instancias(uint64_t id, uint64_t versao, const std::vector<float>& dados,
                                   uint64_t quadro);

    // Apaga o que não foi usado nos últimos `quadros` quadros. Uma textura cuja Textura ainda vive (fora
    // da vista, como as placas atrás do jogador) fica até QUADROS_TEXTURA_VIVA sem uso: subir de novo uma
    // página de 1024² com mipmaps ao voltar custa um quadro travado.
    static constexpr uint64_t QUADROS_TEXTURA_VIVA = 1800;
    void coletar(uint64_t quadro_atual, uint64_t quadros = 120);
    uint64_t bytes_texturas() const { return _bytes_texturas; }
    size_t contar_texturas() const { return _texturas.size(); }
    size_t contar_malhas() const { return _malhas.size(); }
    // Totais desde a criação (o renderizador tira a diferença de cada quadro).
    uint64_t envios_malhas() const { return _envios_malhas; }
    uint64_t bytes_malhas() const { return _bytes_malhas; }

    // Aponta os atributos de instância (8..12) do VAO ligado (o de `s`) para `vbo`, ou desliga os arrays
    // (0); só mexe no VAO quando muda.
    static void ligar_instancias(const SuperficieGL& s, const InstanciasGL* instancias);

  private:
    void _subir(const Malha& m, MalhaGL& g);
    static void _apagar(MalhaGL& g);

    std::unordered_map<uint64_t, MalhaGL> _malhas;
    std::unordered_map<uint64_t, TexturaGL> _texturas;
    std::unordered_map<uint64_t, InstanciasGL> _instancias;
    GLuint _branca = 0, _normal_plana = 0;
    uint64_t _bytes_texturas = 0;
    uint64_t _envios_malhas = 0, _bytes_malhas = 0;
    uint64_t _geracoes = 0;
    bool _anisotropia = false;
    float _anisotropia_max = 1;
};

}  // namespace motor::gl
