// Corpo do visual pintado à mão do pântano (incluído por pintura e pintura_duas_faces). O desenho sai da
// posição no mundo: veios esticados ao longo de `direcao`, bandas de cor, nós, pinceladas e o martelado
// do ferro; por cima, umidade perto do chão, musgo nas faces de cima e a cor de desgaste do vértice
// (r = 1 − gasto, g = 1 − fuligem, b = 1 − molhado; branco é madeira nova, limpa e seca).
uniform vec3 cor_base = vec3(0.42, 0.34, 0.25);
uniform vec3 cor_escura = vec3(0.25, 0.2, 0.14);
uniform vec3 cor_clara = vec3(0.58, 0.48, 0.35);
uniform float escala = 1.0;
uniform vec3 direcao = vec3(0.0, 1.0, 0.0);
uniform float esticar = 1.0;
uniform float bandas = 3.0;
uniform float forca_bandas = 0.3;
uniform float rugosidade = 0.9;
uniform float metal = 0.0;
uniform float umidade = 0.0;
uniform float altura_umida = 1.0;
uniform float rizod = 0.0;
uniform float rizod_ate = 2.5;
uniform float nos = 0.0;
uniform float martelado = 0.0;
uniform float tracos = 0.5;
// Nós, martelado e musgo só entram no programa dos materiais que os usam (mascarado, o "if" por
// pixel pagaria o ruído mesmo com o valor zero).
#pragma variante nos, martelado, rizod

float hash_p(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float ruido_p(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = mix(mix(hash_p(i), hash_p(i + vec3(1, 0, 0)), f.x), mix(hash_p(i + vec3(0, 1, 0)), hash_p(i + vec3(1, 1, 0)), f.x), f.y);
    float b = mix(mix(hash_p(i + vec3(0, 0, 1)), hash_p(i + vec3(1, 0, 1)), f.x), mix(hash_p(i + vec3(0, 1, 1)), hash_p(i + vec3(1, 1, 1)), f.x), f.y);
    return mix(a, b, f.z);
}

float fbm_p(vec3 p) {
    return 0.55 * ruido_p(p) + 0.3 * ruido_p(p * 2.07 + 3.1) + 0.15 * ruido_p(p * 4.13 + 7.7);
}

// As duas primeiras oitavas, com a terceira pela média dela: para as pinceladas, que entram com um quarto
// da força, a terceira mudaria a cor em menos de 1 %, e custa um ruído inteiro por pixel.
float fbm2_p(vec3 p) {
    return 0.55 * ruido_p(p) + 0.3 * ruido_p(p * 2.07 + 3.1) + 0.075;
}

// No nível de detalhe de longe (LONGE: a peça está a dezenas de metros) a oitava mais fina do veio e do
// musgo, a segunda das pinceladas, os nós e o martelado caem abaixo do pixel: entram pela média.
#ifdef LONGE
#define MEDIA_NOS 0.0144  // média de smoothstep(0.82, 0.95, ruido_p) no espaço
#define FBM_VEIO fbm2_p
#define FBM_PINCEL(p) (0.55 * ruido_p(p) + 0.225)
#else
#define FBM_VEIO fbm_p
#define FBM_PINCEL fbm2_p
#endif

void fragmento() {
    vec3 d = length(direcao) > 0.001 ? normalize(direcao) : vec3(0.0, 1.0, 0.0);
    vec3 p = POSICAO_MUNDO * escala;
    // Coordenada esticada: ao longo da direção o desenho muda devagar (veio da madeira, fibra do junco).
    float ao_longo = dot(p, d);
    vec3 atravessado = p - d * ao_longo;
    vec3 q = atravessado + d * (ao_longo / max(esticar, 0.01));
    float n = FBM_VEIO(q * 2.0);
    float veio = 0.5 + 0.5 * sin((dot(atravessado, vec3(1.0)) * 3.0 + n * 4.0) * max(bandas, 0.5));
    float t = clamp(n * 1.2 - 0.1, 0.0, 1.0);
    vec3 c = mix(cor_escura, cor_base, smoothstep(0.15, 0.55, t));
    c = mix(c, cor_clara, smoothstep(0.6, 0.95, t) * 0.8);
    c = mix(c, c * (0.75 + 0.5 * veio), forca_bandas);
    // Pinceladas: manchas largas que quebram o liso, como tinta passada à mão.
    float pincel = FBM_PINCEL(p * 0.7 + vec3(11.0));
    c = mix(c, mix(cor_escura, cor_clara, pincel), 0.25 * tracos);
    // Nós: pontos escuros raros na madeira.
#ifdef VARIANTE_nos
    if (nos > 0.0) {
#ifdef LONGE
        c = mix(c, cor_escura * 0.7, MEDIA_NOS * nos);
#else
        float k = ruido_p(q * 6.0);
        c = mix(c, cor_escura * 0.7, smoothstep(0.82, 0.95, k) * nos);
#endif
    }
#endif
    // Martelado: facetas claras e escuras do ferro batido.
#if defined(VARIANTE_martelado) && !defined(LONGE)
    if (martelado > 0.0) {
        float m = ruido_p(p * 9.0);
        c *= 1.0 + (m - 0.5) * 0.6 * martelado;
    }
#endif
    vec3 desgaste = COR.rgb;
    float gasto = 1.0 - desgaste.r;
    float fuligem = 1.0 - desgaste.g;
    float molhado = 1.0 - desgaste.b;
    // Gasto: a madeira clareia onde os pés passam.
    c = mix(c, cor_clara * 1.1, gasto * 0.45);
    // Umidade: escurece perto do chão (até altura_umida) e onde o vértice diz molhado.
    float umido = clamp(umidade * (1.0 - smoothstep(0.0, max(altura_umida, 0.01), POSICAO_MUNDO.y)) + molhado, 0.0, 1.0);
    c *= 1.0 - 0.45 * umido;
    // Musgo: verde nas faces que olham para cima, até rizod_ate de altura.
    vec3 nm = normalize(NORMAL);
#ifdef VARIANTE_rizod
    if (rizod > 0.0) {
        float cima = smoothstep(0.2, 0.8, nm.y) * (1.0 - smoothstep(rizod_ate * 0.7, rizod_ate, POSICAO_MUNDO.y));
        float mancha = smoothstep(0.45, 0.7, FBM_VEIO(p * 1.3 + vec3(5.0)));
        c = mix(c, vec3(0.2, 0.27, 0.13), clamp(cima * mancha * rizod, 0.0, 1.0));
    }
#endif
    c *= 1.0 - 0.8 * fuligem;
    ALBEDO = linear(c);
    RUGOSIDADE = clamp(rugosidade - 0.35 * umido, 0.05, 1.0);
    METALICO = metal;
    ESPECULAR = 0.3 + 0.3 * umido;
}
