// Base dos testes das janelas do HUD com o Api de verdade: sessão aberta, recursos escolhidos pelo
// teste e um transporte que só responde quando mandado (cada pedido fica à vista até a resposta).
#pragma once

#include "testes/src/autoload/auxiliar_api.hpp"
#include "testes/src/ui/duplas_hud.hpp"

#include "motor/ui/botao.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/interface/gerenciador_janelas.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ididu::teste {

class JanelasComApi : public HudTeste {
  protected:
    void antes_do_hud() override {
        api = arvore.persistentes()->criar_filho<Api>();
        auto roteiro = std::make_shared<TransporteSimulado>();
        api->configurar(roteiro, "https://jogo.exemplo");
        api->relogio = [] { return int64_t(1'000'000); };
        Valor d = Valor::object();
        d["sessao"] = sessao("A1", "R1");
        roteiro->responder(200, corpo_ok(d));
        auto f = arvore.tarefas().iniciar_futuro(api->entrar("joao", "segredo-muito-longo"));
        for (int i = 0; i < 600 && !f.pronto(); ++i) arvore.passo(1.0 / 60);
        ASSERT_TRUE(api->logado());
        api->pausa_rede = 0.0;
        api->recursos.clear();
        api->abridor = [this](const std::string& url) { abertas.push_back(url); };
        manual = std::make_shared<TransporteManual>();
        api->configurar(manual, "https://jogo.exemplo");
        servico_api = std::make_unique<motor::SubstituirServico<Api>>(std::string(Api::NOME_SERVICO), api);
    }
    void TearDown() override {
        HudTeste::TearDown();
        servico_api.reset();
    }

    // Abre a janela pelo gerenciador e deixa o leiaute assentar.
    Janela* abrir(const std::string& id) {
        ligar();
        hud->janelas->abrir(id);
        quadro();
        return hud->janelas->janela(id);
    }
    void responder(const std::string& corpo) {
        ASSERT_FALSE(manual->pendentes.empty()) << "nenhum pedido esperando";
        manual->responder(200, corpo);
        passar(0.05);
    }
    template <class T = motor::Controle>
    T* em(Janela* j, const std::string& caminho) {
        return j->obter_no_como<T>(caminho);
    }
    // Todos os textos de rótulos e botões sob `no`, na ordem da árvore.
    static std::vector<std::string> textos(const motor::No* no) {
        std::vector<std::string> r;
        _coletar(no, r);
        return r;
    }
    static bool tem_texto(const motor::No* no, const std::string& t) {
        for (const std::string& s : textos(no)) {
            if (s == t) return true;
        }
        return false;
    }

    Api* api = nullptr;
    std::shared_ptr<TransporteManual> manual;
    std::unique_ptr<motor::SubstituirServico<Api>> servico_api;
    std::vector<std::string> abertas;

  private:
    static void _coletar(const motor::No* no, std::vector<std::string>& r) {
        if (auto* l = dynamic_cast<const motor::Rotulo*>(no)) r.push_back(l->texto());
        if (auto* b = dynamic_cast<const motor::Botao*>(no)) r.push_back(b->texto());
        for (const motor::No* f : no->filhos()) _coletar(f, r);
    }
};

}  // namespace ididu::teste
