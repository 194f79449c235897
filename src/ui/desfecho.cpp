// TelaDesfecho e a variante do treino: o corpo montado do zero a cada `mostrar` (título, ganhos e
// perdas, notas, desgaste, aviso do novo dia, o final pela morte, pelo novo dia ou pela
// recuperação), a linha de estado e a marca de ocupado.
#include "src/ui/desfecho.hpp"

#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/desfecho_treino.hpp"
#include "src/ui/tema.hpp"

#include <cstdio>

namespace ididu {

using motor::Valor;

namespace {

// Wraps U::texto and names the node, which the screen's labels need to be told apart in the tree.
// The result is still unowned by any parent, so the caller must add it.
std::unique_ptr<motor::Rotulo> texto(const char* nome, std::string t, std::string variacao = "",
                                     float largura = TelaDesfecho::LARGURA_TEXTO) {
    auto r = U::texto(std::move(t), std::move(variacao), largura);
    r->definir_nome(nome);
    return r;
}

// The search resumes after the inserted text, so a replacement that contains the searched text
// cannot loop forever: "aa" with "a" replaced by "aa" becomes "aaa", continues at index 2 and ends
// as "aaaa". An empty search text would match at every position, hence the early return.
void substituir_todos(std::string& s, const std::string& de, const std::string& para) {
    if (de.empty()) return;
    for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size()))
        s.replace(p, de.size(), para);
}

}  // namespace

// Builds the fixed frame once and starts hidden. The status label sits beside the scroll area, not
// inside _corpo, so emptying the body on each display does not remove it.
TelaDesfecho::TelaDesfecho(std::string nome) : motor::CamadaCanvas(std::move(nome), ORDEM) {
    _modal = U::modal(this, LARGURA, ESCURECER);
    U::Rolagem r = U::rolagem(ALTURA_ROLAGEM);
    // The column pointer is taken before r.area is moved into the modal, which then owns the whole
    // scroll area.
    _corpo = r.coluna;
    _rolagem = _modal.coluna->adicionar_filho(std::move(r.area));
    _estado = _modal.coluna->adicionar_filho(texto("Estado", "", "Sucesso", 660));
    esconder();
}

// Keeps a raw pointer in botao_voltar and hands ownership to the caller, who must add the button
// to the tree or the pointer dangles. Each ending of the screen builds its own through here, so
// the member refers to the latest one.
std::unique_ptr<motor::Botao> TelaDesfecho::_botao_voltar(const std::string& rotulo, float largura) {
    auto b = U::botao(rotulo, false, largura);
    b->definir_nome("Voltar");
    botao_voltar = b.get();
    botao_voltar->pressionado.conectar(this, [this] { voltar_cidade.emitir(); });
    return b;
}

// Stores the data first, because _recuperacao, _continuacao and ocupado read it from the members
// later. The body is then rebuilt from scratch and finishes in one of three ways: death, a pending
// new day, or recovery plus continuation.
void TelaDesfecho::mostrar(const Valor& d, const Valor& rec, long long oportunidades, bool pode_explorar,
                           const std::string& motivo, bool dia_pendente) {
    // Anything that is not an object becomes an empty one, so the reads below fall back on their
    // defaults and an absent recovery simply drops its section.
    desfecho = d.is_object() ? d : Valor::object();
    recuperacao = rec.is_object() ? rec : Valor::object();
    novo_dia_pendente = dia_pendente;
    // These pointers refer to buttons of the previous body. Each ending creates only some of them,
    // so the others must be null for ocupado to skip them.
    botao_novo_dia = nullptr;
    botao_explorar = nullptr;
    botao_voltar = nullptr;
    definir_visivel(true);
    mostrar_estado("");
    U::limpar(_corpo);
    // Has to go together with emptying the body, since the list holds raw pointers to its buttons.
    _recuperar.clear();
    const bool morte = motor::ler_texto(desfecho, "tipo") == "morte";

    auto titulo = texto("Titulo", motor::ler_texto(desfecho, "titulo", "Fim do confronto"), "TituloGrande");
    titulo->sobrepor_tamanho_fonte("tamanho_fonte", 38);
    titulo->sobrepor_cor("cor_fonte", morte ? Tema::ERRO : Tema::DOURADO_CLARO);
    _corpo->adicionar_filho(std::move(titulo));
    if (std::string s = motor::ler_texto(desfecho, "subtitulo"); !s.empty())
        _corpo->adicionar_filho(texto("Subtitulo", s, "Subtitulo"));

    const Valor recompensas = motor::ler_lista(desfecho, "recompensas");
    if (!recompensas.empty()) {
        auto* fluxo = _corpo->criar_filho<motor::FluxoHorizontal>("Recompensas");
        fluxo->sobrepor_constante("separacao_h", 10);
        fluxo->sobrepor_constante("separacao_v", 8);
        for (const Valor& r : recompensas) {
            auto* p = fluxo->criar_filho<motor::ConteinerPainel>("Recompensa");
            p->definir_variacao_tipo("Linha");
            auto* l = p->criar_filho<motor::CaixaHorizontal>("Linha");
            l->definir_separacao(6);
            l->adicionar_filho(U::icone(motor::ler_texto(r, "icone"), 22));
            const std::string tom = motor::ler_texto(r, "tom", "gain");
            // The sign comes from the tone, not from the value: 5 with tone "loss" reads "−5", and
            // with any other tone "+5". A tone missing from the colour table keeps the plus and
            // takes the normal text colour.
            auto v =
                texto("Valor", (tom == "loss" ? "\u2212" : "+") + U::texto_comum(r.value("valor", Valor(""))),
                      "Valor", 0);
            v->sobrepor_cor("cor_fonte", U::procurar(U::CORES_TOM, tom).value_or(Tema::TEXTO));
            l->adicionar_filho(std::move(v));
            l->adicionar_filho(texto("Rotulo", motor::ler_texto(r, "rotulo"), "Mudo", 0));
        }
    }
    for (const Valor& n : motor::ler_lista(desfecho, "notas"))
        _corpo->adicionar_filho(
            texto("Nota", n.is_object() ? motor::ler_texto(n, "texto") : U::texto_comum(n)));

    const Valor desgaste = motor::ler_dic(desfecho, "desgaste");
    // The whole wear section hangs on having lines: "avisos" and "nota" are not shown when
    // "linhas" is empty.
    if (const Valor linhas = motor::ler_lista(desgaste, "linhas"); !linhas.empty()) {
        _corpo->adicionar_filho(texto("TituloDesgaste", "Desgaste do equipamento", "Subtitulo"));
        for (const Valor& l : linhas) {
            // Assembles one line per item. With rotulo "Escudo", antes 80, depois 76, perda "-4"
            // and estado "Bom" it reads "Escudo: 80 → 76 (-4) · Bom"; without perda the
            // parentheses disappear.
            std::string t = motor::ler_texto(l, "rotulo") + ": " +
                            U::texto_comum(l.value("antes", Valor(""))) + " → " +
                            U::texto_comum(l.value("depois", Valor("")));
            if (std::string perda = motor::ler_texto(l, "perda"); !perda.empty()) t += " (" + perda + ")";
            t += " · " + motor::ler_texto(l, "estado");
            _corpo->adicionar_filho(texto("Desgaste", t));
            if (std::string m = motor::ler_texto(l, "motivo"); !m.empty())
                _corpo->adicionar_filho(texto("Motivo", m, "Mudo"));
            if (std::string a = motor::ler_texto(l, "aviso"); !a.empty())
                _corpo->adicionar_filho(texto("Aviso", a, "Erro"));
        }
        for (const Valor& a : motor::ler_lista(desgaste, "avisos"))
            _corpo->adicionar_filho(texto("Aviso", U::texto_comum(a), "Erro"));
        if (std::string n = motor::ler_texto(desgaste, "nota"); !n.empty())
            _corpo->adicionar_filho(texto("NotaDesgaste", n, "Mudo"));
    }

    // This notice does not depend on the ending chosen below. After a death it says the day is
    // received on returning to the city, otherwise that it is received now.
    if (novo_dia_pendente) {
        auto* p = _corpo->criar_filho<motor::ConteinerPainel>("NovoDia");
        p->definir_variacao_tipo("Aviso");
        auto* c = p->criar_filho<motor::CaixaVertical>("Coluna");
        c->adicionar_filho(texto("Texto", "Um novo dia começou nd Ididu durante o confronto.", "Valor", 610));
        std::string nota =
            morte ? "Ele esperou a luta terminar, como no site, e é recebido ao voltar a " + cidade_nome +
                        " (o Novo Dia de quem está no mundo dos mortos)."
                  : "Ele esperou a luta terminar, como no site, e é recebido agora, antes da próxima ação.";
        c->adicionar_filho(texto("Nota", nota, "Mudo", 610));
    }

    // Death wins over a pending new day: with both, the notice above appears but the "Receber o
    // novo dia" button does not, and neither recovery nor exploring is offered.
    if (morte) {
        auto* p = _corpo->criar_filho<motor::ConteinerPainel>("Cemiterio");
        p->definir_variacao_tipo("Aviso");
        p->adicionar_filho(texto(
            "Texto",
            "O Cemitério ainda é resolvido pelo site nesta parte do cliente 3D: abra o jogo no site para "
            "enfrentar as almas e voltar à vida.",
            "", 610));
        auto* linha = _corpo->criar_filho<motor::CaixaHorizontal>("Botoes");
        linha->definir_separacao(10);
        auto* site = linha->adicionar_filho(U::botao("Abrir o site (Cemitério)", true, 280));
        site->definir_nome("AbrirSite");
        site->pressionado.conectar(this, [this] { abrir_site.emitir(); });
        linha->adicionar_filho(_botao_voltar("Voltar a " + cidade_nome, 240));
    } else if (novo_dia_pendente) {
        _corpo->criar_filho<motor::SeparadorH>("Separador");
        auto* linha = _corpo->criar_filho<motor::CaixaHorizontal>("Botoes");
        linha->definir_separacao(10);
        botao_novo_dia = linha->adicionar_filho(U::botao("Receber o novo dia", true, 260));
        botao_novo_dia->definir_nome("ReceberNovoDia");
        botao_novo_dia->pressionado.conectar(this, [this] { receber_novo_dia.emitir(); });
        linha->adicionar_filho(_botao_voltar("Voltar a " + cidade_nome, 240));
    } else {
        _recuperacao();
        _continuacao(oportunidades, pode_explorar, motivo);
    }
    // Comes last because it works on the column, which must already hold the content of whichever
    // ending was built.
    U::encaixar(_rolagem, _corpo, 170);
}

// Adds nothing, not even the separator, when there is no recovery data. Otherwise it shows the
// gold in hand, one row per resource and one card per action, and fills _recuperar for ocupado.
void TelaDesfecho::_recuperacao() {
    if (recuperacao.empty()) return;
    _corpo->criar_filho<motor::SeparadorH>("Separador");
    auto* topo = _corpo->criar_filho<motor::CaixaHorizontal>("TopoRecuperacao");
    topo->definir_separacao(6);
    auto t =
        texto("Titulo", motor::ler_texto(recuperacao, "titulo", "Recuperação") + " rápida", "Subtitulo", 0);
    t->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    topo->adicionar_filho(std::move(t));
    topo->adicionar_filho(U::icone("gold", 18));
    topo->adicionar_filho(
        texto("Ouro", U::ouro(recuperacao.value("ouro", Valor(0))) + " ouro em mãos", "Valor", 0));
    for (const Valor& l : motor::ler_lista(recuperacao, "linhas")) {
        auto* linha = _corpo->criar_filho<motor::CaixaHorizontal>("LinhaRecuperacao");
        linha->definir_separacao(8);
        linha->adicionar_filho(U::icone(motor::ler_texto(l, "icone"), 18));
        linha->adicionar_filho(texto("Rotulo", motor::ler_texto(l, "rotulo"), "", 110));
        std::string v = U::texto_comum(l.value("antes", Valor("")));
        // A missing or null "depois" leaves only the current value. With antes 40, depois 100 and
        // delta "+60" the text is "40 → 100 (+60)"; without depois and delta it is just "40".
        if (auto it = l.find("depois"); it != l.end() && !it->is_null()) v += " → " + U::texto_comum(*it);
        if (std::string d = motor::ler_texto(l, "delta"); !d.empty()) v += " (" + d + ")";
        auto valor = texto("Valor", v, "Valor", 300);
        valor->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
        linha->adicionar_filho(std::move(valor));
        const std::string tom = motor::ler_texto(l, "tom", "ok");
        linha->adicionar_filho(texto("Estado", motor::ler_texto(l, "estado"),
                                     tom == "critical" ? "Erro" : (tom == "worn" ? "Mudo" : "Sucesso"), 0));
    }
    for (const Valor& a : motor::ler_lista(recuperacao, "acoes")) {
        auto* p = _corpo->criar_filho<motor::ConteinerPainel>("Acao");
        p->definir_variacao_tipo("Linha");
        auto* linha = p->criar_filho<motor::CaixaHorizontal>("Linha");
        auto* col = linha->criar_filho<motor::CaixaVertical>("Coluna");
        col->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
        col->adicionar_filho(texto("Rotulo", motor::ler_texto(a, "rotulo"), "Valor", 0));
        std::string efeitos;
        for (const Valor& e : motor::ler_lista(a, "efeitos"))
            efeitos += (efeitos.empty() ? "" : " · ") + U::texto_comum(e);
        if (!efeitos.empty()) col->adicionar_filho(texto("Efeitos", efeitos, "Mudo", 420));
        if (std::string m = motor::ler_texto(a, "motivo"); !m.empty())
            col->adicionar_filho(texto("Motivo", m, "Mudo", 420));
        // A card without "acao" only informs: it keeps its label, effects and reason but gets no
        // button and no entry in _recuperar.
        if (a.contains("acao") && !a["acao"].is_null()) {
            const long long total = motor::ler_inteiro(a, "total", 0);
            auto* b = linha->adicionar_filho(
                U::botao(U::ouro(total) + " ouro", motor::ler_bool(a, "principal", false), 140));
            b->definir_nome("Recuperar");
            b->definir_desabilitado(!motor::ler_bool(a, "disponivel", false));
            const std::string acao = motor::ler_texto(a, "acao");
            // Action and price are captured by value, because the loop variable is gone by the
            // time of the click. The emitted total is therefore the same number shown on the
            // button.
            b->pressionado.conectar(this, [this, acao, total] { recuperar.emitir(acao, total); });
            // Pairing the button with its action name lets ocupado look up its availability again
            // later.
            _recuperar.emplace_back(b, acao);
        }
    }
    if (std::string n = motor::ler_texto(recuperacao, "nota"); !n.empty())
        _corpo->adicionar_filho(texto("NotaRecuperacao", n, "Mudo"));
}

// Closes the normal ending with one explanatory line and the buttons to repeat or return. The line
// comes from the recovery data if it has one, then from motivo, and only then from the generic
// count of opportunities.
void TelaDesfecho::_continuacao(long long oportunidades, bool pode_explorar, const std::string& motivo) {
    _corpo->criar_filho<motor::SeparadorH>("Separador");
    const Valor cont = recuperacao.value("continuar", Valor());
    std::string linha;
    if (cont.is_object() && !motor::ler_texto(cont, "linha").empty()) {
        linha = motor::ler_texto(cont, "linha");
        // Swaps the fixed sentence about exploration for texto_uso, so the same data can serve a
        // screen whose activity is worded differently. A line without that exact sentence stays as
        // it came.
        substituir_todos(linha, "Cada exploração usa 1.", texto_uso);
    } else if (!motivo.empty()) {
        linha = motivo;
    } else {
        char t[256];
        // snprintf limits the text to the buffer, so a very long texto_uso is cut instead of
        // overflowing.
        std::snprintf(t, sizeof t, "Oportunidades restantes: %lld. %s", oportunidades, texto_uso.c_str());
        linha = t;
    }
    // Values in "continuar" take precedence over the arguments. Called with 5 and true but given
    // oportunidades 2 and pode_explorar false, the button is disabled and its tooltip says "Restam
    // 2."; a missing key keeps the argument.
    if (cont.is_object()) {
        if (cont.contains("pode_explorar"))
            pode_explorar = motor::ler_bool(cont, "pode_explorar", pode_explorar);
        if (cont.contains("oportunidades"))
            oportunidades = motor::ler_inteiro(cont, "oportunidades", oportunidades);
    }
    // Remembered after the override above, so ocupado(false) restores the button to this state and
    // does not simply enable it.
    _pode_explorar = pode_explorar;
    _corpo->adicionar_filho(texto("Continuar", linha, "Mudo"));
    auto* botoes = _corpo->criar_filho<motor::CaixaHorizontal>("Botoes");
    botoes->definir_separacao(10);
    botao_explorar = botoes->adicionar_filho(U::botao(rotulo_de_novo, true, 260));
    botao_explorar->definir_nome("DeNovo");
    botao_explorar->definir_desabilitado(!pode_explorar);
    char dica[96];
    std::snprintf(dica, sizeof dica, "Usa 1 oportunidade. Restam %lld.", oportunidades);
    botao_explorar->definir_dica(dica);
    botao_explorar->pressionado.conectar(this, [this] { explorar_de_novo.emitir(); });
    botoes->adicionar_filho(_botao_voltar("Voltar a " + cidade_nome, 240));
}

// Sets the style on every call, so a success message after an error does not keep the error look.
// mostrar uses an empty text to wipe the message of the previous outcome.
void TelaDesfecho::mostrar_estado(const std::string& t, bool erro) {
    _estado->definir_texto(t);
    _estado->definir_variacao_tipo(erro ? "Erro" : "Sucesso");
}

std::string TelaDesfecho::texto_estado() const {
    return _estado->texto();
}

// Disables the action buttons while a request runs and afterwards restores each to its own state.
// Availability is read again from recuperacao by action name, so an action with "disponivel" false
// stays disabled after ocupado(false), as does one no longer listed.
void TelaDesfecho::ocupado(bool sim) {
    for (auto& [b, acao] : _recuperar) {
        bool disponivel = false;
        for (const Valor& a : motor::ler_lista(recuperacao, "acoes"))
            if (motor::ler_texto(a, "acao") == acao) disponivel = motor::ler_bool(a, "disponivel", false);
        b->definir_desabilitado(sim || !disponivel);
    }
    // Null after a death or with a pending day, and also in the training variant, which has no
    // such button.
    if (botao_explorar) botao_explorar->definir_desabilitado(sim || !_pode_explorar);
}

TelaDesfechoTreino::TelaDesfechoTreino() : TelaDesfecho("DesfechoTreino") {}

// Clears botao_retornar here because the base mostrar knows nothing of it; after a death or with a
// pending day no new one is built and it must not refer to the old body. The exploration arguments
// are neutral values, since the training continuation ignores them.
void TelaDesfechoTreino::mostrar_treino(const Valor& d, const Valor& rec, bool dia_pendente) {
    botao_retornar = nullptr;
    const Valor cont = rec.is_object() ? rec.value("continuar", Valor()) : Valor();
    mostrar(d, rec, cont.is_object() ? motor::ler_inteiro(cont, "oportunidades", 0) : 0, false, "",
            dia_pendente);
}

// Training counterpart of the closing row: it ignores opportunities and offers a return to
// training instead of a new exploration. With neither a "linha" in the data nor a motivo, the
// label is left out entirely.
void TelaDesfechoTreino::_continuacao(long long, bool, const std::string& motivo) {
    _corpo->criar_filho<motor::SeparadorH>("Separador");
    const Valor cont = recuperacao.value("continuar", Valor());
    std::string linha = cont.is_object() ? motor::ler_texto(cont, "linha") : std::string();
    if (linha.empty()) linha = motivo;
    if (!linha.empty()) {
        auto r = U::texto(linha, "Mudo", LARGURA_TEXTO);
        r->definir_nome("Continuar");
        _corpo->adicionar_filho(std::move(r));
    }
    auto* botoes = _corpo->criar_filho<motor::CaixaHorizontal>("Botoes");
    botoes->definir_separacao(10);
    std::string rotulo = cont.is_object() ? motor::ler_texto(cont, "rotulo") : std::string();
    // Covers both a missing "continuar" and one without "rotulo", so the button never appears
    // blank.
    if (rotulo.empty()) rotulo = "Retornar ao treinamento";
    botao_retornar = botoes->adicionar_filho(U::botao(rotulo, true, 280));
    botao_retornar->definir_nome("RetornarTreino");
    botao_retornar->pressionado.conectar(this, [this] { retornar_treino.emitir(); });
    botoes->adicionar_filho(_botao_voltar("Voltar à cidade", 220));
}

// The base handles the recovery buttons. The return button has no availability of its own to
// restore, so it just follows the flag, and it is null when the outcome ended in death or a
// pending day.
void TelaDesfechoTreino::ocupado(bool sim) {
    TelaDesfecho::ocupado(sim);
    if (botao_retornar) botao_retornar->definir_desabilitado(sim);
}

}  // namespace ididu
