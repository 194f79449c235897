// Banco, eras, páginas do site e guerreiros: montagem, abertura com leitura e desenho dos registros.
#include "src/ui/interface/janelas/janelas_reino.hpp"

#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/servicos/dados_interface.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/interface/janelas/imagem_janela.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

namespace ididu {

using motor::ler_bool;
using motor::ler_inteiro;
using motor::ler_texto;

namespace {

using motor::Valor;
using motor::Vetor2;

constexpr int SEPARACAO_CABECALHO = 10;
constexpr float LADO_IMAGEM_BANCO = 40;
constexpr int SEPARACAO_PAGINA = 10;
constexpr float LARGURA_NOME_PAGINA = 220;
constexpr float LARGURA_BOTAO_PAGINA = 150;

using motor::objeto_vazio;
// Lets nested data be read without testing each level: a missing member comes back as an empty
// value. The result is a reference, so the value passed in must outlive it.
const Valor& sub(const Valor& v, std::string_view chave) {
    return motor::membro_ou_vazio(v, chave);
}

// A mensagem do erro para a linha de estado: vazia quando falta.
std::string mensagem_erro(const Envelope& e) {
    return ler_texto(e.erro, "mensagem");
}

}  // namespace

// --- base ---

void JanelaReinoBase::_montar() {
    auto e = paragrafo("", "Mudo");
    e->definir_nome("Estado");
    estado = corpo()->adicionar_filho(std::move(e));
    lista = rolagem();
}

// Draws what is already stored first, so the window has content while the request runs. If the
// server lacks the resource it shows the given message and sends nothing; whatever was drawn stays
// below it.
void JanelaReinoBase::_abrir_reino(std::string_view sem_recurso) {
    if (!hud || !hud->dados) return;
    if (!hud->dados->reino.empty()) desenhar(hud->dados->reino);
    if (!hud->dados->tem("reino")) {
        estado->definir_texto(std::string(sem_recurso));
        return;
    }
    iniciar(_ler_reino());
}

// Draws the reino held by dados after the read, not the envelope, which serves only for success
// and error text. On failure the earlier drawing stays and only the status line changes.
// desenhar() is the one of the concrete window, so this coroutine serves them all.
motor::Tarefa<void> JanelaReinoBase::_ler_reino() {
    Envelope e = co_await hud->dados->carregar_reino();
    estado->definir_texto(e.ok ? "" : mensagem_erro(e));
    if (e.ok) desenhar(hud->dados->reino);
}

// --- banco ---

JanelaBanco::JanelaBanco() : JanelaReinoBase("banco", "Banco dd Ididu", "abrir_banco", Vetor2(460, 320)) {}

void JanelaBanco::ao_abrir() {
    _abrir_reino("O resumo do Banco ainda não existe neste servidor.");
}

void JanelaBanco::desenhar(const Valor& reino) {
    if (!lista) return;
    // An opening can draw twice, once from the stored data and once from the answer. Without
    // clearing, the rows would pile up.
    U::limpar(lista);
    const Valor& b = sub(reino, "banco");
    auto* cab = lista->criar_filho<motor::CaixaHorizontal>("Cabecalho");
    cab->definir_separacao(SEPARACAO_CABECALHO);
    cab->adicionar_filho(imagem_janela("assets/ui/interface/banco.svg", Vetor2(LADO_IMAGEM_BANCO)));
    cab->adicionar_filho(titulo_secao(ler_texto(b, "nome", "Banco dd Ididu")));

    const Valor* tesouro = motor::membro(b, "tesouro");
    // A treasury that is missing or not a number reads as unavailable, never as zero. The player's
    // balance below is treated differently: when missing it is shown as 0.
    const std::string t =
        tesouro && tesouro->is_number() ? U::ouro(*tesouro) + " de ouro" : "indisponível no momento";
    lista->adicionar_filho(linha_valor(ler_texto(b, "tesouro_rotulo", "Tesouro dd Ididu"), t, true))
        ->definir_nome("Tesouro");
    const Valor* saldo = motor::membro(b, "saldo");
    lista
        ->adicionar_filho(linha_valor(ler_texto(b, "saldo_rotulo", "Minha conta"),
                                      (saldo ? U::ouro(*saldo) : U::ouro(0)) + " de ouro", true))
        ->definir_nome("Saldo");
    if (const std::string e = ler_texto(b, "estado"); !e.empty())
        lista->adicionar_filho(paragrafo(e, "Mudo"));
    lista->adicionar_filho(
        paragrafo("Os dois valores nunca se somam: o Tesouro é o patrimônio do Banco; Minha conta é só o seu "
                  "depósito. Depositar e sacar: no prédio do Banco, em Vovededuv.",
                  "Mudo"));
}

// --- eras ---

JanelaEras::JanelaEras() : JanelaReinoBase("eras", "Trilha das Eras", "abrir_eras", Vetor2(500, 480)) {}

void JanelaEras::ao_abrir() {
    _abrir_reino("A trilha das Eras ainda não existe neste servidor.");
}

void JanelaEras::desenhar(const Valor& reino) {
    if (!lista) return;
    U::limpar(lista);
    const Valor& eras = sub(reino, "eras");
    lista->adicionar_filho(paragrafo(ler_texto(eras, "resumo"), "Valor"))->definir_nome("Resumo");
    const Valor& l = sub(eras, "lista");
    // With no "eras" or no "lista" the value is empty rather than an array, and the window shows
    // just the summary and, if present, the closing line.
    if (l.is_array()) {
        int n = 0;
        for (const Valor& era : l) {
            const std::string est = ler_texto(era, "estado", "bloqueada");
            // Defaults for a state that ESTADOS does not know: a plain bullet and the raw word
            // from the data. A missing state has already become "bloqueada".
            std::string marca = "•", palavra = est;
            for (const auto& [k, e] : ESTADOS) {
                if (k == est) {
                    marca = e.marca;
                    palavra = e.palavra;
                }
            }
            const int64_t primeiro = ler_inteiro(era, "primeiro_dk", 0);
            const int64_t ultimo = ler_inteiro(era, "ultimo_dk", 0);
            char valor[160];
            // The buffer bounds the text, so a very long state word is cut.
            std::snprintf(valor, sizeof valor, "DK %lld–%lld · %s", static_cast<long long>(primeiro),
                          static_cast<long long>(ultimo), palavra.c_str());
            auto linha = linha_valor(marca + " " + ler_texto(era, "nome"), valor, est == "atual");
            // n ties each row to its bar, as in Era_0 and Barra_0, and keeps the node names
            // distinct.
            linha->definir_nome("Era_" + std::to_string(n));
            if (est == "bloqueada") linha->definir_modular(motor::Cor(1, 1, 1, OPACIDADE_BLOQUEADA));
            lista->adicionar_filho(std::move(linha));
            const int64_t alcancados = ler_inteiro(era, "alcancados", 0);
            const int64_t progresso = ler_inteiro(era, "progresso", 0);
            // Both ends count, hence the + 1: DK 5 to 14 is 14 - 5 + 1 = 10. The floor of 1 covers
            // a range given backwards.
            const int64_t tamanho = std::max<int64_t>(1, ultimo - primeiro + 1);
            char legenda[160];
            std::snprintf(legenda, sizeof legenda, "%lld de %lld Dragon Kills (%lld%%)",
                          static_cast<long long>(alcancados), static_cast<long long>(tamanho),
                          static_cast<long long>(progresso));
            // The bar is filled by progresso, which comes ready from the data on a scale of 100;
            // it is not worked out from alcancados and tamanho.
            auto barra = barra_progresso(progresso, 100, legenda, "BarraXp");
            barra->definir_nome("Barra_" + std::to_string(n));
            lista->adicionar_filho(std::move(barra));
            ++n;
        }
    }
    const Valor* proxima = motor::membro(eras, "proxima");
    // The next Era takes precedence over the completed notice. With neither in the data no closing
    // line is added.
    if (proxima && proxima->is_object()) {
        char t[200];
        std::snprintf(t, sizeof t, "Próxima Era: %s, a partir do DK %lld.",
                      ler_texto(*proxima, "nome").c_str(),
                      static_cast<long long>(ler_inteiro(*proxima, "dk", 0)));
        lista->adicionar_filho(paragrafo(t, "Mudo"))->definir_nome("Proxima");
    } else if (ler_bool(eras, "completa", false)) {
        lista->adicionar_filho(paragrafo("Trilha das Eras concluída.", "Mudo"))->definir_nome("Proxima");
    }
}

// --- informações ---

JanelaInformacoes::JanelaInformacoes()
    : Janela("informacoes", "Informações", "abrir_informacoes", Vetor2(500, 500)) {}

void JanelaInformacoes::_montar() {
    corpo()->adicionar_filho(paragrafo(
        "Nesta fase do cliente 3D, estas páginas abrem no site, no seu navegador (entre com a mesma "
        "conta).",
        "Mudo"));
    lista = rolagem();
}

// Builds the built-in list with the same three keys that desenhar() reads from the server's list,
// so drawing needs no separate case for it.
Valor JanelaInformacoes::paginas_padrao() {
    Valor l = Valor::array();
    for (const Pagina& p : PADRAO) {
        l.push_back(Valor{
            {"id", std::string(p.id)}, {"nome", std::string(p.nome)}, {"caminho", std::string(p.caminho)}});
    }
    return l;
}

// Makes no request: it uses the pages in the reino already stored. With no HUD or data, or a list
// that is missing, of another type or empty, the built-in pages are drawn instead.
void JanelaInformacoes::ao_abrir() {
    const Valor* p = hud && hud->dados ? motor::membro(sub(hud->dados->reino, "site"), "paginas") : nullptr;
    desenhar(p && p->is_array() && !p->empty() ? *p : paginas_padrao());
}

void JanelaInformacoes::desenhar(const Valor& paginas) {
    if (!lista) return;
    U::limpar(lista);
    // The map holds bare pointers to the buttons just removed from the list, so it must be emptied
    // along with it.
    botoes.clear();
    if (!paginas.is_array()) return;
    for (const Valor& p : paginas) {
        const std::string id = ler_texto(p, "id");
        std::string caminho = ler_texto(p, "caminho");
        // A page without a path opens the root of the site.
        if (caminho.empty()) caminho = "/";
        auto* linha = lista->criar_filho<motor::CaixaHorizontal>("Pagina_" + id);
        linha->definir_separacao(SEPARACAO_PAGINA);
        auto nome = U::texto(ler_texto(p, "nome"), "", LARGURA_NOME_PAGINA);
        nome->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
        linha->adicionar_filho(std::move(nome));
        auto b = U::botao("Abrir no site", false, LARGURA_BOTAO_PAGINA);
        b->definir_nome("Abrir_" + id);
        b->definir_dica(caminho);
        auto* botao = linha->adicionar_filho(std::move(b));
        // The path is captured by value, because the loop variable is gone by the time the button
        // is pressed.
        botao->pressionado.conectar(this, [this, caminho] {
            if (hud) hud->abrir_no_site(caminho);
        });
        // If two pages share an id both rows are drawn and work, but the map keeps only the later
        // button.
        botoes[id] = botao;
    }
}

// --- guerreiros ---

JanelaGuerreiros::JanelaGuerreiros()
    : JanelaReinoBase("guerreiros", "Guerreiros dd Ididu", "abrir_guerreiros", Vetor2(520, 560)) {}

// Unlike _abrir_reino(), draws nothing from stored data: a list already on screen stays as it was
// until the answer arrives.
void JanelaGuerreiros::ao_abrir() {
    if (!hud || !hud->dados) return;
    if (!hud->dados->tem("guerreiros")) {
        estado->definir_texto("A lista de guerreiros ainda não existe neste servidor.");
        return;
    }
    iniciar(_ler());
}

// The waiting text is set before the request and replaced by either nothing or the error. On
// failure the previous list is kept.
motor::Tarefa<void> JanelaGuerreiros::_ler() {
    estado->definir_texto("Consultando d Ididu…");
    Envelope e = co_await hud->dados->carregar_guerreiros();
    estado->definir_texto(e.ok ? "" : mensagem_erro(e));
    if (e.ok) desenhar(hud->dados->guerreiros);
}

void JanelaGuerreiros::_pessoa(const Valor& p, const std::string& extra) {
    char base[200];
    // The level never shows below 1, so 0 or a missing one reads "Nv. 1". A long name is cut by
    // the buffer, but the pieces added later go into a string and are not.
    std::snprintf(base, sizeof base, "%s · Nv. %lld", ler_texto(p, "nome").c_str(),
                  static_cast<long long>(std::max<int64_t>(1, ler_inteiro(p, "nivel", 1))));
    std::string t = base;
    const Valor* vivo = motor::membro(p, "vivo");
    // Only an explicit false marks the afterlife; when the field is missing or of another type,
    // nothing is added.
    if (vivo && vivo->is_boolean() && !vivo->get<bool>()) t += " (no pós-vida)";
    if (!extra.empty()) t += " · " + extra;
    auto b = U::botao(t);
    b->definir_nome("Pessoa");
    b->definir_variacao_tipo("BotaoDiscreto");
    b->definir_alinhamento(motor::Alinhamento::INICIO);
    const std::string perfil = ler_texto(p, "perfil");
    // With a profile the entry is a link. Without one it stays a button, for the same look, but
    // disabled, and both font colours are set so that it does not appear greyed out.
    if (!perfil.empty()) {
        b->sobrepor_cor("cor_fonte", Tema::DOURADO_CLARO);
        b->definir_dica("Abrir o perfil no site");
        b->pressionado.conectar(this, [this, perfil] {
            if (hud) hud->abrir_no_site(perfil);
        });
    } else {
        b->definir_desabilitado(true);
        b->sobrepor_cor("cor_fonte", Tema::TEXTO);
        b->sobrepor_cor("cor_fonte_desabilitado", Tema::TEXTO);
    }
    lista->adicionar_filho(std::move(b));
}

void JanelaGuerreiros::desenhar(const Valor& g) {
    if (!lista) return;
    U::limpar(lista);
    // online refers into g or to an empty value, and grupos keeps pointers of the same kind. They
    // are used only within this call, while g is alive.
    const Valor& online = sub(g, "online");
    // The server's total may differ from the number of people listed, so it is preferred; without
    // it the list is counted, and three entries give "(3)".
    const int64_t total =
        ler_inteiro(g, "online_total", online.is_array() ? static_cast<int64_t>(online.size()) : 0);
    struct Grupo {
        std::string titulo;
        const Valor* pessoas;
        std::string_view vazio;
        bool com_extra;
    };
    const Grupo grupos[] = {
        {"• Online agora (" + std::to_string(total) + ")", &online, "Ninguém está nd ididu neste momento.",
         false},
        {"☀ Aventureiros de hoje", &sub(g, "hoje"), "Nenhum aventureiro passou por aqui hoje.", false},
        {"✦ Procurados dd Ididu", &sub(g, "procurados"), "Nenhum procurado no momento.", true},
    };
    for (const Grupo& gr : grupos) {
        lista->adicionar_filho(titulo_secao(gr.titulo));
        // An absent group and an empty one look the same: the title stays and its own sentence
        // explains that there is nobody.
        if (!gr.pessoas->is_array() || gr.pessoas->empty()) {
            lista->adicionar_filho(paragrafo(std::string(gr.vazio), "Mudo"));
            continue;
        }
        // com_extra is set only for the wanted, so theirs are the only entries that carry "texto"
        // after the name.
        for (const Valor& p : *gr.pessoas) _pessoa(p, gr.com_extra ? ler_texto(p, "texto") : "");
    }
    const Valor& regras = sub(g, "procurados_regras");
    if (regras.is_array() && !regras.empty()) {
        auto b = U::botao("Regras da caçada ▸");
        b->definir_nome("Regras");
        b->definir_variacao_tipo("BotaoDiscreto");
        auto* botao = lista->adicionar_filho(std::move(b));
        auto* coluna = lista->criar_filho<motor::CaixaVertical>("ListaRegras");
        // Each rule is itself a text and not an object, so it is read without a key.
        for (const Valor& r : regras) coluna->adicionar_filho(paragrafo("• " + ler_texto(r), "Mudo"));
        // Starts closed, in agreement with the ▸ on the button.
        coluna->esconder();
        // Button and column are siblings in lista and are cleared together at the next drawing.
        // The arrow is chosen after the toggle, so it reflects the new state: ▾ when open, ▸ when
        // closed.
        botao->pressionado.conectar(this, [botao, coluna] {
            coluna->definir_visivel(!coluna->visivel());
            botao->definir_texto(std::string("Regras da caçada ") + (coluna->visivel() ? "▾" : "▸"));
        });
    }
    if (const std::string nota = ler_texto(g, "nota"); !nota.empty())
        lista->adicionar_filho(paragrafo(nota, "Mudo"));
}

}  // namespace ididu
