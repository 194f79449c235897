// CenaProvisoria: um cartão centrado com o título e o caminho, sobre o fundo do tema.
#include "src/cenas/cena_provisoria.hpp"

#include "motor/nucleo/registro.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/tema.hpp"

namespace ididu {

// Builds the whole card in the constructor: a canvas layer with a full background colour, and a
// centred column holding the fixed title and the path. Entering the tree changes nothing on
// screen; it only logs that path.
CenaProvisoria::CenaProvisoria(std::string caminho)
    : motor::No("CenaProvisoria"), _caminho(std::move(caminho)) {
    // Uses the member because the parameter was already moved into it and may be empty by now.
    definir_meta(std::string(META), _caminho);
    auto* camada = criar_filho<motor::CamadaCanvas>("Interface", 10);
    camada->definir_tema(Tema::criar());
    auto* fundo = camada->criar_filho<motor::RetanguloCor>("Fundo", Tema::FUNDO);
    fundo->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    auto* centro = camada->criar_filho<motor::ConteinerCentro>("Centro");
    centro->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    auto* coluna = centro->criar_filho<motor::CaixaVertical>("Coluna");
    coluna->definir_separacao(8);
    auto* titulo = coluna->criar_filho<motor::Rotulo>("Titulo", std::string(TITULO));
    titulo->definir_variacao_tipo("Titulo");
    titulo->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    auto* texto = coluna->criar_filho<motor::Rotulo>("Caminho", _caminho);
    texto->definir_variacao_tipo("Mudo");
    texto->definir_alinhamento_h(motor::Alinhamento::CENTRO);
}

// Runs on each entry into the tree, so constructing the scene without adding it logs nothing.
void CenaProvisoria::_entrar_arvore() {
    motor::avisar(std::string(TITULO) + ": " + _caminho);
}

}  // namespace ididu
