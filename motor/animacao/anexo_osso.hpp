// AnexoOsso: nó 3D, filho direto de um Esqueleto, que segue a pose global (final) de um osso. O
// esqueleto o põe sobre o osso a cada atualização de pose; ele também se põe ao entrar na árvore e ao
// mudar de osso. Os filhos do anexo (acessórios, armas) andam com o osso.
#pragma once

#include <string>

#include "motor/animacao/esqueleto.hpp"
#include "motor/render/no3d.hpp"

namespace motor {

class AnexoOsso : public No3D {
  public:
    explicit AnexoOsso(std::string nome = "AnexoOsso", std::string osso = {},
                       BuscaOsso busca = BuscaOsso::EXATA)
        : No3D(std::move(nome)), _osso(std::move(osso)), _busca(busca) {}

    const std::string& nome_osso() const { return _osso; }
    void definir_nome_osso(std::string osso, BuscaOsso busca = BuscaOsso::EXATA);
    // Pelo índice: o nome passa a ser o do osso (nada muda se não há esqueleto ou o índice é inválido).
    bool definir_indice_osso(int indice);
    // Osso achado no esqueleto pai, ou -1.
    int indice_osso() const;
    // O pai, quando é um esqueleto.
    Esqueleto* esqueleto() const;

    // Põe a transformação local na pose global do osso; false (nada muda) sem esqueleto ou sem osso.
    bool acompanhar();

  protected:
    void _entrar_arvore() override { acompanhar(); }

  private:
    std::string _osso;
    BuscaOsso _busca;
    mutable int _indice = -1;
    mutable const Esqueleto* _resolvido_em = nullptr;
    mutable size_t _ossos_vistos = 0;
};

}  // namespace motor
