// Escala: buscas nas tabelas de altura e a medição de caixas (com pele na pose atual).
#include "src/cena/escala.hpp"

#include <optional>
#include <string>
#include <vector>

#include "motor/animacao/esqueleto.hpp"
#include "motor/animacao/pele.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/texto3d.hpp"

namespace ididu {

namespace {

template <size_t N>
std::optional<float> buscar(const std::array<Escala::Par, N>& tabela, std::string_view chave) {
    for (const auto& [k, v] : tabela)
        if (k == chave) return v;
    return std::nullopt;
}

// Junta pontos numa caixa (a primeira chamada começa a caixa).
struct Acumulador {
    std::optional<motor::Aabb> caixa;
    void juntar(const motor::Aabb& a) { caixa = caixa ? caixa->uniao(a) : a; }
    void ponto(const motor::Vetor3& p) {
        caixa = caixa ? caixa->expandido_para(p) : motor::Aabb(p, motor::Vetor3(0));
    }
};

// Soma por partes (três eixos e origem), sem renormalizar: a regra de medir, não a de desenhar.
motor::Matriz4 somar(const motor::Matriz4& a, const motor::Matriz4& b, float peso) {
    return a + b * peso;
}

// Pontos de uma malha com pele na pose atual, já no mundo. Vazio quando a malha não tem vértices.
void pontos_com_pele(const motor::InstanciaMalhaPele& no, const motor::Esqueleto& esq,
                     const motor::Pele& pele, const motor::Transformacao& ref_inv, Acumulador& acc) {
    const size_t n_juntas = pele.contar_juntas();
    std::vector<motor::Matriz4> juntas(n_juntas, motor::Matriz4(1.0f));
    for (size_t j = 0; j < n_juntas; ++j) {
        const int osso = pele.ossos[j];
        const motor::Matriz4 pose =
            esq.osso_valido(osso) ? esq.pose_global(osso).matriz4() : motor::Matriz4(1.0f);
        const motor::Matriz4 ligacao =
            j < pele.inversos_ligacao.size() ? pele.inversos_ligacao[j] : motor::Matriz4(1.0f);
        juntas[j] = pose * ligacao;
    }
    const motor::Transformacao no_mundo = ref_inv * no.transformacao_global();
    const motor::Transformacao esq_mundo = ref_inv * esq.transformacao_global();
    const motor::Malha& malha = *no.malha();
    for (size_t s = 0; s < malha.contar_superficies(); ++s) {
        const motor::ArraysSuperficie& a = malha.arrays(s);
        const bool sem_pesos = a.ossos.empty() || a.pesos.empty();
        for (size_t v = 0; v < a.posicoes.size(); ++v) {
            const motor::Vetor3& p = a.posicoes[v];
            if (sem_pesos) {
                acc.ponto(no_mundo.aplicar(p));
                continue;
            }
            motor::Matriz4 mistura(0.0f);
            float soma = 0.0f;
            for (int k = 0; k < 4; ++k) {
                const float w = a.pesos[v][k];
                const int idx = a.ossos[v][k];
                if (w <= 0.0f || idx < 0 || size_t(idx) >= n_juntas) continue;
                mistura = somar(mistura, juntas[size_t(idx)], w);
                soma += w;
            }
            if (soma == 0.0f) {
                acc.ponto(no_mundo.aplicar(p));
                continue;
            }
            const motor::Vetor4 q = mistura * motor::Vetor4(p, 1.0f);
            acc.ponto(esq_mundo.aplicar(motor::Vetor3(q)));
        }
    }
}

void visitar(const motor::No& no, const motor::Transformacao& ref_inv, Acumulador& acc) {
    if (const auto* mm = dynamic_cast<const motor::InstanciaMultiMalha*>(&no)) {
        // Escondida também conta: quem esconde instâncias ainda ocupa o lugar delas.
        if (mm->multimalha && mm->multimalha->malha && mm->multimalha->malha->contar_vertices() > 0 &&
            mm->multimalha->contagem() > 0) {
            const motor::Aabb local = mm->multimalha->malha->aabb();
            const motor::Transformacao base = ref_inv * mm->transformacao_global();
            for (size_t i = 0; i < mm->multimalha->contagem(); ++i)
                acc.juntar(local.transformada(base * mm->multimalha->transformacao(i)));
        }
    } else if (const auto* m = dynamic_cast<const motor::InstanciaMalha*>(&no)) {
        // Malha sem pontos não ocupa lugar: a caixa dela é um ponto na origem que alargaria a do nó.
        if (m->malha() && m->malha()->contar_vertices() > 0 && m->visivel_na_arvore()) {
            const auto* pele_no = dynamic_cast<const motor::InstanciaMalhaPele*>(m);
            const motor::Esqueleto* esq = pele_no ? pele_no->esqueleto() : nullptr;
            if (esq && pele_no->pele()) {
                pontos_com_pele(*pele_no, *esq, *pele_no->pele(), ref_inv, acc);
            } else {
                acc.juntar(m->malha()->aabb().transformada(ref_inv * m->transformacao_global()));
            }
        }
    } else if (const auto* t = dynamic_cast<const motor::Texto3D*>(&no)) {
        // Rótulos 3D visíveis contam pela caixa dos quadrados dos glifos; sem texto ou sem fonte não há
        // caixa.
        const motor::Aabb a = t->aabb();
        if (t->visivel_na_arvore() && (a.tamanho.x > 0.0f || a.tamanho.y > 0.0f))
            acc.juntar(a.transformada(ref_inv * t->transformacao_global()));
    }
    for (const motor::No* filho : no.filhos()) visitar(*filho, ref_inv, acc);
}

}  // namespace

float Escala::altura_raca(std::string_view raca) {
    if (auto v = buscar(ALTURA_RACA, raca)) return *v;
    return *buscar(ALTURA_RACA, "Human");
}

float Escala::altura_raca_sexo(std::string_view raca, std::string_view sexo) {
    std::string chave(raca);
    chave += '|';
    chave += sexo;
    if (auto v = buscar(ALTURA_RACA_SEXO, chave)) return *v;
    return altura_raca(raca);
}

float Escala::altura_monstro(std::string_view forma) {
    if (auto v = buscar(ALTURA_MONSTRO, forma)) return *v;
    return *buscar(ALTURA_MONSTRO, "generica");
}

float Escala::camera_distancia_raca(std::string_view raca) {
    if (auto v = buscar(CAMERA_DISTANCIA_RACA, raca)) return *v;
    return CAMERA_DISTANCIA;
}

motor::Aabb Escala::caixa(const motor::No3D& no, const motor::No3D* referencia) {
    const motor::No3D& ref = referencia ? *referencia : no;
    const motor::Transformacao ref_inv = ref.transformacao_global().inversa();
    Acumulador acc;
    visitar(no, ref_inv, acc);
    return acc.caixa.value_or(motor::Aabb());
}

}  // namespace ididu
