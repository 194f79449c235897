// Capturas da caça com GL, sobre as rotas simuladas, com o HUD do jogo, o jogador da cidade e os modelos
// de verdade: a galeria das cavernas livre, a carta com a fera parada, a luta no meio de uma rodada com
// os números e a sobreposição, o desfecho, o fosso do pântano e o painel do mestre. Confere que cada
// imagem tem conteúdo e que a luta fica em poucas chamadas de desenho. Com IDIDU_CACA_PNG=pasta as
// imagens vão para lá; sem ela, para a pasta temporária (as de referência em docs/caca/ saem do
// roteiro testes/roteiros/caca.txt).
#include "src/cena/arena.hpp"
#include "src/cena/arena_caca.hpp"
#include "src/cena/componentes/arena_caca_regiao.hpp"
#include "src/cena/componentes/controle_combate.hpp"
#include "src/servicos/sessao_floresta.hpp"
#include "src/ui/carta_encontro.hpp"
#include "src/ui/combate.hpp"
#include "src/ui/desfecho.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/interface/barra_atalhos.hpp"
#include "src/ui/painel_treino.hpp"
#include "testes/src/cena/auxiliar_jogo.hpp"
#include "testes/src/ui/gl/folha_gl.hpp"

#include "motor/fisica/mundo_fisico.hpp"
#include "motor/imagem/carregar.hpp"
#include "motor/imagem/imagem.hpp"
#include "motor/imagem/lanczos.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/ui/botao.hpp"
#include "src/logica/cidades.hpp"
#include "src/ui/tema.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace ididu {
namespace {

constexpr int L = 1280, A = 720;

std::string destino(const char* nome) {
    const char* pasta = std::getenv("IDIDU_CACA_PNG");
    const std::string base = pasta ? std::string(pasta) + "/" : ::testing::TempDir();
    return base + nome;
}

struct CacaGL {
    teste::FolhaGL folha;
    std::unique_ptr<teste::Jogo> jogo;
    ArenaCaca* cena = nullptr;
    bool pronto = false;

    explicit CacaGL(const char* cidade) {
        std::string erro;
        if (!folha.abrir(L, A, &erro)) {
            std::printf("sem GL: %s\n", erro.c_str());
            return;
        }
        folha.ui->definir_tema_padrao(Tema::criar());
        jogo = std::make_unique<teste::Jogo>(&folha.arvore);
        jogo->entrada->contas["velho"].personagem["cidade"] = {{"chave", cidade},
                                                               {"nome", Cidades::nome(cidade)}};
        jogo->api->personagem["cidade"] = jogo->entrada->contas["velho"].personagem["cidade"];
        jogo->jogo->risco_aceito = true;
        motor::MundoFisico::garantir(folha.arvore);
        auto raiz = montar_arena_caca();
        cena = static_cast<ArenaCaca*>(raiz.get());
        cena->trocar_cena = [](const std::string&) {};
        folha.arvore.raiz()->adicionar_filho(std::move(raiz));
        pronto = jogo->ate(
            [&] {
                return cena->sessao && cena->sessao->estado == "explorar" && jogo->contar("GET /floresta");
            },
            10);
        cena->fixar_hora(15.0);
    }
    ~CacaGL() {
        if (cena) cena->liberar_depois();
        folha.arvore.passo(1.0 / 60);
    }
    Hud& hud() { return *static_cast<Hud*>(cena->obter_no("Hud")); }
    // O espaço 1 da barra (Atacar), como um clique nele.
    void atacar() { hud().barra->acionar(0); }
    // Captura (10 quadros para assentar) e confere que a imagem não é lisa.
    motor::EstatisticasQuadro capturar(const char* nome) {
        motor::OpcoesCaptura oc;
        oc.largura = L;
        oc.altura = A;
        oc.interface = [this] { return folha.ui->listas_para_desenho(); };
        std::string erro;
        const std::string caminho = destino(nome);
        EXPECT_TRUE(motor::capturar(folha.arvore, *folha.rend, caminho, oc, &erro)) << erro;
        auto img = motor::carregar_imagem(caminho);
        if (img) {
            int diferentes = 0;
            const motor::Pixel p0 = img->pixel(0, 0);
            for (int y = 0; y < A; y += 37)
                for (int x = 0; x < L; x += 41) diferentes += img->pixel(x, y).r != p0.r;
            EXPECT_GT(diferentes, 50) << nome;
            // As de referência ficam leves: três quartos do tamanho.
            if (std::getenv("IDIDU_CACA_PNG")) {
                EXPECT_TRUE(motor::redimensionar_lanczos(*img, L * 3 / 4, A * 3 / 4).salvar_png(caminho));
            }
        }
        std::printf("%s -> %s (%llu chamadas 3D, %llu da interface)\n", nome, caminho.c_str(),
                    static_cast<unsigned long long>(folha.rend->estatisticas().chamadas_desenho),
                    static_cast<unsigned long long>(folha.rend->estatisticas().lotes_2d));
        return folha.rend->estatisticas();
    }
};

TEST(CacaGL, GaleriaCartaLutaEDesfecho) {
    CacaGL c("vovededuv");
    if (!c.folha.rend) GTEST_SKIP() << "sem contexto GL";
    ASSERT_TRUE(c.pronto);
    c.capturar("caca_galeria.png");
    c.cena->interagir("jaula");
    ASSERT_TRUE(c.jogo->ate([&] { return c.cena->carta->aberta(); }, 12));
    c.capturar("caca_carta.png");
    c.cena->carta->botao(1)->clicar();
    ASSERT_TRUE(c.jogo->ate([&] { return c.hud().em_arena && !c.cena->luta->combate_ui->bloqueado; }, 10));
    // Dois turnos para a faixa ter linhas; no terceiro, a captura sai no meio do golpe.
    for (int i = 0; i < 2; ++i) {
        c.atacar();
        c.jogo->ate([&] { return !c.cena->luta->combate_ui->bloqueado; }, 10);
    }
    c.atacar();
    c.jogo->ate([] { return false; }, 0.3);
    const motor::EstatisticasQuadro luta = c.capturar("caca_luta.png");
    EXPECT_LE(luta.chamadas_desenho, 60u);
    int turnos = 0;
    while (!c.cena->desfecho->aberto() && turnos++ < 12) {
        c.jogo->ate([&] { return c.cena->desfecho->aberto() || !c.cena->luta->combate_ui->bloqueado; }, 15);
        if (!c.cena->desfecho->aberto()) c.atacar();
    }
    ASSERT_TRUE(c.jogo->ate([&] { return c.cena->desfecho->aberto(); }, 10));
    c.capturar("caca_desfecho.png");
}

TEST(CacaGL, FossoDoPantano) {
    CacaGL c("radazuzor");
    if (!c.folha.rend) GTEST_SKIP() << "sem contexto GL";
    ASSERT_TRUE(c.pronto);
    // A fera sai da jaula até a parada; o jogador fica no lugar de caça, de frente para ela.
    c.cena->interagir("jaula");
    ASSERT_TRUE(c.jogo->ate([&] { return c.cena->carta->aberta(); }, 12));
    c.capturar("caca_fosso.png");
}

TEST(CacaGL, PainelDoMestre) {
    teste::FolhaGL folha;
    std::string erro;
    if (!folha.abrir(L, A, &erro)) GTEST_SKIP() << erro;
    folha.ui->definir_tema_padrao(Tema::criar());
    ServidorJogoSimulado dados;
    auto* painel = folha.arvore.raiz()->adicionar_filho(std::make_unique<PainelTreino>());
    painel->mostrar(motor::ler_dic(dados.dados, "treino"));
    painel->marcar->definir_pressionado(true);
    motor::OpcoesCaptura oc;
    oc.interface = [&] { return folha.ui->listas_para_desenho(); };
    const std::string caminho = destino("painel_treino.png");
    EXPECT_TRUE(motor::capturar(folha.arvore, *folha.rend, caminho, oc, &erro)) << erro;
    if (auto img = motor::carregar_imagem(caminho); img && std::getenv("IDIDU_CACA_PNG")) {
        EXPECT_TRUE(motor::redimensionar_lanczos(*img, L * 3 / 4, A * 3 / 4).salvar_png(caminho));
    }
    std::printf("painel do mestre -> %s\n", caminho.c_str());
}

}  // namespace
}  // namespace ididu
