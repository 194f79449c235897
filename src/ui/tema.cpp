// Tema: fontes com reserva, caixas, o tema único e o formato de ouro. Ver tema.hpp.
#include "src/ui/tema.hpp"

#include "motor/texto/face.hpp"
#include "motor/texto/fonte.hpp"
#include "motor/ui/estilo_caixa.hpp"
#include "motor/ui/tema.hpp"

#include <cmath>
#include <cstdlib>

namespace ididu {

namespace {

using motor::Cor;

// Tipos do motor cujo texto tem a cor de corpo.
constexpr std::array<const char*, 6> TIPOS_COM_TEXTO = {"Rotulo",      "Botao",       "CampoTexto",
                                                        "CaixaMarcar", "CaixaNumero", "ConteinerAbas"};

// Assembles the one theme that the interface shares, finds its fonts and writes gold amounts with
// thousands separators. Tema::criar calls montar a single time, which sets the default font, then
// styles the engine's base types and then the named variations built on them. Fonts go from
// fonte_texto or fonte_titulo through variacao and fonte_base down to caminho_recurso, and a
// failed load travels back as null, to be skipped by whoever sets the font. The ouro overloads
// stand apart from the theme: the double one cuts and clamps, then hands over to the integer one,
// which does the grouping.
std::shared_ptr<const motor::Fonte> variacao(std::string_view arquivo, int peso) {
    auto face = Tema::fonte_base(std::string(arquivo));
    // Sem o arquivo da face, o texto ainda aparece na face de reserva (sem o desenho próprio).
    if (!face) face = Tema::fonte_base(std::string(Tema::FONTE_RESERVA));
    if (!face) return nullptr;
    return std::make_shared<const motor::Fonte>(std::move(face), peso);
}

// A null font leaves the type without an entry of its own instead of storing an empty one.
void definir_fonte(motor::Tema& t, std::string_view tipo, std::shared_ptr<const motor::Fonte> f) {
    if (f) t.definir_fonte(tipo, "fonte", std::move(f));
}

// Tipos base que o tema estiliza.
void estilizar_tipos_base(motor::Tema& t) {
    for (const char* tipo : TIPOS_COM_TEXTO) t.definir_cor(tipo, "cor_fonte", Tema::TEXTO);
    t.definir_cor("TextoRico", "cor_fonte", Tema::TEXTO);
    t.definir_cor("TextoRico", "cor_fonte_padrao", Tema::TEXTO);

    t.definir_cor("CampoTexto", "cor_placeholder", Tema::MUDO);
    t.definir_cor("CampoTexto", "cor_cursor", Tema::DOURADO_CLARO);
    t.definir_cor("CampoTexto", "cor_selecao", Tema::DOURADO.com_alfa(0.35f));
    const Cor campo = Cor::hex("0f1d18");
    // The three field states share the same fill, radius and margin, so only the border tells them
    // apart.
    t.definir_estilo("CampoTexto", "normal", Tema::caixa(campo, Tema::DOURADO.com_alfa(0.45f), 1, 6, 12));
    t.definir_estilo("CampoTexto", "foco", Tema::caixa(campo, Tema::DOURADO_CLARO, 2, 6, 12));
    t.definir_estilo("CampoTexto", "somente_leitura",
                     Tema::caixa(campo, Tema::MUDO.com_alfa(0.3f), 1, 6, 12));

    t.definir_estilo("ConteinerPainel", "painel",
                     Tema::caixa(Tema::PAINEL.com_alfa(0.94f), Tema::DOURADO.com_alfa(0.55f), 1, 10, 18));

    t.definir_estilo("Botao", "normal", Tema::caixa(Cor::hex("2b3f2f"), Tema::DOURADO, 1, 7, 14));
    t.definir_estilo("Botao", "hover", Tema::caixa(Cor::hex("3b5540"), Tema::DOURADO_CLARO, 2, 7, 14));
    // Focus repeats the hover look, so a button reached by keyboard stands out just like one under
    // the pointer. Change both together to keep that.
    t.definir_estilo("Botao", "foco", Tema::caixa(Cor::hex("3b5540"), Tema::DOURADO_CLARO, 2, 7, 14));
    t.definir_estilo("Botao", "pressionado", Tema::caixa(Cor::hex("1b2b20"), Tema::DOURADO_CLARO, 2, 7, 14));
    t.definir_estilo("Botao", "desabilitado",
                     Tema::caixa(Cor::hex("1a241e"), Tema::MUDO.com_alfa(0.25f), 1, 7, 14));
    for (const char* n : {"cor_fonte_hover", "cor_fonte_pressionado", "cor_fonte_foco"})
        t.definir_cor("Botao", n, Tema::DOURADO_CLARO);
    t.definir_cor("Botao", "cor_fonte_desabilitado", Tema::MUDO.com_alfa(0.55f));

    t.definir_estilo("ConteinerAbas", "painel",
                     Tema::caixa(motor::TRANSPARENTE, motor::TRANSPARENTE, 0, 0, 4));
    t.definir_estilo("ConteinerAbas", "aba_selecionada",
                     Tema::caixa(Cor::hex("2b3f2f"), Tema::DOURADO, 1, 6, 14));
    t.definir_estilo("ConteinerAbas", "aba_nao_selecionada",
                     Tema::caixa(Cor::hex("16261f"), Tema::DOURADO.com_alfa(0.25f), 1, 6, 14));
    t.definir_estilo("ConteinerAbas", "aba_hover",
                     Tema::caixa(Cor::hex("2b3f2f"), Tema::DOURADO_CLARO, 1, 6, 14));
    t.definir_cor("ConteinerAbas", "cor_fonte_selecionada", Tema::DOURADO_CLARO);
    t.definir_cor("ConteinerAbas", "cor_fonte_nao_selecionada", Tema::MUDO);
    t.definir_cor("ConteinerAbas", "cor_fonte_hover", Tema::TEXTO);

    t.definir_estilo("BarraProgresso", "fundo",
                     Tema::caixa(Cor::hex("0a120f"), Tema::DOURADO.com_alfa(0.25f), 1, 4, 0));
    t.definir_estilo("BarraProgresso", "preenchimento",
                     Tema::caixa(Tema::VIDA, motor::TRANSPARENTE, 0, 4, 0));
    // A barra do motor não escreve texto; os valores ficam para quem desenha um texto com o tipo dela.
    t.definir_tamanho_fonte("BarraProgresso", "tamanho_fonte", 13);
    t.definir_cor("BarraProgresso", "cor_fonte", Tema::TEXTO);
    t.definir_cor("BarraProgresso", "cor_contorno", motor::PRETO);
    t.definir_constante("BarraProgresso", "tamanho_contorno", 3);
}

void painel(motor::Tema& t, const char* nome, std::shared_ptr<motor::EstiloCaixaPlana> caixa) {
    t.definir_variacao(nome, "ConteinerPainel");
    t.definir_estilo(nome, "painel", std::move(caixa));
}

// Size 0 and a null font mean "do not set": "Erro" gets only a colour of its own, while "Mudo"
// gets colour and size.
void rotulo(motor::Tema& t, const char* nome, const Cor& cor, int tamanho = 0,
            std::shared_ptr<const motor::Fonte> fonte = nullptr) {
    t.definir_variacao(nome, "Rotulo");
    t.definir_cor(nome, "cor_fonte", cor);
    if (tamanho > 0) t.definir_tamanho_fonte(nome, "tamanho_fonte", tamanho);
    definir_fonte(t, nome, std::move(fonte));
}

void definir_variacoes(motor::Tema& t) {
    painel(t, "PainelHud",
           Tema::caixa(Tema::FUNDO.com_alfa(0.78f), Tema::DOURADO.com_alfa(0.35f), 1, 10, 12));
    painel(t, "Chip",
           Tema::caixa(Tema::PAINEL_CLARO.com_alfa(0.95f), Tema::DOURADO.com_alfa(0.45f), 1, 12, 8));
    painel(t, "Aviso", Tema::caixa(Cor::hex("3a2a12").com_alfa(0.95f), Tema::DOURADO, 1, 8, 14));
    painel(t, "Slot", Tema::caixa(Cor::hex("0f1d18").com_alfa(0.92f), Tema::DOURADO.com_alfa(0.5f), 1, 7, 2));
    painel(t, "Linha",
           Tema::caixa(Tema::PAINEL_CLARO.com_alfa(0.85f), Tema::DOURADO.com_alfa(0.18f), 1, 8, 10));

    // Ouro com texto escuro; o desabilitado e a cor do texto pressionado vêm do botão comum.
    t.definir_variacao("BotaoPrincipal", "Botao");
    t.definir_estilo("BotaoPrincipal", "normal",
                     Tema::caixa(Cor::hex("8a6a24"), Tema::DOURADO_CLARO, 1, 7, 16));
    t.definir_estilo("BotaoPrincipal", "hover",
                     Tema::caixa(Cor::hex("a8832f"), Tema::DOURADO_CLARO, 2, 7, 16));
    t.definir_estilo("BotaoPrincipal", "foco",
                     Tema::caixa(Cor::hex("a8832f"), Tema::DOURADO_CLARO, 2, 7, 16));
    t.definir_estilo("BotaoPrincipal", "pressionado",
                     Tema::caixa(Cor::hex("6e5420"), Tema::DOURADO_CLARO, 2, 7, 16));
    // Only the normal, hover and focus text colours are replaced, because the light text of the
    // common button is meant for its darker fill.
    t.definir_cor("BotaoPrincipal", "cor_fonte", Cor::hex("1a1406"));
    t.definir_cor("BotaoPrincipal", "cor_fonte_hover", Cor::hex("120d03"));
    t.definir_cor("BotaoPrincipal", "cor_fonte_foco", Cor::hex("120d03"));

    // Um botão plano, como um link.
    t.definir_variacao("BotaoDiscreto", "Botao");
    // Every state needs its transparent box; one left out would show the common button's frame,
    // since a variation falls back to its base type.
    for (const char* n : {"normal", "hover", "pressionado", "foco", "desabilitado"})
        t.definir_estilo("BotaoDiscreto", n, Tema::caixa(motor::TRANSPARENTE, motor::TRANSPARENTE, 0, 6, 6));
    t.definir_cor("BotaoDiscreto", "cor_fonte", Tema::MUDO);
    t.definir_cor("BotaoDiscreto", "cor_fonte_hover", Tema::DOURADO_CLARO);

    t.definir_variacao("BarraEnergia", "BarraProgresso");
    // Only the fill differs; background and text values stay those of BarraProgresso. The same
    // holds for BarraXp.
    t.definir_estilo("BarraEnergia", "preenchimento",
                     Tema::caixa(Tema::ENERGIA, motor::TRANSPARENTE, 0, 4, 0));
    t.definir_variacao("BarraXp", "BarraProgresso");
    t.definir_estilo("BarraXp", "preenchimento", Tema::caixa(Tema::DOURADO, motor::TRANSPARENTE, 0, 4, 0));

    rotulo(t, "Titulo", Tema::DOURADO_CLARO, 26, Tema::fonte_titulo(700));
    rotulo(t, "TituloGrande", Tema::DOURADO_CLARO, 44, Tema::fonte_titulo(700));
    t.definir_cor("TituloGrande", "cor_sombra", Cor(0, 0, 0, 0.65f));
    t.definir_constante("TituloGrande", "sombra_x", 0);
    t.definir_constante("TituloGrande", "sombra_y", 3);
    rotulo(t, "Subtitulo", Tema::DOURADO, 18, Tema::fonte_titulo(500));
    rotulo(t, "Mudo", Tema::MUDO, 15);
    rotulo(t, "Fala", Cor::hex("dcd2b8"), 16, Tema::fonte_texto(400));
    // Bold in the body face with size 0, so it stands out by weight and colour and sets no size of
    // its own.
    rotulo(t, "Valor", Tema::DOURADO_CLARO, 0, Tema::fonte_texto(700));
    rotulo(t, "Erro", Tema::ERRO);
    rotulo(t, "Sucesso", Tema::SUCESSO);
}

// Returned as const: after this point the shared theme can no longer be changed through the
// pointer that callers receive.
std::shared_ptr<const motor::Tema> montar() {
    auto t = std::make_shared<motor::Tema>();
    t->fonte_padrao = Tema::fonte_texto(400);
    t->tamanho_fonte_padrao = Tema::TAMANHO_FONTE_PADRAO;
    estilizar_tipos_base(*t);
    definir_variacoes(*t);
    return t;
}

}  // namespace

// Turns a relative path into one under the IDIDU_RAIZ folder. With the variable at "/dados" or
// "/dados/", "x/y.ttf" becomes "/dados/x/y.ttf".
std::string Tema::caminho_recurso(std::string_view relativo) {
    // Empty and absolute paths come back untouched. The empty test must come first, because
    // front() on an empty view is undefined.
    if (relativo.empty() || relativo.front() == '/') return std::string(relativo);
    const char* raiz = std::getenv("IDIDU_RAIZ");
    // Unset and empty count the same: the path stays relative to the process's working directory.
    if (!raiz || !*raiz) return std::string(relativo);
    std::string r(raiz);
    if (r.back() != '/') r += '/';
    return r + std::string(relativo);
}

// Loads a face and gives it the reserve face. If the reserve itself fails to load, the face is
// still returned, just without one.
std::shared_ptr<motor::Face> Tema::fonte_base(const std::string& caminho) {
    auto face = motor::Face::carregar(caminho_recurso(caminho));
    // Null goes back as it is, which is how variacao learns that it must try the reserve file. A
    // face that already has reserves keeps them.
    if (!face || !face->reservas().empty()) return face;
    // A reserva entra uma vez; a própria face de reserva não se anexa a si mesma.
    auto reserva = motor::Face::carregar(caminho_recurso(FONTE_RESERVA));
    if (reserva && reserva != face) face->definir_reservas({reserva});
    return face;
}

std::shared_ptr<const motor::Fonte> Tema::fonte_texto(int peso) {
    return variacao(FONTE_TEXTO, peso);
}

std::shared_ptr<const motor::Fonte> Tema::fonte_titulo(int peso) {
    return variacao(FONTE_TITULO, peso);
}

// Makes a new box on each call, so adjusting one returned box does not affect another style.
std::shared_ptr<motor::EstiloCaixaPlana> Tema::caixa(const motor::Cor& cor, const motor::Cor& borda,
                                                     float largura, float raio, float margem) {
    auto e = std::make_shared<motor::EstiloCaixaPlana>(cor);
    e->cor_borda = borda;
    e->definir_largura_borda(largura);
    e->definir_raio(raio);
    // The second and fourth margins are 60% of the given one: 12 yields 12, 7.2, 12, 7.2.
    e->definir_margens_conteudo(margem, margem * 0.6f, margem, margem * 0.6f);
    e->suavizado = true;
    return e;
}

std::shared_ptr<const motor::Tema> Tema::criar() {
    // A local static is initialised once, even with several threads calling, and every caller
    // shares the result. Fonts are therefore resolved on the first call, and IDIDU_RAIZ must be
    // set before it; changing it later does not affect the theme.
    static const std::shared_ptr<const motor::Tema> tema = montar();
    return tema;
}

std::string Tema::ouro(std::int64_t valor) {
    // Em sem sinal para que o menor int64 também tenha o seu valor absoluto.
    const bool negativo = valor < 0;
    // Negating the signed value would overflow for the smallest int64. Subtracting from zero in
    // unsigned arithmetic wraps to the right magnitude, 9223372036854775808.
    std::uint64_t absoluto =
        negativo ? 0 - static_cast<std::uint64_t>(valor) : static_cast<std::uint64_t>(valor);
    std::string digitos = std::to_string(absoluto);
    std::string saida;
    // Room for the digits, the dots and one extra character: 7 digits reserve 7 + 2 + 1 = 10.
    saida.reserve(digitos.size() + digitos.size() / 3 + 1);
    // Length of the first group, from 1 to 3. Seven digits give 1, so 1234567 becomes "1", then
    // ".234" and ".567". Six digits give 3 and not 0, so 123456 becomes "123.456" with no leading
    // dot.
    const size_t primeiro = digitos.size() % 3 == 0 ? 3 : digitos.size() % 3;
    saida.append(digitos, 0, primeiro);
    // What remains is a multiple of three, so each step copies a full group. Up to three digits
    // the loop does not run, and 950 stays "950".
    for (size_t i = primeiro; i < digitos.size(); i += 3) {
        saida += '.';
        saida.append(digitos, i, 3);
    }
    return negativo ? "-" + saida : saida;
}

std::string Tema::ouro(double valor) {
    // NaN fails every comparison, so it would slip past the range checks below and reach a cast
    // that is undefined for it.
    if (std::isnan(valor)) return "0";
    // Cuts toward zero instead of rounding: 1234.9 gives "1.234" and -1234.9 gives "-1.234". -0.5
    // ends up as integer 0 and prints "0", with no sign.
    const double cortado = std::trunc(valor);
    // Fora do alcance de int64: o extremo mais próximo.
    if (cortado >= 9223372036854775807.0) return ouro(std::numeric_limits<std::int64_t>::max());
    // This limit is exactly -2^63, which a double can represent. Negative infinity also stops
    // here.
    if (cortado <= -9223372036854775808.0) return ouro(std::numeric_limits<std::int64_t>::min());
    // Only values inside the int64 range get this far, which is what keeps the conversion defined.
    return ouro(static_cast<std::int64_t>(cortado));
}

std::string Tema::ouro(const motor::Valor& valor) {
    if (valor.is_number_unsigned()) return ouro(valor.get<std::uint64_t>());
    // The JSON library also reports unsigned numbers as integers, so the unsigned test has to come
    // first; otherwise values above the int64 maximum would be read as signed.
    if (valor.is_number_integer()) return ouro(valor.get<std::int64_t>());
    if (valor.is_number_float()) return ouro(valor.get<double>());
    // Null, text, booleans, lists and objects all show as "0"; a number written as a string is not
    // converted.
    return "0";
}

}  // namespace ididu
