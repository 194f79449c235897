// Texto3D: linhas, glifos do atlas em quads, materiais por camada e página, caixa.
#include "motor/render/texto3d.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace motor {

// Textures are created lazily but in page order, so asking first for page 2 also creates 0 and 1.
// That keeps _texturas, _versoes and the atlas pages on the same index.
std::shared_ptr<Textura> AtlasTexto3D::pagina(int indice) {
    if (indice < 0 || indice >= _atlas.contar_paginas()) return nullptr;
    while (int(_texturas.size()) <= indice) {
        const int i = int(_texturas.size());
        auto t = Textura::de_imagem(_atlas.pagina(i), mipmaps);
        // With repetition on, filtering at a page border would blend in texels from the opposite
        // border.
        t->repetir = false;
        _texturas.push_back(std::move(t));
        _versoes.push_back(_atlas.versao_pagina(i));
    }
    std::shared_ptr<Textura>& t = _texturas[size_t(indice)];
    // Sampling options are reapplied on each request, so changing them on the atlas reaches an
    // existing texture only when its page is next asked for.
    t->mipmaps = mipmaps;
    t->anisotropia = anisotropia;
    return t;
}

// Only pages that already have a texture are visited; the others get their current content when
// pagina creates them. The Textura object is kept, so materials already pointing at it see the new
// glyphs.
void AtlasTexto3D::sincronizar() {
    for (size_t i = 0; i < _texturas.size(); ++i) {
        if (_atlas.versao_pagina(int(i)) == _versoes[i]) continue;
        _texturas[i]->atualizar(_atlas.pagina(int(i)));
        _versoes[i] = _atlas.versao_pagina(int(i));
    }
}

Texto3D::Texto3D(std::string nome) : InstanciaGeometria(std::move(nome)) {
    sombra = false;
    _malha = std::make_shared<Malha>();
}

AtlasTexto3D& Texto3D::_atlas_em_uso() const {
    if (atlas) return *atlas;
    if (!_atlas_proprio) _atlas_proprio = std::make_shared<AtlasTexto3D>(512);
    return *_atlas_proprio;
}

// Any field that _montar reads must be copied here, or changing it would leave the old mesh in
// place. The face and atlas are compared by address only, so a change inside them goes unnoticed
// until refazer raises _geracao.
Texto3D::Assinatura Texto3D::_assinatura() const {
    Assinatura a;
    a.texto = texto;
    a.face = fonte.face().get();
    a.peso = fonte.peso();
    a.tamanho_fonte = tamanho_fonte, a.tamanho_pixel = tamanho_pixel, a.contorno = contorno;
    a.largura = largura, a.espacamento = espacamento_linha;
    a.cor = cor, a.cor_contorno = cor_contorno;
    a.ah = alinhamento, a.av = alinhamento_vertical, a.quebra = quebra_automatica;
    a.deslocamento = deslocamento;
    a.billboard = billboard, a.duas_faces = duas_faces, a.sem_teste = sem_teste_profundidade;
    a.sombreado = sombreado, a.prioridade = prioridade_render;
    a.transparencia = transparencia, a.limiar = limiar_alfa;
    a.atlas = atlas.get();
    a.geracao = _geracao;
    return a;
}

const Malha& Texto3D::malha_desenho() const {
    Assinatura a = _assinatura();
    if (!_montada || !(a == _feita)) {
        _feita = std::move(a);
        _montada = true;
        _montar();
    }
    // The same Malha object is refilled on each rebuild, so its address stays stable while its
    // surfaces are replaced.
    return *_malha;
}

const std::vector<LinhaTexto>& Texto3D::linhas() const {
    malha_desenho();
    return _linhas;
}

Vetor2 Texto3D::tamanho_bloco() const {
    malha_desenho();
    return _bloco;
}

Aabb Texto3D::_aabb_propria() const {
    // Going through malha_desenho rebuilds first if a field changed. The box covers the glyph
    // quads, not the block: a short word in a block 200 pixels wide still gets a narrow box.
    return malha_desenho().aabb();
}

void Texto3D::_montar() const {
    _malha->limpar();
    _linhas.clear();
    _bloco = Vetor2(0);
    // Written as a negated comparison so that a NaN size is rejected along with zero and
    // negatives; the mesh, lines and block stay empty.
    if (!fonte.valida() || !(tamanho_fonte > 0)) return;
    // Above the maximum, layout also uses the clamped size, so the label stops growing in the
    // world.
    const float tam = std::min(tamanho_fonte, AtlasGlifos::TAMANHO_MAXIMO);
    const float borda = std::clamp(contorno, 0.0f, AtlasGlifos::CONTORNO_MAXIMO);
    const bool com_contorno = borda > 0 && cor_contorno.a > 0;
    const float ps = tamanho_pixel;

    _linhas = fonte.quebrar_linhas(texto, tam, quebra_automatica && largura > 0 ? largura : 0.0f);
    // At least one line must exist, because the height below subtracts 1 from an unsigned size.
    if (_linhas.empty()) _linhas.push_back({});
    const float asc = fonte.ascendente(tam), desc = fonte.descendente(tam);
    const float alt_linha = fonte.altura_linha(tam) + espacamento_linha;
    float maior = 0;
    for (const LinhaTexto& l : _linhas) maior = std::max(maior, l.largura);
    const float w = largura > 0 ? largura : maior;
    // Line spacing counts only between baselines: with asc 30, desc 8, alt_linha 40 and three
    // lines, h = 30 + 8 + 80 = 118.
    const float h = asc + desc + alt_linha * float(_linhas.size() - 1);
    _bloco = Vetor2(w, h);
    // Canto superior esquerdo do bloco em relação à origem (pixels, y para baixo).
    const float ox =
        alinhamento == AlinhamentoH::ESQUERDA ? 0.0f : (alinhamento == AlinhamentoH::CENTRO ? -w * 0.5f : -w);
    const float oy = alinhamento_vertical == AlinhamentoV::TOPO
                         ? 0.0f
                         : (alinhamento_vertical == AlinhamentoV::CENTRO ? -h * 0.5f : -h);

    AtlasTexto3D& at = _atlas_em_uso();
    const auto cadeia = fonte.cadeia();
    // Camada 0 = contorno, 1 = letra; uma lista de arrays por página em cada camada.
    std::map<int, ArraysSuperficie> camadas[2];
    // Takes the glyph's top left corner in layout pixels, y down, and negates y for the world. The
    // offset is added after that flip, so a positive deslocamento.y moves up. With ps 0.005, a top
    // at y + oy = -20 and height 40 give y0 = 0.1 and y1 = -0.1.
    auto quad = [&](int camada, const GlifoNoAtlas& g, float x, float y, const Cor& c) {
        // Indexing creates the page entry on its first glyph, so a page without quads produces no
        // surface.
        ArraysSuperficie& s = camadas[camada][g.pagina];
        const uint32_t base = uint32_t(s.posicoes.size());
        const float x0 = (x + ox + deslocamento.x) * ps,
                    x1 = (x + float(g.largura) + ox + deslocamento.x) * ps;
        const float y0 = -(y + oy) * ps + deslocamento.y * ps,
                    y1 = -(y + float(g.altura) + oy) * ps + deslocamento.y * ps;
        s.posicoes.insert(s.posicoes.end(),
                          {Vetor3(x0, y1, 0), Vetor3(x1, y1, 0), Vetor3(x1, y0, 0), Vetor3(x0, y0, 0)});
        s.normais.insert(s.normais.end(), 4, Vetor3(0, 0, 1));
        s.uvs.insert(s.uvs.end(),
                     {Vetor2(g.u0, g.v1), Vetor2(g.u1, g.v1), Vetor2(g.u1, g.v0), Vetor2(g.u0, g.v0)});
        s.cores.insert(s.cores.end(), 4, c);
        s.indices.insert(s.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (size_t i = 0; i < _linhas.size(); ++i) {
        const LinhaTexto& l = _linhas[i];
        // An empty line draws nothing, but its index still counts in y for the lines after it.
        if (l.texto.empty()) continue;
        // A line wider than a fixed block overflows evenly when centred: w 100 and a line of 140
        // start at x = -20.
        float x = alinhamento == AlinhamentoH::ESQUERDA
                      ? 0.0f
                      : (alinhamento == AlinhamentoH::CENTRO ? (w - l.largura) * 0.5f : w - l.largura);
        float y = asc + alt_linha * float(i);
        for (const GlifoPosicionado& gp : fonte.moldar(l.texto, tam)) {
            if (gp.face >= 0 && size_t(gp.face) < cadeia.size()) {
                const auto& face = cadeia[size_t(gp.face)];
                for (int camada = com_contorno ? 0 : 1; camada < 2; ++camada) {
                    // The outline is a separate atlas entry from the letter, so the two may land
                    // on different pages.
                    const GlifoNoAtlas* g =
                        at.glifos().glifo(face, fonte.peso(), gp.glifo, tam, camada == 0 ? borda : 0.0f);
                    if (!g || g->pagina < 0) continue;
                    quad(camada, *g, x + gp.desloc_x + g->esquerda, y + gp.desloc_y + g->topo,
                         camada == 0 ? cor_contorno : cor);
                }
            }
            // The pen advances even when the glyph was skipped, which keeps the following ones in
            // place.
            x += gp.avanco_x;
            y += gp.avanco_y;
        }
    }
    // Must come after the loop above, since requesting glyphs may have changed pages whose
    // textures already exist.
    at.sincronizar();
    // Materiais criados em ordem (contorno antes da letra): a fila opaca, ordenada pelo id do material,
    // desenha o contorno primeiro; na transparente o backend desempata pela superfície.
    for (int camada = 0; camada < 2; ++camada) {
        for (auto& [pagina, arrays] : camadas[camada]) {
            // Materials are new on each rebuild, so edits made to them from outside are lost at
            // the next one.
            auto m = MaterialPadrao::criar();
            m->definir_nome(camada == 0 ? "texto3d_contorno" : "texto3d");
            m->textura_albedo = at.pagina(pagina);
            m->cor_vertice_como_albedo = true;
            m->sem_luz = !sombreado;
            // Without an alpha test or blending, each glyph would show as its whole rectangle.
            m->transparencia =
                transparencia == Transparencia::NENHUMA ? Transparencia::TESOURA_ALFA : transparencia;
            m->limiar_alfa = limiar_alfa;
            m->descartar_faces = duas_faces ? Faces::NENHUMA : Faces::TRAS;
            m->sem_teste_profundidade = sem_teste_profundidade;
            m->prioridade_render = prioridade_render;
            m->billboard = billboard;
            m->billboard_manter_escala = true;
            _malha->adicionar_superficie(std::move(arrays), Primitiva::TRIANGULOS, m,
                                         camada == 0 ? "contorno" : "letra");
        }
    }
}

bool Texto3D::geometria_desenho(const Transformacao& global, GeometriaDesenho& saida) const {
    const Malha& m = malha_desenho();
    if (m.contar_superficies() == 0) return false;
    // The pointer refers to the mesh owned by this label, so saida must not outlive it.
    saida.malha = &m;
    saida.global = global;
    saida.caixa = aabb().transformada(global);
    return true;
}

}  // namespace motor
