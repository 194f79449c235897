// Moldura: textura de tábuas por ruído semeado, caixa de tábuas, ferragens, rebites e aro.
#include "src/ui/interface/moldura_radazuzor.hpp"

#include "motor/imagem/ruido.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/desenho_2d.hpp"
#include "motor/ui/estilo_caixa.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ididu {

namespace {

using motor::Cor;
using motor::Vetor2;

// Paints a plank image in memory and draws iron fittings onto a 2D draw list. Two noises colour
// the image, one repeating texture is made from it, and each style box shares that texture while
// keeping its own margins. The drawing functions hold no state and issue shapes back to front, so
// later ones cover earlier ones; corner plates and ring place their studs through the same rivet
// routine.
constexpr float FATIA_TABUA = 6;
constexpr float OPACIDADE_TABUA = 0.97f;
constexpr float LADO_PLACA = 18;
constexpr float RAIO_REBITE_PLACA = 2.2f;
constexpr float RAIO_REBITE_ARO = 1.8f;
constexpr int SEGMENTOS_ARO = 64;

Cor misturar(const Cor& a, const Cor& b, float t) {
    return Cor(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a);
}

}  // namespace

motor::Imagem Moldura::imagem_tabua() {
    const motor::Ruido veio(1307, 0.035f, 3);
    const motor::Ruido manchas(88, 0.02f, 5);
    motor::Imagem img(LARGURA_TABUA, ALTURA_TABUA);
    const Cor junta(MADEIRA_ESCURA.r * 0.7f, MADEIRA_ESCURA.g * 0.7f, MADEIRA_ESCURA.b * 0.7f, 1);
    for (int y = 0; y < ALTURA_TABUA; ++y) {
        const int prancha = y / ALTURA_PRANCHA;
        const int linha = y % ALTURA_PRANCHA;
        for (int x = 0; x < LARGURA_TABUA; ++x) {
            // Noise coordinates advance 2.6 per pixel down but 0.18 across, which stretches the
            // pattern into grain along the board. The prancha offset moves each board to another
            // stretch of noise, so the grain breaks at the seam: y = 40 is row 8 of board 1.
            const float v = veio.amostra(0.18f * float(x) + 57.0f * float(prancha), 2.6f * float(y));
            const float m = manchas.amostra(float(x) + 40.0f * float(prancha), 1.2f * float(y));
            Cor c = misturar(MADEIRA, MADEIRA_CLARA, std::clamp(0.45f + 0.9f * v, 0.0f, 1.0f) * 0.55f);
            c = misturar(c, MADEIRA_ESCURA, std::clamp(-m, 0.0f, 1.0f) * 0.5f);
            // The last row of one board and the first of the next are both dark, giving a
            // two-pixel seam. It also holds where the image repeats vertically, since 96 is
            // exactly three boards of 32.
            if (linha == 0 || linha == ALTURA_PRANCHA - 1)
                c = junta;
            else if (linha == 1)
                c = misturar(c, motor::BRANCO, 0.08f);
            // Set last, so the seam colour, created with alpha 1, ends with the same opacity as
            // the wood.
            c.a = OPACIDADE_TABUA;
            img.definir_pixel(x, y, motor::Pixel::de_cor(c));
        }
    }
    return img;
}

std::shared_ptr<const motor::Textura> Moldura::textura_tabua() {
    static const std::shared_ptr<const motor::Textura> textura = [] {
        auto t = motor::Textura::de_imagem(imagem_tabua(), false);
        // Must be set here, while the pointer is still non-const; callers only receive a const
        // texture.
        t->repetir = true;
        return std::shared_ptr<const motor::Textura>(std::move(t));
    }();
    return textura;
}

std::shared_ptr<motor::EstiloCaixaTextura> Moldura::caixa_tabua(float margem) {
    auto c = std::make_shared<motor::EstiloCaixaTextura>();
    c->textura = textura_tabua();
    c->definir_fatias(FATIA_TABUA, FATIA_TABUA, FATIA_TABUA, FATIA_TABUA);
    c->modo_h = motor::ModoFatia::LADRILHAR_AJUSTE;
    c->modo_v = motor::ModoFatia::LADRILHAR_AJUSTE;
    c->definir_margem_conteudo(motor::Lado::ESQUERDA, margem);
    c->definir_margem_conteudo(motor::Lado::DIREITA, margem);
    c->definir_margem_conteudo(motor::Lado::TOPO, margem - 2);
    c->definir_margem_conteudo(motor::Lado::BAIXO, margem - 2);
    return c;
}

void Moldura::desenhar_ferragem(motor::Desenho2D& d, const motor::Retangulo& r) {
    d.retangulo(r.crescido(-1), FERRO, false, 2);
    d.retangulo(r.crescido(-3), OURO_ANTIGO.com_alfa(0.22f), false, 1);
    // Cantos na ordem: superior esquerdo, superior direito, inferior direito, inferior esquerdo.
    const std::array<Vetor2, 4> cantos = {r.posicao, Vetor2(r.fim().x, r.posicao.y), r.fim(),
                                          Vetor2(r.posicao.x, r.fim().y)};
    const std::array<Vetor2, 4> direcoes = {Vetor2(1, 1), Vetor2(-1, 1), Vetor2(-1, -1), Vetor2(1, -1)};
    for (size_t i = 0; i < cantos.size(); ++i) {
        const Vetor2 c = cantos[i];
        const Vetor2 s = direcoes[i];
        // Multiplying by s mirrors one plate into each corner, so direcoes must keep the order of
        // cantos. Both middle points satisfy x + y = 18, which keeps the slanted edge straight;
        // changing LADO_PLACA alone would bend it. With c = (200, 0) and s = (-1, 1), the second
        // point is (182, 0).
        const std::array<Vetor2, 5> placa = {c, c + Vetor2(LADO_PLACA, 0) * s, c + Vetor2(9.9f, 8.1f) * s,
                                             c + Vetor2(8.1f, 9.9f) * s, c + Vetor2(0, LADO_PLACA) * s};
        d.poligono(placa, FERRO, true);
        d.linha(placa[1], placa[2], FERRO_CLARO, 1);
        rebite(d, c + Vetor2(6, 6) * s, RAIO_REBITE_PLACA);
    }
}

void Moldura::rebite(motor::Desenho2D& d, const motor::Vetor2& centro, float raio) {
    d.circulo(centro, raio + 0.8f, MADEIRA_ESCURA, 16);
    d.circulo(centro, raio, FERRO_CLARO, 16);
    // Shifted up and left by 0.3 of raio with radius 0.4 of it, the highlight reaches about 0.82
    // of raio and stays inside the light disc.
    d.circulo(centro - Vetor2(0.3f * raio), 0.4f * raio, Cor(0.85f, 0.85f, 0.85f, 0.6f), 8);
}

void Moldura::desenhar_aro(motor::Desenho2D& d, const motor::Vetor2& centro, float raio) {
    constexpr float VOLTA = 2.0f * std::numbers::pi_v<float>;
    d.arco(centro, raio + 3, 0, VOLTA, SEGMENTOS_ARO, MADEIRA_ESCURA, 3);
    d.arco(centro, raio + 0.5f, 0, VOLTA, SEGMENTOS_ARO, FERRO, 5);
    d.arco(centro, raio - 2.6f, 0, VOLTA, SEGMENTOS_ARO, OURO_ANTIGO, 1.5f);
    // Ângulos medidos da direita, girando para baixo na tela: um rebite embaixo e um em cima.
    for (int graus = 30; graus < 360; graus += 60) {
        const float a = float(graus) * std::numbers::pi_v<float> / 180.0f;
        rebite(d, centro + Vetor2(std::cos(a), std::sin(a)) * (raio + 0.5f), RAIO_REBITE_ARO);
    }
}

}  // namespace ididu
