// Testes dos utilitários do núcleo: hashes, gerador aleatório, registro de console, serviços,
// registro de cenas, relógio manual e alças fracas.
#include "motor/nucleo/aleatorio.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/hash.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/nucleo/registro_cenas.hpp"
#include "motor/nucleo/relogio.hpp"
#include "motor/nucleo/servicos.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <set>
#include <string>
#include <vector>

using namespace motor;

namespace {

struct CasoTexto {
    const char* entrada;
    const char* esperado;
};

TEST(Sha256, VetoresDeTeste) {
    // The 56-byte row sits on the padding edge: 56 bytes, one marker byte and an 8-byte length
    // make 65, one more than a 64-byte block holds, so the padding needs a second block. The empty
    // row still has to digest one block made of padding alone.
    const CasoTexto casos[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // 896 bits: exercita o enchimento que transborda para um segundo bloco.
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    };
    for (const auto& c : casos) EXPECT_EQ(sha256_hex(c.entrada), c.esperado) << '"' << c.entrada << '"';
}

TEST(Sha256, IncrementalEmPedacosIgualAoDeUmaVez) {
    // Um milhão de 'a' (vetor clássico), entregue em pedaços de tamanhos que cruzam os blocos de 64.
    const std::string um_milhao(1000000, 'a');
    Sha256 s;
    size_t pos = 0;
    // Running totals are 1, 64, 128, 193, 320, 1320 and 1327. The first round therefore fills a
    // partial block exactly, passes a whole block with nothing pending, and leaves 1 byte over. It
    // ends 47 bytes into a block, so the next round starts at another alignment.
    const size_t pedacos[] = {1, 63, 64, 65, 127, 1000, 7};
    for (size_t i = 0; pos < um_milhao.size(); ++i) {
        // The cap keeps the last piece inside the string: after 753 full rounds (999231 bytes) and
        // five more pieces, 449 bytes remain, so the 1000-byte piece is cut to 449.
        const size_t n = std::min(pedacos[i % 7], um_milhao.size() - pos);
        s.atualizar(um_milhao.data() + pos, n);
        pos += n;
    }
    const auto r = s.finalizar();
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex;
    // High nibble first, so byte 0xcd becomes "cd", the digit order of the expected text.
    for (uint8_t b : r) {
        hex += HEX[b >> 4];
        hex += HEX[b & 15];
    }
    EXPECT_EQ(hex, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // After a reset the same object must digest as a fresh one; a buffered byte or a length count
    // left from the million would change the result for "abc".
    s.reiniciar();
    s.atualizar("abc");
    EXPECT_EQ(s.finalizar(), sha256("abc"));
}

TEST(HashTexto, Fnv1a32Estavel) {
    struct Caso {
        const char* texto;
        uint32_t esperado;
    };
    // The empty row must return the starting value, as no byte gets mixed in. The "a" row pins the
    // order of xor before multiply. Bytes of 0x80 and above, as in the last row, must be mixed in
    // as unsigned values, since sign extension would alter the hash.
    const Caso casos[] = {
        {"", 0x811c9dc5u},
        {"a", 0xe40c292cu},
        {"foobar", 0xbf9cf968u},
        // Bytes UTF-8 ("ç" = C3 A7): o hash é dos bytes, não de caracteres.
        {"\xc3\xa7", 0x189ddf4fu},
    };
    for (const auto& c : casos) EXPECT_EQ(hash_texto(c.texto), c.esperado) << '"' << c.texto << '"';
}

TEST(Aleatorio, ConfereComASaidaDeReferenciaDoPcg32) {
    // Semente 42, sequência 54: os primeiros valores publicados com o algoritmo.
    Aleatorio a(42, 54);
    const uint32_t esperados[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                  0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    // Values are compared in draw order from the first call, so one draw more or less during
    // construction would shift the whole list.
    for (uint32_t e : esperados) EXPECT_EQ(a.proximo(), e);
}

TEST(Aleatorio, SequenciaFixadaPorListaDourada) {
    // Fixa as derivações (real, inteiro, embaralhar) além do sorteio bruto: mudar qualquer fórmula quebra
    // aqui.
    Aleatorio a(20240611);
    // One generator feeds every step below, so the order and number of calls are part of the
    // expected values. A step that consumes a different number of draws changes the results of the
    // steps after it.
    std::vector<uint32_t> brutos;
    for (int i = 0; i < 4; ++i) brutos.push_back(a.proximo());
    std::vector<int64_t> inteiros;
    for (int i = 0; i < 6; ++i) inteiros.push_back(a.inteiro(1, 6));
    const double r = a.real(-1.0, 1.0);
    std::vector<int> cartas(8);
    std::iota(cartas.begin(), cartas.end(), 0);
    a.embaralhar(cartas);

    EXPECT_EQ(brutos, (std::vector<uint32_t>{0x5b87a860u, 0x1fce33d8u, 0xd5ec58e1u, 0xcb1e2a9bu}));
    EXPECT_EQ(inteiros, (std::vector<int64_t>{5, 6, 3, 3, 4, 6}));
    EXPECT_DOUBLE_EQ(r, 0.044860631936430195);
    EXPECT_EQ(cartas, (std::vector<int>{0, 7, 6, 3, 5, 2, 1, 4}));
}

TEST(Aleatorio, MesmaSementeMesmaSequenciaEEstadoRetomavel) {
    Aleatorio a(7), b(7), c(8);
    // Two different seeds may still agree on a single draw, so one difference anywhere in the 100
    // draws is enough.
    bool difere = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.proximo();
        EXPECT_EQ(x, b.proximo());
        difere |= x != c.proximo();
    }
    EXPECT_TRUE(difere);
    Aleatorio d(0);
    // The state is taken after 100 draws, so d has to continue from there and not restart. The
    // increment goes with it because PCG32 uses it in each state step: with the state alone, later
    // draws could diverge.
    d.definir_estado(a.estado(), a.incremento());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.proximo(), d.proximo());
}

TEST(Aleatorio, InteiroFicaNaFaixaECobreTodosOsValores) {
    struct Caso {
        int64_t a, b;
    };
    // Covers reversed limits, a range across zero and a single-value range. Both limits are
    // inclusive: {-3, 3} must yield 3 - (-3) + 1 = 7 distinct values, and {5, 5} just one.
    const Caso casos[] = {{1, 6}, {6, 1}, {-3, 3}, {5, 5}, {0, 1}};
    for (const auto& c : casos) {
        // A new generator with a fixed seed for each case keeps the coverage check repeatable and
        // independent of the order of the rows.
        Aleatorio g(99);
        const int64_t lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        std::set<int64_t> vistos;
        for (int i = 0; i < 2000; ++i) {
            const int64_t v = g.inteiro(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            vistos.insert(v);
        }
        EXPECT_EQ(static_cast<int64_t>(vistos.size()), hi - lo + 1) << c.a << ".." << c.b;
    }
}

TEST(Aleatorio, InteiroNosExtremosDe64Bits) {
    Aleatorio g(3);
    constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    bool negativo = false, positivo = false;
    for (int i = 0; i < 64; ++i) {
        // This range has 2^64 values, a count that wraps to 0 in 64-bit unsigned arithmetic, so it
        // cannot be handled as an ordinary range size.
        const int64_t v = g.inteiro(MIN, MAX);
        negativo |= v < 0;
        positivo |= v > 0;
        // No upper check is needed, since int64_t holds nothing above MAX; an overflow while
        // adding the offset would show up as a value below MAX - 5.
        const int64_t w = g.inteiro(MAX - 5, MAX);
        EXPECT_GE(w, MAX - 5);
        const int64_t z = g.inteiro(0, int64_t{1} << 40);  // faixa maior que 2^32: dois sorteios
        EXPECT_GE(z, 0);
        EXPECT_LE(z, int64_t{1} << 40);
    }
    EXPECT_TRUE(negativo && positivo);
}

TEST(Aleatorio, RealFechadoNosLimites) {
    Aleatorio g(5);
    for (int i = 0; i < 1000; ++i) {
        const double v = g.real(2.0, 3.0);
        ASSERT_GE(v, 2.0);
        ASSERT_LE(v, 3.0);
    }
    // Limites trocados continuam dentro da faixa.
    for (int i = 0; i < 100; ++i) {
        const double v = g.real(3.0, 2.0);
        ASSERT_GE(v, 2.0);
        ASSERT_LE(v, 3.0);
    }
}

TEST(Aleatorio, EmbaralharEPermutacao) {
    Aleatorio g(11);
    std::vector<int> v(50);
    std::iota(v.begin(), v.end(), 0);
    auto w = v;
    g.embaralhar(w);
    // A shuffle may in principle return the original order; the fixed seed makes this check give
    // the same answer on each run.
    EXPECT_NE(w, v);
    // Sorting back to 0..49 shows that no element was lost or duplicated.
    std::sort(w.begin(), w.end());
    EXPECT_EQ(w, v);
    std::vector<int> vazio, um{42};
    // An empty vector has no last index, and size() - 1 would wrap around in unsigned arithmetic,
    // so the shuffle must cope with zero elements as well as one.
    g.embaralhar(vazio);
    g.embaralhar(um);
    EXPECT_EQ(um, std::vector<int>{42});
}

TEST(Registro, CapturaAvisosERestauraASaidaAnterior) {
    std::vector<std::string> fora;
    // The previous output is kept so that it can be put back at the end: this lambda refers to the
    // local fora and must not stay installed after the test returns.
    auto anterior = definir_saida_registro([&](NivelRegistro, std::string_view m) { fora.emplace_back(m); });
    {
        // While cap lives it receives the messages in place of the lambda. At the end of the block
        // the lambda takes over again, which is why fora holds "depois" and none of the three
        // earlier messages.
        CapturaRegistro cap;
        avisar("um");
        relatar_erro("dois");
        imprimir("três");
        EXPECT_EQ(cap.avisos(), std::vector<std::string>{"um"});
        ASSERT_EQ(cap.linhas().size(), 3u);
        EXPECT_EQ(cap.linhas()[1].nivel, NivelRegistro::ERRO);
        EXPECT_TRUE(cap.contem("trê"));
    }
    avisar("depois");
    EXPECT_EQ(fora, std::vector<std::string>{"depois"});
    definir_saida_registro(std::move(anterior));
}

// The virtual versao() lets a caller holding an Api pointer tell the real object (1) from the
// substitute (99).
struct Api {
    virtual ~Api() = default;
    virtual int versao() const { return 1; }
};
struct ApiFalsa : Api {
    int versao() const override { return 99; }
};

TEST(Servicos, AusenteSubstituivelETipado) {
    // The service table is shared by the whole process, so it is emptied before and after the test
    // to keep entries from leaking between tests.
    Servicos::limpar();
    EXPECT_EQ(Servicos::obter<Api>("api"), nullptr);
    Api real;
    Servicos::definir<Api>("api", &real);
    EXPECT_EQ(Servicos::obter<Api>("api"), &real);
    {
        ApiFalsa falsa;
        // Declared after falsa, so it is destroyed first and puts &real back while the fake object
        // still exists.
        SubstituirServico<Api> troca("api", &falsa);
        EXPECT_EQ(Servicos::obter<Api>("api")->versao(), 99);
        CapturaRegistro cap;
        // The lookup goes by the type used at registration, not by the object's dynamic type: the
        // object is an ApiFalsa but was registered as Api, so the result is null plus one warning.
        EXPECT_EQ(Servicos::obter<ApiFalsa>("api"), nullptr);  // tipo diferente do registrado
        EXPECT_EQ(cap.avisos().size(), 1u);
    }
    EXPECT_EQ(Servicos::obter<Api>("api"), &real);
    {
        int x = 0;
        // There was no "contador" before, so leaving the block must remove the name altogether.
        SubstituirServico<int> novo("contador", &x);
        EXPECT_TRUE(Servicos::existe("contador"));
    }
    EXPECT_FALSE(Servicos::existe("contador"));
    Servicos::limpar();
}

TEST(RegistroCenas, RegistraCriaESubstitui) {
    RegistroCenas::limpar();
    EXPECT_EQ(RegistroCenas::criar("cenas/entrada"), nullptr);
    RegistroCenas::registrar("cenas/entrada", [] { return std::make_unique<No>("Entrada"); });
    RegistroCenas::registrar("cenas/vila", [] { return std::make_unique<No>("Vila"); });
    // Registering a path again replaces its factory: criar() then builds "Entrada2", and
    // caminhos() lists the path once.
    RegistroCenas::registrar("cenas/entrada", [] { return std::make_unique<No>("Entrada2"); });
    auto n = RegistroCenas::criar("cenas/entrada");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nome(), "Entrada2");
    EXPECT_EQ(RegistroCenas::caminhos(), (std::vector<std::string>{"cenas/entrada", "cenas/vila"}));
    RegistroCenas::limpar();
}

TEST(Relogio, ManualSoAndaQuandoMandadoEPadraoNaoVolta) {
    RelogioManual m(100);
    m.avancar_ms(16);
    EXPECT_EQ(m.agora_ms(), 116u);
    Relogio r;
    const uint64_t a = r.agora_ms();
    // Equality is accepted because two readings can fall within the same millisecond.
    EXPECT_GE(r.agora_ms(), a);
}

TEST(Fraco, MorreComOAlvoECopiaNaoCopiaIdentidade) {
    auto no = std::make_unique<No>("a");
    Fraco<No> f(no.get());
    // The copy follows the same target, so both handles must turn empty when the node is
    // destroyed.
    Fraco<No> g = f;
    EXPECT_EQ(f.obter(), no.get());
    no.reset();
    EXPECT_EQ(f.obter(), nullptr);
    EXPECT_FALSE(g);
    struct Coisa : AlvoFraco {
        int v = 0;
    };
    Coisa c1;
    Fraco<Coisa> fc(&c1);
    {
        // If the copy shared c1's identity, the end of c2 would also kill fc, and f2 might not
        // resolve to c2.
        Coisa c2 = c1;  // cópia: outra identidade
        Fraco<Coisa> f2(&c2);
        EXPECT_EQ(f2.obter(), &c2);
    }
    EXPECT_EQ(fc.obter(), &c1);
}

}  // namespace
