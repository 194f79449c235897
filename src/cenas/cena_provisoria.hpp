// CenaProvisoria: o que abre num caminho de cena que ainda não foi construído. Diz na tela qual é o
// caminho e avisa no console ao entrar, para que a falta nunca pareça uma tela preta.
// A raiz leva a metadado `cena_provisoria` (= caminho), que o cenário da entrada reconhece.
#pragma once

#include "motor/nucleo/no.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace ididu {

class CenaProvisoria : public motor::No {
  public:
    static constexpr std::string_view META = "cena_provisoria";
    static constexpr std::string_view TITULO = "Cena ainda não construída";

    explicit CenaProvisoria(std::string caminho);
    const std::string& caminho() const { return _caminho; }

  protected:
    void _entrar_arvore() override;

  private:
    std::string _caminho;
};

}  // namespace ididu
