// Textura do lado da CPU: uma Imagem RGBA8 (alfa direto) e as opções de amostragem. Não precisa de GL:
// o backend (render/gl) sobe a imagem quando a textura é usada num quadro e sobe de novo quando a
// versão muda. Uma textura também pode ser a saída de cor de um Viewport (ver `de_viewport`): aí não
// tem imagem na CPU e o backend liga a cor que o viewport desenhou.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "motor/imagem/imagem.hpp"

namespace motor {

// Sempre criada num shared_ptr: o backend guarda um weak_ptr para saber se ela ainda vive.
class Textura : public std::enable_shared_from_this<Textura> {
  public:
    // Opções lidas pelo backend a cada uso (mudar não exige nova versão).
    bool mipmaps = true;
    bool filtro_linear = true;
    bool repetir = true;
    // Filtro anisotrópico (1 = desligado); o backend limita ao que o driver aceita.
    float anisotropia = 1.0f;

    static std::shared_ptr<Textura> de_imagem(Imagem imagem, bool mipmaps = true);
    // Textura que mostra a cor do viewport de identificador `id_viewport` (criada pelo próprio Viewport).
    static std::shared_ptr<Textura> de_viewport(uint64_t id_viewport, int largura, int altura);

    Textura(const Textura&) = delete;
    Textura& operator=(const Textura&) = delete;

    // Identificador único no processo (nunca reaproveitado).
    uint64_t id() const { return _id; }
    // Muda a cada `atualizar` / `marcar_alterada`: o backend compara com a versão que subiu.
    uint64_t versao() const { return _versao; }
    int largura() const { return _largura; }
    int altura() const { return _altura; }

    const Imagem& imagem() const { return _imagem; }
    // Para editar a imagem no lugar; chame `marcar_alterada` depois.
    Imagem& imagem_editavel() { return _imagem; }
    void atualizar(Imagem imagem);
    void marcar_alterada() { ++_versao; }

    // Arquivo de origem, quando veio de um (vazio para texturas geradas). A fusão de malhas usa.
    const std::string& caminho() const { return _caminho; }
    void definir_caminho(std::string caminho) { _caminho = std::move(caminho); }

    bool eh_viewport() const { return _id_viewport != 0; }
    uint64_t id_viewport() const { return _id_viewport; }
    // O viewport avisa quando muda de tamanho.
    void definir_tamanho_viewport(int largura, int altura);

    // Bytes que a textura ocupa na GPU (com a cadeia de mipmaps), para as estatísticas.
    uint64_t bytes_estimados() const;

  private:
    Textura();

    uint64_t _id = 0;
    uint64_t _versao = 1;
    int _largura = 0, _altura = 0;
    Imagem _imagem;
    std::string _caminho;
    uint64_t _id_viewport = 0;
};

}  // namespace motor
