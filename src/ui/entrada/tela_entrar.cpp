// TelaEntrar, TelaVerificar e TelaAviso: os três cartões em volta da conta.
#include "src/ui/entrada/tela_entrar.hpp"

#include "motor/dados/utf8.hpp"
#include "motor/nucleo/temporizador.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/autoload/config.hpp"

namespace ididu {

namespace {

// Builds the login, e-mail confirmation and notice cards and turns what the user presses into
// named requests with a small data object. Each constructor puts a veil and a centred card on the
// screen, fills the card's column and keeps raw pointers to the widgets that change later. Outside
// code sets the texts through methods such as definir, preencher and mensagem, and gets the user's
// choices through pedir. The button handlers read members such as usuario and site at the moment
// of the press, so whatever definir stored last is what gets sent.
constexpr std::string_view HTTPS = "https://";

// The column takes ownership of the button; the returned pointer is just for naming it and
// connecting its signal in the same expression.
motor::Botao* discreto(motor::CaixaVertical* col, const char* nome, std::string texto) {
    auto* b = col->adicionar_filho(Pecas::discreto(std::move(texto)));
    b->definir_nome(nome);
    return b;
}

}  // namespace

std::string texto_botao_servidor(const std::string& servidor) {
    std::string s = servidor;
    if (s.rfind(HTTPS, 0) == 0) s.erase(0, HTTPS.size());
    return "Servidor: " + s + "  (alterar)";
}

// --- entrar ---

TelaEntrar::TelaEntrar(const Config* config) : TelaBase("TelaEntrar"), _config(config) {
    adicionar_filho(Pecas::veu(0.35f));
    Pecas::Cartao c = Pecas::cartao(440);
    // The column pointer is taken before the card is moved into the tree. The move hands over
    // ownership without moving the widgets themselves, so col can still be filled afterwards.
    auto* col = c.coluna;
    adicionar_filho(Pecas::centro(std::move(c.cartao)));
    col->adicionar_filho(Pecas::titulo("Entrar nd Ididu"));
    col->adicionar_filho(
        Pecas::paragrafo("Use o usuário e a senha da sua conta (os mesmos do site).", "Mudo", 15));
    usuario = Pecas::campo("Usuário", "seu login", false, 100, "usuario");
    // Moving caixa gives the field's box to the column. The Campo struct stays behind as a member
    // because its edit pointer is used by the handlers, by enviar and by primeiro_foco.
    col->adicionar_filho(std::move(usuario.caixa));
    senha = Pecas::campo("Senha", "sua senha", true, 4096, "senha");
    col->adicionar_filho(std::move(senha.caixa));
    // Enter in the user field moves on to the password, and Enter in the password submits, so the
    // form can be completed without the mouse.
    usuario.edit->enviado.conectar(this, [this](const std::string&) { senha.edit->pegar_foco(); });
    senha.edit->enviado.conectar(this, [this](const std::string&) { enviar(); });

    botao_enviar = col->adicionar_filho(Pecas::botao("Entrar nd Ididu", true));
    botao_enviar->definir_nome("Enviar");
    botao_enviar->pressionado.conectar(this, [this] { enviar(); });
    estado = col->adicionar_filho(Pecas::estado());
    discreto(col, "Esqueci", "Esqueci minha senha")->pressionado.conectar(this, [this] {
        Valor d = Valor::object();
        // The request carries a site path and not a full address; whoever handles "site" decides
        // which server it belongs to.
        d["caminho"] = "/passwordreset.php";
        pedir("site", d);
    });
    discreto(col, "CriarConta", "Criar conta")->pressionado.conectar(this, [this] { pedir("cadastro"); });
    discreto(col, "Voltar", "‹ Voltar")->pressionado.conectar(this, [this] { pedir("voltar"); });

    // Without a Config the server controls are built as well. When they are left out,
    // botao_servidor, campo_servidor and caixa_tls stay null, which is why later uses test them
    // first.
    if (!config || Config::servidor_editavel()) {
        botao_servidor = discreto(col, "Servidor", "");
        botao_servidor->sobrepor_tamanho_fonte("tamanho_fonte", 13);
        area_servidor = col->criar_filho<motor::CaixaVertical>("AreaServidor");
        area_servidor->definir_separacao(6);
        // The editing area starts closed; the server button below toggles its visibility.
        area_servidor->esconder();
        campo_servidor = area_servidor->criar_filho<motor::CampoTexto>("EditServidor");
        campo_servidor->definir_placeholder(std::string(Config::SERVIDOR_PUBLICO));
        campo_servidor->definir_modo_foco(motor::ModoFoco::TODOS);
        campo_servidor->definir_tamanho_minimo(motor::Vetor2(0, 40));
        caixa_tls = area_servidor->criar_filho<motor::CaixaMarcar>(
            "Laboratorio", "Laboratório: aceitar certificado autoassinado (só 127.0.0.1)");
        caixa_tls->sobrepor_tamanho_fonte("tamanho_fonte", 13);
        auto* salvar = area_servidor->adicionar_filho(Pecas::botao("Salvar servidor", false, 36));
        salvar->definir_nome("SalvarServidor");
        salvar->pressionado.conectar(this, [this] {
            Valor d = Valor::object();
            // Address and checkbox are read at the press and sent together. Nothing is stored in
            // the Config here, so the button keeps its old text until atualizar_servidor is
            // called.
            d["endereco"] = campo_servidor->texto();
            d["tls"] = caixa_tls->esta_pressionado();
            pedir("salvar_servidor", d);
        });
        botao_servidor->pressionado.conectar(
            this, [this] { area_servidor->definir_visivel(!area_servidor->visivel()); });
    }
    if (config) {
        // A remembered user name also changes where the focus starts: with this field filled,
        // primeiro_foco goes to the password.
        usuario.edit->definir_texto(config->ultimo_usuario);
        if (campo_servidor) campo_servidor->definir_texto(config->servidor);
        // The box is set without its signal, so loading the saved value does not count as a change
        // made by the user.
        if (caixa_tls) caixa_tls->definir_pressionado_sem_sinal(config->tls_inseguro_local);
    }
    atualizar_servidor();
}

// Reads the address from the Config again on each call, so it has to be called after a new server
// is saved. Without a Config it shows the public server.
void TelaEntrar::atualizar_servidor() {
    if (!botao_servidor) return;
    botao_servidor->definir_texto(
        texto_botao_servidor(_config ? _config->servidor : std::string(Config::SERVIDOR_PUBLICO)));
}

void TelaEntrar::preencher(const std::string& nome) {
    usuario.edit->definir_texto(nome);
}

void TelaEntrar::mensagem(const std::string& texto, bool erro) {
    Pecas::definir_estado(estado, texto, erro);
}

motor::Controle* TelaEntrar::primeiro_foco() {
    return usuario.edit->texto().empty() ? usuario.edit : senha.edit;
}

void TelaEntrar::enviar() {
    // Enter in the password field arrives here without passing through the button, so the button's
    // disabled state has to be checked again to stop a second submission.
    if (botao_enviar->desabilitado()) return;
    // The name is trimmed, so one made of spaces counts as empty. The password is taken exactly as
    // typed, because spaces may be part of it.
    const std::string nome = motor::aparar(usuario.edit->texto());
    std::string s = senha.edit->texto();
    // Both fields are checked before the return, so a blank form shows the two messages at once. A
    // filled field gets an empty message in the same pass.
    Pecas::mostrar_erro(usuario, nome.empty() ? "Informe o seu usuário." : "");
    Pecas::mostrar_erro(senha, s.empty() ? "Informe a sua senha." : "");
    if (nome.empty() || s.empty()) return;
    // The field is emptied after its text was copied to s and before the request goes out, so the
    // password does not stay on screen while the answer is pending. A failed login means typing it
    // again.
    senha.edit->definir_texto("");
    Valor d = Valor::object();
    d["usuario"] = nome;
    d["senha"] = std::move(s);
    pedir("enviar_entrada", d);
}

// --- verificar ---

TelaVerificar::TelaVerificar() : TelaBase("TelaVerificar") {
    adicionar_filho(Pecas::veu(0.45f));
    Pecas::Cartao c = Pecas::cartao(500);
    auto* col = c.coluna;
    adicionar_filho(Pecas::centro(std::move(c.cartao)));
    col->adicionar_filho(Pecas::emblema(56));
    auto* t = col->adicionar_filho(Pecas::titulo("Verifique seu e-mail"));
    t->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    texto = col->adicionar_filho(Pecas::paragrafo("", "Fala"));
    texto->definir_nome("Texto");
    col->adicionar_filho(Pecas::paragrafo(
        "O link vale por 24 horas. Confira também a pasta de spam e as promoções.", "Mudo", 14));
    _ja_confirmei = col->adicionar_filho(Pecas::botao("Já confirmei, entrar", true));
    _ja_confirmei->definir_nome("JaConfirmei");
    _ja_confirmei->pressionado.conectar(this, [this] {
        Valor d = Valor::object();
        // The name comes from the member stored by definir, so the confirmation and resend buttons
        // refer to the same account.
        d["usuario"] = usuario;
        pedir("entrar", d);
    });
    botao_reenviar = col->adicionar_filho(Pecas::botao("Reenviar e-mail de ativação", false, 40));
    botao_reenviar->definir_nome("Reenviar");
    botao_reenviar->pressionado.conectar(this, [this] {
        Valor d = Valor::object();
        d["usuario"] = usuario;
        pedir("reenviar", d);
    });
    estado = col->adicionar_filho(Pecas::estado());
    auto* voltar = col->adicionar_filho(Pecas::discreto("‹ Voltar ao início"));
    voltar->definir_nome("Voltar");
    voltar->pressionado.conectar(this, [this] { pedir("inicio"); });
}

// Prepares the card for one account and may be called again for another. The origin "cadastro"
// builds the text from name and e-mail and leaves mensagem_servidor unused; other origins show the
// server's message, or a standard text if it is empty.
void TelaVerificar::definir(const std::string& nome_usuario, const std::string& email_mascarado,
                            const std::string& origem, const std::string& mensagem_servidor) {
    usuario = nome_usuario;
    if (origem == "cadastro") {
        // The trailing space belongs to the name, so an empty name leaves no double space. With
        // name and e-mail both empty the text reads "Sua conta foi criada. Enviamos um convite de
        // ativação para o seu e-mail."
        const std::string nome = nome_usuario.empty() ? "" : "“" + nome_usuario + "” ";
        const std::string email = email_mascarado.empty() ? "o seu e-mail" : email_mascarado;
        texto->definir_texto("Sua conta " + nome + "foi criada. Enviamos um convite de ativação para " +
                             email + ". Abra o link do e-mail para ativar a conta e depois entre por aqui.");
    } else {
        texto->definir_texto(mensagem_servidor.empty()
                                 ? "Seu e-mail ainda não foi confirmado. Abra o link do "
                                   "convite de ativação ou peça um novo."
                                 : mensagem_servidor);
    }
    // Clears the status line, so a result from an earlier account or attempt does not remain under
    // the new text.
    mensagem("");
}

// Enables the resend button at once or when a one-shot timer runs out. A new call replaces the
// previous wait instead of adding to it.
void TelaVerificar::liberar_reenvio_em(double segundos) {
    if (_trava) {
        _trava->liberar_depois();
        _trava = nullptr;
    }
    // With zero, a negative time or a screen outside the tree, no timer is created and the button
    // is enabled immediately.
    if (segundos <= 0 || !dentro_da_arvore()) {
        botao_reenviar->definir_desabilitado(false);
        return;
    }
    _trava = criar_filho<motor::Temporizador>("TravaReenvio");
    _trava->segundos = segundos;
    _trava->uma_vez = true;
    _trava->esgotado.conectar(this, [this] {
        botao_reenviar->definir_desabilitado(false);
        // This runs inside the timer's own signal, so the timer is released later rather than
        // destroyed while it is still emitting. Clearing the pointer keeps the next call from
        // releasing it twice.
        if (_trava) _trava->liberar_depois();
        _trava = nullptr;
    });
    _trava->iniciar();
}

void TelaVerificar::mensagem(const std::string& t, bool erro) {
    Pecas::definir_estado(estado, t, erro);
}

motor::Controle* TelaVerificar::primeiro_foco() {
    return _ja_confirmei;
}

// --- aviso ---

TelaAviso::TelaAviso() : TelaBase("TelaAviso") {
    adicionar_filho(Pecas::veu(0.5f));
    Pecas::Cartao c = Pecas::cartao(520);
    auto* col = c.coluna;
    adicionar_filho(Pecas::centro(std::move(c.cartao)));
    titulo = col->adicionar_filho(Pecas::titulo(""));
    titulo->definir_nome("TituloAviso");
    texto = col->adicionar_filho(Pecas::paragrafo("", "Fala"));
    texto->definir_nome("Texto");
    abrir_site = col->adicionar_filho(Pecas::botao("Abrir o site", true));
    abrir_site->definir_nome("AbrirSite");
    // Until definir is called, site holds "/", so the button leads to the site's root.
    abrir_site->pressionado.conectar(this, [this] {
        Valor d = Valor::object();
        d["caminho"] = site;
        pedir("site", d);
    });
    auto* voltar = col->adicionar_filho(Pecas::botao("Voltar ao início", false, 40));
    voltar->definir_nome("Voltar");
    voltar->pressionado.conectar(this, [this] { pedir("inicio"); });
}

// An empty path hides the site button and leaves just the way back; leaving the argument out gives
// "/" and keeps the button.
void TelaAviso::definir(const std::string& t, const std::string& mensagem, const std::string& caminho_site) {
    titulo->definir_texto(t);
    texto->definir_texto(mensagem);
    site = caminho_site;
    abrir_site->definir_visivel(!site.empty());
}

motor::Controle* TelaAviso::primeiro_foco() {
    // Returns null when the site button is hidden, so callers must accept a notice with no first
    // focus.
    return abrir_site->visivel() ? abrir_site : nullptr;
}

}  // namespace ididu
