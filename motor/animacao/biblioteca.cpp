// Biblioteca de clipes e o recorte reamostrado.
#include "motor/animacao/biblioteca.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

bool BibliotecaAnimacao::adicionar(const std::string& nome, std::shared_ptr<Clipe> clipe) {
    if (nome.empty() || nome.find('/') != std::string::npos || !clipe || tem(nome)) return false;
    _clipes.emplace_back(nome, std::move(clipe));
    return true;
}

// Swapping in place keeps the clip's position in nomes(). A null clip leaves an existing entry as
// it was, and for a new name adicionar refuses it, so no null is stored either way.
void BibliotecaAnimacao::substituir(const std::string& nome, std::shared_ptr<Clipe> clipe) {
    for (auto& [n, c] : _clipes) {
        if (n == nome) {
            if (clipe) c = std::move(clipe);
            return;
        }
    }
    adicionar(nome, std::move(clipe));
}

bool BibliotecaAnimacao::remover(std::string_view nome) {
    for (auto it = _clipes.begin(); it != _clipes.end(); ++it) {
        if (it->first == nome) {
            _clipes.erase(it);
            return true;
        }
    }
    return false;
}

// tem() reads a null result as a missing name, which works because adicionar and substituir store
// no null clips.
std::shared_ptr<Clipe> BibliotecaAnimacao::obter(std::string_view nome) const {
    for (const auto& [n, c] : _clipes)
        if (n == nome) return c;
    return nullptr;
}

std::vector<std::string> BibliotecaAnimacao::nomes() const {
    std::vector<std::string> r;
    r.reserve(_clipes.size());
    for (const auto& [n, c] : _clipes) r.push_back(n);
    return r;
}

namespace {

// Amostra sem laço: o recorte lê a origem como uma linha do tempo aberta.
Vetor4 amostrar_origem(const Trilha& t, double tempo) {
    return t.amostrar(float(tempo));
}

}  // namespace

std::shared_ptr<Clipe> recortar_clipe(const Clipe& origem, const OpcoesRecorte& o) {
    const double duracao = std::max(0.0, origem.duracao);
    const double fim = o.ate <= 0.0 ? duracao : std::min(o.ate, duracao);
    // fim is settled first because clamp needs a lower bound that is not above the upper one. On a
    // 2 s origin, de = 3 and ate = 5 give fim = 2 and inicio = 2, an empty excerpt.
    const double inicio = std::clamp(o.de, 0.0, fim);
    const double passo = o.passo > 0.0 ? o.passo : 1.0 / 30.0;
    // The 0.001 absorbs rounding: 1 s at 1/30 can divide to slightly more than 30, and ceil would
    // then add a 31st step of almost no length. The max keeps one step for an empty excerpt.
    const int quadros = std::max(1, int(std::ceil((fim - inicio) / passo - 0.001)));
    const double v = std::max(o.velocidade, 0.01);

    auto c = std::make_shared<Clipe>();
    c->nome = origem.nome;
    c->duracao = (fim - inicio) / v;
    c->passo = passo / v;
    c->loop = o.loop;
    for (const Trilha& t : origem.trilhas) {
        if (t.contar_chaves() == 0) continue;
        Trilha nova;
        nova.caminho = t.caminho;
        nova.tipo = t.tipo;
        nova.interpolacao = t.interpolacao;
        std::vector<Vetor4> valores;
        valores.reserve(size_t(quadros) + 1);
        for (int i = 0; i <= quadros; ++i) {
            // The last key lands on fim even when the step does not divide the excerpt: 0.1 s at
            // step 0.04 reads the origin at 0, 0.04, 0.08 and 0.1.
            const double ts = std::min(inicio + i * passo, fim);
            Vetor4 val = amostrar_origem(t, ts);
            if (t.tipo == TipoTrilha::POSICAO && o.ajustar_posicao)
                val = Vetor4(o.ajustar_posicao(t, ts, Vetor3(val)), 0);
            nova.tempos.push_back(float((ts - inicio) / v));
            valores.push_back(val);
        }
        // Tempos repetidos (trecho de duração zero) não formam uma trilha crescente: fica só a primeira.
        size_t n = 1;
        // tempos and valores are compacted together, so index n - 1 is the last pair kept in both.
        for (size_t i = 1; i < nova.tempos.size(); ++i) {
            if (nova.tempos[i] > nova.tempos[n - 1]) {
                nova.tempos[n] = nova.tempos[i];
                valores[n] = valores[i];
                ++n;
            }
        }
        nova.tempos.resize(n);
        valores.resize(n);
        if (nova.interpolacao == InterpolacaoTrilha::CUBICA) {
            // Tangentes de Catmull-Rom (unidades por segundo), iguais na entrada e na saída.
            for (size_t i = 0; i < n; ++i) {
                // At the ends the missing neighbour is the key itself, so the difference becomes
                // one-sided. A lone key has dt = 0 and gets a zero tangent.
                const size_t a = i > 0 ? i - 1 : i, b = i + 1 < n ? i + 1 : i;
                const float dt = nova.tempos[b] - nova.tempos[a];
                Vetor4 tg = dt > 0 ? (valores[b] - valores[a]) / dt : Vetor4(0);
                // Quaternions with a negative dot product lie in opposite hemispheres, where their
                // difference does not follow the short turn, so the tangent is zeroed.
                if (nova.tipo == TipoTrilha::ROTACAO && glm::dot(valores[a], valores[b]) < 0) tg = Vetor4(0);
                nova.valores.push_back(tg);
                nova.valores.push_back(valores[i]);
                nova.valores.push_back(tg);
            }
        } else {
            nova.valores = std::move(valores);
        }
        c->trilhas.push_back(std::move(nova));
    }
    return c;
}

}  // namespace motor
