// RetanguloTextura (textura esticada, em escala, ladrilhada, ou com o aspecto mantido, centrada ou
// cobrindo a área) e RetanguloCor (cor lisa).
#pragma once

#include "motor/ui/controle.hpp"

#include <memory>

namespace motor {

enum class ModoEsticar {
    ESCALAR,                  // estica para a área inteira
    LADRILHAR,                // repete no tamanho natural
    MANTER,                   // tamanho natural no canto superior esquerdo
    MANTER_CENTRADO,          // tamanho natural, centrada
    MANTER_ASPECTO,           // cabe inteira, aspecto mantido, no canto
    MANTER_ASPECTO_CENTRADO,  // cabe inteira, aspecto mantido, centrada
    MANTER_ASPECTO_COBRIR,    // cobre a área, aspecto mantido, o que sobra é cortado (centrado)
};

class RetanguloTextura : public Controle {
  public:
    explicit RetanguloTextura(std::string nome = "RetanguloTextura");

    void definir_textura(std::shared_ptr<const Textura> t);
    const std::shared_ptr<const Textura>& textura() const { return _textura; }
    void definir_modo(ModoEsticar m);
    ModoEsticar modo() const { return _modo; }
    // Com `ignorar_tamanho` o mínimo não inclui o tamanho da textura (o tamanho vem do leiaute).
    void definir_ignorar_tamanho(bool sim);
    void definir_espelhar(bool h, bool v);
    // Região da textura em pixels (tamanho zero = inteira).
    void definir_regiao(const Retangulo& r);

    // Onde a textura vai ser desenhada e que parte dela (UV), para a área atual.
    struct Colocacao {
        Retangulo destino;
        Vetor2 uv0{0}, uv1{1};
    };
    Colocacao colocacao() const;

    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _desenhar(Desenho2D& d) override;

  private:
    Vetor2 _tamanho_regiao() const;

    std::shared_ptr<const Textura> _textura;
    ModoEsticar _modo = ModoEsticar::ESCALAR;
    bool _ignorar_tamanho = false;
    bool _espelhar_h = false, _espelhar_v = false;
    Retangulo _regiao;
};

class RetanguloCor : public Controle {
  public:
    explicit RetanguloCor(std::string nome = "RetanguloCor", const Cor& cor = BRANCO);
    void definir_cor(const Cor& c);
    const Cor& cor() const { return _cor; }

  protected:
    void _desenhar(Desenho2D& d) override;

  private:
    Cor _cor;
};

}  // namespace motor
