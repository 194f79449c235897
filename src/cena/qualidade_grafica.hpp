// QualidadeGrafica: aplica a uma cena o preset do orçamento gráfico em vigor — escala 3D, MSAA e limiar
// de detalhe da vista, brilho e névoa do ambiente, sombras do sol, plano longe da câmera e fundo pintado,
// a parte desenhada da vegetação, das névoas e das partículas, o alcance dos rótulos 3D e o limite de
// luzes acesas mais perto da câmera. Sempre parte dos valores próprios da cena (guardados no objeto na
// primeira vez), então aplicar de novo nunca acumula. Reaplica a cada `graficos_mudaram` e, sem escolha
// medida, roda a medição automática quadro a quadro.
// As listas de colisores por instância ficam num filho `s1_colisores` (ColisoresPorInstancia) do nó
// instanciado, porque metadados são JSON e não guardam alças.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/sinal.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace motor {
class Ambiente;
class Camera3D;
class Luz3D;
class LuzDirecional;
class MaterialShader;
class ObjetoColisao;
}  // namespace motor

namespace ididu {

using motor::Valor;
class EscolhaAutomatica;

// O colisor parado de cada instância de um nó instanciado (nulo onde a instância não tem).
class ColisoresPorInstancia : public motor::No {
  public:
    static constexpr const char* NOME = "s1_colisores";
    ColisoresPorInstancia() : motor::No(NOME) {}
    std::vector<motor::Fraco<motor::ObjetoColisao>> lista;
};

class QualidadeGrafica : public motor::No {
  public:
    static constexpr const char* GRUPO_VEGETACAO = "s1_vegetacao";
    static constexpr const char* GRUPO_NEVOA = "s1_nevoa";
    static constexpr const char* GRUPO_PARTICULAS = "s1_particulas";
    static constexpr const char* GRUPO_FUNDO = "s1_fundo_longe";
    static constexpr const char* META_SEMPRE = "s1_luz_sempre";
    static constexpr const char* GRUPO = "s1_qualidade_grafica";
    static constexpr double INTERVALO_LUZES = 0.4;

    using CameraDe = std::function<motor::Camera3D*()>;

    QualidadeGrafica();
    ~QualidadeGrafica() override;

    void configurar(motor::No* alvo, CameraDe camera, std::shared_ptr<motor::Ambiente> amb = nullptr,
                    motor::LuzDirecional* luz_sol = nullptr,
                    std::shared_ptr<motor::MaterialShader> material_ceu = nullptr);
    std::string preset_atual() const;
    void aplicar(const std::string& chave);
    int luzes_acesas() const;
    std::string texto() const;

    bool medir_automatico = true;
    const std::string& preset_aplicado() const { return _aplicado; }
    bool medindo() const { return _escolha != nullptr; }

    motor::Sinal<const std::string&> aplicado;
    motor::Sinal<const Valor&> medicao_concluida;

  protected:
    void _processar(double delta) override;

  private:
    void _cotas(const char* grupo, double fracao);
    void _particulas(double fracao);
    void _rotulos(double distancia);
    void _orcamento_luzes();

    motor::Fraco<motor::No> _cena;
    CameraDe _camera_de;
    std::shared_ptr<motor::Ambiente> _ambiente;
    motor::Fraco<motor::LuzDirecional> _sol;
    std::shared_ptr<motor::MaterialShader> _ceu;
    std::string _aplicado;
    std::unique_ptr<EscolhaAutomatica> _escolha;
    std::vector<motor::Fraco<motor::Luz3D>> _luzes;
    double _relogio_luzes = 0.0;
    bool _configurado = false;
    bool _ligado_config = false;
    // Valores próprios do ambiente (um recurso, não um nó: fica aqui).
    std::optional<std::pair<bool, float>> _base_ambiente;
};

}  // namespace ididu
