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

std::optional<int64_t> inteiro(std::string_view texto) {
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
    // Limite folgado só para o produto não estourar; horas e minutos fora do relógio são aceitos.
    if (!h || !m || std::llabs(*h) > 1'000'000'000 || std::llabs(*m) > 1'000'000'000) return std::nullopt;
    return static_cast<double>(*h * 60 + *m);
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
    if (_minutos >= 0.0) _minutos = no_dia(_minutos + delta * dias_por_dia / 60.0);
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
