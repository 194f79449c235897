// TelaEntrar: entrar com o usuário e a senha da conta, com o endereço do servidor editável (fora do
// build web). Mostra o que o controlador lhe dá e pede pelo `pediu`; nunca fala com o servidor.
// Também define TelaVerificar (convite de ativação) e TelaAviso (avisos com link do site).
// Depende da base das telas, das peças, de motor_ui e da Config (valores iniciais e endereço).
#pragma once

#include "src/ui/entrada/pecas.hpp"
#include "src/ui/entrada/tela_base.hpp"

#include <string>

namespace motor {
class Botao;
class CaixaMarcar;
class CaixaVertical;
class CampoTexto;
class Rotulo;
class Temporizador;
}  // namespace motor

namespace ididu {

class Config;

// Texto do botão do servidor: "Servidor: %s  (alterar)" sem o "https://" do começo.
std::string texto_botao_servidor(const std::string& servidor);

class TelaEntrar : public TelaBase {
  public:
    explicit TelaEntrar(const Config* config);

    void atualizar_servidor();
    void preencher(const std::string& nome);
    void mensagem(const std::string& texto, bool erro = true);
    motor::Controle* primeiro_foco() override;
    // O formulário: confere os campos, esvazia a senha e pede "enviar_entrada".
    void enviar();

    Pecas::Campo usuario;
    Pecas::Campo senha;
    motor::Botao* botao_enviar = nullptr;
    motor::Rotulo* estado = nullptr;
    motor::Botao* botao_servidor = nullptr;
    motor::CaixaVertical* area_servidor = nullptr;
    motor::CampoTexto* campo_servidor = nullptr;
    motor::CaixaMarcar* caixa_tls = nullptr;

  private:
    const Config* _config;
};

class TelaVerificar : public TelaBase {
  public:
    TelaVerificar();

    void definir(const std::string& nome_usuario, const std::string& email_mascarado,
                 const std::string& origem, const std::string& mensagem_servidor = "");
    void liberar_reenvio_em(double segundos);
    void mensagem(const std::string& texto, bool erro = false);
    motor::Controle* primeiro_foco() override;

    std::string usuario;
    motor::Rotulo* texto = nullptr;
    motor::Botao* botao_reenviar = nullptr;
    motor::Rotulo* estado = nullptr;

  private:
    motor::Botao* _ja_confirmei = nullptr;
    motor::Temporizador* _trava = nullptr;
};

class TelaAviso : public TelaBase {
  public:
    TelaAviso();

    void definir(const std::string& titulo, const std::string& mensagem,
                 const std::string& caminho_site = "/");
    motor::Controle* primeiro_foco() override;

    std::string site = "/";
    motor::Rotulo* titulo = nullptr;
    motor::Rotulo* texto = nullptr;
    motor::Botao* abrir_site = nullptr;
};

}  // namespace ididu
