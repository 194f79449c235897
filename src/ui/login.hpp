// Login: o aviso pendente (um texto que atravessa as trocas de cena: quem encerra a sessão escreve,
// a entrada ou a tela de login avulsa lê e limpa) e a tela de login avulsa, que só precisa do Api, da
// Config e do tema: entra com usuário e senha, deixa trocar o servidor e, dando certo, vai direto para a
// cena da cidade do personagem.
#pragma once

#include "motor/nucleo/tarefa.hpp"
#include "motor/ui/controle.hpp"

#include "motor/dados/valor.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace motor {
class Botao;
class CaixaMarcar;
class CaixaVertical;
class CampoTexto;
class Rotulo;
}  // namespace motor

namespace ididu {

class Api;
class Config;

class Login {
  public:
    // Nunca vai ao disco: um aviso se perde quando o programa acaba.
    static inline std::string aviso_pendente;
    static constexpr std::string_view AVISO_SAIU =
        "Você saiu do cliente 3D. O jogo pelo site continua como estava.";

    static std::string cena_da_cidade(const motor::Valor& personagem);
};

class TelaLogin : public motor::Controle {
  public:
    static constexpr std::string_view ENTRAR = "Entrar nd Ididu";
    static constexpr std::string_view ENTRANDO = "Entrando…";

    TelaLogin();

    // Troca de cena; o padrão pede à árvore.
    std::function<void(const std::string&)> trocar_cena;

    bool salvar_servidor();
    motor::Tarefa<void> entrar();
    void mensagem(const std::string& texto, bool erro);
    void atualizar_servidor();

    motor::CampoTexto* usuario = nullptr;
    motor::CampoTexto* senha = nullptr;
    motor::Botao* botao = nullptr;
    motor::Rotulo* estado = nullptr;
    motor::Botao* botao_servidor = nullptr;
    motor::CaixaVertical* area_servidor = nullptr;
    motor::CampoTexto* endereco = nullptr;
    motor::CaixaMarcar* laboratorio = nullptr;

  protected:
    void _entrar_arvore() override;

  private:
    Api* _api = nullptr;
    Config* _config = nullptr;
    bool _montada = false;
};

}  // namespace ididu
