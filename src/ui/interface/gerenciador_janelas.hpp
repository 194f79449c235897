// GerenciadorJanelas (carregado como `Gerenciador`): guarda as janelas do HUD pelo id, a ordem das
// abertas (a última está na frente), fecha a da frente (o Esc do HUD) ou todas, e avisa por `mudou`
// quando a primeira abre e quando a última fecha. Objeto simples, possuído pelo HUD; as janelas são
// filhas da camada dada.
#pragma once

#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/sinal.hpp"
#include "src/ui/interface/janela.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace motor {
class Controle;
}

namespace ididu {

class GerenciadorJanelas {
  public:
    explicit GerenciadorJanelas(motor::Controle& camada);
    GerenciadorJanelas(const GerenciadorJanelas&) = delete;
    GerenciadorJanelas& operator=(const GerenciadorJanelas&) = delete;

    // Guarda a janela pelo id, põe na camada (o que a monta) e liga `fechada` e `focada`.
    // Um id já registrado passa à janela nova; a antiga é fechada e desligada do gerenciador.
    Janela* registrar(std::unique_ptr<Janela> janela);
    template <class T>
    T* registrar_como(std::unique_ptr<T> janela) {
        return static_cast<T*>(registrar(std::unique_ptr<Janela>(std::move(janela))));
    }

    Janela* janela(std::string_view id) const;
    bool aberta(std::string_view id) const;
    bool alguma_aberta() const { return !_pilha.empty(); }
    // Id da janela da frente, ou vazio.
    std::string topo() const;
    void abrir(std::string_view id);
    void alternar(std::string_view id);
    bool fechar_topo();
    void fechar_todas();

    motor::Controle* camada() const { return _camada.obter(); }
    // As janelas registradas, na ordem de registro.
    std::vector<Janela*> janelas() const;
    // Ids das abertas, do fundo para a frente.
    const std::vector<std::string>& pilha() const { return _pilha; }

    // Verdadeiro quando a primeira janela abre, falso quando a última fecha.
    motor::Sinal<bool> mudou;

  private:
    struct Registro {
        std::string id;
        motor::Fraco<Janela> janela;
        motor::ConexaoEscopo fechada;
        motor::ConexaoEscopo focada;
    };

    const Registro* _registro(std::string_view id) const;
    void _trazer_para_frente(const std::string& id);
    void _ao_fechar(const std::string& id);
    void _avisar_borda();

    motor::Fraco<motor::Controle> _camada;
    std::vector<Registro> _janelas;
    std::vector<std::string> _pilha;
    // Durante `abrir`: quem anuncia a primeira abertura é ele, no fim.
    bool _abrindo = false;
    // O último aviso de `mudou` (falso antes do primeiro).
    bool _anunciado = false;
};

using Gerenciador = GerenciadorJanelas;

}  // namespace ididu
