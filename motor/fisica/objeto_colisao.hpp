// ObjetoColisao: base dos nós físicos (CorpoEstatico, CorpoPersonagem, Area). É um No3D: a posição no
// mundo físico é a transformação global do nó, e um pai 3D que se move leva o corpo junto (o mundo
// segue as transformações a cada passo de física). Guarda uma lista de formas com transformações
// locais, a camada de colisão (onde o objeto está) e a máscara (o que ele detecta ou contra o que
// colide), de 20 bits. Só está no mundo físico enquanto está na árvore.
// Regra de detecção: A detecta/colide com B quando (A.mascara & B.camada) != 0. Camada 0: ninguém o vê.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "motor/fisica/forma.hpp"
#include "motor/matematica/transformacao.hpp"
#include "motor/render/no3d.hpp"

namespace motor {

class MundoFisico;

namespace detalhe {
struct EstadoObjeto;  // instâncias Bullet do objeto (interno_bullet.hpp)
}

inline constexpr uint32_t TODAS_CAMADAS_COLISAO = 0xFFFFFu;  // 20 camadas

class ObjetoColisao : public No3D {
  public:
    ~ObjetoColisao() override;

    // --- formas ---
    // Acrescenta uma forma com a sua transformação no espaço do objeto; devolve o índice dela.
    // Uma forma nula é aceita e não colide (reserva o índice).
    int adicionar_forma(std::shared_ptr<const Forma> forma, const Transformacao& local = {});
    void definir_forma(int indice, std::shared_ptr<const Forma> forma);
    void definir_transformacao_forma(int indice, const Transformacao& local);
    // Desativada, a forma sai do mundo (não colide, não é atingida, não é detectada) mas fica na lista.
    void definir_forma_desativada(int indice, bool desativada);
    // Tira a forma; as seguintes descem um índice.
    void remover_forma(int indice);
    void limpar_formas();
    int contar_formas() const { return static_cast<int>(_formas.size()); }
    // nullptr fora do intervalo.
    std::shared_ptr<const Forma> forma(int indice) const;
    Transformacao transformacao_forma(int indice) const;
    bool forma_desativada(int indice) const;

    // --- camadas ---
    uint32_t camada_colisao() const { return _camada; }
    void definir_camada_colisao(uint32_t camada) { _camada = camada & TODAS_CAMADAS_COLISAO; }
    uint32_t mascara_colisao() const { return _mascara; }
    void definir_mascara_colisao(uint32_t mascara) { _mascara = mascara & TODAS_CAMADAS_COLISAO; }
    // Bit `i` (0..19) da camada ou da máscara.
    void definir_bit_camada(int i, bool ligado);
    void definir_bit_mascara(int i, bool ligado);

    // Mundo em que está registrado (nullptr fora da árvore ou sem mundo).
    MundoFisico* mundo() const { return _mundo; }
    virtual bool e_area() const { return false; }

  protected:
    explicit ObjetoColisao(std::string nome);

  private:
    friend class MundoFisico;
    friend class CorpoPersonagem;

    struct EntradaForma {
        std::shared_ptr<const Forma> forma;
        Transformacao local;
        bool desativada = false;
    };

    // Registro no mundo ao entrar e ao sair da árvore (ganchos internos do nó: uma classe derivada
    // que sobrescreve _entrar_arvore não precisa lembrar de chamar a base).
    void _interno_entrou() override;
    void _interno_saindo() override;
    // Refaz as instâncias Bullet depois de uma mudança na lista de formas.
    void _formas_mudaram();

    std::vector<EntradaForma> _formas;
    uint32_t _camada = 1;
    uint32_t _mascara = 1;
    MundoFisico* _mundo = nullptr;
    size_t _indice_mundo = 0;  // posição na lista do mundo
    std::unique_ptr<detalhe::EstadoObjeto> _bt;
};

// Corpo que não se move por física: chão, paredes, objetos, colisores de personagens parados.
// Pode ser movido pelo nó (ou por um pai 3D); o mundo o acompanha no passo seguinte.
class CorpoEstatico : public ObjetoColisao {
  public:
    explicit CorpoEstatico(std::string nome = "CorpoEstatico") : ObjetoColisao(std::move(nome)) {}
};

}  // namespace motor
