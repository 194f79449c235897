// Estudio: o retrato vivo de busto de um personagem, desenhado num viewport quadrado fora da tela que
// os widgets mostram (o retrato redondo da moldura, da ficha e do combate). Cada estúdio tem um mundo
// 3D próprio com a figura, a câmera enquadrada no busto, luz de chave, contraluz, ambiente e, no
// modelo da raça, um fundo em degradê. Anda e desenha no máximo 24 vezes por segundo e nada enquanto
// ninguém o mostra ou a janela está minimizada; a câmera segue a cabeça; "dor" e "regeneracao" são as
// reações, que todo widget ecoa com um clarão. Estúdios são divididos pela chave do personagem e vivem
// enquanto algum widget os segura, todos sob um nó logo abaixo da raiz (sobrevivem às trocas de cena).
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/matematica/transformacao.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/sinal.hpp"
#include "src/cena/manifesto_raca.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
class Arvore;
class Camera3D;
class LuzDirecional;
class AmbienteMundo;
class InstanciaMalha;
class Viewport;
class Textura;
class Esqueleto;
}  // namespace motor

namespace ididu {

using motor::Valor;

class ModeloPersonagem;
class CabecaViva;

struct EnquadramentoRetrato {
    std::string tipo;  // "raca" ou "generico"
    motor::Vetor3 alvo{0.0f};
    double distancia = 0.0;
    double fov = 0.0;
    motor::Vetor3 base{0.0f}, topo{0.0f};  // só no enquadramento da raça
    bool ossos = false;
};

struct CustoRetrato {
    uint64_t chamadas = 0;
    uint64_t triangulos = 0;
    int resolucao = 0;
    double quadros_por_segundo = 0.0;
    bool pausado = false;
};

class Estudio : public motor::No {
  public:
    static constexpr int RESOLUCAO = 144;
    static constexpr double QUADROS_POR_SEGUNDO = 24.0;
    static constexpr std::string_view NO_RAIZ = "EstudiosDeRetrato";
    static constexpr int64_t DEDUPE_MS = 500;
    // Os padrões do bloco `retrato` de um manifesto.
    static const RetratoRaca RETRATO_PADRAO;

    explicit Estudio(std::string nome = "Estudio");
    ~Estudio() override;

    // --- módulo ---
    static Estudio* obter(motor::Arvore& arvore, std::string_view raca, std::string_view sexo, int variante,
                          motor::No* quem, const Valor& aparencia = Valor::object());
    static std::vector<Estudio*> todos(motor::Arvore& arvore);
    static void reagir_todos(motor::Arvore& arvore, std::string_view tipo);
    static std::string chave_de(std::string_view raca, std::string_view sexo, int variante,
                                const Valor& aparencia = Valor::object());
    static std::string versao_do_manifesto(std::string_view raca, std::string_view sexo = "masculino");
    // O nó que guarda os estúdios (nulo se ainda não existe).
    static motor::No* holder(motor::Arvore& arvore);

    // --- estúdio ---
    // `visual`: o visual de morador (tinta e acessórios) de quem não tem aparência de jogador; quem
    // retrata um atendente como a cidade o mostra (as ilustrações) passa o registro dele.
    void montar(std::string_view raca, std::string_view sexo, int variante,
                const Valor& aparencia = Valor::object(), const Valor& visual = Valor::object());
    // Outro enquadramento do mesmo busto (quem desenha ilustrações maiores): a câmera parte daqui e
    // segue a cabeça como antes.
    void reenquadrar(const motor::Vetor3& posicao, const motor::Vetor3& alvo, float fov);
    void soltar(motor::No* quem);
    std::shared_ptr<motor::Textura> textura() const;
    bool pelo_modelo_da_raca() const { return chave.find("|raca|") != std::string::npos; }
    bool janela_minimizada() const;
    bool deve_pausar() const;
    void passo(double dt);
    void reagir(std::string_view tipo);
    CustoRetrato custo() const;

    motor::Sinal<std::string> reagiu;

    std::string chave;
    std::string raca, sexo;
    int variante = 0;
    Valor aparencia = Valor::object();
    motor::Viewport* vista = nullptr;
    motor::Camera3D* camera = nullptr;
    motor::LuzDirecional* luz = nullptr;
    motor::LuzDirecional* contra = nullptr;
    motor::AmbienteMundo* ambiente = nullptr;
    motor::InstanciaMalha* fundo = nullptr;
    ModeloPersonagem* modelo = nullptr;
    CabecaViva* cabeca = nullptr;
    EnquadramentoRetrato enquadramento;
    std::vector<motor::Fraco<motor::No>> usuarios;
    uint64_t quadros = 0;
    bool pausado = false;
    bool simular_minimizada = false;

    // Para quem inspeciona: o tremor da dor (0 a 1) e o deslocamento da câmera que segue a cabeça.
    double tremor() const { return _tremor; }
    motor::Vetor3 seguimento() const { return _seguimento; }
    const motor::Transformacao& base_camera() const { return _base_camera; }
    int osso_seguido() const { return _osso_seguido; }

  protected:
    void _processar(double delta) override;

  private:
    void _enquadrar_raca();
    void _enquadrar_generico();
    void _luzes(const LuzRetrato& luz, double angulo);
    motor::Vetor3 _posicao_osso(int osso) const;
    motor::Vetor3 _ponto(std::string_view nome, const motor::Vetor3& reserva) const;
    int64_t _agora_ms() const;

    motor::Esqueleto* _esqueleto = nullptr;
    bool _manual = false;
    double _acumulado = 0.0;
    motor::Transformacao _base_camera;
    double _tremor = 0.0;
    std::string _ultima_reacao;
    int64_t _ultima_ms = -100000;
    int _osso_seguido = -1;
    motor::Vetor3 _osso_inicio{0.0f};
    motor::Vetor3 _seguimento{0.0f};
};

}  // namespace ididu
