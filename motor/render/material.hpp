// Materiais do lado da CPU. `Material` é a base (nome, metadados, prioridade); `MaterialPadrao` é o
// material físico de albedo/metálico/rugosidade com as opções de transparência, mistura, faces,
// profundidade, billboard e UV triplanar; `MaterialShader` aponta um arquivo GLSL de assets/shaders/
// com uniformes nomeados. Os campos são lidos pelo backend a cada quadro; nada aqui precisa de GL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "motor/matematica/cor.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/render/uniformes.hpp"

namespace motor {

class Textura;

class Material {
  public:
    enum class Tipo { PADRAO, SHADER };

    virtual ~Material() = default;
    virtual Tipo tipo() const = 0;
    // Cópia independente (mesmas texturas, id novo, metadados copiados).
    virtual std::shared_ptr<Material> copiar() const = 0;

    uint64_t id() const { return _id; }
    const std::string& nome() const { return _nome; }
    void definir_nome(std::string nome) { _nome = std::move(nome); }

    // Metadados livres (ex.: marca de "não fundir").
    void definir_meta(const std::string& chave, nlohmann::ordered_json valor) {
        _meta[chave] = std::move(valor);
    }
    const nlohmann::ordered_json* meta(const std::string& chave) const;
    bool tem_meta(const std::string& chave) const { return meta(chave) != nullptr; }
    void remover_meta(const std::string& chave) { _meta.erase(chave); }

    // Ordem entre transparentes (e entre os que não testam profundidade): maior desenha depois.
    int prioridade_render = 0;

  protected:
    Material();
    Material(const Material& outro);
    Material& operator=(const Material&) = delete;

  private:
    uint64_t _id = 0;
    std::string _nome;
    nlohmann::ordered_json _meta = nlohmann::ordered_json::object();
};

enum class Transparencia { NENHUMA, MISTURA_ALFA, TESOURA_ALFA, HASH_ALFA, PRE_PASSE_PROFUNDIDADE };
enum class Mistura { MISTURA, ADITIVA };
enum class Faces { TRAS, NENHUMA, FRENTE };  // qual face é descartada
enum class Billboard { DESLIGADO, COMPLETO, EIXO_Y };
// Canal de uma textura lido como valor escalar (metálico/rugosidade de uma textura ORM).
enum class CanalTextura { R, G, B, A };

class MaterialPadrao : public Material {
  public:
    MaterialPadrao() = default;
    static std::shared_ptr<MaterialPadrao> criar() { return std::make_shared<MaterialPadrao>(); }

    Tipo tipo() const override { return Tipo::PADRAO; }
    std::shared_ptr<Material> copiar() const override { return std::make_shared<MaterialPadrao>(*this); }
    std::shared_ptr<MaterialPadrao> copiar_padrao() const { return std::make_shared<MaterialPadrao>(*this); }

    // Albedo: cor × textura (× cor do vértice, se ligada). A cor está em sRGB como é escrita.
    Cor albedo = BRANCO;
    std::shared_ptr<Textura> textura_albedo;
    bool cor_vertice_como_albedo = false;

    float metalico = 0.0f;
    float rugosidade = 1.0f;
    float especular = 0.5f;
    // Texturas de metálico/rugosidade (podem ser a mesma, ORM) e o canal lido de cada uma; o valor
    // lido multiplica o campo escalar.
    std::shared_ptr<Textura> textura_metalico;
    CanalTextura canal_metalico = CanalTextura::B;
    std::shared_ptr<Textura> textura_rugosidade;
    CanalTextura canal_rugosidade = CanalTextura::G;

    std::shared_ptr<Textura> textura_normal;  // mapa de normais (espaço tangente)
    float escala_normal = 1.0f;

    bool emissao_ligada = false;
    Cor emissao = PRETO;
    float energia_emissao = 1.0f;

    bool sem_luz = false;

    Transparencia transparencia = Transparencia::NENHUMA;
    float limiar_alfa = 0.5f;  // tesoura
    Mistura mistura = Mistura::MISTURA;
    Faces descartar_faces = Faces::TRAS;
    bool sem_escrita_profundidade = false;
    bool sem_teste_profundidade = false;

    Billboard billboard = Billboard::DESLIGADO;
    bool billboard_manter_escala = false;

    // UV: escala e deslocamento; com triplanar, a textura é projetada dos três eixos (no mundo, se
    // `triplanar_mundo`) e `uv_escala` é a escala por eixo em repetições por metro.
    Vetor3 uv_escala{1.0f};
    Vetor3 uv_deslocamento{0.0f};
    bool triplanar = false;
    bool triplanar_mundo = false;
    float nitidez_triplanar = 1.0f;

    // Algum modo de transparência (mistura, tesoura, hash ou pré-passe de profundidade).
    bool transparente() const { return transparencia != Transparencia::NENHUMA; }
    // Desenhado na fila dos transparentes (de trás para a frente) em vez da fila opaca.
    bool na_fila_transparente() const {
        return transparencia == Transparencia::MISTURA_ALFA ||
               transparencia == Transparencia::PRE_PASSE_PROFUNDIDADE || mistura == Mistura::ADITIVA ||
               sem_teste_profundidade;
    }
};

// Material em GLSL próprio: `shader` é "assets/shaders/nome" (.glsl posto pelo carregador).
// Parâmetros nunca definidos são lidos como ausentes; o shader usa o próprio padrão para eles.
class MaterialShader : public Material {
  public:
    explicit MaterialShader(std::string shader = {}) : _shader(std::move(shader)) {}
    static std::shared_ptr<MaterialShader> criar(std::string shader) {
        return std::make_shared<MaterialShader>(std::move(shader));
    }

    Tipo tipo() const override { return Tipo::SHADER; }
    std::shared_ptr<Material> copiar() const override { return std::make_shared<MaterialShader>(*this); }

    const std::string& shader() const { return _shader; }
    void definir_shader(std::string shader) { _shader = std::move(shader); }

    void definir_parametro(const std::string& nome, ValorUniforme valor) {
        _parametros.definir(nome, std::move(valor));
    }
    const ValorUniforme* parametro(const std::string& nome) const { return _parametros.obter(nome); }
    bool remover_parametro(const std::string& nome) { return _parametros.remover(nome); }
    const TabelaUniformes& parametros() const { return _parametros; }

  private:
    std::string _shader;
    TabelaUniformes _parametros;
};

}  // namespace motor
