// As cenas das cidades: o controlador com os quatro filhos fixos (o HUD do jogo) sobre o construtor de
// caixas, e as
// vistas de captura que abrem uma conversa, marcam um caminho ou mostram o cartão de um lugar logo no
// primeiro quadro.
#include "motor/nucleo/registro_cenas.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cena/cidade_caixas.hpp"
#include "src/cena/comandos_cidade.hpp"
#include "src/cena/figura_modelo.hpp"
#include "src/cena/jogador.hpp"
#include "src/cena/radazuzor.hpp"
#include "src/cena/vovededuv.hpp"
#include "src/logica/cidades.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/painel.hpp"
#include "src/ui/painel_lugar.hpp"

#include <functional>
#include <memory>
#include <utility>

namespace ididu {

namespace {

// Roda uma vez, no primeiro quadro da cena, e sai.
class VistaDeCaptura : public motor::No {
  public:
    explicit VistaDeCaptura(std::function<void(Cidade3D&)> f)
        : motor::No("VistaDeCaptura"), _f(std::move(f)) {}

  protected:
    void _processar(double) override {
        if (!_f) return;
        auto f = std::move(_f);
        _f = nullptr;
        if (auto* c = dynamic_cast<Cidade3D*>(pai())) f(*c);
        liberar_depois();
    }

  private:
    std::function<void(Cidade3D&)> _f;
};

std::unique_ptr<motor::No> com_vista(const std::string& chave, std::function<void(Cidade3D&)> f) {
    auto cena = montar_cena_cidade(chave);
    cena->criar_filho<VistaDeCaptura>(std::move(f));
    return cena;
}

}  // namespace

std::unique_ptr<motor::No> montar_cena_cidade(const std::string& chave, int moradores_extra) {
    const std::string c = Cidades::conhecida(chave) ? chave : std::string(Cidades::PADRAO);
    auto raiz = std::make_unique<Cidade3D>(c, c);
    raiz->definir_nome(c == "radazuzor" ? "Radazuzor" : "Vovededuv");
    auto modelo = [] { return std::unique_ptr<Figura>(std::make_unique<FiguraModelo>()); };
    raiz->fabrica_figura = modelo;
    // Cada cidade pelo seu construtor; a de caixas serve a medida com muitos moradores a mais.
    if (c == "radazuzor")
        raiz->criar_filho<RadazuzorCidade>();
    else if (moradores_extra == 0)
        raiz->criar_filho<CidadeVovededuv>();
    else
        raiz->criar_filho<CidadeCaixas>(c, moradores_extra);
    raiz->criar_filho<Jogador>("Jogador", modelo);
    raiz->criar_filho<Hud>();
    raiz->criar_filho<PainelServico>();
    // Os comandos dos roteiros (nada fora deles).
    raiz->criar_filho<ComandosCidade>();
    return raiz;
}

void registrar_cenas_cidade() {
    for (const auto& cidade : Cidades::CIDADES) {
        const std::string chave(cidade.chave);
        motor::RegistroCenas::registrar(std::string(cidade.cena),
                                        [chave] { return montar_cena_cidade(chave); });
    }
    motor::RegistroCenas::registrar(
        "cidade/conversa", [] { return com_vista("vovededuv", [](Cidade3D& c) { c.conversar("cabana"); }); });
    motor::RegistroCenas::registrar("cidade/caminho", [] {
        return com_vista("vovededuv", [](Cidade3D& c) {
            c.marcar_caminho("banco");
            Valor comando = Valor::object();
            comando["direcao"] = Valor::array({0.0, 0.0, -1.0});
            c.jogador()->comando = comando;
        });
    });
    motor::RegistroCenas::registrar("cidade/lugar", [] {
        return com_vista("vovededuv", [](Cidade3D& c) {
            if (c.cidade() && c.cidade()->pontos.contains("forja"))
                c.painel_lugar->mostrar(c.cidade()->pontos["forja"]);
        });
    });
}

}  // namespace ididu
