// VitrineIlustracoes: as cenas de que saem as ilustrações do projeto, uma por chave de `Ilustracoes`,
// desenhadas pelo próprio cliente (ferramentas/ilustracoes as captura):
// - "ilustracoes/retrato/<chave>": o busto pelo estúdio de retrato, na imagem inteira. Quem tem nome
//   (POR_NOME) sai como a cidade o mostra (raça, sexo, variante e visual do atendente do lugar dele);
//   os genéricos, pela raça e sexo que dão a chave.
// - "ilustracoes/lugar/<chave>": a cidade montada pelo construtor dela, de manhã, vista da frente do
//   lugar (da frente do gatilho para a porta ou o atendente); "city-…" é a vista geral de quem chega.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/matematica/vetores.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
class No;
}  // namespace motor

namespace ididu {

using motor::Valor;

class ConstrutorCidade;

// Quem aparece num retrato.
struct FiguraDoRetrato {
    std::string raca, sexo;
    int variante = 0;
    Valor visual = Valor::object();  // visual de morador (tinta, acessórios)
};

// De onde se vê um lugar: a cidade ("radazuzor" ou "vovededuv"), a câmera e o ponto olhado.
struct VistaDoLugar {
    std::string cidade;
    motor::Vetor3 camera{0.0f}, alvo{0.0f};
    double hora = 0.0;
};

class VitrineIlustracoes {
  public:
    static constexpr int LADO_RETRATO = 192;
    static constexpr int LARGURA_LUGAR = 640, ALTURA_LUGAR = 200;
    static constexpr double HORA = 9.5;
    static constexpr std::string_view CENA_RETRATO = "ilustracoes/retrato/";
    static constexpr std::string_view CENA_LUGAR = "ilustracoes/lugar/";
    // Cidades com construtor, na ordem em que um tipo de lugar é procurado.
    static constexpr std::string_view CIDADES[2] = {"radazuzor", "vovededuv"};

    // Todas as chaves que `Ilustracoes` pode pedir, sem repetição, na ordem das tabelas.
    static std::vector<std::string> chaves_retratos();
    static std::vector<std::string> chaves_lugares();

    // Os genéricos pela raça e sexo; os com nome pelo atendente achado nos lugares dados (registros
    // `pontos` de cada cidade). Nada quando a chave não é de retrato ou o nome não está em cidade alguma.
    static std::optional<FiguraDoRetrato> figura_do_retrato(std::string_view chave,
                                                            const std::vector<const Valor*>& pontos);
    // A vista de um lugar no registro `pontos` da cidade (o primeiro, pela ordem dos ids, cujo tipo dá
    // a chave; esboços só com `aceitar_esboco`); nada quando a cidade não tem o lugar.
    static std::optional<VistaDoLugar> vista_do_lugar(std::string_view chave, std::string_view cidade,
                                                      const Valor& pontos, bool aceitar_esboco = true);
    // A vista geral de uma cidade ("city-…"); glukmoore, sem construtor, é Radazuzor ao entardecer.
    static std::optional<VistaDoLugar> vista_geral(std::string_view chave);

    // Uma cidade montada sem câmera própria, para ser filha de outra raiz.
    static std::unique_ptr<ConstrutorCidade> cidade(std::string_view chave);

    static std::unique_ptr<motor::No> cena_retrato(const std::string& chave);
    static std::unique_ptr<motor::No> cena_lugar(const std::string& chave);
    static void registrar_cenas();
};

}  // namespace ididu
