// Peças comuns dos testes do Api: um transporte que só responde quando mandado (para ver a fila e as
// esperas), um cenário com árvore, Api, roteiro e relógio falso, e o laço que roda uma tarefa até o fim.
#pragma once

#include "src/api/transporte_simulado.hpp"
#include "src/autoload/api.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ididu::teste {

// Guarda cada requisição até o teste responder; as linhas de cabeçalho ficam cruas, em ordem.
class TransporteManual : public Transporte {
  public:
    struct Pendente {
        std::string metodo;
        std::string url;
        std::vector<std::string> cabecalhos;
        std::string corpo;
        motor::Promessa<ResultadoTransporte> promessa;
    };
    std::deque<Pendente> pendentes;
    std::vector<std::string> urls;

    motor::Tarefa<ResultadoTransporte> enviar(std::string metodo, std::string url,
                                              std::vector<std::string> cabecalhos,
                                              std::string corpo) override {
        urls.push_back(url);
        motor::Promessa<ResultadoTransporte> p;
        motor::Futuro<ResultadoTransporte> f = p.futuro();
        pendentes.push_back(Pendente{metodo, url, cabecalhos, corpo, std::move(p)});
        std::optional<ResultadoTransporte> r = co_await f;
        if (r) co_return std::move(*r);
        co_return resultado_falha("abandonado");
    }

    void responder(int status, const std::string& corpo) {
        ResultadoTransporte r;
        r.rede_ok = true;
        r.status = status;
        r.corpo = corpo;
        r.bytes.assign(corpo.begin(), corpo.end());
        Pendente p = std::move(pendentes.front());
        pendentes.pop_front();
        p.promessa.cumprir(std::move(r));
    }
};

// Os dois tokens guardados no Api: { acesso, renovacao }.
struct AcessoApi {
    static Valor tokens(const Api& api) {
        Valor t = Valor::object();
        t["acesso"] = api._acesso;
        t["renovacao"] = api._renovacao;
        return t;
    }
};

inline Valor sessao(const std::string& acesso, const std::string& renovacao, int expira_em = 900) {
    Valor s = Valor::object();
    s["token_acesso"] = acesso;
    s["token_renovacao"] = renovacao;
    s["expira_em"] = expira_em;
    return s;
}

inline Valor corpo_ok(Valor dados = Valor::object()) {
    Valor c = Valor::object();
    c["ok"] = true;
    c["dados"] = std::move(dados);
    return c;
}

inline Valor corpo_erro(const std::string& codigo, const std::string& mensagem) {
    Valor c = Valor::object();
    c["ok"] = false;
    c["erro"] = {{"codigo", codigo}, {"mensagem", mensagem}};
    return c;
}

// Árvore com o Api sob os Persistentes, roteiro ligado e relógio de milissegundos falso.
struct Cenario {
    motor::Arvore arvore;
    Api* api = nullptr;
    std::shared_ptr<TransporteSimulado> roteiro = std::make_shared<TransporteSimulado>();
    int64_t agora_ms = 1'000'000;

    Cenario() {
        api = arvore.persistentes()->criar_filho<Api>();
        api->configurar(roteiro, "https://jogo.exemplo");
        api->relogio = [this] { return agora_ms; };
    }

    // Roda a tarefa como tarefa da árvore, passando quadros de 1/60 s até ela acabar ou o limite.
    template <class T>
    std::optional<T> rodar(motor::Tarefa<T> tarefa, double limite_s = 600.0) {
        motor::Futuro<T> f = arvore.tarefas().iniciar_futuro(std::move(tarefa));
        double passado = 0.0;
        while (!f.pronto() && passado < limite_s) {
            arvore.passo(1.0 / 60.0);
            passado += 1.0 / 60.0;
        }
        if (!f.pronto()) return std::nullopt;
        return *f.valor();
    }

    // Entra com um roteiro de sessão aceita (A1/R1) e limpa o registro de envios.
    void entrar(int expira_em = 900, Valor dados_extra = Valor::object()) {
        Valor d = dados_extra;
        d["sessao"] = sessao("A1", "R1", expira_em);
        roteiro->responder(200, corpo_ok(d));
        rodar(api->entrar("joao", "segredo-muito-longo"));
        roteiro->enviados.clear();
    }
};

}  // namespace ididu::teste
