// ArenaCaca: a cena do campo de caça (raiz de `cenas/arena_caca`). Uma clareira fora da cidade com as
// jaulas, o senhor da floresta e os caçadores. As feras vêm uma a uma: o jogador pede a próxima na
// jaula ou no diálogo do senhor, a fera anda da jaula até a parada diante dele, a carta de encontro a
// mostra, e ele luta (no controle de combate embutido) ou a devolve. O fim traz a tela do desfecho com
// a recuperação rápida, caçar de novo e a volta à cidade. O servidor decide tudo: a cena conduz a
// sessão da floresta e mostra o que ela guarda. Sem sessão é um modo de visualização.
// A cena tem três filhos feitos antes dela começar: Regiao (o palco), Jogador (o controlador do jogador
// da cidade) e Hud (o HUD do jogo, pela ponte HudCacaDoJogo; um HudCaca pronto também serve).
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/imagem/imagem.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/tarefa.hpp"
#include "motor/render/no3d.hpp"
#include "src/cena/hud_cidade.hpp"
#include "src/cena/jogador_toque.hpp"

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace motor {
class Camera3D;
}

namespace ididu {

class Api;
class CartaEncontro;
class ControleCombate;
class DialogoNpc;
class FiguraLutador;
class FiguraMonstro;
class HudCaca;
class HudCacaDoJogo;
class Jogador;
class NovoDia;
class QualidadeGrafica;
class RegiaoArenaCaca;
class SelecaoDeNpc;
class SessaoFloresta;
class SobreposicaoNovoDia;
class TelaDesfecho;

// Vista pelos controles de toque (os mesmos da cidade) como a cena que diz se a interface está presa; o
// campo de caça não marca caminhos.
class ArenaCaca : public motor::No3D, public CenaCidadeHud {
  public:
    static constexpr double PASSO_FERA = 2.6;
    static constexpr motor::Vetor3 POSICAO_DE_CACA{2.2f, 0.0f, 6.6f};
    static constexpr const char* CENA_ENTRADA = "cenas/entrada";
    static constexpr float ALCANCE_CONVERSA = 9.0f;
    static constexpr double INTERVALO_HORA = 2.0;
    static constexpr const char* AVISO_SAIDA =
        "Você saiu do cliente 3D. O jogo pelo site continua como estava.";

    // Ordem de soltar uma fera ao chegar: a cidade marca antes de trocar para esta cena.
    static bool soltar_ao_chegar;
    // Ganchos para o que mora em outras cenas: o ponto de chegada na cidade e o aviso pendente da
    // entrada.
    static std::function<void(const std::string&)> definir_chegada_na_cidade;
    static std::function<void(const std::string&)> definir_aviso_pendente;
    // Fábricas dos filhos que a cena recebe prontos: o jogador (com a figura do modelo de personagem) e
    // o HUD do jogo; os testes trocam por um jogador de cápsula e o HUD de reserva.
    static std::function<std::unique_ptr<Jogador>()> fabrica_jogador;
    static std::function<std::unique_ptr<motor::No>()> fabrica_hud;

    ArenaCaca();
    ~ArenaCaca() override;

    std::string chave_cidade = "vovededuv";
    std::unique_ptr<SessaoFloresta> sessao;
    std::unique_ptr<NovoDia> novo_dia;
    FiguraMonstro* monstro_mundo = nullptr;
    FiguraLutador* senhor = nullptr;
    std::vector<FiguraLutador*> cacadores;
    std::string _perto;
    bool _saindo = false;
    bool _em_arena = false;
    bool _fera_andando = false;
    double _relogio_hora = 0.0;
    double hora_fixa = -1.0;
    std::function<void(const std::string&)> trocar_cena;
    // Data e hora locais, pasta de dados do usuário e a imagem desenhada da tela, para as capturas;
    // sem gancho de imagem, o serviço de tela (sem tela, nenhuma imagem: a captura falha).
    std::function<std::tm()> agora_local;
    std::function<std::string()> pasta_dados;
    std::function<std::optional<motor::Imagem>()> imagem_da_tela;

    // Filhos, para os testes e os roteiros.
    RegiaoArenaCaca* regiao = nullptr;
    Jogador* jogador = nullptr;
    HudCaca* hud = nullptr;
    ControleCombate* luta = nullptr;
    CartaEncontro* carta = nullptr;
    TelaDesfecho* desfecho = nullptr;
    SobreposicaoNovoDia* painel_novo_dia = nullptr;
    DialogoNpc* dialogo = nullptr;
    SelecaoDeNpc* selecao = nullptr;
    QualidadeGrafica* qualidade = nullptr;
    // Os controles de toque (os da cidade), enquanto as opções os ligam.
    ControlesToque* toque() const { return _toque.controles(); }

    double velocidade() const { return _velocidade; }
    void definir_velocidade(double v);

    bool interface_bloqueada() const override;
    std::string motivo_bloqueio() const override;
    bool marcar_caminho(const std::string&) override { return false; }
    void limpar_caminho() override {}
    // A câmera 3D do jogador enquanto a cena está na árvore.
    motor::Camera3D* camera_ativa() const;
    bool ponteiro_capturado() const { return _ponteiro_capturado; }
    motor::Tarefa<void> carregar();
    void conversar();
    std::string cena_da_cidade() const;
    void fixar_hora(double h);

    // Pontos de interação: o jogador entrou ou saiu da área de um ponto, ou apertou E nele.
    void entrou_no_ponto(const std::string& servico);
    void saiu_do_ponto(const std::string& servico);
    void interagir(const std::string& servico);
    // Clique no mundo num ponto da tela (ou toque).
    void clique_no_mundo(const motor::Vetor2& tela);
    // Tira e grava a imagem da tela em capturas/ da pasta de dados (devolve o caminho, vazio na falha).
    std::string capturar_tela();
    // O nome do arquivo de captura para a data e hora locais dadas.
    static std::string nome_captura(const std::tm& quando);
    // O visual do jogador para a arena, do personagem guardado no Api.
    motor::Valor aparencia_luta() const;
    // Uma fera andando ou devolvida, para os testes: o tempo do caminho.
    static double duracao_caminhada(float distancia, double velocidade, bool de_volta);

  protected:
    void _pronto() override;
    void _processar(double delta) override;
    void _entrada_nao_tratada(motor::EventoEntrada& evento) override;

  private:
    motor::Tarefa<void> _comecar();
    motor::Tarefa<void> _soltar(bool entendi);
    motor::Tarefa<void> _abrir_carta(bool andando);
    motor::Tarefa<void> _deixar();
    motor::Tarefa<void> _lutar(bool entendi);
    motor::Tarefa<void> _entrar_arena(motor::Valor rodadas, std::string id_fera = "");
    motor::Tarefa<void> _sair_arena();
    motor::Tarefa<void> _recuperar(std::string acao, long long total);
    motor::Tarefa<void> _cacar_de_novo();
    motor::Tarefa<void> _receber_novo_dia();
    motor::Tarefa<void> _novo_dia_pendente();
    motor::Tarefa<void> _sem_desfecho();
    motor::Tarefa<void> _sair_do_jogo();
    void _mostrar_desfecho();
    void _voltar_cidade();
    void _sessao_encerrada(const std::string& mensagem);
    void _personagem_atualizado(const motor::Valor& p);
    void _atualizar_area();
    void _dica();
    void _segurar();
    void _soltar_jogador();
    void _capturar_ponteiro(bool sim);
    void _vestir(const motor::Valor& personagem);
    void _colocar_no_local_de_caca();
    void _mostrar_npcs(bool sim);
    bool _painel_aberto() const;
    bool _dia_pendente() const;
    void _preparar_toque();
    void _seletor_no_quadro();
    float _distancia_horizontal(const motor::No3D* npc) const;
    motor::Vetor2 _centro_tela() const;

    Api* _api = nullptr;
    std::unique_ptr<HudCacaDoJogo> _hud_do_jogo;
    std::string _chave_aparencia;
    struct DonaToque;
    std::unique_ptr<DonaToque> _dona_toque;
    PonteToqueJogador _ponte_toque;
    ToqueDaCena _toque;
    double _velocidade = 1.0;
    bool _ponteiro_capturado = false;
};

// A raiz da cena com os três filhos (Regiao, Jogador, Hud).
std::unique_ptr<motor::No> montar_arena_caca();
// O palco da luta sozinho (a raiz de `cenas/arena`).
std::unique_ptr<motor::No> montar_palco_arena();

}  // namespace ididu
