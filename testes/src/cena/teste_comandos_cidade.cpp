// Os comandos que a cidade oferece aos roteiros, sobre a cena de Radazuzor montada como no programa:
// `ir_ate` leva o jogador pela rota marcada até o gatilho da porta pela entrada do controle (sem saltos
// de posição) e diz por que não foi quando não pode ir.
#include "src/cena/cidade_3d.hpp"
#include "src/cena/construtor_cidade.hpp"
#include "src/cena/jogador.hpp"

#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/comandos_cena.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/ui/interface.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ididu {
namespace {

constexpr double DT = 1.0 / 60.0;

struct Radazuzor {
    motor::ComandosCena comandos;
    motor::SubstituirServico<motor::ComandosCena> servico{motor::ComandosCena::NOME_SERVICO, &comandos};
    motor::Arvore arvore;
    Cidade3D* cena = nullptr;

    Radazuzor() {
        motor::MundoFisico::garantir(arvore);
        motor::Interface::instalar(arvore)->definir_tamanho_tela(motor::Vetor2(1280, 720));
        auto raiz = montar_cena_cidade("radazuzor");
        cena = dynamic_cast<Cidade3D*>(raiz.get());
        arvore.mudar_cena_para(std::move(raiz));
        arvore.passar(0.5, DT);
    }
    ~Radazuzor() { Cidade3D::chegar_em.clear(); }

    // Roda o comando até o fim (ou o prazo); `passo` vê cada quadro.
    std::string rodar(const std::string& nome, std::vector<std::string> args,
                      const std::function<void()>& passo = {}) {
        motor::Futuro<std::string> f = comandos.iniciar(nome, std::move(args));
        for (double t = 0; !f.pronto() && !f.abandonado() && t < 150.0; t += DT) {
            arvore.passo(DT);
            if (passo) passo();
        }
        return f.pronto() ? *f.valor() : std::string("não terminou");
    }
};

TEST(ComandosCidade, IrAteAndaPelaRotaAteAPortaSemSaltos) {
    Radazuzor r;
    ASSERT_NE(r.cena, nullptr);
    EXPECT_NE(r.comandos.achar("ir_ate"), nullptr);
    Jogador* j = r.cena->jogador();
    const motor::Vetor3 inicio = j->posicao_global();
    motor::Vetor3 antes = inicio;
    float maior_passo = 0.0f;
    bool marcado = false;
    const std::string motivo = r.rodar("ir_ate", {"cabana"}, [&] {
        const motor::Vetor3 p = j->posicao_global();
        maior_passo =
            std::max(maior_passo, glm::distance(motor::Vetor2(p.x, p.z), motor::Vetor2(antes.x, antes.z)));
        antes = p;
        marcado = marcado || r.cena->rota_destino() == "cabana";
    });
    EXPECT_EQ(motivo, "");
    EXPECT_EQ(r.cena->perto(), "cabana");
    EXPECT_TRUE(marcado);
    // A pé: nenhum quadro anda mais do que a corrida permite (com folga para a subida de bordas).
    EXPECT_LT(maior_passo, Jogador::CORRER * DT * 2.0f);
    EXPECT_GT(glm::distance(inicio, j->posicao_global()), 20.0f);
    // Chegou: o controle volta às teclas do jogador.
    EXPECT_TRUE(j->comando.empty());
}

TEST(ComandosCidade, IrAteDizPorQueNaoVai) {
    Radazuzor r;
    struct Caso {
        std::vector<std::string> args;
        const char* inicio_do_motivo;
    } casos[] = {
        {{}, "pede um lugar"},
        {{"cabana", "banco"}, "pede um lugar"},
        {{"lua"}, "não há lugar \"lua\" nesta cidade (há: "},
    };
    for (const Caso& c : casos) {
        const std::string m = r.rodar("ir_ate", c.args);
        EXPECT_EQ(m.rfind(c.inicio_do_motivo, 0), 0u) << m;
    }
    EXPECT_NE(r.rodar("ir_ate", {"lua"}).find("cabana"), std::string::npos);
    // Com a conversa aberta o jogador não anda (nem pelo comando).
    r.cena->conversar("cabana");
    r.arvore.passo(DT);
    const motor::Vetor3 antes = r.cena->jogador()->posicao_global();
    EXPECT_EQ(r.rodar("ir_ate", {"floresta"}), "a interface está bloqueada (um painel ou diálogo aberto)");
    EXPECT_LT(glm::distance(antes, r.cena->jogador()->posicao_global()), 0.05f);
}

TEST(ComandosCidade, CenaLiberadaLevaOsComandos) {
    Radazuzor r;
    EXPECT_FALSE(r.comandos.nomes().empty());
    r.arvore.mudar_cena_para(std::make_unique<motor::No>("Outra"));
    r.arvore.passo(DT);
    EXPECT_TRUE(r.comandos.nomes().empty());
    EXPECT_EQ(r.rodar("ir_ate", {"cabana"}), "a cena atual não oferece o comando \"ir_ate\"");
}

}  // namespace
}  // namespace ididu
