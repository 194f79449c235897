// Chama do kit: cone brilhante sem luz, somado ao que está atrás. A ponta balança e o corpo pulsa com
// o tempo, com a fase tirada da posição do nó no mundo (chamas vizinhas não andam juntas); a cor
// esmaece para a ponta. Vale também para a malha instanciada dos marcadores (cada instância, sua fase).
#pragma modo sem_luz
#pragma modo aditivo
#pragma modo sem_escrita_profundidade
#pragma modo duas_faces
uniform vec4 cor = vec4(1.0, 0.54, 0.16, 1.0);
uniform float energia = 3.0;

void vertice() {
    vec3 origem = MODELO[3].xyz;
    float fase = dot(origem, vec3(1.7, 0.0, 2.3));
    // Altura relativa ao cone: 0 na base, cresce até a ponta (cones de até ~1 m no espaço do nó).
    float h = clamp(VERTICE.y + 0.5, 0.0, 1.5);
    float balanco = sin(TEMPO * 7.0 + fase) * 0.6 + sin(TEMPO * 11.3 + fase * 1.9) * 0.4;
    VERTICE.x += balanco * 0.06 * h * h;
    VERTICE.z += cos(TEMPO * 9.1 + fase * 0.7) * 0.04 * h * h;
    float pulso = 1.0 + 0.08 * sin(TEMPO * 13.0 + fase * 2.7);
    VERTICE.y *= pulso;
    UV = vec2(h, 0.0);
}

void fragmento() {
    float ponta = clamp(UV.x, 0.0, 1.0);
    ALBEDO = vec3(0.0);
    EMISSAO = cor.rgb * energia * 0.35 * (1.0 - 0.55 * ponta);
    ALFA = cor.a;
}
