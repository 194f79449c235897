// NPCs clicáveis e o seletor de NPC: `tornar_clicavel` dá a um NPC a área de clique (camada 64) e os
// metadados `s1_servico`, `s1_nome`, `s1_papel`; o seletor (um por cena, `SelecaoDeNpc`) acha o NPC sob
// um ponto da tela por um raio da câmera que a geometria do mundo esconde, acende o escolhido com o
// brilho de borda (segundo passe de cada malha, o de antes guardado e devolvido), mostra a dica com nome,
// papel e distância e troca o ponteiro pelo balão de fala desenhado. O que o clique faz é da cena.
#pragma once

#include "motor/imagem/imagem.hpp"
#include "motor/matematica/cor.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/camada_canvas.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace motor {
class Area;
class Camera3D;
class ConteinerPainel;
class InstanciaMalha;
class Material;
class MaterialShader;
class No3D;
class Rotulo;
}  // namespace motor

namespace ididu {

class SelecaoDeNpc : public motor::No {
  public:
    static constexpr uint32_t CAMADA = 64;
    static constexpr uint32_t MUNDO = 1;
    static constexpr motor::Cor COR_DESTAQUE{1.0f, 0.82f, 0.42f, 1.0f};
    static constexpr float ALCANCE_RAIO = 220.0f;
    static constexpr float ALCANCE_CONVERSA = 9.0f;
    static constexpr int CAMADA_DICA = 18;
    static constexpr const char* SHADER_BRILHO = "assets/shaders/brilho_borda";
    static constexpr const char* GRUPO = "s1_npc_clicavel";

    using CameraDe = std::function<motor::Camera3D*()>;

    SelecaoDeNpc();
    ~SelecaoDeNpc() override;

    static motor::Area* tornar_clicavel(motor::No3D* npc, const std::string& servico, const std::string& nome,
                                        const std::string& papel, float altura);
    void configurar(CameraDe camera_de);
    motor::No3D* escolher(const motor::Vetor2& ponto) const;
    motor::No3D* pairar(const motor::Vetor2& ponto, float distancia = -1.0f);
    void limpar();
    static motor::Imagem balao();

    motor::No3D* alvo() const { return _alvo.obter(); }
    bool dica_visivel() const;
    std::string texto_nome() const;
    std::string texto_papel() const;
    const std::shared_ptr<motor::MaterialShader>& material_brilho() const { return _brilho; }

    motor::Sinal<motor::No3D*> alvo_mudou;

  protected:
    void _sair_arvore() override;

  private:
    // O segundo passe de antes do destaque. O metadado `s1_overlay_antes` (JSON) só marca a malha; a
    // alça do material fica aqui, com a malha por alça fraca.
    struct Guardado {
        motor::Fraco<motor::InstanciaMalha> malha;
        std::shared_ptr<motor::Material> antes;
    };

    void _mudar_alvo(motor::No3D* npc);
    void _destacar(motor::No3D* npc, bool ligado);
    void _ponteiro();
    motor::Vetor2 _tela() const;

    CameraDe _camera_de;
    motor::Fraco<motor::No3D> _alvo;
    std::shared_ptr<motor::MaterialShader> _brilho;
    motor::CamadaCanvas* _camada = nullptr;
    motor::ConteinerPainel* _dica = nullptr;
    motor::Rotulo* _nome = nullptr;
    motor::Rotulo* _papel = nullptr;
    bool _balao_instalado = false;
    std::vector<Guardado> _guardados;
};

}  // namespace ididu
