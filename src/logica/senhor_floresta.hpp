// SenhorFloresta: o senhor da floresta de caça de cada cidade (nome, papel, figura, nome da arena,
// falas) e as opções da caça com sua disponibilidade. Só constantes e funções puras.
#pragma once

#include "src/logica/dialogos.hpp"

#include "motor/dados/valor.hpp"
#include "motor/matematica/cor.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ididu {

using motor::Valor;

class SenhorFloresta {
  public:
    // Visual de figura de NPC: cor de pele fixa e acessórios presos ao corpo.
    struct AparenciaNpc {
        std::optional<motor::Cor> pele;
        std::vector<std::string> acessorios;
        bool vazia() const { return !pele && acessorios.empty(); }
    };

    struct Registro {
        std::string nome;
        std::string papel;
        std::string raca;
        std::string sexo;
        int variante = 0;
        AparenciaNpc aparencia;
        std::string arena;
        std::string lugar;
        bool dragao = false;
        bool caca_do_dia = false;
        // saudacao, cacar, sem_oportunidades, dragao, caca_do_dia, info, vitoria, voltar.
        std::map<std::string, std::string, std::less<>> falas;
    };

    static constexpr int NIVEL_DRAGAO = 15;

    // Cidade fora da tabela: o senhor de Radazuzor.
    static const Registro& de(std::string_view cidade);
    // Vazio quando a chave não é de uma fala.
    static std::string fala(std::string_view cidade, std::string_view chave);
    // `floresta`: o último estado da floresta lido (vazio antes da primeira leitura).
    static std::vector<OpcaoDialogo> opcoes(std::string_view cidade, const Valor& personagem,
                                            const Valor& floresta, bool disponivel);

    // A consulta de "/floresta" falhou: as oportunidades do personagem, sem explorar, com o motivo.
    static constexpr std::string_view MOTIVO_SEM_CONSULTA = "Não foi possível consultar a Floresta agora.";
    static Valor floresta_sem_consulta(const Valor& personagem);
};

}  // namespace ididu
