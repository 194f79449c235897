// Pintura: a paleta pintada do pântano. Objeto simples (não é nó) que, ao nascer, faz uma vez os vinte
// materiais do visual pintado à mão e os oferece por nome em `mat`: dezenove materiais do shader pintado
// (três cores de uma paleta e os parâmetros do desenho) e a água rasa, um material padrão transparente.
// O kit do pântano copia a tabela para a do kit de construção. Roda também em tempo de edição.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "motor/matematica/cor.hpp"
#include "motor/render/material.hpp"
#include "motor/render/uniformes.hpp"

namespace ididu {

class Pintura {
  public:
    static constexpr std::string_view SHADER = "assets/shaders/pintura";
    static constexpr std::string_view SHADER_DUAS_FACES = "assets/shaders/pintura_duas_faces";
    static constexpr float FORCA_BANDAS = 0.3f;
    static constexpr uint32_t SEMENTE_AGUA = 4471;

    struct Paleta {
        std::string_view chave;
        std::string_view base, escura, clara;
    };
    static const std::array<Paleta, 19> PALETA;
    // Os dezessete parâmetros do shader pintado.
    static const std::array<std::string_view, 17> PARAMETROS;

    using Parametros = std::vector<std::pair<std::string, motor::ValorUniforme>>;

    // Faz os vinte materiais; cada paleta tem os seus, nada é dividido entre duas.
    Pintura();

    std::unordered_map<std::string, std::shared_ptr<motor::Material>> mat;

    // Material novo no shader pintado: as três cores da paleta, forca_bandas 0.3 e então cada parâmetro
    // na ordem dada (um forca_bandas dado vence o 0.3). Paleta desconhecida avisa e fica cinza.
    static std::shared_ptr<motor::MaterialShader> pintado(std::string_view paleta,
                                                          const Parametros& parametros);
    // Água rasa nova a cada chamada (transparente, duas faces, ruído triplanar, fora da fusão).
    static std::shared_ptr<motor::MaterialPadrao> agua();
    // Emissivo sem luz, novo a cada chamada (sem cache, sem modo aditivo).
    static std::shared_ptr<motor::MaterialPadrao> emissivo(const motor::Cor& cor, float energia,
                                                           float alfa = 1.0f);
    // Os parâmetros pintados que o material tem definidos; vazio para um material que não é de shader.
    static std::vector<std::pair<std::string, motor::ValorUniforme>> parametros(const motor::Material& m);
};

}  // namespace ididu
