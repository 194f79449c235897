// Pós-processo: amplia o 3D (bilinear), soma o brilho, expõe, mapeia tons (ACES ou fílmico), ajusta
// saturação/contraste e volta a sRGB. O alfa segue o da cena (fundo transparente).
// Variantes: BRILHO (soma o brilho), TONS_ACES ou TONS_FILMICO (senão linear), AJUSTES, INTERFACE (põe por
// cima a interface já desenhada no alvo dela, cor multiplicada pelo alfa, pixel a pixel). São defines e não
// uniformes porque no rasterizador por software um "if" não pula nada: a amostra do brilho e as duas
// curvas custariam em todo pixel da tela mesmo desligadas.
uniform sampler2D u_cena;
uniform sampler2D u_brilho;
uniform sampler2D u_interface;
uniform float u_brilho_intensidade;
uniform float u_exposicao;
uniform vec3 u_ajustes;              // brilho, contraste, saturação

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

vec3 aces(vec3 x) {
    // Ajuste de Narkowicz da curva ACES.
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
vec3 filmico(vec3 x) {
    vec3 X = max(vec3(0.0), x - 0.004);
    vec3 r = (X * (6.2 * X + 0.5)) / (X * (6.2 * X + 1.7) + 0.06);
    return pow(r, vec3(2.2));
}
vec3 para_srgb(vec3 c) {
    // Aproximação por raízes (erro < 0,5 % em 8 bits): pow() custa caro por pixel sem GPU.
    vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
    return 0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c;
}

void main() {
    // O 3D vem de cabeça para baixo (ver o passe de cor); o brilho, feito dele, também.
    vec2 uv = vec2(v_uv.x, 1.0 - v_uv.y);
    vec4 cena = texture(u_cena, uv);
    vec3 c = cena.rgb;
    float a = clamp(cena.a, 0.0, 1.0);
    // Fundo transparente: a cor misturada sobre preto volta a alfa direto.
    if (a > 0.0 && a < 1.0) c /= a;
#ifdef BRILHO
    c += texture(u_brilho, uv).rgb * u_brilho_intensidade;
#endif
    c *= u_exposicao;
#if defined(TONS_ACES)
    c = aces(c);
#elif defined(TONS_FILMICO)
    c = filmico(c);
#endif
    c = clamp(c, 0.0, 1.0);
    c = para_srgb(c);
#ifdef AJUSTES
    c *= u_ajustes.x;
    c = (c - 0.5) * u_ajustes.y + 0.5;
    float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(l), c, u_ajustes.z);
#endif
    c = clamp(c, 0.0, 1.0);
#ifdef INTERFACE
    // A mesma mistura que a interface desenhada por cima faria, com a cor dela já multiplicada pelo alfa.
    vec4 ui = texelFetch(u_interface, ivec2(gl_FragCoord.xy), 0);
    c = ui.rgb + c * (1.0 - ui.a);
    a = ui.a + a * (1.0 - ui.a);
#endif
    saida_cor = vec4(c, a);
}
#endif
