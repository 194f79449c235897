// OutrosJogadores: amostras, interpolação, classificação por distância, depósito de figuras e silhuetas.
#include "src/cena/outros_jogadores.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "motor/nucleo/servicos.hpp"
#include "motor/render/construtor_superficie.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/primitivas.hpp"
#include "motor/render/texto3d.hpp"
#include "src/api/endereco.hpp"
#include "src/autoload/api.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/componentes/luzes_placas.hpp"
#include "src/cena/escala.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/cena/modelo_raca.hpp"
#include "src/logica/fluxo_entrada.hpp"

namespace ididu {

using motor::Vetor3;

// Turns presence events into drawn players. Incoming positions are stamped with the local clock
// and queued per slot; each step replays them slightly late, then a slower pass ranks players by
// distance and decides who holds a full figure, and the drawing step moves those figures and packs
// the rest into one multimesh. Events, ranking and drawing share the slot map, while figures move
// between its entries and a pool keyed by race and sex. Interpolation has to run before ranking,
// and ranking before drawing, since each uses what the previous one wrote.
Valor OutrosJogadores::orcamento_padrao = Valor::object();

namespace {

// Pool key, with empty race or sex replaced by the same defaults used when a figure is created.
// Borrowing and returning must both go through it, or a figure would come back under a key that
// doesn't match its body.
std::string chave(const Presenca::DadosJogador& d) {
    return (d.raca.empty() ? std::string("Troll") : d.raca) + "|" +
           (d.sexo.empty() ? std::string("masculino") : d.sexo);
}

// Wraps any tone into 0..4, negatives included: 7 gives 2, and -1 gives -1 % 5 = -1, then 4. A
// plain remainder would turn a negative tone into a huge index.
size_t indice_tom(int tom) {
    return static_cast<size_t>(((tom % 5) + 5) % 5);
}

Valor pele(const motor::Cor& c) {
    Valor v = Valor::object();
    v["pele"] = Valor::array({c.r, c.g, c.b});
    return v;
}

// Nenhuma geometria da figura projeta sombra (figuras de outros jogadores são muitas e pequenas).
void sem_sombra(motor::No& n) {
    if (auto* g = dynamic_cast<motor::InstanciaGeometria*>(&n)) g->sombra = false;
    for (motor::No* f : n.filhos()) sem_sombra(*f);
}

// A fonte das placas serve aos nomes (carregada uma vez; sem o arquivo o nome não aparece).
const motor::Fonte& fonte_nome() {
    static RecursosLuzesPlacas recursos;
    return fonte_placa(recursos);
}

void animar(ModeloPersonagem& m, bool sim) {
    if (m.proprio && m.proprio->arvore) m.proprio->arvore->definir_ativo(sim);
}

// Giro de a para b pelo arco mais curto.
double angulo_entre(double a, double b, double k) {
    // With a = 3.0 and b = -3.0 the raw difference is -6.0; adding a full turn makes it about
    // 0.28, so the avatar turns a little instead of nearly all the way round. The result may leave
    // the -pi..pi range.
    double d = std::fmod(b - a, 2.0 * std::numbers::pi);
    if (d > std::numbers::pi) d -= 2.0 * std::numbers::pi;
    if (d < -std::numbers::pi) d += 2.0 * std::numbers::pi;
    return a + d * k;
}

}  // namespace

OutrosJogadores::OutrosJogadores(std::string nome) : motor::No3D(std::move(nome)) {
    // Capacity is fixed here at MAX_SILHUETAS, the same ceiling that clamps max_visiveis, so there
    // is room even when no visible player has a full figure. The visible count starts at zero and
    // is set by _desenhar.
    auto mm = std::make_shared<motor::MultiMalha>(silhueta(), MAX_SILHUETAS);
    mm->definir_visiveis(0);
    simples = criar_filho<motor::InstanciaMultiMalha>("Simplificados", mm);
    simples->sombra = false;
    auto m = std::make_shared<motor::MaterialPadrao>();
    m->rugosidade = 0.95f;
    m->cor_vertice_como_albedo = true;
    simples->material_override = m;
}

std::shared_ptr<motor::Malha> OutrosJogadores::silhueta() {
    struct Peca {
        bool capsula;
        Vetor3 pos, fator, giro;
    };
    // Upright parts are centred on their position: the torso capsule is 4 * 0.31 = 1.24 m tall
    // around y = 1.35, and the head sphere tops out at 2.05 + 0.26 = 2.31 m, before the per-race
    // scale.
    const Peca pecas[] = {{true, {0, 1.35f, 0.05f}, {0.55f, 0.62f, 0.45f}, {12, 0, 0}},
                          {false, {0, 2.05f, 0.28f}, {0.26f, 0.26f, 0.28f}, {}},
                          {true, {-0.28f, 0.45f, 0}, {0.2f, 0.46f, 0.2f}, {}},
                          {true, {0.28f, 0.45f, 0}, {0.2f, 0.46f, 0.2f}, {}},
                          {true, {-0.62f, 1.25f, 0.1f}, {0.16f, 0.5f, 0.16f}, {0, 0, -8}},
                          {true, {0.62f, 1.25f, 0.1f}, {0.16f, 0.5f, 0.16f}, {0, 0, 8}}};
    const auto capsula = motor::malha_capsula(1.0f, 4.0f, 6, 1);
    const auto esfera = motor::malha_esfera(1.0f, 2.0f, 6, 3);
    motor::ConstrutorSuperficie st;
    st.comecar();
    for (const Peca& p : pecas) {
        // A cápsula tem 4 m de altura: o fator vertical vale pela metade.
        const Vetor3 f = p.capsula ? Vetor3(p.fator.x, p.fator.y * 0.5f, p.fator.z) : p.fator;
        st.anexar(p.capsula ? *capsula : *esfera, 0, motor::Transformacao::de_posicao(p.pos, p.giro, f));
    }
    auto m = st.confirmar();
    // An empty mesh stands in when the builder yields nothing, so callers receive a non-null
    // pointer.
    return m ? m : std::make_shared<motor::Malha>();
}

std::optional<OutrosJogadores::Origem> OutrosJogadores::origem(std::string_view linha, const Valor& regras,
                                                               std::string_view servidor_api,
                                                               std::string_view chave_cidade) {
    // A command-line address that is refused is not an error: the choice falls through to the
    // server rules. An accepted one skips the city check and carries no rate, leaving the
    // channel's own hz in place.
    if (!linha.empty() && Presenca::url_permitida(linha))
        return Origem{std::string(linha), false, std::nullopt};
    const Valor p = regras.is_object() ? regras : Valor::object();
    if (!FluxoEntrada::presenca_liberada(p, chave_cidade)) return std::nullopt;
    const std::string endereco =
        p.contains("endereco") && p["endereco"].is_string() ? p["endereco"].get<std::string>() : "";
    if (endereco.empty() || !Presenca::url_do_servidor(endereco)) return std::nullopt;
    // Both addresses must parse, and only their hosts are compared, so the scheme and path may
    // differ between the API and the presence channel.
    const auto a = analisar_endereco(endereco);
    const auto s = analisar_endereco(servidor_api);
    if (!a || !s || a->host != s->host) return std::nullopt;
    return Origem{endereco, true, FluxoEntrada::hz_da_presenca(p)};
}

OutrosJogadores* OutrosJogadores::ligar(motor::No& cena, Api* api, motor::No3D* quem,
                                        std::string_view chave_cidade,
                                        const std::function<void(Presenca&)>& antes_de_iniciar) {
    if (!api || !api->logado()) return nullptr;
    const auto o = origem(Presenca::url_da_linha_de_comando(), api->presenca, api->servidor, chave_cidade);
    if (!o) return nullptr;
    auto* p = cena.criar_filho<Presenca>("Presenca");
    auto* outros = cena.criar_filho<OutrosJogadores>();
    // Order matters up to iniciar: the budget is read first because max_visiveis is passed to the
    // channel, and the signals are connected before it can emit anything. The hz from the rules is
    // set before the hook, so the hook can still override it.
    outros->_ler_orcamento();
    outros->configurar(p, quem);
    if (o->hz) p->hz = *o->hz;
    if (antes_de_iniciar) antes_de_iniciar(*p);
    p->iniciar(o->endereco, api, quem, outros->max_visiveis, o->do_servidor);
    return outros;
}

double OutrosJogadores::_agora() const {
    // An injected clock replaces the steady one. Sample times and the replay time both come from
    // here, so they stay comparable, and changes to the system's wall clock don't shift them.
    if (relogio) return relogio();
    using namespace std::chrono;
    static const auto inicio = steady_clock::now();
    return duration<double>(steady_clock::now() - inicio).count();
}

void OutrosJogadores::configurar(Presenca* p, motor::No3D* quem) {
    presenca = p;
    jogador = quem;
    if (!p) return;
    p->entrou.conectar(this, [this](int vaga, const Presenca::DadosJogador& d) { entrou(vaga, d); });
    p->saiu.conectar(this, [this](int vaga) { saiu(vaga); });
    p->posicoes.conectar(this,
                         [this](int, const std::vector<Presenca::EntradaInstantaneo>& l) { posicoes(l); });
}

void OutrosJogadores::entrou(int vaga, const Presenca::DadosJogador& dados) {
    // A slot announced again first gives back its figure and drops its samples, so a new player
    // doesn't slide in from the previous one's position. It also keeps dados unchanged while a
    // figure is on loan, which the pool key relies on.
    saiu(vaga);
    Entrada e;
    e.dados = dados;
    entidades[vaga] = std::move(e);
}

void OutrosJogadores::saiu(int vaga) {
    auto it = entidades.find(vaga);
    if (it == entidades.end()) return;
    _devolver(it->second);
    _completos.erase(vaga);
    entidades.erase(it);
}

void OutrosJogadores::posicoes(const std::vector<Presenca::EntradaInstantaneo>& lista) {
    const double agora = _agora();
    // Undoes the 2.2 factor used in passo to recover the time between updates: a delay of 0.22 s
    // means 0.1 s.
    const double intervalo = atraso / 2.2;
    for (const auto& item : lista) {
        auto it = entidades.find(item.vaga);
        // Positions for a slot that was never announced, or has already left, are dropped.
        if (it == entidades.end()) continue;
        auto& a = it->second.amostras;
        // Depois de uma pausa o avatar espera onde estava e só anda um intervalo antes da amostra nova.
        if (!a.empty() && agora - a.back().tempo > 2.0 * intervalo) {
            Amostra copia = a.back();
            copia.tempo = agora - intervalo;
            a.push_back(copia);
        }
        // Um salto grande é um teleporte: pula em vez de deslizar.
        if (!a.empty() && glm::length(a.back().pos - item.pos) > Presenca::SALTO_TELEPORTE) a.clear();
        a.push_back({agora, item.pos, item.rumo, item.estado});
        if (a.size() > MAX_AMOSTRAS) a.erase(a.begin(), a.end() - MAX_AMOSTRAS);
    }
}

void OutrosJogadores::_ler_orcamento() {
    const Config* config = motor::Servicos::obter<Config>("Config");
    auto ler = [&](const char* k, double padrao) {
        // The instance budget wins over the shared one, then Config, then the default. Entries
        // that aren't numbers are skipped, so they fall through to the next source.
        for (const Valor* v : {&orcamento_fixo, &orcamento_padrao})
            if (v->is_object() && v->contains(k) && (*v)[k].is_number()) return (*v)[k].get<double>();
        if (config) {
            const Valor v = config->orcamento(k, padrao);
            if (v.is_number()) return v.get<double>();
        }
        return padrao;
    };
    max_visiveis = std::clamp(static_cast<int>(ler("jogadores_visiveis", 32)), 0, MAX_SILHUETAS);
    // Clamped after max_visiveis because it depends on it: 8 visible and 12 detailed gives 8
    // detailed.
    max_detalhe = std::clamp(static_cast<int>(ler("jogadores_detalhe", 12)), 0, max_visiveis);
    distancia = ler("distancia_jogadores", 70.0);
}

void OutrosJogadores::_interpolar(Entrada& e, double t) {
    auto& a = e.amostras;
    if (a.empty()) return;
    auto tomar = [&](const Vetor3& p, double r, int est, double v) {
        e.pos = p, e.rumo = r, e.estado = est;
        // Speed closes 35% of the gap per call, to keep the gait from jumping: from 0 towards 4 it
        // goes 1.4, then 2.31.
        e.vel += (v - e.vel) * 0.35;
    };
    // Before the oldest sample, or with just one, there is no pair to blend, so the avatar stands
    // there while its speed decays.
    if (t <= a.front().tempo || a.size() == 1) {
        tomar(a.front().pos, a.front().rumo, a.front().estado, 0.0);
        return;
    }
    for (size_t i = 1; i < a.size(); ++i) {
        if (a[i].tempo < t) continue;
        const Amostra& x = a[i - 1];
        const Amostra& y = a[i];
        // The floor avoids dividing by zero when two samples share a time stamp.
        const double dt = std::max(0.001, y.tempo - x.tempo);
        const float k = static_cast<float>(std::clamp((t - x.tempo) / dt, 0.0, 1.0));
        const double horiz = std::hypot(y.pos.x - x.pos.x, y.pos.z - x.pos.z);
        tomar(x.pos + (y.pos - x.pos) * k, angulo_entre(x.rumo, y.rumo, k), y.estado, horiz / dt);
        return;
    }
    // Replay has run past the newest sample: hold its position rather than extrapolate.
    tomar(a.back().pos, a.back().rumo, a.back().estado, 0.0);
    while (a.size() > 2 && a[1].tempo <= t) a.erase(a.begin());
}

void OutrosJogadores::passo(double delta) {
    const double t = _agora() - atraso;
    for (auto& [vaga, e] : entidades) _interpolar(e, t);
    _conta -= delta;
    if (_conta <= 0.0) {
        // Reset rather than accumulated, so a long frame causes one pass and not several. The
        // counter starts at zero, which makes the first step classify at once.
        _conta = RECLASSIFICAR;
        // Replays 2.2 updates behind, normally leaving a newer sample to blend towards: 10 Hz
        // gives 0.22 s. Rates below 1 Hz count as 1, capping the delay at 2.2 s.
        if (auto* p = presenca.obter()) atraso = 2.2 / std::max(1.0, p->hz);
        _ler_orcamento();
        _classificar();
    }
    _desenhar();
}

void OutrosJogadores::_classificar() {
    const Vetor3 centro = jogador ? jogador->posicao_global() : Vetor3(0.0f);
    std::vector<std::pair<double, int>> perto;
    for (auto& [vaga, e] : entidades) {
        // Positions start at infinity and stay there until a first sample is interpolated, so
        // players not yet placed are left out.
        if (!std::isfinite(e.pos.x)) continue;
        e.distancia = glm::length(e.pos - centro);
        if (e.distancia <= distancia) perto.emplace_back(e.distancia, vaga);
    }
    // Pairs compare by distance and then slot, so ties come out in the same order on each pass.
    std::stable_sort(perto.begin(), perto.end());
    if (static_cast<int>(perto.size()) > max_visiveis) perto.resize(static_cast<size_t>(max_visiveis));
    _visiveis.clear();
    std::set<int> querem;
    std::vector<int> pedidos;
    for (size_t i = 0; i < perto.size(); ++i) {
        const int vaga = perto[i].second;
        _visiveis.push_back(vaga);
        Entrada& e = entidades[vaga];
        const int r = static_cast<int>(i);
        // Hysteresis against swapping at the border: with max_detalhe 12, a player needs rank
        // index 11 or lower to get a figure, but one who has it keeps it up to index 13.
        if (r < max_detalhe || (e.modelo && r < max_detalhe + FOLGA_DETALHE)) {
            querem.insert(vaga);
            if (!e.modelo) pedidos.push_back(vaga);
        }
    }
    // Returns happen before loans, so a figure released here can be reused in this same pass
    // instead of building another.
    for (auto& [vaga, e] : entidades)
        if (e.modelo && !querem.count(vaga)) _devolver(e);
    int criados = 0;
    std::set<int> completos;
    for (int vaga : querem)
        if (entidades[vaga].modelo) completos.insert(vaga);
    for (int vaga : pedidos) {
        Entrada& e = entidades[vaga];
        const bool no_deposito = !_deposito[chave(e.dados)].empty();
        // Continues rather than stops, since a farther player may still be served from the pool.
        // Those left out are drawn as silhouettes and asked for again on the next pass.
        if (!no_deposito && criados >= CRIAR_POR_QUADRO) continue;
        if (!no_deposito) ++criados;
        if (_emprestar(e, true)) completos.insert(vaga);
    }
    _completos = std::move(completos);
}

bool OutrosJogadores::_emprestar(Entrada& e, bool pode_criar) {
    auto& lista = _deposito[chave(e.dados)];
    ModeloPersonagem* m = nullptr;
    const std::string raca = e.dados.raca.empty() ? "Troll" : e.dados.raca;
    if (!lista.empty()) {
        m = lista.back();
        lista.pop_back();
    } else if (pode_criar) {
        char nome[96];
        std::snprintf(nome, sizeof nome, "Outro_%s_%d", raca.c_str(), static_cast<int>(contar_filhos()));
        m = criar_filho<ModeloPersonagem>(nome);
        m->configurar(raca, e.dados.sexo.empty() ? "masculino" : e.dados.sexo, 0,
                      raca == "Troll" ? pele(TONS[0]) : Valor::object(), true);
        sem_sombra(*m);
        auto* rotulo = m->criar_filho<motor::Texto3D>("Nome");
        rotulo->fonte = fonte_nome();
        rotulo->billboard = motor::Billboard::COMPLETO;
        rotulo->tamanho_fonte = 40.0f;
        rotulo->tamanho_pixel = 0.006f;
        rotulo->contorno = 10.0f;
        rotulo->cor = motor::Cor(0xe8 / 255.0f, 0xf0 / 255.0f, 0xdc / 255.0f);
        rotulo->cor_contorno = motor::Cor(0.02f, 0.03f, 0.02f);
        rotulo->alcance_inicio = 4.0f;
        rotulo->alcance_fim = static_cast<float>(NOME_ATE);
        rotulo->definir_posicao({0, Escala::altura_raca(raca) + 0.35f, 0});
    } else {
        return false;
    }
    // O tom é de cada jogador: a figura emprestada de outro troll troca a pele.
    if (raca == "Troll" && m->proprio) m->proprio->vestir(pele(TONS[indice_tom(e.dados.tom)]));
    // Finds the label by the name given at creation, and rebuilds it only when the borrowed figure
    // last showed a different name.
    if (auto* r = dynamic_cast<motor::Texto3D*>(m->obter_no("Nome")); r && r->texto != e.dados.nome) {
        r->texto = e.dados.nome;
        r->refazer();
    }
    m->mostrar();
    animar(*m, true);
    e.modelo = m;
    return true;
}

// The figure stays a child of this node, hidden and with its animation stopped; the pool holds
// only a raw pointer. Clearing modelo keeps one figure from serving two players, and a second call
// does nothing.
void OutrosJogadores::_devolver(Entrada& e) {
    if (!e.modelo) return;
    e.modelo->esconder();
    animar(*e.modelo, false);
    _deposito[chave(e.dados)].push_back(e.modelo);
    e.modelo = nullptr;
}

void OutrosJogadores::_desenhar() {
    auto& mm = *simples->multimalha;
    int n = 0, completos = 0;
    for (int vaga : _visiveis) {
        // The visible list can be up to one classification old, so a player who left since then is
        // skipped.
        auto it = entidades.find(vaga);
        if (it == entidades.end()) continue;
        Entrada& e = it->second;
        if (e.modelo) {
            ++completos;
            e.modelo->definir_posicao(e.pos);
            e.modelo->definir_rotacao_graus(Vetor3(0, motor::graus(static_cast<float>(e.rumo)), 0));
            // Figures with their own model blend locomotion from speed and the airborne bit. The
            // others pick a clip by speed and scale its rate to match: 4 m/s plays walk at about
            // 1.54, 6 m/s plays sprint at about 1.09.
            if (e.modelo->tem_modelo_proprio())
                e.modelo->locomover(e.vel, 0.0, (e.estado & Presenca::NO_AR) == 0);
            else if (e.vel > 5.0)
                e.modelo->tocar("sprint", std::clamp(e.vel / 5.5, 0.8, 2.6));
            else if (e.vel > 0.3)
                e.modelo->tocar("walk", std::clamp(e.vel / 2.6, 0.6, 2.2));
            else
                e.modelo->tocar("idle");
        } else if (n < MAX_SILHUETAS) {
            const std::string raca = e.dados.raca.empty() ? "Troll" : e.dados.raca;
            // The silhouette is modelled for a height of 2.4, so a race 1.8 tall is scaled by
            // 0.75.
            const float s = Escala::altura_raca(raca) / 2.4f;
            mm.definir_transformacao(
                static_cast<size_t>(n),
                motor::Transformacao::de_posicao(
                    e.pos, Vetor3(0, motor::graus(static_cast<float>(e.rumo)), 0), Vetor3(s)));
            mm.definir_cor(static_cast<size_t>(n), TONS_SIMPLES[indice_tom(e.dados.tom)]);
            ++n;
        }
    }
    // Instances are packed from index 0, so this count also hides leftovers from a frame that had
    // more silhouettes.
    mm.definir_visiveis(n);
    contagem = {static_cast<int>(_visiveis.size()), completos, n, static_cast<int>(entidades.size())};
}

}  // namespace ididu
