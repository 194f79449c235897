// Particulas: emissor de partículas simulado na CPU. Cada partícula tem uma vaga fixa no ciclo (a
// explosividade encolhe o intervalo em que as vagas nascem), nasce num ponto da forma de emissão com
// velocidade num cone em torno da direção, sofre gravidade, amortecimento e órbita em torno do eixo y do
// emissor, e é desenhada como instância de uma malha (um quad voltado para a câmera por padrão) com
// escala e cor pela idade. O desenho é uma MultiMalha: uma chamada por superfície para o emissor todo.
// Semente fixa = a mesma simulação sempre. Nada aqui precisa de GL.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "motor/matematica/aabb.hpp"
#include "motor/matematica/cor.hpp"
#include "motor/nucleo/aleatorio.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/multimalha.hpp"

namespace motor {

enum class FormaEmissao { PONTO, ESFERA, ESFERA_SUPERFICIE, CAIXA, ANEL };

// Ponto de uma curva por idade (t em 0..1, valor interpolado linearmente entre pontos).
struct PontoCurva {
    float t = 0;
    float valor = 1;
};
struct PontoRampa {
    float t = 0;
    Cor cor = BRANCO;
};

class Particulas : public InstanciaGeometria {
  public:
    // Passo máximo de integração (pré-processo e quadros longos são divididos nele).
    static constexpr float PASSO_MAXIMO = 1.0f / 30.0f;
    static constexpr int QUANTIDADE_MAXIMA = 100000;

    explicit Particulas(std::string nome = "Particulas");

    // --- ciclo ---
    int quantidade() const { return _quantidade; }
    // Muda o número de vagas e recomeça a simulação (limitado a 0..QUANTIDADE_MAXIMA).
    void definir_quantidade(int n);
    float vida = 1.0f;                // segundos; também a duração de um ciclo
    bool uma_vez = false;             // um ciclo só; depois para e emite `terminou`
    float explosividade = 0.0f;       // 0 = nascem espalhadas pelo ciclo; 1 = todas juntas no início
    float pre_processo = 0.0f;        // segundos simulados antes do primeiro quadro (e a cada reinício)
    bool coordenadas_locais = false;  // true: as partículas andam com o nó; false: ficam no mundo

    bool emitindo() const { return _emitindo; }
    // Ligar um emissor de uma vez que já terminou recomeça o ciclo.
    void definir_emitindo(bool e);
    // Mata todas, volta ao tempo 0 com a semente e liga a emissão.
    void reiniciar();
    uint64_t semente() const { return _semente; }
    void definir_semente(uint64_t s);

    // --- nascimento ---
    FormaEmissao forma = FormaEmissao::PONTO;
    float raio_esfera = 1.0f;
    Vetor3 extensao_caixa{1.0f};  // meias medidas
    float raio_anel = 1.0f, raio_interno_anel = 0.0f, altura_anel = 0.0f;
    Vetor3 eixo_anel{0, 1, 0};  // normal do plano do anel
    Vetor3 direcao{1, 0, 0};
    float espalhamento = 45.0f;  // graus (meio ângulo do cone); 180 = qualquer direção
    float velocidade_min = 1.0f, velocidade_max = 1.0f;

    // --- movimento ---
    Vetor3 gravidade{0, -9.8f, 0};               // m/s², sempre no mundo
    float orbita_min = 0.0f, orbita_max = 0.0f;  // voltas por segundo em torno do eixo y do emissor
    float amortecimento_min = 0.0f, amortecimento_max = 0.0f;  // m/s² contra a velocidade

    // --- aparência ---
    float escala_min = 1.0f, escala_max = 1.0f;
    std::vector<PontoCurva> curva_escala;  // vazio = 1 a vida toda
    Cor cor = BRANCO;
    std::vector<PontoRampa> rampa_cor;  // vazio = branco; a cor final é cor × rampa
    // Malha de cada partícula (nullptr = quad 1 × 1 voltado para +z) e giro para a câmera.
    std::shared_ptr<Malha> malha;
    Billboard billboard = Billboard::COMPLETO;
    // Sem material_override, este: sem luz, misturado, as duas faces, cor da partícula como albedo.
    const std::shared_ptr<MaterialPadrao>& material_padrao() const { return _material_padrao; }
    const Material* material_desenho() const {
        return material_override ? material_override.get()
                                 : static_cast<const Material*>(_material_padrao.get());
    }

    // Emitido uma vez quando a emissão parou (fim do ciclo de uma vez, ou desligada) e a última
    // partícula morreu.
    Sinal<> terminou;

    // Avança a simulação (chamado por _processar; os testes chamam direto).
    void avancar(double dt);

    // --- estado (testes, desenho) ---
    struct Particula {
        Vetor3 posicao{0}, velocidade{0};
        float idade = 0;
        float escala = 1;
        float orbita = 0;  // rad/s
        float amortecimento = 0;
        bool viva = false;
    };
    const std::vector<Particula>& particulas() const { return _p; }
    int contar_vivas() const { return _vivas; }
    double tempo() const { return _tempo; }
    // Caixa das vivas no espaço em que vivem (do nó se locais, do mundo se não); nullopt sem vivas.
    const std::optional<Aabb>& caixa_simulada() const { return _caixa; }
    // Instâncias prontas para o desenho (no espaço das partículas; só as vivas, em ordem de vaga).
    const MultiMalha& multimalha() const;
    bool geometria_desenho(const Transformacao& global, GeometriaDesenho& saida) const override;

    static float avaliar_curva(const std::vector<PontoCurva>& c, float t);
    static Cor avaliar_rampa(const std::vector<PontoRampa>& r, float t);

  protected:
    void _processar(double delta) override { avancar(delta); }
    Aabb _aabb_propria() const override;

  private:
    void _passo(float dt);
    void _nascer(Particula& p, float idade);
    Vetor3 _ponto_forma();
    Vetor3 _direcao_sorteada();
    float _real(float a, float b) { return float(_rng.real(double(a), double(b))); }

    int _quantidade = 8;
    bool _emitindo = true;
    bool _parou = false;  // emissão parada esperando a última morrer
    bool _pre_feito = false;
    uint64_t _semente;
    Aleatorio _rng;
    double _tempo = 0;  // tempo desde o início do ciclo 0
    std::vector<Particula> _p;
    int _vivas = 0;
    std::optional<Aabb> _caixa;
    std::shared_ptr<MaterialPadrao> _material_padrao;
    mutable std::shared_ptr<Malha> _quad;
    mutable MultiMalha _mm;
    mutable bool _mm_sujo = true;
};

}  // namespace motor
