// CorpoPersonagem: mover e deslizar sobre varreduras convexas do Bullet.
// Um movimento: (1) desenrosca o corpo do que ele penetra; (2) varre e desliza em até max_deslizes toques,
// classificando cada um; (3) sobe um degrau, se ligado e se isso anda mais; (4) encaixa no chão se
// estava no chão e não sobe. A forma varrida é a primeira forma convexa ativa do corpo.
#include "motor/fisica/corpo_personagem.hpp"

#include "motor/fisica/interno_bullet.hpp"
#include "motor/fisica/mundo_fisico.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

namespace {

const Vetor3 CIMA(0.0f, 1.0f, 0.0f);

Vetor3 horizontal(const Vetor3& v) {
    return v - CIMA * glm::dot(v, CIMA);
}

enum class Tipo { CHAO, PAREDE, TETO };

}  // namespace

// Estado de um movimento: a forma varrida e o resultado parcial (uma tentativa de degrau trabalha
// numa cópia e só é aceita se andar mais).
struct CorpoPersonagem::Passo {
    btCollisionWorld* mundo = nullptr;
    detalhe::InstanciaForma* inst = nullptr;
    const btConvexShape* forma = nullptr;
    Matriz3 rotacao{1.0f};
    Vetor3 deslocamento{0.0f};  // do pé (origem do corpo) ao centro da forma, no mundo
    detalhe::FiltroFisico filtro;
    float cos_chao = 0.7071f;
    float margem = 0.001f;

    struct Estado {
        Vetor3 pos{0.0f};
        Vetor3 v{0.0f};
        bool chao = false, parede = false, teto = false;
        Vetor3 normal_chao{0.0f, 1.0f, 0.0f}, normal_parede{0.0f};
        const btCollisionObject* objeto_chao = nullptr;
        std::vector<ColisaoDeslize> colisoes;
    };

    btTransform em(const Vetor3& pos) const { return detalhe::bt(rotacao, pos + deslocamento); }

    detalhe::ToqueVarredura varrer(const Vetor3& pos, const Vetor3& mov) const {
        return detalhe::varrer_convexa(*mundo, forma, em(pos), mov, filtro);
    }

    // Fração do movimento que deixa `margem` antes do toque.
    float segura(const detalhe::ToqueVarredura& t, const Vetor3& mov) const {
        return std::max(0.0f, t.fracao - margem / std::max(glm::length(mov), 1e-7f));
    }

    Tipo tipo(const Vetor3& n) const {
        const float c = glm::dot(n, CIMA);
        if (c >= cos_chao - 1e-4f) return Tipo::CHAO;
        if (-c >= cos_chao - 1e-4f) return Tipo::TETO;
        return Tipo::PAREDE;
    }

    void anotar(Estado& e, const detalhe::ToqueVarredura& t) const {
        e.colisoes.push_back({t.ponto, t.normal, detalhe::dono(t.objeto), t.objeto->getUserIndex()});
    }

    void anotar_chao(Estado& e, const detalhe::ToqueVarredura& t) const {
        e.chao = true;
        e.normal_chao = t.normal;
        e.objeto_chao = t.objeto;
    }

    // Um toque numa quina dá a normal da quina, não a da superfície. Um raio curto logo ao lado do ponto
    // (para `lado`, horizontal) diz se ali há chão de verdade: a borda de um degrau, não uma rampa.
    bool chao_junto(const detalhe::ToqueVarredura& t, const Vetor3& lado, Vetor3& normal) const {
        const Vetor3 h = horizontal(lado);
        if (glm::length(h) < 1e-6f) return false;
        const Vetor3 base = t.ponto + glm::normalize(h) * 0.02f;
        const btVector3 de = detalhe::bt(base + CIMA * 0.05f), para = detalhe::bt(base - CIMA * 0.05f);
        struct Raio : btCollisionWorld::ClosestRayResultCallback {
            const detalhe::FiltroFisico& f;
            Raio(const btVector3& a, const btVector3& b, const detalhe::FiltroFisico& ff)
                : ClosestRayResultCallback(a, b), f(ff) {}
            bool needsCollision(btBroadphaseProxy* p) const override { return f.aceita(p); }
        } r(de, para, filtro);
        mundo->rayTest(de, para, r);
        if (!r.hasHit()) return false;
        normal = detalhe::vetor(r.m_hitNormalWorld.normalized());
        return tipo(normal) == Tipo::CHAO;
    }

    // Empurra o corpo para fora do que ele penetra (objetos que entraram nele, erros de arredondamento).
    void desenroscar(Estado& e) const {
        for (int i = 0; i < 4; ++i) {
            inst->objeto->setWorldTransform(em(e.pos));
            const detalhe::Penetracao p = detalhe::maior_penetracao(*mundo, inst->objeto.get(), filtro);
            if (!p.objeto || p.profundidade <= margem * 0.5f) break;
            e.pos += p.normal * (p.profundidade + margem * 0.5f);
        }
        inst->objeto->setWorldTransform(em(e.pos));
    }

    // Varre `mov` deslizando; devolve se bateu numa parede. `no_chao` (estava no chão) faz as paredes
    // contarem só pela parte horizontal da normal: andar não sobe rampas íngremes.
    bool deslizar(Estado& e, Vetor3 mov, bool no_chao, int max_deslizes, bool parar_em_declive) const {
        bool bateu_parede = false;
        for (int i = 0; i < max_deslizes && glm::length(mov) > 1e-6f; ++i) {
            const detalhe::ToqueVarredura t = varrer(e.pos, mov);
            if (!t.houve) {
                e.pos += mov;
                return bateu_parede;
            }
            const float f = segura(t, mov);
            e.pos += mov * f;
            Vetor3 resto = mov * (1.0f - f);
            anotar(e, t);
            Vetor3 n = t.normal;
            switch (tipo(n)) {
                case Tipo::CHAO:
                    anotar_chao(e, t);
                    // Só a gravidade empurrando: não escorrega rampa abaixo.
                    if (parar_em_declive && glm::length(horizontal(resto)) <= 1e-3f * glm::length(resto)) {
                        if (glm::dot(e.v, CIMA) < 0.0f) e.v = horizontal(e.v);
                        return bateu_parede;
                    }
                    // Andando no chão, segue o plano mantendo o avanço horizontal (a rampa não freia);
                    // subindo (pulo) ou escorregando, desliza.
                    if (glm::dot(resto, CIMA) <= 0.0f && glm::length(horizontal(resto)) > 1e-6f) {
                        const Vetor3 h = horizontal(resto);
                        resto = h - CIMA * (glm::dot(h, n) / glm::dot(n, CIMA));
                    } else {
                        resto -= n * glm::dot(resto, n);
                    }
                    // Pousar tira a velocidade vertical; a horizontal fica (nem o corpo pula no alto da
                    // rampa).
                    if (glm::dot(e.v, CIMA) < 0.0f) e.v = horizontal(e.v);
                    break;
                case Tipo::TETO:
                    e.teto = true;
                    resto -= n * glm::dot(resto, n);
                    if (glm::dot(e.v, n) < 0.0f) e.v -= n * glm::dot(e.v, n);
                    break;
                case Tipo::PAREDE: {
                    e.parede = true;
                    bateu_parede = true;
                    e.normal_parede = n;
                    if (no_chao || e.chao) {
                        const Vetor3 h = horizontal(n);
                        if (glm::length(h) > 1e-3f) n = glm::normalize(h);
                    }
                    resto -= n * glm::dot(resto, n);
                    if (glm::dot(e.v, n) < 0.0f) e.v -= n * glm::dot(e.v, n);
                    break;
                }
            }
            mov = resto;
        }
        return bateu_parede;
    }

    // Desce até `distancia` procurando chão; numa quina (toque que não é chão) escorrega por ela.
    // Só muda `e` quando acha chão.
    bool encaixar(Estado& e, float distancia) const {
        Vetor3 pos = e.pos;
        float resta = distancia;
        for (int i = 0; i < 4 && resta > 1e-5f; ++i) {
            const Vetor3 mov = -CIMA * resta;
            const detalhe::ToqueVarredura t = varrer(pos, mov);
            if (!t.houve) return false;
            const float f = segura(t, mov);
            pos += mov * f;
            resta *= (1.0f - f);
            Vetor3 n_chao;
            if (tipo(t.normal) == Tipo::CHAO || chao_junto(t, pos + deslocamento - t.ponto, n_chao)) {
                e.pos = pos;
                anotar_chao(e, t);
                if (tipo(t.normal) != Tipo::CHAO) e.normal_chao = n_chao;
                return true;
            }
            Vetor3 lado = -CIMA * resta;
            lado -= t.normal * glm::dot(lado, t.normal);
            if (glm::length(lado) < 1e-5f) return false;
            const detalhe::ToqueVarredura t2 = varrer(pos, lado);
            const float f2 = t2.houve ? segura(t2, lado) : 1.0f;
            pos += lado * f2;
            resta -= std::max(0.0f, -glm::dot(lado * f2, CIMA));
            if (t2.houve && tipo(t2.normal) == Tipo::CHAO) {
                e.pos = pos;
                anotar_chao(e, t2);
                return true;
            }
        }
        return false;
    }
};

CorpoPersonagem::CorpoPersonagem(std::string nome) : ObjetoColisao(std::move(nome)) {}

void CorpoPersonagem::definir_capsula(float raio, float altura) {
    auto forma = std::make_shared<FormaCapsula>(raio, altura);
    const Transformacao local(Vetor3(0.0f, forma->altura() * 0.5f, 0.0f));
    if (contar_formas() == 0) {
        adicionar_forma(std::move(forma), local);
    } else {
        const bool desativada = forma_desativada(0);
        _formas[0] = EntradaForma{std::move(forma), local, desativada};
        _formas_mudaram();
    }
}

Vetor3 CorpoPersonagem::mover_e_deslizar(const Vetor3& velocidade, double delta) {
    const float dt = static_cast<float>(delta);
    const bool estava_no_chao = _no_chao;
    _no_chao = _na_parede = _no_teto = false;
    _corpo_chao = nullptr;
    _colisoes.clear();
    _velocidade_real = Vetor3(0.0f);
    if (!(dt > 0.0f)) return velocidade;

    const Transformacao global = transformacao_global();
    const Vetor3 inicio = global.origem;
    MundoFisico* m = mundo();
    detalhe::InstanciaForma* inst = nullptr;
    if (m) {
        m->_sincronizar_se_preciso();
        m->_sincronizar_objeto(this, false);
        for (auto& i : _bt->instancias)
            if (i->forma->convexa()) {
                inst = i.get();
                break;
            }
    }
    auto escrever = [&](const Vetor3& pos) {
        // Anda a posição local pelo deslocamento visto no pai (a rotação e a escala do nó ficam).
        const Transformacao pai = transformacao_global_do_pai();
        definir_posicao(posicao() + glm::inverse(pai.base) * (pos - inicio));
        if (m) m->_sincronizar_objeto(this, true);
        _velocidade_real = (pos - inicio) / dt;
    };
    if (!inst) {
        escrever(inicio + velocidade * dt);
        return velocidade;
    }

    Passo p;
    p.mundo = &m->_b->mundo;
    p.inst = inst;
    p.forma = static_cast<const btConvexShape*>(inst->bt.usar);
    const btTransform& tf = inst->objeto->getWorldTransform();
    p.deslocamento = detalhe::vetor(tf.getOrigin()) - inicio;
    const btMatrix3x3& b = tf.getBasis();
    p.rotacao = Matriz3(detalhe::vetor(b.getColumn(0)), detalhe::vetor(b.getColumn(1)),
                        detalhe::vetor(b.getColumn(2)));
    p.filtro.mascara = mascara_colisao();
    p.filtro.corpos = true;
    p.filtro.areas = false;
    p.filtro.proprio = this;
    p.cos_chao = std::cos(std::clamp(angulo_max_chao, 0.0f, PI * 0.5f));
    p.margem = std::max(margem, 1e-5f);

    Passo::Estado e;
    e.pos = inicio;
    e.v = velocidade;
    p.desenroscar(e);
    const Passo::Estado antes = e;
    const Vetor3 movimento = velocidade * dt;
    const bool bateu = p.deslizar(e, movimento, estava_no_chao, std::max(1, max_deslizes), parar_em_declive);

    // Degrau: de onde começou, sobe, anda só o horizontal, desce; vale se pousou em chão e andou mais.
    const Vetor3 h = horizontal(movimento);
    if (bateu && estava_no_chao && altura_degrau > 0.0f && glm::length(h) > 1e-5f) {
        Passo::Estado d = antes;
        d.v = horizontal(velocidade);
        const Vetor3 subida = CIMA * altura_degrau;
        const detalhe::ToqueVarredura tu = p.varrer(d.pos, subida);
        const float subiu = altura_degrau * (tu.houve ? p.segura(tu, subida) : 1.0f);
        d.pos += CIMA * subiu;
        p.deslizar(d, h, true, std::max(1, max_deslizes), false);
        const Vetor3 descida = -CIMA * (subiu + p.margem);
        const detalhe::ToqueVarredura td = p.varrer(d.pos, descida);
        const Vetor3 dir = glm::normalize(h);
        const float ganho_degrau = glm::dot(d.pos - antes.pos, dir);
        const float ganho_normal = glm::dot(e.pos - antes.pos, dir);
        // Pousar na quina do degrau vale quando além dela há chão.
        Vetor3 n_chao;
        const bool pousou = td.houve && td.fracao > 0.0f &&
                            (p.tipo(td.normal) == Tipo::CHAO || p.chao_junto(td, dir, n_chao));
        if (pousou && ganho_degrau > ganho_normal + 1e-3f) {
            d.pos += descida * p.segura(td, descida);
            p.anotar_chao(d, td);
            if (p.tipo(td.normal) != Tipo::CHAO) d.normal_chao = n_chao;
            d.parede = false;
            e = std::move(d);
        }
    }

    if (!e.chao && estava_no_chao && glm::dot(e.v, CIMA) <= 1e-4f && distancia_encaixe > 0.0f) {
        // A folga entra na conta: um degrau de exatamente `distancia_encaixe` ainda encaixa.
        if (p.encaixar(e, distancia_encaixe + 2.0f * p.margem) && glm::dot(e.v, CIMA) < 0.0f)
            e.v = horizontal(e.v);
    }

    _no_chao = e.chao;
    _na_parede = e.parede;
    _no_teto = e.teto;
    if (e.chao) _normal_chao = e.normal_chao;
    if (e.parede) _normal_parede = e.normal_parede;
    _corpo_chao = e.chao ? detalhe::dono(e.objeto_chao) : nullptr;
    _colisoes = std::move(e.colisoes);
    escrever(e.pos);
    return e.v;
}

}  // namespace motor
