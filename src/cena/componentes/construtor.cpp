// Construtor: criação com semente, texturas de ruído, materiais (lisos, de ruído no mundo, emissivos com
// cache) e as duas paletas. A ordem das texturas nas paletas fixa os sorteios do gerador: a padrão tira
// 12, a da cidade 31, antes de qualquer construtor.
#include "src/cena/componentes/construtor.hpp"

#include <cstdio>
#include <cstring>
#include <map>

#include "motor/imagem/ruido.hpp"
#include "motor/nucleo/registro.hpp"

namespace ididu {

using motor::Cor;
using motor::MaterialPadrao;
using motor::Vetor3;

namespace {

Cor hex(std::string_view h) {
    return Cor::hex(h);
}

// Six significant digits, so 1.1f becomes "1.1". Floats that agree to six digits give the same
// text and so fall on the same emissive key.
std::string real_texto(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6g", double(v));
    return b;
}

// Keys made from the bit pattern compare as integers, which keeps the map's ordering valid even
// for NaN. The price is that 0.0 and -0.0 count as different values.
uint32_t bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

}  // namespace

// Shared by every kit in the process. The key must hold everything that shapes the image: a new
// noise parameter left out of it would make two different images share one entry. Swapping cor_a
// and cor_b also gives a separate entry.
std::shared_ptr<motor::Textura> Construtor::textura_ruido_em_cache(const motor::Ruido& ruido, int tamanho,
                                                                   const Cor& cor_a, const Cor& cor_b) {
    // A mesma semente e as mesmas cores dão a mesma imagem: toda cidade montada de novo (a entrada, a cena
    // da cidade, o mapa, os testes) reaproveita as do processo em vez de sortear o ruído outra vez.
    using Chave = std::tuple<uint32_t, uint32_t, int, int, int, std::array<uint32_t, 8>>;
    static std::map<Chave, std::shared_ptr<motor::Textura>> cache;
    const Chave chave{ruido.semente(),
                      bits(ruido.frequencia()),
                      ruido.oitavas(),
                      int(ruido.tipo()),
                      tamanho,
                      {bits(cor_a.r), bits(cor_a.g), bits(cor_a.b), bits(cor_a.a), bits(cor_b.r),
                       bits(cor_b.g), bits(cor_b.b), bits(cor_b.a)}};
    // The first request inserts an empty pointer, and the next line fills it through the
    // reference. Should making the image throw, the entry stays empty and the next request tries
    // again.
    auto& t = cache[chave];
    if (!t) t = motor::Textura::de_imagem(motor::imagem_ruido(ruido, tamanho, tamanho, cor_a, cor_b, true));
    return t;
}

// Widening through a signed type makes negative seeds well defined: 7039 stays 7039, and -1
// becomes the value with all 64 bits set.
Construtor::Construtor(int semente) : rng(static_cast<uint64_t>(static_cast<int64_t>(semente))) {}

Construtor::~Construtor() = default;

std::shared_ptr<motor::Textura> Construtor::textura_ruido(const Cor& cor_a, const Cor& cor_b,
                                                          float frequencia, bool celular, int tamanho) {
    // The draw comes before the cache is consulted, so a cache hit uses up the generator exactly
    // as a miss does. Drawing only on a miss would make a second city with the same seed differ
    // from the first.
    const uint32_t semente = rng.proximo();
    const motor::Ruido ruido = celular ? motor::Ruido(semente, frequencia, 1, motor::TipoRuido::CELULAR)
                                       : motor::Ruido(semente, frequencia, 4, motor::TipoRuido::SIMPLEX);
    return textura_ruido_em_cache(ruido, tamanho, cor_a, cor_b);
}

std::shared_ptr<motor::Material> Construtor::m(std::string_view nome) {
    // An entry that exists but holds an empty pointer, as a stray mat[nome] leaves behind, counts
    // as missing too.
    if (auto it = mat.find(std::string(nome)); it != mat.end() && it->second) return it->second;
    motor::avisar("Material ausente na paleta: " + std::string(nome));
    // Made at the first missing name and then shared by all of them in this kit, so editing it
    // changes every piece that fell back to it. It takes no draw, so a missing name doesn't shift
    // the random sequence.
    if (!_neutro) {
        _neutro = material(Cor(0.5f, 0.5f, 0.5f), 0.9f, 0.0f);
        _neutro->definir_nome("neutro");
    }
    return _neutro;
}

// Gives a new object at each call, outside any cache, so the caller may go on editing it, as the
// palettes do with "leito" and "agua".
std::shared_ptr<MaterialPadrao> Construtor::material(const Cor& cor, float rugosidade, float metal) {
    auto m = MaterialPadrao::criar();
    m->albedo = cor;
    m->rugosidade = rugosidade;
    m->metalico = metal;
    return m;
}

std::shared_ptr<MaterialPadrao> Construtor::material_ruido(const Cor& cor_a, const Cor& cor_b,
                                                           float frequencia, const Vetor3& escala,
                                                           bool celular) {
    auto m = material(motor::BRANCO, 0.9f, 0.0f);
    m->textura_albedo = textura_ruido(cor_a, cor_b, frequencia, celular, 256);
    // Projeção no mundo: peças vizinhas e malhas fundidas continuam o mesmo desenho sem emenda.
    m->triplanar = true;
    m->triplanar_mundo = true;
    m->uv_escala = escala;
    return m;
}

// The colour enters as hex text, so colours with the same text share one material, and the first
// one made keeps its exact values. For energy 1.1, alpha 1 and no adding, the key ends in
// "|1.1|1|false".
std::string Construtor::_chave_emissivo(const Cor& cor, float energia, float alfa, bool somar) {
    return cor.para_hex(true) + "|" + real_texto(energia) + "|" + real_texto(alfa) + "|" +
           (somar ? "true" : "false");
}

std::shared_ptr<MaterialPadrao> Construtor::emissivo(const Cor& cor, float energia, float alfa,
                                                     OpcoesEmissivo opcoes) {
    const bool somar = opcoes.somar, unico = opcoes.unico;
    const std::string chave = _chave_emissivo(cor, energia, alfa, somar);
    // A unique material is neither looked up nor stored. Skipping just one of the two would let
    // later edits to it leak into shared pieces, or hand the caller a shared one.
    if (!unico) {
        auto it = _cache_emissivos.find(chave);
        if (it != _cache_emissivos.end()) return it->second;
    }
    auto m = MaterialPadrao::criar();
    m->sem_luz = true;
    m->albedo = cor.com_alfa(alfa);
    m->emissao_ligada = true;
    m->emissao = cor;
    m->energia_emissao = energia;
    // Additive materials take this path even at alpha 1, since they too must blend with what is
    // behind them. Without depth writes, a glow doesn't hide transparent things drawn after it. An
    // opaque one (alpha 1, no adding) keeps the defaults.
    if (alfa < 1.0f || somar) {
        m->transparencia = motor::Transparencia::MISTURA_ALFA;
        m->descartar_faces = motor::Faces::NENHUMA;
        m->sem_escrita_profundidade = true;
        if (somar) m->mistura = motor::Mistura::ADITIVA;
    }
    if (!unico) _cache_emissivos.emplace(chave, m);
    return m;
}

void Construtor::materiais_padrao() {
    auto por = [this](const char* nome, std::shared_ptr<motor::Material> m) {
        // Naming has to come before the move, which leaves m empty. Storing replaces any earlier
        // entry of that name, but pieces already built keep the material they were given.
        m->definir_nome(nome);
        mat[nome] = std::move(m);
    };
    auto ruido = [&](const char* nome, const char* a, const char* b, float freq, Vetor3 escala,
                     bool cel = false) { por(nome, material_ruido(hex(a), hex(b), freq, escala, cel)); };
    ruido("pedra", "2b2622", "4a4038", 0.9f, Vetor3(0.35f));
    ruido("parede", "211d1a", "3f362e", 0.55f, Vetor3(0.12f));
    ruido("laje", "3a342d", "6b6053", 1.3f, Vetor3(0.45f), true);
    ruido("pedra_clara", "6e6457", "988a76", 1.2f, Vetor3(0.4f));
    ruido("entalhe", "5a5146", "7c705f", 1.2f, Vetor3(0.4f));
    ruido("meio_fio", "7d7262", "a19580", 1.6f, Vetor3(0.6f));
    ruido("marmore", "8d8474", "b9ae98", 1.6f, Vetor3(0.5f));
    // Plain materials take no draw, so these lines can move among the noise ones without changing
    // any texture.
    por("bronze", material(hex("a57a36"), 0.35f, 0.85f));
    por("ferro", material(hex("3a3632"), 0.5f, 0.7f));
    // A veia da madeira se estica: repete a cada 5 m para cima e 1,1 m de lado.
    ruido("madeira", "4a2e1a", "6d4527", 2.0f, Vetor3(0.9f, 0.2f, 0.9f));
    ruido("madeira_escura", "2a190e", "402716", 2.0f, Vetor3(0.9f, 0.2f, 0.9f));
    por("escuro", material(hex("0c0a09"), 1.0f, 0.0f));
    ruido("telha_verde", "24472f", "3a6446", 1.8f, Vetor3(0.7f));
    ruido("reboco", "8a7b62", "a5957a", 1.1f, Vetor3(0.3f));
    ruido("folhagem", "2d5a2a", "4f8a3f", 3.0f, Vetor3(1.2f));
    // Únicos: o ciclo do dia muda o brilho das janelas; o ouro velho vira metal iluminado.
    por("janela", emissivo(hex("ffb866"), 1.1f, 1.0f, {.unico = true}));
    // The edits below rely on this being unique: on a cached emissive they would alter every piece
    // with the same colour, energy and alpha.
    auto ouro = emissivo(hex("c99a3c"), 0.45f, 1.0f, {.unico = true});
    ouro->sem_luz = false;
    ouro->metalico = 0.7f;
    ouro->rugosidade = 0.35f;
    por("ouro_velho", ouro);
}

void Construtor::materiais_cidade() {
    // Must run first, even though five of its stones are replaced right after. Its 12 draws come
    // before the city's 19, so "pedra" uses draw 1 here and draw 13 below. Skipping the replaced
    // stones would shift every later texture.
    materiais_padrao();
    auto por = [this](const char* nome, std::shared_ptr<motor::Material> m) {
        m->definir_nome(nome);
        mat[nome] = std::move(m);
    };
    auto ruido = [&](const char* nome, const char* a, const char* b, float freq, float escala,
                     bool cel = false) {
        por(nome, material_ruido(hex(a), hex(b), freq, Vetor3(escala), cel));
    };
    // As cinco primeiras trocam as pedras escuras da paleta padrão por pedras claras de cidade.
    ruido("pedra", "5a524a", "7d7266", 0.9f, 0.35f);
    ruido("parede", "4a433c", "6b6055", 0.55f, 0.12f);
    ruido("laje", "67615a", "8f887c", 1.3f, 0.45f, true);
    ruido("pedra_clara", "8d8272", "b3a58e", 1.2f, 0.4f);
    ruido("entalhe", "6f6556", "91846f", 1.2f, 0.4f);
    ruido("grama", "3d5230", "5f6f3c", 0.35f, 0.08f);
    ruido("terra", "6a5a44", "8a7757", 0.8f, 0.2f);
    ruido("areia", "b39a6c", "cdb68a", 1.4f, 0.3f);
    ruido("rocha", "4f4a44", "78706a", 0.4f, 0.05f);
    auto leito = material(hex("1f3a40"), 1.0f, 0.0f);
    leito->descartar_faces = motor::Faces::NENHUMA;
    por("leito", leito);
    auto agua = material(Cor(0.16f, 0.36f, 0.42f, 0.78f), 0.08f, 0.2f);
    agua->transparencia = motor::Transparencia::MISTURA_ALFA;
    agua->descartar_faces = motor::Faces::NENHUMA;
    // This is draw 22: 12 from the default palette, 9 from the stones and soils above, then this
    // one. Moving it changes the seeds of the textures it passes.
    agua->textura_albedo = textura_ruido(Cor(0.75f, 0.85f, 0.9f), motor::BRANCO, 2.0f, false, 256);
    agua->triplanar = true;
    agua->triplanar_mundo = true;
    agua->uv_escala = Vetor3(0.12f);
    agua->definir_meta(std::string(NAO_FUNDIR), true);
    por("agua", agua);
    ruido("lona_violeta", "4b2a6b", "6a3d8f", 2.5f, 0.6f);
    ruido("lona_vermelha", "8a2a22", "a8402f", 2.5f, 0.6f);
    ruido("lona_amarela", "b58a2a", "d4a93e", 2.5f, 0.6f);
    ruido("lona_azul", "24466f", "35608f", 2.5f, 0.6f);
    ruido("telha_vermelha", "6e2f22", "8c4230", 1.8f, 0.7f);
    ruido("telha_ardosia", "2f3438", "454b50", 1.8f, 0.7f);
    ruido("palha", "8a7340", "a88e52", 3.0f, 0.9f);
    ruido("sebe", "24461f", "3a6a2e", 3.0f, 1.2f);
    ruido("flores", "b04a6a", "e0c050", 6.0f, 2.0f, true);
    // Janela é única: mudar a energia aqui não toca em nenhum material compartilhado.
    if (auto* janela = dynamic_cast<MaterialPadrao*>(mat["janela"].get())) janela->energia_emissao = 0.25f;
}

}  // namespace ididu
