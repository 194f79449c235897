// Mistura: cada tocador soma no buffer de saída o seu som reamostrado (interpolação linear),
// multiplicado pelo seu volume e pelo ganho da cadeia de barramentos até "Master".
#include "motor/audio/misturador.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace motor {

// Mixes many sound players into one interleaved stereo float buffer through a tree of buses. The
// caller's misturar() zeroes the buffer, asks ganho_efetivo() for each running player's bus gain
// and lets TocadorSom::_misturar() add its resampled frames and move its position. Players
// register their own address in the mixer's list on construction and remove it on destruction, so
// both destructors must keep that link consistent. Finish callbacks run only after the whole
// buffer is done. There is no locking, so calls must not overlap between threads.
float db_para_linear(float db) {
    // Divides by 20 because the result is an amplitude factor: -6 dB gives about 0.5 and 20 dB
    // gives 10.
    return std::pow(10.0f, db / 20.0f);
}

float linear_para_db(float linear) {
    // The logarithm has no value at zero or below, so those inputs give minus infinity, which
    // db_para_linear() turns back into 0.
    return linear <= 0.0f ? -std::numeric_limits<float>::infinity() : 20.0f * std::log10(linear);
}

// --- Misturador ---

Misturador::Misturador(int frequencia) : _frequencia(frequencia > 0 ? frequencia : FREQUENCIA_PADRAO) {
    // Index 0 must exist from the start: ganho_efetivo() ends each chain there and uses it for
    // unknown buses.
    _barramentos.push_back({"Master", "", 0.0f, false});
}

Misturador::~Misturador() {
    for (auto* t : _tocadores) {
        // Clearing the back pointer keeps a player that outlives the mixer from touching the
        // destroyed list in its own destructor; tocar() then refuses to start.
        t->_misturador = nullptr;
        t->_tocando = false;
    }
}

int Misturador::adicionar_barramento(const std::string& nome) {
    _barramentos.push_back({nome, "Master", 0.0f, false});
    return contar_barramentos() - 1;
}

int Misturador::indice_barramento(std::string_view nome) const {
    for (int i = 0; i < contar_barramentos(); ++i) {
        if (_barramentos[static_cast<size_t>(i)].nome == nome) return i;
    }
    return -1;
}

std::string Misturador::nome_barramento(int indice) const {
    return _valido(indice) ? _barramentos[static_cast<size_t>(indice)].nome : std::string();
}

void Misturador::definir_nome_barramento(int indice, const std::string& nome) {
    // Sends and players refer to buses by name, so those still holding the old name resolve to
    // index 0 unless another bus carries it.
    if (_valido(indice)) _barramentos[static_cast<size_t>(indice)].nome = nome;
}

void Misturador::definir_envio(int indice, const std::string& destino) {
    // Index 0 is refused because the chain ends there. The name is stored unchecked and looked up
    // whenever the gain is computed.
    if (indice > 0 && _valido(indice)) _barramentos[static_cast<size_t>(indice)].envio = destino;
}

std::string Misturador::envio(int indice) const {
    return _valido(indice) ? _barramentos[static_cast<size_t>(indice)].envio : std::string();
}

void Misturador::definir_volume_db(int indice, float db) {
    if (_valido(indice)) _barramentos[static_cast<size_t>(indice)].volume_db = db;
}

float Misturador::volume_db(int indice) const {
    return _valido(indice) ? _barramentos[static_cast<size_t>(indice)].volume_db : 0.0f;
}

void Misturador::definir_mudo(int indice, bool mudo) {
    if (_valido(indice)) _barramentos[static_cast<size_t>(indice)].mudo = mudo;
}

bool Misturador::mudo(int indice) const {
    return _valido(indice) && _barramentos[static_cast<size_t>(indice)].mudo;
}

float Misturador::ganho_efetivo(int indice) const {
    if (!_valido(indice)) indice = 0;
    float ganho = 1.0f;
    // Cada passo vai a um índice menor, então a cadeia termina em Master sem ciclo.
    for (;;) {
        const auto& b = _barramentos[static_cast<size_t>(indice)];
        if (b.mudo) return 0.0f;
        // Decibels add along the chain as factors multiply: two buses at -6 dB into a Master at 0
        // dB give about 0.25.
        ganho *= db_para_linear(b.volume_db);
        if (indice == 0) return ganho;
        const int destino = indice_barramento(b.envio);
        indice = (destino >= 0 && destino < indice) ? destino : 0;
    }
}

void Misturador::misturar(float* saida, size_t quadros) {
    // Players add to what is already there, so the buffer must start silent; it needs room for
    // quadros * 2 floats.
    std::fill(saida, saida + quadros * CANAIS, 0.0f);
    std::vector<TocadorSom*> terminados;
    for (auto* t : _tocadores) {
        if (!t->_tocando || t->_pausado || !t->_som) continue;
        const float ganho = ganho_efetivo(indice_barramento(t->_barramento)) * db_para_linear(t->_volume_db);
        if (t->_misturar(saida, quadros, ganho, _frequencia)) terminados.push_back(t);
    }
    // Clamping waits for the full sum: two players at 0.8 reach 1.6 and come out as 1.0.
    for (size_t i = 0; i < quadros * CANAIS; ++i) saida[i] = std::clamp(saida[i], -1.0f, 1.0f);
    // Avisos depois da mistura: um aviso pode destruir tocadores, então confere se ainda existem.
    for (auto* t : terminados) {
        if (std::find(_tocadores.begin(), _tocadores.end(), t) == _tocadores.end()) continue;
        if (t->ao_terminar) {
            // Calls a copy, since the callback may destroy the player or replace ao_terminar while
            // it is still running.
            auto aviso = t->ao_terminar;
            aviso();
        }
    }
}

int Misturador::tocadores_ativos() const {
    return static_cast<int>(std::count_if(_tocadores.begin(), _tocadores.end(),
                                          [](const TocadorSom* t) { return t->_tocando && !t->_pausado; }));
}

// --- TocadorSom ---

TocadorSom::TocadorSom(Misturador* misturador) : _misturador(misturador) {
    if (_misturador) _misturador->_tocadores.push_back(this);
}

TocadorSom::~TocadorSom() {
    if (!_misturador) return;
    auto& lista = _misturador->_tocadores;
    lista.erase(std::remove(lista.begin(), lista.end(), this), lista.end());
}

void TocadorSom::definir_som(std::shared_ptr<const Som> som) {
    _som = std::move(som);
    // The position counts frames of the previous sound, so it is reset along with the swap;
    // ao_terminar is not called.
    parar();
}

void TocadorSom::tocar(double a_partir_de) {
    // Frequência nula ou negativa (Som montado à mão) pararia ou inverteria o passo de reamostragem.
    if (!_som || _som->quadros() == 0 || _som->frequencia <= 0 || !_misturador) {
        _tocando = false;
        return;
    }
    const double inicio = std::max(0.0, a_partir_de) * _som->frequencia;
    // Position is kept in frames: 1.5 s at 44100 Hz is frame 66150. A start past the end is held
    // at the end, where the next mix finishes the sound or, when repeating, wraps to frame 0.
    _posicao = std::min(inicio, static_cast<double>(_som->quadros()));
    _tocando = true;
    _pausado = false;
}

void TocadorSom::parar() {
    _tocando = false;
    _pausado = false;
    _posicao = 0.0;
}

double TocadorSom::posicao() const {
    return _som && _som->frequencia > 0 ? _posicao / _som->frequencia : 0.0;
}

void TocadorSom::definir_escala_tom(float escala) {
    // std::clamp lets NaN through, which would spoil the position for good, so non-finite scales
    // become 1.
    _tom = std::isfinite(escala) ? std::clamp(escala, 0.5f, 2.0f) : 1.0f;
}

bool TocadorSom::_misturar(float* saida, size_t quadros, float ganho, int frequencia_saida) {
    const Som& som = *_som;
    const size_t n = som.quadros();
    const size_t canais = static_cast<size_t>(som.canais);
    // Source frames advanced per output frame: 44100 Hz into 48000 Hz at pitch 1 gives 0.91875.
    const double passo = static_cast<double>(som.frequencia) / frequencia_saida * _tom;
    const float* a = som.amostras.data();
    const double fim = static_cast<double>(n);

    for (size_t q = 0; q < quadros; ++q) {
        if (_posicao >= fim) {
            if (!_repetir) {
                _tocando = false;
                _posicao = 0.0;
                return true;
            }
            // The remainder keeps the fractional phase across the loop, even when a step jumps
            // over a very short sound: with 10 frames, 10.5 becomes 0.5.
            _posicao = std::fmod(_posicao, fim);
        }
        const size_t i0 = static_cast<size_t>(_posicao);
        const float frac = static_cast<float>(_posicao - static_cast<double>(i0));
        // Na repetição o quadro depois do último é o primeiro: a emenda não estala.
        size_t i1 = i0 + 1;
        if (i1 >= n) i1 = _repetir ? 0 : n - 1;
        const float e0 = a[i0 * canais];
        const float e1 = a[i1 * canais];
        const float esquerda = (e0 + (e1 - e0) * frac) * ganho;
        float direita = esquerda;
        if (canais == 2) {
            const float d0 = a[i0 * canais + 1];
            const float d1 = a[i1 * canais + 1];
            direita = (d0 + (d1 - d0) * frac) * ganho;
        }
        saida[q * 2] += esquerda;
        saida[q * 2 + 1] += direita;
        _posicao += passo;
    }
    // Catches a sound that ends exactly with this buffer, so its finish is reported now and not
    // one buffer later.
    if (_posicao >= fim && !_repetir) {
        _tocando = false;
        _posicao = 0.0;
        return true;
    }
    return false;
}

}  // namespace motor
