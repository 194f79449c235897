// Dialogos: monta o registro de diálogo que a caixa de conversa mostra quando o jogador fala com o
// atendente de um lugar da cidade: quem fala, a fala, as opções (usar o serviço, abrir o site,
// despedir-se) e, para os lugares que o 3D ainda não oferece, o selo de "em breve" com o caminho no site.
// Só constantes e funções puras; depende de motor_dados (Valor, UTF-8), SenhorFloresta e Ilustracoes.
#pragma once

#include "motor/dados/valor.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ididu {

using motor::Valor;

struct OpcaoDialogo {
    std::string id;
    std::string rotulo;
    // Nota sob uma opção habilitada.
    std::string detalhe;
    bool habilitada = true;
    // Nota sob uma opção desabilitada.
    std::string motivo;
    bool destaque = false;
};

struct RegistroDialogo {
    std::string id;
    std::string nome;
    std::string papel;
    std::string lugar;
    std::string raca = "Human";
    std::string sexo = "masculino";
    // Chaves de figura (Ilustracoes), não as figuras.
    std::string retrato;
    std::string ilustracao;
    std::string fala;
    std::vector<OpcaoDialogo> opcoes;
    // Só nos lugares que o 3D ainda não oferece.
    std::optional<std::string> em_breve;
};

// O que a cena sabe do jogador quando monta o diálogo.
struct ContextoDialogo {
    // Registro do personagem; vazio sem sessão.
    Valor personagem = Valor::object();
    // Último estado da floresta lido; vazio antes da primeira leitura.
    Valor floresta = Valor::object();
    // Com sessão e com a floresta oferecida pelo servidor.
    bool floresta_disponivel = true;
};

class Dialogos {
  public:
    // Oferta de serviço de um lugar: chave do lugar, texto da opção, nota.
    struct Oferta {
        std::string_view id;
        std::string_view rotulo;
        std::string_view detalhe;
    };

    static constexpr std::array<Oferta, 4> OFERTAS = {{
        {"cabana", "Cura e Alquimia de Viagem", "Curar a Vida pelo preço dd Ididu; comprar e usar poções."},
        {"banco", "Depositar e sacar", "O mesmo saldo dd Ididu inteiro."},
        {"praca", "Beber na Praça da Cerveja", "Uma bebida por dia real, com o efeito do barril."},
        {"treino", "Desafiar o mestre do nível", "O teste para subir de nível: usa 1 oportunidade."},
    }};

    // Falas próprias de cada atendente com nome; a primeira é a saudação do diálogo.
    struct Falas {
        std::string_view nome;
        std::array<std::string_view, 2> linhas;
    };
    static const std::array<Falas, 8>& FALAS();

    static RegistroDialogo do_lugar(std::string_view id, const Valor& lugar, std::string_view cidade,
                                    const ContextoDialogo& contexto = {});
    // Onde está, no site, um lugar que ainda não chegou ao 3D.
    static std::string detalhes(const Valor& lugar);
};

}  // namespace ididu
