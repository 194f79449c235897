// Texto3D: rótulo de texto no mundo, desenhado com as fontes de motor/texto pelo atlas de glifos: um
// quad por glifo (e outro por baixo, do glifo dilatado, para o contorno), montados numa Malha com uma
// superfície por camada (contorno, depois letra) e por página do atlas. Cada superfície tem um
// MaterialPadrao com a página como textura e a cor no vértice; as opções do rótulo (billboard, faces,
// profundidade, prioridade, luz, alfa) viram campos desses materiais. Tamanho no mundo: `tamanho_pixel`
// metros por pixel da fonte; com `tamanho_fixo` o backend escala o nó para um pixel da fonte cobrir um
// pixel da imagem 3D em qualquer distância. A malha é refeita, sem GL, quando algum campo que a define
// muda. O atlas pode ser dividido entre rótulos (AtlasTexto3D); sem ele o rótulo cria um só seu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "motor/matematica/cor.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/textura.hpp"
#include "motor/texto/atlas_glifos.hpp"
#include "motor/texto/fonte.hpp"

namespace motor {

// Atlas de glifos dos rótulos 3D e uma Textura por página (a página copiada quando muda). As opções de
// amostragem valem para as páginas todas.
class AtlasTexto3D {
  public:
    static constexpr int LADO_PADRAO = 1024;
    explicit AtlasTexto3D(int lado_pagina = LADO_PADRAO) : _atlas(lado_pagina) {}

    AtlasGlifos& glifos() { return _atlas; }
    // Textura da página (criada na primeira vez); nullptr para um índice que não existe.
    std::shared_ptr<Textura> pagina(int indice);
    // Copia para as texturas as páginas que mudaram.
    void sincronizar();
    int contar_paginas() const { return _atlas.contar_paginas(); }

    // Sem mipmaps por padrão: o atlas deixa só 1 pixel entre os glifos, e os níveis menores misturam
    // glifos vizinhos (letras com pedaços de outras). Ligue só para texto sempre visto de perto.
    bool mipmaps = false;
    float anisotropia = 1.0f;

  private:
    AtlasGlifos _atlas;
    std::vector<std::shared_ptr<Textura>> _texturas;
    std::vector<uint64_t> _versoes;
};

enum class AlinhamentoH { ESQUERDA, CENTRO, DIREITA };
enum class AlinhamentoV { TOPO, CENTRO, BASE };

class Texto3D : public InstanciaGeometria {
  public:
    explicit Texto3D(std::string nome = "Texto3D");

    std::string texto;
    Fonte fonte;                   // sem face: nada é desenhado e a caixa é vazia
    float tamanho_fonte = 32.0f;   // pixels por em (o tamanho rasterizado)
    float tamanho_pixel = 0.005f;  // metros por pixel da fonte
    bool tamanho_fixo = false;     // true: um pixel da fonte = um pixel da tela, a qualquer distância
    Cor cor = BRANCO;
    float contorno = 0.0f;  // raio do contorno em pixels da fonte (0 = sem)
    Cor cor_contorno = PRETO;
    // O bloco fica à direita / centrado / à esquerda da origem, e as linhas se alinham nele.
    AlinhamentoH alinhamento = AlinhamentoH::CENTRO;
    AlinhamentoV alinhamento_vertical = AlinhamentoV::CENTRO;
    float largura = 0.0f;            // largura do bloco em pixels da fonte (0 = a da linha mais larga)
    bool quebra_automatica = false;  // quebra as linhas em `largura` (com largura > 0)
    float espacamento_linha = 0.0f;  // pixels somados à altura da linha (negativo aproxima)
    Vetor2 deslocamento{0.0f};       // pixels da fonte (x para a direita, y para cima)

    Billboard billboard = Billboard::DESLIGADO;
    bool duas_faces = false;
    bool sem_teste_profundidade = false;
    int prioridade_render = 0;
    bool sombreado = false;  // false: sem luz (a cor como está)
    // MISTURA_ALFA (padrão), TESOURA_ALFA, HASH_ALFA ou PRE_PASSE_PROFUNDIDADE; NENHUMA vale tesoura.
    Transparencia transparencia = Transparencia::MISTURA_ALFA;
    float limiar_alfa = 0.5f;

    // Atlas dividido entre rótulos; nullptr: um atlas próprio (páginas de 512) na primeira montagem.
    std::shared_ptr<AtlasTexto3D> atlas;

    // Malha do desenho (refeita se algo mudou). Vazia sem fonte ou sem texto visível.
    const Malha& malha_desenho() const;
    bool geometria_desenho(const Transformacao& global, GeometriaDesenho& saida) const override;
    // Linhas do último texto montado (quebras de '\n' e, com quebra automática, da largura).
    const std::vector<LinhaTexto>& linhas() const;
    // Tamanho do bloco em pixels da fonte (largura, altura) na última montagem.
    Vetor2 tamanho_bloco() const;
    // Força a próxima montagem (depois de limpar um atlas dividido, ou trocar a reserva da face).
    void refazer() { ++_geracao; }

  protected:
    Aabb _aabb_propria() const override;

  private:
    struct Assinatura {
        std::string texto;
        const Face* face = nullptr;
        int peso = 0;
        float tamanho_fonte = 0, tamanho_pixel = 0, contorno = 0, largura = 0, espacamento = 0;
        Cor cor, cor_contorno;
        AlinhamentoH ah = AlinhamentoH::CENTRO;
        AlinhamentoV av = AlinhamentoV::CENTRO;
        bool quebra = false;
        Vetor2 deslocamento{0};
        Billboard billboard = Billboard::DESLIGADO;
        bool duas_faces = false, sem_teste = false, sombreado = false;
        int prioridade = 0;
        Transparencia transparencia = Transparencia::MISTURA_ALFA;
        float limiar = 0;
        const AtlasTexto3D* atlas = nullptr;
        uint64_t geracao = 0;
        bool operator==(const Assinatura&) const = default;
    };
    Assinatura _assinatura() const;
    void _montar() const;

    AtlasTexto3D& _atlas_em_uso() const;

    mutable std::shared_ptr<AtlasTexto3D> _atlas_proprio;
    uint64_t _geracao = 0;
    mutable std::shared_ptr<Malha> _malha;
    mutable std::vector<LinhaTexto> _linhas;
    mutable Vetor2 _bloco{0};
    mutable Assinatura _feita;
    mutable bool _montada = false;
};

}  // namespace motor
