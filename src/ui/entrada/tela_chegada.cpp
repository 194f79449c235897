// TelaChegada: faixas, coluna de baixo e a revelação em sequência.
#include "src/ui/entrada/tela_chegada.hpp"

#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/entrada/pecas.hpp"

namespace ididu {

namespace {

// Shows the arrival in a city between two dark bars, with a column of text packed towards the
// bottom. definir fills in the texts, revelar fades the three labels in one after another, and
// liberar brings in the button that emits "entrar_na_cidade". The labels start at alpha 0, so they
// cannot be seen until revelar runs, and revelar does nothing until the screen is in the tree.
constexpr float ALTURA_FAIXA = 70;
const motor::Cor CONTORNO(0.02f, 0.03f, 0.03f, 1);
const motor::Cor INVISIVEL(1, 1, 1, 0);

motor::Rotulo* linha(motor::CaixaVertical* col, const char* nome, std::string t, const char* variacao,
                     int tamanho) {
    auto* r = col->criar_filho<motor::Rotulo>(nome, std::move(t));
    r->definir_variacao_tipo(variacao);
    r->sobrepor_tamanho_fonte("tamanho_fonte", tamanho);
    r->sobrepor_cor("cor_contorno", CONTORNO);
    r->sobrepor_constante("tamanho_contorno", 5);
    r->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    r->definir_flags_h(motor::TAMANHO_ENCOLHER_CENTRO);
    // Transparent rather than hidden, because revelar animates this alpha and never calls mostrar
    // on the labels.
    r->definir_modular(INVISIVEL);
    return r;
}

}  // namespace

TelaChegada::TelaChegada() : TelaBase("TelaChegada") {
    volta_com_esc = false;
    for (bool topo : {true, false}) {
        auto* f =
            criar_filho<motor::RetanguloCor>(topo ? "FaixaTopo" : "FaixaBaixo", motor::Cor(0, 0, 0, 0.92f));
        f->definir_predefinicao(topo ? motor::Predefinicao::TOPO_LARGO : motor::Predefinicao::BAIXO_LARGO);
        // Each bar is anchored to its own screen edge and only the inner side moves: 70 down for
        // the top one, 70 up for the bottom one.
        f->definir_deslocamento(topo ? motor::Lado::BAIXO : motor::Lado::TOPO,
                                topo ? ALTURA_FAIXA : -ALTURA_FAIXA);
        f->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    }
    auto* col = criar_filho<motor::CaixaVertical>("Coluna");
    col->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    // Keeps the column clear of both bars, with 24 more below. On a 720-high screen it runs from
    // 70 to 626, and FIM leaves the spare room at the top.
    col->definir_deslocamentos(0, ALTURA_FAIXA, 0, -ALTURA_FAIXA - 24);
    col->definir_alinhamento(motor::Alinhamento::FIM);
    col->definir_separacao(10);
    col->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    titulo = linha(col, "TituloCidade", "Radazuzor", "TituloGrande", 64);
    lema = linha(col, "Lema", "o pântano dos caçadores", "Subtitulo", 22);
    texto = linha(col, "TextoChegada", "", "Fala", 18);
    texto->definir_quebra(true);
    // linha makes the label shrink to its own size, so this minimum is what gives the wrapped
    // lines their width.
    texto->definir_tamanho_minimo(motor::Vetor2(760, 0));
    estado = col->adicionar_filho(Pecas::estado());
    estado->definir_tamanho_minimo(motor::Vetor2(760, 0));
    estado->definir_flags_h(motor::TAMANHO_ENCOLHER_CENTRO);
    botao = col->adicionar_filho(Pecas::botao("Entrar em Radazuzor", true, 48));
    botao->definir_nome("EntrarNaCidade");
    botao->definir_tamanho_minimo(motor::Vetor2(300, 48));
    botao->definir_flags_h(motor::TAMANHO_ENCOLHER_CENTRO);
    botao->sobrepor_tamanho_fonte("tamanho_fonte", 19);
    // While the button is hidden, primeiro_foco returns null and focar has no effect; liberar ends
    // that state.
    botao->esconder();
    botao->pressionado.conectar(this, [this] { pedir("entrar_na_cidade"); });
}

void TelaChegada::definir(const std::string& nome_personagem, const std::string& cidade,
                          const std::string& l) {
    titulo->definir_texto(cidade);
    lema->definir_texto(l);
    // An empty name still gives a full sentence: "Você chega à sua cidade natal."
    const std::string nome = nome_personagem.empty() ? "Você" : nome_personagem;
    texto->definir_texto(nome + " chega à sua cidade natal. Os caçadores de " + cidade +
                         " não perguntam de onde você veio: perguntam o que você vai trazer da Floresta.");
}

void TelaChegada::revelar(double depois_de) {
    if (!dentro_da_arvore()) return;
    // Stops an earlier reveal that is still running, or two animations would write the same
    // alphas. The reference is weak because a finished one may already be gone.
    if (auto* r = _revelacao.obter()) r->matar();
    motor::Interpolacao* r = criar_interpolacao();
    _revelacao = r;
    if (depois_de > 0) r->intervalo(depois_de);
    // The steps add up to 3.6 seconds, so with depois_de at 0.5 the last label is complete after
    // 4.1.
    struct Passo {
        motor::Rotulo* rotulo;
        double duracao;
    } passos[] = {{titulo, 1.4}, {lema, 1.0}, {texto, 1.2}};
    for (const Passo& p : passos) {
        // If the label dies midway, the getter returns the end value 1.0 and the setter does
        // nothing, so no dead pointer is touched.
        motor::Fraco<motor::Rotulo> alvo(p.rotulo);
        // Parte do que já está na tela: revelar de novo não apaga o que aparece.
        r->propriedade_atual<float>([alvo] { return alvo.obter() ? alvo.obter()->modular().a : 1.0f; },
                                    [alvo](float a) {
                                        if (auto* c = alvo.obter())
                                            c->definir_modular(motor::Cor(1, 1, 1, a));
                                    },
                                    1.0f, p.duracao);
    }
}

void TelaChegada::liberar() {
    // Showing comes before focar, which asks primeiro_foco at once and would get null for a hidden
    // button. Enabling it also undoes an earlier ocupar(true).
    botao->mostrar();
    botao->definir_desabilitado(false);
    focar();
}

void TelaChegada::mensagem(const std::string& t, bool erro) {
    Pecas::definir_estado(estado, t, erro);
}

motor::Controle* TelaChegada::primeiro_foco() {
    return botao->visivel() ? botao : nullptr;
}

}  // namespace ididu
