// FluxoEntrada: as decisões da entrada. Ver fluxo_entrada.hpp.
#include "src/logica/fluxo_entrada.hpp"

#include "src/logica/cidades.hpp"

#include "motor/dados/utf8.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ididu {

namespace {

using motor::ler_bool;
using motor::ler_dic;
using motor::ler_inteiro;
using motor::ler_lista;
using motor::ler_texto;
using motor::membro;

// Um valor do servidor como texto: números inteiros sem ".0" (o servidor manda 3 como 3.0),
// ausente ou null como vazio.
std::string texto_de(const Valor& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_float()) {
        double d = v.get<double>();
        // 3.0 becomes "3". The 9e15 limit stays below 2^53, where a double still holds every
        // integer exactly, so the cast loses nothing; fractions and larger values go out as JSON
        // text instead.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15) {
            return std::to_string(static_cast<int64_t>(d));
        }
    }
    return motor::para_json(v);
}

// An absent key and a null value look the same to the caller: both give empty text.
std::string texto_de(const Valor& v, std::string_view chave) {
    const Valor* m = membro(v, chave);
    return m ? texto_de(*m) : "";
}

// Número (real truncado) ou texto com um inteiro; o resto dá o padrão.
int64_t inteiro_de(const Valor* v, int64_t padrao) {
    if (!v) return padrao;
    if (v->is_number()) return ler_inteiro(*v, padrao);
    if (!v->is_string()) return padrao;
    std::string t = motor::aparar(v->get_ref<const std::string&>());
    int64_t n = 0;
    auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The whole trimmed text must be the number: "12" gives 12, while "12a", "3.0", "+5", an empty
    // text or a value too large for 64 bits gives padrao.
    if (t.empty() || erro != std::errc() || fim != t.data() + t.size()) return padrao;
    return n;
}

Valor decisao(std::string_view tela) {
    Valor d = Valor::object();
    d["tela"] = tela;
    return d;
}

Valor aviso(std::string_view titulo, std::string_view mensagem, std::string_view site) {
    Valor d = decisao(FluxoEntrada::AVISO);
    d["titulo"] = titulo;
    d["mensagem"] = mensagem;
    d["site"] = site;
    return d;
}

std::string ou_padrao(const std::string& texto, std::string_view padrao) {
    return texto.empty() ? std::string(padrao) : texto;
}

// Entries of pendencias that are not objects are skipped, so one malformed item does not hide a
// valid code after it.
bool tem_codigo_fora(const Valor& personagem) {
    for (const auto& p : ler_lista(personagem, "pendencias")) {
        if (!p.is_object()) continue;
        std::string codigo = ler_texto(p, "codigo");
        for (auto fora : FluxoEntrada::CODIGOS_FORA) {
            if (codigo == fora) return true;
        }
    }
    return false;
}

// Replaces only the first %d and does no printf formatting, so a template without the marker comes
// back unchanged.
std::string com_numero(std::string_view molde, int64_t n) {
    std::string texto(molde);
    auto pos = texto.find("%d");
    if (pos != std::string::npos) texto.replace(pos, 2, std::to_string(n));
    return texto;
}

}  // namespace

// The order decides the result: a refusal wins over everything, then pending creation, and only
// then is the character's city examined. A missing ok counts as a refusal.
Valor FluxoEntrada::depois_de_entrar(const Valor& r, bool criacao_pendente, const Valor& personagem,
                                     const std::vector<std::string>& cidades_do_servidor) {
    if (!ler_bool(r, "ok", false)) {
        Valor erro = ler_dic(r, "erro");
        std::string codigo = ler_texto(erro, "codigo");
        std::string mensagem = ler_texto(erro, "mensagem");
        if (codigo == "EMAIL_NAO_CONFIRMADO") {
            Valor d = decisao(VERIFICAR_EMAIL);
            d["mensagem"] = mensagem;
            d["origem"] = "entrada";
            return d;
        }
        if (codigo == "ACESSO_NAO_LIBERADO")
            return aviso("Teste fechado", ou_padrao(mensagem, TESTE_FECHADO), "/");
        if (codigo == "PERSONAGEM_INCOMPLETO") {
            return aviso("Personagem em criação", ou_padrao(mensagem, CRIAR_PELO_SITE), "/");
        }
        // These refusals have no local default text: the notice shows the server's message as it
        // came, even if empty.
        if (codigo == "CONTA_SUSPENSA" || codigo == "ACESSO_BLOQUEADO" || codigo == "ENTRADA_FECHADA" ||
            codigo == "TROCA_DE_SENHA") {
            return aviso("Entrada recusada", mensagem, "/");
        }
        // Any code not handled above returns to the login screen with the server's message, so a
        // new code still leads to a valid screen.
        Valor d = decisao(ENTRAR);
        d["mensagem"] = mensagem;
        return d;
    }
    if (criacao_pendente) return decisao(CRIACAO);
    if (fora_das_cidades(personagem, cidades_do_servidor)) {
        return aviso("Só Radazuzor está aberta", SO_RADAZUZOR, "/village.php");
    }
    Valor d = decisao(CIDADE);
    d["cena"] = Cidades::cena_do_personagem(personagem);
    return d;
}

// The checks run from strongest to weakest: a pending code puts the character outside even if its
// city is known and listed by the server.
bool FluxoEntrada::fora_das_cidades(const Valor& personagem,
                                    const std::vector<std::string>& cidades_do_servidor) {
    if (tem_codigo_fora(personagem)) return true;
    std::string chave = Cidades::chave_de(personagem);
    // Without a city key there is nothing to compare, so the character is not held back.
    if (chave.empty()) return false;
    if (!Cidades::conhecida(chave)) return true;
    // An empty server list means no restriction, not that every city is closed; a filled one must
    // contain the key exactly.
    return !cidades_do_servidor.empty() && std::find(cidades_do_servidor.begin(), cidades_do_servidor.end(),
                                                     chave) == cidades_do_servidor.end();
}

// Only a successful reply whose estado is "arrival" leads to the arrival; a failure or any other
// state falls back to creation.
std::string FluxoEntrada::depois_de_ler_criacao(const Valor& r) {
    bool chegou = ler_bool(r, "ok", false) && ler_texto(ler_dic(r, "dados"), "estado") == "arrival";
    return std::string(chegou ? CHEGADA : CRIACAO);
}

Valor FluxoEntrada::depois_de_cadastrar(const Valor& r) {
    if (ler_bool(r, "ok", false)) {
        Valor dados = ler_dic(r, "dados");
        Valor d = decisao(VERIFICAR_EMAIL);
        d["usuario"] = texto_de(dados, "usuario");
        d["email_mascarado"] = texto_de(dados, "email_mascarado");
        const Valor* ativacao = membro(dados, "ativacao");
        // Absent or null becomes "pendente", but an empty text sent by the server is kept as
        // empty.
        d["ativacao"] = ativacao && !ativacao->is_null() ? texto_de(*ativacao) : "pendente";
        d["origem"] = "cadastro";
        return d;
    }
    Valor erro = ler_dic(r, "erro");
    std::string codigo = ler_texto(erro, "codigo");
    std::string mensagem = ler_texto(erro, "mensagem");
    Valor d = decisao(CADASTRO);
    if (codigo == "CADASTRO_3D_FECHADO" || codigo == "LIMITE_DIARIO_3D") {
        d["fechado"] = true;
        // The server's message comes first; the local text, picked by the code, only fills in when
        // it is empty.
        d["mensagem"] =
            ou_padrao(mensagem, codigo == "CADASTRO_3D_FECHADO" ? CADASTRO_FECHADO : LIMITE_DIARIO);
        // Both refusal branches fill fechado, mensagem and campos, so the screen can read the same
        // keys in either case.
        d["campos"] = Valor::object();
        return d;
    }
    d["fechado"] = false;
    d["mensagem"] = mensagem;
    d["campos"] = campos_do_erro(erro);
    return d;
}

Valor FluxoEntrada::campos_do_erro(const Valor& erro) {
    Valor saida = Valor::object();
    const Valor* campos = membro(erro, "campos");
    if (!campos || !campos->is_object()) return saida;
    for (auto it = campos->begin(); it != campos->end(); ++it) {
        const Valor& v = it.value();
        // The list ["a", "b"] becomes "a b". An empty list still creates the key with empty text,
        // unlike an empty single value below, and etapa_do_erro looks only at whether the key
        // exists.
        if (v.is_array()) {
            std::string juntos;
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i > 0) juntos += ' ';
                juntos += texto_de(v[i]);
            }
            saida[it.key()] = juntos;
            continue;
        }
        std::string texto = texto_de(v);
        if (!texto.empty()) saida[it.key()] = texto;
    }
    return saida;
}

// Keeps the first character and everything from the @ on: a local part "ana" becomes "a•••".
// Without an @, or with nothing before it, the result is empty.
std::string FluxoEntrada::mascarar_email(std::string_view email) {
    auto arroba = email.find('@');
    if (arroba == std::string_view::npos || arroba == 0) return "";
    // O primeiro caractere inteiro, não só o primeiro byte de um caractere acentuado.
    auto primeiro = motor::decodificar_utf8(email, 0).tamanho;
    // At least one byte is kept and the cut never goes past the @, whatever size the decoder
    // reports for a malformed sequence.
    primeiro = std::min<std::size_t>(std::max<std::size_t>(primeiro, 1), arroba);
    return std::string(email.substr(0, primeiro)) + "•••" + std::string(email.substr(arroba));
}

// Each rule is replaced on its own: a missing field, or a whole section that is not an object,
// leaves the defaults of RegrasCadastro in place.
RegrasCadastro FluxoEntrada::regras_de_cadastro(const Valor& dados) {
    RegrasCadastro regras;
    Valor todas = ler_dic(dados, "regras");
    if (const Valor* u = membro(todas, "usuario"); u && u->is_object()) {
        regras.usuario_min = ler_inteiro(*u, "min", regras.usuario_min);
        regras.usuario_max = ler_inteiro(*u, "max", regras.usuario_max);
        regras.espacos = ler_bool(*u, "espacos", regras.espacos);
    }
    if (const Valor* s = membro(todas, "senha"); s && s->is_object()) {
        regras.senha_min = ler_inteiro(*s, "min", regras.senha_min);
        regras.senha_max = ler_inteiro(*s, "max", regras.senha_max);
    }
    return regras;
}

Valor FluxoEntrada::problemas_do_formulario(const CamposCadastro& campos, const RegrasCadastro& regras,
                                            bool termos_ok, bool privacidade_ok) {
    Valor problemas = Valor::object();
    std::string usuario = motor::aparar(campos.usuario);
    // Lengths are counted in characters, not bytes, so an accented letter counts as one. The name
    // is measured after trimming.
    auto n_usuario = static_cast<int64_t>(motor::contar_caracteres(usuario));
    if (n_usuario < regras.usuario_min) {
        problemas["usuario"] =
            com_numero("O usuário precisa de pelo menos %d caracteres.", regras.usuario_min);
    } else if (n_usuario > regras.usuario_max) {
        problemas["usuario"] = com_numero("O usuário pode ter até %d caracteres.", regras.usuario_max);
    }

    std::string email = motor::aparar(campos.email);
    auto arroba = email.find('@');
    // Only the general shape is checked: something before the @ and a dot somewhere after it.
    bool email_ok =
        arroba != std::string::npos && arroba != 0 && email.find('.', arroba + 1) != std::string::npos;
    if (!email_ok) problemas["email"] = "Informe um e-mail válido.";

    // The password is not trimmed, unlike the name and the e-mail: spaces at its ends count
    // towards the length and must match in the confirmation.
    auto n_senha = static_cast<int64_t>(motor::contar_caracteres(campos.senha));
    if (n_senha < regras.senha_min) {
        problemas["senha"] = com_numero("A senha precisa de pelo menos %d caracteres.", regras.senha_min);
    } else if (n_senha > regras.senha_max) {
        problemas["senha"] = com_numero("A senha pode ter até %d caracteres.", regras.senha_max);
    }

    if (campos.confirmacao != campos.senha) problemas["confirmacao"] = "As senhas não coincidem.";
    // The two acceptances share one key, so missing either or both gives the same single message.
    if (!termos_ok || !privacidade_ok) {
        problemas["aceite"] = "Para criar a conta, aceite os Termos de Uso e a Política de Privacidade.";
    }
    return problemas;
}

// Available races come first and the others after them, each group in the order the server sent.
// An entry without disponivel counts as unavailable.
Valor FluxoEntrada::racas_em_ordem(const Valor& criacao) {
    Valor disponiveis = Valor::array();
    Valor outras = Valor::array();
    for (const auto& r : ler_lista(criacao, "racas")) {
        if (!r.is_object()) continue;
        (ler_bool(r, "disponivel", false) ? disponiveis : outras).push_back(r);
    }
    for (auto& r : outras) disponiveis.push_back(std::move(r));
    return disponiveis;
}

Valor FluxoEntrada::opcoes_de_aparencia(const Valor& criacao, std::string_view chave) {
    Valor aparencia = ler_dic(criacao, "aparencia");
    const Valor* lista = membro(aparencia, chave);
    // Without its own list, the braid borrows the hair options. An empty list is still a list, so
    // it does not trigger the borrowing.
    if (chave == "tranca" && (!lista || !lista->is_array())) lista = membro(aparencia, "cabelo");
    Valor opcoes = Valor::array();
    if (!lista || !lista->is_array()) return opcoes;
    for (const auto& o : *lista) {
        const Valor* id = membro(o, "id");
        // Options without an id are dropped here, which is why aparencia_inicial can take the id
        // of the first one without checking it.
        if (id && !id->is_null()) opcoes.push_back(o);
    }
    return opcoes;
}

LimitesCorpo FluxoEntrada::limites_do_corpo(const Valor& criacao) {
    Valor corpo = ler_dic(ler_dic(criacao, "aparencia"), "corpo");
    LimitesCorpo l;
    l.min = ler_inteiro(corpo, "min", l.min);
    l.max = ler_inteiro(corpo, "max", l.max);
    // A step of zero or less from the server becomes 1, so the value always moves forward.
    l.passo = std::max<int64_t>(1, ler_inteiro(corpo, "passo", l.passo));
    return l;
}

LimitesNome FluxoEntrada::limites_do_nome(const Valor& criacao) {
    Valor nome = ler_dic(criacao, "nome");
    LimitesNome l;
    l.min = ler_inteiro(nome, "min", l.min);
    l.max = ler_inteiro(nome, "max", l.max);
    l.espacos = ler_bool(nome, "espacos", l.espacos);
    return l;
}

Valor FluxoEntrada::aparencia_inicial(const Valor& criacao) {
    Valor ap = Valor::object();
    for (std::string_view chave : {"pele", "cabelo", "tranca", "pintura"}) {
        Valor opcoes = opcoes_de_aparencia(criacao, chave);
        // Picks the first option of each list. With no options the key is left out, and
        // corpo_da_criacao later reads it as empty text.
        if (!opcoes.empty()) ap[std::string(chave)] = texto_de(opcoes[0], "id");
    }
    ap["corpo"] = 0;
    return ap;
}

// Rebuilds the request from known keys only, so anything extra in escolhas stays out. Ids become
// text, while corpo and sexo become integers, with 0 for whatever cannot be read.
Valor FluxoEntrada::corpo_da_criacao(const Valor& escolhas) {
    Valor escolhida = ler_dic(escolhas, "aparencia");
    std::string cabelo = texto_de(escolhida, "cabelo");
    std::string tranca = texto_de(escolhida, "tranca");

    Valor aparencia = Valor::object();
    aparencia["pele"] = texto_de(escolhida, "pele");
    aparencia["cabelo"] = cabelo;
    // With no braid chosen, the request repeats the hair id: hair "4" and an empty braid send "4"
    // in both fields.
    aparencia["tranca"] = tranca.empty() ? cabelo : tranca;
    aparencia["pintura"] = texto_de(escolhida, "pintura");
    aparencia["corpo"] = inteiro_de(membro(escolhida, "corpo"), 0);

    Valor corpo = Valor::object();
    corpo["nome"] = motor::aparar(texto_de(escolhas, "nome"));
    corpo["sexo"] = inteiro_de(membro(escolhas, "sexo"), 0);
    corpo["raca"] = texto_de(escolhas, "raca");
    corpo["especialidade"] = texto_de(escolhas, "especialidade");
    corpo["aparencia"] = std::move(aparencia);
    return corpo;
}

// Finds the step the player should return to. With several fields refused, the order of this list
// decides, and it starts with the name, unlike ETAPAS: errors in nome and raca lead to nome.
std::string FluxoEntrada::etapa_do_erro(const Valor& erro) {
    Valor campos = campos_do_erro(erro);
    for (std::string_view etapa : {"nome", "raca", "sexo", "aparencia", "especialidade"}) {
        if (campos.contains(std::string(etapa))) return std::string(etapa);
    }
    // With no known field marked, a code containing NOME still points to the name step; everything
    // else goes to the confirmation.
    if (ler_texto(erro, "codigo").find("NOME") != std::string::npos) return "nome";
    return "confirmar";
}

std::string FluxoEntrada::sexo_do_modelo(const Valor& sexo) {
    // Accepts 1, 1.0 or the text "1" as female; any other value, including null, gives the male
    // model.
    return inteiro_de(&sexo, 0) == 1 ? "feminino" : "masculino";
}

// Every condition must hold: channel on, address filled in and the city listed. Missing or badly
// typed data leaves presence closed.
bool FluxoEntrada::presenca_liberada(const Valor& presenca, std::string_view chave_cidade) {
    if (!ler_bool(presenca, "ligada", false)) return false;
    if (ler_texto(presenca, "endereco").empty()) return false;
    const Valor* cidades = membro(presenca, "cidades");
    if (!cidades || !cidades->is_array()) return false;
    return std::any_of(cidades->begin(), cidades->end(), [&](const Valor& c) {
        return c.is_string() && c.get_ref<const std::string&>() == chave_cidade;
    });
}

double FluxoEntrada::hz_da_presenca(const Valor& presenca) {
    // Absent gives 5 updates per second; 0 rises to 1 and 60 falls to 20, so an interval computed
    // as 1/hz stays between 0.05 and 1 second.
    return std::clamp(motor::ler_real(presenca, "atualizacoes_por_segundo", 5.0), 1.0, 20.0);
}

// The id at the top of the record wins; the one inside identidade is read only when the first is
// absent, null or empty.
std::string FluxoEntrada::id_publico(const Valor& ficha) {
    std::string id = texto_de(ficha, "id_publico");
    if (!id.empty()) return id;
    return texto_de(ler_dic(ficha, "identidade"), "id_publico");
}

}  // namespace ididu
