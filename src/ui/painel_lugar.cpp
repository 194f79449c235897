// PainelLugar: montagem do cartão, os dois conteúdos (em breve e saída) e o Esc.
#include "src/ui/painel_lugar.hpp"

#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/logica/atalhos.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

namespace ididu {

namespace {

// Builds one modal card that serves two contents and reports what the player picks. The
// constructor creates the labels and buttons a single time and keeps pointers to those that
// change. mostrar and confirmar_saida then rewrite the texts together with _acao before making the
// card visible. The main button emits whatever _acao holds at that moment, while the Fechar button
// and the Esc shortcut both end in fechar_painel.
std::unique_ptr<motor::Rotulo> linha(const char* nome, const std::string& variacao, float largura) {
    auto r = U::texto("", variacao, largura);
    r->definir_nome(nome);
    return r;
}

}  // namespace

// Labels start empty and the card starts hidden, so one of the two filling methods has to run
// before there is anything to read. The closing esconder() is called directly, so no fechado goes
// out here.
PainelLugar::PainelLugar() : motor::CamadaCanvas("PainelLugar", ORDEM) {
    definir_tema(Tema::criar());
    U::Modal m = U::modal(this, LARGURA, ESCURECER);
    _titulo = m.coluna->adicionar_filho(linha("Titulo", "Titulo", LARGURA_TEXTO));
    _selo = m.coluna->adicionar_filho(linha("Selo", "Valor", 0));
    _atendente = m.coluna->adicionar_filho(linha("Atendente", "", LARGURA_TEXTO));
    _menu = m.coluna->adicionar_filho(linha("Menu", "Mudo", LARGURA_TEXTO));
    _site = m.coluna->adicionar_filho(linha("Site", "", LARGURA_TEXTO));
    auto* botoes = m.coluna->criar_filho<motor::CaixaHorizontal>("Botoes");
    botoes->definir_separacao(10);
    botoes->definir_alinhamento(motor::Alinhamento::FIM);
    auto principal = U::botao("", true, 200);
    principal->definir_nome("Principal");
    // The move hands the button to the row; from here on only the returned pointer reaches it,
    // which is why the name is set beforehand.
    _principal = botoes->adicionar_filho(std::move(principal));
    auto fechar = U::botao("Fechar (Esc)", false, 150);
    fechar->definir_nome("Fechar");
    auto* f = botoes->adicionar_filho(std::move(fechar));
    // Choosing does not hide the card: whoever listens to escolheu must call fechar_painel if it
    // should go away.
    _principal->pressionado.conectar(this, [this] {
        // Cópia: quem ouve pode mostrar outro lugar no meio.
        const std::string a = _acao;
        escolheu.emitir(a);
    });
    f->pressionado.conectar(this, [this] { fechar_painel(); });
    esconder();
}

// With nome "Ana" and papel "guarda" the result is "Ana · guarda."; with the name alone it is
// "Ana.". An empty atendente gives "", which also wipes the line left by an earlier record.
std::string PainelLugar::linha_atendente(const Valor& registro) {
    const Valor a = motor::ler_dic(registro, "atendente");
    if (a.empty()) return "";
    const std::string nome = motor::ler_texto(a, "nome");
    const std::string papel = motor::ler_texto(a, "papel");
    if (nome.empty()) return papel + " (o site não dá nome a este atendente).";
    if (!papel.empty()) return nome + " · " + papel + ".";
    return nome + ".";
}

void PainelLugar::mostrar(const Valor& registro) {
    // Anything that is not an object becomes an empty one, so the reads below always work on an
    // object.
    lugar = registro.is_object() ? registro : Valor::object();
    _acao = "site";
    const std::string nome = motor::ler_texto(lugar, "nome");
    const std::string parte = motor::ler_texto(lugar, "parte");
    std::string menu = motor::ler_texto(lugar, "nome_menu");
    if (menu.empty()) menu = nome;
    _titulo->definir_texto(nome);
    _selo->definir_texto(parte.empty() ? "Em breve no 3D" : "Em breve no 3D · Parte " + parte);
    // Needed because confirmar_saida hides this same label and the card is reused.
    _selo->mostrar();
    _atendente->definir_texto(linha_atendente(lugar));
    _menu->definir_texto("No site: menu da cidade, seção \"" + motor::ler_texto(lugar, "secao") + "\" → \"" +
                         menu + "\".");
    _site->definir_texto("O que faz no site: " + motor::ler_texto(lugar, "site"));
    _principal->definir_texto("Abrir no site");
    definir_visivel(true);
}

void PainelLugar::confirmar_saida(const Valor& registro) {
    lugar = registro.is_object() ? registro : Valor::object();
    // Changes along with the button text below; if the two drifted apart, the button would
    // announce one action and emit the other.
    _acao = "sair";
    _titulo->definir_texto("Saída dd ididu · Sair para os campos");
    _selo->esconder();
    _atendente->definir_texto(linha_atendente(lugar));
    _menu->definir_texto(
        "Sair encerra a sessão do cliente 3D. O jogo pelo site continua como estava (não desloga o site).");
    _site->definir_texto("Para voltar, entre de novo com a sua conta.");
    _principal->definir_texto("Sair para os campos");
    definir_visivel(true);
}

void PainelLugar::fechar_painel() {
    // A second call while hidden emits nothing, so each closing gives a single fechado.
    if (!visivel()) return;
    // Hidden before the signal, so a listener already sees aberto() as false and may show the card
    // again without it being hidden afterwards.
    esconder();
    fechado.emitir();
}

void PainelLugar::_entrada(motor::EventoEntrada& evento) {
    // While hidden, the event passes on unmarked.
    if (!aberto() || !Atalhos::evento_eh(evento, "fechar_painel")) return;
    evento.tratado = true;
    fechar_painel();
}

}  // namespace ididu
