/*
 * Builds the fixed scenes used to check figures and registers them by name with the engine. The
 * registry receives factories, so a scene is built when its factory is called and not at
 * registration. The portrait scene is put together here from Retrato and Vitrine, and the others
 * are delegated to GaleriaFiguras.
 */
#include "src/ui/interface/vitrine_galeria.hpp"

#include "motor/nucleo/registro_cenas.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "src/cena/galeria_figuras.hpp"
#include "src/ui/interface/retrato_redondo.hpp"
#include "src/ui/interface/vitrine_personagem.hpp"
#include "src/ui/tema.hpp"

namespace ididu {

std::unique_ptr<motor::No> VitrineGaleria::retratos() {
    // The root is still outside any tree while it is filled, and ownership passes to the caller on
    // return.
    auto raiz = std::make_unique<motor::No>("Retratos");
    auto* camada = raiz->criar_filho<motor::CamadaCanvas>("Camada", 10);
    auto* fundo = camada->criar_filho<motor::RetanguloCor>("Fundo", motor::Cor::hex("1b2622"));
    fundo->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    auto* fila = camada->criar_filho<motor::CaixaHorizontal>("Fila");
    fila->definir_posicao(motor::Vetor2(16, 16));
    fila->definir_separacao(18);
    fila->definir_alinhamento(motor::Alinhamento::CENTRO);
    struct Pedido {
        int lado;
        const char* raca;
        const char* sexo;
        int variante;
        const char* nome;
    };
    const Pedido pedidos[] = {{40, "Troll", "masculino", 0, "Zok"},
                              {84, "Dwarf", "feminino", 2, "Brunhilda"},
                              {86, "Troll", "feminino", 1, "Rizod"},
                              {96, "Elf", "masculino", 4, "Aelar"}};
    for (const Pedido& p : pedidos) {
        auto* r = fila->adicionar_filho(std::make_unique<Retrato>(p.lado));
        // The portrait is not mounted yet, so this only stores the request. The studio is obtained
        // once the returned scene enters the tree.
        r->configurar(p.raca, p.sexo, p.variante, p.nome);
    }
    auto* vitrine = fila->adicionar_filho(std::make_unique<Vitrine>());
    vitrine->definir_fundo_transparente(false);
    vitrine->mostrar("Troll", "masculino");
    // With the automatic turn off, the figure stays at the 20 degrees set next, and captures taken
    // at different moments show the same pose.
    vitrine->girar = false;
    vitrine->definir_giro(20);
    return raiz;
}

void VitrineGaleria::registrar_cenas() {
    // The explicit unique_ptr<motor::No> makes the lambda return the base type whatever the
    // gallery function returns.
    motor::RegistroCenas::registrar("figuras/racas",
                                    [] { return std::unique_ptr<motor::No>(GaleriaFiguras::fila_racas()); });
    motor::RegistroCenas::registrar(
        "figuras/monstros", [] { return std::unique_ptr<motor::No>(GaleriaFiguras::galeria_monstros()); });
    motor::RegistroCenas::registrar("figuras/humanoides", [] {
        return std::unique_ptr<motor::No>(GaleriaFiguras::galeria_humanoides());
    });
    motor::RegistroCenas::registrar("figuras/multidao",
                                    [] { return std::unique_ptr<motor::No>(GaleriaFiguras::multidao(30)); });
    motor::RegistroCenas::registrar("figuras/retratos", [] { return retratos(); });
}

}  // namespace ididu
