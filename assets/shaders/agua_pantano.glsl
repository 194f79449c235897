// Superfície da água do pântano: fundo escuro de turfa que clareia em raso, ondulação de ruído que anda
// com o tempo e reflexo do céu (zênite e horizonte) pelo ângulo de visão, mais o brilho especular do sol.
#pragma tipo espacial
uniform vec3 cor_funda = vec3(0.025, 0.045, 0.045);
uniform vec3 cor_turfa = vec3(0.07, 0.07, 0.05);
uniform vec3 cor_ceu = vec3(0.42, 0.48, 0.62);
uniform vec3 cor_horizonte = vec3(0.78, 0.58, 0.46);
uniform float reflexo = 0.75;
uniform float brilho_ceu = 1.0;
uniform float ondas = 0.45;
uniform float escala_ondas = 0.32;
uniform float rugosidade = 0.12;

float hash_a(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

float ruido_a(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash_a(i), hash_a(i + vec2(1.0, 0.0)), f.x), mix(hash_a(i + vec2(0.0, 1.0)), hash_a(i + vec2(1.0, 1.0)), f.x), f.y);
}

// Derivadas (x, y) do ruído de valor acima, no mesmo ponto: a inclinação exata das ondas.
vec2 inclinacao_a(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    vec2 du = 6.0 * f * (1.0 - f);
    float a = hash_a(i), b = hash_a(i + vec2(1.0, 0.0)), c = hash_a(i + vec2(0.0, 1.0)), d = hash_a(i + vec2(1.0, 1.0));
    float k = a - b - c + d;
    return du * vec2(b - a + k * u.y, c - a + k * u.x);
}

// Inclinação da altura das ondas (duas camadas de ruído que andam com o tempo).
vec2 inclinacao_onda(vec2 p, float t) {
    return 0.6 * inclinacao_a(p + vec2(t * 0.12, t * 0.07)) + 0.4 * 2.3 * inclinacao_a(p * 2.3 - vec2(t * 0.09, -t * 0.11));
}

void fragmento() {
    vec2 p = POSICAO_MUNDO.xz * escala_ondas;
    // A normal pela inclinação num passo de 0,08 (o tamanho do relevo que a luz mostra), sem amostrar a
    // altura três vezes.
    vec2 g = inclinacao_onda(p, TEMPO) * (-0.08 * ondas * 3.0);
    vec3 n = normalize(vec3(g.x, 1.0, g.y));
    NORMAL = n;
    float ndv = clamp(dot(n, VISTA), 0.0, 1.0);
    // Fresnel de Schlick: de frente vê-se o fundo, de lado o céu.
    float fresnel = 0.04 + 0.96 * pow(1.0 - ndv, 5.0);
    vec3 r = reflect(-VISTA, n);
    vec3 ceu = mix(linear(cor_horizonte), linear(cor_ceu), clamp(r.y * 1.6, 0.0, 1.0)) * brilho_ceu;
    float turfa = ruido_a(POSICAO_MUNDO.xz * 0.08);
    ALBEDO = mix(linear(cor_funda), linear(cor_turfa), turfa * 0.7);
    EMISSAO = ceu * fresnel * reflexo;
    RUGOSIDADE = rugosidade;
    METALICO = 0.0;
    ESPECULAR = 0.6;
}
