// Cidade3D: atendentes, mestre e moradores (postos uma vez, mostrados e animados pela distância e pela
// cota do orçamento), os gatilhos dos lugares e a dica, o clique no mundo, as conversas na caixa de
// diálogo (com a consulta da floresta), o que cada opção abre, o treino e os painéis fechados.
#include "motor/fisica/forma.hpp"
#include "motor/fisica/objeto_colisao.hpp"
#include "motor/nucleo/hash.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/texto3d.hpp"
#include "src/autoload/api.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cena/componentes/construtor.hpp"
#include "src/cena/componentes/controle_combate.hpp"
#include "src/cena/componentes/luzes_placas.hpp"
#include "src/cena/componentes/treino_cidade.hpp"
#include "src/cena/construtor_cidade.hpp"
#include "src/cena/contratos_caca.hpp"
#include "src/cena/escala.hpp"
#include "src/cena/figura.hpp"
#include "src/cena/jogador.hpp"
#include "src/cena/npc_clicavel.hpp"
#include "src/logica/dialogos.hpp"
#include "src/logica/senhor_floresta.hpp"
#include "src/ui/dialogo_npc.hpp"
#include "src/ui/painel.hpp"
#include "src/ui/painel_lugar.hpp"

#include <algorithm>
#include <cstdio>

namespace ididu {

namespace {

// O jogador da cidade visto pelo treino: o treino esconde, mostra, bloqueia e devolve a câmera por esta
// ponte, que repassa tudo ao Jogador de verdade.
class PonteJogador : public JogadorCaca {
  public:
    // The bridge keeps a weak reference to the player, so each forward below becomes a no-op once
    // the player node is gone. Visibility travels by signal: whoever shows or hides the bridge
    // shows or hides the real player with it.
    explicit PonteJogador(Jogador* j) : JogadorCaca("PonteDoJogador"), _j(j) {
        visibilidade_mudou.conectar(this, [this] {
            if (Jogador* jg = _j.obter()) jg->definir_visivel(visivel());
        });
    }
    motor::Camera3D* camera() const override { return _j.obter() ? _j.obter()->camera : nullptr; }
    // The caller speaks in degrees and the player in radians, so 90 arrives there as about 1.571.
    void olhar_para_guinada(float graus) override {
        if (Jogador* jg = _j.obter()) jg->olhar_para(motor::radianos(graus));
    }
    void configurar_aparencia(const std::string& raca, const std::string& sexo, int64_t variante,
                              const motor::Valor& aparencia) override {
        if (Jogador* jg = _j.obter()) jg->configurar_aparencia(raca, sexo, variante, aparencia);
    }
    // A água da cidade já é do jogador desde a partida.
    void definir_agua(motor::No3D*) override {}
    // Zeroes the velocity at this instant and does not lock anything; holding the player still is
    // the job of `bloqueado`.
    void parar() override {
        if (Jogador* jg = _j.obter()) jg->definir_velocidade(motor::Vetor3(0.0f));
    }

  protected:
    // O treino escreve `bloqueado` aqui; a mudança vai ao jogador no mesmo quadro.
    void _processar(double) override {
        // Forwards changes, not the current value. The city also writes the player's `bloqueado`
        // directly, for instance in `conversar`; copying this field every frame would overwrite
        // that lock with false while a conversation is open.
        if (bloqueado == _antes) return;
        _antes = bloqueado;
        if (Jogador* jg = _j.obter()) jg->bloqueado = bloqueado;
    }

  private:
    motor::Fraco<Jogador> _j;
    bool _antes = false;
};

// `molde` must hold exactly one %s followed by one %lld, in that order, because the arguments are
// passed blindly to snprintf. The result is cut at 319 bytes, so long names shorten the message
// instead of overrunning the buffer.
std::string preencher(const char* molde, const std::string& a, long long n) {
    char b[320];
    std::snprintf(b, sizeof b, molde, a.c_str(), n);
    return b;
}

}  // namespace

// --- gente ---

Figura* Cidade3D::_criar_npc(const std::string& nome, const std::string& raca, const std::string& sexo,
                             int64_t variante, const Valor& aparencia, const motor::Vetor3& pos, float yaw,
                             bool modelo_da_raca) {
    // A missing factory and a factory that returns null end the same way, with a capsule, so the
    // rest of the method can count on a figure.
    std::unique_ptr<Figura> f = fabrica_figura ? fabrica_figura() : nullptr;
    if (!f) f = std::make_unique<FiguraCapsula>();
    // Ownership goes to the scene tree here; `fig`, and the pointers later kept in the maps and in
    // `mestre`, are plain observers that must not be deleted.
    Figura* fig = adicionar_filho(std::move(f));
    fig->definir_nome(nome);
    fig->configurar(raca, sexo, variante, aparencia.is_object() ? aparencia : Valor::object(),
                    modelo_da_raca);
    fig->definir_posicao(pos);
    fig->definir_rotacao_graus(motor::Vetor3(0, yaw, 0));
    if (modelo_da_raca && fig->tem_modelo_proprio()) fig->definir_vies_detalhe(0.35f);
    // Colisor parado na camada de objetos: o jogador esbarra, a câmera não.
    auto* c = fig->criar_filho<motor::CorpoEstatico>("Colisor");
    // Short races still get a collider at least 1.2 high, and its centre is lifted by half the
    // height above the figure's origin. A race height of 0.9 gives h = 1.2 and a centre at 0.6.
    const float h = std::max(1.2f, Escala::altura_raca(raca));
    c->adicionar_forma(std::make_shared<motor::FormaCapsula>(0.5f, h),
                       motor::Transformacao(motor::Vetor3(0, h * 0.5f, 0)));
    c->definir_camada_colisao(32);
    // Mask 0 means this body looks for nobody itself; contact depends on the other side having
    // this layer in its own mask.
    c->definir_mascara_colisao(0);
    return fig;
}

// Must run once, and before `_preparar_dialogos` and `_preparar_treino`, which go through the
// figures created here. A second run would repeat the ids in `_ordem_atendentes` and add a second
// set of figures.
void Cidade3D::_colocar_gente() {
    const bool troll_na_cidade = chave_cidade == "radazuzor";
    for (const auto& [id, lugar] : _cidade->pontos.items()) {
        const Valor at = motor::ler_dic(lugar, "atendente");
        // Places without an attendant, or whose attendant has no position, are skipped and get no
        // entry in either container. Code that looks up an attendant by place id must therefore
        // accept not finding one.
        if (!at.contains("pos")) continue;
        const std::string raca = motor::ler_texto(at, "raca", "Dwarf");
        Figura* f =
            _criar_npc("Atendente_" + id, raca, motor::ler_texto(at, "sexo", "masculino"),
                       motor::ler_inteiro(at, "variante", 0), motor::ler_dic(at, "aparencia"),
                       ConstrutorCidade::ler_ponto3(at["pos"]),
                       static_cast<float>(motor::ler_real(at, "yaw")), troll_na_cidade && raca == "Troll");
        // The map gives lookup by id and the vector keeps the order of the city's data. Both are
        // filled together, which is what lets other loops index the map with ids from the vector
        // without creating null entries.
        _atendentes[id] = f;
        _ordem_atendentes.push_back(id);
    }
    // `mestre` stays null when the city has no training place or the master has no position, hence
    // the null checks wherever it is used.
    if (_cidade->pontos.contains("treino")) {
        const Valor m = motor::ler_dic(_cidade->pontos["treino"], "mestre");
        if (m.contains("pos"))
            mestre = _criar_npc("Mestre", "Human", "masculino", 2, Valor::object(),
                                ConstrutorCidade::ler_ponto3(m["pos"]),
                                static_cast<float>(motor::ler_real(m, "yaw")), false);
    }
    size_t n = 0;
    for (const Valor& r : _cidade->npcs_ambiente) {
        const std::string bairro = motor::ler_texto(r, "bairro");
        const std::string raca = motor::ler_texto(r, "raca", "Human");
        const bool proprio =
            motor::ler_bool(r, "modelo_da_raca", false) || (troll_na_cidade && raca == "Troll");
        Figura* f = _criar_npc("Ambiente_" + bairro, raca, motor::ler_texto(r, "sexo", "masculino"),
                               motor::ler_inteiro(r, "variante", 0), motor::ler_dic(r, "aparencia"),
                               ConstrutorCidade::ler_ponto3(r.value("pos", Valor())),
                               static_cast<float>(motor::ler_real(r, "yaw")), proprio);
        Morador m;
        m.figura = motor::Fraco<Figura>(f);
        m.registro = r;
        // A random first wait of 0 to 2 s keeps the residents from repeating their animations in
        // step.
        m.espera = _rng.real(0.0, 2.0);
        // The quota is a fixed number from 0.000 to 0.999 taken from the district and the list
        // index, not from the random generator, so the same residents stay or go for a given
        // budget. A hash ending in 437 gives 0.437: shown with a fraction of 0.5, hidden with 0.4.
        // The index separates residents of the same district; reordering the list changes who is
        // kept.
        m.cota = static_cast<double>(motor::hash_texto(bairro + "|" + std::to_string(n)) % 1000u) / 1000.0;
        f->tocar(motor::ler_texto(r, "animacao", "idle"),
                 static_cast<float>(motor::ler_real(r, "velocidade", 1.0)));
        _ambiente.push_back(std::move(m));
        ++n;
    }
}

// Without a configuration the range is the constant; with one, the same constant is the fallback
// for the graphics budget.
float Cidade3D::alcance_npc() const {
    const Config* c = _config();
    if (!c) return ALCANCE_NPC;
    return static_cast<float>(motor::ler_real(c->orcamento("npc_distancia", ALCANCE_NPC), ALCANCE_NPC));
}

// The default of 1.0 shows every resident, since the highest quota is 0.999.
float Cidade3D::fracao_npcs() const {
    const Config* c = _config();
    if (!c) return 1.0f;
    return static_cast<float>(motor::ler_real(c->orcamento("npcs", 1.0), 1.0));
}

// Returns whether the figure should be visible, and touches visibility and animation just when
// that changes. An empty `pos` means "hide regardless of distance". The `escondido_na_luta` mark
// wins over proximity; without it, this periodic pass would bring back a figure hidden for the
// fight.
bool Cidade3D::_perto_ou_longe(Figura* f, const std::optional<motor::Vetor3>& pos) {
    if (!f) return false;
    const bool perto =
        pos && glm::distance(f->posicao_global(), *pos) < alcance_npc() && !f->tem_meta("escondido_na_luta");
    if (f->visivel() != perto) {
        f->definir_visivel(perto);
        f->definir_animacao_ativa(perto);
    }
    return perto;
}

// `passo` is the time since the previous pass, in seconds, and is what the residents' waits are
// discounted by. Attendants and the master depend on distance alone; the quota applies to
// residents.
void Cidade3D::_cuidar_gente(double passo) {
    const motor::Vetor3 p = _jogador->posicao_global();
    for (const std::string& id : _ordem_atendentes) _perto_ou_longe(_atendentes[id], p);
    if (mestre) _perto_ou_longe(mestre, p);
    const float fracao = fracao_npcs();
    for (Morador& m : _ambiente) {
        Figura* f = m.figura.obter();
        if (!f) continue;
        // The comparison includes equality, so a fraction of 0 also hides a resident whose quota
        // is exactly 0. The visibility test avoids repeating the work on those already hidden.
        if (m.cota >= fracao) {
            if (f->visivel()) _perto_ou_longe(f, std::nullopt);
            continue;
        }
        // Distant residents leave here, so their wait is paused while they are hidden and resumes
        // from the same value.
        if (!_perto_ou_longe(f, p)) continue;
        const std::string anim = motor::ler_texto(m.registro, "animacao", "idle");
        // The idle clip was already started when the resident was placed; there is nothing to
        // repeat.
        if (anim == "idle") continue;
        const float vel = static_cast<float>(motor::ler_real(m.registro, "velocidade", 1.0));
        // The two kinds of figure report the end of a clip differently: those with their own model
        // through `acao_ativa`, the others through `tocando`. In both, the wait starts to count
        // after the clip has ended. With a wait of 1.4 and passes of 0.5 it goes 0.9, 0.4, -0.1,
        // and the clip plays on the third pass.
        if (f->tem_modelo_proprio()) {
            if (f->acao_ativa()) continue;
            m.espera -= passo;
            if (m.espera <= 0.0) {
                m.espera = _rng.real(1.4, 3.2);
                f->tocar(anim, vel);
            }
        } else if (!f->tocando()) {
            m.espera -= passo;
            if (m.espera <= 0.0) {
                m.espera = _rng.real(0.6, 2.2);
                f->tocar(anim, vel);
            }
        }
    }
}

// --- gatilhos e dica ---

void Cidade3D::_entrou(motor::No* corpo, const std::string& servico) {
    if (corpo != _jogador) return;
    _perto = servico;
    _hud->mostrar_dica(dica_do_lugar(_perto));
}

void Cidade3D::_saiu(motor::No* corpo, const std::string& servico) {
    // When triggers overlap, the player may enter B before leaving A. Comparing with `_perto`
    // stops the late exit from A from erasing the hint for B.
    if (corpo != _jogador || _perto != servico) return;
    _perto.clear();
    _hud->mostrar_dica("");
}

// An unknown id gives an empty text, the same value used to clear the hint. The exit and the
// forest are decided before `estado` is read, so their hints do not change with it; for the
// others, a missing `estado` counts as open.
std::string Cidade3D::dica_do_lugar(const std::string& id) const {
    if (!_cidade || !_cidade->pontos.contains(id)) return "";
    const Valor& l = _cidade->pontos[id];
    const std::string nome = motor::ler_texto(l, "nome", id);
    const std::string atendente = motor::ler_texto(motor::ler_dic(l, "atendente"), "nome");
    const std::string parte = atendente.empty() ? "" : " (" + atendente + ")";
    if (id == "saida") return "Pressione E · Sair para os campos (encerra o cliente 3D)";
    if (id == "floresta") {
        const SenhorFloresta::Registro& s = SenhorFloresta::de(chave_cidade);
        return "Pressione E (ou clique) · " + s.nome + " · " + s.arena;
    }
    if (motor::ler_texto(l, "estado", "aberto") != "aberto")
        return "Pressione E (ou clique no atendente) · " + nome + parte + " · em breve no 3D";
    return "Pressione E (ou clique no atendente) · " + nome + parte +
           (motor::ler_bool(l, "esboco", false) ? " · esboço da G1" : "");
}

// --- diálogo, seletor e clique ---

void Cidade3D::_preparar_dialogos() {
    // Depends on `_colocar_gente` having run, because it makes clickable the figures that exist at
    // this moment; one created later would need its own `tornar_clicavel`.
    dialogo = criar_filho<DialogoNpc>();
    dialogo->definir_nome("Dialogo");
    // Passed as a function so that the touch setting is read when the dialog asks, not frozen at
    // the time of assembly.
    dialogo->toque_ligado = [this] {
        const Config* c = _config();
        return c && c->toque_ligado();
    };
    dialogo->escolheu.conectar(this, [this](const std::string& o) { _escolheu(o); });
    dialogo->fechado.conectar(this, [this] { _dialogo_fechado(); });
    selecao = criar_filho<SelecaoDeNpc>();
    selecao->configurar([this] { return camera_ativa(); });
    for (const std::string& id : _ordem_atendentes) {
        Figura* f = _atendentes[id];
        const RegistroDialogo r = Dialogos::do_lugar(id, _cidade->pontos[id], chave_cidade);
        // A figure that reports no height uses 2.2, so the clickable area does not collapse to
        // nothing.
        SelecaoDeNpc::tornar_clicavel(f, id, r.nome, r.papel, f->altura() > 0 ? f->altura() : 2.2f);
    }
    // The master answers under the id of the place, "treino", so a click on him follows the same
    // path as any attendant: `conversar`, the option "servico" and then `abrir_treino`.
    if (mestre)
        SelecaoDeNpc::tornar_clicavel(mestre, "treino", "Mestre do nível",
                                      "Treinamento de guerreiros de Halvaren", 2.0f);
    _jogador->cursor_no_mundo.conectar(this, [this](motor::Vetor2 p) {
        if (interface_bloqueada() || !selecao) return;
        motor::No3D* npc = selecao->escolher(p);
        // A distance of -1 tells the selector that nobody is under the pointer; it cannot be
        // confused with a real distance, which is zero or more.
        selecao->pairar(p, npc ? _distancia_horizontal(npc) : -1.0f);
    });
    _jogador->clicou_no_mundo.conectar(this, [this](motor::Vetor2 p) { clicar_no_mundo(p); });
}

// Height is ignored, so stairs and slopes do not make an NPC seem farther: from (0, 0, 0) to (3,
// 5, 4) the result is 5, not about 7.07.
float Cidade3D::_distancia_horizontal(const motor::No3D* npc) const {
    if (!npc) return -1.0f;
    const motor::Vetor3 a = _jogador->posicao_global(), b = npc->posicao_global();
    return glm::length(motor::Vetor2(a.x - b.x, a.z - b.z));
}

void Cidade3D::clicar_no_mundo(const motor::Vetor2& posicao) {
    if (interface_bloqueada() || _saindo || !selecao) return;
    motor::No3D* npc = selecao->escolher(posicao);
    if (!npc) return;
    // The `s1_servico` mark is required on whatever the selector returns, while the name is
    // optional and falls back to the id.
    const std::string id = motor::ler_texto(*npc->meta("s1_servico"));
    const float d = _distancia_horizontal(npc);
    // Exactly at the limit the conversation still opens. Beyond it, the distance shown is
    // truncated: 12.9 appears as 12 m.
    if (d > SelecaoDeNpc::ALCANCE_CONVERSA) {
        const std::string nome = npc->meta("s1_nome") ? motor::ler_texto(*npc->meta("s1_nome")) : id;
        const long long m = static_cast<long long>(d);
        // The route is attempted just in cities that offer one. If it cannot be marked, the player
        // gets the request to come closer instead of a promise of a path that was not drawn.
        if (_cidade->oferece_rota() && marcar_caminho(id))
            _hud->mensagem(preencher("%s está a %lld m: caminho marcado até lá.", nome, m));
        else
            _hud->mensagem(preencher("Chegue mais perto de %s para conversar (%lld m).", nome, m));
        return;
    }
    conversar(id);
}

// Does not measure distance; `clicar_no_mundo` does that before calling. The lock and the freed
// pointer set here last until `_painel_fechado` or the action chosen in the dialog takes over.
void Cidade3D::conversar(const std::string& id) {
    if (id.empty() || !dialogo || !_cidade->pontos.contains(id)) return;
    _jogador->bloqueado = true;
    _hud->mostrar_dica("");
    _hud->fechar_janelas();
    _capturar_mouse(false);
    _tocar_atendente(id, "interact-right");
    // Set before the dialog is shown and before the query starts, because `_escolheu` and
    // `_consultar_floresta` use it to know which place is being discussed.
    dialogo_id = id;
    Api* api = _api();
    ContextoDialogo ctx;
    ctx.personagem = _sessao() ? api->personagem : Valor::object();
    // The last forest state read gives the dialog something to show at once, while a new query is
    // under way.
    ctx.floresta = floresta_lida;
    ctx.floresta_disponivel = _sessao() && api->tem_recurso("floresta");
    dialogo->mostrar(Dialogos::do_lugar(id, _cidade->pontos[id], chave_cidade, ctx));
    // The query comes after `mostrar`, since it writes its waiting notice in the open dialog and
    // afterwards replaces the options shown there.
    if (id == "floresta" && ctx.floresta_disponivel) iniciar(_consultar_floresta(id));
}

// `id` is taken by value because the coroutine suspends: a reference could point to a string that
// no longer exists when the answer arrives.
motor::Tarefa<void> Cidade3D::_consultar_floresta(std::string id) {
    Api* api = _api();
    if (!api) co_return;
    // The scene may be destroyed while the request is pending. The weak reference is tested first
    // after the wait, before any member is touched.
    motor::Fraco<Cidade3D> eu(this);
    dialogo->mostrar_estado("Consultando os caçadores…");
    Envelope r = co_await api->obter("/floresta");
    // A caixa fechou ou mostra outro lugar: a resposta fica de fora.
    if (!eu.obter() || !dialogo->aberto() || dialogo_id != id) co_return;
    dialogo->mostrar_estado("");
    // A failed answer, or one without a forest object, keeps the previous `floresta_lida`; only a
    // valid object replaces it.
    if (r.ok && r.dados.contains("floresta") && r.dados["floresta"].is_object())
        floresta_lida = r.dados["floresta"];
    else if (!r.ok)
        dialogo->mostrar_estado(r.mensagem(), true);
    // The record is read again after the wait, since it may have been updated in the meantime.
    const Valor personagem = _api() ? _api()->personagem : Valor::object();
    // With nothing ever read from the server, the state is worked out from the character alone, so
    // the options can still be built.
    const Valor estado =
        floresta_lida.empty() ? SenhorFloresta::floresta_sem_consulta(personagem) : floresta_lida;
    dialogo->definir_opcoes(SenhorFloresta::opcoes(chave_cidade, personagem, estado, true));
    // A missing `pode_explorar` counts as false. Then zero or missing opportunities choose the
    // line about having none, and any positive number, such as 3, chooses the greeting.
    if (!motor::ler_bool(estado, "pode_explorar", false)) {
        const bool sem = motor::ler_inteiro(estado, "oportunidades", 0) <= 0;
        dialogo->definir_fala(SenhorFloresta::fala(chave_cidade, sem ? "sem_oportunidades" : "saudacao"));
    }
}

// "servico" and "sair" close the dialog before acting; the other options answer inside it. An
// option not listed here does nothing.
void Cidade3D::_escolheu(const std::string& opcao) {
    const Valor lugar = _cidade->pontos.contains(dialogo_id) ? _cidade->pontos[dialogo_id] : Valor::object();
    Api* api = _api();
    if (opcao == "servico") {
        // Copied before closing because `dialogo_id` is cleared next and `_abrir` still needs the
        // place.
        const std::string id = dialogo_id;
        dialogo->fechar(false);
        dialogo_id.clear();
        _abrir(id);
    } else if (opcao == "sair") {
        dialogo->fechar(false);
        dialogo_id.clear();
        iniciar(_sair());
    } else if (opcao == "site") {
        if (api) api->abrir_site("village.php");
        dialogo->mostrar_estado("Abrindo o site: o lugar fica no menu da cidade, em \"" +
                                motor::ler_texto(lugar, "secao") + "\".");
    } else if (opcao == "detalhes") {
        dialogo->definir_fala(Dialogos::detalhes(lugar));
    } else if (opcao == "cacar") {
        dialogo->definir_fala(SenhorFloresta::fala(chave_cidade, "cacar"));
        dialogo->ocupado(true, "Indo para " + SenhorFloresta::de(chave_cidade).arena + "…");
        _cacar();
    } else if (opcao == "info" || opcao == "caca_do_dia") {
        dialogo->definir_fala(SenhorFloresta::fala(chave_cidade, opcao));
    } else if (opcao == "dragao") {
        dialogo->definir_fala(SenhorFloresta::fala(chave_cidade, "dragao"));
        if (api) api->abrir_site("village.php");
        dialogo->mostrar_estado(
            "Abrindo o site: na Floresta, escolha \"Procurar o Ombrusk\". A luta contra o Dragão em 3D terá "
            "fase "
            "própria.");
    }
}

// Clearing the id also makes a forest answer still on its way fail the comparison in
// `_consultar_floresta` and be dropped.
void Cidade3D::_dialogo_fechado() {
    dialogo_id.clear();
    _painel_fechado();
}

// The order of the cases matters. Training leaves first because `abrir_treino` controls its own
// lock, and the exit and the places not yet open come before the session check, so they work in
// view-only mode too.
void Cidade3D::_abrir(const std::string& id) {
    if (!_cidade->pontos.contains(id)) return;
    const Valor lugar = _cidade->pontos[id];
    const std::string nome = motor::ler_texto(lugar, "nome", id);
    if (id == "treino") {
        abrir_treino();
        return;
    }
    _jogador->bloqueado = true;
    _hud->mostrar_dica("");
    _hud->fechar_janelas();
    _capturar_mouse(false);
    _tocar_atendente(id, "interact-right");
    if (id == "saida") {
        painel_lugar->confirmar_saida(lugar);
        return;
    }
    if (motor::ler_texto(lugar, "estado", "aberto") != "aberto") {
        painel_lugar->mostrar(lugar);
        return;
    }
    if (!_sessao()) {
        _hud->mensagem("Entre com a sua conta para usar " + nome + ".", true);
        _jogador->bloqueado = false;
        return;
    }
    if (id == "floresta") {
        _cacar();
        return;
    }
    _painel->abrir(id, nome);
}

void Cidade3D::_lugar_escolheu(const std::string& acao) {
    if (acao == "sair") {
        painel_lugar->fechar_painel();
        iniciar(_sair());
        return;
    }
    if (Api* api = _api()) api->abrir_site("village.php");
    _hud->mensagem("Abrindo o site: o lugar fica no menu da cidade, em \"" +
                   motor::ler_texto(painel_lugar->lugar, "secao") + "\".");
}

// Common end for the dialog and the panels: gives back control and pointer, returns the attendants
// to idle and restores the hint blanked on opening, if the player is still inside a trigger.
void Cidade3D::_painel_fechado() {
    _jogador->bloqueado = false;
    _capturar_mouse(true);
    _tocar_todos("idle");
    if (!_perto.empty()) _hud->mostrar_dica(dica_do_lugar(_perto));
}

// The same result drives three signs: the message, marked as an error on failure, and the gesture
// of the attendant and of the player, whose model may not exist.
void Cidade3D::_acao_concluida(const std::string& servico, bool ok, const std::string& mensagem) {
    _hud->mensagem(mensagem, !ok);
    _tocar_atendente(servico, ok ? "emote-yes" : "emote-no");
    if (_jogador->modelo) _jogador->modelo->tocar(ok ? "emote-yes" : "emote-no");
}

void Cidade3D::_tocar_todos(const std::string& clipe) {
    for (auto& [id, f] : _atendentes)
        if (f) f->tocar(clipe);
}

// Uses `find` because `operator[]` would insert a null entry for a place without an attendant; in
// that case the call simply does nothing.
void Cidade3D::_tocar_atendente(const std::string& id, const std::string& clipe) {
    auto it = _atendentes.find(id);
    if (it != _atendentes.end() && it->second) it->second->tocar(clipe);
}

// --- treino ---

void Cidade3D::_preparar_treino() {
    // Without the API or a training place, `treino` stays null, and `abrir_treino` treats that as
    // unavailable.
    Api* api = _api();
    if (!api || !_cidade->pontos.contains("treino")) return;
    treino = criar_filho<TreinoCidade>();
    treino->definir_nome("Treinamento");
    // The bridge has to exist before `configurar`, which receives it in place of the player. The
    // cast on the next line gives null if the "Hud" node does not implement `HudCombate`.
    _ponte_jogador = criar_filho<PonteJogador>(_jogador);
    treino->configurar(api, dynamic_cast<HudCombate*>(obter_no("Hud")), _ponte_jogador,
                       _cidade->pontos["treino"]);
    if (mestre) {
        treino->esconder_na_luta.push_back(motor::Fraco<motor::No>(mestre));
        _rotulo_mestre("Mestre do nível");
    }
    treino->ocupando.conectar(this, [this](bool s) { _treino_ocupado(s); });
    treino->mensagem.conectar(this, [this](const std::string& t, bool e) { _hud->mensagem(t, e); });
    treino->mestre_do_nivel.conectar(this, [this](const std::string& n) { _rotulo_mestre(n); });
    treino->aviso_do_mestre.conectar(this, [this](const std::string& t) {
        if (!t.empty()) _hud->mensagem(t + " (Treinamento de guerreiros de Halvaren, no bairro da arena)");
    });
    treino->pediu_novo_dia.conectar(this, [this] { _obter_ficha(); });
    // The login is tested once, during preparation: a city assembled without a session does not
    // subscribe to the record's updates here.
    if (api->logado())
        api->personagem_atualizado.conectar(this, [this](const Valor& p) {
            if (treino) treino->observar_ficha(p);
        });
}

// Both refusals release `bloqueado` because the path through the dialog arrives with the player
// already locked by `conversar`, and no training will start to unlock them.
void Cidade3D::abrir_treino() {
    Api* api = _api();
    if (!api || !api->logado() || !treino) {
        _hud->mensagem("Entre com a sua conta para desafiar o mestre.", true);
        _jogador->bloqueado = false;
        return;
    }
    if (!api->tem_recurso("treino")) {
        _hud->mensagem("O Treinamento ainda não está disponível neste servidor. Desafie o mestre pelo site.",
                       true);
        _jogador->bloqueado = false;
        return;
    }
    iniciar(_abrir_treino());
}

motor::Tarefa<void> Cidade3D::_abrir_treino() {
    _hud->mostrar_dica("");
    _hud->fechar_janelas();
    _tocar_atendente("treino", "interact-right");
    // The appearance is handed over before opening, so the training starts with the character's
    // current look. Nothing is read from the city after the `co_await`, so this coroutine does not
    // need the scene once the training finishes.
    if (Api* api = _api()) treino->definir_aparencia(_visual_personagem(api->personagem));
    co_await treino->abrir();
}

// Busy locks the player and frees the pointer; free undoes both and also restores the hint,
// cleared by `_abrir_treino`, and the attendant's idle clip.
void Cidade3D::_treino_ocupado(bool sim) {
    _jogador->bloqueado = sim;
    _capturar_mouse(!sim);
    if (sim) return;
    if (!_perto.empty()) _hud->mostrar_dica(dica_do_lugar(_perto));
    _tocar_atendente("treino", "idle");
}

void Cidade3D::_rotulo_mestre(const std::string& nome) {
    if (!mestre) return;
    // The label is created on the first call, as a child of the master so that it follows his
    // position and visibility; later calls change just the text.
    if (!_nome_mestre) {
        _nome_mestre = mestre->criar_filho<motor::Texto3D>("NomeDoMestre");
        Construtor kit;
        _nome_mestre->fonte = fonte_placa(kit);
        _nome_mestre->tamanho_fonte = 48;
        _nome_mestre->tamanho_pixel = 0.006f;
        // Contorno de 12: o raio é a metade da faixa.
        _nome_mestre->contorno = 6.0f;
        _nome_mestre->cor = motor::Cor::de_rgba8(0xffe8b0ff);
        _nome_mestre->cor_contorno = motor::Cor(0.03f, 0.02f, 0.01f, 1.0f);
        _nome_mestre->billboard = motor::Billboard::COMPLETO;
        _nome_mestre->definir_posicao(motor::Vetor3(0, Escala::altura_raca("Human") + 0.45f, 0));
        Construtor::alcance(*_nome_mestre, 40.0f);
    }
    // Avoids a doubled title: "Mestre do nível" stays as it is, while a bare name X becomes
    // "Mestre X".
    _nome_mestre->texto = nome.starts_with("Mestre") ? nome : "Mestre " + nome;
    // The fields above are plain assignments, so the rebuild comes last, when the text and the
    // style are already in place.
    _nome_mestre->refazer();
}

}  // namespace ididu
