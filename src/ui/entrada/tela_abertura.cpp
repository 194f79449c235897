// TelaAbertura: vinheta, coluna centrada e o menu.
#include "src/ui/entrada/tela_abertura.hpp"

#include "motor/render/lista_desenho_2d.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/desenho_2d.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/entrada/pecas.hpp"
#include "src/ui/tema.hpp"

#include <array>

namespace ididu {

namespace {

// Builds the title screen as a darkening vignette plus one centred column holding the emblem, the
// title, the menu and two muted lines. The menu buttons carry out nothing themselves: each passes
// an action name to pedir, which emits it on the base class's pediu signal. The constructor also
// fills entrar, aviso_som and rodape, which the tree owns and which definir_rodape and
// primeiro_foco then use directly.
constexpr float LARGURA_MENU = 320;
constexpr motor::Cor CONTORNO_ESCURO = motor::Cor::de_rgba8(0x050a08ff);

// Escurece de baixo para cima: transparente a um quarto da altura, 0,82 na borda de baixo.
void desenhar_vinheta(motor::Controle& c, motor::Desenho2D& d) {
    // The size is read on each draw, so the gradient follows a resized window. At a height of 800,
    // y0 is 200 and the dark part spans 200 to 800.
    const motor::Vetor2 t = c.tamanho();
    const uint32_t claro = motor::Cor(0, 0, 0, 0).para_rgba8();
    const uint32_t escuro = motor::Cor(0.01f, 0.02f, 0.02f, 0.82f).para_rgba8();
    const float y0 = t.y * 0.25f;
    // Corners run clockwise from the top left, the upper pair clear and the lower pair dark. The
    // texture coordinates stay 0 because no texture is passed below.
    std::array<motor::Vertice2D, 4> v = {{
        {0, y0, 0, 0, claro},
        {t.x, y0, 0, 0, claro},
        {t.x, t.y, 0, 0, escuro},
        {0, t.y, 0, 0, escuro},
    }};
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal from top left to bottom right and so fill
    // the rectangle.
    const std::array<uint32_t, 6> i = {0, 1, 2, 0, 2, 3};
    d.triangulos(nullptr, v, i);
}

void contorno(motor::Rotulo* r, int tamanho) {
    r->sobrepor_cor("cor_contorno", CONTORNO_ESCURO);
    r->sobrepor_constante("tamanho_contorno", tamanho);
}

}  // namespace

TelaAbertura::TelaAbertura(bool com_sair) : TelaBase("TelaAbertura") {
    // With this off, the base _entrada returns before it looks at the event, so Esc is neither
    // marked as handled nor turned into "voltar".
    volta_com_esc = false;
    auto* vinheta = criar_filho<motor::Controle>("Vinheta");
    vinheta->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    vinheta->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    vinheta->definir_ao_desenhar(desenhar_vinheta);

    auto coluna = std::make_unique<motor::CaixaVertical>("Coluna");
    coluna->definir_separacao(10);
    // Taken before the move: the centre container then owns the column and the unique_ptr is
    // empty, so col is the way to keep filling it.
    auto* col = coluna.get();
    adicionar_filho(Pecas::centro(std::move(coluna)));

    auto* emblema = col->adicionar_filho(Pecas::emblema(96));
    emblema->definir_modular(motor::Cor(1, 1, 1, 0.9f));

    auto* titulo = col->criar_filho<motor::Rotulo>("Titulo", std::string(TITULO));
    titulo->definir_variacao_tipo("TituloGrande");
    titulo->sobrepor_tamanho_fonte("tamanho_fonte", 56);
    titulo->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    contorno(titulo, 6);
    auto* sub = col->criar_filho<motor::Rotulo>("Subtitulo", std::string(SUBTITULO));
    sub->definir_variacao_tipo("Subtitulo");
    sub->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    contorno(sub, 4);

    auto* menu = col->criar_filho<motor::CaixaVertical>("Menu");
    menu->definir_tamanho_minimo(motor::Vetor2(LARGURA_MENU, 0));
    menu->definir_flags_h(motor::TAMANHO_ENCOLHER_CENTRO);
    menu->definir_separacao(10);
    entrar = menu->adicionar_filho(Pecas::botao("Entrar", true, 50));
    entrar->definir_nome("Entrar");
    entrar->sobrepor_tamanho_fonte("tamanho_fonte", 20);
    entrar->pressionado.conectar(this, [this] { pedir("entrar"); });
    auto* criar = menu->adicionar_filho(Pecas::botao("Criar conta", false, 46));
    criar->definir_nome("CriarConta");
    criar->pressionado.conectar(this, [this] { pedir("cadastro"); });
    // Both buttons of this row expand, so they share its width. When com_sair is false, Opções is
    // alone and takes all of it.
    auto* linha = menu->criar_filho<motor::CaixaHorizontal>("Linha");
    linha->definir_separacao(10);
    auto* opcoes = linha->adicionar_filho(Pecas::botao("Opções", false, 40));
    opcoes->definir_nome("Opcoes");
    opcoes->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    opcoes->pressionado.conectar(this, [this] { pedir("opcoes"); });
    if (com_sair) {
        auto* sair = linha->adicionar_filho(Pecas::botao("Sair", false, 40));
        sair->definir_nome("Sair");
        sair->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
        sair->pressionado.conectar(this, [this] { pedir("sair"); });
    }

    aviso_som = col->adicionar_filho(Pecas::paragrafo(std::string(DICA_SOM), "Mudo", 14));
    aviso_som->definir_nome("AvisoSom");
    aviso_som->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    // Starts hidden, and nothing in this class shows it; the pointer is public so that the owner
    // of the screen can.
    aviso_som->esconder();
    rodape = col->adicionar_filho(Pecas::paragrafo("", "Mudo", 13));
    rodape->definir_nome("Rodape");
    rodape->definir_alinhamento_h(motor::Alinhamento::CENTRO);
}

void TelaAbertura::definir_rodape(const std::string& texto) {
    rodape->definir_texto(texto);
}

motor::Controle* TelaAbertura::primeiro_foco() {
    return entrar;
}

}  // namespace ididu
