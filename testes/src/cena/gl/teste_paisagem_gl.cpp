// Paisagem com GL: o vale inteiro visto do alto (chão, anel de montanhas com um desfiladeiro, serras ao
// fundo, dois maciços com túnel e pinheiros instanciados de um modelo de teste — cone e tronco — escrito
// numa pasta temporária). Os pixels dizem que o chão é verde, que há neve nos cumes e céu acima das
// serras; as chamadas de desenho ficam poucas. A imagem vai para $IDIDU_VALE_PNG/vale.png quando a
// variável existe, senão para a pasta temporária dos testes.
#include "src/cena/componentes/paisagem.hpp"
#include "testes/motor/render/contexto_gl.hpp"
#include "testes/src/cena/auxiliar_glb.hpp"

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "motor/nucleo/registro.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"

namespace ididu {
namespace {

namespace fs = std::filesystem;
using motor::Cor;
using motor::Vetor2;
using motor::Vetor3;

constexpr int L = 640, A = 400;
constexpr float PI = std::numbers::pi_v<float>;

struct Primitiva {
    std::vector<float> posicoes, normais;
    std::array<double, 4> cor;
};

void triangulo(Primitiva& p, const Vetor3& a, const Vetor3& b, const Vetor3& c) {
    const Vetor3 n = glm::normalize(glm::cross(b - a, c - a));
    for (const Vetor3& v : {a, b, c}) {
        p.posicoes.insert(p.posicoes.end(), {v.x, v.y, v.z});
        p.normais.insert(p.normais.end(), {n.x, n.y, n.z});
    }
}

// Pinheiro de teste de 1,53 m: tronco marrom e copa em dois cones verdes, oito lados.
void escrever_pinheiro(const fs::path& caminho) {
    Primitiva tronco{{}, {}, {0.42, 0.29, 0.2, 1}}, copa{{}, {}, {0.2, 0.45, 0.2, 1}};
    constexpr int LADOS = 8;
    for (int i = 0; i < LADOS; ++i) {
        const float a0 = 2 * PI * float(i) / LADOS, a1 = 2 * PI * float(i + 1) / LADOS;
        auto anel = [](float a, float r, float y) { return Vetor3(r * std::cos(a), y, r * std::sin(a)); };
        triangulo(tronco, anel(a0, 0.06f, 0), anel(a1, 0.06f, 0.4f), anel(a1, 0.06f, 0));
        triangulo(tronco, anel(a0, 0.06f, 0), anel(a0, 0.06f, 0.4f), anel(a1, 0.06f, 0.4f));
        for (const auto& [base, r, topo] :
             {std::array<float, 3>{0.3f, 0.42f, 1.1f}, std::array<float, 3>{0.8f, 0.3f, 1.53f}}) {
            triangulo(copa, anel(a0, r, base), Vetor3(0, topo, 0), anel(a1, r, base));
            triangulo(copa, anel(a0, r, base), anel(a1, r, base), Vetor3(0, base, 0));
        }
    }
    std::vector<uint8_t> bin;
    nlohmann::json primitivas = nlohmann::json::array(), acessores = nlohmann::json::array(),
                   vistas = nlohmann::json::array(), materiais = nlohmann::json::array();
    auto anexar = [&](const std::vector<float>& v, bool minmax) {
        const size_t ini = bin.size();
        bin.resize(ini + v.size() * 4);
        std::memcpy(bin.data() + ini, v.data(), v.size() * 4);
        vistas.push_back({{"buffer", 0}, {"byteOffset", ini}, {"byteLength", v.size() * 4}});
        nlohmann::json ac = {{"bufferView", vistas.size() - 1},
                             {"componentType", 5126},
                             {"count", v.size() / 3},
                             {"type", "VEC3"}};
        if (minmax) {
            std::array<float, 3> mn{1e9f, 1e9f, 1e9f}, mx{-1e9f, -1e9f, -1e9f};
            for (size_t i = 0; i < v.size(); ++i)
                mn[i % 3] = std::min(mn[i % 3], v[i]), mx[i % 3] = std::max(mx[i % 3], v[i]);
            ac["min"] = mn;
            ac["max"] = mx;
        }
        acessores.push_back(ac);
        return acessores.size() - 1;
    };
    for (const Primitiva* p : {&tronco, &copa}) {
        const size_t pos = anexar(p->posicoes, true), nor = anexar(p->normais, false);
        materiais.push_back(
            {{"pbrMetallicRoughness", {{"baseColorFactor", p->cor}, {"metallicFactor", 0.0}}}});
        primitivas.push_back(
            {{"attributes", {{"POSITION", pos}, {"NORMAL", nor}}}, {"material", materiais.size() - 1}});
    }
    nlohmann::json j = {{"asset", {{"version", "2.0"}}},
                        {"scene", 0},
                        {"scenes", {{{"nodes", {0}}}}},
                        {"nodes", {{{"name", "Pinheiro"}, {"mesh", 0}}}},
                        {"meshes", {{{"primitives", primitivas}}}},
                        {"materials", materiais},
                        {"buffers", {{{"byteLength", bin.size()}}}},
                        {"bufferViews", vistas},
                        {"accessors", acessores}};
    teste::gravar_glb(caminho, j, std::move(bin));
}

class PaisagemGL : public motor::teste::ContextoGL {
  protected:
    void SetUp() override {
        ContextoGL::SetUp();
        antes = fs::current_path();
        pasta = fs::temp_directory_path() / ("paisagem_gl_" + std::to_string(::getpid()));
        for (const auto& m : Paisagem::PINHEIROS) escrever_pinheiro(pasta / "assets/modelos" / m.caminho);
        fs::current_path(pasta);
    }
    void TearDown() override {
        fs::current_path(antes);
        std::error_code ec;
        fs::remove_all(pasta, ec);
        ContextoGL::TearDown();
    }
    fs::path antes, pasta;
};

TEST_F(PaisagemGL, ValeVistoDoAltoGL) {
    Construtor k;
    // A grama da paleta da cidade, sem montar a paleta inteira.
    k.mat["grama"] = k.material_ruido(Cor::hex("3d5230"), Cor::hex("5f6f3c"), 0.35f, Vetor3(0.08f));
    Paisagem p(k, Vetor2(0, 0), 180.0f, 120.0f);
    // Desfiladeiro ao fundo (−z), na direção em que a câmera olha.
    p.desfiladeiros.push_back({-PI / 2 - 0.35f, 0.16f, 0.8f});

    motor::No raiz;
    auto* cam = raiz.criar_filho<motor::Camera3D>("Camera");
    cam->definir_posicao(Vetor3(0, 230, 300));
    cam->olhar_para(Vetor3(0, 10, -60));
    cam->fov = 60.0f;
    auto* amb = raiz.criar_filho<motor::AmbienteMundo>("Ambiente")->ambiente.get();
    amb->fundo = motor::Ambiente::Fundo::COR;
    amb->cor_fundo = Cor::hex("8fb0d0");
    amb->ambiente_cor = Cor(0.45f, 0.47f, 0.52f);
    auto* sol = raiz.criar_filho<motor::LuzDirecional>("Sol");
    sol->sombra = true;
    sol->distancia_max_sombra = 600.0f;
    sol->olhar_para(-glm::normalize(Vetor3(0.5f, 0.9f, 0.6f)));

    auto* mundo = raiz.criar_filho<motor::No3D>("Vale");
    p.chao(*mundo);
    p.montanhas(*mundo);
    p.silhuetas(*mundo);
    p.cerca(*mundo);
    // Dois maciços encostados na borda norte, um com túnel e porta.
    const Vetor2 m1 = p.ponto_no_raio(-PI / 2 + 0.35f, -14.0f), m2 = p.ponto_no_raio(-PI / 2 - 0.1f, -12.0f);
    p.macico(*mundo, "MacicoOeste", m1, 36, 16, 30, glm::degrees(std::atan2(-m1.x, -m1.y)), 11,
             {{-3.0f, 3.0f, 0.0f, 6.0f}, {9.0f, 11.0f, 0.0f, 3.0f}});
    p.macico(*mundo, "MacicoLeste", m2, 28, 14, 24, glm::degrees(std::atan2(-m2.x, -m2.y)), 12);
    // Uma avenida norte-sul que os pinheiros evitam.
    const int pinheiros = p.arvores(*mundo, k.rng, 150, {Vetor2(-40, 20), Vetor2(50, -30), Vetor2(60, 40)},
                                    [](const Vetor2& q) { return std::abs(q.x) < 10.0f; });
    EXPECT_EQ(pinheiros, 153);
    // Os modelos já foram lidos; os shaders vêm da raiz do projeto.
    fs::current_path(antes);

    const motor::Imagem img = desenhar(&raiz, L, A, 2);
    const auto tela = [&](const Vetor3& q) {
        const Vetor2 s = cam->projetar(q, Vetor2(L, A));
        return img.pixel(int(s.x), int(s.y));
    };
    // Chão verde no meio do vale; céu no alto da imagem.
    const motor::Pixel chao = tela(Vetor3(-60, 0, 40));
    EXPECT_GT(chao.g, chao.b);
    EXPECT_GT(chao.g, 40);
    // No alto, as serras azuladas ao fundo (ou o céu entre elas).
    const motor::Pixel fundo = img.pixel(L / 2, 2);
    EXPECT_GT(fundo.b, fundo.r);
    // Algum cume nevado à vista (pixels claros e neutros abaixo do céu).
    int neve = 0;
    for (int y = A / 8; y < A / 2; ++y)
        for (int x = 0; x < L; ++x) {
            const motor::Pixel q = img.pixel(x, y);
            if (q.r > 190 && q.g > 190 && q.b > 190) ++neve;
        }
    EXPECT_GT(neve, 20);
    // Poucas chamadas: setores, chão, serras, dois maciços e uma por superfície de pinheiro (com a sombra).
    EXPECT_LT(r->estatisticas().chamadas_desenho, 60u);

    const char* destino = std::getenv("IDIDU_VALE_PNG");
    const fs::path saida = (destino ? fs::path(destino) : fs::path(::testing::TempDir())) / "vale.png";
    std::string erro;
    EXPECT_TRUE(img.salvar_png(saida.string(), &erro)) << erro;
}

// De perto: a frente áspera de um maciço com o túnel aberto até o chão; pelo vão se vê o escuro de dentro.
TEST_F(PaisagemGL, MacicoComTunelDePertoGL) {
    Construtor k;
    k.mat["grama"] = k.material_ruido(Cor::hex("3d5230"), Cor::hex("5f6f3c"), 0.35f, Vetor3(0.08f));
    Paisagem p(k, Vetor2(0, 0), 180.0f, 120.0f);
    fs::current_path(antes);
    motor::No raiz;
    auto* cam = raiz.criar_filho<motor::Camera3D>("Camera");
    cam->definir_posicao(Vetor3(8, 9, 30));
    cam->olhar_para(Vetor3(0, 8, 0));
    cam->fov = 60.0f;
    auto* amb = raiz.criar_filho<motor::AmbienteMundo>("Ambiente")->ambiente.get();
    amb->fundo = motor::Ambiente::Fundo::COR;
    amb->cor_fundo = Cor::hex("8fb0d0");
    amb->ambiente_cor = Cor(0.3f, 0.3f, 0.34f);
    auto* sol = raiz.criar_filho<motor::LuzDirecional>("Sol");
    sol->sombra = true;
    sol->olhar_para(-glm::normalize(Vetor3(0.4f, 0.9f, 0.7f)));
    p.chao(raiz);
    auto* m = p.macico(raiz, "Macico", Vetor2(0, 0), 36, 16, 30, 0, 11, {{-3.0f, 3.0f, 0.0f, 6.0f}});
    const motor::Imagem img = desenhar(&raiz, L, A, 2);
    const auto tela = [&](const Vetor3& q) {
        const Vetor2 s = cam->projetar(q, Vetor2(L, A));
        return img.pixel(int(s.x), int(s.y));
    };
    const float f = m->meta("frente")->get<float>();
    const float vao = motor::teste::luminancia(tela(Vetor3(0, 3, f)));
    const float rocha = motor::teste::luminancia(tela(Vetor3(-9, 4, f)));
    EXPECT_LT(vao + 15.0f, rocha) << vao << " " << rocha;
    const char* destino = std::getenv("IDIDU_VALE_PNG");
    const fs::path saida = (destino ? fs::path(destino) : fs::path(::testing::TempDir())) / "vale_macico.png";
    EXPECT_TRUE(img.salvar_png(saida.string()));
}

}  // namespace
}  // namespace ididu
