// Cidades: consultas sobre a tabela fixa. Ver cidades.hpp.
#include "src/logica/cidades.hpp"

#include "motor/dados/utf8.hpp"

#include <algorithm>

namespace ididu {

namespace {

// Compares the key exactly, so a different case counts as unknown. The pointer leads into the
// constexpr table and stays valid for the whole run; null leaves each caller to choose its own
// fallback.
const Cidades::Cidade* achar(std::string_view chave) {
    for (const auto& c : Cidades::CIDADES) {
        if (c.chave == chave) return &c;
    }
    return nullptr;
}

// The second lookup is dereferenced without a check, so PADRAO must always remain a key of
// CIDADES.
const Cidades::Cidade& linha_ou_padrao(std::string_view chave) {
    const Cidades::Cidade* c = achar(chave);
    return c ? *c : *achar(Cidades::PADRAO);
}

bool tem_caixa_baixa(char32_t c) {
    return motor::maiuscula(c) != c;
}

bool tem_caixa_alta(char32_t c) {
    return motor::minuscula(c) != c;
}

bool eh_digito(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// A letter here is a character that changes under case conversion, so digits, punctuation and
// caseless scripts do not count.
bool eh_letra(char32_t c) {
    return tem_caixa_baixa(c) || tem_caixa_alta(c);
}

std::string palavra_em_titulo(const std::u32string& palavra) {
    std::string saida;
    for (std::size_t i = 0; i < palavra.size(); ++i) {
        motor::anexar_utf8(saida, i == 0 ? motor::maiuscula(palavra[i]) : motor::minuscula(palavra[i]));
    }
    return saida;
}

// Quebra nas trocas minúscula->maiúscula e letra->dígito e nos sublinhados; palavras vazias somem.
std::string chave_em_titulo(std::string_view chave) {
    // Starting with one empty word keeps back() valid for the very first character.
    std::vector<std::u32string> palavras(1);
    char32_t anterior = 0;
    for (std::size_t pos = 0; pos < chave.size();) {
        motor::CaractereUtf8 c = motor::decodificar_utf8(chave, pos);
        pos += c.tamanho;
        if (c.codigo == U'_') {
            palavras.emplace_back();
            // Zero is neither letter nor digit, so the character after an underscore cannot
            // trigger a second break.
            anterior = 0;
            continue;
        }
        // "valeAlto2" breaks before "A" and before "2", giving "Vale Alto 2". A digit followed by
        // a letter does not break: "zona2b" becomes "Zona 2b".
        bool quebra = (tem_caixa_baixa(anterior) && tem_caixa_alta(c.codigo)) ||
                      (eh_letra(anterior) && eh_digito(c.codigo));
        if (quebra) palavras.emplace_back();
        palavras.back().push_back(c.codigo);
        anterior = c.codigo;
    }
    std::string saida;
    for (const auto& p : palavras) {
        // Leading, trailing or doubled underscores leave empty words; skipping them avoids stray
        // spaces.
        if (p.empty()) continue;
        if (!saida.empty()) saida += ' ';
        saida += palavra_em_titulo(p);
    }
    return saida;
}

}  // namespace

bool Cidades::conhecida(std::string_view chave) {
    return achar(chave) != nullptr;
}

std::string Cidades::chave_de(const Valor& personagem) {
    const Valor* cidade = motor::membro(personagem, "cidade");
    if (!cidade || !cidade->is_object()) return "";
    return motor::ler_texto(*cidade, "chave");
}

std::string Cidades::cena(std::string_view chave) {
    return std::string(linha_ou_padrao(chave).cena);
}

// A character without a city yields an empty key, which is not in the table, so the default city's
// scene comes back.
std::string Cidades::cena_do_personagem(const Valor& personagem) {
    return cena(chave_de(personagem));
}

// Unlike cena, an unknown key does not borrow the default city's data: the player sees a title
// built from the key itself.
std::string Cidades::nome(std::string_view chave) {
    const Cidade* c = achar(chave);
    return c ? std::string(c->nome) : chave_em_titulo(chave);
}

std::string Cidades::lema(std::string_view chave) {
    const Cidade* c = achar(chave);
    return c ? std::string(c->lema) : "";
}

std::string Cidades::floresta(std::string_view chave) {
    const Cidade* c = achar(chave);
    return c ? std::string(c->floresta) : "Floresta";
}

std::string Cidades::regiao(std::string_view chave) {
    const Cidade* c = achar(chave);
    return c ? std::string(c->regiao) : "cavernas";
}

// Walking the table rather than the server's list fixes the order, drops keys the table lacks and
// collapses duplicates.
std::vector<std::string> Cidades::aceitas_pelo_servidor(const std::vector<std::string>& cidades_do_servidor) {
    std::vector<std::string> aceitas;
    for (const auto& c : CIDADES) {
        if (std::find(cidades_do_servidor.begin(), cidades_do_servidor.end(), c.chave) !=
            cidades_do_servidor.end()) {
            aceitas.emplace_back(c.chave);
        }
    }
    // The result is never empty, so a caller can take the first element even when the server's
    // list was empty.
    if (aceitas.empty()) aceitas.emplace_back(PADRAO);
    return aceitas;
}

}  // namespace ididu
