// TelaCriacao: o assistente de criação do personagem, em seis etapas (raça, sexo, aparência,
// especialidade, nome, confirmação) e a página de criado com o ID permanente. Tudo vem do catálogo que
// o servidor manda (GET /criacao, lido pelo controlador); o assistente não fala com o servidor: pede
// pelo `pediu` e recebe as respostas por resultado_nome, erro_criacao e criado. Ao lado, a vitrine gira
// a figura da escolha atual.
// Depende da base das telas, das peças, de motor_ui, de FluxoEntrada e Aparencia (src/logica) e da
// vitrine de criação.
#pragma once

#include "src/ui/entrada/tela_base.hpp"

#include <string>
#include <string_view>

namespace motor {
class Botao;
class CaixaHorizontal;
class CaixaVertical;
class CampoTexto;
class ConteinerRolagem;
class DeslizanteH;
class Rotulo;
class Temporizador;
}  // namespace motor

namespace ididu {

class VitrineCriacao;

class TelaCriacao : public TelaBase {
  public:
    static constexpr double PAUSA_NOME = 0.7;
    static constexpr std::string_view OCUPADO = "Conferindo com o servidor dd Ididu…";

    TelaCriacao();

    void definir_catalogo(const Valor& dados, const std::string& login = "");
    // `r`: a forma de dicionário do envelope da checagem (ok, dados, erro).
    void resultado_nome(const std::string& nome, const Valor& r, bool e_seguir);
    void erro_criacao(const Valor& erro);
    void criado(const std::string& id, const std::string& cidade);
    void ocupar(bool sim) override;
    motor::Controle* primeiro_foco() override;

    void ir_para(const std::string& etapa);
    void seguir();
    void voltar();

    Valor criacao = Valor::object();
    Valor escolhas = Valor::object();
    std::string etapa = "raca";
    std::string usuario_login;
    std::string nome_conferido;
    bool nome_livre = false;
    std::string id_publico;

    motor::CaixaHorizontal* etapas = nullptr;
    motor::Rotulo* titulo_etapa = nullptr;
    motor::ConteinerRolagem* rolagem = nullptr;
    motor::CaixaVertical* conteudo = nullptr;
    motor::Rotulo* estado = nullptr;
    motor::Botao* botao_voltar = nullptr;
    motor::Botao* botao_seguir = nullptr;
    VitrineCriacao* vitrine = nullptr;
    motor::CampoTexto* campo_nome = nullptr;
    motor::Rotulo* estado_nome = nullptr;

  protected:
    void _entrada(motor::EventoEntrada& e) override;

  private:
    static Valor escolhas_iniciais();
    void _mensagem(const std::string& texto, bool erro);
    void _veredito(const std::string& texto, bool erro);
    void _cabecalho();
    void _avaliar_seguir();
    void _atualizar_vitrine();
    void _pedir_checagem(bool seguir);
    void _montar_raca();
    void _montar_sexo();
    void _montar_aparencia();
    void _montar_especialidade();
    void _montar_nome();
    void _montar_confirmar();
    void _escolher_amostra(const std::string& tipo, const std::string& id);
    Valor _raca_escolhida() const;
    std::string _nome_opcao(const std::string& tipo, const std::string& id) const;
    std::string _texto_corpo(int64_t v) const;

    bool _ocupado = false;
    motor::Temporizador* _timer_nome = nullptr;
    motor::Rotulo* _valor_corpo = nullptr;
};

}  // namespace ididu
