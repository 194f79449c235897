// Dados do quadro, iguais para todos os programas do mesmo alvo (bloco std140 no ponto 0).
// O lado da CPU que preenche este bloco é motor/render/gl/renderizador.cpp (struct BlocoQuadro).
#define MAX_LUZES 64
#define PI 3.14159265358979

layout(std140) uniform Quadro {
    mat4 q_visao;
    mat4 q_projecao;
    mat4 q_visao_inversa;
    mat4 q_projecao_inversa;
    vec4 q_camera;         // xyz posição, w tempo (s)
    vec4 q_tela;           // xy tamanho do alvo 3D, zw 1/tamanho (w negativo: alvo de cabeça para baixo)
    vec4 q_ambiente;       // rgb luz ambiente (linear × energia)
    vec4 q_nevoa;          // rgb cor da névoa (linear), w densidade (0 = desligada)
    vec4 q_nevoa_altura;   // x nível, y densidade (0 = desligada), z efeito no céu
    vec4 q_dir_direcao[4]; // xyz para onde a luz viaja
    vec4 q_dir_cor[4];     // rgb linear × energia
    vec4 q_num;            // x luzes direcionais, y cascatas (0 = sem sombra), z viés, w viés normal
    vec4 q_cascata_fim;    // fim de cada cascata (profundidade na vista)
    vec4 q_sombra_texel;   // x 1/tamanho do mapa, y mistura entre cascatas (0/1)
    mat4 q_sombra[4];      // mundo -> textura [0,1] de cada cascata
    vec4 q_luz_pos[MAX_LUZES];    // xyz posição, w alcance
    vec4 q_luz_cor[MAX_LUZES];    // rgb linear × energia, w expoente de atenuação
    vec4 q_luz_dir[MAX_LUZES];    // xyz direção do spot, w cosseno do cone (−2 = omni)
    vec4 q_luz_extra[MAX_LUZES];  // x atenuação do cone
};

// Posição na tela de 0 a 1, com y para cima, mesmo no alvo 3D desenhado de cabeça para baixo.
#ifndef ESTAGIO_VERTICE
vec2 tela_uv() {
    vec2 uv = gl_FragCoord.xy * q_tela.zw;
    return q_tela.w < 0.0 ? vec2(uv.x, 1.0 + uv.y) : uv;
}
#endif

// sRGB -> linear por polinômio (erro < 0,5 % em 8 bits): pow() por pixel custa caro sem GPU.
vec3 linear(vec3 c) {
    return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878);
}
vec4 linear(vec4 c) { return vec4(linear(c.rgb), c.a); }
