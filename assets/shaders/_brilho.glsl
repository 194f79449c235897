// Brilho (glow): LIMIAR tira o que passa do limiar (e reduz a resolução); senão borra em uma direção
// com 9 amostras gaussianas (passes horizontal e vertical).
uniform sampler2D u_fonte;
uniform vec2 u_passo;     // direção × tamanho do texel da fonte
uniform float u_limiar;
uniform float u_bloom;

#ifdef ESTAGIO_VERTICE
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#else
in vec2 v_uv;
out vec4 saida_cor;
void main() {
#ifdef LIMIAR
    vec3 c = texture(u_fonte, v_uv).rgb;
    float l = max(c.r, max(c.g, c.b));
    vec3 r = c * max(l - u_limiar, 0.0) / max(l, 1e-4) + c * u_bloom;
    saida_cor = vec4(r, 1.0);
#else
    const float p0 = 0.2270270270, p1 = 0.3162162162, p2 = 0.0702702703;
    vec3 s = texture(u_fonte, v_uv).rgb * p0;
    s += texture(u_fonte, v_uv + u_passo * 1.3846153846).rgb * p1;
    s += texture(u_fonte, v_uv - u_passo * 1.3846153846).rgb * p1;
    s += texture(u_fonte, v_uv + u_passo * 3.2307692308).rgb * p2;
    s += texture(u_fonte, v_uv - u_passo * 3.2307692308).rgb * p2;
    saida_cor = vec4(s, 1.0);
#endif
}
#endif
