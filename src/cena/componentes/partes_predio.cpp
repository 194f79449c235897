// Partes de prédio e calçamento: listas de peças (caixas centradas, cilindros de 8 lados virados 22.5°
// para uma face ficar de frente em cada múltiplo de 45°) sobre as primitivas e colisores do kit.
// Registra "predio", "porta", "balcao", "coluna" e "escada" nas medidas do kit.
#include "src/cena/componentes/partes_predio.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "motor/fisica/forma.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/render/primitivas.hpp"

namespace ididu {

using motor::Transformacao;
using motor::Vetor2;
using motor::Vetor3;

namespace {

constexpr float GIRO_OITAVADO = 22.5f;
// Degraus da escada: o espelho mais alto que a divisão admite.
constexpr float ESPELHO_MAX = 0.18f;
// Folga das divisões que arredondam para cima ou para baixo (3.5 ÷ 0.5 não vira 6.9999).
constexpr float FOLGA_DIVISAO = 1e-4f;

// Material da paleta; nome ausente avisa e dá o neutro do kit em vez de criar a entrada.
std::shared_ptr<motor::Material> mat(Construtor& k, const char* nome) {
    return k.m(nome);
}

// The named palette material is looked up only when the caller passed null.
std::shared_ptr<motor::Material> ou(std::shared_ptr<motor::Material> dado, Construtor& k, const char* nome) {
    return dado ? std::move(dado) : mat(k, nome);
}

// Giro em graus que leva o +z local de `de` para `ate` no plano do chão.
float rumo_graus(const Vetor2& de, const Vetor2& ate) {
    // x goes first in atan2 because the angle is measured from +z: from (0, 0) to (1, 0) gives 90,
    // and to (0, 1) gives 0.
    return motor::graus(std::atan2(ate.x - de.x, ate.y - de.y));
}

motor::Valor vetor_valor(const Vetor3& v) {
    return motor::Valor::array({v.x, v.y, v.z});
}

}  // namespace

// The building stands on y = 0, centred in x and z, with its front at +z where the pilasters go.
// Only the wall box asks for a collider; plinth, cornice and pilasters are trim.
void corpo_predio(Construtor& k, motor::No3D& raiz, float largura, float altura, float profundidade,
                  std::shared_ptr<motor::Material> parede, std::shared_ptr<motor::Material> detalhe,
                  int pilastras) {
    const float w = largura, h = altura, d = profundidade, f = d / 2.0f;
    // Storeys are estimated by rounding the height, with a minimum of one. The number goes only
    // into the measurements and does not change the geometry.
    const long andares = std::max(1L, std::lround(h / Escala::PE_DIREITO));
    k.medidas.push_back({{"tipo", "predio"}, {"no", raiz.nome()}, {"altura", h}, {"andares", andares}});

    k.caixa(raiz, Vetor3(w, h, d), Vetor3(0, h / 2, 0), parede, Vetor3(0), {.colisao = true});
    k.caixa(raiz, Vetor3(w + 0.3f, 0.55f, d + 0.3f), Vetor3(0, 0.275f, 0), detalhe);
    // The cornice has two tiers: the lower ends flush with h, and the upper starts 0.03 below that
    // and ends at h + 0.15, so the built height slightly exceeds altura.
    k.caixa(raiz, Vetor3(w + 0.5f, 0.28f, d + 0.5f), Vetor3(0, h - 0.14f, 0), detalhe);
    k.caixa(raiz, Vetor3(w + 0.8f, 0.18f, d + 0.8f), Vetor3(0, h + 0.06f, 0), detalhe);
    // Besides meaning "no pilasters", this guards the division by pilastras - 1 below, which would
    // be zero for a single one.
    if (pilastras < 2) return;
    const float fuste = h - 0.5f;
    for (int i = 0; i < pilastras; ++i) {
        // The end pilasters are 0.6 wide and centred 0.3 in from the corners, so they finish flush
        // with the walls. With w = 10 and three pilasters, x is -4.7, 0 and 4.7.
        const float x = -w / 2 + 0.3f + (w - 0.6f) * float(i) / float(pilastras - 1);
        k.caixa(raiz, Vetor3(0.6f, fuste, 0.3f), Vetor3(x, fuste / 2 + 0.3f, f + 0.12f), detalhe);
        k.caixa(raiz, Vetor3(0.78f, 0.22f, 0.42f), Vetor3(x, h - 0.4f, f + 0.14f), detalhe);
    }
}

// face is the z of the wall's front, x the middle of the opening, and the threshold rests at y =
// 0. The parts are layered forward from face by small offsets, and that order decides what covers
// what.
void porta(Construtor& k, motor::No3D& raiz, float x, float face, float largura, float altura, bool arco) {
    const float w = largura, h = altura;
    k.medidas.push_back({{"tipo", "porta"}, {"no", raiz.nome()}, {"altura", h}, {"largura", w}});
    const auto escuro = mat(k, "escuro"), madeira = mat(k, "madeira"), ferro = mat(k, "ferro"),
               bronze = mat(k, "bronze"), pedra = mat(k, "pedra_clara");

    // This dark backing reaches face + 0.05, just ahead of the wall, so it shows through the slit
    // between the leaves.
    k.caixa(raiz, Vetor3(w, h, 0.3f), Vetor3(x, h / 2, face - 0.1f), escuro);
    const float folha = h - 0.08f;
    for (float s : {-1.0f, 1.0f}) {
        // Each leaf is 0.48 w wide and centred 0.25 w from the middle. With w = 2 they cover 0.02
        // to 0.98 on each side, leaving a slit of 0.04.
        const float cx = x + s * w * 0.25f;
        k.caixa(raiz, Vetor3(w * 0.48f, folha, 0.1f), Vetor3(cx, folha / 2, face + 0.09f), madeira);
        for (float y : {0.55f, h - 0.6f})
            k.caixa(raiz, Vetor3(w * 0.44f, 0.1f, 0.04f), Vetor3(cx, y, face + 0.16f), ferro);
        k.caixa(raiz, Vetor3(0.08f), Vetor3(x + s * 0.14f, h * 0.47f, face + 0.17f), bronze);
    }
    // The jambs are 0.32 wide and centred 0.16 beyond the opening, so their inner edges meet it
    // exactly.
    for (float s : {-1.0f, 1.0f})
        k.caixa(raiz, Vetor3(0.32f, h + 0.1f, 0.34f),
                Vetor3(x + s * (w / 2 + 0.16f), (h + 0.1f) / 2, face + 0.08f), pedra);
    k.caixa(raiz, Vetor3(w + 0.7f, 0.12f, 0.6f), Vetor3(x, 0.06f, face + 0.25f), pedra);

    if (!arco) {
        k.caixa(raiz, Vetor3(w + 0.7f, 0.36f, 0.38f), Vetor3(x, h + 0.18f, face + 0.08f), pedra);
        return;
    }
    // Disco de pé (eixo em z): o giro de 90° em x leva o z local para a vertical, que a escala achata.
    const float r = w / 2 + 0.32f;
    k.malha(raiz, motor::malha_cilindro(r, r, 0.2f, 16), Vetor3(x, h, face - 0.03f), pedra, Vetor3(90, 0, 0),
            Vetor3(1, 1, 0.62f));
    // The dark disc reaches face + 0.11 against 0.07 for the stone one, so the stone shows only as
    // a rim. Both are whole discs centred at the door's head; their lower halves are hidden behind
    // the leaves, which reach face + 0.14.
    k.malha(raiz, motor::malha_cilindro(w / 2, w / 2, 0.2f, 16), Vetor3(x, h, face + 0.01f), escuro,
            Vetor3(90, 0, 0), Vetor3(1, 1, 0.6f));
    // 0.62 repeats the stone disc's squash, so the keystone sits at the crown of the arch. With w
    // = 2, r is 1.32, the crown is at about h + 0.82 and the keystone's centre at h + 0.74. Change
    // both factors together.
    k.caixa(raiz, Vetor3(0.34f, 0.42f, 0.4f), Vetor3(x, h + 0.62f * r - 0.08f, face + 0.08f), pedra);
}

// Here y is the middle of the opening, whereas porta measures its height from the floor.
void janela(Construtor& k, motor::No3D& raiz, float x, float y, float face, float largura, float altura) {
    const float w = largura, h = altura;
    const auto pedra = mat(k, "pedra_clara"), madeira = mat(k, "madeira_escura");
    k.caixa(raiz, Vetor3(w, h, 0.12f), Vetor3(x, y, face - 0.02f), mat(k, "janela"));
    for (float s : {-1.0f, 1.0f})
        k.caixa(raiz, Vetor3(0.16f, h + 0.2f, 0.22f), Vetor3(x + s * (w / 2 + 0.08f), y, face + 0.06f),
                pedra);
    // The sill reaches face + 0.27, further out than the jambs and the lintel, and sits directly
    // under the pane.
    k.caixa(raiz, Vetor3(w + 0.5f, 0.14f, 0.34f), Vetor3(x, y - h / 2 - 0.07f, face + 0.1f), pedra);
    k.caixa(raiz, Vetor3(w + 0.36f, 0.2f, 0.24f), Vetor3(x, y + h / 2 + 0.1f, face + 0.06f), pedra);
    k.caixa(raiz, Vetor3(0.07f, h, 0.08f), Vetor3(x, y, face + 0.05f), madeira);
    k.caixa(raiz, Vetor3(w, 0.07f, 0.08f), Vetor3(x, y + h * 0.12f, face + 0.05f), madeira);
}

// The steps descend away from face, and each block goes right down to the ground, so no underside
// is visible.
void degraus(Construtor& k, motor::No3D& raiz, float largura, float face, int quantos, float altura_degrau,
             float piso) {
    const auto pedra = mat(k, "pedra_clara");
    for (int i = 0; i < quantos; ++i) {
        // With 3 steps of 0.2 the heights are 0.6, 0.4 and 0.2 moving outwards. Each block is also
        // 0.4 wider than the one before, so the flight spreads towards the bottom.
        const float alto = altura_degrau * float(quantos - i);
        k.caixa(raiz, Vetor3(largura + 0.4f * float(i + 1), alto, piso),
                Vetor3(0, alto / 2, face + piso * (float(i) + 0.5f)), pedra);
    }
}

// centro is the point on the floor under the counter, not the middle of its volume, and the front
// faces +z. A null corpo or tampo falls back to the palette wood.
void balcao(Construtor& k, motor::No3D& raiz, const Vetor3& centro, float largura,
            std::shared_ptr<motor::Material> corpo, std::shared_ptr<motor::Material> tampo, float altura) {
    const float w = largura, h = altura;
    k.medidas.push_back({{"tipo", "balcao"}, {"no", raiz.nome()}, {"altura", h}, {"largura", w}});
    corpo = ou(std::move(corpo), k, "madeira");
    tampo = ou(std::move(tampo), k, "madeira_escura");

    k.caixa(raiz, Vetor3(w, h - 0.1f, 0.7f), centro + Vetor3(0, (h - 0.1f) / 2, 0), corpo);
    k.caixa(raiz, Vetor3(w + 0.3f, 0.1f, 0.95f), centro + Vetor3(0, h - 0.05f, 0.05f), tampo);
    k.caixa(raiz, Vetor3(w + 0.1f, 0.12f, 0.8f), centro + Vetor3(0, 0.06f, 0), tampo);
    // Panels are about 1.2 wide, with at least two. With w = 3.2 there are 3, each about 0.85 wide
    // once the 0.22 gap is taken off. At the minimum of two, w must exceed 0.44 or the panel width
    // is no longer positive.
    const long n = std::max(2L, std::lround(w / 1.2f));
    for (long i = 0; i < n; ++i)
        k.caixa(raiz, Vetor3(w / float(n) - 0.22f, h - 0.42f, 0.05f),
                centro + Vetor3(-w / 2 + w * (float(i) + 0.5f) / float(n), (h - 0.1f) / 2 + 0.02f, 0.37f),
                tampo);
    k.caixa(raiz, Vetor3(w + 0.02f, 0.05f, 0.05f), centro + Vetor3(0, h - 0.2f, 0.37f), mat(k, "bronze"));
    // One box with the footprint of the overhanging top stands in for all the pieces, so a body
    // stops at the edge of the top and not at the narrower base.
    const Vetor3 tamanho(w + 0.3f, h, 0.95f);
    k.colisor(raiz, std::make_shared<motor::FormaCaixa>(tamanho), centro + Vetor3(0, h / 2, 0), Vetor3(0),
              tamanho, true);
}

// Returns the platform's height so that the caller can place things on top of it.
float estrado(Construtor& k, motor::No3D& raiz, const Vetor3& centro, float largura, float profundidade,
              float altura) {
    const float w = largura, dp = profundidade, h = altura;
    k.caixa(raiz, Vetor3(w, h, dp), centro + Vetor3(0, h / 2, 0), mat(k, "madeira_escura"));
    const auto madeira = mat(k, "madeira");
    // Strips are 0.5 apart, the first 0.25 in from the edge. With w = 3.5 there are 7, from x =
    // -1.5 to 1.5; a width under 0.5 gets none.
    const int juntas = std::max(0, int(std::floor(w / 0.5f + FOLGA_DIVISAO)));
    for (int i = 0; i < juntas; ++i)
        k.caixa(raiz, Vetor3(0.04f, 0.02f, dp),
                centro + Vetor3(-w / 2 + 0.5f * (float(i) + 0.5f), h + 0.005f, 0), madeira);
    return h;
}

// Builds the column under its own node but draws no diamonds: it appends their world transforms to
// relevos, 16 per band, so one list can gather several columns before relevos_multimesh draws it.
// Moving the column afterwards would leave its diamonds behind.
motor::No3D* coluna(Construtor& k, motor::No3D& pai, const Vetor3& pos, float topo, float raio,
                    std::vector<Transformacao>& relevos, int faixas) {
    // Abaixo de 3.4 o fuste some (altura 0) em vez de virar um cilindro de altura negativa.
    const float r = raio, t = topo, fuste = std::max(0.0f, t - 3.4f);
    k.medidas.push_back({{"tipo", "coluna"}, {"altura", t}, {"pos", vetor_valor(pos)}});
    auto* no = pai.criar_filho<motor::No3D>("Coluna");
    no->definir_posicao(pos);
    const auto pedra = mat(k, "pedra_clara"), entalhe = mat(k, "entalhe");
    const Vetor3 giro(0, GIRO_OITAVADO, 0);

    k.caixa(*no, Vetor3(3 * r, 0.7f, 3 * r), Vetor3(0, 0.35f, 0), pedra);
    k.cilindro(*no, 1.25f * r, 1.45f * r, 0.5f, 8, Vetor3(0, 0.95f, 0), pedra, giro);
    k.cilindro(*no, 0.94f * r, r, fuste, 8, Vetor3(0, 1.2f + fuste / 2, 0), pedra, giro);

    // Cada losango sai da posição da coluna no mundo: o lote já está no lugar quando o estilo roda.
    const Transformacao mundo = no->transformacao_global();
    // The distance from the axis to a flat face of an octagon is its radius times cos 22.5. 0.97 r
    // is the mean of the shaft's end radii, 0.94 r and r, and the 0.01 sinks the diamond slightly
    // into the stone. With r = 0.5 the result is about 0.438.
    const float distancia = 0.97f * r * std::cos(motor::radianos(GIRO_OITAVADO)) - 0.01f;
    for (int f = 0; f < faixas; ++f) {
        // Dividing by faixas + 1 spaces the bands evenly and keeps them off the shaft's ends: two
        // bands sit at one third and two thirds. Zero bands means no diamonds.
        const float y = 1.2f + fuste * float(f + 1) / float(faixas + 1);
        k.cilindro(*no, 1.04f * r, 1.04f * r, 0.34f, 8, Vetor3(0, y, 0), entalhe, giro);
        for (int j = 0; j < 8; ++j) {
            const float a = 45.0f * float(j);
            const Vetor3 dir(std::sin(motor::radianos(a)), 0, std::cos(motor::radianos(a)));
            for (float dy : {-0.62f, 0.62f}) {
                // Giro em y para a face, depois 45° no próprio eixo da frente: o quadrado vira losango.
                const Transformacao local =
                    Transformacao::de_posicao(dir * distancia + Vetor3(0, y + dy, 0), Vetor3(0, a, 45));
                relevos.push_back(mundo * local);
            }
        }
    }
    k.cilindro(*no, 2.2f * r, 1.05f * r, 1.9f, 8, Vetor3(0, t - 1.05f, 0), pedra, giro);
    // The collider is always 8.0 tall from the column's foot, whatever topo is, and wider than the
    // shaft, at 1.35 r.
    k.colisor_cilindro(*no, 1.35f * r, 8.0f, Vetor3(0, 4.0f, 0));
    return no;
}

// Instance transforms are relative to pai, while coluna supplies world ones, so a pai that is
// displaced or rotated would carry the diamonds away from their columns. lado is the side of the
// square before the 45 degree turn.
motor::InstanciaMultiMalha* relevos_multimesh(Construtor& k, motor::No& pai,
                                              const std::vector<Transformacao>& relevos, float lado) {
    auto caixa = motor::malha_caixa(Vetor3(lado, lado, 0.05f));
    // O material vai na malha: a multimalha desenha o que a malha leva.
    for (size_t s = 0; s < caixa->contar_superficies(); ++s) caixa->definir_material(s, mat(k, "entalhe"));
    auto mm = std::make_shared<motor::MultiMalha>(std::move(caixa), relevos.size());
    motor::Valor instancias = motor::Valor::array();
    for (size_t i = 0; i < relevos.size(); ++i) {
        mm->definir_transformacao(i, relevos[i]);
        instancias.push_back(Construtor::transformacao_para_valor(relevos[i]));
    }
    auto* no = pai.criar_filho<motor::InstanciaMultiMalha>(NOME_RELEVOS, std::move(mm));
    no->definir_meta("instancias", std::move(instancias));
    no->sombra = false;
    return no;
}

// de and ate are points on the ground, with y standing for the world z. The wall rises from height
// 0.
void muro(Construtor& k, motor::No& pai, const Vetor2& de, const Vetor2& ate, float altura, float espessura,
          std::shared_ptr<motor::Material> material_, bool colisao) {
    const float l = glm::length(ate - de);
    // Points this close together give no usable direction, so nothing is built.
    if (l < 0.05f) return;
    const Vetor2 meio = (de + ate) * 0.5f;
    const Vetor3 giro(0, rumo_graus(de, ate), 0);
    // The length goes on local z because giro turns +z towards ate. From (0, 0) to (4, 0) the box
    // is 4 long, turned 90 degrees and centred at (2, 0).
    k.caixa(pai, Vetor3(espessura, altura, l), Vetor3(meio.x, altura / 2, meio.y),
            ou(std::move(material_), k, "pedra_clara"), giro, {.colisao = colisao});
    // The coping overhangs by 0.08 on each side and 0.05 at each end. The collision choice applies
    // only to the wall itself.
    k.caixa(pai, Vetor3(espessura + 0.16f, 0.12f, l + 0.1f), Vetor3(meio.x, altura + 0.06f, meio.y),
            mat(k, "entalhe"), giro);
}

// base must be the lower end. A flight that is level, descending or shorter than 0.1 on the ground
// is not built, and leaves no entry in the measurements.
void escada(Construtor& k, motor::No& pai, const Vetor3& base, const Vetor3& topo, float largura,
            bool corrimao) {
    const Vetor2 chao_base(base.x, base.z), chao_topo(topo.x, topo.z);
    const float l = glm::length(chao_topo - chao_base), h = topo.y - base.y;
    if (l < 0.1f || h <= 0.0f) return;

    auto* grupo = pai.criar_filho<motor::No3D>("Escada");
    // With the group at the foot and its +z pointing to the top, everything below is laid out as a
    // straight flight along z.
    grupo->definir_posicao_rotacao(base, Vetor3(0, rumo_graus(chao_base, chao_topo), 0));

    // Rounds up so that no riser exceeds the maximum, beyond the small tolerance. With h = 1.0,
    // 5.56 becomes 6 steps of about 0.167; with h = 1.8 the tolerance keeps it at 10 instead of
    // slipping to 11.
    const int n = std::max(2, int(std::ceil(h / ESPELHO_MAX - FOLGA_DIVISAO)));
    const float p = l / float(n), e = h / float(n);
    const auto pedra = mat(k, "pedra_clara");
    for (int i = 0; i < n; ++i) {
        const float alto = e * float(i + 1);
        // Each block rises from the foot's level, and the extra 0.02 of depth makes neighbours
        // overlap so that no crack opens between them.
        k.caixa(*grupo, Vetor3(largura, alto, p + 0.02f), Vetor3(0, alto / 2, p * (float(i) + 0.5f)), pedra);
    }

    const float theta = std::atan2(h, l), s_rampa = std::sqrt(l * l + h * h);
    // −θ em x ergue o +z local: a rampa sobe do pé para o topo.
    const Vetor3 inclinacao(-motor::graus(theta), 0, 0);
    const Vetor3 tamanho(largura, 0.2f, s_rampa + 0.3f);
    // One sloping box takes the place of a collider per step, so a body glides up instead of
    // catching on each riser. Lowering the centre by 0.12 nearly cancels the half thickness: with
    // l = 4 and h = 2, the upper face lies about 0.01 below the straight line from foot to top.
    auto* rampa = k.colisor(*grupo, std::make_shared<motor::FormaCaixa>(tamanho),
                            Vetor3(0, h / 2 - 0.12f, l / 2), inclinacao, tamanho);
    rampa->definir_nome(NOME_RAMPA_ESCADA);

    if (corrimao) {
        const auto entalhe = mat(k, "entalhe");
        // The rails use the ramp's angle and length, raised by half their own 0.9 height so that
        // they rest along the slope just outside the steps.
        for (float s : {-1.0f, 1.0f})
            k.caixa(*grupo, Vetor3(0.35f, 0.9f, s_rampa),
                    Vetor3(s * (largura / 2 + 0.18f), h / 2 + 0.45f, l / 2), entalhe, inclinacao)
                ->definir_nome(NOME_CORRIMAO);
    }
    k.medidas.push_back(
        {{"tipo", "escada"}, {"altura", h}, {"comprimento", l}, {"inclinacao", motor::graus(theta)}});
}

void calcada(Construtor& k, motor::No& pai, const Vetor2& de, const Vetor2& ate, float largura,
             bool meio_fio) {
    const Vetor2 d = ate - de;
    const float l = glm::length(d);
    // Also protects the division by l further down.
    if (l < 0.01f) return;
    const Vetor2 meio = (de + ate) * 0.5f;
    const Vetor3 giro(0, rumo_graus(de, ate), 0);
    k.caixa(pai, Vetor3(largura, 0.06f, l), Vetor3(meio.x, 0.015f, meio.y), mat(k, "laje"), giro);
    if (!meio_fio) return;
    // The direction turned a quarter and scaled to length 1: a path along (0, 4) gives (1, 0).
    const Vetor2 lado = Vetor2(d.y, -d.x) / l;
    const auto pedra = mat(k, "meio_fio");
    for (float s : {-1.0f, 1.0f}) {
        // Half the kerb's 0.24 width is added, so its inner edge touches the slab. Its top is at
        // 0.09, against 0.045 for the slab.
        const Vetor2 c = meio + lado * (s * (largura / 2 + 0.12f));
        k.caixa(pai, Vetor3(0.24f, 0.1f, l), Vetor3(c.x, 0.04f, c.y), pedra, giro);
    }
}

void praca(Construtor& k, motor::No& pai, const Vetor3& centro, float raio, int lados) {
    k.cilindro(pai, raio, raio, 0.08f, lados, centro + Vetor3(0, 0.02f, 0), mat(k, "laje"));
    // The ring starts 0.05 inside the disc's edge so that no gap shows. The 0.18 vertical scale
    // flattens it to a low kerb, barely higher than the paving.
    k.malha(pai, motor::malha_toro(raio - 0.05f, raio + 0.35f, lados, 4), centro + Vetor3(0, 0.03f, 0),
            mat(k, "meio_fio"), Vetor3(0), Vetor3(1, 0.18f, 1));
}

// tamanho.y is the size along z. The kerbs lie outside this size, adding 0.24 on each side.
void patio(Construtor& k, motor::No& pai, const Vetor3& centro, const Vetor2& tamanho) {
    const float sx = tamanho.x, sz = tamanho.y;
    k.caixa(pai, Vetor3(sx, 0.07f, sz), centro + Vetor3(0, 0.02f, 0), mat(k, "laje"));
    const auto pedra = mat(k, "meio_fio");
    for (float s : {-1.0f, 1.0f}) {
        // These two are longer by 0.48, twice the kerb width, and so fill the corners. The other
        // pair stops at sz, which avoids overlapping faces there.
        k.caixa(pai, Vetor3(sx + 0.48f, 0.1f, 0.24f), centro + Vetor3(0, 0.04f, s * (sz / 2 + 0.12f)), pedra);
        k.caixa(pai, Vetor3(0.24f, 0.1f, sz), centro + Vetor3(s * (sx / 2 + 0.12f), 0.04f, 0), pedra);
    }
}

}  // namespace ididu
