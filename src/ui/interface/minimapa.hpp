// Minimapa: o widget de mapa do HUD, nas duas formas. A pequena fica no painel do alto à direita e
// segue o jogador quando a área é alta; a grande mora na janela do mapa, cabe a área inteira, põe os
// rótulos dos lugares sem sobreposição (círculos numerados para os que não couberem) e deixa clicar
// num lugar. Ambas desenham o fundo (figura da área, elipse ou retângulo), o caminho marcado, os
// ícones dos lugares, o anel do destino e a seta do jogador, e só redesenham quando algo mudou.
#pragma once

#include "motor/matematica/retangulo.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/controle.hpp"
#include "src/ui/interface/vizinhos_hud.hpp"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
class Fonte;
class Textura;
}  // namespace motor

namespace ididu {

struct RotuloMapa {
    std::string id;
    std::string texto;
    motor::Vetor2 pos{0};
    motor::Retangulo rect;
    bool breve = false;
    int numero = 0;
};

struct ItemLegenda {
    int numero = 0;
    std::string texto;
};

class Minimapa : public motor::Controle {
  public:
    static constexpr float ALCANCE = 80.0f;
    static constexpr motor::Cor COR_ROTA = motor::Cor::de_rgba8(0xffd96aff);
    static constexpr int TAMANHO_ROTULO = 14;
    static constexpr float RAIO_NUMERO = 9.0f;
    static constexpr float RAIO_GRANDE = 11.0f;
    static constexpr float RAIO_PEQUENO = 7.5f;
    static constexpr float DISTANCIA_CLIQUE = 16.0f;
    static constexpr std::array<std::string_view, 9> EM_BREVE_VOVEDEDUV = {
        "Treinamento de guerreiros", "Armas de Brakmar",           "Armaduras de Sirelda",
        "Tenda da cigana",           "Estalagem da Bigorna",       "Jardins",
        "Salões dos clãs",           "Quadro de pedidos e missão", "Pavilhão chamativo",
    };

    explicit Minimapa(bool grande = false);

    void definir(DadosMapa novos);
    void definir_rota(std::vector<motor::Vetor2> pontos, std::string id_destino = "");
    void definir_jogador(JogadorHud* j);
    JogadorHud* jogador() const { return _jogador.obter(); }

    float angulo_jogador() const;
    bool segue_jogador() const;
    motor::Vetor2 para_tela(const motor::Vetor2& p) const;
    motor::Vetor2 para_mundo(const motor::Vetor2& t) const;
    // Centro e escala (pixels por metro) da projeção atual.
    motor::Vetor2 centro_projecao() const;
    float escala() const;

    static std::string texto_rotulo(const LugarMapa& lugar);
    std::vector<RotuloMapa> rotulos(float raio, const motor::Fonte* fonte) const;
    std::vector<ItemLegenda> legenda_numerada(float raio, const motor::Fonte* fonte) const;
    std::string lugar_em(const motor::Vetor2& ponto) const;
    static DadosMapa de_pontos(const FonteMapa* fonte, const std::string& nome_area,
                               const std::vector<std::string>& em_breve = {});

    const DadosMapa& dados() const { return _dados; }
    bool grande() const { return _grande; }
    const std::vector<motor::Vetor2>& rota() const { return _rota; }
    const std::string& destino() const { return _destino; }
    bool tem_figura() const { return _figura != nullptr; }
    // Os limites usados (o quadrado de 80 m em volta da origem quando os dados não servem).
    motor::Retangulo limites() const;

    motor::Sinal<const std::string&> lugar_clicado;
    motor::Sinal<> rotulos_mudaram;

    std::string dica_em(const motor::Vetor2& local) const override;

  protected:
    void _processar(double delta) override;
    void _desenhar(motor::Desenho2D& d) override;
    void _entrada_gui(motor::EventoEntrada& e) override;

  private:
    bool _usa_icones_lugar() const;
    motor::Vetor2 _posicao_jogador() const;

    DadosMapa _dados;
    bool _grande;
    AlcaJogador _jogador;
    std::vector<motor::Vetor2> _rota;
    std::string _destino;
    std::shared_ptr<const motor::Textura> _figura;
    motor::Vetor2 _ultima_posicao{0};
    float _ultimo_angulo = 0;
    mutable std::map<std::string, std::vector<RotuloMapa>> _cache;
    mutable bool _aviso_agendado = false;
};

}  // namespace ididu
