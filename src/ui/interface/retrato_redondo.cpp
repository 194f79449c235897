#include "src/ui/interface/retrato_redondo.hpp"

#include "motor/dados/utf8.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/render/material_canvas.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/ui/tema.hpp"

#include <algorithm>
#include <cctype>

namespace ididu {

namespace {

// Primeiro caractere visível do nome, em maiúscula; "?" para um nome vazio ou só de brancos.
std::string letra_de(std::string_view nome) {
    // The cast to unsigned char matters: isspace() is undefined for negative values, which the
    // bytes of accented letters may be.
    size_t i = 0;
    while (i < nome.size() && std::isspace(static_cast<unsigned char>(nome[i]))) ++i;
    if (i == nome.size()) return "?";
    size_t n = 1;
    const unsigned char c = static_cast<unsigned char>(nome[i]);
    // The lead byte of a UTF-8 sequence gives its length, so the whole letter is cut and not half
    // of it.
    if (c >= 0xF0)
        n = 4;
    else if (c >= 0xE0)
        n = 3;
    else if (c >= 0xC0)
        n = 2;
    std::string letra(nome.substr(i, n));
    if (n == 1) return std::string(1, char(std::toupper(c)));
    // Acentuadas do Latin-1 (0xC3 0xA0–0xBE, menos ÷) sobem para 0xC3 0x80–0x9E.
    if (n == 2 && c == 0xC3) {
        unsigned char b = static_cast<unsigned char>(letra[1]);
        // "é" is 0xC3 0xA9 and becomes 0xC3 0x89, "É". The upper limit leaves out "ÿ" (0xBF),
        // since subtracting 0x20 there would give "ß".
        if (b >= 0xA0 && b <= 0xBE && b != 0xB7) letra[1] = char(b - 0x20);
    }
    return letra;
}

}  // namespace

const RetratoRaca& Retrato::RETRATO_PADRAO = Estudio::RETRATO_PADRAO;

Retrato::Retrato(int l, std::string nome) : motor::ConteinerPainel(std::move(nome)), lado(l) {}

Retrato::~Retrato() {
    // Os filhos já foram destruídos aqui: só o estúdio é devolvido.
    if (Estudio* e = _estudio.obter()) {
        // _soltar() is not reused here because it also hides `imagem`, which the destructor must
        // not touch. The signal is cut before the studio is released, so no reaction can reach a
        // half-destroyed widget.
        _conexao.desconectar();
        e->soltar(this);
    }
}

// Widgets that still point to a removed studio hold it weakly, so they find null and fall back to
// their empty results.
void Retrato::limpar_cache(motor::Arvore* arvore) {
    if (!arvore) return;
    motor::No* h = Estudio::holder(*arvore);
    if (h && h->pai()) h->pai()->remover_filho(h);
}

void Retrato::_montar() {
    _montado = true;
    const float l = float(lado);
    definir_tamanho_minimo(motor::Vetor2(l, l));
    definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    // Num contêiner, fica no próprio tamanho: o disco não se estica.
    definir_flags_h(motor::TAMANHO_ENCOLHER_CENTRO);
    definir_flags_v(motor::TAMANHO_ENCOLHER_CENTRO);
    // A corner radius of half the side turns the square panel into a disc: 84 px gives 42.
    sobrepor_estilo("painel",
                    Tema::caixa(motor::Cor::hex("0f1d18"), motor::TRANSPARENTE, 0, float(lado / 2), 0));

    auto* centro = criar_filho<motor::ConteinerCentro>("Centro");
    centro->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    inicial = centro->criar_filho<motor::Rotulo>("Inicial");
    inicial->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    if (auto f = Tema::fonte_titulo(700)) inicial->sobrepor_fonte("fonte", f);
    // The letter scales with the disc: a side of 40 gives size 16, and 84 gives 33.
    inicial->sobrepor_tamanho_fonte("tamanho_fonte", int(0.4f * l));
    inicial->sobrepor_cor("cor_fonte", Tema::DOURADO_CLARO);
    inicial->definir_texto("?");

    imagem = criar_filho<motor::RetanguloTextura>("Imagem");
    imagem->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    imagem->definir_modo(motor::ModoEsticar::MANTER_ASPECTO_COBRIR);
    imagem->definir_ignorar_tamanho(true);
    // A imagem do viewport tem a primeira linha embaixo (a do GL).
    imagem->definir_espelhar(false, true);
    imagem->definir_tamanho_minimo(motor::Vetor2(l, l));
    mascara = std::make_shared<motor::MaterialCanvas>(std::string(MASCARA));
    // The flash rests at zero; _piscar() raises it and brings it back.
    mascara->definir("forca", 0.0f);
    mascara->definir("realce", motor::Cor::hex(COR_REGENERACAO));
    imagem->definir_material(mascara);
    imagem->esconder();
}

void Retrato::_entrar_arvore() {
    if (!_montado) {
        _montar();
        if (_pedido.existe)
            configurar(_pedido.raca, _pedido.sexo, _pedido.variante, _pedido.nome, _pedido.aparencia);
        return;
    }
    // De volta à árvore sem estúdio vivo: pede de novo o mesmo retrato.
    if (_pedido.existe && !_estudio.obter()) {
        chave.clear();
        configurar(_pedido.raca, _pedido.sexo, _pedido.variante, _pedido.nome, _pedido.aparencia);
    }
}

void Retrato::_sair_arvore() {
    _soltar();
}

void Retrato::_soltar() {
    if (Estudio* e = _estudio.obter()) {
        _conexao.desconectar();
        e->soltar(this);
    }
    _estudio.limpar();
    if (imagem) imagem->esconder();
}

// Safe to call before the widget is mounted: the request is stored and _entrar_arvore() applies
// it. An appearance that is not an object is replaced by an empty one, so the key and the studio
// get the same value.
void Retrato::configurar(std::string_view raca, std::string_view sexo, int variante, std::string_view nome,
                         const Valor& aparencia) {
    _pedido = {true,
               std::string(raca),
               std::string(sexo),
               std::string(nome),
               variante,
               aparencia.is_object() ? aparencia : Valor::object()};
    if (!_montado) return;
    inicial->definir_texto(letra_de(nome));
    const std::string nova = Estudio::chave_de(raca, sexo, variante, _pedido.aparencia);
    // The same key with a living studio needs nothing more than the new initial. If the studio has
    // died, the key alone is not enough and a new one is requested.
    if (nova == chave && _estudio.obter()) return;
    _soltar();
    chave = nova;
    // Studios are obtained through the tree. Outside it only the key is kept, and the next entry
    // into the tree asks for the studio.
    if (!arvore()) return;
    Estudio* e = Estudio::obter(*arvore(), raca, sexo, variante, this, _pedido.aparencia);
    _estudio = e;
    _conexao = e->reagiu.conectar(this, [this](std::string tipo) { _piscar(tipo); });
    imagem->definir_textura(e->textura());
    imagem->mostrar();
}

void Retrato::_piscar(const std::string& tipo) {
    ultima_reacao = tipo;
    mascara->definir("realce", motor::Cor::hex(tipo == "dor" ? COR_DOR : COR_REGENERACAO));
    // Two reactions close together would have two animations writing `forca`; the older one is
    // stopped so that the newer one rules alone.
    if (motor::Interpolacao* antes = _clarao.obter()) antes->matar();
    if (!dentro_da_arvore()) return;
    motor::Interpolacao* tw = criar_interpolacao();
    // The material is captured as a shared pointer and stays alive with the animation; the image
    // is a plain pointer. Changing the parameter is followed by an explicit redraw request.
    auto forca = [m = mascara, i = imagem](const float& f) {
        m->definir("forca", f);
        i->pedir_redesenho();
    };
    tw->propriedade<float>(forca, 0.0f, FORCA_PICO, SUBIDA);
    tw->propriedade<float>(forca, FORCA_PICO, 0.0f, tipo == "dor" ? DESCIDA_DOR : DESCIDA_OUTRA);
    _clarao = tw;
}

// This and the getters below look the studio up again on each call. The pointers belong to the
// studio, so do not keep them across configurar() or an exit from the tree.
ModeloPersonagem* Retrato::modelo() const {
    Estudio* e = _estudio.obter();
    return e ? e->modelo : nullptr;
}
EnquadramentoRetrato Retrato::enquadramento() const {
    Estudio* e = _estudio.obter();
    return e ? e->enquadramento : EnquadramentoRetrato{};
}
motor::Camera3D* Retrato::camera() const {
    Estudio* e = _estudio.obter();
    return e ? e->camera : nullptr;
}
motor::LuzDirecional* Retrato::luz() const {
    Estudio* e = _estudio.obter();
    return e ? e->luz : nullptr;
}
motor::LuzDirecional* Retrato::contra() const {
    Estudio* e = _estudio.obter();
    return e ? e->contra : nullptr;
}
motor::AmbienteMundo* Retrato::ambiente() const {
    Estudio* e = _estudio.obter();
    return e ? e->ambiente : nullptr;
}

}  // namespace ididu
