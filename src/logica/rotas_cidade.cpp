// RotasCidade: caminho mais curto (Dijkstra com lista aberta sem ordem, para desempates estáveis),
// projeção na rede de ruas e montagem da rota a pé.
#include "src/logica/rotas_cidade.hpp"

#include "motor/nucleo/registro.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

namespace ididu {

namespace {

// Lets ligacoes return a reference even for an unknown id, where a local empty vector would
// dangle.
const std::vector<RotasCidade::Ligacao> SEM_LIGACOES;

double distancia(Vetor2 a, Vetor2 b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Forma de texto de uma ponta de rua vinda de dados livres.
std::string id_de(const Valor& v) {
    if (v.is_string()) return v.get<std::string>();
    // A whole real loses its decimal part, so 3.0 becomes "3" and names the same node as the
    // integer 3. The 1e15 limit keeps the conversion within the range of long long.
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
            return std::to_string(static_cast<long long>(d));
        }
    }
    // Without this, null would go to para_json instead of giving the empty id that stands for a
    // missing end.
    if (v.is_null()) return {};
    return motor::para_json(v);
}

}  // namespace

int RotasCidade::_indice(std::string_view id) const {
    const auto it = _indices.find(std::string(id));
    return it == _indices.end() ? -1 : it->second;
}

void RotasCidade::adicionar_no(const std::string& id, Vetor2 pos) {
    const int i = _indice(id);
    // An existing id keeps its index and its streets; only the position changes. ligar measures
    // lengths when it is called, so set final positions before linking.
    if (i >= 0) {
        _nos[static_cast<size_t>(i)].pos = pos;
        return;
    }
    // The index is the size before push_back, so this line must come before the node is appended.
    _indices.emplace(id, static_cast<int>(_nos.size()));
    _nos.push_back({id, pos, {}});
}

void RotasCidade::ligar(const std::string& a, const std::string& b) {
    const int ia = _indice(a);
    const int ib = _indice(b);
    // A street from a node to itself is refused too. The error is reported and the graph stays as
    // it was, so loading goes on with the next street.
    if (ia < 0 || ib < 0 || ia == ib) {
        motor::relatar_erro("Rua entre nós desconhecidos: " + a + " — " + b);
        return;
    }
    // These references hold only while _nos does not grow; gravar below appends to ligacoes, not
    // to _nos.
    No& na = _nos[static_cast<size_t>(ia)];
    No& nb = _nos[static_cast<size_t>(ib)];
    const double d = distancia(na.pos, nb.pos);
    // Repetir a rua só regrava o comprimento, no mesmo lugar da ordem.
    const auto gravar = [d](No& de, const std::string& para) {
        for (auto& l : de.ligacoes) {
            if (l.vizinho == para) {
                l.comprimento = d;
                return;
            }
        }
        de.ligacoes.push_back({para, d});
    };
    // Both directions are written with the same length. ruas and conexo rely on this symmetry.
    gravar(na, b);
    gravar(nb, a);
}

RotasCidade RotasCidade::de_dados(const std::vector<std::pair<std::string, Vetor2>>& pontos,
                                  const std::vector<std::pair<std::string, std::string>>& ruas) {
    RotasCidade g;
    // Points go first, because ligar refuses ids that are not yet nodes.
    for (const auto& [id, pos] : pontos) g.adicionar_no(id, pos);
    for (const auto& [a, b] : ruas) g.ligar(a, b);
    return g;
}

RotasCidade RotasCidade::de_dados_livres(const Valor& pontos, const Valor& ruas) {
    RotasCidade g;
    if (pontos.is_object()) {
        for (auto it = pontos.begin(); it != pontos.end(); ++it) {
            const Valor& p = it.value();
            Vetor2 pos{0.0f};
            // A point without two coordinates is still added, at the initial position, so the
            // streets that name it can be linked.
            if (p.is_array() && p.size() >= 2) {
                pos = Vetor2(static_cast<float>(motor::ler_real(p[0], 0.0)),
                             static_cast<float>(motor::ler_real(p[1], 0.0)));
            }
            g.adicionar_no(it.key(), pos);
        }
    }
    if (ruas.is_array()) {
        for (const Valor& r : ruas) {
            // A missing end becomes the empty id, which ligar reports and skips unless a point has
            // the empty text as its key.
            const std::string a = r.is_array() && r.size() >= 1 ? id_de(r[0]) : std::string();
            const std::string b = r.is_array() && r.size() >= 2 ? id_de(r[1]) : std::string();
            g.ligar(a, b);
        }
    }
    return g;
}

std::optional<Vetor2> RotasCidade::posicao(std::string_view id) const {
    const int i = _indice(id);
    if (i < 0) return std::nullopt;
    return _nos[static_cast<size_t>(i)].pos;
}

const std::vector<RotasCidade::Ligacao>& RotasCidade::ligacoes(std::string_view id) const {
    const int i = _indice(id);
    return i < 0 ? SEM_LIGACOES : _nos[static_cast<size_t>(i)].ligacoes;
}

std::vector<std::pair<std::string, std::string>> RotasCidade::ruas() const {
    std::vector<std::pair<std::string, std::string>> lista;
    for (const auto& n : _nos) {
        for (const auto& l : n.ligacoes) {
            // Each street is stored at both ends; comparing ids lists it once. A–B passes from A
            // ("A" < "B") and is dropped from B.
            if (n.id < l.vizinho) lista.emplace_back(n.id, l.vizinho);
        }
    }
    return lista;
}

// Returns the ids from origin to destination, both included; the same node twice gives a single
// id. An empty list means an unknown id or no way through.
std::vector<std::string> RotasCidade::caminho_entre(std::string_view origem, std::string_view destino) const {
    const int io = _indice(origem);
    const int id = _indice(destino);
    if (io < 0 || id < 0) return {};

    const size_t n = _nos.size();
    std::vector<double> dist(n, -1.0);  // -1: ainda sem distância
    std::vector<int> anterior(n, -1);
    std::vector<bool> fechado(n, false);
    std::vector<bool> aberto(n, false);
    std::vector<int> abertos{io};
    dist[static_cast<size_t>(io)] = 0.0;
    aberto[static_cast<size_t>(io)] = true;

    while (!abertos.empty()) {
        // Só uma distância estritamente menor troca a escolha: no empate vence quem entrou antes.
        size_t melhor = 0;
        for (size_t k = 1; k < abertos.size(); ++k) {
            if (dist[static_cast<size_t>(abertos[k])] < dist[static_cast<size_t>(abertos[melhor])])
                melhor = k;
        }
        const int atual = abertos[melhor];
        abertos.erase(abertos.begin() + static_cast<std::ptrdiff_t>(melhor));
        aberto[static_cast<size_t>(atual)] = false;
        // Stops when the destination is taken from the list, not when first seen, as its distance
        // may still fall. With A–C 10, A–B 3 and B–C 4, C enters with 10 and drops to 7 once B is
        // expanded.
        if (atual == id) break;
        fechado[static_cast<size_t>(atual)] = true;
        for (const auto& l : _nos[static_cast<size_t>(atual)].ligacoes) {
            const auto v = static_cast<size_t>(_indice(l.vizinho));
            if (fechado[v]) continue;
            const double candidata = dist[static_cast<size_t>(atual)] + l.comprimento;
            if (dist[v] < 0.0 || candidata < dist[v]) {
                dist[v] = candidata;
                anterior[v] = atual;
                if (!aberto[v]) {
                    abertos.push_back(static_cast<int>(v));
                    aberto[v] = true;
                }
            }
        }
    }

    // Still -1 when the open list ran out without reaching the destination.
    if (dist[static_cast<size_t>(id)] < 0.0) return {};
    std::deque<std::string> caminho;
    for (int k = id; k >= 0; k = anterior[static_cast<size_t>(k)]) {
        caminho.push_front(_nos[static_cast<size_t>(k)].id);
        if (k == io) break;
    }
    return {caminho.begin(), caminho.end()};
}

std::optional<RotasCidade::Projecao> RotasCidade::projetar(Vetor2 p) const {
    std::optional<Projecao> melhor;
    for (const auto& [a, b] : ruas()) {
        const Vetor2 pa = *posicao(a);
        const Vetor2 pb = *posicao(b);
        const double abx = static_cast<double>(pb.x) - pa.x;
        const double aby = static_cast<double>(pb.y) - pa.y;
        const double quadrado = abx * abx + aby * aby;
        Vetor2 q = pa;
        // A street shorter than 0.01 (squared, 0.0001) counts as the point pa, which avoids
        // dividing by almost zero.
        if (quadrado >= 0.0001) {
            double t = ((static_cast<double>(p.x) - pa.x) * abx + (static_cast<double>(p.y) - pa.y) * aby) /
                       quadrado;
            // Keeps the point between the two ends. For a street from (0,0) to (10,0), p = (4,3)
            // gives t = 0.4 and the point (4,0) at distance 3; p = (-5,0) gives t = -0.5, raised
            // to 0, which is the end pa.
            t = std::clamp(t, 0.0, 1.0);
            q = Vetor2(static_cast<float>(pa.x + abx * t), static_cast<float>(pa.y + aby * t));
        }
        const double d = distancia(p, q);
        if (!melhor || d < melhor->distancia) melhor = Projecao{a, b, q, d};
    }
    return melhor;
}

std::vector<Vetor2> RotasCidade::rota(Vetor2 de, std::string_view destino) const {
    if (!tem_no(destino)) return {};
    const auto proj = projetar(de);
    if (!proj) return {};
    const Vetor2 q = proj->ponto;

    std::vector<std::string> caminho;
    double custo = 0.0;
    bool achou = false;
    // Both ends are tried because the nearer one may lead the longer way. On a street A–B of 10,
    // entered 4 from A, with the destination 5 beyond B, going through A costs 4 + 15 = 19 and
    // through B 6 + 5 = 11.
    for (const std::string* ponta : {&proj->a, &proj->b}) {
        auto c = caminho_entre(*ponta, destino);
        if (c.empty()) continue;
        const double total = distancia(q, *posicao(*ponta)) + comprimento_ids(c);
        if (!achou || total < custo) {
            caminho = std::move(c);
            custo = total;
            achou = true;
        }
    }
    if (!achou) return {};

    std::vector<Vetor2> pontos{de};
    // Within 0.5 of the street the entry point is left out, sparing a tiny first step.
    if (distancia(q, de) > 0.5) pontos.push_back(q);
    size_t inicio = 0;
    // Entrando pela rua A-B e seguindo por ela: vai direto do ponto de entrada à ponta de lá.
    if (caminho.size() >= 2 && ((caminho[0] == proj->a && caminho[1] == proj->b) ||
                                (caminho[0] == proj->b && caminho[1] == proj->a))) {
        // Can happen when the entry falls on A itself: both ends then cost the same and A, tried
        // first, wins the tie. For the path A, B, C the points continue from B.
        inicio = 1;
    }
    for (size_t k = inicio; k < caminho.size(); ++k) {
        const Vetor2 pos = *posicao(caminho[k]);
        // Skips nodes almost on top of the last point. Someone already at the destination gets a
        // route with just the starting point, unlike the empty list that means no route.
        if (distancia(pos, pontos.back()) > 0.1) pontos.push_back(pos);
    }
    return pontos;
}

double RotasCidade::comprimento_ids(const std::vector<std::string>& ids) const {
    double total = 0.0;
    for (size_t k = 1; k < ids.size(); ++k) {
        const auto pa = posicao(ids[k - 1]);
        const auto pb = posicao(ids[k]);
        // Um id que não é nó não soma nada: não há de onde medir.
        if (!pa || !pb) continue;
        const auto& ls = ligacoes(ids[k - 1]);
        const auto it =
            std::find_if(ls.begin(), ls.end(), [&](const Ligacao& l) { return l.vizinho == ids[k]; });
        // Neighbours use the stored street length; ids that are not linked count as a straight
        // line between their positions.
        total += it != ls.end() ? it->comprimento : distancia(*pa, *pb);
    }
    return total;
}

// Measures straight segments between points, not streets: (0,0), (3,0), (3,4) gives 3 + 4 = 7.
// Fewer than two points give 0.
double RotasCidade::comprimento(const std::vector<Vetor2>& pontos) {
    double total = 0.0;
    for (size_t k = 1; k < pontos.size(); ++k) total += distancia(pontos[k - 1], pontos[k]);
    return total;
}

bool RotasCidade::conexo() const {
    // An empty graph counts as connected; this return also guarantees that node 0 exists for the
    // search below.
    if (_nos.empty()) return true;
    std::vector<bool> visto(_nos.size(), false);
    std::deque<int> fila{0};
    visto[0] = true;
    size_t alcancados = 1;
    while (!fila.empty()) {
        const int k = fila.front();
        fila.pop_front();
        for (const auto& l : _nos[static_cast<size_t>(k)].ligacoes) {
            const auto v = static_cast<size_t>(_indice(l.vizinho));
            if (!visto[v]) {
                // Marked on entering the queue, not on leaving it, so a node reached by two
                // streets is counted once.
                visto[v] = true;
                ++alcancados;
                fila.push_back(static_cast<int>(v));
            }
        }
    }
    // Starting from one node is enough, since streets run both ways: a node left out here has no
    // path to node 0.
    return alcancados == _nos.size();
}

}  // namespace ididu
