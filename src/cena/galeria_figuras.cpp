/*
 * Builds self-contained scenes of characters and monsters for viewing, and measures the
 * characters' heights against the scale table. Each builder creates a root, has palco add camera,
 * light and floor, then places and configures the figures, and hands the whole tree to the caller
 * as a unique_ptr. Positions come from an index times a fixed step, and the same index is passed
 * as variant or seed, so a scene is laid out alike on every call. Measuring is a separate pass
 * over a finished row: it picks out the character nodes and briefly hides their ornaments while
 * taking the box. Nothing is kept between calls.
 */
#include "src/cena/galeria_figuras.hpp"

#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/primitivas.hpp"
#include "src/cena/escala.hpp"
#include "src/cena/modelo_monstro.hpp"
#include "src/cena/modelo_personagem.hpp"

#include <cmath>

namespace ididu {

namespace {

using motor::Vetor3;

// The order fixes the layout of the row and the cycle in multidao, which indexes these tables with
// literal 4 and 2. Changing the number of entries means changing those literals and the row width
// too.
const char* const RACAS[] = {"Human", "Dwarf", "Elf", "Troll"};
const char* const SEXOS[] = {"masculino", "feminino"};

// Shared stage for the scenes. The camera is positioned before it is aimed, since the direction
// depends on where it stands. Only x and z of chao are used, as the floor's size.
void palco(motor::No3D& raiz, const Vetor3& camera, const Vetor3& alvo, float fov, const Vetor3& chao) {
    auto* cam = raiz.criar_filho<motor::Camera3D>("Camera");
    cam->definir_posicao(camera);
    cam->olhar_para(alvo);
    cam->fov = fov;
    cam->tornar_atual();
    auto* amb = raiz.criar_filho<motor::AmbienteMundo>("Ambiente")->ambiente.get();
    amb->fundo = motor::Ambiente::Fundo::COR;
    amb->cor_fundo = motor::Cor::hex("24302c");
    amb->ambiente_cor = motor::Cor::hex("8a9a94");
    amb->ambiente_energia = 0.7f;
    amb->tons = motor::Ambiente::Tons::FILMICO;
    auto* sol = raiz.criar_filho<motor::LuzDirecional>("Sol");
    sol->energia = 1.6f;
    sol->cor = motor::Cor::hex("fff0dc");
    sol->sombra = true;
    // The vector inside points from the scene up to the sun; negating it makes the light travel
    // down and away from the viewer, roughly along (-0.29, -0.71, -0.64).
    sol->olhar_para(-glm::normalize(Vetor3(0.4f, 1.0f, 0.9f)));
    auto piso = motor::MaterialPadrao::criar();
    piso->albedo = motor::Cor::hex("4a5a48");
    auto* p = raiz.criar_filho<motor::InstanciaMalha>(
        "Chao", motor::malha_plano(motor::Vetor2(chao.x, chao.z)), piso);
    // Rows start at x = 0 and grow to the right, so the floor is centred on the camera target
    // rather than on the origin. Depth stays centred on z = 0.
    p->definir_posicao(Vetor3(alvo.x, 0, 0));
}

}  // namespace

// Returns the height of the body's box in its current pose, or 0 without a body. The figure is
// changed during the measurement and restored before returning, hence the non-const reference.
double GaleriaFiguras::altura_do_corpo(ModeloPersonagem& p) {
    motor::No3D* corpo = p.corpo();
    if (!corpo) return 0.0;
    // Barba, orelhas e acessórios passam da cabeça: a altura é a do corpo.
    std::vector<motor::No*> escondidos;
    for (const char* nome : {"Enfeites"}) {
        // Only ornaments that are visible now are hidden and remembered; one that was already
        // hidden must not reappear when the list is restored.
        if (motor::No* n = corpo->encontrar(nome); n && n->visivel()) {
            n->esconder();
            escondidos.push_back(n);
        }
    }
    const motor::Aabb caixa = Escala::caixa(*corpo, &p);
    for (motor::No* n : escondidos) n->mostrar();
    return caixa.tamanho.y;
}

std::unique_ptr<motor::No3D> GaleriaFiguras::fila_racas() {
    auto raiz = std::make_unique<motor::No3D>("FilaRacas");
    // Eight figures have seven gaps: 1.7 * 7 = 11.9, so the camera is centred at x = 5.95.
    const float largura = PASSO_FILA * 7.0f;
    palco(*raiz, Vetor3(largura / 2, 1.4f, 10.0f), Vetor3(largura / 2, 1.1f, 0), 34.0f,
          Vetor3(largura + 6, 0, 8));
    // One unlit material shared by all the marks, so the lighting does not alter their colour.
    auto marca = motor::MaterialPadrao::criar();
    marca->albedo = motor::Cor::hex("e8c872");
    marca->sem_luz = true;
    int i = 0;
    for (const char* raca : RACAS) {
        for (const char* sexo : SEXOS) {
            auto* p = raiz->criar_filho<ModeloPersonagem>(std::string(raca) + "_" + sexo);
            p->definir_posicao(Vetor3(PASSO_FILA * float(i), 0, 0));
            // Must come before the mark is made: tem_modelo_proprio is asked next, and a figure
            // without its own model is marked at the male height whatever its sex.
            p->configurar(raca, sexo, i);
            // A marca fica na altura da tabela, ao lado da figura: a cabeça deve encostar nela.
            const float h = Escala::altura_raca_sexo(raca, p->tem_modelo_proprio() ? sexo : "masculino");
            auto* m = raiz->criar_filho<motor::InstanciaMalha>(
                "Marca", motor::malha_caixa(Vetor3(0.9f, 0.02f, 0.02f)), marca);
            m->definir_posicao(Vetor3(PASSO_FILA * float(i), h, -0.5f));
            m->sombra = false;
            ++i;
        }
    }
    return raiz;
}

// The row also holds the camera, light, floor and marks, so the cast keeps only the character
// nodes. Results follow child order, and race and sex are read from the model itself, not from the
// node name. A tree without direct character children gives an empty vector.
std::vector<MedidaFigura> GaleriaFiguras::medir_fila(motor::No& fila) {
    std::vector<MedidaFigura> r;
    for (motor::No* f : fila.filhos()) {
        auto* p = dynamic_cast<ModeloPersonagem*>(f);
        if (!p) continue;
        MedidaFigura m;
        m.raca = p->raca;
        m.sexo = p->sexo;
        m.proprio = p->tem_modelo_proprio();
        // O corpo genérico tem a altura da raça; o da raça, a do par raça e sexo.
        m.tabela = m.proprio ? Escala::altura_raca_sexo(p->raca, p->sexo) : Escala::altura_raca(p->raca);
        m.medida = altura_do_corpo(*p);
        r.push_back(m);
    }
    return r;
}

std::unique_ptr<motor::No3D> GaleriaFiguras::galeria_monstros() {
    auto raiz = std::make_unique<motor::No3D>("GaleriaMonstros");
    // Six columns have five gaps, and the camera aims at z = -4.6, the middle of three rows.
    const float w = PASSO_GALERIA * 5.0f;
    palco(*raiz, Vetor3(w / 2, 6.0f, 17.0f), Vetor3(w / 2, 0.8f, -PASSO_GALERIA), 46.0f,
          Vetor3(w + 8, 0, 20));
    for (size_t i = 0; i < ModeloMonstro::FORMAS.size(); ++i) {
        const LinhaMonstro& l = ModeloMonstro::FORMAS[i];
        auto* m = raiz->criar_filho<ModeloMonstro>(std::string(l.chave));
        // Remainder gives the column and quotient the row: i = 8 lands in column 2, row 1, at x =
        // 9.2 and z = -4.6.
        m->definir_posicao(Vetor3(PASSO_GALERIA * float(i % 6), 0, -PASSO_GALERIA * float(i / 6)));
        m->configurar(l.chave, int64_t(i));
    }
    return raiz;
}

std::unique_ptr<motor::No3D> GaleriaFiguras::galeria_humanoides() {
    auto raiz = std::make_unique<motor::No3D>("GaleriaHumanoides");
    struct Pedido {
        const char* familia;
        const char* nome;
    };
    // Family and name go to the model as written, either of which may be empty. The width below
    // counts ten gaps for these eleven entries, so adding one means updating that factor.
    const Pedido pedidos[] = {{"master", "Mestre"},
                              {"", "Soldado"},
                              {"", "Arqueira"},
                              {"mage", "Druida da Terra"},
                              {"", "Ladrão"},
                              {"", "Rei"},
                              {"", "Gnomo"},
                              {"lizard-scout", ""},
                              {"pumpkin-wanderer", ""},
                              {"fairy", "Fada"},
                              {"fairy", "Dama do Lago"}};
    const float passo = 1.6f, w = passo * 10.0f;
    palco(*raiz, Vetor3(w / 2, 1.6f, 10.5f), Vetor3(w / 2, 1.0f, 0), 40.0f, Vetor3(w + 6, 0, 8));
    int i = 0;
    for (const Pedido& p : pedidos) {
        auto* m = raiz->criar_filho<ModeloMonstro>("Humanoide");
        m->definir_posicao(Vetor3(passo * float(i), 0, 0));
        m->configurar("humanoide", i, p.familia, p.nome);
        ++i;
    }
    return raiz;
}

// Spreads n figures evenly on a circle of radius 6; zero or a negative n leaves just the stage.
std::unique_ptr<motor::No3D> GaleriaFiguras::multidao(int n) {
    auto raiz = std::make_unique<motor::No3D>("Multidao");
    palco(*raiz, Vetor3(0, 9, 16), Vetor3(0, 1, 0), 50.0f, Vetor3(30, 0, 30));
    for (int i = 0; i < n; ++i) {
        auto* p = raiz->criar_filho<ModeloPersonagem>("Andante");
        const float a = motor::TAU * float(i) / float(std::max(n, 1));
        p->definir_posicao(Vetor3(6.0f * std::cos(a), 0, 6.0f * std::sin(a)));
        // Race changes at each step and sex every four, so the eight combinations repeat from i =
        // 8. For example, i = 5 is a female Dwarf.
        p->configurar(RACAS[i % 4], SEXOS[(i / 4) % 2], i);
        p->tocar("walk");
        p->locomover(1.5, 0, true);
    }
    return raiz;
}

}  // namespace ididu
