// Pasta temporária própria de cada teste, apagada no fim.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace motor::teste {

// Gives each test a directory of its own: SetUp creates it with mkdtemp and stores its path in
// pasta, and TearDown deletes the whole tree. The helpers read and write raw bytes and list file
// names, so tests can compare exact contents and spot leftovers. A derived fixture that overrides
// SetUp must call this one before using pasta.
class PastaTemporaria : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string modelo = (std::filesystem::temp_directory_path() / "ididu-dados-XXXXXX").string();
        // mkdtemp replaces the six X in place, so modelo must be a writable buffer and holds the
        // real name only after this call.
        ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
        pasta = modelo;
    }
    void TearDown() override {
        std::error_code erro;
        std::filesystem::remove_all(pasta, erro);
    }

    static std::string ler(const std::filesystem::path& caminho) {
        std::ifstream f(caminho, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    static void escrever(const std::filesystem::path& caminho, std::string_view texto) {
        std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
        f.write(texto.data(), static_cast<std::streamsize>(texto.size()));
    }
    std::set<std::string> arquivos() const {
        std::set<std::string> nomes;
        for (const auto& e : std::filesystem::directory_iterator(pasta)) {
            nomes.insert(e.path().filename().string());
        }
        return nomes;
    }

    std::filesystem::path pasta;
};

}  // namespace motor::teste
