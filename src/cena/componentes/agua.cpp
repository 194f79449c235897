// Agua: superfície e conjunto de ondas ao montar, zona de vau por formas (distância de fora e o ponto
// permitido mais perto, puxado 5 cm para dentro), saídas pela mais perto, ondas em rodízio de 16 vagas,
// respingos que se soltam sozinhos e reflexos dos fogos numa só malha instanciada.
#include "src/cena/componentes/agua.hpp"

#include <algorithm>
#include <cmath>

#include "motor/render/primitivas.hpp"

namespace ididu {

using motor::Cor;
using motor::Transformacao;
using motor::Vetor2;
using motor::Vetor3;

namespace {

Vetor2 girar(const Vetor2& v, float phi) {
    return Vetor2(v.x * std::cos(phi) - v.y * std::sin(phi), v.x * std::sin(phi) + v.y * std::cos(phi));
}

Vetor2 mais_perto_no_segmento(const Vetor2& p, const Vetor2& a, const Vetor2& b) {
    const Vetor2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    // t is the projection of p as a fraction of ab, clamped so that points beyond an end use that
    // end. When a equals b, l2 is zero and t stays 0, which avoids the division and makes the
    // segment act as a circle. With a = (0, 0), b = (10, 0) and p = (4, 3), t is 0.4 and the
    // result (4, 0).
    const float t = l2 > 0 ? std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// Encurta v para no máximo `maximo` de comprimento.
Vetor2 encurtar(const Vetor2& v, float maximo) {
    const float l = glm::length(v);
    // The second test covers a zero vector combined with a negative maximo, which would otherwise
    // divide by zero. A non-zero vector with a negative maximo collapses to zero.
    if (l <= maximo || l <= 0.0f) return v;
    return v * (std::max(maximo, 0.0f) / l);
}

// Zero or negative means inside. For the rectangle the value is the larger excess of the two axes,
// not the true distance: 3 and 4 past a corner give 4 instead of 5. The sign is right, which is
// what dentro needs, but the values should not be compared between shapes.
float distancia_fora(const Agua::Forma& f, const Vetor2& p) {
    switch (f.tipo) {
        case Agua::Forma::Tipo::SEGMENTO:
            return glm::length(p - mais_perto_no_segmento(p, f.a, f.b)) - f.raio;
        case Agua::Forma::Tipo::CIRCULO:
            return glm::length(p - f.centro) - f.raio;
        case Agua::Forma::Tipo::RETANGULO:
            break;
    }
    const Vetor2 l = girar(p - f.centro, f.giro);
    return std::max(std::abs(l.x) - f.meio.x, std::abs(l.y) - f.meio.y);
}

}  // namespace

Agua::Agua(std::string nome) : motor::No3D(std::move(nome)) {
    // Age 1 marks a free wave slot, so agitacao reports zero waves even before montar has run.
    std::fill(std::begin(_idade), std::end(_idade), 1.0f);
    std::fill(std::begin(_forca), std::end(_forca), 0.0f);
}

void Agua::montar(const motor::Retangulo& area, float nivel_agua, float nivel_leito) {
    nivel = nivel_agua;
    leito = nivel_leito;
    material = motor::MaterialShader::criar(SHADER_AGUA);
    material->definir_nome("agua_pantano");
    material->definir_parametro("cor_funda", Cor(0.025f, 0.045f, 0.045f));
    material->definir_parametro("cor_turfa", Cor(0.07f, 0.07f, 0.05f));
    material->definir_parametro("cor_ceu", Cor(0.42f, 0.48f, 0.62f));
    material->definir_parametro("cor_horizonte", Cor(0.78f, 0.58f, 0.46f));
    material->definir_parametro("reflexo", 0.75f);
    material->definir_parametro("brilho_ceu", 1.0f);
    material->definir_parametro("ondas", 0.45f);
    material->definir_parametro("escala_ondas", 0.32f);
    material->definir_parametro("rugosidade", 0.12f);
    // The area's second axis is the world's z. An area starting at (-70, -70) with size 140 by 140
    // puts the surface node at (0, nivel, 0).
    const Vetor2 c = area.centro();
    superficie = criar_filho<motor::InstanciaMalha>("Superficie", motor::malha_plano(area.tamanho), material);
    superficie->definir_posicao(Vetor3(c.x, nivel, c.y));
    superficie->sombra = false;
    superficie->definir_meta(std::string(Construtor::NAO_FUNDIR), true);

    // Ondas: 16 vagas numa malha instanciada, estacionadas bem abaixo da água até o primeiro uso.
    auto onda = motor::MaterialShader::criar(SHADER_ONDA);
    onda->definir_nome("onda_agua");
    auto quad = motor::malha_plano(Vetor2(4.0f, 4.0f));
    quad->definir_material(0, onda);
    auto mm = std::make_shared<motor::MultiMalha>(quad, size_t(ONDAS));
    for (int i = 0; i < ONDAS; ++i) {
        mm->definir_transformacao(size_t(i),
                                  Transformacao::de_posicao(Vetor3(0, -50, 0), Vetor3(0), Vetor3(0.001f)));
        // The first component is the age and the second the strength, the same layout avancar
        // writes later. Starting at age 1 keeps the slot out of the ageing loop until agitar
        // claims it.
        mm->definir_dados(size_t(i), motor::Vetor4(1, 0, 0, 0));
        _idade[i] = 1.0f;
        _forca[i] = 0.0f;
    }
    _ondas = criar_filho<motor::InstanciaMultiMalha>("Ondas", std::move(mm));
    _ondas->material_override = onda;
    _ondas->sombra = false;
    _ondas->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
    _proxima = 0;
}

// Inside the tree the release is deferred to the engine, so a node is not destroyed in the middle
// of a frame. Outside the tree the node is detached from its parent and destroyed at once, and the
// caller's pointer is then dead.
void Agua::_soltar(motor::No* no) {
    if (!no) return;
    if (dentro_da_arvore()) {
        no->liberar_depois();
    } else if (no->pai()) {
        no->pai()->remover_filho(no).reset();
    }
}

// The instance count and positions are fixed here from fogos and nivel, so a change to either
// needs another call. An empty fogos list just removes the old reflections. The new material has
// no night strength set until the next definir_ceu.
void Agua::montar_reflexos() {
    if (_reflexos) {
        // O nome fica livre já: o nó novo se chama igual e o velho só some no fim do quadro.
        _reflexos->definir_nome("ReflexosDoFogoVelhos");
        _soltar(_reflexos);
        _reflexos = nullptr;
    }
    if (fogos.empty()) return;
    auto mat = motor::MaterialShader::criar(SHADER_REFLEXO);
    mat->definir_nome("reflexo_fogo");
    auto quad = motor::malha_quad(Vetor2(1.0f, 1.0f));
    quad->definir_material(0, mat);
    auto mm = std::make_shared<motor::MultiMalha>(quad, fogos.size());
    for (size_t i = 0; i < fogos.size(); ++i)
        mm->definir_transformacao(i, Transformacao(Vetor3(fogos[i].x, nivel + 0.02f, fogos[i].z)));
    // O shader leva cada quadrado ao reflexo deitado na água: a caixa de visibilidade é fixa.
    mm->aabb_fixa = motor::Aabb(Vetor3(-400, -5, -400), Vetor3(800, 10, 800));
    _reflexos = criar_filho<motor::InstanciaMultiMalha>("ReflexosDoFogo", std::move(mm));
    _reflexos->material_override = mat;
    _reflexos->sombra = false;
    _reflexos->aabb_personalizada = motor::Aabb(Vetor3(-400, -5, -400), Vetor3(800, 10, 800));
    _reflexos->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
}

// Does nothing before montar. The reflections are optional, and their strength runs from 0.25 by
// day (noite 0) to 1.0 at full night (noite 1); a noite of 0.5 gives 0.625.
void Agua::definir_ceu(const Cor& ceu, const Cor& horizonte, float brilho, float noite) {
    if (!material) return;
    material->definir_parametro("cor_ceu", ceu);
    material->definir_parametro("cor_horizonte", horizonte);
    material->definir_parametro("brilho_ceu", brilho);
    if (_reflexos)
        if (auto* m = dynamic_cast<motor::MaterialShader*>(_reflexos->material_override.get()))
            m->definir_parametro("forca", 0.25f + 0.75f * noite);
}

void Agua::adicionar_segmento(const Vetor2& a, const Vetor2& b, float raio) {
    Forma f;
    f.tipo = Forma::Tipo::SEGMENTO;
    f.a = a;
    f.b = b;
    f.raio = raio;
    zona.push_back(f);
}

void Agua::adicionar_circulo(const Vetor2& centro, float raio) {
    Forma f;
    f.tipo = Forma::Tipo::CIRCULO;
    f.centro = centro;
    f.raio = raio;
    zona.push_back(f);
}

void Agua::adicionar_retangulo(const Vetor2& centro, const Vetor2& tamanho, float giro_graus, float folga) {
    Forma f;
    f.tipo = Forma::Tipo::RETANGULO;
    f.centro = centro;
    // The margin is added on each side after halving: a 4 by 2 platform with folga 8 gets half
    // sizes of 10 and 9.
    f.meio = tamanho * 0.5f + Vetor2(folga);
    f.giro = motor::radianos(giro_graus);
    zona.push_back(f);
}

bool Agua::dentro(const Vetor2& p) const {
    // An empty zone means no restriction, so every point is allowed until the first shape is
    // added.
    if (zona.empty()) return true;
    for (const Forma& f : zona)
        if (distancia_fora(f, p) <= 0.0f) return true;
    return false;
}

// A point already inside comes back unchanged. Otherwise each shape offers its own nearest point,
// and the one closest to p wins by squared distance. The 5 cm inset keeps the result from landing
// right on the edge, where rounding could make dentro reject it.
Vetor2 Agua::ponto_permitido(const Vetor2& p) const {
    if (dentro(p)) return p;
    Vetor2 melhor = p;
    float melhor_d2 = std::numeric_limits<float>::infinity();
    for (const Forma& f : zona) {
        Vetor2 q;
        switch (f.tipo) {
            case Forma::Tipo::SEGMENTO: {
                const Vetor2 n = mais_perto_no_segmento(p, f.a, f.b);
                q = n + encurtar(p - n, f.raio - 0.05f);
                break;
            }
            case Forma::Tipo::CIRCULO:
                q = f.centro + encurtar(p - f.centro, f.raio - 0.05f);
                break;
            case Forma::Tipo::RETANGULO: {
                Vetor2 l = girar(p - f.centro, f.giro);
                // The floor at zero keeps the clamp limits valid for a rectangle thinner than 10
                // cm, which then collapses to its centre line or centre.
                const Vetor2 lim = glm::max(f.meio - Vetor2(0.05f), Vetor2(0.0f));
                l = glm::clamp(l, -lim, lim);
                q = f.centro + girar(l, -f.giro);
                break;
            }
        }
        const Vetor2 d = q - p;
        const float d2 = glm::dot(d, d);
        if (d2 < melhor_d2) {
            melhor_d2 = d2;
            melhor = q;
        }
    }
    return melhor;
}

// Compares only x and z, so the height of an exit has no influence. On a tie the first one added
// wins, and with no exits the distance stays infinite, which callers can test.
Agua::SaidaMaisPerto Agua::saida_mais_perto(const Vetor2& p) const {
    SaidaMaisPerto r;
    for (const SaidaAgua& s : saidas) {
        const float d = glm::length(Vetor2(s.pos.x, s.pos.z) - p);
        if (d < r.distancia) {
            r.distancia = d;
            r.saida = s;
        }
    }
    return r;
}

// Takes the next slot in turn without checking whether its wave has ended, so a seventeenth wave
// within one lifetime replaces the oldest. Only pos.x and pos.z count, as the ring lies 3 cm above
// nivel. A strong wave scales the 4 m quad to 5.6 m.
void Agua::agitar(const Vetor3& pos, bool forte) {
    if (!_ondas) return;
    const int i = _proxima;
    _proxima = (_proxima + 1) % ONDAS;
    _idade[i] = 0.0f;
    _forca[i] = forte ? 1.0f : 0.6f;
    _ondas->multimalha->definir_transformacao(
        size_t(i), Transformacao::de_posicao(Vetor3(pos.x, nivel + 0.03f, pos.z), Vetor3(0),
                                             Vetor3(forte ? 1.4f : 1.0f)));
}

motor::Particulas* Agua::respingo(const Vetor3& pos, float forca) {
    auto* p = criar_filho<motor::Particulas>("Respingo");
    p->definir_posicao(Vetor3(pos.x, nivel + 0.05f, pos.z));
    p->uma_vez = true;
    p->vida = 0.7f;
    p->explosividade = 0.9f;
    p->direcao = Vetor3(0, 1, 0);
    p->espalhamento = 35.0f;
    p->velocidade_min = 2.2f * forca;
    p->velocidade_max = 4.2f * forca;
    p->gravidade = Vetor3(0, -9.8f, 0);
    p->escala_min = 0.06f;
    p->escala_max = 0.14f;
    p->malha = motor::malha_esfera(0.5f, 1.0f, 4, 2);
    auto mat = motor::MaterialPadrao::criar();
    mat->sem_luz = true;
    mat->albedo = Cor(0.7f, 0.78f, 0.76f, 0.75f);
    mat->transparencia = motor::Transparencia::MISTURA_ALFA;
    p->material_override = mat;
    p->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
    // Strength changes both speed and count: forca 1 gives 24 particles, forca 0.5 gives 17. The
    // restart follows so that the emission begins with these settings.
    p->definir_quantidade(int(10.0f + 14.0f * forca));
    p->reiniciar();
    _respingos.push_back(Respingo{motor::Fraco<motor::Particulas>(p), 0.0f});
    return p;
}

Agua::Agitacao Agua::agitacao() const {
    Agitacao a;
    for (int i = 0; i < ONDAS; ++i)
        if (_idade[i] < 1.0f) ++a.ondas;
    a.respingos = int(_respingos.size());
    return a;
}

void Agua::avancar(double dt) {
    if (_ondas) {
        for (int i = 0; i < ONDAS; ++i) {
            if (_idade[i] >= 1.0f) continue;
            // Age is a fraction of VIDA_ONDA, so a 0.16 s step adds 0.1. Clamping at 1 sends the
            // final age to the shader once, and the slot is skipped from the next step on.
            _idade[i] = std::min(1.0f, _idade[i] + float(dt) / VIDA_ONDA);
            _ondas->multimalha->definir_dados(size_t(i), motor::Vetor4(_idade[i], _forca[i], 0, 0));
        }
    }
    for (size_t i = 0; i < _respingos.size();) {
        Respingo& r = _respingos[i];
        r.idade += float(dt);
        // The weak reference is empty if the node was destroyed elsewhere; _soltar accepts null,
        // so the entry is simply dropped. The index stays put after an erase because the next
        // entry moves into its place.
        if (r.idade >= VIDA_RESPINGO || !r.no.obter()) {
            _soltar(r.no.obter());
            _respingos.erase(_respingos.begin() + long(i));
        } else {
            ++i;
        }
    }
}

}  // namespace ididu
