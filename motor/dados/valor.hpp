// Valor: o dado livre que vem do servidor ou vai para ele (nlohmann::ordered_json, ordem de
// inserção mantida), com leitores tipados que nunca lançam e devolvem o padrão pedido.
// Depende só de nlohmann-json e da biblioteca padrão.
#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace motor {

using Valor = nlohmann::ordered_json;

// Aninhamento máximo aceito ao analisar texto: cópia, comparação e escrita do nlohmann são
// recursivas, e um texto hostil com milhares de colchetes estouraria a pilha.
inline constexpr std::size_t PROFUNDIDADE_MAXIMA_JSON = 256;

// O membro `chave` de um objeto; nullptr quando `v` não é objeto ou não tem a chave.
const Valor* membro(const Valor& v, std::string_view chave);
// O mesmo membro, ou um objeto vazio (que vive o programa todo) quando não há: para ler registros
// aninhados do servidor em cadeia sem testar cada nível.
const Valor& membro_ou_vazio(const Valor& v, std::string_view chave);
// O objeto vazio de membro_ou_vazio.
const Valor& objeto_vazio();

// Leitores diretos (sem chave): o valor quando tem o tipo pedido, senão o padrão.
// Inteiro: inteiros como estão; reais finitos são truncados em direção a zero (3.0 -> 3,
// 2.9 -> 2, -2.9 -> -2); fora da faixa de int64, não finitos, bool, texto e o resto dão o padrão.
int64_t ler_inteiro(const Valor& v, int64_t padrao);
// Real: qualquer número finito; não finitos e não números dão o padrão.
double ler_real(const Valor& v, double padrao);
// Só aceita bool de verdade: o template impede que ler_bool(v, "chave") vire ler_bool(v, true)
// pela conversão de ponteiro em bool.
bool ler_bool_direto(const Valor& v, bool padrao);
template <std::same_as<bool> B>
bool ler_bool(const Valor& v, B padrao) {
    return ler_bool_direto(v, padrao);
}
// Texto: só valores de texto; o resto dá vazio.
std::string ler_texto(const Valor& v);
// Objeto (cópia) ou objeto vazio; lista (cópia) ou lista vazia.
Valor ler_dic(const Valor& v);
Valor ler_lista(const Valor& v);

// Leitores por chave: as mesmas regras aplicadas ao membro `chave`; chave ausente ou `v` que
// não é objeto dão o padrão.
int64_t ler_inteiro(const Valor& v, std::string_view chave, int64_t padrao = 0);
double ler_real(const Valor& v, std::string_view chave, double padrao = 0.0);
bool ler_bool(const Valor& v, std::string_view chave, bool padrao = false);
std::string ler_texto(const Valor& v, std::string_view chave, std::string_view padrao = {});
Valor ler_dic(const Valor& v, std::string_view chave);
Valor ler_lista(const Valor& v, std::string_view chave);

// Texto JSON -> Valor; texto inválido, vazio, com algum byte NUL ou aninhado além de
// PROFUNDIDADE_MAXIMA_JSON dá std::nullopt. Nunca lança.
std::optional<Valor> analisar_json(std::string_view texto);

// Valor -> JSON compacto, sem espaços. Bytes de UTF-8 inválido em textos viram U+FFFD
// (o nlohmann lançaria); reais não finitos viram null, como manda o JSON.
std::string para_json(const Valor& v);

// Igualdade de conteúdo: objetos com as mesmas chaves e valores iguais em qualquer ordem,
// listas na mesma ordem, números pelo valor (3 == 3.0). O operator== do ordered_json
// compararia a ordem das chaves, que não é conteúdo.
bool iguais(const Valor& a, const Valor& b);

// Cópia independente: Valor tem semântica de valor, a cópia não compartilha nada com o original.
// O nome existe para deixar a intenção explícita onde o chamador guarda um registro alheio.
inline Valor copia_profunda(const Valor& v) {
    return Valor(v);
}

}  // namespace motor
