// JanelaOpcoes: montagem das seções, leitura do Config a cada abertura, estado dos gráficos e a
// captura de teclas no estágio inicial da entrada.
#include "src/ui/interface/janelas/janela_opcoes.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/botao_opcoes.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/autoload/config.hpp"
#include "src/logica/orcamento.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/ui_comum.hpp"

#include <cmath>
#include <cstdio>
#include <string>

namespace ididu {

using motor::Valor;
using motor::Vetor2;

namespace {

constexpr float LARGURA_ROTULO = 190;
constexpr int SEPARACAO_LINHA = 10;
constexpr int SEPARACAO_TECLA = 8;
constexpr float LARGURA_ESCOLHA = 220;
constexpr Vetor2 MINIMO_DESLIZANTE{200, 24};
constexpr float LARGURA_VALOR = 52;
constexpr float LARGURA_BOTAO_TECLA = 130;
// Stands in when a preset's data has no fps_alvo, both in the list of presets and in the status
// text.
constexpr int FPS_PADRAO = 60;

constexpr std::string_view TECLAS_FIXAS =
    "WASD/setas andar · Shift correr · Espaço pular (diante de uma borda baixa: escalar) · E falar com o "
    "atendente ou entrar · clique num NPC para conversar · botão direito segurado (ou arrastar o esquerdo) "
    "gira a câmera · V voltar à passarela (na água ou preso) · Esc fecha a janela de cima (com o cursor "
    "preso, solta o cursor) · F3 desempenho · F12 captura · Tab relato da luta.";

// Rounds to the nearest whole number before adding the sign: 79.6 becomes "80%".
std::string por_cento(double v) {
    return std::to_string(std::lround(v)) + "%";
}

}  // namespace

JanelaOpcoes::JanelaOpcoes() : Janela("opcoes", "Opções do cliente", "abrir_opcoes", Vetor2(560, 600)) {}

// Looked up at every use instead of being kept in a field. Callers test the result for null, which
// is what lets the window work without a Config.
Config* JanelaOpcoes::_config() const {
    return motor::Servicos::obter<Config>("Config");
}

// Builds one row: name, slider and percentage. The slider works in percent while Config holds
// fractions, so the handler divides by 100 before calling the setter it was given: 35 on the
// slider is stored as 0.35. Limits and step are therefore given in percent too.
motor::DeslizanteH* JanelaOpcoes::_deslizante(const std::string& no, const std::string& rotulo, double minimo,
                                              double maximo, double passo, void (Config::*setter)(double)) {
    auto* linha = conteudo->criar_filho<motor::CaixaHorizontal>(no);
    linha->definir_separacao(SEPARACAO_LINHA);
    auto r = U::texto(rotulo);
    r->definir_tamanho_minimo(Vetor2(LARGURA_ROTULO, 0));
    linha->adicionar_filho(std::move(r));
    auto* d = linha->criar_filho<motor::DeslizanteH>("Deslizante");
    d->definir_minimo(minimo);
    d->definir_maximo(maximo);
    d->definir_passo(passo);
    d->definir_tamanho_minimo(MINIMO_DESLIZANTE);
    d->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    d->definir_modo_foco(motor::ModoFoco::NENHUM);
    auto* v = linha->adicionar_filho(U::texto("", "Valor"));
    v->definir_nome("Valor");
    v->definir_tamanho_minimo(Vetor2(LARGURA_VALOR, 0));
    // Remembers which label belongs to which slider. ao_abrir() moves the sliders without a
    // signal, so the handler below does not run then and the labels have to be rewritten through
    // this map.
    _valores[d] = v;
    // The label is written before Config is looked up, so the percentage follows the slider even
    // when there is nowhere to store it.
    d->valor_mudou.conectar(this, [this, d, v, setter](double x) {
        v->definir_texto(por_cento(x));
        if (Config* c = _config()) (c->*setter)(x / 100.0);
    });
    return d;
}

// Builds a row with a name and an empty drop-down. no names the row and escolha names the
// drop-down inside it; the caller adds the items, picks one and connects the signal.
motor::BotaoOpcoes* JanelaOpcoes::_escolha(const std::string& no, const std::string& escolha,
                                           const std::string& rotulo) {
    auto* linha = conteudo->criar_filho<motor::CaixaHorizontal>(no);
    linha->definir_separacao(SEPARACAO_LINHA);
    auto r = U::texto(rotulo);
    r->definir_tamanho_minimo(Vetor2(LARGURA_ROTULO, 0));
    linha->adicionar_filho(std::move(r));
    auto* b = linha->criar_filho<motor::BotaoOpcoes>(escolha);
    b->definir_tamanho_minimo(Vetor2(LARGURA_ESCOLHA, U::ALTURA_BOTAO));
    b->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    b->definir_reticencias(true);
    b->definir_modo_foco(motor::ModoFoco::NENHUM);
    return b;
}

void JanelaOpcoes::_montar() {
    auto m = U::texto("", "Mudo", 360);
    m->definir_nome("Mensagem");
    mensagem = corpo()->adicionar_filho(std::move(m));
    conteudo = rolagem();
    conteudo->definir_nome("Conteudo");
    // Used only to set the starting state of the controls. The handlers look Config up again when
    // they fire, so none of them holds on to this pointer.
    Config* c = _config();

    conteudo->adicionar_filho(titulo_secao("Som e controle"));
    volume = _deslizante("Volume", "Volume geral", 0, 100, 1, &Config::definir_volume);
    volume_efeitos =
        _deslizante("VolumeEfeitos", "Efeitos sonoros da luta", 0, 100, 1, &Config::definir_volume_efeitos);
    // 30 to 250 percent in steps of 5, which reaches Config as a factor from 0.30 to 2.50.
    sensibilidade =
        _deslizante("Sensibilidade", "Sensibilidade do mouse", 30, 250, 5, &Config::definir_sensibilidade);

    escolha_camera = _escolha("ModoCamera", "EscolhaCamera", "Câmera");
    escolha_camera->adicionar_item("Estilo MMO (cursor livre)");
    escolha_camera->adicionar_item("Cursor preso");
    // "presa" picks item 1; another value, or no Config, picks item 0. The choice is made before
    // the handler is connected, so filling the control cannot write back to Config.
    escolha_camera->selecionar(c && c->modo_camera == "presa" ? 1 : 0);
    escolha_camera->item_selecionado.conectar(this, [this](int i) {
        if (Config* k = _config()) k->definir_modo_camera(i == 1 ? "presa" : "mmo");
    });

    escolha_toque = _escolha("ControlesToque", "EscolhaToque", "Controles de toque");
    escolha_toque->adicionar_item("Automático (celular)");
    escolha_toque->adicionar_item("Ligados");
    escolha_toque->adicionar_item("Desligados");
    int toque = 0;
    // The items above must keep the order of CONTROLES_TOQUE, because the position is the only
    // link between an item and its stored value, here and in the handler below. Without a Config
    // the loop ends at once, and a value that is not in the list leaves item 0 selected.
    for (size_t i = 0; c && i < Config::CONTROLES_TOQUE.size(); ++i) {
        if (c->controles_toque == Config::CONTROLES_TOQUE[i]) toque = static_cast<int>(i);
    }
    escolha_toque->selecionar(toque);
    escolha_toque->item_selecionado.conectar(this, [this](int i) {
        // The index is checked against both ends before it is used, since it goes straight into
        // the array.
        if (Config* k = _config(); k && i >= 0 && i < static_cast<int>(Config::CONTROLES_TOQUE.size()))
            k->definir_controles_toque(Config::CONTROLES_TOQUE[static_cast<size_t>(i)]);
    });

    auto pd = std::make_unique<motor::CaixaMarcar>(
        "PuloDuplo", "Pulo duplo (um segundo pulo no ar; desligado por padrão)");
    pd->definir_modo_foco(motor::ModoFoco::NENHUM);
    pulo_duplo = conteudo->adicionar_filho(std::move(pd));
    // Set without a signal: showing the stored value is not a change made by the player.
    pulo_duplo->definir_pressionado_sem_sinal(c && c->pulo_duplo);
    pulo_duplo->alternado.conectar(this, [this](bool sim) {
        if (Config* k = _config()) k->definir_pulo_duplo(sim);
    });

    conteudo->adicionar_filho(titulo_secao("Gráficos"));
    escolha_preset = _escolha("Graficos", "EscolhaPreset", "Preset gráfico");
    // Items are added in the order of ITENS_PRESET, one for each entry, so an item's index is also
    // its index in the array. The handler below and _atualizar_graficos() both depend on that.
    // "auto" gets its own text because it has no frame target of its own; the others show theirs
    // in brackets, such as "(60 fps)".
    for (std::string_view item : ITENS_PRESET) {
        if (item == "auto") {
            escolha_preset->adicionar_item("Automático (recomendado)");
            continue;
        }
        const int fps = static_cast<int>(motor::ler_inteiro(Orcamento::dados(item), "fps_alvo", FPS_PADRAO));
        escolha_preset->adicionar_item(Orcamento::rotulo(item) + " (" + std::to_string(fps) + " fps)");
    }
    escolha_preset->item_selecionado.conectar(this, [this](int i) {
        if (i < 0 || i >= static_cast<int>(ITENS_PRESET.size())) return;
        if (Config* k = _config()) k->definir_preset(ITENS_PRESET[static_cast<size_t>(i)]);
        // Comes after the setter, because the status text is read back from Config and would
        // otherwise describe the preset just left.
        _atualizar_graficos();
    });
    auto eg = paragrafo("", "Mudo");
    eg->definir_nome("EstadoGraficos");
    estado_graficos = conteudo->adicionar_filho(std::move(eg));
    auto medir = U::botao("Medir de novo (automático)");
    medir->definir_nome("MedirDeNovo");
    conteudo->adicionar_filho(std::move(medir))->pressionado.conectar(this, [this] {
        if (Config* k = _config()) k->medir_de_novo();
        _mensagem("A próxima cidade ou arena mede o desempenho nos primeiros segundos e escolhe o preset.",
                  false);
        // Reads the preset and its status from Config again, as the request for a new measurement
        // may have changed them.
        _atualizar_graficos();
    });

    escolha_qualidade = _escolha("Qualidade", "EscolhaQualidade", "Renderizador");
    escolha_qualidade->adicionar_item("Compatibilidade (Windows, navegador e celular)");
    const bool alta = Config::qualidade_alta_disponivel();
    // Item 1 exists only where the high quality is available, and even there it is listed but
    // disabled. Item 0 is therefore the one selected below, whatever Config holds.
    if (alta) {
        escolha_qualidade->adicionar_item("Avançado (em breve, só no Windows)");
        escolha_qualidade->definir_item_desabilitado(1, true);
    }
    escolha_qualidade->selecionar(0);
    escolha_qualidade->item_selecionado.conectar(this, [this](int i) {
        if (Config* k = _config()) k->definir_qualidade(i == 1 ? "alta" : "padrao");
    });
    conteudo->adicionar_filho(paragrafo(
        alta ? "Os presets acima valem no renderizador de compatibilidade. O avançado (oclusão ambiente, "
               "iluminação global, névoa volumétrica) chega numa versão futura, só no Windows."
             : "Os presets acima valem no renderizador de compatibilidade, o mesmo no PC, no navegador e no "
               "celular.",
        "Mudo"));

    conteudo->adicionar_filho(titulo_secao("Atalhos (clique e aperte a nova tecla)"));
    // One row per remappable action. The buttons are created blank and get their key names from
    // _atualizar_teclas(), which ao_abrir() calls.
    for (const AcaoRotulada& a : Atalhos::REMAPEAVEIS) {
        auto* linha = conteudo->criar_filho<motor::CaixaHorizontal>("Atalho_" + std::string(a.acao));
        linha->definir_separacao(SEPARACAO_TECLA);
        auto r = U::texto(std::string(a.rotulo));
        r->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
        linha->adicionar_filho(std::move(r));
        auto b = U::botao("", false, LARGURA_BOTAO_TECLA);
        b->definir_nome("Tecla_" + std::string(a.acao));
        auto* botao = linha->adicionar_filho(std::move(b));
        // An owned copy of the name: the handler keeps it for later clicks, and it is the key
        // under which _atualizar_teclas() finds the button.
        const std::string acao(a.acao);
        botao->pressionado.conectar(this, [this, acao] { iniciar_captura(acao); });
        botoes_tecla[acao] = botao;
    }
    auto rest = U::botao("Restaurar as teclas padrão");
    rest->definir_nome("Restaurar");
    conteudo->adicionar_filho(std::move(rest))->pressionado.conectar(this, [this] {
        // With a Config, its saved keys are handed to the reset as well; without one the reset
        // runs on the bindings alone. Either way the buttons are redrawn and the change is
        // announced afterwards.
        if (Config* k = _config()) {
            Atalhos::restaurar_padroes(teclas_salvas_de(*k));
        } else {
            Atalhos::restaurar_padroes();
        }
        _mensagem("Teclas padrão restauradas.", false);
        _atualizar_teclas();
        _avisar_teclas();
    });

    conteudo->adicionar_filho(titulo_secao("Servidor"));
    auto s = U::texto(c ? c->servidor : "", "Valor");
    s->definir_nome("Servidor");
    servidor = conteudo->adicionar_filho(std::move(s));
    conteudo->adicionar_filho(
        paragrafo("Para trocar de servidor, saia e escolha na tela de entrada.", "Mudo"));
    conteudo->adicionar_filho(titulo_secao("Teclas fixas"));
    conteudo->adicionar_filho(paragrafo(std::string(TECLAS_FIXAS), "Mudo"))->definir_nome("TeclasFixas");
}

// Reads Config again at each opening, so changes made elsewhere show up in the sliders, the server
// name and the graphics status.
void JanelaOpcoes::ao_abrir() {
    if (Config* c = _config()) {
        // Multiplying a fraction by 100 can land just beside the whole number (0.29 gives
        // 28.999999999999996), so the result is rounded to 29. The value is set without a signal;
        // otherwise opening the window would call the setters.
        volume->definir_valor_sem_sinal(std::round(c->volume * 100));
        volume_efeitos->definir_valor_sem_sinal(std::round(c->volume_efeitos * 100));
        sensibilidade->definir_valor_sem_sinal(std::round(c->sensibilidade_mouse * 100));
        servidor->definir_texto(c->servidor);
        _atualizar_graficos();
    }
    // Outside the test for Config on purpose of order: the sliders have their final values by now,
    // and without a Config the labels still show where they stand.
    for (auto& [d, v] : _valores) v->definir_texto(por_cento(d->valor()));
    _atualizar_teclas();
}

// Describes the preset in force, which may differ from the chosen one: with "auto" chosen,
// preset_efetivo() gives the preset it resolves to. Empty without a Config.
std::string JanelaOpcoes::texto_graficos() const {
    Config* c = _config();
    if (!c) return {};
    const std::string efetivo = c->preset_efetivo();
    const Valor& p = Orcamento::dados(efetivo);
    char b[512];
    // snprintf cuts whatever does not fit in b, so a long device name shortens the sentence
    // instead of running past the buffer.
    std::snprintf(b, sizeof b, "Agora: %s (alvo %lld fps; referência: %s).",
                  Orcamento::rotulo(efetivo).c_str(),
                  static_cast<long long>(motor::ler_inteiro(p, "fps_alvo", FPS_PADRAO)),
                  motor::ler_texto(p, "aparelho").c_str());
    // Copied out at this point because b is filled again further down.
    std::string t = b;
    if (c->preset == "auto") {
        // The order matters: on a mobile device the automatic choice does not depend on a
        // measurement, so that case is settled before asking whether a valid one exists. The third
        // branch is a computer still without a measurement.
        if (c->plataforma_movel()) {
            t += " No celular o automático é sempre o preset Celular.";
        } else if (c->preset_auto_valido()) {
            t += " Escolhido pela medição: " + motor::ler_texto(c->preset_auto, "motivo") + ".";
        } else {
            t += " Ainda não medido: a próxima cidade mede nos primeiros segundos.";
        }
    }
    const Valor& sombra = Orcamento::sombra(efetivo);
    std::string texto_sombra = "desligada (iluminação pintada)";
    // The text for no shadow is the default; a reach appears only if the shadow is on. A reach of
    // 39.6 reads "até 40 m".
    if (motor::ler_bool(sombra, "ligada", false))
        texto_sombra = "até " + std::to_string(std::lround(motor::ler_real(sombra, "alcance", 0))) + " m";
    // vegetacao is a fraction shown as a percentage, so 0.5 reads "50 %"; the doubled sign in the
    // format prints a single one. The view distance loses its fraction through the cast, while the
    // vegetation is rounded.
    std::snprintf(
        b, sizeof b,
        " Sombra do sol: %s; distância de visão: %lld m; vegetação: %lld %%; outros jogadores: até %lld.",
        texto_sombra.c_str(), static_cast<long long>(motor::ler_real(p, "distancia_visao", 0)),
        static_cast<long long>(std::lround(motor::ler_real(p, "vegetacao", 1.0) * 100)),
        static_cast<long long>(motor::ler_inteiro(p, "jogadores_visiveis", 0)));
    return t + b;
}

void JanelaOpcoes::_atualizar_graficos() {
    Config* c = _config();
    if (!c || !escolha_preset) return;
    // Index 0 is "auto", so a stored preset that is not in the list is shown as automatic.
    int i = 0;
    for (size_t k = 0; k < ITENS_PRESET.size(); ++k) {
        if (ITENS_PRESET[k] == c->preset) i = static_cast<int>(k);
    }
    escolha_preset->selecionar(i);
    estado_graficos->definir_texto(texto_graficos());
}

void JanelaOpcoes::_atualizar_teclas() {
    // Outside a capture _capturando is empty and matches no action, so each button shows its key.
    // During one, only the button of the waiting action shows the prompt.
    for (auto& [acao, b] : botoes_tecla)
        b->definir_texto(acao == _capturando ? "Aperte a tecla…" : Atalhos::nome_da_acao(acao));
}

void JanelaOpcoes::_mensagem(const std::string& texto, bool erro) {
    if (!mensagem) return;
    mensagem->definir_texto(texto);
    mensagem->definir_variacao_tipo(erro ? "Erro" : "Mudo");
}

// Tells the listeners of the signal first and then the HUD. Called after a successful change or a
// reset, once the new bindings are in place.
void JanelaOpcoes::_avisar_teclas() {
    teclas_mudaram.emitir();
    if (hud) hud->teclas_mudaram();
}

// Only marks the action as waiting; the key itself arrives later through _entrada(). Starting
// another capture replaces the first, and redrawing all the buttons gives the earlier one its key
// name back.
void JanelaOpcoes::iniciar_captura(std::string_view acao) {
    _capturando = std::string(acao);
    _mensagem("Aperte a nova tecla para \"" + Atalhos::rotulo(acao) + "\" (Esc cancela).", false);
    _atualizar_teclas();
}

ResultadoDefinir JanelaOpcoes::aplicar_tecla(std::string_view acao, int codigo) {
    // Cleared before anything else, so every way out ends the capture and the redraw shows a key
    // name instead of the prompt. A refused key ends it too: the player has to click the button
    // again.
    _capturando.clear();
    // Esc is taken as cancel before Atalhos sees it, so it cannot be bound through this window.
    if (codigo == static_cast<int>(motor::Tecla::ESC)) {
        _mensagem("Troca cancelada.", false);
        _atualizar_teclas();
        return ResultadoDefinir{false, "cancelada", ""};
    }
    Config* c = _config();
    ResultadoDefinir r =
        c ? Atalhos::definir(acao, codigo, teclas_salvas_de(*c)) : Atalhos::definir(acao, codigo);
    // A refusal is shown in the error style with the text that Atalhos returned; only an accepted
    // key is announced to the rest of the interface.
    _mensagem(r.mensagem, !r.ok);
    _atualizar_teclas();
    if (r.ok) _avisar_teclas();
    return r;
}

void JanelaOpcoes::_entrada(motor::EventoEntrada& e) {
    if (_capturando.empty() || !aberta()) return;
    auto* t = dynamic_cast<motor::EventoTecla*>(&e);
    // Mouse events fail the cast and are left for other handlers, as are key releases and the
    // repeats of a held key. The release of a key pressed before the capture therefore does not
    // count as the answer.
    if (!t || !t->pressionado || t->eco) return;
    // Antes de todos: a tecla nem dispara a barra nem fecha a janela.
    e.tratado = true;
    // The physical key is preferred and the logical one is used only when the event has no
    // physical code.
    const int codigo = static_cast<int>(t->fisica != motor::Tecla::NENHUMA ? t->fisica : t->logica);
    // Passes a copy because aplicar_tecla() takes a view and clears _capturando at once; a view of
    // the field itself would lose its text before the action was looked up.
    aplicar_tecla(std::string(_capturando), codigo);
}

}  // namespace ididu
