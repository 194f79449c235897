// Painel de atendimento da cabana desenhado pelo backend GL sem tela, lido do Api com um roteiro: o fundo
// escurecido, o cartão, as abas e as linhas das porções; a captura em PNG
// (IDIDU_PAINEL_PNG=docs/painel_cura.png grava a imagem da documentação).
#include "src/ui/painel.hpp"
#include "testes/src/ui/gl/folha_gl.hpp"

#include "motor/nucleo/servicos.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "src/api/transporte_simulado.hpp"
#include "src/autoload/api.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace ididu {
namespace {

TEST(PainelGL, CabanaComAsPorcoes) {
    std::string erro;
    teste::FolhaGL folha;
    ASSERT_TRUE(folha.abrir(1280, 720, &erro)) << erro;
    auto roteiro = std::make_shared<TransporteSimulado>();
    auto* api = folha.arvore.persistentes()->criar_filho<Api>();
    api->configurar(roteiro, "https://jogo.exemplo");
    motor::SubstituirServico<Api> servico(std::string(Api::NOME_SERVICO), api);
    roteiro->responder(200,
                       Valor::parse(R"({"ok":true,"dados":{"sessao":{"token_acesso":"A","token_renovacao":"R",
        "expira_em":900}}})"));
    auto entrada = folha.arvore.tarefas().iniciar_futuro(api->entrar("joao", "segredo-muito-longo"));
    folha.arvore.passo(1.0 / 60);
    ASSERT_TRUE(api->logado());
    api->personagem = Valor::parse(R"({"vida":{"atual":34,"maxima":120},"pode_agir":true})");
    roteiro->responder(200, Valor::parse(R"({"ok":true,"dados":{
      "atendente":{"nome":"Dagna Pedrabranca","papel":"Curandeira",
        "falas":["Pedra racha, osso emenda.","A cura aqui custa o que custa em todo d Ididu."]},
      "porcoes":[{"porcao":25,"cura":30,"total":60,"sobretaxa":0,"disponivel":true},
                 {"porcao":50,"cura":60,"total":120,"sobretaxa":0,"disponivel":true},
                 {"porcao":100,"cura":120,"total":1240,"sobretaxa":40,"disponivel":false,
                  "motivo":"Ouro insuficiente para a porção inteira."}]}})"));
    roteiro->responder(200, Valor::parse(R"({"ok":true,"dados":{"bolsa":{"total":1,"capacidade":5},
      "cotas":{"compras":{"usadas":0,"limite":3},"usos":{"usadas":0,"limite":3}},"compra":{"disponivel":true,"maximo":4},
      "pocoes":[]}})"));

    auto cena = std::make_unique<motor::No>("Cidade");
    auto* fundo = cena->criar_filho<motor::CamadaCanvas>("Fundo", 1);
    auto* claro = fundo->criar_filho<motor::RetanguloCor>("Ceu", motor::Cor::de_rgba8(0x8fb8d8ff));
    claro->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    auto* painel = cena->adicionar_filho(std::make_unique<PainelServico>());
    folha.arvore.mudar_cena_para(std::move(cena));
    folha.arvore.passo(1.0 / 60);
    painel->abrir("cabana", "Cabana de Cura");
    for (int i = 0; i < 3; ++i) {
        folha.arvore.passo(1.0 / 60);
        folha.ui->organizar();
    }
    ASSERT_NE(painel->encontrar("Curar"), nullptr);
    EXPECT_EQ(roteiro->enviados.size(), 3u);

    const char* destino = std::getenv("IDIDU_PAINEL_PNG");
    const std::string caminho = destino ? destino : ::testing::TempDir() + "painel_cura.png";
    motor::OpcoesCaptura op;
    op.interface = [&folha] { return folha.ui->listas_para_desenho(); };
    ASSERT_TRUE(motor::capturar(folha.arvore, *folha.rend, caminho, op, &erro)) << erro;
    const auto img = folha.rend->capturar_imagem();
    ASSERT_TRUE(img.has_value());
    // Fora do cartão o céu fica escurecido pelo fundo de 55 %; no meio do cartão, o painel escuro.
    const motor::Pixel canto = img->pixel(4, 4);
    EXPECT_LT(canto.b, 0xd8 * 0.6);
    EXPECT_GT(canto.b, 0x30);
    const motor::Pixel meio = img->pixel(640, 500);
    EXPECT_LT(meio.r + meio.g + meio.b, 3 * 0x40);
    // O botão "Curar" desenhado no lugar que o leiaute lhe deu: mais claro que o cartão.
    auto* curar = dynamic_cast<motor::Botao*>(painel->encontrar("Curar"));
    const motor::Vetor2 c = curar->rect_global().centro();
    const motor::Pixel b = img->pixel(static_cast<int>(c.x), static_cast<int>(c.y));
    EXPECT_GT(b.r + b.g + b.b, meio.r + meio.g + meio.b);
}

}  // namespace
}  // namespace ididu
