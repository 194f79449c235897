// Sistema sem tela: argumentos (os do usuário primeiro), versão, sistema operacional e recursos,
// pasta de dados, área de transferência na memória, cursor sem vídeo.
#include "motor/plataforma/sistema.hpp"

#include "ididu_versao.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace motor {
namespace {

// Checks Sistema one behaviour per test, with no screen behind it: each test builds its own
// instance, sets something and compares what the getters return. Most of what is checked lives in
// the object, but the data folder comes from the process environment. That test therefore changes
// a variable every other test in the process can see, and has to put it back before it ends.
TEST(Sistema, ArgumentosDoUsuarioVemPrimeiro) {
    Sistema s;
    // The program name and the "--" are dropped; what follows "--" goes first, in its own order,
    // then what came before it. Five entries become three.
    const char* argv[] = {"ididu", "--preset=alto", "--", "--servidor=https://a.test", "--simular-celular"};
    s.definir_argumentos(5, argv);
    EXPECT_EQ(s.argumentos(),
              (std::vector<std::string>{"--servidor=https://a.test", "--simular-celular", "--preset=alto"}));
    // This overload takes no program name, so the first element "a" stays.
    s.definir_argumentos(std::vector<std::string>{"a", "b"});
    EXPECT_EQ(s.argumentos(), (std::vector<std::string>{"a", "b"}));
    s.definir_argumentos(std::vector<std::string>{"--"});
    EXPECT_TRUE(s.argumentos().empty());
}

TEST(Sistema, IdentificacaoERecursos) {
    Sistema s;
    EXPECT_EQ(Sistema::versao(), IDIDU_VERSAO);
    EXPECT_FALSE(Sistema::versao().empty());
    EXPECT_EQ(Sistema::nome_so(), "Linux");
    EXPECT_TRUE(s.tem_recurso("pc"));
    EXPECT_TRUE(s.tem_recurso("linux"));
    EXPECT_FALSE(s.tem_recurso("movel"));
    EXPECT_FALSE(s.tem_recurso("web"));
    EXPECT_FALSE(s.tem_recurso("web_android"));
    EXPECT_FALSE(s.tem_recurso("inventado"));
    EXPECT_FALSE(s.e_movel());
    // O celular simulado é uma bandeira à parte: não finge ser Android.
    s.definir_celular_simulado(true);
    EXPECT_TRUE(s.celular_simulado());
    EXPECT_FALSE(s.e_movel());
}

TEST(Sistema, PastaDeDadosSegueXdg) {
    const char* antes = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the text getenv points to; after this, antes only tells
    // whether the variable existed.
    const std::string guardado = antes ? antes : "";
    setenv("XDG_DATA_HOME", "/tmp/dados-xdg", 1);
    Sistema s("jogo-teste");
    auto pasta = s.pasta_dados_usuario();
    ASSERT_TRUE(pasta);
    EXPECT_EQ(pasta->string(), "/tmp/dados-xdg/jogo-teste");
    if (antes)
        setenv("XDG_DATA_HOME", guardado.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(Sistema, AreaDeTransferenciaNaMemoriaSemTela) {
    Sistema s;
    EXPECT_EQ(s.area_transferencia(), "");
    s.definir_area_transferencia("ZOK-AB12-34 ção");
    EXPECT_EQ(s.area_transferencia(), "ZOK-AB12-34 ção");
}

TEST(Sistema, CursorSemVideoGuardaOModoERecusaImagem) {
    Sistema s;
    s.definir_modo_cursor(ModoCursor::CAPTURADO);
    EXPECT_EQ(s.modo_cursor(), ModoCursor::CAPTURADO);
    s.mover_cursor(10, 10);  // sem vídeo: nada a fazer, nada quebra
    const uint8_t pixel[4] = {255, 0, 0, 255};
    // The image is a complete 1x1 RGBA one, so the refusal comes from the missing video and not
    // from the data.
    EXPECT_FALSE(s.definir_imagem_cursor(pixel, 1, 1, 0, 0));
    EXPECT_FALSE(s.definir_imagem_cursor(nullptr, 1, 1, 0, 0));
}

}  // namespace
}  // namespace motor
