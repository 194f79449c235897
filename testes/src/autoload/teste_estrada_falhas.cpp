// Falhas ao longo da estrada, pelos transportes, com o Api de verdade sobre os dois servidores
// simulados encadeados como no programa: a resposta perdida da criação, da chegada e de uma ação de
// luta faz o Api repetir com a mesma chave, e o servidor conta um efeito só; um token vencido no meio
// renova uma vez (vencido de novo, não renova outra vez); a sessão encerrada no meio avisa com a
// mensagem do servidor. A volta da cidade à entrada com esse aviso é o roteiro estrada_sessao.txt.
#include "src/api/servidor_entrada_simulado.hpp"
#include "src/api/servidor_jogo_simulado.hpp"
#include "src/autoload/api.hpp"

#include "testes/src/autoload/auxiliar_api.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ididu {
namespace {

std::filesystem::path raiz() {
    const char* r = std::getenv("IDIDU_RAIZ");
    return r ? std::filesystem::path(r) : std::filesystem::current_path();
}

// A rede entre o Api e os servidores: anota cada envio com a chave, perde respostas depois de o
// servidor agir, responde 401 TOKEN_EXPIRADO sem passar adiante e faz a troca de renovação (o
// servidor de entrada simulado não a oferece), devolvendo o mesmo token de acesso.
class Rede : public Transporte {
  public:
    struct Envio {
        std::string rota;  // "MÉTODO /rota"
        std::string chave;
    };
    explicit Rede(std::shared_ptr<Transporte> d) : destino(std::move(d)) {}

    std::shared_ptr<Transporte> destino;
    std::vector<Envio> envios;
    std::map<std::string, int> perder;   // rota -> respostas a perder
    std::map<std::string, int> expirar;  // rota -> vezes que o token "venceu"
    int renovacoes = 0;

    motor::Tarefa<ResultadoTransporte> enviar(std::string metodo, std::string url,
                                              std::vector<std::string> cabecalhos,
                                              std::string corpo) override {
        std::string rota = url.substr(url.find("/api/v1") + 7);
        rota = metodo + " " + rota.substr(0, rota.find('?'));
        Envio e{rota, ""};
        for (const std::string& c : cabecalhos) {
            if (c.rfind("Idempotency-Key: ", 0) == 0) e.chave = c.substr(17);
            if (c.rfind("Authorization: Bearer ", 0) == 0) _token = c.substr(22);
        }
        envios.push_back(e);
        if (rota == "POST /sessao/renovar") {
            ++renovacoes;
            co_return resposta(200, teste::corpo_ok({{"sessao", teste::sessao(_token, "R-nova")}}));
        }
        if (expirar[rota] > 0) {
            --expirar[rota];
            co_return resposta(401, teste::corpo_erro("TOKEN_EXPIRADO", "O token de acesso venceu."));
        }
        std::shared_ptr<Transporte> d = destino;
        ResultadoTransporte r =
            co_await d->enviar(std::move(metodo), std::move(url), std::move(cabecalhos), std::move(corpo));
        if (perder[rota] > 0) {
            --perder[rota];
            co_return resultado_falha("A conexão caiu antes da resposta.");
        }
        co_return r;
    }

    std::vector<std::string> chaves(const std::string& rota) const {
        std::vector<std::string> v;
        for (const Envio& e : envios)
            if (e.rota == rota) v.push_back(e.chave);
        return v;
    }

  private:
    static ResultadoTransporte resposta(int status, const Valor& corpo) {
        ResultadoTransporte r;
        r.rede_ok = true;
        r.status = status;
        r.corpo = motor::para_json(corpo);
        r.bytes.assign(r.corpo.begin(), r.corpo.end());
        r.cabecalhos["content-type"] = "application/json";
        return r;
    }
    std::string _token;
};

struct Estrada {
    teste::Cenario c;
    std::shared_ptr<ServidorJogoSimulado> jogo = std::make_shared<ServidorJogoSimulado>(raiz());
    std::shared_ptr<ServidorEntradaSimulado> entrada =
        std::make_shared<ServidorEntradaSimulado>(jogo, raiz());
    std::shared_ptr<Rede> rede = std::make_shared<Rede>(entrada);

    Estrada() {
        acompanhar_conta(*jogo, *entrada, "velho");
        c.api->configurar(rede, "https://jogo.exemplo");
        c.api->pausa_rede = 0.0;
    }
    void entrar_velho() {
        auto e = c.rodar(c.api->entrar("velho", entrada->senha_contas_embutidas));
        ASSERT_TRUE(e && e->ok);
    }
};

// Duas chaves iguais e não vazias: a segunda ida é a repetição da primeira.
void mesma_chave_duas_vezes(const Rede& rede, const std::string& rota) {
    const std::vector<std::string> k = rede.chaves(rota);
    ASSERT_EQ(k.size(), 2u) << rota;
    EXPECT_FALSE(k[0].empty()) << rota;
    EXPECT_EQ(k[0], k[1]) << rota;
}

TEST(EstradaFalhas, RespostasPerdidasNaCriacaoNaChegadaENaLutaRepetemAChaveComUmEfeitoSo) {
    Estrada m;
    ASSERT_TRUE(m.jogo->erro.empty()) << m.jogo->erro;
    Api& api = *m.c.api;
    auto cad = m.c.rodar(api.cadastrar("Krusk", "krusk@pantano.exemplo", "lama-lama-lama-lama",
                                       "lama-lama-lama-lama", "2026-09-29", "2026-09-29"));
    ASSERT_TRUE(cad && cad->ok);
    m.entrada->ativar("Krusk");
    ASSERT_TRUE(m.c.rodar(api.entrar("krusk", "lama-lama-lama-lama"))->ok);

    // Criação: o servidor cria, a resposta se perde; a repetição devolve o mesmo personagem.
    m.rede->perder["POST /criacao"] = 1;
    Valor escolhas = {{"raca", "Troll"},
                      {"sexo", 1},
                      {"nome", "Krugg"},
                      {"especialidade", "MP"},
                      {"aparencia", Valor::object()}};
    auto criado = m.c.rodar(api.criar_personagem(escolhas));
    ASSERT_TRUE(criado && criado->ok) << (criado ? criado->mensagem() : "");
    mesma_chave_duas_vezes(*m.rede, "POST /criacao");
    const auto& tomados = m.entrada->nomes_tomados;
    EXPECT_EQ(std::count(tomados.begin(), tomados.end(), "Krugg"), 1);
    EXPECT_EQ(m.entrada->contas["krusk"].estado, "arrival");

    // Chegada: a segunda ida não pode virar "a chegada já aconteceu".
    m.rede->perder["POST /criacao/chegada"] = 1;
    auto chegou = m.c.rodar(api.concluir_chegada());
    ASSERT_TRUE(chegou && chegou->ok) << (chegou ? chegou->mensagem() : "");
    mesma_chave_duas_vezes(*m.rede, "POST /criacao/chegada");
    EXPECT_EQ(m.entrada->contas["krusk"].estado, "complete");

    // O personagem novo joga: o servidor do jogo passa a jogar a conta do token.
    auto cabana = m.c.rodar(api.obter("/cidade/cabana"));
    ASSERT_TRUE(cabana && cabana->ok);
    EXPECT_EQ(m.jogo->usuario(), "krusk");
    ASSERT_TRUE(m.c.rodar(api.agir("/floresta/explorar", {{"entendi_riscos", true}}))->ok);
    ASSERT_TRUE(m.c.rodar(api.agir("/floresta/encontro/lutar", Valor::object()))->ok);
    EXPECT_EQ(m.jogo->batalha["jogador"]["nome"], "Krugg");

    // Ação de luta: uma rodada só, embora o pedido tenha ido duas vezes.
    m.rede->perder["POST /floresta/batalha/acao"] = 1;
    auto golpe = m.c.rodar(api.agir("/floresta/batalha/acao", {{"acao", "atacar"}, {"rodada", 0}}));
    ASSERT_TRUE(golpe && golpe->ok) << (golpe ? golpe->mensagem() : "");
    mesma_chave_duas_vezes(*m.rede, "POST /floresta/batalha/acao");
    EXPECT_EQ(m.jogo->efeitos["/floresta/batalha/acao"], 1);
    EXPECT_EQ(m.jogo->batalha["rodada"], 1);
    EXPECT_EQ(golpe->dados["rodadas"].size(), 1u);
    // O que a conta guarda é o que a luta deixou (os turnos que a caça gastou).
    EXPECT_EQ(m.entrada->contas["krusk"].personagem["turnos"], m.jogo->personagem["turnos"]);
}

TEST(EstradaFalhas, TokenVencidoNoMeioRenovaUmaVezSo) {
    struct Caso {
        int vencimentos;
        bool ok;
        size_t idas;  // da leitura da cabana
    } casos[] = {{1, true, 2}, {2, false, 2}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.vencimentos);
        Estrada m;
        m.entrar_velho();
        m.rede->expirar["GET /cidade/cabana"] = caso.vencimentos;
        auto r = m.c.rodar(m.c.api->obter("/cidade/cabana"));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->ok, caso.ok) << r->mensagem();
        EXPECT_EQ(m.rede->renovacoes, 1);
        EXPECT_EQ(m.rede->chaves("GET /cidade/cabana").size(), caso.idas);
        if (caso.ok) {
            EXPECT_FALSE(motor::ler_lista(r->dados, "porcoes").empty());
        }
        EXPECT_TRUE(m.c.api->logado());
    }
}

TEST(EstradaFalhas, SessaoEncerradaNoMeioAvisaComAMensagemDoServidor) {
    Estrada m;
    m.entrar_velho();
    std::vector<std::string> avisos;
    m.c.api->sessao_encerrada.conectar([&](const std::string& t) { avisos.push_back(t); });
    m.jogo->recusar("/cidade/cabana", 401, "SESSAO_ENCERRADA", "Sua sessão foi encerrada em outro aparelho.");
    auto r = m.c.rodar(m.c.api->obter("/cidade/cabana"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_FALSE(m.c.api->logado());
    EXPECT_EQ(avisos, std::vector<std::string>{"Sua sessão foi encerrada em outro aparelho."});
    // Sem sessão, nada mais sai para o servidor.
    const size_t antes = m.rede->envios.size();
    auto depois = m.c.rodar(m.c.api->obter("/ficha"));
    EXPECT_EQ(depois->codigo(), "SEM_SESSAO");
    EXPECT_EQ(m.rede->envios.size(), antes);
}

}  // namespace
}  // namespace ididu
