// Hud: a interface do jogo por cima da vista 3D, filha fixa `Hud` da cena da cidade e da do campo de
// caça. Monta tudo sozinha ao entrar na árvore: o quadro do personagem, o painel do mapa (nome da
// área, minimapa, linha de detalhe, relógio do reino e contagem até o Novo Dia), o chat da taverna, a
// barra de atalhos, o menu de ícones, as nove janelas e os avisos (faixa de pendências, dica, pilha de
// mensagens, linha de ocupado, desempenho, botão de volta à passarela). É dona dos serviços do
// cliente que os alimentam (dados do reino com o relógio, correio, taverna) e decide o que cada tecla
// faz (janelas, chat, barra, Esc), fora e dentro da luta (modo arena).
// A cena dona se liga tarde por `definir_contexto`; antes disso o HUD não tem dono, as rotas caem nas
// formas locais e a interface nunca conta como bloqueada.
#pragma once

#include "motor/matematica/retangulo.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "src/api/envelope.hpp"
#include "src/logica/atalhos.hpp"
#include "src/logica/despacho_atalhos.hpp"
#include "src/ui/interface/vizinhos_hud.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace motor {
class Arvore;
class Botao;
class CaixaVertical;
class ConteinerPainel;
class Controle;
class Rotulo;
}  // namespace motor

namespace ididu {

class Api;
class BarraAtalhos;
class ChatTaverna;
class ChatUi;
class Correio;
class DadosInterface;
class GerenciadorJanelas;
class MenuIcones;
class Minimapa;
class Quadro;

class Hud : public motor::CamadaCanvas {
  public:
    static constexpr int CAMADA = 10;
    static constexpr float MARGEM = 12.0f;
    static constexpr float LARGURA_MAPA = 236.0f;
    static constexpr float LARGURA_CONTEUDO_MAPA = LARGURA_MAPA - 24;
    static constexpr std::array<std::string_view, 9> JANELAS = {
        "ficha", "inventario", "correio", "guerreiros", "banco", "eras", "informacoes", "opcoes", "mapa",
    };
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> TECLAS_JANELAS = {{
        {"abrir_ficha", "ficha"},
        {"abrir_inventario", "inventario"},
        {"abrir_correio", "correio"},
        {"abrir_guerreiros", "guerreiros"},
        {"abrir_banco", "banco"},
        {"abrir_eras", "eras"},
        {"abrir_informacoes", "informacoes"},
        {"abrir_opcoes", "opcoes"},
        {"abrir_mapa", "mapa"},
    }};
    static constexpr int MAXIMO_MENSAGENS = 3;
    static constexpr double VIDA_MENSAGEM = 5.0;
    static constexpr double ESMAECER_MENSAGEM = 0.8;
    static constexpr double ESPERA_OCUPADO = 0.6;
    static constexpr double INTERVALO_RELOGIO = 0.5;
    static constexpr float OPACIDADE_BARRA_BLOQUEADA = 0.55f;

    Hud();
    ~Hud() override;

    // --- peças (nulas antes da montagem) ---
    motor::Controle* raiz = nullptr;
    Quadro* quadro = nullptr;
    motor::ConteinerPainel* painel_mapa = nullptr;
    Minimapa* minimapa = nullptr;
    motor::Rotulo* nome_area = nullptr;
    motor::Rotulo* linha_area = nullptr;
    motor::Rotulo* relogio_hora = nullptr;
    motor::Rotulo* relogio_novo_dia = nullptr;
    ChatUi* chat_ui = nullptr;
    BarraAtalhos* barra = nullptr;
    MenuIcones* menu = nullptr;
    motor::ConteinerPainel* aviso = nullptr;
    motor::Rotulo* aviso_texto = nullptr;
    motor::Botao* aviso_botao = nullptr;
    motor::ConteinerPainel* dica = nullptr;
    motor::Rotulo* dica_texto = nullptr;
    motor::CaixaVertical* mensagens = nullptr;
    motor::Rotulo* ocupado = nullptr;
    motor::Rotulo* desempenho = nullptr;
    motor::Botao* botao_voltar = nullptr;
    std::unique_ptr<GerenciadorJanelas> janelas;

    // --- serviços (criados na montagem) ---
    std::unique_ptr<DadosInterface> dados;
    std::unique_ptr<ChatTaverna> chat;
    std::unique_ptr<Correio> correio;
    Api* _api = nullptr;

    // --- contexto ---
    CenaDona* cena = nullptr;
    FonteMapa* fonte_mapa = nullptr;
    JogadorHud* jogador() const { return _jogador.obter(); }
    std::vector<motor::Vetor2> rota;
    std::string rota_destino;
    bool em_arena = false;
    DecisaoDespacho ultimo_despacho;

    // --- casca ---
    void definir_contexto(CenaDona* nova_cena, JogadorHud* novo_jogador, FonteMapa* nova_fonte);
    void definir_area(const std::string& nome, const std::string& detalhe = "",
                      const std::string& dica_detalhe = "");
    DadosMapa dados_do_mapa() const;
    std::string nome_do_lugar(const std::string& id) const;
    void marcar_caminho(const std::string& id);
    void limpar_caminho();
    void definir_rota(std::vector<motor::Vetor2> pontos, const std::string& destino = "");
    void atualizar(const Valor& p);
    void alternar_janela(std::string_view id);
    void abrir_janela(std::string_view id);
    void abrir_no_site(std::string_view caminho);
    motor::Retangulo area_livre() const;
    struct PecasFixas {
        motor::Retangulo quadro, minimapa, chat, barra, menu;
    };
    PecasFixas pecas_fixas() const;
    // A janela de opções chama depois de remapear uma tecla: todos os nomes de tecla se refazem.
    void teclas_mudaram();
    bool carga_iniciada() const { return _carga_iniciada; }

    // --- avisos ---
    void mensagem(const std::string& texto, bool erro = false);
    void aviso_rapido(const std::string& texto);
    void mostrar_dica(const std::string& texto);
    static std::string texto_desempenho(const motor::Arvore* arvore);
    // Para os testes e para a pilha: os painéis de mensagem na tela, do mais velho ao mais novo.
    std::vector<motor::ConteinerPainel*> mensagens_na_tela() const;

    // --- entrada e arena ---
    void modo_arena(bool sim);
    void atualizar_combate(const Valor& acoes, bool bloqueado = false, const std::string& motivo = "");
    motor::Tarefa<Envelope> usar_pocao(std::string qual);
    void soltar_texto();
    bool digitando();
    std::string motivo_do_bloqueio() const;
    bool interface_bloqueada() const;
    bool pocao_em_curso() const { return _pocao_em_curso; }

    motor::Sinal<> pediu_saida;
    motor::Sinal<bool> pediu_cursor;
    motor::Sinal<const SlotAtalho&> atalho_combate;

  protected:
    void _pronto() override;
    void _processar(double delta) override;
    void _entrada_nao_tratada(motor::EventoEntrada& e) override;

  private:
    void _montar_raiz();
    void _montar_mapa();
    void _montar_avisos();
    void _montar_janelas();
    void _ao_reino(const Valor& reino);
    void _relogio();
    void _barra_fora();
    void _pendencias(const Valor& p);
    void _toast(const std::string& texto, const motor::Cor& cor);
    void _ocupado(bool sim);
    void _preso(bool sim);
    void _tratar_tecla(motor::EventoEntrada& e);
    void _disparar(const SlotAtalho& s);
    motor::Tarefa<void> _beber(std::string qual);
    void _segurar_digitacao();
    void _desempenho_passo();
    void _recentrar_barra();

    AlcaJogador _jogador;
    bool _montado = false;
    bool _carga_iniciada = false;
    std::string _area_fixa;
    double _acumulado_relogio = 0;
    MemoriaRepeticao _memoria_aviso;
    double _inicio_ocupado = -1;
    bool _pocao_em_curso = false;
    bool _segurando = false;
    bool _bloqueado_antes = false;
    // O jogador cujas notificações de preso o HUD já segue (um morto não conta).
    AlcaJogador _jogador_seguido;
    std::vector<motor::ConexaoEscopo> _conexoes;
    std::vector<motor::ConexaoEscopo> _conexoes_jogador;
};

}  // namespace ididu
