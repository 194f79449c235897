// Kit: o construtor de troncos e tábuas da cidade do pântano e do seu campo de caça. Objeto simples (não é
// nó) que um construtor de cena cria com o kit de construção que já usa, depois que a paleta pintada foi
// ligada à tabela dele. Cada operação abre um lote por material, junta nele troncos, tábuas e anéis e o
// fecha uma vez num nó de malha com nome: uma casa vira cinco nós, uma passarela quatro, e a fusão junta
// depois esses nós por material no distrito inteiro. Todo vértice leva a cor de desgaste
// (1 − gasto, 1 − fuligem, 1 − molhado, 1), que o shader pintado lê. Os sorteios vêm do gerador único do
// kit de construção, na ordem das chamadas. Roda também em tempo de edição.
// kit_madeira.cpp: lotes, primitivas, troncos, amarrações, fuligem. kit_passarelas.cpp: passarelas,
// plataformas, escadas e saídas da água. kit_casas.cpp: telhados, casas e torres. kit_estandartes.cpp:
// emblema, estandartes, portal, crânio e chifres. kit_fogo.cpp: braseiros, lanternas, varal, canoas,
// guindaste, cogumelos, vaga-lumes, fumaça e o movimento parado.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/dados/valor.hpp"
#include "motor/matematica/cor.hpp"
#include "motor/matematica/transformacao.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/malha.hpp"
#include "motor/render/no3d.hpp"
#include "motor/render/particulas.hpp"
#include "motor/render/textura.hpp"
#include "src/cena/componentes/construtor.hpp"

namespace ididu {

// Registros e opções das operações do Kit (fora da classe para servir de argumento padrão).
// Abertura de parapeito: lado −1 ou 1 (0 = nenhum), trecho < 0 = todos os trechos.
struct AberturaParapeito {
    int lado = 0;
    float de = 0.0f, ate = 0.0f;
    int trecho = -1;
};
struct OpcoesPassarela {
    bool sem_estacas = false;
    bool parapeito = true;
    std::vector<AberturaParapeito> aberturas;
    float pontas_livres[2] = {1.2f, 1.2f};
    float braseiros_cada = 0.0f;
};
struct TrechoPassarela {
    motor::Vetor2 a{0.0f}, b{0.0f};
    float largura = 0.0f, altura = 0.0f;
};
struct CaminhoGasto {
    motor::Vetor2 a{0.0f}, b{0.0f};
    float largura = 1.0f;
};
struct OpcoesPlataforma {
    std::vector<CaminhoGasto> caminhos;
    bool estacas = true;
    bool borda = true;
};
struct RegistroEscada {
    motor::Vetor3 base{0.0f}, topo{0.0f};
    int degraus = 0;
};
// Registro de saída da água ("escada" ou "margem").
struct SaidaAgua {
    motor::Vetor3 pos{0.0f}, topo{0.0f};
    std::string tipo;
    float largura = 0.0f;
};
struct OpcoesCasa {
    float largura = 8.0f, prof = 6.0f, piso = 3.2f;
    float pe_direito = Escala::PE_DIREITO_HEROICO;
    float telhado = 4.2f, varanda = 2.2f;
    int janelas = 1;
    bool andar_de_cima = false;
    int lanternas = 1;
    bool lanterna = true;
    bool fumaca = false;
};
struct RegistroCasa {
    motor::Vetor3 porta{0.0f}, varanda_borda{0.0f};
    float piso = 0.0f;
};
struct RegistroPortal {
    float abertura = 4.6f;
    float z_palicada = -1.6f;
    motor::Vetor3 alto_arco{0.0f};
};

class Kit {
  public:
    static constexpr std::string_view MODELOS = "assets/modelos/";
    static constexpr float ESPESSURA = 0.12f;
    static constexpr float PASSO_TABUA = 0.34f;
    static constexpr float PASSO_POSTE = 2.3f;
    static constexpr float ALTURA_PARAPEITO = 1.15f;
    // Tamanho na tela (× o limiar do preset) abaixo do qual as peças do kit desenham o lote de longe.
    static constexpr float TELA_LONGE = 0.4f;
    // O mesmo para as cordas, que fundem em células pequenas (a caixa de uma delas é pequena já perto da
    // câmera): os anéis de 6 lados só além de uns 30 m.
    static constexpr float TELA_LONGE_CORDAS = 0.2f;
    // As tábuas do chão trocam outra vez para `tabua_mais_longe_m` abaixo disto: uns 75 m em `baixo`.
    static constexpr float TELA_MAIS_LONGE_TABUAS = 0.185f;

    // Lote: triângulos com posição, normal, cor e UV em cada canto. As primitivas entram com os índices
    // delas (vértices divididos); quem escreve triângulos soltos num lote com índices acrescenta os seus
    // (ou chama `indexar` antes).
    using Lote = motor::ArraysSuperficie;
    using CorDoPonto = std::function<motor::Cor(const motor::Vetor3&)>;

    // Lote de perto com o de longe ao lado: a mesma peça com menos triângulos. Troncos e cilindros entram de
    // longe com `lados_longe` lados, da mesma largura média e com as tampas; o resto entra igual nos dois.
    // `concluir` faz do de longe o nível de detalhe abaixo de `TELA_LONGE` na tela.
    struct LoteDuplo {
        Lote perto, longe;
    };

    struct Animada {
        motor::Fraco<motor::No3D> no;
        motor::Vetor3 base{0.0f};  // giro em radianos ("estandarte") ou posição ("boia")
        float fase = 0.0f;
        std::string tipo;
    };

    // Nomes curtos dos registros dentro do kit.
    using Abertura = AberturaParapeito;
    using Trecho = TrechoPassarela;
    using Caminho = CaminhoGasto;
    using Escada = RegistroEscada;
    using Saida = SaidaAgua;
    using Casa = RegistroCasa;
    using Portal = RegistroPortal;

    explicit Kit(Construtor& construtor);
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    Construtor& c;
    motor::Aleatorio& rng;
    std::vector<motor::Fraco<motor::No3D>> fogos;
    std::vector<motor::Fraco<motor::LuzOmni>> luzes;
    std::vector<motor::Valor> medidas;
    std::vector<motor::Vetor3> fuligem_em;
    std::vector<Animada> animadas;
    std::shared_ptr<motor::MaterialPadrao> brilho_cogumelos;

    // Base seguida do contador dela neste kit, a partir de 1.
    std::string nome(std::string_view base);
    // Material da tabela do kit de construção (ausente: aviso e o neutro).
    std::shared_ptr<motor::Material> m(std::string_view nome_material) { return c.m(nome_material); }

    // --- ferramenta de malha (sem objeto do kit) ---
    static motor::Cor desgaste(float gasto = 0.0f, float fuligem = 0.0f, float molhado = 0.0f);
    static Lote novo() { return Lote(); }
    // Dá índices explícitos (0, 1, 2, …) a um lote de triângulos soltos; lote vazio ou já com índices: nada.
    static void indexar(Lote& st);
    static void primitiva(Lote& st, const motor::Malha& malha, const motor::Transformacao& xf,
                          const motor::Cor& cor);
    static void primitiva(Lote& st, const motor::Malha& malha, const motor::Transformacao& xf,
                          const CorDoPonto& cor);
    // Fecha o lote num nó novo com o material como override (lote vazio: o nó com malha vazia).
    static motor::InstanciaMalha* concluir(motor::No& pai, Lote& st,
                                           std::shared_ptr<motor::Material> material,
                                           const std::string& nome_no, bool sombra = true);
    // Fecha os dois lotes: o segundo (a mesma coisa com menos triângulos) vira o nível de detalhe de longe
    // da malha do primeiro, abaixo de `tela` na tela (a fusão leva o nível para a malha fundida).
    static motor::InstanciaMalha* concluir_com_longe(motor::No& pai, Lote& st, Lote& st_longe,
                                                     std::shared_ptr<motor::Material> material,
                                                     const std::string& nome_no, bool sombra = true,
                                                     float tela = TELA_LONGE);
    // Com um terceiro lote, ainda mais leve, como o nível seguinte, abaixo de `tela_mais_longe`.
    static motor::InstanciaMalha* concluir_com_longe(motor::No& pai, Lote& st, Lote& st_longe,
                                                     Lote& st_mais_longe,
                                                     std::shared_ptr<motor::Material> material,
                                                     const std::string& nome_no, bool sombra, float tela,
                                                     float tela_mais_longe);
    static std::shared_ptr<motor::Malha> caixa_m(const motor::Vetor3& tamanho, int sub = 0);
    // A caixa de `caixa_m` com só o tampo cortado (a tábua vista de longe: de cima o mesmo desgaste; os
    // lados e o fundo, de menos de um pixel, inteiros).
    static std::shared_ptr<motor::Malha> tabua_longe_m(const motor::Vetor3& tamanho, int sub);
    // Só o tampo (em duas tiras, o desgaste das pontas e do meio) e o fundo: a tábua bem de longe, onde os
    // lados de 12 cm e as pontas ficam abaixo de um pixel (a do chão do cais é vista por baixo de quem nada).
    static std::shared_ptr<motor::Malha> tabua_mais_longe_m(const motor::Vetor3& tamanho);
    static std::shared_ptr<motor::Malha> cilindro_m(float topo, float base, float altura, int lados = 7);
    // Base do tronco de a até b (colunas x, eixo, z), pela regra do eixo de referência.
    static motor::Matriz3 base_tronco(const motor::Vetor3& eixo);
    static void tronco(Lote& st, const motor::Vetor3& a, const motor::Vetor3& b, float raio_a, float raio_b,
                       int lados = 7, const motor::Cor& cor = motor::BRANCO);
    static void amarracao(Lote& st, const motor::Vetor3& centro, float raio, int voltas = 3);
    // De longe os anéis da amarração têm 6 lados, o mesmo raio de dentro e nenhuma tampa.
    static void amarracao(LoteDuplo& st, const motor::Vetor3& centro, float raio, int voltas = 3);
    // Lados do anel de longe: 4 a partir de 5 (um pixel ou pouco mais além de uns 60 m), 3 para 4.
    static int lados_longe(int lados) { return lados >= 5 ? 4 : std::min(lados, 3); }
    // O cilindro de `cilindro_m` com `lados_longe(lados)` lados e os raios crescidos para a mesma largura
    // média (o perímetro): de longe cobre os mesmos pixels.
    static std::shared_ptr<motor::Malha> cilindro_longe_m(float topo, float base, float altura, int lados);
    static void primitiva(LoteDuplo& st, const motor::Malha& malha, const motor::Transformacao& xf,
                          const motor::Cor& cor);
    static void cilindro(LoteDuplo& st, float topo, float base, float altura, int lados,
                         const motor::Transformacao& xf, const motor::Cor& cor = motor::BRANCO);
    static void tronco(LoteDuplo& st, const motor::Vetor3& a, const motor::Vetor3& b, float raio_a,
                       float raio_b, int lados = 7, const motor::Cor& cor = motor::BRANCO);
    static motor::InstanciaMalha* concluir(motor::No& pai, LoteDuplo& st,
                                           std::shared_ptr<motor::Material> material,
                                           const std::string& nome_no, bool sombra = true,
                                           float tela = TELA_LONGE);
    float _fuligem(const motor::Vetor3& p) const;

    // --- passarelas, plataformas, escadas e saídas ---
    std::vector<Trecho> passarela(motor::No& pai, const std::vector<motor::Vetor2>& pontos, float largura,
                                  float altura, const OpcoesPassarela& o = {});
    motor::No3D* plataforma(motor::No& pai, const motor::Vetor2& centro, const motor::Vetor2& tamanho,
                            float altura, const std::string& nome_grupo = "Plataforma",
                            const OpcoesPlataforma& o = {});
    Escada escada(motor::No& pai, const motor::Vetor3& base, const motor::Vetor3& topo, float largura,
                  bool corrimao = false);
    Saida saida_da_agua(motor::No& pai, const motor::Vetor3& borda, const motor::Vetor2& para_fora,
                        float leito, float largura = 1.8f);
    Saida margem_de_lama(motor::No& pai, const motor::Vetor3& borda, const motor::Vetor2& para_fora,
                         float leito, float largura = 4.0f);

    // --- telhados, casas e torres ---
    // De longe, os feixes soltos do meio das camadas de baixo (cobertos pela camada seguinte; de fora só se
    // veem pelos vãos sob ela) viram uma tira só que os cobre; os das pontas e a camada de fora, que faz a
    // beira, ficam.
    void telhado(LoteDuplo& st_colmo, LoteDuplo& st_madeira, const motor::Vetor3& centro, float largura,
                 float prof, float altura, int camadas = 3, bool chifres = true);
    Casa casa(motor::No3D& g, const OpcoesCasa& o = {});
    motor::No3D* torre(motor::No& pai, const motor::Vetor3& pos, float altura = 9.0f, float rot_y = 0.0f);

    // --- estandartes, emblema, portal ---
    static motor::Imagem _desenhar_emblema(int lado, const motor::Cor& fundo, bool aro = true);
    static std::shared_ptr<motor::Textura> textura_emblema();
    static std::shared_ptr<motor::Textura> textura_estandarte();
    static motor::Imagem _desenhar_estandarte();
    motor::No3D* estandarte(motor::No& pai, const motor::Vetor3& topo, float largura = 1.2f,
                            float altura = 3.0f, float rot_y = 0.0f);
    motor::No3D* emblema(motor::No& pai, const motor::Vetor3& pos, float diametro = 2.2f, float rot_y = 0.0f);
    Portal portal(motor::No3D& g, float largura = 9.0f);
    void cranio_fera(motor::No& pai, const motor::Vetor3& pos, float escala = 1.0f, float rot_y = 0.0f);
    void chifres(motor::No& pai, const motor::Vetor3& pos, float escala = 1.0f);
    // Ponto k (0 a 14) do arco do portal de largura `largura`.
    static motor::Vetor3 ponto_arco(float largura, int k);

    // --- fogo e adereços ---
    motor::No3D* braseiro(motor::No& pai, const motor::Vetor3& pos, float altura_poste = 1.4f,
                          float tamanho = 1.0f);
    motor::No3D* lanterna(motor::No& pai, const motor::Vetor3& pos, bool com_gancho = true);
    motor::No3D* varal(motor::No& pai, const motor::Vetor3& pos, float rot_y = 0.0f, float comprimento = 5.0f,
                       bool com_fogo = true);
    motor::No3D* canoa(motor::No& pai, const motor::Vetor3& pos, float rot_y = 0.0f, float escala = 2.4f);
    motor::No3D* guindaste(motor::No& pai, const motor::Vetor3& pos, float rot_y = 0.0f);

    // --- vida do pântano ---
    motor::InstanciaMultiMalha* cogumelos(motor::No& pai, const std::vector<motor::Vetor3>& lugares);
    motor::Particulas* vagalumes(motor::No& pai, const motor::Aabb& area, int quantos = 90);
    motor::Particulas* fumaca(motor::No& pai, const motor::Vetor3& pos, float forca = 1.0f);
    void animar(double tempo);

  private:
    // Um trecho lateral de parapeito de A até B (comprimento L) e os braseiros que vencem nele.
    void _parapeito(motor::No& pai, LoteDuplo& estrutura, LoteDuplo& cordas, Lote* rizod,
                    const motor::Vetor3& A, const motor::Vetor3& B, float altura,
                    const std::vector<std::pair<float, float>>& vaos, float e0, float e1, float S,
                    float& devido, float rumo);
    // Malha do primeiro nó de malha de um modelo, ou nullptr (sem aviso) quando falta.
    std::shared_ptr<motor::Malha> _malha_modelo(std::string_view caminho);

    std::map<std::string, int, std::less<>> _contagem;
    // As peças da canoa fundidas da primeira vez (por escala), as mesmas malhas em todas as canoas.
    struct PecaCanoa {
        std::shared_ptr<motor::Malha> malha;
        std::shared_ptr<motor::Material> material;
        bool sombra = true;
    };
    std::vector<PecaCanoa> _canoa;
    float _escala_canoa = 0;
};

// Giro de `graus` em torno de `eixo` (regra da mão direita).
motor::Matriz3 giro_eixo(const motor::Vetor3& eixo, float graus);
// Rumo em graus que leva o +z local para a direção (dx, dz) do chão.
inline float rumo(float dx, float dz) {
    return motor::graus(std::atan2(dx, dz));
}

// Suavização de e0 a e1 (t²(3 − 2t)) e arredondamento com meios para longe do zero.
float suave(float e0, float e1, float x);
int arredondar(float x);

}  // namespace ididu
