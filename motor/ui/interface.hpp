// Interface: o coordenador da interface de uma árvore. Fica em `persistentes` (sobrevive às trocas de
// cena), liga-se ao estágio GUI da árvore e cuida de:
// - leiaute de todas as raízes de controles (por camada) contra o tamanho da tela, no fim do quadro
//   e sob demanda antes de entregar eventos e de desenhar;
// - listas de desenho por camada, refeitas só quando algo mudou;
// - entrada: mouse para o controle de cima (com borbulha até quem para o evento), captura do mouse
//   enquanto um botão está seguro, hover, foco do teclado (Tab navega), roda para a área sob o
//   ponteiro; toques não passam por aqui (vão no estágio inicial);
// - dicas depois de um tempo parado e janelas suspensas (popups) numa camada de sobreposição.
#pragma once

#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/render/lista_desenho_2d.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/controle.hpp"
#include "motor/ui/texto_ui.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace motor {

class Arvore;

inline constexpr int INDICE_CAMADA_SOBREPOSICAO = 1000;

class Interface : public No {
  public:
    static constexpr const char* NOME = "__Interface";
    // Espera parada do ponteiro antes da dica, em segundos.
    static constexpr double ATRASO_DICA = 0.5;

    // Cria a Interface em `persistentes` (ou devolve a que já existe) e liga o estágio GUI.
    static Interface* instalar(Arvore& arvore);
    static Interface* da_arvore(const Arvore* arvore);

    Interface();
    ~Interface() override;

    void definir_tamanho_tela(const Vetor2& t);
    Vetor2 tamanho_tela() const { return _tamanho_tela; }
    // Depois de mudar o tamanho da tela (janelas se prendem de novo dentro dela).
    Sinal<Vetor2> tela_mudou;
    // Todo mínimo guardado pode mudar com o tema padrão.
    void definir_tema_padrao(std::shared_ptr<const Tema> t);
    const std::shared_ptr<const Tema>& tema_padrao() const { return _tema_padrao; }

    // --- Leiaute e desenho ---
    void organizar();
    void organizar_se_preciso() {
        if (_leiaute_sujo) organizar();
    }
    bool em_leiaute() const { return _em_leiaute; }
    void marcar_leiaute();
    void marcar_redesenho() { _redesenho_sujo = true; }
    // Uma lista por camada visível com algo desenhado, em ordem de índice.
    std::vector<const ListaDesenho2D*> montar_listas();
    // As mesmas listas, no formato que o renderizador recebe (válidas até a próxima montagem).
    const ListasDesenho2D* listas_para_desenho();
    // Lotes (chamadas de desenho 2D) das últimas listas montadas.
    size_t contar_lotes() const { return _lotes; }
    // Quantas listas foram refeitas na última montagem (as outras vieram prontas).
    int listas_refeitas() const { return _refeitas; }
    // Quantos controles tesselaram de novo na última montagem (os outros repetiram o desenho gravado).
    uint32_t controles_tesselados() const { return _tesselados; }
    // Atlas de glifos de toda a interface (páginas viram texturas dos lotes de texto).
    AtlasTexto& atlas() { return _atlas; }

    // --- Entrada ---
    // O estágio GUI: a árvore chama com cada evento que o estágio inicial não tratou.
    void processar_evento(EventoEntrada& e);
    // Controle que recebe o mouse nesse ponto da tela (nullptr: nenhum).
    Controle* controle_em(const Vetor2& tela);
    // Um clique nesse ponto seria parado pela interface (algum controle da borbulha para o mouse).
    bool ponteiro_sobre_controle(const Vetor2& tela);
    Controle* foco() const { return _foco.obter(); }
    // O dono do foco é um campo de texto (uma linha ou várias): o jogo não deve ler atalhos.
    bool foco_em_texto() const;
    void definir_foco(Controle* c);
    Controle* sob_mouse() const { return _sob_mouse.obter(); }
    Vetor2 posicao_mouse() const { return _pos_mouse; }
    FormaCursor forma_cursor() const;
    // Área de transferência do sistema (a aplicação liga à plataforma; sem isso, uma interna).
    std::function<std::string()> ler_area_transferencia;
    std::function<void(const std::string&)> escrever_area_transferencia;
    Sinal<Controle*> foco_mudou;

    // --- Dicas ---
    bool dica_visivel() const { return _dica.obter() != nullptr; }
    const std::string& texto_dica() const { return _texto_dica; }
    Controle* controle_dica() const { return _dica.obter(); }
    void esconder_dica();

    // --- Janelas suspensas ---
    // Mostra `c` na camada de sobreposição na posição de tela dada (ajustada para caber); um clique
    // fora ou Esc fecha e chama `ao_fechar`. Abrir outra fecha a anterior.
    Controle* abrir_popup(std::unique_ptr<Controle> c, const Vetor2& posicao, Controle* dono,
                          std::function<void()> ao_fechar = {});
    void fechar_popup();
    Controle* popup() const { return _popup.obter(); }
    CamadaCanvas* camada_sobreposicao();

  protected:
    void _processar(double delta) override;

  private:
    struct Raiz {
        Controle* controle;
        CamadaCanvas* camada;  // nullptr = camada 0 implícita
    };
    std::vector<Raiz> _raizes();
    Controle* _achar(Controle* c, const Vetor2& p_pai);
    void _entregar_mouse(Controle* alvo, EventoEntrada& e);
    // O controle está numa camada abaixo da camada modal visível mais alta.
    bool _abaixo_de_modal(const Controle* c);
    void _atualizar_hover(Controle* novo);
    void _mostrar_dica(Controle* dono, const std::string& texto);
    void _navegar_foco(bool para_tras);
    void _verificar_referencias();
    void _agendar_fim_de_quadro();

    Vetor2 _tamanho_tela{1280, 720};
    std::shared_ptr<const Tema> _tema_padrao;
    bool _leiaute_sujo = true;
    bool _redesenho_sujo = true;
    bool _em_leiaute = false;
    bool _pedido_no_passe = false;

    Fraco<Controle> _foco;
    Fraco<Controle> _sob_mouse;
    Fraco<Controle> _pressionado;
    uint32_t _botoes = 0;
    Vetor2 _pos_mouse{-1e9f, -1e9f};
    bool _mouse_conhecido = false;
    double _tempo_parado = 0;

    Fraco<Controle> _dica;
    Fraco<Controle> _dono_dica;
    std::string _texto_dica;

    Fraco<Controle> _popup;
    Fraco<Controle> _dono_popup;
    bool _popup_com_dono = false;
    std::function<void()> _ao_fechar_popup;
    Fraco<CamadaCanvas> _sobreposicao;

    // Camada 0 implícita (raízes sem CamadaCanvas acima).
    ListaDesenho2D _lista_solta;
    uint64_t _assinatura_solta = 0;
    AtlasTexto _atlas;
    ListasDesenho2D _saida;
    std::string _transferencia;
    size_t _lotes = 0;
    int _paginas_desenhadas = 0;
    int _refeitas = 0;
    uint32_t _tesselados = 0;
};

}  // namespace motor
