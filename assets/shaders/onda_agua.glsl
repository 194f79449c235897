// Onda em anel de uma vaga do conjunto da água: os dados da instância trazem idade (0 ao nascer, 1 ao
// fim) e força. O anel cresce e some com a idade; na idade 1 (vaga estacionada ou acabada) nada aparece.
#pragma tipo espacial
#pragma modo sem_luz
#pragma modo mistura
#pragma modo sem_escrita_profundidade
#pragma modo duas_faces
uniform vec3 cor_onda = vec3(0.78, 0.86, 0.84);

void fragmento() {
    float idade = DADOS_INSTANCIA.x;
    float forca = DADOS_INSTANCIA.y;
    // Vaga estacionada ou acabada: nada (ALFA 0 na mistura; `discard` não compila no estágio de vértice).
    float viva = idade < 1.0 ? 1.0 : 0.0;
    float r = length(UV - vec2(0.5)) * 2.0;
    float raio = mix(0.12, 0.95, sqrt(idade));
    float anel = exp(-pow((r - raio) / 0.07, 2.0));
    float segundo = exp(-pow((r - raio * 0.62) / 0.05, 2.0)) * 0.5;
    float a = (anel + segundo) * (1.0 - idade) * forca * step(r, 1.0) * viva;
    ALBEDO = linear(cor_onda);
    ALFA = clamp(a, 0.0, 1.0);
}
