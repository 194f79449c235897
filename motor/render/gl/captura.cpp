// Captura: quadros de assentamento e gravação do PNG.
#include "motor/render/gl/captura.hpp"

#include <algorithm>

namespace motor {

// Each pass advances the tree before drawing it, so the image saved shows the state after the last
// step. Success and the text in erro depend on salvar_png alone.
bool capturar(Arvore& arvore, Renderizador& r, const std::string& caminho, const OpcoesCaptura& op,
              std::string* erro) {
    // A count of zero or less still draws one frame, so salvar_png has an output.
    const int quadros = std::max(1, op.quadros_para_assentar);
    for (int i = 0; i < quadros; ++i) {
        arvore.passo(op.delta);
        r.desenhar(arvore.raiz(), op.largura, op.altura, arvore.tempo(),
                   op.interface ? op.interface() : nullptr);
    }
    return r.salvar_png(caminho, erro);
}

bool capturar(Arvore& arvore, Renderizador& r, const std::string& caminho, int largura, int altura,
              int quadros_para_assentar, std::string* erro) {
    OpcoesCaptura op;
    op.largura = largura;
    op.altura = altura;
    op.quadros_para_assentar = quadros_para_assentar;
    return capturar(arvore, r, caminho, op, erro);
}

}  // namespace motor
