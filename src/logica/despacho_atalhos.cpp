// Despacho: a ordem das recusas da barra e a memória de repetição.
#include "src/logica/despacho_atalhos.hpp"

#include <string>

namespace ididu {

namespace {

DecisaoDespacho recusa(std::string_view codigo, std::string_view motivo) {
    return {false, std::string(codigo), std::string(motivo)};
}

// The result may point into `texto`, so that string must outlive its use; here recusa copies it at
// once.
std::string_view ou(const std::string& texto, std::string_view padrao) {
    return texto.empty() ? padrao : std::string_view(texto);
}

}  // namespace

// The first matching refusal wins. Typing comes before everything; an open panel matters only
// outside the arena, and the fight flags only inside it.
DecisaoDespacho Despacho::decidir(const EstadoDespacho& estado, const SlotAtalho& slot) {
    if (estado.digitando) return recusa("digitando", MOTIVO_DIGITANDO);
    if (estado.em_arena) {
        if (!estado.luta_ativa) return recusa("luta_encerrada", MOTIVO_ENCERRADA);
        if (estado.bloqueado || estado.ocupado) {
            return recusa("aguardando", ou(estado.motivo_bloqueio, MOTIVO_AGUARDANDO));
        }
    } else if (estado.painel) {
        return recusa("painel", ou(estado.motivo_painel, MOTIVO_PAINEL));
    }
    if (estado.ocupado) return recusa("aguardando", ou(estado.motivo_bloqueio, MOTIVO_AGUARDANDO));
    if (slot.tipo.empty() || slot.tipo == "vazio") {
        // The index counts from 0 and the message from 1, so index 9 reads "Espaço 10".
        return recusa("vazio", "Espaço " + std::to_string(slot.indice + 1) + " da barra está vazio.");
    }
    if (!slot.disponivel) {
        return recusa("indisponivel", slot.nome + ": " + std::string(ou(slot.motivo, MOTIVO_INDISPONIVEL)));
    }
    return {true, "ok", ""};
}

bool Despacho::repetido(MemoriaRepeticao& memoria, std::string_view texto, double agora, double janela) {
    // A suppressed repeat leaves the memory untouched, so the window runs from the last notice
    // shown. With 1.5 s, one shown at 10.0 is suppressed at 11.0 and shown again at 11.5. Only one
    // text is remembered, so a different notice in between lets the first through again.
    if (memoria.texto == texto && agora - memoria.quando < janela) return true;
    memoria.texto = texto;
    memoria.quando = agora;
    return false;
}

std::string Despacho::motivo_limite(int segundos) {
    return "Aguarde " + std::to_string(segundos) + " s: limite de ações por minuto.";
}

}  // namespace ididu
