// ChatUi: o painel do chat no canto inferior esquerdo do HUD. Duas abas sobre o serviço da taverna
// ("Taverna", a sala pública com linhas da ponte do Discord, e "Sistema", os avisos do jogo), a
// entrada com o contador de caracteres, as linhas antigas a pedido, o silêncio do Discord, o ponto do
// estado da ponte e o minimizar. Não guarda dados além da aba atual e da contagem de avisos não lidos;
// todo texto do servidor entra como texto puro.
#pragma once

#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"
#include "motor/ui/conteineres.hpp"

#include <string>

namespace motor {
class Botao;
class CampoTexto;
class Rotulo;
class TextoRico;
}  // namespace motor

namespace ididu {

class ChatTaverna;

class ChatUi : public motor::ConteinerPainel {
  public:
    static constexpr float LARGURA = 330.0f;
    static constexpr float ALTURA = 232.0f;
    static constexpr motor::Cor COR_DISCORD = motor::Cor::de_rgba8(0x8ea1f2ff);
    static constexpr motor::Cor COR_SISTEMA = motor::Cor::de_rgba8(0xe8c872ff);
    static constexpr motor::Cor COR_AUTOR = motor::Cor::de_rgba8(0xe8c872ff);
    static constexpr motor::Cor COR_PROPRIA = motor::Cor::de_rgba8(0xa6d98aff);

    ChatUi();

    void ligar(ChatTaverna* nova);
    bool visivel_para_consulta() const;
    void mostrar_aba(const std::string& qual);
    void minimizar(bool sim);
    void focar();
    bool digitando() const;
    void soltar_foco();
    void mostrar_erro(const std::string& texto);
    std::string texto_da_lista() const;

    ChatTaverna* logica = nullptr;
    std::string aba = "taverna";
    bool minimizado = false;
    int nao_lidas_sistema() const { return _nao_lidas_sistema; }

    motor::Botao* aba_taverna = nullptr;
    motor::Botao* aba_sistema = nullptr;
    motor::Botao* botao_discord = nullptr;
    motor::Botao* botao_minimizar = nullptr;
    motor::Botao* botao_anteriores = nullptr;
    motor::Rotulo* ponte = nullptr;
    motor::TextoRico* lista = nullptr;
    motor::Rotulo* motivo = nullptr;
    motor::Rotulo* erro = nullptr;
    motor::CampoTexto* entrada = nullptr;
    motor::Rotulo* contador = nullptr;

    motor::Sinal<const std::string&> pediu_envio;

  private:
    void _montar();
    void _redesenhar();
    void _contar();
    void _linhas_taverna();
    void _linhas_sistema();
    motor::Tarefa<void> _enviar(std::string texto);
    motor::Tarefa<void> _alternar_discord();
    int64_t _limite() const;

    motor::Controle* _corpo = nullptr;
    int _nao_lidas_sistema = 0;
    motor::ConexaoEscopo _mudou;
    motor::ConexaoEscopo _sistema_mudou;
    motor::ConexaoEscopo _recusado;
    motor::ConexaoEscopo _enviada;
};

}  // namespace ididu
