// Pecas: as peças montadas sobre o tema; o quadro de erro do campo vem de Tema::caixa.
#include "src/ui/entrada/pecas.hpp"

#include "motor/imagem/svg.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/estilo_caixa.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/tema.hpp"

#include <map>

namespace ididu {

namespace {

constexpr float LARGURA_MIN_PARAGRAFO = 120;
constexpr float ALTURA_MIN_CAMPO = 40;
constexpr float ALTURA_DISCRETO = 36;
constexpr int TAMANHO_ERRO = 14;
// The alpha of 1 is a placeholder: veu replaces it with the value its caller asks for.
const motor::Cor COR_VEU(0.02f, 0.04f, 0.035f, 1.0f);
const motor::Cor FUNDO_CAMPO_ERRO = motor::Cor::de_rgba8(0x0f1d18ff);

}  // namespace

// The caller receives ownership of the card and a plain pointer to its column. That pointer stays
// valid after the card is moved into the tree, and until the card is destroyed. A minimum height
// of 0 lets the content decide how tall it is.
Pecas::Cartao Pecas::cartao(float largura, int separacao) {
    Cartao c;
    c.cartao = std::make_unique<motor::ConteinerPainel>("Cartao");
    c.cartao->definir_tamanho_minimo(motor::Vetor2(largura, 0));
    c.cartao->definir_flags_h(motor::TAMANHO_ENCOLHER_CENTRO);
    c.cartao->definir_flags_v(motor::TAMANHO_ENCOLHER_CENTRO);
    c.coluna = c.cartao->criar_filho<motor::CaixaVertical>("Coluna");
    c.coluna->definir_separacao(separacao);
    return c;
}

std::unique_ptr<motor::Rotulo> Pecas::titulo(std::string texto, int tamanho) {
    auto r = std::make_unique<motor::Rotulo>("Titulo", std::move(texto));
    r->definir_variacao_tipo("Titulo");
    r->sobrepor_tamanho_fonte("tamanho_fonte", tamanho);
    r->definir_quebra(true);
    return r;
}

std::unique_ptr<motor::Rotulo> Pecas::paragrafo(std::string texto, std::string variacao, int tamanho) {
    auto r = std::make_unique<motor::Rotulo>("Paragrafo", std::move(texto));
    // An empty variation or a size of 0 or less leaves the theme's own choice in place.
    if (!variacao.empty()) r->definir_variacao_tipo(std::move(variacao));
    if (tamanho > 0) r->sobrepor_tamanho_fonte("tamanho_fonte", tamanho);
    r->definir_quebra(true);
    // Wrapped text can be squeezed very narrow by a container; this floor keeps it from becoming a
    // column of a few letters.
    r->definir_tamanho_minimo(motor::Vetor2(LARGURA_MIN_PARAGRAFO, 0));
    return r;
}

Pecas::Campo Pecas::campo(std::string rotulo, std::string dica, bool secreto, int maximo, std::string nome) {
    Campo c;
    // The name distinguishes fields on the same screen: "email" gives "Campo_email" and
    // "Edit_email". The error label keeps the fixed name "Erro", because mostrar_erro looks it up
    // by that name.
    c.caixa = std::make_unique<motor::CaixaVertical>(nome.empty() ? "Campo" : "Campo_" + nome);
    c.caixa->definir_separacao(3);
    c.rotulo = c.caixa->criar_filho<motor::Rotulo>("Rotulo", std::move(rotulo));
    c.rotulo->definir_variacao_tipo("Mudo");
    c.edit = c.caixa->criar_filho<motor::CampoTexto>(nome.empty() ? "Edit" : "Edit_" + nome);
    c.edit->definir_placeholder(std::move(dica));
    c.edit->definir_secreto(secreto);
    c.edit->definir_maximo_caracteres(maximo);
    c.edit->definir_tamanho_minimo(motor::Vetor2(0, ALTURA_MIN_CAMPO));
    c.edit->definir_modo_foco(motor::ModoFoco::TODOS);
    c.erro = c.caixa->criar_filho<motor::Rotulo>("Erro");
    c.erro->definir_variacao_tipo("Erro");
    c.erro->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_ERRO);
    c.erro->definir_quebra(true);
    // Starts hidden, so a valid field shows no empty error line.
    c.erro->esconder();
    return c;
}

void Pecas::mostrar_erro(motor::Controle* caixa_campo, const std::string& texto) {
    if (!caixa_campo) return;
    auto* erro = caixa_campo->obter_no_como<motor::Rotulo>("Erro");
    motor::CampoTexto* edit = nullptr;
    // The edit is found by type because its name changes from field to field. If a box held
    // several, the last one would be used.
    for (motor::No* f : caixa_campo->filhos())
        if (auto* e = dynamic_cast<motor::CampoTexto*>(f)) edit = e;
    if (erro) {
        erro->definir_texto(texto);
        erro->definir_visivel(!texto.empty());
    }
    if (!edit) return;
    // An empty text means no error: removing the overrides brings back the theme's frames. Both
    // states are changed together, otherwise the error frame would appear or vanish as the field
    // gains or loses focus.
    if (texto.empty()) {
        edit->remover_sobreposicao_estilo("normal");
        edit->remover_sobreposicao_estilo("foco");
    } else {
        auto quadro = Tema::caixa(FUNDO_CAMPO_ERRO, Tema::ERRO, 2, 6, 12);
        edit->sobrepor_estilo("normal", quadro);
        edit->sobrepor_estilo("foco", quadro);
    }
}

void Pecas::mostrar_erro(const Campo& campo, const std::string& texto) {
    // Reaches the box through the label's parent, because campo.caixa is null once its ownership
    // has been moved into the tree, while the plain pointer to the label still works.
    mostrar_erro(campo.erro ? dynamic_cast<motor::Controle*>(campo.erro->pai()) : nullptr, texto);
}

std::unique_ptr<motor::Botao> Pecas::botao(std::string rotulo, bool principal, float altura) {
    auto b = std::make_unique<motor::Botao>("Botao", std::move(rotulo));
    b->definir_tamanho_minimo(motor::Vetor2(0, altura));
    if (principal) b->definir_variacao_tipo("BotaoPrincipal");
    b->definir_modo_foco(motor::ModoFoco::TODOS);
    return b;
}

std::unique_ptr<motor::Botao> Pecas::discreto(std::string rotulo) {
    auto b = std::make_unique<motor::Botao>("Discreto", std::move(rotulo));
    b->definir_variacao_tipo("BotaoDiscreto");
    b->definir_modo_foco(motor::ModoFoco::TODOS);
    b->definir_tamanho_minimo(motor::Vetor2(0, ALTURA_DISCRETO));
    return b;
}

std::unique_ptr<motor::Rotulo> Pecas::estado() {
    auto r = std::make_unique<motor::Rotulo>("Estado");
    r->definir_quebra(true);
    r->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    // Hidden until definir_estado gives it text.
    r->esconder();
    return r;
}

void Pecas::definir_estado(motor::Rotulo* linha, const std::string& texto, bool erro) {
    if (!linha) return;
    linha->definir_texto(texto);
    // The colour is set on every call, so a normal message after an error does not stay in the
    // error colour. An empty text hides the line.
    linha->sobrepor_cor("cor_fonte", erro ? Tema::ERRO : Tema::MUDO);
    linha->definir_visivel(!texto.empty());
}

std::unique_ptr<motor::ConteinerCentro> Pecas::centro(std::unique_ptr<motor::Controle> filho) {
    auto c = std::make_unique<motor::ConteinerCentro>("Centro");
    c->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    // The container fills its parent only to centre the child, so it lets the mouse through around
    // it. A null child gives an empty container.
    c->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    if (filho) c->adicionar_filho(std::move(filho));
    return c;
}

std::unique_ptr<motor::RetanguloCor> Pecas::veu(float alfa) {
    auto v = std::make_unique<motor::RetanguloCor>("Veu", COR_VEU.com_alfa(alfa));
    v->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    // The veil only darkens what is behind it; covering the full area, it would otherwise catch
    // clicks.
    v->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    return v;
}

std::unique_ptr<motor::RetanguloTextura> Pecas::emblema(int lado) {
    // Uma rasterização por tamanho para a vida do programa: o emblema aparece em várias telas.
    static std::map<int, std::shared_ptr<motor::Textura>> feitos;
    auto r = std::make_unique<motor::RetanguloTextura>("Emblema");
    r->definir_tamanho_minimo(motor::Vetor2(static_cast<float>(lado), static_cast<float>(lado)));
    r->definir_modo(motor::ModoEsticar::MANTER_ASPECTO_CENTRADO);
    // The layout follows the minimum size set above and not the texture's own, so the emblem keeps
    // its place even without an image.
    r->definir_ignorar_tamanho(true);
    r->definir_flags_h(motor::TAMANHO_ENCOLHER_CENTRO);
    // A reference into the map, so filling it also fills the cache. Two calls with 96 rasterize
    // once, and a call with 128 adds another entry. A failed rasterization leaves the entry null:
    // this emblem has no texture, and the next call for that size tries again.
    auto& tex = feitos[lado];
    if (!tex) {
        if (auto img = motor::rasterizar_svg_arquivo(Tema::caminho_recurso("assets/icone.svg"), lado, lado))
            tex = motor::Textura::de_imagem(std::move(*img));
    }
    r->definir_textura(tex);
    return r;
}

}  // namespace ididu
