// Cenário dos testes da luta sobre as rotas simuladas: árvore com interface 1280 × 720, o Api
// falando com o servidor de entrada simulado, que passa ao servidor do jogo simulado o que não é
// dele; a conta embutida "velho" já entrou. Também o HUD falso que registra o que a luta pede dele.
#pragma once

#include "src/api/servidor_entrada_simulado.hpp"
#include "src/autoload/api.hpp"
#include "src/cena/componentes/controle_combate.hpp"
#include "testes/src/cena/auxiliar_arena.hpp"
#include "testes/src/cena/servidor_jogo_simulado.hpp"

#include "motor/nucleo/servicos.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ididu::teste {

class HudFalso : public HudCombate {
  public:
    void atualizar_combate(const motor::Valor& a, bool b, const std::string& m) override {
        acoes = a;
        bloqueado = b;
        motivo = m;
        ++atualizacoes;
    }
    void modo_arena(bool sim) override { modos.push_back(sim); }
    motor::Valor acoes;
    bool bloqueado = false;
    std::string motivo;
    int atualizacoes = 0;
    std::vector<bool> modos;
};

struct Jogo {
    // A árvore própria, ou a de quem chama (uma folha com GL, que já tem a interface).
    std::unique_ptr<motor::Arvore> _propria;
    motor::Arvore& arvore;
    motor::Interface* ui;
    std::shared_ptr<ServidorJogoSimulado> jogo = std::make_shared<ServidorJogoSimulado>();
    std::shared_ptr<ServidorEntradaSimulado> entrada = std::make_shared<ServidorEntradaSimulado>(jogo);
    Api* api = nullptr;
    std::optional<motor::SubstituirServico<Api>> servico;

    explicit Jogo(motor::Arvore* externa = nullptr)
        : _propria(externa ? nullptr : std::make_unique<motor::Arvore>()),
          arvore(externa ? *externa : *_propria),
          ui(motor::Interface::da_arvore(&arvore) ? motor::Interface::da_arvore(&arvore)
                                                  : motor::Interface::instalar(arvore)) {
        if (!externa) ui->definir_tamanho_tela(motor::Vetor2(1280, 720));
        api = arvore.persistentes()->criar_filho<Api>();
        api->configurar(entrada, "https://jogo.exemplo");
        api->pausa_rede = 0.0;
        servico.emplace(std::string(Api::NOME_SERVICO), api);
        // A entrada guarda o mesmo personagem que as ações do jogo devolvem.
        jogo->personagem_mudou = [this](const motor::Valor& p) {
            auto it = entrada->contas.find("velho");
            if (it == entrada->contas.end()) return;
            for (auto& [k, v] : p.items()) it->second.personagem[k] = v;
        };
        if (auto it = entrada->contas.find("velho"); it != entrada->contas.end())
            for (auto& [k, v] : jogo->personagem.items()) it->second.personagem[k] = v;
        rodar(api->entrar("velho", entrada->senha_contas_embutidas));
        EXPECT_TRUE(api->logado());
    }

    template <class T>
    std::optional<T> rodar(motor::Tarefa<T> t, double limite = 120.0) {
        motor::Futuro<T> f = arvore.tarefas().iniciar_futuro(std::move(t));
        for (double s = 0; !f.pronto() && s < limite; s += 1.0 / 60.0) arvore.passo(1.0 / 60.0);
        if (!f.pronto()) return std::nullopt;
        return *f.valor();
    }
    void rodar(motor::Tarefa<void> t, double limite = 120.0) {
        bool fim = false;
        auto envolver = [](motor::Tarefa<void> t, bool* fim) -> motor::Tarefa<void> {
            co_await std::move(t);
            *fim = true;
        };
        arvore.tarefas().iniciar(envolver(std::move(t), &fim));
        for (double s = 0; !fim && s < limite; s += 1.0 / 60.0) arvore.passo(1.0 / 60.0);
        EXPECT_TRUE(fim);
    }
    // Passa quadros até `cond` ou o limite; devolve se a condição valeu.
    template <class F>
    bool ate(F cond, double limite = 60.0) {
        for (double s = 0; s < limite; s += 1.0 / 60.0) {
            if (cond()) return true;
            arvore.passo(1.0 / 60.0);
        }
        return cond();
    }
    size_t contar(const std::string& pedido) const {
        size_t n = 0;
        for (const auto& p : jogo->pedidos) n += p == pedido;
        return n;
    }
};

}  // namespace ididu::teste
