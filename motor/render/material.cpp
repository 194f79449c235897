// Material: identificador, metadados, uniformes nomeados.
#include "motor/render/material.hpp"

#include "motor/render/material_canvas.hpp"
#include "motor/render/recurso.hpp"

namespace motor {

// Supplies material identity, metadata lookup and the named uniform table. Each constructor here
// draws a fresh id, and uniforms sit in a list searched by name.
Material::Material() : _id(proximo_id_recurso()) {}

Material::Material(const Material& outro)
    : prioridade_render(outro.prioridade_render),
      _id(proximo_id_recurso()),
      _nome(outro._nome),
      _meta(outro._meta) {}

// The pointer leads into _meta, so use it before the next definir_meta or remover_meta.
const nlohmann::ordered_json* Material::meta(const std::string& chave) const {
    const auto it = _meta.find(chave);
    return it == _meta.end() ? nullptr : &*it;
}

void TabelaUniformes::definir(const std::string& nome, ValorUniforme valor) {
    // Raised even when the same value is set again, as values are not compared.
    ++_versao;
    for (auto& [n, v] : _itens) {
        if (n == nome) {
            v = std::move(valor);
            return;
        }
    }
    // Growing the list can move its items and invalidate pointers obtained from obter.
    _itens.emplace_back(nome, std::move(valor));
}

const ValorUniforme* TabelaUniformes::obter(const std::string& nome) const {
    for (const auto& [n, v] : _itens)
        if (n == nome) return &v;
    return nullptr;
}

bool TabelaUniformes::remover(const std::string& nome) {
    for (auto it = _itens.begin(); it != _itens.end(); ++it) {
        if (it->first == nome) {
            _itens.erase(it);
            ++_versao;
            return true;
        }
    }
    return false;
}

MaterialCanvas::MaterialCanvas(std::string shader) : _shader(std::move(shader)), _id(proximo_id_recurso()) {}

// The constructor assigns the new id; only the uniforms need copying.
std::shared_ptr<MaterialCanvas> MaterialCanvas::copiar() const {
    auto c = std::make_shared<MaterialCanvas>(_shader);
    c->_uniformes = _uniformes;
    return c;
}

}  // namespace motor
