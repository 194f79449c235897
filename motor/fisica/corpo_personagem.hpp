// CorpoPersonagem: corpo cinemático movido por código com varreduras do Bullet (não usa o controlador de
// personagem do Bullet). mover_e_deslizar(velocidade, delta) anda o corpo, desliza nas superfícies em
// até `max_deslizes` toques, classifica cada toque em chão (inclinação até `angulo_max_chao`), parede
// ou teto, encaixa no chão ao descer degraus de até `distancia_encaixe`, não escorrega parado numa
// rampa (`parar_em_declive`) e devolve a velocidade sem as partes que entram nas superfícies.
// Move-se com a primeira forma convexa ativa (normalmente a cápsula de definir_capsula); as outras formas
// só são vistas pelos outros. Colide com os objetos cuja camada casa com a sua máscara. O corpo não gira
// por conta própria. Depende de fisica/objeto_colisao, fisica/consultas.
#pragma once

#include <string>
#include <vector>

#include "motor/fisica/consultas.hpp"
#include "motor/fisica/objeto_colisao.hpp"

namespace motor {

struct ColisaoDeslize {
    Vetor3 ponto{0.0f};
    Vetor3 normal{0.0f};
    ObjetoColisao* no = nullptr;
    int indice_forma = -1;
};

class CorpoPersonagem : public ObjetoColisao {
  public:
    explicit CorpoPersonagem(std::string nome = "CorpoPersonagem");

    // Forma 0 = cápsula de pé sobre a origem do corpo (os pés): centro a altura / 2 acima dela.
    void definir_capsula(float raio, float altura);

    // Anda por velocidade × delta deslizando; devolve a nova velocidade. Sem mundo ou sem forma
    // convexa ativa, anda livre (sem colidir) e não fica no chão.
    Vetor3 mover_e_deslizar(const Vetor3& velocidade, double delta);

    // --- ajustes ---
    float angulo_max_chao = radianos(45.0f);
    // Encaixe no chão (descer degraus e rampas sem voar); 0 desliga.
    float distancia_encaixe = 0.3f;
    // Parado numa rampa (movimento só vertical), não escorrega.
    bool parar_em_declive = true;
    int max_deslizes = 4;
    // Sobe degraus até esta altura ao andar contra eles no chão; 0 desliga.
    float altura_degrau = 0.0f;
    // Folga mantida entre o corpo e as superfícies (m).
    float margem = 0.001f;

    // --- estado do último movimento ---
    bool no_chao() const { return _no_chao; }
    bool na_parede() const { return _na_parede; }
    bool no_teto() const { return _no_teto; }
    // Só valem quando o respectivo estado é verdadeiro.
    const Vetor3& normal_chao() const { return _normal_chao; }
    const Vetor3& normal_parede() const { return _normal_parede; }
    ObjetoColisao* corpo_chao() const { return _corpo_chao.obter(); }
    // Deslocamento real / delta.
    const Vetor3& velocidade_real() const { return _velocidade_real; }
    const std::vector<ColisaoDeslize>& colisoes() const { return _colisoes; }

  private:
    struct Passo;  // estado de um movimento (corpo_personagem.cpp)

    bool _no_chao = false;
    bool _na_parede = false;
    bool _no_teto = false;
    Vetor3 _normal_chao{0.0f, 1.0f, 0.0f};
    Vetor3 _normal_parede{0.0f};
    Fraco<ObjetoColisao> _corpo_chao;
    Vetor3 _velocidade_real{0.0f};
    std::vector<ColisaoDeslize> _colisoes;
};

}  // namespace motor
