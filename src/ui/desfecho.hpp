// TelaDesfecho: o cartão modal do fim de uma batalha (nó "Desfecho", camada 19): título e subtítulo
// do servidor, ganhos e perdas, notas, desgaste do equipamento e um de três finais: a morte (o
// Cemitério é do site), um novo dia que começou durante a luta (receber antes), ou a recuperação
// rápida paga em ouro seguida de caçar de novo e do caminho de volta. A variante do treino troca a
// continuação pela volta ao treinamento (desfecho_treino). É uma vista: o dono faz os pedidos.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "src/ui/ui_comum.hpp"

#include <memory>
#include <string>
#include <vector>

namespace motor {
class Botao;
class CaixaVertical;
class ConteinerRolagem;
class Rotulo;
}  // namespace motor

namespace ididu {

class TelaDesfecho : public motor::CamadaCanvas {
  public:
    static constexpr int ORDEM = 19;
    static constexpr float LARGURA = 700;
    static constexpr float LARGURA_TEXTO = LARGURA - 60;
    static constexpr float ALTURA_ROLAGEM = 900;
    static constexpr float ESCURECER = 0.45f;

    explicit TelaDesfecho(std::string nome = "Desfecho");

    std::string cidade_nome;
    std::string rotulo_de_novo = "Explorar de novo";
    std::string texto_uso = "Cada exploração usa 1.";

    motor::Valor desfecho = motor::Valor::object();
    motor::Valor recuperacao = motor::Valor::object();
    bool novo_dia_pendente = false;
    motor::Botao* botao_explorar = nullptr;
    motor::Botao* botao_voltar = nullptr;
    motor::Botao* botao_novo_dia = nullptr;

    bool aberto() const { return visivel(); }
    void fechar() { esconder(); }
    void mostrar(const motor::Valor& desfecho, const motor::Valor& recuperacao, long long oportunidades,
                 bool pode_explorar, const std::string& motivo = "", bool dia_pendente = false);
    void mostrar_estado(const std::string& texto, bool erro = false);
    virtual void ocupado(bool sim);
    std::string texto_estado() const;
    motor::CaixaVertical* corpo() const { return _corpo; }
    // Os botões de recuperação, na ordem, com a ação de cada um.
    const std::vector<std::pair<motor::Botao*, std::string>>& botoes_recuperacao() const {
        return _recuperar;
    }

    motor::Sinal<> explorar_de_novo;
    motor::Sinal<> voltar_cidade;
    motor::Sinal<const std::string&, long long> recuperar;
    motor::Sinal<> abrir_site;
    motor::Sinal<> receber_novo_dia;

  protected:
    // A continuação depois da recuperação (a caça: caçar de novo e voltar).
    virtual void _continuacao(long long oportunidades, bool pode_explorar, const std::string& motivo);
    std::unique_ptr<motor::Botao> _botao_voltar(const std::string& rotulo, float largura);
    motor::CaixaVertical* _corpo = nullptr;
    bool _pode_explorar = true;

  private:
    void _recuperacao();

    U::Modal _modal;
    motor::ConteinerRolagem* _rolagem = nullptr;
    motor::Rotulo* _estado = nullptr;
    std::vector<std::pair<motor::Botao*, std::string>> _recuperar;
};

}  // namespace ididu
