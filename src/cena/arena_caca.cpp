// ArenaCaca: começo da cena, carga da floresta, diálogo do senhor, soltar e devolver feras (com a
// caminhada), a luta no controle embutido, desfecho, recuperação, caçar de novo, novo dia, a volta à
// cidade, a captura de tela, o seletor do senhor, os controles de toque e o fim da sessão.
#include "src/cena/arena_caca.hpp"

#include "motor/dados/pastas.hpp"
#include "motor/entrada/evento.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/fisica/area.hpp"
#include "motor/fisica/forma.hpp"
#include "motor/fisica/objeto_colisao.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/texto3d.hpp"
#include "motor/ui/interface.hpp"
#include "src/autoload/api.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/arena.hpp"
#include "src/cena/arena_caca_hud.hpp"
#include "src/cena/captura_tela.hpp"
#include "src/cena/componentes/arena_caca_regiao.hpp"
#include "src/cena/componentes/ciclo_dia.hpp"
#include "src/cena/componentes/controle_combate.hpp"
#include "src/cena/contratos_caca.hpp"
#include "src/cena/figura_modelo.hpp"
#include "src/cena/figuras_arena.hpp"
#include "src/cena/jogador.hpp"
#include "src/cena/npc_clicavel.hpp"
#include "src/cena/qualidade_grafica.hpp"
#include "src/cena/tela.hpp"
#include "src/logica/cidades.hpp"
#include "src/logica/ilustracoes.hpp"
#include "src/logica/pendencias.hpp"
#include "src/logica/senhor_floresta.hpp"
#include "src/servicos/novo_dia.hpp"
#include "src/servicos/sessao_floresta.hpp"
#include "src/ui/carta_encontro.hpp"
#include "src/ui/combate.hpp"
#include "src/ui/desfecho.hpp"
#include "src/ui/dialogo_npc.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/novo_dia.hpp"
#include "src/ui/tema.hpp"

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>

namespace ididu {

using motor::Valor;
using motor::Vetor3;

// One-shot order to release a beast on arrival. carregar() copies and clears it before checking
// the result, so a failed load drops it, and it only takes effect when no battle, card or outcome
// is waiting. _pronto() also clears it when there is no session.
bool ArenaCaca::soltar_ao_chegar = false;
// These hooks may be left empty; the code tests them before each call, so the scene also runs
// without anyone listening to the arrival or the pending notice.
std::function<void(const std::string&)> ArenaCaca::definir_chegada_na_cidade;
std::function<void(const std::string&)> ArenaCaca::definir_aviso_pendente;
std::function<std::unique_ptr<Jogador>()> ArenaCaca::fabrica_jogador = [] {
    return std::make_unique<Jogador>(
        "Jogador", [] { return std::unique_ptr<Figura>(std::make_unique<FiguraModelo>()); });
};
// Returns a plain No so that another kind of HUD can be put in its place. _pronto() finds out by
// dynamic_cast whether it already is a HudCaca or is a Hud that needs the bridge.
std::function<std::unique_ptr<motor::No>()> ArenaCaca::fabrica_hud = [] {
    return std::unique_ptr<motor::No>(std::make_unique<Hud>());
};

// O campo de caça visto pelos controles de toque: diz se a interface está presa; não marca caminhos.
struct ArenaCaca::DonaToque : CenaDona {
    // Non-owning pointer back to the scene, filled in _preparar_toque() before the touch controls
    // receive this object. The scene owns the DonaToque, and the methods below use the pointer
    // without testing it.
    ArenaCaca* caca = nullptr;
    bool interface_bloqueada() const override { return caca->interface_bloqueada(); }
    // An empty reason from the scene arrives here as an optional that holds "", not as nullopt, so
    // a caller has to look at the text as well.
    std::optional<std::string> motivo_bloqueio() const override { return caca->motivo_bloqueio(); }
    Hud* hud() const override { return dynamic_cast<Hud*>(caca->obter_no("Hud")); }
};

namespace {

// Reads a list as x, y, z and fills whatever is missing with 0: [3, 1] gives (3, 1, 0), and a
// value that is not a list gives (0, 0, 0). A missing "pos" therefore places a figure at the
// origin.
Vetor3 vetor_de(const Valor& v) {
    const Valor l = v.is_array() ? v : Valor::array();
    auto n = [&](size_t i) { return i < l.size() ? static_cast<float>(motor::ler_real(l[i], 0.0)) : 0.0f; };
    return Vetor3(n(0), n(1), n(2));
}

// The format must hold exactly one %lld, since n is the single argument passed. "restam %lld" with
// 3 gives "restam 3"; text beyond 255 bytes is cut by snprintf.
std::string formatar(const char* f, long long n) {
    char t[256];
    std::snprintf(t, sizeof t, f, n);
    return t;
}

}  // namespace

// Builds the tree that _pronto() expects. The player and the HUD are renamed after leaving their
// factories because _pronto() looks them up as "Jogador" and "Hud", whatever name a replaced
// factory gave them.
std::unique_ptr<motor::No> montar_arena_caca() {
    auto raiz = std::make_unique<ArenaCaca>();
    raiz->adicionar_filho(std::make_unique<RegiaoArenaCaca>());
    std::unique_ptr<Jogador> jogador = ArenaCaca::fabrica_jogador();
    jogador->definir_nome("Jogador");
    raiz->adicionar_filho(std::move(jogador));
    std::unique_ptr<motor::No> hud = ArenaCaca::fabrica_hud();
    hud->definir_nome("Hud");
    raiz->adicionar_filho(std::move(hud));
    return raiz;
}

std::unique_ptr<motor::No> montar_palco_arena() {
    return std::make_unique<Arena>();
}

ArenaCaca::ArenaCaca() : motor::No3D("ArenaCaca") {
    // The arrival point is announced before the change of scene, so that the value is already set
    // when the city starts. The clock, data folder and screen image below are also replaceable
    // functions, which capturar_tela() tests before calling.
    trocar_cena = [this](const std::string& caminho) {
        if (definir_chegada_na_cidade) definir_chegada_na_cidade("floresta");
        if (arvore()) arvore()->mudar_cena(caminho);
    };
    agora_local = agora_local_do_sistema;
    pasta_dados = pasta_dados_do_jogo;
    imagem_da_tela = imagem_da_tela_atual;
}

ArenaCaca::~ArenaCaca() = default;

// Time is distance over speed. On the way back the pace is multiplied by 1.4, so the same path
// takes about 71% of the time, and a speed of 2 halves it. The floor of 0.01 keeps a zero or
// negative speed from dividing by zero or giving a negative duration.
double ArenaCaca::duracao_caminhada(float distancia, double velocidade, bool de_volta) {
    return distancia / (PASSO_FERA * (de_volta ? 1.4 : 1.0) * std::max(velocidade, 0.01));
}

// Can be called before or after the scene is ready: the value is kept in _velocidade, which
// _pronto() copies into the fight control when it creates it, and a control that already exists is
// updated at once.
void ArenaCaca::definir_velocidade(double v) {
    _velocidade = v;
    if (luta) luta->velocidade = v;
}

std::string ArenaCaca::cena_da_cidade() const {
    return Cidades::cena(chave_cidade);
}

// True while a card, outcome, new day panel or dialogue is open, or while a beast walks out. The
// null tests matter because the panels do not exist until _pronto() creates them. Being in the
// arena does not count here; _painel_aberto() adds that.
bool ArenaCaca::interface_bloqueada() const {
    return (carta && carta->aberta()) || (desfecho && desfecho->aberto()) ||
           (painel_novo_dia && painel_novo_dia->aberto()) || (dialogo && dialogo->aberto()) || _fera_andando;
}

// Explains a block in order of priority. Card and dialogue come first and give "", even if another
// reason also holds, so "" does not mean that the interface is free: interface_bloqueada() answers
// that.
std::string ArenaCaca::motivo_bloqueio() const {
    if ((carta && carta->aberta()) || (dialogo && dialogo->aberto())) return "";
    if (_fera_andando) return "A fera está saindo da jaula.";
    if (desfecho && desfecho->aberto())
        return "Escolha na tela do desfecho (Caçar de novo, Recuperação ou Voltar) para seguir.";
    if (painel_novo_dia && painel_novo_dia->aberto())
        return "Feche o painel do Novo Dia para usar a barra de atalhos.";
    return "";
}

// Wider test than interface_bloqueada(): during a fight the world takes no clicks or keys and the
// pointer is not captured again, even with no panel open.
bool ArenaCaca::_painel_aberto() const {
    return _em_arena || interface_bloqueada();
}

// Evaluated at each call through the lambdas given to the selector and to the graphics quality, so
// they get null instead of an old camera when the scene is outside the tree.
motor::Camera3D* ArenaCaca::camera_ativa() const {
    if (!dentro_da_arvore() || !jogador) return nullptr;
    return jogador->camera;
}

// Wires the scene in dependency order: nodes from the tree, then the fight and the panels, then
// player, figures, point areas and HUD, and last the session. Without a login it stops before the
// session part, so sessao and novo_dia stay null for the life of the scene and the methods that
// can run then have to test them.
void ArenaCaca::_pronto() {
    _api = motor::Servicos::obter<Api>(std::string(Api::NOME_SERVICO));
    regiao = obter_no_como<RegiaoArenaCaca>("Regiao");
    jogador = obter_no_como<Jogador>("Jogador");
    hud = dynamic_cast<HudCaca*>(obter_no("Hud"));
    // O HUD do jogo entra pela ponte que o faz HudCaca.
    if (auto* h = dynamic_cast<Hud*>(obter_no("Hud")); h && !hud) {
        // The bridge is owned by the scene, while hud is just a pointer to it. If the node is
        // neither a HudCaca nor a Hud, hud stays null, which is why its uses are guarded.
        _hud_do_jogo = std::make_unique<HudCacaDoJogo>(h);
        hud = _hud_do_jogo.get();
    }
    if (regiao) chave_cidade = regiao->chave_cidade;
    const SenhorFloresta::Registro& lorde = SenhorFloresta::de(chave_cidade);

    auto l = std::make_unique<ControleCombate>("Luta");
    l->velocidade = _velocidade;
    luta = adicionar_filho(std::move(l));
    // Configured with no session at first; definir_sessao() supplies it further down once a login
    // is confirmed. Without a region the stage centre falls back to the origin.
    luta->configurar(nullptr, hud, regiao ? regiao->centro_arena : Vetor3(0), 0);
    luta->terminou.conectar(this, [this](const std::string&) { _mostrar_desfecho(); });
    // Two ways out of a fight: terminou opens the outcome screen while still in the arena, and
    // this one leaves the arena and goes back to the card or to the field.
    luta->saiu_sem_desfecho.conectar(this, [this] { iniciar(_sem_desfecho()); });
    luta->combate_ui->lugar_local = lorde.arena;

    carta = adicionar_filho(std::make_unique<CartaEncontro>());
    carta->rotulo_deixar = "Devolver à jaula";
    carta->titulo_explorar = "Soltar a próxima fera";
    carta->rotulo_explorar = "Soltar a fera";
    carta->texto_explorar = "Cada fera solta usa 1 oportunidade (Turno). Restam %d.";
    carta->lutar.conectar(this, [this](bool e) { iniciar(_lutar(e)); });
    carta->deixar.conectar(this, [this] { iniciar(_deixar()); });
    // Confirmation of the risk panel opened by interagir(). It goes straight to _soltar() with the
    // player's answer, without passing through the checks of interagir() again.
    carta->explorar_confirmado.conectar(this, [this](bool e) { iniciar(_soltar(e)); });
    carta->cancelado.conectar(this, [this] { _soltar_jogador(); });

    desfecho = adicionar_filho(std::make_unique<TelaDesfecho>());
    desfecho->cidade_nome = Cidades::nome(chave_cidade);
    desfecho->rotulo_de_novo = "Caçar de novo";
    desfecho->texto_uso = "Cada fera usa 1.";
    desfecho->explorar_de_novo.conectar(this, [this] { iniciar(_cacar_de_novo()); });
    desfecho->voltar_cidade.conectar(this, [this] { _voltar_cidade(); });
    desfecho->recuperar.conectar(this,
                                 [this](const std::string& a, long long t) { iniciar(_recuperar(a, t)); });
    desfecho->abrir_site.conectar(this, [this] {
        if (_api) _api->abrir_site();
    });
    desfecho->receber_novo_dia.conectar(this, [this] { iniciar(_receber_novo_dia()); });

    painel_novo_dia = adicionar_filho(std::make_unique<SobreposicaoNovoDia>());
    // Closing the new day panel reloads the forest, since the day may have changed opportunities
    // and state. It is skipped in the arena or with a card or outcome open, because carregar()
    // would open its own screen over them.
    painel_novo_dia->fechado.conectar(this, [this] {
        if (!_em_arena && !carta->aberta() && !desfecho->aberto()) iniciar(carregar());
    });
    dialogo = adicionar_filho(std::make_unique<DialogoNpc>());
    // "soltar" closes the dialogue and then takes the same path as pressing the key at the cage,
    // so the opportunity and risk checks are shared. "info" replaces the speech and leaves the
    // dialogue open for another choice.
    dialogo->escolheu.conectar(this, [this](std::string id) {
        if (id == "soltar") {
            dialogo->fechar(false);
            interagir("jaula");
        } else if (id == "info") {
            dialogo->definir_fala(SenhorFloresta::fala(chave_cidade, "info"));
        } else if (id == "voltar") {
            dialogo->fechar(false);
            _voltar_cidade();
        }
    });
    // conversar() holds the player, and this is the matching release when the dialogue closes.
    dialogo->fechado.conectar(this, [this] { _soltar_jogador(); });
    selecao = criar_filho<SelecaoDeNpc>();
    selecao->configurar([this] { return camera_ativa(); });
    if (hud) hud->definir_area(regiao ? regiao->nome_arena : lorde.arena, "");

    if (jogador && regiao) {
        // Position and facing come before assentar_pivo(), which settles the camera pivot on the
        // new pose, and the camera becomes current last. _colocar_no_local_de_caca() keeps the
        // same order.
        jogador->agua = regiao->agua_do_jogador();
        jogador->definir_posicao(regiao->chegada);
        jogador->olhar_para(0.0f);
        jogador->assentar_pivo();
        if (jogador->camera) jogador->camera->tornar_atual();
    }
    if (jogador) {
        // A function rather than a copied value, so the player reads the capture state of the
        // moment each time it asks.
        jogador->ponteiro_preso = [this] { return _ponteiro_capturado; };
        // Hover for a moving cursor. A distance of -1 tells the selector that there is no figure
        // under it; otherwise the distance on the ground is passed. _seletor_no_quadro() covers
        // the captured pointer, which stays at the centre of the screen.
        jogador->cursor_no_mundo.conectar(this, [this](motor::Vetor2 p) {
            if (interface_bloqueada() || !selecao) return;
            motor::No3D* npc = selecao->escolher(p);
            selecao->pairar(p, npc ? _distancia_horizontal(npc) : -1.0f);
        });
        jogador->clicou_no_mundo.conectar(this, [this](motor::Vetor2 p) { clique_no_mundo(p); });
    }
    // O senhor da floresta e os caçadores.
    if (regiao && !regiao->senhor.empty()) {
        const Valor& r = regiao->senhor;
        auto s = Figuras::lutador("SenhorDaFloresta");
        // Só os trolls usam o kit próprio da raça entre os NPCs da caça.
        if (auto* m = dynamic_cast<LutadorModelo*>(s.get()))
            m->modelo_da_raca = motor::ler_texto(r, "raca") == "Troll";
        s->configurar(motor::ler_texto(r, "raca"), motor::ler_texto(r, "sexo"),
                      motor::ler_inteiro(r, "variante", 0), motor::ler_dic(r, "aparencia"));
        s->definir_posicao(vetor_de(r.value("pos", Valor())));
        s->definir_rotacao_graus(Vetor3(0, static_cast<float>(motor::ler_real(r, "yaw", 0.0)), 0));
        // Registers this figure with the selector. He is the only one made clickable here, which
        // lets clique_no_mundo() open his dialogue without checking who was hit.
        SelecaoDeNpc::tornar_clicavel(s.get(), "senhor", motor::ler_texto(r, "nome"),
                                      motor::ler_texto(r, "papel"), 2.4f);
        // The name is a child of the figure, so it follows him and is hidden together with him
        // when _mostrar_npcs(false) runs for the fight.
        auto* rotulo = s->criar_filho<motor::Texto3D>("Nome");
        rotulo->texto = motor::ler_texto(r, "nome");
        if (auto f = Tema::fonte_titulo(700)) rotulo->fonte = *f;
        rotulo->tamanho_fonte = 44;
        rotulo->tamanho_pixel = 0.006f;
        rotulo->contorno = 12;
        rotulo->cor = motor::Cor::hex("ffe8b0");
        rotulo->cor_contorno = motor::Cor(0.03f, 0.02f, 0.01f);
        rotulo->billboard = motor::Billboard::COMPLETO;
        rotulo->definir_posicao(Vetor3(0, 3.1f, 0));
        rotulo->alcance_fim = 30.0f;
        senhor = adicionar_filho(std::move(s));
    }
    if (regiao)
        for (const Valor& c : regiao->cacadores) {
            auto h = Figuras::lutador("Cacador");
            Valor ap = Valor::object();
            const Valor pele = motor::ler_lista(c, "pele");
            // Three components are read as a colour from 0 to 1; a list of any other size falls
            // back to a greenish tone. The colour is then written as hexadecimal text, the form in
            // which it enters the appearance.
            const Vetor3 p = pele.size() == 3 ? vetor_de(pele) : Vetor3(0.5f, 0.55f, 0.4f);
            ap["pele"] = motor::Cor(p.x, p.y, p.z).para_hex();
            ap["acessorios"] = motor::ler_lista(c, "acessorios");
            h->configurar("Troll", "masculino", motor::ler_inteiro(c, "variante", 0), ap);
            h->definir_posicao(vetor_de(c.value("pos", Valor())));
            h->definir_rotacao_graus(Vetor3(0, static_cast<float>(motor::ler_real(c, "yaw", 0.0)), 0));
            h->tocar(motor::ler_texto(c, "animacao", "idle"));
            cacadores.push_back(adicionar_filho(std::move(h)));
        }
    // Gives the lord, if there is one, and every hunter a static body. The temporary list exists
    // just to treat both in a single loop.
    for (FiguraLutador* npc : [&] {
             std::vector<FiguraLutador*> v = cacadores;
             if (senhor) v.insert(v.begin(), senhor);
             return v;
         }()) {
        auto* corpo = npc->criar_filho<motor::CorpoEstatico>("Colisao");
        corpo->adicionar_forma(std::make_shared<motor::FormaCapsula>(0.5f, 2.2f));
        // 1.1 is half of the height 2.2, so the capsule stands on the figure's origin instead of
        // being centred on the feet.
        corpo->definir_posicao(Vetor3(0, 1.1f, 0));
        corpo->definir_camada_colisao(32);
        // With an empty mask these bodies do not look for collisions themselves; others collide
        // with them through their layer.
        corpo->definir_mascara_colisao(0);
    }
    // As áreas dos pontos: o corpo do jogador entrando e saindo.
    if (regiao)
        for (motor::No* n : regiao->nos_no_grupo_abaixo(RegiaoArenaCaca::GRUPO_PONTOS)) {
            auto* area = dynamic_cast<motor::Area*>(n);
            if (!area) continue;
            // Each Area in this group must carry the "servico" metadata, since it is read without
            // a test. The text is copied into both lambdas, so they do not depend on the metadata
            // afterwards.
            const std::string servico = motor::ler_texto(*area->meta("servico"));
            // The body that enters may be the player or a node below the player, so both are
            // accepted; anything else crossing the area is ignored.
            area->corpo_entrou.conectar(this, [this, servico](motor::No* corpo) {
                if (jogador && (corpo == jogador || jogador->e_ancestral_de(corpo))) entrou_no_ponto(servico);
            });
            area->corpo_saiu.conectar(this, [this, servico](motor::No* corpo) {
                if (jogador && (corpo == jogador || jogador->e_ancestral_de(corpo))) saiu_do_ponto(servico);
            });
        }
    if (hud) {
        hud->pediu_saida.conectar(this, [this] { iniciar(_sair_do_jogo()); });
        // The HUD's request is ignored while a panel or the fight owns the pointer, and in the
        // free cursor mode, where there is no capture to undo.
        hud->pediu_cursor.conectar(this, [this](bool livre) {
            if (_painel_aberto() || (jogador && jogador->camera_mmo())) return;
            _capturar_ponteiro(!livre);
        });
        // The context hands over functions for what changes during play (block, map, points), so
        // the HUD reads current values; the player goes as a plain pointer.
        HudCaca::Contexto ctx;
        ctx.interface_bloqueada = [this] { return interface_bloqueada(); };
        ctx.motivo_bloqueio = [this] { return motivo_bloqueio(); };
        ctx.dados_mapa = [this] { return regiao ? regiao->dados_mapa() : Valor::object(); };
        ctx.pontos = [this] { return regiao ? regiao->pontos : Valor::object(); };
        ctx.jogador = jogador;
        hud->definir_contexto(std::move(ctx));
    }
    // A qualidade gráfica (mede sozinha só com tela de verdade) e os controles de toque.
    qualidade = criar_filho<QualidadeGrafica>();
    qualidade->medir_automatico = !Tela::sem_tela_agora();
    CicloDia* ciclo = regiao ? regiao->ciclo : nullptr;
    qualidade->configurar(
        this, [this] { return camera_ativa(); }, ciclo ? ciclo->ambiente() : nullptr,
        ciclo ? ciclo->sol() : nullptr, ciclo ? ciclo->ceu() : nullptr);
    _preparar_toque();
    // View mode: the field can be walked, but no session, new day service or server signal is set
    // up. The pending release order is dropped here because carregar() will not run to consume it.
    if (!_api || !_api->logado()) {
        if (hud)
            hud->definir_area(regiao ? regiao->nome_arena : lorde.arena, "modo de visualização (sem sessão)");
        soltar_ao_chegar = false;
        return;
    }
    sessao = std::make_unique<SessaoFloresta>(*_api);
    luta->definir_sessao(sessao.get());
    // An already processed round is shown as a plain message even during the fight. Other errors
    // show up only outside the arena and with the card closed, because the card displays its own
    // errors through mostrar_erro().
    sessao->erro.conectar(this, [this](const std::string& codigo, const std::string& mensagem) {
        if (!hud) return;
        if (codigo == "RODADA_JA_PROCESSADA")
            hud->mensagem(mensagem, false);
        else if (!_em_arena && !carta->aberta())
            hud->mensagem(mensagem, true);
    });
    sessao->aviso.conectar(this, [this](const std::string& m) {
        if (hud) hud->mensagem(m, false);
    });
    sessao->novo_dia_pendente.conectar(this, [this] { iniciar(_novo_dia_pendente()); });
    sessao->espera.conectar(this, [this](int s) {
        if (_em_arena || !hud) return;
        char t[200];
        std::snprintf(
            t, sizeof t,
            "Muitas ações seguidas: aguarde %d segundos. (Dica: \"Lutar até o fim\" resolve várias rodadas "
            "numa ação só.)",
            s);
        hud->mensagem(t, true);
    });
    // Created together with the session, so novo_dia is null exactly in view mode. Its panel
    // signal also frees the pointer, otherwise the player could not click on the panel.
    novo_dia = std::make_unique<NovoDia>(*_api);
    novo_dia->painel.conectar(this, [this](const Valor& d) {
        painel_novo_dia->mostrar(d);
        _capturar_ponteiro(false);
    });
    _api->sessao_encerrada.conectar(this, [this](const std::string& m) { _sessao_encerrada(m); });
    _api->personagem_atualizado.conectar(this, [this](const Valor& p) { _personagem_atualizado(p); });
    // The character already in memory is dressed at once, without waiting for the server;
    // _vestir() ignores it if it is empty and skips the work later if the look is unchanged.
    _vestir(_api->personagem);
    _capturar_ponteiro(true);
    iniciar(_comecar());
}

// Loads the resource list only if it is still empty, then the character, then the forest. The
// order matters because the new day checks need the resources and the character. After each wait
// the weak pointer is tested: the scene may have been destroyed while the coroutine was suspended,
// and touching a member then would be invalid.
motor::Tarefa<void> ArenaCaca::_comecar() {
    motor::Fraco<ArenaCaca> eu(this);
    if (_api->recursos.empty()) (void)co_await _api->carregar_meta();
    if (!eu) co_return;
    (void)co_await _api->obter("/personagem");
    if (!eu) co_return;
    co_await carregar();
}

// Resumes whatever the server says is in progress: a battle goes to the arena, a card puts the
// beast at its stopping place without the walk, an outcome or death opens that screen, and any
// other state frees the player. Does nothing without a session.
motor::Tarefa<void> ArenaCaca::carregar() {
    if (!sessao) co_return;
    motor::Fraco<ArenaCaca> eu(this);
    Envelope e = co_await sessao->carregar();
    if (!eu) co_return;
    _atualizar_area();
    // The order is read and cleared before the result is checked, so it is used at most once and
    // cannot fire on a later reload.
    const bool ordem = soltar_ao_chegar;
    soltar_ao_chegar = false;
    if (!e.ok) co_return;
    const std::string estado = sessao->estado;
    if (estado == SessaoBatalha::BATALHA) {
        // No rounds are passed because there is nothing new to replay: the battle was already
        // under way.
        co_await _entrar_arena(Valor::array());
    } else if (estado == SessaoFloresta::CARTA) {
        co_await _abrir_carta(false);
    } else if (estado == SessaoBatalha::DESFECHO || estado == SessaoBatalha::MORTE) {
        _segurar();
        _mostrar_desfecho();
    } else {
        _soltar_jogador();
        if (ordem) interagir("jaula");
    }
}

// Also works without a session: it shows 0 opportunities and a disabled option whose reason asks
// for a login. With a session the reason comes from the server text, or from the lord's own speech
// if that is empty.
void ArenaCaca::conversar() {
    const SenhorFloresta::Registro& l = SenhorFloresta::de(chave_cidade);
    _segurar();
    if (senhor) senhor->tocar("interact-right");
    const long long restam = sessao ? sessao->oportunidades() : 0;
    const bool pode = sessao && sessao->pode_explorar();
    RegistroDialogo d;
    d.id = "senhor";
    d.nome = l.nome;
    d.papel = l.papel;
    d.raca = l.raca;
    d.sexo = l.sexo;
    d.retrato = Ilustracoes::chave_retrato(l.nome, l.raca, l.sexo);
    d.ilustracao = Ilustracoes::chave_lugar("caca", chave_cidade);
    d.fala = SenhorFloresta::fala(chave_cidade, pode ? "cacar" : "sem_oportunidades");
    OpcaoDialogo soltar{"soltar", "Soltar a próxima fera",
                        formatar("Usa 1 oportunidade (restam %lld).", restam), pode};
    if (!pode) {
        std::string motivo =
            sessao ? motor::ler_texto(sessao->floresta, "motivo") : "Entre com a sua conta para caçar.";
        if (sessao && motivo.empty()) motivo = SenhorFloresta::fala(chave_cidade, "sem_oportunidades");
        soltar.motivo = motivo;
    }
    d.opcoes = {soltar, OpcaoDialogo{"info", "Como funciona a caça"},
                OpcaoDialogo{"voltar", "Voltar a " + Cidades::nome(chave_cidade)},
                OpcaoDialogo{"adeus", "Até logo"}};
    dialogo->mostrar(d);
}

// A value from 0 up fixes the hour and applies it now; 13.5 means half past one in the afternoon.
// A negative value releases it, and _processar() goes back to the HUD's time at its next update.
void ArenaCaca::fixar_hora(double h) {
    hora_fixa = h;
    if (h >= 0 && regiao) regiao->definir_hora(h);
}

void ArenaCaca::entrou_no_ponto(const std::string& servico) {
    _perto = servico;
    _dica();
}

void ArenaCaca::saiu_do_ponto(const std::string& servico) {
    // Ignores the exit of a point that is no longer the current one. If the areas overlap and the
    // player enters B before leaving A, the late exit from A must not erase B.
    if (_perto != servico) return;
    _perto.clear();
    _dica();
}

void ArenaCaca::_dica() {
    if (!hud) return;
    const std::string nome = regiao ? regiao->nome_arena : "";
    if (_perto.empty())
        hud->mostrar_dica("");
    else if (_perto == "voltar")
        hud->mostrar_dica("Pressione E · Voltar a " + Cidades::nome(chave_cidade));
    else if (!sessao)
        hud->mostrar_dica(nome + " · entre com a sua conta para caçar");
    else if (sessao->pode_explorar())
        hud->mostrar_dica(formatar("Pressione E · Soltar a próxima fera · usa 1 oportunidade (restam %lld)",
                                   static_cast<long long>(sessao->oportunidades())));
    else {
        std::string m = motor::ler_texto(sessao->floresta, "motivo");
        hud->mostrar_dica(nome + " · " + (m.empty() ? "Não é possível caçar agora." : m));
    }
}

// Checks in order: returning to the city needs no session, then the session, then the opportunity,
// then the accepted risk. A release starts only after all of them pass.
void ArenaCaca::interagir(const std::string& servico) {
    if (servico == "voltar") {
        _voltar_cidade();
        return;
    }
    if (!sessao) {
        if (hud) hud->mensagem("Entre com a sua conta para caçar.", true);
        return;
    }
    if (!sessao->pode_explorar()) {
        std::string m = motor::ler_texto(sessao->floresta, "motivo");
        if (m.empty()) m = SenhorFloresta::fala(chave_cidade, "sem_oportunidades");
        if (hud) hud->mensagem(m, true);
        // The call may come from the dialogue, which had held the player, so a refusal has to give
        // the control back.
        _soltar_jogador();
        return;
    }
    // First time: the risk panel opens and this call ends. The hunt continues through
    // explorar_confirmado when the player confirms.
    if (!sessao->risco_aceito()) {
        _segurar();
        carta->mostrar_risco(motor::ler_dic(sessao->floresta, "risco"), sessao->oportunidades());
        return;
    }
    iniciar(_soltar(false));
}

// Asks the server for the next beast. On success the risk panel, if open, gives way to the walk
// and the card; on refusal the state of the session decides which screen follows.
motor::Tarefa<void> ArenaCaca::_soltar(bool entendi) {
    _segurar();
    carta->ocupado(true);
    motor::Fraco<ArenaCaca> eu(this);
    Envelope e = co_await sessao->explorar(entendi);
    if (!eu) co_return;
    carta->ocupado(false);
    _atualizar_area();
    if (e.ok) {
        if (carta->aberta()) carta->fechar();
        co_await _abrir_carta(true);
        co_return;
    }
    // A recusa recarregou a floresta: uma fera já fora ou uma luta em curso seguem sem a caminhada;
    // uma recarga só, sem pedir de novo.
    if (sessao->estado == SessaoFloresta::CARTA) {
        // Closes just the risk panel. A card already showing a beast is left open for
        // _abrir_carta() to refresh.
        if (carta->aberta() && carta->modo == "risco") carta->fechar();
        co_await _abrir_carta(false);
    } else if (sessao->estado == SessaoBatalha::BATALHA) {
        if (carta->aberta()) carta->fechar();
        co_await _entrar_arena(Valor::array());
    } else if (carta->aberta()) {
        // Nothing to resume and a panel is open: the refusal is shown there, and the player stays
        // held until closing it.
        carta->mostrar_erro(e.mensagem());
    } else if (sessao->estado == SessaoFloresta::EXPLORAR) {
        _soltar_jogador();
    }
}

// Puts the player at a fixed offset from the beast's stopping place, facing it. Used both when the
// card opens and when the fight ends, so the view is the same in the two cases.
void ArenaCaca::_colocar_no_local_de_caca() {
    if (!jogador || !regiao) return;
    const Vetor3 parada = regiao->parada_fera;
    const Vetor3 p = parada + POSICAO_DE_CACA;
    // The height comes from the arena centre plus 0.1, not from the offset, so the player starts
    // slightly above the floor. The velocity is cleared next so that an earlier run does not carry
    // on from the new position.
    jogador->definir_posicao(Vetor3(p.x, regiao->centro_arena.y + 0.1f, p.z));
    jogador->definir_velocidade(Vetor3(0.0f));
    const Vetor3 d = parada - p;
    // The signs are inverted because yaw 0 looks towards -Z: with d = (0, 0, -1) the result is 0,
    // and with d = (1, 0, 0) it is -90 degrees.
    jogador->olhar_para(std::atan2(-d.x, -d.z));
    // A câmera vem um pouco de lado: logo atrás do jogador, o corpo dele tapa a fera na parada (a carta
    // fica à direita; a fera aparece à esquerda dele).
    jogador->girar_por(motor::Vetor2(GIRO_CAMERA_DE_CACA / jogador->sensibilidade(), 0.0f));
    jogador->assentar_pivo();
}

// Shows the beast of the current card, with the walk from the cage if andando is true or already
// at its place if not, and then opens the card. A beast left from an earlier card is released
// first, so there is just one in monstro_mundo.
motor::Tarefa<void> ArenaCaca::_abrir_carta(bool andando) {
    _segurar();
    _colocar_no_local_de_caca();
    if (monstro_mundo) monstro_mundo->liberar_depois();
    monstro_mundo = nullptr;
    const Valor c = sessao->carta;
    std::string forma = motor::ler_texto(c, "forma");
    if (forma.empty()) forma = "generica";
    auto m = Figuras::monstro("FeraDaJaula");
    // The seed comes from the card's id, so the same card gives the same seed on a reload.
    // _lutar() passes that id on to the fight.
    m->configurar(forma, Figuras::semente_de(texto_de_id(c.value("id", Valor("")))),
                  motor::ler_texto(c, "familia"), motor::ler_texto(c, "nome"));
    const Vetor3 parada = regiao ? regiao->parada_fera : Vetor3(0);
    const Vetor3 porta = regiao ? regiao->porta_jaula : Vetor3(0);
    FiguraMonstro* fera = adicionar_filho(std::move(m));
    monstro_mundo = fera;
    fera->definir_posicao(andando ? porta : parada);
    const Vetor3 alvo = jogador ? jogador->posicao() - parada : Vetor3(0, 0, 1);
    // Turns the beast to the player; 57.29578 converts radians to degrees. Here yaw 0 faces +Z, so
    // a player at (1, 0, 0) from it gives 90 degrees, and the default direction without a player
    // gives 0.
    fera->definir_rotacao_graus(Vetor3(0, std::atan2(alvo.x, alvo.z) * 57.29578f, 0));
    motor::Fraco<ArenaCaca> eu(this);
    if (andando) {
        // Blocks the interface for as long as the walk lasts, since the card is not open yet and
        // nothing else would stop a click or a key.
        _fera_andando = true;
        fera->tocar("andar", static_cast<float>(_velocidade));
        // The beast can be released before the walk ends, so it is held by a weak pointer and
        // checked again before going back to its idle animation.
        motor::Fraco<FiguraMonstro> f(fera);
        if (motor::Interpolacao* i = fera->criar_interpolacao()) {
            auto escrever = [fera](const Vetor3& v) { fera->definir_posicao(v); };
            i->propriedade(escrever, porta, parada,
                           duracao_caminhada(glm::length(parada - porta), _velocidade, false))
                .definir_transicao(motor::Transicao::SENO)
                .definir_atenuacao(motor::Atenuacao::ENTRADA_SAIDA);
            co_await *i;
        }
        if (!eu) co_return;
        if (FiguraMonstro* vivo = f.obter()) vivo->tocar("parado");
        _fera_andando = false;
    }
    // The state is tested again because it may have changed during the walk; a card that is no
    // longer valid is not opened.
    if (sessao->estado == SessaoFloresta::CARTA)
        carta->mostrar(sessao->carta, motor::ler_dic(sessao->floresta, "risco"));
}

// Returns the beast to the cage. If the server refuses, the card stays open with the message and
// the beast stays where it is.
motor::Tarefa<void> ArenaCaca::_deixar() {
    carta->ocupado(true);
    motor::Fraco<ArenaCaca> eu(this);
    Envelope e = co_await sessao->deixar();
    if (!eu) co_return;
    carta->ocupado(false);
    if (!e.ok) {
        carta->mostrar_erro(e.mensagem());
        co_return;
    }
    carta->fechar();
    if (FiguraMonstro* fera = monstro_mundo) {
        // The pointer is cleared before the walk back, so the beast belongs to its own animation
        // from here on. A new release can start meanwhile without cutting it short.
        monstro_mundo = nullptr;
        const Vetor3 porta = regiao ? regiao->porta_jaula : Vetor3(0);
        Vetor3 d = porta - fera->posicao();
        d.y = 0;
        fera->definir_rotacao_graus(Vetor3(0, std::atan2(d.x, d.z) * 57.29578f, 0));
        fera->tocar("andar", static_cast<float>(_velocidade));
        // Keeps the beast's present height and takes only x and z from the door, so the path stays
        // level.
        const Vetor3 destino(porta.x, fera->posicao().y, porta.z);
        if (motor::Interpolacao* i = fera->criar_interpolacao()) {
            auto escrever = [fera](const Vetor3& v) { fera->definir_posicao(v); };
            i->propriedade(escrever, fera->posicao(), destino,
                           duracao_caminhada(glm::length(destino - fera->posicao()), _velocidade, true));
            // The steps run in sequence: arrive, fade for 0.3 s, wait 0.4 s, release. The wait is
            // longer than the fade, so the figure is not removed while still visible.
            i->chamada([fera] { fera->desaparecer(0.3); });
            i->intervalo(0.4);
            i->chamada([fera] { fera->liberar_depois(); });
        }
    }
    // The player is released at once, while the beast is still walking.
    _soltar_jogador();
}

// Accepts the fight. The beast's id is read before the request because the session may no longer
// hold the card after the answer.
motor::Tarefa<void> ArenaCaca::_lutar(bool entendi) {
    // A fera da carta: a da arena sai da mesma semente.
    const std::string id_fera = texto_de_id(sessao->carta.value("id", Valor("")));
    carta->ocupado(true);
    motor::Fraco<ArenaCaca> eu(this);
    Envelope e = co_await sessao->lutar(entendi);
    if (!eu) co_return;
    carta->ocupado(false);
    if (!e.ok) {
        // A refusal may mean that the battle is already running on the server; in that case the
        // arena opens with no rounds to replay instead of showing an error.
        if (sessao->estado == SessaoBatalha::BATALHA) {
            carta->fechar();
            co_await _entrar_arena(Valor::array());
        } else {
            carta->mostrar_erro(e.mensagem());
        }
        co_return;
    }
    carta->fechar();
    Valor rodadas = e.dados.value("rodadas", Valor::array());
    // A "rodadas" that exists but is not a list becomes an empty list, so the fight receives an
    // array in every case.
    if (!rodadas.is_array()) rodadas = Valor::array();
    co_await _entrar_arena(rodadas, id_fera);
}

void ArenaCaca::_mostrar_npcs(bool sim) {
    if (senhor) senhor->definir_visivel(sim);
    for (FiguraLutador* c : cacadores) c->definir_visivel(sim);
}

// Moves from the field to the fight. The flag goes up before the first wait, so clicks, keys and
// messages are already blocked during the transition. An empty id_fera means a battle resumed by
// state rather than accepted from a card.
motor::Tarefa<void> ArenaCaca::_entrar_arena(Valor rodadas, std::string id_fera) {
    _em_arena = true;
    luta->id_da_fera = id_fera;
    _segurar();
    if (hud) hud->mostrar_dica("");
    // Handed to the fight control, which decides when to run it. The change of figures is kept
    // together here so that beast, player and NPCs leave the field at the same moment.
    auto no_escuro = [this] {
        if (monstro_mundo) monstro_mundo->liberar_depois();
        monstro_mundo = nullptr;
        if (jogador) jogador->esconder();
        _mostrar_npcs(false);
    };
    co_await luta->entrar(std::move(rodadas), Valor::object(), aparencia_luta(), no_escuro);
}

// Reverses _entrar_arena(). The player is shown and placed before the camera becomes current, and
// _em_arena drops inside the same step. Callers wait for it before _soltar_jogador(), which would
// not capture the pointer with the flag still up.
motor::Tarefa<void> ArenaCaca::_sair_arena() {
    auto no_escuro = [this] {
        if (jogador) {
            jogador->mostrar();
            _colocar_no_local_de_caca();
            if (jogador->camera) jogador->camera->tornar_atual();
        }
        _mostrar_npcs(true);
        _em_arena = false;
    };
    co_await luta->sair(no_escuro);
}

// Needs both the server resource and a pending day in the character. It decides what the outcome
// screen offers and makes "hunt again" receive the day first.
bool ArenaCaca::_dia_pendente() const {
    return _api && _api->tem_recurso("novo_dia") && Pendencias::novo_dia(_api->personagem);
}

// Redraws the outcome from the session's current data, so it serves the end of a fight, a reload
// and the result of a recovery. On a victory the lord's speech goes to the HUD as well.
void ArenaCaca::_mostrar_desfecho() {
    if (!sessao) return;
    desfecho->mostrar(sessao->desfecho, sessao->recuperacao, sessao->oportunidades(), sessao->pode_explorar(),
                      motor::ler_texto(sessao->floresta, "motivo"), _dia_pendente());
    if (motor::ler_texto(sessao->desfecho, "tipo") == "vitoria" && hud) {
        const SenhorFloresta::Registro& l = SenhorFloresta::de(chave_cidade);
        hud->mensagem(l.nome + ": \"" + SenhorFloresta::fala(chave_cidade, "vitoria") + "\"", false);
    }
    _capturar_ponteiro(false);
}

motor::Tarefa<void> ArenaCaca::_recuperar(std::string acao, long long total) {
    desfecho->ocupado(true);
    desfecho->mostrar_estado("Enviando ao servidor…");
    motor::Fraco<ArenaCaca> eu(this);
    Envelope e = co_await sessao->recuperar(acao, total);
    if (!eu) co_return;
    // The screen is redrawn before the status text is written, so the new numbers appear with the
    // server's answer, whether it succeeded or failed.
    _mostrar_desfecho();
    if (e.ok) {
        std::string m = motor::ler_texto(e.dados, "mensagem");
        desfecho->mostrar_estado(m.empty() ? "Recuperação concluída." : m, false);
    } else {
        desfecho->mostrar_estado(e.mensagem(), true);
    }
}

// A pending new day comes before another hunt. Otherwise it leaves the arena and goes directly to
// _soltar() with the confirmation given, without the risk panel; with no opportunities left it
// just frees the player.
motor::Tarefa<void> ArenaCaca::_cacar_de_novo() {
    if (_dia_pendente()) {
        co_await _receber_novo_dia();
        co_return;
    }
    desfecho->fechar();
    motor::Fraco<ArenaCaca> eu(this);
    co_await _sair_arena();
    if (!eu) co_return;
    if (sessao->pode_explorar())
        co_await _soltar(true);
    else
        _soltar_jogador();
}

motor::Tarefa<void> ArenaCaca::_receber_novo_dia() {
    // A second click while the day is being processed is ignored, before the outcome screen is
    // touched.
    if (!novo_dia || novo_dia->em_andamento) co_return;
    desfecho->fechar();
    motor::Fraco<ArenaCaca> eu(this);
    // Leaves the arena first because closing the new day panel reloads the forest only outside it.
    if (_em_arena) co_await _sair_arena();
    if (!eu) co_return;
    Envelope e = co_await novo_dia->processar();
    if (!eu) co_return;
    // Failure with no panel on screen: nothing would trigger the reload on closing, so the message
    // is shown and carregar() is called here to settle the state.
    if (!e.ok && !painel_novo_dia->aberto()) {
        if (hud) hud->mensagem(e.mensagem(), true);
        co_await carregar();
    }
}

motor::Tarefa<void> ArenaCaca::_novo_dia_pendente() {
    // During a fight the warning is not acted on; the outcome screen offers the new day through
    // _dia_pendente().
    if (!novo_dia || novo_dia->em_andamento || _em_arena) co_return;
    (void)co_await novo_dia->processar();
}

motor::Tarefa<void> ArenaCaca::_sem_desfecho() {
    motor::Fraco<ArenaCaca> eu(this);
    co_await _sair_arena();
    if (!eu) co_return;
    if (sessao && sessao->estado == SessaoFloresta::CARTA)
        co_await _abrir_carta(false);
    else
        _soltar_jogador();
}

void ArenaCaca::_voltar_cidade() {
    // _saindo lets only one exit through, so a second click on return does not ask for another
    // change of scene.
    if (_saindo) return;
    _saindo = true;
    _capturar_ponteiro(false);
    if (trocar_cena) trocar_cena(cena_da_cidade());
}

// Ends at the entrance, not in the city. The message is left as a pending notice before the scene
// changes, for it could not be read on a screen about to disappear.
void ArenaCaca::_sessao_encerrada(const std::string& mensagem) {
    if (_saindo) return;
    _saindo = true;
    if (definir_aviso_pendente) definir_aviso_pendente(mensagem);
    _capturar_ponteiro(false);
    if (arvore()) arvore()->mudar_cena(CENA_ENTRADA);
}

motor::Tarefa<void> ArenaCaca::_sair_do_jogo() {
    // Marked before waiting for the logout: if the session ends during the wait,
    // _sessao_encerrada() returns at once and does not replace this exit's notice or change the
    // scene twice.
    _saindo = true;
    motor::Fraco<ArenaCaca> eu(this);
    if (_api) (void)co_await _api->sair();
    if (!eu) co_return;
    if (definir_aviso_pendente) definir_aviso_pendente(AVISO_SAIDA);
    _capturar_ponteiro(false);
    if (arvore()) arvore()->mudar_cena(CENA_ENTRADA);
}

// Keeps the field in step with a new character. "turnos" is copied into the forest's
// opportunities, so the counter changes without a reload; the new day check waits until the arena
// and the outcome screen are out of the way.
void ArenaCaca::_personagem_atualizado(const Valor& p) {
    _vestir(p);
    if (sessao && p.contains("turnos")) {
        sessao->floresta["oportunidades"] = p["turnos"];
        _atualizar_area();
    }
    if (novo_dia && _api && _api->tem_recurso("novo_dia") && !_em_arena && !desfecho->aberto())
        iniciar(novo_dia->verificar(p));
}

void ArenaCaca::_atualizar_area() {
    if (!sessao || !hud) return;
    std::string d = formatar("Oportunidades: %lld", static_cast<long long>(sessao->oportunidades()));
    const std::string motivo = motor::ler_texto(sessao->floresta, "motivo");
    // The reason is added only when hunting is refused, as in "Oportunidades: 0 · " followed by
    // the server's text.
    if (!sessao->pode_explorar() && !motivo.empty()) d += " · " + motivo;
    hud->definir_area(regiao ? regiao->nome_arena : "", d, motor::ler_texto(sessao->floresta, "custo"));
}

// Blocks the player, clears the hint and frees the pointer. Each path that calls it must later
// reach _soltar_jogador(), change the scene or open a panel that does so on closing.
void ArenaCaca::_segurar() {
    if (jogador) jogador->bloqueado = true;
    if (hud) hud->mostrar_dica("");
    _capturar_ponteiro(false);
}

void ArenaCaca::_soltar_jogador() {
    if (jogador) jogador->bloqueado = false;
    // Unlocks movement in any case but takes the pointer back only when nothing is open, otherwise
    // the player would lose the cursor over a panel.
    if (!_painel_aberto()) _capturar_ponteiro(true);
    _dica();
}

// Single place where the capture changes. Taking the pointer removes the focus from HUD text, so
// that keys go to movement, and releasing it clears the selection left on a figure.
void ArenaCaca::_capturar_ponteiro(bool sim) {
    if (sim && hud) hud->soltar_texto();
    if (!sim && selecao) selecao->limpar();
    const bool mmo = jogador && jogador->camera_mmo();
    // The player is told that the world has control even in free cursor mode, while
    // _ponteiro_capturado stays false there. The two values can therefore differ and are not
    // interchangeable.
    if (jogador) jogador->definir_no_mundo(sim);
    // No modo de cursor livre o ponteiro fica sempre à vista.
    _ponteiro_capturado = sim && !mmo;
    // Without a screen the state above is still updated; just the real pointer is left alone.
    if (Tela::sem_tela_agora()) return;
    Tela::obter()->prender_ponteiro(_ponteiro_capturado);
}

void ArenaCaca::_vestir(const Valor& p) {
    if (!jogador || !p.is_object() || p.empty()) return;
    const Valor raca = p.value("raca", Valor());
    const std::string r = raca.is_object() ? motor::ler_texto(raca, "chave", "Human") : "Human";
    const std::string sexo = motor::ler_texto(p, "sexo", "masculino");
    const Valor ap = motor::ler_dic(p, "aparencia");
    // Race, sex and appearance joined as text, for example "Human|masculino|{}". An equal key
    // returns early, since character updates are frequent and most do not need the model rebuilt.
    const std::string chave = r + "|" + sexo + "|" + ap.dump();
    if (chave == _chave_aparencia) return;
    _chave_aparencia = chave;
    jogador->configurar_aparencia(r, sexo, motor::ler_inteiro(p, "id", 0), ap);
}

// Builds the object {raca, sexo, variante, aparencia} that the arena expects, with the same
// sources and defaults as _vestir(), so the fighter matches the player seen in the field.
Valor ArenaCaca::aparencia_luta() const {
    const Valor p = _api ? _api->personagem : Valor::object();
    const Valor raca = p.value("raca", Valor());
    Valor a = Valor::object();
    a["raca"] = raca.is_object() ? motor::ler_texto(raca, "chave", "Human") : "Human";
    a["sexo"] = motor::ler_texto(p, "sexo", "masculino");
    a["variante"] = motor::ler_inteiro(p, "id", 0);
    a["aparencia"] = motor::ler_dic(p, "aparencia");
    return a;
}

// Ignores height: a difference of (3, 5, 4) gives 5. Returns 0 if the player or the figure is
// missing, so callers test the figure first.
float ArenaCaca::_distancia_horizontal(const motor::No3D* npc) const {
    if (!jogador || !npc) return 0.0f;
    Vetor3 d = npc->posicao_global() - jogador->posicao_global();
    d.y = 0;
    return glm::length(d);
}

void ArenaCaca::clique_no_mundo(const motor::Vetor2& tela) {
    if (_painel_aberto() || _saindo || !selecao || !jogador) return;
    motor::No3D* npc = selecao->escolher(tela);
    if (!npc) return;
    const float dist = _distancia_horizontal(npc);
    // Too far away: the message shows the distance cut to whole metres, so 7.9 appears as 7. The
    // name comes from the figure's metadata, or from the lord's record if it has none.
    if (dist > ALCANCE_CONVERSA) {
        const std::string nome = npc->meta("s1_nome") ? motor::ler_texto(*npc->meta("s1_nome"))
                                                      : SenhorFloresta::de(chave_cidade).nome;
        char m[200];
        std::snprintf(m, sizeof m, "Chegue mais perto de %s para conversar (%d m).", nome.c_str(),
                      static_cast<int>(dist));
        if (hud) hud->mensagem(m, false);
        return;
    }
    conversar();
}

std::string ArenaCaca::nome_captura(const std::tm& q) {
    return nome_captura_em("arena-de-caca", q);
}

std::string ArenaCaca::capturar_tela() {
    // Any of the three functions may be empty; no image, an empty folder or a zeroed date is then
    // passed on, and an empty path coming back is treated as failure.
    const std::string caminho = gravar_captura(imagem_da_tela ? imagem_da_tela() : std::nullopt,
                                               pasta_dados ? pasta_dados() : std::string(),
                                               nome_captura(agora_local ? agora_local() : std::tm{}));
    // A falha mostra o mesmo texto da cidade: sem ele a tecla pareceria não fazer nada.
    if (hud) {
        if (caminho.empty())
            hud->mensagem("Não foi possível salvar a captura.", true);
        else
            hud->mensagem("Captura salva em " + caminho, false);
    }
    return caminho;
}

// Half the interface size, then half the screen size, then (640, 360), the centre of 1280 x 720,
// when neither is available. This is the aiming point while the pointer is captured.
motor::Vetor2 ArenaCaca::_centro_tela() const {
    if (const motor::Interface* ui = motor::Interface::da_arvore(arvore())) {
        const motor::Vetor2 t = ui->tamanho_tela();
        if (t.x > 0 && t.y > 0) return t * 0.5f;
    }
    if (Tela* t = Tela::obter()) return t->tamanho() * 0.5f;
    return motor::Vetor2(640, 360);
}

// Handles input in order of priority: the capture works even with panels open or in a fight, and
// the rest needs a free field. An event used here is marked as handled; the others are left for
// whoever comes next.
void ArenaCaca::_entrada_nao_tratada(motor::EventoEntrada& evento) {
    // As ações pelo mapa de entrada (teclas trocáveis); sem mapa, as teclas padrão.
    const auto* mapa = motor::Servicos::obter<motor::MapaEntrada>("MapaEntrada");
    auto* t = dynamic_cast<motor::EventoTecla*>(&evento);
    auto e_acao = [&](const char* acao, motor::Tecla padrao) {
        // If the map knows the action, its answer is final and the default key is not tried, so a
        // key the player has replaced stops working. The fallback accepts only the first press,
        // not the repeats of a held key.
        if (mapa && mapa->tem_acao(acao)) return mapa->evento_e_pressao(evento, acao);
        return t && t->pressionado && !t->eco && t->fisica == padrao;
    };
    if (e_acao("capturar_tela", motor::Tecla::F12)) {
        evento.tratado = true;
        capturar_tela();
        return;
    }
    if (_painel_aberto() || !jogador) return;
    const bool mmo = jogador->camera_mmo();
    // With no point nearby the key is not consumed and goes on through the tests below.
    if (e_acao("interagir", motor::Tecla::E) && !_perto.empty()) {
        evento.tratado = true;
        interagir(_perto);
        return;
    }
    if (e_acao("fechar_painel", motor::Tecla::ESC) && !mmo) {
        evento.tratado = true;
        _capturar_ponteiro(!_ponteiro_capturado);
        return;
    }
    auto* b = dynamic_cast<motor::EventoBotaoMouse*>(&evento);
    if (!b || !b->pressionado || b->botao != motor::BotaoMouse::ESQUERDO || mmo) return;
    if (hud && hud->alguma_janela_aberta()) return;
    evento.tratado = true;
    // With the pointer free, the first click only captures it. With the pointer captured, a click
    // acts on whatever is at the centre of the screen.
    if (_ponteiro_capturado)
        clique_no_mundo(_centro_tela());
    else
        _capturar_ponteiro(true);
}

void ArenaCaca::_preparar_toque() {
    if (!jogador) return;
    // Created once and kept, so repeating the preparation reuses the same object. The callbacks
    // are set before preparar(), so they are in place if it calls them.
    if (!_dona_toque) {
        _dona_toque = std::make_unique<DonaToque>();
        _dona_toque->caca = this;
    }
    _ponte_toque.definir_jogador(jogador);
    _toque.ao_tocar = [this](const motor::Vetor2& p) { clique_no_mundo(p); };
    _toque.ao_criar = [this] {
        if (hud) hud->minimizar_chat(true);
    };
    _toque.preparar(*this, &_ponte_toque, _dona_toque.get());
}

// Runs each frame because, with the pointer captured, the target changes as the camera turns even
// without a cursor event. With a panel open, out of the world or while turning, nothing stays
// selected.
void ArenaCaca::_seletor_no_quadro() {
    if (!selecao || !jogador) return;
    if (_painel_aberto() || !jogador->no_mundo() || jogador->girando()) {
        selecao->limpar();
    } else if (!jogador->camera_mmo() && _ponteiro_capturado) {
        const motor::Vetor2 c = _centro_tela();
        motor::No3D* npc = selecao->escolher(c);
        // With a free cursor the hover comes from cursor_no_mundo; the last branch just clears it
        // when the mouse is over an interface control.
        selecao->pairar(c, npc ? _distancia_horizontal(npc) : -1.0f);
    } else if (motor::Interface* ui = motor::Interface::da_arvore(arvore());
               ui && ui->ponteiro_sobre_controle(ui->posicao_mouse())) {
        selecao->limpar();
    }
}

void ArenaCaca::_processar(double delta) {
    _toque.mostrar(!_painel_aberto());
    _seletor_no_quadro();
    _relogio_hora += delta;
    // The hour is updated at intervals and not every frame. Touch controls and selector come
    // before this return because they must follow each frame.
    if (_relogio_hora < INTERVALO_HORA || !regiao) return;
    _relogio_hora = 0;
    // A fixed hour wins over the HUD. Otherwise the minutes become hours, so 810 gives 13.5;
    // negative minutes leave the region's hour as it is.
    if (hora_fixa >= 0) {
        regiao->definir_hora(hora_fixa);
    } else if (hud && hud->minutos_do_dia() >= 0) {
        regiao->definir_hora(hud->minutos_do_dia() / 60.0);
    }
}

}  // namespace ididu
