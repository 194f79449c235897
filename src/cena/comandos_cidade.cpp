// ComandosCidade: o registro dos comandos e a caminhada guiada pela rota marcada.
#include "src/cena/comandos_cidade.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/comandos_cena.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cena/construtor_cidade.hpp"
#include "src/cena/jogador.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

namespace ididu {

namespace {

// Walks the player to a named place by steering, not by moving the body directly. The command
// marks the route through Cidade3D, then on each frame points the player's command at the next
// route point, until the last one is reached, progress stops or the interface blocks. It ends by
// waiting for the place's own trigger to report the player. An empty string means success, and
// other text is the reason for failure.
std::string posicao(const motor::Vetor2& p) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return b;
}

}  // namespace

Cidade3D* ComandosCidade::_cena() const {
    return dynamic_cast<Cidade3D*>(pai());
}

void ComandosCidade::_pronto() {
    motor::ComandosCena* c = motor::ComandosCena::obter();
    if (!c) return;
    c->registrar(
        this, "ir_ate", [this](std::vector<std::string> a) { return ir_ate(std::move(a)); }, PRAZO,
        "ir_ate LUGAR");
}

// An empty command ends the steering. Every exit after the walk has begun must pass here, or the
// player would keep the last direction given.
void ComandosCidade::_parar() {
    Cidade3D* c = _cena();
    if (Jogador* j = c ? c->jogador() : nullptr) j->comando = Valor::object();
}

motor::Tarefa<std::string> ComandosCidade::ir_ate(std::vector<std::string> argumentos) {
    Cidade3D* c = _cena();
    ConstrutorCidade* cidade = c ? c->cidade() : nullptr;
    Jogador* j = c ? c->jogador() : nullptr;
    if (!cidade || !j || !arvore()) co_return "a cena não é uma cidade montada";
    if (argumentos.size() != 1) co_return "pede um lugar";
    const std::string id = argumentos[0];
    // Landmarks are accepted as destinations too, though the list in the message names only the
    // places.
    if (!cidade->pontos.contains(id) && !cidade->marcos.contains(id)) {
        std::string lista;
        for (const auto& [k, v] : cidade->pontos.items()) lista += (lista.empty() ? "" : ", ") + k;
        co_return "não há lugar \"" + id + "\" nesta cidade (há: " + lista + ")";
    }
    if (!cidade->oferece_rota()) co_return "esta cidade não marca caminhos";
    if (c->interface_bloqueada()) co_return "a interface está bloqueada (um painel ou diálogo aberto)";
    // O que o jogador veria: o caminho marcado até lá, com as setas.
    if (!c->marcar_caminho(id)) co_return "não há caminho até \"" + id + "\"";
    // A copy, because seguir_rota may clear the marked path when the player comes near the end,
    // while this walk still needs its last points.
    const std::vector<motor::Vetor2> rota = c->caminho_marcado();
    motor::Arvore* arv = arvore();
    size_t i = 0;
    // melhor is the shortest distance yet to the current point and desde the time of the last real
    // progress; together they detect a player who is stuck.
    float melhor = std::numeric_limits<float>::infinity();
    double desde = arv ? arv->tempo() : 0.0;
    while (true) {
        co_await motor::proximo_quadro();
        const double agora = arv->tempo();
        if (c->interface_bloqueada()) {
            _parar();
            co_return "a interface bloqueou o caminho até \"" + id + "\"";
        }
        const motor::Vetor3 p3 = j->posicao_global();
        const motor::Vetor2 p(p3.x, p3.z);
        // Os pontos do meio valem com folga (um morador ou um poste pode estar em cima da junção).
        while (i < rota.size() &&
               glm::distance(rota[i], p) < (i + 1 < rota.size() ? PERTO_DA_JUNCAO : PERTO_DO_PONTO)) {
            ++i;
            // The next point is usually farther away than the one just reached, so the old best
            // distance would make honest progress look like none.
            melhor = std::numeric_limits<float>::infinity();
            desde = agora;
        }
        if (i >= rota.size()) break;
        const float d = glm::distance(rota[i], p);
        // Only a gain above 0.3 m restarts the clock. From a best of 5.0, reaching 4.8 does not
        // count but 4.6 does; slow progress still adds up, since melhor stays at 5.0 meanwhile.
        if (d < melhor - 0.3f) {
            melhor = d;
            desde = agora;
        } else if (agora - desde > SEM_AVANCO) {
            _parar();
            char b[96];
            std::snprintf(b, sizeof b, ", a %.1f m do ponto %zu de %zu da rota", static_cast<double>(d),
                          i + 1, rota.size());
            co_return "o jogador parou em " + posicao(p) + b + " até \"" + id + "\"";
        }
        // Taken again from the current position on each frame, so a push to the side corrects
        // itself. Its length is the remaining distance, not 1.
        const motor::Vetor2 rumo = rota[i] - p;
        Valor comando = Valor::object();
        comando["direcao"] = Valor::array({rumo.x, 0.0, rumo.y});
        comando["correr"] = true;
        j->comando = std::move(comando);
    }
    _parar();
    // Na porta: o gatilho do lugar diz à cidade que o jogador chegou (a dica aparece).
    const double fim = arv->tempo() + ESPERA_GATILHO;
    while (c->perto() != id && arv->tempo() < fim) co_await motor::proximo_quadro();
    // The wait may have ended by time, so the place is compared once more.
    if (c->perto() != id) {
        const motor::Vetor3 p3 = j->posicao_global();
        co_return "o fim da rota " + posicao(motor::Vetor2(p3.x, p3.z)) + " não fica no gatilho de \"" + id +
            "\"";
    }
    co_return std::string();
}

}  // namespace ididu
