// Interno do carregador glTF (só os .cpp do carregador incluem): leitura de acessores com
// normalização, esparsos e limites verificados; conversão de texturas, materiais e malhas.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "motor/imagem/imagem.hpp"
#include "motor/render/malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/textura.hpp"

namespace motor::gltf {

// Avisos juntados durante uma carga (cada texto uma vez).
class Avisos {
  public:
    void adicionar(std::string texto);
    const std::vector<std::string>& lista() const { return _lista; }

  private:
    std::vector<std::string> _lista;
};

// Imagens decodificadas pela nossa chamada de carga de imagem, por índice de imagem do glTF.
struct ImagensDecodificadas {
    std::vector<std::optional<Imagem>> imagens;
    Avisos* avisos = nullptr;
};

// A chamada que o tinygltf usa para decodificar imagens (PNG e WebP pelo motor_imagem). Uma imagem
// que não decodifica vira um aviso, nunca uma falha da carga inteira.
bool carregar_imagem_gltf(tinygltf::Image* imagem, int indice, std::string* erro, std::string* aviso, int,
                          int, const unsigned char* bytes, int tamanho, void* usuario);

// Elementos do acessor como reais, `componentes` por elemento (escalar 1, vetores 2..4, MAT4 16).
// Inteiros normalizados viram [0, 1] ou [-1, 1]; os não normalizados, o próprio valor.
bool ler_acessor(const tinygltf::Model& m, int indice, std::vector<float>& saida, int& componentes,
                 std::string& erro);
bool ler_indices(const tinygltf::Model& m, int indice, std::vector<uint32_t>& saida, std::string& erro);

// Recursos convertidos, por índice do glTF.
struct Recursos {
    std::vector<std::shared_ptr<Textura>> texturas;
    // [0]: como está; [1]: a variante com cor do vértice como albedo (criada quando alguma primitiva
    // com COLOR_0 usa o material).
    std::vector<std::shared_ptr<MaterialPadrao>> materiais[2];
    std::vector<std::shared_ptr<Malha>> malhas;
};

void converter_texturas(const tinygltf::Model& m, const ImagensDecodificadas& imagens, Recursos& r,
                        Avisos& avisos);
void converter_materiais(const tinygltf::Model& m, Recursos& r, Avisos& avisos);
// Malha do glTF: uma superfície por primitiva aproveitável (nullptr se nenhuma).
std::shared_ptr<Malha> converter_malha(const tinygltf::Model& m, int indice, Recursos& r, Avisos& avisos);

// Transformação local de um nó (matriz ou TRS).
Transformacao transformacao_no(const tinygltf::Node& n);

}  // namespace motor::gltf
