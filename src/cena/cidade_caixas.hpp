// CidadeCaixas: construtor de cidade feito de caixas que cumpre o contrato inteiro de ConstrutorCidade
// enquanto as cidades de verdade não chegam — praça com poço, ruas, cabana de cura, banco, praça da
// cerveja, campo de treino com o mestre, posto de caça, uma forja que ainda não chegou ao 3D e a saída,
// cada um com atendente, gatilho, anel, placa e nó no grafo de ruas, mais os moradores dos bairros, o
// ciclo do dia e os dados do mapa. Sem água. Semeado: igual em toda execução.
#pragma once

#include "src/cena/construtor_cidade.hpp"

#include <string>
#include <vector>

namespace ididu {

class CidadeCaixas : public ConstrutorCidade {
  public:
    static constexpr motor::Vetor3 INICIO{0.0f, 0.1f, 40.0f};
    static constexpr int SEMENTE = 7039;

    // `chave`: a cidade cujo nome, senhor da floresta e raça dos atendentes valem; `moradores_extra`
    // acrescenta moradores espalhados pelas ruas (medidas com muitos NPCs).
    explicit CidadeCaixas(std::string chave = "vovededuv", int moradores_extra = 0);

    motor::Vetor3 inicio() const override { return INICIO; }
    Valor dados_mapa() const override;
    bool oferece_rota() const override { return true; }

    // Ordem dos lotes (a do mapa).
    const std::vector<std::string>& lotes() const { return _lotes; }

  protected:
    void _pronto() override;

  private:
    void _montar();

    std::string _chave;
    int _extra;
    std::vector<std::string> _lotes;
};

}  // namespace ididu
