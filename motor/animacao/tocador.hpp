// TocadorAnimacao: nó que toca clipes das suas bibliotecas nos nós abaixo de uma raiz (o pai, por
// padrão). Um clipe se chama "biblioteca/clipe", ou só "clipe" na biblioteca "". tocar() com mistura
// cruzada: o clipe anterior continua andando e o peso dele cai linearmente a zero no tempo da mistura.
// Velocidade própria de cada tocar() × velocidade de reprodução do tocador; laço pelo clipe; buscar(),
// avancar() manual, posição e duração; `terminou(nome)` quando um clipe sem laço chega ao fim (uma vez).
// Processa a cada quadro, no passo de física ou só à mão (MANUAL).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/animacao/biblioteca.hpp"
#include "motor/animacao/mistura_pose.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/sinal.hpp"

namespace motor {

enum class ModoProcessoAnimacao { QUADRO, FISICA, MANUAL };

class TocadorAnimacao : public No {
  public:
    explicit TocadorAnimacao(std::string nome = "TocadorAnimacao") : No(std::move(nome)) {}

    // --- bibliotecas ---
    // false se já há uma com o nome, o nome tem '/' ou a biblioteca é nula.
    bool adicionar_biblioteca(const std::string& nome, std::shared_ptr<BibliotecaAnimacao> biblioteca);
    bool remover_biblioteca(std::string_view nome);
    bool tem_biblioteca(std::string_view nome) const { return biblioteca(nome) != nullptr; }
    std::shared_ptr<BibliotecaAnimacao> biblioteca(std::string_view nome) const;
    std::vector<std::string> nomes_bibliotecas() const;
    // Biblioteca "" (criada na primeira chamada).
    BibliotecaAnimacao& biblioteca_padrao();

    // "clipe" ou "biblioteca/clipe"; nullptr se não há.
    std::shared_ptr<Clipe> obter_animacao(std::string_view nome) const;
    bool tem_animacao(std::string_view nome) const { return obter_animacao(nome) != nullptr; }
    // Todos os nomes, biblioteca por biblioteca, na ordem em que entraram.
    std::vector<std::string> lista_animacoes() const;

    // --- raiz dos caminhos ---
    const std::string& caminho_raiz() const { return _caminho_raiz; }
    void definir_caminho_raiz(std::string caminho);
    No* raiz() const;

    // --- reprodução ---
    // Mistura < 0: a definida para o par (definir_mistura) ou a padrão. Tocar o clipe que já toca só
    // troca a velocidade; um clipe sem laço que terminou (ou parado) recomeça do início. false se o
    // clipe não existe (nada muda).
    bool tocar(const std::string& nome, double mistura = -1.0, double velocidade = 1.0);
    // Para a reprodução; a posição e a pose ficam onde estão. tocar() de novo recomeça do zero.
    void parar();
    // Pausa/continua sem perder a posição.
    void pausar() { _tocando = false; }
    void continuar() {
        if (_atual.clipe) _tocando = true;
    }
    // Vai para a posição (s) do clipe atual; `atualizar` aplica a pose já, mesmo parado.
    void buscar(double segundos, bool atualizar = true);
    // Avanço à mão (qualquer modo): anda `delta` s e aplica a pose; atualiza os esqueletos tocados.
    void avancar(double delta);

    bool esta_tocando() const { return _tocando && _atual.clipe != nullptr; }
    const std::string& animacao_atual() const { return _atual.nome; }
    double posicao_atual() const { return _atual.posicao; }
    double duracao_atual() const { return _atual.clipe ? _atual.clipe->duracao : 0.0; }
    double velocidade_atual() const { return _atual.velocidade; }
    void definir_velocidade_atual(double v) { _atual.velocidade = v; }

    double velocidade_reproducao() const { return _velocidade; }
    void definir_velocidade_reproducao(double v) { _velocidade = v; }
    double mistura_padrao() const { return _mistura_padrao; }
    void definir_mistura_padrao(double s) { _mistura_padrao = s > 0 ? s : 0.0; }
    void definir_mistura(const std::string& de, const std::string& para, double s);
    double mistura(std::string_view de, std::string_view para) const;

    ModoProcessoAnimacao modo_processo() const { return _modo; }
    void definir_modo_processo(ModoProcessoAnimacao m) { _modo = m; }
    bool ativo() const { return _ativo; }
    void definir_ativo(bool a) { _ativo = a; }

    // Nome do clipe que chegou ao fim.
    Sinal<std::string> terminou;

  protected:
    void _processar(double delta) override;
    void _processar_fisica(double delta) override;

  private:
    struct Faixa {
        std::string nome;
        std::shared_ptr<Clipe> clipe;
        double posicao = 0.0;
        double velocidade = 1.0;
        float peso = 1.0f;      // saindo: peso no começo da mistura
        double restante = 0.0;  // saindo: tempo até sumir
        double total = 0.0;
    };
    void _passo(double delta, bool manual);
    void _aplicar(bool atualizar_esqueletos);

    std::vector<std::pair<std::string, std::shared_ptr<BibliotecaAnimacao>>> _bibliotecas;
    std::vector<std::pair<std::pair<std::string, std::string>, double>> _misturas;
    std::string _caminho_raiz = "..";
    Faixa _atual;
    std::vector<Faixa> _saindo;
    bool _tocando = false;
    bool _ativo = true;
    double _velocidade = 1.0;
    double _mistura_padrao = 0.0;
    ModoProcessoAnimacao _modo = ModoProcessoAnimacao::QUADRO;
    MisturaPose _mistura;
};

}  // namespace motor
