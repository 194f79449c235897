// Interno do módulo (só os .cpp de motor/fisica incluem): o que fala com o Bullet. Conversões de tipos,
// decomposição de transformações (o Bullet não aceita escala na transformação: ela vai para a forma),
// criação das formas Bullet, instâncias por objeto e o filtro de camadas das consultas.
// Depende do Bullet (btBulletCollisionCommon.h) e de fisica/*.
#pragma once

#include "motor/fisica/area.hpp"
#include "motor/fisica/forma.hpp"
#include "motor/fisica/objeto_colisao.hpp"
#include "motor/matematica/transformacao.hpp"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace motor::detalhe {

inline btVector3 bt(const Vetor3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vetor3 vetor(const btVector3& v) {
    return Vetor3(v.x(), v.y(), v.z());
}

// `rotacao` ortonormal (colunas = eixos).
inline btTransform bt(const Matriz3& rotacao, const Vetor3& origem) {
    const btMatrix3x3 m(rotacao[0][0], rotacao[1][0], rotacao[2][0], rotacao[0][1], rotacao[1][1],
                        rotacao[2][1], rotacao[0][2], rotacao[1][2], rotacao[2][2]);
    return btTransform(m, bt(origem));
}

// Transformação = rotação própria × escala (com sinal quando espelhada) + origem.
struct Decomposta {
    Matriz3 rotacao{1.0f};
    Vetor3 escala{1.0f};
    Vetor3 origem{0.0f};
};
Decomposta decompor(const Transformacao& t);

struct BvhConcava {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> forma;
};

// Forma Bullet de uma instância: própria, ou emprestada da BVH de uma FormaConcava (escala 1).
struct FormaBullet {
    std::unique_ptr<btCollisionShape> propria;
    btCollisionShape* usar = nullptr;
};
// nullptr em `usar` quando a forma não tem o que colidir (côncava vazia, convexa sem pontos).
FormaBullet criar_forma_bullet(const Forma& forma, const Vetor3& escala);

// Uma forma ativa de um objeto, no mundo.
struct InstanciaForma {
    std::shared_ptr<const Forma> forma;  // mantém viva a BVH emprestada
    int indice = -1;
    Vetor3 escala{1.0f};
    Transformacao local;  // sem a escala do objeto
    FormaBullet bt;
    std::unique_ptr<btCollisionObject> objeto;
};

struct EstadoObjeto {
    std::vector<std::unique_ptr<InstanciaForma>> instancias;
    Transformacao ultima;  // transformação global da última sincronização
};

struct EstadoMundo {
    btDefaultCollisionConfiguration configuracao;
    btCollisionDispatcher despachante{&configuracao};
    btDbvtBroadphase fase_ampla;
    btCollisionWorld mundo{&despachante, &fase_ampla, &configuracao};
};

inline ObjetoColisao* dono(const btCollisionObject* o) {
    return o ? static_cast<ObjetoColisao*>(o->getUserPointer()) : nullptr;
}

// Filtro das consultas: a camada do outro casa com a máscara, o tipo é aceito e o nó não é excluído.
struct FiltroFisico {
    uint32_t mascara = TODAS_CAMADAS_COLISAO;
    bool corpos = true;
    bool areas = false;
    const std::vector<const No*>* excluir = nullptr;
    const ObjetoColisao* proprio = nullptr;

    bool aceita(const ObjetoColisao* o) const {
        if (!o || o == proprio) return false;
        if ((o->camada_colisao() & mascara) == 0) return false;
        if (o->e_area() ? !areas : !corpos) return false;
        if (excluir)
            for (const No* n : *excluir)
                if (n == o) return false;
        return true;
    }
    bool aceita(const btBroadphaseProxy* p) const {
        return p && aceita(dono(static_cast<const btCollisionObject*>(p->m_clientObject)));
    }
};

// Contatos de uma consulta de sobreposição: chama `ao_tocar(outro objeto Bullet, normal que empurra o
// consultado para fora, profundidade)` (positiva quando penetra) para cada ponto com distância até
// `tolerancia`.
template <class F>
struct ContatosConsulta : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* consultado;
    const FiltroFisico& filtro;
    btScalar tolerancia;
    F ao_tocar;

    ContatosConsulta(const btCollisionObject* c, const FiltroFisico& f, btScalar tol, F fn)
        : consultado(c), filtro(f), tolerancia(tol), ao_tocar(std::move(fn)) {}

    bool needsCollision(btBroadphaseProxy* p) const override { return filtro.aceita(p); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const btScalar d = cp.getDistance();
        if (d > tolerancia) return 0;
        // normalWorldOnB aponta de B para A.
        if (a->getCollisionObject() == consultado)
            ao_tocar(b->getCollisionObject(), vetor(cp.m_normalWorldOnB), -d);
        else
            ao_tocar(a->getCollisionObject(), -vetor(cp.m_normalWorldOnB), -d);
        return 0;
    }
};

// Primeiro toque de uma varredura convexa. Toques cuja normal não se opõe ao movimento são ignorados:
// a forma encostada numa superfície pode deslizar nela ou se afastar sem ficar presa.
struct ToqueVarredura {
    bool houve = false;
    float fracao = 1.0f;
    Vetor3 normal{0.0f};  // da superfície para a forma varrida
    Vetor3 ponto{0.0f};
    const btCollisionObject* objeto = nullptr;
};
ToqueVarredura varrer_convexa(const btCollisionWorld& mundo, const btConvexShape* forma,
                              const btTransform& de, const Vetor3& movimento, const FiltroFisico& filtro);

// Maior penetração da forma posta em `em` (profundidade > 0), com a normal que a tira dali.
struct Penetracao {
    float profundidade = 0.0f;
    Vetor3 normal{0.0f};
    const btCollisionObject* objeto = nullptr;
};
Penetracao maior_penetracao(btCollisionWorld& mundo, btCollisionObject* objeto, const FiltroFisico& filtro);

}  // namespace motor::detalhe
