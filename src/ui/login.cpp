// TelaLogin: fundo com brilho e emblema, o cartão de entrada e a troca de servidor.
#include "src/ui/login.hpp"

#include "motor/dados/utf8.hpp"
#include "motor/imagem/svg.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/plataforma/sistema.hpp"
#include "motor/render/lista_desenho_2d.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/desenho_2d.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/autoload/api.hpp"
#include "src/autoload/config.hpp"
#include "src/logica/cidades.hpp"
#include "src/ui/tema.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace ididu {

namespace {

// Builds the login screen once, when it first enters the tree, and carries a login attempt from
// the typed fields to the change of scene. The button and the Enter key in the password field both
// start the coroutine entrar, which saves an open server edit, calls the Api and hands the
// character to trocar_cena. The Api and Config services are looked up during assembly and may be
// absent, so later steps test them before use. Results and errors reach the player through
// mensagem, which shares one status label.
constexpr float LARGURA_CARTAO = 420;

motor::Rotulo* rotulo(motor::Controle* pai, const char* nome, std::string t, const char* variacao) {
    auto* r = pai->criar_filho<motor::Rotulo>(nome, std::move(t));
    r->definir_variacao_tipo(variacao);
    r->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    return r;
}

motor::CampoTexto* campo(motor::Controle* pai, const char* nome, const char* dica, int maximo, bool secreto) {
    auto* c = pai->criar_filho<motor::CampoTexto>(nome);
    c->definir_placeholder(dica);
    c->definir_maximo_caracteres(maximo);
    c->definir_secreto(secreto);
    c->definir_modo_foco(motor::ModoFoco::TODOS);
    c->definir_tamanho_minimo(motor::Vetor2(0, 40));
    return c;
}

// Brilho dourado suave do centro para fora: um leque com a cor nos vértices, sem degraus.
void desenhar_brilho(motor::Controle& c, motor::Desenho2D& d) {
    // The fan has the centre as vertex 0 and 65 rim vertices, 1 to 65. The last rim vertex repeats
    // the angle of the first so that the circle closes without an index that wraps around.
    constexpr int LADOS = 64;
    const motor::Vetor2 centro = c.tamanho() * 0.5f;
    const float raio = std::max(c.tamanho().x, c.tamanho().y) * 0.5f;
    const uint32_t dentro = Tema::DOURADO.com_alfa(0.16f).para_rgba8();
    // Same gold with zero alpha, so only the opacity fades between centre and rim and the hue
    // stays put.
    const uint32_t fora = Tema::DOURADO.com_alfa(0.0f).para_rgba8();
    std::vector<motor::Vertice2D> v;
    std::vector<uint32_t> indices;
    v.push_back({centro.x, centro.y, 0, 0, dentro});
    for (int i = 0; i <= LADOS; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / LADOS;
        v.push_back({centro.x + std::cos(a) * raio, centro.y + std::sin(a) * raio, 0, 0, fora});
        // The first pass has a single rim vertex and no triangle yet. After that, step i joins 0,
        // i and i + 1: step 1 gives (0, 1, 2) and step 64 gives (0, 64, 65).
        if (i > 0)
            indices.insert(indices.end(), {0u, static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1)});
    }
    d.triangulos(nullptr, v, indices);
}

}  // namespace

std::string Login::cena_da_cidade(const motor::Valor& personagem) {
    return Cidades::cena_do_personagem(personagem);
}

TelaLogin::TelaLogin() : motor::Controle("TelaLogin") {
    definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    definir_tema(Tema::criar());
    // A replaceable default: whoever owns the screen may assign another function before the login
    // ends. Outside a tree it does nothing.
    trocar_cena = [this](const std::string& caminho) {
        if (arvore()) arvore()->mudar_cena(caminho);
    };
}

void TelaLogin::_entrar_arvore() {
    // Entering the tree again must not assemble again: it would duplicate the children and the
    // signal connections and overwrite the public pointers.
    if (_montada) return;
    _montada = true;
    _api = motor::Servicos::obter<Api>(Api::NOME_SERVICO);
    _config = motor::Servicos::obter<Config>("Config");
    if (auto* s = motor::Servicos::obter<motor::Sistema>(motor::Sistema::NOME_SERVICO))
        s->definir_modo_cursor(motor::ModoCursor::VISIVEL);

    auto* fundo = criar_filho<motor::RetanguloCor>("Fundo", Tema::FUNDO);
    fundo->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    auto* brilho = criar_filho<motor::Controle>("Brilho");
    brilho->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    // The glow covers the full screen, so it lets the mouse through; the emblem and the centring
    // container do the same.
    brilho->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    brilho->definir_ao_desenhar(desenhar_brilho);
    auto* emblema = criar_filho<motor::RetanguloTextura>("Emblema");
    emblema->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    emblema->definir_modo(motor::ModoEsticar::MANTER_ASPECTO_CENTRADO);
    emblema->definir_ignorar_tamanho(true);
    emblema->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    emblema->definir_modular(motor::Cor(1, 1, 1, 0.06f));
    // When the drawing cannot be rasterised, the emblem stays without a texture and the rest of
    // the screen is still built.
    if (auto img = motor::rasterizar_svg_arquivo(Tema::caminho_recurso("assets/icone.svg"), 512, 512))
        emblema->definir_textura(motor::Textura::de_imagem(std::move(*img)));

    auto* centro = criar_filho<motor::ConteinerCentro>("Centro");
    centro->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    centro->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    auto* col = centro->criar_filho<motor::CaixaVertical>("Coluna");
    col->definir_separacao(10);
    rotulo(col, "Titulo", "A Lenda do Ombrusk", "TituloGrande");
    rotulo(col, "Subtitulo", "Vovededuv e Radazuzor · protótipo em 3D", "Subtitulo");

    auto* cartao = col->criar_filho<motor::ConteinerPainel>("Cartao");
    cartao->definir_tamanho_minimo(motor::Vetor2(LARGURA_CARTAO, 0));
    cartao->definir_flags_h(motor::TAMANHO_ENCOLHER_CENTRO);
    auto* c = cartao->criar_filho<motor::CaixaVertical>("Coluna");
    c->definir_separacao(6);
    c->criar_filho<motor::Rotulo>("RotuloUsuario", "Usuário do jogo")->definir_variacao_tipo("Mudo");
    usuario = campo(c, "Usuario", "o mesmo login do site", 100, false);
    c->criar_filho<motor::Rotulo>("RotuloSenha", "Senha")->definir_variacao_tipo("Mudo");
    senha = campo(c, "Senha", "senha do jogo", 4096, true);
    botao = c->criar_filho<motor::Botao>("Entrar", std::string(ENTRAR));
    botao->definir_variacao_tipo("BotaoPrincipal");
    botao->definir_tamanho_minimo(motor::Vetor2(0, 44));
    estado = c->criar_filho<motor::Rotulo>("Estado");
    estado->definir_quebra(true);
    estado->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    estado->esconder();
    botao_servidor = c->criar_filho<motor::Botao>("Servidor");
    botao_servidor->definir_variacao_tipo("BotaoDiscreto");
    area_servidor = c->criar_filho<motor::CaixaVertical>("AreaServidor");
    area_servidor->esconder();
    area_servidor->criar_filho<motor::Rotulo>("RotuloEndereco", "Endereço do servidor (HTTPS)")
        ->definir_variacao_tipo("Mudo");
    endereco = campo(area_servidor, "Endereco", Config::SERVIDOR_PUBLICO.data(), 512, false);
    laboratorio = area_servidor->criar_filho<motor::CaixaMarcar>(
        "Laboratorio", "Laboratório: aceitar certificado autoassinado (só 127.0.0.1)");
    auto* salvar = area_servidor->criar_filho<motor::Botao>("SalvarServidor", "Salvar servidor");
    salvar->definir_tamanho_minimo(motor::Vetor2(0, 36));

    auto* nota =
        rotulo(col, "Nota",
               "Teste fechado: só contas marcadas como Testador do cliente 3D.\nO jogo pelo site continua "
               "igual.",
               "Mudo");
    (void)nota;
    const std::string versao = Config::versao_cliente().empty() ? "0.1.0" : Config::versao_cliente();
    auto* v = rotulo(
        col, "Versao",
        "Cliente " + versao + " · " + std::string(Api::NOME_MOTOR) + " " + std::string(Api::VERSAO_MOTOR),
        "Mudo");
    v->sobrepor_tamanho_fonte("tamanho_fonte", 12);

    usuario->enviado.conectar(this, [this](const std::string&) { senha->pegar_foco(); });
    // One closure for both triggers. Nobody awaits the task, so entrar has to report its own
    // failures on the screen.
    auto ao_entrar = [this] { iniciar(entrar()); };
    senha->enviado.conectar(this, [ao_entrar](const std::string&) { ao_entrar(); });
    botao->pressionado.conectar(this, ao_entrar);
    // Visibility is more than looks here: entrar validates and saves the address only while this
    // area is open.
    botao_servidor->pressionado.conectar(
        this, [this] { area_servidor->definir_visivel(!area_servidor->visivel()); });
    salvar->pressionado.conectar(this, [this] { salvar_servidor(); });

    if (_config) {
        usuario->definir_texto(_config->ultimo_usuario);
        endereco->definir_texto(_config->servidor);
        laboratorio->definir_pressionado_sem_sinal(_config->tls_inseguro_local);
    }
    atualizar_servidor();
    // Takes the text and empties the shared variable in one step, so the notice appears once and
    // not on the next login screen.
    const std::string aviso = std::exchange(Login::aviso_pendente, std::string());
    if (!aviso.empty()) mensagem(aviso, true);
    // The focus is set in a deferred call, by which time the fields may be gone; the weak handles
    // then give null. A remembered user name sends the focus to the password, an empty one to the
    // user field.
    motor::Fraco<motor::CampoTexto> u(usuario), s(senha);
    if (arvore()) {
        arvore()->chamar_no_fim(this, [u, s] {
            motor::CampoTexto* alvo = (u.obter() && !u.obter()->texto().empty()) ? s.obter() : u.obter();
            if (alvo) alvo->pegar_foco();
        });
    }
}

void TelaLogin::atualizar_servidor() {
    std::string s = _config ? _config->servidor : std::string(Config::SERVIDOR_PUBLICO);
    // Matches only at position 0 and drops the 8 characters of the prefix. Any other scheme stays
    // visible on the button.
    if (s.rfind("https://", 0) == 0) s.erase(0, 8);
    botao_servidor->definir_texto("Servidor: " + s + "  (alterar)");
}

// An empty text hides the label, so it takes no part in the card until there is something to say.
void TelaLogin::mensagem(const std::string& texto, bool erro) {
    estado->definir_texto(texto);
    estado->sobrepor_cor("cor_fonte", erro ? Tema::ERRO : Tema::MUDO);
    estado->definir_visivel(!texto.empty());
}

bool TelaLogin::salvar_servidor() {
    const std::string texto = endereco->texto();
    // A non-empty result is the reason for refusal. Nothing is stored then, and the text stays in
    // the field for correction.
    if (std::string problema = Config::validar_servidor(texto); !problema.empty()) {
        mensagem(problema, true);
        return false;
    }
    // Without a Config there is nowhere to store the address, yet a valid one counts as success so
    // that entrar can go on.
    if (!_config) return true;
    _config->servidor = Config::normalizar(texto);
    // Tested against the normalised address just stored, so the order matters. Ticking the box
    // with a remote server stores false.
    _config->tls_inseguro_local = laboratorio->esta_pressionado() && Config::eh_local(_config->servidor);
    _config->salvar();
    atualizar_servidor();
    mensagem("Servidor salvo.", false);
    return true;
}

motor::Tarefa<void> TelaLogin::entrar() {
    // The disabled button doubles as the lock for an attempt in progress: Enter in the password
    // field also arrives here and would otherwise start a second request during the wait.
    if (botao->desabilitado()) co_return;
    // Only the user name is trimmed; spaces in the password are kept as typed.
    const std::string nome = motor::aparar(usuario->texto());
    if (nome.empty() || senha->texto().empty()) {
        mensagem("Informe o usuário e a senha do jogo.", true);
        co_return;
    }
    // When saving fails, salvar_servidor has already shown the reason, so the attempt ends without
    // another message.
    if (area_servidor->visivel() && !salvar_servidor()) co_return;
    if (!_api) {
        mensagem("Sem conexão com o servidor dd Ididu.", true);
        co_return;
    }
    // Copied after the possible save above, so this attempt already uses the edited address.
    if (_config) _api->servidor = _config->servidor;
    botao->definir_desabilitado(true);
    botao->definir_texto(std::string(ENTRANDO));
    mensagem("Conferindo com o servidor dd Ididu…", false);
    // The password leaves the field before the wait begins, so it does not sit in the control
    // during the request. After a refusal it must be typed again, which is why the focus returns
    // there.
    std::string s = senha->texto();
    senha->definir_texto("");
    Envelope r = co_await _api->entrar(nome, std::move(s));
    s.clear();
    // Restored before the result is examined, so success and refusal both release the lock.
    botao->definir_desabilitado(false);
    botao->definir_texto(std::string(ENTRAR));
    if (!r.ok) {
        mensagem(r.mensagem(), true);
        senha->pegar_foco();
        co_return;
    }
    // The name is remembered only after the server accepts it; a mistyped one never replaces the
    // last good one.
    if (_config) {
        _config->ultimo_usuario = nome;
        _config->salvar();
    }
    // Kept as the last step, because the scene change can end the life of this screen. An empty
    // function leaves the player here.
    if (trocar_cena) trocar_cena(Login::cena_da_cidade(_api->personagem));
}

}  // namespace ididu
