// Moldagem com reserva por ponto de código, medidas e quebra de linhas.
//
// O texto é cortado em trechos de pontos de código consecutivos servidos pela mesma face; cada trecho
// é moldado pelo HarfBuzz com o texto inteiro como contexto, e os clusters (índices de ponto de
// código) voltam como bytes do texto original.
#include "motor/texto/fonte.hpp"

#include "motor/texto/face_interna.hpp"
#include "motor/texto/utf8_interno.hpp"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace motor {

using texto_interno::decodificar_utf8;
using texto_interno::PontoCodigo;

struct Fonte::Cache {
    static constexpr size_t ENTRADAS_MAXIMAS = 4096;
    uint64_t geracao = 0;
    std::unordered_map<std::string, float> larguras;
};

namespace {

bool controle(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Marcas combinantes, juntores e seletores de variação seguem a face do ponto anterior, para não
// separar um acento da sua letra base.
bool segue_anterior(char32_t c) {
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF))
        return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

// Assinatura das gerações da cadeia inteira: a reserva de uma reserva também muda as medidas. Sem
// alocar (largura_texto é chamada muitas vezes por quadro); cadeias acima de 32 faces não existem
// na prática e o resto delas fica fora da assinatura.
void assinar_cadeia(const Face* f, uint64_t& h, const Face** vistas, size_t& n) {
    if (!f || n >= 32) return;
    for (size_t i = 0; i < n; ++i)
        if (vistas[i] == f) return;
    vistas[n++] = f;
    h = (h ^ reinterpret_cast<uintptr_t>(f)) * 1099511628211ull;
    h = (h ^ f->geracao()) * 1099511628211ull;
    for (const auto& r : f->reservas()) assinar_cadeia(r.get(), h, vistas, n);
}

uint64_t geracao_cadeia(const Face* f) {
    const Face* vistas[32];
    size_t n = 0;
    uint64_t h = 1469598103934665603ull;
    assinar_cadeia(f, h, vistas, n);
    return h;
}

}  // namespace

Fonte::Fonte(std::shared_ptr<Face> face, int peso)
    : _face(std::move(face)), _peso(peso), _cache(std::make_shared<Cache>()) {}

std::vector<std::shared_ptr<Face>> Fonte::cadeia() const {
    std::vector<std::shared_ptr<Face>> saida;
    if (!_face) return saida;
    // Em profundidade, sem repetir (e sem laço se duas faces se tiverem como reserva).
    std::vector<std::shared_ptr<Face>> pilha{_face};
    while (!pilha.empty()) {
        auto f = pilha.back();
        pilha.pop_back();
        if (std::find(saida.begin(), saida.end(), f) != saida.end()) continue;
        saida.push_back(f);
        const auto& r = f->reservas();
        for (auto it = r.rbegin(); it != r.rend(); ++it) pilha.push_back(*it);
    }
    return saida;
}

std::vector<GlifoPosicionado> Fonte::moldar(std::string_view texto, float tamanho) const {
    std::vector<GlifoPosicionado> saida;
    if (!_face || texto.empty() || !(tamanho > 0)) return saida;
    const auto cadeia_faces = cadeia();
    const std::vector<PontoCodigo> pontos = decodificar_utf8(texto);
    const size_t n = pontos.size();

    std::vector<hb_codepoint_t> cps(n);
    std::vector<int> face_de(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = controle(pontos[i].valor) ? U' ' : pontos[i].valor;
        cps[i] = c;
        if (i > 0 && segue_anterior(c)) {
            face_de[i] = face_de[i - 1];
            continue;
        }
        // A primeira face que tem o glifo; nenhuma: a principal, que dá o .notdef.
        for (size_t f = 0; f < cadeia_faces.size(); ++f)
            if (cadeia_faces[f]->tem_glifo(c)) {
                face_de[i] = static_cast<int>(f);
                break;
            }
    }

    hb_buffer_t* buf = hb_buffer_create();
    for (size_t ini = 0; ini < n;) {
        size_t fim = ini + 1;
        while (fim < n && face_de[fim] == face_de[ini]) ++fim;
        const int indice = face_de[ini];
        Face& face = *cadeia_faces[indice];
        Face::Interno& in = face.interno();

        hb_buffer_clear_contents(buf);
        hb_buffer_add_codepoints(buf, cps.data(), static_cast<int>(n), static_cast<unsigned>(ini),
                                 static_cast<int>(fim - ini));
        hb_buffer_set_language(buf, hb_language_from_string("pt", -1));
        hb_buffer_guess_segment_properties(buf);
        hb_shape(in.fonte_hb(face.peso_efetivo(_peso)), buf, nullptr, 0);

        unsigned total = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &total);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &total);
        const float escala = tamanho / static_cast<float>(face.unidades_por_em());
        for (unsigned g = 0; g < total; ++g) {
            GlifoPosicionado gp;
            gp.face = indice;
            gp.glifo = info[g].codepoint;
            gp.avanco_x = pos[g].x_advance * escala;
            gp.avanco_y = -pos[g].y_advance * escala;
            gp.desloc_x = pos[g].x_offset * escala;
            gp.desloc_y = -pos[g].y_offset * escala;
            gp.cluster =
                info[g].cluster < n ? pontos[info[g].cluster].byte : static_cast<uint32_t>(texto.size());
            saida.push_back(gp);
        }
        ini = fim;
    }
    hb_buffer_destroy(buf);
    return saida;
}

float Fonte::largura_texto(std::string_view texto, float tamanho) const {
    if (!_face || texto.empty() || !(tamanho > 0)) return 0;
    const uint64_t geracao = geracao_cadeia(_face.get());
    if (_cache->geracao != geracao) {
        _cache->larguras.clear();
        _cache->geracao = geracao;
    }
    std::string chave(sizeof(float), '\0');
    std::memcpy(chave.data(), &tamanho, sizeof(float));
    chave.append(texto);
    if (auto it = _cache->larguras.find(chave); it != _cache->larguras.end()) return it->second;

    float soma = 0;
    for (const auto& g : moldar(texto, tamanho)) soma += g.avanco_x;
    if (_cache->larguras.size() >= Cache::ENTRADAS_MAXIMAS) _cache->larguras.clear();
    _cache->larguras.emplace(std::move(chave), soma);
    return soma;
}

namespace {

hb_font_extents_t extensoes(const Face& face, int peso) {
    hb_font_extents_t e{};
    hb_font_get_h_extents(face.interno().fonte_hb(face.peso_efetivo(peso)), &e);
    return e;
}

}  // namespace

float Fonte::ascendente(float tamanho) const {
    if (!_face) return 0;
    return extensoes(*_face, _peso).ascender * tamanho / static_cast<float>(_face->unidades_por_em());
}

float Fonte::descendente(float tamanho) const {
    if (!_face) return 0;
    return -extensoes(*_face, _peso).descender * tamanho / static_cast<float>(_face->unidades_por_em());
}

float Fonte::altura_linha(float tamanho) const {
    if (!_face) return 0;
    const hb_font_extents_t e = extensoes(*_face, _peso);
    return (e.ascender - e.descender + e.line_gap) * tamanho / static_cast<float>(_face->unidades_por_em());
}

namespace {

// Um parágrafo moldado: avanço acumulado até cada byte, e em quais bytes começa um cluster (onde se
// pode cortar uma palavra longa).
struct Medida {
    std::vector<float> ate;    // ate[b] = avanço dos clusters que começam antes do byte b
    std::vector<bool> inicio;  // inicio[b]: um cluster começa em b
};

Medida medir(const Fonte& fonte, std::string_view paragrafo, float tamanho) {
    Medida m;
    const size_t n = paragrafo.size();
    std::vector<float> avanco(n + 1, 0.0f);
    m.inicio.assign(n + 1, false);
    m.inicio[n] = true;
    for (const auto& g : fonte.moldar(paragrafo, tamanho)) {
        const size_t c = std::min<size_t>(g.cluster, n);
        avanco[c] += g.avanco_x;
        m.inicio[c] = true;
    }
    m.ate.assign(n + 1, 0.0f);
    float soma = 0;
    for (size_t b = 0; b < n; ++b) {
        m.ate[b] = soma;
        soma += avanco[b];
    }
    m.ate[n] = soma;
    return m;
}

void quebrar_paragrafo(const Fonte& fonte, std::string_view texto, size_t base, size_t fim_paragrafo,
                       float tamanho, float largura_maxima, std::vector<LinhaTexto>& linhas) {
    const std::string_view par = texto.substr(base, fim_paragrafo - base);
    auto emitir = [&](size_t ini, size_t fim, float largura) {
        LinhaTexto l;
        l.inicio = base + ini;
        l.fim = base + fim;
        l.largura = largura;
        l.texto = std::string(par.substr(ini, fim - ini));
        linhas.push_back(std::move(l));
    };
    if (par.empty()) {
        emitir(0, 0, 0);
        return;
    }
    const Medida m = medir(fonte, par, tamanho);
    auto largura = [&](size_t a, size_t b) { return m.ate[b] - m.ate[a]; };
    if (largura_maxima <= 0) {
        emitir(0, par.size(), largura(0, par.size()));
        return;
    }

    const size_t n = par.size();
    // Espaços no começo do parágrafo ficam na primeira linha (recuo); os de uma quebra somem.
    size_t inicio_linha = 0;
    size_t fim_linha = 0;  // fim da última palavra posta na linha
    bool tem_palavra = false;
    for (size_t i = 0; i < n;) {
        size_t a = i;
        while (a < n && par[a] == ' ') ++a;
        if (a >= n) break;
        size_t b = a;
        while (b < n && par[b] != ' ') ++b;
        i = b;

        if (tem_palavra && largura(inicio_linha, b) > largura_maxima) {
            emitir(inicio_linha, fim_linha, largura(inicio_linha, fim_linha));
            inicio_linha = a;
            tem_palavra = false;
        }
        // Palavra que sozinha não cabe: corta no último cluster que cabe, com pelo menos um cluster
        // da palavra por linha.
        while (!tem_palavra && largura(inicio_linha, b) > largura_maxima) {
            size_t minimo = std::max(inicio_linha, a) + 1;
            while (minimo < b && !m.inicio[minimo]) ++minimo;
            size_t corte = minimo;
            for (size_t c = minimo + 1; c < b; ++c) {
                if (!m.inicio[c]) continue;
                if (largura(inicio_linha, c) > largura_maxima) break;
                corte = c;
            }
            if (corte >= b) break;  // um só cluster mais largo que a linha: fica assim
            emitir(inicio_linha, corte, largura(inicio_linha, corte));
            inicio_linha = corte;
        }
        fim_linha = b;
        tem_palavra = true;
    }
    if (tem_palavra)
        emitir(inicio_linha, fim_linha, largura(inicio_linha, fim_linha));
    else
        emitir(0, n, largura(0, n));  // só espaços
}

}  // namespace

std::vector<LinhaTexto> Fonte::quebrar_linhas(std::string_view texto, float tamanho,
                                              float largura_maxima) const {
    std::vector<LinhaTexto> linhas;
    size_t ini = 0;
    while (true) {
        size_t fim = texto.find('\n', ini);
        const bool ultima = fim == std::string_view::npos;
        if (ultima) fim = texto.size();
        // "\r\n": o '\r' não entra na linha.
        const size_t fim_util = fim > ini && texto[fim - 1] == '\r' ? fim - 1 : fim;
        std::vector<LinhaTexto> do_paragrafo;
        quebrar_paragrafo(*this, texto, ini, fim_util, tamanho, largura_maxima, do_paragrafo);
        for (auto& l : do_paragrafo) linhas.push_back(std::move(l));
        if (ultima) break;
        ini = fim + 1;
    }
    return linhas;
}

}  // namespace motor
