// TelaCadastro: montagem, regras do servidor e o envio do formulário.
#include "src/ui/entrada/tela_cadastro.hpp"

#include "motor/dados/utf8.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"

#include <array>
#include <cstdio>

namespace ididu {

namespace {

// Builds the account form, checks it locally and emits it as data for a listener to send.
// definir_info stores the received dictionary and derives regras from it; enviar gathers valores,
// has FluxoEntrada check them against regras, and emits "enviar_cadastro" only when no problem
// comes back. The form and the closed panel share one card, and mostrar_fechado swaps the first
// for the second with no way back here. ORDEM holds the keys of campos and sets both the Enter
// chain and which faulty field gets the focus.
constexpr std::array<const char*, 4> ORDEM = {"usuario", "email", "senha", "confirmacao"};

// The casts make the arguments match %lld on platforms where int64_t is another type. Two
// 20-character numbers give at most 57 characters, so 64 bytes suffice; faixa(3, 20) yields "de 3
// a 20 caracteres".
std::string faixa(int64_t min, int64_t max) {
    char b[64];
    std::snprintf(b, sizeof b, "de %lld a %lld caracteres", static_cast<long long>(min),
                  static_cast<long long>(max));
    return b;
}

}  // namespace

TelaCadastro::TelaCadastro() : TelaBase("TelaCadastro") {
    adicionar_filho(Pecas::veu(0.45f));
    auto* rolagem = criar_filho<motor::ConteinerRolagem>("Rolagem");
    rolagem->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    auto* centro = rolagem->criar_filho<motor::ConteinerCentro>("Centro");
    centro->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    Pecas::Cartao c = Pecas::cartao(560, 8);
    auto* col = c.coluna;
    centro->adicionar_filho(std::move(c.cartao));

    col->adicionar_filho(Pecas::titulo("Criar conta"));
    col->adicionar_filho(
        Pecas::paragrafo("A mesma conta vale para o site e para o cliente 3D. O nome do "
                         "personagem você escolhe depois, na criação.",
                         "Mudo", 15));
    formulario = col->criar_filho<motor::CaixaVertical>("Formulario");
    formulario->definir_separacao(8);
    // The keys here must match ORDEM: campos is read with [], which would insert an entry with
    // null pointers for an unknown key.
    struct Def {
        const char* chave;
        const char* rotulo;
        const char* dica;
        bool secreto;
    } defs[] = {{"usuario", "Usuário (login)", "", false},
                {"email", "E-mail", "para ativar a conta e recuperar a senha", false},
                {"senha", "Senha", "", true},
                {"confirmacao", "Confirme a senha", "repita a senha", true}};
    for (const Def& d : defs) {
        Pecas::Campo campo = Pecas::campo(d.rotulo, d.dica, d.secreto, 128, d.chave);
        // The form takes ownership of the box, so the Campo stored in the map has an empty caixa,
        // while rotulo, edit and erro still point at living widgets.
        formulario->adicionar_filho(std::move(campo.caixa));
        // The label pointer is captured because campo is local to this loop pass. Any edit to a
        // field clears that field's error only.
        auto* erro_campo = campo.erro;
        campo.edit->texto_mudou.conectar(this, [erro_campo](const std::string&) {
            Pecas::mostrar_erro(dynamic_cast<motor::Controle*>(erro_campo->pai()), "");
        });
        campos[d.chave] = std::move(campo);
    }
    // Enter moves from usuario to email to senha to confirmacao. Stopping at i + 1 keeps the last
    // field out, and it gets its own handler that submits.
    for (size_t i = 0; i + 1 < ORDEM.size(); ++i) {
        motor::CampoTexto* proximo = campos[ORDEM[i + 1]].edit;
        campos[ORDEM[i]].edit->enviado.conectar(this,
                                                [proximo](const std::string&) { proximo->pegar_foco(); });
    }
    campos["confirmacao"].edit->enviado.conectar(this, [this](const std::string&) { enviar(); });

    _linha_aceite(formulario, "Termos", "Li e aceito os Termos de Uso", "termos", "/termos.php", &termos);
    _linha_aceite(formulario, "Privacidade", "Li e aceito a Política de Privacidade", "privacidade",
                  "/privacidade.php", &privacidade);
    erro_aceite = formulario->criar_filho<motor::Rotulo>("ErroAceite");
    erro_aceite->definir_variacao_tipo("Erro");
    erro_aceite->sobrepor_tamanho_fonte("tamanho_fonte", 14);
    erro_aceite->definir_quebra(true);
    erro_aceite->esconder();
    formulario->adicionar_filho(Pecas::paragrafo(
        "Pela LGPD: usamos o usuário, o e-mail e o endereço IP só para a conta, a segurança e o "
        "suporte do jogo. Você pode pedir a exclusão da conta pelo site.",
        "Mudo", 13));
    botao_enviar = formulario->adicionar_filho(Pecas::botao("Criar conta", true, 46));
    botao_enviar->definir_nome("Enviar");
    botao_enviar->pressionado.conectar(this, [this] { enviar(); });

    fechado = col->criar_filho<motor::CaixaVertical>("Fechado");
    fechado->esconder();
    texto_fechado = fechado->adicionar_filho(Pecas::paragrafo("", "Fala"));
    texto_fechado->definir_nome("Texto");
    pelo_site = fechado->adicionar_filho(Pecas::botao("Criar conta pelo site", true));
    pelo_site->definir_nome("PeloSite");
    pelo_site->pressionado.conectar(this, [this] {
        Valor d = Valor::object();
        d["caminho"] = "/create.php";
        pedir("site", d);
    });

    estado = col->adicionar_filho(Pecas::estado());
    auto* ja = col->adicionar_filho(Pecas::discreto("Já tenho conta: entrar"));
    ja->definir_nome("JaTenho");
    ja->pressionado.conectar(this, [this] { pedir("entrar"); });
    auto* voltar = col->adicionar_filho(Pecas::discreto("‹ Voltar"));
    voltar->definir_nome("Voltar");
    voltar->pressionado.conectar(this, [this] { pedir("voltar"); });

    // Must come last, since it uses the fields built above. An empty object has no "aberto", so
    // the form stays open with whatever rules FluxoEntrada derives from no data.
    definir_info(Valor::object());
}

// Creates one consent row and stores its checkbox through caixa, so the caller's member is set on
// return. Toggling either box hides the one shared message; erro_aceite is created after these
// rows, which works because the handler reads the member only when it fires.
void TelaCadastro::_linha_aceite(motor::CaixaVertical* col, const char* nome, const char* texto,
                                 const char* chave, const char* padrao, motor::CaixaMarcar** caixa) {
    auto* linha = col->criar_filho<motor::CaixaHorizontal>(nome);
    *caixa = linha->criar_filho<motor::CaixaMarcar>("Aceite", texto);
    (*caixa)->sobrepor_tamanho_fonte("tamanho_fonte", 15);
    (*caixa)->alternado.conectar(this, [this](bool) { erro_aceite->esconder(); });
    auto* ler = linha->adicionar_filho(Pecas::discreto("ler"));
    ler->definir_nome("Ler");
    ler->sobrepor_tamanho_fonte("tamanho_fonte", 14);
    std::string k = chave, p = padrao;
    // info is read at the click, so an address that arrives later through definir_info is used.
    // Without one, the default goes out, such as "/termos.php".
    ler->pressionado.conectar(this, [this, k, p] {
        std::string url = motor::ler_texto(motor::ler_dic(info, k), "url");
        Valor d = Valor::object();
        d["caminho"] = url.empty() ? p : url;
        pedir("site", d);
    });
}

void TelaCadastro::definir_info(const Valor& dados) {
    info = dados.is_object() ? dados : Valor::object();
    regras = FluxoEntrada::regras_de_cadastro(info);
    motor::CampoTexto* u = campos["usuario"].edit;
    u->definir_maximo_caracteres(static_cast<int>(regras.usuario_max));
    u->definir_placeholder(faixa(regras.usuario_min, regras.usuario_max));
    // The confirmation shares the password's maximum; with a lower one, a long valid password
    // could not be repeated.
    for (const char* k : {"senha", "confirmacao"})
        campos[k].edit->definir_maximo_caracteres(static_cast<int>(regras.senha_max));
    campos["senha"].edit->definir_placeholder(faixa(regras.senha_min, regras.senha_max));
    // Only an explicit boolean false closes the form. A missing or non-boolean value changes
    // nothing, and true does not reopen a form already closed.
    if (const Valor* aberto = motor::membro(info, "aberto");
        aberto && aberto->is_boolean() && !aberto->get<bool>())
        mostrar_fechado(motor::ler_texto(info, "motivo_fechado"));
}

void TelaCadastro::mostrar_fechado(const std::string& texto) {
    formulario->esconder();
    fechado->mostrar();
    texto_fechado->definir_texto(texto.empty() ? std::string(FluxoEntrada::CADASTRO_FECHADO) : texto);
}

void TelaCadastro::mostrar_erros(const Valor& por_campo) {
    motor::CampoTexto* primeiro = nullptr;
    // Each field is written even when its text is empty, which clears errors from the previous
    // attempt. If email and senha both fail, email gets the focus because it comes first in ORDEM.
    for (const char* k : ORDEM) {
        const std::string t = motor::ler_texto(por_campo, k);
        Pecas::mostrar_erro(campos[k], t);
        if (!t.empty() && !primeiro) primeiro = campos[k].edit;
    }
    const std::string aceite = motor::ler_texto(por_campo, "aceite");
    erro_aceite->definir_texto(aceite);
    erro_aceite->definir_visivel(!aceite.empty());
    if (primeiro && primeiro->dentro_da_arvore()) primeiro->pegar_foco();
}

// Being const, it uses at(), which throws on a missing key instead of inserting one. The passwords
// are taken exactly as typed, without aparar.
CamposCadastro TelaCadastro::valores() const {
    CamposCadastro v;
    v.usuario = motor::aparar(campos.at("usuario").edit->texto());
    v.email = motor::aparar(campos.at("email").edit->texto());
    v.senha = campos.at("senha").edit->texto();
    v.confirmacao = campos.at("confirmacao").edit->texto();
    return v;
}

void TelaCadastro::limpar_senhas() {
    campos["senha"].edit->definir_texto("");
    campos["confirmacao"].edit->definir_texto("");
}

void TelaCadastro::mensagem(const std::string& texto, bool erro) {
    Pecas::definir_estado(estado, texto, erro);
}

motor::Controle* TelaCadastro::primeiro_foco() {
    // The cast gives both branches a common type, as a text field pointer and a button pointer do
    // not convert to each other.
    return formulario->visivel() ? static_cast<motor::Controle*>(campos["usuario"].edit) : pelo_site;
}

void TelaCadastro::enviar() {
    // Enter in the last field calls this without going through the button, so the button's
    // disabled state doubles as the busy flag and ocupar(true) blocks both routes.
    if (botao_enviar->desabilitado()) return;
    CamposCadastro v = valores();
    Valor problemas = FluxoEntrada::problemas_do_formulario(v, regras, termos->esta_pressionado(),
                                                            privacidade->esta_pressionado());
    mostrar_erros(problemas);
    if (!problemas.empty()) return;
    Valor d = Valor::object();
    d["usuario"] = v.usuario;
    d["email"] = v.email;
    d["senha"] = v.senha;
    d["confirmacao"] = v.confirmacao;
    // The consent is sent as the version of each text held in info, not as a yes or no; the ticked
    // state was already passed to the check above.
    d["aceite_termos"] = motor::ler_texto(motor::ler_dic(info, "termos"), "versao");
    d["aceite_privacidade"] = motor::ler_texto(motor::ler_dic(info, "privacidade"), "versao");
    pedir("enviar_cadastro", d);
}

}  // namespace ididu
