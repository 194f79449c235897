// RadazuzorCidade: o construtor da aldeia troll do pântano. Monta na própria partida, nesta ordem (que fixa
// os sorteios do gerador do kit e portanto a cara da cidade): kits e ciclo do dia, luz e névoa, ocupação e
// saídas planejadas (radazuzor_geometria), água e leito com a estrada, a chegada, o portal, as casas, a
// praça, as ruas simples, os lotes com os registros dos lugares, as saídas da água, as marcas de entrada,
// a vegetação, a vida e os trabalhadores (radazuzor_vida.cpp), os reflexos dos fogos, as chamas, a fusão
// das peças paradas, o grafo de ruas e os brilhos. Cumpre o contrato de ConstrutorCidade. É o filho
// `Cidade` da cena da cidade e também a raiz da cena do fundo da entrada (com câmera própria).
// radazuzor.cpp: montagem, fusão e contrato. radazuzor_lugares.cpp: lotes, registros e estilos próprios.
// radazuzor_vida.cpp: vegetação, névoa, vaga-lumes, cogumelos, vitórias-régias, moradores, trabalhadores e
// o passo do quadro.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "motor/matematica/transformacao.hpp"
#include "motor/nucleo/aleatorio.hpp"
#include "motor/render/malha.hpp"
#include "motor/render/particulas.hpp"
#include "src/cena/construtor_cidade.hpp"
#include "src/cena/jogador.hpp"
#include "src/cena/radazuzor_geometria.hpp"

namespace ididu {

struct KitsPantano;
struct Ancora;
class Agua;
class Figura;

// A água do kit vista pelo jogador e pela câmera.
class AguaDoPantano : public AguaJogador {
  public:
    Agua* agua = nullptr;
    bool na_agua(const motor::Vetor3& pes) const override;
    bool dentro(const motor::Vetor2& p) const override;
    motor::Vetor2 ponto_permitido(const motor::Vetor2& p) const override;
    void agitar(const motor::Vetor3& pos, bool forte) override;
    void respingo(const motor::Vetor3& pos, float forca) override;
    float nivel() const override;
};

// A carroça que vai e volta pela beira leste da chegada, entre o cais e as casas: para 3 s em cada ponta
// e espera enquanto o jogador está na frente dela.
struct Carroca {
    static constexpr float DE = 98.5f, ATE = 83.5f, X = 1.1f, VELOCIDADE = 0.9f, PAUSA = 3.0f;
    static constexpr float FRENTE = 2.2f, PERTO = 2.4f;
    float z = DE;
    int sentido = -1;
    float parada = 0.0f;
    bool fixa = false;
    // Um quadro; `jogador` é a posição do jogador, quando há. Verdadeiro quando andou.
    bool passo(double dt, const motor::Vetor3* jogador);
    // z ≥ 0 prende a carroça ali; negativo solta onde está. Nos dois casos ela passa a ir para o cais.
    void fixar(float em);
    // Rumo do modelo: 0 indo para −z, 180 voltando.
    float rumo() const { return sentido < 0 ? 0.0f : 180.0f; }
};

// Um trabalhador roteirizado: a carroça, quem a empurra, o martelo do parapeito, o varal e os vigias.
struct Trabalhador {
    motor::No3D* no = nullptr;  // a figura (ou o nó da carroça)
    Figura* figura = nullptr;   // nula na carroça
    std::string tipo;           // "carroca", "empurra", "martelo", "gesto", "vigia"
    bool perto = true;          // a até 50 m da câmera
    double espera = 0.0;        // até o próximo gesto ("martelo", "gesto")
    float yaw = 0.0f;           // rumo de base ("vigia")
    int indice = 0;             // posição ao lado da carroça ("empurra")
};

class RadazuzorCidade : public ConstrutorCidade {
  public:
    static constexpr motor::Vetor3 INICIO{0.0f, 1.6f, 103.0f};
    static constexpr int SEMENTE_KIT = 2609;
    static constexpr uint64_t SEMENTE_VEGETACAO = 7719;
    static constexpr uint64_t SEMENTE_VIDA = 3311;
    static constexpr int CAMADA_CHAO = 2;
    // Lado das células da fusão das peças paradas da cidade.
    static constexpr float CELULA_CIDADE = 128.0f;
    static constexpr motor::Vetor2 ORIGEM_CELULAS{-64.0f, 16.0f};
    // As cordas fundem em células menores e somem além do alcance (medido do centro de cada aglomerado):
    // dali para longe têm menos de um pixel de grossura no `baixo` e só davam pontos soltos, a preço de
    // triângulo inteiro na thread principal do GL de software.
    static constexpr float CELULA_CORDAS = 24.0f, ALCANCE_CORDAS = 32.0f;
    // As tábuas dos tabuados (o que a vista mais desenha) e o colmo dos telhados fundem em células médias:
    // as de longe usam o nível de longe do kit.
    static constexpr float CELULA_MEDIA = 64.0f;
    // Lado dos aglomerados de cada malha fundida: o que a vista descarta e troca de nível sozinho. O raio
    // que o nível de detalhe de cada um mede, do ponto dele mais perto da câmera: com 24 m a vista de
    // partida fica como com a célula inteira trocando (só pixels soltos nas estacas longe), e os de longe
    // das células de perto já trocam.
    // As cordas trocam abaixo de Kit::TELA_LONGE_CORDAS: com 12 m, os anéis de 6 lados a partir de uns 30 m
    // no `baixo`, como nas células de 24 m.
    static constexpr float AGLOMERADO = 16.0f, RAIO_DETALHE_AGLOMERADO = 24.0f, RAIO_DETALHE_CORDAS = 12.0f;
    static constexpr const char* IMAGEM_MAPA = "assets/mapas/radazuzor.png";

    // Câmera própria: nenhuma (a cena da cidade tem a do jogador), a da chegada (a cena sem jogador que o
    // fundo da entrada mostra) ou a de cima, sem névoa, que desenha a figura do mapa.
    enum class Vista { NENHUMA, CHEGADA, MAPA };
    explicit RadazuzorCidade(std::string nome = "Cidade", Vista vista = Vista::NENHUMA);
    ~RadazuzorCidade() override;

    motor::Vetor3 inicio() const override { return INICIO; }
    AguaJogador* agua() const override { return _agua_do_jogador.agua ? &_agua_do_jogador : nullptr; }
    void definir_hora(double h) override;
    Valor dados_mapa() const override;
    bool oferece_rota() const override { return true; }

    // Ponto em pé de um lugar, de um marco (portal a 2,4, os outros a 1,5) ou o infinito.
    motor::Vetor3 destino_de(const std::string& id) const;
    void fixar_carroca(float z);
    Carroca carroca;
    motor::No3D* no_carroca() const { return _carroca; }

    // Figuras dos trabalhadores; sem ela, a do controlador da cena acima, senão cápsulas.
    std::function<std::unique_ptr<Figura>()> fabrica_figura;
    static constexpr float PERTO_TRABALHO = 50.0f;
    static constexpr double CUIDADO = 0.25;
    std::vector<Trabalhador> trabalhadores;

    // Tom de pele dos trabalhadores (musgo, oliva, turfa, ardosia, terra); branco fora da tabela.
    static motor::Cor pele(std::string_view chave);
    // Três quadros verticais de 1,0 × 1,6 de pé no centro da base, girados 0°, 60° e 120°.
    static std::shared_ptr<motor::Malha> malha_de_chama();
    // Retângulo do mapa: x −90 a 90, z −100 a 162.
    static Valor limites();

    // O que a montagem guardou (testes, qualidade gráfica, fundo da entrada).
    std::vector<radazuzor::Forma> ocupado;
    std::vector<radazuzor::SaidaPlanejada> saidas_planejadas;
    std::vector<motor::Transformacao> arvores;
    std::vector<motor::Transformacao> juncos;
    std::vector<motor::Particulas*> vagalumes;
    Agua* agua_pantano() const { return _agua_do_jogador.agua; }
    // Pontos de vau que o preenchimento não serviu (vazio quando todo ponto tem saída a até 14 m).
    std::vector<motor::Vetor2> sem_saida;
    double tempo = 0.0;

  protected:
    void _pronto() override;
    void _processar(double delta) override;

  private:
    void _montar();
    void _agua_e_leito();
    void _chegada();
    void _portal();
    void _casas();
    void _praca();
    void _ruas();
    void _lugares();
    void _saidas_da_agua();
    void _marcas_de_entrada();
    void _vegetacao();
    void _vida();
    void _moradores();
    void _reflexos_e_camadas();
    void _fogo();
    void _trabalhadores();
    Figura* _troll(motor::No3D& grupo, const std::string& nome, const char* pele,
                   const std::vector<const char*>& acessorios, const motor::Vetor3& pos, float rumo,
                   bool colisor);
    void _cuidar_trabalhadores(double passo);
    void _mover_carroca(double delta);
    void _fundir_cidade();
    void _montar_grafo();
    void _tingir_agua();
    // Registro do lugar de um lote (atendente, ponto, porta, arena) a partir da âncora local.
    void _ponto(const radazuzor::Lote& l, motor::No3D& grupo, const Ancora& a);
    motor::No3D* _bairro(const std::string& id);

    Vista _vista;
    std::unique_ptr<KitsPantano> _kits;
    mutable AguaDoPantano _agua_do_jogador;
    std::vector<std::pair<motor::Vetor3, bool>> _aneis;  // ponto em pé, aberto
    std::vector<motor::Transformacao> _ossos;
    motor::No3D* _carroca = nullptr;
    double _relogio_cuidado = 0.0;
    // As esperas dos gestos não precisam repetir de uma execução à outra.
    motor::Aleatorio _sorteio_trabalho;
};

// A cena "cenas/radazuzor_cidade": o construtor como raiz, com câmera fixa. "radazuzor/mapa": a vista de
// cima sobre `area_imagem` que a ferramenta do mapa captura.
std::unique_ptr<motor::No> montar_cena_radazuzor_cidade(
    RadazuzorCidade::Vista vista = RadazuzorCidade::Vista::CHEGADA);
void registrar_cena_radazuzor_cidade();
// "radazuzor/caminho_cura": o jogador levado do cais até a cabana de cura pela rota marcada.
void registrar_caminho_radazuzor();

}  // namespace ididu
