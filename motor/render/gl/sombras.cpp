// Sombras da luz direcional: divide a vista em cascatas, cobre cada fatia com uma esfera (estável ao
// girar a câmera), projeta ortogonalmente pela direção da luz com a origem presa à grade de texels (não
// tremula ao andar) e desenha quem projeta sombra numa camada de uma textura de profundidade em array.
#include "motor/render/gl/renderizador_impl.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace motor {

using namespace gl;

namespace {

// Quanto atrás da esfera a câmera de sombra começa: pega quem projeta de fora da fatia.
constexpr float RECUO_SOMBRA = 150.0f;

}  // namespace

void Renderizador::Impl::passe_sombra(CenaColetada& c, float aspecto, EstatisticasQuadro& est) {
    if (c.direcionais.empty() || !c.direcionais[0].luz || !c.direcionais[0].luz->sombra || !c.camera) return;
    const LuzDirecional& luz = *c.direcionais[0].luz;
    const int n = luz.cascatas >= 4 ? 4 : (luz.cascatas >= 2 ? 2 : 1);
    const int tamanho = tamanho_mapa_sombra_valido(luz.tamanho_mapa_sombra);
    if (sombra_tamanho != tamanho || sombra_camadas != n || sombra_16bits != luz.profundidade_16bits) {
        if (!sombra_tex) glGenTextures(1, &sombra_tex);
        glBindTexture(GL_TEXTURE_2D_ARRAY, sombra_tex);
        if (luz.profundidade_16bits) {
            glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT16, tamanho, tamanho, n, 0,
                         GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
        } else {
            glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, tamanho, tamanho, n, 0,
                         GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        }
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (!sombra_fbo) glGenFramebuffers(1, &sombra_fbo);
        sombra_tamanho = tamanho, sombra_camadas = n, sombra_16bits = luz.profundidade_16bits;
    }
    const Camera3D& cam = *c.camera;
    const float perto = cam.perto;
    const float longe = std::min(luz.distancia_max_sombra, cam.longe);
    float fins[4] = {longe, longe, longe, longe};
    if (n == 2) fins[0] = longe * std::clamp(luz.divisao[0], 0.01f, 0.99f);
    if (n == 4) {
        for (int k = 0; k < 3; ++k) fins[k] = longe * std::clamp(luz.divisao[k], 0.01f, 0.99f);
    }
    const Transformacao& cg = c.camera_global;
    const Vetor3 frente = -cg.base[2], direita = cg.base[0], cima = cg.base[1];
    const float th = std::tan(radianos(cam.fov) * 0.5f);
    const Vetor3 dir = c.direcionais[0].direcao;
    const Matriz3 base_luz = base_olhando(dir);
    const Matriz4 bias =
        glm::translate(Matriz4(1.0f), Vetor3(0.5f)) * glm::scale(Matriz4(1.0f), Vetor3(0.5f));

    glBindFramebuffer(GL_FRAMEBUFFER, sombra_fbo);
    glViewport(0, 0, tamanho, tamanho);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    float inicio = perto;
    for (int k = 0; k < n; ++k) {
        const float fim = fins[k];
        // Esfera que cobre a fatia [inicio, fim] do frustum da câmera.
        Vetor3 cantos[8];
        int q = 0;
        for (float d : {inicio, fim}) {
            const float hh = d * th, hw = hh * aspecto;
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f})
                    cantos[q++] = cg.origem + frente * d + direita * (sx * hw) + cima * (sy * hh);
        }
        Vetor3 centro(0);
        for (const Vetor3& p : cantos) centro += p;
        centro /= 8.0f;
        float raio = 0;
        for (const Vetor3& p : cantos) raio = std::max(raio, glm::length(p - centro));
        raio = std::ceil(raio * 16.0f) / 16.0f;
        // Prende o centro à grade de texels no espaço da luz.
        const float texel = 2.0f * raio / float(tamanho);
        Vetor3 cl = glm::transpose(base_luz) * centro;
        cl.x = std::floor(cl.x / texel) * texel;
        cl.y = std::floor(cl.y / texel) * texel;
        centro = base_luz * cl;
        const Transformacao olho(base_luz, centro);
        const Matriz4 visao = olho.inversa_ortonormal().matriz4();
        const Matriz4 proj = glm::ortho(-raio, raio, -raio, raio, -(raio + RECUO_SOMBRA), raio);
        const Matriz4 vp = proj * visao;
        bloco.sombra[k] = bias * vp;
        bloco.cascata_fim[k] = fim;
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, sombra_tex, 0, k);
        aplicar_estado(0, true, true, 0, false);
        glClear(GL_DEPTH_BUFFER_BIT);
        ++passe;
        const Frustum f = Frustum::de_matriz(vp);
        uint64_t prim = 0;
        est.chamadas_sombra += desenhar_itens(c.sombra, c, vp, true, &f, prim, false);
        inicio = fim;
    }
    // Fins das cascatas que não existem: longe demais para serem escolhidas pelo shader.
    for (int k = n; k < 4; ++k) bloco.cascata_fim[k] = 1e30f;
    glDisable(GL_POLYGON_OFFSET_FILL);
    aplicar_estado(1, true, true, 0, true);
    bloco.num.y = float(n);
    bloco.num.z = luz.vies_sombra;
    bloco.num.w = luz.vies_normal;
    bloco.sombra_texel = Vetor4(1.0f / float(tamanho), luz.misturar_cascatas ? 1.0f : 0.0f, 0, 0);
    tem_sombra = true;
}

}  // namespace motor
