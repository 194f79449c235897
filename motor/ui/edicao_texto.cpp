/*
 * Edits a UTF-8 string through a cursor and an anchor, both byte offsets, with the selection being
 * the span between them. Deleting and inserting change the string first and then collapse both
 * offsets, so neither is left pointing at removed bytes. The key handler sits on top of these
 * operations and reports whether the key was ignored, consumed or changed the text.
 */
#include "motor/ui/edicao_texto.hpp"

#include "motor/ui/interface.hpp"
#include "motor/ui/texto_ui.hpp"

#include <algorithm>

namespace motor {

std::string_view EdicaoTexto::selecionado() const {
    return std::string_view(texto).substr(inicio_selecao(), fim_selecao() - inicio_selecao());
}

size_t EdicaoTexto::fronteira(size_t pos) const {
    // In "é" (bytes C3 A9), position 1 lands on A9, a continuation byte, and moves back to 0. A
    // position equal to the size stays, as there is no byte to test.
    pos = std::min(pos, texto.size());
    // Bytes 10xxxxxx continuam o caractere anterior.
    while (pos > 0 && pos < texto.size() && (static_cast<unsigned char>(texto[pos]) & 0xC0) == 0x80) --pos;
    return pos;
}

void EdicaoTexto::colocar(size_t pos) {
    cursor = ancora = fronteira(pos);
}

void EdicaoTexto::mover(size_t pos, bool estender) {
    cursor = fronteira(pos);
    if (!estender) ancora = cursor;
}

void EdicaoTexto::selecionar_tudo() {
    ancora = 0;
    cursor = texto.size();
}

void EdicaoTexto::apagar_selecao() {
    if (!tem_selecao()) return;
    const size_t a = inicio_selecao();
    texto.erase(a, fim_selecao() - a);
    cursor = ancora = a;
}

void EdicaoTexto::inserir(std::string_view limpo) {
    apagar_selecao();
    // The cursor now marks the start of the removed selection, so the new bytes take its place.
    texto.insert(cursor, limpo);
    cursor += limpo.size();
    ancora = cursor;
}

bool EdicaoTexto::apagar(bool para_tras) {
    if (tem_selecao()) {
        apagar_selecao();
        return true;
    }
    if (para_tras && cursor > 0) {
        const size_t a = caractere_anterior(texto, cursor);
        texto.erase(a, cursor - a);
        cursor = ancora = a;
        return true;
    }
    if (!para_tras && cursor < texto.size()) {
        texto.erase(cursor, proximo_caractere(texto, cursor) - cursor);
        return true;
    }
    return false;
}

EfeitoEdicao tecla_de_edicao(EdicaoTexto& e, Tecla fisica, bool ctrl, bool editavel, bool copiavel,
                             Interface* i, const std::function<void(std::string_view)>& inserir) {
    if (fisica == Tecla::RETROCESSO || fisica == Tecla::DELETE) {
        if (!editavel || !e.apagar(fisica == Tecla::RETROCESSO)) return EfeitoEdicao::tratada;
        return EfeitoEdicao::texto_mudou;
    }
    if (!ctrl) return EfeitoEdicao::nenhum;
    switch (fisica) {
        case Tecla::A:
            e.selecionar_tudo();
            return EfeitoEdicao::tratada;
        case Tecla::C:
        case Tecla::X: {
            if (!copiavel || !e.tem_selecao() || !i || !i->escrever_area_transferencia)
                return EfeitoEdicao::tratada;
            // Copied into its own string before the erase below, because selecionado() only views
            // the text.
            i->escrever_area_transferencia(std::string(e.selecionado()));
            if (fisica == Tecla::C || !editavel) return EfeitoEdicao::tratada;
            e.apagar_selecao();
            return EfeitoEdicao::texto_mudou;
        }
        case Tecla::V: {
            if (!editavel || !i || !i->ler_area_transferencia) return EfeitoEdicao::tratada;
            // The callback returns nothing, so a change is found by comparing. Pasting "ab" over a
            // selected "ab" counts as tratada.
            const std::string antes = e.texto;
            inserir(i->ler_area_transferencia());
            return e.texto != antes ? EfeitoEdicao::texto_mudou : EfeitoEdicao::tratada;
        }
        default:
            return EfeitoEdicao::nenhum;
    }
}

}  // namespace motor
