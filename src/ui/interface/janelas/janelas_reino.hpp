// As quatro janelas pequenas do reino em volta do personagem: o resumo do Banco, a Trilha das Eras,
// as páginas do site e os guerreiros (online, de hoje e procurados). Leem pelo serviço de dados do HUD
// e abrem páginas do site por `Hud::abrir_no_site`. Banco e eras mostram o reino guardado na hora e
// relêem a cada abertura; o HUD os redesenha com cada reino novo enquanto estão abertos.
#pragma once

#include "motor/nucleo/tarefa.hpp"
#include "src/ui/interface/janela.hpp"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace motor {
class Botao;
class Rotulo;
}  // namespace motor

namespace ididu {

// Linha de estado e lista rolável que banco, eras e guerreiros dividem.
class JanelaReinoBase : public Janela {
  public:
    using Janela::Janela;
    motor::Rotulo* estado = nullptr;
    motor::CaixaVertical* lista = nullptr;

  protected:
    void _montar() override;
    // Abertura comum do banco e das eras: reino guardado, recurso, leitura.
    void _abrir_reino(std::string_view sem_recurso);
    motor::Tarefa<void> _ler_reino();
};

class JanelaBanco : public JanelaReinoBase {
  public:
    JanelaBanco();
    void ao_abrir() override;
    void desenhar(const motor::Valor& reino) override;
};

class JanelaEras : public JanelaReinoBase {
  public:
    struct Estado {
        std::string_view marca, palavra;
    };
    static constexpr std::array<std::pair<std::string_view, Estado>, 3> ESTADOS = {{
        {"concluida", {"•", "concluída"}},
        {"atual", {"»", "era atual"}},
        {"bloqueada", {"–", "bloqueada"}},
    }};
    static constexpr float OPACIDADE_BLOQUEADA = 0.6f;

    JanelaEras();
    void ao_abrir() override;
    void desenhar(const motor::Valor& reino) override;
};

class JanelaInformacoes : public Janela {
  public:
    struct Pagina {
        std::string_view id, nome, caminho;
    };
    static constexpr std::array<Pagina, 7> PADRAO = {{
        {"conhecimento", "Área do Conhecimento", "/knowledge.php"},
        {"noticias", "Notícias dd ididu", "/news.php"},
        {"acontecimentos", "Acontecimentos dd Ididu", "/acontecimentos.php"},
        {"ranking", "Ranking dos Heróis", "/ranking.php"},
        {"passes", "Passes dd Ididu", "/passes.php"},
        {"preferencias", "Preferências", "/prefs.php"},
        {"ajuda", "Pedir ajuda", "/petition.php"},
    }};

    JanelaInformacoes();
    void ao_abrir() override;
    // `lista`: as páginas (`id`, `nome`, `caminho`).
    void desenhar(const motor::Valor& lista) override;
    static motor::Valor paginas_padrao();

    motor::CaixaVertical* lista = nullptr;
    std::map<std::string, motor::Botao*> botoes;

  protected:
    void _montar() override;
};

class JanelaGuerreiros : public JanelaReinoBase {
  public:
    JanelaGuerreiros();
    void ao_abrir() override;
    void desenhar(const motor::Valor& g) override;

  private:
    motor::Tarefa<void> _ler();
    void _pessoa(const motor::Valor& p, const std::string& extra);
};

}  // namespace ididu
