// Material padrão (MaterialPadrao): cores e escalares vindos dos campos do material, já em linear.
// Defines: TEXTURA_ALBEDO, COR_VERTICE, TRIPLANAR, TRIPLANAR_MUNDO, MAPA_NORMAL, TEX_METALICO,
// TEX_RUGOSIDADE, EMISSAO_LIGADA.
uniform vec4 u_albedo;
uniform float u_metalico;
uniform float u_rugosidade;
uniform float u_especular;
uniform vec3 u_emissao;
uniform vec3 u_uv_escala;
uniform vec3 u_uv_desloc;
uniform float u_nitidez;
uniform float u_escala_normal;
uniform vec4 u_canal_metalico;
uniform vec4 u_canal_rugosidade;
uniform sampler2D u_tex_albedo;
uniform sampler2D u_tex_normal;
uniform sampler2D u_tex_metalico;
uniform sampler2D u_tex_rugosidade;

#ifdef ESTAGIO_FRAGMENTO
vec4 amostrar(sampler2D t, vec2 uv) { return texture(t, uv); }

#ifdef TRIPLANAR
vec4 triplanar(sampler2D t, vec3 p, vec3 n) {
    vec3 w = pow(abs(n), vec3(u_nitidez));
    w /= max(w.x + w.y + w.z, 1e-5);
    vec3 q = p * u_uv_escala + u_uv_desloc;
    return texture(t, q.zy) * w.x + texture(t, q.xz) * w.y + texture(t, q.xy) * w.z;
}
#endif

vec4 ler(sampler2D t) {
#ifdef TRIPLANAR
#ifdef TRIPLANAR_MUNDO
    return triplanar(t, POSICAO_MUNDO, NORMAL);
#else
    return triplanar(t, v_pos_local, normalize(v_normal_local));
#endif
#else
    return texture(t, UV * u_uv_escala.xy + u_uv_desloc.xy);
#endif
}
#endif

void fragmento() {
#ifdef ESTAGIO_FRAGMENTO
    vec4 a = u_albedo;
#ifdef TEXTURA_ALBEDO
    a *= linear(ler(u_tex_albedo));
#endif
#ifdef COR_VERTICE
    a *= linear(COR);
#endif
    ALBEDO = a.rgb;
    ALFA = a.a;
    METALICO = u_metalico;
    RUGOSIDADE = u_rugosidade;
    ESPECULAR = u_especular;
#ifdef TEX_METALICO
    METALICO *= dot(ler(u_tex_metalico), u_canal_metalico);
#endif
#ifdef TEX_RUGOSIDADE
    RUGOSIDADE *= dot(ler(u_tex_rugosidade), u_canal_rugosidade);
#endif
#ifdef MAPA_NORMAL
    // Base tangente pelas derivadas da tela (a malha não precisa trazer tangentes).
    vec3 nt = ler(u_tex_normal).xyz * 2.0 - 1.0;
    nt.xy *= u_escala_normal;
    vec3 dp1 = dFdx(POSICAO_MUNDO), dp2 = dFdy(POSICAO_MUNDO);
    vec2 du1 = dFdx(UV), du2 = dFdy(UV);
    vec3 r1 = cross(dp2, NORMAL), r2 = cross(NORMAL, dp1);
    vec3 T = r1 * du1.x + r2 * du2.x;
    vec3 B = r1 * du1.y + r2 * du2.y;
    float s = inversesqrt(max(dot(T, T), dot(B, B)) + 1e-20);
    NORMAL = normalize(mat3(T * s, B * s, NORMAL) * nt);
#endif
#ifdef EMISSAO_LIGADA
    EMISSAO = u_emissao;
#endif
#endif
}
