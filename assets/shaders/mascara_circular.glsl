// Shader de canvas: recorta a textura num círculo inscrito no retângulo (retratos, ícones redondos).
#pragma tipo canvas
uniform float suavidade = 0.02;

vec4 fragmento_canvas(vec4 cor_textura, vec4 cor_vertice, vec2 uv, vec2 pixel) {
    float d = length(uv - vec2(0.5)) * 2.0;
    vec4 c = cor_textura * cor_vertice;
    c.a *= 1.0 - smoothstep(1.0 - max(suavidade, 1e-4), 1.0, d);
    return c;
}
