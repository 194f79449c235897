// Mapa de entrada: ações com nome, cada uma com uma lista ordenada de gatilhos (teclas, botões
// do mouse), os padrões do projeto lidos em tempo de execução, e o estado das ações (segurada,
// recém-pressionada por passo de física, pressionada pelo código). Também guarda o estado cru
// de teclas e botões e dá os nomes de tecla, vindos da plataforma (com tabela embutida de reserva).
// Um só mapa para o programa inteiro, publicado em Servicos com o nome NOME_SERVICO.
#pragma once

#include "motor/entrada/evento.hpp"
#include "motor/entrada/tecla.hpp"
#include "motor/matematica/vetores.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace motor {

// Gatilho de tecla: casa pela tecla física quando dada, senão pela lógica.
struct GatilhoTecla {
    Tecla fisica = Tecla::NENHUMA;
    Tecla logica = Tecla::NENHUMA;
    uint8_t modificadores = 0;
    bool operator==(const GatilhoTecla&) const = default;
};

struct GatilhoBotao {
    BotaoMouse botao = BotaoMouse::NENHUM;
    uint8_t modificadores = 0;
    bool operator==(const GatilhoBotao&) const = default;
};

using Gatilho = std::variant<GatilhoTecla, GatilhoBotao>;

inline constexpr float ZONA_MORTA_PADRAO = 0.5f;

struct AcaoPadrao {
    std::string nome;
    float zona_morta = ZONA_MORTA_PADRAO;
    std::vector<Gatilho> gatilhos;
};

// Lê os padrões de um texto JSON:
//   {"acoes": {"pular": {"zona_morta": 0.2, "gatilhos": [{"tecla": "Space"}, {"botao": 3}]}}}
// "tecla" é a tecla física (nome da tabela embutida ou código), "logica" a lógica, "botao" o número
// do botão do mouse, "mods" uma lista com "shift", "ctrl", "alt", "meta". A ordem do arquivo é mantida.
std::optional<std::vector<AcaoPadrao>> ler_padroes_json(std::string_view texto, std::string* erro = nullptr);

class MapaEntrada {
  public:
    static constexpr const char* NOME_SERVICO = "MapaEntrada";

    // --- ações e gatilhos ---
    bool tem_acao(std::string_view acao) const;
    void adicionar_acao(const std::string& acao,
                        float zona_morta = ZONA_MORTA_PADRAO);  // já existente: nada muda
    void apagar_acao(std::string_view acao);
    std::vector<std::string> acoes() const;  // na ordem em que foram criadas
    float zona_morta(std::string_view acao) const;
    void definir_zona_morta(std::string_view acao, float zona_morta);

    void adicionar_gatilho(std::string_view acao, const Gatilho& g);  // ignora ação inexistente e repetidos
    bool apagar_gatilho(std::string_view acao, const Gatilho& g);
    void apagar_gatilhos(std::string_view acao);
    const std::vector<Gatilho>& gatilhos(std::string_view acao) const;  // vazio se a ação não existe
    bool acao_tem_gatilho(std::string_view acao, const Gatilho& g) const;

    // --- padrões do projeto ---
    // Guarda os padrões e deixa o mapa igual a eles.
    void definir_padroes(std::vector<AcaoPadrao> padroes);
    bool carregar_padroes(const std::string& caminho, std::string* erro = nullptr);
    const AcaoPadrao* padrao(std::string_view acao) const;  // nullptr se o projeto não tem a ação
    const std::vector<AcaoPadrao>& padroes() const { return _padroes; }
    void restaurar_padroes();

    // --- eventos ---
    // Atualiza o estado das ações com um evento (a bomba de eventos chama antes de injetá-lo na árvore).
    void processar_evento(const EventoEntrada& e);
    // O evento casa com um gatilho da ação (pressão ou soltura). Com exato, os modificadores do evento
    // têm de ser exatamente os do gatilho; sem exato, basta conter os do gatilho.
    bool evento_e_acao(const EventoEntrada& e, std::string_view acao, bool exato = false) const;
    bool evento_e_pressao(const EventoEntrada& e, std::string_view acao, bool permitir_eco = false,
                          bool exato = false) const;
    bool evento_e_soltura(const EventoEntrada& e, std::string_view acao, bool exato = false) const;

    // --- estado das ações ---
    bool esta_pressionada(std::string_view acao) const;
    // Verdadeiro da pressão (ou soltura) até o fim do passo de física seguinte: cada pressão é vista
    // por exatamente um passo, mesmo em quadros sem passo nenhum ou com vários.
    bool acabou_de_pressionar(std::string_view acao) const;
    bool acabou_de_soltar(std::string_view acao) const;
    float forca(std::string_view acao) const;
    // Pressão pelo código: fica segurada até soltar_acao, mesmo sem tecla.
    void pressionar_acao(std::string_view acao, float forca = 1.0f);
    void soltar_acao(std::string_view acao);
    void soltar_tudo();  // janela perdeu o foco: nada fica preso
    // Fronteira dos passos de física: chamar no fim de cada passo (Arvore::passo_fisica; ver
    // ligar_mapa_a_arvore em entrada_arvore.hpp).
    void terminar_passo_fisica() { ++_passo; }

    // --- estado cru ---
    bool tecla_pressionada(Tecla t) const;
    bool botao_pressionado(BotaoMouse b) const { return (_botoes & bit_botao(b)) != 0; }
    Vetor2 posicao_mouse() const { return _posicao_mouse; }

    // --- nomes de tecla ---
    // A plataforma registra aqui o nome do sistema; sem ele (ou se der vazio) vale a tabela embutida.
    void definir_nomeador(std::function<std::string(Tecla)> nomeador) { _nomeador = std::move(nomeador); }
    std::string nome_tecla(Tecla t) const;  // vazio se ninguém conhece a tecla

  private:
    struct EstadoAcao {
        std::string nome;
        float zona_morta = ZONA_MORTA_PADRAO;
        std::vector<Gatilho> gatilhos;
        std::vector<int64_t> fontes;  // o que a segura agora: teclas, botões, o código
        float forca = 0.0f;
        // Passos terminados no momento da pressão/soltura, mais 1 (0 = nunca).
        uint64_t passo_pressao = 0;
        uint64_t passo_soltura = 0;
    };

    EstadoAcao* _achar(std::string_view acao);
    const EstadoAcao* _achar(std::string_view acao) const;
    void _segurar(EstadoAcao& a, int64_t fonte, float forca);
    void _largar(EstadoAcao& a, int64_t fonte);
    void _largar_tudo(EstadoAcao& a);

    std::vector<EstadoAcao> _acoes;
    std::unordered_map<std::string, size_t> _indices;
    std::vector<AcaoPadrao> _padroes;
    std::vector<int32_t> _teclas;  // teclas físicas seguradas
    uint32_t _botoes = 0;
    Vetor2 _posicao_mouse{0.0f};
    uint64_t _passo = 0;
    std::function<std::string(Tecla)> _nomeador;
};

}  // namespace motor
