// Molde de todo material 3D (padrão ou de arquivo). O carregador põe antes o preâmbulo e os defines
// da variante e troca a linha "#pragma MATERIAL" pelo código do material, que define vertice() e/ou
// fragmento() usando as variáveis em MAIÚSCULAS abaixo.
// Variantes: SOMBRA_PASSE, MATERIAL_VERTICE, MATERIAL_FRAGMENTO, SEM_LUZ, TESOURA, HASH,
// BILLBOARD_COMPLETO, BILLBOARD_Y, MANTER_ESCALA, RECEBE_SOMBRA, PELE (com MAX_OSSOS), IDENTIDADE (o
// desenho não tem instâncias e a matriz do item é a identidade, como nas malhas fundidas, já no mundo),
// LUZ_SPOT (alguma luz do objeto é um spot), SEM_PONTUAIS (nenhuma luz omni/spot chega ao objeto).
#incluir "_quadro.glsl"

uniform mat4 u_visao_proj;     // do passe (cor ou cascata de sombra)
uniform mat4 u_no;             // nó de uma MultiMalha (as instâncias estão no espaço dele); senão identidade
uniform int u_num_luzes;
uniform ivec4 u_luzes[2];      // até 8 índices em q_luz_*
uniform vec4 u_esferas_luzes[8];  // das mesmas luzes: posição e alcance² (alcance 0 nas que faltam)
uniform vec4 u_cores_luzes[8];    // e cor × energia, expoente da queda (as de q_luz_cor)
uniform float u_limiar_alfa;
uniform highp sampler2DArrayShadow u_sombra;

// Variáveis do material (valem nos dois estágios; cada estágio usa as suas).
vec3 VERTICE;
vec3 NORMAL;
vec2 UV;
vec4 COR;
vec4 DADOS_INSTANCIA;
vec4 PERSONALIZADO;
float TEMPO;
mat4 MODELO;
vec3 POSICAO_MUNDO;
vec3 VISTA;
vec2 TELA_UV;
vec3 ALBEDO;
float ALFA;
float METALICO;
float RUGOSIDADE;
float ESPECULAR;
vec3 EMISSAO;
vec3 CAMERA;

#ifdef ESTAGIO_VERTICE
in vec3 a_posicao;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_cor;
in vec4 a_inst_0;
in vec4 a_inst_1;
in vec4 a_inst_2;
in vec4 a_inst_dados;
in vec4 a_inst_cor;
#ifdef PELE
in vec4 a_ossos;
in vec4 a_pesos;
// Matrizes de pele do nó, no espaço dele: linhas de 3×4 por junta. x de q_pele_info = juntas que valem
// (índices além disso não contam, como na pele da CPU).
layout(std140) uniform Ossos {
    vec4 q_pele_info;
    vec4 q_pele[3 * MAX_OSSOS];
};
#endif
out vec3 v_pos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_cor;
flat out vec4 v_dados;
out vec4 v_pers;
out vec3 v_normal_local;
out vec3 v_pos_local;
// Derivadas só existem no fragmento; o código do material compila nos dois estágios.
#define dFdx(a) ((a) * 0.0)
#define dFdy(a) ((a) * 0.0)
#define fwidth(a) ((a) * 0.0)
#else
in vec3 v_pos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_cor;
flat in vec4 v_dados;
in vec4 v_pers;
in vec3 v_normal_local;
in vec3 v_pos_local;
out vec4 saida_cor;
#endif

#pragma MATERIAL

#ifdef ESTAGIO_VERTICE
void main() {
#ifdef IDENTIDADE
    mat4 modelo = mat4(1.0);
#else
    // Linhas da matriz 3×4 do modelo (instância ou atributo constante).
    mat4 modelo = u_no * transpose(mat4(a_inst_0, a_inst_1, a_inst_2, vec4(0.0, 0.0, 0.0, 1.0)));
#endif
    VERTICE = a_posicao;
    NORMAL = a_normal;
#ifdef PELE
    // Média ponderada das matrizes das juntas (pesos renormalizados; soma zero deixa o vértice). O
    // material já recebe VERTICE e NORMAL deformados, no espaço do nó.
    {
        vec4 l0 = vec4(0.0), l1 = vec4(0.0), l2 = vec4(0.0);
        float total = 0.0;
        int n = int(q_pele_info.x);
        // Sem desvio: o osso que não vale (peso zero ou índice além das juntas) entra com peso zero e um
        // índice válido. No rasterizador por software o "continue" não pularia nada.
        for (int k = 0; k < 4; ++k) {
            int j = int(a_ossos[k] + 0.5);
            float w = (a_pesos[k] > 0.0 && j < n) ? a_pesos[k] : 0.0;
            j = clamp(j, 0, max(n - 1, 0));
            l0 += q_pele[3 * j] * w;
            l1 += q_pele[3 * j + 1] * w;
            l2 += q_pele[3 * j + 2] * w;
            total += w;
        }
        if (total > 0.0) {
            l0 /= total;
            l1 /= total;
            l2 /= total;
            vec4 p = vec4(VERTICE, 1.0);
            VERTICE = vec3(dot(l0, p), dot(l1, p), dot(l2, p));
            // Normal pela adjunta da parte linear, como a do modelo abaixo.
            vec3 c0 = vec3(l0.x, l1.x, l2.x), c1 = vec3(l0.y, l1.y, l2.y), c2 = vec3(l0.z, l1.z, l2.z);
            vec3 np = cross(c1, c2) * NORMAL.x + cross(c2, c0) * NORMAL.y + cross(c0, c1) * NORMAL.z;
            if (dot(cross(c0, c1), c2) < 0.0) np = -np;
            float ln = length(np);
            if (ln > 1e-12) NORMAL = np / ln;
        }
    }
#endif
    UV = a_uv;
    COR = a_cor * a_inst_cor;
    DADOS_INSTANCIA = a_inst_dados;
    PERSONALIZADO = vec4(0.0);
    TEMPO = q_camera.w;
    CAMERA = q_camera.xyz;
    MODELO = modelo;
#if defined(BILLBOARD_COMPLETO) || defined(BILLBOARD_Y)
    vec3 escala = vec3(1.0);
#ifdef MANTER_ESCALA
    escala = vec3(length(modelo[0].xyz), length(modelo[1].xyz), length(modelo[2].xyz));
#endif
#ifdef BILLBOARD_COMPLETO
    mat3 giro = mat3(q_visao_inversa[0].xyz, q_visao_inversa[1].xyz, q_visao_inversa[2].xyz);
#else
    vec3 para_camera = q_camera.xyz - modelo[3].xyz;
    para_camera.y = 0.0;
    vec3 frente = length(para_camera) > 1e-5 ? normalize(para_camera) : vec3(0.0, 0.0, 1.0);
    vec3 cima = vec3(0.0, 1.0, 0.0);
    mat3 giro = mat3(cross(cima, frente), cima, frente);
#endif
    modelo = mat4(vec4(giro[0] * escala.x, 0.0), vec4(giro[1] * escala.y, 0.0), vec4(giro[2] * escala.z, 0.0),
                  modelo[3]);
    MODELO = modelo;
#endif
#ifdef MATERIAL_VERTICE
    vertice();
#endif
#if defined(IDENTIDADE) && !defined(MATERIAL_VERTICE) && !defined(BILLBOARD_COMPLETO) && !defined(BILLBOARD_Y)
    // Já no mundo: o mesmo que o produto pela identidade, sem as contas por vértice.
    vec4 mundo = vec4(VERTICE, 1.0);
    v_normal = NORMAL;
#else
    vec4 mundo = MODELO * vec4(VERTICE, 1.0);
    // Normal pela adjunta da base (vale com escala não uniforme, sem inversa por vértice).
    vec3 m0 = MODELO[0].xyz, m1 = MODELO[1].xyz, m2 = MODELO[2].xyz;
    vec3 n = cross(m1, m2) * NORMAL.x + cross(m2, m0) * NORMAL.y + cross(m0, m1) * NORMAL.z;
    float sinal = dot(cross(m0, m1), m2) < 0.0 ? -1.0 : 1.0;
    v_normal = n * sinal;
#endif
    v_pos = mundo.xyz;
    v_uv = UV;
    v_cor = COR;
    v_dados = DADOS_INSTANCIA;
    v_pers = PERSONALIZADO;
#ifdef PELE
    // Triplanar local e hash de alfa presos à pele (a posição de repouso), não ao espaço do nó.
    v_normal_local = a_normal;
    v_pos_local = a_posicao;
#else
    v_normal_local = NORMAL;
    v_pos_local = VERTICE;
#endif
    gl_Position = u_visao_proj * mundo;
}
#else

float hash_alfa(vec3 p) {
    p = fract(p * 0.3183099 + 0.1) * 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

#if !defined(SEM_LUZ) && !defined(SOMBRA_PASSE)
// GGX + Lambert; a energia 1 num branco de frente dá o albedo (o difuso não divide por π).
vec3 brdf(vec3 N, vec3 V, vec3 L, vec3 radiancia, vec3 albedo, float metal, float rug, float espec) {
    float NdL = dot(N, L);
    if (NdL <= 0.0) return vec3(0.0);
    vec3 H = normalize(V + L);
    float NdV = max(dot(N, V), 1e-4);
    float NdH = max(dot(N, H), 0.0);
    float VdH = max(dot(V, H), 0.0);
    float a = max(rug * rug, 0.002);
    float a2 = a * a;
    float d = NdH * NdH * (a2 - 1.0) + 1.0;
    float k = (rug + 1.0) * (rug + 1.0) / 8.0;
    vec3 F0 = mix(vec3(0.16 * espec * espec), albedo, metal);
    float x = 1.0 - VdH, x2 = x * x;
    vec3 F = F0 + (1.0 - F0) * (x2 * x2 * x);
    // D·G/(4·NdV·NdL)·π numa divisão só: o π de D e o NdV·NdL de G se cancelam.
    vec3 especular = F * (a2 / (4.0 * d * d * (NdV * (1.0 - k) + k) * (NdL * (1.0 - k) + k)));
    vec3 kd = (1.0 - F) * (1.0 - metal);
    return (kd * albedo + especular) * radiancia * NdL;
}

#ifdef RECEBE_SOMBRA
float amostra_sombra(int cascata, vec3 pos, vec3 N, vec3 L) {
    // Viés normal proporcional ao texel da cascata (cascatas mais longe têm texels maiores).
    float nl = clamp(dot(N, L), 0.0, 1.0);
    vec3 p = pos + N * q_num.w * (1.0 - nl) * 0.05 * float(cascata + 1);
    vec4 s = q_sombra[cascata] * vec4(p, 1.0);
    vec3 c = s.xyz / s.w;
    if (c.x < 0.0 || c.x > 1.0 || c.y < 0.0 || c.y > 1.0 || c.z > 1.0) return 1.0;
    // Uma amostra com comparação filtrada (2×2 do próprio hardware): no llvmpipe cada amostra a mais
    // custa caro em todo pixel.
    return texture(u_sombra, vec4(c.xy, float(cascata), c.z - q_num.z * q_sombra_texel.x * 4.0));
}

float sombra_direcional(vec3 pos, vec3 N, vec3 L) {
    int n = int(q_num.y);
    float prof = -(q_visao * vec4(pos, 1.0)).z;
    float fim = q_cascata_fim[n - 1];
    if (prof >= fim) return 1.0;
    // Cascata pela profundidade, sem laço: quantos fins já ficaram para trás.
    int i = int(dot(step(q_cascata_fim, vec4(prof)), vec4(1.0)));
    i = min(i, n - 1);
    float s = amostra_sombra(i, pos, N, L);
    // Mistura com a próxima cascata no fim desta, para a troca não aparecer.
    if (q_sombra_texel.y > 0.5 && i + 1 < n) {
        float ini = i == 0 ? 0.0 : q_cascata_fim[i - 1];
        float f = smoothstep(mix(ini, q_cascata_fim[i], 0.8), q_cascata_fim[i], prof);
        if (f > 0.0) s = mix(s, amostra_sombra(i + 1, pos, N, L), f);
    }
    // Some suavemente perto da distância máxima.
    return mix(s, 1.0, smoothstep(fim * 0.9, fim, prof));
}
#endif

bool alcanca(vec4 esfera) {
    vec3 d = esfera.xyz - POSICAO_MUNDO;
    return dot(d, d) < esfera.w;
}

vec3 iluminar(vec3 N, vec3 V) {
    vec3 c = vec3(0.0);
    int nd = int(q_num.x);
    for (int i = 0; i < 4; ++i) {
        if (i >= nd) break;
        vec3 L = -q_dir_direcao[i].xyz;
        vec3 r = q_dir_cor[i].rgb;
#ifdef RECEBE_SOMBRA
        if (i == 0 && q_num.y > 0.0) r *= sombra_direcional(POSICAO_MUNDO, N, L);
#endif
        c += brdf(N, V, L, r, ALBEDO, METALICO, RUGOSIDADE, ESPECULAR);
    }
    // Luzes pontuais: primeiro só o teste de alcance (barato), numa máscara de bits por pixel; depois
    // um laço só pelas que alcançam. No rasterizador por software um "if" não pula nada (os pixels do
    // vetor seguem mascarados), mas o laço termina quando todos os pixels do vetor acabaram as suas:
    // pagam-se as luzes que de fato chegam ao bloco, não as 8 do objeto.
    // Índices fixos: cada teste lê o seu uniforme direto, sem busca pelo índice da luz.
#ifndef SEM_PONTUAIS
    uint alcancam = (alcanca(u_esferas_luzes[0]) ? 1u : 0u) | (alcanca(u_esferas_luzes[1]) ? 2u : 0u) |
                    (alcanca(u_esferas_luzes[2]) ? 4u : 0u) | (alcanca(u_esferas_luzes[3]) ? 8u : 0u) |
                    (alcanca(u_esferas_luzes[4]) ? 16u : 0u) | (alcanca(u_esferas_luzes[5]) ? 32u : 0u) |
                    (alcanca(u_esferas_luzes[6]) ? 64u : 0u) | (alcanca(u_esferas_luzes[7]) ? 128u : 0u);
    while (alcancam != 0u) {
        uint bit = alcancam & (~alcancam + 1u);
        alcancam ^= bit;
        int k = ((bit & 0xAAu) != 0u ? 1 : 0) + ((bit & 0xCCu) != 0u ? 2 : 0) + ((bit & 0xF0u) != 0u ? 4 : 0);
        // Tudo do uniforme do objeto pelo índice dele, sem ler antes o índice da luz no bloco: no software
        // cada leitura com índice que muda de pixel a pixel é uma busca por pixel.
        vec4 esfera = u_esferas_luzes[k];
        vec4 cor = u_cores_luzes[k];
        vec3 d = esfera.xyz - POSICAO_MUNDO;
        float dist = length(d);
        // A raiz do quadrado arredondado devolve o próprio alcance.
        float alcance = sqrt(esfera.w);
        if (dist >= alcance) continue;
        vec3 L = d / max(dist, 1e-4);
        float at = pow(1.0 - dist / alcance, cor.w);
#ifdef LUZ_SPOT
        // Só quando o objeto tem um spot: mascarado, o cone custaria em toda luz de todo pixel.
        int i = u_luzes[k / 4][k % 4];
        if (q_luz_dir[i].w > -1.5) {
            float s = dot(-L, q_luz_dir[i].xyz);
            float cosc = q_luz_dir[i].w;
            if (s <= cosc) continue;
            at *= pow(clamp((s - cosc) / max(1.0 - cosc, 1e-4), 0.0, 1.0), q_luz_extra[i].x);
        }
#endif
        c += brdf(N, V, L, cor.rgb * at, ALBEDO, METALICO, RUGOSIDADE, ESPECULAR);
    }
#endif
    // Ambiente: difuso e um pouco de especular (sem mapa de radiância).
    vec3 F0 = mix(vec3(0.16 * ESPECULAR * ESPECULAR), ALBEDO, METALICO);
    c += q_ambiente.rgb * (ALBEDO * (1.0 - METALICO) + F0 * (1.0 - RUGOSIDADE) * 0.5);
    return c;
}
#endif

vec3 aplicar_nevoa(vec3 c, vec3 pos) {
    // As duas névoas somam os expoentes: (1 − f)(1 − fh) é exp(−(a + b)), uma exponencial só por pixel.
    float dist = length(pos - q_camera.xyz);
    float e = max(q_nevoa.w, 0.0) * dist +
              max(q_nevoa_altura.y, 0.0) * max(q_nevoa_altura.x - pos.y, 0.0) * min(dist, 200.0);
    return mix(c, q_nevoa.rgb, clamp(1.0 - exp(-e), 0.0, 1.0));
}

void main() {
    POSICAO_MUNDO = v_pos;
    NORMAL = normalize(v_normal);
    if (!gl_FrontFacing) NORMAL = -NORMAL;
    UV = v_uv;
    COR = v_cor;
    DADOS_INSTANCIA = v_dados;
    PERSONALIZADO = v_pers;
    TEMPO = q_camera.w;
    CAMERA = q_camera.xyz;
    VISTA = normalize(q_camera.xyz - v_pos);
    TELA_UV = tela_uv();
    ALBEDO = vec3(1.0);
    ALFA = 1.0;
    METALICO = 0.0;
    RUGOSIDADE = 1.0;
    ESPECULAR = 0.5;
    EMISSAO = vec3(0.0);
#ifdef MATERIAL_FRAGMENTO
    fragmento();
#endif
#ifdef TESOURA
    if (ALFA < u_limiar_alfa) discard;
    ALFA = 1.0;
#endif
#ifdef HASH
    if (ALFA < hash_alfa(floor(v_pos_local * 512.0))) discard;
    ALFA = 1.0;
#endif
#ifdef SOMBRA_PASSE
    saida_cor = vec4(1.0);
#else
#ifdef SEM_LUZ
    vec3 c = ALBEDO + EMISSAO;
#else
    vec3 c = iluminar(NORMAL, VISTA) + EMISSAO;
#endif
    saida_cor = vec4(aplicar_nevoa(c, POSICAO_MUNDO), ALFA);
#endif
}
#endif
