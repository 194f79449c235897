// Ajudas dos testes do kit do pântano: quantos sorteios uma montagem tirou do gerador do kit, busca de
// nós por nome e tipo na árvore, corpos estáticos e as formas deles, e um resumo (hash) de toda
// transformação e malha abaixo de um nó para comparar duas montagens.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "motor/fisica/forma.hpp"
#include "motor/fisica/objeto_colisao.hpp"
#include "motor/nucleo/aleatorio.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/no3d.hpp"
#include "src/cena/componentes/construtor.hpp"

namespace ididu::teste {

// Sorteios que `montar` tira de `rng` (compara com uma cópia avançada passo a passo).
inline int sorteios(motor::Aleatorio& rng, const std::function<void()>& montar, int maximo = 200000) {
    motor::Aleatorio antes = rng;
    montar();
    for (int n = 0; n <= maximo; ++n) {
        if (antes.estado() == rng.estado()) return n;
        antes.proximo();
    }
    return -1;
}

inline void perto(const motor::Vetor3& a, const motor::Vetor3& b, float folga = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, folga);
    EXPECT_NEAR(a.y, b.y, folga);
    EXPECT_NEAR(a.z, b.z, folga);
}

// Todos os nós abaixo de `raiz` (sem ela) do tipo T, em pré-ordem; com `prefixo`, só os de nome que começa
// assim.
template <class T>
std::vector<T*> abaixo(const motor::No& raiz, const std::string& prefixo = "") {
    std::vector<T*> v;
    std::function<void(const motor::No&)> ir = [&](const motor::No& n) {
        for (motor::No* f : n.filhos()) {
            if (auto* t = dynamic_cast<T*>(f); t && f->nome().rfind(prefixo, 0) == 0) v.push_back(t);
            ir(*f);
        }
    };
    ir(raiz);
    return v;
}

template <class T>
std::vector<T*> filhos(const motor::No& raiz, const std::string& prefixo = "") {
    std::vector<T*> v;
    for (motor::No* f : raiz.filhos())
        if (auto* t = dynamic_cast<T*>(f); t && f->nome().rfind(prefixo, 0) == 0) v.push_back(t);
    return v;
}

template <class T>
T* achar(const motor::No& raiz, const std::string& nome) {
    for (T* t : abaixo<T>(raiz))
        if (t->nome() == nome) return t;
    return nullptr;
}

// Resumo FNV-1a de nomes, transformações, malhas (posições, normais, cores) e instâncias abaixo de `raiz`.
inline uint64_t resumo(const motor::No& raiz) {
    uint64_t h = 1469598103934665603ull;
    const auto bytes = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    const auto real = [&](float f) { bytes(&f, sizeof f); };
    const auto xf = [&](const motor::Transformacao& t) {
        for (int c = 0; c < 3; ++c)
            for (int l = 0; l < 3; ++l) real(t.base[c][l]);
        for (int l = 0; l < 3; ++l) real(t.origem[l]);
    };
    const auto malha = [&](const motor::Malha& m) {
        for (size_t s = 0; s < m.contar_superficies(); ++s) {
            const auto& a = m.arrays(s);
            for (const auto& p : a.posicoes) bytes(&p, sizeof p);
            for (const auto& n : a.normais) bytes(&n, sizeof n);
            for (const auto& c : a.cores) bytes(&c, sizeof c);
        }
    };
    std::function<void(const motor::No&)> ir = [&](const motor::No& n) {
        bytes(n.nome().data(), n.nome().size());
        if (auto* n3 = dynamic_cast<const motor::No3D*>(&n)) xf(n3->transformacao());
        if (auto* m = dynamic_cast<const motor::InstanciaMalha*>(&n); m && m->malha()) malha(*m->malha());
        if (auto* mm = dynamic_cast<const motor::InstanciaMultiMalha*>(&n); mm && mm->multimalha) {
            for (size_t i = 0; i < mm->multimalha->contagem(); ++i) xf(mm->multimalha->transformacao(i));
            if (mm->multimalha->malha) malha(*mm->multimalha->malha);
        }
        for (const motor::No* f : n.filhos()) ir(*f);
    };
    ir(raiz);
    return h;
}

}  // namespace ididu::teste
