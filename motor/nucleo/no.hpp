// No: nó da árvore de cena. Filhos com nome único entre irmãos, grupos, metadados, visibilidade,
// ganchos de entrada/pronto/saída, liberação adiada, tarefas (corrotinas) e interpolações possuídas.
// O pai possui os filhos (unique_ptr). Depende de sinal.hpp, tarefa.hpp, fraco.hpp, evento_entrada.hpp e
// da declaração adiantada do nlohmann::ordered_json (os metadados).
#pragma once

#include "motor/nucleo/evento_entrada.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace motor {

class Arvore;
class Interpolacao;
class No;

// Ouvinte de uma subárvore: um módulo de cima (o registro do render) pendura um num nó para saber, sem
// percorrer a árvore a cada quadro, quem passa a estar abaixo dele e quem deixa de estar, e quando a
// visibilidade ou a ordem dos filhos muda lá embaixo. Cada aviso vai aos ouvintes dos ancestrais do nó,
// de baixo para cima, até o primeiro que `isola()` (inclusive). Os ouvintes não mexem na árvore.
class OuvinteSubarvore {
  public:
    virtual ~OuvinteSubarvore() = default;
    // `no` e a descendência passaram a estar abaixo do dono.
    virtual void entrou(No& no) = 0;
    // `no` e a descendência vão deixar de estar abaixo do dono (ainda estão).
    virtual void saindo(No& no) = 0;
    // A visibilidade própria de `no` mudou (a efetiva da descendência pode ter mudado junto).
    virtual void visibilidade_mudou(No& no) = 0;
    // Os filhos de `pai` mudaram de ordem.
    virtual void ordem_mudou(No& pai) = 0;
    // Um mundo à parte: quem está acima não ouve o que acontece abaixo do dono.
    virtual bool isola() const { return false; }
};

class No : public AlvoFraco {
  public:
    explicit No(std::string nome = "No");
    virtual ~No();
    No(const No&) = delete;
    No& operator=(const No&) = delete;

    // --- nome ---
    const std::string& nome() const { return _nome; }
    // Um nome que colide com um irmão ganha uma variante ("Nome" -> "Nome2", "Nome2" -> "Nome3").
    // '/' e ':' viram '_'; vazio vira "No".
    void definir_nome(std::string nome);

    // --- filhos ---
    template <class T, class... Args>
    T* criar_filho(Args&&... args) {
        return adicionar_filho(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Adiciona no fim; se este nó está na árvore, o filho entra nela (ganchos) antes de voltar.
    template <class T>
    T* adicionar_filho(std::unique_ptr<T> filho) {
        T* p = filho.get();
        _adicionar_filho(std::unique_ptr<No>(std::move(filho)));
        return p;
    }
    // Tira o filho (ganchos de saída se estava na árvore) e devolve a posse. nullptr se não é filho.
    std::unique_ptr<No> remover_filho(No* filho);
    // Solta todos os filhos de uma vez, na ordem.
    std::vector<std::unique_ptr<No>> soltar_filhos();

    No* pai() const { return _pai; }
    size_t contar_filhos() const { return _filhos.size(); }
    No* filho(size_t i) const { return i < _filhos.size() ? _filhos[i].get() : nullptr; }
    // Posição entre os irmãos (-1 sem pai).
    int indice() const;

    // Faixa iterável de No* sobre os filhos (não mude os filhos enquanto itera).
    class FaixaFilhos {
      public:
        using Base = std::vector<std::unique_ptr<No>>::const_iterator;
        class Iterador {
          public:
            explicit Iterador(Base b) : _b(b) {}
            No* operator*() const { return _b->get(); }
            Iterador& operator++() {
                ++_b;
                return *this;
            }
            bool operator!=(const Iterador& o) const { return _b != o._b; }
            bool operator==(const Iterador& o) const { return _b == o._b; }

          private:
            Base _b;
        };
        FaixaFilhos(Base i, Base f) : _i(i), _f(f) {}
        Iterador begin() const { return Iterador(_i); }
        Iterador end() const { return Iterador(_f); }

      private:
        Base _i, _f;
    };
    FaixaFilhos filhos() const { return FaixaFilhos(_filhos.begin(), _filhos.end()); }

    // Caminho relativo "a/b/c" ("." este, ".." o pai); começando por "/" parte da raiz da árvore
    // ("/raiz/..."). nullptr se não existe.
    No* obter_no(std::string_view caminho) const;
    template <class T>
    T* obter_no_como(std::string_view caminho) const {
        return dynamic_cast<T*>(obter_no(caminho));
    }
    // Primeiro descendente (pré-ordem) com este nome exato, ou nullptr.
    No* encontrar(std::string_view nome) const;
    // Caminho desde a raiz de cima ("/raiz/Cena/Painel"); fora da árvore parte do ancestral mais alto.
    std::string caminho() const;
    bool e_ancestral_de(const No* outro) const;

    // Move um filho para a posição dada (limitada ao fim).
    void mover_filho(No* filho, size_t posicao);
    // Este nó passa a ser o último irmão.
    void mover_para_o_fim();

    // --- árvore ---
    Arvore* arvore() const { return _arvore; }
    bool dentro_da_arvore() const { return _arvore != nullptr; }
    bool esta_pronto() const { return _pronto_feito; }

    // --- grupos ---
    void adicionar_ao_grupo(const std::string& grupo);
    void remover_do_grupo(const std::string& grupo);
    bool esta_no_grupo(std::string_view grupo) const;
    const std::vector<std::string>& grupos() const { return _grupos; }
    // Descendentes (não este nó) no grupo, em ordem da árvore. Vale também fora da árvore.
    std::vector<No*> nos_no_grupo_abaixo(std::string_view grupo) const;

    // --- metadados ---
    void definir_meta(const std::string& chave, nlohmann::ordered_json valor);
    // nullptr se a chave não existe.
    const nlohmann::ordered_json* meta(std::string_view chave) const;
    bool tem_meta(std::string_view chave) const;
    bool tem_algum_meta() const;
    void remover_meta(std::string_view chave);

    // --- visibilidade ---
    bool visivel() const { return _visivel; }
    // Emite visibilidade_mudou neste nó e nos descendentes cuja visibilidade na árvore mudou.
    void definir_visivel(bool visivel);
    void mostrar() { definir_visivel(true); }
    void esconder() { definir_visivel(false); }
    // Este nó e todos os ancestrais visíveis (vale também para subárvores soltas).
    bool visivel_na_arvore() const;

    // --- liberação adiada ---
    // Marca para liberar no fim do quadro (fase de fim de quadro). Fora da árvore só marca e avisa:
    // quem possui um nó solto é quem o destrói.
    void liberar_depois();
    bool vai_ser_liberado() const { return _liberacao_pedida; }

    // --- processamento ---
    void definir_processamento(bool ativo) { _processa = ativo; }
    bool processando() const { return _processa; }
    void definir_processamento_fisica(bool ativo) { _processa_fisica = ativo; }
    bool processando_fisica() const { return _processa_fisica; }

    // --- corrotinas e interpolações possuídas ---
    // O nó possui a tarefa: liberar (ou destruir) o nó destrói o quadro suspenso; nunca é retomada depois.
    void iniciar(Tarefa<void> tarefa) { _tarefas.iniciar(std::move(tarefa)); }
    template <class T>
    Futuro<T> iniciar_futuro(Tarefa<T> tarefa) {
        return _tarefas.iniciar_futuro(std::move(tarefa));
    }
    DonoTarefas& tarefas() { return _tarefas; }
    // Interpolação possuída por este nó: só anda com o nó na árvore e morre com ele. Concluída ou morta,
    // é liberada no fim do quadro: guarde Fraco<Interpolacao> para falar dela depois.
    Interpolacao* criar_interpolacao();

    // --- ouvinte da subárvore ---
    // Um por nó (outro substitui o anterior). Um ouvinte que não isola só vale num nó sem pai: se o nó
    // ganha pai, é descartado (quem ouve acima passa a ouvir esta parte).
    void definir_ouvinte(std::unique_ptr<OuvinteSubarvore> ouvinte);
    OuvinteSubarvore* ouvinte() const { return _ouvinte.get(); }

    // --- sinais ---
    Sinal<> entrou_na_arvore;
    Sinal<> ficou_pronto;
    Sinal<> saindo_da_arvore;
    Sinal<> visibilidade_mudou;

  protected:
    // Ao entrar na árvore (pais antes dos filhos).
    virtual void _entrar_arvore() {}
    // Uma vez, depois de todos os filhos terem entrado e ficado prontos.
    virtual void _pronto() {}
    // Ao sair da árvore (filhos antes dos pais, do último para o primeiro); arvore() ainda vale.
    virtual void _sair_arvore() {}
    // Uma vez por quadro, em ordem da árvore.
    virtual void _processar(double /*delta*/) {}
    // Uma vez por passo fixo de física (1/60 s).
    virtual void _processar_fisica(double /*delta*/) {}
    // O lugar deste nó no espaço pode ter mudado: mudou de pai, ou um ancestral se moveu. O padrão só
    // repassa aos filhos; nós com transformação guardada (3D) se marcam para recalcular.
    virtual void _ancestral_mudou() {
        for (auto& f : _filhos) f->_ancestral_mudou();
    }
    // Estágio inicial da entrada (camada de cima primeiro; na mesma camada, do último nó para o
    // primeiro; antes da GUI).
    virtual void _entrada(EventoEntrada& /*evento*/) {}
    // Depois da GUI, se ninguém tratou (mesma ordem).
    virtual void _entrada_nao_tratada(EventoEntrada& /*evento*/) {}
    // Camada 2D: o índice que ordena a entrada deste nó e dos descendentes (vazio para os outros
    // nós, que seguem a camada acima deles; sem camada alguma, índice 0).
    virtual std::optional<int> _camada_de_entrada() const { return std::nullopt; }
    // Camada modal visível: os estágios de entrada dos nós não passam para as camadas abaixo dela.
    virtual bool _entrada_modal() const { return false; }
    // Mundo próprio (o de um viewport): os descendentes ficam fora da distribuição da árvore e só
    // recebem o que alguém lhes encaminha com Arvore::despachar_no_mundo.
    virtual bool _entrada_isolada() const { return false; }

  private:
    friend class Arvore;
    friend class Interpolacao;
    friend void detalhe::ligar_conexao_ao_dono(No* dono, const Conexao& conexao);

    // Ganchos internos para classes do núcleo (Temporizador), fora dos ganchos públicos.
    virtual void _interno_entrou() {}
    virtual void _interno_saindo() {}

    void _adicionar_filho(std::unique_ptr<No> filho);
    std::string _nome_livre(std::string nome, const No* ignorar) const;
    No* _filho_por_nome(std::string_view nome) const;
    void _indexar_nome(No* filho);
    void _desindexar_nome(No* filho);
    void _propagar_entrada(Arvore* arvore);
    void _propagar_pronto();
    void _propagar_saida();
    void _propagar_visibilidade();
    void _coletar_grupo(std::string_view grupo, std::vector<No*>& saida) const;
    void _remover_interpolacao(Interpolacao* i);
    void _desconectar_donas();
    // Antes de destruir uma subárvore: alças fracas mortas, tarefas e ligações desfeitas (pré-ordem).
    void _preparar_morte();
    // Este nó e a descendência param de retomar tarefas (início da desmontagem da árvore).
    void _parar_retomadas();
    // Destrói filhos antes dos pais, para que o destrutor de um filho ainda ache o pai inteiro.
    static void _destruir(std::unique_ptr<No> no);
    // Chama `f(ouvinte)` nos ouvintes deste nó e dos ancestrais, até o primeiro que isola.
    template <class F>
    void _avisar_ouvintes(F&& f) {
        for (No* a = this; a; a = a->_pai) {
            if (!a->_ouvinte) continue;
            f(*a->_ouvinte);
            if (a->_ouvinte->isola()) return;
        }
    }

    std::string _nome;
    No* _pai = nullptr;
    Arvore* _arvore = nullptr;
    std::vector<std::unique_ptr<No>> _filhos;
    std::vector<std::string> _grupos;
    struct Meta;
    std::unique_ptr<Meta> _meta;
    struct IndiceNomes;
    std::unique_ptr<IndiceNomes> _indice_nomes;  // só com muitos filhos
    std::unique_ptr<OuvinteSubarvore> _ouvinte;
    bool _visivel = true;
    bool _pronto_feito = false;
    bool _liberacao_pedida = false;
    bool _processa = true;
    bool _processa_fisica = true;
    ptrdiff_t _indice_lista = -1;       // posição na lista de processamento da árvore
    Arvore* _fila_liberacao = nullptr;  // árvore em cuja lista de liberação está
    std::vector<Conexao> _conexoes_donas;
    std::vector<std::unique_ptr<Interpolacao>> _interpolacoes;
    DonoTarefas _tarefas;  // por último entre os dados que as tarefas podem ver; destruído primeiro no ~No
};

}  // namespace motor
