// SobreposicaoNovoDia: montagem do cartão, preenchimento pelo registro do Novo Dia e as teclas que
// fecham o resumo.
#include "src/ui/novo_dia.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/tema.hpp"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace ididu {

namespace {

// Shows the summary of a new day as a modal card that is filled from a registro and closed by a
// button or a key. The constructor builds the fixed frame once, hidden; each call to mostrar
// stores the registro, rebuilds the scrolling column and only then makes the layer visible.
// Sections whose data is missing are left out, so a sparse registro gives a shorter card. Both
// ways of closing go through fechar, which emits fechado.
std::unique_ptr<motor::Rotulo> texto_nomeado(std::string nome, std::string t, std::string variacao,
                                             float largura, bool centrado = false) {
    auto r = U::texto(std::move(t), std::move(variacao), largura);
    r->definir_nome(std::move(nome));
    if (centrado) r->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    return r;
}

// O ícone numa célula quadrada do tamanho dele: o ponto da chave de fora, menor, fica centrado e os
// textos das linhas continuam alinhados.
std::unique_ptr<motor::ConteinerCentro> celula_icone(std::string_view chave, float tamanho) {
    auto c = std::make_unique<motor::ConteinerCentro>("Celula");
    c->definir_tamanho_minimo(motor::Vetor2(tamanho, tamanho));
    c->definir_flags_v(motor::TAMANHO_ENCOLHER_CENTRO);
    c->adicionar_filho(U::icone(chave, tamanho));
    return c;
}

// Barra da vida ou da energia quando o registro traz um dicionário; nada para o resto.
void barra_recurso(motor::CaixaHorizontal* linha, const motor::Valor& recurso, const char* nome,
                   const char* variacao) {
    // A missing resource arrives here as a null value and leaves the row without a bar.
    if (!recurso.is_object()) return;
    auto b = U::barra(SobreposicaoNovoDia::LARGURA_BARRA, variacao);
    b->definir_nome(nome);
    // Largura fixa: na linha dos recursos a barra não se estica.
    b->definir_flags_h(motor::TAMANHO_ENCOLHER_INICIO);
    b->definir_flags_v(motor::TAMANHO_ENCOLHER_CENTRO);
    auto* barra = linha->adicionar_filho(std::move(b));
    // Missing fields read as 0 of 1, which draws an empty bar and avoids a maximum of zero.
    U::preencher(barra, motor::ler_inteiro(recurso, "atual", 0), motor::ler_inteiro(recurso, "maxima", 1),
                 nome);
}

}  // namespace

SobreposicaoNovoDia::SobreposicaoNovoDia() : motor::CamadaCanvas("NovoDia", ORDEM) {
    definir_tema(Tema::criar());
    // Enquanto o resumo está na tela, nenhuma tecla desce às camadas de baixo (a caixa de conversa
    // coberta não pode escolher nem fechar por trás dele).
    definir_modal(true);
    _modal = U::modal(this, LARGURA_CARTAO, ESCURECER);
    U::Rolagem r = U::rolagem(ALTURA_ROLAGEM);
    // Keeps a plain pointer to the column before its area is moved into the card; the area goes on
    // owning it, so the pointer stays valid.
    _conteudo = r.coluna;
    _rolagem = _modal.coluna->adicionar_filho(std::move(r.area));
    auto botao = U::botao("Continuar", true, LARGURA_BOTAO);
    botao->definir_nome("Continuar");
    botao->definir_flags_h(motor::TAMANHO_ENCOLHER_CENTRO);
    _continuar = _modal.coluna->adicionar_filho(std::move(botao));
    _continuar->pressionado.conectar(this, [this] { fechar(); });
    esconder();
}

void SobreposicaoNovoDia::mostrar(const motor::Valor& registro) {
    // Anything but an object becomes an empty one, because the find and value calls in _preencher
    // need an object. The card then shows the default title and no data.
    _registro = registro.is_object() ? registro : motor::Valor::object();
    _preencher();
    definir_visivel(true);
}

void SobreposicaoNovoDia::fechar() {
    // Makes closing idempotent: fechado goes out once per showing, even if the button and a key
    // both ask. Hiding comes before the signal, so a listener may call mostrar again and the card
    // stays open.
    if (!visivel()) return;
    esconder();
    fechado.emitir();
}

void SobreposicaoNovoDia::_preencher() {
    // The column still holds the rows of the previous showing; without this they would pile up.
    U::limpar(_conteudo);
    const motor::Valor& reg = _registro;

    std::string titulo = motor::ler_texto(reg, "titulo");
    if (titulo.empty()) titulo = std::string(TITULO_PADRAO);
    _conteudo->adicionar_filho(texto_nomeado("Titulo", std::move(titulo), "Titulo", LARGURA_TEXTO, true));
    if (std::string sub = motor::ler_texto(reg, "subtitulo"); !sub.empty())
        _conteudo->adicionar_filho(
            texto_nomeado("Subtitulo", std::move(sub), "Subtitulo", LARGURA_TEXTO, true));

    for (const motor::Valor& item : motor::ler_lista(reg, "itens")) {
        auto* linha = _conteudo->criar_filho<motor::CaixaHorizontal>("Item");
        linha->definir_separacao(SEPARACAO_ITEM);
        linha->adicionar_filho(celula_icone(motor::ler_texto(item, "icone"), ICONE_ITEM));
        auto t = texto_nomeado("Texto", motor::ler_texto(item, "texto"), "", LARGURA_ITEM);
        t->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
        linha->adicionar_filho(std::move(t));
    }

    // Built loose and attached only if something goes in it. Leaving early destroys it together
    // with its children.
    auto recursos = std::make_unique<motor::CaixaHorizontal>("Recursos");
    recursos->definir_separacao(SEPARACAO_RECURSOS);
    // Tells absent from zero: a numeric 0 still shows "Turnos: 0", while a missing or non-numeric
    // value shows nothing.
    if (auto it = reg.find("turnos"); it != reg.end() && it->is_number()) {
        recursos->adicionar_filho(celula_icone("turns", ICONE_TURNOS));
        // Room to spare: the label takes 8 bytes, the longest 64-bit number 20, and the terminator
        // 1.
        char turnos[48];
        std::snprintf(turnos, sizeof turnos, "Turnos: %lld",
                      static_cast<long long>(motor::ler_inteiro(*it, 0)));
        recursos->adicionar_filho(texto_nomeado("Turnos", turnos, "Valor", 0));
    }
    barra_recurso(recursos.get(), reg.value("vida", motor::Valor()), "Vida", "");
    barra_recurso(recursos.get(), reg.value("energia", motor::Valor()), "Energia", "BarraEnergia");
    // Uma linha vazia só somaria um espaço à coluna.
    if (recursos->contar_filhos() > 0) _conteudo->adicionar_filho(std::move(recursos));

    if (const motor::Valor efeitos = motor::ler_lista(reg, "efeitos"); !efeitos.empty()) {
        _conteudo->adicionar_filho(
            texto_nomeado("TituloEfeitos", std::string(TITULO_EFEITOS), "Subtitulo", 0));
        auto* fluxo = _conteudo->criar_filho<motor::FluxoHorizontal>("Efeitos");
        fluxo->sobrepor_constante("separacao_h", SEPARACAO_CHIPS);
        fluxo->sobrepor_constante("separacao_v", SEPARACAO_CHIPS);
        for (const motor::Valor& efeito : efeitos) {
            std::string nome = motor::ler_texto(efeito, "nome");
            // The count is added only when positive: "Força" with 3 becomes "Força · 3 luta(s)",
            // and with 0 or no count it stays "Força".
            if (const long long lutas = motor::ler_inteiro(efeito, "lutas", 0); lutas > 0) {
                char sufixo[48];
                std::snprintf(sufixo, sizeof sufixo, " · %lld luta(s)", lutas);
                nome += sufixo;
            }
            fluxo->adicionar_filho(U::chip(std::move(nome), Tema::TEXTO, motor::ler_texto(efeito, "texto")));
        }
    }

    for (const motor::Valor& nota : motor::ler_lista(reg, "notas"))
        _conteudo->adicionar_filho(texto_nomeado("Nota", motor::ler_texto(nota), "Mudo", LARGURA_TEXTO));

    // A registro without this field counts as alive, so the cemetery note needs an explicit false.
    if (!motor::ler_bool(reg, "vivo", true))
        _conteudo->adicionar_filho(
            texto_nomeado("Cemiterio", std::string(NOTA_CEMITERIO), "Mudo", LARGURA_TEXTO));

    // Comes last so that the fitting works on the finished column, with all its rows in place.
    U::encaixar(_rolagem, _conteudo, MARGEM_ENCAIXE);
}

void SobreposicaoNovoDia::_entrada(motor::EventoEntrada& evento) {
    if (!visivel()) return;
    auto* tecla = dynamic_cast<motor::EventoTecla*>(&evento);
    // Ignores releases and key repeats, so a key held down since before the card opened does not
    // dismiss it.
    if (!tecla || !tecla->pressionado || tecla->eco) return;
    switch (tecla->fisica) {
        case motor::Tecla::ENTER:
        case motor::Tecla::KP_ENTER:
        case motor::Tecla::ESC:
        case motor::Tecla::E:
            // Marked before closing, because fechar runs the listeners of fechado and the key must
            // already count as used by then.
            evento.tratado = true;
            fechar();
            break;
        default:
            break;
    }
}

}  // namespace ididu
