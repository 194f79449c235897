// FNV-1a 32 e SHA-256 (FIPS 180-4), sem dependências.
#include "motor/nucleo/hash.hpp"

#include <algorithm>
#include <cstring>

namespace motor {

// Empty text returns the initial value, 2166136261. Reading bytes as unsigned char keeps those
// from 0x80 up from being sign-extended, which would change the result between platforms.
uint32_t hash_texto(std::string_view texto) {
    uint32_t h = 2166136261u;
    for (unsigned char c : texto) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

namespace {
constexpr std::array<uint32_t, 64> K = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Rotates right; n must stay between 1 and 31, since 0 would shift by 32, which is undefined.
constexpr uint32_t rotd(uint32_t x, unsigned n) {
    return (x >> n) | (x << (32u - n));
}
}  // namespace

Sha256::Sha256() {
    reiniciar();
}

// _buf needs no clearing, because only its first _no_buf bytes are ever meaningful.
void Sha256::reiniciar() {
    _h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    _no_buf = 0;
    _total = 0;
}

void Sha256::_bloco(const uint8_t* b) {
    uint32_t w[64];
    // Words are read big-endian byte by byte, so the host's byte order and the alignment of b
    // don't matter.
    for (int i = 0; i < 16; ++i)
        w[i] = (uint32_t(b[4 * i]) << 24) | (uint32_t(b[4 * i + 1]) << 16) | (uint32_t(b[4 * i + 2]) << 8) |
               uint32_t(b[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = rotd(w[i - 15], 7) ^ rotd(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = rotd(w[i - 2], 17) ^ rotd(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = _h[0], bb = _h[1], c = _h[2], d = _h[3], e = _h[4], f = _h[5], g = _h[6], h = _h[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t S1 = rotd(e, 6) ^ rotd(e, 11) ^ rotd(e, 25);
        const uint32_t ch = (e & f) ^ (~e & g);
        const uint32_t t1 = h + S1 + ch + K[static_cast<size_t>(i)] + w[i];
        const uint32_t S0 = rotd(a, 2) ^ rotd(a, 13) ^ rotd(a, 22);
        const uint32_t maj = (a & bb) ^ (a & c) ^ (bb & c);
        const uint32_t t2 = S0 + maj;
        // The order matters: each variable takes its neighbour's old value before that one is
        // overwritten, and e uses d before d changes.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = bb;
        bb = a;
        a = t1 + t2;
    }
    // Adding to the previous state, rather than replacing it, chains each block to those before
    // it.
    _h[0] += a;
    _h[1] += bb;
    _h[2] += c;
    _h[3] += d;
    _h[4] += e;
    _h[5] += f;
    _h[6] += g;
    _h[7] += h;
}

void Sha256::atualizar(const void* dados, size_t tamanho) {
    const auto* p = static_cast<const uint8_t*>(dados);
    _total += tamanho;
    // Tops up a partial block first. With 36 bytes held and 30 arriving, 28 complete the block and
    // the last 2 start the next one.
    if (_no_buf > 0) {
        const size_t n = std::min(tamanho, size_t{64} - _no_buf);
        std::memcpy(_buf.data() + _no_buf, p, n);
        _no_buf += n;
        p += n;
        tamanho -= n;
        if (_no_buf == 64) {
            _bloco(_buf.data());
            _no_buf = 0;
        }
    }
    while (tamanho >= 64) {
        _bloco(p);
        p += 64;
        tamanho -= 64;
    }
    // A remainder here means the buffer is empty, so copying to its start loses nothing.
    if (tamanho > 0) {
        std::memcpy(_buf.data(), p, tamanho);
        _no_buf = tamanho;
    }
}

std::array<uint8_t, 32> Sha256::finalizar() {
    // Taken before padding, because atualizar also counts the padding bytes in _total.
    const uint64_t bits = _total * 8u;
    const uint8_t um = 0x80;
    atualizar(&um, 1);
    // Zeros run until 8 bytes remain in the block. A 3-byte message needs 52; a 60-byte one fills
    // its block with 3, then needs 56 more in a new block.
    const uint8_t zero = 0;
    while (_no_buf != 56) atualizar(&zero, 1);
    uint8_t tam[8];
    for (int i = 0; i < 8; ++i) tam[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    // These 8 bytes bring the buffer to 64, which runs the last _bloco; only then is _h final.
    atualizar(tam, 8);
    std::array<uint8_t, 32> r{};
    for (size_t i = 0; i < 8; ++i) {
        r[4 * i] = static_cast<uint8_t>(_h[i] >> 24);
        r[4 * i + 1] = static_cast<uint8_t>(_h[i] >> 16);
        r[4 * i + 2] = static_cast<uint8_t>(_h[i] >> 8);
        r[4 * i + 3] = static_cast<uint8_t>(_h[i]);
    }
    return r;
}

std::array<uint8_t, 32> sha256(std::string_view dados) {
    Sha256 s;
    s.atualizar(dados);
    return s.finalizar();
}

std::string sha256_hex(std::string_view dados) {
    static constexpr char HEX[] = "0123456789abcdef";
    const auto r = sha256(dados);
    std::string s;
    s.reserve(64);
    for (uint8_t b : r) {
        // High nibble first, so byte 0x0a becomes "0a" and the leading zero is kept.
        s.push_back(HEX[b >> 4]);
        s.push_back(HEX[b & 15]);
    }
    return s;
}

}  // namespace motor
