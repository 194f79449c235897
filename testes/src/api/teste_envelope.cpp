// Envelope das respostas, inteirar, chave de idempotência, cabeçalhos, endereços e cabeçalhos de imagem.
#include "src/api/dimensoes_imagem.hpp"
#include "src/api/endereco.hpp"
#include "src/api/envelope.hpp"

#include <gtest/gtest.h>

#include <set>

namespace ididu {
namespace {

// Builds a reply that did arrive (rede_ok true), so the tests that use it exercise the reading of
// the body and not a network failure. Header names must be given in lower case, since the map goes
// in as it is, without passing through separar_cabecalho.
ResultadoTransporte resposta(int status, std::string corpo, std::map<std::string, std::string> cab = {}) {
    ResultadoTransporte r;
    r.rede_ok = true;
    r.status = status;
    r.corpo = std::move(corpo);
    r.cabecalhos = std::move(cab);
    return r;
}

TEST(Envelope, TabelaDeInterpretacao) {
    struct Caso {
        const char* nome;
        ResultadoTransporte r;
        bool ok;
        int status;
        const char* codigo;
        const char* mensagem;
        bool repetida;
    };
    // The HTTP status does not decide success: 500 with ok true is a success, and 200 with ok
    // false is a refusal. A body that is not an object, or has no ok, gives RESPOSTA_INVALIDA,
    // while an ok of the wrong type (1) counts as a refusal. The NUL case passes the length 23 (11
    // + 1 + 11 bytes), because without it the string would end at the NUL and leave a valid
    // success.
    const Caso casos[] = {
        {"sem rede, com texto", resultado_falha("O servidor demorou demais para responder."), false, 0,
         "SEM_CONEXAO", "O servidor demorou demais para responder.", false},
        {"sem rede, sem texto", resultado_falha(""), false, 0, "SEM_CONEXAO", "Sem conexão.", false},
        {"200 ok false", resposta(200, R"({"ok": false})"), false, 200, "ERRO_DESCONHECIDO",
         "O servidor recusou a ação.", false},
        {"502 html", resposta(502, "<html><body>Bad Gateway</body></html>", {{"content-type", "text/html"}}),
         false, 502, "RESPOSTA_INVALIDA", "Resposta inesperada do servidor (HTTP 502).", false},
        {"lista em vez de objeto", resposta(200, "[1,2]"), false, 200, "RESPOSTA_INVALIDA",
         "Resposta inesperada do servidor (HTTP 200).", false},
        {"objeto sem ok", resposta(200, R"({"dados":{}})"), false, 200, "RESPOSTA_INVALIDA",
         "Resposta inesperada do servidor (HTTP 200).", false},
        {"vazio", resposta(204, ""), false, 204, "RESPOSTA_INVALIDA",
         "Resposta inesperada do servidor (HTTP 204).", false},
        {"erro do servidor com 422", resposta(422, R"({"ok":false,"erro":{"codigo":"X","mensagem":"m"}})"),
         false, 422, "X", "m", false},
        {"erro só com mensagem", resposta(400, R"({"ok":false,"erro":{"mensagem":"só isto"}})"), false, 400,
         "ERRO_DESCONHECIDO", "só isto", false},
        {"sucesso com status 500", resposta(500, R"({"ok":true})"), true, 500, "", "", false},
        {"repetida", resposta(200, R"({"ok":true})", {{"idempotent-replayed", "true"}}), true, 200, "", "",
         true},
        {"repetida só com 'true' exato", resposta(200, R"({"ok":true})", {{"idempotent-replayed", "True"}}),
         true, 200, "", "", false},
        {"repetida também em recusa", resposta(409, R"({"ok":false})", {{"idempotent-replayed", "true"}}),
         false, 409, "ERRO_DESCONHECIDO", "O servidor recusou a ação.", true},
        {"ok que não é bool", resposta(200, R"({"ok":1})"), false, 200, "ERRO_DESCONHECIDO",
         "O servidor recusou a ação.", false},
        {"sucesso seguido de NUL e lixo", resposta(200, std::string("{\"ok\":true}\0{\"ok\":false", 23)),
         false, 200, "RESPOSTA_INVALIDA", "Resposta inesperada do servidor (HTTP 200).", false},
    };
    for (const Caso& c : casos) {
        // One call turns network failures, unreadable bodies, refusals and successes into the same
        // Envelope, so one set of checks fits the whole table.
        Envelope e = interpretar_resultado(c.r);
        EXPECT_EQ(e.ok, c.ok) << c.nome;
        EXPECT_EQ(e.status, c.status) << c.nome;
        EXPECT_EQ(e.codigo(), c.codigo) << c.nome;
        EXPECT_EQ(e.mensagem(), c.mensagem) << c.nome;
        EXPECT_EQ(e.repetida, c.repetida) << c.nome;
        // dados has to be an object even when there was no usable body, and an empty one whenever
        // ok is false, so callers can look up keys without testing the type first.
        EXPECT_TRUE(e.dados.is_object() && (c.ok || e.dados.empty())) << c.nome;
        if (c.ok) {
            EXPECT_TRUE(e.erro.empty()) << c.nome;
        }
    }
}

TEST(Envelope, SucessoLevaDadosEPersonagemDoNivelSuperior) {
    // The character comes beside dados at the top level of the reply, not inside it, and the
    // envelope keeps it in a field of its own.
    Envelope e = interpretar_resultado(
        resposta(200, R"({"ok":true,"dados":{"a":1.0,"presenca":{}},"personagem":{"id":42.0,"nome":"X"}})"));
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.dados["a"], 1.0);
    ASSERT_TRUE(e.tem_personagem());
    EXPECT_EQ(e.personagem["nome"], "X");

    // Wrong types in the optional parts do not undo a success: the list in dados becomes an empty
    // object and the text in personagem counts as no character.
    Envelope sem_dic = interpretar_resultado(resposta(200, R"({"ok":true,"dados":[1],"personagem":"x"})"));
    EXPECT_TRUE(sem_dic.ok);
    EXPECT_TRUE(sem_dic.dados.is_object() && sem_dic.dados.empty());
    EXPECT_FALSE(sem_dic.tem_personagem());
}

TEST(Envelope, RecusaGuardaORestoDoErroDoServidor) {
    // The body carries dados and personagem next to ok false on purpose: both must be dropped,
    // while erro is kept whole, including keys that the envelope has no accessor for here, such as
    // campos and tentar_em_segundos.
    Envelope e = interpretar_resultado(resposta(
        422,
        R"({"ok":false,"dados":{"x":1},"personagem":{"id":1},"erro":{"codigo":"CADASTRO_INVALIDO","mensagem":"m",
        "campos":{"senha":["a","b"]},"tentar_em_segundos":30}})"));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.dados.empty());
    EXPECT_FALSE(e.tem_personagem());
    EXPECT_EQ(e.erro["campos"]["senha"][1], "b");
    EXPECT_EQ(e.erro["tentar_em_segundos"], 30);
}

TEST(Envelope, FalhaLocalTemSoCodigoEMensagem) {
    Envelope e = falha_local("SEM_SESSAO", "Entre de novo no cliente 3D.");
    EXPECT_FALSE(e.ok);
    // Status 0 means that no HTTP reply exists, the same value that a network failure gets in the
    // table above.
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.erro.size(), 2u);
    EXPECT_TRUE(e.dados.empty());
    EXPECT_FALSE(e.repetida);
    Valor v = e.para_valor();
    EXPECT_EQ(v["erro"]["codigo"], "SEM_SESSAO");
    // No idempotency key was attached to this envelope, so the converted value has to leave chave
    // out.
    EXPECT_FALSE(v.contains("chave"));
}

TEST(Inteirar, ReaisInteirosViramInteirosEmQualquerProfundidade) {
    // The values sit on both sides of each rule: 2.5 has a fraction, "3.0" is text, -0.0 still
    // counts as whole, and the size limit lies somewhere between 8999999999999999, which is
    // converted, and 1e16, which stays real.
    Valor entrada = Valor::parse(R"({"a":3.0,"b":2.5,"c":1e16,"d":[1.0,[4.0,{"e":-7.0}]],"f":"3.0","g":true,
        "h":-0.0,"i":8999999999999999.0})");
    Valor s = inteirar(entrada);
    // The type is checked apart from the value because the JSON library compares 3 and 3.0 as
    // equal, so the next line alone would pass without any conversion.
    EXPECT_TRUE(s["a"].is_number_integer());
    EXPECT_EQ(s["a"], 3);
    EXPECT_TRUE(s["b"].is_number_float());
    EXPECT_TRUE(s["c"].is_number_float());
    EXPECT_TRUE(s["d"][0].is_number_integer());
    EXPECT_TRUE(s["d"][1][0].is_number_integer());
    EXPECT_TRUE(s["d"][1][1]["e"].is_number_integer());
    EXPECT_EQ(s["d"][1][1]["e"], -7);
    EXPECT_EQ(s["f"], "3.0");
    EXPECT_EQ(s["g"], true);
    EXPECT_TRUE(s["h"].is_number_integer());
    EXPECT_TRUE(s["i"].is_number_integer());
    // This is the visible effect of the conversion: the body sent carries 5 and not 5.0.
    EXPECT_EQ(motor::para_json(inteirar(Valor::parse(R"({"porcao":5.0})"))), R"({"porcao":5})");
    // As chaves nunca mudam, nem a ordem.
    Valor chaves = inteirar(Valor::parse(R"({"2.0":1.0,"a":1})"));
    EXPECT_EQ(chaves.begin().key(), "2.0");
}

TEST(ChaveIdempotencia, FormatoEUnicidade) {
    std::set<std::string> vistas;
    for (int i = 0; i < 200; ++i) {
        std::string k = nova_chave_idempotencia();
        // 36 is the prefix of 4 characters plus 32 hexadecimal digits. The size is asserted first
        // because substr(4) throws on a string shorter than 4.
        ASSERT_EQ(k.size(), 36u);
        ASSERT_EQ(k.substr(0, 4), "c3d-");
        for (char c : k.substr(4)) ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << k;
        vistas.insert(k);
    }
    // The set drops duplicates, so a single repeated key among the 200 would make it smaller.
    EXPECT_EQ(vistas.size(), 200u);
}

TEST(Cabecalhos, LinhasSeparadasNoPrimeiroDoisPontos) {
    // The cut is made at the first colon, so the second one stays in the value "a: b". The spaces
    // around both halves go away and the name becomes lower case.
    auto p = separar_cabecalho("  X-Valor :  a: b  ");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->first, "x-valor");
    EXPECT_EQ(p->second, "a: b");
    EXPECT_FALSE(separar_cabecalho(":sem nome"));
    EXPECT_FALSE(separar_cabecalho("sem dois pontos"));
    // Four lines give two entries: "lixo" has no colon and is skipped, and "A" and "a" are the
    // same name, where the later value wins.
    auto d = cabecalhos_em_dicionario({"A: 1", "lixo", "a: 2", "Content-Type: image/webp"});
    EXPECT_EQ(d.size(), 2u);
    EXPECT_EQ(d["a"], "2");
    EXPECT_FALSE(corpo_textual(d));
    // A missing or empty content-type counts as text, so a reply without the header still has its
    // body read as text.
    EXPECT_TRUE(corpo_textual({}));
    EXPECT_TRUE(corpo_textual({{"content-type", ""}}));
    EXPECT_TRUE(corpo_textual({{"content-type", "application/problem+json; charset=utf-8"}}));
    EXPECT_TRUE(corpo_textual({{"content-type", "text/html"}}));
    EXPECT_FALSE(corpo_textual({{"content-type", "application/octet-stream"}}));
}

TEST(Endereco, AutoridadeLidaComRigor) {
    auto e = analisar_endereco("HTTPS://Exemplo.COM:8443/a/b?x=1");
    ASSERT_TRUE(e);
    // The scheme keeps the case it was written in, while the host is lowered. Code that compares
    // the scheme has to allow for that.
    EXPECT_EQ(e->esquema, "HTTPS");
    EXPECT_EQ(e->host, "exemplo.com");
    EXPECT_EQ(e->porta, "8443");
    EXPECT_EQ(e->resto, "/a/b?x=1");
    // The brackets belong to the notation and not to the host, so they are removed and the ipv6
    // flag remembers them. The colons inside them must not be taken for the start of the port.
    auto v6 = analisar_endereco("http://[::1]:8080");
    ASSERT_TRUE(v6);
    EXPECT_EQ(v6->host, "::1");
    EXPECT_TRUE(v6->ipv6);
    EXPECT_EQ(porta_efetiva(*v6), 8080);
    // Without a written port the scheme decides it: 443 for https and 80 for ws.
    EXPECT_EQ(porta_efetiva(*analisar_endereco("https://a")), 443);
    EXPECT_EQ(porta_efetiva(*analisar_endereco("ws://a")), 80);
    // O "?" encerra a autoridade: o "@" depois dele não é credencial.
    auto q = analisar_endereco("https://bom.com?x=@mau.com");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->host, "bom.com");

    // The list covers credentials before the host, blanks and backslashes, an empty host, a
    // missing or badly started scheme, ports that are empty, zero, above 65535 or doubled, broken
    // brackets and percent escapes. The last entry has its space in the path, so the part after
    // the host is checked too.
    const char* recusados[] = {
        "https://user@host",
        "https://host:x@evil.com",
        "https://:senha@evil.com",
        "https://ho st",
        "https://host\t.com",
        "https://host\\@evil.com",
        "https://",
        "https:///x",
        "host.com",
        "https://host:",
        "https://host:0",
        "https://host:65536",
        "https://host:80:90",
        "https://[::1",
        "https://[::1]x",
        "https://[zz]",
        "https://h%41st",
        "1https://x",
        "https://a\nb",
        "https://a/b c",
    };
    for (const char* r : recusados) EXPECT_FALSE(analisar_endereco(r)) << r;
    EXPECT_TRUE(host_de_laco("127.0.0.1"));
    EXPECT_TRUE(host_de_laco("localhost"));
    EXPECT_TRUE(host_de_laco("::1"));
    // The match is exact: another number of the loopback range, or a name that merely begins with
    // localhost, is not accepted.
    EXPECT_FALSE(host_de_laco("127.0.0.2"));
    EXPECT_FALSE(host_de_laco("localhost.evil.com"));
}

TEST(DimensoesImagem, CabecalhosPngEWebp) {
    // A PNG has an 8-byte signature, then the IHDR chunk, with the width in bytes 16 to 19 and the
    // height in 20 to 23, high byte first: 0x1000 is 4096 and 0x0200 is 512.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0,    13,
                                'I',  'H', 'D', 'R', 0,    0,    0x10, 0,    0, 0, 0x02, 0};  // 4096 × 512
    auto d = dimensoes_imagem(png, true);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->first, 4096);
    EXPECT_EQ(d->second, 512);
    // The limit is inclusive: 4096 passes, and 4097 below does not.
    EXPECT_TRUE(dimensoes_aceitaveis(png, true, 4096));
    png[18] = 0x10;
    png[19] = 0x01;  // 4097 de largura
    EXPECT_FALSE(dimensoes_aceitaveis(png, true, 4096));
    // The second argument chooses the format to be read, so valid PNG bytes are refused when read
    // as WebP.
    EXPECT_FALSE(dimensoes_imagem(png, false));

    // WebP sem perdas (VP8L): 14 bits de largura-1 e de altura-1.
    std::vector<uint8_t> webp = {'R', 'I', 'F', 'F', 0,   0,   0, 0, 'W', 'E',
                                 'B', 'P', 'V', 'P', '8', 'L', 0, 0, 0,   0};
    const uint32_t bits = (99u) | (49u << 14);  // 100 × 50
    // The signature byte goes in at offset 20, after the RIFF and chunk headers, and the packed
    // sizes follow with the low byte first. The length fields of the headers stay zero, and the
    // dimensions are still read.
    webp.insert(webp.end(),
                {0x2f, uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)});
    // Pads the 25 bytes written so far to 32, so the header is not at the very end of the data.
    webp.resize(32, 0);
    auto w = dimensoes_imagem(webp, false);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->first, 100);
    EXPECT_EQ(w->second, 50);
    // VP8X: largura e altura de 24 bits (menos um).
    std::vector<uint8_t> vp8x = {
        'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E',  'B',  'P', 'V',  'P',  '8',
        'X', 10,  0,   0,   0, 0, 0, 0, 0,   0xff, 0x1f, 0,   0x00, 0x10, 0};  // 8192 × 4097
    // The width comes from bytes 24 to 26, low byte first: 0x1fff is 8191, plus one gives 8192.
    // The height comes from bytes 27 to 29: 0x1000 is 4096, plus one gives 4097.
    auto x = dimensoes_imagem(vp8x, false);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->first, 8192);
    EXPECT_EQ(x->second, 4097);
    EXPECT_FALSE(dimensoes_aceitaveis(vp8x, false, 4096));
    // Data shorter than a header must give an empty result and not be read past its end.
    EXPECT_FALSE(dimensoes_imagem({1, 2, 3}, true));
}

}  // namespace
}  // namespace ididu
