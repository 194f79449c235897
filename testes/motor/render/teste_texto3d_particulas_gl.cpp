// Texto3D e Particulas com GL: placa com contorno legível no retângulo esperado, billboard de frente
// para a câmera em dois ângulos, texto sem teste de profundidade visto através de uma caixa, tamanho fixo
// na tela, um emissor = uma chamada, partículas visíveis, e a imagem da documentação
// (IDIDU_TEXTO3D_PNG=docs/texto3d_particulas.png grava a imagem da documentação).
#include "contexto_gl.hpp"

#include "motor/matematica/retangulo.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/particulas.hpp"
#include "motor/render/primitivas.hpp"
#include "motor/render/texto3d.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace motor::teste {
namespace {

// Draws scenes built in code and turns each picture into numbers: counts of yellow or blue pixels,
// the box around them, and the renderer's statistics for that draw. Mundo supplies the root, the
// camera and a flat background, rotulo hangs a yellow label in it, and the test adjusts options
// before calling desenhar. Shader failures and statistics are read from r after a draw, so another
// draw must not come in between. The last test takes another path: a full scene is handed to an
// Arvore, saved through capturar and read back from the renderer.
constexpr int L = 160, A = 120;

// IDIDU_RAIZ names the directory that holds assets; without it the path is relative to the working
// directory. A face that fails to load yields a default Fonte instead of an error, so the caller
// has to check valida().
Fonte fonte_dejavu() {
    const char* r = std::getenv("IDIDU_RAIZ");
    auto face = Face::carregar(std::string(r ? r : ".") + "/assets/fontes/DejaVuSans.ttf");
    return face ? Fonte(face) : Fonte();
}

// cam points to a node created under raiz, so it must not be used after its Mundo is gone. Tests
// that compare settings build a new Mundo per draw, which keeps nodes of one case out of the next.
struct Mundo {
    No raiz;
    Camera3D* cam;
    Mundo(Vetor3 olho, Vetor3 alvo = Vetor3(0)) {
        cam = raiz.criar_filho<Camera3D>("Cam");
        // The position comes before olhar_para because the aim runs from the eye to alvo; moving
        // the camera afterwards would leave it pointing elsewhere.
        cam->definir_posicao(olho);
        cam->olhar_para(alvo);
        cam->fov = 50;
        auto* am = raiz.criar_filho<AmbienteMundo>("Amb");
        am->ambiente->fundo = Ambiente::Fundo::COR;
        // Equal channels can't pass either colour test: amarelo needs red above 200 with blue
        // below 90, azul needs blue above 150 with red below 70. The background therefore adds
        // nothing to the counts.
        am->ambiente->cor_fundo = Cor(0.1f, 0.1f, 0.1f, 1);
    }
    // Projects for an image of exactly L by A pixels. The result can't be compared with pictures
    // drawn at another size, such as the 320x240 and 640x360 ones below.
    Vetor2 tela(const Vetor3& p) const { return cam->projetar(p, Vetor2(L, A)); }
};

// The thresholds drop partly covered edge pixels: a plain average of yellow (255, 255, 0) and a
// grey of 25 is about (140, 140, 13) and fails on red. Averaged with pure blue it gives about 128
// in every channel, which is neither yellow nor blue.
bool amarelo(const Pixel& p) {
    return p.r > 200 && p.g > 200 && p.b < 90;
}
bool azul(const Pixel& p) {
    return p.b > 150 && p.r < 70 && p.g < 70;
}

// One em measures 64 * 0.01 = 0.64 world units. The yellow must keep satisfying amarelo, since the
// pixel counts and boxes depend on it.
Texto3D* rotulo(No& pai, const Fonte& f, const std::string& texto) {
    auto* t = pai.criar_filho<Texto3D>("Rotulo");
    t->fonte = f;
    t->texto = texto;
    t->tamanho_fonte = 64;
    t->tamanho_pixel = 0.01f;
    t->cor = Cor(1, 1, 0, 1);
    return t;
}

int contar(const Imagem& img, bool (*f)(const Pixel&)) {
    int n = 0;
    for (int y = 0; y < img.altura(); ++y)
        for (int x = 0; x < img.largura(); ++x) n += f(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// Caixa (em pixels) dos pixels que passam no teste; largura 0 se nenhum.
Retangulo caixa_pixels(const Imagem& img, bool (*f)(const Pixel&)) {
    // The minima start past the image and the maxima at -1, so the first matching pixel sets all
    // four. If x1 is still -1 after the scan, nothing matched.
    int x0 = img.largura(), y0 = img.altura(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.altura(); ++y)
        for (int x = 0; x < img.largura(); ++x)
            if (f(img.pixel(x, y)))
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 < 0) return Retangulo();
    // Both ends are inclusive, hence the + 1: matches from column 10 to column 12 give a width of
    // 3.
    return Retangulo(Vetor2(float(x0), float(y0)), Vetor2(float(x1 - x0 + 1), float(y1 - y0 + 1)));
}

class Texto3DParticulasGL : public ContextoGL {
  protected:
    void SetUp() override {
        ContextoGL::SetUp();
        fonte = fonte_dejavu();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use fonte
        // without checking it again.
        ASSERT_TRUE(fonte.valida());
    }
    Fonte fonte;
};

TEST_F(Texto3DParticulasGL, PlacaComContornoLegivelNoRetanguloEsperadoGL) {
    Mundo m({0, 0, 3});
    auto* t = rotulo(m.raiz, fonte, "Placa");
    t->contorno = 6;
    t->cor_contorno = Cor(0, 0, 1, 1);
    t->transparencia = Transparencia::PRE_PASSE_PROFUNDIDADE;
    const Imagem img = desenhar(&m.raiz, L, A);
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
    // Retângulo esperado: a caixa do rótulo projetada.
    const Aabb a = t->aabb();
    // The label sits unrotated at the origin and faces the camera on its axis, so two opposite
    // corners are enough to bound it on screen. World y grows upwards and image y downwards, so
    // a.posicao may land below a.fim(); the min and max below sort that out, with 2 px of slack
    // for rounding and soft edges.
    const Vetor2 p0 = m.tela(a.posicao), p1 = m.tela(a.fim());
    const float xmin = std::min(p0.x, p1.x) - 2, xmax = std::max(p0.x, p1.x) + 2;
    const float ymin = std::min(p0.y, p1.y) - 2, ymax = std::max(p0.y, p1.y) + 2;
    int letra = 0, contorno = 0, fora = 0;
    for (int y = 0; y < A; ++y)
        for (int x = 0; x < L; ++x) {
            const Pixel p = img.pixel(x, y);
            const bool dentro = x >= xmin && x <= xmax && y >= ymin && y <= ymax;
            // Yellow or blue beyond the projected box goes to fora, which must end at zero.
            // Blended pixels that pass neither test are ignored, inside or outside.
            if (amarelo(p)) (dentro ? ++letra : ++fora);
            if (azul(p)) (dentro ? ++contorno : ++fora);
        }
    EXPECT_GT(letra, 150);
    EXPECT_GT(contorno, 150);
    EXPECT_EQ(fora, 0);
    // A letra fica por cima do contorno: o meio da haste do "P" é amarelo, não azul.
    const Retangulo amarela = caixa_pixels(img, amarelo);
    // The outline grows the box about equally on both sides, so the centre of the yellow area
    // should stay within 4 px of the centre of the whole projected box.
    EXPECT_NEAR(amarela.centro().x, (p0.x + p1.x) * 0.5f, 4.0f);
    EXPECT_GE(r->estatisticas().chamadas_desenho, 2u);  // contorno + letra
}

TEST_F(Texto3DParticulasGL, PrePasseDesenhaAsMesmasLetrasQueAMisturaGL) {
    // Glifos grandes com contorno largo: os quads coplanares se sobrepõem; o pré-passe não pode
    // recusar pedaços da letra pela profundidade que ele mesmo escreveu.
    int letras[2];
    int i = 0;
    for (Transparencia tr : {Transparencia::MISTURA_ALFA, Transparencia::PRE_PASSE_PROFUNDIDADE}) {
        // The off-axis eye and the 18 degree turn below make depth vary across the label, so the
        // overlapping quads are compared at slanted depths and not at one constant value.
        Mundo m({0.5f, 0.6f, 7});
        auto* t = rotulo(m.raiz, fonte, "Taverna");
        t->definir_rotacao_graus({0, 18, 0});
        t->tamanho_fonte = 128;
        // Dividing by the font size fixes the em at 0.5 world units; change 128 in both lines or
        // the label changes size.
        t->tamanho_pixel = 0.5f / 128;
        t->contorno = 18;
        t->cor_contorno = Cor(0, 0, 1, 1);
        t->transparencia = tr;
        letras[i++] = contar(desenhar(&m.raiz, 640, 360), amarelo);
    }
    // Index 0 is the alpha-blended reference, as the loop runs in that order. A fatal check here
    // prevents dividing by zero and keeps the 3% tolerance meaningful: with 1000 reference pixels,
    // 970 to 1030 pass.
    ASSERT_GT(letras[0], 300);
    EXPECT_NEAR(float(letras[1]) / float(letras[0]), 1.0f, 0.03f);
}

TEST_F(Texto3DParticulasGL, BillboardFicaDeFrenteEmDoisAngulosGL) {
    // Largura na tela do rótulo visto de `olho` (todos a 3 m da origem); 0 se não aparece.
    auto largura = [&](Vetor3 olho, Billboard b) {
        Mundo m(olho);
        auto* t = rotulo(m.raiz, fonte, "HHHH");
        t->billboard = b;
        return caixa_pixels(desenhar(&m.raiz, 320, 240), amarelo).tamanho.x;
    };
    const float e = radianos(15);
    const Vetor3 frente(0, 0, 3), atras(0, 0, -3);
    // A point 60 degrees round and 15 degrees up, about (2.51, 0.78, 1.45), still 3 units from the
    // origin. Equal distance matters: otherwise perspective would change the width and hide what
    // the billboard does.
    const Vetor3 lado(3 * std::sin(radianos(60)) * std::cos(e), 3 * std::sin(e),
                      3 * std::cos(radianos(60)) * std::cos(e));
    const float f = largura(frente, Billboard::COMPLETO);
    // f divides the measurements below, so it must not be zero; above 100 px, a 5% tolerance is
    // also more than 5 px, enough to absorb edge rounding.
    ASSERT_GT(f, 100.0f);
    EXPECT_NEAR(largura(lado, Billboard::COMPLETO) / f, 1.0f, 0.05f);
    EXPECT_NEAR(largura(atras, Billboard::COMPLETO) / f, 1.0f, 0.05f);
    // Turning about Y alone leaves the 15 degree elevation uncorrected. That squeezes the height
    // slightly, so the comparison is on width.
    EXPECT_NEAR(largura(lado, Billboard::EIXO_Y) / f, 1.0f, 0.05f);
    // Sem billboard: visto a 60° encolhe pela metade; por trás (uma face só) some.
    EXPECT_NEAR(largura(lado, Billboard::DESLIGADO) / f, 0.5f, 0.08f);
    // Exact equality works because no yellow pixel means the empty rectangle from caixa_pixels,
    // not a small measured width.
    EXPECT_EQ(largura(atras, Billboard::DESLIGADO), 0.0f);
}

TEST_F(Texto3DParticulasGL, SemTesteDeProfundidadeApareceAtravesDaCaixaGL) {
    for (bool sem_teste : {false, true}) {
        Mundo m({0, 0, 3});
        auto parede = MaterialPadrao::criar();
        parede->albedo = Cor(0.5f, 0.5f, 0.5f, 1);
        parede->sem_luz = true;
        // The wall spans z = 0.9 to 1.1, between the camera at 3 and the label at 0, and is wide
        // enough to cover the text. Its grey can't pass amarelo.
        m.raiz.criar_filho<InstanciaMalha>("Parede", malha_caixa({3, 2, 0.2f}), parede)
            ->definir_posicao({0, 0, 1});
        auto* t = rotulo(m.raiz, fonte, "Placa");
        t->sem_teste_profundidade = sem_teste;
        // Set in both rounds so that the depth test is the one difference between them. The round
        // with the test on must give zero, which proves that the wall really hides the label.
        t->prioridade_render = 2;
        const int n = contar(desenhar(&m.raiz, L, A), amarelo);
        if (sem_teste) {
            EXPECT_GT(n, 150);
        } else {
            EXPECT_EQ(n, 0);
        }
    }
}

TEST_F(Texto3DParticulasGL, TamanhoFixoMantemOsPixelsEmQualquerDistanciaGL) {
    float alturas[2];
    int i = 0;
    for (float d : {2.0f, 7.0f}) {
        Mundo m({0, 0, d});
        auto* t = rotulo(m.raiz, fonte, "HH");
        t->tamanho_fonte = 32;
        // Under normal perspective the height would shrink by 7 / 2 = 3.5 between the two
        // distances, from 23 px to under 7; the comparison below allows a difference of 2 px.
        t->tamanho_fixo = true;
        alturas[i++] = caixa_pixels(desenhar(&m.raiz, L, A), amarelo).tamanho.y;
    }
    // "H" a 32 px por em: a maiúscula tem ~23 px; as duas distâncias dão o mesmo.
    EXPECT_NEAR(alturas[0], alturas[1], 2.0f);
    EXPECT_GT(alturas[0], 18.0f);
    EXPECT_LT(alturas[0], 28.0f);
}

TEST_F(Texto3DParticulasGL, UmEmissorEhUmaChamadaEAsParticulasAparecemGL) {
    for (bool com_malha : {false, true}) {
        Mundo m({0, 0, 4});
        auto* p = m.raiz.criar_filho<Particulas>("Faiscas");
        p->definir_quantidade(50);
        p->definir_semente(3);
        // With the whole batch released at once and a life of 2 s, the 50 particles are still
        // alive at 0.5 s. The exact primitive count below relies on that.
        p->explosividade = 1;
        p->vida = 2;
        p->espalhamento = 180;
        p->velocidade_min = 0.5f, p->velocidade_max = 1.0f;
        p->gravidade = Vetor3(0);
        p->escala_min = p->escala_max = 0.12f;
        p->cor = Cor(1, 1, 0, 1);
        if (com_malha) {
            p->malha = malha_esfera(0.5f, 1.0f, 4, 2);
            p->billboard = Billboard::DESLIGADO;
        }
        p->avancar(0.5);
        const Imagem img = desenhar(&m.raiz, L, A);
        EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
        const EstatisticasQuadro& e = r->estatisticas();
        // Fifty particles in one call and one object: a renderer that drew them separately would
        // still pass the pixel checks but fail here.
        EXPECT_EQ(e.chamadas_desenho, 1u) << com_malha;
        EXPECT_EQ(e.objetos, 1u);
        // Without a mesh a particle is a quad of two triangles, so 50 * 2 = 100 primitives are
        // expected; with the sphere the factor comes from the mesh itself.
        const uint64_t tri_por = com_malha ? p->malha->contar_triangulos() : 2u;
        EXPECT_EQ(e.primitivas, 50u * tri_por);
        EXPECT_GT(contar(img, amarelo), 40) << com_malha;
        // As partículas ficam perto da origem (até 0,5 m + o tamanho).
        const Retangulo c = caixa_pixels(img, amarelo);
        const Vetor2 o = m.tela(Vetor3(0));
        EXPECT_LT(std::abs(c.centro().x - o.x), 15.0f);
    }
    // Sem vivas: nada é desenhado e o emissor conta como cortado.
    Mundo m({0, 0, 4});
    auto* p = m.raiz.criar_filho<Particulas>("Vazio");
    p->definir_quantidade(5);
    // Prevents a new cycle: 0.5 s covers five lives of 0.1 s, so a repeating emitter could have
    // live particles again when the frame is drawn.
    p->uma_vez = true;
    p->explosividade = 1;
    p->vida = 0.1f;
    p->avancar(0.5);
    desenhar(&m.raiz, L, A);
    EXPECT_EQ(r->estatisticas().chamadas_desenho, 0u);
    EXPECT_EQ(r->estatisticas().objetos_cortados, 1u);
}

TEST_F(Texto3DParticulasGL, ParticulasForaDaVistaSaoCortadasGL) {
    Mundo m({0, 0, 4});
    auto* p = m.raiz.criar_filho<Particulas>("Longe");
    p->definir_posicao({0, 0, 20});  // atrás da câmera
    p->explosividade = 1;
    p->gravidade = Vetor3(0);
    p->avancar(0.1);
    // An emitter with no live particles reports the same zero calls and one cut object, so this
    // check makes sure that the view, 16 units in front of the emitter, is the reason.
    ASSERT_GT(p->contar_vivas(), 0);
    desenhar(&m.raiz, L, A);
    EXPECT_EQ(r->estatisticas().chamadas_desenho, 0u);
    EXPECT_EQ(r->estatisticas().objetos_cortados, 1u);
}

// Placas de madeira com nome, placa de atendente, rótulos que olham para a câmera, fumaça, vagalumes e
// faíscas aditivas.
std::unique_ptr<No> cena_documentacao(const Fonte& fonte) {
    // The root is returned as a unique_ptr and the raw pointers below refer to nodes created under
    // it; they are valid while the caller keeps the tree.
    auto raiz = std::make_unique<No>("Raiz");
    auto* cam = raiz->criar_filho<Camera3D>("Cam");
    cam->definir_posicao({0, 2.2f, 7.5f});
    cam->olhar_para({0, 1.6f, 0});
    cam->fov = 55;
    auto* am = raiz->criar_filho<AmbienteMundo>("Amb");
    am->ambiente->fundo = Ambiente::Fundo::COR;
    am->ambiente->cor_fundo = Cor(0.09f, 0.11f, 0.16f, 1);
    am->ambiente->ambiente_cor = Cor(0.35f, 0.38f, 0.45f, 1);
    am->ambiente->tons = Ambiente::Tons::ACES;
    auto* sol = raiz->criar_filho<LuzDirecional>("Sol");
    sol->energia = 1.2f;
    sol->olhar_para(glm::normalize(Vetor3(-0.4f, -1, -0.6f)));
    auto chao = MaterialPadrao::criar();
    chao->albedo = Cor(0.28f, 0.3f, 0.22f, 1);
    raiz->criar_filho<InstanciaMalha>("Chao", malha_plano({40, 40}), chao);
    // Shared by the four labels, so glyphs of the same size are stored once; both signs use 128 px
    // and reuse common letters.
    auto atlas = std::make_shared<AtlasTexto3D>();
    auto madeira = MaterialPadrao::criar();
    madeira->albedo = Cor::hex("5a3b22");
    auto borda = MaterialPadrao::criar();
    borda->albedo = Cor::hex("2e1d10");

    // Placa de nome: tábua, moldura e o texto fixo na tábua, com contorno e pré-passe.
    auto placa = [&](const std::string& texto, Vetor3 pos, float giro, float largura, float altura,
                     Cor letra) {
        auto* p = raiz->criar_filho<No3D>("Placa");
        p->definir_posicao_rotacao(pos, {0, giro, 0});
        // Half the thickness back puts the front face of the board at z = 0. The text at 0.012
        // floats just ahead of it and avoids depth fighting, while the frame, from -0.13 to 0.05,
        // stands out further than the text.
        p->criar_filho<InstanciaMalha>("Tabua", malha_caixa({largura, altura, 0.12f}), madeira)
            ->definir_posicao({0, 0, -0.06f});
        for (float s : {-1.0f, 1.0f}) {
            p->criar_filho<InstanciaMalha>("BordaH", malha_caixa({largura + 0.12f, 0.1f, 0.18f}), borda)
                ->definir_posicao({0, s * (altura / 2 + 0.02f), -0.04f});
            p->criar_filho<InstanciaMalha>("BordaV", malha_caixa({0.1f, altura + 0.12f, 0.18f}), borda)
                ->definir_posicao({s * (largura / 2 + 0.02f), 0, -0.04f});
        }
        auto* t = p->criar_filho<Texto3D>("Nome");
        t->atlas = atlas;
        t->fonte = fonte;
        t->texto = texto;
        t->tamanho_fonte = 128;
        t->tamanho_pixel = 0.5f / 128;
        t->contorno = 18;
        t->cor = letra;
        t->cor_contorno = Cor::hex("1a0f06");
        t->espacamento_linha = -0.12f * 128;
        // The wrapping width is in font pixels, not world units. At 0.5 units per 128 px there are
        // 256 px per unit, so a 3.4 wide board gives (3.4 - 1.1) * 256 = 588.8 px and leaves 0.55
        // units free on each side.
        t->largura = (largura - 1.1f) * 128 / 0.5f;
        t->quebra_automatica = true;
        t->transparencia = Transparencia::PRE_PASSE_PROFUNDIDADE;
        t->definir_posicao({0, 0, 0.012f});
        return p;
    };
    auto* poste = raiz->criar_filho<InstanciaMalha>("Poste", malha_caixa({0.16f, 2.2f, 0.16f}), borda);
    // Centred at half its height, the post runs from the ground to 2.2. The board, 1.2 high around
    // y = 2.6, starts at 2.0 and covers its top.
    poste->definir_posicao({-2.6f, 1.1f, -0.2f});
    placa("Taverna", {-2.6f, 2.6f, 0}, 18, 3.4f, 1.2f, Cor::hex("ffe8b0"));
    placa("Ferreiro Sair", {2.9f, 1.9f, -1.0f}, -22, 4.0f, 1.7f, Cor::hex("d8f0ff"));

    // Placa de atendente: 96 px, 0,2 m por em, contorno escuro.
    auto* at = raiz->criar_filho<Texto3D>("Atendente");
    at->atlas = atlas;
    at->fonte = fonte;
    at->texto = "Borin\nFerreiro";
    at->tamanho_fonte = 96;
    at->tamanho_pixel = 0.2f / 96;
    at->contorno = 14;
    at->cor = Cor::hex("ffe8b0");
    at->cor_contorno = Cor(0.03f, 0.02f, 0.01f, 1);
    at->billboard = Billboard::EIXO_Y;
    at->definir_posicao({0.3f, 2.6f, 1.0f});

    // Rótulo sem teste de profundidade, atrás de um barril: aparece por cima.
    auto barril = MaterialPadrao::criar();
    barril->albedo = Cor::hex("6b4a2b");
    raiz->criar_filho<InstanciaMalha>("Barril", malha_cilindro(0.45f, 0.45f, 1.0f, 12), barril)
        ->definir_posicao({1.2f, 0.5f, 2.2f});
    auto* marca = raiz->criar_filho<Texto3D>("Marca");
    marca->atlas = atlas;
    marca->fonte = fonte;
    marca->texto = "! Missão";
    marca->tamanho_fonte = 48;
    marca->tamanho_fixo = true;
    marca->contorno = 4;
    marca->cor = Cor::hex("ffd84a");
    marca->billboard = Billboard::COMPLETO;
    marca->sem_teste_profundidade = true;
    marca->prioridade_render = 10;
    marca->definir_posicao({1.2f, 0.6f, 1.2f});

    // Fumaça: quad 1,6 com gradiente radial, mistura alfa, sobe inclinada para +x.
    Imagem grad(64, 64, Pixel{140, 140, 140, 0});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Distance from the centre, where 1 is the edge of the inscribed circle. Corners reach
            // about 1.39, and without the clamp 1 - d would go negative, which has no defined
            // conversion to uint8_t. The alpha falls from 69 in the middle to 0 at the rim.
            const float d = std::min(1.0f, std::hypot(float(x) + 0.5f - 32, float(y) + 0.5f - 32) / 32);
            grad.definir_pixel(x, y, Pixel{140, 140, 140, uint8_t(0.28f * (1 - d) * 255)});
        }
    auto fumo = MaterialPadrao::criar();
    fumo->sem_luz = true;
    fumo->transparencia = Transparencia::MISTURA_ALFA;
    fumo->descartar_faces = Faces::NENHUMA;
    fumo->textura_albedo = Textura::de_imagem(std::move(grad));
    fumo->cor_vertice_como_albedo = true;
    auto* fumaca = raiz->criar_filho<Particulas>("Fumaca");
    fumaca->definir_semente(5);
    fumaca->definir_quantidade(14);
    // Running a whole life ahead fills the plume before the first picture; the capture waits for
    // just four frames.
    fumaca->vida = 7, fumaca->pre_processo = 7;
    fumaca->direcao = Vetor3(0.15f, 1, 0), fumaca->espalhamento = 12;
    fumaca->velocidade_min = 0.5f, fumaca->velocidade_max = 0.9f;
    fumaca->gravidade = Vetor3(0.12f, 0.05f, 0);
    fumaca->escala_min = 0.8f, fumaca->escala_max = 1.6f;
    fumaca->curva_escala = {{0, 0.3f}, {1, 1}};
    fumaca->malha = malha_quad({1.6f, 1.6f});
    fumaca->material_override = fumo;
    fumaca->definir_posicao({3.6f, 0.3f, -2.5f});

    // Vagalumes: esferas emissivas numa caixa, dois lampejos por vida.
    auto brilho = MaterialPadrao::criar();
    brilho->albedo = Cor::hex("d8f090");
    brilho->emissao_ligada = true;
    brilho->emissao = Cor::hex("d8f090");
    brilho->energia_emissao = 4;
    brilho->sem_luz = true;
    auto* vaga = raiz->criar_filho<Particulas>("Vagalumes");
    vaga->definir_semente(9);
    vaga->definir_quantidade(70);
    vaga->vida = 5, vaga->pre_processo = 5;
    vaga->forma = FormaEmissao::CAIXA;
    vaga->extensao_caixa = Vetor3(4, 0.8f, 1.5f);
    vaga->direcao = Vetor3(0, 0.3f, 0), vaga->espalhamento = 180;
    vaga->velocidade_min = 0.05f, vaga->velocidade_max = 0.35f;
    vaga->gravidade = Vetor3(0);
    vaga->escala_min = 0.05f, vaga->escala_max = 0.09f;
    // Pairs of life fraction and size factor. The peaks at 0.2 and 0.7 fall at 1 s and 3.5 s of a
    // 5 s life, and the zeros at both ends keep particles from popping in or out.
    vaga->curva_escala = {{0, 0}, {0.2f, 1}, {0.45f, 0.2f}, {0.7f, 1}, {1, 0}};
    vaga->malha = malha_esfera(0.5f, 1.0f, 4, 2);
    vaga->billboard = Billboard::DESLIGADO;
    vaga->material_override = brilho;
    vaga->definir_posicao({-0.5f, 1.2f, 0.5f});

    // Faíscas: anel de brilho aditivo no chão (uma vez, 60% explosivo) e uma nuvem de faíscas.
    auto aditivo = MaterialPadrao::criar();
    aditivo->sem_luz = true;
    aditivo->mistura = Mistura::ADITIVA;
    aditivo->descartar_faces = Faces::NENHUMA;
    // The ring and the sparks share this material but differ in colour, because the colour arrives
    // through the vertices; a change here affects both emitters.
    aditivo->cor_vertice_como_albedo = true;
    auto* anel = raiz->criar_filho<Particulas>("Anel");
    anel->definir_semente(2);
    anel->definir_quantidade(24);
    anel->vida = 0.9f, anel->explosividade = 0.6f, anel->pre_processo = 0.5f;
    anel->forma = FormaEmissao::ANEL;
    anel->raio_anel = 0.55f, anel->raio_interno_anel = 0.3f, anel->altura_anel = 0.1f;
    anel->direcao = Vetor3(0, 1, 0), anel->espalhamento = 12;
    anel->velocidade_min = 1.4f, anel->velocidade_max = 2.2f;
    anel->gravidade = Vetor3(0);
    anel->orbita_min = 0.3f, anel->orbita_max = 0.5f;
    anel->escala_min = anel->escala_max = 0.09f;
    anel->cor = Cor(0.4f, 1.0f, 0.5f, 1);
    anel->material_override = aditivo;
    anel->definir_posicao({-1.4f, 0.2f, 2.6f});
    auto* faiscas = raiz->criar_filho<Particulas>("Faiscas");
    faiscas->definir_semente(4);
    faiscas->definir_quantidade(40);
    faiscas->vida = 0.8f, faiscas->explosividade = 0.0f, faiscas->pre_processo = 1.0f;
    faiscas->forma = FormaEmissao::ESFERA, faiscas->raio_esfera = 0.1f;
    faiscas->direcao = Vetor3(0, 1, 0), faiscas->espalhamento = 40;
    faiscas->velocidade_min = 2.0f, faiscas->velocidade_max = 3.5f;
    // Shot straight up at 2 to 3.5, a spark peaks after 0.33 to 0.58 s, at about 0.33 to 1.02
    // units, so it is already falling when its 0.8 s life ends.
    faiscas->gravidade = Vetor3(0, -6, 0);
    faiscas->escala_min = 0.06f, faiscas->escala_max = 0.1f;
    faiscas->rampa_cor = {{0, Cor(1, 0.9f, 0.4f, 1)}, {1, Cor(1, 0.3f, 0.05f, 0.6f)}};
    faiscas->material_override = aditivo;
    faiscas->definir_posicao({2.2f, 0.2f, 1.6f});
    return raiz;
}

TEST_F(Texto3DParticulasGL, ImagemDaDocumentacaoGL) {
    Arvore arvore;
    arvore.mudar_cena_para(cena_documentacao(fonte));
    // With the variable set, the picture is kept at that path; otherwise it goes to the temporary
    // directory and is removed at the end.
    const char* destino = std::getenv("IDIDU_TEXTO3D_PNG");
    const std::string caminho = destino
                                    ? std::string(destino)
                                    : (std::filesystem::temp_directory_path() / "ididu_texto3d.png").string();
    OpcoesCaptura op;
    op.largura = 640, op.altura = 360, op.quadros_para_assentar = 4;
    std::string erro;
    ASSERT_TRUE(capturar(arvore, *r, caminho, op, &erro)) << erro;
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
    // Pixels are read back from the renderer, not from the saved PNG, so the brightness check
    // doesn't depend on decoding the file.
    const auto img = r->capturar_imagem();
    ASSERT_TRUE(img.has_value());
    // Letras claras das placas presentes; cada emissor uma chamada (4 emissores na vista).
    int claros = 0;
    for (int y = 0; y < img->altura(); ++y)
        for (int x = 0; x < img->largura(); ++x) claros += luminancia(img->pixel(x, y)) > 200 ? 1 : 0;
    EXPECT_GT(claros, 500);
    if (!destino) std::filesystem::remove(caminho);
}

}  // namespace
}  // namespace motor::teste
