// Peças dos testes da cena de entrada: um transporte que embrulha o servidor simulado (atrasa ou faz
// falhar a rede em rotas escolhidas e anota cada envio com a chave de idempotência) e a folha com
// árvore, interface, Config num arquivo temporário, Api sobre o servidor simulado e a cena de entrada.
#pragma once

#include "src/api/servidor_entrada_simulado.hpp"
#include "src/autoload/api.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/ui/entrada/entrada.hpp"
#include "src/ui/entrada/tela_base.hpp"
#include "src/ui/login.hpp"
#include "testes/motor/ui/ajuda_ui.hpp"

#include "motor/nucleo/servicos.hpp"
#include "motor/nucleo/tarefa.hpp"
#include "motor/ui/botao.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ididu::teste {

inline std::filesystem::path raiz_projeto() {
    const char* r = std::getenv("IDIDU_RAIZ");
    return r ? std::filesystem::path(r) : std::filesystem::current_path();
}

class TransporteEntrada : public Transporte {
  public:
    struct Envio {
        std::string rota;  // "MÉTODO /rota"
        std::string chave;
    };

    explicit TransporteEntrada(std::shared_ptr<ServidorEntradaSimulado> s) : servidor(std::move(s)) {}

    std::shared_ptr<ServidorEntradaSimulado> servidor;
    std::vector<Envio> envios;
    // Rota -> quantas vezes ainda falha a rede.
    std::map<std::string, int> falhas;
    // Rota -> segundos (da árvore) até a resposta.
    std::map<std::string, double> atrasos;

    motor::Tarefa<ResultadoTransporte> enviar(std::string metodo, std::string url,
                                              std::vector<std::string> cabecalhos,
                                              std::string corpo) override {
        std::string rota = url.substr(url.find("/api/v1") + 7);
        rota = metodo + " " + rota;
        std::string chave;
        for (const std::string& c : cabecalhos)
            if (c.rfind("Idempotency-Key: ", 0) == 0) chave = c.substr(17);
        envios.push_back({rota, chave});
        if (auto a = atrasos.find(rota); a != atrasos.end()) co_await motor::esperar(a->second);
        if (auto f = falhas.find(rota); f != falhas.end() && f->second > 0) {
            --f->second;
            co_return resultado_falha("rede caiu");
        }
        co_return co_await servidor->enviar(std::move(metodo), std::move(url), std::move(cabecalhos),
                                            std::move(corpo));
    }

    std::vector<std::string> rotas() const {
        std::vector<std::string> r;
        for (const Envio& e : envios) r.push_back(e.rota);
        return r;
    }
    std::vector<std::string> chaves(const std::string& rota) const {
        std::vector<std::string> r;
        for (const Envio& e : envios)
            if (e.rota == rota) r.push_back(e.chave);
        return r;
    }
};

class EntradaTeste : public motor::teste::UiTeste {
  protected:
    void SetUp() override {
        UiTeste::SetUp();
        ui->definir_tamanho_tela(motor::Vetor2(1280, 720));
        // Um processo por caso no CTest: o nome do caso e o pid separam as pastas.
        pasta =
            std::filesystem::temp_directory_path() /
            ("ididu_entrada_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(pasta);
        config.arquivo_config = (pasta / "config.cfg").string();
        config.servidor = "https://jogo.exemplo";
        servidor = std::make_shared<ServidorEntradaSimulado>(nullptr, raiz_projeto());
        transporte = std::make_shared<TransporteEntrada>(servidor);
        api = arvore.persistentes()->criar_filho<Api>(&config, nullptr);
        api->configurar(transporte, "https://jogo.exemplo");
        api->pausa_rede = 1.0;
        sub_api = std::make_unique<motor::SubstituirServico<Api>>(std::string(Api::NOME_SERVICO), api);
        sub_config = std::make_unique<motor::SubstituirServico<Config>>("Config", &config);
        Login::aviso_pendente.clear();
        Cidade3D::boas_vindas.clear();
    }

    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(pasta, ec);
    }

    // Monta a cena de entrada sem cidade atrás, com a troca de cena gravada.
    Entrada* abrir() {
        auto e = std::make_unique<Entrada>();
        e->montar_cidade = false;
        e->trocar_cena = [this](const std::string& c) { trocas.push_back(c); };
        e->fechar_programa = [this] { ++fechamentos; };
        entrada = arvore.raiz()->adicionar_filho(std::move(e));
        quadro();
        return entrada;
    }

    void passar(double segundos) {
        const int n = static_cast<int>(segundos * 60.0 + 0.5);
        for (int i = 0; i < n; ++i) quadro();
    }

    template <class T = motor::Controle>
    T* no_da_tela(const std::string& tela, const std::string& caminho) {
        return entrada->raiz->obter_no_como<T>("Tela_" + tela + "/" + caminho);
    }

    // Clique de verdade (posição na tela) num botão de uma tela.
    void apertar_em(const std::string& tela, const std::string& caminho) {
        auto* c = no_da_tela(tela, caminho);
        ASSERT_NE(c, nullptr) << tela << "/" << caminho;
        clicar(c);
        quadro();
    }

    std::string senha_embutida() const { return servidor->senha_contas_embutidas; }

    // Conta já ativa, de testador, com a criação por fazer.
    void conta_nova(const std::string& usuario, const std::string& senha) {
        ServidorEntradaSimulado::Conta c;
        c.usuario = usuario;
        c.email = usuario + "@exemplo.invalid";
        c.senha = senha;
        c.ativa = true;
        c.testador = true;
        c.criado_pelo_3d = true;
        servidor->contas[usuario] = c;
    }

    std::filesystem::path pasta;
    Config config;
    std::shared_ptr<ServidorEntradaSimulado> servidor;
    std::shared_ptr<TransporteEntrada> transporte;
    Api* api = nullptr;
    std::unique_ptr<motor::SubstituirServico<Api>> sub_api;
    std::unique_ptr<motor::SubstituirServico<Config>> sub_config;
    Entrada* entrada = nullptr;
    std::vector<std::string> trocas;
    int fechamentos = 0;
};

}  // namespace ididu::teste
