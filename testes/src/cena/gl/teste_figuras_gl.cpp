// Figuras com GL: a fila das quatro raças nos dois sexos (alturas medidas pela caixa da escala contra a
// tabela, folga de 3 cm) e a galeria das dezoito formas de monstro, desenhadas sem tela com modelos de
// teste. As imagens ficam em $TMPDIR (figuras_racas.png, galeria_monstros.png) para quem quiser olhar.
#include "src/cena/galeria_figuras.hpp"

#include "motor/nucleo/arvore.hpp"
#include "src/cena/escala.hpp"
#include "src/cena/modelo_monstro.hpp"
#include "src/cena/modelo_raca.hpp"
#include "testes/motor/render/contexto_gl.hpp"
#include "testes/src/cena/figura_glb.hpp"

#include <cstdio>
#include <filesystem>
#include <set>

namespace ididu {
namespace {

using FigurasGL = motor::teste::ContextoGL;

TEST_F(FigurasGL, FilaDasRacasNaAlturaDaTabelaGL) {
    teste::Acervo acervo("fila_gl");
    acervo.ligar_assets_do_projeto();
    acervo.genericos(teste::clipes_genericos());
    // Troll com o modelo da raça (corpo de 2 unidades na escala 1,15: 2,3 m); os outros genéricos.
    std::string manifesto = teste::MANIFESTO_TROLL;
    manifesto.replace(manifesto.find("\"altura\": 2.3,"), 14, "\"altura\": 2.3, \"escala\": 1.15,");
    acervo.escrever("assets/racas/troll/manifesto.json", manifesto);
    acervo.figura("assets/racas/troll/troll_m.glb", teste::figura_troll());
    teste::Figura f = teste::figura_troll();
    for (auto& o : f.ossos) o.pos[1] *= 2.13f / 2.3f;
    for (auto& m : f.malhas) m.y0 *= 2.13f / 2.3f, m.y1 *= 2.13f / 2.3f;
    acervo.figura("assets/racas/troll/troll_f.glb", f);
    ModeloRaca::limpar_cache();

    motor::Arvore arvore;
    motor::No* fila = arvore.raiz()->adicionar_filho(GaleriaFiguras::fila_racas());
    arvore.passar(0.25);
    const auto medidas = GaleriaFiguras::medir_fila(*fila);
    ASSERT_EQ(medidas.size(), 8u);
    for (const MedidaFigura& m : medidas)
        EXPECT_NEAR(m.medida, m.tabela, Escala::TOLERANCIA_PESSOA) << m.raca << " " << m.sexo;
    EXPECT_TRUE(medidas[6].proprio);
    EXPECT_NEAR(medidas[7].tabela, 2.13, 1e-6);

    const motor::Imagem img = desenhar(fila, 960, 360, 2);
    EXPECT_GT(r->estatisticas().chamadas_desenho, 16u);
    EXPECT_EQ(r->falhas_shader(), 0u);
    EXPECT_TRUE(img.salvar_png((std::filesystem::temp_directory_path() / "figuras_racas.png").string()));
    ModeloRaca::limpar_cache();
}

// Com o conteúdo do projeto (assets/ na pasta atual): as alturas dos modelos de verdade.
TEST_F(FigurasGL, FilaDasRacasComOConteudoGL) {
    if (!std::filesystem::exists("assets/modelos/personagens/character-male-a.glb") ||
        !std::filesystem::exists("assets/racas/troll/manifesto.json"))
        GTEST_SKIP() << "sem o conteúdo do projeto em assets/";
    ModeloRaca::limpar_cache();
    motor::Arvore arvore;
    motor::No* fila = arvore.raiz()->adicionar_filho(GaleriaFiguras::fila_racas());
    // Medidas na pose de repouso: a caixa de uma malha com pele é a união conservadora das caixas por
    // junta, exata no repouso e maior numa pose girada.
    for (const MedidaFigura& m : GaleriaFiguras::medir_fila(*fila)) {
        std::printf("%-6s %-9s %s tabela %.3f medida %.3f\n", m.raca.c_str(), m.sexo.c_str(),
                    m.proprio ? "raça   " : "genérico", m.tabela, m.medida);
        EXPECT_NEAR(m.medida, m.tabela, Escala::TOLERANCIA_PESSOA) << m.raca << " " << m.sexo;
    }
    arvore.passar(0.25);
    const motor::Imagem img = desenhar(fila, 960, 400, 2);
    EXPECT_EQ(r->falhas_shader(), 0u);
    EXPECT_TRUE(
        img.salvar_png((std::filesystem::temp_directory_path() / "figuras_racas_conteudo.png").string()));
    ModeloRaca::limpar_cache();
}

TEST_F(FigurasGL, GaleriaDasFormasGL) {
    teste::Acervo acervo("galeria_gl");
    acervo.ligar_assets_do_projeto();
    acervo.genericos(teste::clipes_genericos());
    // Um bicho de teste em cada arquivo que as formas citam.
    std::set<std::string> arquivos;
    for (const LinhaMonstro& l : ModeloMonstro::FORMAS)
        if (!l.arquivo.empty()) arquivos.insert(std::string(l.arquivo));
    for (const std::string& a : arquivos) {
        teste::Figura b;
        b.ossos = {{"Root", -1, {0, 0, 0}}, {"Body", 0, {0, 0.5f, 0}}, {"Head", 1, {0, 0.4f, 0.3f}}};
        b.malhas = {{"Corpo", 0, 1.0f, 0.8f, 1, "Pelo"}, {"Cabeca", 0.8f, 1.2f, 0.4f, 2, "Pelo"}};
        b.clipes = {{"Idle", 1.0f, 1}, {"Attack", 0.8f, 2}};
        acervo.figura("assets/modelos/monstros/" + a, b);
    }
    ModeloRaca::limpar_cache();
    motor::Arvore arvore;
    motor::No* galeria = arvore.raiz()->adicionar_filho(GaleriaFiguras::galeria_monstros());
    arvore.passar(0.2);
    size_t com_corpo = 0;
    for (motor::No* n : galeria->filhos()) {
        auto* m = dynamic_cast<ModeloMonstro*>(n);
        if (!m) continue;
        EXPECT_EQ(m->forma, m->nome()) << m->nome();
        com_corpo += m->corpo != nullptr;
    }
    EXPECT_EQ(com_corpo, 18u);
    const motor::Imagem img = desenhar(galeria, 960, 540, 2);
    EXPECT_GT(r->estatisticas().chamadas_desenho, 36u);
    EXPECT_TRUE(img.salvar_png((std::filesystem::temp_directory_path() / "galeria_monstros.png").string()));
    ModeloRaca::limpar_cache();
}

}  // namespace
}  // namespace ididu
