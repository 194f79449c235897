// ServidorJogoSimulado: os lugares da cidade (cabana de cura com a alquimia, banco, praça), a ficha, o
// inventário, o reino, os guerreiros, o correio e a taverna. Textos e preços fixos vêm de cidade.json;
// vida, ouro, saldo e bolsa são os do personagem jogado, e cada ação os muda como o servidor faria,
// conferindo o total esperado com o preço do momento.
#include "src/api/resultado_transporte.hpp"
#include "src/api/servidor_jogo_simulado.hpp"

#include "motor/dados/utf8.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ididu {

using motor::Valor;

namespace {

ResultadoTransporte resposta(int status, const Valor& corpo) {
    return resultado_json(status, corpo);
}

// Wraps the payload as {"ok": true, "dados": ...} with status 200. The handlers below answer
// either with this or with recusa, so the caller can branch on "ok" alone.
ResultadoTransporte sucesso(Valor dados) {
    return resposta(200, Valor{{"ok", true}, {"dados", std::move(dados)}});
}

// Counterpart of sucesso: "ok" is false and "erro" carries a code and a message. The handlers
// below return it before they change any state, so a refused action costs nothing.
ResultadoTransporte recusa(int status, const std::string& codigo, const std::string& mensagem) {
    return resposta(status, Valor{{"ok", false}, {"erro", {{"codigo", codigo}, {"mensagem", mensagem}}}});
}

// Used when the caller's total_esperado differs from the total worked out now. The action is
// dropped instead of charging an amount the player did not see.
ResultadoTransporte preco_mudou() {
    return recusa(409, "PRECO_MUDOU", "O preço mudou: confira a nova oferta.");
}

std::string texto(const Valor& v, const char* chave) {
    return motor::ler_texto(v, chave);
}

// Valor de uma chave da consulta ("id=3&x=1"), já sem a codificação por cento.
std::string da_consulta(const std::string& consulta, const std::string& chave) {
    size_t i = 0;
    // The <= gives an empty query one harmless pass: the pair is empty, nothing matches, and i
    // moves past the end. The same happens after a trailing "&".
    while (i <= consulta.size()) {
        size_t fim = consulta.find('&', i);
        if (fim == std::string::npos) fim = consulta.size();
        const std::string par = consulta.substr(i, fim - i);
        // The "=" is part of the comparison, so "id" does not match "idade=3". The first matching
        // pair wins, and a key written without "=" is treated as absent.
        if (par.rfind(chave + "=", 0) == 0) {
            const std::string bruto = par.substr(chave.size() + 1);
            std::string t;
            for (size_t k = 0; k < bruto.size(); ++k) {
                // Decodes only a percent sign followed by two hex digits, so "%41" becomes "A". A
                // cut or malformed sequence such as "%4" at the end is kept as it stands.
                if (bruto[k] == '%' && k + 2 < bruto.size() &&
                    std::isxdigit(static_cast<unsigned char>(bruto[k + 1])) &&
                    std::isxdigit(static_cast<unsigned char>(bruto[k + 2]))) {
                    t.push_back(static_cast<char>(std::strtol(bruto.substr(k + 1, 2).c_str(), nullptr, 16)));
                    // Skips the two digits just consumed; the loop's own increment skips the
                    // percent sign.
                    k += 2;
                } else {
                    t.push_back(bruto[k] == '+' ? ' ' : bruto[k]);
                }
            }
            return t;
        }
        i = fim + 1;
    }
    // A missing key and an empty value both give an empty string, so callers cannot tell "antes="
    // from no "antes" at all.
    return {};
}

// Accepts the text only if all of it is one integer that fits in 64 bits: "12" gives 12, while
// "12a", an empty string or an overflowing number give padrao.
int64_t numero(const std::string& t, int64_t padrao) {
    int64_t n = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    return ec == std::errc() && p == t.data() + t.size() && !t.empty() ? n : padrao;
}

}  // namespace

// --- cabana de cura ---

Valor ServidorJogoSimulado::_porcoes() const {
    const Valor cab = motor::ler_dic(cidade, "cabana");
    const Valor vida = motor::ler_dic(personagem, "vida");
    // Clamped at zero so that a character above maximum health gets no negative cure or price.
    const int64_t falta =
        std::max<int64_t>(0, motor::ler_inteiro(vida, "maxima", 0) - motor::ler_inteiro(vida, "atual", 0));
    // The price of one health point grows with the level, and a level below 1 counts as 1, so the
    // level can never make the cure free.
    const int64_t por_vida = motor::ler_inteiro(cab, "ouro_por_vida_e_nivel", 1) *
                             std::max<int64_t>(1, motor::ler_inteiro(personagem, "nivel", 1));
    const int64_t ouro = motor::ler_inteiro(personagem, "ouro", 0);
    Valor lista = Valor::array();
    for (const Valor& p : motor::ler_lista(cab, "porcoes")) {
        const int64_t porcao = motor::ler_inteiro(p, 0);
        // Percentage of the missing health, rounded up: 30 missing at 25 percent gives (750 + 99)
        // / 100 = 8. One missing point still cures 1, and a portion of up to 100 never cures more
        // than is missing.
        const int64_t cura = (falta * porcao + 99) / 100;
        const int64_t total = cura * por_vida;
        Valor l = {{"porcao", porcao}, {"cura", cura}, {"total", total}, {"sobretaxa", 0}};
        std::string motivo;
        // Full health is tested first, because then the total is 0 and the gold test would pass.
        if (cura <= 0)
            motivo = texto(cab, "motivo_vida_cheia");
        else if (total > ouro)
            motivo = texto(cab, "motivo_sem_ouro");
        // Availability is derived from the reason being empty, so the reason texts in cidade.json
        // must not be empty, or a blocked portion would be offered as available. The same
        // convention holds for potions, bank and drinks.
        l["disponivel"] = motivo.empty();
        l["motivo"] = motivo.empty() ? Valor(nullptr) : Valor(motivo);
        lista.push_back(l);
    }
    return lista;
}

// Single source for the shop's state: the shop page, buying, using and the inventory all read this
// result, so they agree on stock, quotas and reasons. It is rebuilt on each call and changes
// nothing.
Valor ServidorJogoSimulado::_alquimia() const {
    const Valor alq = motor::ler_dic(cidade, "alquimia");
    const int64_t capacidade = motor::ler_inteiro(alq, "capacidade", 5);
    const int64_t lim_compras = motor::ler_inteiro(alq, "limite_compras", 6);
    const int64_t lim_usos = motor::ler_inteiro(alq, "limite_usos", 6);
    int64_t total = 0;
    // Capacity is shared by all kinds of potion, so the amounts are added up regardless of key.
    for (const auto& [k, n] : bolsa) total += n;
    const int64_t ouro = motor::ler_inteiro(personagem, "ouro", 0);
    int64_t mais_barata = 0;
    for (const Valor& p : motor::ler_lista(alq, "pocoes")) {
        const int64_t preco = motor::ler_inteiro(p, "preco", 1);
        // Zero stands for "no price seen yet", so the first potion sets the value and later ones
        // can only lower it.
        mais_barata = mais_barata == 0 ? preco : std::min(mais_barata, preco);
    }
    // The tighter of bag space and remaining purchases: capacity 5 with 3 in the bag leaves 2,
    // limit 6 with 5 bought leaves 1, so the maximum is 1. Gold is not part of it; the purchase
    // checks that separately.
    const int64_t maximo = std::max<int64_t>(0, std::min(capacidade - total, lim_compras - compras));
    std::string motivo_compra;
    // The first reason that applies wins: full bag, then quota, then gold. Gold blocks the shop as
    // a whole only when even the cheapest potion is out of reach.
    if (capacidade - total <= 0)
        motivo_compra = texto(alq, "motivo_bolsa_cheia");
    else if (lim_compras - compras <= 0)
        motivo_compra = texto(alq, "motivo_cota_compras");
    else if (ouro < mais_barata)
        motivo_compra = texto(alq, "motivo_sem_ouro");
    Valor d = Valor::object();
    d["bolsa"] = {
        {"total", total}, {"capacidade", capacidade}, {"espaco", std::max<int64_t>(0, capacidade - total)}};
    // No clock runs here: the release time is a flat 86400 seconds, 24 hours, while anything has
    // been used, and 0 otherwise.
    d["cotas"] = {{"compras",
                   {{"usadas", compras},
                    {"limite", lim_compras},
                    {"restantes", lim_compras - compras},
                    {"libera_em_segundos", compras > 0 ? 86400.0 : 0.0}}},
                  {"usos",
                   {{"usadas", usos},
                    {"limite", lim_usos},
                    {"restantes", lim_usos - usos},
                    {"libera_em_segundos", usos > 0 ? 86400.0 : 0.0}}}};
    d["compra"] = {{"disponivel", motivo_compra.empty()},
                   {"motivo", motivo_compra.empty() ? Valor(nullptr) : Valor(motivo_compra)},
                   {"maximo", maximo}};
    Valor lista = Valor::array();
    for (const Valor& p : motor::ler_lista(alq, "pocoes")) {
        const std::string chave = texto(p, "pocao");
        // Looks up with find because operator[] would insert a zero entry, which a const method
        // cannot do. A potion that was never bought counts as 0.
        const auto it = bolsa.find(chave);
        const int64_t na_bolsa = it == bolsa.end() ? 0 : it->second;
        std::string motivo;
        // Having none of this potion is reported before the use quota, which is shared by all
        // potions.
        if (na_bolsa <= 0)
            motivo = texto(alq, "motivo_sem_pocao");
        else if (usos >= lim_usos)
            motivo = texto(alq, "motivo_cheio");
        Valor l = {
            {"pocao", chave},
            {"nome", texto(p, "nome")},
            {"preco", motor::ler_inteiro(p, "preco", 1)},
            {"na_bolsa", na_bolsa},
            {"efeito", texto(p, "efeito")},
            {"usar",
             {{"disponivel", motivo.empty()}, {"motivo", motivo.empty() ? Valor(nullptr) : Valor(motivo)}}}};
        lista.push_back(l);
    }
    d["pocoes"] = lista;
    return d;
}

// Tries each route in turn and falls to the 404 at the end. Actions recompute the offer from the
// current state instead of relying on an earlier GET, and check availability before the expected
// total.
ResultadoTransporte ServidorJogoSimulado::_cidade(const std::string& metodo, const std::string& rota,
                                                  const Valor& corpo) {
    // Read once, before any change; the actions below write the new gold as this value minus or
    // plus the amount.
    const int64_t ouro = motor::ler_inteiro(personagem, "ouro", 0);
    if (metodo == "GET" && rota == "/cidade/cabana") {
        const Valor cab = motor::ler_dic(cidade, "cabana");
        return sucesso(Valor{
            {"atendente", motor::ler_dic(cab, "atendente")}, {"aviso", nullptr}, {"porcoes", _porcoes()}});
    }
    if (metodo == "POST" && rota == "/cidade/cabana/curar") {
        for (const Valor& p : _porcoes()) {
            // The default of -1 keeps a body without "porcao" from matching a real portion, so it
            // ends in the 422 below.
            if (motor::ler_inteiro(p, "porcao") != motor::ler_inteiro(corpo, "porcao", -1)) continue;
            if (!motor::ler_bool(p, "disponivel", false))
                return recusa(409, "CURA_INDISPONIVEL", texto(p, "motivo"));
            // Example: the player saw 8 points at 3 gold each and sends 24. If health has changed
            // since and the cure is now 10 points, the total is 30 and the request is refused. A
            // missing total reads as -1 and is refused too.
            if (motor::ler_inteiro(p, "total") != motor::ler_inteiro(corpo, "total_esperado", -1))
                return preco_mudou();
            const int64_t cura = motor::ler_inteiro(p, "cura");
            personagem["ouro"] = ouro - motor::ler_inteiro(p, "total");
            // Needs no cap at the maximum, since _porcoes derives the cure from the missing
            // health, as long as portions stay within 100 percent.
            personagem["vida"]["atual"] = motor::ler_inteiro(personagem["vida"], "atual", 0) + cura;
            // Comes after both writes, so it runs on the finished character. The other actions
            // that change the character keep the same order.
            _efeito(rota);
            char b[160];
            std::snprintf(b, sizeof b, "Vovó Grushka cuida das suas feridas: +%lld de Vida.",
                          static_cast<long long>(cura));
            return sucesso(Valor{{"mensagem", b}, {"personagem", personagem}});
        }
        return recusa(422, "PORCAO_INVALIDA", "Esta porção não existe.");
    }
    if (metodo == "GET" && rota == "/cidade/alquimia") return sucesso(_alquimia());
    if (metodo == "POST" && rota == "/cidade/alquimia/comprar") {
        // A snapshot taken before the purchase; the limits and reasons used below come from it,
        // not from the counters changed later.
        const Valor alq = _alquimia();
        const std::string chave = texto(corpo, "pocao");
        const int64_t q = motor::ler_inteiro(corpo, "quantidade", 0);
        for (const Valor& p : motor::ler_lista(alq, "pocoes")) {
            if (texto(p, "pocao") != chave) continue;
            const int64_t total = motor::ler_inteiro(p, "preco") * q;
            // A missing quantity reads as 0 and is refused here. When the shop itself is open but
            // too many were asked for, there is no shop reason to show, so the generic text is
            // used.
            if (q < 1 || q > motor::ler_inteiro(alq["compra"], "maximo", 0))
                return recusa(409, "COMPRA_INDISPONIVEL",
                              texto(alq["compra"], "motivo").empty() ? "Quantidade fora do permitido."
                                                                     : texto(alq["compra"], "motivo"));
            if (total != motor::ler_inteiro(corpo, "total_esperado", -1)) return preco_mudou();
            // Still needed after the maximum check, which ignores gold: with 10 gold and a potion
            // at 8, the shop is open, but two of them cost 16.
            if (total > ouro)
                return recusa(409, "SEM_OURO", texto(motor::ler_dic(cidade, "alquimia"), "motivo_sem_ouro"));
            personagem["ouro"] = ouro - total;
            // Creates the entry on the first purchase of this potion. The quota counts units, not
            // purchases, so buying 3 at once takes 3 from it.
            bolsa[chave] += q;
            compras += q;
            _efeito(rota);
            char b[160];
            std::snprintf(b, sizeof b, "Você comprou %lld × %s.", static_cast<long long>(q),
                          texto(p, "nome").c_str());
            return sucesso(Valor{{"mensagem", b}, {"personagem", personagem}});
        }
        return recusa(422, "POCAO_INVALIDA", "Esta poção não existe.");
    }
    if (metodo == "POST" && rota == "/cidade/alquimia/usar") {
        const std::string chave = texto(corpo, "pocao");
        for (const Valor& p : motor::ler_lista(_alquimia(), "pocoes")) {
            if (texto(p, "pocao") != chave) continue;
            // Availability means at least one in the bag and quota left, which is what keeps the
            // decrement below from going under zero.
            if (!motor::ler_bool(p["usar"], "disponivel", false))
                return recusa(409, "USO_INDISPONIVEL", texto(p["usar"], "motivo"));
            // Goes back to the entry in cidade.json because the list built by _alquimia carries
            // the effect only as text, without the amounts restored.
            for (const Valor& modelo : motor::ler_lista(motor::ler_dic(cidade, "alquimia"), "pocoes")) {
                if (texto(modelo, "pocao") != chave) continue;
                // Only the "energia" potion restores energy; whatever other key is used acts on
                // health.
                const char* campo = chave == "energia" ? "energia" : "vida";
                const int64_t ganho = motor::ler_inteiro(modelo, chave == "energia" ? "energia" : "cura", 0);
                // A character without this field is left as it is, yet the potion is still spent
                // and counted.
                if (personagem.contains(campo))
                    personagem[campo]["atual"] =
                        std::min(motor::ler_inteiro(personagem[campo], "atual", 0) + ganho,
                                 motor::ler_inteiro(personagem[campo], "maxima", 1));
            }
            // The entry stays in the bag at 0 after the last one is drunk, so the receipt below
            // still lists it.
            --bolsa[chave];
            ++usos;
            _efeito(rota);
            Valor na = Valor::object();
            for (const auto& [k, n] : bolsa) na[k] = n;
            return sucesso(Valor{{"mensagem", "Você bebe: " + texto(p, "nome") + "."},
                                 {"recibo", {{"na_bolsa", na}}},
                                 {"personagem", personagem}});
        }
        return recusa(422, "POCAO_INVALIDA", "Esta poção não existe.");
    }
    // Groups the bank routes so that its data and balance are read once. A path or method that
    // matches none of them leaves the block and reaches the 404 at the end.
    if (rota.rfind("/cidade/banco", 0) == 0) {
        const Valor b = motor::ler_dic(cidade, "banco");
        const int64_t saldo = motor::ler_inteiro(personagem, "ouro_no_banco", 0);
        if (metodo == "GET" && rota == "/cidade/banco") {
            const std::string md = ouro > 0 ? "" : texto(b, "motivo_sem_ouro");
            const std::string ms = saldo > 0 ? "" : texto(b, "motivo_sem_saldo");
            return sucesso(
                Valor{{"atendente", motor::ler_dic(b, "atendente")},
                      {"ouro_em_maos", ouro},
                      {"saldo", saldo},
                      {"ouro_marcado", motor::ler_inteiro(personagem, "ouro_marcado", 0)},
                      {"procurado", motor::ler_bool(personagem, "procurado_no_banco", false)},
                      {"depositar",
                       {{"disponivel", md.empty()}, {"motivo", md.empty() ? Valor(nullptr) : Valor(md)}}},
                      {"sacar",
                       {{"disponivel", ms.empty()}, {"motivo", ms.empty() ? Valor(nullptr) : Valor(ms)}}}});
        }
        const int64_t q = motor::ler_inteiro(corpo, "quantia", 0);
        const bool depositar = rota == "/cidade/banco/depositar";
        if (metodo == "POST" && (depositar || rota == "/cidade/banco/sacar")) {
            // The ceiling depends on the direction: gold in hand when depositing, the balance when
            // withdrawing. Zero, negative and missing amounts are refused too.
            if (q < 1 || q > (depositar ? ouro : saldo))
                return recusa(409, "QUANTIA_INVALIDA",
                              texto(b, depositar ? "motivo_sem_ouro" : "motivo_sem_saldo"));
            // The two writes mirror each other, so the sum stays constant: with 100 in hand and 40
            // saved, depositing 30 gives 70 and 70, while withdrawing 30 gives 130 and 10.
            personagem["ouro"] = ouro + (depositar ? -q : q);
            personagem["ouro_no_banco"] = saldo + (depositar ? q : -q);
            _efeito(rota);
            char t[160];
            // Both formats must keep exactly one %lld, since they share the same argument.
            std::snprintf(t, sizeof t, depositar ? "Zug guarda %lld de ouro." : "Zug devolve %lld de ouro.",
                          static_cast<long long>(q));
            return sucesso(Valor{{"mensagem", t}, {"personagem", personagem}});
        }
    }
    if (rota.rfind("/cidade/praca", 0) == 0) {
        const Valor pr = motor::ler_dic(cidade, "praca");
        const int64_t limite = motor::ler_inteiro(pr, "limite", 1);
        Valor lista = Valor::array();
        // Takes each drink by value, because availability and reason are written into it and must
        // not end up in cidade. The list serves both the page and the order.
        for (Valor b : motor::ler_lista(pr, "bebidas")) {
            std::string motivo;
            // The limit on drinks comes before gold, so a player who has reached it sees that
            // reason even with an empty purse.
            if (bebidas >= limite)
                motivo = texto(pr, "motivo_limite");
            else if (motor::ler_inteiro(b, "total", 0) > ouro)
                motivo = texto(pr, "motivo_sem_ouro");
            b["disponivel"] = motivo.empty();
            b["motivo"] = motivo.empty() ? Valor(nullptr) : Valor(motivo);
            lista.push_back(b);
        }
        if (metodo == "GET" && rota == "/cidade/praca")
            return sucesso(Valor{{"atendente", motor::ler_dic(pr, "atendente")},
                                 {"hoje", {{"bebidas", bebidas}, {"limite", limite}}},
                                 {"efeito_ativo", efeito_bebida},
                                 {"bebidas", lista}});
        if (metodo == "POST" && rota == "/cidade/praca/beber") {
            for (const Valor& b : lista) {
                if (texto(b, "bebida") != texto(corpo, "bebida")) continue;
                if (!motor::ler_bool(b, "disponivel", false))
                    return recusa(409, "BEBIDA_INDISPONIVEL", texto(b, "motivo"));
                if (motor::ler_inteiro(b, "total") != motor::ler_inteiro(corpo, "total_esperado", -1))
                    return preco_mudou();
                personagem["ouro"] = ouro - motor::ler_inteiro(b, "total");
                ++bebidas;
                // A new drink replaces the current effect, with its own number of fights; effects
                // do not add up.
                efeito_bebida = {{"nome", texto(b, "nome")}, {"lutas", motor::ler_inteiro(b, "lutas", 1)}};
                _efeito(rota);
                return sucesso(
                    Valor{{"mensagem", "Mogg serve: " + texto(b, "nome") + "."}, {"personagem", personagem}});
            }
            return recusa(422, "BEBIDA_INVALIDA", "Esta bebida não existe.");
        }
    }
    // Also reached by a known path with the wrong method, such as POST on /cidade/cabana.
    return recusa(404, "ROTA_DESCONHECIDA", "Esta rota não existe na API dd Ididu.");
}

// --- ficha, inventário, reino, guerreiros, correio e taverna ---

Valor ServidorJogoSimulado::_ficha() const {
    // Starts from the fixed sheet in cidade.json and overwrites the parts that belong to the
    // played character; whatever is not overwritten, such as the equipment, stays as in the file.
    Valor f = motor::ler_dic(cidade, "ficha");
    const Valor& p = personagem;
    Valor id = Valor::object();
    // Copies only the fields the character has, so absent ones are left out of the identity
    // instead of appearing as null.
    for (const char* k :
         {"nome", "nome_personagem", "raca", "sexo", "especialidade", "nivel", "dragon_kills", "id_publico"})
        if (p.contains(k)) id[k] = p[k];
    // The sheet always carries race as an object. A plain value such as "orc" becomes {"chave":
    // "orc", "nome": "orc"}.
    if (id.contains("raca") && !id["raca"].is_object())
        id["raca"] = {{"chave", id["raca"]}, {"nome", id["raca"]}};
    f["identidade"] = id;
    if (p.contains("id_publico")) f["id_publico"] = p["id_publico"];
    f["vida"] = motor::ler_dic(p, "vida");
    f["energia"] = motor::ler_dic(p, "energia");
    f["recursos"] = {{"ouro", motor::ler_inteiro(p, "ouro", 0)},
                     {"ouro_marcado", motor::ler_inteiro(p, "ouro_marcado", 0)},
                     {"ouro_no_banco", motor::ler_inteiro(p, "ouro_no_banco", 0)},
                     {"gemas", motor::ler_inteiro(p, "gemas", 0)}};
    f["oportunidades"] =
        Valor::array({{{"rotulo", "Turnos"}, {"valor", std::to_string(motor::ler_inteiro(p, "turnos", 0))}}});
    f["efeitos"] = motor::ler_lista(p, "efeitos");
    return f;
}

Valor ServidorJogoSimulado::_inventario() const {
    // Bag, potions and quotas come from the shop's own calculation, so the inventory cannot
    // disagree with the alchemy page.
    const Valor a = _alquimia();
    Valor inv = Valor::object();
    inv["bolsa"] = a["bolsa"];
    inv["pocoes"] = a["pocoes"];
    inv["cotas"] = a["cotas"];
    inv["equipamentos"] = motor::ler_lista(motor::ler_dic(cidade, "ficha"), "equipamentos");
    inv["recursos"] = {{"ouro", motor::ler_inteiro(personagem, "ouro", 0)},
                       {"ouro_marcado", motor::ler_inteiro(personagem, "ouro_marcado", 0)},
                       {"ouro_no_banco", motor::ler_inteiro(personagem, "ouro_no_banco", 0)},
                       {"gemas", motor::ler_inteiro(personagem, "gemas", 0)},
                       {"turnos", motor::ler_inteiro(personagem, "turnos", 0)}};
    return inv;
}

ResultadoTransporte ServidorJogoSimulado::_hud(const std::string& metodo, const std::string& rota,
                                               const Valor& corpo) {
    // Counts at the moment of the call, so an action that calls it after changing the mail reports
    // the new number. A message without "lida" counts as read.
    auto nao_lidas = [this] {
        int64_t n = 0;
        for (const Valor& m : correio) n += motor::ler_bool(m, "lida", true) ? 0 : 1;
        return n;
    };
    if (metodo == "GET" && rota == "/ficha") return sucesso(Valor{{"ficha", _ficha()}});
    if (metodo == "GET" && rota == "/inventario") return sucesso(Valor{{"inventario", _inventario()}});
    if (metodo == "GET" && rota == "/guerreiros") return sucesso(motor::ler_dic(cidade, "guerreiros"));
    if (metodo == "GET" && rota == "/reino") {
        Valor r = motor::ler_dic(cidade, "reino");
        r["correio"] = {{"nao_lidas", nao_lidas()}};
        r["banco"] = {{"saldo", motor::ler_inteiro(personagem, "ouro_no_banco", 0)}};
        return sucesso(r);
    }
    const Valor cor = motor::ler_dic(cidade, "correio");
    // Works on its own copy: the mail list drops the body and the reply flag, while the stored
    // message keeps them for /correio/mensagem.
    auto resumo = [](Valor m) {
        m.erase("texto");
        m.erase("pode_responder");
        return m;
    };
    if (metodo == "GET" && rota == "/correio") {
        Valor lista = Valor::array();
        for (const Valor& m : correio) lista.push_back(resumo(m));
        return sucesso(Valor{{"mensagens", lista},
                             {"nao_lidas", nao_lidas()},
                             {"total", static_cast<int64_t>(correio.size())},
                             {"limite", motor::ler_inteiro(cor, "limite", 50)},
                             {"tamanho_maximo", motor::ler_inteiro(cor, "tamanho_maximo", 1024)}});
    }
    if (metodo == "GET" && rota == "/correio/mensagem") {
        // A missing or malformed id becomes -1. Messages without an id read as 0, so they are not
        // matched by accident.
        const int64_t id = numero(da_consulta(_consulta, "id"), -1);
        for (size_t i = 0; i < correio.size(); ++i) {
            if (motor::ler_inteiro(correio[i], "id", 0) != id) continue;
            // Opening a message marks it as read even though this is a GET. It happens before the
            // copy, so the answer already shows it as read.
            correio[i]["lida"] = true;
            Valor m = correio[i];
            // Neighbours follow the position in the list, not the id value, and are null at either
            // end.
            m["anterior"] = i > 0 ? correio[i - 1]["id"] : Valor(nullptr);
            m["proxima"] = i + 1 < correio.size() ? correio[i + 1]["id"] : Valor(nullptr);
            return sucesso(Valor{{"mensagem", m}});
        }
        return recusa(404, "MENSAGEM_NAO_ENCONTRADA", "Esta mensagem não está mais na sua caixa.");
    }
    if (metodo == "POST" && rota == "/correio/marcar") {
        // An id that matches nothing changes no message and still succeeds. "lida" defaults to
        // true; sending false makes the message unread again.
        for (Valor& m : correio)
            if (motor::ler_inteiro(m, "id", 0) == motor::ler_inteiro(corpo, "id", -1))
                m["lida"] = motor::ler_bool(corpo, "lida", true);
        _efeito(rota);
        return sucesso(Valor{{"nao_lidas", nao_lidas()}});
    }
    if (metodo == "POST" && rota == "/correio/apagar") {
        const Valor ids = motor::ler_lista(corpo, "ids");
        // Rebuilds the mailbox with the messages whose id was not listed, keeping their order.
        // Unknown ids are ignored, and an empty list deletes nothing.
        Valor resto = Valor::array();
        for (const Valor& m : correio)
            if (std::none_of(ids.begin(), ids.end(), [&](const Valor& i) {
                    return motor::ler_inteiro(i, -1) == motor::ler_inteiro(m, "id", 0);
                }))
                resto.push_back(m);
        correio = resto;
        _efeito(rota);
        return sucesso(Valor::object());
    }
    if (metodo == "GET" && rota == "/correio/destinatarios") {
        const std::string termo = motor::minusculas(da_consulta(_consulta, "nome"));
        Valor lista = Valor::array();
        const std::string nome =
            motor::ler_texto(personagem, "nome_personagem", motor::ler_texto(personagem, "nome"));
        // Both sides are lowercased, so case does not matter, and the term may appear anywhere in
        // the name. The minimum of 2 is in bytes, so a single accented letter in UTF-8 already
        // passes. The only possible result is the player's own character.
        if (termo.size() >= 2 && motor::minusculas(nome).find(termo) != std::string::npos)
            lista.push_back({{"id", motor::ler_inteiro(personagem, "id", 42)},
                             {"nome", nome},
                             {"aviso", "É você mesmo."}});
        return sucesso(Valor{{"destinatarios", lista}});
    }
    if (metodo == "POST" && rota == "/correio/enviar") {
        // The message is not stored anywhere: the mailbox stays the same and the body is not
        // checked.
        _efeito(rota);
        return sucesso(Valor{{"texto", "Mensagem enviada."}});
    }
    const Valor tav = motor::ler_dic(cidade, "taverna");
    // Joins the room settings from cidade.json with the given messages, leaving out settings the
    // file does not have.
    auto sala = [&](Valor mensagens) {
        Valor d = Valor::object();
        for (const char* k :
             {"pode_enviar", "motivo", "silenciar_discord", "limite_caracteres", "intervalo", "ponte"})
            if (tav.contains(k)) d[k] = tav[k];
        d["mensagens"] = std::move(mensagens);
        return d;
    };
    if (metodo == "GET" && rota == "/taverna") {
        // Lets the client ask only for what is new: desde=3 returns ids from 4 up. Without it the
        // -1 lets every message with a non-negative id through.
        const int64_t desde = numero(da_consulta(_consulta, "desde"), -1);
        // There is no older history to page through, so any "antes" gets an empty list, without
        // the room settings.
        if (!da_consulta(_consulta, "antes").empty()) return sucesso(Valor{{"mensagens", Valor::array()}});
        Valor lista = Valor::array();
        for (const Valor& m : taverna)
            if (motor::ler_inteiro(m, "id", 0) > desde) lista.push_back(m);
        return sucesso(sala(lista));
    }
    if (metodo == "POST" && rota == "/taverna/enviar") {
        // Trimmed before the test, so a message made only of spaces is refused as empty.
        const std::string t = motor::aparar(motor::ler_texto(corpo, "texto"));
        if (t.empty()) return recusa(422, "TEXTO_VAZIO", "Escreva alguma coisa antes de enviar.");
        // The id is the list size plus one: after 7 messages comes 8. This stays unique and
        // increasing, which "desde" relies on, only while the stored ids run from 1 without gaps.
        // The hour is fixed, so answers do not depend on the clock.
        Valor m = {
            {"id", static_cast<int64_t>(taverna.size()) + 1},
            {"hora", "09:31"},
            {"origem", "jogo"},
            {"prefixo", ""},
            {"autor", motor::ler_texto(personagem, "nome_personagem", motor::ler_texto(personagem, "nome"))},
            {"texto", t},
            {"removida", false},
            {"propria", true},
            {"editada", false}};
        taverna.push_back(m);
        _efeito(rota);
        return sucesso(Valor{{"mensagem", m}});
    }
    if (metodo == "POST" && rota == "/taverna/discord") {
        _efeito(rota);
        // Echoes the requested choice without keeping it; /taverna goes on reading this setting
        // from cidade.json.
        return sucesso(Valor{{"silenciar_discord", motor::ler_bool(corpo, "silenciar", false)}});
    }
    return recusa(404, "ROTA_DESCONHECIDA", "Esta rota não existe na API dd Ididu.");
}

}  // namespace ididu
