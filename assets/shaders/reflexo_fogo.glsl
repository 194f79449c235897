// Reflexo de um fogo na água: cada quadrado unitário (de pé, virado para +z) é deitado na água e esticado
// numa mancha alongada que tremula; somado ao que está atrás. `forca` sobe à noite.
#pragma tipo espacial
#pragma modo sem_luz
#pragma modo aditivo
#pragma modo sem_escrita_profundidade
#pragma modo duas_faces
uniform float forca = 0.25;
uniform vec3 cor_fogo = vec3(1.0, 0.55, 0.2);

void vertice() {
    vec2 q = VERTICE.xy;
    UV = q;
    VERTICE = vec3(q.x * 3.2, 0.0, -q.y * 5.0);
}

void fragmento() {
    vec3 origem = MODELO[3].xyz;
    float fase = dot(origem, vec3(1.3, 0.0, 2.1));
    float tremor = 0.82 + 0.12 * sin(TEMPO * 9.0 + fase) + 0.06 * sin(TEMPO * 23.0 + fase * 1.7);
    vec2 q = UV * vec2(2.0, 2.0);
    float listra = 0.75 + 0.25 * sin(q.y * 14.0 + TEMPO * 3.0 + fase);
    // Some antes da borda do quadrado: nenhuma aresta reta aparece na água.
    float borda = 1.0 - smoothstep(0.55, 1.0, max(abs(q.x), abs(q.y)));
    float brilho = exp(-dot(q, q) * 3.2) * listra * borda;
    ALBEDO = vec3(0.0);
    // A força vai ao quadrado: de dia o reflexo mal aparece, de noite domina.
    EMISSAO = linear(cor_fogo) * brilho * forca * forca * tremor * 1.6;
    ALFA = 1.0;
}
