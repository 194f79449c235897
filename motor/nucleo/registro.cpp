// Saída de console substituível. A saída atual é o único estado global do módulo.
#include "motor/nucleo/registro.hpp"

#include <cstdio>

namespace motor {

namespace {
// Routes console messages through one replaceable sink, a function-local static built on first
// use. The public printing functions only choose a level; escrever then calls the sink or, when it
// is empty, writes to stdout or stderr. CapturaRegistro installs its own sink and puts the
// previous one back on destruction, so nested captures must end in reverse order.
SaidaRegistro& saida_atual() {
    static SaidaRegistro s;
    return s;
}

void escrever(NivelRegistro nivel, std::string_view msg) {
    auto& s = saida_atual();
    if (s) {
        s(nivel, msg);
        return;
    }
    std::FILE* f = nivel == NivelRegistro::INFO ? stdout : stderr;
    const char* prefixo = nivel == NivelRegistro::AVISO  ? "AVISO: "
                          : nivel == NivelRegistro::ERRO ? "ERRO: "
                                                         : "";
    // The precision bounds the read because a string_view need not end in a null character;
    // avisar("x") prints "AVISO: x".
    std::fprintf(f, "%s%.*s\n", prefixo, static_cast<int>(msg.size()), msg.data());
    std::fflush(f);
}
}  // namespace

void imprimir(std::string_view mensagem) {
    escrever(NivelRegistro::INFO, mensagem);
}
void avisar(std::string_view mensagem) {
    escrever(NivelRegistro::AVISO, mensagem);
}
void relatar_erro(std::string_view mensagem) {
    escrever(NivelRegistro::ERRO, mensagem);
}

SaidaRegistro definir_saida_registro(SaidaRegistro saida) {
    SaidaRegistro anterior = std::move(saida_atual());
    saida_atual() = std::move(saida);
    return anterior;
}

CapturaRegistro::CapturaRegistro() {
    // Capturing this is sound because the class cannot be copied or moved; the text is copied
    // since the view may not outlive the call.
    _anterior = definir_saida_registro([this](NivelRegistro n, std::string_view m) {
        _linhas.push_back(Linha{n, std::string(m)});
    });
}

CapturaRegistro::~CapturaRegistro() {
    definir_saida_registro(std::move(_anterior));
}

std::vector<std::string> CapturaRegistro::avisos() const {
    std::vector<std::string> r;
    for (const auto& l : _linhas)
        if (l.nivel == NivelRegistro::AVISO) r.push_back(l.mensagem);
    return r;
}

bool CapturaRegistro::contem(std::string_view trecho) const {
    for (const auto& l : _linhas)
        if (l.mensagem.find(trecho) != std::string::npos) return true;
    return false;
}

}  // namespace motor
