// Molde 2D (interface e shaders de canvas). Vértices em pixels com origem no canto superior esquerdo;
// cor 0xRRGGBBAA (alfa direto) × textura. Um shader de canvas define
//     vec4 fragmento_canvas(vec4 cor_textura, vec4 cor_vertice, vec2 uv, vec2 pixel)
// e devolve a cor final; sem ele vale textura × cor do vértice.
uniform vec2 u_tamanho;
uniform sampler2D TEXTURA;

#ifdef ESTAGIO_VERTICE
in vec3 a_posicao;
in vec2 a_uv;
in vec4 a_cor;
out vec2 v_uv;
out vec4 v_cor;
out vec2 v_pixel;
#define dFdx(a) ((a) * 0.0)
#define dFdy(a) ((a) * 0.0)
#define fwidth(a) ((a) * 0.0)
#else
in vec2 v_uv;
in vec4 v_cor;
in vec2 v_pixel;
out vec4 saida_cor;
#endif

#pragma MATERIAL

#ifdef ESTAGIO_VERTICE
void main() {
    v_uv = a_uv;
    // Os bytes de 0xRRGGBBAA chegam na ordem da memória (AA BB GG RR).
    v_cor = a_cor.wzyx;
    v_pixel = a_posicao.xy;
    vec2 ndc = a_posicao.xy / u_tamanho * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
#else
void main() {
    vec4 t = texture(TEXTURA, v_uv);
#ifdef MATERIAL_CANVAS
    saida_cor = fragmento_canvas(t, v_cor, v_uv, v_pixel);
#else
    saida_cor = t * v_cor;
#endif
}
#endif
