// Aparência da raça: sombreia como o material da raça (cor e metal/rugosidade empacotados: metal no azul,
// rugosidade no verde) e pinta as regiões da máscara de regiões com as cores escolhidas pelo jogador:
// vermelho = pele, verde = cabelo, azul = trança, cada uma na sua força. O brilho da textura de cor
// fica como detalhe, na medida de `luz_pele` e `luz_cabelo` (0: cor lisa; 1: todo o relevo da textura).
// A pintura vem do canal da máscara de pinturas que `pintura_canal` escolhe; com `pintura_cicatriz` 1,
// as cicatrizes clareiam a pele em vez de cobri-la.
uniform sampler2D textura_cor;
uniform sampler2D textura_normal;
uniform sampler2D textura_orm;
uniform sampler2D mascara_regioes;
uniform sampler2D mascara_pinturas;
uniform float metalico = 0.0;
uniform float rugosidade = 1.0;
uniform float luz_pele = 0.6;
uniform float luz_cabelo = 0.03;
uniform vec4 cor_pele = vec4(0.275, 0.380, 0.227, 1.0);
uniform float forca_pele = 1.0;
uniform vec4 cor_cabelo = vec4(0.122, 0.106, 0.094, 1.0);
uniform float forca_cabelo = 1.0;
uniform vec4 cor_tranca = vec4(0.122, 0.106, 0.094, 1.0);
uniform float forca_tranca = 1.0;
uniform vec4 pintura_canal = vec4(0.0);
uniform vec4 cor_pintura = vec4(0.0, 0.0, 0.0, 1.0);
uniform float pintura_cicatriz = 0.0;

vec3 regiao(vec3 base, vec3 cor, float luz) {
    // Relevo relativo a um cinza médio: a cor escolhida é o tom, a textura só escurece ou clareia.
    float brilho = dot(base, vec3(0.2126, 0.7152, 0.0722));
    float relevo = clamp(brilho / 0.22, 0.0, 2.5);
    return cor * mix(1.0, relevo, clamp(luz, 0.0, 1.0));
}

void fragmento() {
    vec3 base = linear(texture(textura_cor, UV).rgb);
    vec4 reg = texture(mascara_regioes, UV);
    vec3 c = base;
    c = mix(c, regiao(base, linear(cor_pele.rgb), luz_pele), clamp(reg.r * forca_pele, 0.0, 1.0));
    c = mix(c, regiao(base, linear(cor_cabelo.rgb), luz_cabelo), clamp(reg.g * forca_cabelo, 0.0, 1.0));
    c = mix(c, regiao(base, linear(cor_tranca.rgb), luz_cabelo), clamp(reg.b * forca_tranca, 0.0, 1.0));
    float p = clamp(dot(texture(mascara_pinturas, UV), pintura_canal), 0.0, 1.0);
    vec3 tinta = linear(cor_pintura.rgb);
    if (pintura_cicatriz > 0.5) tinta = mix(c, tinta, 0.65) * 1.08;
    c = mix(c, tinta, p);
    vec3 orm = texture(textura_orm, UV).rgb;
    ALBEDO = c;
    METALICO = orm.b * metalico;
    RUGOSIDADE = orm.g * rugosidade;
}
