// Entrada: partida, telas sob demanda, o tratador de pedidos e as sequências que esperam o servidor.
#include "src/ui/entrada/entrada.hpp"

#include "motor/dados/utf8.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/plataforma/sistema.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/autoload/api.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/logica/cidades.hpp"
#include "src/logica/fluxo_entrada.hpp"
#include "src/ui/entrada/cenario_entrada.hpp"
#include "src/ui/entrada/tela_abertura.hpp"
#include "src/ui/entrada/tela_cadastro.hpp"
#include "src/ui/entrada/tela_chegada.hpp"
#include "src/ui/entrada/tela_criacao.hpp"
#include "src/ui/entrada/tela_entrar.hpp"
#include "src/ui/entrada/tela_opcoes.hpp"
#include "src/ui/entrada/tela_prologo.hpp"
#include "src/ui/login.hpp"
#include "src/ui/tema.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace ididu {

namespace {

using F = FluxoEntrada;

// Tela -> plano do cenário (vazio: a tela não move a câmera).
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> PLANOS = {{
    {"abertura", "abertura"},
    {"entrar", "entrar"},
    {"cadastro", "cadastro"},
    {"verificar_email", "cadastro"},
    {"aviso", "cadastro"},
    {"opcoes", "abertura"},
    {"prologo", "prologo_0"},
    {"criacao", "criacao"},
    {"chegada", ""},
}};
// Handed to ir_para as the slide time on a screen change, in place of that function's default of
// 2.2; the prologue cards use the longer TEMPO_CARTELA instead.
constexpr double TEMPO_TELA = 2.4;
constexpr double TEMPO_CARTELA = 4.5;
constexpr double CAMERA_CHEGADA = 9.0;
constexpr std::string_view CONFERINDO = "Conferindo com o servidor dd Ididu…";

// An empty result covers two cases: a screen listed with no plane ("chegada") and a name missing
// from the table. Mostrar treats both alike and leaves the camera where it is. The arrival moves
// it separately, through CenarioEntrada::chegada.
std::string_view plano_da_tela(std::string_view tela) {
    for (const auto& [t, p] : PLANOS)
        if (t == tela) return p;
    return {};
}

// O sair em segundo plano: o Api é dono do trabalho; a cena só larga a resposta.
motor::Tarefa<void> sair_em_fundo(Api* api) {
    co_await api->sair();
}

// A chave da cidade do registro; sem ela, a da resposta da criação; sem as duas, a padrão. Texto da
// chegada, boas-vindas e cena saem da mesma chave.
std::string cidade_do(const Valor& personagem, const std::string& da_criacao) {
    // A key counts only when the city table knows it, so an unknown one in the record falls
    // through instead of reaching the text and scene lookups. Just after a creation the record may
    // still have no city; with da_criacao at "radazuzor", the second test then returns
    // "radazuzor".
    const std::string chave = Cidades::chave_de(personagem);
    if (Cidades::conhecida(chave)) return chave;
    if (Cidades::conhecida(da_criacao)) return da_criacao;
    return std::string(Cidades::PADRAO);
}

// A chave de um nome de cidade da tabela ("Radazuzor" -> "radazuzor"); vazio fora dela.
std::string chave_do_nome(const std::string& nome) {
    // The comparison is exact, so the name must match the table in case and accents: "radazuzor"
    // does not match "Radazuzor".
    for (const Cidades::Cidade& c : Cidades::CIDADES)
        if (c.nome == nome) return std::string(c.chave);
    return {};
}

}  // namespace

Entrada::Entrada() : motor::No("Entrada") {
    // Both actions are replaceable functions, so a host can set its own before using the scene.
    // The tree is looked up at call time because the node is not in one yet while it is being
    // constructed.
    trocar_cena = [this](const std::string& caminho) {
        if (arvore()) arvore()->mudar_cena(caminho);
    };
    fechar_programa = [] {
        if (auto* j = motor::Servicos::obter<motor::Janela>(motor::Janela::NOME_SERVICO))
            j->pedir_fechamento();
    };
}

// Builds everything once. Without the flag, a node that leaves the tree and comes back would get a
// second scenery and interface and a second connection to the Api signal.
void Entrada::_entrar_arvore() {
    if (_iniciada) return;
    _iniciada = true;
    api = motor::Servicos::obter<Api>(Api::NOME_SERVICO);
    config = motor::Servicos::obter<Config>("Config");
    // Uma cidade pode ter deixado o ponteiro preso.
    if (auto* s = motor::Servicos::obter<motor::Sistema>(motor::Sistema::NOME_SERVICO))
        s->definir_modo_cursor(motor::ModoCursor::VISIVEL);

    auto c = std::make_unique<CenarioEntrada>();
    // Must be set before adicionar_filho, since the scenery consults it on entering the tree and a
    // later change would come too late.
    c->montar_cidade = montar_cidade;
    cenario = adicionar_filho(std::move(c));
    camada = criar_filho<motor::CamadaCanvas>("Interface", 10);
    raiz = camada->criar_filho<motor::Controle>("Raiz");
    raiz->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    // The root covers the whole window, so it ignores the mouse and does not take clicks that fall
    // outside the controls of a screen.
    raiz->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    raiz->definir_tema(Tema::criar());

    if (api) {
        api->sessao_encerrada.conectar(this, [this](const std::string& m) { _sessao_encerrada(m); });
        _copiar_servidor();
    }
    // Reading the notice also empties it, so a later return to this scene opens on the normal
    // first screen and does not repeat an old message.
    const std::string aviso = std::exchange(Login::aviso_pendente, std::string());
    if (!aviso.empty()) {
        mostrar(std::string(F::ENTRAR));
        tela_como<TelaEntrar>(std::string(F::ENTRAR))->mensagem(aviso, true);
    } else {
        mostrar(std::string(F::ABERTURA));
    }
    _rodape();
    // Not awaited: the first screen is usable while the city list loads. If this read fails,
    // entrar finds the list still empty and tries once more before signing in.
    if (api && api->cidades.empty()) iniciar(_ler_meta());
}

motor::Tarefa<void> Entrada::_ler_meta() {
    co_await api->carregar_meta();
}

// Polls the scenery because the sound is released there, on the first input, while the hint lives
// on the opening screen. It searches telas directly, since tela_de would create the screen just to
// hide its hint. The cast holds because tela_de stores a TelaAbertura under this key.
void Entrada::_processar(double) {
    auto it = telas.find(std::string(F::ABERTURA));
    if (it == telas.end() || !cenario) return;
    auto* a = static_cast<TelaAbertura*>(it->second);
    if (a->aviso_som->visivel() && !cenario->som_bloqueado()) a->aviso_som->esconder();
}

// The Api keeps its own copy of the address, so this runs before requests that must go to the
// configured server. With either side absent, nothing changes.
void Entrada::_copiar_servidor() {
    if (api && config) api->servidor = config->servidor;
}

// Returns the stored screen or builds it on first use. A screen stays in memory after being
// hidden, so its fields and connections survive from one visit to the next. The root owns the
// screens; telas holds plain pointers. An unknown name gives null and stores nothing.
TelaBase* Entrada::tela_de(const std::string& nome) {
    if (auto it = telas.find(nome); it != telas.end()) return it->second;
    std::unique_ptr<TelaBase> t;
    if (nome == F::ABERTURA) t = std::make_unique<TelaAbertura>(Config::servidor_editavel());
    if (nome == F::ENTRAR) t = std::make_unique<TelaEntrar>(config);
    if (nome == F::CADASTRO) t = std::make_unique<TelaCadastro>();
    if (nome == F::VERIFICAR_EMAIL) t = std::make_unique<TelaVerificar>();
    if (nome == F::AVISO) t = std::make_unique<TelaAviso>();
    if (nome == "opcoes") t = std::make_unique<TelaOpcoes>(config);
    if (nome == F::PROLOGO) t = std::make_unique<TelaPrologo>(config && config->plataforma_movel());
    if (nome == F::CRIACAO) t = std::make_unique<TelaCriacao>();
    if (nome == F::CHEGADA) t = std::make_unique<TelaChegada>();
    if (!t) return nullptr;
    t->definir_nome("Tela_" + nome);
    // Hidden before it joins the root, because tela_como can create a screen merely to fill it in.
    // It must not appear over the current one until mostrar is called.
    t->esconder();
    TelaBase* p = raiz->adicionar_filho(std::move(t));
    // Connected in the creation path, so each screen has one connection and a request is handled
    // once. The captured name tells _pedido where the request came from.
    p->pediu.conectar(this, [this, nome](const std::string& acao, const Valor& dados) {
        iniciar(_pedido(nome, acao, dados));
    });
    // Stored before _rodape runs, because _rodape looks for the opening screen in this map and
    // returns when it is not there.
    telas[nome] = p;
    if (nome == F::ABERTURA) _rodape();
    return p;
}

// Hides the existing screens before showing the requested one, so two are never left visible
// together. The name goes into registro before the lookup, so the list holds requests, including
// one that ends in null; tela changes only when a screen was found.
TelaBase* Entrada::mostrar(const std::string& nome) {
    registro.push_back(nome);
    for (auto& [k, t] : telas) t->esconder();
    TelaBase* t = tela_de(nome);
    if (!t) return nullptr;
    t->mostrar();
    tela = nome;
    if (std::string_view plano = plano_da_tela(nome); !plano.empty() && cenario)
        cenario->ir_para(plano, TEMPO_TELA);
    t->focar();
    return t;
}

void Entrada::_rodape() {
    auto it = telas.find(std::string(F::ABERTURA));
    if (it == telas.end()) return;
    auto* a = static_cast<TelaAbertura*>(it->second);
    std::string servidor = config ? config->servidor : Config::host_de(Config::SERVIDOR_PUBLICO);
    if (config && servidor.rfind("https://", 0) == 0) servidor.erase(0, 8);
    a->definir_rodape("Cliente " + Config::versao_cliente() + " · " + servidor);
    a->aviso_som->definir_visivel(cenario && cenario->som_bloqueado());
}

// Turns a screen's request into a call on the controller. The parameters are taken by value
// because the coroutine can suspend after the signal has returned, when references to the signal's
// arguments could dangle. An action with no branch here does nothing.
motor::Tarefa<void> Entrada::_pedido(std::string origem, std::string acao, Valor dados) {
    if (acao == "entrar") {
        auto* t = static_cast<TelaEntrar*>(mostrar(std::string(F::ENTRAR)));
        if (std::string u = motor::ler_texto(dados, "usuario"); !u.empty()) {
            t->preencher(u);
            t->focar();
        }
    } else if (acao == "cadastro") {
        mostrar(std::string(F::CADASTRO));
        co_await _carregar_cadastro();
    } else if (acao == "opcoes") {
        mostrar("opcoes");
    } else if (acao == "sair") {
        if (fechar_programa) fechar_programa();
    } else if (acao == "voltar" || acao == "inicio") {
        // The notice can be on screen with a session still open, for example after a failed read
        // in abrir_criacao. Going back from it therefore ends that session, without delaying the
        // opening screen.
        if (origem == F::AVISO) _sair_sem_esperar();
        mostrar(std::string(F::ABERTURA));
    } else if (acao == "site") {
        std::string caminho = motor::ler_texto(dados, "caminho");
        if (api) api->abrir_site(caminho.empty() ? "/" : caminho);
    } else if (acao == "salvar_servidor") {
        _salvar_servidor(motor::ler_texto(dados, "endereco"), motor::ler_bool(dados, "tls", false));
    } else if (acao == "enviar_entrada") {
        std::string senha = motor::ler_texto(dados, "senha");
        // This coroutine keeps dados alive until entrar finishes, so the password field is removed
        // first and the text travels on by move.
        dados.erase("senha");
        co_await entrar(motor::ler_texto(dados, "usuario"), std::move(senha));
    } else if (acao == "enviar_cadastro") {
        Valor v = std::move(dados);
        // Reset explicitly, so the form's values, passwords included, are not kept here while
        // cadastrar waits for the server.
        dados = Valor::object();
        co_await cadastrar(std::move(v));
    } else if (acao == "reenviar") {
        co_await reenviar(motor::ler_texto(dados, "usuario"));
    } else if (acao == "fim_prologo") {
        if (config) {
            // Saved before the creation opens, so closing the game there does not bring the
            // prologue back: entrar reads this flag and goes straight to the creation.
            config->prologo_visto = true;
            config->salvar();
        }
        co_await abrir_criacao();
    } else if (acao == "checar_nome") {
        co_await _checar_nome(motor::ler_texto(dados, "nome"), motor::ler_bool(dados, "seguir", false));
    } else if (acao == "criar") {
        co_await criar(motor::ler_dic(dados, "escolhas"));
    } else if (acao == "sair_da_criacao") {
        // Here the sign-out is awaited, unlike in _sair_sem_esperar, so the opening screen appears
        // only after the Api has answered.
        if (api && api->logado()) co_await api->sair();
        mostrar(std::string(F::ABERTURA));
    } else if (acao == "chegada") {
        co_await chegada();
    } else if (acao == "entrar_na_cidade") {
        co_await entrar_na_cidade();
    } else if (acao == "volume") {
        if (config) {
            // A field missing from the request keeps its current value, so a screen may send just
            // one of the two. The music volume is clamped here: 1.3 is stored as 1.0.
            config->definir_volume(motor::ler_real(dados, "geral", config->volume));
            config->volume_musica =
                std::clamp(motor::ler_real(dados, "musica", config->volume_musica), 0.0, 1.0);
            config->salvar();
        }
        // Comes after the new values are stored, because the scenery takes its music volume from
        // the configuration.
        if (cenario) cenario->aplicar_volume();
    }
}

void Entrada::_sair_sem_esperar() {
    if (api && api->logado()) iniciar(sair_em_fundo(api));
}

// --- conta ---

motor::Tarefa<void> Entrada::entrar(std::string usuario, std::string senha) {
    // The busy flag is shared by entrar, cadastrar and criar: a second request during one of them
    // is dropped, not queued. It is set before the first co_await, so two quick presses cannot
    // both pass this test.
    if (_ocupado || !api) co_return;
    _ocupado = true;
    auto* t = tela_como<TelaEntrar>(std::string(F::ENTRAR));
    t->ocupar(true);
    t->mensagem(std::string(CONFERINDO), false);
    _copiar_servidor();
    // Uma leitura só: se ela falhar, a entrada segue (o servidor responde o que souber).
    if (api->cidades.empty()) co_await api->carregar_meta();
    Envelope r = co_await api->entrar(usuario, std::move(senha));
    senha.clear();
    // Released before the outcome is handled, because a branch below can suspend again in
    // abrir_criacao and would hold the form and the flag until it returned.
    t->ocupar(false);
    _ocupado = false;
    usuario_atual = usuario;
    // The name is remembered only after an accepted sign-in, so a mistyped one is not offered next
    // time.
    if (r.ok && config) {
        config->ultimo_usuario = usuario;
        config->salvar();
    }
    // FluxoEntrada picks the next screen from the reply and the Api's current state. The branches
    // below only carry it out; a destination none of them handles ends as an error line on the
    // sign-in screen.
    const Valor destino = F::depois_de_entrar(r, api->criacao_pendente, api->personagem, api->cidades);
    const std::string proxima = motor::ler_texto(destino, "tela");
    const std::string mensagem = motor::ler_texto(destino, "mensagem");
    if (proxima == F::VERIFICAR_EMAIL) {
        // The screen is filled before it is shown. The masked e-mail goes in empty because a
        // sign-in has only the user name, while cadastrar can supply the address.
        tela_como<TelaVerificar>(proxima)->definir(usuario, "", "entrada", mensagem);
        mostrar(proxima);
    } else if (proxima == F::AVISO) {
        _sair_sem_esperar();
        tela_como<TelaAviso>(proxima)->definir(motor::ler_texto(destino, "titulo"), mensagem,
                                               motor::ler_texto(destino, "site", "/"));
        mostrar(proxima);
    } else if (proxima == F::CRIACAO) {
        if (config && config->prologo_visto)
            co_await abrir_criacao();
        else
            prologo();
    } else if (proxima == F::CIDADE) {
        t->mensagem("", false);
        if (trocar_cena) trocar_cena(motor::ler_texto(destino, "cena"));
    } else {
        t->mensagem(mensagem, true);
    }
}

// Runs with the form already on screen. The form's information is filled only from a successful
// reply; on failure the form stays and shows the server's message, or a fixed text when there is
// none.
motor::Tarefa<void> Entrada::_carregar_cadastro() {
    if (!api) co_return;
    auto* t = tela_como<TelaCadastro>(std::string(F::CADASTRO));
    _copiar_servidor();
    t->mensagem("Consultando o cadastro dd Ididu…", false);
    Envelope r = co_await api->carregar_cadastro();
    if (r.ok) {
        t->mensagem("", false);
        t->definir_info(r.dados);
    } else {
        std::string m = r.mensagem();
        t->mensagem(m.empty() ? "Não foi possível consultar o cadastro agora." : m, true);
    }
}

motor::Tarefa<void> Entrada::cadastrar(Valor valores) {
    if (_ocupado || !api) co_return;
    _ocupado = true;
    auto* t = tela_como<TelaCadastro>(std::string(F::CADASTRO));
    t->ocupar(true);
    t->mensagem("Criando a sua conta…", false);
    const std::string usuario = motor::ler_texto(valores, "usuario");
    const std::string email = motor::ler_texto(valores, "email");
    std::string senha = motor::ler_texto(valores, "senha");
    std::string confirmacao = motor::ler_texto(valores, "confirmacao");
    // Both passwords were copied out above and are erased from valores before the first
    // suspension, so this coroutine does not hold them while waiting.
    valores.erase("senha");
    valores.erase("confirmacao");
    Envelope r = co_await api->cadastrar(usuario, email, std::move(senha), std::move(confirmacao),
                                         motor::ler_texto(valores, "aceite_termos"),
                                         motor::ler_texto(valores, "aceite_privacidade"));
    // The password fields are cleared whatever the outcome, so a refused registration also asks
    // for them again while the other fields stay.
    t->limpar_senhas();
    t->ocupar(false);
    _ocupado = false;
    const Valor d = F::depois_de_cadastrar(r);
    if (motor::ler_texto(d, "tela") == F::VERIFICAR_EMAIL) {
        // The server's form of the name wins over the typed one; if the reply has none, the typed
        // name is used. The masked e-mail below follows the same order, with the mask made locally
        // from the typed address as the fallback.
        usuario_atual = motor::ler_texto(d, "usuario");
        if (usuario_atual.empty()) usuario_atual = usuario;
        if (config) {
            config->ultimo_usuario = usuario_atual;
            config->salvar();
        }
        std::string mascarado = motor::ler_texto(d, "email_mascarado");
        if (mascarado.empty()) mascarado = F::mascarar_email(email);
        tela_como<TelaVerificar>(std::string(F::VERIFICAR_EMAIL))
            ->definir(usuario_atual, mascarado, "cadastro");
        mostrar(std::string(F::VERIFICAR_EMAIL));
    } else if (motor::ler_bool(d, "fechado", false)) {
        t->mostrar_fechado(motor::ler_texto(d, "mensagem"));
        t->mensagem("", false);
    } else {
        t->mostrar_erros(motor::ler_dic(d, "campos"));
        t->mensagem(motor::ler_texto(d, "mensagem"), true);
    }
}

motor::Tarefa<void> Entrada::reenviar(std::string usuario) {
    if (!api) co_return;
    auto* t = tela_como<TelaVerificar>(std::string(F::VERIFICAR_EMAIL));
    // The disabled button is what prevents repeated requests here, since reenviar does not use the
    // busy flag.
    t->botao_reenviar->definir_desabilitado(true);
    t->mensagem("Pedindo um novo convite…", false);
    Envelope r = co_await api->reenviar_ativacao(usuario);
    if (r.ok) {
        std::string m = motor::ler_texto(r.dados, "mensagem");
        t->mensagem(m.empty() ? "Se houver um cadastro pendente, um novo convite foi enviado." : m, false);
    } else {
        std::string m = r.mensagem();
        t->mensagem(m.empty() ? "Não foi possível pedir o reenvio agora." : m, true);
    }
    // The wait applies after a failure too, so a server that refuses is not asked again at once.
    // The default is 60.
    t->liberar_reenvio_em(espera_reenvio);
}

// Validates the text as typed and stores only its normalized form. A rejected address leaves the
// configuration, the Api and the footer untouched.
void Entrada::_salvar_servidor(const std::string& endereco, bool tls) {
    if (!config) return;
    auto* t = tela_como<TelaEntrar>(std::string(F::ENTRAR));
    if (std::string problema = Config::validar_servidor(endereco); !problema.empty()) {
        t->mensagem(problema, true);
        return;
    }
    config->servidor = Config::normalizar(endereco);
    // The flag survives only with a local address, and the test uses the normalized one just
    // stored. Asking for it with a remote server saves false.
    config->tls_inseguro_local = tls && Config::eh_local(config->servidor);
    config->salvar();
    if (api) {
        api->servidor = config->servidor;
        // The list belongs to the previous server. Emptying it makes the next entrar load it again
        // from the new one.
        api->cidades.clear();
    }
    t->atualizar_servidor();
    t->mensagem("Servidor salvo.", false);
    _rodape();
}

void Entrada::_sessao_encerrada(const std::string& mensagem) {
    // Only these three screens depend on an open session. Elsewhere the signal is ignored, so it
    // does not pull the player off the opening screen or overwrite a message on the sign-in form.
    if (tela != F::CRIACAO && tela != F::CHEGADA && tela != F::PROLOGO) return;
    mostrar(std::string(F::ENTRAR));
    tela_como<TelaEntrar>(std::string(F::ENTRAR))->mensagem(mensagem, true);
}

// --- prólogo e criação ---

void Entrada::prologo() {
    auto* t = static_cast<TelaPrologo*>(mostrar(std::string(F::PROLOGO)));
    // The screen is reused when the prologue plays again, so a second connection would start two
    // camera moves per card. Connecting before comecar also catches a card change emitted as it
    // starts.
    if (!_prologo_ligado) {
        _prologo_ligado = true;
        t->cartela_mudou.conectar(this, [this](int i) {
            // The scenery has planes prologo_0 to prologo_5. Later cards keep the last one: card 7
            // asks for "prologo_5", where "prologo_7" would fall back to the opening plane.
            if (cenario) cenario->ir_para("prologo_" + std::to_string(std::min(i, 5)), TEMPO_CARTELA);
        });
    }
    t->comecar();
}

motor::Tarefa<void> Entrada::abrir_criacao() {
    auto* t = static_cast<TelaCriacao*>(mostrar(std::string(F::CRIACAO)));
    if (!api) co_return;
    // The form is already visible but has no catalogue yet, so it is locked until the reply
    // arrives.
    t->ocupar(true);
    Envelope r = co_await api->carregar_criacao();
    t->ocupar(false);
    if (!r.ok) {
        std::string m = r.mensagem();
        tela_como<TelaAviso>(std::string(F::AVISO))
            ->definir("Criação indisponível",
                      m.empty() ? "Não foi possível ler a criação do personagem agora." : m, "/");
        mostrar(std::string(F::AVISO));
        co_return;
    }
    // The account may already have a character whose arrival is still due. The form is then
    // skipped, since filling it would ask for a second creation.
    if (F::depois_de_ler_criacao(r) == F::CHEGADA) {
        co_await chegada();
        co_return;
    }
    t->definir_catalogo(r.dados, usuario_atual);
}

motor::Tarefa<void> Entrada::_checar_nome(std::string nome, bool seguir) {
    if (!api) co_return;
    // There is no busy flag here, so several checks can overlap and answer out of order. The
    // checked name goes back with the reply to show which one it belongs to.
    Envelope r = co_await api->checar_nome(nome);
    tela_como<TelaCriacao>(std::string(F::CRIACAO))->resultado_nome(nome, r.para_valor(), seguir);
}

motor::Tarefa<void> Entrada::criar(Valor escolhas) {
    if (_ocupado || !api) co_return;
    _ocupado = true;
    auto* t = tela_como<TelaCriacao>(std::string(F::CRIACAO));
    t->ocupar(true);
    // The key lets the server recognise a repeated creation. A lost connection keeps it, because
    // the character may have been created without the answer arriving: the next press sends the
    // same key. Success or a refusal clears it, so the next attempt is a new operation with a new
    // key.
    if (_chave_criacao.empty()) _chave_criacao = api->nova_chave();
    Envelope r = co_await api->criar_personagem(F::corpo_da_criacao(escolhas), _chave_criacao);
    t->ocupar(false);
    _ocupado = false;
    if (r.ok) {
        _chave_criacao.clear();
        nome_criado = motor::aparar(motor::ler_texto(escolhas, "nome"));
        std::string id = motor::ler_texto(r.dados, "id_publico");
        if (id.empty()) id = F::id_publico(api->personagem);
        std::string cidade;
        // The city may come as an object or as plain text: {"cidade": {"nome": "Radazuzor"}} and
        // {"cidade": "Radazuzor"} both give "Radazuzor".
        if (const Valor* c = motor::membro(r.dados, "chegada"); c && c->is_object()) {
            const Valor* nome = motor::membro(*c, "cidade");
            cidade =
                nome && nome->is_object() ? motor::ler_texto(*nome, "nome") : motor::ler_texto(*c, "cidade");
        }
        if (cidade.empty()) cidade = "Radazuzor";
        // The reply brings a display name, while the arrival works with keys. A name outside the
        // table leaves this empty, and cidade_do then settles the city.
        _cidade_criada = chave_do_nome(cidade);
        t->criado(id, cidade);
    } else if (r.codigo() == "SEM_CONEXAO") {
        Valor e = Valor::object();
        e["codigo"] = "SEM_CONEXAO";
        e["mensagem"] = r.mensagem() + " Tente de novo: nada é criado duas vezes.";
        t->erro_criacao(e);
    } else {
        _chave_criacao.clear();
        t->erro_criacao(r.erro);
    }
}

// --- chegada ---

motor::Tarefa<void> Entrada::chegada() {
    // Um pedido de chegada por vez: o botão fica desabilitado enquanto ele viaja.
    if (_chegando) co_return;
    auto* t = static_cast<TelaChegada*>(mostrar(std::string(F::CHEGADA)));
    // A copy taken before the request: the screen opens with what is known now, and the updated
    // record is read from the Api after the reply.
    const Valor p = api ? api->personagem : Valor::object();
    const std::string chave = cidade_do(p, _cidade_criada);
    std::string nome = nome_criado;
    if (nome.empty()) nome = motor::ler_texto(p, "nome_personagem");
    if (nome.empty()) nome = motor::ler_texto(p, "nome");
    std::string lema = Cidades::lema(chave);
    if (chave == "radazuzor") lema = motor::minusculas(lema);
    t->definir(nome, Cidades::nome(chave), lema);
    // Needs the mounted city; in the dark form the camera stays where the previous screen left it,
    // since mostrar has no plane for this screen.
    if (cenario && cenario->cidade) cenario->chegada(CAMERA_CHEGADA);
    t->revelar(espera_chegada > 0 ? 2.5 : 0);
    if (!api) co_return;
    // Measured before the request, so the time the server takes counts towards the minimum stay on
    // this screen.
    const double inicio = arvore() ? arvore()->tempo() : 0.0;
    // Follows the rule of the creation key: kept after a lost connection so the retry is the same
    // operation, renewed after any other answer.
    if (_chave_chegada.empty()) _chave_chegada = api->nova_chave();
    t->botao->definir_desabilitado(true);
    _chegando = true;
    Envelope r = co_await api->concluir_chegada(_chave_chegada);
    _chegando = false;
    if (!r.ok) {
        if (r.codigo() != "SEM_CONEXAO") _chave_chegada.clear();
        std::string m = r.mensagem();
        if (m.empty()) m = "Não foi possível registrar a chegada.";
        t->mensagem(m + " Toque em Entrar para tentar de novo.", true);
        t->botao->definir_texto("Tentar de novo");
        t->liberar();
        co_return;
    }
    _chave_chegada.clear();
    t->mensagem("", false);
    if (arvore()) {
        // Waits only for what is left. With espera_chegada at 6.0, a reply after 2.5 leaves 3.5 to
        // wait; one after 8 gives -2 and the button is released at once.
        const double resta = espera_chegada - (arvore()->tempo() - inicio);
        if (resta > 0) co_await motor::esperar(resta);
    }
    std::string chave_final = Cidades::chave_de(api->personagem);
    // If the updated record still has no known city, the one already on screen is kept, so the
    // button has a valid destination.
    if (!Cidades::conhecida(chave_final)) chave_final = chave;
    // O registro da chegada diz a cidade: a tela passa a nomear a que o botão abre.
    if (chave_final != chave) {
        std::string l = Cidades::lema(chave_final);
        if (chave_final == "radazuzor") l = motor::minusculas(l);
        t->definir(nome, Cidades::nome(chave_final), l);
    }
    t->botao->definir_texto("Entrar em " + Cidades::nome(chave_final));
    t->liberar();
}

motor::Tarefa<void> Entrada::entrar_na_cidade() {
    // While the creation is pending, the arrival has not been registered. The request then goes
    // back to chegada instead of opening the city.
    if (api && api->criacao_pendente) {
        co_await chegada();
        co_return;
    }
    const Valor p = api ? api->personagem : Valor::object();
    const std::string chave = cidade_do(p, _cidade_criada);
    const bool feminino = motor::ler_texto(p, "sexo") == "feminino";
    // Left in a static member before the scene change, so the text is in place when the city
    // starts. A missing "sexo" gives the masculine form.
    Cidade3D::boas_vindas =
        std::string(feminino ? "Bem-vinda" : "Bem-vindo") + " a " + Cidades::nome(chave) +
        ". Fale com os moradores (clique ou E) e procure o Senhor da Floresta para caçar.";
    if (trocar_cena) trocar_cena(Cidades::cena(chave));
}

}  // namespace ididu
