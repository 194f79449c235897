// Brilho de borda dos NPCs sob o ponteiro: segundo passe somado por cima da figura, que acende as
// beiradas (onde a normal foge da direção do olhar) na cor do destaque; o miolo fica quase intocado.
#pragma modo sem_luz
#pragma modo aditivo
#pragma modo sem_escrita_profundidade
uniform vec4 cor = vec4(1.0, 0.82, 0.42, 1.0);
uniform float forca = 0.6;

void fragmento() {
    float borda = 1.0 - clamp(dot(NORMAL, VISTA), 0.0, 1.0);
    borda = borda * borda;
    ALBEDO = vec3(0.0);
    EMISSAO = linear(cor.rgb) * (0.15 + borda * 2.2) * forca;
    ALFA = cor.a;
}
