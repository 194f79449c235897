// TreinoCidade: configuração, abrir e retomar, o desafio, a entrada na arena do pátio, o desfecho com
// a promoção, a recuperação, a volta ao treino ou à cidade e o estado ocupado.
#include "src/cena/componentes/treino_cidade.hpp"

#include "motor/render/camera3d.hpp"
#include "src/autoload/api.hpp"
#include "src/cena/componentes/controle_combate.hpp"
#include "src/cena/contratos_caca.hpp"
#include "src/logica/cidades.hpp"
#include "src/logica/pendencias.hpp"
#include "src/servicos/sessao_treino.hpp"
#include "src/ui/desfecho_treino.hpp"
#include "src/ui/painel_treino.hpp"

namespace ididu {

using motor::Valor;

namespace {

// Drives one visit to the training master as a chain of coroutines: load the session, show the
// panel, send the challenge, fight in the arena, show the outcome, then go back to the panel or
// the city. configurar must run first with a non-null Api, because it creates the session and the
// three child nodes that the other steps use, and wires their signals to those steps. The steps
// share the session state and the _aberto flag, which marks the player as occupied. After each
// wait on the session or on the combat control, a step checks that this node still exists before
// touching its members again.
motor::Vetor3 vetor_de(const Valor& v) {
    if (!v.is_array() || v.size() < 3) return motor::Vetor3(0);
    return motor::Vetor3(static_cast<float>(motor::ler_real(v[0], 0)),
                         static_cast<float>(motor::ler_real(v[1], 0)),
                         static_cast<float>(motor::ler_real(v[2], 0)));
}

}  // namespace

// These defaults hold until definir_aparencia, which replaces the whole object instead of merging
// keys.
TreinoCidade::TreinoCidade() : motor::No("Treinamento") {
    aparencia["raca"] = "Human";
    aparencia["sexo"] = "masculino";
    aparencia["variante"] = 0;
}

// Defined here because the header only forward-declares SessaoTreino, and destroying the
// unique_ptr needs the complete type.
TreinoCidade::~TreinoCidade() = default;

void TreinoCidade::configurar(Api* a, HudCombate* h, JogadorCaca* j, const Valor& p) {
    api = a;
    hud = h;
    jogador = j;
    // Anything but an object becomes an empty one, so the lookup of "arena" below finds no value
    // instead of failing on the wrong type.
    ponto = p.is_object() ? p : Valor::object();
    // Without an Api nothing is built: sessao stays null, and abrir and retomar return at once
    // because of it.
    if (!api) return;
    sessao = std::make_unique<SessaoTreino>(*api);
    sessao->aviso.conectar(this, [this](const std::string& m) { mensagem.emitir(m, false); });
    controle = adicionar_filho(std::make_unique<ControleCombate>("LutaDoTreino"));
    const Valor arena = ponto.value("arena", Valor());
    // A missing arena puts the fight at the origin with yaw 0; a centre with fewer than three
    // elements also falls back to the origin.
    const motor::Vetor3 centro =
        arena.is_object() ? vetor_de(arena.value("centro", Valor())) : motor::Vetor3(0);
    const float yaw = arena.is_object() ? static_cast<float>(motor::ler_real(arena, "yaw", 0.0)) : 0.0f;
    controle->configurar(sessao.get(), hud, centro, yaw);
    controle->terminou.conectar(this, [this](const std::string&) { _mostrar_desfecho(); });
    controle->saiu_sem_desfecho.conectar(this, [this] { iniciar(_sem_desfecho()); });
    painel = adicionar_filho(std::make_unique<PainelTreino>());
    painel->desafiar.conectar(this, [this](int64_t id) { iniciar(_desafiar(id)); });
    painel->abrir_site.conectar(this, [this] {
        if (api) api->abrir_site();
    });
    // Closing the panel frees the player only when no fight is running and no outcome screen is
    // open, since those still need the occupied state.
    painel->fechado.conectar(this, [this] {
        if (!controle->em_luta && !desfecho_ui->aberto()) _ocupar(false);
    });
    desfecho_ui = adicionar_filho(std::make_unique<TelaDesfechoTreino>());
    desfecho_ui->cidade_nome = Cidades::nome(Cidades::chave_de(api->personagem));
    desfecho_ui->retornar_treino.conectar(this, [this] { iniciar(_retornar()); });
    desfecho_ui->voltar_cidade.conectar(this, [this] { iniciar(_voltar_cidade(false)); });
    desfecho_ui->recuperar.conectar(this,
                                    [this](const std::string& a, long long t) { iniciar(_recuperar(a, t)); });
    desfecho_ui->receber_novo_dia.conectar(this, [this] { iniciar(_voltar_cidade(true)); });
}

// The child pointers are tested first, so this can be asked before configurar. The flag alone is
// not enough: the panel, the outcome screen or a running fight each count as open.
bool TreinoCidade::aberto() const {
    return _aberto || (painel && painel->aberto()) || (desfecho_ui && desfecho_ui->aberto()) ||
           (controle && controle->em_luta);
}

// Emits ocupando only on a real change, so repeated calls with the same value are harmless. Only
// the release touches the player's block; blocking is done in _entrar.
void TreinoCidade::_ocupar(bool sim) {
    if (_aberto == sim) return;
    _aberto = sim;
    if (!sim && jogador) jogador->bloqueado = false;
    ocupando.emitir(sim);
}

bool TreinoCidade::_dia_pendente() const {
    return api && Pendencias::novo_dia(api->personagem);
}

motor::Tarefa<void> TreinoCidade::abrir() {
    // Refuses a second visit while one is under way; _retornar depends on this test and clears the
    // flag before calling here.
    if (aberto() || !sessao) co_return;
    _ocupar(true);
    // The node may be destroyed while the request is pending, so the weak handle is tested before
    // any member is used again.
    motor::Fraco<TreinoCidade> eu(this);
    Envelope e = co_await sessao->carregar();
    if (!eu) co_return;
    if (!e.ok) {
        const std::string m = e.mensagem();
        mensagem.emitir(m.empty() ? "O Treinamento não respondeu." : m, true);
        _ocupar(false);
        co_return;
    }
    _anunciar_mestre();
    // The server still holds a fight, so the panel is skipped and the arena is entered with an
    // empty list of rounds.
    if (sessao->estado == SessaoBatalha::BATALHA) {
        co_await _entrar(Valor::array());
        co_return;
    }
    painel->mostrar(sessao->treino);
}

// Unlike abrir, this never shows the panel and stays silent when loading fails: it either returns
// to a stored fight or outcome, or releases the player.
motor::Tarefa<void> TreinoCidade::retomar() {
    if (aberto() || !sessao) co_return;
    _ocupar(true);
    motor::Fraco<TreinoCidade> eu(this);
    Envelope e = co_await sessao->carregar();
    if (!eu) co_return;
    _anunciar_mestre();
    if (e.ok && sessao->estado == SessaoBatalha::BATALHA) {
        mensagem.emitir("Há um teste do mestre em andamento: voltando à arena do Treinamento.", false);
        co_await _entrar(Valor::array());
    } else if (e.ok &&
               (sessao->estado == SessaoBatalha::DESFECHO || sessao->estado == SessaoBatalha::MORTE)) {
        // A morte numa luta de treino retomada também mostra o desfecho (o Cemitério vem dele).
        co_await _entrar(Valor::array());
        if (!eu) co_return;
        _mostrar_desfecho();
    } else {
        _ocupar(false);
    }
}

motor::Tarefa<void> TreinoCidade::_desafiar(int64_t id) {
    painel->ocupado(true);
    painel->mostrar_erro("");
    motor::Fraco<TreinoCidade> eu(this);
    Envelope e = co_await sessao->desafiar(id, true);
    if (!eu) co_return;
    if (!e.ok) {
        painel->ocupado(false);
        painel->mostrar_erro(e.mensagem());
        // A pending new day blocks the challenge, so the panel is closed and the player released
        // before the city is asked to deal with it.
        if (e.codigo() == "NOVO_DIA_PENDENTE") {
            painel->esconder();
            _ocupar(false);
            pediu_novo_dia.emitir();
        }
        co_return;
    }
    painel->esconder();
    Valor rodadas = e.dados.value("rodadas", Valor::array());
    // The default above covers only a missing key; a key holding null or another type is turned
    // into an empty array here.
    if (!rodadas.is_array()) rodadas = Valor::array();
    co_await _entrar(rodadas);
}

motor::Tarefa<void> TreinoCidade::_entrar(Valor rodadas) {
    _ocupar(true);
    if (jogador) jogador->bloqueado = true;
    // Hiding is handed to the combat control as a callback instead of being done here. Nodes
    // already destroyed give a null pointer and are skipped; the others get a mark that
    // _voltar_ao_mundo removes.
    auto no_escuro = [this] {
        if (jogador) jogador->esconder();
        for (auto& f : esconder_na_luta)
            if (motor::No* n = f.obter()) {
                n->definir_meta(MARCA_ESCONDIDO, true);
                n->esconder();
            }
    };
    co_await controle->entrar(std::move(rodadas), Valor::object(), aparencia, no_escuro);
}

// Used both when a fight ends and when retomar finds a finished one. The master is announced again
// at the end, so listeners get the name and notice that hold after the result.
void TreinoCidade::_mostrar_desfecho() {
    desfecho_ui->mostrar_treino(sessao->desfecho, sessao->recuperacao, _dia_pendente());
    if (sessao->promovido())
        mensagem.emitir(motor::ler_texto(sessao->desfecho, "titulo", "Promovido!"), false);
    _anunciar_mestre();
}

// The parameters are taken by value because the signal's string reference may be gone when the
// coroutine resumes.
motor::Tarefa<void> TreinoCidade::_recuperar(std::string acao, long long total) {
    desfecho_ui->ocupado(true);
    desfecho_ui->mostrar_estado("Enviando ao servidor…");
    motor::Fraco<TreinoCidade> eu(this);
    Envelope e = co_await sessao->recuperar(acao, total);
    if (!eu) co_return;
    // Redrawn from the session on success and on failure alike; the status text comes afterwards
    // so that it lands on the redrawn screen.
    desfecho_ui->mostrar_treino(sessao->desfecho, sessao->recuperacao, _dia_pendente());
    if (e.ok)
        desfecho_ui->mostrar_estado(motor::ler_texto(e.dados, "mensagem"));
    else
        desfecho_ui->mostrar_estado(e.mensagem(), true);
    desfecho_ui->ocupado(false);
}

// Undoes the hiding done by _entrar. It shows each living node in the list whatever its earlier
// visibility, so the list should hold only nodes meant to be seen outside fights.
void TreinoCidade::_voltar_ao_mundo() {
    for (auto& f : esconder_na_luta)
        if (motor::No* n = f.obter()) {
            n->remover_meta(MARCA_ESCONDIDO);
            n->mostrar();
        }
    if (jogador) {
        jogador->mostrar();
        if (jogador->camera()) jogador->camera()->tornar_atual();
        jogador->bloqueado = false;
    }
}

motor::Tarefa<void> TreinoCidade::_retornar() {
    desfecho_ui->fechar();
    motor::Fraco<TreinoCidade> eu(this);
    auto no_escuro = [this] { _voltar_ao_mundo(); };
    co_await controle->sair(no_escuro);
    if (!eu) co_return;
    // Cleared directly, not through _ocupar, so that abrir accepts the call without announcing
    // that the player is free in between.
    _aberto = false;
    co_await abrir();
}

motor::Tarefa<void> TreinoCidade::_voltar_cidade(bool novo_dia) {
    desfecho_ui->fechar();
    motor::Fraco<TreinoCidade> eu(this);
    // The outcome screen may be up with no fight running; then there is no arena to leave and the
    // world is not restored again.
    if (controle->em_luta) {
        auto no_escuro = [this] { _voltar_ao_mundo(); };
        co_await controle->sair(no_escuro);
        if (!eu) co_return;
    }
    _ocupar(false);
    // The lambda captures nothing and receives the Api as a parameter, which is kept in the
    // coroutine frame; a capture would die with the temporary lambda. The reply is discarded.
    if (api) iniciar([](Api* a) -> motor::Tarefa<void> { (void)co_await a->obter("/personagem"); }(api));
    if (novo_dia) pediu_novo_dia.emitir();
}

motor::Tarefa<void> TreinoCidade::_sem_desfecho() {
    // Copied before the wait, so the message shown at the end is the error that was current when
    // the fight broke off.
    const std::string m = motor::ler_texto(sessao->ultimo_erro, "mensagem");
    motor::Fraco<TreinoCidade> eu(this);
    auto no_escuro = [this] { _voltar_ao_mundo(); };
    co_await controle->sair(no_escuro);
    if (!eu) co_return;
    _ocupar(false);
    if (!m.empty()) mensagem.emitir(m, true);
}

void TreinoCidade::_anunciar_mestre() {
    const Valor m = sessao->mestre();
    if (const std::string nome = motor::ler_texto(m, "nome"); !nome.empty()) mestre_do_nivel.emitir(nome);
    if (api) observar_ficha(api->personagem);
}

void TreinoCidade::observar_ficha(const Valor& personagem) {
    const std::string aviso = Pendencias::aviso_do_mestre(personagem);
    // Repeated notices are dropped. The stored text starts empty, so an empty first notice is not
    // emitted, while a later change to empty is, which lets listeners clear it.
    if (aviso == _ultimo_aviso) return;
    _ultimo_aviso = aviso;
    aviso_do_mestre.emitir(aviso);
}

}  // namespace ididu
