// Agua: a água aberta de uma cena do pântano, um nó 3D. Guarda a superfície com o shader próprio, a zona
// de vau (onde quem cai na água ainda pode ficar de pé: perto das passarelas, plataformas e ilhas), as
// saídas da água, um conjunto fixo de 16 ondas em anel, respingos de uma vez e os reflexos dos fogos.
// Não faz terreno nem colisores (o leito é de quem monta). As consultas da zona e das saídas valem antes
// de `montar`; ondas e céu só depois. Roda também em tempo de edição.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "motor/matematica/cor.hpp"
#include "motor/matematica/retangulo.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/no3d.hpp"
#include "motor/render/particulas.hpp"
#include "src/cena/componentes/kit_madeira.hpp"

namespace ididu {

class Agua : public motor::No3D {
  public:
    static constexpr float LENTIDAO = 0.55f;
    static constexpr float FOLGA = 8.0f;
    static constexpr float ESCALADA_MAX = 1.65f;
    static constexpr float DISTANCIA_SAIDA = 15.0f;
    static constexpr int ONDAS = 16;
    static constexpr float VIDA_ONDA = 1.6f;
    static constexpr float VIDA_RESPINGO = 1.2f;
    static constexpr const char* SHADER_AGUA = "assets/shaders/agua_pantano";
    static constexpr const char* SHADER_ONDA = "assets/shaders/onda_agua";
    static constexpr const char* SHADER_REFLEXO = "assets/shaders/reflexo_fogo";

    // Forma da zona de vau no plano do chão (x, z).
    struct Forma {
        enum class Tipo { SEGMENTO, RETANGULO, CIRCULO } tipo = Tipo::CIRCULO;
        motor::Vetor2 a{0.0f}, b{0.0f};  // segmento
        motor::Vetor2 centro{0.0f};      // retângulo e círculo
        motor::Vetor2 meio{0.0f};        // meia medida do retângulo, folga incluída
        float giro = 0.0f;               // radianos
        float raio = 0.0f;               // segmento e círculo
    };
    struct SaidaMaisPerto {
        SaidaAgua saida;  // vazia (tipo "") sem saídas
        float distancia = std::numeric_limits<float>::infinity();
    };
    struct Agitacao {
        int ondas = 0, respingos = 0;
    };

    explicit Agua(std::string nome = "Agua");

    float nivel = 0.9f;
    float leito = 0.0f;
    std::vector<Forma> zona;
    std::vector<SaidaAgua> saidas;
    std::vector<motor::Vetor3> fogos;
    motor::InstanciaMalha* superficie = nullptr;
    std::shared_ptr<motor::MaterialShader> material;

    // `area`: retângulo do chão (posição = menor x e menor z, tamanho = largura em x e fundo em z).
    void montar(const motor::Retangulo& area, float nivel_agua, float nivel_leito);
    void montar_reflexos();
    void definir_ceu(const motor::Cor& ceu, const motor::Cor& horizonte, float brilho, float noite);

    void adicionar_segmento(const motor::Vetor2& a, const motor::Vetor2& b, float raio);
    void adicionar_circulo(const motor::Vetor2& centro, float raio);
    void adicionar_retangulo(const motor::Vetor2& centro, const motor::Vetor2& tamanho, float giro_graus,
                             float folga = FOLGA);

    bool dentro(const motor::Vetor2& p) const;
    motor::Vetor2 ponto_permitido(const motor::Vetor2& p) const;
    bool na_agua(const motor::Vetor3& pes) const { return pes.y < nivel - 0.12f; }
    SaidaMaisPerto saida_mais_perto(const motor::Vetor2& p) const;

    void agitar(const motor::Vetor3& pos, bool forte = false);
    motor::Particulas* respingo(const motor::Vetor3& pos, float forca = 1.0f);
    Agitacao agitacao() const;

    // Passo do quadro (o processamento chama; os testes também): envelhece ondas e solta respingos velhos.
    void avancar(double dt);

    // Leitura das vagas de onda (testes e depuração).
    float idade_onda(int i) const { return _idade[size_t(i)]; }
    float forca_onda(int i) const { return _forca[size_t(i)]; }
    int proxima_onda() const { return _proxima; }
    motor::InstanciaMultiMalha* no_ondas() const { return _ondas; }
    motor::InstanciaMultiMalha* no_reflexos() const { return _reflexos; }

  protected:
    void _processar(double delta) override { avancar(delta); }

  private:
    void _soltar(motor::No* no);

    motor::InstanciaMultiMalha* _ondas = nullptr;
    motor::InstanciaMultiMalha* _reflexos = nullptr;
    int _proxima = 0;
    float _idade[ONDAS];
    float _forca[ONDAS];
    struct Respingo {
        motor::Fraco<motor::Particulas> no;
        float idade = 0.0f;
    };
    std::vector<Respingo> _respingos;
};

}  // namespace ididu
