// Carga de faces (arquivo inteiro na memória, aberto pela FreeType e pelo HarfBuzz sobre os mesmos
// bytes) e o registro de faces vivas por caminho.
#include "motor/texto/face.hpp"

#include "motor/texto/face_interna.hpp"

#include FT_MULTIPLE_MASTERS_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unordered_map>

namespace motor {

namespace {

// Loads a font file into one byte buffer that FreeType and HarfBuzz both read, then answers
// queries on weight, glyph coverage and fallbacks. Loading looks for a living face under the
// normalised path, and registers a new one only once it is fully built. Rasterising goes through a
// single FT_Face whose weight and size are switched on demand, while shaping uses one cached
// HarfBuzz font per effective weight.
constexpr FT_ULong TAG_WGHT = FT_MAKE_TAG('w', 'g', 'h', 't');

void definir_erro(std::string* erro, std::string texto) {
    if (erro) *erro = std::move(texto);
}

// Faces vivas por caminho. É só um cache: guarda referências fracas, e a face morre com o último
// dono; o programa de um só fluxo o toca apenas da linha principal.
std::unordered_map<std::string, std::weak_ptr<Face>>& faces_vivas() {
    static std::unordered_map<std::string, std::weak_ptr<Face>> faces;
    return faces;
}

}  // namespace

// Users go before what they use: HarfBuzz fonts, face, blob, then stroker and FT_Face before the
// library. The byte buffer is a member, so it outlives this body. The null checks let a face whose
// load stopped halfway be destroyed too.
Face::Interno::~Interno() {
    for (auto& [peso, f] : fontes_hb) hb_font_destroy(f);
    if (hb_face) hb_face_destroy(hb_face);
    if (blob) hb_blob_destroy(blob);
    if (tracador) FT_Stroker_Done(tracador);
    if (ft) FT_Done_Face(ft);
    if (biblioteca) FT_Done_FreeType(biblioteca);
}

hb_font_t* Face::Interno::fonte_hb(int peso_efetivo) {
    auto it = fontes_hb.find(peso_efetivo);
    if (it != fontes_hb.end()) return it->second;
    hb_font_t* f = hb_font_create(hb_face);
    const int upem = static_cast<int>(hb_face_get_upem(hb_face));
    // Scaling to units per em makes shaping return font units, which Fonte::moldar turns into
    // pixels: with 1000 units per em, an advance of 500 at size 20 gives 10.
    hb_font_set_scale(f, upem, upem);
    if (eixo_wght >= 0) {
        const hb_variation_t v{HB_TAG('w', 'g', 'h', 't'), static_cast<float>(peso_efetivo)};
        hb_font_set_variations(f, &v, 1);
    }
    fontes_hb.emplace(peso_efetivo, f);
    return f;
}

FT_Face Face::Interno::preparar_ft(int peso_efetivo, FT_F26Dot6 tamanho_26_6) {
    if (eixo_wght >= 0 && peso_efetivo != peso_ft) {
        std::vector<FT_Fixed> coords = coordenadas_padrao;
        // Design coordinates are 16.16 fixed point, so weight 700 becomes 45875200; the other axes
        // keep their defaults.
        coords[eixo_wght] = static_cast<FT_Fixed>(peso_efetivo) * 65536;
        if (FT_Set_Var_Design_Coordinates(ft, static_cast<FT_UInt>(coords.size()), coords.data()) != 0)
            return nullptr;
        // Recorded only after success, so a failed switch is tried again on the next call.
        peso_ft = peso_efetivo;
        // A troca de variação invalida o tamanho escalado.
        tamanho_ft = -1;
    }
    if (tamanho_26_6 != tamanho_ft) {
        // At 72 dpi a point equals a pixel, so 1024 in 26.6 means 16 pixels; width 0 copies the
        // height.
        if (FT_Set_Char_Size(ft, 0, tamanho_26_6, 72, 72) != 0) return nullptr;
        tamanho_ft = tamanho_26_6;
    }
    return ft;
}

FT_Stroker Face::Interno::obter_tracador() {
    if (!tracador && FT_Stroker_New(biblioteca, &tracador) != 0) tracador = nullptr;
    return tracador;
}

Face::Face() : _interno(std::make_unique<Interno>()) {}

Face::~Face() = default;

std::shared_ptr<Face> Face::carregar(const std::string& caminho, std::string* erro) {
    // Lexical only: "a/./b.ttf" and "a/b.ttf" share a key, but symbolic links are not resolved.
    const std::string chave = std::filesystem::path(caminho).lexically_normal().string();
    auto& vivas = faces_vivas();
    if (auto it = vivas.find(chave); it != vivas.end()) {
        if (auto viva = it->second.lock()) return viva;
        vivas.erase(it);
    }

    std::error_code ec;
    const auto tamanho = std::filesystem::file_size(caminho, ec);
    if (ec) {
        definir_erro(erro, "fonte não abriu: " + caminho);
        return nullptr;
    }
    if (tamanho > BYTES_MAXIMOS) {
        definir_erro(erro, "fonte grande demais: " + caminho);
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it. From here on, an early return
    // destroys the partial face and frees what it had acquired.
    std::shared_ptr<Face> face(new Face());
    Interno& in = *face->_interno;
    in.caminho = caminho;
    // The buffer must not be resized after this, since FreeType and HarfBuzz keep pointers into
    // it.
    in.dados.resize(static_cast<size_t>(tamanho));
    {
        std::ifstream arquivo(caminho, std::ios::binary);
        arquivo.read(reinterpret_cast<char*>(in.dados.data()), static_cast<std::streamsize>(in.dados.size()));
        // Reading zero bytes succeeds, so an empty file needs its own test.
        if (!arquivo || in.dados.empty()) {
            definir_erro(erro, "fonte não foi lida: " + caminho);
            return nullptr;
        }
    }
    if (FT_Init_FreeType(&in.biblioteca) != 0) {
        in.biblioteca = nullptr;
        definir_erro(erro, "FreeType não iniciou");
        return nullptr;
    }
    if (FT_New_Memory_Face(in.biblioteca, in.dados.data(), static_cast<FT_Long>(in.dados.size()), 0,
                           &in.ft) != 0) {
        in.ft = nullptr;
        definir_erro(erro, "não é uma fonte legível: " + caminho);
        return nullptr;
    }
    if (!FT_IS_SCALABLE(in.ft)) {
        definir_erro(erro, "fonte sem contornos: " + caminho);
        return nullptr;
    }
    // No destroy callback is given: the blob borrows the bytes and does not free them.
    in.blob =
        hb_blob_create(reinterpret_cast<const char*>(in.dados.data()), static_cast<unsigned>(in.dados.size()),
                       HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    in.hb_face = hb_face_create(in.blob, 0);

    FT_MM_Var* mm = nullptr;
    if (FT_HAS_MULTIPLE_MASTERS(in.ft) && FT_Get_MM_Var(in.ft, &mm) == 0) {
        in.coordenadas_padrao.resize(mm->num_axis);
        for (FT_UInt a = 0; a < mm->num_axis; ++a) {
            in.coordenadas_padrao[a] = mm->axis[a].def;
            if (mm->axis[a].tag == TAG_WGHT) {
                in.eixo_wght = static_cast<int>(a);
                // Axis limits arrive in 16.16, so 26214400 becomes 400.
                in.peso = EixoVariacao{mm->axis[a].minimum / 65536.0f, mm->axis[a].def / 65536.0f,
                                       mm->axis[a].maximum / 65536.0f};
            }
        }
        FT_Done_MM_Var(in.biblioteca, mm);
    }
    vivas[chave] = face;
    return face;
}

const std::string& Face::caminho() const {
    return _interno->caminho;
}

std::string Face::familia() const {
    return _interno->ft->family_name ? _interno->ft->family_name : "";
}

int Face::unidades_por_em() const {
    return static_cast<int>(hb_face_get_upem(_interno->hb_face));
}

std::optional<EixoVariacao> Face::eixo_peso() const {
    if (_interno->eixo_wght < 0) return std::nullopt;
    return _interno->peso;
}

int Face::peso_efetivo(int peso) const {
    if (_interno->eixo_wght < 0) return 0;
    const EixoVariacao& e = _interno->peso;
    // Rounding inwards keeps the integer weight inside the axis: a minimum of 99.5 gives 100. The
    // result is also the key of the HarfBuzz font cache and part of the atlas key.
    return std::clamp(peso, static_cast<int>(std::ceil(e.minimo)), static_cast<int>(std::floor(e.maximo)));
}

bool Face::tem_glifo(char32_t ponto) const {
    return glifo_de(ponto) != 0;
}

uint32_t Face::glifo_de(char32_t ponto) const {
    hb_codepoint_t g = 0;
    if (!hb_font_get_nominal_glyph(_interno->fonte_hb(peso_efetivo(400)), ponto, &g)) return 0;
    return g;
}

void Face::definir_reservas(std::vector<std::shared_ptr<Face>> reservas) {
    std::erase_if(reservas, [this](const std::shared_ptr<Face>& f) { return !f || f.get() == this; });
    _reservas = std::move(reservas);
    // Fonte::largura_texto mixes this counter into its chain signature, so cached widths are
    // dropped after a change.
    ++_geracao;
}

}  // namespace motor
