// Vizinhos do HUD: o que o HUD, o quadro do personagem e o mapa pedem das peças que outros módulos
// constroem (o retrato redondo e o estúdio vivo, a cena dona com o jogador e a fonte do mapa, o
// aplicador de qualidade gráfica e o painel da luta). Cada um é uma interface pequena: as cenas e os
// estúdios a implementam, e o HUD não muda quando a peça real chega. O retrato tem aqui a forma de
// reserva (o disco escuro com a inicial), usada enquanto nenhuma fábrica estiver registrada.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/matematica/retangulo.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/controle.hpp"
#include "src/logica/atalhos.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
class Arvore;
}

namespace ididu {

using motor::Valor;

class Hud;

// --- retrato e estúdio ---

// Custo de desenho de um estúdio vivo no último quadro.
struct CustoEstudio {
    int64_t chamadas = 0;
    int64_t triangulos = 0;
    int resolucao = 0;
    int quadros_por_segundo = 0;
    bool pausado = false;
};

// Estúdio de retrato vivo: o nó real é filho do nó comum `NO_ESTUDIOS` na raiz da árvore.
class EstudioRetrato {
  public:
    static constexpr std::string_view NO_ESTUDIOS = "EstudiosRetrato";

    virtual ~EstudioRetrato() = default;
    // "dor" ou "regeneracao"; outro tipo, ou o mesmo de novo em 500 ms, é ignorado.
    virtual void reagir(const std::string& tipo) = 0;
    virtual CustoEstudio custo() const = 0;

    // Depois de uma reação aceita.
    motor::Sinal<const std::string&> reagiu;

    // Os estúdios vivos: filhos do nó comum (na raiz ou entre os persistentes) que não vão ser
    // liberados; vazio sem o nó.
    static std::vector<EstudioRetrato*> todos(const motor::Arvore* arvore);
};

// O retrato redondo. Esta base desenha a reserva: disco 0f1d18 com a inicial maiúscula do nome ("?"
// para nome em branco) na face de título a 40 % do lado, em DOURADO_CLARO. O retrato vivo deriva
// dela e mostra a imagem do estúdio por cima.
class RetratoRedondo : public motor::Controle {
  public:
    static constexpr float LADO_PADRAO = 84;

    explicit RetratoRedondo(float lado = LADO_PADRAO);

    virtual void configurar(const std::string& raca, const std::string& sexo, int64_t variante,
                            const std::string& nome, const Valor& aparencia);
    // O estúdio emprestado agora; a reserva não tem.
    virtual EstudioRetrato* estudio() const { return nullptr; }

    float lado() const { return _lado; }
    const std::string& inicial() const { return _inicial; }
    static std::string inicial_de(std::string_view nome);

  protected:
    void _desenhar(motor::Desenho2D& d) override;

  private:
    float _lado;
    std::string _inicial = "?";
};

// Fábrica do retrato vivo, registrada em `Servicos` por quem constrói os estúdios; sem ela, a reserva.
class FabricaRetrato {
  public:
    static constexpr std::string_view NOME_SERVICO = "FabricaRetrato";
    virtual ~FabricaRetrato() = default;
    virtual std::unique_ptr<RetratoRedondo> criar(float lado) = 0;

    static std::unique_ptr<RetratoRedondo> retrato(float lado);
};

// --- mapa ---

struct LugarMapa {
    std::string id;
    std::string nome;
    // Ausente: lugar só listado (não é desenhado nem clicável).
    std::optional<motor::Vetor2> pos;
    std::string tipo;
    bool em_breve = false;
};

// O registro que um construtor de área entrega ao mapa; retângulos no plano do chão (x, z).
struct DadosMapa {
    std::string nome_area;
    motor::Retangulo limites;
    // "elipse" (também vazio) ou outra coisa para retângulo; as cidades dão "imagem".
    std::string forma;
    std::string imagem;
    std::optional<motor::Retangulo> area_imagem;
    std::vector<LugarMapa> lugares;

    bool vazio() const { return nome_area.empty() && lugares.empty() && limites.vazio(); }
};

// Fonte do mapa: o construtor da cidade ou a região do campo de caça.
class FonteMapa {
  public:
    virtual ~FonteMapa() = default;
    // nullopt: a fonte não oferece `dados_mapa` (o mapa monta a reserva pelos pontos).
    virtual std::optional<DadosMapa> dados_mapa() const { return std::nullopt; }
    // id -> registro do lugar (`nome`, `tipo`, `posicao` [x, y, z]); objeto vazio quando não tem.
    virtual Valor pontos() const { return Valor::object(); }
    // RX e RZ, as meias extensões da área em metros, quando o módulo as tem.
    virtual std::optional<motor::Vetor2> meias_extensoes() const { return std::nullopt; }
};

// --- jogador ---

class JogadorHud {
  public:
    virtual ~JogadorHud() = default;
    virtual motor::Vetor3 posicao_mundo() const = 0;
    // Giro em torno do eixo vertical (radianos): o do modelo quando há modelo, senão o do corpo.
    virtual float guinada() const = 0;
    // O membro `bloqueado` (ignora as teclas de movimento); quem não o oferece devolve false aqui.
    virtual bool oferece_bloqueado() const { return false; }
    virtual bool bloqueado() const { return false; }
    virtual void definir_bloqueado(bool) {}
    // Notificações de preso; nullptr quando o jogador não as tem.
    virtual motor::Sinal<bool>* preso_mudou() { return nullptr; }
    virtual motor::Sinal<motor::Vetor3, motor::Vetor3>* voltou_a_passarela() { return nullptr; }
    virtual bool voltar_a_passarela() { return false; }
};

// Alça para o jogador: quando ele é um nó, o ponteiro deixa de valer quando o nó é destruído.
class AlcaJogador {
  public:
    AlcaJogador() = default;
    explicit AlcaJogador(JogadorHud* j) : _jogador(j), _no(dynamic_cast<motor::No*>(j)) {
        _e_no = _no.obter() != nullptr;
    }
    JogadorHud* obter() const { return (_e_no && !_no.obter()) ? nullptr : _jogador; }
    explicit operator bool() const { return obter() != nullptr; }

  private:
    JogadorHud* _jogador = nullptr;
    motor::Fraco<motor::No> _no;
    bool _e_no = false;
};

// --- cena dona (cidade ou campo de caça) ---

class CenaDona {
  public:
    virtual ~CenaDona() = default;
    // Um painel, diálogo ou tela da própria cena está aberto.
    virtual bool interface_bloqueada() const = 0;
    // nullopt: a cena não oferece motivo; vazio: a tela aberta trata as teclas sozinha.
    virtual std::optional<std::string> motivo_bloqueio() const { return std::nullopt; }
    // A cidade marca caminhos; o campo de caça não.
    virtual bool oferece_caminho() const { return false; }
    virtual bool marcar_caminho(const std::string& /*id*/) { return false; }
    virtual void limpar_caminho() {}
    virtual Hud* hud() const = 0;
};

// --- qualidade gráfica ---

// O aplicador da qualidade gráfica visto pelo HUD: só a linha de estado que o painel de medidas mostra.
class LinhaQualidade {
  public:
    static constexpr std::string_view GRUPO = "s1_qualidade_grafica";
    virtual ~LinhaQualidade() = default;
    // A linha de estado; vazia antes do primeiro preset.
    virtual std::string texto() const = 0;
};

// --- luta ---

// O painel da luta visto pelo HUD: anuncia o menu do turno e aceita os atalhos da barra.
class PainelLuta {
  public:
    virtual ~PainelLuta() = default;
    virtual void acionar_atalho(const SlotAtalho& s) = 0;
    // acoes, bloqueado, motivo
    motor::Sinal<const Valor&, bool, const std::string&> menu_atualizado;
};

// Os contadores do último quadro, publicados em `Servicos` por quem desenha (o laço do programa).
struct ContadoresQuadro {
    static constexpr std::string_view NOME_SERVICO = "ContadoresQuadro";
    double quadros_por_segundo = 0;
    uint64_t chamadas = 0;
    uint64_t primitivas = 0;
    uint64_t objetos = 0;
    uint64_t memoria_texturas = 0;
    uint64_t memoria_video = 0;
};

}  // namespace ididu
