// Partes internas do kit de raça, comuns aos seus .cpp (e ao personagem e ao monstro): os caches do
// módulo, a leitura de texturas e modelos com cache e a coleta de nós por tipo. Não é interface pública.
#pragma once

#include "motor/animacao/biblioteca.hpp"
#include "motor/dados/valor.hpp"
#include "motor/matematica/cor.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/render/material.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace motor {
class ModeloGltf;
class Textura;
}  // namespace motor

namespace ididu::interno_raca {

struct Caches {
    // Raça -> (base lida, se tem as chaves exigidas): o aviso sai uma vez por base.
    std::map<std::string, std::pair<std::shared_ptr<const motor::Valor>, bool>> completos;
    std::map<std::string, std::shared_ptr<motor::BibliotecaAnimacao>> bibliotecas;
    std::map<std::string, std::shared_ptr<motor::MaterialPadrao>> materiais;
    std::map<std::string, std::shared_ptr<motor::MaterialShader>> aparencias;
    std::map<std::string, std::shared_ptr<motor::MaterialPadrao>> tingidos;
    std::map<std::string, std::shared_ptr<motor::MaterialPadrao>> acessorios;
    std::map<std::string, std::shared_ptr<motor::ModeloGltf>> modelos;
    std::map<std::string, std::shared_ptr<motor::Textura>> texturas;
};

Caches& caches();
// Textura de um arquivo PNG/WebP (nula quando falta ou não decodifica; a falta fica guardada).
std::shared_ptr<motor::Textura> textura(const std::string& caminho);
// Modelo (glTF ou FBX) guardado por caminho; nulo quando o arquivo falta ou não carrega. Um arquivo que
// não é modelo avisa "Modelo ilegível" só com `avisar_ilegivel`.
std::shared_ptr<motor::ModeloGltf> modelo(const std::string& caminho, bool avisar_ilegivel = true);
// Modelo de cena do catálogo de monstros: um arquivo que não é cena falha calado (a escolha cai na próxima).
inline std::shared_ptr<motor::ModeloGltf> modelo_cena(const std::string& caminho) {
    return modelo(caminho, false);
}
// Uma cor de um valor: "#rrggbb", [r, g, b(, a)] ou {"r", "g", "b"(, "a")}.
std::optional<motor::Cor> ler_cor(const motor::Valor& v);

// Descendentes do tipo, `no` incluído, em pré-ordem.
template <class T>
void coletar(motor::No* no, std::vector<T*>& saida) {
    if (!no) return;
    if (auto* t = dynamic_cast<T*>(no)) saida.push_back(t);
    for (motor::No* f : no->filhos()) coletar(f, saida);
}

}  // namespace ididu::interno_raca
