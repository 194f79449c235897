// PainelServico: montagem do cartão, leitura de cada lugar, cabeçalho do atendente, aviso de pendência,
// botões de ação com a trava e o desenho da cura, da alquimia, do banco e da praça.
#include "src/ui/painel.hpp"

#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/abas.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/caixa_numero.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/autoload/api.hpp"
#include "src/logica/atalhos.hpp"
#include "src/logica/ilustracoes.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace ididu {

namespace {

// The template must hold exactly one %lld, because the single argument is passed as long long.
// Output is cut at 255 bytes, so this suits short fixed phrases such as "+%lld de Vida", where 12
// gives "+12 de Vida".
std::string formato(const char* molde, long long a) {
    char b[256];
    std::snprintf(b, sizeof b, molde, a);
    return b;
}

std::unique_ptr<motor::Rotulo> rotulo(std::string t, const std::string& variacao = "", float largura = 0) {
    return U::texto(std::move(t), variacao, largura);
}

// Texto puro: o que o servidor manda não vira marcação em lugar nenhum.
std::string texto(const Valor& v, std::string_view chave) {
    return motor::ler_texto(v, chave);
}

// Takes the raw value and is for display. The totals sent back to the server are read apart with
// ler_inteiro, so a change in this wording does not touch the requests.
std::string preco(const Valor& v) {
    return Tema::ouro(v) + " de ouro";
}

// The title, role and speech lines sit on top of the illustration, so they get a dark outline to
// stay readable over any picture. The text starts empty and is filled by abrir and _cabecalho.
std::unique_ptr<motor::Rotulo> contornado(const std::string& nome, const std::string& variacao,
                                          int contorno) {
    auto r = rotulo("", variacao);
    r->definir_nome(nome);
    r->sobrepor_constante("tamanho_contorno", contorno);
    r->sobrepor_cor("cor_contorno", motor::Cor(0, 0, 0, 0.9f));
    return r;
}

}  // namespace

// Builds the fixed skeleton once. The tree owns the nodes and the members keep plain pointers to
// the ones that change later. What depends on the place goes into _fixo and _corpo, which _limpar
// empties on each load; the header band and the status line stay outside them and survive a
// reload.
PainelServico::PainelServico() : motor::CamadaCanvas("Painel", ORDEM) {
    definir_tema(Tema::criar());
    U::Modal m = U::modal(this, LARGURA, ESCURECER);
    m.cartao->definir_tamanho_minimo(motor::Vetor2(LARGURA, ALTURA));
    m.coluna->definir_separacao(12);

    // Faixa: a figura do lugar cobre e por cima vai o cabeçalho do atendente.
    auto* faixa = m.coluna->criar_filho<motor::ConteinerMargem>("Faixa");
    faixa->definir_tamanho_minimo(motor::Vetor2(0, 136));
    faixa->definir_margens(8, 8, 8, 8);
    _ilustracao = faixa->criar_filho<motor::RetanguloTextura>("Ilustracao");
    _ilustracao->definir_modo(motor::ModoEsticar::MANTER_ASPECTO_COBRIR);
    // The picture is drawn at 78% of its brightness, which helps the header text stand out over
    // it.
    _ilustracao->definir_modular(motor::Cor(0.78f, 0.78f, 0.78f, 1.0f));
    // The illustration is only a backdrop and ignores the mouse, so it does not compete for clicks
    // with the header, which holds the close button.
    _ilustracao->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    _ilustracao->definir_recortar_conteudo(true);
    auto* cabeca = faixa->criar_filho<motor::CaixaHorizontal>("Cabecalho");
    cabeca->definir_separacao(16);
    auto* moldura = cabeca->criar_filho<motor::ConteinerPainel>("Moldura");
    moldura->sobrepor_estilo("painel", Tema::caixa(motor::Cor::de_rgba8(0x0f1d18ff), Tema::DOURADO, 2, 8, 3));
    moldura->definir_flags_v(motor::TAMANHO_ENCOLHER_INICIO);
    _retrato = moldura->criar_filho<motor::RetanguloTextura>("Retrato");
    _retrato->definir_tamanho_minimo(motor::Vetor2(104, 104));
    _retrato->definir_modo(motor::ModoEsticar::MANTER_ASPECTO_COBRIR);
    auto* textos = cabeca->criar_filho<motor::CaixaVertical>("Textos");
    textos->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    _titulo = textos->adicionar_filho(contornado("Titulo", "Titulo", 6));
    _papel = textos->adicionar_filho(contornado("Papel", "Mudo", 6));
    auto fala = contornado("Fala", "Fala", 5);
    fala->definir_quebra(true);
    fala->definir_tamanho_minimo(motor::Vetor2(520, 0));
    _fala = textos->adicionar_filho(std::move(fala));
    auto fechar = U::botao("×");
    fechar->definir_nome("Fechar");
    fechar->definir_dica("Fechar (Esc)");
    fechar->definir_flags_v(motor::TAMANHO_ENCOLHER_INICIO);
    cabeca->adicionar_filho(std::move(fechar))->pressionado.conectar(this, [this] { fechar_painel(); });

    auto* linha = m.coluna->criar_filho<motor::RetanguloCor>("Separador", Tema::DOURADO.com_alfa(0.3f));
    linha->definir_tamanho_minimo(motor::Vetor2(0, 1));

    // _fixo sits above the scroll area. It carries the pending notice and, for the cabana, the
    // whole set of tabs, so neither moves when _corpo is scrolled.
    _fixo = m.coluna->criar_filho<motor::CaixaVertical>("Fixo");
    _fixo->definir_separacao(8);
    _rolagem = m.coluna->criar_filho<motor::ConteinerRolagem>("Rolagem");
    _rolagem->definir_flags_v(motor::TAMANHO_EXPANDIR_PREENCHER);
    _rolagem->definir_tamanho_minimo(motor::Vetor2(0, 240));
    _corpo = _rolagem->criar_filho<motor::CaixaVertical>("Corpo");
    _corpo->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    _corpo->definir_separacao(8);
    // The status line belongs to the column and not to _corpo, so the answer to an action remains
    // on screen while carregar clears and redraws the place.
    auto estado = rotulo("", "Sucesso", 700);
    estado->definir_nome("Estado");
    _linha_estado = m.coluna->adicionar_filho(std::move(estado));
    esconder();
}

// Looked up on each call instead of being stored. Callers have to handle a null result, and those
// in this file do so by skipping the request or falling back to defaults.
Api* PainelServico::_api() const {
    return motor::Servicos::obter<Api>(Api::NOME_SERVICO);
}

// Resets the header before starting the load, so nothing from the previous place shows while the
// server answers. The name given here is provisional: _cabecalho replaces it when the answer
// brings an attendant with a name.
void PainelServico::abrir(const std::string& servico_, const std::string& nome) {
    servico = servico_;
    // Must come before carregar, which drops its answer when aberto() is false.
    definir_visivel(true);
    titulo = nome;
    _titulo->definir_texto(nome);
    _papel->definir_texto("");
    _fala->definir_texto("");
    _retrato->definir_textura(nullptr);
    _retrato->definir_dica("");
    // Stays null when the service has no entry in ILUSTRACOES, and setting that null then clears
    // the picture of the place opened before.
    std::shared_ptr<motor::Textura> figura;
    for (const auto& [id, chave] : ILUSTRACOES)
        if (id == servico) figura = Ilustracoes::lugar(chave, "");
    _ilustracao->definir_textura(figura);
    _definir_estado("", false);
    iniciar(carregar());
}

void PainelServico::fechar_painel() {
    // Makes a repeated close harmless: fechado is emitted once per opening, even if Esc and the ×
    // button arrive together.
    if (!visivel()) return;
    esconder();
    // Retires the loads still in flight. Without it, closing and quickly reopening would find
    // aberto() true again, and only the generation tells the old answer from the new one.
    ++_geracao;
    fechado.emitir();
}

void PainelServico::_entrada(motor::EventoEntrada& evento) {
    // Events are left unmarked while the panel is hidden or when they are not the close shortcut,
    // so other screens can still react to them.
    if (!aberto() || !Atalhos::evento_eh(evento, "fechar_painel")) return;
    evento.tratado = true;
    fechar_painel();
}

// Empties both content areas and also undoes the layout the cabana sets up, where the scroll area
// is hidden and _fixo expands. Without these resets, the bank or the square opened after the
// cabana would draw into a hidden _corpo.
void PainelServico::_limpar() {
    U::limpar(_fixo);
    U::limpar(_corpo);
    _fixo->definir_flags_v(motor::TAMANHO_ENCOLHER_INICIO);
    _rolagem->mostrar();
    _rolagem->definir_rolagem(0);
}

void PainelServico::_definir_estado(const std::string& t, bool erro) {
    _estado = t;
    _estado_erro = erro;
    _linha_estado->definir_texto(t);
    _linha_estado->definir_variacao_tipo(erro ? "Erro" : "Sucesso");
}

// Answers true when there is no Api or the character data lacks the field, so missing information
// does not lock the buttons by itself. The availability sent for each action still applies in
// _acao.
bool PainelServico::_pode_agir() const {
    const Api* api = _api();
    return !api || motor::ler_bool(api->personagem, "pode_agir", true);
}

// Reads the place and redraws it from scratch. It runs on opening and again after each action, and
// several calls may overlap: the newest one wins, because each call takes a new generation number
// and an older one finds its number outdated when it resumes.
motor::Tarefa<void> PainelServico::carregar() {
    const int geracao = ++_geracao;
    _limpar();
    _corpo->adicionar_filho(rotulo("Consultando o servidor dd Ididu…", "Mudo"));
    Api* api = _api();
    // A copy, because servico can change while the request is pending if another place is opened.
    // The drawing below must match the place that was asked for.
    const std::string s = servico;
    if (!api || (s != "cabana" && s != "banco" && s != "praca")) co_return;
    // The panel can be destroyed while the coroutine is suspended. The weak reference is made
    // before the first wait and tested before any member is touched afterwards.
    motor::Fraco<PainelServico> eu(this);
    Envelope primeira = co_await api->obter("/cidade/" + s);
    Envelope alquimia;
    // The cabana needs two reads, one after the other. The second is skipped when the panel is
    // gone or a newer load has started; the empty envelope is then not used, because the check
    // below ends the task.
    if (s == "cabana" && eu.obter() && _geracao == geracao)
        alquimia = co_await api->obter("/cidade/alquimia");
    // The order matters: eu is tested first because aberto() and _geracao belong to the panel.
    // Example: a load with generation 3 is waiting, the player closes (4) and reopens (5); when 3
    // resumes it leaves without drawing.
    if (!eu.obter() || !aberto() || _geracao != geracao) co_return;
    // Second cleaning, now to remove the waiting message added above. It must come before
    // _cabecalho and _pendencia, since the notice lives in _fixo and would be erased.
    _limpar();
    if (!primeira.ok) {
        _erro_leitura(_corpo, primeira);
        co_return;
    }
    _cabecalho(motor::ler_dic(primeira.dados, "atendente"));
    _pendencia();
    if (s == "cabana") {
        // Each tab has its own scroll container, so the outer one is hidden and _fixo takes the
        // freed height.
        _rolagem->esconder();
        _fixo->definir_flags_v(motor::TAMANHO_EXPANDIR_PREENCHER);
        auto* abas = _fixo->criar_filho<motor::ConteinerAbas>("Abas");
        abas->definir_tamanho_minimo(motor::Vetor2(0, 300));
        abas->definir_flags_v(motor::TAMANHO_EXPANDIR_PREENCHER);
        auto coluna_de = [abas](const char* nome) {
            auto* r = abas->criar_filho<motor::ConteinerRolagem>(nome);
            auto* c = r->criar_filho<motor::CaixaVertical>("Coluna");
            c->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
            c->definir_separacao(8);
            return c;
        };
        motor::CaixaVertical* cura = coluna_de("Cura");
        motor::CaixaVertical* alq = coluna_de("Alquimia de Viagem");
        // The indices follow the order in which coluna_de created the tabs, so a new tab placed
        // before these would shift the numbers here and the meaning of _aba_cabana.
        abas->definir_titulo_aba(0, "Cura");
        abas->definir_titulo_aba(1, "Alquimia de Viagem");
        _cura(cura, primeira.dados);
        // A failure in the alchemy read stays inside its own tab, and the healing tab remains
        // usable.
        if (alquimia.ok)
            _alquimia(alq, alquimia.dados);
        else
            alq->adicionar_filho(rotulo(alquimia.mensagem(), "Erro", 680));
        // Brings back the tab the player was on, since the tabs are rebuilt on each load. After
        // buying a potion on tab 1, the reload returns to tab 1. The clamp keeps the stored index
        // within the existing tabs.
        abas->definir_aba_atual(std::clamp(_aba_cabana, 0, abas->contar_abas() - 1));
        // Connected after the current tab is set, so only later changes are recorded, not those
        // made while building.
        abas->aba_mudou.conectar(this, [this](int i) { _aba_cabana = i; });
    } else if (s == "banco") {
        _banco(primeira.dados);
    } else {
        _praca(primeira.dados);
    }
}

// Shows the server's message, and adds the button to the site only for the codes in CODIGOS_SITE.
// Any other failure ends with the message alone.
void PainelServico::_erro_leitura(motor::CaixaVertical* onde, const Envelope& e) {
    onde->adicionar_filho(rotulo(e.mensagem(), "Erro", 700));
    const std::string codigo = e.codigo();
    if (std::find(CODIGOS_SITE.begin(), CODIGOS_SITE.end(), codigo) == CODIGOS_SITE.end()) return;
    auto b = U::botao("Abrir o site do jogo");
    b->definir_nome("AbrirSite");
    b->definir_flags_h(motor::TAMANHO_ENCOLHER_INICIO);
    onde->adicionar_filho(std::move(b))->pressionado.conectar(this, [this] {
        if (Api* api = _api()) api->abrir_site();
    });
}

void PainelServico::_cabecalho(const Valor& a) {
    // With no attendant in the answer, the header stays as abrir left it, with the name received
    // there.
    if (a.empty()) return;
    const std::string nome = texto(a, "nome");
    if (!nome.empty()) {
        titulo = nome;
        _titulo->definir_texto(nome);
    }
    _papel->definir_texto(texto(a, "papel"));
    // Each line of speech is quoted and separated by a line break: "Olá" and "Entre" become two
    // quoted lines in one label. An empty list clears the speech.
    std::string falas;
    for (const Valor& f : motor::ler_lista(a, "falas")) {
        if (!falas.empty()) falas += "\n";
        falas += "“" + motor::ler_texto(f) + "”";
    }
    _fala->definir_texto(falas);
    const Valor retrato = motor::ler_dic(a, "retrato");
    const std::string descricao = texto(retrato, "descricao");
    // A portrait bundled under the attendant's name takes priority. The server's picture is
    // requested only when no name matches, and only if its path starts with "/".
    bool local = false;
    for (const auto& [n, chave] : Ilustracoes::POR_NOME) {
        if (n != nome) continue;
        local = true;
        _retrato->definir_textura(Ilustracoes::carregar(Ilustracoes::RETRATOS, chave));
        _retrato->definir_dica(descricao);
    }
    const std::string caminho = texto(retrato, "png");
    // Started as a separate task so the rest of the panel is drawn without waiting for the image.
    // It carries the current generation, so a later load or a close discards the picture.
    if (!local && caminho.starts_with("/")) iniciar(_buscar_retrato(caminho, descricao, _geracao));
}

motor::Tarefa<void> PainelServico::_buscar_retrato(std::string caminho, std::string descricao, int geracao) {
    Api* api = _api();
    if (!api) co_return;
    motor::Fraco<PainelServico> eu(this);
    // A null texture means there is nothing to show, and the check below then leaves the portrait
    // as it was.
    std::shared_ptr<motor::Textura> t = co_await api->textura(caminho);
    // Chegou depois de fechar (ou de outra abertura): fica de fora.
    if (!eu.obter() || !t || !aberto() || _geracao != geracao) co_return;
    _retrato->definir_textura(t);
    _retrato->definir_dica(descricao);
}

// Reads the character data kept by the Api, not the answer of the place. Only the first pending
// item is shown, even if the list has more.
void PainelServico::_pendencia() {
    const Api* api = _api();
    if (!api) return;
    const Valor lista = motor::ler_lista(api->personagem, "pendencias");
    if (lista.empty()) return;
    auto* caixa = _fixo->criar_filho<motor::ConteinerPainel>("Pendencia");
    caixa->definir_variacao_tipo("Aviso");
    auto* linha = caixa->criar_filho<motor::CaixaHorizontal>("Linha");
    linha->definir_separacao(12);
    auto r = rotulo(texto(lista[0], "mensagem"), "", 560);
    r->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    linha->adicionar_filho(std::move(r));
    auto b = U::botao("Abrir o site");
    b->definir_nome("AbrirSite");
    linha->adicionar_filho(std::move(b))->pressionado.conectar(this, [this] {
        if (Api* api = _api()) api->abrir_site();
    });
}

// Creates an action button and ties it to _executar. The body comes as a function, so it is built
// at the moment of the press and picks up the quantity in the field at that time, not the one
// present when the panel was drawn.
motor::Botao* PainelServico::_acao(motor::Controle* pai, const std::string& rotulo_, bool disponivel,
                                   const std::string& motivo, std::string rota, Corpo corpo) {
    auto b = U::botao(rotulo_, false, 120);
    b->definir_nome(rotulo_);
    b->definir_tamanho_minimo(motor::Vetor2(120, 36));
    b->definir_flags_v(motor::TAMANHO_ENCOLHER_CENTRO);
    // Both conditions are needed: the server must offer this action and the character must be able
    // to act. The reason, when given, becomes the tooltip.
    b->definir_desabilitado(!disponivel || !_pode_agir());
    if (!motivo.empty()) b->definir_dica(motivo);
    motor::Botao* botao = pai->adicionar_filho(std::move(b));
    botao->pressionado.conectar(this, [this, botao, rota, corpo] {
        // The lock covers the whole panel, so pressing another button during a request is ignored
        // too. corpo() is not even called in that case.
        if (_ocupado) return;
        iniciar(_executar(botao, rota, corpo()));
    });
    return botao;
}

// Sends one action, shows the answer and reloads the place. The order is lock, request, unlock,
// status, signal, reload. Success and refusal follow the same path, so prices and availability are
// refreshed in both cases.
motor::Tarefa<void> PainelServico::_executar(motor::Botao* botao, std::string rota, Valor corpo) {
    Api* api = _api();
    if (!api || _ocupado) co_return;
    motor::Fraco<PainelServico> eu(this);
    motor::Fraco<motor::Botao> b(botao);
    _ocupado = true;
    // Not enabled again here: the reload discards this button and creates new ones with the
    // availability the server then reports.
    botao->definir_desabilitado(true);
    _definir_estado("Enviando ao servidor…", false);
    Envelope r = co_await api->agir(rota, std::move(corpo));
    if (!eu.obter()) co_return;
    // Released before the signal and the reload, so listeners of acao_concluida already see
    // ocupado() as false.
    _ocupado = false;
    std::string msg;
    if (r.ok) {
        msg = motor::ler_texto(r.dados, "mensagem");
        // Fallback text, so the status line is not blank when the answer carries no message.
        if (msg.empty()) msg = "Feito.";
    } else {
        msg = r.mensagem();
        if (msg.empty()) msg = "O servidor recusou.";
    }
    _definir_estado(msg, !r.ok);
    const std::string s = servico;
    acao_concluida.emitir(s, r.ok, msg);
    // Tested again because a listener of acao_concluida may have closed or destroyed the panel.
    // When closed, the reload is left out.
    if (!eu.obter() || !aberto()) co_return;
    co_await carregar();
    if (!eu.obter()) co_return;
    _definir_estado(msg, !r.ok);
}

void PainelServico::_cura(motor::CaixaVertical* aba, const Valor& d) {
    const Api* api = _api();
    // Current and maximum Vida come from the character data, while the portions come from the
    // answer. Without an Api, an empty object takes its place.
    const Valor vida = api ? motor::ler_dic(api->personagem, "vida") : Valor::object();
    char b[128];
    std::snprintf(b, sizeof b, "Vida: %lld de %lld.",
                  static_cast<long long>(motor::ler_inteiro(vida, "atual")),
                  static_cast<long long>(motor::ler_inteiro(vida, "maxima")));
    aba->adicionar_filho(rotulo(b, "Mudo"));
    // The field may be absent or null, and either case means no notice.
    if (d.contains("aviso") && !d["aviso"].is_null())
        aba->adicionar_filho(rotulo(texto(d, "aviso"), "Sucesso", 680));
    for (const Valor& p : motor::ler_lista(d, "porcoes")) {
        auto* linha = aba->criar_filho<motor::ConteinerPainel>("Linha");
        linha->definir_variacao_tipo("Linha");
        auto* l = linha->criar_filho<motor::CaixaHorizontal>("Porcao");
        l->definir_separacao(12);
        auto a = rotulo(formato("Porção de %lld%%", motor::ler_inteiro(p, "porcao")), "Valor");
        a->definir_tamanho_minimo(motor::Vetor2(150, 0));
        l->adicionar_filho(std::move(a));
        auto c = rotulo(formato("+%lld de Vida", motor::ler_inteiro(p, "cura")));
        c->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
        l->adicionar_filho(std::move(c));
        std::string valor = preco(p.value("total", Valor(0)));
        // The surcharge is already part of the total and is only mentioned, not added. A total of
        // 30 with a surcharge of 5 is still charged as 30.
        if (motor::ler_inteiro(p, "sobretaxa") > 0)
            valor += " (inclui " + Tema::ouro(p.value("sobretaxa", Valor(0))) + " de sobretaxa)";
        l->adicionar_filho(rotulo(valor, "Valor"));
        // Plain numbers are captured by value, since p belongs to the loop and the button is
        // pressed much later. total is the figure shown in the row and goes back as
        // total_esperado.
        const int64_t porcao = motor::ler_inteiro(p, "porcao");
        const int64_t total = motor::ler_inteiro(p, "total");
        _acao(l, "Curar", motor::ler_bool(p, "disponivel", false), texto(p, "motivo"), "/cidade/cabana/curar",
              [porcao, total] {
                  Valor c = Valor::object();
                  c["porcao"] = porcao;
                  c["total_esperado"] = total;
                  return c;
              });
        if (!texto(p, "motivo").empty()) aba->adicionar_filho(rotulo(texto(p, "motivo"), "Mudo", 680));
    }
}

void PainelServico::_alquimia(motor::CaixaVertical* aba, const Valor& d) {
    const Valor bolsa = motor::ler_dic(d, "bolsa");
    const Valor cotas = motor::ler_dic(d, "cotas");
    const Valor compras = motor::ler_dic(cotas, "compras");
    const Valor usos = motor::ler_dic(cotas, "usos");
    char b[256];
    std::snprintf(b, sizeof b,
                  "Bolsa: %lld de %lld poções · compras nas últimas 24 h: %lld de %lld · usos: %lld de %lld",
                  static_cast<long long>(motor::ler_inteiro(bolsa, "total")),
                  static_cast<long long>(motor::ler_inteiro(bolsa, "capacidade")),
                  static_cast<long long>(motor::ler_inteiro(compras, "usadas")),
                  static_cast<long long>(motor::ler_inteiro(compras, "limite")),
                  static_cast<long long>(motor::ler_inteiro(usos, "usadas")),
                  static_cast<long long>(motor::ler_inteiro(usos, "limite")));
    aba->adicionar_filho(rotulo(b, "Mudo", 680));
    // The purchase block is shared by all potions: one availability, one reason and one maximum.
    // The reason is therefore written once above the list, while the conditions for use come with
    // each potion.
    const Valor compra = motor::ler_dic(d, "compra");
    if (!texto(compra, "motivo").empty()) aba->adicionar_filho(rotulo(texto(compra, "motivo"), "Mudo", 680));
    // The number field starts at 1, so its upper limit cannot be lower. If the server sends 0, the
    // field is held at 1 and the button still depends on disponivel.
    const int64_t maximo = std::max<int64_t>(1, motor::ler_inteiro(compra, "maximo", 1));
    for (const Valor& p : motor::ler_lista(d, "pocoes")) {
        auto* caixa = aba->criar_filho<motor::ConteinerPainel>("Linha");
        caixa->definir_variacao_tipo("Linha");
        auto* col = caixa->criar_filho<motor::CaixaVertical>("Pocao");
        col->adicionar_filho(rotulo(texto(p, "nome") + " · " + preco(p.value("preco", Valor(0))) +
                                        " · na bolsa: " + std::to_string(motor::ler_inteiro(p, "na_bolsa")),
                                    "Valor"));
        col->adicionar_filho(rotulo(texto(p, "efeito"), "Mudo", 660));
        auto* l = col->criar_filho<motor::CaixaHorizontal>("Acoes");
        l->definir_separacao(10);
        auto* qtd = l->criar_filho<motor::CaixaNumero>("Quantidade");
        qtd->definir_minimo(1);
        qtd->definir_maximo(static_cast<double>(maximo));
        qtd->definir_passo(1);
        qtd->definir_valor(1);
        qtd->definir_prefixo("×");
        const std::string pocao = texto(p, "pocao");
        const int64_t preco_un = motor::ler_inteiro(p, "preco");
        // The button's function outlives this loop, and the field is removed when the panel is
        // cleared. The weak reference lets the function notice that and fall back to 1.
        motor::Fraco<motor::CaixaNumero> campo(qtd);
        _acao(l, "Comprar", motor::ler_bool(compra, "disponivel", false), texto(compra, "motivo"),
              "/cidade/alquimia/comprar", [pocao, preco_un, campo] {
                  const int64_t q = campo.obter() ? static_cast<int64_t>(campo.obter()->valor()) : 1;
                  Valor c = Valor::object();
                  c["pocao"] = pocao;
                  c["quantidade"] = q;
                  // Unit price times the quantity read at the press: 25 with 3 units sends 75. The
                  // row itself shows the unit price.
                  c["total_esperado"] = preco_un * q;
                  return c;
              });
        const Valor usar = motor::ler_dic(p, "usar");
        _acao(l, "Usar agora", motor::ler_bool(usar, "disponivel", false), texto(usar, "motivo"),
              "/cidade/alquimia/usar", [pocao] {
                  Valor c = Valor::object();
                  c["pocao"] = pocao;
                  return c;
              });
        if (!texto(usar, "motivo").empty()) col->adicionar_filho(rotulo(texto(usar, "motivo"), "Mudo", 660));
    }
}

void PainelServico::_banco(const Valor& d) {
    auto* grade = _corpo->criar_filho<motor::Grade>("Saldos", 2);
    grade->sobrepor_constante("separacao_h", 24);
    auto par = [grade](const std::string& nome, const Valor& valor, bool erro) {
        grade->adicionar_filho(rotulo(nome, erro ? "Erro" : "Mudo"));
        grade->adicionar_filho(rotulo(preco(valor), erro ? "Erro" : "Valor"));
    };
    // Integer copies for the limits and shortcuts below; the labels receive the original values
    // through preco.
    const int64_t em_maos = motor::ler_inteiro(d, "ouro_em_maos");
    const int64_t saldo = motor::ler_inteiro(d, "saldo");
    par("Ouro em mãos", d.value("ouro_em_maos", Valor(0)), false);
    par("Saldo no Banco dd Ididu", d.value("saldo", Valor(0)), false);
    if (motor::ler_inteiro(d, "ouro_marcado") > 0)
        par("Ouro marcado", d.value("ouro_marcado", Valor(0)), true);

    const Valor dep = motor::ler_dic(d, "depositar");
    const Valor saq = motor::ler_dic(d, "sacar");
    const std::string mot_dep = texto(dep, "motivo");
    const std::string mot_saq = texto(saq, "motivo");
    // Holds the sentences already on screen, so the same reason is not repeated at the bottom.
    std::vector<std::string> mostrados;
    if (motor::ler_bool(d, "procurado", false)) {
        // The fixed sentence is a fallback. A reason from the server that starts with "Procurado"
        // replaces it, with the deposit's looked at before the withdrawal's.
        std::string frase(PROCURADO);
        if (mot_dep.starts_with("Procurado"))
            frase = mot_dep;
        else if (mot_saq.starts_with("Procurado"))
            frase = mot_saq;
        _corpo->adicionar_filho(rotulo(frase, "Erro", 700));
        mostrados.push_back(frase);
    }

    auto* linha = _corpo->criar_filho<motor::CaixaHorizontal>("Quantia");
    linha->definir_separacao(10);
    linha->adicionar_filho(rotulo("Quantia", "Mudo"));
    // One field serves both deposit and withdrawal, so the limit is the larger of the two amounts.
    // With 40 in hand and 250 saved it is 250; with both at zero it is 1, which keeps the range
    // valid.
    const int64_t maximo = std::max<int64_t>({1, em_maos, saldo});
    auto* campo = linha->criar_filho<motor::CaixaNumero>("Valor");
    campo->definir_minimo(1);
    campo->definir_maximo(static_cast<double>(maximo));
    campo->definir_passo(1);
    // Starts at 100, or at the limit if that is lower: with a limit of 30 the field opens at 30.
    campo->definir_valor(static_cast<double>(std::clamp<int64_t>(100, 1, maximo)));
    campo->definir_sufixo("ouro");
    campo->definir_tamanho_minimo(motor::Vetor2(150, 0));
    motor::Fraco<motor::CaixaNumero> f(campo);
    auto* tudo = linha->adicionar_filho(U::botao("Tudo em mãos"));
    tudo->definir_nome("TudoEmMaos");
    tudo->pressionado.conectar(this, [f, em_maos] {
        // The minimum of the field is 1, so with no gold in hand the shortcut writes 1 instead of
        // 0.
        if (auto* c = f.obter()) c->definir_valor(static_cast<double>(std::max<int64_t>(1, em_maos)));
    });
    auto* todo = linha->adicionar_filho(U::botao("Todo o saldo"));
    todo->definir_nome("TodoOSaldo");
    todo->pressionado.conectar(this, [f, saldo] {
        if (auto* c = f.obter()) c->definir_valor(static_cast<double>(std::max<int64_t>(1, saldo)));
    });

    auto* acoes = _corpo->criar_filho<motor::CaixaHorizontal>("Acoes");
    acoes->definir_separacao(12);
    // Shared by both buttons, which differ only in route and availability. The amount is read when
    // pressed, so it includes what the player typed or what the shortcuts filled in.
    auto quantia = [f] {
        Valor c = Valor::object();
        c["quantia"] = f.obter() ? static_cast<int64_t>(f.obter()->valor()) : int64_t{1};
        return c;
    };
    _acao(acoes, "Depositar", motor::ler_bool(dep, "disponivel", false), mot_dep, "/cidade/banco/depositar",
          quantia);
    _acao(acoes, "Sacar", motor::ler_bool(saq, "disponivel", false), mot_saq, "/cidade/banco/sacar", quantia);
    // Deposit and withdrawal often share a reason. If both say the same, the first pass records it
    // and the second skips it; a sentence already shown in the wanted notice is skipped as well.
    for (const std::string& m : {mot_dep, mot_saq}) {
        if (m.empty() || std::find(mostrados.begin(), mostrados.end(), m) != mostrados.end()) continue;
        _corpo->adicionar_filho(rotulo(m, "Mudo", 700));
        mostrados.push_back(m);
    }
    _corpo->adicionar_filho(rotulo(
        "A conta é uma só em todo d Ididu: o saldo é o mesmo do site e das outras cidades.", "Mudo", 700));
}

void PainelServico::_praca(const Valor& d) {
    const Valor hoje = motor::ler_dic(d, "hoje");
    char b[160];
    std::snprintf(b, sizeof b, "Bebidas hoje: %lld de %lld.",
                  static_cast<long long>(motor::ler_inteiro(hoje, "bebidas")),
                  static_cast<long long>(motor::ler_inteiro(hoje, "limite", 1)));
    std::string topo = b;
    const Valor efeito = d.value("efeito_ativo", Valor());
    // Absent and null both end up as a non-object value, and the line then keeps only the drink
    // count.
    if (efeito.is_object()) {
        std::snprintf(b, sizeof b, " Efeito ativo: %s, %lld luta(s) restante(s).",
                      texto(efeito, "nome").c_str(),
                      static_cast<long long>(motor::ler_inteiro(efeito, "lutas")));
        topo += b;
    }
    _corpo->adicionar_filho(rotulo(topo, "Mudo", 700));
    for (const Valor& bebida : motor::ler_lista(d, "bebidas")) {
        auto* caixa = _corpo->criar_filho<motor::ConteinerPainel>("Linha");
        caixa->definir_variacao_tipo("Linha");
        auto* l = caixa->criar_filho<motor::CaixaHorizontal>("Bebida");
        l->definir_separacao(12);
        auto* col = l->criar_filho<motor::CaixaVertical>("Textos");
        col->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
        col->adicionar_filho(rotulo(texto(bebida, "nome"), "Valor"));
        col->adicionar_filho(rotulo(texto(bebida, "efeito"), "", 440));
        if (!texto(bebida, "exige").empty())
            col->adicionar_filho(rotulo("Servida a partir de: " + texto(bebida, "exige"), "Mudo", 440));
        if (!texto(bebida, "motivo").empty())
            col->adicionar_filho(rotulo(texto(bebida, "motivo"), "Mudo", 440));
        auto v = rotulo(preco(bebida.value("total", Valor(0))), "Valor");
        v->definir_tamanho_minimo(motor::Vetor2(110, 0));
        v->definir_alinhamento_h(motor::Alinhamento::FIM);
        v->definir_flags_v(motor::TAMANHO_ENCOLHER_CENTRO);
        l->adicionar_filho(std::move(v));
        // Captured by value for the request, as the list item does not last until the press. The
        // total is the same one shown at the right of the row.
        const std::string id = texto(bebida, "bebida");
        const int64_t total = motor::ler_inteiro(bebida, "total");
        _acao(l, "Pedir", motor::ler_bool(bebida, "disponivel", false), texto(bebida, "motivo"),
              "/cidade/praca/beber", [id, total] {
                  Valor c = Valor::object();
                  c["bebida"] = id;
                  c["total_esperado"] = total;
                  return c;
              });
    }
}

}  // namespace ididu
