// DialogoNpc: a caixa de conversa modal com um atendente da cidade ou o senhor da floresta: a figura
// do lugar no alto com o retrato emoldurado, nome e papel por cima, o selo de "em breve", a fala, as
// opções numeradas com as notas e a linha de estado. É só vista: quem a cria monta o registro, ouve
// `escolheu` e decide o que vem depois. Camada própria (ordem 21), escondida até `mostrar`.
#pragma once

#include "motor/nucleo/sinal.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "src/logica/dialogos.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace motor {
class Botao;
class CaixaVertical;
class Controle;
class RetanguloTextura;
class Rotulo;
class Textura;
}  // namespace motor

namespace ididu {

// Figuras já carregadas; quando dadas, valem no lugar das chaves do registro.
struct FigurasDialogo {
    std::shared_ptr<const motor::Textura> retrato;
    std::shared_ptr<const motor::Textura> ilustracao;
};

class DialogoNpc : public motor::CamadaCanvas {
  public:
    static constexpr int CAMADA = 21;
    static constexpr float LARGURA = 900;
    static constexpr float LARGURA_TOPO = LARGURA - 24;
    static constexpr float ALTURA_TOPO = 250;
    static constexpr float LADO_RETRATO = 176;
    static constexpr float LADO_MOLDURA = 182;
    static constexpr float ALTURA_OPCAO = 36;
    static constexpr float ALTURA_OPCAO_TOQUE = 52;
    static constexpr int FONTE_OPCAO_TOQUE = 20;
    static constexpr float LARGURA_TEXTO = 860;
    static constexpr float LARGURA_NOTA = 840;
    static constexpr float ESCURECER = 0.4f;

    DialogoNpc();

    void mostrar(const RegistroDialogo& conteudo, FigurasDialogo figuras = {});
    void definir_fala(const std::string& texto);
    void definir_opcoes(const std::vector<OpcaoDialogo>& lista);
    void ocupado(bool sim, const std::string& texto = "");
    void mostrar_estado(const std::string& texto, bool erro = false);
    bool escolher(const std::string& id);
    void fechar(bool avisar = true);
    bool aberto() const { return visivel(); }
    bool esta_ocupado() const { return _ocupado; }
    // Cópia do registro mostrado (com as opções atuais).
    const RegistroDialogo& conteudo() const { return _conteudo; }

    // Modo de toque das configurações; sem leitor, desligado.
    std::function<bool()> toque_ligado;

    motor::Sinal<std::string> escolheu;
    motor::Sinal<> fechado;

  protected:
    void _entrada(motor::EventoEntrada& evento) override;

  private:
    struct BotaoOpcao {
        std::string id;
        bool habilitada = true;
        motor::Botao* botao = nullptr;
    };

    void _montar();
    // Índice (0..8) da opção que a tecla seleciona; -1 para outra tecla.
    int _indice_da_tecla(const motor::EventoEntrada& evento) const;

    RegistroDialogo _conteudo;
    bool _ocupado = false;
    std::vector<BotaoOpcao> _botoes;

    motor::RetanguloTextura* _ilustracao = nullptr;
    motor::RetanguloTextura* _retrato = nullptr;
    motor::Rotulo* _nome = nullptr;
    motor::Rotulo* _papel = nullptr;
    motor::Rotulo* _selo = nullptr;
    motor::Rotulo* _fala = nullptr;
    motor::CaixaVertical* _opcoes = nullptr;
    motor::Rotulo* _estado = nullptr;
};

}  // namespace ididu
