// Face de fonte carregada de um arquivo .ttf/.otf: FreeType para rasterizar, HarfBuzz para moldar.
// Uma face por caminho enquanto alguém a segura (a segunda carga devolve o mesmo objeto), com o eixo
// variável `wght` quando a fonte o tem e a cadeia de faces de reserva para os glifos que lhe faltam.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace motor {

struct EixoVariacao {
    float minimo = 0;
    float padrao = 0;
    float maximo = 0;
};

class Face {
  public:
    // Maior arquivo de fonte aceito.
    static constexpr size_t BYTES_MAXIMOS = 64u * 1024 * 1024;

    // nullptr quando o arquivo não abre ou não é uma fonte; o motivo vai em `erro`.
    static std::shared_ptr<Face> carregar(const std::string& caminho, std::string* erro = nullptr);

    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    const std::string& caminho() const;
    std::string familia() const;
    int unidades_por_em() const;
    // Eixo `wght`, quando a fonte é variável nele.
    std::optional<EixoVariacao> eixo_peso() const;
    bool variavel() const { return eixo_peso().has_value(); }
    // Peso efetivo: limitado ao eixo; numa face sem o eixo, sempre 0 (o peso não muda nada nela).
    int peso_efetivo(int peso) const;

    bool tem_glifo(char32_t ponto) const;
    // 0 (.notdef) quando falta.
    uint32_t glifo_de(char32_t ponto) const;

    // Faces consultadas, em ordem, para os pontos de código que esta não tem. Quem monta o tema anexa
    // a reserva uma vez; esta própria face é ignorada se aparecer na lista.
    const std::vector<std::shared_ptr<Face>>& reservas() const { return _reservas; }
    void definir_reservas(std::vector<std::shared_ptr<Face>> reservas);

    // Contador que muda quando as reservas mudam (quem guarda medidas sabe quando descartá-las).
    uint64_t geracao() const { return _geracao; }

    struct Interno;
    Interno& interno() const { return *_interno; }

  private:
    Face();

    std::unique_ptr<Interno> _interno;
    std::vector<std::shared_ptr<Face>> _reservas;
    uint64_t _geracao = 0;
};

}  // namespace motor
