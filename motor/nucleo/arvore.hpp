// Arvore: a árvore de cena e o laço principal. passo(delta) roda as fases de um quadro, nesta ordem
// (ver passo() em arvore.cpp e docs/nucleo.md):
//   1. entrada: eventos injetados -> _entrada (camada 2D de cima primeiro; na camada, do último nó
//      ao primeiro; uma camada modal visível fecha a passagem para as de baixo) -> estágio da GUI ->
//      _entrada_nao_tratada (mesma ordem) -> estágio da cena; para quando o evento é tratado
//   2. física: passos fixos de 1/60 s acumulados, no máximo 8 por quadro
//   3. processar: _processar(delta) dos nós em ordem da árvore
//   4. temporizadores e interpolações
//   5. corrotinas retomadas (sinais, tempo, quadro, futuros)
//   6. fim de quadro: chamadas adiadas, liberações, troca de cena
//   7. desenho
// Raiz "raiz" com dois filhos: "Persistentes" (sobrevive às trocas de cena) e a cena atual.
#pragma once

#include "motor/nucleo/evento_entrada.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/relogio.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace motor {

class Interpolacao;
class Temporizador;

class Arvore : public AlvoFraco {
  public:
    static constexpr double PASSO_FISICA = 1.0 / 60.0;
    static constexpr int MAX_PASSOS_FISICA = 8;

    Arvore();
    // Roda os ganchos de saída de toda a árvore e destrói os nós; esperas que sobrarem ficam sem retomar.
    ~Arvore();
    Arvore(const Arvore&) = delete;
    Arvore& operator=(const Arvore&) = delete;

    No* raiz() const { return _raiz.get(); }
    No* persistentes() const { return _persistentes; }
    No* cena_atual() const { return _cena.obter(); }

    // Um quadro inteiro (as 7 fases acima).
    void passo(double delta);
    // Passo manual para testes: quadros de `delta` até somar `segundos` (o último leva o resto).
    void passar(double segundos, double delta = 1.0 / 60.0);
    // Um quadro com o delta tirado do relógio (o primeiro tem delta 0). Devolve o delta usado.
    double passo_pelo_relogio();

    // --- entrada ---
    // Enfileira para a fase de entrada do próximo quadro.
    void injetar_evento(std::unique_ptr<EventoEntrada> evento);
    // Distribui já, pelas mesmas etapas. Devolve evento.tratado.
    bool despachar_evento(EventoEntrada& evento);
    // Distribui só no mundo de `mundo` (um nó de entrada isolada, como um viewport): _entrada e depois
    // _entrada_nao_tratada dos nós abaixo dele, do último ao primeiro em ordem da árvore, sem descer
    // em outros mundos isolados; sem estágios de GUI e de cena. Devolve evento.tratado.
    bool despachar_no_mundo(No& mundo, EventoEntrada& evento);
    void definir_estagio_gui(std::function<void(EventoEntrada&)> estagio) {
        _estagio_gui = std::move(estagio);
    }
    // Última etapa (por ex. clique em objetos 3D), depois de _entrada_nao_tratada.
    void definir_estagio_cena(std::function<void(EventoEntrada&)> estagio) {
        _estagio_cena = std::move(estagio);
    }

    // --- desenho e ganchos do laço ---
    void definir_desenho(std::function<void()> desenho) { _desenho = std::move(desenho); }
    // A cada passo fixo, depois de _processar_fisica dos nós (o mundo físico anda aqui).
    Sinal<double> passo_fisica;
    // No começo da fase de processar, antes dos nós (serviços que não são nós: rede, áudio).
    Sinal<double> processando;
    // Depois de uma troca de cena feita.
    Sinal<> cena_mudou;

    // --- fim de quadro ---
    // Chamadas feitas durante a fase de fim de quadro ficam para o próximo quadro.
    void chamar_no_fim(std::function<void()> funcao);
    // Ligada a um nó: não é chamada se ele já foi destruído.
    void chamar_no_fim(No* dono, std::function<void()> funcao);
    // Uma vez por quadro por chave: enquanto houver uma pendente com a mesma chave, as outras são ignoradas.
    void chamar_uma_vez_no_fim(const void* chave, std::function<void()> funcao);

    // --- cenas ---
    // Adiada para o fim do quadro; false (e aviso) se o caminho não está no RegistroCenas.
    // Pedidos no mesmo quadro: vale o último.
    bool mudar_cena(const std::string& caminho);
    void mudar_cena_para(std::unique_ptr<No> cena);
    // Caminho do registro da cena atual; vazio quando ela veio de mudar_cena_para.
    const std::string& caminho_cena() const { return _caminho_cena; }

    // --- consultas ---
    // Nós da árvore no grupo, em ordem da árvore.
    std::vector<No*> nos_no_grupo(std::string_view grupo);
    No* primeiro_no_grupo(std::string_view grupo);
    size_t contar_no_grupo(std::string_view grupo) const;
    uint64_t quadro() const { return _quadro; }
    // Soma dos deltas (segundos de tempo da árvore).
    double tempo() const { return _tempo; }
    double delta() const { return _delta; }
    // Passos de física dados no último quadro.
    int passos_fisica_no_quadro() const { return _passos_fisica_ultimo; }
    Relogio& relogio() const { return _relogio ? *_relogio : _relogio_padrao; }
    // Não possui; nullptr volta ao relógio padrão.
    void definir_relogio(Relogio* relogio);

    // Interpolação possuída pela árvore (não ligada a nó).
    Interpolacao* criar_interpolacao();
    // Tarefas possuídas pela árvore.
    DonoTarefas& tarefas() { return _tarefas; }
    // Quantas corrotinas esperam na fila de retomadas / por tempo / por quadro (diagnóstico e testes).
    size_t contar_esperas() const;

  private:
    friend class No;
    friend class Interpolacao;
    friend class Temporizador;
    friend class detalhe::Espera;
    friend class detalhe::EsperaTempo;
    friend class detalhe::EsperaQuadro;

    void _fase_entrada();
    void _fase_fisica(double delta);
    void _fase_processar(double delta);
    void _fase_temporizadores(double delta);
    void _fase_retomadas();
    void _fase_fim_de_quadro();
    void _trocar_cena();

    void _garantir_lista();
    void _no_entrou(No* no);
    void _no_saindo(No* no);
    void _grupo_adicionado(No* no, const std::string& grupo);
    void _grupo_removido(No* no, const std::string& grupo);
    void _liberar_pedido(No* no);
    void _esquecer_liberacao(No* no);
    void _liberar_agora(No* no);

    void _enfileirar_retomada(detalhe::Espera* e);
    void _cancelar_retomada(detalhe::Espera* e);

    void _registrar_temporizador(Temporizador* t);
    void _cancelar_temporizador(Temporizador* t);
    void _registrar_interpolacao(Interpolacao* i);
    void _cancelar_interpolacao(Interpolacao* i);
    void _interpolacao_acabou(Interpolacao* i);

    std::unique_ptr<No> _raiz;
    No* _persistentes = nullptr;
    Fraco<No> _cena;

    uint64_t _quadro = 0;
    double _tempo = 0.0;
    double _delta = 0.0;
    double _acumulado_fisica = 0.0;
    int _passos_fisica_ultimo = 0;
    bool _relogio_iniciado = false;
    uint64_t _ultimo_ms = 0;
    Relogio* _relogio = nullptr;
    mutable Relogio _relogio_padrao;

    // Lista de processamento (pré-ordem), refeita quando a árvore muda e nenhuma fase a percorre.
    std::vector<No*> _lista;
    std::vector<No*> _pilha;  // reaproveitada ao refazer a lista
    uint64_t _versao = 1;
    uint64_t _versao_lista = 0;
    int _percorrendo = 0;
    // Os nós da lista agrupados pela camada 2D mais próxima acima deles (grupo 0: sem camada), por
    // posição na lista, em ordem da árvore; refeitos junto com ela. A ordem dos grupos sai do índice
    // atual de cada camada a cada evento.
    struct GrupoEntrada {
        ptrdiff_t camada = -1;  // posição da camada na lista; -1 no grupo sem camada
        std::vector<size_t> nos;
    };
    std::vector<GrupoEntrada> _grupos_entrada;
    // Grupo dos nós abaixo de um mundo de entrada isolada: nenhum.
    static constexpr size_t SEM_GRUPO = static_cast<size_t>(-1);
    std::vector<size_t> _pilha_grupos;  // grupo do pai de cada nó da pilha, ao refazer

    std::unordered_map<std::string, std::vector<No*>> _grupos;

    std::vector<std::unique_ptr<EventoEntrada>> _eventos;
    std::vector<std::unique_ptr<EventoEntrada>> _eventos_em_curso;
    std::function<void(EventoEntrada&)> _estagio_gui;
    std::function<void(EventoEntrada&)> _estagio_cena;
    std::function<void()> _desenho;

    struct Chamada {
        std::function<void()> funcao;
        const void* chave;
        Fraco<No> dono;
        bool com_dono;
    };
    std::vector<Chamada> _chamadas;
    std::vector<Chamada> _chamadas_em_curso;
    std::vector<No*> _liberar;

    bool _troca_pendente = false;
    std::string _troca_caminho;
    std::string _caminho_cena;
    std::unique_ptr<No> _troca_no;

    // Corrotinas: fila de retomadas e esperas por tempo e por quadro.
    std::vector<detalhe::Espera*> _retomadas;
    size_t _retomadas_pos = 0;
    detalhe::ListaEsperas _esperas_tempo;
    detalhe::ListaEsperas _esperas_quadro;
    std::vector<detalhe::Espera*> _vencidas;

    std::vector<Temporizador*> _temporizadores;
    std::vector<Interpolacao*> _interpolacoes;
    std::vector<Interpolacao*> _interpolacoes_acabadas;
    std::vector<std::unique_ptr<Interpolacao>> _interpolacoes_proprias;
    int _percorrendo_temporizadores = 0;

    DonoTarefas _tarefas;
};

}  // namespace motor
