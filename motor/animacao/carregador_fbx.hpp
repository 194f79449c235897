// Carregador FBX pelo importador do assimp, atrás da mesma interface do glTF: a cena do arquivo vira
// um glTF binário na memória (nós em TRS, malhas com pele, uma pele por nó de malha com os inversos de
// ligação do assimp, materiais pela cor difusa, animações por canal de nó) e passa pelo ModeloGltf, que
// dá esqueletos, pele, clipes e materiais como para qualquer .glb. Texturas do FBX ficam de fora (quem
// usa aplica as suas). `carregar_modelo` escolhe pelo conteúdo: glTF pela assinatura, o resto pelo FBX.
#pragma once

#include "motor/animacao/carregador_gltf.hpp"

#include <memory>
#include <string>
#include <vector>

namespace motor {

// Cena FBX convertida; nullptr em falha, com o motivo em `erro`.
std::shared_ptr<ModeloGltf> carregar_fbx(const std::string& caminho, std::string* erro = nullptr);
// O mesmo, devolvendo o glb montado (para os testes olharem a conversão).
std::vector<uint8_t> fbx_para_glb(const std::string& caminho, std::string* erro = nullptr);
// glTF (.glb ou .gltf, pela assinatura ou pela extensão) ou FBX.
std::shared_ptr<ModeloGltf> carregar_modelo(const std::string& caminho, std::string* erro = nullptr);

}  // namespace motor
