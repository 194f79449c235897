// Modificadores de ossos, aplicados pelo esqueleto pai depois da animação, a cada atualização de pose,
// sobre as poses finais (nunca sobre as animadas: nada se acumula de uma atualização para outra).
// ModificadorOsso é a base; ModificadorOlhar vira um osso para um alvo (limite de ângulo, suavização,
// peso); ModificadorBalanco soma um balanço lento de senos (guinada, aceno, inclinação) a ossos.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "motor/animacao/esqueleto.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/render/no3d.hpp"

namespace motor {

class ModificadorOsso : public No {
  public:
    explicit ModificadorOsso(std::string nome = "ModificadorOsso") : No(std::move(nome)) {}

    bool ativo() const { return _ativo; }
    void definir_ativo(bool ativo) { _ativo = ativo; }
    // O pai, quando é um esqueleto.
    Esqueleto* esqueleto() const { return dynamic_cast<Esqueleto*>(pai()); }

  protected:
    friend class Esqueleto;
    // Chamado pelo esqueleto pai em cada atualização, na ordem dos filhos; `delta` é o tempo desde a
    // atualização anterior. Lê e escreve as poses finais (pose_final / definir_pose_final).
    virtual void _modificar(Esqueleto& esqueleto, double delta) = 0;

  private:
    bool _ativo = true;
};

// Busca de um osso por nome guardada até o esqueleto (ou a lista de ossos) mudar.
class OssoResolvido {
  public:
    int resolver(const Esqueleto& e, const std::vector<std::string>& nomes, BuscaOsso busca);
    void esquecer() { _em = nullptr; }

  private:
    const Esqueleto* _em = nullptr;
    size_t _ossos = 0;
    int _indice = -1;
};

// Vira o `eixo_frente` do osso (no espaço do próprio osso) para o alvo, até `limite_graus` da direção
// que a animação dá. `suavizacao` (1/s) aproxima o giro do desejado por 1 − e^(−suavizacao·delta) a
// cada atualização (0: na hora). `peso` em [0, 1] mistura com a pose animada.
class ModificadorOlhar : public ModificadorOsso {
  public:
    explicit ModificadorOlhar(std::string nome = "ModificadorOlhar", std::string osso = {})
        : ModificadorOsso(std::move(nome)), osso(std::move(osso)) {}

    std::string osso;
    BuscaOsso busca = BuscaOsso::EXATA;
    Vetor3 eixo_frente{0.0f, 0.0f, 1.0f};
    float limite_graus = 60.0f;
    float suavizacao = 0.0f;
    float peso = 1.0f;

    // Alvo: um nó 3D (seguido enquanto existir) ou um ponto no mundo. Sem alvo, o giro volta a zero.
    void definir_alvo(No3D* alvo) {
        _alvo = alvo;
        _ponto.reset();
    }
    void definir_ponto_alvo(const Vetor3& global) {
        _ponto = global;
        _alvo.limpar();
    }
    void limpar_alvo() {
        _ponto.reset();
        _alvo.limpar();
    }
    // Giro que está sendo somado à rotação animada do osso (no espaço do pai do osso).
    const Quaternio& giro_atual() const { return _atual; }

  protected:
    void _modificar(Esqueleto& esqueleto, double delta) override;

  private:
    Fraco<No3D> _alvo;
    std::optional<Vetor3> _ponto;
    Quaternio _atual{1.0f, 0.0f, 0.0f, 0.0f};
    OssoResolvido _resolvido;
};

// Uma parcela de onda: amplitude_graus · sin(frequencia · t + fase).
struct OndaBalanco {
    float amplitude_graus = 0.0f;
    float frequencia = 1.0f;  // rad/s
    float fase = 0.0f;        // rad
};

// Balanço somado, no espaço do próprio osso (multiplicado à direita da rotação), a cada osso da lista
// com a sua parcela. O giro é Ry(guinada) · Rx(aceno) · Rz(inclinação). O relógio `tempo` só anda com
// as atualizações do esqueleto. Os ossos são procurados na primeira atualização depois de o
// modificador ir para um esqueleto (ou de a lista de ossos mudar).
class ModificadorBalanco : public ModificadorOsso {
  public:
    explicit ModificadorBalanco(std::string nome = "ModificadorBalanco") : ModificadorOsso(std::move(nome)) {}

    struct OssoBalanco {
        std::vector<std::string> nomes;  // tentados em ordem; o primeiro achado vale
        float parcela = 1.0f;
    };
    std::vector<OssoBalanco> ossos;
    BuscaOsso busca = BuscaOsso::SUFIXO_SEPARADO;
    // Sem o primeiro osso da lista (a cabeça), nenhum outro balança.
    bool exigir_primeiro = false;
    std::vector<OndaBalanco> aceno;       // em torno de x
    std::vector<OndaBalanco> guinada;     // em torno de y
    std::vector<OndaBalanco> inclinacao;  // em torno de z

    // Ângulos (radianos: x aceno, y guinada, z inclinação) no tempo t.
    Vetor3 giro(double t) const;
    double tempo() const { return _tempo; }
    void definir_tempo(double t) { _tempo = t; }
    // Índices achados na última atualização (-1: ausente), na ordem de `ossos`.
    const std::vector<int>& ossos_achados() const { return _achados; }
    // Procura os ossos de novo na próxima atualização (depois de mudar `ossos`).
    void esquecer_ossos() { _em = nullptr; }

  protected:
    void _modificar(Esqueleto& esqueleto, double delta) override;

  private:
    double _tempo = 0.0;
    std::vector<int> _achados;
    const Esqueleto* _em = nullptr;
    size_t _n_ossos = 0;
};

}  // namespace motor
