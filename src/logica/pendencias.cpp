// Pendencias: só a primeira entrada de cada código conta; campos opcionais ausentes valem texto vazio.
#include "src/logica/pendencias.hpp"

namespace ididu {

Valor Pendencias::lista(const Valor& personagem) {
    return motor::ler_lista(personagem, "pendencias");
}

Valor Pendencias::achar(const Valor& personagem, std::string_view codigo) {
    const Valor* pendencias = motor::membro(personagem, "pendencias");
    if (!pendencias || !pendencias->is_array()) return Valor::object();
    for (const Valor& p : *pendencias) {
        if (p.is_object() && motor::ler_texto(p, "codigo") == codigo) return p;
    }
    return Valor::object();
}

bool Pendencias::novo_dia(const Valor& personagem) {
    const Valor p = achar(personagem, NOVO_DIA);
    return !p.empty() && motor::ler_texto(p, "acao") == "novo_dia";
}

bool Pendencias::batalha_floresta(const Valor& personagem) {
    const Valor p = achar(personagem, EM_COMBATE);
    if (p.empty()) return false;
    const std::string arena = motor::ler_texto(p, "arena");
    // "train" nunca é floresta, nem com a ação de retomar a batalha.
    if (arena == "train") return false;
    return arena == "forest" || motor::ler_texto(p, "acao") == "retomar_batalha";
}

bool Pendencias::batalha_treino(const Valor& personagem) {
    const Valor p = achar(personagem, EM_COMBATE);
    if (p.empty()) return false;
    return motor::ler_texto(p, "arena") == "train" || motor::ler_texto(p, "acao") == "retomar_treino";
}

std::string Pendencias::aviso_do_mestre(const Valor& personagem) {
    const Valor* mestre = motor::membro(personagem, "mestre");
    if (!mestre || !mestre->is_object()) return "";
    const Valor* aviso = motor::membro(*mestre, "aviso");
    if (!aviso || aviso->is_null()) return "";
    if (aviso->is_string()) return aviso->get<std::string>();
    // Outro tipo vira o seu texto, como o servidor o escreveu.
    return motor::para_json(*aviso);
}

bool Pendencias::morto(const Valor& personagem) {
    return !achar(personagem, MORTO).empty();
}

}  // namespace ididu
