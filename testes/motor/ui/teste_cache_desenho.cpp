// Desenho gravado por controle: refazer uma camada só tessela de novo quem mudou, e o resultado é o mesmo
// de tesselar tudo outra vez.
#include "testes/motor/ui/ajuda_ui.hpp"

#include "motor/ui/conteineres.hpp"
#include "motor/ui/rotulo.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace motor::teste {
namespace {

// Retângulo com texto que conta quantas vezes foi tesselado.
class Contador : public Controle {
  public:
    explicit Contador(std::string nome) : Controle(std::move(nome)) {}
    int desenhos = 0;
    Cor cor = Cor(0.2f, 0.4f, 0.8f, 1);

  protected:
    void _desenhar(Desenho2D& d) override {
        ++desenhos;
        d.retangulo(Retangulo(Vetor2(0), tamanho()), cor);
    }
};

// Triângulos na ordem de desenho, com o estado de cada um: iguais se o quadro é o mesmo, seja qual for o
// corte em lotes.
using Triangulo = std::tuple<const Textura*, const MaterialCanvas*, float, float, float, float, float, float,
                             float, float, uint32_t, uint32_t, uint32_t>;
std::vector<Triangulo> triangulos(const ListaDesenho2D& l) {
    std::vector<Triangulo> v;
    for (const Lote2D& lote : l.lotes)
        for (uint32_t i = lote.primeiro_indice; i + 2 < lote.primeiro_indice + lote.contagem_indices;
             i += 3) {
            const Vertice2D& a = l.vertices[l.indices[i]];
            const Vertice2D& b = l.vertices[l.indices[i + 1]];
            const Vertice2D& c = l.vertices[l.indices[i + 2]];
            v.emplace_back(lote.textura.get(), lote.shader.get(), lote.recorte.posicao.x,
                           lote.recorte.posicao.y, a.x, a.y, b.x, b.y, c.x, c.y, a.cor, b.cor, c.cor);
        }
    return v;
}

class CacheDesenho : public UiTeste {
  protected:
    void SetUp() override {
        UiTeste::SetUp();
        auto* painel = camada->criar_filho<Controle>("Painel");
        painel->definir_posicao(Vetor2(20, 30));
        painel->definir_tamanho(Vetor2(400, 300));
        for (int i = 0; i < 3; ++i) {
            auto* c = painel->criar_filho<Contador>("C" + std::to_string(i));
            c->definir_posicao(Vetor2(10, 10 + 40.0f * i));
            c->definir_tamanho(Vetor2(120, 30));
            contadores.push_back(c);
        }
        rotulo = painel->criar_filho<Rotulo>("Rotulo");
        rotulo->definir_texto("ação 1");
        rotulo->definir_posicao(Vetor2(200, 10));
        this->painel = painel;
    }
    const ListaDesenho2D& lista() {
        ui->montar_listas();
        return camada->lista();
    }
    std::vector<int> desenhos() const {
        std::vector<int> v;
        for (auto* c : contadores) v.push_back(c->desenhos);
        return v;
    }
    // O mesmo quadro tesselado do zero.
    std::vector<Triangulo> do_zero() {
        painel->pedir_redesenho_arvore();
        return triangulos(lista());
    }

    Controle* painel = nullptr;
    std::vector<Contador*> contadores;
    Rotulo* rotulo = nullptr;
};

TEST_F(CacheDesenho, SoQuemMudouTesselaEOQuadroEhOMesmo) {
    // O primeiro texto abre a página do atlas, o que refaz a camada uma vez.
    lista();
    lista();
    for (auto* c : contadores) c->desenhos = 1;

    // Nada mudou: a camada nem é refeita.
    lista();
    EXPECT_EQ(ui->listas_refeitas(), 0);
    EXPECT_EQ(desenhos(), (std::vector<int>{1, 1, 1}));

    // Um muda de cor: a camada é refeita, só ele tessela, e o resultado é o de tesselar tudo.
    contadores[1]->cor = Cor(1, 0, 0, 1);
    contadores[1]->pedir_redesenho();
    const uint64_t versao_antes = camada->lista().versao;
    const auto incremental = triangulos(lista());
    EXPECT_EQ(ui->listas_refeitas(), 1);
    EXPECT_NE(camada->lista().versao, versao_antes);
    EXPECT_EQ(desenhos(), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(incremental, do_zero());

    // Texto novo num rótulo: os outros continuam gravados.
    const auto antes = desenhos();
    rotulo->definir_texto("coração 22");
    const auto com_texto = triangulos(lista());
    EXPECT_EQ(desenhos(), antes);
    EXPECT_EQ(com_texto, do_zero());
}

TEST_F(CacheDesenho, MudancasDeEstadoQueOGravadoNaoTemRefazem) {
    lista();
    lista();
    struct Caso {
        const char* nome;
        std::function<void()> mudar;
        std::vector<int> esperado;  // desenhos a mais de cada contador
    };
    const std::vector<Caso> casos = {
        // O pai anda: todos os filhos mudam de lugar na tela.
        {"pai move", [&] { painel->definir_posicao(Vetor2(60, 50)); }, {1, 1, 1}},
        // Um filho anda; os irmãos ficam.
        {"filho move", [&] { contadores[2]->definir_posicao(Vetor2(10, 150)); }, {0, 0, 1}},
        // Modulação do pai muda as cores de todos.
        {"modular pai", [&] { painel->definir_modular(Cor(1, 1, 1, 0.5f)); }, {1, 1, 1}},
        // O pai passa a recortar: o recorte de todos mudou.
        {"recorte liga", [&] { painel->definir_recortar_conteudo(true); }, {1, 1, 1}},
        // Um filho sai em parte do recorte do pai: só o recorte dele mudou.
        {"recorte corta", [&] { contadores[0]->definir_posicao(Vetor2(380, 10)); }, {1, 0, 0}},
        // Camada com tema novo: nada gravado serve.
        {"tema", [&] { camada->definir_tema(tema); }, {1, 1, 1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto antes = desenhos();
        c.mudar();
        organizar();
        const auto incremental = triangulos(lista());
        const auto depois = desenhos();
        for (size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(depois[i] - antes[i], c.esperado[i]) << i;
        EXPECT_EQ(incremental, do_zero());
    }
}

}  // namespace
}  // namespace motor::teste
