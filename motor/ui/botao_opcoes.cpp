// BotaoOpcoes: a lista suspensa é um ConteinerPainel com uma coluna de botões, um por item.
#include "motor/ui/botao_opcoes.hpp"

#include "motor/ui/conteineres.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/texto_ui.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

// Keeps a list of items and shows the text of the chosen one on the button. Pressing the button
// builds a popup with one button per item; a press there goes to _escolher, which selects, closes
// the popup and emits item_selecionado. Code that calls selecionar directly changes the choice
// without that signal. Items are addressed by index, while ids are just stored and handed back.
BotaoOpcoes::BotaoOpcoes(std::string nome) : Botao(std::move(nome)) {
    definir_alinhamento(Alinhamento::INICIO);
}

void BotaoOpcoes::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("BotaoOpcoes");
    Botao::tipos_tema(s);
}

// While nothing is selected, the new item becomes the choice at once. A negative id falls back to
// the index, so a third item added without an id gets 2.
int BotaoOpcoes::adicionar_item(std::string texto, int id) {
    const int i = int(_itens.size());
    _itens.push_back(Item{std::move(texto), id < 0 ? i : id});
    if (_selecionado < 0) selecionar(i);
    atualizar_tamanho_minimo();
    return i;
}

void BotaoOpcoes::limpar_itens() {
    _itens.clear();
    _selecionado = -1;
    definir_texto("");
}

std::string BotaoOpcoes::texto_item(int i) const {
    return i >= 0 && i < int(_itens.size()) ? _itens[size_t(i)].texto : std::string();
}

int BotaoOpcoes::id_item(int i) const {
    return i >= 0 && i < int(_itens.size()) ? _itens[size_t(i)].id : -1;
}

void BotaoOpcoes::definir_item_desabilitado(int i, bool sim) {
    if (i >= 0 && i < int(_itens.size())) _itens[size_t(i)].desabilitado = sim;
}

bool BotaoOpcoes::item_desabilitado(int i) const {
    return i >= 0 && i < int(_itens.size()) && _itens[size_t(i)].desabilitado;
}

void BotaoOpcoes::selecionar(int i) {
    if (i == -1) {
        _selecionado = -1;
        definir_texto("");
        return;
    }
    if (i < 0 || i >= int(_itens.size()) || _itens[size_t(i)].desabilitado) return;
    _selecionado = i;
    definir_texto(_itens[size_t(i)].texto);
}

// The signal goes out after the popup is told to close, and not at all when selecionar refused the
// index and the old choice stayed.
void BotaoOpcoes::_escolher(int i) {
    selecionar(i);
    if (Interface* f = interface()) f->fechar_popup();
    if (_selecionado == i && i >= 0) item_selecionado.emitir(i);
}

bool BotaoOpcoes::lista_aberta() const {
    const Interface* i = interface();
    return i && _lista.obter() && i->popup() == _lista.obter();
}

void BotaoOpcoes::_ao_pressionar() {
    if (lista_aberta()) return;
    abrir_lista();
}

void BotaoOpcoes::abrir_lista() {
    Interface* f = interface();
    if (!f || _itens.empty()) return;
    auto painel = std::make_unique<ConteinerPainel>("ListaOpcoes");
    painel->definir_variacao_tipo("PainelPopup");
    auto* coluna = painel->criar_filho<CaixaVertical>("Itens");
    coluna->definir_separacao(2);
    // Each opening builds the buttons from the items as they are now; a text or disabled flag
    // changed while the list is open appears at the next opening.
    for (int i = 0; i < int(_itens.size()); ++i) {
        auto* b = coluna->criar_filho<Botao>("Item" + std::to_string(i), _itens[size_t(i)].texto);
        b->definir_variacao_tipo("ItemPopup");
        b->definir_alinhamento(Alinhamento::INICIO);
        b->definir_modo_foco(ModoFoco::NENHUM);
        b->definir_desabilitado(_itens[size_t(i)].desabilitado);
        b->definir_alternavel(true);
        b->definir_pressionado_sem_sinal(i == _selecionado);
        // The callback holds a weak reference, so a press does nothing if the BotaoOpcoes is
        // destroyed first.
        Fraco<BotaoOpcoes> eu(this);
        b->pressionado.conectar([eu, i] {
            if (BotaoOpcoes* o = eu.obter()) o->_escolher(i);
        });
    }
    painel->definir_tamanho_minimo(Vetor2(tamanho().x, 0));
    _lista = f->abrir_popup(std::move(painel), posicao_global() + Vetor2(0, tamanho().y + 2), this);
}

Vetor2 BotaoOpcoes::_tamanho_minimo_proprio() const {
    Vetor2 t = Botao::_tamanho_minimo_proprio();
    // Largo o bastante para o item mais longo.
    const auto fonte = fonte_tema();
    float maior = 0;
    for (const Item& it : _itens)
        maior = std::max(maior, largura_texto(fonte.get(), it.texto, tamanho_fonte_tema()));
    const float atual = largura_texto(fonte.get(), texto(), tamanho_fonte_tema());
    // Adds only what the widest item needs beyond the shown text: with 80 against 30, the minimum
    // grows by 50, and choosing another item doesn't resize the button.
    t.x += std::ceil(std::max(0.0f, maior - atual));
    return t;
}

void BotaoOpcoes::_desenhar(Desenho2D& d) {
    Botao::_desenhar(d);
    // Seta para baixo à direita.
    Retangulo area(Vetor2(0), tamanho());
    if (auto e = estilo_tema("normal")) area = e->area_conteudo(area);
    // The arrow is 10 wide and ends 1 unit before the content's right edge, within the 18 kept by
    // _reserva_direita.
    const Vetor2 c(area.fim().x - 6, std::floor(area.centro().y) + 1);
    const Vetor2 pts[3] = {c + Vetor2(-5, -3), c + Vetor2(5, -3), c + Vetor2(0, 3)};
    d.poligono_convexo(pts, cor_tema("cor_seta", cor_fonte_atual()), true);
}

}  // namespace motor
