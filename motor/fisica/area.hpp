// Area: volume de gatilho. Não bloqueia ninguém; a cada passo de física o mundo compara o que as suas
// formas tocam com o passo anterior e emite corpo_entrou/corpo_saiu (corpos cuja camada casa com a
// máscara da área) e area_entrou/area_saiu (outras áreas monitoráveis cuja camada casa). Cada entrada
// tem uma saída: também quando o outro sai da árvore, quando esta área sai, ou quando o monitoramento
// é desligado. Ouvintes não devem tirar nós da árvore na hora: use liberar_depois/chamar_no_fim.
#pragma once

#include <string>
#include <vector>

#include "motor/fisica/objeto_colisao.hpp"
#include "motor/nucleo/sinal.hpp"

namespace motor {

class Area : public ObjetoColisao {
  public:
    explicit Area(std::string nome = "Area");
    ~Area() override;

    bool e_area() const override { return true; }

    // Desligar emite as saídas de tudo o que estava dentro.
    bool monitorando() const { return _monitorando; }
    void definir_monitorando(bool ligado);
    // Outras áreas podem detectá-la? (Raios e testes de sobreposição com áreas a veem de qualquer modo,
    // pela camada.)
    bool monitoravel() const { return _monitoravel; }
    void definir_monitoravel(bool ligado) { _monitoravel = ligado; }

    // O que estava dentro no último passo, na ordem em que entrou.
    const std::vector<ObjetoColisao*>& corpos_sobrepostos() const { return _corpos; }
    const std::vector<Area*>& areas_sobrepostas() const { return _areas; }
    bool sobrepoe(const No* no) const;

    Sinal<No*> corpo_entrou;
    Sinal<No*> corpo_saiu;
    Sinal<Area*> area_entrou;
    Sinal<Area*> area_saiu;

  private:
    friend class MundoFisico;

    bool _monitorando = true;
    bool _monitoravel = true;
    std::vector<ObjetoColisao*> _corpos;
    std::vector<Area*> _areas;
};

}  // namespace motor
