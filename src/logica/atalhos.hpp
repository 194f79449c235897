// Atalhos: o que o cliente sabe de teclas. Os dez espaços da barra de ações (fora e dentro da
// luta), as ações remapeáveis e as fixas, os gêmeos do teclado numérico, o remapeamento com troca
// e suas mensagens, as teclas salvas nas configurações e os nomes das teclas.
// Só funções estáticas e tabelas: as teclas vivem no MapaEntrada do programa (serviço
// "MapaEntrada"), as escolhas do jogador no dicionário `teclas` da Config.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/entrada/tecla.hpp"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace motor {
class MapaEntrada;
struct EventoEntrada;
}  // namespace motor

namespace ididu {

using motor::Valor;

// Um espaço da barra de ações. Vazio: os valores padrão abaixo.
struct SlotAtalho {
    int indice = 0;
    std::string acao;
    std::string tipo = "vazio";  // "vazio", "atacar", "habilidade", "pocao", "lutar_ate_o_fim", "fugir"
    Valor id;                    // null; id da habilidade (inteiro); "vida"/"energia" para poção
    std::string nome;
    std::string detalhe;
    int64_t custo = 0;
    int64_t quantidade = -1;  // -1: o espaço não guarda poção
    bool disponivel = false;
    std::string motivo;  // sempre vazio quando disponivel
    std::string resumo;
    std::string icone;
};

// O que as teclas salvas pedem do armazém de configurações: o dicionário `teclas` (ação -> código)
// e a gravação. A lógica não liga à Config (a Config é que depende da lógica); quem chama monta
// isto com teclas_salvas_de(config). `teclas` nulo: sem armazém, nada é salvo.
struct TeclasSalvas {
    Valor* teclas = nullptr;
    std::function<void()> salvar;
};

template <class C>
TeclasSalvas teclas_salvas_de(C& config) {
    return {&config.teclas, [&config] { config.salvar(); }};
}

// Resultado de um remapeamento; `troca` é a ação que cedeu a tecla numa troca.
struct ResultadoDefinir {
    bool ok = false;
    std::string mensagem;
    std::string troca;
};

struct AcaoRotulada {
    std::string_view acao;
    std::string_view rotulo;
};

class Atalhos {
  public:
    static constexpr std::array<std::string_view, 10> BARRA = {
        "atalho_1", "atalho_2", "atalho_3", "atalho_4", "atalho_5",
        "atalho_6", "atalho_7", "atalho_8", "atalho_9", "atalho_0",
    };
    // Habilidade n (contada de 0) vai para o espaço HABILIDADES[n].
    static constexpr std::array<int, 5> HABILIDADES = {1, 2, 3, 4, 5};
    static constexpr std::array<std::pair<std::string_view, int>, 2> POCOES = {{{"vida", 6}, {"energia", 7}}};
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> ICONES = {{
        {"atacar", "assets/ui/interface/atacar.svg"},
        {"habilidade", "assets/ui/interface/habilidade.svg"},
        {"pocao:vida", "assets/ui/interface/pocao_vida.svg"},
        {"pocao:energia", "assets/ui/interface/pocao_energia.svg"},
        {"lutar_ate_o_fim", "assets/ui/interface/lutar_ate_o_fim.svg"},
        {"fugir", "assets/ui/interface/fugir.svg"},
    }};

    static constexpr std::string_view SO_EM_COMBATE = "Só em combate: use na luta, pela barra de ações.";
    static constexpr std::string_view INDISPONIVEL = "Indisponível agora.";

    static constexpr std::array<AcaoRotulada, 21> REMAPEAVEIS = {{
        {"atalho_1", "Barra · 1 (Atacar)"},
        {"atalho_2", "Barra · 2 (habilidade 1)"},
        {"atalho_3", "Barra · 3 (habilidade 2)"},
        {"atalho_4", "Barra · 4 (habilidade 3)"},
        {"atalho_5", "Barra · 5 (habilidade 4)"},
        {"atalho_6", "Barra · 6 (habilidade 5)"},
        {"atalho_7", "Barra · 7 (Poção de Vida)"},
        {"atalho_8", "Barra · 8 (Poção de Energia)"},
        {"atalho_9", "Barra · 9 (Lutar até o fim)"},
        {"atalho_0", "Barra · 0 (Fugir)"},
        {"abrir_ficha", "Ficha"},
        {"abrir_inventario", "Inventário"},
        {"abrir_correio", "Correio"},
        {"abrir_guerreiros", "Guerreiros"},
        {"abrir_banco", "Banco"},
        {"abrir_eras", "Eras"},
        {"abrir_informacoes", "Informações"},
        {"abrir_opcoes", "Opções"},
        {"abrir_mapa", "Mapa da cidade"},
        {"abrir_chat", "Falar na Taverna"},
        {"voltar_passarela", "Voltar à passarela"},
    }};

    // Não se remapeiam, e nenhuma remapeável pode tomar suas teclas.
    static constexpr std::array<AcaoRotulada, 10> FIXAS = {{
        {"mover_frente", "Andar para a frente"},
        {"mover_tras", "Andar para trás"},
        {"mover_esquerda", "Andar para a esquerda"},
        {"mover_direita", "Andar para a direita"},
        {"correr", "Correr"},
        {"pular", "Pular"},
        {"interagir", "Entrar/interagir"},
        {"fechar_painel", "Fechar/soltar o cursor"},
        {"capturar_tela", "Captura de tela"},
        {"mostrar_desempenho", "Desempenho"},
    }};

    // O painel da luta lê o Tab direto, fora do mapa de entrada.
    static constexpr std::array<std::pair<int, std::string_view>, 1> RESERVADAS = {{
        {motor::codigo(motor::Tecla::TAB), "Relato da batalha"},
    }};

    // Dígito do teclado numérico -> dígito da fileira de cima (o código canônico dos dois).
    static constexpr std::array<std::pair<int, int>, 10> GEMEAS = {{
        {motor::codigo(motor::Tecla::KP_1), motor::codigo(motor::Tecla::NUM_1)},
        {motor::codigo(motor::Tecla::KP_2), motor::codigo(motor::Tecla::NUM_2)},
        {motor::codigo(motor::Tecla::KP_3), motor::codigo(motor::Tecla::NUM_3)},
        {motor::codigo(motor::Tecla::KP_4), motor::codigo(motor::Tecla::NUM_4)},
        {motor::codigo(motor::Tecla::KP_5), motor::codigo(motor::Tecla::NUM_5)},
        {motor::codigo(motor::Tecla::KP_6), motor::codigo(motor::Tecla::NUM_6)},
        {motor::codigo(motor::Tecla::KP_7), motor::codigo(motor::Tecla::NUM_7)},
        {motor::codigo(motor::Tecla::KP_8), motor::codigo(motor::Tecla::NUM_8)},
        {motor::codigo(motor::Tecla::KP_9), motor::codigo(motor::Tecla::NUM_9)},
        {motor::codigo(motor::Tecla::KP_0), motor::codigo(motor::Tecla::NUM_0)},
    }};

    // Zona morta de uma ação que o remapeamento cria no mapa.
    static constexpr float ZONA_MORTA_NOVA = 0.2f;

    // --- espaços da barra ---
    // Público: a barra de ações usa para uma posição que falta na sua lista.
    static SlotAtalho _vazio(int indice);
    static std::vector<SlotAtalho> slots_fora(const Valor& ficha, const Valor& inventario);
    static std::vector<SlotAtalho> slots_combate(const Valor& acoes);
    // Entrada do menu da luta -> nome da tecla: "atacar", "hab:0".."hab:4", "pocao:vida",
    // "pocao:energia", "lutar_ate_o_fim", "fugir".
    static Valor teclas_do_menu();

    // --- teclas ---
    static int canonica(int codigo);
    static int gemea(int codigo);
    static std::vector<int> com_gemeas(int codigo);
    static int tecla_de(std::string_view acao);
    static std::string nome_tecla(int codigo);
    static std::string nome_da_acao(std::string_view acao);
    static std::vector<int> padrao(std::string_view acao);
    static std::string rotulo(std::string_view acao);
    static std::string dono_da_tecla(int codigo, std::string_view exceto = "");
    static bool remapeavel(std::string_view acao);
    static bool fixa(std::string_view acao);

    // --- remapeamento ---
    static ResultadoDefinir definir(std::string_view acao, int codigo, const TeclasSalvas& config = {});
    static void restaurar_padroes(const TeclasSalvas& config = {});
    static void aplicar_salvas(const TeclasSalvas& config = {});
    static void garantir_gemeas();
    static bool evento_eh(const motor::EventoEntrada& evento, std::string_view acao);

  private:
    static motor::MapaEntrada* _mapa();
    static void _ligar(motor::MapaEntrada& mapa, std::string_view acao, const std::vector<int>& codigos);
    static SlotAtalho _slot(int indice, std::string_view tipo, Valor id, std::string nome, bool disponivel,
                            std::string motivo);
};

}  // namespace ididu
