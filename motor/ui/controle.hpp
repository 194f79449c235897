// Controle: o nó base da interface (modo retido). Âncoras + deslocamentos + direção de crescimento,
// predefinições de leiaute, tamanho mínimo (próprio e combinado), flags de tamanho para contêineres,
// filtro de mouse, modo de foco, dicas, modulação, recorte do conteúdo, desenho próprio e valores de
// tema com sobreposições por controle.
//
// Coordenadas: posição relativa ao controle pai (ou à camada, para um controle raiz); `rect_global`
// está em pixels da tela. Eventos de mouse chegam a `_entrada_gui` com a posição já local.
#pragma once

#include "motor/matematica/cor.hpp"
#include "motor/matematica/retangulo.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/desenho_2d.hpp"
#include "motor/ui/tema.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

class Interface;
class CamadaCanvas;
struct EventoEntrada;

enum class FiltroMouse { PARAR, PASSAR, IGNORAR };
enum class ModoFoco { NENHUM, CLIQUE, TODOS };
enum class Crescer { INICIO, FIM, AMBOS };
enum class FormaCursor { SETA, MOVER, TEXTO, MAO, PROIBIDO, REDIMENSIONAR_H, REDIMENSIONAR_V };

// Alinhamento horizontal e vertical de textos e conteúdos.
enum class Alinhamento { INICIO, CENTRO, FIM, PREENCHER };

// Predefinições de âncoras: onde o controle se prende no pai.
enum class Predefinicao {
    SUPERIOR_ESQUERDO,
    SUPERIOR_DIREITO,
    INFERIOR_ESQUERDO,
    INFERIOR_DIREITO,
    CENTRO_ESQUERDA,
    CENTRO_TOPO,
    CENTRO_DIREITA,
    CENTRO_BAIXO,
    CENTRO,
    ESQUERDA_LARGA,
    TOPO_LARGO,
    DIREITA_LARGA,
    BAIXO_LARGO,
    VCENTRO_LARGO,
    HCENTRO_LARGO,
    RETANGULO_CHEIO,
};

// Flags de tamanho (combináveis): como um contêiner distribui o espaço ao filho.
inline constexpr int TAMANHO_ENCOLHER_INICIO = 0;
inline constexpr int TAMANHO_PREENCHER = 1;
inline constexpr int TAMANHO_EXPANDIR = 2;
inline constexpr int TAMANHO_EXPANDIR_PREENCHER = TAMANHO_PREENCHER | TAMANHO_EXPANDIR;
inline constexpr int TAMANHO_ENCOLHER_CENTRO = 4;
inline constexpr int TAMANHO_ENCOLHER_FIM = 8;

// Grupo de todo Controle na árvore: a Interface acha as raízes da interface por ele.
inline constexpr const char* GRUPO_CONTROLES = "__controles";

class Controle : public No {
  public:
    explicit Controle(std::string nome = "Controle");
    ~Controle() override;

    // --- Leiaute livre (fora de contêineres) ---
    // Âncoras em frações do pai: esquerda, topo, direita, baixo.
    void definir_ancoras(float esquerda, float topo, float direita, float baixo);
    void definir_ancora(Lado lado, float valor);
    float ancora(Lado lado) const { return _ancoras[size_t(lado)]; }
    void definir_deslocamentos(float esquerda, float topo, float direita, float baixo);
    void definir_deslocamento(Lado lado, float valor);
    float deslocamento(Lado lado) const { return _deslocamentos[size_t(lado)]; }
    void definir_crescer(Crescer horizontal, Crescer vertical);
    Crescer crescer_h() const { return _crescer_h; }
    Crescer crescer_v() const { return _crescer_v; }
    // Âncoras e deslocamentos de uma vez. Nas predefinições que não esticam, o tamanho vem do mínimo
    // combinado (ou do tamanho atual, se maior) e a direção de crescimento acompanha a âncora.
    void definir_predefinicao(Predefinicao p, float margem = 0.0f);
    void definir_predefinicao_ancoras(Predefinicao p);

    // Posição e tamanho atuais (do último leiaute, ou do que foi definido). Mudar recalcula os
    // deslocamentos, mantendo as âncoras.
    Vetor2 posicao() const { return _posicao; }
    Vetor2 tamanho() const { return _tamanho; }
    void definir_posicao(const Vetor2& p);
    void definir_tamanho(const Vetor2& t);
    Retangulo rect() const { return Retangulo(_posicao, _tamanho); }
    Vetor2 posicao_global() const;
    void definir_posicao_global(const Vetor2& p);
    Retangulo rect_global() const { return Retangulo(posicao_global(), _tamanho); }
    // Tamanho da área da camada (a tela, para camadas comuns).
    Vetor2 tamanho_tela() const;

    // --- Tamanho mínimo ---
    void definir_tamanho_minimo(const Vetor2& t);
    Vetor2 tamanho_minimo_personalizado() const { return _tamanho_minimo; }
    // O maior entre o personalizado e o do conteúdo (`_tamanho_minimo_proprio`).
    Vetor2 tamanho_minimo_combinado() const;
    // Avisa que o mínimo do conteúdo mudou (texto, estilo...): pede novo leiaute.
    void atualizar_tamanho_minimo();

    // --- Em contêineres ---
    void definir_flags_h(int flags);
    void definir_flags_v(int flags);
    int flags_h() const { return _flags_h; }
    int flags_v() const { return _flags_v; }
    void definir_proporcao(float p);
    float proporcao() const { return _proporcao; }

    // --- Mouse e foco ---
    void definir_filtro_mouse(FiltroMouse f) { _filtro_mouse = f; }
    FiltroMouse filtro_mouse() const { return _filtro_mouse; }
    void definir_modo_foco(ModoFoco m);
    ModoFoco modo_foco() const { return _modo_foco; }
    // Pega o foco do teclado (nada acontece com ModoFoco::NENHUM ou fora de uma Interface).
    void pegar_foco();
    void soltar_foco();
    bool tem_foco() const;
    void definir_forma_cursor(FormaCursor f) { _cursor = f; }
    FormaCursor forma_cursor() const { return _cursor; }
    // Forma do cursor num ponto local (sobreposta por quem muda o cursor por região).
    virtual FormaCursor forma_cursor_em(const Vetor2&) const { return _cursor; }

    // --- Dicas ---
    void definir_dica(std::string texto) { _dica = std::move(texto); }
    const std::string& dica() const { return _dica; }
    // Texto da dica num ponto local; o padrão é `dica()`. Controles que mudam a dica por região
    // (um mapa, uma barra de atalhos) sobrepõem.
    virtual std::string dica_em(const Vetor2& local) const;
    // Dica personalizada: um controle construído para o texto (nullptr = painel padrão do tema).
    void definir_criador_dica(std::function<std::unique_ptr<Controle>(const std::string&)> f) {
        _criador_dica = std::move(f);
    }
    std::unique_ptr<Controle> criar_dica(const std::string& texto) const;

    // --- Aparência ---
    void definir_modular(const Cor& c);
    const Cor& modular() const { return _modular; }
    void definir_modular_proprio(const Cor& c);
    const Cor& modular_proprio() const { return _modular_proprio; }
    // Recorta o próprio desenho e o dos filhos pelo retângulo do controle (também para o mouse).
    void definir_recortar_conteudo(bool sim);
    bool recortar_conteudo() const { return _recortar; }
    // Shader de canvas do próprio desenho (máscara circular...).
    void definir_material(std::shared_ptr<const MaterialCanvas> m);
    const std::shared_ptr<const MaterialCanvas>& material() const { return _material; }
    // Desenho extra, depois do desenho do próprio controle e antes dos filhos.
    void definir_ao_desenhar(std::function<void(Controle&, Desenho2D&)> f);
    void pedir_redesenho();
    // Este e todos os descendentes (mudança de tema, por exemplo).
    void pedir_redesenho_arvore();
    // Visível e todos os ancestrais visíveis.
    bool visivel_na_tela() const { return visivel_na_arvore(); }

    // --- Tema ---
    void definir_tema(std::shared_ptr<const Tema> tema);
    const std::shared_ptr<const Tema>& tema() const { return _tema; }
    // O primeiro tema da procura (o próprio, o de um ancestral ou o padrão da Interface).
    std::shared_ptr<const Tema> tema_efetivo() const;
    void definir_variacao_tipo(std::string variacao);
    const std::string& variacao_tipo() const { return _variacao; }
    // Sobreposições locais (valem antes de qualquer tema).
    void sobrepor_cor(std::string_view nome, const Cor& c);
    void sobrepor_constante(std::string_view nome, int v);
    void sobrepor_fonte(std::string_view nome, std::shared_ptr<const Fonte> f);
    void sobrepor_tamanho_fonte(std::string_view nome, int v);
    void sobrepor_estilo(std::string_view nome, std::shared_ptr<const EstiloCaixa> e);
    void remover_sobreposicao_cor(std::string_view nome);
    void remover_sobreposicao_estilo(std::string_view nome);
    // Procura: sobreposição, depois temas dos ancestrais pela cadeia de tipos, depois `padrao`.
    Cor cor_tema(std::string_view nome, const Cor& padrao = BRANCO) const;
    bool tem_cor_tema(std::string_view nome) const;
    int constante_tema(std::string_view nome, int padrao = 0) const;
    std::shared_ptr<const Fonte> fonte_tema(std::string_view nome = "fonte") const;
    int tamanho_fonte_tema(std::string_view nome = "tamanho_fonte") const;
    std::shared_ptr<const EstiloCaixa> estilo_tema(std::string_view nome) const;
    // Tipos de tema da classe, do mais específico ao mais geral ("CaixaMarcar", "Botao").
    virtual void tipos_tema(std::vector<std::string_view>& saida) const;

    // --- Sinais ---
    Sinal<> redimensionado;
    Sinal<> mouse_entrou;
    Sinal<> mouse_saiu;
    Sinal<> foco_entrou;
    Sinal<> foco_saiu;
    Sinal<> tamanho_minimo_mudou;
    // Emitido antes do tratamento do próprio controle; marcar o evento como tratado impede esse tratamento.
    Sinal<EventoEntrada&> entrada_gui;

    // --- Para contêineres, camadas e a Interface ---
    Controle* pai_controle() const;
    // Filhos Controle, na ordem da árvore.
    std::vector<Controle*> filhos_controle() const;
    // Põe o filho no retângulo (coordenadas deste controle), respeitando o mínimo dele.
    void ajustar_filho(Controle& filho, const Retangulo& r);
    // Leiaute do controle e da subárvore, com o tamanho do pai dado (controles livres).
    void organizar_em(const Vetor2& tamanho_pai);
    // Leiaute dos filhos a partir do tamanho atual (contêineres sobrepõem `_organizar_filhos`).
    void organizar_filhos();
    // Desenho do controle e dos filhos visíveis.
    void desenhar_arvore(Desenho2D& d);
    // Entrega de eventos (a Interface chama): sinal, depois `_entrada_gui`.
    void receber_entrada(EventoEntrada& e);
    // Ponto local dentro da área que recebe o mouse.
    virtual bool tem_ponto(const Vetor2& local) const;
    bool mouse_dentro() const { return _mouse_dentro; }
    // Redesenho pedido desde o último desenho (a camada consulta e limpa).
    bool redesenho_pendente() const { return _redesenho; }
    void limpar_redesenho() { _redesenho = false; }
    Interface* interface() const;
    // Chamados pela Interface.
    void notificar_mouse(bool dentro);
    void notificar_foco(bool com_foco);
    // Esquece o mínimo guardado deste controle e de todos os de baixo (o tema deles mudou).
    void limpar_memo_minimo();

  protected:
    // Mínimo do conteúdo (texto, estilo, filhos); o padrão é zero.
    virtual Vetor2 _tamanho_minimo_proprio() const;
    // Contêineres posicionam os filhos aqui; o padrão aplica âncoras a cada filho.
    virtual void _organizar_filhos();
    virtual void _desenhar(Desenho2D& d);
    // Depois dos filhos (bordas por cima, barras de rolagem).
    virtual void _desenhar_por_cima(Desenho2D&) {}
    virtual void _entrada_gui(EventoEntrada&) {}
    virtual void _ao_redimensionar() {}
    virtual void _ao_mudar_foco(bool) {}
    virtual void _ao_mudar_mouse(bool) {}

    // Para widgets: marca o evento como tratado.
    static void aceitar(EventoEntrada& e);

  private:
    void _aplicar_retangulo(const Vetor2& pos, const Vetor2& tam);
    void _recalcular_deslocamentos(const Vetor2& tamanho_pai);
    Vetor2 _tamanho_pai() const;
    template <class T, class F>
    const T* _procurar(std::string_view nome, F obter) const;

    std::array<float, 4> _ancoras{0, 0, 0, 0};
    std::array<float, 4> _deslocamentos{0, 0, 0, 0};
    Crescer _crescer_h = Crescer::FIM;
    Crescer _crescer_v = Crescer::FIM;
    Vetor2 _posicao{0};
    Vetor2 _tamanho{0};
    Vetor2 _tamanho_minimo{0};
    int _flags_h = TAMANHO_PREENCHER;
    int _flags_v = TAMANHO_PREENCHER;
    float _proporcao = 1.0f;

    FiltroMouse _filtro_mouse = FiltroMouse::PARAR;
    ModoFoco _modo_foco = ModoFoco::NENHUM;
    FormaCursor _cursor = FormaCursor::SETA;
    std::string _dica;
    std::function<std::unique_ptr<Controle>(const std::string&)> _criador_dica;

    Cor _modular = BRANCO;
    Cor _modular_proprio = BRANCO;
    bool _recortar = false;
    std::shared_ptr<const MaterialCanvas> _material;
    std::function<void(Controle&, Desenho2D&)> _ao_desenhar;
    bool _redesenho = true;
    bool _mouse_dentro = false;
    // O último desenho próprio (antes e depois dos filhos), repetido enquanto nada dele muda.
    struct CacheDesenho;
    std::unique_ptr<CacheDesenho> _cache_desenho;

    std::shared_ptr<const Tema> _tema;
    std::string _variacao;
    Tema _sobreposicoes;

    mutable bool _memo_valido = false;
    mutable Vetor2 _memo_minimo{0};
};

}  // namespace motor
