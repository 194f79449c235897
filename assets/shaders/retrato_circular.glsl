// Retrato redondo: mostra a imagem do estúdio dentro do círculo inscrito no quadrado do widget (o
// mesmo disco do painel por baixo) e a tinge para `realce` conforme `forca` cresce (0 em repouso, 0,85
// no pico do clarão de dor ou de regeneração).
#pragma tipo canvas
uniform vec4 realce = vec4(0.435, 0.878, 0.416, 1.0);
uniform float forca = 0.0;
uniform float suavidade = 0.03;

vec4 fragmento_canvas(vec4 cor_textura, vec4 cor_vertice, vec2 uv, vec2 pixel) {
    float d = length(uv - vec2(0.5)) * 2.0;
    vec4 c = cor_textura * cor_vertice;
    // O clarão pesa mais na borda, como uma luz que entra de fora.
    float f = clamp(forca, 0.0, 1.0) * mix(0.55, 1.0, smoothstep(0.3, 1.0, d));
    c.rgb = mix(c.rgb, realce.rgb, f);
    c.a *= 1.0 - smoothstep(1.0 - max(suavidade, 1e-4), 1.0, d);
    return c;
}
