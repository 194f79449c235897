// Construtor: o kit de construção procedural. Objeto simples (não é nó, nunca entra na cena) que um
// construtor de cena cria por montagem com uma semente e passa a todos os sub-construtores: um gerador
// com semente, uma tabela de materiais, caches e o registro de medidas. Mesma semente e mesma ordem de
// chamadas dão a mesma cidade. Cada operação que faz geometria recebe o pai e devolve o nó novo.
// construtor.cpp: gerador, texturas de ruído, materiais e paletas. construtor_geometria.cpp: malhas,
// primitivas, colisores, modelos, instâncias, alcance de visibilidade e oclusores.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "motor/dados/valor.hpp"
#include "motor/fisica/forma.hpp"
#include "motor/fisica/objeto_colisao.hpp"
#include "motor/matematica/cor.hpp"
#include "motor/matematica/transformacao.hpp"
#include "motor/nucleo/aleatorio.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/no3d.hpp"
#include "motor/render/texto3d.hpp"
#include "motor/render/textura.hpp"
#include "motor/texto/fonte.hpp"
#include "src/cena/escala.hpp"

namespace motor {
class ModeloGltf;
class Ruido;
}  // namespace motor

namespace ididu {

// Opções nomeadas das peças do kit (no lugar de bools em fila).
struct OpcoesEmissivo {
    bool somar = false;  // mistura aditiva
    bool unico = false;
};
struct OpcoesCaixa {
    bool colisao = false;
    bool objeto = false;
};
struct OpcoesMultimalha {
    bool fosco = true;  // materiais pela cópia fosca
    bool sombra = false;
    bool tingir = false;  // cores lisas no tom de folha/tronco/neutro (com `fosco`)
};

class Construtor {
  public:
    using Escala = ::ididu::Escala;

    static constexpr std::string_view MODELOS = "assets/modelos/";
    static constexpr uint32_t CAMADA_MUNDO = 1;
    static constexpr uint32_t CAMADA_OBJETO = 32;
    static constexpr std::string_view FONTE_PLACA = "assets/fontes/Cinzel.ttf";
    static constexpr std::string_view NAO_FUNDIR = "nao_fundir";
    static constexpr float ESTRADO = Escala::ESTRADO;
    static constexpr motor::Cor FOLHA{0.24f, 0.4f, 0.2f};
    static constexpr motor::Cor TRONCO{0.42f, 0.29f, 0.2f};
    // Tom das cópias foscas quando nem verde nem vermelho predominam.
    static constexpr motor::Cor TOM_NEUTRO{0.3f, 0.46f, 0.24f};
    static constexpr int SEMENTE_PADRAO = 7039;

    struct LuzTremula {
        motor::Fraco<motor::Luz3D> luz;
        float base = 0.0f;
    };

    explicit Construtor(int semente = SEMENTE_PADRAO);
    Construtor(const Construtor&) = delete;
    Construtor& operator=(const Construtor&) = delete;
    ~Construtor();

    // O gerador único da montagem.
    motor::Aleatorio rng;
    // Paleta: nome -> material. Sub-construtores acrescentam e trocam entradas.
    std::unordered_map<std::string, std::shared_ptr<motor::Material>> mat;
    // Chamas de dois cones feitas pelo kit, que os construtores de cena fazem tremular a cada quadro.
    std::vector<motor::Fraco<motor::No3D>> chamas;
    bool chama_marcador = false;
    std::vector<motor::Fraco<motor::No3D>> marcadores_chama;
    std::vector<LuzTremula> luzes_tremulas;
    // Registro de medidas: objetos com "tipo" e os tamanhos feitos, na ordem em que foram feitos.
    std::vector<motor::Valor> medidas;

    // --- o que luzes, chamas e placas guardam (luzes_placas) ---
    // Arquivo da fonte das placas (trocável nos testes).
    std::string caminho_fonte = std::string(FONTE_PLACA);
    // Materiais de chama por "rrggbbaa|energia".
    std::unordered_map<std::string, std::shared_ptr<motor::MaterialShader>> materiais_chama;
    // Fonte das placas, feita na primeira placa; sem face quando o arquivo falta (mede zero, não desenha).
    std::optional<motor::Fonte> fonte;
    // Atlas dividido por todas as letras das placas do kit.
    std::shared_ptr<motor::AtlasTexto3D> atlas_placas;

    // Material da paleta. Nome ausente avisa e dá um material neutro, sem criar a entrada: `mat[nome]`
    // criaria uma entrada vazia e a peça sairia sem material.
    std::shared_ptr<motor::Material> m(std::string_view nome);

    // --- texturas e materiais ---
    // Textura de ruído sem emenda, tamanho × tamanho; tira um sorteio de 32 bits do gerador para a semente.
    // Guardada para a execução pelos parâmetros e a semente: a mesma pedida de novo é o mesmo objeto.
    std::shared_ptr<motor::Textura> textura_ruido(const motor::Cor& cor_a, const motor::Cor& cor_b,
                                                  float frequencia, bool celular = false, int tamanho = 256);
    // A textura de um ruído feita uma vez por processo (a mesma imagem para os mesmos parâmetros); quem a
    // recebe não a edita.
    static std::shared_ptr<motor::Textura> textura_ruido_em_cache(const motor::Ruido& ruido, int tamanho,
                                                                  const motor::Cor& cor_a,
                                                                  const motor::Cor& cor_b);
    std::shared_ptr<motor::MaterialPadrao> material(const motor::Cor& cor, float rugosidade = 0.9f,
                                                    float metal = 0.0f);
    // Branco × ruído projetado em triplanar no mundo (repete a cada 1 ÷ escala metros em cada eixo).
    std::shared_ptr<motor::MaterialPadrao> material_ruido(const motor::Cor& cor_a, const motor::Cor& cor_b,
                                                          float frequencia, const motor::Vetor3& escala,
                                                          bool celular = false);
    // Brilhante sem luz; compartilhado pelo cache salvo com `unico` (aí é novo, fora do cache).
    std::shared_ptr<motor::MaterialPadrao> emissivo(const motor::Cor& cor, float energia, float alfa = 1.0f,
                                                    OpcoesEmissivo opcoes = {});
    void materiais_padrao();
    void materiais_cidade();

    // --- malhas, primitivas e colisores ---
    motor::InstanciaMalha* malha(motor::No& pai, std::shared_ptr<motor::Malha> m, const motor::Vetor3& pos,
                                 std::shared_ptr<motor::Material> material_,
                                 const motor::Vetor3& rot = motor::Vetor3(0),
                                 const motor::Vetor3& escala = motor::Vetor3(1), bool sombra = true);
    // Com `colisao`, um corpo estático da mesma caixa; `objeto` o põe na camada de objetos.
    motor::InstanciaMalha* caixa(motor::No& pai, const motor::Vetor3& tamanho, const motor::Vetor3& pos,
                                 std::shared_ptr<motor::Material> material_,
                                 const motor::Vetor3& rot = motor::Vetor3(0), OpcoesCaixa opcoes = {});
    motor::InstanciaMalha* cilindro(motor::No& pai, float topo, float base, float altura, int lados,
                                    const motor::Vetor3& pos, std::shared_ptr<motor::Material> material_,
                                    const motor::Vetor3& rot = motor::Vetor3(0));
    motor::InstanciaMalha* prisma(motor::No& pai, const motor::Vetor3& tamanho, const motor::Vetor3& pos,
                                  std::shared_ptr<motor::Material> material_,
                                  const motor::Vetor3& rot = motor::Vetor3(0));
    // Corpo estático de máscara 0 na camada de objetos ou do mundo. Uma caixa toma `tamanho`; as outras
    // formas guardam o próprio tamanho.
    motor::CorpoEstatico* colisor(motor::No& pai, std::shared_ptr<const motor::Forma> forma,
                                  const motor::Vetor3& pos, const motor::Vetor3& rot = motor::Vetor3(0),
                                  const motor::Vetor3& tamanho = motor::Vetor3(1), bool objeto = false);
    motor::CorpoEstatico* colisor_cilindro(motor::No& pai, float raio, float altura, const motor::Vetor3& pos,
                                           bool objeto = false);

    // --- modelos ---
    // Instância do modelo MODELOS + caminho; giro (0, rot_y, 0) quando `rot` é zero, senão `rot`.
    // Ausente: avisa "Modelo ausente: " com o caminho e devolve um No3D vazio posto na origem do pai.
    motor::No3D* modelo(motor::No& pai, std::string_view caminho, const motor::Vetor3& pos, float escala,
                        float rot_y = 0.0f, const motor::Vetor3& rot = motor::Vetor3(0));
    // Um nó instanciado por malha do modelo, com uma instância por transformação (espaço do pai).
    // Lista vazia sem transformações (nada é carregado) ou com o modelo ausente (avisa).
    std::vector<motor::InstanciaMultiMalha*> multimalha(
        motor::No& pai, std::string_view caminho, const std::vector<motor::Transformacao>& transformacoes,
        const std::string& nome, OpcoesMultimalha opcoes = {});
    // Cópia fosca (metálico 0, rugosidade 0.95; com `tingir`, cores lisas viram folha/tronco/neutro),
    // uma por (malha, tingir) durante a vida do kit. nullptr sem malha.
    std::shared_ptr<motor::Malha> copia_fosca(const std::shared_ptr<motor::Malha>& m, bool tingir);
    // O tom que `tingir` dá a uma cor lisa.
    static motor::Cor tom_fosco(const motor::Cor& cor);

    // --- sem objeto do kit ---
    // Triângulos (q0, q1, q2) e (q0, q2, q3) por quadra, normal de face, cor por vértice; sem material.
    static std::shared_ptr<motor::Malha> malha_facetada(
        const std::vector<std::array<motor::Vetor3, 4>>& quads,
        const std::vector<std::array<motor::Cor, 4>>& cores);
    // Fim (e margem) do alcance de visibilidade em `raiz` e em todo nó de geometria abaixo dela.
    static void alcance(motor::No& raiz, float fim, float margem = 4.0f);
    motor::Oclusor* ocluir(motor::No& pai, const motor::Vetor3& tamanho, const motor::Vetor3& pos);

    // Malhas de primitiva divididas: caixa, cilindro e prisma de mesmas medidas dão o mesmo objeto,
    // congelado (o material fica no nó, nunca na malha). Subidas e memória crescem com as formas
    // distintas, não com as peças. Quem quer mudar a malha de uma peça troca por `copiar()`.
    std::shared_ptr<motor::Malha> malha_caixa(const motor::Vetor3& tamanho);
    std::shared_ptr<motor::Malha> malha_cilindro(float topo, float base, float altura, int lados);
    std::shared_ptr<motor::Malha> malha_prisma(const motor::Vetor3& tamanho);

    // Transformações guardadas em metadados ("instancias"): 12 reais, colunas da base e origem.
    static motor::Valor transformacao_para_valor(const motor::Transformacao& t);
    static motor::Transformacao transformacao_de_valor(const motor::Valor& v);

  private:
    // Modelo carregado (nullptr e aviso quando falta ou não se lê), guardado por caminho durante o kit.
    std::shared_ptr<motor::ModeloGltf> _carregar_modelo(std::string_view caminho,
                                                        std::string_view aviso_caminho);
    static std::string _chave_emissivo(const motor::Cor& cor, float energia, float alfa, bool somar);

    std::unordered_map<std::string, std::shared_ptr<motor::MaterialPadrao>> _cache_emissivos;
    std::shared_ptr<motor::MaterialPadrao> _neutro;
    // Cópias foscas por (id da malha de origem, tingir); o valor guarda a origem viva junto.
    std::map<std::pair<uint64_t, bool>,
             std::pair<std::shared_ptr<motor::Malha>, std::shared_ptr<motor::Malha>>>
        _cache_foscas;
    std::unordered_map<std::string, std::shared_ptr<motor::ModeloGltf>> _modelos;
    // Primitivas por (forma, medidas exatas, lados).
    using ChavePrimitiva = std::tuple<int, float, float, float, int>;
    std::map<ChavePrimitiva, std::shared_ptr<motor::Malha>> _primitivas;
};

}  // namespace ididu
