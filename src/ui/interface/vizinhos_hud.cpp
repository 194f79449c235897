// Vizinhos do HUD: a procura dos estúdios vivos, o retrato de reserva e a fábrica.
#include "src/ui/interface/vizinhos_hud.hpp"

#include "motor/dados/utf8.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/texto/fonte.hpp"
#include "motor/ui/texto_ui.hpp"
#include "src/ui/tema.hpp"

namespace ididu {

namespace {

// Finds the living portrait studios, draws the reserve portrait and picks which portrait a caller
// gets. FabricaRetrato::retrato asks the registered factory first and builds the plain disc when
// that yields nothing. On the disc, configurar stores the initial and asks for a redraw, and
// _desenhar later paints what was stored.
constexpr motor::Cor COR_DISCO = motor::Cor::de_rgba8(0x0f1d18ff);
constexpr float FRACAO_INICIAL = 0.4f;
constexpr int SEGMENTOS_DISCO = 48;

// Children are plain nodes, so the cast picks out those that also implement EstudioRetrato and
// skips the rest. The pointers collected are borrowed; the tree keeps ownership.
void coletar(const motor::No* comum, std::vector<EstudioRetrato*>& saida) {
    if (!comum) return;
    for (motor::No* n : comum->filhos()) {
        if (n->vai_ser_liberado()) continue;
        if (auto* e = dynamic_cast<EstudioRetrato*>(n)) saida.push_back(e);
    }
}

}  // namespace

std::vector<EstudioRetrato*> EstudioRetrato::todos(const motor::Arvore* arvore) {
    std::vector<EstudioRetrato*> r;
    if (!arvore) return r;
    coletar(arvore->raiz()->obter_no(NO_ESTUDIOS), r);
    if (arvore->persistentes()) coletar(arvore->persistentes()->obter_no(NO_ESTUDIOS), r);
    return r;
}

RetratoRedondo::RetratoRedondo(float lado) : motor::Controle("Retrato"), _lado(lado) {
    definir_tamanho_minimo(motor::Vetor2(lado, lado));
    definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
}

std::string RetratoRedondo::inicial_de(std::string_view nome) {
    const std::string limpo = motor::aparar(nome);
    if (limpo.empty()) return "?";
    // Decodes a whole code point, not a byte, so an accented first letter such as the "á" of
    // "ágata" survives intact.
    const motor::CaractereUtf8 c = motor::decodificar_utf8(limpo, 0);
    std::string r;
    motor::anexar_utf8(r, motor::maiuscula(c.codigo));
    return r;
}

void RetratoRedondo::configurar(const std::string&, const std::string&, int64_t, const std::string& nome,
                                const Valor&) {
    _inicial = inicial_de(nome);
    pedir_redesenho();
}

void RetratoRedondo::_desenhar(motor::Desenho2D& d) {
    const motor::Vetor2 centro = tamanho() * 0.5f;
    const float raio = std::min(tamanho().x, tamanho().y) * 0.5f;
    d.circulo(centro, raio, COR_DISCO, SEGMENTOS_DISCO);
    auto fonte = Tema::fonte_titulo();
    if (!fonte) fonte = fonte_tema();
    if (!fonte) return;
    // Follows the side given at construction, not the current size: 84 * 0.4 = 33.6, cut to 33.
    // The floor of 1 covers tiny sides.
    const int tam = std::max(1, static_cast<int>(_lado * FRACAO_INICIAL));
    const motor::MetricasTexto m = motor::metricas_fonte(fonte.get(), tam);
    const float base = centro.y + (m.ascendente - m.descendente) * 0.5f;
    motor::EstiloTexto estilo;
    estilo.cor = Tema::DOURADO_CLARO;
    motor::desenhar_texto_alinhado(d, fonte.get(), motor::Vetor2(0, base), _inicial, tam, tamanho().x,
                                   motor::Alinhamento::CENTRO, estilo);
}

std::unique_ptr<RetratoRedondo> FabricaRetrato::retrato(float lado) {
    if (auto* f = motor::Servicos::obter<FabricaRetrato>(NOME_SERVICO)) {
        // A factory that returns null also ends in the reserve, so callers always receive a
        // portrait.
        if (auto r = f->criar(lado)) return r;
    }
    return std::make_unique<RetratoRedondo>(lado);
}

}  // namespace ididu
