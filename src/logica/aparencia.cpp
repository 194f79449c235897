// Aparencia: limpeza do registro, fator de corpo e chave do visual. Ver aparencia.hpp.
#include "src/logica/aparencia.hpp"

#include "motor/dados/utf8.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace ididu {

namespace {

template <std::size_t N>
bool contem(const std::array<std::string_view, N>& lista, std::string_view id) {
    return std::find(lista.begin(), lista.end(), id) != lista.end();
}

// Texto do servidor com um real por inteiro ("2.4", " -3 "); o resto, incluindo inf e nan, não conta.
std::optional<double> real_do_texto(std::string_view texto) {
    std::string limpo = motor::aparar(texto);
    if (limpo.empty()) return std::nullopt;
    double v = 0.0;
    auto [fim, erro] = std::from_chars(limpo.data(), limpo.data() + limpo.size(), v);
    if (erro != std::errc() || fim != limpo.data() + limpo.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Número ou texto numérico -> inteiro mais próximo (meios para longe do zero), limitado à faixa.
int corpo_de(const Valor* v) {
    std::optional<double> real;
    if (v && v->is_number()) {
        real = motor::ler_real(*v, 0.0);
    } else if (v && v->is_string()) {
        real = real_do_texto(v->get_ref<const std::string&>());
    }
    if (!real) return 0;
    // Limita antes de converter: um real enorme não cabe num int.
    double limitado = std::clamp(*real, double(Aparencia::CORPO_MIN), double(Aparencia::CORPO_MAX));
    return static_cast<int>(std::round(limitado));
}

// Valor de texto presente: ele; ausente: o padrão; de outro tipo: vazio (que nenhuma lista aceita).
std::string texto_ou(const Valor& d, std::string_view chave, std::string_view padrao) {
    const Valor* v = motor::membro(d, chave);
    if (!v) return std::string(padrao);
    return motor::ler_texto(*v);
}

}  // namespace

Valor Aparencia::padrao() {
    Valor d = Valor::object();
    d["pele"] = PELE_PADRAO;
    d["cabelo"] = CABELO_PADRAO;
    d["tranca"] = CABELO_PADRAO;
    d["pintura"] = PINTURA_PADRAO;
    d["corpo"] = 0;
    return d;
}

std::vector<std::string> Aparencia::lista(std::string_view chave) {
    auto copiar = [](const auto& a) { return std::vector<std::string>(a.begin(), a.end()); };
    if (chave == "pele") return copiar(PELES);
    if (chave == "cabelo" || chave == "tranca") return copiar(CABELOS);
    if (chave == "pintura") return copiar(PINTURAS);
    return {};
}

Valor Aparencia::normalizar(const Valor& d) {
    std::string pele = texto_ou(d, "pele", PELE_PADRAO);
    if (!contem(PELES, pele)) pele = PELE_PADRAO;
    std::string cabelo = texto_ou(d, "cabelo", CABELO_PADRAO);
    if (!contem(CABELOS, cabelo)) cabelo = CABELO_PADRAO;
    std::string pintura = texto_ou(d, "pintura", PINTURA_PADRAO);
    if (!contem(PINTURAS, pintura)) pintura = PINTURA_PADRAO;
    std::string tranca = texto_ou(d, "tranca", cabelo);
    if (!contem(CABELOS, tranca)) tranca = cabelo;

    Valor limpo = Valor::object();
    limpo["pele"] = pele;
    limpo["cabelo"] = cabelo;
    limpo["tranca"] = tranca;
    limpo["pintura"] = pintura;
    limpo["corpo"] = corpo_de(motor::membro(d, "corpo"));
    return limpo;
}

std::string Aparencia::nome(std::string_view /*chave*/, std::string_view id) {
    for (const auto& [i, n] : NOMES) {
        if (i == id) return std::string(n);
    }
    return std::string(id);
}

motor::Cor Aparencia::cor_amostra(std::string_view /*chave*/, std::string_view id) {
    for (const auto& [i, c] : CORES) {
        if (i == id) return motor::Cor::de_rgba8(c);
    }
    return COR_DESCONHECIDA;
}

std::string Aparencia::sexo_do_servidor(const Valor& v) {
    // Número: só o 1 (que pode chegar como 1.0) é feminino.
    if (v.is_number()) return motor::ler_real(v, 0.0) == 1.0 ? "feminino" : "masculino";
    if (!v.is_string()) return "masculino";
    std::string t = motor::minusculas(motor::aparar(v.get_ref<const std::string&>()));
    bool feminino = t == "1" || t == "1.0" || t == "feminino" || t == "f" || t == "female";
    return feminino ? "feminino" : "masculino";
}

double Aparencia::fator_corpo(const Valor& d) {
    return 1.0 + motor::ler_inteiro(normalizar(d), "corpo", 0) / 100.0;
}

std::string Aparencia::chave(const Valor& d) {
    Valor n = normalizar(d);
    return motor::ler_texto(n, "pele") + "|" + motor::ler_texto(n, "cabelo") + "|" +
           motor::ler_texto(n, "tranca") + "|" + motor::ler_texto(n, "pintura") + "|" +
           std::to_string(motor::ler_inteiro(n, "corpo", 0));
}

}  // namespace ididu
