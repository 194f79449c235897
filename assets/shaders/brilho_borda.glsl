// Brilho de borda: segundo passe sobre a figura, somado ao que já foi desenhado. Mais forte onde a
// superfície foge do olhar (a silhueta), com um fundo fraco no meio para o pulso se notar de frente.
// `forca` vai de 0 (invisível) a 1.
#pragma modo sem_luz
#pragma modo aditivo
#pragma modo sem_escrita_profundidade
uniform vec4 cor = vec4(0.435, 0.878, 0.416, 1.0);
uniform float forca = 0.0;

void fragmento() {
    float frente = clamp(abs(dot(normalize(NORMAL), normalize(VISTA))), 0.0, 1.0);
    float borda = pow(1.0 - frente, 2.2);
    ALBEDO = vec3(0.0);
    EMISSAO = linear(cor.rgb) * (borda * 1.8 + 0.12) * clamp(forca, 0.0, 1.0);
    ALFA = 1.0;
}
