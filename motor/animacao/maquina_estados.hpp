// MaquinaEstados: nó de animação com estados nomeados (cada um, um nó de animação) e transições
// dirigidas com esmaecimento cruzado. viajar(destino) segue o caminho mais curto (em número de
// transições) e passa por cada estado do caminho: o primeiro passo sai na hora, cada um dos seguintes
// quando o esmaecimento anterior acabou; numa transição NO_FIM, só quando o estado atual chegou ao fim.
// Transições automáticas são tomadas sozinhas (sem viagem em curso) quando a condição de troca vale. Entrar
// num estado o reinicia. Durante um esmaecimento o estado novo pesa f (0 → 1 no tempo da transição) e os que
// saem dividem 1 − f na proporção que tinham quando ele começou. Depende de animacao/nos_animacao, nucleo
// (Sinal).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/animacao/nos_animacao.hpp"
#include "motor/nucleo/sinal.hpp"

namespace motor {

enum class ModoTroca { IMEDIATA, NO_FIM };

struct TransicaoEstado {
    std::string de, para;
    double esmaecimento = 0.0;  // s
    ModoTroca troca = ModoTroca::IMEDIATA;
    bool automatica = false;
};

class MaquinaEstados : public NoAnimacao {
  public:
    // nullptr (e o nó descartado) se o nome já existe ou é vazio.
    template <class T>
    T* adicionar_estado(const std::string& nome, std::unique_ptr<T> no) {
        if (nome.empty() || estado(nome) || !no) return nullptr;
        T* p = no.get();
        _estados.push_back({nome, std::move(no)});
        return p;
    }
    NoAnimacao* estado(std::string_view nome) const;
    bool tem_estado(std::string_view nome) const { return estado(nome) != nullptr; }
    std::vector<std::string> nomes_estados() const;

    // false se algum dos estados não existe ou a transição já existe (a existente é trocada).
    bool adicionar_transicao(const TransicaoEstado& t);
    const TransicaoEstado* transicao(std::string_view de, std::string_view para) const;

    // Estado em que a máquina começa no primeiro processar (padrão: o primeiro adicionado).
    void definir_inicio(std::string nome) { _inicio = std::move(nome); }
    // Vai já para o estado, sem esmaecer e sem viagem. false se não existe.
    bool comecar(const std::string& nome);
    // Caminho mais curto até o destino; false (nada muda) se não existe caminho. Destino igual ao atual
    // cancela a viagem em curso.
    bool viajar(const std::string& destino);
    // Estados que a viagem ainda vai visitar, o destino por último.
    const std::vector<std::string>& caminho_viagem() const { return _caminho; }

    const std::string& estado_atual() const { return _atual; }
    // Posição e duração do estado atual no último processar.
    double posicao_estado() const { return _tempo_atual.posicao; }
    double duracao_estado() const { return _tempo_atual.duracao; }
    // Fração do esmaecimento em curso (1: nenhum).
    double fracao_esmaecimento() const;

    // Estado novo (emitido depois de a pose do passo ser aplicada).
    Sinal<std::string> estado_mudou;

    TempoAnimacao processar(ContextoAnimacao& ctx, double delta, float peso) override;
    void reiniciar() override;
    double duracao(const ContextoAnimacao& ctx) const override;

  private:
    struct Estado {
        std::string nome;
        std::unique_ptr<NoAnimacao> no;
    };
    struct Saindo {
        NoAnimacao* no;
        float peso;
    };
    int _indice(std::string_view nome) const;
    bool _terminou_atual() const;
    void _entrar(ContextoAnimacao& ctx, const std::string& nome, double esmaecimento);

    std::vector<Estado> _estados;
    std::vector<TransicaoEstado> _transicoes;
    std::string _inicio;
    std::string _atual;
    std::vector<std::string> _caminho;
    std::vector<Saindo> _saindo;
    double _t_esmaecer = 0.0, _dur_esmaecer = 0.0;
    TempoAnimacao _tempo_atual;
    bool _voltou = false;      // o estado atual (em laço) deu a volta no último processar
    bool _passo_novo = false;  // o próximo passo é o primeiro de uma viagem pedida
};

}  // namespace motor
