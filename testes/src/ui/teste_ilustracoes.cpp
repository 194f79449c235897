// As ilustrações do projeto (assets/ilustracoes/, feitas por ferramentas/ilustracoes): toda chave que
// `Ilustracoes` pode pedir tem a sua figura no tamanho das cenas que a desenham; a caixa de conversa e o
// painel de serviço as carregam pelo carregador de verdade; e cada chave acha nas cidades montadas a
// figura ou o lugar de onde sai (um atendente renomeado numa cidade deixaria o retrato órfão).
#include "src/ui/interface/vitrine_ilustracoes.hpp"

#include "motor/entrada/mapa_entrada.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/imagem/carregar.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "src/cena/construtor_cidade.hpp"
#include "src/logica/ilustracoes.hpp"
#include "src/ui/dialogo_npc.hpp"
#include "src/ui/painel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ididu {
namespace {

namespace fs = std::filesystem;

// Os caminhos das figuras são relativos à raiz do projeto: o teste trabalha nela.
class FigurasDoProjeto : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* r = std::getenv("IDIDU_RAIZ");
        _antes = fs::current_path();
        if (r && *r) fs::current_path(r);
        Ilustracoes::definir_carregador([](const std::string& caminho) -> std::shared_ptr<motor::Textura> {
            std::optional<motor::Imagem> img = motor::carregar_imagem(caminho);
            return img ? motor::Textura::de_imagem(std::move(*img)) : nullptr;
        });
    }
    void TearDown() override {
        Ilustracoes::definir_carregador(nullptr);
        fs::current_path(_antes);
    }

  private:
    fs::path _antes;
};

bool contem(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(FigurasDoProjeto, TodaChaveQueAsTabelasDaoTemFiguraNoTamanhoDaCena) {
    const std::vector<std::string> retratos = VitrineIlustracoes::chaves_retratos();
    const std::vector<std::string> lugares = VitrineIlustracoes::chaves_lugares();
    // O que os chamadores pedem cai sempre numa chave da lista.
    for (const auto& [nome, chave] : Ilustracoes::POR_NOME)
        EXPECT_TRUE(contem(retratos, Ilustracoes::chave_retrato(nome))) << nome;
    for (const char* raca : {"Troll", "Human", "Dwarf", "Elf", "Orc"})
        for (const char* sexo : {"masculino", "feminino"})
            EXPECT_TRUE(contem(retratos, Ilustracoes::chave_retrato("Fulano", raca, sexo))) << raca << sexo;
    for (const char* cidade : {"radazuzor", "vovededuv", "glukmoore"}) {
        for (const auto& [tipo, chave] : Ilustracoes::POR_TIPO)
            EXPECT_TRUE(contem(lugares, Ilustracoes::chave_lugar(tipo, cidade))) << tipo;
        for (const char* tipo : {"portal", "caca", "pvp", ""})
            EXPECT_TRUE(contem(lugares, Ilustracoes::chave_lugar(tipo, cidade))) << tipo << " " << cidade;
    }
    struct Pasta {
        std::string_view pasta;
        const std::vector<std::string>& chaves;
        int largura, altura;
    } pastas[] = {
        {Ilustracoes::RETRATOS, retratos, VitrineIlustracoes::LADO_RETRATO, VitrineIlustracoes::LADO_RETRATO},
        {Ilustracoes::LUGARES, lugares, VitrineIlustracoes::LARGURA_LUGAR, VitrineIlustracoes::ALTURA_LUGAR},
    };
    for (const Pasta& p : pastas) {
        for (const std::string& k : p.chaves) {
            std::shared_ptr<motor::Textura> t = Ilustracoes::carregar(p.pasta, k);
            ASSERT_TRUE(t) << p.pasta << k << ".png";
            EXPECT_EQ(t->largura(), p.largura) << k;
            EXPECT_EQ(t->altura(), p.altura) << k;
        }
    }
}

TEST_F(FigurasDoProjeto, ConversaEPainelMostramAsFiguras) {
    motor::MapaEntrada mapa;
    motor::SubstituirServico<motor::MapaEntrada> servico{motor::MapaEntrada::NOME_SERVICO, &mapa};
    motor::Arvore arvore;
    motor::Interface* ui = motor::Interface::instalar(arvore);
    ui->definir_tamanho_tela(motor::Vetor2(1280, 900));
    auto* caixa = arvore.raiz()->criar_filho<motor::No>("Cena")->criar_filho<DialogoNpc>();
    RegistroDialogo r;
    r.id = "cabana";
    r.nome = "Vovó Grushka";
    r.lugar = "Cabana de Cura";
    r.retrato = Ilustracoes::chave_retrato(r.nome, "Troll", "feminino");
    r.ilustracao = Ilustracoes::chave_lugar("cura", "radazuzor");
    r.fala = "Sente aqui.";
    r.opcoes = {{"adeus", "Até logo", "", true, "", false}};
    caixa->mostrar(r);
    const std::string cartao = "Cena/Dialogo/Modal/Cartao/Coluna/Topo/";
    auto* retrato = arvore.raiz()->obter_no_como<motor::RetanguloTextura>(cartao + "Moldura/Retrato");
    auto* ilustracao = arvore.raiz()->obter_no_como<motor::RetanguloTextura>(cartao + "Ilustracao");
    ASSERT_TRUE(retrato && ilustracao);
    ASSERT_TRUE(retrato->textura());
    EXPECT_EQ(retrato->textura()->largura(), VitrineIlustracoes::LADO_RETRATO);
    ASSERT_TRUE(ilustracao->textura());
    EXPECT_EQ(ilustracao->textura()->largura(), VitrineIlustracoes::LARGURA_LUGAR);
    // O painel de serviço pede a figura pelo tipo do lugar.
    for (const auto& [servico_id, tipo] : PainelServico::ILUSTRACOES)
        EXPECT_TRUE(Ilustracoes::lugar(tipo, "")) << servico_id;
}

TEST_F(FigurasDoProjeto, CadaChaveAchaNasCidadesAFiguraOuOLugarDeOndeSai) {
    motor::Arvore arvore;
    motor::MundoFisico::garantir(arvore);
    std::vector<ConstrutorCidade*> cidades;
    std::vector<const Valor*> pontos;
    for (std::string_view c : VitrineIlustracoes::CIDADES) {
        cidades.push_back(arvore.raiz()->adicionar_filho(VitrineIlustracoes::cidade(c)));
        pontos.push_back(&cidades.back()->pontos);
    }
    for (const std::string& k : VitrineIlustracoes::chaves_retratos()) {
        const auto f = VitrineIlustracoes::figura_do_retrato(k, pontos);
        ASSERT_TRUE(f) << k;
        EXPECT_FALSE(f->raca.empty()) << k;
    }
    // Só genéricos sem as cidades; um nome sem cidade não acha ninguém.
    EXPECT_TRUE(VitrineIlustracoes::figura_do_retrato("generico-troll-f", {}));
    EXPECT_FALSE(VitrineIlustracoes::figura_do_retrato("grushka", {}));
    EXPECT_FALSE(VitrineIlustracoes::figura_do_retrato("ninguem", pontos));
    for (const std::string& k : VitrineIlustracoes::chaves_lugares()) {
        bool achou = VitrineIlustracoes::vista_geral(k).has_value();
        for (size_t i = 0; i < cidades.size() && !achou; ++i)
            achou =
                VitrineIlustracoes::vista_do_lugar(k, VitrineIlustracoes::CIDADES[i], *pontos[i]).has_value();
        EXPECT_TRUE(achou) << k;
    }
    // A câmera fica fora do lugar, olhando para ele: do lado de fora da porta da cabana de cura.
    const Valor& cabana = cidades[0]->pontos["cabana"];
    const auto v = VitrineIlustracoes::vista_do_lugar("healer-hut", "radazuzor", cidades[0]->pontos);
    ASSERT_TRUE(v);
    const motor::Vetor3 porta = ConstrutorCidade::ler_ponto3(cabana["porta"]);
    const motor::Vetor3 dentro = ConstrutorCidade::ler_ponto3(cabana["posicao"]);
    EXPECT_GT(glm::dot(v->camera - porta, porta - dentro), 0.0f);
    EXPECT_LT(glm::dot(v->alvo - v->camera, porta - dentro), 0.0f);
}

}  // namespace
}  // namespace ididu
