// Fachadas: o catálogo que constrói os lugares da cidade de pedra dos anões no quadro do lote (origem no
// chão no ponto do lote, +z para a rua, x ao longo da frente) e os marcos que se põem sozinhos (portão,
// prisma de cristal, forja da caverna, mirante). Objeto simples com o kit da montagem: os sorteios saem
// do gerador do kit, então a ordem das chamadas fixa os detalhes. Os estilos nunca fundem; a cidade funde
// cada bairro depois. O que não pode entrar na fusão leva a marca do kit.
// Depende do kit (construtor, partes_predio, luzes_placas, fundir) e de render (luz, multimalha).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/dados/valor.hpp"
#include "motor/matematica/transformacao.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/material.hpp"
#include "motor/render/no3d.hpp"
#include "src/cena/componentes/construtor.hpp"

namespace ididu {

using motor::Valor;

class Fachadas {
  public:
    // Peça que a cidade anima a cada quadro: "girar" (giro em y = t · velocidade) ou "balancar".
    struct Animado {
        motor::Fraco<motor::No3D> no;
        std::string tipo;
        float velocidade = 0.0f;
    };
    struct Lugar {
        motor::Vetor3 pos{0.0f};
        float yaw = 0.0f;
    };
    struct Arena {
        motor::Vetor3 centro{0.0f};
        float yaw = 0.0f;
        float raio = 13.0f;
    };
    // O registro de âncora que todo estilo devolve, no quadro do lote.
    struct Ancora {
        motor::Vetor3 ponto{0.0f};
        Lugar atendente;
        std::optional<float> face;
        std::optional<Arena> arena;
        std::optional<Lugar> mestre;
        std::vector<motor::Vetor2> arvores;
    };
    struct OpcoesCasa {
        float largura = 10.0f;
        float prof = 8.0f;
        int andares = 2;
        std::string parede = "reboco";
        std::string detalhe = "madeira";
        float alta = 2.6f;
        std::string telha = "telha_verde";
        int janelas = 2;
        bool chamine = false;
        std::optional<std::string> placa;
        std::string estilo_placa = "madeira";
        float balcao = 4.4f;
        std::string corpo_balcao, tampo_balcao;
    };
    struct Prisma {
        motor::No3D* no = nullptr;
        motor::No3D* cristal = nullptr;
        std::shared_ptr<motor::MaterialPadrao> vidro;
    };
    struct Mirante {
        motor::No3D* no = nullptr;
        motor::Vetor3 topo{0.0f};
    };

    explicit Fachadas(Construtor& kit);

    Construtor& c;
    std::vector<Animado> animados;
    std::shared_ptr<motor::MaterialPadrao> lampiao;
    std::vector<motor::Transformacao> relevos;

    // --- peças comuns ---
    // Luz que só acende de noite: no grupo "luz_noturna" e escondida.
    motor::LuzOmni* luz_noite(motor::No& pai, const motor::Vetor3& pos, const motor::Cor& cor, float energia,
                              float alcance);
    void lanterna(motor::No& pai, const motor::Vetor3& pos, bool com_luz = false);
    void plaquinha(motor::No3D& lote, const Valor& registro, const motor::Vetor3& pos, float rot_y = 0.0f);
    Ancora servico(motor::No3D& lote, const Valor& registro, float face, float largura,
                   std::shared_ptr<motor::Material> corpo = nullptr,
                   std::shared_ptr<motor::Material> tampo = nullptr, float recuo = 3.2f);
    void telhado(motor::No3D& no, float largura, float prof, float base_y, float alta,
                 std::shared_ptr<motor::Material> telha, std::shared_ptr<motor::Material> empena);
    Ancora casa(motor::No3D& lote, const Valor& registro, const OpcoesCasa& o);

    // --- estilos de lote ---
    // Constrói o estilo `estilo` (o `salao_conselho` acrescenta as colunas a `colunas`). nullopt quando o
    // catálogo não conhece o nome.
    std::optional<Ancora> construir(std::string_view estilo, motor::No3D& lote, const Valor& registro,
                                    std::vector<motor::No3D*>* colunas = nullptr);
    Ancora salao_conselho(motor::No3D& lote, const Valor& registro, std::vector<motor::No3D*>& colunas);
    // Casas: `casa` com as opções do estilo e os objetos do ofício em volta.
    Ancora posto_guia(motor::No3D& lote, const Valor& registro);
    Ancora cabana_cacadores(motor::No3D& lote, const Valor& registro);
    Ancora loja_armas(motor::No3D& lote, const Valor& registro);
    Ancora estalagem(motor::No3D& lote, const Valor& registro);
    Ancora salao_clas(motor::No3D& lote, const Valor& registro);
    // Fachadas próprias, com balcão e estrado feitos por elas (o estrado qualquer que seja a raça).
    Ancora cabana_de_cura(motor::No3D& lote, const Valor& registro);
    Ancora banco_do_reino(motor::No3D& lote, const Valor& registro);
    Ancora praca_da_cerveja(motor::No3D& lote, const Valor& registro);
    // Tira 143 sorteios do gerador do kit (cipós, pinheiros do fundo, barras da grade).
    Ancora tunel_floresta(motor::No3D& lote, const Valor& registro);
    Ancora arena_treino(motor::No3D& lote, const Valor& registro);
    // Lugares ao ar livre: pátio, a estrutura com a placa, o balcão e a lanterna ou a luz da noite.
    Ancora posto_pvp(motor::No3D& lote, const Valor& registro);  // 6 sorteios
    Ancora quadro(motor::No3D& lote, const Valor& registro);     // 10 sorteios
    Ancora carroca_sirelda(motor::No3D& lote, const Valor& registro);
    Ancora pavilhao(motor::No3D& lote, const Valor& registro);
    Ancora jardins(motor::No3D& lote, const Valor& registro);
    Ancora marco_saida(motor::No3D& lote, const Valor& registro);
    Ancora tenda_vidente(motor::No3D& lote, const Valor& registro);

    // --- marcos ---
    motor::No3D* portao(motor::No& pai, const motor::Vetor2& pos, float muro_oeste, float muro_leste);
    Prisma prisma(motor::No& pai, float raio_praca);
    Lugar forja_caverna(motor::No3D& forja);
    Mirante mirante(motor::No& pai, const motor::Vetor2& centro, float largura, float fundo, float altura,
                    const motor::Vetor2& pe_escada);

    // Opções de casa que cada estilo de casa usa.
    static std::optional<OpcoesCasa> opcoes_do_estilo(std::string_view estilo);
};

}  // namespace ididu
