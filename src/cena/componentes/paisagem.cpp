// Paisagem: geometria do vale (elipse, perfil do anel, desfiladeiros, cores das encostas) e os
// construtores do chão, do anel de montanhas, das serras ao fundo, da cerca da borda, dos maciços e dos
// pinheiros. Todo sorteio vem do gerador passado, na ordem fixa; o resto é determinado pelo ruído.
#include "src/cena/componentes/paisagem.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "motor/fisica/forma.hpp"
#include "motor/fisica/objeto_colisao.hpp"
#include "motor/render/ambiente.hpp"

namespace ididu {

using motor::Cor;
using motor::Vetor2;
using motor::Vetor3;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TAU = 2.0f * PI;

using Quad = std::array<Vetor3, 4>;
using Cores = std::array<Cor, 4>;

Cores cores_iguais(const Cor& c) {
    return {c, c, c, c};
}

// Diferença angular levada a [−π, π).
float embrulhar(float d) {
    d = std::fmod(d + PI, TAU);
    if (d < 0.0f) d += TAU;
    return d - PI;
}

// Real uniforme em [0, 1): um sorteio de 32 bits sobre 2^32.
float uniforme01(motor::Aleatorio& rng) {
    return float(double(rng.proximo()) / 4294967296.0);
}

std::string nome_com(const char* molde, int a) {
    char b[64];
    std::snprintf(b, sizeof b, molde, a);
    return b;
}

}  // namespace

Paisagem::Paisagem(Construtor& c_, const Vetor2& centro_, float rx_, float rz_)
    : c(c_),
      centro(centro_),
      rx(rx_),
      rz(rz_),
      _ruido(SEMENTE_RUIDO, FREQUENCIA_RUIDO, OITAVAS_RUIDO, motor::TipoRuido::SIMPLEX) {
    _rocha = motor::MaterialPadrao::criar();
    _rocha->albedo = motor::BRANCO;
    _rocha->cor_vertice_como_albedo = true;
    _rocha->rugosidade = 0.95f;
    _rocha->metalico = 0.0f;
    _rocha->descartar_faces = motor::Faces::NENHUMA;
}

std::shared_ptr<motor::Material> Paisagem::_material(const std::string& nome) const {
    // Nome ausente: aviso e o neutro do kit, sem criar a entrada.
    return c.m(nome);
}

// --- geometria ---

float Paisagem::raio(float a) const {
    const float u = std::cos(a) / rx, v = std::sin(a) / rz;
    return 1.0f / std::sqrt(u * u + v * v);
}

float Paisagem::angulo_de(const Vetor2& p) const {
    return std::atan2(p.y - centro.y, p.x - centro.x);
}

bool Paisagem::dentro(const Vetor2& p, float margem) const {
    return glm::length(p - centro) <= raio(angulo_de(p)) - margem;
}

Vetor2 Paisagem::ponto_no_raio(float a, float d) const {
    return centro + Vetor2(std::cos(a), std::sin(a)) * (raio(a) + d);
}

float Paisagem::ruido_do_vale(const Vetor2& p) const {
    return _ruido.amostra(p.x, p.y);
}

float Paisagem::fator_desfiladeiro(float a, int j) const {
    float f = 1.0f;
    if (j < 1) return f;
    for (const Desfiladeiro& d : desfiladeiros) {
        // Largura nula ou negativa não faz entalhe (evita a divisão por zero).
        if (!(d.largura > 0.0f)) continue;
        const float x = std::abs(embrulhar(a - d.angulo)) / d.largura;
        const float g = std::exp(-x * x);
        f = std::min(f, 1.0f - d.fundo * g);
    }
    return f;
}

float Paisagem::altura_da_linha(int j, const Vetor2& p) const {
    j = std::clamp(j, 0, int(PERFIL.size()) - 1);
    float k = 1.0f;
    if (j >= 2) k = 0.72f + 0.56f * (ruido_do_vale(p) * 0.5f + 0.5f);
    return PERFIL[size_t(j)].altura * k * fator_desfiladeiro(angulo_de(p), j);
}

float Paisagem::altura_montanha(const Vetor2& p) const {
    const float a = angulo_de(p);
    const float e = glm::length(p - centro) - raio(a);
    if (e <= PERFIL[0].distancia) return 0.0f;
    for (size_t j = 1; j < PERFIL.size(); ++j) {
        if (PERFIL[j].distancia < e) continue;
        const float t = (e - PERFIL[j - 1].distancia) / (PERFIL[j].distancia - PERFIL[j - 1].distancia);
        const float h0 = altura_da_linha(int(j - 1), p), h1 = altura_da_linha(int(j), p);
        return h0 + (h1 - h0) * t;
    }
    return altura_da_linha(int(PERFIL.size()) - 1, p);
}

Cor Paisagem::cor_encosta(float h, float n) {
    const float v = 0.06f * n;
    if (h < 4.5f) return Cor(0.25f + v, 0.33f + v, 0.19f);
    if (h < 26.0f) {
        const float t = (h - 4.5f) / 21.5f;
        const Cor a(0.33f + v, 0.34f + v, 0.24f + v), b(0.4f, 0.35f, 0.29f);
        return Cor(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t);
    }
    if (h < 70.0f) return Cor(0.42f + v, 0.37f + v, 0.31f + v);
    if (h < NEVE) return Cor(0.5f + v, 0.49f + v, 0.48f + v);
    return Cor(0.88f + v / 2.0f, 0.9f + v / 2.0f, 0.94f);
}

// --- chão ---

motor::No3D* Paisagem::chao(motor::No& pai) {
    auto* g = pai.criar_filho<motor::No3D>("ChaoDoVale");
    const float w = 2.0f * rx + 60.0f, d = 2.0f * rz + 60.0f;
    const auto grama = _material("grama");
    for (int ix = 0; ix < 2; ++ix) {
        for (int iz = 0; iz < 2; ++iz) {
            const Vetor3 pos(centro.x + (float(ix) - 0.5f) * w / 2.0f, -0.5f,
                             centro.y + (float(iz) - 0.5f) * d / 2.0f);
            auto* m = c.caixa(*g, Vetor3(w / 2.0f, 1.0f, d / 2.0f), pos, grama);
            m->definir_nome("Chao" + std::to_string(ix) + std::to_string(iz));
            m->sombra = false;
        }
    }
    // Folga de 100 m além do chão desenhado: quem escorrega pela borda não cai no vazio.
    const Vetor3 tam(w + 200.0f, 1.0f, d + 200.0f);
    auto* corpo = c.colisor(*g, std::make_shared<motor::FormaCaixa>(tam), Vetor3(centro.x, -0.5f, centro.y),
                            Vetor3(0), tam);
    corpo->definir_nome("ColisaoDoChao");
    return g;
}

// --- anel de montanhas ---

motor::No3D* Paisagem::montanhas(motor::No& pai) {
    auto* g = pai.criar_filho<motor::No3D>("Montanhas");
    constexpr size_t LINHAS = PERFIL.size();
    // Grade de (COLUNAS + 1) × LINHAS vértices; a última coluna repete a primeira e fecha o anel.
    std::vector<std::array<Vetor3, LINHAS>> grade(COLUNAS + 1);
    for (int i = 0; i <= COLUNAS; ++i) {
        const float a = TAU * float(i) / float(COLUNAS);
        for (size_t j = 0; j < LINHAS; ++j) {
            float d = PERFIL[j].distancia;
            if (j >= 2) d += 7.0f * ruido_do_vale(ponto_no_raio(a, d));
            const Vetor2 p = ponto_no_raio(a, d);
            grade[size_t(i)][j] = Vetor3(p.x, altura_da_linha(int(j), p), p.y);
        }
    }

    std::vector<Vetor3> sopa;
    sopa.reserve(size_t(COLUNAS) * LINHAS_COM_COLISAO * 6);
    const int por_setor = COLUNAS / SETORES;
    for (int s = 0; s < SETORES; ++s) {
        std::vector<Quad> quads;
        std::vector<Cores> cores;
        quads.reserve(size_t(por_setor) * (LINHAS - 1));
        for (int i = por_setor * s; i < por_setor * (s + 1); ++i) {
            for (size_t j = 0; j + 1 < LINHAS; ++j) {
                const Quad q{grade[size_t(i)][j], grade[size_t(i + 1)][j], grade[size_t(i + 1)][j + 1],
                             grade[size_t(i)][j + 1]};
                const float h = (q[0].y + q[1].y + q[2].y + q[3].y) / 4.0f;
                const float n = ruido_do_vale(Vetor2(3.1f * q[0].x, 3.1f * q[0].z));
                quads.push_back(q);
                cores.push_back(cores_iguais(cor_encosta(h, n)));
                if (int(j) < LINHAS_COM_COLISAO)
                    for (int k : {0, 1, 2, 0, 2, 3}) sopa.push_back(q[size_t(k)]);
            }
        }
        auto* m = c.malha(*g, Construtor::malha_facetada(quads, cores), Vetor3(0), _rocha, Vetor3(0),
                          Vetor3(1), false);
        m->definir_nome(nome_com("Encosta%d", s));
    }

    // As faixas baixas colidem como uma forma côncava só (o Bullet testa as duas faces dos triângulos).
    auto* corpo = c.colisor(*g, motor::FormaConcava::de_triangulos(sopa), Vetor3(0));
    corpo->definir_nome("ColisaoDasEncostas");
    return g;
}

// --- serras ao fundo ---

motor::InstanciaMalha* Paisagem::silhuetas(motor::No& pai) {
    constexpr int N = 96;
    // Três pontos por linha de perfil: pé, crista e costas.
    std::vector<std::array<Vetor3, 3>> linhas(N + 1);
    for (int i = 0; i <= N; ++i) {
        const float a = TAU * float(i) / float(N);
        const float r = raio(a) + 420.0f;
        const float m = ruido_do_vale(Vetor2(900.0f * std::cos(a), 900.0f * std::sin(a)));
        const float h = 210.0f + 150.0f * (m * 0.5f + 0.5f) + 60.0f * std::sin(7.0f * a + 1.3f);
        const Vetor2 dir(std::cos(a), std::sin(a));
        auto ponto = [&](float dist, float y) {
            const Vetor2 p = centro + dir * dist;
            return Vetor3(p.x, y, p.y);
        };
        linhas[size_t(i)] = {ponto(r, -10.0f), ponto(r + 160.0f, h), ponto(r + 420.0f, 0.55f * h)};
    }
    std::vector<Quad> quads;
    std::vector<Cores> cores;
    quads.reserve(2 * N);
    for (int i = 0; i < N; ++i) {
        const auto& l0 = linhas[size_t(i)];
        const auto& l1 = linhas[size_t(i + 1)];
        for (size_t b = 0; b < 2; ++b) {
            const Quad q{l0[b], l1[b], l1[b + 1], l0[b + 1]};
            const bool baixo = (q[1].y + q[2].y) / 2.0f < 250.0f;
            quads.push_back(q);
            cores.push_back(cores_iguais(baixo ? Cor(0.36f, 0.42f, 0.5f) : Cor(0.72f, 0.78f, 0.86f)));
        }
    }
    auto material = _rocha->copiar_padrao();
    material->rugosidade = 1.0f;
    auto* m = c.malha(pai, Construtor::malha_facetada(quads, cores), Vetor3(0), material, Vetor3(0),
                      Vetor3(1), false);
    m->definir_nome("SerrasAoFundo");
    return m;
}

// --- cerca da borda ---

motor::No3D* Paisagem::cerca(motor::No& pai, int segmentos) {
    auto* g = pai.criar_filho<motor::No3D>("CercaDoVale");
    for (int i = 0; i < segmentos; ++i) {
        const Vetor2 a = ponto_no_raio(TAU * float(i) / float(segmentos), 0.5f);
        const Vetor2 b = ponto_no_raio(TAU * float(i + 1) / float(segmentos), 0.5f);
        const Vetor2 meio = (a + b) * 0.5f, corda = b - a;
        // O comprimento corre no +z local, virado para a corda (rumo atan2(dx, dz)).
        const float rumo = glm::degrees(std::atan2(corda.x, corda.y));
        const Vetor3 tam(2.0f, 12.0f, glm::length(corda) + 1.5f);
        c.colisor(*g, std::make_shared<motor::FormaCaixa>(tam), Vetor3(meio.x, 5.0f, meio.y),
                  Vetor3(0, rumo, 0), tam);
    }
    return g;
}

// --- maciço de rocha ---

motor::No3D* Paisagem::macico(motor::No& pai, const std::string& nome, const Vetor2& pos, float largura,
                              float profundidade, float altura, float rumo, uint32_t semente,
                              const std::vector<Vao>& vaos) {
    const float W = largura, D = profundidade, H = altura, f = D / 2.0f;
    auto* no = pai.criar_filho<motor::No3D>(nome);
    no->definir_posicao_rotacao(Vetor3(pos.x, 0.0f, pos.y), Vetor3(0, rumo, 0));
    const motor::Ruido ruido(semente, 0.08f, 5, motor::TipoRuido::SIMPLEX);
    auto rn = [&](float x, float y) { return ruido.amostra(x, y); };

    auto eh_borda = [&](float x) {
        for (const Vao& v : vaos)
            if (std::abs(x - v.esquerda) <= 0.01f || std::abs(x - v.direita) <= 0.01f) return true;
        return false;
    };

    // Colunas: divisões iguais mais as bordas dos vãos; pontos muito juntos se fundem, e a borda de vão
    // toma o lugar do ponto anterior (os batentes ficam retos).
    const int nx = std::max(6, int(W / 4.5f));
    std::vector<float> brutos;
    for (int i = 0; i <= nx; ++i) brutos.push_back(-W / 2.0f + W * float(i) / float(nx));
    float T = 0.0f;
    for (const Vao& v : vaos) {
        brutos.push_back(v.esquerda);
        brutos.push_back(v.direita);
        T = std::max(T, v.topo);
    }
    std::sort(brutos.begin(), brutos.end());
    std::vector<float> xs;
    for (float x : brutos) {
        if (xs.empty() || x > xs.back() + 0.6f)
            xs.push_back(x);
        else if (eh_borda(x))
            xs.back() = x;
    }

    // Linhas: os níveis baixos (0, T/2, T com vãos; só 0 sem eles) e ny faixas até o topo.
    const int ny = std::max(4, int(H / 5.0f));
    const std::vector<float> baixos =
        T > 0.0f ? std::vector<float>{0.0f, T / 2.0f, T} : std::vector<float>{0.0f};
    const int nb = int(baixos.size());
    const int N = (nb - 1) + ny;
    const size_t nc = xs.size();

    std::vector<std::vector<Vetor3>> frente(size_t(N + 1), std::vector<Vetor3>(nc));
    for (size_t i = 0; i < nc; ++i) {
        const float x = xs[i];
        const float u = (x + W / 2.0f) / W;
        const float perfil = 1.0f - 0.55f * std::pow(std::abs(2.0f * u - 1.0f), 3.0f);
        const float topo = std::max(T + 3.0f, H * perfil * (0.85f + 0.3f * (rn(x, 99.0f) * 0.5f + 0.5f)));
        const float L = baixos.back();
        for (int k = 0; k <= N; ++k) {
            const float y = k < nb ? baixos[size_t(k)] : L + (topo - L) * float(k - nb + 1) / float(ny);
            float desvio = 0.0f;
            // A face se inclina para trás até 1,5 m no alto; a base e os batentes ficam no plano da frente.
            if (k != 0 && !(k < nb && eh_borda(x))) desvio = 2.2f * rn(x, y) - 1.5f * float(k) / float(N);
            float z = f + desvio;
            if (k == 0) z += 0.4f;
            frente[size_t(k)][i] = Vetor3(x, y, z);
        }
    }

    std::vector<Quad> quads;
    std::vector<Cores> cores;
    const Cor cor_rocha(0.42f, 0.38f, 0.33f);
    for (int k = 0; k < N; ++k) {
        for (size_t i = 0; i + 1 < nc; ++i) {
            const Vetor3& a = frente[size_t(k)][i];
            const Vetor3& b = frente[size_t(k)][i + 1];
            const Vetor3& cc = frente[size_t(k + 1)][i + 1];
            const Vetor3& d = frente[size_t(k + 1)][i];
            const float mx = (a.x + b.x) / 2.0f, my = (a.y + d.y) / 2.0f;
            bool aberto = false;
            for (const Vao& v : vaos)
                if (mx > v.esquerda && mx < v.direita && my > v.base && my < v.topo) aberto = true;
            if (aberto) continue;
            const float t = 0.07f * rn(7.0f * float(i), 7.0f * float(k));
            quads.push_back({a, b, cc, d});
            cores.push_back(cores_iguais(Cor(cor_rocha.r + t, cor_rocha.g + t, cor_rocha.b + t)));
        }
    }
    // Topo: da linha mais alta da frente até as costas, que sobem um pouco para o meio não aparecer.
    auto costas_do_topo = [&](const Vetor3& p) {
        return Vetor3(p.x, std::max(p.y, 1.2f * H * (0.8f + 0.2f * std::abs(p.x) / W)), -f);
    };
    for (size_t i = 0; i + 1 < nc; ++i) {
        const Vetor3& a = frente[size_t(N)][i];
        const Vetor3& b = frente[size_t(N)][i + 1];
        const Vetor3 a2 = costas_do_topo(a), b2 = costas_do_topo(b);
        const bool musgo = (a.y + a2.y) / 2.0f < 1.05f * H;
        quads.push_back({a, b, b2, a2});
        cores.push_back(cores_iguais(musgo ? Cor(0.34f, 0.38f, 0.26f) : Cor(0.46f, 0.44f, 0.42f)));
    }
    // Lados: primeira e última coluna, da frente até as costas.
    for (int k = 0; k < N; ++k) {
        for (size_t i : {size_t(0), nc - 1}) {
            const Vetor3 p0 = frente[size_t(k)][i], p1 = frente[size_t(k + 1)][i];
            const Vetor3 t0(p0.x, p0.y, -f), t1(p1.x, p1.y, -f);
            // Ordem que vira a face para fora de cada lado.
            if (i == 0)
                quads.push_back({p0, p1, t1, t0});
            else
                quads.push_back({p0, t0, t1, p1});
            cores.push_back(cores_iguais(cor_rocha));
        }
    }
    auto* rocha = c.malha(*no, Construtor::malha_facetada(quads, cores), Vetor3(0), _rocha);
    rocha->definir_nome("Rocha");

    // Colisores: faixas de x sem os vãos, uma caixa sobre cada vão; a frente fica 0,1 m atrás da nominal.
    std::vector<std::pair<float, float>> faixas{{-W / 2.0f, W / 2.0f}};
    auto caixa = [&](const char* nome_caixa, float cx, float cy, const Vetor3& tam) {
        auto* corpo =
            c.colisor(*no, std::make_shared<motor::FormaCaixa>(tam), Vetor3(cx, cy, -0.4f), Vetor3(0), tam);
        corpo->definir_nome(nome_caixa);
    };
    for (const Vao& v : vaos) {
        std::vector<std::pair<float, float>> restantes;
        for (const auto& [e, d] : faixas) {
            if (v.esquerda < d && e < v.direita) {
                if (v.esquerda > e) restantes.emplace_back(e, v.esquerda);
                if (v.direita < d) restantes.emplace_back(v.direita, d);
            } else {
                restantes.emplace_back(e, d);
            }
        }
        faixas = std::move(restantes);
        // Vão tão alto quanto o maciço: nada acima dele.
        if (v.topo < H)
            caixa("ColisaoDoMacicoAcima", (v.esquerda + v.direita) / 2.0f, (v.topo + H) / 2.0f,
                  Vetor3(v.direita - v.esquerda, H - v.topo, D + 0.6f));
    }
    for (const auto& [e, d] : faixas)
        caixa("ColisaoDoMacico", (e + d) / 2.0f, H / 2.0f, Vetor3(0.99f * (d - e), H, D + 0.6f));

    c.ocluir(*no, Vetor3(0.85f * W, 0.8f * H, 0.6f * D), Vetor3(0, 0.45f * H, -0.15f * D));
    no->definir_meta("frente", f);
    no->definir_meta("altura", H);
    return no;
}

// --- pinheiros ---

int Paisagem::arvores(motor::No& pai, motor::Aleatorio& rng, int quantas, const std::vector<Vetor2>& extras,
                      const std::function<bool(const Vetor2&)>& evitar) {
    std::vector<Vetor3> posicoes;
    const int tentativas = 30 * std::max(0, quantas);
    for (int t = 0; t < tentativas && int(posicoes.size()) < quantas; ++t) {
        // Os dois sorteios de cada tentativa saem antes de qualquer teste.
        const float a = TAU * uniforme01(rng);
        const float e = float(rng.real(6.0, 70.0));
        const Vetor2 p = ponto_no_raio(a, e);
        const float h = altura_montanha(p);
        if (h > 55.0f || (evitar && evitar(p))) continue;
        // Enterrado 0,6 m na encosta: a base não flutua onde o terreno cai.
        posicoes.emplace_back(p.x, h - 0.6f, p.y);
    }
    for (const Vetor2& p : extras) posicoes.emplace_back(p.x, 0.0f, p.y);

    std::array<std::vector<motor::Transformacao>, PINHEIROS.size()> por_modelo;
    for (const Vetor3& pos : posicoes) {
        const size_t m = rng.proximo() % PINHEIROS.size();
        const float altura = float(rng.real(11.0, 21.0));
        const float vertical = altura / PINHEIROS[m].altura;
        const float lateral = 0.74f * vertical;
        const float giro = TAU * uniforme01(rng);
        por_modelo[m].push_back(motor::Transformacao::de_posicao(pos, Vetor3(0, glm::degrees(giro), 0),
                                                                 Vetor3(lateral, vertical, lateral)));
    }

    auto* g = pai.criar_filho<motor::No3D>("Arvores");
    for (size_t m = 0; m < PINHEIROS.size(); ++m) {
        if (por_modelo[m].empty()) continue;
        const std::string caminho = PINHEIROS[m].caminho;
        c.multimalha(*g, caminho, por_modelo[m], "Arvores_" + std::filesystem::path(caminho).stem().string(),
                     {.tingir = true});
    }
    return int(posicoes.size());
}

}  // namespace ididu
