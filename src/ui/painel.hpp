// PainelServico: o painel de atendimento da cidade, a única tela da cidade que fala com as rotas dos
// lugares — a cabana de cura (porções de Vida e a aba da Alquimia de Viagem), o banco (depositar,
// sacar, procurado, ouro marcado) e a praça da cerveja (as bebidas do dia). Lê o lugar, desenha o que o
// servidor oferece, manda a ação escolhida com o preço mostrado como total esperado, mostra a resposta
// e lê o lugar de novo. Uma ação por vez (a trava ignora a segunda pressão). Textos do servidor entram
// como texto puro. Filho fixo `Painel` da cena da cidade; camada 20, escondido até `abrir`.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"
#include "motor/ui/camada_canvas.hpp"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace motor {
class Botao;
class CaixaVertical;
class ConteinerRolagem;
class Controle;
class RetanguloTextura;
class Rotulo;
}  // namespace motor

namespace ididu {

using motor::Valor;
class Api;
struct Envelope;

class PainelServico : public motor::CamadaCanvas {
  public:
    static constexpr int ORDEM = 20;
    static constexpr float LARGURA = 780;
    static constexpr float ALTURA = 540;
    static constexpr float ESCURECER = 0.55f;
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> ILUSTRACOES = {{
        {"cabana", "cura"},
        {"alquimia", "cura"},
        {"banco", "banco"},
        {"praca", "praca"},
    }};
    static constexpr std::string_view PROCURADO =
        "Procurado peld Ididu: o Banco dd Ididu não negocia com você até que sua ficha seja limpa pela "
        "morte.";
    static constexpr std::array<std::string_view, 5> CODIGOS_SITE = {
        "FORA_DE_VOVEDEDUV", "FORA_DO_PROTOTIPO", "NOVO_DIA_PENDENTE", "PERSONAGEM_MORTO", "EM_COMBATE"};

    PainelServico();

    void abrir(const std::string& servico, const std::string& nome);
    void fechar_painel();
    bool aberto() const { return visivel(); }
    // (Re)lê o lugar atual; a tarefa é do painel.
    motor::Tarefa<void> carregar();

    std::string servico;
    std::string titulo;
    bool ocupado() const { return _ocupado; }
    int aba_cabana() const { return _aba_cabana; }
    const std::string& estado() const { return _estado; }
    bool estado_erro() const { return _estado_erro; }

    motor::Sinal<> fechado;
    motor::Sinal<const std::string&, bool, const std::string&> acao_concluida;

  protected:
    void _entrada(motor::EventoEntrada& evento) override;

  private:
    using Corpo = std::function<Valor()>;

    Api* _api() const;
    void _limpar();
    void _cabecalho(const Valor& atendente);
    motor::Tarefa<void> _buscar_retrato(std::string caminho, std::string descricao, int geracao);
    void _pendencia();
    void _erro_leitura(motor::CaixaVertical* onde, const Envelope& e);
    motor::Botao* _acao(motor::Controle* pai, const std::string& rotulo, bool disponivel,
                        const std::string& motivo, std::string rota, Corpo corpo);
    motor::Tarefa<void> _executar(motor::Botao* botao, std::string rota, Valor corpo);
    void _definir_estado(const std::string& texto, bool erro);
    void _cura(motor::CaixaVertical* aba, const Valor& dados);
    void _alquimia(motor::CaixaVertical* aba, const Valor& dados);
    void _banco(const Valor& dados);
    void _praca(const Valor& dados);
    bool _pode_agir() const;

    bool _ocupado = false;
    int _aba_cabana = 0;
    int _geracao = 0;
    std::string _estado;
    bool _estado_erro = false;

    motor::RetanguloTextura* _ilustracao = nullptr;
    motor::RetanguloTextura* _retrato = nullptr;
    motor::Rotulo* _titulo = nullptr;
    motor::Rotulo* _papel = nullptr;
    motor::Rotulo* _fala = nullptr;
    motor::CaixaVertical* _fixo = nullptr;
    motor::ConteinerRolagem* _rolagem = nullptr;
    motor::CaixaVertical* _corpo = nullptr;
    motor::Rotulo* _linha_estado = nullptr;
};

}  // namespace ididu
