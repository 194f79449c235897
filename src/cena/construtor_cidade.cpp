// ConstrutorCidade: gatilhos, anéis, rota pelo grafo de ruas e a lista de lugares do mapa.
#include "src/cena/construtor_cidade.hpp"

#include "motor/fisica/area.hpp"
#include "motor/fisica/forma.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/primitivas.hpp"
#include "src/cena/componentes/ciclo_dia.hpp"

#include <memory>

namespace ididu {

// Holds the tools a city scene uses to build its places and answer questions about them: trigger
// areas, ground rings, routes and the map list. They share two tables, pontos for lots and marcos
// for landmarks, both keyed by id, and a street graph that answers only once it is marked as
// built. _recomecar empties all of this before a new build. Until a day cycle is set, changing the
// hour does nothing.
void ConstrutorCidade::definir_hora(double h) {
    if (ciclo) ciclo->definir_hora(h);
}

// An id found in both tables is treated as a landmark. An unknown id or a graph not yet built
// gives an empty route, which callers must accept. The height of the starting point is ignored.
std::vector<motor::Vetor2> ConstrutorCidade::rota_ate(const std::string& id, const motor::Vetor3& de) const {
    if (!_grafo_montado) return {};
    std::string destino;
    if (marcos.is_object() && marcos.contains(id))
        destino = "marco:" + id;
    else if (pontos.is_object() && pontos.contains(id))
        destino = "lote:" + id;
    else
        return {};
    return _grafo.rota(motor::Vetor2(de.x, de.z), destino);
}

motor::Vetor3 ConstrutorCidade::ler_ponto3(const Valor& v, const motor::Vetor3& padrao) {
    if (!v.is_array() || v.size() < 3) return padrao;
    // One non-numeric element rejects the whole point, so a partly read position never mixes with
    // the default.
    for (size_t i = 0; i < 3; ++i)
        if (!v[i].is_number()) return padrao;
    return motor::Vetor3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

std::optional<motor::Vetor2> ConstrutorCidade::ler_ponto2(const Valor& v) {
    if (!v.is_array() || v.size() < 2 || !v[0].is_number()) return std::nullopt;
    // Takes both ground pairs and full positions: [4, 9] and [4, 0, 9] both give (4, 9), the
    // height being skipped.
    const size_t iz = v.size() >= 3 ? 2 : 1;
    if (!v[iz].is_number()) return std::nullopt;
    return motor::Vetor2(v[0].get<float>(), v[iz].get<float>());
}

// Releases the child nodes and then clears the state that described them, so a rebuild does not
// start from old places.
void ConstrutorCidade::_recomecar() {
    for (auto& f : soltar_filhos()) f.reset();
    pontos = Valor::object();
    npcs_ambiente = Valor::array();
    marcos = Valor::object();
    ciclo = nullptr;
    _grafo = RotasCidade();
    // Makes rota_ate answer with an empty route until the graph is built again.
    _grafo_montado = false;
}

motor::Area* ConstrutorCidade::_gatilho(const std::string& id, const Valor& lugar, float raio) {
    auto* a = criar_filho<motor::Area>("Ponto_" + id);
    // Raised by 1 so the sphere's centre sits above the ground point instead of on it.
    a->definir_posicao(ler_ponto3(lugar.value("posicao", Valor())) + motor::Vetor3(0, 1, 0));
    a->adicionar_forma(std::make_shared<motor::FormaEsfera>(raio));
    a->definir_camada_colisao(CAMADA_GATILHO);
    a->definir_mascara_colisao(DETECTA_GATILHO);
    a->definir_monitoravel(false);
    a->adicionar_ao_grupo(std::string(GRUPO_PONTO));
    a->definir_meta("servico", id);
    // A place without a name shows its id, the same fallback the map list uses.
    a->definir_meta("nome", motor::ler_texto(lugar, "nome", id));
    return a;
}

void ConstrutorCidade::_anel(const motor::Vetor3& pos, float raio) {
    auto m = std::make_shared<motor::MaterialPadrao>();
    m->albedo = motor::Cor(1.0f, 0.82f, 0.42f, 0.7f);
    m->sem_luz = true;
    m->transparencia = motor::Transparencia::MISTURA_ALFA;
    m->emissao_ligada = true;
    m->emissao = motor::Cor(1.0f, 0.78f, 0.36f);
    // The inner radius is raio - 0.12, so raio must be greater than 0.12.
    auto* anel = criar_filho<motor::InstanciaMalha>("Anel", motor::malha_toro(raio - 0.12f, raio, 32, 6), m);
    anel->definir_posicao(pos + motor::Vetor3(0, 0.04f, 0));
    // Squashes the torus to 15% of its height, leaving a flat band; the small lift above keeps it
    // off the ground surface.
    anel->definir_escala(motor::Vetor3(1.0f, 0.15f, 1.0f));
    anel->sombra = false;
}

// Lots come first, in the order given, followed by the landmarks. Lots keep their place under
// "posicao" and landmarks under "pos".
Valor ConstrutorCidade::_lugares_do_mapa(const std::vector<std::string>& lotes) const {
    Valor lista = Valor::array();
    for (const std::string& id : lotes) {
        // A requested lot without an entry is left out of the list without notice.
        if (!pontos.contains(id)) continue;
        const Valor& p = pontos[id];
        Valor e = Valor::object();
        e["id"] = id;
        e["nome"] = motor::ler_texto(p, "nome", id);
        // An unreadable position leaves the key out, so readers must check for "pos" before using
        // it.
        if (auto chao = ler_ponto2(p.value("posicao", Valor()))) e["pos"] = ponto2(*chao);
        e["tipo"] = motor::ler_texto(p, "tipo", "lugar");
        // Anything but "aberto" counts as coming soon, including a missing state; landmarks never
        // do.
        e["em_breve"] = motor::ler_texto(p, "estado") != "aberto";
        lista.push_back(std::move(e));
    }
    for (const auto& [id, m] : marcos.items()) {
        Valor e = Valor::object();
        e["id"] = id;
        e["nome"] = motor::ler_texto(m, "nome", id);
        if (auto chao = ler_ponto2(m.value("pos", Valor()))) e["pos"] = ponto2(*chao);
        e["tipo"] = "marco";
        e["em_breve"] = false;
        lista.push_back(std::move(e));
    }
    return lista;
}

}  // namespace ididu
