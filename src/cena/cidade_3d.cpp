// Cidade3D: partida na ordem fixa, o quadro (seletor e relógios), a entrada que a interface não tratou,
// o ponteiro preso, o bloqueio da interface, o seguimento da ficha e os quatro caminhos de saída.
#include "src/cena/cidade_3d.hpp"

#include "motor/dados/pastas.hpp"
#include "motor/entrada/evento.hpp"
#include "motor/fisica/area.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/ui/interface.hpp"
#include "src/autoload/api.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/captura_tela.hpp"
#include "src/cena/componentes/ciclo_dia.hpp"
#include "src/cena/componentes/controle_combate.hpp"
#include "src/cena/componentes/treino_cidade.hpp"
#include "src/cena/construtor_cidade.hpp"
#include "src/cena/figura.hpp"
#include "src/cena/hud_do_jogo.hpp"
#include "src/cena/jogador.hpp"
#include "src/cena/npc_clicavel.hpp"
#include "src/cena/outros_jogadores.hpp"
#include "src/cena/qualidade_grafica.hpp"
#include "src/cena/tela.hpp"
#include "src/logica/atalhos.hpp"
#include "src/logica/cidades.hpp"
#include "src/logica/orcamento.hpp"
#include "src/logica/pendencias.hpp"
#include "src/servicos/novo_dia.hpp"
#include "src/ui/dialogo_npc.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/novo_dia.hpp"
#include "src/ui/painel.hpp"
#include "src/ui/painel_lugar.hpp"

#include <cctype>
#include <cstdio>

namespace ididu {

// Static because they carry a value from one scene to the next: whoever changes the scene fills
// them in, and _pronto uses them up and clears them.
std::string Cidade3D::chegar_em;
std::string Cidade3D::boas_vindas;
// These two hooks start empty, so each call tests them first.
std::function<void(const std::string&)> Cidade3D::gravar_aviso_pendente;
std::function<void(bool)> Cidade3D::definir_soltar_ao_chegar;
std::function<bool(Cidade3D&, Api&, Jogador&, const std::string&)> Cidade3D::ligar_presenca =
    [](Cidade3D& cena, Api& api, Jogador& quem, const std::string& chave) {
        return OutrosJogadores::ligar(cena, &api, &quem, chave) != nullptr;
    };

namespace {

// Pedido sem espera: a resposta chega pelos sinais do Api.
motor::Tarefa<void> largar(motor::Tarefa<Envelope> t) {
    // The Envelope is discarded here. The task is a by-value parameter, so the coroutine frame
    // keeps it alive until the request ends.
    co_await std::move(t);
}

std::string minusculas(std::string t) {
    // tolower is undefined for negative values, hence the unsigned char. It works byte by byte, so
    // in the default C locale the bytes of accented UTF-8 letters stay as they are.
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

}  // namespace

Cidade3D::Cidade3D(std::string chave, std::string prefixo)
    : motor::No3D("Cidade3D"), chave_cidade(std::move(chave)), prefixo_captura(std::move(prefixo)) {
    // The default hooks are set in the constructor so that they can be replaced before the scene
    // enters the tree.
    trocar_cena = [this](const std::string& caminho) {
        if (arvore()) arvore()->mudar_cena(caminho);
    };
    agora_local = agora_local_do_sistema;
    pasta_dados = pasta_dados_do_jogo;
    imagem_da_tela = imagem_da_tela_atual;
}

Cidade3D::~Cidade3D() = default;

Api* Cidade3D::_api() const {
    // Looked up on every call and possibly null, so callers test the result, and look again after
    // a co_await.
    return motor::Servicos::obter<Api>(Api::NOME_SERVICO);
}

bool Cidade3D::_sessao() const {
    const Api* a = _api();
    return a && a->logado();
}

Config* Cidade3D::_config() const {
    return motor::Servicos::obter<Config>("Config");
}

bool Cidade3D::_sem_tela() const {
    return Tela::sem_tela_agora();
}

motor::Camera3D* Cidade3D::camera_ativa() const {
    if (!dentro_da_arvore() || !_jogador || !_jogador->camera) return nullptr;
    return _jogador->camera;
}

bool Cidade3D::_ligar_presenca() {
    Api* api = _api();
    if (!api || !ligar_presenca) return false;
    // The result is kept so that the presenca_mudou handler stops trying once the connection
    // exists.
    _presenca_ligada = ligar_presenca(*this, *api, *_jogador, chave_cidade);
    return _presenca_ligada;
}

void Cidade3D::_obter_ficha() {
    if (Api* a = _api()) iniciar(largar(a->obter("/personagem")));
}

void Cidade3D::_pronto() {
    _cidade = dynamic_cast<ConstrutorCidade*>(obter_no("Cidade"));
    _jogador = dynamic_cast<Jogador*>(obter_no("Jogador"));
    _hud = dynamic_cast<HudCidade*>(obter_no("Hud"));
    _hud_combate = dynamic_cast<HudCombate*>(obter_no("Hud"));
    // O HUD do jogo entra pela ponte que o faz HudCidade e HudCombate.
    if (auto* h = dynamic_cast<Hud*>(obter_no("Hud")); h && !_hud) {
        // The bridge belongs to this scene, and _hud and _hud_combate are two views of the same
        // object. It is made only when the node is not itself a HudCidade.
        _hud_do_jogo = std::make_unique<HudDoJogo>(h);
        _hud = _hud_do_jogo.get();
        _hud_combate = _hud_do_jogo.get();
    }
    _painel = dynamic_cast<PainelServico*>(obter_no("Painel"));
    // Past this test the four pointers are used without further checks in the rest of the start.
    if (!_cidade || !_jogador || !_hud || !_painel) {
        motor::avisar("Cidade3D: faltam os filhos fixos Cidade, Jogador, Hud e Painel");
        return;
    }
    // 1-4: água, ponto de partida ou de chegada, câmera longe.
    if (AguaJogador* agua = _cidade->agua()) _jogador->agua = agua;
    _jogador->definir_posicao(_cidade->inicio());
    _jogador->olhar_para(0.0f);
    // An arrival point replaces the city's start only if this city has it. The 0.1 added to the
    // height places the player slightly above the point, and the heading of PI is opposite to the
    // 0 used at the normal start.
    if (!chegar_em.empty() && _cidade->pontos.contains(chegar_em)) {
        const motor::Vetor3 p =
            ConstrutorCidade::ler_ponto3(_cidade->pontos[chegar_em].value("posicao", Valor()));
        _jogador->definir_posicao(p + motor::Vetor3(0, 0.1f, 0));
        _jogador->olhar_para(motor::PI);
    }
    // Cleared even when the point was not found, so an old destination cannot apply to a later
    // city.
    chegar_em.clear();
    // Comes after both possible placements, when position and heading are final.
    _jogador->assentar_pivo();
    if (_jogador->camera) _jogador->camera->longe = CAMERA_LONGE;
    _jogador->ponteiro_preso = [this] { return _mouse_capturado; };

    // 5-7: gente, treino, cartão do lugar.
    _colocar_gente();
    _preparar_treino();
    painel_lugar = criar_filho<PainelLugar>();
    painel_lugar->fechado.conectar(this, [this] { _painel_fechado(); });
    painel_lugar->escolheu.conectar(this, [this](const std::string& a) { _lugar_escolheu(a); });

    // 8: só os gatilhos de que o construtor é ancestral.
    for (motor::No* n : _cidade->nos_no_grupo_abaixo(ConstrutorCidade::GRUPO_PONTO)) {
        auto* area = dynamic_cast<motor::Area*>(n);
        if (!area || !area->meta("servico")) continue;
        // Each handler keeps its own copy of the service key, because the loop variable is gone
        // when a body enters or leaves.
        const std::string servico = motor::ler_texto(*area->meta("servico"));
        area->corpo_entrou.conectar(this, [this, servico](motor::No* c) { _entrou(c, servico); });
        area->corpo_saiu.conectar(this, [this, servico](motor::No* c) { _saiu(c, servico); });
    }

    // 9-10: painel, HUD.
    _painel->fechado.conectar(this, [this] { _painel_fechado(); });
    _painel->acao_concluida.conectar(
        this, [this](const std::string& s, bool ok, const std::string& m) { _acao_concluida(s, ok, m); });
    _hud->pediu_saida.conectar(this, [this] { iniciar(_sair()); });
    _hud->definir_contexto(this, _jogador, _cidade);
    _hud->pediu_cursor.conectar(this, [this](bool livre) { _pediu_cursor(livre); });

    // 11: qualidade gráfica (mede sozinha só com tela de verdade).
    qualidade = criar_filho<QualidadeGrafica>();
    qualidade->medir_automatico = !_sem_tela();
    qualidade->medicao_concluida.conectar(this, [this](const Valor& r) {
        const std::string preset = motor::ler_texto(r, "preset");
        _hud->mensagem("Gráficos: " + Orcamento::rotulo(preset) + ", escolhido pelo desempenho medido (" +
                       motor::ler_texto(r, "motivo") + "). Troque nas Opções (O).");
    });
    CicloDia* ciclo = _cidade->ciclo;
    // The camera goes as a function, so it is asked for at the time of use and may be null. A city
    // without a day cycle passes null for the environment, sun and sky.
    qualidade->configurar(
        this, [this] { return camera_ativa(); }, ciclo ? ciclo->ambiente() : nullptr,
        ciclo ? ciclo->sol() : nullptr, ciclo ? ciclo->ceu() : nullptr);

    // 12: diálogo e seletor.
    _preparar_dialogos();

    // 13: toque.
    _preparar_toque();

    // 14: a linha da área.
    const std::string lema(Cidades::lema(chave_cidade));
    _hud->definir_area(Cidades::nome(chave_cidade), chave_cidade == "vovededuv" ? minusculas(lema) : lema);

    // 15-16: com sessão segue a ficha; sem ela, só vista.
    Api* api = _api();
    if (api && api->logado()) {
        // The signals are connected before _obter_ficha sends its request, so the reply finds its
        // listeners. The sheet the Api already holds is applied directly below, without waiting
        // for that reply.
        api->sessao_encerrada.conectar(this, [this](const std::string& m) { _sessao_encerrada(m); });
        api->personagem_atualizado.conectar(this, [this](const Valor& p) { _seguir_aparencia(p); });
        api->personagem_atualizado.conectar(this, [this](const Valor& p) { _conferir_cidade(p); });
        _seguir_aparencia(api->personagem);
        _capturar_mouse(true);
        iniciar(_preparar_parte1());
        // If presence cannot be connected now, each presenca_mudou tries again until one attempt
        // succeeds or the scene starts to leave.
        if (!_ligar_presenca())
            api->presenca_mudou.conectar(this, [this](const Valor&) {
                if (!_presenca_ligada && !_saindo) _ligar_presenca();
            });
        _obter_ficha();
        if (!boas_vindas.empty()) {
            _hud->mensagem(boas_vindas);
            boas_vindas.clear();
        }
    } else {
        _hud->mensagem(MODO_VISUALIZACAO);
    }
}

// --- quadro ---

motor::Vetor2 Cidade3D::_centro_tela() const {
    // The interface size comes first, then the Tela, then the middle of a 1280x720 screen. A size
    // of zero is refused, since it would put the aim in the corner.
    if (const motor::Interface* ui = motor::Interface::da_arvore(arvore())) {
        const motor::Vetor2 t = ui->tamanho_tela();
        if (t.x > 0 && t.y > 0) return t * 0.5f;
    }
    if (Tela* t = Tela::obter()) return t->tamanho() * 0.5f;
    return motor::Vetor2(640, 360);
}

void Cidade3D::_processar(double delta) {
    if (!_cidade || !_jogador) return;
    _toque.mostrar(!interface_bloqueada());
    if (selecao) {
        // Three cases: with a panel open, the player out of the world or the camera turning,
        // nothing is highlighted; with the pointer held, the aim is the screen centre, and -1
        // stands for no NPC; with a free pointer, only a control under it clears the highlight.
        if (interface_bloqueada() || !_jogador->no_mundo() || _jogador->girando()) {
            selecao->limpar();
        } else if (!_jogador->camera_mmo() && _mouse_capturado) {
            const motor::Vetor2 c = _centro_tela();
            motor::No3D* npc = selecao->escolher(c);
            selecao->pairar(c, npc ? _distancia_horizontal(npc) : -1.0f);
        } else if (motor::Interface* ui = motor::Interface::da_arvore(arvore());
                   ui && ui->ponteiro_sobre_controle(ui->posicao_mouse())) {
            selecao->limpar();
        }
    }
    // Each clock adds up frame time and returns to zero when it fires, so a long frame causes one
    // run and not several. _cuidar_gente receives the whole time accumulated, which may exceed
    // INTERVALO_NPC.
    _relogio_npc += delta;
    if (_relogio_npc >= INTERVALO_NPC) {
        _cuidar_gente(_relogio_npc);
        _relogio_npc = 0.0;
    }
    _relogio_rota += delta;
    if (_relogio_rota >= INTERVALO_ROTA) {
        _relogio_rota = 0.0;
        seguir_rota();
    }
    _relogio_hora += delta;
    if (_relogio_hora >= INTERVALO_HORA) {
        _relogio_hora = 0.0;
        acertar_hora();
    }
    // A releitura pausa (sem zerar) só enquanto o painel de atendimento está aberto.
    if (!_sessao() || _painel->aberto()) return;
    _relogio_ficha += delta;
    if (_relogio_ficha >= INTERVALO_FICHA) {
        _relogio_ficha = 0.0;
        _obter_ficha();
    }
}

void Cidade3D::_entrada_nao_tratada(motor::EventoEntrada& evento) {
    if (!_jogador) return;
    // Tested before the panels, so a capture also works while one of them is open.
    if (Atalhos::evento_eh(evento, "capturar_tela")) {
        evento.tratado = true;
        capturar_tela();
        return;
    }
    if (_painel->aberto() || painel_lugar->aberto() || (treino && treino->aberto()) ||
        (dialogo && dialogo->aberto()))
        return;
    if (Atalhos::evento_eh(evento, "interagir") && !_perto.empty()) {
        evento.tratado = true;
        conversar(_perto);
        return;
    }
    const bool mmo = _jogador->camera_mmo();
    // Outside the MMO camera this key switches between held and free pointer. In the MMO camera
    // the event is left untreated here.
    if (Atalhos::evento_eh(evento, "fechar_painel") && !mmo) {
        evento.tratado = true;
        _capturar_mouse(!_mouse_capturado);
        return;
    }
    auto* b = dynamic_cast<motor::EventoBotaoMouse*>(&evento);
    if (!b || !b->pressionado || b->botao != motor::BotaoMouse::ESQUERDO || mmo) return;
    // With a free pointer, the first click only takes the pointer back and does not reach the
    // world; the next one acts at the screen centre. If a HUD window is open, the click is left
    // alone.
    if (!_mouse_capturado) {
        if (_hud->alguma_janela_aberta()) return;
        evento.tratado = true;
        _capturar_mouse(true);
        return;
    }
    evento.tratado = true;
    clicar_no_mundo(_centro_tela());
}

void Cidade3D::_capturar_mouse(bool sim) {
    if (!_jogador) return;
    if (sim) _hud->soltar_texto();
    // Being in the world and holding the pointer are separate states: with the MMO camera, sim =
    // true puts the player in the world while _mouse_capturado stays false.
    _jogador->definir_no_mundo(sim);
    if (!sim && selecao) selecao->limpar();
    const bool mmo = _jogador->camera_mmo();
    _mouse_capturado = sim && !mmo;
    // The state above is updated even without a screen; only the real pointer is skipped, because
    // Tela::obter() is used below without a null test.
    if (_sem_tela()) return;
    Tela::obter()->prender_ponteiro(_mouse_capturado);
}

void Cidade3D::_preparar_toque() {
    // A tap goes through the same path as a click, but with the touched point instead of the
    // screen centre.
    _toque.ao_tocar = [this](const motor::Vetor2& p) { clicar_no_mundo(p); };
    _toque.ao_criar = [this] { _hud->minimizar_chat(true); };
    _toque.preparar(*this, _jogador, this, true);
}

void Cidade3D::_pediu_cursor(bool livre) {
    // While a panel blocks the interface, the HUD cannot take the pointer back from it.
    if (interface_bloqueada() || _jogador->camera_mmo()) return;
    _capturar_mouse(!livre);
}

bool Cidade3D::interface_bloqueada() const {
    // Each pointer is tested because these panels are created at different moments of the start,
    // and the Novo Dia one only exists with a session.
    return (_painel && _painel->aberto()) || (painel_lugar && painel_lugar->aberto()) ||
           (_painel_novo_dia && _painel_novo_dia->aberto()) || (treino && treino->aberto()) ||
           (dialogo && dialogo->aberto());
}

std::string Cidade3D::motivo_bloqueio() const {
    // An empty text means the shortcut bar may be used, so this is not the mirror of
    // interface_bloqueada(): a training fight in progress and an open dialogue both block the
    // interface and still give no reason here. The fight must come first, because the training
    // screen is open during it and would give its own message below.
    if (treino && treino->controle && treino->controle->em_luta) return "";
    if (dialogo && dialogo->aberto()) return "";
    if (_painel && _painel->aberto()) {
        const std::string t = _painel->titulo.empty() ? "atendimento" : _painel->titulo;
        return "Feche o painel de " + t + " (Esc) para usar a barra de atalhos.";
    }
    if (painel_lugar && painel_lugar->aberto())
        return "Feche o painel do lugar (Esc) para usar a barra de atalhos.";
    if (_painel_novo_dia && _painel_novo_dia->aberto())
        return "Feche o painel do Novo Dia para usar a barra de atalhos.";
    if (treino && treino->aberto()) return "Feche a tela do Treinamento (Esc) para usar a barra de atalhos.";
    return "";
}

// --- seguimento da ficha ---

void Cidade3D::_seguir_aparencia(const Valor& p) {
    if (!p.is_object() || p.empty() || !_jogador) return;
    const Valor v = _visual_personagem(p);
    // The three parts form a comparison key, such as Human|masculino|{}. The sheet is read again
    // at intervals, and an equal key avoids rebuilding the figure each time. variante is not part
    // of the key, so a change in it alone rebuilds nothing.
    const std::string texto = motor::ler_texto(v, "raca") + "|" + motor::ler_texto(v, "sexo") + "|" +
                              motor::para_json(v.value("aparencia", Valor::object()));
    const Valor* antes = _jogador->meta("aparencia");
    if (antes && motor::ler_texto(*antes) == texto) return;
    _jogador->definir_meta("aparencia", texto);
    _jogador->configurar_aparencia(motor::ler_texto(v, "raca"), motor::ler_texto(v, "sexo"),
                                   motor::ler_inteiro(v, "variante"), v.value("aparencia", Valor::object()));
}

Valor Cidade3D::_visual_personagem(const Valor& p) const {
    Valor v = Valor::object();
    std::string raca = motor::ler_texto(motor::ler_dic(p, "raca"), "chave");
    // A sheet without a race still gives a drawable figure: Human, masculino and variant 0 are the
    // defaults.
    v["raca"] = raca.empty() ? "Human" : raca;
    v["sexo"] = motor::ler_texto(p, "sexo", "masculino");
    v["variante"] = motor::ler_inteiro(p, "id", 0);
    v["aparencia"] = motor::ler_dic(p, "aparencia");
    return v;
}

void Cidade3D::_conferir_cidade(const Valor& p) {
    if (_saindo || !p.is_object() || p.empty()) return;
    const std::string chave = Cidades::chave_de(p);
    // A missing key, this same city or a key the game does not know keeps the player here.
    if (chave.empty() || chave == chave_cidade || !Cidades::conhecida(chave)) return;
    // Set before the change of scene, so that another sheet arriving meanwhile does not start a
    // second exit.
    _saindo = true;
    char b[160];
    // snprintf cuts a name too long for the buffer instead of writing past it.
    std::snprintf(b, sizeof b, "Seu personagem está em %s: indo para lá.", Cidades::nome(chave).c_str());
    _hud->mensagem(b);
    _capturar_mouse(false);
    if (arvore()) arvore()->mudar_cena(Cidades::cena(chave));
}

motor::Tarefa<void> Cidade3D::_preparar_parte1() {
    Api* api = _api();
    if (!api) co_return;
    _novo_dia = std::make_unique<NovoDia>(*api);
    _painel_novo_dia = criar_filho<SobreposicaoNovoDia>();
    _novo_dia->painel.conectar(this, [this](const Valor& dados) {
        // The player stays blocked for as long as the panel is open; the fechado handler below
        // undoes both steps.
        _jogador->bloqueado = true;
        _capturar_mouse(false);
        _painel_novo_dia->mostrar(dados);
    });
    _painel_novo_dia->fechado.conectar(this, [this] {
        _jogador->bloqueado = false;
        _capturar_mouse(true);
    });
    // Connected before the wait below, so sheets that arrive while the resources load are also
    // examined.
    api->personagem_atualizado.conectar(this, [this](const Valor& p) { _pendencias_parte1(p); });
    if (!api->recursos.empty()) co_return;
    // The scene may be destroyed while the resource list loads. The weak reference is tested
    // before any member is touched again.
    motor::Fraco<Cidade3D> eu(this);
    co_await api->carregar_meta();
    if (!eu.obter()) co_return;
    // Updates received before the list was loaded may have found no resource enabled, so the sheet
    // already held is examined once more.
    if (Api* a = _api()) _pendencias_parte1(a->personagem);
}

void Cidade3D::_pendencias_parte1(const Valor& p) {
    Api* api = _api();
    if (_saindo || !api) return;
    if (api->tem_recurso("novo_dia") && _novo_dia) iniciar(_novo_dia->verificar(p));
    // A pending new day comes before any fight: both branches below wait for a later sheet in
    // which it is no longer pending.
    const bool novo_dia = Pendencias::novo_dia(p);
    if (api->tem_recurso("treino") && treino && Pendencias::batalha_treino(p) && !novo_dia &&
        !treino->aberto()) {
        treino->definir_aparencia(_visual_personagem(p));
        // Training is resumed inside the city, and the return keeps a forest battle on the same
        // sheet from changing the scene in the same pass.
        iniciar(treino->retomar());
        return;
    }
    if (api->tem_recurso("floresta") && Pendencias::batalha_floresta(p) && !novo_dia) {
        _hud->mensagem("Há um confronto em andamento na caça: voltando à arena.");
        _saindo = true;
        trocar_cena(CENA_ARENA_CACA);
    }
}

// --- saídas ---

void Cidade3D::_guardar_aviso(const std::string& texto) {
    if (gravar_aviso_pendente)
        gravar_aviso_pendente(texto);
    else
        motor::avisar("Cidade3D: aviso pendente sem destino: " + texto);
}

void Cidade3D::_sessao_encerrada(const std::string& mensagem) {
    // _sair() sets _saindo before calling the Api, so a session-ended signal raised during a
    // voluntary exit stops here and does not replace its notice.
    if (_saindo) return;
    _saindo = true;
    _guardar_aviso(mensagem);
    _capturar_mouse(false);
    if (arvore()) arvore()->mudar_cena(CENA_LOGIN);
}

motor::Tarefa<void> Cidade3D::_sair() {
    _saindo = true;
    // The scene may disappear while the server answers, so nothing of this object is used after
    // the wait unless the weak reference still holds.
    motor::Fraco<Cidade3D> eu(this);
    if (Api* api = _api(); api && api->logado()) co_await api->sair();
    if (!eu.obter()) co_return;
    // The notice is handed over before the change of scene, because it is meant for the screen
    // that follows.
    _guardar_aviso(AVISO_SAIDA);
    _capturar_mouse(false);
    if (arvore()) arvore()->mudar_cena(CENA_LOGIN);
}

void Cidade3D::_cacar() {
    Api* api = _api();
    if (!api || !api->logado() || !api->tem_recurso("floresta")) {
        _hud->mensagem("A arena de caça ainda não está disponível neste servidor. Cace pelo site.", true);
        // The refusal keeps the player in the city, so the dialogue has to leave its busy state to
        // accept another choice.
        if (dialogo && dialogo->aberto()) dialogo->ocupado(false);
        return;
    }
    _saindo = true;
    // The flag goes out before the change of scene, while this scene still exists. The change
    // itself uses the trocar_cena hook, which can be replaced.
    if (definir_soltar_ao_chegar) definir_soltar_ao_chegar(true);
    trocar_cena(CENA_ARENA_CACA);
}

}  // namespace ididu
