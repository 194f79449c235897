// EscolhaAutomatica: aquecimento, janela de medida e decisão por mediana e percentil 90.
#include "src/logica/escolha_automatica.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ididu {

namespace {

// A preset without a numeric fps_alvo counts as 60; a fractional target is cut to its whole part.
int alvo_de(const std::string& preset) {
    Valor v = Orcamento::valor(preset, "fps_alvo");
    return v.is_number() ? static_cast<int>(v.get<double>()) : 60;
}

double um_decimal(double x) {
    return std::round(x * 10.0) / 10.0;
}

template <class... A>
std::string formatar(const char* modelo, A... args) {
    // Longer text is cut at 255 bytes rather than overflowing. The arguments go through C varargs,
    // so a std::string has to be passed as c_str().
    char buf[256];
    std::snprintf(buf, sizeof buf, modelo, args...);
    return buf;
}

}  // namespace

EscolhaAutomatica::EscolhaAutomatica(const std::string& inicio, bool e_movel) : movel(e_movel) {
    preset = Orcamento::existe(inicio) ? inicio : Orcamento::inicial(e_movel);
    // On mobile the starting choice is discarded, whatever inicio said, and _decidir ends after a
    // single window.
    if (e_movel) preset = "celular";
}

std::string EscolhaAutomatica::amostra(double delta) {
    if (concluida) return FIM;
    _tempo += delta;
    if (_tempo < AQUECIMENTO) return MEDINDO;
    // Warm-up frames only advance the clock. The frame that closes the window is stored before the
    // check below, so _decidir always has at least one sample to index.
    _amostras.push_back(static_cast<float>(delta));
    if (_tempo < AQUECIMENTO + JANELA) return MEDINDO;
    return _decidir();
}

Valor EscolhaAutomatica::resultado() const {
    Valor r = Valor::object();
    r["preset"] = preset;
    r["motivo"] = motivo;
    r["medidos"] = medidos;
    return r;
}

std::string EscolhaAutomatica::_terminar(std::string texto) {
    motivo = std::move(texto);
    concluida = true;
    return FIM;
}

std::string EscolhaAutomatica::_decidir() {
    std::vector<float> ordenadas = _amostras;
    std::sort(ordenadas.begin(), ordenadas.end());
    const size_t n = ordenadas.size();
    const double mediana_ms = static_cast<double>(ordenadas[n / 2]) * 1000.0;
    // Index of the 90th percentile in the sorted list: with 240 frames it is 216, leaving 23
    // slower ones after it.
    const size_t i90 = std::min(n - 1, static_cast<size_t>(std::floor(static_cast<double>(n) * 0.9)));
    const double p90_ms = static_cast<double>(ordenadas[i90]) * 1000.0;

    const double fps = 1000.0 / std::max(mediana_ms, 0.01);
    const int alvo = alvo_de(preset);
    // With a target of 60, 54 fps is still enough to pass.
    const bool passou = fps >= alvo * MARGEM_DESCER;

    Valor m = Valor::object();
    m["mediana_fps"] = um_decimal(fps);
    m["p90_ms"] = um_decimal(p90_ms);
    m["aprovado"] = passou;
    medidos[preset] = std::move(m);
    // The next preset starts from zero, with its own warm-up and window, so frames from the
    // previous one never mix into its median.
    _tempo = 0.0;
    _amostras.clear();

    const std::string rot = Orcamento::rotulo(preset);
    if (movel) return _terminar(formatar("celular: preset fixo (%.0f fps medidos, alvo %d)", fps, alvo));

    if (!passou) {
        const std::string leve = Orcamento::abaixo(preset);
        if (leve == preset) {
            return _terminar(
                formatar("%s mediu %.0f fps (alvo %d): é o mais leve para o PC", rot.c_str(), fps, alvo));
        }
        const std::string rot_leve = Orcamento::rotulo(leve);
        // The lighter preset already has a measurement, so stepping down to it ends the search
        // instead of bouncing between the two.
        if (medidos.contains(leve)) {
            preset = leve;
            return _terminar(formatar("%s mediu %.0f fps (alvo %d): volta para %s", rot.c_str(), fps, alvo,
                                      rot_leve.c_str()));
        }
        motivo =
            formatar("%s mediu %.0f fps (alvo %d): desce para %s", rot.c_str(), fps, alvo, rot_leve.c_str());
        preset = leve;
        return preset;
    }

    const std::string pesado = Orcamento::acima(preset);
    const int alvo_pesado = alvo_de(pesado);
    // Going up needs a step not yet measured, a median with slack and a steady p90. For a heavier
    // target of 60 that means at least 96 fps and a p90 of at most 16.7 ms.
    if (pesado != preset && !medidos.contains(pesado) && fps >= alvo_pesado * FOLGA_SUBIR &&
        p90_ms <= 1000.0 / alvo_pesado) {
        motivo = formatar("%s mediu %.0f fps com folga: sobe para %s", rot.c_str(), fps,
                          Orcamento::rotulo(pesado).c_str());
        preset = pesado;
        return preset;
    }
    return _terminar(formatar("%s mediu %.0f fps (alvo %d)", rot.c_str(), fps, alvo));
}

}  // namespace ididu
