// Oclusão na CPU: as caixas dos oclusores (sólidas por contrato: ficam dentro de paredes e rochas) são
// rasterizadas num buffer de profundidade pequeno, e uma caixa do mundo só é dada como oculta quando
// todo pixel que a projeção dela toca está coberto inteiro por um oclusor mais perto que o ponto mais perto
// dela. É conservador: um pixel conta como coberto só se os quatro cantos estão dentro da face, a face
// vale a profundidade do seu canto mais longe, e o que cruza o plano perto nunca oculta nem é oculto.
#pragma once

#include <vector>

#include "motor/matematica/aabb.hpp"
#include "motor/matematica/transformacao.hpp"

namespace motor {

class BufferOclusao {
  public:
    explicit BufferOclusao(int largura = 128, int altura = 72);

    // Esvazia e fixa a vista (projeção × visão, o plano perto da câmera).
    void comecar(const Matriz4& projecao_visao, float perto);
    // Oclusor: caixa de lados `tamanho` centrada na origem local, levada por `global`.
    void desenhar_caixa(const Transformacao& global, const Vetor3& tamanho);
    // Verdadeiro só se a caixa está toda atrás do que foi desenhado.
    bool oculta(const Aabb& caixa) const;
    bool vazio() const { return _vazio; }
    int largura() const { return _l; }
    int altura() const { return _a; }
    // Profundidade guardada no pixel (infinita onde nada cobre).
    float profundidade(int x, int y) const { return _prof[size_t(y * _l + x)]; }

  private:
    // Ponto na tela (pixels) e profundidade (w do recorte); falso se atrás do plano perto.
    bool _projetar(const Vetor3& p, Vetor2& tela, float& w) const;
    void _face(const Vetor2 (&v)[4], float profundidade);

    int _l, _a;
    Matriz4 _vp{1.0f};
    float _perto = 0.05f;
    std::vector<float> _prof;
    std::vector<int> _esq, _dir;  // por linha de cantos da face corrente, o intervalo dos de dentro
    // Por linha, o máximo de 2^k pixels seguidos, k = 1 … NIVEIS (feitos na primeira consulta que precisa
    // deles depois de desenhar): a consulta lê dois valores por linha.
    static constexpr int NIVEIS = 4;
    mutable std::vector<std::vector<float>> _niveis;
    mutable int _niveis_prontos = 0;  // os níveis 1..n em dia com o buffer
    bool _vazio = true;
    void _fazer_niveis(int ate) const;
    bool _tudo_mais_perto(int x0, int x1, int y0, int y1, float perto) const;
};

}  // namespace motor
