// TelaCriacao: montagem do quadro, as etapas, a checagem do nome com pausa e o roteamento das recusas.
#include "src/ui/entrada/tela_criacao.hpp"

#include "motor/dados/utf8.hpp"
#include "motor/entrada/evento.hpp"
#include "motor/imagem/carregar.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/temporizador.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/logica/aparencia.hpp"
#include "src/logica/fluxo_entrada.hpp"
#include "src/ui/entrada/pecas.hpp"
#include "src/ui/entrada/vitrine_criacao.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

#include <cstdio>
#include <filesystem>

namespace ididu {

namespace {

// Minimum width of the left panel. Its height is passed as 0, so the vertical size comes from the
// expand flags of the row that holds it.
constexpr float LARGURA_PAINEL = 560;
// Default text width, 60 less than the panel. Text inside the specialty cards and the name notice
// uses this minus 40, that is 460.
constexpr float LARGURA_TEXTO = 500;
constexpr float ALTURA_CARTAO_ESPECIALIDADE = 118;

// An unknown key comes back unchanged, so a step missing from ROTULOS_ETAPAS still gets a visible
// title.
std::string rotulo_etapa(std::string_view etapa) {
    for (const auto& [k, v] : FluxoEntrada::ROTULOS_ETAPAS)
        if (k == etapa) return std::string(v);
    return std::string(etapa);
}

// Returns -1 for a page outside ETAPAS, which is the case of "criado". Callers rely on the sign:
// voltar treats it like the first step and seguir does not advance from it.
int indice_etapa(std::string_view etapa) {
    for (size_t i = 0; i < FluxoEntrada::ETAPAS.size(); ++i)
        if (FluxoEntrada::ETAPAS[i] == etapa) return static_cast<int>(i);
    return -1;
}

// Falls back from name to id, then to the JSON form of the id, so that a numeric id such as 1
// still shows as "1". A record with neither field gives an empty string.
std::string nome_ou_id(const Valor& registro) {
    std::string n = motor::ler_texto(registro, "nome");
    if (n.empty()) n = motor::ler_texto(registro, "id");
    if (n.empty() && motor::membro(registro, "id")) n = motor::membro(registro, "id")->dump();
    return n;
}

// Ids are matched exactly, including case: "Elf" gives assets/ilustracoes/racas/elf.png, while any
// id outside these three, even "elf", ends up with human.png.
std::string arquivo_raca(std::string_view id) {
    std::string_view nome = "human";
    if (id == "Troll") nome = "troll";
    if (id == "Elf") nome = "elf";
    if (id == "Dwarf") nome = "dwarf";
    return "assets/ilustracoes/racas/" + std::string(nome) + ".png";
}

// A null result is an expected outcome: _montar_raca then builds the card without a picture. The
// error_code overload makes a failed file query count as a missing file instead of throwing.
std::shared_ptr<motor::Textura> imagem_raca(std::string_view id) {
    const std::string caminho = Tema::caminho_recurso(arquivo_raca(id));
    std::error_code ec;
    if (!std::filesystem::exists(caminho, ec)) return nullptr;
    auto img = motor::carregar_imagem(caminho);
    return img ? motor::Textura::de_imagem(std::move(*img)) : nullptr;
}

motor::Rotulo* texto(motor::Controle* pai, std::string t, const char* variacao = "",
                     float largura = LARGURA_TEXTO) {
    auto r = U::texto(std::move(t), variacao, largura);
    // Labels stay out of mouse handling. This matters in the race and specialty cards, where the
    // text lies over the button that has to receive the click.
    r->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    return pai->adicionar_filho(std::move(r));
}

// Builds one choice button. Nothing here groups the buttons: exclusivity comes from the click
// handlers, which store the id in escolhas and rebuild the step, so the pressed state is
// recomputed from the stored choice. Clicking the chosen card again therefore leaves it chosen.
motor::Botao* alternavel(motor::Controle* pai, std::string nome, std::string rotulo, bool pressionado) {
    auto* b = pai->criar_filho<motor::Botao>(std::move(nome), std::move(rotulo));
    b->definir_alternavel(true);
    // Mirrors a choice already stored in escolhas; it is not a new click, so no signal goes out.
    b->definir_pressionado_sem_sinal(pressionado);
    b->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    return b;
}

}  // namespace

// Starting value of the object that is later sent whole with the "criar" request. An empty race or
// specialty means "not chosen yet" and keeps the continue button off in _avaliar_seguir; sex 0 is
// already a valid choice, so that step has no such test.
Valor TelaCriacao::escolhas_iniciais() {
    Valor e = Valor::object();
    e["raca"] = "";
    e["sexo"] = 0;
    e["aparencia"] = Valor::object();
    e["especialidade"] = "";
    e["nome"] = "";
    return e;
}

// Builds the fixed frame once: header, scrolling panel, buttons and showcase. Later steps replace
// only the children of conteudo and etapas, so the other pointers stored here stay valid across
// steps. The nodes belong to the tree; the members are plain observers.
TelaCriacao::TelaCriacao() : TelaBase("TelaCriacao") {
    // Esc is handled by this class's own _entrada, which goes back one step at a time.
    volta_com_esc = false;
    escolhas = escolhas_iniciais();
    adicionar_filho(Pecas::veu(0.35f));
    auto* margem = criar_filho<motor::ConteinerMargem>("Margem");
    margem->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    margem->definir_margens(40, 28, 40, 28);
    margem->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    auto* coluna = margem->criar_filho<motor::CaixaVertical>("Quadro");
    coluna->definir_separacao(14);
    coluna->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);

    auto* topo = coluna->criar_filho<motor::CaixaHorizontal>("Topo");
    topo->definir_separacao(24);
    auto* titulo = topo->adicionar_filho(Pecas::titulo("Criação do personagem", 28));
    titulo->definir_quebra(false);
    etapas = topo->criar_filho<motor::CaixaHorizontal>("Etapas");
    etapas->definir_separacao(6);
    etapas->definir_flags_v(motor::TAMANHO_ENCOLHER_CENTRO);

    auto* corpo = coluna->criar_filho<motor::CaixaHorizontal>("Corpo");
    corpo->definir_separacao(24);
    corpo->definir_flags_v(motor::TAMANHO_EXPANDIR_PREENCHER);
    auto* painel = corpo->criar_filho<motor::ConteinerPainel>("Painel");
    painel->definir_tamanho_minimo(motor::Vetor2(LARGURA_PAINEL, 0));
    auto* pcol = painel->criar_filho<motor::CaixaVertical>("Coluna");
    pcol->definir_separacao(10);
    titulo_etapa = pcol->criar_filho<motor::Rotulo>("TituloEtapa");
    titulo_etapa->definir_variacao_tipo("Subtitulo");
    rolagem = pcol->criar_filho<motor::ConteinerRolagem>("Rolagem");
    rolagem->definir_flags_v(motor::TAMANHO_EXPANDIR_PREENCHER);
    conteudo = rolagem->criar_filho<motor::CaixaVertical>("Conteudo");
    conteudo->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    conteudo->definir_separacao(10);
    // This message line sits outside the scrolling area, so it stays in view and survives the
    // clearing of conteudo. The verdict on the name has its own label, estado_nome, inside the
    // name step.
    estado = pcol->adicionar_filho(Pecas::estado());
    auto* botoes = pcol->criar_filho<motor::CaixaHorizontal>("Botoes");
    botoes->definir_separacao(10);
    botao_voltar = botoes->adicionar_filho(Pecas::botao("‹ Voltar", false, 44));
    botao_voltar->definir_nome("Voltar");
    botao_voltar->definir_tamanho_minimo(motor::Vetor2(140, 44));
    botao_voltar->pressionado.conectar(this, [this] { voltar(); });
    botao_seguir = botoes->adicionar_filho(Pecas::botao("Continuar ›", true, 44));
    botao_seguir->definir_nome("Seguir");
    botao_seguir->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    botao_seguir->pressionado.conectar(this, [this] { seguir(); });

    auto* lado = corpo->criar_filho<motor::CaixaVertical>("Lado");
    lado->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    vitrine = lado->criar_filho<VitrineCriacao>();
    vitrine->definir_flags_v(motor::TAMANHO_EXPANDIR_PREENCHER);
    auto* legenda = texto(lado, "Arraste para girar", "Mudo", 0);
    legenda->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    // There is no catalog yet, so there is nothing to continue to. The button is evaluated again
    // when definir_catalogo reaches ir_para.
    botao_seguir->definir_desabilitado(true);
}

// --- operações do controlador ---

void TelaCriacao::definir_catalogo(const Valor& dados, const std::string& login) {
    // Anything that is not an object becomes an empty one, so the later reads of criacao work on
    // an object.
    criacao = dados.is_object() ? dados : Valor::object();
    id_publico.clear();
    nome_conferido.clear();
    nome_livre = false;
    escolhas = escolhas_iniciais();
    // criado hides this button, so a second run through the assistant has to show it again.
    botao_voltar->mostrar();
    usuario_login = login;
    const Valor racas = FluxoEntrada::racas_em_ordem(criacao);
    // Preselects the first race in order if it is available. If it is not, nothing is preselected,
    // even when a later race is open, and the player has to click a card.
    if (!racas.empty() && motor::ler_bool(racas[0], "disponivel", false))
        escolhas["raca"] = motor::ler_texto(racas[0], "id");
    escolhas["aparencia"] = FluxoEntrada::aparencia_inicial(criacao);
    ir_para("raca");
}

// Receives the answer to a "checar_nome" request. Answers arrive later, so the first two tests
// drop those that no longer apply: the player left the step, the field is gone, or the text has
// changed since.
void TelaCriacao::resultado_nome(const std::string& nome, const Valor& r, bool e_seguir) {
    if (etapa != "nome" || !campo_nome || campo_nome->vai_ser_liberado()) return;
    // Compares with the trimmed text, the same form _pedir_checagem sends. If "Zuk" was asked
    // about and the field now reads "Zuko", the answer is ignored.
    if (motor::aparar(campo_nome->texto()) != nome) return;
    // A failed check is not a verdict on the name: it shows the error and leaves nome_conferido
    // and nome_livre as they were.
    if (!motor::ler_bool(r, "ok", false)) {
        std::string m = motor::ler_texto(motor::ler_dic(r, "erro"), "mensagem");
        _veredito(m.empty() ? "Não foi possível conferir o nome agora." : m, true);
        return;
    }
    const Valor dados = motor::ler_dic(r, "dados");
    // The name and its verdict are stored as a pair, because seguir accepts the step only when the
    // current text equals nome_conferido and nome_livre is true.
    nome_conferido = nome;
    nome_livre = motor::ler_bool(dados, "disponivel", false);
    if (nome_livre) {
        _veredito("Nome livre.", false);
    } else {
        std::string m = motor::ler_texto(dados, "motivo");
        _veredito(m.empty() ? "Este nome não pode ser usado." : m, true);
    }
    // The flag tells a check started by the continue button or Enter from one started by the
    // typing pause. Only the former moves on to the summary; the latter just shows the verdict.
    if (nome_livre && e_seguir) {
        escolhas["nome"] = nome;
        ir_para("confirmar");
    }
}

// Takes the player to the step that caused the refusal and explains it there. The text is the
// field's own message if there is one, then the general message, then a fixed sentence.
void TelaCriacao::erro_criacao(const Valor& erro) {
    const Valor campos = FluxoEntrada::campos_do_erro(erro);
    const std::string destino = FluxoEntrada::etapa_do_erro(erro);
    // Must come before the message is written: ir_para clears the status line and, for the name
    // step, creates the estado_nome label that _veredito writes to.
    ir_para(destino);
    std::string t = motor::ler_texto(campos, destino);
    if (t.empty()) t = motor::ler_texto(erro, "mensagem");
    if (t.empty()) t = "O servidor recusou a criação.";
    if (destino == "nome") {
        // Withdraws the earlier "free" verdict, so seguir has to ask for a new check even if the
        // text is unchanged.
        nome_livre = false;
        _veredito(t, true);
    } else {
        _mensagem(t, true);
    }
}

// Shows the final page in the same frame without going through ir_para, since "criado" is not in
// ETAPAS and has no _montar method. It does the equivalent cleanup itself, and seguir and
// _avaliar_seguir have their own branch for this page.
void TelaCriacao::criado(const std::string& id, const std::string& cidade) {
    // Kept in a member because the copy button reads it on a later click, when the id parameter no
    // longer exists.
    id_publico = id;
    etapa = "criado";
    U::limpar(conteudo);
    U::limpar(etapas);
    // Both labels lived in conteudo, which was just cleared. With null here, _veredito and
    // resultado_nome stop early.
    campo_nome = nullptr;
    estado_nome = nullptr;
    _mensagem("", false);
    titulo_etapa->definir_texto(motor::ler_texto(escolhas, "nome") + " nasceu");
    texto(
        conteudo,
        "D Ididu registrou o seu personagem. Este é o ID permanente do personagem: não muda nunca, nem com o "
        "nome, e é a referência para falar com o suporte.");
    auto* aviso = conteudo->criar_filho<motor::ConteinerPainel>("AvisoId");
    aviso->definir_variacao_tipo("Aviso");
    auto* col = aviso->criar_filho<motor::CaixaVertical>("Coluna");
    auto* cap = texto(col, "ID do personagem", "Mudo", 0);
    cap->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    auto* idr = col->criar_filho<motor::Rotulo>("IdPublico", id.empty() ? "—" : id);
    idr->sobrepor_fonte("fonte", Tema::fonte_titulo(700));
    idr->sobrepor_tamanho_fonte("tamanho_fonte", 34);
    idr->sobrepor_cor("cor_fonte", Tema::DOURADO_CLARO);
    idr->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    auto* copiar = col->adicionar_filho(Pecas::discreto("Copiar o ID"));
    copiar->definir_nome("CopiarId");
    copiar->pressionado.conectar(this, [this] {
        if (motor::Interface* ui = interface(); ui && ui->escrever_area_transferencia)
            ui->escrever_area_transferencia(id_publico);
        _mensagem("ID copiado.", false);
    });
    texto(conteudo, "Você também encontra o ID na Ficha do personagem (tecla C) e na ficha pública do site.",
          "Mudo");
    botao_voltar->esconder();
    botao_seguir->definir_texto("Seguir para " + cidade + " ›");
    botao_seguir->definir_desabilitado(false);
    rolagem->definir_rolagem(0);
    focar();
}

// Blocks the buttons while a request is pending. _ocupado is set first because _avaliar_seguir
// reads it, which also keeps the continue button off if the step is rebuilt during the wait.
void TelaCriacao::ocupar(bool sim) {
    _ocupado = sim;
    botao_voltar->definir_desabilitado(sim);
    if (sim) {
        botao_seguir->definir_desabilitado(true);
        _mensagem(std::string(OCUPADO), false);
        return;
    }
    // Clears the line only if it still holds the waiting text, so an error written in the meantime
    // stays visible.
    if (estado->texto() == OCUPADO) _mensagem("", false);
    // The end of the wait does not enable the button by itself; the rule of the current step
    // decides.
    _avaliar_seguir();
}

motor::Controle* TelaCriacao::primeiro_foco() {
    return botao_seguir;
}

// --- navegação ---

void TelaCriacao::ir_para(const std::string& e) {
    // Set first because _cabecalho and _avaliar_seguir below read etapa. Handlers pass etapa
    // itself as the argument, which is harmless: the assignment then changes nothing.
    etapa = e;
    _mensagem("", false);
    U::limpar(conteudo);
    // These three point to children of the content just cleared. They are set again only by the
    // step that creates them, and the rest of the class tests them for null.
    campo_nome = nullptr;
    estado_nome = nullptr;
    _valor_corpo = nullptr;
    _cabecalho();
    titulo_etapa->definir_texto(rotulo_etapa(e));
    botao_voltar->definir_texto(e == "raca" ? "‹ Sair" : "‹ Voltar");
    botao_seguir->definir_texto(e == "confirmar" ? "Criar personagem" : "Continuar ›");
    if (e == "raca") _montar_raca();
    if (e == "sexo") _montar_sexo();
    if (e == "aparencia") _montar_aparencia();
    if (e == "especialidade") _montar_especialidade();
    if (e == "nome") _montar_nome();
    if (e == "confirmar") _montar_confirmar();
    _atualizar_vitrine();
    // Has to follow the _montar calls: on the name step the rule reads campo_nome, and a null
    // field would leave the button off.
    _avaliar_seguir();
    rolagem->definir_rolagem(0);
}

// Reached from the button and also from Enter in the name field. Each step either sends a request
// and returns, or falls through to the next entry of ETAPAS.
void TelaCriacao::seguir() {
    // Enter does not pass through the button, so the disabled state is tested here as well; it
    // covers both a pending request and an incomplete step.
    if (botao_seguir->desabilitado()) return;
    if (etapa == "criado") {
        pedir("chegada");
        return;
    }
    if (etapa == "nome") {
        const std::string nome = campo_nome ? motor::aparar(campo_nome->texto()) : "";
        escolhas["nome"] = nome;
        // A name that is unchecked, changed or refused triggers a check with the flag on, and the
        // step stays put. resultado_nome then does the advance if the name is free. A name already
        // checked as free goes on without a second request.
        if (!(nome == nome_conferido && nome_livre)) {
            _pedir_checagem(true);
            return;
        }
    }
    if (etapa == "confirmar") {
        Valor d = Valor::object();
        d["escolhas"] = escolhas;
        pedir("criar", d);
        return;
    }
    const int i = indice_etapa(etapa);
    // The sign test covers pages outside the list and the upper bound covers the last step; with
    // six steps, i = 5 would give index 6, past the end.
    if (i >= 0 && i + 1 < static_cast<int>(FluxoEntrada::ETAPAS.size()))
        ir_para(std::string(FluxoEntrada::ETAPAS[static_cast<size_t>(i + 1)]));
}

void TelaCriacao::voltar() {
    const int i = indice_etapa(etapa);
    // Index 0 is the first step and -1 a page outside the list. In both cases there is no previous
    // step, and i - 1 would fall outside the array.
    if (i <= 0) {
        pedir("sair_da_criacao");
        return;
    }
    // The field disappears when the step changes, so the typed text is saved first and is there
    // when the player returns.
    if (etapa == "nome" && campo_nome) escolhas["nome"] = motor::aparar(campo_nome->texto());
    ir_para(std::string(FluxoEntrada::ETAPAS[static_cast<size_t>(i - 1)]));
}

void TelaCriacao::_entrada(motor::EventoEntrada& e) {
    if (!visivel_na_arvore() || !e_acao(e, ACAO_CANCELAR)) return;
    // Marked before voltar so that the same key press is not taken up again by another handler
    // that respects this flag.
    e.tratado = true;
    voltar();
}

// --- peças comuns ---

void TelaCriacao::_mensagem(const std::string& t, bool erro) {
    Pecas::definir_estado(estado, t, erro);
}

void TelaCriacao::_veredito(const std::string& t, bool erro) {
    // The label exists only during the name step, so a verdict outside it is dropped.
    if (!estado_nome) return;
    estado_nome->definir_texto(t);
    estado_nome->sobrepor_cor("cor_fonte", erro ? Tema::ERRO : Tema::SUCESSO);
    estado_nome->definir_visivel(!t.empty());
}

// Redraws the trail of steps. ETAPAS and ROTULOS_ETAPAS are read with the same index, so they must
// keep the same order and length.
void TelaCriacao::_cabecalho() {
    U::limpar(etapas);
    const int atual = indice_etapa(etapa);
    for (size_t i = 0; i < FluxoEntrada::ETAPAS.size(); ++i) {
        if (i > 0) {
            auto* ponto = etapas->criar_filho<motor::Rotulo>("Ponto", "·");
            ponto->sobrepor_cor("cor_fonte", Tema::MUDO);
        }
        char t[64];
        // "%s" on data() requires each label to end in a null character. A label that does not fit
        // in the 64 bytes is cut, not overrun.
        std::snprintf(t, sizeof t, "%zu %s", i + 1, FluxoEntrada::ROTULOS_ETAPAS[i].second.data());
        auto* r = etapas->criar_filho<motor::Rotulo>("Etapa", t);
        const int ii = static_cast<int>(i);
        // With atual = 2, entries 0 and 1 get the normal text color, entry 2 the highlight and the
        // rest the muted one. Numbers shown start at 1, so the highlighted entry reads 3.
        r->sobrepor_cor("cor_fonte", ii == atual  ? Tema::DOURADO_CLARO
                                     : ii < atual ? Tema::TEXTO
                                                  : Tema::MUDO);
        r->sobrepor_tamanho_fonte("tamanho_fonte", 15);
    }
}

// Decides whether the current step may go forward. Steps not listed here have a valid starting
// value, so they are limited only by a pending request.
void TelaCriacao::_avaliar_seguir() {
    if (etapa == "criado") {
        botao_seguir->definir_desabilitado(_ocupado);
        return;
    }
    bool pode = true;
    if (etapa == "raca") pode = !motor::ler_texto(escolhas, "raca").empty();
    if (etapa == "especialidade") pode = !motor::ler_texto(escolhas, "especialidade").empty();
    if (etapa == "nome") {
        // Requires just the minimum length, not a free name, because pressing the button is what
        // can start the check. The count uses contar_caracteres instead of size(), which would
        // count "João" as 5 bytes in UTF-8.
        const LimitesNome lim = FluxoEntrada::limites_do_nome(criacao);
        pode = campo_nome &&
               static_cast<int64_t>(motor::contar_caracteres(motor::aparar(campo_nome->texto()))) >= lim.min;
    }
    botao_seguir->definir_desabilitado(_ocupado || !pode);
}

void TelaCriacao::_atualizar_vitrine() {
    const std::string raca = motor::ler_texto(escolhas, "raca");
    // Without a race there is no figure to choose, so the showcase keeps what it had.
    if (raca.empty() || !vitrine) return;
    vitrine->mostrar(raca, FluxoEntrada::sexo_do_modelo(escolhas.value("sexo", Valor(0))),
                     motor::ler_dic(escolhas, "aparencia"));
}

// Returns a copy of the race record, or an empty object when no race is chosen or the id is not in
// the catalog. Callers can read fields from it without a null test.
Valor TelaCriacao::_raca_escolhida() const {
    const std::string id = motor::ler_texto(escolhas, "raca");
    for (const Valor& r : FluxoEntrada::racas_em_ordem(criacao))
        if (motor::ler_texto(r, "id") == id) return r;
    return Valor::object();
}

std::string TelaCriacao::_nome_opcao(const std::string& tipo, const std::string& id) const {
    for (const Valor& o : FluxoEntrada::opcoes_de_aparencia(criacao, tipo))
        if (motor::ler_texto(o, "id") == id) return nome_ou_id(o);
    // An option missing from the catalog is shown by its id instead of leaving the summary blank.
    return id;
}

// Formats with an explicit sign: 5 gives "+5 %" and -3 gives "-3 %". Zero is handled apart because
// "%+lld" would print "+0".
std::string TelaCriacao::_texto_corpo(int64_t v) const {
    if (v == 0) return "0 %";
    char t[32];
    std::snprintf(t, sizeof t, "%+lld %%", static_cast<long long>(v));
    return t;
}

// --- etapas ---

void TelaCriacao::_montar_raca() {
    auto* grade = conteudo->criar_filho<motor::Grade>("Racas", 2);
    const std::string escolhida = motor::ler_texto(escolhas, "raca");
    for (const Valor& r : FluxoEntrada::racas_em_ordem(criacao)) {
        const std::string id = motor::ler_texto(r, "id");
        // A record without this flag counts as unavailable, so its card is shown but cannot be
        // chosen.
        const bool disponivel = motor::ler_bool(r, "disponivel", false);
        auto* cartao = alternavel(grade, "Raca_" + id, "", id == escolhida);
        cartao->definir_tamanho_minimo(motor::Vetor2(0, 150));
        cartao->definir_desabilitado(!disponivel);
        auto* col = cartao->criar_filho<motor::CaixaVertical>("Coluna");
        col->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO, 8);
        col->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
        if (auto tex = imagem_raca(id)) {
            auto* img = col->criar_filho<motor::RetanguloTextura>("Imagem");
            img->definir_textura(tex);
            img->definir_modo(motor::ModoEsticar::MANTER_ASPECTO_CENTRADO);
            img->definir_ignorar_tamanho(true);
            img->definir_tamanho_minimo(motor::Vetor2(0, 80));
            img->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
            if (!disponivel) img->definir_modular(motor::Cor(1, 1, 1, 0.35f));
        }
        const std::string nome = nome_ou_id(r);
        texto(col, nome, "Valor", 0)->definir_nome("Nome");
        if (disponivel) {
            texto(col, "Nasce em " + motor::ler_texto(r, "cidade"), "Mudo", 0)->definir_nome("Linha");
        } else {
            std::string rot = motor::ler_texto(r, "rotulo");
            texto(col, rot.empty() ? "Em breve" : rot, "Subtitulo", 0)->definir_nome("Linha");
            cartao->definir_dica(nome + ": em breve no cliente 3D.");
        }
        // The id is captured by value because r belongs to the loop. Redrawing the step unpresses
        // the former card, updates the story below and enables the continue button.
        cartao->pressionado.conectar(this, [this, id] {
            escolhas["raca"] = id;
            ir_para(etapa);
        });
    }
    const Valor r = _raca_escolhida();
    if (!r.empty()) {
        texto(conteudo, motor::ler_texto(r, "historia"), "Fala");
        if (std::string m = motor::ler_texto(r, "mecanica"); !m.empty()) texto(conteudo, m, "Mudo");
    }
    texto(
        conteudo,
        "Humanos, Anões e Elfos chegam ao cliente 3D nas próximas fases. Pelo site, todas as raças já estão "
        "abertas.",
        "Mudo");
}

void TelaCriacao::_montar_sexo() {
    texto(conteudo, "Escolha como o seu Troll aparece nd Ididu. Não muda nenhuma regra do jogo.");
    Valor sexos = motor::ler_lista(criacao, "sexos");
    // The default pair applies only when the catalog has no "sexos" member; a list that is present
    // but empty stays empty. The ids 0 and 1 matter, since the texts here and in the summary treat
    // 1 as feminine.
    if (!motor::membro(criacao, "sexos")) {
        sexos = Valor::array();
        Valor m = Valor::object(), f = Valor::object();
        m["id"] = 0;
        m["nome"] = "Masculino";
        f["id"] = 1;
        f["nome"] = "Feminino";
        sexos.push_back(m);
        sexos.push_back(f);
    }
    auto* linha = conteudo->criar_filho<motor::CaixaHorizontal>("Sexos");
    linha->definir_separacao(10);
    const int64_t atual = motor::ler_inteiro(escolhas, "sexo", 0);
    for (const Valor& s : sexos) {
        const int64_t id = motor::ler_inteiro(s, "id", 0);
        auto* b = alternavel(linha, "Sexo_" + std::to_string(id), nome_ou_id(s), id == atual);
        b->definir_tamanho_minimo(motor::Vetor2(0, 56));
        b->pressionado.conectar(this, [this, id] {
            escolhas["sexo"] = id;
            ir_para(etapa);
        });
    }
    const Valor r = _raca_escolhida();
    texto(conteudo,
          nome_ou_id(r) + " " + (atual == 1 ? "feminina" : "masculino") + " · nasce em " +
              motor::ler_texto(r, "cidade") + ".",
          "Mudo");
}

void TelaCriacao::_montar_aparencia() {
    texto(conteudo, "A aparência fica gravada no servidor: os outros jogadores vão ver o seu Troll assim.");
    struct Tipo {
        const char* chave;
        const char* titulo;
    } tipos[] = {{"pele", "Tom de pele"},
                 {"cabelo", "Cor do cabelo"},
                 {"tranca", "Cor da trança"},
                 {"pintura", "Pintura de guerra ou marcas"}};
    const Valor ap = motor::ler_dic(escolhas, "aparencia");
    for (const Tipo& t : tipos) {
        const Valor opcoes = FluxoEntrada::opcoes_de_aparencia(criacao, t.chave);
        // A kind without options gets neither title nor grid.
        if (opcoes.empty()) continue;
        texto(conteudo, t.titulo, "Valor");
        auto* grade = conteudo->criar_filho<motor::Grade>(std::string("Opcoes_") + t.chave, 3);
        const std::string escolhido = motor::ler_texto(ap, t.chave);
        for (const Valor& o : opcoes) {
            const std::string id = motor::ler_texto(o, "id");
            auto* b = alternavel(grade, std::string(t.chave) + "_" + id, nome_ou_id(o), id == escolhido);
            b->definir_alinhamento(motor::Alinhamento::INICIO);
            b->definir_tamanho_minimo(motor::Vetor2(0, 38));
            // The braid has no color table of its own here: its samples are looked up in the hair
            // table.
            const std::string tabela = std::string(t.chave) == "tranca" ? "cabelo" : t.chave;
            motor::Cor cor = Aparencia::cor_amostra(tabela, id);
            // A color that is practically transparent would leave no visible sample, so a faint
            // muted square takes its place.
            if (cor.a <= 0.01f) cor = Tema::MUDO.com_alfa(0.25f);
            auto* amostra = b->criar_filho<motor::RetanguloCor>("Amostra", cor);
            amostra->definir_predefinicao(motor::Predefinicao::CENTRO_DIREITA);
            // Offsets from the middle of the right edge: -24 to -8 across and -8 to 8 down, which
            // makes a 16 by 16 square 8 units from the border.
            amostra->definir_deslocamentos(-24, -8, -8, 8);
            amostra->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
            const std::string tipo = t.chave;
            b->pressionado.conectar(this, [this, tipo, id] { _escolher_amostra(tipo, id); });
        }
    }
    const LimitesCorpo lim = FluxoEntrada::limites_do_corpo(criacao);
    texto(conteudo, "Porte do corpo", "Valor");
    auto* linha = conteudo->criar_filho<motor::CaixaHorizontal>("Porte");
    linha->definir_separacao(12);
    auto* faixa = linha->criar_filho<motor::DeslizanteH>("Corpo");
    faixa->definir_minimo(static_cast<double>(lim.min));
    faixa->definir_maximo(static_cast<double>(lim.max));
    faixa->definir_passo(static_cast<double>(lim.passo));
    faixa->definir_valor_sem_sinal(static_cast<double>(motor::ler_inteiro(ap, "corpo", 0)));
    faixa->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    _valor_corpo =
        linha->criar_filho<motor::Rotulo>("ValorCorpo", _texto_corpo(motor::ler_inteiro(ap, "corpo", 0)));
    _valor_corpo->definir_tamanho_minimo(motor::Vetor2(60, 0));
    // Unlike the color buttons, the slider does not call ir_para: that would replace the slider
    // while it is being dragged. It stores the value and updates the number and the showcase
    // directly. llround gives a whole number, so 2.6 is stored as 3.
    faixa->valor_mudou.conectar(this, [this](double v) {
        const auto inteiro = static_cast<int64_t>(std::llround(v));
        escolhas["aparencia"]["corpo"] = inteiro;
        if (_valor_corpo) _valor_corpo->definir_texto(_texto_corpo(inteiro));
        _atualizar_vitrine();
    });
    char t[128];
    std::snprintf(t, sizeof t, "Um ajuste pequeno de porte (de %lld%% a +%lld%%), sem sair da régua da raça.",
                  static_cast<long long>(lim.min), static_cast<long long>(lim.max));
    texto(conteudo, t, "Mudo");
}

void TelaCriacao::_escolher_amostra(const std::string& tipo, const std::string& id) {
    Valor& ap = escolhas["aparencia"];
    if (!ap.is_object()) ap = Valor::object();
    // The braid follows the hair while both have the same color. With both at "a", choosing hair
    // "b" changes both; with the braid at "c", it keeps "c". The comparison must come before the
    // assignment below, which overwrites the old hair color.
    if (tipo == "cabelo" && motor::ler_texto(ap, "tranca") == motor::ler_texto(ap, "cabelo"))
        ap["tranca"] = id;
    ap[tipo] = id;
    // Read before ir_para, whose last action is to set the scroll to 0.
    const float antes = rolagem->rolagem();
    const std::string e = etapa;
    ir_para(e);
    // A troca de cor não leva o jogador de volta ao topo da lista.
    motor::Fraco<motor::ConteinerRolagem> r(rolagem);
    if (arvore()) {
        // Runs at the end of the frame, after the rebuild. The weak reference covers the case
        // where the scroll container no longer exists by then.
        arvore()->chamar_no_fim(this, [r, antes] {
            if (auto* c = r.obter()) c->definir_rolagem(antes);
        });
    }
}

void TelaCriacao::_montar_especialidade() {
    texto(conteudo, "A especialidade define as quatro habilidades que você usa em combate com a Energia.");
    const Valor lista = motor::ler_lista(criacao, "especialidades");
    const std::string escolhida = motor::ler_texto(escolhas, "especialidade");
    for (const Valor& s : lista) {
        const std::string id = motor::ler_texto(s, "id");
        auto* cartao = alternavel(conteudo, "Especialidade_" + id, "", id == escolhida);
        auto* col = cartao->criar_filho<motor::CaixaVertical>("Coluna");
        // Anchored to the top with a margin of 8, so the column takes its height from its text and
        // the card can then adjust to it.
        col->definir_predefinicao(motor::Predefinicao::TOPO_LARGO, 8);
        col->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
        texto(col, nome_ou_id(s), "Valor", LARGURA_TEXTO - 40);
        texto(col, motor::ler_texto(s, "historia"), "Fala", LARGURA_TEXTO - 40);
        texto(col, motor::ler_texto(s, "mecanica"), "Mudo", LARGURA_TEXTO - 40);
        cartao->definir_tamanho_minimo(motor::Vetor2(0, ALTURA_CARTAO_ESPECIALIDADE));
        motor::Fraco<motor::Botao> fraco(cartao);
        // Recomputes the card height whenever the text column changes size. The 16 is the margin
        // of 8 above and below: a column of 130 gives a card of 146, while one of 90 gives 106 and
        // the minimum of 118 prevails.
        col->redimensionado.conectar(cartao, [fraco, col] {
            if (auto* c = fraco.obter())
                c->definir_tamanho_minimo(motor::Vetor2(
                    0, std::max(ALTURA_CARTAO_ESPECIALIDADE, col->tamanho_minimo_combinado().y + 16)));
        });
        cartao->pressionado.conectar(this, [this, id] {
            escolhas["especialidade"] = id;
            ir_para(etapa);
        });
    }
}

void TelaCriacao::_montar_nome() {
    texto(conteudo,
          "É assim que d Ididu vai conhecer o seu personagem: na Taverna, no ranking, nas crônicas e para os "
          "outros jogadores.");
    const LimitesNome lim = FluxoEntrada::limites_do_nome(criacao);
    char dica[64];
    std::snprintf(dica, sizeof dica, "de %lld a %lld letras", static_cast<long long>(lim.min),
                  static_cast<long long>(lim.max));
    Pecas::Campo c = Pecas::campo("Nome do personagem", dica, false, static_cast<int>(lim.max), "nome");
    // Both pointers refer to controls inside c.caixa. Moving the box into conteudo below transfers
    // ownership without moving the controls, so they stay valid until the step is cleared.
    campo_nome = c.edit;
    estado_nome = c.erro;
    estado_nome->definir_nome("EstadoNome");
    conteudo->adicionar_filho(std::move(c.caixa));
    // Restores the text before texto_mudou is connected. In the opposite order, filling the field
    // could run the handler and erase the verdict that the end of this method shows again.
    campo_nome->definir_texto(motor::ler_texto(escolhas, "nome"));
    campo_nome->cursor_no_fim();
    // Each edit voids the previous verdict at once and restarts the pause, so the request goes out
    // 0.7 s after the last change instead of once per letter.
    campo_nome->texto_mudou.conectar(this, [this](const std::string&) {
        nome_livre = false;
        nome_conferido.clear();
        _veredito("", false);
        _avaliar_seguir();
        if (!_timer_nome) {
            // Created on the first edit and then reused. It is a child of the screen, not of
            // conteudo, so it survives step changes; that is why its handler confirms that the
            // name step is still current.
            _timer_nome = criar_filho<motor::Temporizador>("ChecagemNome");
            _timer_nome->uma_vez = true;
            _timer_nome->esgotado.conectar(this, [this] {
                if (etapa == "nome") _pedir_checagem(false);
            });
        }
        _timer_nome->iniciar(PAUSA_NOME);
    });
    campo_nome->enviado.conectar(this, [this](const std::string&) { seguir(); });

    auto* aviso = conteudo->criar_filho<motor::ConteinerPainel>("AvisoNome");
    aviso->definir_variacao_tipo("Aviso");
    auto* col = aviso->criar_filho<motor::CaixaVertical>("Coluna");
    const std::string login = usuario_login.empty() ? "" : " (“" + usuario_login + "”)";
    texto(col, "• O nome do personagem é diferente do seu usuário de login" + login + ".", "",
          LARGURA_TEXTO - 40);
    texto(col,
          "• Depois de criado, você não pode trocar o nome. Só a administração dd Ididu troca, com registro.",
          "", LARGURA_TEXTO - 40);
    texto(col, "• O filtro de palavras dd Ididu vale para nomes.", "", LARGURA_TEXTO - 40);
    // When the player comes back with the same name already approved, the verdict reappears
    // without a new request.
    if (nome_livre && nome_conferido == motor::aparar(campo_nome->texto())) _veredito("Nome livre.", false);
}

// Asks for the check of the trimmed name. Too short a name sends nothing and shows nothing, since
// the continue button is already off in that case. The name and the flag go in the request because
// resultado_nome needs both to match the answer to its origin.
void TelaCriacao::_pedir_checagem(bool e_seguir) {
    if (!campo_nome) return;
    const std::string nome = motor::aparar(campo_nome->texto());
    const LimitesNome lim = FluxoEntrada::limites_do_nome(criacao);
    if (static_cast<int64_t>(motor::contar_caracteres(nome)) < lim.min) return;
    Valor d = Valor::object();
    d["nome"] = nome;
    d["seguir"] = e_seguir;
    pedir("checar_nome", d);
}

// Builds the summary from escolhas alone, swapping ids for catalog names where they are found.
void TelaCriacao::_montar_confirmar() {
    const Valor r = _raca_escolhida();
    const Valor ap = motor::ler_dic(escolhas, "aparencia");
    const bool fem = motor::ler_inteiro(escolhas, "sexo", 0) == 1;
    std::string especialidade = motor::ler_texto(escolhas, "especialidade");
    for (const Valor& s : motor::ler_lista(criacao, "especialidades"))
        if (motor::ler_texto(s, "id") == especialidade) especialidade = nome_ou_id(s);
    std::string tranca = motor::ler_texto(ap, "tranca");
    // Without a braid color of its own, the summary shows the hair color for it too.
    if (tranca.empty()) tranca = motor::ler_texto(ap, "cabelo");
    const std::pair<std::string, std::string> linhas[] = {
        {"Nome", motor::ler_texto(escolhas, "nome")},
        {"Raça", nome_ou_id(r) + " (" + (fem ? "feminino" : "masculino") + ")"},
        {"Cidade natal", motor::ler_texto(r, "cidade")},
        {"Especialidade", especialidade},
        {"Tom de pele", _nome_opcao("pele", motor::ler_texto(ap, "pele"))},
        {"Cabelo e trança",
         _nome_opcao("cabelo", motor::ler_texto(ap, "cabelo")) + " · " + _nome_opcao("tranca", tranca)},
        {"Pintura", _nome_opcao("pintura", motor::ler_texto(ap, "pintura"))},
        {"Porte", _texto_corpo(motor::ler_inteiro(ap, "corpo", 0))},
    };
    auto* grade = conteudo->criar_filho<motor::Grade>("Resumo", 2);
    for (const auto& [rotulo, valor] : linhas) {
        texto(grade, rotulo, "Mudo", 0);
        // The value's node takes the row label as its name, which lets a specific row be found in
        // the tree.
        texto(grade, valor, "Valor", 0)->definir_nome(rotulo);
    }
    texto(conteudo,
          "Ao criar, o seu personagem nasce em " + motor::ler_texto(r, "cidade") +
              " e recebe um ID permanente dd Ididu (a referência para o suporte). O nome não poderá ser "
              "trocado por você.");
}

}  // namespace ididu
