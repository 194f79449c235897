// FiguraCapsula: montagem da cápsula na altura da raça e a troca de clipes.
#include "src/cena/figura.hpp"

#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/primitivas.hpp"
#include "src/cena/escala.hpp"

#include <array>
#include <memory>

namespace ididu {

namespace {

// Um tom por raça e, dentro dela, variações claras e escuras pela variante: quem olha distingue os
// vizinhos sem que ninguém precise de um modelo.
motor::Cor tom_da_raca(const std::string& raca, int64_t variante) {
    motor::Cor base = motor::Cor(0.62f, 0.48f, 0.36f);
    if (raca == "Dwarf") base = motor::Cor(0.66f, 0.42f, 0.3f);
    if (raca == "Elf") base = motor::Cor(0.52f, 0.62f, 0.44f);
    if (raca == "Troll") base = motor::Cor(0.36f, 0.46f, 0.3f);
    static constexpr std::array<float, 6> FATORES = {1.0f, 0.82f, 1.12f, 0.9f, 1.05f, 0.74f};
    const float f = FATORES[static_cast<size_t>(((variante % 6) + 6) % 6)];
    return motor::Cor(std::min(1.0f, base.r * f), std::min(1.0f, base.g * f), std::min(1.0f, base.b * f));
}

std::optional<motor::Cor> cor_de_texto(const Valor& v) {
    if (!v.is_string()) return std::nullopt;
    std::string t = v.get<std::string>();
    if (!t.empty() && t[0] == '#') t.erase(0, 1);
    if (t.size() != 6) return std::nullopt;
    unsigned valor = 0;
    for (char c : t) {
        valor <<= 4;
        if (c >= '0' && c <= '9')
            valor |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            valor |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            valor |= static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
    }
    return motor::Cor::de_rgba8((valor << 8) | 0xffu);
}

}  // namespace

void FiguraCapsula::configurar(const std::string& raca, const std::string& sexo, int64_t variante,
                               const Valor& aparencia, bool /*modelo_da_raca*/) {
    const bool conhecida = raca == "Human" || raca == "Dwarf" || raca == "Elf" || raca == "Troll";
    _raca = conhecida ? raca : "Human";
    _sexo = sexo == "feminino" ? "feminino" : "masculino";
    _altura = Escala::altura_raca_sexo(_raca, _sexo);
    for (auto& f : soltar_filhos()) f.reset();

    motor::Cor tom = tom_da_raca(_raca, variante);
    if (aparencia.is_object()) {
        if (auto c = cor_de_texto(motor::ler_dic(aparencia, "jogador").value("pele", Valor()))) tom = *c;
        if (auto c = cor_de_texto(aparencia.value("pele", Valor()))) tom = *c;
    }
    auto corpo = std::make_shared<motor::MaterialPadrao>();
    corpo->albedo = tom;
    corpo->rugosidade = 0.8f;
    auto roupa = std::make_shared<motor::MaterialPadrao>();
    roupa->albedo = _sexo == "feminino" ? motor::Cor(0.55f, 0.22f, 0.24f) : motor::Cor(0.24f, 0.3f, 0.46f);
    roupa->rugosidade = 0.9f;

    // Cabeça de 22 % da altura em cima de um tronco em cápsula; o raio acompanha a raça (o anão é largo).
    const float cabeca = _altura * 0.11f;
    const float raio = _raca == "Dwarf" ? 0.34f : (_raca == "Troll" ? 0.42f : 0.28f);
    const float tronco = _altura - 2.0f * cabeca;
    auto* t = criar_filho<motor::InstanciaMalha>("Tronco", motor::malha_capsula(raio, tronco, 16, 4), roupa);
    t->definir_posicao(motor::Vetor3(0, tronco * 0.5f, 0));
    auto* c =
        criar_filho<motor::InstanciaMalha>("Cabeca", motor::malha_esfera(cabeca, 2 * cabeca, 16, 8), corpo);
    c->definir_posicao(motor::Vetor3(0, _altura - cabeca, 0));
    // O nariz aponta para +z, a frente do modelo: o giro do modelo é o rumo visível do personagem.
    auto* n = criar_filho<motor::InstanciaMalha>(
        "Nariz", motor::malha_caixa(motor::Vetor3(0.08f, 0.08f, 0.14f)), corpo);
    n->definir_posicao(motor::Vetor3(0, _altura - cabeca, cabeca + 0.04f));
}

void FiguraCapsula::tocar(const std::string& clipe, float velocidade) {
    _clipe = clipe;
    _velocidade = velocidade;
}

float FiguraCapsula::distancia_camera() const {
    return Escala::camera_distancia_raca(_raca);
}

}  // namespace ididu
