// Viewport: alvo fora da tela com mundo próprio. Os nós 3D abaixo dele formam outro mundo (câmera,
// luzes, ambiente próprios) desenhado na sua textura de cor, que a interface pode mostrar. Pode ter
// fundo transparente e ser desenhado sempre, uma vez (depois volta a NUNCA) ou nunca. A entrada da
// árvore não desce ao mundo de dentro; chega só pelo que lhe encaminham (Arvore::despachar_no_mundo).
#pragma once

#include <memory>

#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/render/estatisticas.hpp"
#include "motor/render/textura.hpp"

namespace motor {

class Camera3D;

// Opções de vista, comuns à janela e aos viewports.
struct ConfigVista {
    int msaa = 0;             // 0, 2 ou 4
    float escala_3d = 1.0f;   // resolução do 3D relativa ao alvo, ampliada bilinear
    float limiar_lod = 1.0f;  // guardado para níveis de detalhe de malhas
};

class Viewport : public No {
  public:
    enum class Atualizacao { SEMPRE, UMA_VEZ, NUNCA };

    explicit Viewport(std::string nome = "Viewport", Vetor2i tamanho = Vetor2i(512, 512));

    Vetor2i tamanho() const { return _tamanho; }
    void definir_tamanho(Vetor2i t);

    bool fundo_transparente = false;
    Atualizacao atualizacao = Atualizacao::SEMPRE;
    ConfigVista vista;

    // Textura que mostra o último desenho deste viewport.
    const std::shared_ptr<Textura>& textura() const { return _textura; }
    uint64_t id() const { return _id; }

    // Câmera em uso no mundo deste viewport (a marcada como atual, senão a primeira achada).
    Camera3D* camera() const;

    const EstatisticasQuadro& estatisticas() const { return _estatisticas; }
    // Chamado pelo backend depois de desenhar; UMA_VEZ vira NUNCA aqui.
    void registrar_desenho(const EstatisticasQuadro& e);
    uint64_t desenhos() const { return _desenhos; }

  protected:
    // O mundo de dentro não recebe a entrada da árvore: quem mostra o viewport a encaminha
    // (ConteinerViewport), já nos pixels dele.
    bool _entrada_isolada() const override { return true; }

  private:
    Vetor2i _tamanho;
    uint64_t _id;
    std::shared_ptr<Textura> _textura;
    EstatisticasQuadro _estatisticas;
    uint64_t _desenhos = 0;
};

// Câmera atual do mundo que começa em `raiz` (sem descer em outros viewports).
Camera3D* camera_do_mundo(const No* raiz);

}  // namespace motor
