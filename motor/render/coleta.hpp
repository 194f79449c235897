// Coleta de um mundo para um quadro (sem GL): lê o registro do mundo (MundoRender, pendurado na raiz; nada
// percorre a árvore a cada quadro), descarta o que está invisível, fora das camadas da câmera, fora do
// alcance de visibilidade ou fora do frustum (pela grade espacial das caixas do mundo), separa opacos
// (ordenados por estado) de transparentes (de trás para a frente), escolhe até 8 luzes por objeto e junta
// quem pode projetar sombra na parte vista. Malhas com pele dão as matrizes do quadro pelo gancho de
// InstanciaMalha; a caixa delas é a da malha deformada. Viewports de dentro são mundos à parte: só são
// anotados.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/viewport.hpp"

namespace motor {

struct ItemDesenho {
    const InstanciaGeometria* no = nullptr;
    const Malha* malha = nullptr;
    uint32_t superficie = 0;
    const Material* material = nullptr;  // nullptr = material padrão do renderizador
    Transformacao global;
    const MultiMalha* multimalha = nullptr;
    uint32_t instancias = 1;
    // Instâncias escolhidas de uma MultiMalha (as da vista, com este nível de detalhe): `instancias` índices
    // a partir daqui em CenaColetada::instancias_escolhidas; SEM_ESCOLHA = as primeiras `instancias`.
    static constexpr uint32_t SEM_ESCOLHA = ~0u;
    uint32_t escolhidas = SEM_ESCOLHA;
    // Só umas faixas de índices da superfície (os aglomerados dela na vista, com este nível): `n_faixas`
    // a partir de `faixas` em CenaColetada::faixas; n_faixas 0 = a superfície inteira.
    uint32_t faixas = 0, n_faixas = 0;
    Aabb caixa;              // global
    float profundidade = 0;  // ao longo da direção da câmera, até o centro da caixa
    uint8_t luzes[MAX_LUZES_POR_OBJETO] = {};
    uint8_t n_luzes = 0;
    bool overlay = false;
    int32_t pele = -1;   // índice em CenaColetada::peles; −1 = sem pele
    uint64_t ordem = 0;  // ordem do nó no registro do mundo (desempate fixo)
    // Malha comum (sem pele, sem instâncias próprias, sem matriz do quadro): itens seguidos com a mesma
    // malha, superfície, material e luzes podem ir numa chamada instanciada.
    bool agrupavel = false;
    // A malha é um nível de detalhe de longe da do nó (o programa pode simplificar o material).
    bool de_longe = false;
};

struct FaixaIndices {
    uint32_t primeiro = 0, contagem = 0;
};

// Matrizes de pele de um nó no quadro: a faixa [inicio, inicio + contagem) de CenaColetada::matrizes_pele.
struct PeleColetada {
    uint32_t inicio = 0;
    uint32_t contagem = 0;  // até MAX_OSSOS_PELE
    uint32_t juntas = 0;    // quantas o nó deu (mais que contagem: passou do teto)
};

struct LuzColetada {
    bool spot = false;
    Vetor3 posicao{0}, direcao{0, 0, -1};
    Cor cor = BRANCO;
    float energia = 1, alcance = 1, atenuacao = 1, cos_angulo = -2, atenuacao_angulo = 1;
    const Luz3D* luz = nullptr;
};

struct DirecionalColetada {
    Vetor3 direcao{0, -1, 0};  // para onde a luz viaja
    Cor cor = BRANCO;
    float energia = 1;
    const LuzDirecional* luz = nullptr;
};

struct CenaColetada {
    const Camera3D* camera = nullptr;
    Transformacao camera_global;
    Matriz4 visao{1.0f}, projecao{1.0f};
    std::vector<ItemDesenho> opacos, overlays, transparentes, sombra;
    std::vector<LuzColetada> luzes;               // omni/spot, no máximo MAX_LUZES_QUADRO
    std::vector<DirecionalColetada> direcionais;  // no máximo 4; a de sombra vem primeiro
    std::shared_ptr<Ambiente> ambiente;
    std::vector<Viewport*> viewports;
    std::vector<const Oclusor*> oclusores;
    // Pele dos nós coletados (vistos ou com sombra), no espaço de cada nó.
    std::vector<Matriz4> matrizes_pele;
    std::vector<PeleColetada> peles;
    // Índices de instância dos itens com escolha (ItemDesenho::escolhidas), na ordem da MultiMalha.
    std::vector<uint32_t> instancias_escolhidas;
    // Faixas dos itens com aglomerados (ItemDesenho::faixas), as seguidas já juntas numa só.
    std::vector<FaixaIndices> faixas;
    uint32_t objetos = 0, objetos_cortados = 0;
    uint32_t objetos_ocultos = 0;  // dos cortados, os que os oclusores escondem
    uint32_t oclusores_desenhados = 0;

    void limpar();
};

inline constexpr size_t MAX_LUZES_QUADRO = 64;

struct OpcoesColeta {
    float aspecto = 1.0f;
    const Camera3D* camera = nullptr;  // nullptr = a câmera do mundo
    bool coletar_sombras = true;
    // Limiar dos níveis de detalhe das malhas (ConfigVista::limiar_lod; maior = troca mais cedo; 0 = sempre
    // a malha inteira).
    float limiar_lod = 1.0f;
    // Recorte por oclusão com os Oclusor visíveis mais perto (no máximo `max_oclusores`), num buffer de
    // profundidade pequeno na CPU. Só as malhas estáveis são testadas; a sombra não.
    bool oclusao = true;
    int max_oclusores = 48;
    // O renderizador sabe quais shaders são transparentes (lidos do arquivo); sem isto, shader = opaco.
    std::function<bool(const Material&)> transparente;
};

void coletar_cena(const No* raiz, const OpcoesColeta& opcoes, CenaColetada& saida);

}  // namespace motor
