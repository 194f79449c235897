// SVG por librsvg: o documento é ajustado à caixa por rsvg_handle_render_document numa superfície
// ARGB32 do cairo, depois convertida para alfa direto. Nada de referência externa é resolvido: o
// texto entra sem URI base.
#include "motor/imagem/svg.hpp"

#include "motor/imagem/carregar.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace motor {

namespace {

// Parses SVG text into a librsvg handle, then renders that handle into a cairo surface whose
// pixels become an Imagem. The entry points differ in where the text and the size come from: the
// file version reads the text and delegates, while the scale version needs the open handle to work
// out its size before drawing. Failures return nullopt, and messages written here go through this
// helper, which accepts a null erro.
void definir_erro(std::string* erro, std::string texto) {
    if (erro) *erro = std::move(texto);
}

// The handle is a reference-counted GObject, so ownership ends with g_object_unref and not with
// delete.
struct LiberaHandle {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, LiberaHandle>;

Handle abrir(std::string_view texto, std::string* erro) {
    if (texto.empty()) {
        definir_erro(erro, "SVG: texto vazio");
        return nullptr;
    }
    // Checked before parsing, so oversized text never reaches librsvg.
    if (texto.size() > BYTES_MAXIMOS_ENTRADA) {
        definir_erro(erro, "SVG: texto de " + std::to_string(texto.size()) + " bytes passa do máximo");
        return nullptr;
    }
    // Must start null, as GLib requires; on failure the message is copied into erro before the
    // GError is freed.
    GError* gerro = nullptr;
    RsvgHandle* h =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(texto.data()), texto.size(), &gerro);
    if (!h) {
        definir_erro(erro, std::string("SVG: ") + (gerro ? gerro->message : "não leu o documento"));
        if (gerro) g_error_free(gerro);
        return nullptr;
    }
    return Handle(h);
}

// Tamanho próprio em pixels: width/height absolutos, senão a viewBox.
bool tamanho_proprio(RsvgHandle* h, double& largura, double& altura) {
    // This fails when width/height cannot be turned into pixels, as with percentages. A document
    // with only viewBox="0 0 24 12" then yields 24 x 12 from the fallback below.
    if (rsvg_handle_get_intrinsic_size_in_pixels(h, &largura, &altura) && largura > 0 && altura > 0)
        return true;
    gboolean tem_vb = FALSE;
    RsvgRectangle vb{};
    rsvg_handle_get_intrinsic_dimensions(h, nullptr, nullptr, nullptr, nullptr, &tem_vb, &vb);
    if (tem_vb && vb.width > 0 && vb.height > 0) {
        largura = vb.width;
        altura = vb.height;
        return true;
    }
    return false;
}

std::optional<Imagem> desenhar(RsvgHandle* h, int largura, int altura, std::string* erro) {
    // Both sides are bounded before cairo allocates, and this also catches a scaled size that came
    // out as 0.
    if (largura < 1 || altura < 1 || largura > LADO_MAXIMO_DECODIFICADO ||
        altura > LADO_MAXIMO_DECODIFICADO) {
        definir_erro(erro, "SVG: tamanho " + std::to_string(largura) + " x " + std::to_string(altura) +
                               " fora de 1.." + std::to_string(LADO_MAXIMO_DECODIFICADO));
        return std::nullopt;
    }
    cairo_surface_t* sup = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, largura, altura);
    // cairo reports a failed creation through the status, not a null pointer, and the error
    // surface is still released with destroy.
    if (cairo_surface_status(sup) != CAIRO_STATUS_SUCCESS) {
        definir_erro(erro, "SVG: superfície do cairo não foi criada");
        cairo_surface_destroy(sup);
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(sup);
    const RsvgRectangle janela{0, 0, static_cast<double>(largura), static_cast<double>(altura)};
    GError* gerro = nullptr;
    const bool ok = rsvg_handle_render_document(h, cr, &janela, &gerro);
    cairo_destroy(cr);
    // Pending drawing has to be flushed before the pixel memory is read directly.
    cairo_surface_flush(sup);

    std::optional<Imagem> img;
    if (!ok) {
        definir_erro(erro, std::string("SVG: ") + (gerro ? gerro->message : "falha ao desenhar"));
    } else {
        // cairo chooses the stride, which may exceed 4 * largura, so it gives both the buffer
        // length and the row step.
        const int passo = cairo_image_surface_get_stride(sup);
        const uint8_t* dados = cairo_image_surface_get_data(sup);
        img = Imagem::de_dados({dados, static_cast<size_t>(passo) * altura}, largura, altura,
                               FormatoPixel::ARGB32_PREMULTIPLICADO, static_cast<size_t>(passo));
    }
    if (gerro) g_error_free(gerro);
    // The surface owns the memory behind dados, so it is released only after de_dados has run.
    cairo_surface_destroy(sup);
    return img;
}

}  // namespace

std::optional<Imagem> rasterizar_svg(std::string_view texto, int largura, int altura, std::string* erro) {
    Handle h = abrir(texto, erro);
    if (!h) return std::nullopt;
    return desenhar(h.get(), largura, altura, erro);
}

std::optional<Imagem> rasterizar_svg_arquivo(const std::string& caminho, int largura, int altura,
                                             std::string* erro) {
    auto texto = ler_arquivo_limitado(caminho, BYTES_MAXIMOS_ENTRADA, erro);
    if (!texto) return std::nullopt;
    return rasterizar_svg(*texto, largura, altura, erro);
}

std::optional<Imagem> rasterizar_svg_escala(std::string_view texto, float escala, std::string* erro) {
    Handle h = abrir(texto, erro);
    if (!h) return std::nullopt;
    double w = 0, a = 0;
    if (!tamanho_proprio(h.get(), w, a)) {
        definir_erro(erro, "SVG: documento sem tamanho nem viewBox");
        return std::nullopt;
    }
    // Written as a negation so that NaN is rejected along with zero and negatives; isfinite then
    // stops infinity.
    if (!(escala > 0) || !std::isfinite(escala)) {
        definir_erro(erro, "SVG: escala inválida");
        return std::nullopt;
    }
    // Folga para que 64 × 1,0 não vire 65 por erro de arredondamento.
    const double lw = std::ceil(w * escala - 1e-6), la = std::ceil(a * escala - 1e-6);
    // Compared while still double, because casting an out-of-range value to int is undefined. A
    // width of 10 at scale 1.25 gives 12.5 and becomes 13.
    if (lw > LADO_MAXIMO_DECODIFICADO || la > LADO_MAXIMO_DECODIFICADO) {
        definir_erro(erro, "SVG: tamanho na escala passa do lado máximo");
        return std::nullopt;
    }
    return desenhar(h.get(), static_cast<int>(lw), static_cast<int>(la), erro);
}

}  // namespace motor
