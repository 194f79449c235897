// Programa GL: compila os dois estágios a partir de um texto-fonte com os defines dados, liga os
// atributos nas posições fixas do motor e guarda as posições dos uniformes. Envia ValorUniforme pelo
// tipo declarado (Cor vira vec3/vec4, bool/int viram int).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "motor/render/gl/gl.hpp"
#include "motor/render/uniformes.hpp"

namespace motor::gl {

// Posições fixas dos atributos de vértice (iguais em todos os moldes).
enum Atributo : GLuint {
    ATRIB_POSICAO = 0,
    ATRIB_NORMAL = 1,
    ATRIB_UV = 2,
    ATRIB_COR = 3,
    ATRIB_TANGENTE = 4,
    ATRIB_OSSOS = 5,
    ATRIB_PESOS = 6,
    // Por instância: três linhas da matriz 3×4 do modelo, dados livres e cor.
    ATRIB_INST_0 = 8,
    ATRIB_INST_1 = 9,
    ATRIB_INST_2 = 10,
    ATRIB_INST_DADOS = 11,
    ATRIB_INST_COR = 12,
};

// Preâmbulo: "#version 330 core" no desktop ou "#version 300 es" + precisões.
enum class Perfil { CORE_330, ES_300 };
std::string preambulo(Perfil perfil, bool fragmento);

class Programa {
  public:
    // `fonte` contém os dois estágios, separados por #ifdef ESTAGIO_VERTICE / ESTAGIO_FRAGMENTO.
    static std::unique_ptr<Programa> compilar(Perfil perfil, std::string_view defines, std::string_view fonte,
                                              std::string* erro);
    ~Programa();
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;

    GLuint id() const { return _id; }
    // −1 se o uniforme não existe ou foi otimizado fora.
    GLint local(const std::string& nome);
    // Liga o bloco de uniformes `nome` ao ponto `ponto` (se existir no programa).
    void ligar_bloco(const char* nome, GLuint ponto);

    // Envia `valor` ao uniforme de tipo GLSL `tipo`. Texturas precisam de unidade: quem chama liga a
    // textura e passa o número da unidade como int.
    static void enviar(GLint local, std::string_view tipo, const ValorUniforme& valor);

  private:
    Programa() = default;
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _locais;
};

}  // namespace motor::gl
