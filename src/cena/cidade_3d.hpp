// Cidade3D: o controlador de cena de cada cidade jogável, raiz de `cenas/vovededuv` e `cenas/radazuzor`.
// Liga os quatro filhos fixos (o construtor `Cidade`, o jogador `Jogador`, o HUD `Hud` e o painel de
// atendimento `Painel`), cria o que a cidade precisa (atendentes, mestre e moradores, treino, cartão do
// lugar, diálogo, seletor de NPC, Novo Dia), roda os relógios do quadro (NPCs 0,5 s, rota 0,4 s, hora
// 2 s, ficha 60 s fora do painel), segue cada registro novo do personagem (aparência, cidade,
// pendências) e sai da cena no fim da sessão, ao sair, ao caçar ou quando o personagem é de outra cidade.
// Sem sessão a cidade é só vista: nada é pedido ao servidor.
// O núcleo fica aqui e em cidade_3d.cpp; a gente, os lugares e as conversas em cidade_3d_gente.cpp; a
// rota marcada, as capturas de tela e a hora em cidade_3d_rota.cpp.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/imagem/imagem.hpp"
#include "motor/nucleo/aleatorio.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/tarefa.hpp"
#include "motor/render/no3d.hpp"
#include "src/cena/hud_cidade.hpp"
#include "src/cena/jogador_toque.hpp"

#include <array>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
class Camera3D;
class InstanciaMultiMalha;
class InstanciaMalha;
class Texto3D;
class No3D;
}  // namespace motor

namespace ididu {

using motor::Valor;

class Api;
class Config;
class ConstrutorCidade;
class DialogoNpc;
class Figura;
class Jogador;
class NovoDia;
class PainelLugar;
class PainelServico;
class QualidadeGrafica;
class SelecaoDeNpc;
class SobreposicaoNovoDia;
class HudCombate;
class HudDoJogo;
class JogadorCaca;
class TreinoCidade;
struct Envelope;

class Cidade3D : public motor::No3D, public CenaCidadeHud {
  public:
    static constexpr double INTERVALO_FICHA = 60.0;
    static constexpr std::array<std::string_view, 3> SERVICOS_PAINEL = {"cabana", "banco", "praca"};
    static constexpr float ALCANCE_NPC = 48.0f;
    static constexpr float CHEGOU = 6.5f;
    static constexpr float CAMERA_LONGE = 1600.0f;
    static constexpr const char* CENA_LOGIN = "cenas/entrada";
    static constexpr const char* CENA_ARENA_CACA = "cenas/arena_caca";
    static constexpr double INTERVALO_NPC = 0.5;
    static constexpr double INTERVALO_ROTA = 0.4;
    static constexpr double INTERVALO_HORA = 2.0;
    static constexpr float PASSO_SETA = 3.5f;
    static constexpr int SEMENTE_GENTE = 3311;

    static constexpr const char* MODO_VISUALIZACAO =
        "Modo de visualização: sem sessão, nada é pedido ao servidor.";
    static constexpr const char* AVISO_SAIDA =
        "Você saiu do cliente 3D. O jogo pelo site continua como estava.";

    // --- campos estáticos que atravessam as trocas de cena ---
    static std::string chegar_em;
    static std::string boas_vindas;
    // Onde o aviso pendente da entrada é guardado (o módulo da entrada liga; sem ele, o console avisa).
    static std::function<void(const std::string&)> gravar_aviso_pendente;
    // A ordem do campo de caça de soltar uma fera na chegada (o módulo da caça liga).
    static std::function<void(bool)> definir_soltar_ao_chegar;
    // Liga a presença e os outros jogadores; verdadeiro quando começou. Por padrão `OutrosJogadores::ligar`
    // (os testes trocam).
    static std::function<bool(Cidade3D&, Api&, Jogador&, const std::string&)> ligar_presenca;

    explicit Cidade3D(std::string chave_cidade = "vovededuv", std::string prefixo_captura = "vovededuv");
    ~Cidade3D() override;

    std::string chave_cidade;
    std::string prefixo_captura;

    // --- o que os outros chamam ---
    bool interface_bloqueada() const override;
    std::string motivo_bloqueio() const override;
    bool marcar_caminho(const std::string& id) override;
    void limpar_caminho() override;
    const std::vector<motor::Vetor2>& caminho_marcado() const { return _rota; }
    void fixar_hora(double h);
    void conversar(const std::string& id);
    void abrir_treino();
    std::string dica_do_lugar(const std::string& id) const;
    float alcance_npc() const;
    float fracao_npcs() const;

    // Fábrica das figuras dos NPCs; sem ela, cápsulas.
    std::function<std::unique_ptr<Figura>()> fabrica_figura;
    // Troca de cena (por padrão no fim do quadro); só os dois caminhos da caça passam por aqui.
    std::function<void(const std::string&)> trocar_cena;
    // Data e hora locais das capturas de tela.
    std::function<std::tm()> agora_local;
    // Pasta de dados do usuário (as capturas vão para `capturas` dentro dela); vazia: não há.
    std::function<std::string()> pasta_dados;
    // A imagem desenhada da tela; sem gancho, o serviço de tela.
    std::function<std::optional<motor::Imagem>()> imagem_da_tela;
    // A câmera 3D ativa (nula fora da árvore).
    motor::Camera3D* camera_ativa() const;

    // --- estado para quem observa (HUD, testes) ---
    ConstrutorCidade* cidade() const { return _cidade; }
    Jogador* jogador() const { return _jogador; }
    HudCidade* hud() const { return _hud; }
    PainelServico* painel() const { return _painel; }
    PainelLugar* painel_lugar = nullptr;
    DialogoNpc* dialogo = nullptr;
    SelecaoDeNpc* selecao = nullptr;
    QualidadeGrafica* qualidade = nullptr;
    // Os controles de toque, ou nulo quando o toque está desligado.
    ControlesToque* toque() const { return _toque.controles(); }
    TreinoCidade* treino = nullptr;
    Figura* mestre = nullptr;
    const std::map<std::string, Figura*>& atendentes() const { return _atendentes; }
    struct Morador {
        motor::Fraco<Figura> figura;
        Valor registro;
        double espera = 0.0;
        double cota = 0.0;
    };
    const std::vector<Morador>& ambiente() const { return _ambiente; }
    const std::string& perto() const { return _perto; }
    bool saindo() const { return _saindo; }
    double hora_fixa = -1.0;
    std::string dialogo_id;
    Valor floresta_lida = Valor::object();
    const std::string& rota_destino() const { return _rota_destino; }
    motor::No3D* trilha() const { return _trilha.obter(); }
    motor::No3D* farol() const { return _farol.obter(); }
    bool mouse_capturado() const { return _mouse_capturado; }
    bool presenca_ligada() const { return _presenca_ligada; }
    double relogio_ficha() const { return _relogio_ficha; }
    SobreposicaoNovoDia* painel_novo_dia() const { return _painel_novo_dia; }

    // Um clique no mundo no ponto da tela (também o do centro com o ponteiro preso e o do toque).
    void clicar_no_mundo(const motor::Vetor2& posicao);
    // Guarda a captura de tela; devolve o caminho ou vazio.
    std::string capturar_tela();
    // O nome do arquivo de captura para a data e hora dadas.
    std::string nome_captura(const std::tm& quando) const;
    // Segue a rota marcada (a cada 0,4 s).
    void seguir_rota();
    // Acerta a hora do dia (a cada 2 s).
    void acertar_hora();

  protected:
    void _pronto() override;
    void _processar(double delta) override;
    void _entrada_nao_tratada(motor::EventoEntrada& evento) override;

  private:
    Api* _api() const;
    bool _sessao() const;
    Config* _config() const;
    void _capturar_mouse(bool sim);
    void _pediu_cursor(bool livre);
    void _preparar_toque();
    bool _sem_tela() const;
    motor::Vetor2 _centro_tela() const;

    // seguimento da ficha e saídas
    void _seguir_aparencia(const Valor& p);
    void _conferir_cidade(const Valor& p);
    motor::Tarefa<void> _preparar_parte1();
    void _pendencias_parte1(const Valor& p);
    void _sessao_encerrada(const std::string& mensagem);
    motor::Tarefa<void> _sair();
    void _cacar();
    void _guardar_aviso(const std::string& texto);
    void _obter_ficha();
    bool _ligar_presenca();

    // gente e lugares
    Figura* _criar_npc(const std::string& nome, const std::string& raca, const std::string& sexo,
                       int64_t variante, const Valor& aparencia, const motor::Vetor3& pos, float yaw,
                       bool modelo_da_raca);
    void _colocar_gente();
    void _preparar_treino();
    void _preparar_dialogos();
    void _cuidar_gente(double passo);
    bool _perto_ou_longe(Figura* f, const std::optional<motor::Vetor3>& pos);
    void _entrou(motor::No* corpo, const std::string& servico);
    void _saiu(motor::No* corpo, const std::string& servico);
    float _distancia_horizontal(const motor::No3D* npc) const;
    void _escolheu(const std::string& opcao);
    void _dialogo_fechado();
    void _abrir(const std::string& id);
    motor::Tarefa<void> _consultar_floresta(std::string id);
    motor::Tarefa<void> _abrir_treino();
    void _treino_ocupado(bool sim);
    void _rotulo_mestre(const std::string& nome);
    void _lugar_escolheu(const std::string& acao);
    void _painel_fechado();
    void _acao_concluida(const std::string& servico, bool ok, const std::string& mensagem);
    Valor _visual_personagem(const Valor& p) const;
    void _tocar_todos(const std::string& clipe);
    void _tocar_atendente(const std::string& id, const std::string& clipe);

    // rota
    void _desenhar_trilha();
    void _apagar_trilha();

    ConstrutorCidade* _cidade = nullptr;
    Jogador* _jogador = nullptr;
    HudCidade* _hud = nullptr;
    PainelServico* _painel = nullptr;
    std::map<std::string, Figura*> _atendentes;
    std::vector<std::string> _ordem_atendentes;
    std::vector<Morador> _ambiente;
    std::string _perto;
    double _relogio_npc = 0.0, _relogio_rota = 0.0, _relogio_hora = 0.0, _relogio_ficha = 0.0;
    bool _saindo = false;
    std::unique_ptr<NovoDia> _novo_dia;
    SobreposicaoNovoDia* _painel_novo_dia = nullptr;
    std::vector<motor::Vetor2> _rota;
    std::string _rota_destino;
    motor::Fraco<motor::No3D> _trilha;
    motor::Fraco<motor::No3D> _farol;
    motor::Texto3D* _nome_mestre = nullptr;
    bool _mouse_capturado = false;
    struct DonaToque;
    std::unique_ptr<DonaToque> _dona_toque;
    PonteToqueJogador _ponte_toque;
    ToqueDaCena _toque;
    bool _presenca_ligada = false;
    JogadorCaca* _ponte_jogador = nullptr;
    std::unique_ptr<HudDoJogo> _hud_do_jogo;
    HudCombate* _hud_combate = nullptr;
    motor::Aleatorio _rng{SEMENTE_GENTE};
};

// As duas cenas: o controlador com o construtor de caixas, o jogador, o HUD de reserva e o painel.
std::unique_ptr<motor::No> montar_cena_cidade(const std::string& chave, int moradores_extra = 0);
// Registra "cenas/vovededuv" e "cenas/radazuzor" e as vistas de captura da cidade de caixas
// ("cidade/conversa", "cidade/caminho", "cidade/lugar") e a dos outros jogadores ("cidade/outros_jogadores").
void registrar_cenas_cidade();

}  // namespace ididu
