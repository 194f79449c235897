// Hud: montagem das regiões e do painel do mapa, serviços, contexto, mapa e rotas, registros do
// personagem e do reino, janelas, área livre e o passo de cada quadro.
#include "src/ui/hud.hpp"

#include "motor/dados/utf8.hpp"
#include "motor/entrada/evento.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/autoload/api.hpp"
#include "src/autoload/config.hpp"
#include "src/logica/cidades.hpp"
#include "src/servicos/chat_taverna.hpp"
#include "src/servicos/correio.hpp"
#include "src/servicos/dados_interface.hpp"
#include "src/ui/interface/barra_atalhos.hpp"
#include "src/ui/interface/chat.hpp"
#include "src/ui/interface/gerenciador_janelas.hpp"
#include "src/ui/interface/janelas/fabrica_janelas.hpp"
#include "src/ui/interface/janelas/janela_mapa.hpp"
#include "src/ui/interface/menu_icones.hpp"
#include "src/ui/interface/minimapa.hpp"
#include "src/ui/interface/quadro_personagem.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

#include <algorithm>
#include <utility>

namespace ididu {

using motor::ler_dic;
using motor::ler_inteiro;
using motor::ler_texto;

namespace {

using motor::Crescer;
using motor::Vetor2;

// Assembles the game's interface and keeps it in step with the services and the current scene.
// _pronto builds the root, the services, the fixed regions and the windows in that order, then
// connects the service signals to methods that refresh the widgets. definir_contexto brings in the
// scene, player and map source, which may change while the Hud lives. _processar drives the
// services and the clock each frame. The Hud owns the services while the widgets hold on to them,
// so the destructor has to take things down in the opposite order.
constexpr int SEPARACAO_MAPA = 3;
constexpr int PESO_AREA = 700;
constexpr int TAMANHO_AREA = 15;
constexpr int TAMANHO_LINHA = 13;

// Âncora num ponto da tela e deslocamento dele: a região nasce vazia ali e cresce até o mínimo.
void ancorar(motor::Controle* c, float ax, float ay, float dx, float dy) {
    // Both anchors sit on the same point and both offsets are equal, so the region starts with no
    // size and its minimum size makes it grow.
    c->definir_ancoras(ax, ay, ax, ay);
    c->definir_deslocamentos(dx, dy, dx, dy);
    // The growth points into the screen: at x 0 to the right, at 1 to the left, and in between to
    // both sides. The menu at (1, 1) therefore grows left and up from its corner.
    const Crescer h = ax >= 1 ? Crescer::INICIO : (ax > 0 ? Crescer::AMBOS : Crescer::FIM);
    const Crescer v = ay >= 1 ? Crescer::INICIO : Crescer::FIM;
    c->definir_crescer(h, v);
}

// Creates a centred, empty line with the common content width, so the texts set later fit the map
// panel.
motor::Rotulo* linha_mapa(motor::Controle* pai, const char* nome, const char* variacao, int tamanho) {
    auto* r = pai->adicionar_filho(U::texto("", variacao, Hud::LARGURA_CONTEUDO_MAPA));
    r->definir_nome(nome);
    r->sobrepor_tamanho_fonte("tamanho_fonte", tamanho);
    r->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    return r;
}

}  // namespace

Hud::Hud() : motor::CamadaCanvas("Hud", CAMADA) {}

// C++ destroys the members before the base class, so children left to the base would outlive
// dados, chat and correio. That is why they are released by hand here.
Hud::~Hud() {
    // As janelas e os widgets ligados aos serviços saem antes deles.
    _conexoes.clear();
    _conexoes_jogador.clear();
    // The window manager was built on the "Janelas" control, so it goes before the children that
    // include that control.
    janelas.reset();
    for (auto& filho : soltar_filhos()) filho.reset();
}

void Hud::_pronto() {
    // Entering the tree a second time must not build the regions and connect the signals again.
    if (_montado) return;
    _montado = true;
    definir_indice(CAMADA);
    _montar_raiz();
    // The Api may be absent. The services receive the pointer as it is, and the direct uses below
    // test it.
    _api = motor::Servicos::obter<Api>(Api::NOME_SERVICO);
    dados = std::make_unique<DadosInterface>(_api);
    chat = std::make_unique<ChatTaverna>(_api);
    correio = std::make_unique<Correio>(_api);
    // Saved keys are applied before the bar, the menu and the windows are created.
    if (auto* config = motor::Servicos::obter<Config>("Config"))
        Atalhos::aplicar_salvas(teclas_salvas_de(*config));

    quadro = raiz->criar_filho<Quadro>();
    ancorar(quadro, 0, 0, MARGEM, MARGEM);
    _montar_mapa();

    chat_ui = raiz->criar_filho<ChatUi>();
    ancorar(chat_ui, 0, 1, MARGEM, -MARGEM);
    // The widget gets a plain pointer; ownership of the chat service stays with the Hud.
    chat_ui->ligar(chat.get());

    barra = raiz->criar_filho<BarraAtalhos>();
    ancorar(barra, 0.5f, 1, 0, -MARGEM);
    // The bar is anchored at the middle of the screen, so whenever its width changes its offsets
    // must be worked out again.
    barra->redimensionado.conectar(this, [this] { _recentrar_barra(); });
    barra->acionado.conectar(this, [this](const SlotAtalho& s) { _disparar(s); });
    _recentrar_barra();

    menu = raiz->criar_filho<MenuIcones>();
    ancorar(menu, 1, 1, -MARGEM, -MARGEM);
    menu->escolhido.conectar(this, [this](const std::string& id) {
        // "sair" is the one menu entry that is not a window; the other ids go to the window
        // manager.
        if (id == "sair")
            pediu_saida.emitir();
        else
            alternar_janela(id);
    });

    _montar_avisos();
    _montar_janelas();

    // The connections are stored so that the destructor can cut them before the widgets they use
    // disappear.
    _conexoes.emplace_back(dados->reino_mudou.conectar(this, [this](const Valor& r) { _ao_reino(r); }));
    _conexoes.emplace_back(dados->ficha_mudou.conectar(this, [this](const Valor& f) {
        quadro->identidade(f);
        _barra_fora();
    }));
    _conexoes.emplace_back(dados->inventario_mudou.conectar(this, [this](const Valor&) { _barra_fora(); }));
    _conexoes.emplace_back(
        dados->aviso.conectar(this, [this](const std::string& t, bool erro) { mensagem(t, erro); }));
    if (_api) {
        _conexoes.emplace_back(
            _api->personagem_atualizado.conectar(this, [this](const Valor& p) { atualizar(p); }));
        _conexoes.emplace_back(_api->ocupado_mudou.conectar(this, [this](bool sim) { _ocupado(sim); }));
        // The character may have been loaded before this connection existed, and that signal will
        // not come again, so the current record is applied once by hand.
        if (_api->personagem.is_object() && !_api->personagem.empty()) atualizar(_api->personagem);
    }
}

void Hud::_montar_raiz() {
    raiz = criar_filho<motor::Controle>("Raiz");
    raiz->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    raiz->definir_tema(Tema::criar());
    // The root covers the whole screen; ignoring the mouse lets clicks on empty space pass through
    // to what lies behind.
    raiz->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
}

void Hud::_montar_mapa() {
    painel_mapa = raiz->criar_filho<motor::ConteinerPainel>("PainelMapa");
    painel_mapa->definir_variacao_tipo("PainelHud");
    painel_mapa->definir_tamanho_minimo(Vetor2(LARGURA_MAPA, 0));
    painel_mapa->definir_filtro_mouse(motor::FiltroMouse::PASSAR);
    ancorar(painel_mapa, 1, 0, -MARGEM, MARGEM);
    auto* coluna = painel_mapa->criar_filho<motor::CaixaVertical>("Coluna");
    coluna->definir_separacao(SEPARACAO_MAPA);
    coluna->definir_filtro_mouse(motor::FiltroMouse::PASSAR);

    nome_area = linha_mapa(coluna, "NomeArea", "", TAMANHO_AREA);
    // The title font is applied if the theme returns one; otherwise the label keeps its usual
    // font.
    if (auto f = Tema::fonte_titulo(PESO_AREA)) nome_area->sobrepor_fonte("fonte", f);
    nome_area->sobrepor_cor("cor_fonte", Tema::DOURADO_CLARO);
    // The default city's name stands in until a context, an area or a character record brings
    // another.
    nome_area->definir_texto(Cidades::nome(Cidades::PADRAO));

    minimapa = coluna->criar_filho<Minimapa>(false);
    minimapa->definir_tamanho_minimo(Vetor2(LARGURA_CONTEUDO_MAPA, 176));
    minimapa->entrada_gui.conectar(this, [this](motor::EventoEntrada& e) {
        auto* b = dynamic_cast<motor::EventoBotaoMouse*>(&e);
        // Goes through abrir_janela, so the arena and a blocked interface also stop this click.
        if (b && b->pressionado && b->botao == motor::BotaoMouse::ESQUERDO) abrir_janela("mapa");
    });

    linha_area = linha_mapa(coluna, "DetalheArea", "Mudo", TAMANHO_LINHA);
    linha_area->definir_filtro_mouse(motor::FiltroMouse::PASSAR);
    // This line and the two clock lines start hidden and take no room until there is something to
    // show.
    linha_area->esconder();
    relogio_hora = linha_mapa(coluna, "RelogioHora", "", TAMANHO_LINHA);
    relogio_hora->esconder();
    relogio_novo_dia = linha_mapa(coluna, "RelogioNovoDia", "Mudo", TAMANHO_LINHA);
    relogio_novo_dia->definir_dica("Tempo real até o próximo Novo Dia dd Ididu");
    relogio_novo_dia->definir_filtro_mouse(motor::FiltroMouse::PASSAR);
    relogio_novo_dia->esconder();
}

void Hud::_montar_janelas() {
    auto* camada = raiz->criar_filho<motor::Controle>("Janelas");
    camada->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    camada->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    janelas = std::make_unique<GerenciadorJanelas>(*camada);
    for (std::string_view id : JANELAS) {
        std::unique_ptr<Janela> j = criar_janela_hud(id);
        // An id for which the factory returns nothing is skipped, so a window can be missing
        // without stopping the others.
        if (!j) continue;
        // The links to the Hud are set before registrar, which takes ownership of the window and
        // leaves j empty.
        j->hud = this;
        // The free area is passed as a function, so a window gets the layout of the moment it asks
        // and not that of its creation.
        j->area_livre = [this] { return area_livre(); };
        janelas->registrar(std::move(j));
    }
    _conexoes.emplace_back(
        janelas->mudou.conectar(this, [this](bool aberta) { pediu_cursor.emitir(aberta); }));
}

void Hud::_recentrar_barra() {
    // Half the width goes to each side of the central anchor: a bar 600 wide gets offsets of -300
    // and 300.
    const float meia = barra->tamanho().x * 0.5f;
    barra->definir_deslocamento(motor::Lado::ESQUERDA, -meia);
    barra->definir_deslocamento(motor::Lado::DIREITA, meia);
}

// --- contexto, mapa e rotas ---

void Hud::definir_contexto(CenaDona* nova_cena, JogadorHud* novo_jogador, FonteMapa* nova_fonte) {
    cena = nova_cena;
    _jogador = AlcaJogador(novo_jogador);
    fonte_mapa = nova_fonte;
    if (minimapa) minimapa->definir_jogador(novo_jogador);
    // Signals are connected when the player is a different one. Repeating the call with the same
    // player keeps the existing connections, so messages are not doubled.
    if (novo_jogador && novo_jogador->preso_mudou() && novo_jogador != _jogador_seguido.obter()) {
        _jogador_seguido = AlcaJogador(novo_jogador);
        _conexoes_jogador.clear();
        _conexoes_jogador.emplace_back(
            novo_jogador->preso_mudou()->conectar(this, [this](bool sim) { _preso(sim); }));
        // This signal is optional; a player without it still has its "preso" state followed.
        if (auto* voltou = novo_jogador->voltou_a_passarela()) {
            _conexoes_jogador.emplace_back(voltou->conectar(
                this, [this](motor::Vetor3, motor::Vetor3) { mensagem("De volta à passarela."); }));
        }
    }
    DadosMapa d = dados_do_mapa();
    // The name is copied first because the next step moves d into the minimap.
    const std::string nome = d.nome_area;
    if (minimapa) minimapa->definir(std::move(d));
    // A name fixed by definir_area takes priority over the one from the map source.
    if (!nome.empty() && _area_fixa.empty() && nome_area) nome_area->definir_texto(nome);
}

void Hud::definir_area(const std::string& nome, const std::string& detalhe, const std::string& dica_detalhe) {
    if (nome_area) nome_area->definir_texto(nome);
    if (linha_area) {
        linha_area->definir_texto(detalhe);
        linha_area->definir_dica(dica_detalhe);
        // An empty detail hides the line instead of leaving a blank row in the panel.
        linha_area->definir_visivel(!detalhe.empty());
    }
    // From here on this name blocks those from the map source and the character's city. Passing an
    // empty name lifts the block.
    _area_fixa = nome;
}

DadosMapa Hud::dados_do_mapa() const {
    if (fonte_mapa) {
        // Map data supplied by the source wins when it is present and not empty; otherwise the map
        // is put together from points below.
        if (auto d = fonte_mapa->dados_mapa(); d && !d->vazio()) return *d;
    }
    // The fixed name comes first, then whatever the label shows, and an empty text if there is no
    // label yet.
    const std::string nome = !_area_fixa.empty() ? _area_fixa : (nome_area ? nome_area->texto() : "");
    std::vector<std::string> breves;
    // This tests the beginning of the name, so an area name with more words after the city still
    // gets the list of places to come.
    if (nome.rfind("Vovededuv", 0) == 0)
        breves.assign(Minimapa::EM_BREVE_VOVEDEDUV.begin(), Minimapa::EM_BREVE_VOVEDEDUV.end());
    return Minimapa::de_pontos(fonte_mapa, nome, breves);
}

std::string Hud::nome_do_lugar(const std::string& id) const {
    // Binding the loop to the lugares member keeps the temporary DadosMapa alive until the loop
    // ends. The name is returned as a copy, so it does not depend on that temporary.
    for (const LugarMapa& l : dados_do_mapa().lugares) {
        if (l.id == id) return l.nome.empty() ? id : l.nome;
    }
    // An unknown id is returned as it came, so callers have something to show.
    return id;
}

void Hud::marcar_caminho(const std::string& id) {
    // The scene decides whether paths exist here. If it offers none, the player gets an error
    // message and the current route stays as it was.
    if (cena && cena->oferece_caminho()) {
        cena->marcar_caminho(id);
        return;
    }
    mensagem("Nesta área não há caminho a marcar.", true);
}

void Hud::limpar_caminho() {
    if (cena && cena->oferece_caminho()) {
        cena->limpar_caminho();
        return;
    }
    // With no scene to do it, the route is cleared directly, which also refreshes the minimap and
    // the map window.
    definir_rota({});
}

void Hud::definir_rota(std::vector<motor::Vetor2> pontos, const std::string& destino) {
    rota = std::move(pontos);
    // A line needs two points. With none or one the destination is dropped, so no name is shown
    // for a route that cannot be drawn.
    rota_destino = rota.size() >= 2 ? destino : "";
    if (minimapa) minimapa->definir_rota(rota, rota_destino);
    if (janelas) {
        // The cast gives null if the map window is not registered or is of another type, and the
        // refresh is skipped.
        if (auto* j = dynamic_cast<JanelaMapa*>(janelas->janela("mapa"))) j->atualizar_rota();
    }
}

// --- registros ---

void Hud::atualizar(const Valor& p) {
    // Empty records are ignored, so the last valid data remains on screen; the quadro test covers
    // calls made before assembly.
    if (!p.is_object() || p.empty() || !quadro) return;
    quadro->atualizar(p);
    _pendencias(p);
    const Valor* cidade = motor::membro(p, "cidade");
    // The character's city names the area when no name was fixed by definir_area.
    if (_area_fixa.empty() && cidade && cidade->is_object()) {
        const std::string nome = ler_texto(*cidade, "nome");
        if (!nome.empty()) {
            nome_area->definir_texto(nome);
            const std::string chave = ler_texto(*cidade, "chave");
            // The city's motto fills the line if it is blank, so a detail already there is not
            // replaced.
            if (Cidades::conhecida(chave) && linha_area->texto().empty()) {
                linha_area->definir_texto(motor::minusculas(Cidades::lema(chave)));
                linha_area->mostrar();
            }
        }
    }
}

void Hud::_ao_reino(const Valor& reino) {
    // Sem `correio` (ou um que não é registro) o menu fica sem contagem.
    const Valor* c = motor::membro(reino, "correio");
    if (menu) menu->mensagens_novas(c && c->is_object() ? ler_inteiro(*c, "nao_lidas", 0) : 0);
    _relogio();
    for (std::string_view id : {std::string_view("banco"), std::string_view("eras")}) {
        // These two windows are redrawn while open, so a closed one costs nothing when the realm
        // changes.
        if (janelas && janelas->aberta(id)) janelas->janela(id)->desenhar(reino);
    }
}

void Hud::_barra_fora() {
    // Changes to the character sheet or inventory during a fight must not replace the arena's
    // slots with the outside ones.
    if (em_arena || !barra || !dados) return;
    barra->definir(Atalhos::slots_fora(dados->ficha, dados->inventario), false);
}

void Hud::_relogio() {
    // One test covers both labels, since _montar_mapa creates them together.
    if (!relogio_hora || !dados) return;
    const bool conhecido = dados->relogio.conhecido();
    // Until the service knows the time, both lines stay hidden instead of showing a made-up hour.
    relogio_hora->definir_visivel(conhecido);
    relogio_novo_dia->definir_visivel(conhecido);
    if (!conhecido) return;
    relogio_hora->definir_texto(dados->relogio.periodo() + " · " + dados->relogio.hora_jogo() + " (no jogo)");
    relogio_novo_dia->definir_texto("Novo Dia em " + dados->relogio.texto_novo_dia());
}

void Hud::teclas_mudaram() {
    if (barra) barra->atualizar_teclas();
    if (menu) menu->atualizar_teclas();
    if (janelas) {
        // Windows are updated whether open or closed, so their key labels are right the next time
        // they open.
        for (Janela* j : janelas->janelas()) j->atualizar_tecla();
    }
}

// --- janelas ---

void Hud::alternar_janela(std::string_view id) {
    // Menu, bar and keyboard requests that come through here are refused in the arena and while
    // the interface is blocked.
    if (em_arena || interface_bloqueada() || !janelas) return;
    janelas->alternar(id);
}

void Hud::abrir_janela(std::string_view id) {
    if (em_arena || interface_bloqueada() || !janelas) return;
    janelas->abrir(id);
}

void Hud::abrir_no_site(std::string_view caminho) {
    if (_api) _api->abrir_site(caminho);
}

motor::Retangulo Hud::area_livre() const {
    const Vetor2 tela = raiz ? raiz->tamanho_tela() : Vetor2(1280, 720);
    // The left limit is the wider of character panel and chat; the right one is whichever of map
    // and menu begins first.
    float x0 = std::max(quadro->rect_global().fim().x, chat_ui->rect_global().fim().x) + MARGEM;
    float x1 = std::min(painel_mapa->rect_global().posicao.x, menu->rect_global().posicao.x) - MARGEM;
    const float y1 = barra->rect_global().posicao.y - MARGEM;
    // On narrow screens the middle gets too small, and the windows may then cover the side pieces.
    // With a margin of 10 and sides at 400 and 700, 280 remain, so the area runs from 10 to the
    // screen width less 10.
    if (x1 - x0 < 320) {
        x0 = MARGEM;
        x1 = tela.x - MARGEM;
    }
    // The height ends above the bar but is at least 200, even if that means overlapping it on a
    // very low screen.
    return motor::Retangulo(x0, MARGEM, x1 - x0, std::max(200.0f, y1 - MARGEM));
}

Hud::PecasFixas Hud::pecas_fixas() const {
    return {quadro->rect_global(), painel_mapa->rect_global(), chat_ui->rect_global(), barra->rect_global(),
            menu->rect_global()};
}

// --- passo ---

void Hud::_processar(double delta) {
    if (!_montado) return;
    if (_api && _api->logado() && !_carga_iniciada && !_api->recursos.empty()) {
        // The flag is raised before the load starts, so the next frame does not start a second one
        // while the first is still running.
        _carga_iniciada = true;
        iniciar(dados->carregar_inicial());
    }
    // The service is ticked on every frame, but its second argument stays false until the initial
    // load has begun and during the arena.
    dados->tick(delta, _carga_iniciada && !em_arena);
    // The chat also requires its panel to be visible for consultation before that argument is
    // true.
    chat->tick(delta, _carga_iniciada && !em_arena && chat_ui->visivel_para_consulta());
    _acumulado_relogio += delta;
    if (_acumulado_relogio >= INTERVALO_RELOGIO) {
        // The count goes back to zero and the excess is dropped; the texts are read from the
        // service, so the clock itself does not drift.
        _acumulado_relogio = 0;
        _relogio();
    }
    // A negative start means that no wait is being counted. The notice appears after
    // ESPERA_OCUPADO has passed, so short requests do not make it flash.
    if (_inicio_ocupado >= 0 && arvore() && arvore()->tempo() - _inicio_ocupado > ESPERA_OCUPADO)
        ocupado->mostrar();
    _segurar_digitacao();
    _desempenho_passo();
}

}  // namespace ididu
