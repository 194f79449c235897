// Fogo da aldeia: três quadros cruzados por chama, todas as chamas numa malha instanciada. A forma sai
// das UV (gota que afina para cima, borda macia) e a fase de cada instância da posição dela no mundo,
// para que fogos vizinhos não balancem juntos. Somado ao que está atrás, sem luz nem profundidade.
#pragma modo sem_luz
#pragma modo aditivo
#pragma modo sem_escrita_profundidade
#pragma modo duas_faces
uniform vec4 cor = vec4(1.0, 0.5, 0.14, 1.0);
uniform vec4 cor_miolo = vec4(1.0, 0.86, 0.48, 1.0);
uniform float energia = 3.2;

void vertice() {
    vec3 origem = MODELO[3].xyz;
    float fase = dot(origem, vec3(1.7, 0.0, 2.3));
    // 0 na base, 1 no alto do quadro: só o alto balança.
    float h = clamp(VERTICE.y / 1.6, 0.0, 1.0);
    float balanco = sin(TEMPO * 7.0 + fase) * 0.6 + sin(TEMPO * 11.3 + fase * 1.9) * 0.4;
    VERTICE.x += balanco * 0.09 * h * h;
    VERTICE.z += cos(TEMPO * 9.1 + fase * 0.7) * 0.06 * h * h;
    VERTICE.y *= 1.0 + 0.1 * sin(TEMPO * 13.0 + fase * 2.7);
    UV = vec2(UV.x, 1.0 - UV.y);
}

void fragmento() {
    // UV.y: 0 na base, 1 no alto. A largura da gota cai do meio para cima.
    float y = clamp(UV.y, 0.0, 1.0);
    float x = abs(UV.x - 0.5) * 2.0;
    float largura = (1.0 - y) * (0.55 + 0.45 * sqrt(min(y * 4.0, 1.0)));
    float gota = clamp((largura - x) / max(largura, 0.001) * 2.0, 0.0, 1.0);
    float miolo = clamp(1.0 - x / max(largura * 0.5, 0.001), 0.0, 1.0) * (1.0 - y);
    ALBEDO = vec3(0.0);
    EMISSAO = mix(cor.rgb, cor_miolo.rgb, miolo) * energia * 0.35 * gota;
    ALFA = gota * cor.a;
}
