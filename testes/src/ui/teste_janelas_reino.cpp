// Janelas do reino, da ficha e do inventário sobre o HUD com o Api de verdade: cada uma desenhada de
// uma resposta gravada do servidor, pelos caminhos dos nós.
#include "testes/src/ui/janelas_api.hpp"

#include "motor/ui/abas.hpp"
#include "motor/ui/faixa.hpp"
#include "src/servicos/dados_interface.hpp"
#include "src/ui/interface/janelas/janela_ficha.hpp"
#include "src/ui/interface/janelas/janela_inventario.hpp"
#include "src/ui/interface/janelas/janelas_reino.hpp"

#include <gtest/gtest.h>

namespace ididu {
namespace {

using teste::JanelasComApi;

// Shared by the bank, eras and pages tests, which use one section each. Some gaps are deliberate:
// page b has no caminho, and "lendaria" is a state for which the window has no wording of its own.
constexpr const char* REINO = R"({"ok":true,"dados":{
  "banco":{"tesouro":1234567,"saldo":2500,"estado":"Cofre aberto."},
  "eras":{"resumo":"Você está na segunda era.","lista":[
     {"nome":"Aurora","estado":"concluida","primeiro_dk":0,"ultimo_dk":9,"alcancados":10,"progresso":100},
     {"nome":"Brasas","estado":"atual","primeiro_dk":10,"ultimo_dk":19,"alcancados":4,"progresso":40},
     {"nome":"Cinzas","estado":"lendaria","primeiro_dk":20,"ultimo_dk":29,"alcancados":0,"progresso":0}],
   "proxima":{"nome":"Cinzas","dk":20}},
  "site":{"paginas":[{"id":"a","nome":"Página A","caminho":"/a.php"},{"id":"b","nome":"Página B"}]}}})";

TEST_F(JanelasComApi, BancoEErasDoReinoEReleituraAberta) {
    // The resource is listed before opening; that is what makes the window ask for /reino instead
    // of showing its unavailable text.
    api->recursos = {"reino"};
    auto* banco = abrir("banco");
    ASSERT_EQ(manual->pendentes.size(), 1u);
    EXPECT_NE(manual->pendentes.front().url.find("/reino"), std::string::npos);
    responder(REINO);
    // Numbers are grouped in threes with dots, so 1234567 reads 1.234.567.
    EXPECT_EQ(em<motor::Rotulo>(banco, "Coluna/Corpo/Rolagem/Lista/Tesouro/Valor")->texto(),
              "1.234.567 de ouro");
    EXPECT_EQ(em<motor::Rotulo>(banco, "Coluna/Corpo/Rolagem/Lista/Saldo/Valor")->texto(), "2.500 de ouro");
    EXPECT_TRUE(tem_texto(banco, "Cofre aberto."));

    // Um reino novo chegando com o banco aberto (a releitura de 30 s) o redesenha sozinho.
    auto f = arvore.tarefas().iniciar_futuro(hud->dados->carregar_reino());
    responder(R"({"ok":true,"dados":{"banco":{"saldo":9}}})");
    // The new reply has no tesouro. The row must say so rather than keep the earlier amount or
    // show zero, which also proves that the new data replaced the old instead of being merged into
    // it.
    EXPECT_EQ(em<motor::Rotulo>(banco, "Coluna/Corpo/Rolagem/Lista/Tesouro/Valor")->texto(),
              "indisponível no momento");
    EXPECT_EQ(em<motor::Rotulo>(banco, "Coluna/Corpo/Rolagem/Lista/Saldo/Valor")->texto(), "9 de ouro");

    // The short reply left no eras behind, so the full data is put back before the window opens.
    // The reply after it answers the request that opening makes.
    hud->dados->reino = motor::Valor::parse(REINO)["dados"];
    auto* eras = abrir("eras");
    responder(REINO);
    // Node names follow the position in the list. The current era is marked with » and the others
    // with •. "concluida" and "atual" are turned into readable text, while "lendaria", being
    // unknown, passes through as the server sent it.
    const struct {
        const char *no, *rotulo, *valor;
    } linhas[] = {
        {"Era_0", "• Aurora", "DK 0–9 · concluída"},
        {"Era_1", "» Brasas", "DK 10–19 · era atual"},
        {"Era_2", "• Cinzas", "DK 20–29 · lendaria"},
    };
    for (const auto& c : linhas) {
        const std::string base = std::string("Coluna/Corpo/Rolagem/Lista/") + c.no;
        EXPECT_EQ(em<motor::Rotulo>(eras, base + "/Rotulo")->texto(), c.rotulo);
        EXPECT_EQ(em<motor::Rotulo>(eras, base + "/Valor")->texto(), c.valor);
    }
    // The highlight belongs to the current era; the finished one has no variation.
    EXPECT_EQ(em<motor::Rotulo>(eras, "Coluna/Corpo/Rolagem/Lista/Era_1/Valor")->variacao_tipo(), "Valor");
    EXPECT_EQ(em<motor::Rotulo>(eras, "Coluna/Corpo/Rolagem/Lista/Era_0/Valor")->variacao_tipo(), "");
    // The range is inclusive, so DK 10 to 19 makes 10 steps. With 4 reached, that agrees with the
    // server's progresso of 40.
    EXPECT_EQ(em<motor::Rotulo>(eras, "Coluna/Corpo/Rolagem/Lista/Barra_1/Texto")->texto(),
              "4 de 10 Dragon Kills (40%)");
    EXPECT_EQ(em<motor::Rotulo>(eras, "Coluna/Corpo/Rolagem/Lista/Proxima")->texto(),
              "Próxima Era: Cinzas, a partir do DK 20.");
}

TEST_F(JanelasComApi, SemRecursoNadaEPedidoEErroSemMensagem) {
    auto* banco = abrir("banco");
    EXPECT_TRUE(manual->pendentes.empty());
    EXPECT_EQ(em<motor::Rotulo>(banco, "Coluna/Corpo/Estado")->texto(),
              "O resumo do Banco ainda não existe neste servidor.");
    // The resource turns up while the window already exists. Opening it again must check the list
    // anew and send the request, and the same window pointer is used to read the result.
    api->recursos = {"reino"};
    hud->janelas->abrir("banco");
    responder(R"({"ok":false,"erro":{"codigo":"X","mensagem":"Banco fechado."}})");
    // The server's message takes the place of the earlier "não existe" text in the same label.
    EXPECT_EQ(em<motor::Rotulo>(banco, "Coluna/Corpo/Estado")->texto(), "Banco fechado.");
}

TEST_F(JanelasComApi, PaginasDoReinoOuAsSetePadrao) {
    auto* info = dynamic_cast<JanelaInformacoes*>(abrir("informacoes"));
    ASSERT_NE(info, nullptr);
    // With no reino loaded the window falls back to its built-in pages. The size is compared with
    // PADRAO itself, so adding a page there doesn't break the test.
    EXPECT_EQ(info->botoes.size(), JanelaInformacoes::PADRAO.size());
    hud->dados->reino = motor::Valor::parse(REINO)["dados"];
    // Opening again rebuilds the buttons from the server's list, so they are looked up in the map
    // anew instead of being kept from before. The two pages replace the defaults; they aren't
    // added to them.
    hud->janelas->abrir("informacoes");
    quadro();
    ASSERT_EQ(info->botoes.size(), 2u);
    EXPECT_EQ(info->botoes["a"]->dica(), "/a.php");
    EXPECT_EQ(info->botoes["b"]->dica(), "/") << "sem caminho, a raiz do site";
    ASSERT_TRUE(clicar(info->botoes["a"]));
    ASSERT_EQ(abertas.size(), 1u);
    // The address is the site's root joined with the page's caminho. Opened addresses are gathered
    // in abertas, where the test can read them.
    EXPECT_EQ(abertas.back(), "https://jogo.exemplo/a.php");
}

TEST_F(JanelasComApi, GuerreirosComPerfilPosVidaERegras) {
    api->recursos = {"guerreiros"};
    auto* g = abrir("guerreiros");
    EXPECT_EQ(em<motor::Rotulo>(g, "Coluna/Corpo/Estado")->texto(), "Consultando d Ididu…");
    // The data is uneven on purpose. online is empty while online_total is 3, Ana has level 0 and
    // vivo false, and Bia has no vivo at all, which must count as alive.
    responder(R"({"ok":true,"dados":{"online":[],"online_total":3,
      "hoje":[{"nome":"Ana","nivel":0,"vivo":false},{"nome":"Bia","nivel":7,"perfil":"/perfil/bia"}],
      "procurados":[{"nome":"Caio","nivel":12,"texto":"500 de ouro"}],
      "procurados_regras":["Só à noite."],"nota":"Atualizado agora."}})");
    EXPECT_EQ(em<motor::Rotulo>(g, "Coluna/Corpo/Estado")->texto(), "");
    const auto t = textos(g);
    // The heading takes its 3 from online_total, although the empty list brings the "Ninguém" line
    // under it. Ana's level 0 is shown as 1, and the wanted entry gets its texto added after the
    // level.
    for (const char* esperado :
         {"• Online agora (3)", "Ninguém está nd ididu neste momento.", "Ana · Nv. 1 (no pós-vida)",
          "Bia · Nv. 7", "Caio · Nv. 12 · 500 de ouro", "Regras da caçada ▸", "Atualizado agora."}) {
        EXPECT_TRUE(tem_texto(g, esperado)) << esperado;
    }
    // The player buttons are found by the start of their text, since the test has no fixed node
    // name for them.
    auto* lista = em<motor::Controle>(g, "Coluna/Corpo/Rolagem/Lista");
    motor::Botao* ana = nullptr;
    motor::Botao* bia = nullptr;
    for (motor::No* n : lista->filhos()) {
        if (auto* b = dynamic_cast<motor::Botao*>(n)) {
            if (b->texto().rfind("Ana", 0) == 0) ana = b;
            if (b->texto().rfind("Bia", 0) == 0) bia = b;
        }
    }
    ASSERT_TRUE(ana && bia);
    // Ana came without perfil, so there is nothing to open and her button is disabled. Bia's leads
    // to the site's root plus her perfil.
    EXPECT_TRUE(ana->desabilitado());
    EXPECT_FALSE(bia->desabilitado());
    EXPECT_EQ(bia->dica(), "Abrir o perfil no site");
    clicar(bia);
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas.back(), "https://jogo.exemplo/perfil/bia");

    auto* regras = em<motor::Botao>(g, "Coluna/Corpo/Rolagem/Lista/Regras");
    auto* coluna = em<motor::Controle>(g, "Coluna/Corpo/Rolagem/Lista/ListaRegras");
    // The rules start folded. The click shows the column and turns the arrow from ▸ to ▾, so the
    // label and the visibility must change together.
    EXPECT_FALSE(coluna->visivel());
    clicar(regras);
    EXPECT_TRUE(coluna->visivel());
    EXPECT_EQ(regras->texto(), "Regras da caçada ▾");
}

// A sheet with gaps, so that the fallback texts are drawn next to the full ones: there is no era,
// defesa is empty, titulos is an empty list and the shield isn't equipped. The single entry in
// secoes is what brings in the fifth tab.
constexpr const char* FICHA = R"({"ok":true,"dados":{"ficha":{
  "identidade":{"nome":"Joana","nivel":7,"dragon_kills":1,"raca":{"nome":"Troll"},"id_publico":"ZOK-AB12-34"},
  "vida":{"atual":12.5,"maxima":40,"composicao":"30 base + 10 armadura"},
  "energia":{"atual":3,"maxima":9},
  "experiencia":{"progresso":1500,"necessario":2000,"percentual":75,"total":123456},
  "ataque":{"total":14,"origem":[{"rotulo":"Base","valor":10},{"rotulo":"Espada","texto":"+4"}]},
  "defesa":{},
  "reputacao":{"selos":2,"natal":"radazuzor","cidades":[
     {"chave":"radazuzor","nome":"Radazuzor","selo":true,"rotulo":"Amigo","nivel":2,"pontos":120,"percentual":60,
      "proximo":"Herói","faltam":80,"vantagem_proxima":"desconto"},
     {"chave":"vovededuv","nome":"Vovededuv","rotulo":"Lenda","nivel":5,"pontos":900,"percentual":100}],
   "titulos":[]},
  "equipamentos":[{"slot":"arma","rotulo":"Arma","nome":"Espada","grau":2,"bonus":4,"atributo":"Ataque",
     "integridade":{"estado":"gasta","percentual":35,"aviso":"Conserte logo."}},
     {"slot":"escudo","rotulo":"Escudo","equipado":false,"integridade":{"estado":"boa","percentual":90}}],
  "secoes":[{"titulo":"Do site","linhas":[{"rotulo":"Clã","valor":"Lobos"}]}]}}})";

TEST_F(JanelasComApi, FichaNasAbasComAsLegendasDoServidor) {
    api->recursos = {"ficha"};
    auto* ficha = dynamic_cast<JanelaFicha*>(abrir("ficha"));
    ASSERT_NE(ficha, nullptr);
    EXPECT_EQ(ficha->estado->texto(), "Lendo a ficha no servidor…");
    responder(FICHA);
    EXPECT_EQ(ficha->estado->texto(), "");
    ASSERT_EQ(ficha->abas->contar_abas(), 5);
    const std::string p = "Coluna/Corpo/Abas/Personagem/Lista/";
    // The decimal separator is a comma, and whole numbers carry no fraction: 12.5 of 40 reads
    // 12,5/40.
    EXPECT_EQ(em<motor::Rotulo>(ficha, p + "BarraVida/Texto")->texto(), "Vida 12,5/40");
    EXPECT_EQ(em<motor::Rotulo>(ficha, p + "BarraEnergia/Texto")->texto(), "Energia de Combate 3/9");
    EXPECT_EQ(em<motor::Rotulo>(ficha, p + "BarraXp/Texto")->texto(),
              "Experiência 1.500/2.000 (75%) · total 123.456");
    // Missing parts become a dash, so the summary keeps its order and number of places. One dragon
    // kill takes the singular.
    EXPECT_EQ(em<motor::Rotulo>(ficha, p + "Resumo")->texto(), "Troll · — · Nível 7 · 1 Dragon Kill · Era —");
    EXPECT_EQ(em<motor::Rotulo>(ficha, p + "IdPublico/Valor")->texto(), "ZOK-AB12-34");
    // An origin entry is written from valor or, failing that, from texto: Base 10 and Espada +4.
    // The empty defesa gives a dash for the total and a sentence in place of its origins.
    for (const char* t :
         {"Ataque 14", "= Base 10 + Espada +4", "Defesa —", "Origem não informada pelo servidor.",
          "Vida máxima: 30 base + 10 armadura", "Nenhum efeito ativo."}) {
        // Dropping the final slash from p turns the prefix into the path of the list itself, so
        // the search covers the Personagem tab and not the whole window.
        EXPECT_TRUE(tem_texto(em<motor::Controle>(ficha, p.substr(0, p.size() - 1)), t)) << t;
    }
    std::string copiado;
    // Copies go to a local variable and leave the system clipboard alone. The lambda holds it by
    // reference, so it is valid only while this test runs.
    ui->escrever_area_transferencia = [&copiado](const std::string& t) { copiado = t; };
    // The button has to be on the shown tab, and laid out by a frame, before a click can reach it.
    ficha->abas->definir_aba_atual(0);
    quadro();
    clicar(em<motor::Controle>(ficha, p + "IdPublico/Copiar"));
    EXPECT_EQ(copiado, "ZOK-AB12-34");

    const std::string r = "Coluna/Corpo/Abas/Reputação/Lista/";
    // The home town is matched by chave, not by nome: natal "radazuzor" equals the key of the
    // first city. The star comes from its selo.
    EXPECT_EQ(em<motor::Rotulo>(ficha, r + "Cidade_radazuzor/Rotulo")->texto(),
              "Radazuzor (cidade natal)  ✦ selo");
    // With proximo and faltam present the bar says what is left, 80 points to Herói. The second
    // city has neither, which is read as the highest level.
    EXPECT_EQ(em<motor::Rotulo>(ficha, r + "Barra_radazuzor/Texto")->texto(),
              "120 pontos · faltam 80 para Herói");
    EXPECT_EQ(em<motor::Rotulo>(ficha, r + "Barra_vovededuv/Texto")->texto(), "900 pontos · nível máximo");
    EXPECT_EQ(em<motor::Rotulo>(ficha, r + "Titulos")->texto(), "Títulos das cidades: nenhum ainda.");

    const std::string e = "Coluna/Corpo/Abas/Equipamentos/Lista/";
    // The bonus gets its sign and the name of the attribute: bonus 4 on Ataque becomes "+4 de
    // Ataque".
    EXPECT_EQ(em<motor::Rotulo>(ficha, e + "Item_0/Texto")->texto(), "Arma: Espada (grau 2) · +4 de Ataque");
    EXPECT_EQ(em<motor::Rotulo>(ficha, e + "Integridade/Texto")->texto(), "Integridade 35% · gasta");
    EXPECT_EQ(em<motor::Rotulo>(ficha, e + "Aviso")->texto(), "Conserte logo.");
    // equipado false gives this sentence. The slot still has its own row, as the next check shows.
    EXPECT_EQ(em<motor::Rotulo>(ficha, e + "Vazio")->texto(), "Sem equipamento neste espaço.");
    EXPECT_EQ(em<motor::Controle>(ficha, e + "Item_1/Texto") != nullptr, true);

    // A aba escolhida fica no redesenho; sem seções a quinta some e nada é restaurado.
    ficha->abas->definir_aba_atual(2);
    // A redraw rebuilds the tabs, as happens when a new sheet arrives, and must not throw the
    // player back to the first one.
    ficha->desenhar(ficha->hud->dados->ficha);
    EXPECT_EQ(ficha->abas->aba_atual(), 2);
    // The last tab is chosen first, so that erasing secoes removes the very tab being shown. Index
    // 4 doesn't exist among the four that remain, and restoring it would be out of range.
    ficha->abas->definir_aba_atual(4);
    motor::Valor sem = ficha->hud->dados->ficha;
    sem.erase("secoes");
    ficha->desenhar(sem);
    EXPECT_EQ(ficha->abas->contar_abas(), 4);
}

TEST_F(JanelasComApi, NumerosDaFicha) {
    // A JSON null gives a dash, 12.5 gets a comma, 1234567 gets dots, 40.0 loses its empty
    // fraction and a text passes unchanged. The function is called without a window, so no request
    // is involved.
    const struct {
        const char* json;
        const char* texto;
    } casos[] = {{"null", "—"}, {"12.5", "12,5"}, {"1234567", "1.234.567"}, {"40.0", "40"}, {"\"x\"", "x"}};
    for (const auto& c : casos) {
        const motor::Valor v = motor::Valor::parse(c.json);
        EXPECT_EQ(JanelaFicha::_num(&v), c.texto) << c.json;
    }
    // A field that isn't in the reply reaches the function as a null pointer and reads the same as
    // a JSON null.
    EXPECT_EQ(JanelaFicha::_num(nullptr), "—");
}

TEST_F(JanelasComApi, FichaVaziaComErroDoServidor) {
    api->recursos = {"ficha"};
    auto* ficha = dynamic_cast<JanelaFicha*>(abrir("ficha"));
    responder(R"({"ok":false,"erro":{"codigo":"X","mensagem":"Ficha indisponível."}})");
    EXPECT_EQ(ficha->estado->texto(), "Ficha indisponível.");
    // When the first read fails there is no sheet to draw, so the tabs stay empty instead of being
    // filled with dashes.
    EXPECT_EQ(ficha->abas->contar_abas(), 0);
}

// The figures agree with each other: 2 and 1 potions make the total of 3, which leaves 7 of 10
// places. ouro_marcado is zero and there is no equipment, to bring out the lines that are left out
// or replaced.
constexpr const char* INVENTARIO = R"({"ok":true,"dados":{"inventario":{
  "bolsa":{"total":3,"capacidade":10,"espaco":7},
  "pocoes":[{"pocao":"vida","nome":"Poção de Vida","na_bolsa":2,"efeito":"Cura 20","usar":{"disponivel":true}},
            {"pocao":"energia","nome":"Poção de Energia","na_bolsa":1,"efeito":"+3",
             "usar":{"disponivel":false,"motivo":"Energia cheia."}}],
  "cotas":{"compras":{"usadas":1,"limite":5,"restantes":4,"libera_em_segundos":0},
           "usos":{"usadas":2,"limite":6,"restantes":4,"libera_em_segundos":3725}},
  "recursos":{"ouro":12345,"ouro_marcado":0,"ouro_no_banco":10,"gemas":2,"turnos":15}}}})";

TEST_F(JanelasComApi, InventarioEUmGoleDeCadaVez) {
    api->recursos = {"inventario"};
    auto* inv = dynamic_cast<JanelaInventario*>(abrir("inventario"));
    ASSERT_NE(inv, nullptr);
    EXPECT_EQ(inv->estado->texto(), "Lendo a bolsa no servidor…");
    responder(INVENTARIO);
    // After a good read the status label is hidden, not just emptied.
    EXPECT_FALSE(inv->estado->visivel());
    const std::string l = "Coluna/Corpo/Rolagem/Lista/";
    EXPECT_EQ(em<motor::Rotulo>(inv, l + "PrimeiroItem")->texto(), "Bolsa de Poções · 3/10 (espaço para 7)");
    EXPECT_EQ(em<motor::Rotulo>(inv, l + "Pocao_energia/Coluna/Motivo")->texto(), "Energia cheia.");
    // The reason node exists when the server says the potion can't be used. The usable one doesn't
    // have it at all.
    EXPECT_EQ(em(inv, l + "Pocao_vida/Coluna/Motivo"), nullptr);
    EXPECT_EQ(em<motor::Rotulo>(inv, l + "Cota_compras/Valor")->texto(), "1 de 5 usadas · restam 4");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, with minutes and seconds padded to two
    // digits. The purchase quota above has zero seconds to wait, so its text ends at what is left.
    EXPECT_EQ(em<motor::Rotulo>(inv, l + "Cota_usos/Valor")->texto(),
              "2 de 6 usadas · restam 4 · a próxima libera em 1h 02min 05s");
    EXPECT_EQ(em<motor::Rotulo>(inv, l + "Ouro/Valor")->texto(), "12.345");
    // Marked gold of zero draws no line, unlike the other resources, which are listed with their
    // amounts.
    EXPECT_EQ(em(inv, l + "OuroMarcado"), nullptr);
    EXPECT_TRUE(tem_texto(inv, "Nenhum equipamento informado."));
    // Checked with count first, because [] on a missing key would insert a null button that the
    // next lines would use.
    ASSERT_TRUE(inv->botoes_usar.count("vida") && inv->botoes_usar.count("energia"));
    EXPECT_FALSE(inv->botoes_usar["vida"]->desabilitado());
    EXPECT_TRUE(inv->botoes_usar["energia"]->desabilitado());

    clicar(inv->botoes_usar["vida"]);
    ASSERT_EQ(manual->pendentes.size(), 1u);
    EXPECT_NE(manual->pendentes.front().url.find("/cidade/alquimia/usar"), std::string::npos);
    EXPECT_EQ(inv->estado->texto(), "Enviando ao servidor…");
    EXPECT_TRUE(inv->botoes_usar["vida"]->desabilitado()) << "desligado até a resposta";
    // The button is already disabled, so the click has no effect. This is what keeps one impatient
    // player from spending two potions.
    clicar(inv->botoes_usar["vida"]);
    EXPECT_EQ(manual->pendentes.size(), 1u) << "o segundo clique não manda nada";

    // This answers the potion request alone. The short wait lets the service take it in and send
    // the next request, so the state between the two replies can be looked at.
    manual->responder(200,
                      R"({"ok":true,"dados":{"mensagem":"Você bebeu.","recibo":{"na_bolsa":{"vida":1}}}})");
    passar(0.05);
    // O serviço relê a bolsa antes de devolver o gole; até lá os botões seguem parados.
    ASSERT_EQ(manual->pendentes.size(), 1u);
    EXPECT_NE(manual->pendentes.front().url.find("/inventario"), std::string::npos);
    EXPECT_TRUE(inv->botoes_usar["vida"]->desabilitado());
    // The same inventory is returned, with two life potions still in the bag. The button is
    // therefore enabled again by the redraw from this reply, not by the receipt.
    responder(INVENTARIO);
    // The message came with the first reply and is shown once the bag has been read again, so the
    // redraw must not wipe it.
    EXPECT_EQ(inv->estado->texto(), "Você bebeu.");
    EXPECT_FALSE(inv->botoes_usar["vida"]->desabilitado()) << "o redesenho devolve o estado de cada botão";
}

}  // namespace
}  // namespace ididu
