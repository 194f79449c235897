// Retrato: o widget redondo que mostra o retrato vivo de um personagem. Não desenha nada de 3D: pega
// emprestado o estúdio de retrato do personagem pedido, mostra a imagem dele recortada num círculo pelo
// shader de máscara e, até haver estúdio, a inicial do nome num disco escuro. Quando o estúdio reage,
// pisca: vermelho na dor, verde na regeneração. A moldura do HUD o usa com 86 px, a ficha com 96, o
// combate com 40; o padrão é 84.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/conteineres.hpp"
#include "src/ui/interface/estudio_retrato.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace motor {
class Interpolacao;
class MaterialCanvas;
class RetanguloTextura;
class Rotulo;
}  // namespace motor

namespace ididu {

using motor::Valor;

class Retrato : public motor::ConteinerPainel {
  public:
    static constexpr int LADO = 84;
    static constexpr std::string_view COR_DOR = "e0412e";
    static constexpr std::string_view COR_REGENERACAO = "6fe06a";
    static constexpr std::string_view MASCARA = "assets/shaders/retrato_circular";
    static constexpr float FORCA_PICO = 0.85f;
    static constexpr double SUBIDA = 0.12;
    static constexpr double DESCIDA_DOR = 0.75;
    static constexpr double DESCIDA_OUTRA = 1.1;
    static const RetratoRaca& RETRATO_PADRAO;

    explicit Retrato(int lado = LADO, std::string nome = "Retrato");
    ~Retrato() override;

    void configurar(std::string_view raca, std::string_view sexo, int variante, std::string_view nome = {},
                    const Valor& aparencia = Valor::object());
    bool pelo_modelo_da_raca() const { return chave.find("|raca|") != std::string::npos; }

    static std::string chave_de(std::string_view raca, std::string_view sexo, int variante,
                                const Valor& aparencia = Valor::object()) {
        return Estudio::chave_de(raca, sexo, variante, aparencia);
    }
    static std::string versao_do_manifesto(std::string_view raca, std::string_view sexo = "masculino") {
        return Estudio::versao_do_manifesto(raca, sexo);
    }
    // Libera já o nó dos estúdios, com todos eles.
    static void limpar_cache(motor::Arvore* arvore);

    // Vistas do estúdio em uso (nulas sem estúdio).
    ModeloPersonagem* modelo() const;
    EnquadramentoRetrato enquadramento() const;
    motor::Camera3D* camera() const;
    motor::LuzDirecional* luz() const;
    motor::LuzDirecional* contra() const;
    motor::AmbienteMundo* ambiente() const;

    const int lado;
    motor::Rotulo* inicial = nullptr;
    motor::RetanguloTextura* imagem = nullptr;
    std::shared_ptr<motor::MaterialCanvas> mascara;
    Estudio* estudio() const { return _estudio.obter(); }
    std::string chave;
    std::string ultima_reacao;

  protected:
    void _entrar_arvore() override;
    void _sair_arvore() override;

  private:
    struct Pedido {
        bool existe = false;
        std::string raca, sexo, nome;
        int variante = 0;
        Valor aparencia = Valor::object();
    };
    void _montar();
    void _soltar();
    void _piscar(const std::string& tipo);

    bool _montado = false;
    Pedido _pedido;
    motor::Fraco<Estudio> _estudio;
    motor::Conexao _conexao;
    motor::Fraco<motor::Interpolacao> _clarao;
};

}  // namespace ididu
