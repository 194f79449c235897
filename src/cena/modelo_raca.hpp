// ModeloRaca: o kit que transforma o manifesto de uma raça numa figura articulada viva. Carrega o modelo
// do sexo sob o nó do personagem (escala, giro e material da raça), monta a biblioteca "raca" de
// animações derivadas (trechos reamostrados a 30 chaves/s, acelerados, com o quadril preso), a árvore
// de estados (locomoção por velocidade, de costas, pulo, queda, pouso, morte e um disparo de ação por
// cima de tudo), dirige a árvore pela locomoção e por chaves de animação e acende o brilho de borda de
// um efeito. O que a figura veste (aparência do jogador, tinta e acessórios de morador) está em
// modelo_raca_aparencia.cpp, no mesmo objeto.
// O kit não é nó: o corpo fica sob o nó do personagem, que guarda o kit em `proprio`. Recursos
// compartilhados (manifestos, bibliotecas, materiais) ficam em caches do módulo pela execução inteira.
#pragma once

#include "motor/animacao/arvore_animacao.hpp"
#include "motor/animacao/biblioteca.hpp"
#include "motor/animacao/maquina_estados.hpp"
#include "motor/animacao/nos_animacao.hpp"
#include "motor/animacao/tocador.hpp"
#include "motor/matematica/transformacao.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/no3d.hpp"
#include "src/cena/manifesto_raca.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
class Interpolacao;
class Esqueleto;
}  // namespace motor

namespace ididu {

class ModeloRaca {
  public:
    static constexpr std::string_view PASTA = ManifestoRaca::PASTA;
    static constexpr std::array<std::string_view, 6> ESTADOS = {"locomocao", "de_costas", "pulo",
                                                                "queda",     "pouso",     "morte"};
    static constexpr double TRANSICAO = 0.15;
    static constexpr double ACAO_ENTRA = 0.1;
    static constexpr double ACAO_SAI = 0.2;
    static constexpr double PARADO = 0.25;
    static constexpr std::array<std::string_view, 3> MESCLADAS = ManifestoRaca::MESCLADAS;
    static constexpr std::string_view SHADER_BRILHO = "assets/shaders/brilho_borda";
    static constexpr std::string_view SHADER_APARENCIA = "assets/shaders/aparencia_raca";
    static constexpr double PULSO_SOBE = 0.22;
    static constexpr double PULSO_DESCE = 0.65;
    // Chaves sem as quais a árvore não tem o que tocar: o manifesto que não as tem é recusado.
    static constexpr std::array<std::string_view, 3> CHAVES_EXIGIDAS = {"parado", "correr", "queda"};

    // Canal da máscara de pinturas de cada pintura (r, g, b, a).
    static constexpr std::array<std::pair<std::string_view, std::array<float, 4>>, 4> CANAIS_PINTURA = {{
        {"ocre_de_caca", {1, 0, 0, 0}},
        {"cinzas_do_pantano", {0, 1, 0, 0}},
        {"azul_de_junco", {0, 0, 1, 0}},
        {"cicatrizes_rituais", {0, 0, 0, 1}},
    }};

    // --- funções do módulo ---
    static std::string pasta(std::string_view raca) { return ManifestoRaca::pasta(raca); }
    static std::string caminho(std::string_view raca, std::string_view valor) {
        return ManifestoRaca::caminho(raca, valor);
    }
    // Base validada (objeto vazio quando falta, é inválida ou não tem as chaves exigidas).
    static std::shared_ptr<const Valor> manifesto_de(std::string_view raca);
    static Valor mesclar(const Valor& manifesto, std::string_view sexo) {
        return ManifestoRaca::mesclar(manifesto, sexo);
    }
    static std::shared_ptr<const Valor> do_sexo(std::string_view raca, std::string_view sexo);
    static bool existe(std::string_view raca);
    // O manifesto vale e o arquivo do modelo do sexo (pela regra de `montar`) carrega.
    static bool carrega(std::string_view raca, std::string_view sexo);
    static double altura_do_sexo(std::string_view raca, std::string_view sexo);
    // Esvazia manifestos, bibliotecas, materiais da raça, de aparência e tingidos (não os de acessório).
    static void limpar_cache();
    // Trecho [de, ate] reamostrado a 1/30 s da origem, acelerado por `velocidade`; com `no_lugar`, as
    // letras x, y, z dadas seguram o quadril no ponto inicial (no espaço do modelo, pela base).
    static std::shared_ptr<motor::Clipe> trecho(const motor::Clipe& origem, double de, double ate,
                                                double velocidade, std::string_view no_lugar,
                                                const motor::Matriz3& base = motor::Matriz3(1.0f),
                                                double quadril_de = -1.0, bool loop = false);
    // Base do quadril de um clipe: rotação e escala do nó da primeira trilha de posição "…Hips" e dos
    // ancestrais até a raiz do tocador (exclusive). Identidade quando não há como achar.
    static motor::Matriz3 base_quadril(const motor::Clipe& origem, const motor::TocadorAnimacao& tocador);

    ModeloRaca() = default;
    ~ModeloRaca();
    ModeloRaca(const ModeloRaca&) = delete;
    ModeloRaca& operator=(const ModeloRaca&) = delete;

    // --- estado (lido pelos chamadores) ---
    std::string raca;
    std::string sexo = "masculino";
    Valor aparencia = Valor::object();
    double fator_corpo = 1.0;
    std::shared_ptr<const Valor> manifesto = std::make_shared<const Valor>(Valor::object());
    motor::No3D* corpo = nullptr;
    motor::TocadorAnimacao* player = nullptr;
    motor::ArvoreAnimacao* arvore = nullptr;
    std::vector<motor::InstanciaMalha*> malhas;
    std::string estado;
    std::string acao;

    const std::string& chave_kit() const { return _chave; }

    // --- operações ---
    bool montar(motor::No& pai, std::string_view raca, std::string_view sexo);
    double escala() const;
    bool tem_animacao(std::string_view chave) const;
    std::string clipe(std::string_view chave) const;
    std::string estado_atual() const;
    bool acao_ativa() const;
    void locomover(double horizontal, double vertical, bool no_chao, bool de_costas = false);
    void tocar(std::string_view nome_generico, double velocidade = 1.0);
    double tocar_chave(std::string_view chave, double velocidade = 1.0);
    double tocar_papel(std::string_view papel);
    void avancar(double segundos);
    bool tem_efeito(std::string_view nome) const;
    void pulso(std::string_view nome, motor::No& dono);
    // Velocidade natural de uma chave já com o fator de corpo; teto sem o fator.
    double velocidade_natural(std::string_view chave) const;
    double ritmo_maximo(std::string_view chave) const;

    // --- aparência e roupa (modelo_raca_aparencia.cpp) ---
    void aplicar_aparencia(const Valor& registro);
    void limpar_aparencia();
    bool tem_mascaras() const;
    void vestir(const Valor& visual);
    // Material da raça (nulo quando o manifesto não tem bloco `material`).
    const std::shared_ptr<motor::MaterialPadrao>& material_raca() const { return _material; }

    // Partes da árvore, para quem inspeciona (testes, estúdio).
    motor::MaquinaEstados* maquina() const { return _maquina; }
    motor::NoAnimacaoEspaco1D* espaco_locomocao() const { return _bs; }
    motor::NoAnimacaoEscalaTempo* escala_locomocao() const { return _ts; }
    motor::NoAnimacaoEscalaTempo* escala_de_costas() const { return _ts_costas; }
    motor::NoAnimacaoUmDisparo* disparo() const { return _acao; }
    motor::NoAnimacaoClipe* clipe_acao() const { return _clipe_acao; }

  private:
    void _montar_arvore();
    void _ir(std::string_view nome_estado);
    bool _terminou(std::string_view nome_estado) const;
    void _parar_acao(bool abortar);
    void _trocar_materiais(const std::shared_ptr<motor::Material>& m);
    motor::Esqueleto* _esqueleto() const;
    std::shared_ptr<motor::BibliotecaAnimacao> _biblioteca_derivada();

    std::string _chave;
    std::shared_ptr<motor::MaterialPadrao> _material;
    motor::MaquinaEstados* _maquina = nullptr;
    motor::NoAnimacaoEspaco1D* _bs = nullptr;
    motor::NoAnimacaoEscalaTempo* _ts = nullptr;
    motor::NoAnimacaoEscalaTempo* _ts_costas = nullptr;
    motor::NoAnimacaoUmDisparo* _acao = nullptr;
    motor::NoAnimacaoClipe* _clipe_acao = nullptr;
    motor::Fraco<motor::Interpolacao> _pulso;
    std::shared_ptr<motor::Material> _material_pulso;
    // Acessórios postos por `vestir`, para a próxima chamada tirar os anteriores.
    std::vector<motor::Fraco<motor::No>> _acessorios;
    // Alça do corpo: o kit pode viver mais que o nó do personagem que o segura.
    motor::Fraco<motor::No3D> _corpo_vivo;
};

}  // namespace ididu
