// Molde do céu: um triângulo que cobre a tela no fundo da profundidade. O material (tipo "ceu") define
// ceu() e escreve COR_CEU (linear) a partir de DIRECAO_OLHAR (unitária, do olho para o céu).
#incluir "_quadro.glsl"

vec3 DIRECAO_OLHAR;
vec3 COR_CEU;
float TEMPO;
vec2 TELA_UV;

#ifdef ESTAGIO_VERTICE
out vec2 v_ndc;
#define dFdx(a) ((a) * 0.0)
#define dFdy(a) ((a) * 0.0)
#define fwidth(a) ((a) * 0.0)
#else
in vec2 v_ndc;
out vec4 saida_cor;
#endif

#pragma MATERIAL

#ifdef ESTAGIO_VERTICE
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
#else
void main() {
    vec4 v = q_projecao_inversa * vec4(v_ndc, 1.0, 1.0);
    DIRECAO_OLHAR = normalize((q_visao_inversa * vec4(v.xyz / v.w, 0.0)).xyz);
    TEMPO = q_camera.w;
    TELA_UV = tela_uv();
    COR_CEU = vec3(0.0);
    ceu();
    vec3 c = COR_CEU;
    if (q_nevoa.w > 0.0) c = mix(c, q_nevoa.rgb, clamp(q_nevoa_altura.z, 0.0, 1.0));
    saida_cor = vec4(c, 1.0);
}
#endif
