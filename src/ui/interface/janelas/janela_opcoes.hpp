// JanelaOpcoes: as opções do cliente guardadas pelo Config: volumes, sensibilidade, câmera, controles
// de toque, pulo duplo, preset gráfico com a escolha automática medida, renderizador, as teclas
// remapeáveis (com a captura de uma tecla nova antes de qualquer outro tratador), o servidor e as
// teclas fixas. Cada mudança passa por um setter do Config, que grava e anuncia; a janela não guarda
// opção nenhuma. Sem Config os controles ainda funcionam como widgets e nada muda.
#pragma once

#include "motor/nucleo/sinal.hpp"
#include "src/logica/atalhos.hpp"
#include "src/ui/interface/janela.hpp"

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace motor {
class BotaoOpcoes;
class Botao;
class CaixaMarcar;
class DeslizanteH;
class Rotulo;
}  // namespace motor

namespace ididu {

class Config;

class JanelaOpcoes : public Janela {
  public:
    static constexpr std::array<std::string_view, 5> ITENS_PRESET = {"auto", "alto", "medio", "baixo",
                                                                     "celular"};

    JanelaOpcoes();

    void ao_abrir() override;
    void iniciar_captura(std::string_view acao);
    ResultadoDefinir aplicar_tecla(std::string_view acao, int codigo);
    const std::string& capturando() const { return _capturando; }
    // O texto do estado dos gráficos como está agora (também o do parágrafo).
    std::string texto_graficos() const;

    motor::Rotulo* mensagem = nullptr;
    motor::CaixaVertical* conteudo = nullptr;
    motor::DeslizanteH* volume = nullptr;
    motor::DeslizanteH* volume_efeitos = nullptr;
    motor::DeslizanteH* sensibilidade = nullptr;
    motor::BotaoOpcoes* escolha_camera = nullptr;
    motor::BotaoOpcoes* escolha_toque = nullptr;
    motor::CaixaMarcar* pulo_duplo = nullptr;
    motor::BotaoOpcoes* escolha_preset = nullptr;
    motor::Rotulo* estado_graficos = nullptr;
    motor::BotaoOpcoes* escolha_qualidade = nullptr;
    motor::Rotulo* servidor = nullptr;
    std::map<std::string, motor::Botao*, std::less<>> botoes_tecla;

    motor::Sinal<> teclas_mudaram;

  protected:
    void _montar() override;
    void _entrada(motor::EventoEntrada& e) override;

  private:
    Config* _config() const;
    motor::DeslizanteH* _deslizante(const std::string& no, const std::string& rotulo, double minimo,
                                    double maximo, double passo, void (Config::*setter)(double));
    motor::BotaoOpcoes* _escolha(const std::string& no, const std::string& escolha,
                                 const std::string& rotulo);
    void _mensagem(const std::string& texto, bool erro);
    void _atualizar_graficos();
    void _atualizar_teclas();
    void _avisar_teclas();

    std::string _capturando;
    std::map<motor::DeslizanteH*, motor::Rotulo*> _valores;
};

}  // namespace ididu
