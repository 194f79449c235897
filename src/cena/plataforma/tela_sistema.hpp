// TelaSistema: a Tela de verdade, sobre a janela e o cursor do Sistema e a vista, os globais e a imagem
// do Renderizador. O programa a cria depois da janela e do renderizador e a publica em Servicos; com
// `sem_tela` (captura fora da tela) o ponteiro nunca muda.
#pragma once

#include "src/cena/tela.hpp"

#include <optional>

namespace motor {
class Janela;
class Renderizador;
class Sistema;
}  // namespace motor

namespace ididu {

class TelaSistema : public Tela {
  public:
    TelaSistema(motor::Sistema& sistema, motor::Janela& janela, motor::Renderizador& renderizador,
                bool sem_tela);

    bool sem_tela() const override { return _sem_tela; }
    void prender_ponteiro(bool preso) override;
    bool ponteiro_preso() const override;
    void mover_ponteiro(const motor::Vetor2& ponto) override;
    void ponteiro_de_ajuda(bool ajuda) override;
    bool instalar_ponteiro_ajuda(const motor::Imagem& imagem, int quente_x, int quente_y) override;
    std::optional<motor::Imagem> imagem_desenhada() override;
    motor::Vetor2 tamanho() const override;
    void definir_escala_3d(float escala) override;
    void definir_msaa(int amostras) override;
    void definir_limiar_detalhe(float limiar) override;
    void definir_valor_global(const std::string& nome, float valor) override;

  private:
    motor::Sistema& _sistema;
    motor::Janela& _janela;
    motor::Renderizador& _renderizador;
    bool _sem_tela;
    std::optional<motor::Imagem> _ajuda;
    int _qx = 0, _qy = 0;
};

}  // namespace ididu
