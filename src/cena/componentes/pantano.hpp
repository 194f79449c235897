// Pantano: o kit do pântano. Objeto simples (não é nó) que guarda o kit de construção e a paleta pintada
// e põe peças do pântano sob o pai que cada chamada dá. Ao nascer liga a paleta pintada à tabela do kit
// de construção, de modo que tudo o que se faz depois por esse kit (por este módulo, pelas placas e
// balcões do próprio kit e pelo kit de troncos que o divide) sai no visual do pântano. Aqui: ligação da
// paleta, água sobre lama, ilhas, estacas, passarelas de caixas, rampas e plataformas
// (pantano.cpp); a cabana da curandeira (pantano_cabana.cpp); tochas, totens, fogueiras, estacas de
// troféus, círculos de ossos e jaulas (pantano_aderecos.cpp); árvores retorcidas, juncos, névoa que
// vagueia e o tremor dos fogos (pantano_vida.cpp); os estilos de lugar (pantano_lugares.cpp).
// Roda também em tempo de edição.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "motor/dados/valor.hpp"
#include "motor/matematica/cor.hpp"
#include "motor/matematica/retangulo.hpp"
#include "motor/matematica/transformacao.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/no3d.hpp"
#include "src/cena/componentes/construtor.hpp"
#include "src/cena/componentes/pintura.hpp"

namespace ididu {

class Kit;

struct AtendenteLugar {
    std::string nome, papel;
};

// O que um estilo de lugar lê do lote.
struct LoteLugar {
    std::string nome;
    AtendenteLugar atendente;
};

struct OpcoesCabana {
    float largura = 12.0f, prof = 10.0f;
    float pe_direito = Escala::PE_DIREITO_HEROICO;
    float porta_largura = 2.4f;
    float porta_altura = Escala::PORTA_HEROICA;
    float altura = 1.5f;
    Kit* kit = nullptr;
    std::string nome = "Cabana";
    AtendenteLugar atendente;
};

// Registro de âncora de um lote, no espaço do grupo do lote.
struct Ancora {
    struct Posto {
        motor::Vetor3 pos{0.0f};
        float yaw = 0.0f;
    };
    struct Arena {
        motor::Vetor3 centro{0.0f};
        float yaw = 0.0f, raio = 0.0f;
    };
    motor::Vetor3 ponto{0.0f};
    Posto atendente;
    std::optional<motor::Vetor3> porta;
    std::optional<float> piso;
    std::optional<Arena> arena;
    std::optional<Posto> mestre;
};

class Pantano {
  public:
    static constexpr float NIVEL_AGUA = 0.35f;
    static constexpr float NIVEL_LAMA = 0.0f;
    static constexpr float TABUADO = 1.5f;
    static constexpr float ESPESSURA_TABUADO = 0.18f;
    static constexpr uint64_t SEMENTE_ARVORE = 90917;
    static constexpr uint64_t SEMENTE_JUNCO = 5151;
    static constexpr float ALCANCE_COLISAO_ARVORE = 130.0f;

    struct Nevoa {
        std::shared_ptr<motor::MultiMalha> mm;
        int i = 0;
        motor::Vetor3 base{0.0f};
        motor::Vetor3 escala{1.0f};
        float fase = 0.0f;
    };

    // Liga a paleta já ao nascer (dois sorteios do gerador do kit).
    Pantano(Construtor& construtor, Pintura& paleta);
    Pantano(const Pantano&) = delete;
    Pantano& operator=(const Pantano&) = delete;

    Construtor& c;
    Pintura& pintura;
    std::vector<motor::Fraco<motor::LuzOmni>> fogos;
    std::vector<Nevoa> nevoas;
    std::vector<motor::Valor> medidas;
    int _jaulas = 0;
    int _camadas_nevoa = 0;

    // Copia os materiais pintados para a tabela do kit e aponta os nomes genéricos para eles.
    static void materiais(Construtor& construtor, Pintura& paleta);

    // --- estruturas de palafita ---
    void agua_e_lama(motor::No& pai, const motor::Vetor2& centro, const motor::Vetor2& tamanho);
    void ilha(motor::No& pai, const motor::Vetor2& centro, float raio);
    void estacas(motor::No& pai, const std::vector<motor::Vetor3>& pontos, float topo, float raio = 0.16f);
    void passarela(motor::No& pai, const std::vector<motor::Vetor2>& pontos, float largura = 3.4f,
                   float altura = TABUADO, bool corrimao = true);
    void rampa(motor::No& pai, const motor::Vetor3& de, const motor::Vetor3& ate, float largura = 4.0f);
    motor::No3D* plataforma(motor::No& pai, const motor::Vetor2& centro, const motor::Vetor2& tamanho,
                            float altura = TABUADO, bool borda = true,
                            const std::string& nome = "Plataforma");

    // --- cabana da curandeira ---
    Ancora cabana(motor::No3D& g, const OpcoesCabana& o = {});

    // --- adereços ---
    void tocha(motor::No& pai, const motor::Vetor3& pos, float altura = 2.6f);
    motor::No3D* totem(motor::No& pai, const motor::Vetor3& pos, float altura = 8.0f,
                       const std::string& nome = "Totem");
    motor::No3D* fogueira(motor::No& pai, const motor::Vetor3& pos, float raio = Escala::FOGUEIRA_RAIO);
    void estaca_trofeus(motor::No& pai, const motor::Vetor3& pos, float altura = 4.2f);
    std::vector<motor::Transformacao> circulo_de_ossos(const motor::Vetor3& pos, float raio = 1.25f);
    motor::No3D* jaula(motor::No& pai, const motor::Vetor3& base, const motor::Vetor3& tamanho,
                       bool porta_aberta = false, bool olhos = true);
    motor::InstanciaMalha* _esfera_simples(motor::No& pai, float raio, const motor::Vetor3& pos,
                                           std::shared_ptr<motor::Material> material);

    // --- árvores retorcidas, juncos, névoa, tremor ---
    std::shared_ptr<motor::Malha> malha_arvore(bool longe = false);
    motor::InstanciaMultiMalha* arvores(motor::No& pai,
                                        const std::vector<motor::Transformacao>& transformacoes,
                                        bool sombra = true, bool longe = false);
    std::shared_ptr<motor::Malha> malha_junco();
    motor::InstanciaMultiMalha* juncos(motor::No& pai,
                                       const std::vector<motor::Transformacao>& transformacoes);
    // `area`: retângulo do chão (posição = menor x e menor z, tamanho = largura e fundo).
    motor::InstanciaMultiMalha* nevoa(motor::No& pai, const motor::Retangulo& area, int quantos,
                                      float altura = 1.6f,
                                      const motor::Cor& cor = motor::Cor(0.62f, 0.72f, 0.66f, 0.16f));
    void animar(double tempo);

    // --- estilos de lugar ---
    Ancora esboco(motor::No3D& g, const LoteLugar& lote, float largura = 9.0f, float prof = 8.0f);
    Ancora arena_de_treino(motor::No3D& g, const LoteLugar& lote, float raio = 8.0f);
    Ancora posto_de_caca(motor::No3D& g, const LoteLugar& lote);
    Ancora marco_saida(motor::No3D& g, const LoteLugar& lote);

  private:
    std::shared_ptr<motor::Malha> _arvore_perto, _arvore_longe, _junco;
    std::shared_ptr<motor::Textura> _textura_nevoa;
};

}  // namespace ididu
