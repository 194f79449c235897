// --captura do executável: grava um PNG do tamanho pedido com a cena pedida, e uma cena
// desconhecida é recusada sem gravar nada.
#include "motor/imagem/carregar.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

int rodar(const std::string& args) {
    int st = std::system((std::string(IDIDU_EXECUTAVEL) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(CapturaAppGL, DemoEGaleriaGravamPngDoTamanhoPedido) {
    fs::path pasta = fs::temp_directory_path() / ("ididu_captura_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    struct Caso {
        const char* cena;
        int largura, altura;
    } casos[] = {{"demo", 320, 180}, {"galeria", 640, 360}};
    for (const Caso& c : casos) {
        fs::path png = pasta / (std::string(c.cena) + ".png");
        ASSERT_EQ(rodar(std::string("--cena=") + c.cena + " --captura=" + png.string() +
                        " --largura=" + std::to_string(c.largura) + " --altura=" + std::to_string(c.altura)),
                  0)
            << c.cena;
        auto img = motor::carregar_imagem(png.string());
        ASSERT_TRUE(img) << c.cena;
        EXPECT_EQ(img->largura(), c.largura);
        EXPECT_EQ(img->altura(), c.altura);
        // Uma imagem de uma cor só quer dizer que nada foi desenhado.
        motor::Pixel canto = img->pixel(0, 0);
        bool variou = false;
        for (int y = 0; y < img->altura() && !variou; y += 7)
            for (int x = 0; x < img->largura() && !variou; x += 7) {
                motor::Pixel p = img->pixel(x, y);
                variou = p.r != canto.r || p.g != canto.g || p.b != canto.b;
            }
        EXPECT_TRUE(variou) << c.cena;
    }
    fs::path nada = pasta / "nada.png";
    EXPECT_EQ(rodar("--cena=nao_existe --captura=" + nada.string()), 2);
    EXPECT_FALSE(fs::exists(nada));
    fs::remove_all(pasta);
}

// Lançado de outra pasta e sem IDIDU_RAIZ, o executável acha os recursos pelo próprio caminho: as figuras
// da cidade carregam (nenhum modelo ausente) e a captura relativa sai onde ele foi lançado.
TEST(CapturaAppGL, DeOutraPastaAchaOsRecursosPeloExecutavel) {
    fs::path pasta = fs::temp_directory_path() / ("ididu_fora_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    const std::string cmd =
        "cd '" + pasta.string() + "' && env -u IDIDU_RAIZ XDG_DATA_HOME='" + (pasta / "dados").string() +
        "' " + IDIDU_EXECUTAVEL +
        " --cena=cidade/conversa --captura=fora.png --largura=320 --altura=180 >saida.txt 2>&1";
    const int st = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0);
    std::ifstream f(pasta / "saida.txt");
    const std::string saida((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saida.find("Modelo ausente"), std::string::npos) << saida;
    EXPECT_EQ(saida.find("Modelo ilegível"), std::string::npos) << saida;
    EXPECT_TRUE(fs::exists(pasta / "fora.png")) << saida;
    fs::remove_all(pasta);
}

}  // namespace
