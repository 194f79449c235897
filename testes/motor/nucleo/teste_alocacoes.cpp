// Quadros em regime não alocam: nós processando, temporizador repetindo, corrotinas em laço (quadro,
// sinal, prazo), interpolação sem fim, ouvinte de física e chamada agrupada de fim de quadro.
// Binário próprio: substitui o operator new global para contar.
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/temporizador.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
bool contando = false;
long alocacoes = 0;
}  // namespace

namespace {
void* alocar(std::size_t n) {
    if (contando) ++alocacoes;
    return std::malloc(n ? n : 1);
}
}  // namespace

// Todas as formas, para o par new/delete continuar casado (o ASan confere). O g++ acusa free() dentro
// do próprio operator delete substituto como par trocado: aqui o par é malloc/free de propósito.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (void* p = alocar(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = alocar(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return alocar(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return alocar(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

using namespace motor;

namespace {

struct Ocupado : No {
    Ocupado() : No("Ocupado") {}
    void _processar(double) override {
        ++quadros;
        arvore()->chamar_uma_vez_no_fim(this, [this] { ++fins; });
        pulso.emitir(quadros);
    }
    Sinal<int> pulso;
    int quadros = 0, fins = 0;
};

Tarefa<void> laco_quadro(int* n) {
    for (;;) {
        co_await proximo_quadro();
        ++*n;
    }
}

Tarefa<void> laco_sinal(Sinal<int>* s, int* soma) {
    for (;;) *soma += co_await *s;
}

Tarefa<void> laco_prazo(int* n) {
    for (;;) {
        co_await esperar(0.1);
        ++*n;
    }
}

TEST(Alocacoes, QuadroEmRegimeNaoAloca) {
    Arvore arvore;
    auto* no = arvore.raiz()->criar_filho<Ocupado>();
    auto* t = no->criar_filho<Temporizador>();
    int disparos = 0, fisica = 0, quadros = 0, soma = 0, prazos = 0;
    float x = 0.f;
    t->esgotado.conectar([&] { ++disparos; });
    t->iniciar(0.05);
    arvore.passo_fisica.conectar([&](double) { ++fisica; });
    no->iniciar(laco_quadro(&quadros));
    no->iniciar(laco_sinal(&no->pulso, &soma));
    no->iniciar(laco_prazo(&prazos));
    auto* tw = no->criar_interpolacao();
    tw->propriedade([&x](const float& v) { x = v; }, 0.f, 1.f, 0.5);
    tw->definir_repeticoes(0);
    for (int i = 0; i < 10; ++i) arvore.passo(1.0 / 60);  // aquece as capacidades dos vetores

    alocacoes = 0;
    contando = true;
    for (int i = 0; i < 120; ++i) arvore.passo(1.0 / 60);
    contando = false;

    EXPECT_EQ(alocacoes, 0);
    // O quadro trabalhou de fato.
    EXPECT_EQ(quadros, 130);  // registrou no quadro 0: retoma em todos os 130
    EXPECT_EQ(no->fins, 130);
    EXPECT_EQ(fisica, 130);
    EXPECT_GE(disparos, 40);
    EXPECT_GE(prazos, 20);
    EXPECT_GT(soma, 0);
}

}  // namespace
