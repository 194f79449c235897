// Céu do ciclo do dia: degradê chão/horizonte/zênite, disco e halo do sol, lua, estrelas e nuvens
// procedurais; `silhueta` escurece o horizonte num perfil de morros (fundo pintado).
#pragma tipo ceu
uniform vec3 cor_topo = vec3(0.184, 0.392, 0.706);
uniform vec3 cor_horizonte = vec3(0.714, 0.816, 0.918);
uniform vec3 cor_chao = vec3(0.29, 0.29, 0.267);
uniform vec3 dir_sol = vec3(0.0, 0.883, 0.469);
uniform vec3 cor_sol = vec3(1.0, 0.95, 0.86);
uniform float brilho_sol = 1.0;
uniform vec3 dir_lua = vec3(0.0, -0.883, -0.469);
uniform float brilho_lua = 0.0;
uniform float estrelas = 0.0;
uniform float nuvens = 0.0;
uniform vec3 cor_nuvem = vec3(0.86, 0.87, 0.86);
uniform vec3 cor_nuvem_sombra = vec3(0.45, 0.5, 0.5);
uniform float silhueta = 0.0;

float hash21(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

float ruido(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash21(i), hash21(i + vec2(1.0, 0.0)), u.x),
               mix(hash21(i + vec2(0.0, 1.0)), hash21(i + vec2(1.0, 1.0)), u.x), u.y);
}

void ceu() {
    vec3 d = DIRECAO_OLHAR;
    float y = d.y;
    vec3 c = y > 0.0 ? mix(cor_horizonte, cor_topo, pow(clamp(y, 0.0, 1.0), 0.55))
                     : mix(cor_horizonte, cor_chao, pow(clamp(-y * 3.0, 0.0, 1.0), 0.5));
    c = linear(c);
    // Estrelas: pontos fixos na esfera, só acima do horizonte.
    if (estrelas > 0.0 && y > 0.0) {
        vec2 g = vec2(atan(d.z, d.x) * 60.0, asin(clamp(y, -1.0, 1.0)) * 60.0);
        float h = hash21(floor(g));
        float e = step(0.985, h) * (1.0 - length(fract(g) - 0.5) * 2.0);
        c += vec3(max(e, 0.0)) * estrelas * clamp(y * 4.0, 0.0, 1.0);
    }
    // Sol: disco e halo.
    vec3 s = normalize(dir_sol);
    float cs = max(dot(d, s), 0.0);
    vec3 cor_s = linear(cor_sol);
    c += cor_s * (pow(cs, 600.0) * 8.0 + pow(cs, 12.0) * 0.25) * brilho_sol;
    // Lua: disco pálido.
    float cl = max(dot(d, normalize(dir_lua)), 0.0);
    c += vec3(0.8, 0.85, 1.0) * smoothstep(0.9994, 0.9997, cl) * brilho_lua;
    // Nuvens: ruído projetado num plano alto.
    if (nuvens > 0.0 && y > 0.02) {
        vec2 p = d.xz / y * 0.6 + vec2(TEMPO * 0.004, 0.0);
        float n = ruido(p * 2.0) * 0.55 + ruido(p * 4.3) * 0.3 + ruido(p * 9.1) * 0.15;
        float cob = smoothstep(1.0 - nuvens, 1.0 - nuvens + 0.35, n) * clamp(y * 6.0, 0.0, 1.0);
        vec3 cn = mix(linear(cor_nuvem_sombra), linear(cor_nuvem), smoothstep(0.3, 0.9, n));
        c = mix(c, cn, cob);
    }
    // Silhueta de morros no horizonte.
    if (silhueta > 0.0) {
        float a = atan(d.z, d.x);
        float perfil = 0.04 + 0.03 * sin(a * 3.0) + 0.02 * sin(a * 7.0 + 1.3) + 0.01 * sin(a * 17.0);
        float m = 1.0 - smoothstep(perfil - 0.004, perfil + 0.004, y);
        c = mix(c, linear(cor_chao) * 0.6, m * silhueta * step(-0.05, y));
    }
    COR_CEU = c;
}
