// Atlas dos ícones do HUD: montagem, molduras e marcadores desenhados por pixel. Ver atlas_icones.hpp.
#include "src/ui/interface/atlas_icones.hpp"

#include "motor/imagem/carregar.hpp"
#include "motor/imagem/lanczos.hpp"
#include "motor/imagem/svg.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/estilo_caixa.hpp"

#include <algorithm>
#include <cmath>

namespace ididu {

namespace {

using motor::Cor;
using motor::Imagem;
using motor::Retangulo;
using motor::Vetor2;

float limitar01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// O atlas do processo: montado uma vez, guardado até o fim do programa.
struct Estado {
    // A null texture is the sign that nothing has been assembled yet; montado() tests it and
    // nothing else.
    std::shared_ptr<const motor::Textura> textura;
    std::map<std::string, Retangulo, std::less<>> regioes;
    // Starts empty even after the atlas is assembled; caixa() adds a frame's box the first time
    // its name is asked for.
    std::map<std::string, std::shared_ptr<motor::EstiloCaixaTextura>, std::less<>> caixas;
};

Estado& estado() {
    static Estado e;
    return e;
}

// Accessors that need the pixels or regions go through here, so whichever runs first pays for
// loading the icons and creating the texture. Later calls see a non-null texture and return at
// once.
Estado& montado() {
    Estado& e = estado();
    if (!e.textura) {
        Atlas::Montagem m = Atlas::montar(&Atlas::carregar_icone);
        auto t = motor::Textura::de_imagem(std::move(m.imagem), false);
        // Células vizinhas não podem vazar umas nas outras.
        t->repetir = false;
        e.textura = std::move(t);
        e.regioes = std::move(m.regioes);
    }
    return e;
}

Retangulo quadrado_celula(int n, float lado) {
    return Retangulo(Atlas::canto_celula(n), Vetor2(lado, lado));
}

}  // namespace

// Cells run left to right, then down. Cell 22, the first frame, is column 22 % 8 = 6 and row 22 /
// 8 = 2, so its corner is (384, 128).
Vetor2 Atlas::canto_celula(int n) {
    return Vetor2(float((n % COLUNAS) * LADO), float((n / COLUNAS) * LADO));
}

std::optional<Imagem> Atlas::carregar_icone(const std::string& caminho) {
    const std::string real = Tema::caminho_recurso(caminho);
    // The length test comes first because size() - 4 is unsigned and would wrap around on a
    // shorter path. The comparison is case-sensitive, so ".SVG" takes the generic loader.
    if (real.size() >= 4 && real.compare(real.size() - 4, 4, ".svg") == 0)
        return motor::rasterizar_svg_arquivo(real, LADO, LADO);
    return motor::carregar_imagem(real);
}

Imagem Atlas::imagem_moldura(const Moldura& m) {
    Imagem img(LADO_MOLDURA, LADO_MOLDURA);
    const float h = LADO_MOLDURA / 2.0f;
    const float r = m.raio, w = m.largura_borda;
    for (int y = 0; y < LADO_MOLDURA; ++y) {
        for (int x = 0; x < LADO_MOLDURA; ++x) {
            // Pixel centres (x + 0.5) are measured from the middle of the image and folded by abs,
            // so one formula serves the four corners. With radius 10, h - r is 6: at x = 0, qx is
            // 15.5 - 6 = 9.5.
            const float qx = std::abs(x + 0.5f - h) - (h - r);
            const float qy = std::abs(y + 0.5f - h) - (h - r);
            // Distância com sinal até a borda do retângulo arredondado (negativa dentro).
            const float d =
                std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
            // Antialiasing: full coverage from half a pixel inside the edge, none from half a
            // pixel outside. In the corner pixel (0, 0) of "fundo", d is about 13.4 - 10 = 3.4, so
            // it is skipped.
            const float cobertura = limitar01(0.5f - d);
            if (cobertura <= 0) continue;
            // Blends from fill to border by depth. Along the middle row with border width 1, the
            // outermost pixel has d = -0.5 and gives 1, pure border; the next has d = -1.5 and
            // gives 0, pure fill.
            const Cor c = m.preenchimento.interpolada(m.borda, limitar01(d + w + 0.5f));
            img.definir_pixel(x, y, motor::Pixel::de_cor(c.com_alfa(c.a * cobertura)));
        }
    }
    return img;
}

Imagem Atlas::imagem_marcador(const Marcador& m) {
    Imagem img(LADO_MOLDURA, LADO_MOLDURA);
    constexpr float CENTRO = 16, RAIO = 15, ARO = 3;
    for (int y = 0; y < LADO_MOLDURA; ++y) {
        for (int x = 0; x < LADO_MOLDURA; ++x) {
            // The radius is 15 in a half-width of 16, which leaves room for the soft edge inside
            // the image.
            const float d = std::hypot(x + 0.5f - CENTRO, y + 0.5f - CENTRO) - RAIO;
            const float cobertura = limitar01(0.5f - d);
            if (cobertura <= 0) continue;
            Cor c;
            // A hollow marker fades on both sides of its ring: d = -3 gives full strength, d =
            // -1.5 gives half. A filled one keeps its colour up to 12 px from the centre and has a
            // dark 3 px rim around it.
            if (m.vazado)
                // Anel mais forte 3 px para dentro da borda, sumindo na borda e a 6 px dela.
                c = m.cor.com_alfa(m.cor.a * limitar01(1 - std::abs(d + ARO) / ARO));
            else
                c = d <= -ARO ? m.cor : Cor(0, 0, 0, 0.75f);
            img.definir_pixel(x, y, motor::Pixel::de_cor(c.com_alfa(c.a * cobertura)));
        }
    }
    return img;
}

Atlas::Montagem Atlas::montar(const Carregador& carregar) {
    Montagem m;
    m.imagem = Imagem(LARGURA, ALTURA);
    int celula = 0;
    for (std::string_view caminho : ICONES) {
        const int n = celula++;
        // An empty function counts as a loader that finds nothing: the frames and markers are
        // still placed, in their usual cells.
        std::optional<Imagem> img = carregar ? carregar(std::string(caminho)) : std::nullopt;
        // Ícone que falta deixa a célula vazia e sem região; a célula é do índice, nada se desloca.
        if (!img || img->vazia()) continue;
        if (img->largura() != LADO || img->altura() != LADO)
            *img = motor::redimensionar_lanczos(*img, LADO, LADO);
        const Vetor2 canto = canto_celula(n);
        m.imagem.copiar_retangulo(*img, 0, 0, LADO, LADO, int(canto.x), int(canto.y));
        m.regioes.emplace(std::string(caminho), quadrado_celula(n, LADO));
    }
    // Shares the cell counter with the icon loop, so frames take cells 22 to 25 and markers 26 to
    // 30. The region covers just the 32 px image, not the whole 64 px cell.
    auto colar = [&](const Imagem& img, std::string chave) {
        const int n = celula++;
        const Vetor2 canto = canto_celula(n);
        m.imagem.copiar_retangulo(img, 0, 0, LADO_MOLDURA, LADO_MOLDURA, int(canto.x), int(canto.y));
        m.regioes.emplace(std::move(chave), quadrado_celula(n, LADO_MOLDURA));
    };
    for (const Moldura& mol : MOLDURAS)
        colar(imagem_moldura(mol), std::string(PREFIXO_MOLDURA) + std::string(mol.nome));
    for (const Marcador& mar : MARCADORES)
        colar(imagem_marcador(mar), std::string(PREFIXO_MARCADOR) + std::string(mar.nome));
    return m;
}

std::shared_ptr<const motor::Textura> Atlas::textura() {
    return montado().textura;
}

// The maps use std::less<>, so a string_view is looked up without building a string.
Retangulo Atlas::regiao(std::string_view caminho) {
    const Estado& e = montado();
    const auto it = e.regioes.find(caminho);
    return it == e.regioes.end() ? Retangulo() : it->second;
}

bool Atlas::tem(std::string_view caminho) {
    return regiao(caminho).tamanho.x > 0;
}

std::shared_ptr<motor::EstiloCaixaTextura> Atlas::caixa(std::string_view nome) {
    // The name is checked before montado(), so an unknown one returns without triggering the
    // assembly.
    const auto mol =
        std::find_if(MOLDURAS.begin(), MOLDURAS.end(), [&](const Moldura& m) { return m.nome == nome; });
    if (mol == MOLDURAS.end()) return nullptr;
    Estado& e = montado();
    // The cached object itself is handed out, so a change made through one caller's pointer shows
    // wherever that frame is used.
    if (const auto it = e.caixas.find(nome); it != e.caixas.end()) return it->second;
    auto c = std::make_shared<motor::EstiloCaixaTextura>();
    c->textura = e.textura;
    c->regiao = regiao(std::string(PREFIXO_MOLDURA) + std::string(nome));
    // Os cantos arredondados, a borda e a faixa de mistura ficam inteiros nas fatias de borda.
    const float margem = mol->raio + mol->largura_borda + 1;
    c->definir_fatias(margem, margem, margem, margem);
    c->definir_margens_conteudo(margem, margem, margem, margem);
    e.caixas.emplace(std::string(nome), c);
    return c;
}

}  // namespace ididu
