// PainelTreino: o conteúdo refeito a cada `mostrar`, as cartas dos mestres, a caixa de confirmação
// que habilita o desafio, as linhas de motivo e de estado e a tecla Esc.
#include "src/ui/painel_treino.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/tema.hpp"

#include <cstdio>

namespace ididu {

using motor::Valor;

namespace {

// Draws the training card from one record and turns the player's input into signals. mostrar
// stores the record, empties the scrolling column and rebuilds it, calling _carta_mestre for each
// master. From then on _atualizar_botao is the one place that decides what is enabled and which
// reason is shown, drawing on the record, the checkbox and the busy flag. The column's widgets
// live only until the next mostrar, so pointers to them must not be kept across it.
std::unique_ptr<motor::Rotulo> texto(const char* nome, std::string t, std::string variacao = "",
                                     float largura = PainelTreino::LARGURA_TEXTO) {
    auto r = U::texto(std::move(t), std::move(variacao), largura);
    r->definir_nome(nome);
    return r;
}

}  // namespace

PainelTreino::PainelTreino() : motor::CamadaCanvas("PainelTreino", ORDEM) {
    _modal = U::modal(this, LARGURA);
    U::Rolagem r = U::rolagem(ALTURA_ROLAGEM);
    // The pointer is taken out before r.area is moved into the modal. The move changes the owner,
    // not the column itself, so _coluna stays usable for every later rebuild.
    _coluna = r.coluna;
    _coluna->definir_separacao(8);
    _rolagem = _modal.coluna->adicionar_filho(std::move(r.area));
    esconder();
}

void PainelTreino::mostrar(const Valor& dados) {
    // Stored first because everything below, and later _atualizar_botao and _desafiar, read from
    // treino and not from the argument.
    treino = dados.is_object() ? dados : Valor::object();
    U::limpar(_coluna);
    // These two are recreated only when there are masters. Without the reset, a record with no
    // masters would leave them pointing at widgets of the previous content.
    marcar = nullptr;
    botao_desafiar = nullptr;
    definir_visivel(true);
    // New content always opens unlocked, even if the previous one was still waiting for an answer.
    _ocupado = false;
    char t[128];
    auto* topo = _coluna->criar_filho<motor::CaixaHorizontal>("Topo");
    auto nome = texto("Nome", motor::ler_texto(treino, "nome", "Treinamento de Halvaren"), "Titulo", 450);
    // The name takes the spare width, which pushes the level to the end of the row.
    nome->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    topo->adicionar_filho(std::move(nome));
    // The casts match %lld whatever type int64_t has on the platform. A record without these
    // fields reads "Nível 1 de 15".
    std::snprintf(t, sizeof t, "Nível %lld de %lld",
                  static_cast<long long>(motor::ler_inteiro(treino, "nivel", 1)),
                  static_cast<long long>(motor::ler_inteiro(treino, "nivel_maximo", 15)));
    topo->adicionar_filho(texto("Nivel", t, "Mudo", 0));
    if (std::string a = motor::ler_texto(treino, "atendente"); !a.empty())
        _coluna->adicionar_filho(texto("Atendente", a + " recebe você no pátio de treino.", "Subtitulo"));
    if (std::string d = motor::ler_texto(treino, "descricao"); !d.empty())
        _coluna->adicionar_filho(texto("Descricao", d));
    if (std::string a = motor::ler_texto(treino, "aviso"); !a.empty()) {
        auto* p = _coluna->criar_filho<motor::ConteinerPainel>("AvisoDoMestre");
        p->definir_variacao_tipo("Aviso");
        p->adicionar_filho(texto("Texto", a, "Valor", 550));
    }
    for (const Valor& l : motor::ler_lista(treino, "linhas"))
        _coluna->adicionar_filho(texto("Linha", U::texto_comum(l), "Mudo"));
    // This list decides three things together: the cards, the confirmation box and the challenge
    // button. When it is empty, the card only informs and offers the site and close buttons.
    const Valor mestres = motor::ler_lista(treino, "mestres");
    for (const Valor& m : mestres) _carta_mestre(m);
    if (!mestres.empty()) {
        marcar = _coluna->criar_filho<motor::CaixaMarcar>(
            "Confirmacao", motor::ler_texto(treino, "confirmacao", "Entendi o custo e as regras do teste."));
        marcar->definir_modo_foco(motor::ModoFoco::NENHUM);
        marcar->definir_quebra(true);
        marcar->definir_tamanho_minimo(motor::Vetor2(LARGURA_TEXTO, 0));
        // The signal's value is ignored because _atualizar_botao reads the box itself, along with
        // the other conditions.
        marcar->alternado.conectar(this, [this](bool) { _atualizar_botao(); });
    }
    auto* botoes = _coluna->criar_filho<motor::CaixaHorizontal>("Botoes");
    botoes->definir_separacao(10);
    if (!mestres.empty()) {
        botao_desafiar = botoes->adicionar_filho(
            U::botao(motor::ler_texto(treino, "botao", "Desafiar o mestre"), true, 230));
        botao_desafiar->definir_nome("Desafiar");
        botao_desafiar->pressionado.conectar(this, [this] { _desafiar(); });
    }
    auto* site = botoes->adicionar_filho(U::botao("Abrir no site", false, 170));
    site->definir_nome("AbrirNoSite");
    site->definir_variacao_tipo("BotaoDiscreto");
    site->pressionado.conectar(this, [this] { abrir_site.emitir(); });
    auto* fechar_b = botoes->adicionar_filho(U::botao("Fechar (Esc)", false, 150));
    fechar_b->definir_nome("Fechar");
    fechar_b->definir_variacao_tipo("BotaoDiscreto");
    fechar_b->pressionado.conectar(this, [this] { fechar(); });
    _motivo = _coluna->adicionar_filho(texto("Motivo", "", "Mudo"));
    // Being a new label, it starts blank, so an error from the previous content does not survive a
    // mostrar.
    _estado = _coluna->adicionar_filho(texto("Estado", "", "Erro"));
    // Runs only after the box, the button and the reason label exist, since it sets the initial
    // state of all three: the box starts unmarked, so the challenge starts disabled.
    _atualizar_botao();
    U::encaixar(_rolagem, _coluna, 120);
}

// Adds one master to the column. Without a carta object it stops after the top row and the
// master's line; with one it goes on to numbers, skills, estimate and initiative.
void PainelTreino::_carta_mestre(const Valor& m) {
    char t[160];
    auto* p = _coluna->criar_filho<motor::ConteinerPainel>("Mestre_" +
                                                           std::to_string(motor::ler_inteiro(m, "id", 0)));
    p->definir_variacao_tipo("PainelHud");
    auto* col = p->criar_filho<motor::CaixaVertical>("Coluna");
    col->definir_separacao(6);
    // A missing carta comes back as null, which the next test treats like any other value that is
    // not an object.
    const Valor carta = m.value("carta", Valor());
    const bool tem_carta = carta.is_object();
    auto* topo = col->criar_filho<motor::CaixaHorizontal>("Topo");
    topo->adicionar_filho(U::chip(tem_carta ? motor::ler_texto(carta, "categoria", "Mestre") : "Mestre",
                                  motor::Cor::de_rgba8(0xffcf5aff)));
    // The level is looked up in the carta, then in the training record, and finally falls back to
    // 1.
    const long long nivel = tem_carta
                                ? motor::ler_inteiro(carta, "nivel", motor::ler_inteiro(treino, "nivel", 1))
                                : motor::ler_inteiro(treino, "nivel", 1);
    const long long dif = tem_carta ? motor::ler_inteiro(carta, "diferenca_nivel", 0) : 0;
    // A zero difference leaves out the comparison. Only the plus sign is added by hand, since %lld
    // already writes the minus: level 7 with difference 2 gives "Nível 7 (+2 em relação a você)",
    // and level 4 with -3 gives "(-3 em relação a você)".
    if (dif == 0)
        std::snprintf(t, sizeof t, "Nível %lld", nivel);
    else
        std::snprintf(t, sizeof t, "Nível %lld (%s%lld em relação a você)", nivel, dif > 0 ? "+" : "", dif);
    auto n = texto("Nivel", t, "Mudo", 0);
    n->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    n->definir_alinhamento_h(motor::Alinhamento::FIM);
    topo->adicionar_filho(std::move(n));
    std::string linha = motor::ler_texto(m, "linha");
    if (linha.empty()) linha = motor::ler_texto(m, "nome", "Mestre");
    col->adicionar_filho(texto("Linha", linha, "Valor", 550));
    if (!tem_carta) return;
    auto* grade = col->criar_filho<motor::CaixaHorizontal>("Numeros");
    grade->definir_separacao(18);
    const Valor vida = motor::ler_dic(carta, "vida");
    std::snprintf(t, sizeof t, "%lld/%lld", static_cast<long long>(motor::ler_inteiro(vida, "atual", 0)),
                  static_cast<long long>(motor::ler_inteiro(vida, "maxima", 0)));
    // The life text is copied into a string here, which frees t for the estimate further down. The
    // three arrays are read with the same index, so their order must stay aligned.
    const std::string valores[] = {t, U::numero(carta.value("ataque", Valor())),
                                   U::numero(carta.value("defesa", Valor()))};
    const char* icones[] = {"life", "equipment", "shield"};
    const char* rotulos[] = {"Vida ", "Ataque ", "Defesa "};
    for (int i = 0; i < 3; ++i) {
        auto* cel = grade->criar_filho<motor::CaixaHorizontal>(std::string("Celula") + std::to_string(i));
        cel->adicionar_filho(U::icone(icones[i], 18));
        cel->adicionar_filho(U::texto(rotulos[i], "Mudo"));
        cel->adicionar_filho(texto("Valor", valores[i], "Valor", 0));
    }
    for (const Valor& h : motor::ler_lista(carta, "habilidades"))
        col->adicionar_filho(texto("Habilidade", "• " + U::texto_comum(h), "", 550));
    // The estimate is optional: absent or not an object, neither it nor its note appears.
    if (auto it = carta.find("estimativa"); it != carta.end() && it->is_object()) {
        std::snprintf(t, sizeof t, "Você causa ~%lld; o mestre causa ~%lld.",
                      static_cast<long long>(motor::ler_inteiro(*it, "voce_causa", 0)),
                      static_cast<long long>(motor::ler_inteiro(*it, "inimigo_causa", 0)));
        col->adicionar_filho(texto("Estimativa", t, "Valor", 550));
        if (std::string nota = motor::ler_texto(*it, "nota"); !nota.empty())
            col->adicionar_filho(texto("Nota", nota, "Mudo", 550));
    }
    if (std::string i = motor::ler_texto(carta, "iniciativa"); !i.empty())
        col->adicionar_filho(texto("Iniciativa", i, "Mudo", 550));
}

void PainelTreino::_atualizar_botao() {
    // A missing field counts as a refusal, so the record has to allow the challenge explicitly.
    const bool pode = motor::ler_bool(treino, "pode_desafiar", false);
    if (botao_desafiar)
        botao_desafiar->definir_desabilitado(_ocupado || !pode || !marcar || !marcar->esta_pressionado());
    // The box does not depend on its own mark; it locks only when marking it could not lead to a
    // challenge or while one is under way.
    if (marcar) marcar->definir_desabilitado(_ocupado || !pode);
    if (_motivo) {
        // The reason appears only while the challenge is refused and only if it is a string;
        // otherwise the label is cleared.
        auto it = treino.find("motivo");
        _motivo->definir_texto(!pode && it != treino.end() && it->is_string() ? it->get<std::string>() : "");
    }
}

void PainelTreino::_desafiar() {
    // Repeats the button's conditions, so a call arriving while it is disabled emits nothing.
    if (_ocupado || !botao_desafiar || botao_desafiar->desabilitado()) return;
    const Valor mestres = motor::ler_lista(treino, "mestres");
    // Sends the id of the first master in the list: with ids 7 and 9, it emits 7. The panel does
    // not lock itself here; the listener does that through ocupado(true).
    desafiar.emitir(mestres.empty() ? 0 : motor::ler_inteiro(mestres[0], "id", 0));
}

void PainelTreino::fechar() {
    if (!visivel()) return;
    esconder();
    fechado.emitir();
}

// Unlocking only lifts this one condition: after ocupado(false) the button still needs the
// record's permission and the marked box.
void PainelTreino::ocupado(bool sim) {
    _ocupado = sim;
    _atualizar_botao();
}

// The message stays until another one replaces it or mostrar rebuilds the column; an empty string
// erases it. Before the first mostrar there is no label and the call does nothing.
void PainelTreino::mostrar_erro(const std::string& mensagem) {
    if (_estado) _estado->definir_texto(mensagem);
}

std::string PainelTreino::texto_motivo() const {
    return _motivo ? _motivo->texto() : "";
}
std::string PainelTreino::texto_estado() const {
    return _estado ? _estado->texto() : "";
}

void PainelTreino::_entrada_nao_tratada(motor::EventoEntrada& evento) {
    if (!visivel()) return;
    auto* t = dynamic_cast<motor::EventoTecla*>(&evento);
    // The cast gives null for events that are not keys. Releases and the repeats of a held key are
    // ignored too, so an Esc kept down since before the card opened does not close it.
    if (!t || !t->pressionado || t->eco || t->fisica != motor::Tecla::ESC) return;
    evento.tratado = true;
    fechar();
}

}  // namespace ididu
