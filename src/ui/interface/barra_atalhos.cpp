// BarraAtalhos: geometria, dicas, desenho em lotes (molduras, ícones, contornos, textos), ponteiro
// e o lampejo de 0,12 s de uma tecla.
#include "src/ui/interface/barra_atalhos.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/texto/fonte.hpp"
#include "motor/ui/desenho_2d.hpp"
#include "motor/ui/estilo_caixa.hpp"
#include "motor/ui/texto_ui.hpp"
#include "src/ui/interface/atlas_icones.hpp"
#include "src/ui/tema.hpp"

#include <utility>

namespace ididu {

namespace {

using motor::Vetor2;

constexpr int TAMANHO_TEXTO = 12;
constexpr float BASE_LEGENDA = 15;
constexpr float RECUO_ICONE = 8;
// Larger than the normal inset, so the icon looks pushed in while its slot is pressed.
constexpr float RECUO_ICONE_PRESSIONADO = 10;
constexpr motor::Cor TINTA_INDISPONIVEL{0.55f, 0.55f, 0.55f, 0.75f};

}  // namespace

// The constants give 2 * 10 + 10 * 50 + 9 * 4 = 556 by 20 + 50 + 10 = 80 px. Minimum and actual
// size are set alike, since retangulo() places the slots from those constants and not from the
// current size.
BarraAtalhos::BarraAtalhos() : motor::Controle("BarraAtalhos") {
    definir_tamanho_minimo(Vetor2(LARGURA, ALTURA));
    definir_tamanho(Vetor2(LARGURA, ALTURA));
    definir_filtro_mouse(motor::FiltroMouse::PARAR);
    // Gives the bar a slot list built from two empty objects, to hold until definir() supplies a
    // real one.
    slots = Atalhos::slots_fora(Valor::object(), Valor::object());
}

void BarraAtalhos::_entrar_arvore() {
    atualizar_teclas();
}

// Also resets the legend to the standard text for the mode, so a custom definir_legenda() must
// come after this call. The redraw is requested by atualizar_teclas().
void BarraAtalhos::definir(std::vector<SlotAtalho> novos, bool combate) {
    slots = std::move(novos);
    em_combate = combate;
    legenda = std::string(combate ? LEGENDA_COMBATE : LEGENDA_FORA);
    atualizar_teclas();
}

void BarraAtalhos::definir_legenda(std::string texto) {
    legenda = std::move(texto);
    pedir_redesenho();
}

void BarraAtalhos::atualizar_teclas() {
    // Names are cached here rather than looked up on each draw, so this must run again after a key
    // binding changes. Atalhos::BARRA needs an entry for each of the ten positions.
    for (size_t i = 0; i < _teclas.size(); ++i) _teclas[i] = Atalhos::nome_da_acao(Atalhos::BARRA[i]);
    pedir_redesenho();
}

// Returns a copy, and an index outside the list, negative included, gives an empty slot. That lets
// the drawing loop cover ten positions even when the list is shorter.
SlotAtalho BarraAtalhos::espaco(int i) const {
    if (i >= 0 && i < int(slots.size())) return slots[size_t(i)];
    return Atalhos::_vazio(i);
}

motor::Retangulo BarraAtalhos::retangulo(int i) const {
    // Slots repeat every 54 px: slot 3 starts at 10 + 3 * 54 = 172 and ends at 222.
    return motor::Retangulo(MARGEM + float(i) * (LADO + VAO), TOPO, LADO, LADO);
}

int BarraAtalhos::indice_em(const Vetor2& ponto) const {
    for (int i = 0; i < ESPACOS; ++i) {
        if (retangulo(i).contem(ponto)) return i;
    }
    // Margins, the legend strip and the 4 px gaps belong to no slot: x = 62 falls between slot 0,
    // ending at 60, and slot 1, starting at 64.
    return -1;
}

// Past the end of the list there is no key text, even though the position has a cached name.
std::string BarraAtalhos::tecla_do_espaco(int i) const {
    if (i < 0 || i >= int(slots.size())) return "";
    return _teclas[size_t(i)];
}

std::string BarraAtalhos::detalhe_do_espaco(int i) const {
    return espaco(i).detalhe;
}

std::string BarraAtalhos::dica_do_espaco(int i) const {
    if (i < 0 || i >= ESPACOS) return "";
    return dica(espaco(i));
}

std::string BarraAtalhos::dica(const SlotAtalho& s) {
    if (s.tipo == "vazio") return "Espaço vazio";
    std::string t = s.nome + "  [" + Atalhos::nome_da_acao(s.acao) + "]";
    if (s.custo > 0) t += "\nCusto: " + std::to_string(s.custo) + " de Energia";
    // A negative quantity means the slot has no count to show; zero is a real count and prints "Na
    // bolsa: 0".
    if (s.quantidade >= 0) t += "\nNa bolsa: " + std::to_string(s.quantidade);
    if (!s.resumo.empty()) t += "\n" + s.resumo;
    if (!s.disponivel && !s.motivo.empty()) t += "\n" + s.motivo;
    return t;
}

std::string BarraAtalhos::dica_em(const Vetor2& local) const {
    const int i = indice_em(local);
    return i >= 0 ? dica_do_espaco(i) : legenda;
}

// Emits for empty and unavailable slots too, leaving the listener to decide; an empty slot just
// skips the flash.
void BarraAtalhos::acionar(int indice) {
    if (indice < 0 || indice >= ESPACOS) return;
    // A copy, so the listener still holds a valid slot if it calls definir() and replaces the list
    // during the signal.
    const SlotAtalho s = espaco(indice);
    if (s.tipo != "vazio") {
        _pressionado = indice;
        pedir_redesenho();
        // O lampejo morre com a barra: a interpolação é dela.
        motor::Interpolacao* t = criar_interpolacao();
        if (t) {
            t->intervalo(LAMPEJO);
            t->chamada([this, indice] {
                // If another slot was pressed within the 0.12 s, the highlight belongs to that one
                // now and this callback must not clear it.
                if (_pressionado != indice) return;
                _pressionado = -1;
                pedir_redesenho();
            });
        }
    }
    acionado.emitir(s);
}

void BarraAtalhos::_entrada_gui(motor::EventoEntrada& e) {
    if (auto* m = dynamic_cast<motor::EventoMovimentoMouse*>(&e)) {
        const int i = indice_em(m->posicao);
        if (i != _sob) {
            _sob = i;
            pedir_redesenho();
        }
        return;
    }
    auto* b = dynamic_cast<motor::EventoBotaoMouse*>(&e);
    if (!b || b->botao != motor::BotaoMouse::ESQUERDO) return;
    // Left presses and releases are consumed even between slots; movement and other buttons are
    // not.
    aceitar(e);
    const int i = indice_em(b->posicao);
    if (b->pressionado) {
        _pressionado = i;
        pedir_redesenho();
        return;
    }
    const int era = _pressionado;
    // A click counts when press and release hit the same slot, so dragging away cancels it.
    // acionar() marks the slot as pressed again, but the next line clears that, so the timed flash
    // is left to calls that don't come from the mouse.
    if (i >= 0 && i == era) acionar(i);
    _pressionado = -1;
    pedir_redesenho();
}

void BarraAtalhos::_ao_mudar_mouse(bool dentro) {
    if (dentro) return;
    // Just the hover is dropped. A press in progress survives, so returning to the slot before
    // releasing still triggers it.
    _sob = -1;
    pedir_redesenho();
}

// Drawn in layers across the whole bar, first boxes, then icons, then texts, instead of slot by
// slot, so that draws sharing a texture follow one another.
void BarraAtalhos::_desenhar(motor::Desenho2D& d) {
    if (auto c = Atlas::caixa("fundo")) c->desenhar(d, motor::Retangulo(Vetor2(0), tamanho()));
    auto sobre = Atlas::caixa("sobre");
    auto livre = Atlas::caixa("livre");
    auto indisponivel = Atlas::caixa("espaco");
    for (int i = 0; i < ESPACOS; ++i) {
        const SlotAtalho s = espaco(i);
        // Hover and press win over availability, so an unavailable slot lights up too; its dimmed
        // icon still tells it apart.
        const auto& caixa = (i == _sob || i == _pressionado) ? sobre : (s.disponivel ? livre : indisponivel);
        if (caixa) caixa->desenhar(d, retangulo(i));
    }
    if (auto textura = Atlas::textura()) {
        for (int i = 0; i < ESPACOS; ++i) {
            const SlotAtalho s = espaco(i);
            if (s.icone.empty()) continue;
            const motor::Retangulo regiao = Atlas::regiao(s.icone);
            // An icon missing from the atlas has an empty region; the slot keeps its box and
            // texts.
            if (regiao.vazio()) continue;
            const float recuo = i == _pressionado ? RECUO_ICONE_PRESSIONADO : RECUO_ICONE;
            d.textura_regiao(textura, retangulo(i).crescido(-recuo), regiao,
                             s.disponivel ? motor::BRANCO : TINTA_INDISPONIVEL);
        }
    }
    auto fonte = fonte_tema();
    if (!fonte) return;
    motor::EstiloTexto estilo_legenda;
    estilo_legenda.cor = Tema::MUDO;
    motor::desenhar_texto_alinhado(d, fonte.get(), Vetor2(0, BASE_LEGENDA), legenda, TAMANHO_TEXTO,
                                   tamanho().x, motor::Alinhamento::CENTRO, estilo_legenda);
    // Contornos de todos os textos antes dos preenchimentos: um lote só.
    for (int passe = 0; passe < 2; ++passe) {
        for (int i = 0; i < ESPACOS; ++i) {
            const SlotAtalho s = espaco(i);
            const motor::Retangulo r = retangulo(i);
            motor::EstiloTexto estilo;
            if (passe == 0) {
                // The first pass leaves the fill transparent and draws just the outline; the
                // second draws the coloured text over it at the same position.
                estilo.cor = motor::TRANSPARENTE;
                estilo.contorno = 4;
                estilo.cor_contorno = motor::PRETO.com_alfa(0.9f);
            } else {
                estilo.cor = Tema::DOURADO_CLARO;
            }
            const std::string tecla = tecla_do_espaco(i);
            if (!tecla.empty())
                motor::desenhar_linha_texto(d, fonte.get(), r.posicao + Vetor2(4, 13), tecla, TAMANHO_TEXTO,
                                            estilo);
            if (s.detalhe.empty()) continue;
            if (passe == 1) {
                if (s.disponivel)
                    estilo.cor = Tema::TEXTO;
                else
                    estilo.cor = (s.tipo == "pocao" && s.quantidade == 0) ? Tema::ERRO : Tema::MUDO;
            }
            // The text is measured so that it ends 4 px from the slot's right edge, however long
            // it is.
            const float largura = motor::largura_texto(fonte.get(), s.detalhe, TAMANHO_TEXTO);
            motor::desenhar_linha_texto(d, fonte.get(), Vetor2(r.fim().x - 4 - largura, r.fim().y - 4),
                                        s.detalhe, TAMANHO_TEXTO, estilo);
        }
    }
}

}  // namespace ididu
