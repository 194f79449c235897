// Renderizador: o backend GL de um contexto (criado com o contexto já corrente, por exemplo por uma
// Janela). A cada `desenhar` coleta o mundo da raiz, desenha primeiro os Viewports achados nele (cada
// um na sua textura), depois o passe de sombra, os opacos (ordenados por estado), o céu, os
// transparentes (de trás para a frente), o brilho e o pós-processo numa saída RGBA8; por cima, as
// listas 2D da interface. `apresentar` copia a saída para a janela. Este cabeçalho não expõe GL.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "motor/imagem/imagem.hpp"
#include "motor/matematica/cor.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/render/estatisticas.hpp"
#include "motor/render/uniformes.hpp"
#include "motor/render/viewport.hpp"

namespace motor {

struct ListaDesenho2D;
using ListasDesenho2D = std::vector<const ListaDesenho2D*>;

class Renderizador {
  public:
    struct Opcoes {
        // Raiz para achar assets/shaders/ quando o caminho relativo não existe na pasta atual
        // (vazio: a variável IDIDU_RAIZ, se houver).
        std::string raiz;
        // Desenhar com o preâmbulo do GLES 3.0 (para conferir o subconjunto num contexto desktop não serve:
        // o driver precisa aceitar "#version 300 es").
        bool gles = false;
    };

    // O contexto GL tem de estar corrente. nullptr (com o motivo) se o contexto não serve.
    static std::unique_ptr<Renderizador> criar(const Opcoes& opcoes, std::string* erro = nullptr);
    static std::unique_ptr<Renderizador> criar(std::string* erro = nullptr) { return criar(Opcoes{}, erro); }
    ~Renderizador();
    Renderizador(const Renderizador&) = delete;
    Renderizador& operator=(const Renderizador&) = delete;

    // Desenha um quadro do mundo de `raiz` numa saída de largura × altura (pixels). `tempo` alimenta o
    // TEMPO dos shaders. `interface`: listas 2D desenhadas por cima, em ordem de camada.
    void desenhar(const No* raiz, int largura, int altura, double tempo,
                  const ListasDesenho2D* interface = nullptr);
    // Copia a última saída para o framebuffer da janela (0), esticando para o tamanho dado.
    void apresentar(int largura_janela, int altura_janela);
    // Espera o GL terminar todo o trabalho pedido (medições).
    void terminar();

    // Vista da janela (MSAA, escala 3D). Viewports têm a sua.
    ConfigVista vista;
    // Cor de fundo quando o ambiente pede "cor limpa" (ou não há ambiente).
    Cor cor_limpa = Cor(0.3f, 0.3f, 0.3f, 1.0f);
    // Só para medidas: o quadro corre inteiro como sempre (coleta, ordem, séries instanciadas, envio de
    // uniformes, estados, buffers e texturas, listas 2D, estatísticas), mas os desenhos, as limpezas e as
    // cópias entre alvos não vão ao driver, que então não faz trabalho de vértice nem de pixel; a saída
    // fica como estava. Mede a CPU do quadro sem o driver (no llvmpipe o vértice roda dentro das
    // chamadas de desenho, e o uso de um alvo limpo espera os rasterizadores).
    bool medida_sem_driver = false;
    // Só para medidas: conta as invocações de fragmento do passe de cor em `estatisticas().fragmentos`
    // (espera o resultado no fim do quadro; sem a extensão fica zero).
    bool contar_fragmentos = false;

    // Estatísticas do último quadro da janela (os viewports guardam as suas).
    const EstatisticasQuadro& estatisticas() const;
    // Bytes estimados das texturas na GPU (imagens enviadas, não os alvos de desenho).
    uint64_t memoria_texturas() const;
    UniformesGlobais& globais();
    uint64_t quadro() const;

    // Saída do último quadro (linhas de cima para baixo).
    std::optional<Imagem> capturar_imagem() const;
    bool salvar_png(const std::string& caminho, std::string* erro = nullptr) const;

    std::string versao_gl() const;        // texto de GL_VERSION
    std::string renderizador_gl() const;  // texto de GL_RENDERER
    // Shaders que faltaram ou não compilaram até agora (avisados no console).
    size_t falhas_shader() const;
    const std::string& ultimo_erro_shader() const;

    struct Impl;

  private:
    explicit Renderizador(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _i;
};

}  // namespace motor
