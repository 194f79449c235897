// CartaEncontro: montagem dos dois modos (carta e aceite do risco), os botões numerados que seguem a
// caixa de aceite, a linha de erro e as teclas 1 e 2.
#include "src/ui/carta_encontro.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/logica/atalhos.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

#include <cstdio>

namespace ididu {

using motor::Valor;
using motor::Vetor2;

// This depends on the nine codes from NUM_1 upward being consecutive, so NUM_1 + 4 gives 5. Zero
// is outside that run and needs its own test.
int digito_da_tecla(int codigo_tecla) {
    const int c = Atalhos::canonica(codigo_tecla);
    const int um = motor::codigo(motor::Tecla::NUM_1);
    if (c >= um && c <= um + 8) return c - um + 1;
    if (c == motor::codigo(motor::Tecla::NUM_0)) return 10;
    return -1;
}

namespace {

// Ownership stays with the caller until the label is moved into a parent; a raw pointer to it is
// only worth keeping after that.
std::unique_ptr<motor::Rotulo> texto_nomeado(const char* nome, std::string t, std::string variacao,
                                             float largura) {
    auto r = U::texto(std::move(t), std::move(variacao), largura);
    r->definir_nome(nome);
    return r;
}

// Linha de nível com a diferença para o jogador (sem sufixo em nível igual).
std::string linha_nivel(long long nivel, long long diferenca) {
    char t[96];
    // With level 12 and difference 3 the line reads "Nível 12 (+3 em relação a você)". Only
    // positive values need a sign added, since %lld already prints the minus.
    if (diferenca == 0) {
        std::snprintf(t, sizeof t, "Nível %lld", nivel);
    } else {
        std::snprintf(t, sizeof t, "Nível %lld (%s%lld em relação a você)", nivel, diferenca > 0 ? "+" : "",
                      diferenca);
    }
    return t;
}

}  // namespace

// Builds only the lasting frame (root, panel and scroll area). The column inside it is emptied and
// refilled each time a mode is shown.
CartaEncontro::CartaEncontro() : motor::CamadaCanvas("Carta", ORDEM) {
    auto* raiz = criar_filho<motor::Controle>("Raiz");
    raiz->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    raiz->definir_tema(Tema::criar());
    // The root covers the whole screen, so it has to ignore the mouse or it would sit between the
    // pointer and whatever lies under the card.
    raiz->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    _cartao = raiz->criar_filho<motor::ConteinerPainel>("Cartao");
    _cartao->definir_variacao_tipo("PainelHud");
    _cartao->definir_predefinicao(motor::Predefinicao::CENTRO_DIREITA);
    // Measured from the right edge, the left side is at -470 - 32 = -502 and the right side at
    // -32, which leaves exactly LARGURA between them.
    _cartao->definir_deslocamentos(-LARGURA - MARGEM_BORDA, 0, -MARGEM_BORDA, 0);
    _cartao->definir_crescer(motor::Crescer::INICIO, motor::Crescer::AMBOS);
    _cartao->definir_tamanho_minimo(Vetor2(LARGURA, 0));
    U::Rolagem r = U::rolagem(ALTURA_ROLAGEM);
    // The column is kept as a plain pointer, and it stays usable because the area that holds it is
    // handed to the panel just below.
    _coluna = r.coluna;
    _coluna->definir_separacao(8);
    _rolagem = _cartao->adicionar_filho(std::move(r.area));
    esconder();
}

// Hides the card without emitting a signal. The widgets stay in the column until the next
// _comecar, and the data in carta is kept.
void CartaEncontro::fechar() {
    esconder();
    modo.clear();
}

// First step of both modes. The checkbox and button pointers refer to widgets of the column being
// emptied, so they are cleared with it, and a busy state left by the previous card is dropped.
void CartaEncontro::_comecar(const char* novo_modo) {
    modo = novo_modo;
    U::limpar(_coluna);
    marcar = nullptr;
    _botao1 = _botao2 = nullptr;
    _ocupado = false;
    definir_visivel(true);
}

// Call this after marcar has been set, because the checkbox is wired to the first button here. A
// card without a checkbox leaves that button enabled from the start.
void CartaEncontro::_botoes(std::string r1, float l1, std::string r2, float l2, bool principal2) {
    auto* linha = _coluna->criar_filho<motor::CaixaHorizontal>("Botoes");
    linha->definir_separacao(10);
    _botao1 = linha->adicionar_filho(U::botao(std::move(r1), true, l1));
    _botao1->definir_nome("Botao1");
    _botao2 = linha->adicionar_filho(U::botao(std::move(r2), principal2, l2));
    _botao2->definir_nome("Botao2");
    if (marcar) {
        _botao1->definir_desabilitado(true);
        marcar->alternado.conectar(this, [this](bool) { _seguir_caixa(); });
    }
}

void CartaEncontro::_seguir_caixa() {
    // Both conditions are evaluated together, so ticking the box during a request can't re-enable
    // the button, and the end of a request can't enable it while the box is unticked.
    if (_botao1) _botao1->definir_desabilitado(_ocupado || (marcar && !marcar->esta_pressionado()));
}

// Last step of both modes: the error line goes below the buttons, and the scroll area is fitted
// once the column has all its content.
void CartaEncontro::_terminar() {
    _estado = _coluna->adicionar_filho(texto_nomeado("Estado", "", "Erro", LARGURA - 40));
    U::encaixar(_rolagem, _coluna, 90);
}

void CartaEncontro::mostrar(const Valor& c, const Valor& risco) {
    // Anything that isn't an object becomes an empty one, so the reads below fall back to their
    // defaults, such as level 1 and the name "Criatura".
    carta = c.is_object() ? c : Valor::object();
    _comecar("carta");
    auto* topo = _coluna->criar_filho<motor::CaixaHorizontal>("Topo");
    std::string rar = motor::ler_texto(carta, "raridade", "common");
    std::string cat = motor::ler_texto(carta, "categoria", "Comum");
    // The chip's text comes from the category but its colour from the rarity; a rarity missing
    // from the table gets the muted colour.
    topo->adicionar_filho(U::chip(cat, U::procurar(U::CORES_RARIDADE, rar).value_or(Tema::MUDO)));
    auto nivel = texto_nomeado(
        "Nivel",
        linha_nivel(motor::ler_inteiro(carta, "nivel", 1), motor::ler_inteiro(carta, "diferenca_nivel", 0)),
        "Mudo", 0);
    nivel->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    nivel->definir_alinhamento_h(motor::Alinhamento::FIM);
    topo->adicionar_filho(std::move(nivel));
    _coluna->adicionar_filho(
        texto_nomeado("Nome", motor::ler_texto(carta, "nome", "Criatura"), "Titulo", 430));
    auto* grade = _coluna->criar_filho<motor::CaixaHorizontal>("Numeros");
    grade->definir_separacao(18);
    const Valor vida = motor::ler_dic(carta, "vida");
    char t[64];
    std::snprintf(t, sizeof t, "%lld/%lld", static_cast<long long>(motor::ler_inteiro(vida, "atual", 0)),
                  static_cast<long long>(motor::ler_inteiro(vida, "maxima", 0)));
    // The life text is copied into a std::string here, which is what allows the buffer t to be
    // reused for the estimate further down.
    const std::pair<const char*, std::string> celulas[] = {
        {"life", t},
        {"equipment", U::numero(carta.value("ataque", Valor()))},
        {"shield", U::numero(carta.value("defesa", Valor()))}};
    const char* rotulos[] = {"Vida ", "Ataque ", "Defesa "};
    for (int i = 0; i < 3; ++i) {
        auto* cel = grade->criar_filho<motor::CaixaHorizontal>(std::string("Celula") + std::to_string(i));
        cel->adicionar_filho(U::icone(celulas[i].first, 18));
        cel->adicionar_filho(U::texto(rotulos[i], "Mudo"));
        cel->adicionar_filho(texto_nomeado("Valor", celulas[i].second, "Valor", 0));
    }
    const Valor habs = motor::ler_lista(carta, "habilidades");
    if (!habs.empty()) {
        _coluna->adicionar_filho(texto_nomeado("Habilidades", "Habilidades", "Subtitulo", 0));
        for (const Valor& h : habs)
            _coluna->adicionar_filho(texto_nomeado("Habilidade", "• " + U::texto_comum(h), "", 430));
    }
    if (auto it = carta.find("estimativa"); it != carta.end() && it->is_object()) {
        // The fixed text takes 33 bytes, as "ê" counts for two, so t has room for 30 characters of
        // numbers; snprintf cuts off anything beyond that.
        std::snprintf(t, sizeof t, "Você causa ~%lld; o inimigo causa ~%lld.",
                      static_cast<long long>(motor::ler_inteiro(*it, "voce_causa", 0)),
                      static_cast<long long>(motor::ler_inteiro(*it, "inimigo_causa", 0)));
        _coluna->adicionar_filho(texto_nomeado("Estimativa", t, "Valor", 430));
        if (std::string nota = motor::ler_texto(*it, "nota"); !nota.empty())
            _coluna->adicionar_filho(texto_nomeado("Nota", nota, "Mudo", 430));
    }
    auto* ouro = _coluna->criar_filho<motor::CaixaHorizontal>("Ouro");
    ouro->definir_separacao(6);
    ouro->adicionar_filho(U::icone("gold", 18));
    ouro->adicionar_filho(
        texto_nomeado("Texto", "Ouro em mãos: " + U::ouro(carta.value("ouro_em_maos", Valor(0))), "", 0));
    if (std::string a = motor::ler_texto(carta, "aviso_ouro"); !a.empty())
        _coluna->adicionar_filho(texto_nomeado("AvisoOuro", a, "Erro", 430));
    if (std::string a = motor::ler_texto(carta, "aviso_morte"); !a.empty()) {
        auto* p = _coluna->criar_filho<motor::ConteinerPainel>("AvisoMorte");
        p->definir_variacao_tipo("Aviso");
        p->adicionar_filho(U::texto(a, "", 400));
    }
    if (std::string a = motor::ler_texto(carta, "iniciativa"); !a.empty())
        _coluna->adicionar_filho(texto_nomeado("Iniciativa", a, "Mudo", 430));
    // The block appears only when the data says outright that the risk is not accepted. If
    // "aceito" is absent it counts as accepted, marcar stays null and button 1 is free.
    if (risco.is_object() && !risco.empty() && !motor::ler_bool(risco, "aceito", true)) {
        U::BlocoRisco b = U::bloco_risco(U::Risco::de_valor(risco), LARGURA - 40);
        marcar = b.marcar;
        _coluna->adicionar_filho(std::move(b.no));
    }
    _botoes("1  Lutar", 200, "2  " + rotulo_deixar, 220, false);
    // The box is read at the moment of the click. Without a checkbox the signal carries false,
    // meaning that no acceptance was given on this card.
    _botao1->pressionado.conectar(this, [this] { lutar.emitir(marcar && marcar->esta_pressionado()); });
    _botao2->pressionado.conectar(this, [this] { deixar.emitir(); });
    _terminar();
}

// Unlike mostrar, this adds the risk block whatever "aceito" says, and it leaves the data in carta
// untouched.
void CartaEncontro::mostrar_risco(const Valor& risco, long long oportunidades) {
    _comecar("risco");
    _coluna->adicionar_filho(texto_nomeado("Titulo", titulo_explorar, "Titulo", 430));
    char t[256];
    std::snprintf(t, sizeof t, texto_explorar.c_str(), oportunidades);
    _coluna->adicionar_filho(texto_nomeado("Texto", t, "Valor", 430));
    U::BlocoRisco b =
        U::bloco_risco(U::Risco::de_valor(risco.is_object() ? risco : Valor::object()), LARGURA - 40);
    marcar = b.marcar;
    _coluna->adicionar_filho(std::move(b.no));
    _botoes("1  " + rotulo_explorar, 200, "2  Cancelar", 200, false);
    // The constant true relies on _seguir_caixa, which keeps this button disabled while the
    // checkbox is unticked.
    _botao1->pressionado.conectar(this, [this] { explorar_confirmado.emitir(true); });
    _botao2->pressionado.conectar(this, [this] {
        // Closing comes before the signal, so a listener finds modo empty and may open another
        // card without having it hidden afterwards.
        fechar();
        cancelado.emitir();
    });
    _terminar();
}

void CartaEncontro::mostrar_erro(const std::string& mensagem) {
    // Before the first card is built there is no label and the message is dropped. An empty string
    // clears the line.
    if (_estado) _estado->definir_texto(mensagem);
}

std::string CartaEncontro::texto_erro() const {
    return _estado ? _estado->texto() : std::string();
}

void CartaEncontro::ocupado(bool sim) {
    _ocupado = sim;
    // Button 1 goes through the shared rule because it also depends on the checkbox; button 2
    // depends on the busy state alone.
    _seguir_caixa();
    if (_botao2) _botao2->definir_desabilitado(sim);
}

void CartaEncontro::_entrada_nao_tratada(motor::EventoEntrada& evento) {
    if (!visivel()) return;
    auto* t = dynamic_cast<motor::EventoTecla*>(&evento);
    // Releases and auto-repeat are ignored, so holding down a key acts once.
    if (!t || !t->pressionado || t->eco) return;
    const int d = digito_da_tecla(motor::codigo(t->fisica));
    static constexpr const char* AGUARDE = "Aguarde: a carta está sendo enviada ao servidor.";
    if (d == 1 && _botao1) {
        // The key is consumed even when the button is disabled, so it doesn't also trigger
        // something else while the card is up.
        evento.tratado = true;
        if (!_botao1->desabilitado()) {
            _botao1->clicar();
        } else if (marcar && !marcar->esta_pressionado()) {
            mostrar_erro(std::string("Marque a caixa do aviso para ") +
                         (modo == "risco" ? "explorar" : "lutar") + ".");
        } else {
            mostrar_erro(AGUARDE);
        }
    } else if (d == 2 && _botao2) {
        evento.tratado = true;
        if (_botao2->desabilitado())
            mostrar_erro(AGUARDE);
        else
            _botao2->clicar();
    }
}

}  // namespace ididu
