// Fusão com GL: um bairro de casinhas do kit (paleta padrão, sol com sombras, água e lampiões marcados
// "nao_fundir") desenhado antes e depois de fundir. Depois há bem menos chamadas de desenho e a imagem é
// a mesma dentro de uma folga pequena. As duas ficam lado a lado em $TMPDIR/fusao_malhas.png.
#include "src/cena/componentes/fundir.hpp"
#include "testes/motor/render/contexto_gl.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"

namespace ididu {
namespace {

using motor::Cor;
using motor::Vetor3;

constexpr int L = 320, A = 240;

using FundirGL = motor::teste::ContextoGL;

void casinha(Construtor& k, motor::No& pai, const Vetor3& pos, float giro) {
    auto* casa = pai.criar_filho<motor::No3D>("Casa");
    casa->definir_posicao_rotacao(pos, Vetor3(0, giro, 0));
    k.caixa(*casa, Vetor3(5, Escala::PE_DIREITO, 4), Vetor3(0, Escala::PE_DIREITO / 2, 0), k.mat["reboco"],
            Vetor3(0), {.colisao = true});
    k.caixa(*casa, Vetor3(1.2f, Escala::PORTA, 0.1f), Vetor3(-1, Escala::PORTA / 2, 2.02f), k.mat["escuro"]);
    k.caixa(*casa, Vetor3(1, 0.8f, 0.1f), Vetor3(1.2f, 1.8f, 2.02f), k.mat["janela"]);
    k.prisma(*casa, Vetor3(5.6f, 1.8f, 4.6f), Vetor3(0, Escala::PE_DIREITO + 0.9f, 0), k.mat["telha_verde"],
             Vetor3(0, 90, 0));
    for (float x : {-2.8f, 2.8f})
        k.cilindro(*casa, 0.18f, 0.22f, Escala::PE_DIREITO, 12, Vetor3(x, Escala::PE_DIREITO / 2, 2.6f),
                   k.mat["marmore"]);
    k.caixa(*casa, Vetor3(2.4f, Escala::BALCAO, 0.6f), Vetor3(-3.6f, Escala::BALCAO / 2, 3.5f),
            k.mat["madeira"]);
    // Lampião que um construtor anima depois: fica de fora.
    auto* lampiao = k.cilindro(*casa, 0.1f, 0.1f, 2.4f, 8, Vetor3(3.8f, 1.2f, 3.4f), k.mat["ferro"]);
    lampiao->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
}

double diferenca_media(const motor::Imagem& a, const motor::Imagem& b, int* muito_diferentes) {
    double soma = 0;
    *muito_diferentes = 0;
    for (int y = 0; y < a.altura(); ++y)
        for (int x = 0; x < a.largura(); ++x) {
            const motor::Pixel p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            soma += d;
            if (d > 24) ++*muito_diferentes;
        }
    return soma / double(a.largura() * a.altura());
}

TEST_F(FundirGL, BairroFundidoDesenhaIgualComMenosChamadas) {
    Construtor k;
    k.materiais_padrao();
    motor::No raiz;
    auto* cam = raiz.criar_filho<motor::Camera3D>("Camera");
    cam->definir_posicao(Vetor3(18, 16, 26));
    cam->olhar_para(Vetor3(0, 1, 0));
    cam->fov = Escala::CAMERA_FOV;
    auto* amb = raiz.criar_filho<motor::AmbienteMundo>("Ambiente")->ambiente.get();
    amb->fundo = motor::Ambiente::Fundo::COR;
    amb->cor_fundo = Cor::hex("5a7a9a");
    amb->ambiente_cor = Cor(0.35f, 0.35f, 0.4f);
    auto* sol = raiz.criar_filho<motor::LuzDirecional>("Sol");
    sol->sombra = true;
    sol->olhar_para(-glm::normalize(Vetor3(0.6f, 1.0f, 0.8f)));

    auto* bairro = raiz.criar_filho<motor::No3D>("Bairro");
    k.caixa(*bairro, Vetor3(40, 0.2f, 40), Vetor3(0, -0.1f, 0), k.mat["laje"], Vetor3(0), {.colisao = true});
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            casinha(k, *bairro, Vetor3(float(i - 1) * 11, 0, float(j - 1) * 11), float((i * 3 + j) * 25));
    // Água transparente marcada no meio da praça.
    auto agua = k.material(Cor(0.16f, 0.36f, 0.42f, 0.78f), 0.08f, 0.2f);
    agua->transparencia = motor::Transparencia::MISTURA_ALFA;
    auto* tanque = k.caixa(*bairro, Vetor3(3, 0.05f, 3), Vetor3(5.5f, 0.05f, 5.5f), agua);
    tanque->definir_meta(std::string(Construtor::NAO_FUNDIR), true);

    const motor::Imagem antes = desenhar(&raiz, L, A, 2);
    const uint32_t chamadas_antes = r->estatisticas().chamadas_desenho;

    const int fundidos = fundir(k, *bairro, true);
    // Laje + 9 casas × 7 peças que se fundem (o lampião não).
    EXPECT_EQ(fundidos, 1 + 9 * 7);
    const motor::Imagem depois = desenhar(&raiz, L, A, 2);
    const uint32_t chamadas_depois = r->estatisticas().chamadas_desenho;

    // Um grupo por material (laje, reboco, escuro, janela, telha, mármore, madeira) + 9 lampiões + água.
    EXPECT_LE(chamadas_depois, 7u + 9u + 1u);
    // Solto, as peças iguais do kit (mesma malha e material) já vão em chamadas instanciadas: a fusão não
    // pode ter mais chamadas que isso.
    EXPECT_LE(chamadas_depois, chamadas_antes) << chamadas_antes << " -> " << chamadas_depois;
    int muito = 0;
    const double media = diferenca_media(antes, depois, &muito);
    EXPECT_LT(media, 1.0) << "diferença média por pixel";
    EXPECT_LT(muito, L * A / 200) << "pixels muito diferentes";

    motor::Imagem lado(2 * L, A);
    lado.copiar_retangulo(antes, 0, 0, L, A, 0, 0);
    lado.copiar_retangulo(depois, 0, 0, L, A, L, 0);
    const auto saida = std::filesystem::temp_directory_path() / "fusao_malhas.png";
    EXPECT_TRUE(lado.salvar_png(saida.string()));
    std::printf("chamadas %u -> %u, diferença média %.3f, %d pixels muito diferentes\n", chamadas_antes,
                chamadas_depois, media, muito);
}

}  // namespace
}  // namespace ididu
