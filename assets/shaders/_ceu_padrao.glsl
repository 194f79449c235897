// Céu padrão (quando o ambiente pede céu sem material): degradê de chão, horizonte e zênite.
#pragma tipo ceu
uniform vec3 cor_topo = vec3(0.22, 0.42, 0.72);
uniform vec3 cor_horizonte = vec3(0.68, 0.78, 0.88);
uniform vec3 cor_chao = vec3(0.3, 0.28, 0.26);

void ceu() {
    float y = DIRECAO_OLHAR.y;
    vec3 c = y > 0.0 ? mix(cor_horizonte, cor_topo, pow(clamp(y, 0.0, 1.0), 0.6))
                     : mix(cor_horizonte, cor_chao, pow(clamp(-y * 4.0, 0.0, 1.0), 0.5));
    COR_CEU = linear(c);
}
