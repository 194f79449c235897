// Visual do personagem a partir do registro do servidor.
#include "src/api/personagem.hpp"

namespace ididu {

// Reduces a character record to what the model needs, replacing a missing or wrongly typed field
// with its default instead of failing. chave joins race, sex and appearance but leaves variante
// out, so records differing only in id give the same key.
std::string VisualPersonagem::chave() const {
    return raca + "|" + sexo + "|" + motor::para_json(aparencia);
}

VisualPersonagem visual_do_personagem(const Valor& personagem) {
    VisualPersonagem v;
    const Valor* raca = motor::membro(personagem, "raca");
    if (raca && raca->is_object()) {
        const Valor* chave = motor::membro(*raca, "chave");
        if (chave && chave->is_string()) v.raca = chave->get<std::string>();
    }
    const Valor* sexo = motor::membro(personagem, "sexo");
    if (sexo && sexo->is_string()) v.sexo = sexo->get<std::string>();
    v.variante = motor::ler_inteiro(personagem, "id", 0);
    const Valor* aparencia = motor::membro(personagem, "aparencia");
    if (aparencia && aparencia->is_object()) v.aparencia = *aparencia;
    return v;
}

}  // namespace ididu
