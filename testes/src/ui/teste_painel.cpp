// Painel de atendimento contra o Api com um transporte que só responde quando mandado: a trava de uma
// ação por vez, os corpos enviados (inteiros), a mensagem mantida depois de reler, recusas em vermelho,
// o campo de quantia do banco, a frase de procurado uma vez só, respostas que chegam depois de fechar.
#include "src/ui/painel.hpp"

#include "motor/dados/valor.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/abas.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/caixa_numero.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "testes/src/autoload/auxiliar_api.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace ididu {
namespace {

const std::string BASE = "https://jogo.exemplo/api/v1";

// Splices dados into the success envelope as raw text, with no escaping, so it must already be
// valid JSON: ok("{}") gives {"ok":true,"dados":{}}.
std::string ok(const std::string& dados) {
    return R"({"ok":true,"dados":)" + dados + "}";
}

const std::string CABANA = ok(R"({"atendente":{"nome":"Dagna Pedrabranca","papel":"Curandeira",
  "falas":["Pedra racha."],"retrato":{"png":"/img/dagna.png","descricao":"Dagna"}},
  "porcoes":[{"porcao":50,"cura":40,"total":120,"sobretaxa":0,"disponivel":true},
             {"porcao":100,"cura":80,"total":240,"sobretaxa":20,"disponivel":false,"motivo":"Ouro insuficiente."}]})");
const std::string ALQUIMIA = ok(R"({"bolsa":{"total":1,"capacidade":5},
  "cotas":{"compras":{"usadas":0,"limite":3},"usos":{"usadas":0,"limite":3}},
  "compra":{"disponivel":true,"maximo":4},
  "pocoes":[{"pocao":"vida_menor","nome":"Poção de Vida","preco":25,"na_bolsa":1,"efeito":"+30 de Vida",
             "usar":{"disponivel":true}}]})");

// Panel in a scene tree, over an Api whose transport holds each request until responder answers
// it. A test can therefore stop between request and reply and check the lock, the status line or a
// close halfway. The order of calls is: act, passar, look at the pending request, responder.
class PainelTeste : public ::testing::Test {
  protected:
    // personagem starts with no pode_agir, which leaves the buttons usable. The end of an action
    // is kept as one string, "place|ok or recusa|message", so place, result and text are compared
    // in one go.
    PainelTeste() {
        c.entrar();
        c.api->configurar(manual, "https://jogo.exemplo");
        c.api->personagem = Valor::object();
        c.api->personagem["vida"] = {{"atual", 30}, {"maxima", 100}};
        painel = c.arvore.raiz()->criar_filho<motor::No>("Cena")->criar_filho<PainelServico>();
        painel->acao_concluida.conectar([this](const std::string& s, bool o, const std::string& m) {
            concluidas.push_back(s + "|" + (o ? "ok" : "recusa") + "|" + m);
        });
    }

    void passar() { c.arvore.passar(0.05); }
    // Ticks after the reply so that the panel has handled it, and sent any follow-up request,
    // before the test goes on. With nothing pending, the ASSERT marks the test as failed but ends
    // this helper alone, not the calling test.
    void responder(const std::string& corpo, int status = 200) {
        ASSERT_FALSE(manual->pendentes.empty());
        manual->responder(status, corpo);
        passar();
    }
    std::string ultima_url() const { return manual->pendentes.empty() ? "" : manual->pendentes.back().url; }
    Valor ultimo_corpo() const { return *motor::analisar_json(manual->pendentes.back().corpo); }
    template <class T = motor::Controle>
    T* no(const std::string& nome) const {
        return dynamic_cast<T*>(painel->encontrar(nome));
    }
    // Rótulos com esse texto em qualquer lugar do painel.
    int contar_texto(const std::string& t) const {
        // Depth-first walk from the panel; std::function is there because the lambda has to call
        // itself. Nodes marked for release can still hang in the tree, so they are skipped with
        // their whole branch; otherwise text from a drawing already replaced would be counted too.
        // The match is exact, and visibility is not looked at.
        int n = 0;
        std::function<void(motor::No*)> andar = [&](motor::No* x) {
            if (auto* r = dynamic_cast<motor::Rotulo*>(x); r && r->texto() == t && !r->vai_ser_liberado())
                ++n;
            for (motor::No* f : x->filhos())
                if (!f->vai_ser_liberado()) andar(f);
        };
        andar(painel);
        return n;
    }

    // The alchemy read is sent once the healing read has been answered, so the two replies must
    // come in this order. Afterwards nothing is pending, which lets a test count the requests of
    // its own action from zero.
    void abrir_cabana() {
        painel->abrir("cabana", "Cabana de Cura");
        passar();
        ASSERT_EQ(ultima_url(), BASE + "/cidade/cabana");
        responder(CABANA);
        ASSERT_EQ(ultima_url(), BASE + "/cidade/alquimia");
        responder(ALQUIMIA);
    }

    // Antes da árvore: um pedido abandonado quando a árvore morre ainda avisa quem ouve.
    std::vector<std::string> concluidas;
    teste::Cenario c;
    motor::SubstituirServico<Api> _s_api{std::string(Api::NOME_SERVICO), c.api};
    std::shared_ptr<teste::TransporteManual> manual = std::make_shared<teste::TransporteManual>();
    PainelServico* painel = nullptr;
};

TEST_F(PainelTeste, DuasPressoesRapidasMandamUmPedidoComInteiros) {
    abrir_cabana();
    EXPECT_EQ(painel->titulo, "Dagna Pedrabranca");
    EXPECT_EQ(contar_texto("“Pedra racha.”"), 1);
    auto* curar = no<motor::Botao>("Curar");
    ASSERT_NE(curar, nullptr);
    // Both presses are emitted before any tick, so the second arrives with the first still
    // unanswered. The single pending request shows that the panel drops it.
    curar->pressionado.emitir();
    curar->pressionado.emitir();
    passar();
    ASSERT_EQ(manual->pendentes.size(), 1u);
    EXPECT_EQ(ultima_url(), BASE + "/cidade/cabana/curar");
    const Valor corpo = ultimo_corpo();
    // The JSON type is pinned as well as the number: 50 has to travel as an integer, not as 50.0.
    EXPECT_TRUE(corpo["porcao"].is_number_integer());
    EXPECT_EQ(corpo["porcao"], 50);
    EXPECT_TRUE(corpo["total_esperado"].is_number_integer());
    EXPECT_EQ(corpo["total_esperado"], 120);
    EXPECT_TRUE(curar->desabilitado());
    EXPECT_EQ(painel->estado(), "Enviando ao servidor…");

    responder(ok(R"({"mensagem":"Você foi curado."})"));
    EXPECT_EQ(concluidas, std::vector<std::string>{"cabana|ok|Você foi curado."});
    // Relê o lugar e a mensagem do servidor continua na linha de estado.
    EXPECT_EQ(ultima_url(), BASE + "/cidade/cabana");
    responder(CABANA);
    responder(ALQUIMIA);
    EXPECT_EQ(painel->estado(), "Você foi curado.");
    EXPECT_FALSE(painel->estado_erro());
    // Two reads on opening, the cure, and two reads again: 2 + 1 + 2 = 5. A sixth would mean that
    // the second press had been queued and sent late.
    EXPECT_EQ(manual->urls.size(), 5u);
}

TEST_F(PainelTeste, CompraDeTresPocoesManda75) {
    abrir_cabana();
    auto* qtd = no<motor::CaixaNumero>("Quantidade");
    ASSERT_NE(qtd, nullptr);
    // The ceiling comes from compra.maximo in the reply, so 3 fits, and the total sent is 3 × 25 =
    // 75.
    EXPECT_EQ(qtd->maximo(), 4);
    qtd->definir_valor(3);
    no<motor::Botao>("Comprar")->pressionado.emitir();
    passar();
    EXPECT_EQ(ultima_url(), BASE + "/cidade/alquimia/comprar");
    const Valor corpo = ultimo_corpo();
    EXPECT_EQ(corpo["pocao"], "vida_menor");
    EXPECT_EQ(corpo["quantidade"], 3);
    EXPECT_EQ(corpo["total_esperado"], 75);
    EXPECT_TRUE(corpo["total_esperado"].is_number_integer());
}

TEST_F(PainelTeste, SemPodeAgirTodosOsBotoesDesabilitados) {
    // Set before the panel opens and draws its buttons. The replies mark the first cure, the
    // purchase and the use as available, so this flag is what disables them.
    c.api->personagem["pode_agir"] = false;
    abrir_cabana();
    for (const char* b : {"Curar", "Comprar", "Usar agora"}) {
        SCOPED_TRACE(b);
        ASSERT_NE(no<motor::Botao>(b), nullptr);
        EXPECT_TRUE(no<motor::Botao>(b)->desabilitado());
    }
    // O motivo da oferta continua à vista.
    EXPECT_EQ(contar_texto("Ouro insuficiente."), 1);
}

TEST_F(PainelTeste, RecusaEmVermelhoEReleitura) {
    painel->abrir("banco", "Banco");
    passar();
    responder(ok(R"({"ouro_em_maos":500,"saldo":20,"ouro_marcado":0,"procurado":false,
                     "depositar":{"disponivel":true},"sacar":{"disponivel":true}})"));
    no<motor::Botao>("Depositar")->pressionado.emitir();
    passar();
    EXPECT_EQ(ultima_url(), BASE + "/cidade/banco/depositar");
    // The field was not touched: its range here is 1 to 500 and it starts at 100, so 100 is what
    // goes out.
    EXPECT_EQ(ultimo_corpo()["quantia"], 100);
    // After a refusal the panel rereads the place just as it does after a success. That second
    // read succeeds, and it must not wipe the refusal's text or its red mark from the status line.
    responder(R"({"ok":false,"erro":{"codigo":"PRECO_MUDOU","mensagem":"O banco fechou o caixa."}})", 409);
    EXPECT_EQ(concluidas, std::vector<std::string>{"banco|recusa|O banco fechou o caixa."});
    EXPECT_EQ(ultima_url(), BASE + "/cidade/banco");
    responder(
        ok(R"({"ouro_em_maos":500,"saldo":20,"depositar":{"disponivel":true},"sacar":{"disponivel":true}})"));
    EXPECT_EQ(painel->estado(), "O banco fechou o caixa.");
    EXPECT_TRUE(painel->estado_erro());
}

// Campo de quantia: de 1 ao maior entre ouro em mãos e saldo, começando em 100 dentro disso.
TEST_F(PainelTeste, CampoDaQuantiaDoBanco) {
    struct Caso {
        int em_maos, saldo;
        double maximo, inicio;
    };
    // The larger amount is raised to at least 1, and the start of 100 is cut down to it: 0 and 0
    // give a maximum of 1 and a start of 1; 40 and 10 give 40 and 40; 500 and 900 give 900 and
    // 100.
    for (const Caso& k : {Caso{0, 0, 1, 1}, Caso{40, 10, 40, 40}, Caso{500, 900, 900, 100}}) {
        SCOPED_TRACE(k.em_maos);
        painel->abrir("banco", "Banco");
        passar();
        responder(ok(R"({"ouro_em_maos":)" + std::to_string(k.em_maos) + R"(,"saldo":)" +
                     std::to_string(k.saldo) +
                     R"(,"depositar":{"disponivel":true},"sacar":{"disponivel":true}})"));
        auto* campo = no<motor::CaixaNumero>("Valor");
        ASSERT_NE(campo, nullptr);
        EXPECT_EQ(campo->minimo(), 1);
        EXPECT_EQ(campo->maximo(), k.maximo);
        EXPECT_EQ(campo->valor(), k.inicio);
        painel->fechar_painel();
        passar();
    }
}

TEST_F(PainelTeste, ProcuradoUmaVezSo) {
    const std::string motivo = "Procurado pela guarda: o banco não negocia.";
    painel->abrir("banco", "Banco");
    passar();
    // Both actions carry the same reason and procurado is true as well, so the warning has three
    // chances to be printed. The server's words must appear once, and the panel's own PROCURADO
    // phrase gives way to them.
    responder(
        ok(R"({"ouro_em_maos":5,"saldo":5,"procurado":true,"depositar":{"disponivel":false,"motivo":")" +
           motivo + R"("},"sacar":{"disponivel":false,"motivo":")" + motivo + R"("}})"));
    EXPECT_EQ(contar_texto(motivo), 1);
    EXPECT_EQ(contar_texto(std::string(PainelServico::PROCURADO)), 0);
}

TEST_F(PainelTeste, FecharComALeituraNoCaminhoNaoDesenha) {
    int fechados = 0;
    painel->fechado.conectar([&] { ++fechados; });
    painel->abrir("banco", "Banco");
    passar();
    painel->fechar_painel();
    painel->fechar_painel();
    EXPECT_EQ(fechados, 1);
    // Closing does not withdraw the read: responder still finds it pending, and the late reply
    // must then draw nothing.
    responder(
        ok(R"({"ouro_em_maos":5,"saldo":5,"depositar":{"disponivel":true},"sacar":{"disponivel":true}})"));
    EXPECT_EQ(no("Depositar"), nullptr);
}

TEST_F(PainelTeste, RetratoQueChegaDepoisDeFecharFicaDeFora) {
    c.api->decodificar_textura = [](const std::vector<uint8_t>&, bool) {
        return motor::Textura::de_imagem(motor::Imagem(4, 4, motor::Pixel{1, 2, 3, 255}), false);
    };
    // Um atendente sem retrato local: a figura vem do caminho que o servidor dá.
    painel->abrir("banco", "Banco");
    passar();
    responder(ok(R"({"atendente":{"nome":"Gunnar","retrato":{"png":"/img/gunnar.png","descricao":"Gunnar"}},
                     "ouro_em_maos":5,"saldo":5})"));
    ASSERT_EQ(ultima_url(), "https://jogo.exemplo/img/gunnar.png");
    const std::string arquivo = ::testing::TempDir() + "/retrato_painel.png";
    ASSERT_TRUE(motor::Imagem(4, 4, motor::Pixel{1, 2, 3, 255}).salvar_png(arquivo));
    std::ifstream f(arquivo, std::ios::binary);
    // The extra parentheses keep this a variable; without them C++ would read the line as the
    // declaration of a function named png.
    const std::string png((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    painel->fechar_painel();
    responder(png);
    EXPECT_EQ(no<motor::RetanguloTextura>("Retrato")->textura(), nullptr);

    // Com o painel aberto a mesma figura (agora do cache) é aplicada.
    painel->abrir("banco", "Banco");
    passar();
    // No image reply follows this one, so the texture has to come from the bytes that arrived
    // after the first closing: they were kept, though not drawn.
    responder(ok(R"({"atendente":{"nome":"Gunnar","retrato":{"png":"/img/gunnar.png","descricao":"Gunnar"}},
                     "ouro_em_maos":5,"saldo":5})"));
    EXPECT_NE(no<motor::RetanguloTextura>("Retrato")->textura(), nullptr);
}

TEST_F(PainelTeste, ErroDeLeituraComCaminhoParaOSite) {
    struct Caso {
        const char* codigo;
        bool site;
    };
    // The error code decides, not the HTTP status: the three replies are 409 with the same
    // message, yet AbrirSite appears for the first two alone.
    for (const Caso& k : {Caso{"EM_COMBATE", true}, Caso{"NOVO_DIA_PENDENTE", true}, Caso{"LIMITE", false}}) {
        SCOPED_TRACE(k.codigo);
        painel->abrir("praca", "Praça");
        passar();
        responder(
            std::string(R"({"ok":false,"erro":{"codigo":")") + k.codigo + R"(","mensagem":"Agora não."}})",
            409);
        EXPECT_EQ(contar_texto("Agora não."), 1);
        EXPECT_EQ(no("AbrirSite") != nullptr, k.site);
        painel->fechar_painel();
        passar();
    }
}

TEST_F(PainelTeste, PracaMandaABebidaComOTotal) {
    painel->abrir("praca", "Praça");
    passar();
    responder(ok(R"({"hoje":{"bebidas":0,"limite":1},"efeito_ativo":{"nome":"Coragem","lutas":2},
      "bebidas":[{"bebida":"ambar","nome":"Âmbar","efeito":"+1 de ataque","total":1500,"disponivel":true}]})"));
    EXPECT_EQ(contar_texto("Bebidas hoje: 0 de 1. Efeito ativo: Coragem, 2 luta(s) restante(s)."), 1);
    EXPECT_EQ(contar_texto("1.500 de ouro"), 1);
    no<motor::Botao>("Pedir")->pressionado.emitir();
    passar();
    EXPECT_EQ(ultima_url(), BASE + "/cidade/praca/beber");
    EXPECT_EQ(ultimo_corpo()["bebida"], "ambar");
    EXPECT_EQ(ultimo_corpo()["total_esperado"], 1500);
}

TEST_F(PainelTeste, AbaDaCabanaSobreviveAFecharEAbrir) {
    abrir_cabana();
    auto* abas = no<motor::ConteinerAbas>("Abas");
    ASSERT_NE(abas, nullptr);
    EXPECT_EQ(abas->aba_atual(), 0);
    abas->definir_aba_atual(1);
    painel->fechar_painel();
    passar();
    abrir_cabana();
    EXPECT_EQ(no<motor::ConteinerAbas>("Abas")->aba_atual(), 1);
}

TEST_F(PainelTeste, AlquimiaQueFalhaDeixaACura) {
    painel->abrir("cabana", "Cabana");
    passar();
    responder(CABANA);
    // The second of the two reads fails. The healing offers drawn from the first reply must stay
    // usable to the test, with the error text shown as well instead of taking over the panel.
    responder(R"({"ok":false,"erro":{"codigo":"INDISPONIVEL","mensagem":"A alquimista saiu."}})", 503);
    EXPECT_NE(no<motor::Botao>("Curar"), nullptr);
    EXPECT_EQ(contar_texto("A alquimista saiu."), 1);
}

}  // namespace
}  // namespace ididu
