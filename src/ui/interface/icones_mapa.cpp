// Ícones dos lugares do mapa: os 21 desenhos, o documento de cada ícone e a montagem do atlas.
// Ver icones_mapa.hpp.
#include "src/ui/interface/icones_mapa.hpp"

#include "motor/imagem/svg.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/render/textura.hpp"

#include <algorithm>

namespace ididu {

// Branco para as figuras, #c9d1c9 para os detalhes claros, #1b2a22 para os escuros.
const std::array<Icones::Desenho, 21> Icones::DESENHOS = {{
    {"cura", R"s(<rect x="26" y="8" width="12" height="48" rx="4" fill="#fff"/>)s"
             R"s(<rect x="8" y="26" width="48" height="12" rx="4" fill="#fff"/>)s"},
    {"banco", R"s(<path d="M12 44 v7 a20 6 0 0 0 40 0 v-7 z" fill="#c9d1c9"/>)s"
              R"s(<ellipse cx="32" cy="44" rx="20" ry="6" fill="#fff"/>)s"
              R"s(<path d="M12 32 v7 a20 6 0 0 0 40 0 v-7 z" fill="#c9d1c9"/>)s"
              R"s(<ellipse cx="32" cy="32" rx="20" ry="6" fill="#fff"/>)s"
              R"s(<path d="M12 20 v7 a20 6 0 0 0 40 0 v-7 z" fill="#c9d1c9"/>)s"
              R"s(<ellipse cx="32" cy="20" rx="20" ry="6" fill="#fff"/>)s"},
    {"cerveja",
     R"s(<path d="M40 27 h6 a6 6 0 0 1 6 6 v9 a6 6 0 0 1 -6 6 h-6" fill="none" stroke="#fff" stroke-width="5"/>)s"
     R"s(<rect x="12" y="20" width="30" height="36" rx="4" fill="#fff"/>)s"
     R"s(<path d="M10 22 q0 -9 8 -9 q4 -5 10 -2 q6 -5 12 0 q6 0 6 11 z" fill="#fff"/>)s"
     R"s(<rect x="12" y="22" width="30" height="3" fill="#1b2a22" opacity="0.7"/>)s"
     R"s(<path d="M21 31 v17 M33 31 v17" stroke="#c9d1c9" stroke-width="3" stroke-linecap="round"/>)s"},
    {"treino", R"s(<circle cx="32" cy="32" r="24" fill="none" stroke="#fff" stroke-width="5"/>)s"
               R"s(<circle cx="32" cy="32" r="14" fill="none" stroke="#fff" stroke-width="5"/>)s"
               R"s(<circle cx="32" cy="32" r="5" fill="#fff"/>)s"},
    {"armas", R"s(<path d="M32 4 L37 12 V40 H27 V12 Z" fill="#fff"/>)s"
              R"s(<path d="M32 13 V37" stroke="#c9d1c9" stroke-width="2"/>)s"
              R"s(<rect x="17" y="40" width="30" height="5" rx="2" fill="#fff"/>)s"
              R"s(<rect x="29" y="45" width="6" height="10" fill="#c9d1c9"/>)s"
              R"s(<circle cx="32" cy="57" r="4" fill="#fff"/>)s"},
    {"armaduras", R"s(<path d="M11 10 H53 V29 C53 44 43 52 32 58 C21 52 11 44 11 29 Z" fill="#fff"/>)s"
                  R"s(<path d="M32 14 V52 M15 27 H49" stroke="#c9d1c9" stroke-width="4"/>)s"},
    {"vidente", R"s(<circle cx="32" cy="27" r="18" fill="#fff"/>)s"
                R"s(<circle cx="25" cy="20" r="5" fill="#c9d1c9"/>)s"
                R"s(<path d="M15 57 L20 47 H44 L49 57 Z" fill="#fff"/>)s"},
    {"pavilhao", R"s(<path d="M5 26 L32 8 L59 26 Z" fill="#fff"/>)s"
                 R"s(<rect x="10" y="26" width="5" height="30" fill="#fff"/>)s"
                 R"s(<rect x="29.5" y="26" width="5" height="30" fill="#fff"/>)s"
                 R"s(<rect x="49" y="26" width="5" height="30" fill="#fff"/>)s"},
    {"estalagem", R"s(<path d="M6 31 L32 9 L58 31 Z" fill="#fff"/>)s"
                  R"s(<rect x="13" y="30" width="38" height="26" fill="#fff"/>)s"
                  R"s(<rect x="26" y="38" width="12" height="18" rx="2" fill="#1b2a22"/>)s"},
    {"jardins",
     R"s(<path d="M32 58 V16" stroke="#fff" stroke-width="4" stroke-linecap="round" fill="none"/>)s"
     R"s(<path d="M32 40 C21 40 12 33 10 22 C21 22 30 29 32 40 Z" fill="#fff"/>)s"
     R"s(<path d="M32 30 C42 30 51 23 54 12 C43 12 34 19 32 30 Z" fill="#fff"/>)s"
     R"s(<path d="M30 38 L15 25 M34 28 L49 15" stroke="#c9d1c9" stroke-width="1.6"/>)s"},
    {"clas", R"s(<rect x="12" y="5" width="5" height="54" rx="2" fill="#fff"/>)s"
             R"s(<path d="M17 9 H54 L45 22 L54 35 H17 Z" fill="#fff"/>)s"
             R"s(<circle cx="31" cy="22" r="5" fill="#1b2a22"/>)s"},
    {"quadro", R"s(<rect x="15" y="40" width="5" height="18" fill="#fff"/>)s"
               R"s(<rect x="44" y="40" width="5" height="18" fill="#fff"/>)s"
               R"s(<rect x="6" y="8" width="52" height="34" rx="3" fill="#fff"/>)s"
               R"s(<rect x="12" y="14" width="11" height="13" fill="#1b2a22"/>)s"
               R"s(<rect x="27" y="20" width="11" height="15" fill="#1b2a22"/>)s"
               R"s(<rect x="42" y="13" width="10" height="12" fill="#1b2a22"/>)s"},
    {"conselho", R"s(<path d="M5 20 L32 6 L59 20 Z" fill="#fff"/>)s"
                 R"s(<rect x="8" y="22" width="48" height="4" fill="#fff"/>)s"
                 R"s(<rect x="11" y="28" width="6" height="20" fill="#fff"/>)s"
                 R"s(<rect x="23" y="28" width="6" height="20" fill="#fff"/>)s"
                 R"s(<rect x="35" y="28" width="6" height="20" fill="#fff"/>)s"
                 R"s(<rect x="47" y="28" width="6" height="20" fill="#fff"/>)s"
                 R"s(<rect x="5" y="50" width="54" height="7" fill="#fff"/>)s"},
    {"pvp",
     R"s(<g transform="rotate(40 32 32)"><path d="M32 4 L35.5 10 V42 H28.5 V10 Z" fill="#fff"/>)s"
     R"s(<rect x="23" y="42" width="18" height="4" rx="1.5" fill="#fff"/>)s"
     R"s(<rect x="30.5" y="46" width="3" height="8" fill="#c9d1c9"/><circle cx="32" cy="57" r="3.8" fill="#fff"/></g>)s"
     R"s(<g transform="rotate(-40 32 32)"><path d="M32 4 L35.5 10 V42 H28.5 V10 Z" fill="#fff"/>)s"
     R"s(<rect x="23" y="42" width="18" height="4" rx="1.5" fill="#fff"/>)s"
     R"s(<rect x="30.5" y="46" width="3" height="8" fill="#c9d1c9"/><circle cx="32" cy="57" r="3.8" fill="#fff"/></g>)s"},
    {"guia", R"s(<rect x="29" y="6" width="6" height="53" fill="#c9d1c9"/>)s"
             R"s(<path d="M12 12 H46 L55 19 L46 26 H12 Z" fill="#fff"/>)s"
             R"s(<path d="M52 32 H18 L9 39 L18 46 H52 Z" fill="#fff"/>)s"},
    {"cacadores",
     R"s(<path d="M24 6 L24 58" stroke="#c9d1c9" stroke-width="2"/>)s"
     R"s(<path d="M24 6 C46 18 46 46 24 58" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round"/>)s"
     R"s(<path d="M9 32 H50" stroke="#fff" stroke-width="3"/>)s"
     R"s(<path d="M59 32 L47 25 V39 Z" fill="#fff"/>)s"
     R"s(<path d="M14 32 L8 26 M14 32 L8 38" stroke="#fff" stroke-width="3" stroke-linecap="round"/>)s"},
    {"portal", R"s(<path d="M32 5 L48 26 H40 L53 45 H11 L24 26 H16 Z" fill="#fff"/>)s"
               R"s(<rect x="28" y="45" width="8" height="13" fill="#c9d1c9"/>)s"},
    {"saida",
     R"s(<path d="M10 7 H36 V57 H10 Z" fill="none" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>)s"
     R"s(<path d="M22 32 H48" stroke="#fff" stroke-width="6" stroke-linecap="round"/>)s"
     R"s(<path d="M60 32 L46 21 V43 Z" fill="#fff"/>)s"},
    {"marco", R"s(<path d="M32 5 L55 32 L32 59 L9 32 Z" fill="#fff"/>)s"
              R"s(<path d="M9 32 H55 M32 5 V59" stroke="#c9d1c9" stroke-width="2"/>)s"},
    {"trilha",
     R"s(<path d="M10 56 C30 52 12 34 32 30 C52 26 34 12 54 8" fill="none" stroke="#fff" stroke-width="6")s"
     R"s( stroke-linecap="round" stroke-dasharray="7 7"/>)s"},
    {"lugar", R"s(<circle cx="32" cy="32" r="11" fill="#fff"/>)s"},
}};

namespace {

using motor::Imagem;
using motor::Retangulo;
using motor::Vetor2;

// The atlas texture and the rectangle of each icon inside it, keyed by the text that `chave`
// builds. Both come from the same `montar` run, so they must be replaced together or the
// rectangles stop matching the pixels.
struct Estado {
    std::shared_ptr<const motor::Textura> textura;
    std::map<std::string, Retangulo, std::less<>> regioes;
};

// Builds the atlas on first use and keeps it in a function static, so whichever of `textura` and
// `regiao` is called first pays the cost and both then read the same state. The texture pointer
// doubles as the "already built" mark.
Estado& montado() {
    static Estado e;
    if (!e.textura) {
        // Each document is square, so the one side length serves as both width and height, which
        // gives the exact LADO x LADO size that `montar` insists on.
        Icones::Montagem m = Icones::montar(
            [](std::string_view svg, int lado) { return motor::rasterizar_svg(svg, lado, lado); });
        auto t = motor::Textura::de_imagem(std::move(m.imagem), false);
        // Células vizinhas não podem vazar umas nas outras.
        t->repetir = false;
        e.textura = std::move(t);
        e.regioes = std::move(m.regioes);
    }
    return e;
}

// Finds a colour pair by name and returns a reference into CORES, not a copy. The name must exist
// there, because the search result is dereferenced directly; adding a special case to `cores`
// therefore means adding its entry to CORES too.
const Icones::ParCores& par(std::string_view nome) {
    return *std::find_if(Icones::CORES.begin(), Icones::CORES.end(),
                         [&](const Icones::ParCores& p) { return p.nome == nome; });
}

// Adds the "#" in front of the digits so that the result can go straight into a fill or stroke
// attribute.
std::string hex(const motor::Cor& c) {
    return "#" + c.para_hex(false);
}

}  // namespace

// Linear search by exact name. An unknown or empty type gives an empty view, and `tem` relies on
// that as its "not found" answer, so an entry of DESENHOS must never have an empty drawing.
std::string_view Icones::desenho(std::string_view tipo) {
    for (const Desenho& d : DESENHOS)
        if (d.tipo == tipo) return d.svg;
    return {};
}

bool Icones::tem(std::string_view tipo) {
    return !desenho(tipo).empty();
}

// The "em breve" state is tested first and wins over the type: a "marco" that is not open yet gets
// the EM_BREVE pair, not its own. Otherwise "marco" and "portal" use the pair that carries their
// name, and the rest share ABERTO.
const Icones::ParCores& Icones::cores(std::string_view tipo, bool em_breve) {
    if (em_breve) return par(EM_BREVE);
    if (tipo == "marco" || tipo == "portal") return par(tipo);
    return par(ABERTO);
}

// The suffix tells only the state, not the colours used: an open "portal" is still keyed with
// ABERTO although `cores` gives it its own pair. `montar` writes with this key and `regiao` reads
// with it, so the format may change only here.
std::string Icones::chave(std::string_view tipo, bool em_breve) {
    return std::string(tipo) + ":" + std::string(em_breve ? EM_BREVE : ABERTO);
}

// Top left pixel of cell n, counted from 0, filling each row from left to right. The integer
// division picks the row: cell COLUNAS - 1 ends the first row and cell COLUNAS starts the second,
// at (0, LADO).
Vetor2 Icones::canto_celula(int n) {
    return Vetor2(float((n % COLUNAS) * LADO), float((n / COLUNAS) * LADO));
}

// Builds the complete SVG of one icon: a ringed disc with the drawing on top. The type only
// selects the drawing and the colours, its own text never enters the markup; an unknown one is
// swapped for RESERVA before the colours are chosen, so both match.
std::string Icones::documento(std::string_view tipo, bool em_breve) {
    const std::string_view tipo_real = tem(tipo) ? tipo : RESERVA;
    const ParCores& c = cores(tipo_real, em_breve);
    std::string s = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)";
    // The stroke is centred on the edge of the circle, so the ring reaches 29 + 2 = 31 units from
    // the centre at 32 and leaves 1 unit free inside the 64 box.
    s += R"(<circle cx="32" cy="32" r="29" fill=")" + hex(c.disco) + R"(" stroke=")" + hex(c.aro) +
         R"(" stroke-width="4"/>)";
    // Escala 0,6 e depois deslocamento (13, 13): os 64 de desenho ficam entre 13 e 51,4.
    s += R"s(<g transform="translate(13 13) scale(0.6)" opacity=")s";
    // The opacity sits on the group, so overlapping shapes of a drawing fade as one and the disc
    // and ring stay solid.
    s += em_breve ? "0.55" : "1";
    s += R"(">)";
    s += desenho(tipo_real);
    s += "</g></svg>";
    return s;
}

// Draws each type twice, open and then "em breve", into consecutive cells: drawing i takes cells
// 2i and 2i + 1, so "banco", at index 1, gets 2 and 3. The 21 drawings need 42 cells, which
// LARGURA x ALTURA must hold.
Icones::Montagem Icones::montar(const Rasterizador& rasterizar) {
    Montagem m;
    m.imagem = Imagem(LARGURA, ALTURA);
    int celula = 0;
    for (const Desenho& d : DESENHOS) {
        for (const bool em_breve : {false, true}) {
            // The number advances before the checks below, so an icon that fails leaves its cell
            // blank and the following ones keep their places.
            const int n = celula++;
            // A null rasterizer counts as a failure of every icon: the result is then a blank
            // image with no regions, plus one warning per cell.
            std::optional<Imagem> img =
                rasterizar ? rasterizar(documento(d.tipo, em_breve), LADO) : std::nullopt;
            // The size must match exactly, because the copy below takes a full LADO x LADO square
            // from the image.
            if (!img || img->largura() != LADO || img->altura() != LADO) {
                motor::avisar("Ícone do mapa inválido: " + std::string(d.tipo));
                continue;
            }
            const Vetor2 canto = canto_celula(n);
            m.imagem.copiar_retangulo(*img, 0, 0, LADO, LADO, int(canto.x), int(canto.y));
            // Registered only after the copy, so a key in the map always points to a cell that was
            // drawn.
            m.regioes.emplace(chave(d.tipo, em_breve), Retangulo(canto, Vetor2(float(LADO), float(LADO))));
        }
    }
    return m;
}

std::shared_ptr<const motor::Textura> Icones::textura() {
    return montado().textura;
}

// Rectangle of the icon in atlas pixels. An unknown type falls back to RESERVA, as in `documento`,
// but a known type whose drawing failed in `montar` does not: its key is absent and the caller
// gets a default `Retangulo`.
Retangulo Icones::regiao(std::string_view tipo, bool em_breve) {
    const Estado& e = montado();
    const auto it = e.regioes.find(chave(tem(tipo) ? tipo : RESERVA, em_breve));
    return it == e.regioes.end() ? Retangulo() : it->second;
}

}  // namespace ididu
