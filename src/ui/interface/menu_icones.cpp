// Menu: geometria das células, dicas, selo das cartas, desenho e ponteiro.
#include "src/ui/interface/menu_icones.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/texto/fonte.hpp"
#include "motor/ui/desenho_2d.hpp"
#include "motor/ui/estilo_caixa.hpp"
#include "motor/ui/texto_ui.hpp"
#include "src/logica/atalhos.hpp"
#include "src/ui/interface/atlas_icones.hpp"
#include "src/ui/tema.hpp"

#include <algorithm>

namespace ididu {

namespace {

using motor::Vetor2;

// Position of "correio" in ITENS. The badge and the unread line in the tooltip are tied to this
// index, so reordering the table means changing it too.
constexpr int CELULA_CORREIO = 2;
constexpr float RECUO_ICONE = 7;
constexpr float RAIO_SELO = 8;
constexpr motor::Cor COR_SELO = motor::Cor::de_rgba8(0xb8382cff);
constexpr motor::Cor ARO_SELO = motor::Cor::de_rgba8(0x3a0c08ff);
constexpr int TAMANHO_TECLA = 11;
constexpr float RECUO_TECLA = 3;
constexpr int LIMITE_SELO = 100;
constexpr const char* SEM_TECLA = "—";

// Entries without an action hold an empty key name; the dash counts as no key as well. The tooltip
// and the drawing both ask here, so they agree on when a key is shown.
bool mostra_tecla(const std::string& t) {
    return !t.empty() && t != SEM_TECLA;
}

}  // namespace

MenuIcones::MenuIcones() : motor::Controle("MenuIcones") {
    definir_tamanho_minimo(Vetor2(LARGURA, ALTURA));
    definir_tamanho(Vetor2(LARGURA, ALTURA));
    definir_filtro_mouse(motor::FiltroMouse::PARAR);
}

// Tooltips and drawing read only the cached names in _teclas, so a later change of shortcuts shows
// up only after another call to atualizar_teclas.
void MenuIcones::_entrar_arvore() {
    atualizar_teclas();
}

// Cells fill row by row. Index 7 is column 2, row 1, so its corner is at x = 10 + 2 * 44 = 98 and
// y = 10 + 44 = 54. The index is not checked here.
motor::Retangulo MenuIcones::retangulo(int i) const {
    return motor::Retangulo(MARGEM + float(i % COLUNAS) * (LADO + VAO),
                            MARGEM + float(i / COLUNAS) * (LADO + VAO), LADO, LADO);
}

int MenuIcones::indice_em(const Vetor2& ponto) const {
    for (int i = 0; i < int(ITENS.size()); ++i) {
        if (retangulo(i).contem(ponto)) return i;
    }
    // Margins and gaps belong to no cell; -1 also serves as the "no cell" value of _sob.
    return -1;
}

void MenuIcones::atualizar_teclas() {
    for (size_t i = 0; i < ITENS.size(); ++i)
        _teclas[i] = ITENS[i].acao.empty() ? std::string() : Atalhos::nome_da_acao(ITENS[i].acao);
    pedir_redesenho();
}

void MenuIcones::mensagens_novas(int64_t quantas) {
    _nao_lidas = std::max<int64_t>(0, quantas);
    pedir_redesenho();
}

// Gives "" for 0, "99" for 99 and "99+" from 100 on. The empty text is also what tells _desenhar
// to leave the badge out.
std::string MenuIcones::selo_texto() const {
    if (_nao_lidas <= 0) return "";
    if (_nao_lidas < LIMITE_SELO) return std::to_string(_nao_lidas);
    return "99+";
}

void MenuIcones::escolher(std::string_view id) {
    escolhido.emitir(std::string(id));
}

std::string MenuIcones::dica(int i) const {
    // This check lets dica_em pass on the -1 of indice_em directly, which yields no tooltip.
    if (i < 0 || i >= int(ITENS.size())) return "";
    std::string t(ITENS[size_t(i)].rotulo);
    if (mostra_tecla(_teclas[size_t(i)])) t += " (" + _teclas[size_t(i)] + ")";
    if (i == CELULA_CORREIO && _nao_lidas > 0)
        t += "\n" + std::to_string(_nao_lidas) + " " +
             (_nao_lidas == 1 ? "mensagem não lida" : "mensagens não lidas");
    return t;
}

std::string MenuIcones::dica_em(const Vetor2& local) const {
    return dica(indice_em(local));
}

void MenuIcones::_entrada_gui(motor::EventoEntrada& e) {
    if (auto* m = dynamic_cast<motor::EventoMovimentoMouse*>(&e)) {
        const int i = indice_em(m->posicao);
        // Redraws only when the pointer changes cell, not on each movement inside the same one.
        if (i != _sob) {
            _sob = i;
            pedir_redesenho();
        }
        return;
    }
    if (auto* b = dynamic_cast<motor::EventoBotaoMouse*>(&e)) {
        if (b->botao != motor::BotaoMouse::ESQUERDO) return;
        // Consumido onde quer que caia sobre o menu, também nos vãos.
        aceitar(e);
        // The release is consumed like the press but chooses nothing, so one click emits a single
        // choice.
        if (!b->pressionado) return;
        const int i = indice_em(b->posicao);
        if (i >= 0) escolher(ITENS[size_t(i)].id);
    }
}

void MenuIcones::_ao_mudar_mouse(bool dentro) {
    if (dentro) return;
    // Without this reset the last cell would stay highlighted after the pointer has left the
    // panel.
    _sob = -1;
    pedir_redesenho();
}

void MenuIcones::_desenhar(motor::Desenho2D& d) {
    if (auto c = Atlas::caixa("fundo")) c->desenhar(d, motor::Retangulo(Vetor2(0), tamanho()));
    auto livre = Atlas::caixa("livre");
    auto sobre = Atlas::caixa("sobre");
    for (int i = 0; i < int(ITENS.size()); ++i) {
        auto& caixa = i == _sob ? sobre : livre;
        if (caixa) caixa->desenhar(d, retangulo(i));
    }
    auto textura = Atlas::textura();
    for (int i = 0; i < int(ITENS.size()); ++i) {
        const motor::Retangulo regiao = Atlas::regiao(ITENS[size_t(i)].icone);
        // An icon with no region in the atlas is skipped alone; its cell keeps the frame and still
        // answers clicks.
        if (regiao.vazio() || !textura) continue;
        // The negative growth takes 7 from each side, leaving a 26 by 26 icon in a 40 by 40 cell.
        d.textura_regiao(textura, retangulo(i).crescido(-RECUO_ICONE), regiao);
    }
    const std::string selo = selo_texto();
    const motor::Retangulo correio = retangulo(CELULA_CORREIO);
    // The badge sits on the top right corner of the mail cell: that cell ends at x = 138 and
    // starts at y = 10, so the centre is (134, 14) and the circle spills slightly into the gap.
    const Vetor2 centro_selo(correio.fim().x - 4, correio.posicao.y + 4);
    if (!selo.empty()) {
        d.circulo(centro_selo, RAIO_SELO, COR_SELO, 16);
        d.arco(centro_selo, RAIO_SELO, 0, 6.2831853f, 16, ARO_SELO, 1);
    }
    auto fonte = fonte_tema();
    // Without a font the panel still shows frames, icons and the red circle; only the texts are
    // missing.
    if (!fonte) return;
    // Contornos de todas as teclas antes dos preenchimentos: um lote só.
    for (int passe = 0; passe < 2; ++passe) {
        motor::EstiloTexto estilo;
        if (passe == 0) {
            estilo.cor = motor::TRANSPARENTE;
            estilo.contorno = 4;
            estilo.cor_contorno = motor::PRETO.com_alfa(0.9f);
        } else {
            estilo.cor = Tema::DOURADO_CLARO;
        }
        for (int i = 0; i < int(ITENS.size()); ++i) {
            const std::string& t = _teclas[size_t(i)];
            if (!mostra_tecla(t)) continue;
            const motor::Retangulo r = retangulo(i);
            // The width is measured so the name ends 3 units before the right edge, whatever its
            // length. Both passes compute the same position, which keeps the outline under the
            // fill.
            const float largura = motor::largura_texto(fonte.get(), t, TAMANHO_TECLA);
            motor::desenhar_linha_texto(d, fonte.get(),
                                        Vetor2(r.fim().x - RECUO_TECLA - largura, r.fim().y - RECUO_TECLA), t,
                                        TAMANHO_TECLA, estilo);
        }
    }
    if (!selo.empty()) {
        motor::EstiloTexto estilo;
        estilo.cor = motor::BRANCO;
        // The text box starts at the left edge of the circle and is as wide as its diameter, so
        // centring in the box centres the number in the badge.
        motor::desenhar_texto_alinhado(d, fonte.get(), centro_selo + Vetor2(-RAIO_SELO, 4), selo,
                                       TAMANHO_TECLA, 2 * RAIO_SELO, motor::Alinhamento::CENTRO, estilo);
    }
}

}  // namespace ididu
