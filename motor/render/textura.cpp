// Textura: criação, versão e memória estimada.
#include "motor/render/textura.hpp"

#include "motor/render/recurso.hpp"

namespace motor {

Textura::Textura() : _id(proximo_id_recurso()) {}

std::shared_ptr<Textura> Textura::de_imagem(Imagem imagem, bool mipmaps) {
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<Textura> t(new Textura());
    t->mipmaps = mipmaps;
    t->atualizar(std::move(imagem));
    return t;
}

std::shared_ptr<Textura> Textura::de_viewport(uint64_t id_viewport, int largura, int altura) {
    std::shared_ptr<Textura> t(new Textura());
    t->_id_viewport = id_viewport;
    t->mipmaps = false;
    t->repetir = false;
    t->_largura = largura;
    t->_altura = altura;
    return t;
}

void Textura::atualizar(Imagem imagem) {
    _imagem = std::move(imagem);
    // The size is read from the member because the parameter has already been moved from.
    _largura = _imagem.largura();
    _altura = _imagem.altura();
    ++_versao;
}

void Textura::definir_tamanho_viewport(int largura, int altura) {
    // An unchanged size keeps the version, so repeated notices do not look like a change to the
    // backend.
    if (largura == _largura && altura == _altura) return;
    _largura = largura;
    _altura = altura;
    ++_versao;
}

uint64_t Textura::bytes_estimados() const {
    // For 256 x 256 with mipmaps: 262144 + 87381 = 349525 bytes, the third being rounded down.
    const uint64_t base = uint64_t(_largura) * uint64_t(_altura) * 4u;
    // A cadeia de mipmaps soma um terço da imagem.
    return mipmaps ? base + base / 3 : base;
}

}  // namespace motor
