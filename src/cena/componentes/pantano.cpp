// Pantano: ligação da paleta pintada à tabela do kit e as estruturas de palafita (água sobre lama, ilha,
// estacas, passarela de caixas com corrimão, rampa e plataforma com vigas, estacas e meio-fio). Cada peça
// é um nó de malha próprio para a fusão juntar por material; nenhuma cria material.
#include "src/cena/componentes/pantano.hpp"

#include <algorithm>
#include <cmath>

#include "motor/render/primitivas.hpp"

namespace ididu {

using motor::Cor;
using motor::Vetor2;
using motor::Vetor3;

namespace {

// Each call takes one draw from the generator, so adding, removing or reordering calls shifts
// every later value taken from it.
float U(motor::Aleatorio& r, float a, float b) {
    return float(r.real(double(a), double(b)));
}

}  // namespace

// Keeps only references to the kit and the palette, so both must outlive this object. The binding
// runs here because the building methods ask the kit for materials by name, and those names must
// be in its table before the first piece is made.
Pantano::Pantano(Construtor& construtor, Pintura& paleta) : c(construtor), pintura(paleta) {
    materiais(c, pintura);
}

void Pantano::materiais(Construtor& k, Pintura& p) {
    // The copy comes before the aliases so that an alias wins when the palette has an entry of its
    // own under the same generic name.
    for (const auto& [nome, m] : p.mat) k.mat[nome] = m;
    // Reads from the palette, not from the kit's table, so the order of the calls below does not
    // matter: no alias can change what another one points to.
    const auto ligar = [&k, &p](const char* generico, const char* pintado) {
        k.mat[generico] = p.mat.at(pintado);
    };
    ligar("madeira", "madeira_seca");
    ligar("madeira_escura", "madeira_molhada");
    ligar("tabua", "tabua");
    ligar("bronze", "ferro_batido");
    ligar("ferro", "ferro_batido");
    ligar("ouro_velho", "osso");
    ligar("entalhe", "pedra_musgosa");
    ligar("pedra", "pedra_musgosa");
    ligar("pedra_clara", "osso");
    ligar("laje", "tabua");
    ligar("meio_fio", "madeira_molhada");
    ligar("marmore", "osso");
    ligar("parede", "junco");
    ligar("reboco", "couro");
    ligar("grama", "lama");
    ligar("terra", "lama");
    ligar("areia", "lama");
    ligar("rocha", "pedra_musgosa");
    ligar("palha", "junco");
    ligar("telha_verde", "junco");
    ligar("telha_vermelha", "junco");
    ligar("telha_ardosia", "palha_escura");
    // Os dois materiais de ruído tiram um sorteio cada do gerador, folhagem antes de flores.
    auto folhagem = k.material_ruido(Cor::hex("1c2d1a"), Cor::hex("35502c"), 2.5f, Vetor3(1.2f), false);
    folhagem->definir_nome("folhagem");
    k.mat["folhagem"] = folhagem;
    // Both names hold the same material object, so pieces that use either one can be joined by the
    // merge, and a change to one shows in the other.
    k.mat["sebe"] = folhagem;
    auto flores = k.material_ruido(Cor::hex("6a5a70"), Cor::hex("a0906a"), 6.0f, Vetor3(2.0f), true);
    flores->definir_nome("flores");
    k.mat["flores"] = flores;
    auto escuro = k.material(Cor::hex("0d0c0a"), 1.0f, 0.0f);
    escuro->definir_nome("escuro");
    k.mat["escuro"] = escuro;
    ligar("leito", "lama");
    ligar("agua", "agua");
    for (const char* n : {"couro", "pele", "osso", "junco"}) ligar(n, n);
    // Janela própria, fora do cache: o ciclo do dia muda o brilho dela sem tocar em mais nada.
    auto janela = k.emissivo(Cor::hex("ffb060"), 0.3f, 1.0f, {.unico = true});
    janela->definir_nome("janela");
    k.mat["janela"] = janela;
}

void Pantano::agua_e_lama(motor::No& pai, const Vetor2& centro, const Vetor2& tamanho) {
    auto* g = pai.criar_filho<motor::No3D>("AguaELama");
    // The box is 1 m thick with its centre half a metre below NIVEL_LAMA, which puts its top face
    // exactly at that level. The collider below repeats the same height, so what is seen and what
    // is stepped on agree.
    auto* lama = c.caixa(*g, Vetor3(tamanho.x, 1.0f, tamanho.y),
                         Vetor3(centro.x, NIVEL_LAMA - 0.5f, centro.y), c.m("lama"));
    lama->definir_nome("Lama");
    lama->sombra = false;
    // O chão de lama andável vai 100 m além da laje para todo lado.
    const Vetor3 chao(tamanho.x + 200.0f, 1.0f, tamanho.y + 200.0f);
    auto* colisao = c.colisor(*g, std::make_shared<motor::FormaCaixa>(chao),
                              Vetor3(centro.x, NIVEL_LAMA - 0.5f, centro.y), Vetor3(0), chao);
    colisao->definir_nome("ColisaoDaLama");
    // The sheet lies at 0.35 over mud at 0, and no collider is made for it: whoever leaves the
    // boards stands on the mud, with the water surface 35 cm above the feet.
    auto* agua = c.malha(*g, motor::malha_plano(tamanho, 6, 6), Vetor3(centro.x, NIVEL_AGUA, centro.y),
                         c.m("agua"), Vetor3(0), Vetor3(1), false);
    agua->definir_nome("Agua");
    // Marks the water to stay out of the mesh merge, so it remains a node of its own.
    agua->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
}

void Pantano::ilha(motor::No& pai, const Vetor2& centro, float raio) {
    // With NIVEL_AGUA at 0.35 the centre falls at 0.25 and the 0.6 m height runs from -0.05 to
    // 0.55: the base is sunk in the mud and the top stands 0.2 m clear of the water.
    auto* no = c.cilindro(pai, 0.8f * raio, raio, 0.6f, 12, Vetor3(centro.x, NIVEL_AGUA - 0.1f, centro.y),
                          c.m("lama"));
    no->definir_nome("Ilha");
}

// Only x and z of each point are used; the height comes from topo, measured from the parent's
// origin. Each stake costs one draw from the kit's generator, so a change in the number of points
// alters everything drawn afterwards.
void Pantano::estacas(motor::No& pai, const std::vector<Vetor3>& pontos, float topo, float raio) {
    const auto madeira = c.m("madeira_escura");
    for (const Vetor3& p : pontos) {
        const float giro = U(c.rng, 0.0f, 360.0f);
        // Height and centre are paired so that the foot is at -0.6 and the head at topo. For topo
        // 1.32 the stake is 1.92 m long, centred at 0.36, and spans -0.6 to 1.32.
        c.cilindro(pai, raio, 1.25f * raio, topo + 0.6f, 7, Vetor3(p.x, (topo - 0.6f) / 2, p.z), madeira,
                   Vetor3(0, giro, 0));
    }
}

// Builds each pair of neighbouring points as an independent stretch, so fewer than two points
// yield nothing. In the Vetor2 points y stands for the world z, and altura is the top of the
// boards, not their centre.
void Pantano::passarela(motor::No& pai, const std::vector<Vetor2>& pontos, float largura, float altura,
                        bool corrimao) {
    for (size_t i = 1; i < pontos.size(); ++i) {
        const Vetor2 a = pontos[i - 1], b = pontos[i];
        const Vetor2 d = b - a;
        const float L = glm::length(d);
        // Repeated or nearly equal points are skipped; a zero length would otherwise reach the
        // division by L below.
        if (L < 0.1f) continue;
        // The angle is measured from +Z towards +X, since the boxes are long in z: a stretch along
        // +X gives 90 degrees.
        const float yaw = motor::graus(std::atan2(d.x, d.y));
        const Vetor2 m = (a + b) * 0.5f;
        const Vetor2 s = Vetor2(d.y, -d.x) / L;
        const Vetor3 giro(0, yaw, 0);
        // The extra 0.4 m pushes the boards 0.2 m past each end, so stretches overlap at a bend.
        // The entry in medidas keeps the bare length L.
        auto* deque = c.caixa(pai, Vetor3(largura, ESPESSURA_TABUADO, L + 0.4f),
                              Vetor3(m.x, altura - 0.09f, m.y), c.m("tabua"), giro, {.colisao = true});
        deque->definir_nome("Tabuado");
        medidas.push_back(motor::Valor{
            {"tipo", "passarela"}, {"largura", largura}, {"altura", altura}, {"comprimento", L}});
        for (float lado : {-1.0f, 1.0f}) {
            const Vetor2 q = m + s * (lado * (largura / 2 - 0.25f));
            // Half of 0.22 plus the 0.18 of the boards gives 0.29: the top of the beam touches the
            // underside of the deck.
            c.caixa(pai, Vetor3(0.22f, 0.22f, L + 0.4f), Vetor3(q.x, altura - 0.29f, q.y),
                    c.m("madeira_escura"), giro);
        }
        // Rows of stakes stand at least 3 m apart, except on short stretches, which still get one
        // at each end. A 10 m stretch has 3 gaps, 4 rows and 8 stakes.
        const int n = std::max(1, int(std::floor(L / 3.0f)));
        std::vector<Vetor3> pilhas;
        for (int k = 0; k <= n; ++k) {
            const Vetor2 q = a + d * (float(k) / float(n));
            for (float lado : {-1.0f, 1.0f}) {
                const Vetor2 e = q + s * (lado * (largura / 2 - 0.3f));
                pilhas.emplace_back(e.x, 0.0f, e.y);
            }
        }
        estacas(pai, pilhas, altura - 0.18f, 0.16f);
        if (corrimao && L > 5.0f) {
            // The rail stops 1.6 m short of each end, leaving room to turn or step off where
            // stretches meet. With L = 10, T is 6.8 and postes is 2, so each side gets 3 posts 3.4
            // m apart.
            const float T = L - 3.2f;
            const int postes = std::max(2, int(std::floor(T / 2.6f)));
            const Vetor2 u = d / L;
            const Vetor2 inicio = a + u * 1.6f;
            for (float lado : {-1.0f, 1.0f}) {
                const Vetor2 off = s * (lado * (largura / 2 - 0.12f));
                const Vetor2 q = m + off;
                c.caixa(pai, Vetor3(0.12f, 0.12f, T), Vetor3(q.x, altura + 1.0f, q.y), c.m("madeira"), giro);
                for (int k = 0; k <= postes; ++k) {
                    const Vetor2 p = inicio + u * (T * float(k) / float(postes)) + off;
                    c.cilindro(pai, 0.07f, 0.09f, 1.1f, 6, Vetor3(p.x, altura + 0.55f, p.y), c.m("madeira"));
                }
            }
        }
    }
}

// The two points lie on the walking surface. The box is as long as the slope, while the posts are
// spaced by the horizontal distance. Its posts are made here and not through estacas, so a ramp
// takes no draw for them.
void Pantano::rampa(motor::No& pai, const Vetor3& de, const Vetor3& ate, float largura) {
    const Vetor3 d = ate - de;
    const float h = std::sqrt(d.x * d.x + d.z * d.z);
    const float L = glm::length(d);
    const float yaw = motor::graus(std::atan2(d.x, d.z));
    // Negative because a positive turn about X lowers the +Z end. Going from (0, 0, 0) to (0, 1.5,
    // 6) gives a pitch of about -14 degrees and lifts the far end.
    const float pitch = -motor::graus(std::atan2(d.y, h));
    auto* deque =
        c.caixa(pai, Vetor3(largura, ESPESSURA_TABUADO, L + 0.3f), (de + ate) * 0.5f - Vetor3(0, 0.09f, 0),
                c.m("tabua"), Vetor3(pitch, yaw, 0), {.colisao = true});
    deque->definir_nome("Rampa");
    const int n = std::max(1, int(std::floor(h / 3.0f)));
    // A vertical ramp has no horizontal direction, and normalizing a zero vector would give
    // invalid numbers, hence the fixed axis.
    const Vetor3 lado = h > 0 ? glm::normalize(Vetor3(d.z, 0, -d.x)) : Vetor3(1, 0, 0);
    for (int k = 0; k <= n; ++k) {
        const Vetor3 q = de + d * (float(k) / float(n));
        // Near the ground there is no room for a post. In the 1.5 m by 6 m example the rows fall
        // at heights 0, 0.75 and 1.5, and only the last two are built.
        if (q.y < 0.5f) continue;
        for (float s : {-1.0f, 1.0f}) {
            const Vetor3 e = q + lado * (s * (largura / 2 - 0.3f));
            // The foot stays at -0.58 for every row and the head ends 0.18 m under the ramp line,
            // so only the length varies.
            c.cilindro(pai, 0.16f, 0.2f, q.y + 0.4f, 7, Vetor3(e.x, (q.y - 0.4f) / 2 - 0.18f, e.z),
                       c.m("madeira_escura"));
        }
    }
}

// The group sits at ground level, not at deck level, because estacas measures from its parent's
// origin. The returned node belongs to pai; moving it carries deck, beams and stakes together.
motor::No3D* Pantano::plataforma(motor::No& pai, const Vetor2& centro, const Vetor2& tamanho, float altura,
                                 bool borda, const std::string& nome) {
    auto* g = pai.criar_filho<motor::No3D>(nome);
    g->definir_posicao(Vetor3(centro.x, 0, centro.y));
    const float w = tamanho.x, d = tamanho.y, h = altura;
    auto* deque = c.caixa(*g, Vetor3(w, ESPESSURA_TABUADO, d), Vetor3(0, h - 0.09f, 0), c.m("tabua"),
                          Vetor3(0), {.colisao = true});
    deque->definir_nome("Tabuado");
    medidas.push_back(motor::Valor{{"tipo", "plataforma"}, {"largura", w}, {"fundo", d}, {"altura", h}});
    // Beams fall on whole metres, 3 m apart, and trunc rounds towards zero: a width of 16 gives x
    // = -6, -3, 0, 3 and 6.
    for (int x = int(std::trunc(-w / 2 + 1.5f)); x < int(std::trunc(w / 2)); x += 3)
        c.caixa(*g, Vetor3(0.24f, 0.24f, d), Vetor3(float(x), h - 0.30f, 0), c.m("madeira_escura"));
    const int nx = std::max(2, int(std::floor(w / 3.2f))), nz = std::max(2, int(std::floor(d / 3.2f)));
    std::vector<Vetor3> pilhas;
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= nz; ++j) {
            const bool dentro = i > 0 && i < nx && j > 0 && j < nz;
            // The rim keeps every stake and the inside only alternate ones, like a chessboard. A
            // 16 by 17 platform has a 6 by 6 grid: 20 on the rim plus 8 of the 16 inner points, 28
            // in all.
            if (dentro && (i + j) % 2 != 0) continue;
            pilhas.emplace_back(-w / 2 + 0.35f + (w - 0.7f) * float(i) / float(nx), 0.0f,
                                -d / 2 + 0.35f + (d - 0.7f) * float(j) / float(nz));
        }
    estacas(*g, pilhas, h - 0.18f, 0.18f);
    if (borda)
        for (float s : {-1.0f, 1.0f}) {
            // The curb rests at deck level just outside the edge, so it takes no walking width;
            // the extra 0.3 m closes the corners.
            c.caixa(*g, Vetor3(w + 0.3f, 0.16f, 0.16f), Vetor3(0, h + 0.08f, s * (d / 2 + 0.08f)),
                    c.m("madeira_escura"));
            c.caixa(*g, Vetor3(0.16f, 0.16f, d + 0.3f), Vetor3(s * (w / 2 + 0.08f), h + 0.08f, 0),
                    c.m("madeira_escura"));
        }
    return g;
}

}  // namespace ididu
