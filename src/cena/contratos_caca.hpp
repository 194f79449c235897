// O que a cena da caça (e o treino na cidade) pede do HUD e do jogador, como contratos: o HUD da
// caça é o HUD de combate mais a área, a dica, as mensagens, o foco de texto, as janelas, o chat e os
// pedidos de saída e de cursor (o HUD do jogo entra por HudCacaDoJogo, arena_caca_hud; a reserva de
// reservas_caca serve aos testes); o jogador do treino é o que ele segura, esconde e de onde tira a
// câmera (na cidade, uma ponte para o Jogador).
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/render/no3d.hpp"
#include "src/cena/componentes/controle_combate.hpp"

#include <functional>
#include <string>

namespace motor {
class Camera3D;
}

namespace ididu {

class Jogador;

class HudCaca : public HudCombate {
  public:
    // A cena responde interface_bloqueada e motivo_bloqueio; a região dá dados_mapa e pontos; o
    // jogador é o que o HUD segue no mapa e segura.
    struct Contexto {
        std::function<bool()> interface_bloqueada;
        std::function<std::string()> motivo_bloqueio;
        std::function<motor::Valor()> dados_mapa;
        std::function<motor::Valor()> pontos;
        Jogador* jogador = nullptr;
    };
    virtual void definir_contexto(Contexto contexto) = 0;
    virtual void definir_area(const std::string& nome, const std::string& detalhe = "",
                              const std::string& dica_detalhe = "") = 0;
    virtual void mostrar_dica(const std::string& texto) = 0;
    virtual void mensagem(const std::string& texto, bool erro = false) = 0;
    virtual void soltar_texto() = 0;
    // Minutos do dia do relógio do reino (negativo enquanto não se sabe).
    virtual int minutos_do_dia() const = 0;
    virtual bool alguma_janela_aberta() const { return false; }
    virtual void minimizar_chat(bool /*sim*/) {}

    motor::Sinal<> pediu_saida;
    motor::Sinal<bool> pediu_cursor;
};

class JogadorCaca : public motor::No3D {
  public:
    explicit JogadorCaca(std::string nome = "Jogador") : motor::No3D(std::move(nome)) {}
    virtual motor::Camera3D* camera() const = 0;
    // Vira o jogador (e a câmera atrás dele) para a guinada dada, em graus.
    virtual void olhar_para_guinada(float graus) = 0;
    virtual void configurar_aparencia(const std::string& raca, const std::string& sexo, int64_t variante,
                                      const motor::Valor& aparencia) = 0;
    virtual void definir_agua(motor::No3D* agua) = 0;
    // Zera a velocidade (posto num lugar).
    virtual void parar() {}

    bool bloqueado = false;
    bool no_mundo = false;
    bool camera_mmo = false;
    bool girando = false;
    std::string chave_aparencia;

    // Ponteiro passando sobre o mundo, e clique no mundo (posição na tela).
    motor::Sinal<const motor::Vetor2&> cursor_no_mundo;
    motor::Sinal<const motor::Vetor2&> clicou_no_mundo;
};

}  // namespace ididu
