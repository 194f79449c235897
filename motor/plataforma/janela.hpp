// Janela do sistema com contexto OpenGL 3.3 core (SDL2; a versão é conferida pelo renderizador).
// Com SDL_VIDEODRIVER=offscreen não há tela: o SDL cria o contexto sobre EGL (Mesa llvmpipe),
// que é o que os testes e a captura usam. Este cabeçalho não expõe tipos do SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace motor {

struct ConfigJanela {
    std::string titulo = "d Ididu 3D";
    int largura = 1280;
    int altura = 720;
    bool visivel = true;
    bool alta_dpi = true;
    int msaa = 0;  // amostras do framebuffer padrão (0 = sem)
    bool redimensionavel = true;
    bool vsync = true;
    // Força o driver offscreen (captura, ferramentas): sem tela mesmo com uma disponível. Só vale
    // se o vídeo do SDL ainda não foi iniciado.
    bool sem_tela = false;
};

class Janela {
  public:
    static constexpr const char* NOME_SERVICO = "Janela";
    // Cria a janela e deixa o contexto GL 3.3 core corrente. nullptr (e o motivo em *erro) na falha.
    static std::unique_ptr<Janela> criar(const ConfigJanela& config, std::string* erro = nullptr);
    ~Janela();
    Janela(const Janela&) = delete;
    Janela& operator=(const Janela&) = delete;

    // Tamanho da área desenhável em pixels (o que o GL vê; posições de eventos usam esta escala).
    int largura() const;
    int altura() const;
    // Tamanho da janela em coordenadas do sistema (pontos); difere dos pixels em telas de alta densidade.
    int largura_pontos() const;
    int altura_pontos() const;
    float escala_dpi() const;  // pixels por ponto (1 sem alta densidade)
    // Aumenta a cada mudança de tamanho vista; quem guarda o valor sabe quando refazer buffers.
    uint64_t versao_tamanho() const { return _versao_tamanho; }

    bool sem_tela() const { return _sem_tela; }  // driver offscreen/dummy: nada aparece na tela

    void trocar_buffers();
    void definir_titulo(const std::string& titulo);

    bool fechamento_pedido() const { return _fechamento_pedido; }
    void pedir_fechamento() { _fechamento_pedido = true; }

    // Identificador da janela no SDL (para casar eventos), e o ponteiro opaco para o código da plataforma.
    uint32_t id() const { return _id; }
    void* nativa() const { return _janela; }

    // Chamado pela bomba de eventos quando o sistema avisa de novo tamanho.
    void atualizar_tamanho();

  private:
    Janela() = default;

    void* _janela = nullptr;    // SDL_Window*
    void* _contexto = nullptr;  // SDL_GLContext
    uint32_t _id = 0;
    int _largura = 0, _altura = 0, _largura_pontos = 0, _altura_pontos = 0;
    uint64_t _versao_tamanho = 0;
    bool _sem_tela = false;
    bool _fechamento_pedido = false;
};

}  // namespace motor
