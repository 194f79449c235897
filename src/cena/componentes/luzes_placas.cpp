// Luzes, chamas, braseiros e placas do kit. As medidas das placas saem da fonte a 128 pixels (96 na do
// atendente); sem o arquivo da fonte tudo mede zero e a placa fica só com as margens.
#include "src/cena/componentes/luzes_placas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "motor/dados/utf8.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/texto/face.hpp"

namespace ididu {

using motor::Cor;
using motor::Vetor3;

namespace {

// Keeps six significant digits and drops trailing zeros, so 3.0 becomes "3". Values that differ
// only beyond that give the same text.
std::string real_texto(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6g", double(v));
    return b;
}

motor::No3D* no_placa(motor::No3D& pai, const Vetor3& pos, float rot_y) {
    auto* no = pai.criar_filho<motor::No3D>("Placa");
    no->definir_posicao_rotacao(pos, Vetor3(0, rot_y, 0));
    no->definir_meta("placa", true);
    return no;
}

// Measures in pixels at the given size; callers scale by em / pixels to get world units. An empty
// list gives 0.
float linha_mais_larga(const motor::Fonte& f, const std::vector<std::string>& linhas, float pixels) {
    float l = 0;
    for (const auto& s : linhas) l = std::max(l, f.largura_texto(s, pixels));
    return l;
}

std::string juntar(const std::vector<std::string>& linhas) {
    std::string t;
    for (size_t i = 0; i < linhas.size(); ++i) t += (i ? "\n" : "") + linhas[i];
    return t;
}

// Letras das duas placas: presas na tábua, uma face, com profundidade, no mundo, sem luz, com pré-passe.
motor::Texto3D* letreiro(Construtor& k, motor::No3D& placa_, const char* nome, std::string texto,
                         float pixels, float em, float contorno, const Cor& cor, const Cor& cor_contorno,
                         const Vetor3& pos) {
    // The atlas is created by the first sign and shared by the following ones from the same
    // builder, so its settings are applied only once.
    if (!k.atlas_placas) {
        k.atlas_placas = std::make_shared<motor::AtlasTexto3D>();
        k.atlas_placas->mipmaps = true;
        k.atlas_placas->anisotropia = 8.0f;
    }
    auto* t = placa_.criar_filho<motor::Texto3D>(nome);
    t->definir_posicao(pos);
    t->texto = std::move(texto);
    t->fonte = fonte_placa(k);
    t->tamanho_fonte = pixels;
    // Makes the world size depend on em alone: an em of 0.32 at 128 pixels gives 0.0025 per pixel.
    // Raising the pixel count sharpens the letters without enlarging them.
    t->tamanho_pixel = em / pixels;
    t->tamanho_fixo = false;
    t->contorno = contorno;
    t->cor = cor;
    t->cor_contorno = cor_contorno;
    t->alinhamento = motor::AlinhamentoH::CENTRO;
    t->alinhamento_vertical = motor::AlinhamentoV::CENTRO;
    t->billboard = motor::Billboard::DESLIGADO;
    t->duas_faces = false;
    t->sem_teste_profundidade = false;
    t->sombreado = false;
    t->transparencia = motor::Transparencia::PRE_PASSE_PROFUNDIDADE;
    t->atlas = k.atlas_placas;
    return t;
}

}  // namespace

// Joins colour and energy into the key of the flame material cache, so changing either one leads
// to a different material.
std::string chave_chama(const Cor& cor, float energia) {
    return cor.para_hex(true) + "|" + real_texto(energia);
}

namespace {

// Loads on first use and keeps the result in the caller's optional. A failure is stored too, as an
// empty font, so the warning appears once and the file is not tried again. The returned reference
// is valid only while that optional keeps its value.
const motor::Fonte& carregar_fonte(const std::string& caminho, std::optional<motor::Fonte>& fonte) {
    if (!fonte) {
        std::string erro;
        auto face = motor::Face::carregar(caminho, &erro);
        if (face) {
            fonte = motor::Fonte(std::move(face), PESO_PLACA);
        } else {
            motor::avisar("Fonte ausente: " + caminho);
            fonte = motor::Fonte();
        }
    }
    return *fonte;
}

}  // namespace

const motor::Fonte& fonte_placa(Construtor& k) {
    return carregar_fonte(k.caminho_fonte, k.fonte);
}

const motor::Fonte& fonte_placa(RecursosLuzesPlacas& r) {
    return carregar_fonte(r.caminho_fonte, r.fonte);
}

// Cuts at the space closest to the middle and drops that space. Without a space it returns the
// whole text as a single element, so callers must check the size. "CASA DO RIO" has 11 characters
// and spaces at 4 and 7, both 1.5 from the middle; the first wins and gives "CASA" and "DO RIO".
std::vector<std::string> dividir_em_duas(std::string_view texto) {
    // Começo em bytes de cada caractere, para contar posições em caracteres.
    std::vector<size_t> inicio;
    for (size_t p = 0; p < texto.size();) {
        inicio.push_back(p);
        // Advancing at least one byte guarantees that the loop ends even if the decoder reports a
        // size of zero.
        p += std::max<size_t>(1, motor::decodificar_utf8(texto, p).tamanho);
    }
    const double meio = double(inicio.size()) / 2.0;
    size_t melhor = 0;
    double distancia = -1;
    for (size_t i = 0; i < inicio.size(); ++i) {
        if (texto[inicio[i]] != ' ') continue;
        const double d = std::abs(double(i) - meio);
        if (distancia < 0 || d < distancia) {
            distancia = d;
            melhor = i;
        }
    }
    if (distancia < 0) return {std::string(texto)};
    // Converts the character index back to a byte offset. Skipping one byte is enough because a
    // space takes a single byte in UTF-8.
    const size_t b = inicio[melhor];
    return {std::string(texto.substr(0, b)), std::string(texto.substr(b + 1))};
}

motor::LuzOmni* luz(Construtor& k, motor::No& pai, const Vetor3& pos, const Cor& cor, float energia,
                    float alcance, bool tremula) {
    auto* l = pai.criar_filho<motor::LuzOmni>("Luz");
    l->definir_posicao(pos);
    l->cor = cor;
    l->energia = energia;
    l->alcance = alcance;
    l->atenuacao = ATENUACAO_LUZ;
    l->sombra = false;
    // Only flickering lights are registered, together with their starting energy, so the original
    // value survives later changes to the light.
    if (tremula) k.luzes_tremulas.push_back(Construtor::LuzTremula{motor::Fraco<motor::Luz3D>(l), energia});
    return l;
}

// Flames with the same colour and energy share one material. Changing a parameter on the returned
// object therefore affects all of them.
std::shared_ptr<motor::MaterialShader> material_chama(Construtor& k, const Cor& cor, float energia) {
    const std::string chave = chave_chama(cor, energia);
    auto it = k.materiais_chama.find(chave);
    if (it != k.materiais_chama.end()) return it->second;
    auto m = motor::MaterialShader::criar(std::string(SHADER_CHAMA));
    m->definir_nome("chama");
    m->definir_parametro("cor", cor);
    m->definir_parametro("energia", energia);
    k.materiais_chama.emplace(chave, m);
    return m;
}

motor::No3D* chama(Construtor& k, motor::No& pai, const Vetor3& pos, float tamanho) {
    auto* no = pai.criar_filho<motor::No3D>("Chama");
    no->definir_posicao(pos);
    // In marker mode no geometry is made: the node only carries a numbered name and its size. The
    // name is taken before the node is added to the list, so numbering starts at 1.
    if (k.chama_marcador) {
        no->definir_nome("Chama" + std::to_string(k.marcadores_chama.size() + 1));
        no->definir_meta("tamanho", tamanho);
        k.marcadores_chama.emplace_back(no);
        return no;
    }
    const float t = tamanho;
    // Two nested cones, the inner one smaller and with higher energy. Each is raised by half its
    // height, so both stand on the node's origin, which is the base of the flame.
    k.cilindro(*no, 0.0f, 0.32f * t, 0.9f * t, 7, Vetor3(0, 0.45f * t, 0),
               material_chama(k, Cor::hex("ff8a2a"), 3.0f));
    k.cilindro(*no, 0.0f, 0.18f * t, 0.6f * t, 7, Vetor3(0, 0.3f * t, 0),
               material_chama(k, Cor::hex("ffe08a"), 4.0f));
    k.chamas.emplace_back(no);
    return no;
}

// pos is the base of the brazier. The flame starts at the rim, 0.9 of the size up, and is itself
// scaled by 0.8, so a brazier of size 1 reaches 1.62 in total.
void braseiro(Construtor& k, motor::No& pai, const Vetor3& pos, float tamanho, bool colisao) {
    const float t = tamanho;
    k.cilindro(pai, 0.55f * t, 0.42f * t, 0.9f * t, 8, pos + Vetor3(0, 0.45f * t, 0), k.m("bronze"));
    k.cilindro(pai, 0.3f * t, 0.45f * t, 0.25f * t, 8, pos + Vetor3(0, 0.12f * t, 0), k.m("pedra_clara"));
    chama(k, pai, pos + Vetor3(0, 0.9f * t, 0), 0.8f * t);
    if (colisao) k.colisor_cilindro(pai, 0.6f * t, 1.0f * t, pos + Vetor3(0, 0.5f * t, 0), true);
}

// The order matters: choose the letter size, try one line, split if it is too wide, cap the width,
// shrink the letters, and only then work out the height. The board's front face lies at local z =
// 0, with the letters just in front of it.
motor::No3D* placa(Construtor& k, motor::No3D& pai, std::string_view texto, const Vetor3& pos,
                   float largura_max, std::string_view estilo, float altura, float rot_y) {
    auto* no = no_placa(pai, pos, rot_y);
    const motor::Fonte& f = fonte_placa(k);
    const float px = float(PIXELS_PLACA);

    std::vector<std::string> linhas{std::string(texto)};
    float em = std::max(altura * 0.5f, LETRA_PLACA_EM);
    // Fixed from the initial letter size and not recalculated when the letters shrink later.
    const float margem = em * 1.1f;
    if (linha_mais_larga(f, linhas, px) * em / px + 2 * margem > largura_max) {
        auto duas = dividir_em_duas(texto);
        if (duas.size() == 2) linhas = std::move(duas);
    }
    const float larga_px = linha_mais_larga(f, linhas, px);
    float largura = larga_px * em / px + 2 * margem;
    if (largura > largura_max) {
        // With em = 0.4 the margins take 0.88. A 640 pixel line at 128 pixels needs 2.88, so a
        // limit of 2 brings em down to 1.12 * 128 / 640 = 0.224, unless the minimum is larger.
        largura = largura_max;
        // Só encolhe quando há letra para encolher; sem texto ou sem largura medida a placa fica com as
        // margens. Largura menor que as margens daria letra negativa: fica no mínimo legível.
        if (!texto.empty() && larga_px > 0)
            em = std::max(LETRA_PLACA_MINIMA, (largura_max - 2 * margem) * px / larga_px);
    }
    // Uses the final em and line count, and never goes below the requested height. Two lines at an
    // em of 0.4 need about 1.3.
    const float alt = std::max(altura, em * (1.0f + 1.12f * float(linhas.size())));

    // Any style other than "madeira" gets the carved board with the gold border.
    const bool madeira = estilo == "madeira";
    auto tabua = k.m(madeira ? "madeira_escura" : "entalhe");
    auto borda = k.m(madeira ? "madeira" : "ouro_velho");
    k.caixa(*no, Vetor3(largura, alt, 0.12f), Vetor3(0, 0, -0.06f), tabua);
    for (float s : {-1.0f, 1.0f}) {
        k.caixa(*no, Vetor3(largura + 0.12f, 0.1f, 0.18f), Vetor3(0, s * (alt / 2 + 0.02f), -0.04f), borda);
        k.caixa(*no, Vetor3(0.1f, alt + 0.12f, 0.18f), Vetor3(s * (largura / 2 + 0.02f), 0, -0.04f), borda);
        if (madeira)
            k.caixa(*no, Vetor3(0.09f, 0.09f, 0.06f), Vetor3(s * (largura / 2 - 0.22f), 0, 0.02f),
                    k.m("bronze"));
    }

    auto* t =
        letreiro(k, *no, "Nome", juntar(linhas), px, em, CONTORNO_PLACA,
                 madeira ? Cor::hex("ffe08f") : Cor::hex("ffdd8a"),
                 madeira ? Cor(0.03f, 0.02f, 0.01f, 1) : Cor(0.12f, 0.08f, 0.03f, 1), Vetor3(0, 0, 0.012f));
    // Measured in pixels, like the font size, so it scales with px; the negative value brings the
    // two lines closer together.
    t->espacamento_linha = -0.12f * px;

    // Stores the final size, after splitting and shrinking, which can differ from the size
    // requested.
    no->definir_meta("largura", largura);
    no->definir_meta("altura", alt);
    k.medidas.push_back(motor::Valor{{"tipo", "placa"},
                                     {"texto", std::string(texto)},
                                     {"em", em},
                                     {"linhas", int(linhas.size())},
                                     {"contorno", int(CONTORNO_PLACA)}});
    return no;
}

// Unlike placa, the letter size is fixed and there is no maximum width: the board grows with the
// longest line and the text is not split. An empty papel leaves only the name.
motor::No3D* placa_atendente(Construtor& k, motor::No3D& pai, std::string_view nome, std::string_view papel,
                             const Vetor3& pos, float rot_y) {
    auto* no = no_placa(pai, pos, rot_y);
    const motor::Fonte& f = fonte_placa(k);
    const float px = float(PIXELS_ATENDENTE);

    std::vector<std::string> linhas{std::string(nome)};
    if (!papel.empty()) linhas.emplace_back(papel);
    const float largura = linha_mais_larga(f, linhas, px) * EM_ATENDENTE / px + 0.3f;
    // One line gives 1.75 times the letter size in height, and two give 2.9 times.
    const float alt = EM_ATENDENTE * (0.6f + 1.15f * float(linhas.size()));

    k.caixa(*no, Vetor3(largura, alt, 0.06f), Vetor3(0, 0, -0.03f), k.m("madeira_escura"));
    for (float s : {1.0f, -1.0f})
        k.caixa(*no, Vetor3(largura + 0.06f, 0.05f, 0.08f), Vetor3(0, s * alt / 2, -0.02f), k.m("bronze"));

    const std::string texto = juntar(linhas);
    // The board's front face is at z = 0, so this small offset keeps the letters from fighting
    // with it for depth.
    letreiro(k, *no, "Atendente", texto, px, EM_ATENDENTE, CONTORNO_ATENDENTE, Cor::hex("ffe8b0"),
             Cor(0.03f, 0.02f, 0.01f, 1), Vetor3(0, 0, 0.008f));

    no->definir_meta("largura", largura);
    no->definir_meta("altura", alt);
    k.medidas.push_back(motor::Valor{{"tipo", "placa_atendente"}, {"texto", texto}});
    return no;
}

}  // namespace ididu
