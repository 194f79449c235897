// FluxoEntrada (apelido Fluxo): as decisões do caminho de entrada no jogo, separadas das telas que as
// mostram: que tela segue a entrada, o cadastro e a leitura do catálogo de criação; o que uma recusa
// quer dizer e que aviso dá; as checagens locais do formulário de cadastro; a leitura do catálogo de
// criação e o corpo do pedido de criação; o e-mail mascarado; o identificador público; e se e com que
// frequência o canal de presença pode ser usado numa cidade.
// Toda função é estática e pura: não chama a rede, não guarda estado e nunca falha.
#pragma once

#include "motor/dados/valor.hpp"

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ididu {

using motor::Valor;

// Qualquer envelope com os campos `ok`, `dados` e `erro` (o Envelope do Api, por exemplo) serve às
// decisões sem que a lógica dependa do módulo da API.
template <typename E>
concept EnvelopeComCampos = requires(const E& e) {
    { e.ok } -> std::convertible_to<bool>;
    { e.dados } -> std::convertible_to<const Valor&>;
    { e.erro } -> std::convertible_to<const Valor&>;
};

// Regras do formulário de cadastro; os valores iniciais são os padrões de quando o servidor não diz.
struct RegrasCadastro {
    int64_t usuario_min = 3;
    int64_t usuario_max = 25;
    bool espacos = false;
    int64_t senha_min = 15;
    int64_t senha_max = 128;
};

// O que o jogador digitou no formulário de cadastro.
struct CamposCadastro {
    std::string usuario;
    std::string email;
    std::string senha;
    std::string confirmacao;
};

struct LimitesCorpo {
    int64_t min = -5;
    int64_t max = 5;
    int64_t passo = 1;
};

struct LimitesNome {
    int64_t min = 3;
    int64_t max = 25;
    bool espacos = false;
};

class FluxoEntrada {
  public:
    // Telas da cena de entrada (o valor de `tela` de uma decisão).
    static constexpr std::string_view ABERTURA = "abertura";
    static constexpr std::string_view ENTRAR = "entrar";
    static constexpr std::string_view CADASTRO = "cadastro";
    static constexpr std::string_view VERIFICAR_EMAIL = "verificar_email";
    static constexpr std::string_view AVISO = "aviso";
    static constexpr std::string_view PROLOGO = "prologo";
    static constexpr std::string_view CRIACAO = "criacao";
    static constexpr std::string_view CHEGADA = "chegada";
    // Não é tela: troca para a cena da cidade que vem em `cena`.
    static constexpr std::string_view CIDADE = "cidade";

    // Etapas da criação, em ordem, e seus rótulos.
    static constexpr std::array<std::string_view, 6> ETAPAS = {"raca",          "sexo", "aparencia",
                                                               "especialidade", "nome", "confirmar"};
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> ROTULOS_ETAPAS = {{
        {"raca", "Raça"},
        {"sexo", "Sexo"},
        {"aparencia", "Aparência"},
        {"especialidade", "Especialidade"},
        {"nome", "Nome"},
        {"confirmar", "Confirmar"},
    }};

    static constexpr std::string_view SO_RADAZUZOR =
        "O cliente 3D está em implementação e, por enquanto, só Radazuzor está aberta. Viaje até Radazuzor "
        "pelo "
        "site e volte.";
    static constexpr std::string_view TESTE_FECHADO =
        "O cliente 3D está em teste fechado e esta conta ainda não tem acesso. O jogo pelo site continua "
        "igual.";
    static constexpr std::string_view CRIAR_PELO_SITE =
        "Conclua a criação do personagem pelo site antes de usar o cliente 3D.";
    static constexpr std::string_view CADASTRO_FECHADO =
        "O cadastro pelo cliente 3D está fechado agora. Você ainda pode criar a conta pelo site.";
    static constexpr std::string_view LIMITE_DIARIO =
        "D Ididu já recebeu hoje todas as contas novas que o cliente 3D aceita por dia. Tente amanhã ou crie "
        "a "
        "conta pelo site.";

    // A mesma lista de Cidades::CODIGOS_FORA.
    static constexpr std::array<std::string_view, 2> CODIGOS_FORA = {"FORA_DE_VOVEDEDUV",
                                                                     "FORA_DO_PROTOTIPO"};

    // --- decisões sobre envelopes (a forma de dicionário do envelope) ---
    static Valor depois_de_entrar(const Valor& r, bool criacao_pendente, const Valor& personagem,
                                  const std::vector<std::string>& cidades_do_servidor);
    static bool fora_das_cidades(const Valor& personagem,
                                 const std::vector<std::string>& cidades_do_servidor);
    // "chegada" ou "criacao".
    static std::string depois_de_ler_criacao(const Valor& r);
    static Valor depois_de_cadastrar(const Valor& r);

    template <EnvelopeComCampos E>
    static Valor depois_de_entrar(const E& r, bool criacao_pendente, const Valor& personagem,
                                  const std::vector<std::string>& cidades_do_servidor) {
        return depois_de_entrar(_como_valor(r), criacao_pendente, personagem, cidades_do_servidor);
    }
    template <EnvelopeComCampos E>
    static std::string depois_de_ler_criacao(const E& r) {
        return depois_de_ler_criacao(_como_valor(r));
    }
    template <EnvelopeComCampos E>
    static Valor depois_de_cadastrar(const E& r) {
        return depois_de_cadastrar(_como_valor(r));
    }

    // --- cadastro ---
    // Nome do campo -> texto (listas juntadas por um espaço); vazio quando `campos` não é dicionário.
    static Valor campos_do_erro(const Valor& erro);
    static std::string mascarar_email(std::string_view email);
    static RegrasCadastro regras_de_cadastro(const Valor& dados);
    // Nome do campo -> mensagem; vazio quando o formulário pode ser enviado.
    static Valor problemas_do_formulario(const CamposCadastro& campos, const RegrasCadastro& regras,
                                         bool termos_ok, bool privacidade_ok);

    // --- criação ---
    static Valor racas_em_ordem(const Valor& criacao);
    static Valor opcoes_de_aparencia(const Valor& criacao, std::string_view chave);
    static LimitesCorpo limites_do_corpo(const Valor& criacao);
    static LimitesNome limites_do_nome(const Valor& criacao);
    static Valor aparencia_inicial(const Valor& criacao);
    // `escolhas`: `nome`, `sexo`, `raca`, `especialidade`, `aparencia`.
    static Valor corpo_da_criacao(const Valor& escolhas);
    static std::string etapa_do_erro(const Valor& erro);
    static std::string sexo_do_modelo(const Valor& sexo);

    // --- presença e identificador ---
    static bool presenca_liberada(const Valor& presenca, std::string_view chave_cidade);
    static double hz_da_presenca(const Valor& presenca);
    static std::string id_publico(const Valor& ficha);

  private:
    template <EnvelopeComCampos E>
    static Valor _como_valor(const E& r) {
        Valor v = Valor::object();
        v["ok"] = static_cast<bool>(r.ok);
        v["dados"] = static_cast<const Valor&>(r.dados);
        v["erro"] = static_cast<const Valor&>(r.erro);
        return v;
    }
};

using Fluxo = FluxoEntrada;

}  // namespace ididu
