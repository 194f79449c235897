// RelogioReino: leitura do registro do servidor, avanço por quadro e textos.
#include "src/logica/relogio_reino.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace ididu {

namespace {

// Resto sempre em [0, 1440): um delta negativo ou uma hora fora do dia não podem fazer o minuto
// parecer "desconhecido" (-1).
double no_dia(double minutos) {
    double r = std::fmod(minutos, RelogioReino::MINUTOS_NO_DIA);
    if (r < 0.0) r += RelogioReino::MINUTOS_NO_DIA;
    return r >= RelogioReino::MINUTOS_NO_DIA ? 0.0 : r;
}

// Só algarismos: "-1" ou "+1" não são pedaços de hora (a véspera não vira 23:00).
std::optional<int64_t> inteiro(std::string_view texto) {
    if (texto.empty() || texto.front() < '0' || texto.front() > '9') return std::nullopt;
    int64_t n = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    if (erro != std::errc() || fim != texto.data() + texto.size() || texto.empty()) return std::nullopt;
    return n;
}

// "hh:mm" em minutos; qualquer outra forma (sem dois pedaços, pedaço que não é inteiro) não dá hora.
std::optional<double> minutos_de(std::string_view hora) {
    std::vector<std::string_view> pedacos;
    size_t inicio = 0;
    for (;;) {
        const size_t p = hora.find(':', inicio);
        pedacos.push_back(
            hora.substr(inicio, p == std::string_view::npos ? std::string_view::npos : p - inicio));
        if (p == std::string_view::npos) break;
        inicio = p + 1;
    }
    if (pedacos.size() != 2) return std::nullopt;
    const auto h = inteiro(pedacos[0]);
    const auto m = inteiro(pedacos[1]);
    if (!h || !m) return std::nullopt;
    // Horas e minutos fora do relógio são aceitos; reduzidos ao dia antes da conta, que assim não
    // estoura com número algum.
    return static_cast<double>((*h % 24) * 60 + *m % 1440);
}

}  // namespace

void RelogioReino::atualizar(const Valor& relogio) {
    dados = relogio;
    restante = motor::ler_real(relogio, "segundos_novo_dia", -1.0);
    dias_por_dia =
        std::max(motor::ler_real(relogio, "dias_por_dia", DIAS_POR_DIA_PADRAO), DIAS_POR_DIA_MINIMO);
    local = motor::ler_texto(relogio, "local");
    const auto minutos = minutos_de(motor::ler_texto(relogio, "hora"));
    _minutos = minutos ? no_dia(*minutos) : -1.0;
}

void RelogioReino::avancar(double delta) {
    if (!std::isfinite(delta)) return;
    if (restante >= 0.0) restante = std::max(0.0, restante - delta);
    // Um dias_por_dia enorme do servidor vezes um quadro longo dá infinito, e o fmod daria NaN, que
    // ficaria para sempre: o passo só entra reduzido ao dia, e só quando é finito.
    const double passo = delta * dias_por_dia / 60.0;
    if (_minutos >= 0.0 && std::isfinite(passo)) _minutos = no_dia(_minutos + no_dia(passo));
}

std::string RelogioReino::hora_jogo() const {
    if (_minutos < 0.0) return "—";
    const int m = static_cast<int>(_minutos);
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d:%02d", m / 60, m % 60);
    return texto;
}

std::string RelogioReino::periodo() const {
    if (_minutos < 0.0) return motor::ler_texto(dados, "periodo");
    const int h = static_cast<int>(_minutos) / 60;
    if (h < 6) return "Madrugada";
    if (h < 12) return "Manhã";
    if (h < 18) return "Tarde";
    return "Noite";
}

std::string RelogioReino::texto_novo_dia() const {
    return conhecido() ? formatar(restante) : "—";
}

std::string RelogioReino::formatar(double segundos) {
    // Teto do valor; não finito ou enorme fica num limite que cabe em int64.
    constexpr double MAXIMO = 1e15;
    double teto = std::isnan(segundos) ? 0.0 : std::ceil(std::min(segundos, MAXIMO));
    const int64_t s = teto < 0.0 ? 0 : static_cast<int64_t>(teto);
    char texto[48];
    std::snprintf(texto, sizeof texto, "%lldh %02lldmin %02llds", static_cast<long long>(s / 3600),
                  static_cast<long long>((s % 3600) / 60), static_cast<long long>(s % 60));
    return texto;
}

}  // namespace ididu
