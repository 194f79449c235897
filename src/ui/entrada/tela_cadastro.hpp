// TelaCadastro: cria a conta do jogo pelo cliente. As regras (limites, aberto ou fechado) vêm do
// GET /cadastro que o controlador lê; o formulário é conferido pelas regras do fluxo de entrada antes
// de sair e mostra os erros de cada campo que o servidor devolve. Fechado, o formulário dá lugar a um
// painel que leva ao site (e não volta enquanto a cena durar).
// Depende da base das telas, das peças, de motor_ui e de FluxoEntrada.
#pragma once

#include "src/logica/fluxo_entrada.hpp"
#include "src/ui/entrada/pecas.hpp"
#include "src/ui/entrada/tela_base.hpp"

#include <map>
#include <string>

namespace motor {
class Botao;
class CaixaMarcar;
class CaixaVertical;
class Rotulo;
}  // namespace motor

namespace ididu {

class TelaCadastro : public TelaBase {
  public:
    TelaCadastro();

    void definir_info(const Valor& dados);
    void mostrar_fechado(const std::string& texto);
    void mostrar_erros(const Valor& por_campo);
    CamposCadastro valores() const;
    void limpar_senhas();
    void mensagem(const std::string& texto, bool erro = true);
    motor::Controle* primeiro_foco() override;
    void enviar();

    Valor info = Valor::object();
    RegrasCadastro regras;
    std::map<std::string, Pecas::Campo> campos;
    motor::CaixaMarcar* termos = nullptr;
    motor::CaixaMarcar* privacidade = nullptr;
    motor::Rotulo* erro_aceite = nullptr;
    motor::CaixaVertical* formulario = nullptr;
    motor::CaixaVertical* fechado = nullptr;
    motor::Rotulo* texto_fechado = nullptr;
    motor::Botao* botao_enviar = nullptr;
    motor::Botao* pelo_site = nullptr;
    motor::Rotulo* estado = nullptr;

  private:
    void _linha_aceite(motor::CaixaVertical* col, const char* nome, const char* texto, const char* chave,
                       const char* padrao, motor::CaixaMarcar** caixa);
};

}  // namespace ididu
