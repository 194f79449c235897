// JanelaFicha: abertura com leitura, as abas refeitas a cada desenho (a aba escolhida fica) e a lista
// de equipamentos com a integridade.
#include "src/ui/interface/janelas/janela_ficha.hpp"

#include "motor/ui/abas.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/autoload/api.hpp"
#include "src/logica/fluxo_entrada.hpp"
#include "src/servicos/dados_interface.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/interface/quadro_personagem.hpp"
#include "src/ui/interface/retrato_redondo.hpp"
#include "src/ui/interface/vizinhos_hud.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace ididu {

using motor::ler_bool;
using motor::ler_inteiro;
using motor::ler_real;
using motor::ler_texto;
using motor::Valor;
using motor::Vetor2;

namespace {

constexpr int TAMANHO_ABAS = 14;
constexpr int SEPARACAO_LISTA = 6;
constexpr int SEPARACAO_CABECALHO = 12;
constexpr int TAMANHO_NOME = 22;
constexpr float LARGURA_NOME = 400;
constexpr int TAMANHO_COPIAR = 13;
constexpr int SEPARACAO_ITEM = 8;
constexpr float LADO_ICONE_ITEM = 22;
constexpr float LARGURA_ITEM = 420;
constexpr float LARGURA_AVISO = 520;

using motor::objeto_vazio;
// Lets nested lookups be chained without null checks: a missing key gives the empty value, on
// which further reads fall back to their defaults. The result is a reference, so the value passed
// in must outlive it.
const Valor& sub(const Valor& v, std::string_view chave) {
    return motor::membro_ou_vazio(v, chave);
}

// The array test comes first because an object or any other kind of value can also be non-empty.
// Sections guarded by this appear only when there is at least one entry to list.
bool lista_cheia(const Valor& v) {
    return v.is_array() && !v.empty();
}

// Formats into a fixed buffer, so the result holds at most 511 bytes and anything longer is cut.
// The arguments go straight to snprintf: strings must be passed with c_str() and 64-bit integers
// cast to long long to match %lld.
std::string fmt(const char* formato, auto... args) {
    char b[512];
    std::snprintf(b, sizeof b, formato, args...);
    return b;
}

}  // namespace

// Chooses the format by the type of the value. Missing and null both become a dash, so callers can
// pass the result of a member lookup directly; strings and other non-numbers go through
// U::texto_comum.
std::string JanelaFicha::_num(const Valor* v) {
    if (!v || v->is_null()) return "—";
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // Only a finite number with a fractional part takes this branch: 12.5 prints as "12.5" and
        // becomes "12,5". A float such as 12.0 equals its floor, so it falls through and is shown
        // like an integer.
        if (std::isfinite(d) && d != std::floor(d)) {
            std::string t = fmt("%.1f", d);
            // Swaps the decimal point for the comma used in Portuguese. One decimal place and no
            // thousands separator are printed, so there is no other point to disturb.
            for (char& c : t) {
                if (c == '.') c = ',';
            }
            return t;
        }
    }
    if (v->is_number()) return U::ouro(*v);
    return U::texto_comum(*v);
}

JanelaFicha::JanelaFicha() : Janela("ficha", "Ficha do personagem", "abrir_ficha", Vetor2(660, 600)) {}

// Builds only the lasting parts, the status line and the tab container; desenhar fills the tabs.
// Both members are plain pointers to controls handed over to the window body. The name is set
// before the move because the local pointer is empty afterwards.
void JanelaFicha::_montar() {
    auto e = paragrafo("", "Mudo");
    e->definir_nome("Estado");
    estado = corpo()->adicionar_filho(std::move(e));
    abas = corpo()->criar_filho<motor::ConteinerAbas>("Abas");
    abas->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_ABAS);
    abas->definir_flags_v(motor::TAMANHO_EXPANDIR_PREENCHER);
    abas->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
}

// The stored sheet is drawn before checking whether the server offers the sheet, so data already
// held stays visible even when no new reading can start. The guard on hud and dados also covers
// _ler, which uses both without testing them.
void JanelaFicha::ao_abrir() {
    if (!hud || !hud->dados) return;
    if (!hud->dados->ficha.empty()) desenhar(hud->dados->ficha);
    if (!hud->dados->tem("ficha")) {
        estado->definir_texto("A ficha completa ainda não existe neste servidor.");
        return;
    }
    iniciar(_ler());
}

// The new sheet is taken from dados after the wait, not from the envelope, which serves only for
// the outcome and the message. On failure only the status line changes, so whatever ao_abrir drew
// stays on screen.
motor::Tarefa<void> JanelaFicha::_ler() {
    estado->definir_texto("Lendo a ficha no servidor…");
    Envelope e = co_await hud->dados->carregar_ficha();
    if (e.ok) {
        estado->definir_texto("");
        desenhar(hud->dados->ficha);
        co_return;
    }
    // Sem mensagem nenhuma, o texto próprio; presente mas vazia (leitura já em curso), linha vazia.
    estado->definir_texto(motor::membro(e.erro, "mensagem") ? e.mensagem() : "Não foi possível ler a ficha.");
}

// Each tab is a scroll area with a vertical list inside, and the list is what is returned, so
// callers add rows without handling the scrolling. It expands horizontally to give the rows the
// full width of the tab.
motor::CaixaVertical* JanelaFicha::_aba(const std::string& titulo) {
    auto* area = abas->criar_filho<motor::ConteinerRolagem>(titulo);
    auto* l = area->criar_filho<motor::CaixaVertical>("Lista");
    l->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    l->definir_separacao(SEPARACAO_LISTA);
    return l;
}

// Rebuilds every tab from the given sheet, with no attempt to update existing controls. The guard
// covers a call made before _montar has created the tab container.
void JanelaFicha::desenhar(const Valor& f) {
    if (!abas) return;
    // Must be read before the tabs are cleared, since the container is emptied and refilled below
    // and the player's choice would be lost.
    const int escolhida = abas->aba_atual();
    // The portrait lives inside the tab about to be cleared. Dropping the pointer first means it
    // never refers to the old control; _personagem sets it again.
    retrato = nullptr;
    U::limpar(abas);
    _personagem(f);
    _marcos(f);
    _reputacao(f);
    desenhar_equipamentos(_aba("Equipamentos"), sub(f, "equipamentos"));
    const Valor& secoes = sub(f, "secoes");
    // This tab is optional and comes last, so the indices of the four before it are the same with
    // or without it.
    if (lista_cheia(secoes)) {
        auto* l = _aba("Ficha do site");
        for (const Valor& s : secoes) {
            l->adicionar_filho(titulo_secao(ler_texto(s, "titulo")));
            const Valor& linhas = sub(s, "linhas");
            // A section without a list of lines keeps its title and simply has no rows.
            if (!linhas.is_array()) continue;
            for (const Valor& li : linhas)
                l->adicionar_filho(linha_valor(ler_texto(li, "rotulo"), _num(motor::membro(li, "valor"))));
        }
    }
    // The old index is restored only if that tab still exists. With the fifth tab chosen, the
    // index is 4; if the new sheet brings no sections there are four tabs, 4 < 4 is false and the
    // selection is left alone.
    if (escolhida >= 0 && escolhida < abas->contar_abas()) abas->definir_aba_atual(escolhida);
}

// Combines two sources: the identity in the sheet, and the character held by the API as a
// fallback. Without hud or API the fallback is an empty object, so the reads below use their
// defaults instead of failing.
void JanelaFicha::_personagem(const Valor& f) {
    auto* l = _aba("Personagem");
    const Valor& id = sub(f, "identidade");
    const Valor& p = hud && hud->_api ? hud->_api->personagem : objeto_vazio();

    auto* cab = l->criar_filho<motor::CaixaHorizontal>("Cabecalho");
    cab->definir_separacao(SEPARACAO_CABECALHO);
    // Race and sex are resolved in the same order: the sheet, then the API's character, then a
    // fixed value, so the portrait always receives a non-empty key.
    std::string raca = ler_texto(sub(id, "raca"), "chave");
    if (raca.empty()) raca = ler_texto(sub(p, "raca"), "chave");
    if (raca.empty()) raca = "Human";
    std::string sexo = ler_texto(id, "sexo");
    if (sexo.empty()) sexo = ler_texto(p, "sexo");
    if (sexo.empty()) sexo = "masculino";
    // The portrait prefers the character's own name and uses the general one only when that is
    // empty, while the heading beside it always shows "nome".
    std::string nome_retrato = ler_texto(id, "nome_personagem");
    if (nome_retrato.empty()) nome_retrato = ler_texto(id, "nome");
    // The row takes the portrait and the member keeps a plain pointer to it, valid until the next
    // drawing clears the tabs.
    retrato = cab->adicionar_filho(FabricaRetrato::retrato(LADO_RETRATO));
    retrato->configurar(raca, sexo, static_cast<int>(ler_inteiro(p, "id", 0)), nome_retrato,
                        sub(p, "aparencia"));
    auto nome = U::texto(ler_texto(id, "nome", "—"), "Titulo", LARGURA_NOME);
    nome->definir_nome("Nome");
    nome->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_NOME);
    nome->definir_flags_v(motor::TAMANHO_ENCOLHER_CENTRO);
    cab->adicionar_filho(std::move(nome));

    // The identifier in the sheet wins over the one in the API's character. When both are empty
    // the whole row is left out, including the copy button.
    std::string publico = FluxoEntrada::id_publico(f);
    if (publico.empty()) publico = ler_texto(p, "id_publico");
    if (!publico.empty()) {
        auto* linha = l->criar_filho<motor::CaixaHorizontal>("IdPublico");
        linha->definir_separacao(SEPARACAO_ITEM);
        linha->adicionar_filho(U::texto("ID do personagem", "Mudo"));
        linha->adicionar_filho(U::texto(publico, "Valor"))->definir_nome("Valor");
        auto b = U::botao("Copiar");
        b->definir_nome("Copiar");
        b->definir_variacao_tipo("BotaoDiscreto");
        b->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_COPIAR);
        b->definir_dica("O ID não muda nunca, nem com o nome: use-o para falar com o suporte.");
        // The identifier is captured by value because the click comes long after this method has
        // returned. The interface and its clipboard function are looked up at the click, and
        // without either one the button does nothing.
        linha->adicionar_filho(std::move(b))->pressionado.conectar(this, [this, publico] {
            if (auto* ui = interface(); ui && ui->escrever_area_transferencia)
                ui->escrever_area_transferencia(publico);
        });
    }

    // Kept in a variable because it is used twice: as the number and to choose the plural. 1 gives
    // "1 Dragon Kill", while 0 and 2 give "Dragon Kills".
    const int64_t kills = ler_inteiro(id, "dragon_kills", 0);
    l->adicionar_filho(
         paragrafo(fmt("%s · %s · Nível %lld · %lld Dragon Kill%s · Era %s",
                       ler_texto(sub(id, "raca"), "nome", "—").c_str(),
                       ler_texto(sub(id, "especialidade"), "nome", "—").c_str(),
                       static_cast<long long>(ler_inteiro(id, "nivel", 0)), static_cast<long long>(kills),
                       kills == 1 ? "" : "s", ler_texto(sub(id, "era"), "nome", "—").c_str()),
                   "Mudo"))
        ->definir_nome("Resumo");
    if (const std::string d = ler_texto(sub(id, "raca"), "descricao"); !d.empty())
        l->adicionar_filho(paragrafo(d));
    if (const std::string m = ler_texto(id, "montaria"); !m.empty())
        l->adicionar_filho(linha_valor("Montaria", m));

    // Vida e energia: a legenda mostra os números como vieram (12,5 fica 12,5); sem máximo, 0.
    struct Medida {
        // The views point to string literals, which live for the whole program, so keeping them
        // without a copy is valid.
        std::string_view chave, legenda, estilo;
    };
    for (const Medida& m :
         {Medida{"vida", "Vida", ""}, Medida{"energia", "Energia de Combate", "BarraEnergia"}}) {
        const Valor& r = sub(f, m.chave);
        const Valor* atual = motor::membro(r, "atual");
        const Valor* maxima = motor::membro(r, "maxima");
        // The caption uses the values as received, while the bar below takes whole numbers. With a
        // current value of 12.5 the caption says "12,5" and the bar receives 13, since llround
        // rounds halves away from zero.
        const std::string legenda = std::string(m.legenda) + " " + (atual ? _num(atual) : "0") + "/" +
                                    (maxima && maxima->is_number() ? _num(maxima) : "0");
        // When the sheet has no maximum the bar receives 1 as its limit, although the caption
        // shows 0.
        auto b = barra_progresso(std::llround(ler_real(r, "atual", 0)),
                                 maxima ? std::llround(ler_real(r, "maxima", 1)) : 1, legenda,
                                 std::string(m.estilo));
        b->definir_nome(m.chave == "vida" ? "BarraVida" : "BarraEnergia");
        l->adicionar_filho(std::move(b));
        // Only life has the extra line on how its maximum is made up, and it appears only when the
        // server sends that text.
        if (m.chave == "vida") {
            if (const std::string c = ler_texto(r, "composicao"); !c.empty())
                l->adicionar_filho(paragrafo("Vida máxima: " + c, "Mudo"));
        }
    }
    // The bar's limit is raised to at least 1, so a missing or zero requirement never reaches it
    // as 0; the caption still shows the requirement as received. The percentage also comes from
    // the sheet and is not computed here.
    const Valor& xp = sub(f, "experiencia");
    const Valor* necessario = motor::membro(xp, "necessario");
    auto bx = barra_progresso(
        std::llround(ler_real(xp, "progresso", 0)), std::max<long long>(1, ler_inteiro(xp, "necessario", 0)),
        fmt("Experiência %s/%s (%lld%%) · total %s", _num(motor::membro(xp, "progresso")).c_str(),
            necessario ? _num(necessario).c_str() : "0",
            static_cast<long long>(ler_inteiro(xp, "percentual", 0)),
            _num(motor::membro(xp, "total")).c_str()),
        "BarraXp");
    bx->definir_nome("BarraXp");
    l->adicionar_filho(std::move(bx));

    // Attack and defence share one layout: a title with the total, the sum on one line, then one
    // row per part. The total prefers the text sent by the server, then the number, then a dash.
    for (const auto& [chave, palavra] : {std::pair<std::string_view, std::string_view>{"ataque", "Ataque"},
                                         std::pair<std::string_view, std::string_view>{"defesa", "Defesa"}}) {
        const Valor& r = sub(f, chave);
        std::string total = ler_texto(r, "texto");
        if (total.empty()) total = motor::membro(r, "total") ? _num(motor::membro(r, "total")) : "—";
        l->adicionar_filho(titulo_secao(std::string(palavra) + " " + total));
        // The parts are gathered before anything is added because they are used twice: first
        // joined in the sum line, then as separate rows below it.
        std::vector<std::pair<std::string, std::string>> partes;
        const Valor& origem = sub(r, "origem");
        if (origem.is_array()) {
            for (const Valor& o : origem) {
                std::string t = ler_texto(o, "texto");
                if (t.empty()) t = _num(motor::membro(o, "valor"));
                partes.emplace_back(ler_texto(o, "rotulo"), t);
            }
        }
        std::string soma;
        // The separator goes in only once something has been written, so none is left at the
        // start. Parts "Base" 10 and "Arma" 5 give "Base 10 + Arma 5", shown after an equals sign.
        for (const auto& [r2, t] : partes) soma += (soma.empty() ? "" : " + ") + r2 + " " + t;
        l->adicionar_filho(
            paragrafo(partes.empty() ? "Origem não informada pelo servidor." : "= " + soma, "Mudo"));
        for (const auto& [r2, t] : partes) l->adicionar_filho(linha_valor("  " + r2, t));
    }

    const Valor& op = sub(f, "oportunidades");
    if (lista_cheia(op)) {
        l->adicionar_filho(titulo_secao("Oportunidades e favor"));
        for (const Valor& o : op)
            l->adicionar_filho(linha_valor(ler_texto(o, "rotulo"), _num(motor::membro(o, "valor"))));
    }
    const Valor& rec = sub(f, "recursos");
    // Both tests are needed: the section expects named fields, and an empty object would otherwise
    // show a column of zeros as if they were real balances.
    if (rec.is_object() && !rec.empty()) {
        l->adicionar_filho(titulo_secao("Recursos"));
        l->adicionar_filho(linha_valor("Ouro em mãos", U::ouro(ler_inteiro(rec, "ouro", 0)), true));
        // Marked gold has a row only when it is above zero, unlike the other resources, which are
        // shown even at 0.
        if (ler_inteiro(rec, "ouro_marcado", 0) > 0)
            l->adicionar_filho(linha_valor("Ouro marcado", U::ouro(ler_inteiro(rec, "ouro_marcado", 0))));
        l->adicionar_filho(linha_valor("Ouro no Banco", U::ouro(ler_inteiro(rec, "ouro_no_banco", 0))));
        l->adicionar_filho(linha_valor("Gemas", U::ouro(ler_inteiro(rec, "gemas", 0))));
    }
    const Valor& hab = sub(f, "habilidades");
    if (lista_cheia(hab)) {
        l->adicionar_filho(titulo_secao("Habilidades da especialidade"));
        for (const Valor& h : hab) {
            l->adicionar_filho(linha_valor(
                ler_texto(h, "nome"),
                fmt("%lld de Energia", static_cast<long long>(ler_inteiro(h, "custo", 0))), true));
            if (const std::string r = ler_texto(h, "resumo"); !r.empty())
                l->adicionar_filho(paragrafo(r, "Mudo"));
        }
    }
    l->adicionar_filho(titulo_secao("Efeitos ativos"));
    const Valor& ef = sub(f, "efeitos");
    // The title has already been added, so with no effects the player reads an explicit line
    // instead of finding an empty section.
    if (!lista_cheia(ef)) {
        l->adicionar_filho(paragrafo("Nenhum efeito ativo.", "Mudo"))->definir_nome("SemEfeitos");
    } else {
        for (const Valor& e : ef) {
            std::string t = Quadro::texto_efeito(e);
            // Flattens the effect text to one line: "Força\n3 rodadas" becomes "Força — 3
            // rodadas". Searching again from the same index ends correctly because the inserted
            // text contains no line break.
            for (size_t i = t.find('\n'); i != std::string::npos; i = t.find('\n', i)) t.replace(i, 1, " — ");
            l->adicionar_filho(paragrafo("• " + t));
        }
    }
}

// The milestones have a placeholder when absent and the achievements keep their title even without
// rows, but the trophies section appears only when there is something in it.
void JanelaFicha::_marcos(const Valor& f) {
    auto* l = _aba("Marcos e conquistas");
    l->adicionar_filho(titulo_secao("Marcos"));
    const Valor& m = sub(f, "marcos");
    if (!m.is_object() || m.empty()) {
        l->adicionar_filho(paragrafo("Sem marcos registrados.", "Mudo"));
    } else {
        // Shortens the repeated lookup and format; an absent field shows as a dash, not as 0. It
        // holds the milestones by reference and is used only within this block.
        auto n = [&m](std::string_view k) { return _num(motor::membro(m, k)); };
        l->adicionar_filho(linha_valor("Dragon Kills", n("dragon_kills"), true));
        l->adicionar_filho(linha_valor("Assaltos ao cofre", n("assaltos")));
        l->adicionar_filho(linha_valor("Assaltos vencidos", n("assaltos_vencidos")));
        l->adicionar_filho(linha_valor("Ouro roubado", n("ouro_roubado")));
        l->adicionar_filho(linha_valor("Procurados abatidos", n("procurados_abatidos")));
        l->adicionar_filho(
            linha_valor("Procurado dd Ididu", ler_bool(m, "procurado", false) ? "Sim" : "Não"));
        l->adicionar_filho(linha_valor("Marcos de assalto", n("marcos")));
        const Valor& b = sub(m, "bonus");
        l->adicionar_filho(
            linha_valor("Bônus dos marcos", "+" + _num(motor::membro(b, "ataque")) + " de Ataque · +" +
                                                _num(motor::membro(b, "defesa")) + " de Defesa"));
        l->adicionar_filho(linha_valor("Faltam para o próximo marco",
                                       n("faltam_para_o_proximo") + " assalto(s) vencido(s)"));
    }
    l->adicionar_filho(titulo_secao("Conquistas"));
    const Valor& c = sub(f, "conquistas");
    if (c.is_array()) {
        for (const Valor& e : c)
            l->adicionar_filho(linha_valor(ler_texto(e, "rotulo"), _num(motor::membro(e, "valor"))));
    }
    const Valor& t = sub(f, "trofeus");
    if (lista_cheia(t)) {
        l->adicionar_filho(titulo_secao("Troféus de caça"));
        for (const Valor& e : t) {
            l->adicionar_filho(linha_valor(ler_texto(e, "criatura"),
                                           _num(motor::membro(e, "trofeus")) + " troféus · " +
                                               _num(motor::membro(e, "recompensas")) + " recompensa(s)"));
        }
    }
}

// Draws the seals, one block per city and the titles. Levels, percentages and missing points come
// ready from the server; nothing is calculated from the points here.
void JanelaFicha::_reputacao(const Valor& f) {
    auto* l = _aba("Reputação");
    const Valor& r = sub(f, "reputacao");
    l->adicionar_filho(
        paragrafo(fmt("Selos: %lld de %d. A reputação só sobe por pedidos do dia, missões e a Rodada "
                      "para todos, e nunca diminui.",
                      static_cast<long long>(ler_inteiro(r, "selos", 0)), SELOS_MAXIMOS),
                  "Mudo"));
    const std::string natal = ler_texto(r, "natal");
    const Valor& cidades = sub(r, "cidades");
    if (cidades.is_array()) {
        for (const Valor& c : cidades) {
            std::string rotulo = ler_texto(c, "nome");
            // The home city is matched by key, not by displayed name. The test for an empty key
            // keeps a city without a key from matching when the server names no home city.
            if (!natal.empty() && ler_texto(c, "chave") == natal) rotulo += " (cidade natal)";
            if (ler_bool(c, "selo", false)) rotulo += "  ✦ selo";
            l
                ->adicionar_filho(linha_valor(
                    rotulo, ler_texto(c, "rotulo") + " · nível " + std::to_string(ler_inteiro(c, "nivel", 0)),
                    true))
                ->definir_nome("Cidade_" + ler_texto(c, "chave"));
            // An empty next level means the city is at its maximum. Otherwise, 120 points with 80
            // missing for "Aliado" reads "120 pontos · faltam 80 para Aliado". The same field
            // decides below whether the next advantage can be announced.
            const std::string proximo = ler_texto(c, "proximo");
            std::string legenda = _num(motor::membro(c, "pontos")) + " pontos";
            legenda += proximo.empty() ? " · nível máximo"
                                       : " · faltam " + _num(motor::membro(c, "faltam")) + " para " + proximo;
            auto b = barra_progresso(ler_inteiro(c, "percentual", 0), 100, legenda, "BarraXp");
            b->definir_nome("Barra_" + ler_texto(c, "chave"));
            l->adicionar_filho(std::move(b));
            const std::string vantagem = ler_texto(c, "vantagem_proxima");
            if (!vantagem.empty() && !proximo.empty())
                l->adicionar_filho(paragrafo("Próxima vantagem (" + proximo + "): " + vantagem, "Mudo"));
        }
    }
    std::string titulos;
    const Valor& t = sub(r, "titulos");
    if (t.is_array()) {
        // The titles are plain strings in the array, not objects, so each element is read directly
        // without a key.
        for (const Valor& e : t) titulos += (titulos.empty() ? "" : ", ") + ler_texto(e);
    }
    l->adicionar_filho(
         paragrafo("Títulos das cidades: " + (titulos.empty() ? "nenhum ainda" : titulos) + "."))
        ->definir_nome("Titulos");
}

// Works only on its arguments and keeps no window state, which is what lets another window draw
// the same list inside its own container. It only appends, so clearing the old rows is the
// caller's task.
void JanelaFicha::desenhar_equipamentos(motor::CaixaVertical* pai, const Valor& lista) {
    if (!pai) return;
    if (!lista_cheia(lista)) {
        pai->adicionar_filho(U::texto("Nenhum equipamento informado.", "Mudo"))
            ->definir_nome("SemEquipamentos");
        return;
    }
    int n = 0;
    for (const Valor& item : lista) {
        const std::string slot = ler_texto(item, "slot");
        // The counter keeps the row names distinct within one list (Item_0, Item_1) even if two
        // items report the same slot.
        auto* linha = pai->criar_filho<motor::CaixaHorizontal>("Item_" + std::to_string(n++));
        linha->definir_separacao(SEPARACAO_ITEM);
        linha->adicionar_filho(U::icone(slot == "arma" ? "equipment" : "shield", LADO_ICONE_ITEM));
        std::string rotulo = ler_texto(item, "rotulo");
        // Without a label from the server the slot key itself is shown, so the row still says
        // which space it describes.
        if (rotulo.empty()) rotulo = slot;
        std::string t = rotulo + ": " + ler_texto(item, "nome", "—");
        // Grade and bonus are added only when they say something. "Arma", "Espada", grade 2 and
        // bonus 5 of "Ataque" give "Arma: Espada (grau 2) · +5 de Ataque"; with grade 0 and no
        // bonus only "Arma: Espada" remains.
        if (const int64_t g = ler_inteiro(item, "grau", 0); g > 0) t += " (grau " + std::to_string(g) + ")";
        const int64_t bonus = ler_inteiro(item, "bonus", 0);
        const std::string atributo = ler_texto(item, "atributo");
        if (bonus > 0 && !atributo.empty()) t += " · +" + std::to_string(bonus) + " de " + atributo;
        linha->adicionar_filho(U::texto(t, "Valor", LARGURA_ITEM))->definir_nome("Texto");
        const Valor& integ = sub(item, "integridade");
        // A missing flag counts as equipped, so only an explicit false marks the space as empty.
        // This is tested first, so an empty space never shows an integrity bar, even if integrity
        // data came with it.
        if (!ler_bool(item, "equipado", true)) {
            pai->adicionar_filho(U::texto("Sem equipamento neste espaço.", "Mudo"))->definir_nome("Vazio");
        } else if (integ.is_object() && !integ.empty()) {
            // The state and the resistance share the bar's caption, and the separator is added
            // only when there is a resistance to follow it.
            std::string detalhe = ler_texto(integ, "estado");
            if (const std::string r = ler_texto(integ, "resistencia"); !r.empty()) detalhe += " · " + r;
            auto b = barra_progresso(
                ler_inteiro(integ, "percentual", 0), 100,
                fmt("Integridade %lld%% · %s", static_cast<long long>(ler_inteiro(integ, "percentual", 0)),
                    detalhe.c_str()),
                "BarraEnergia");
            b->definir_nome("Integridade");
            pai->adicionar_filho(std::move(b));
            if (const std::string a = ler_texto(integ, "aviso"); !a.empty())
                pai->adicionar_filho(U::texto(a, "Erro", LARGURA_AVISO))->definir_nome("Aviso");
        }
    }
}

}  // namespace ididu
