// EscolhaAutomatica: mede o tempo dos quadros alguns segundos por preset e desce ou sobe na escada
// do Orcamento até assentar. Objeto simples, sem árvore nem relógio próprio (o chamador dá o delta).
#pragma once

#include "src/logica/orcamento.hpp"

#include <string>
#include <vector>

namespace ididu {

class EscolhaAutomatica {
  public:
    static constexpr const char* MEDINDO = "";
    static constexpr const char* FIM = "fim";
    static constexpr double AQUECIMENTO = 2.5;
    static constexpr double JANELA = 4.0;
    static constexpr double MARGEM_DESCER = 0.9;
    static constexpr double FOLGA_SUBIR = 1.6;

    EscolhaAutomatica(const std::string& inicio, bool e_movel);

    // Duração do último quadro, em segundos: MEDINDO, o nome de um preset a aplicar já, ou FIM.
    std::string amostra(double delta);
    // { preset, motivo, medidos }
    Valor resultado() const;

    std::string preset;
    bool movel = false;
    Valor medidos = Valor::object();
    bool concluida = false;
    std::string motivo;

  private:
    std::string _decidir();
    std::string _terminar(std::string texto);

    double _tempo = 0.0;
    std::vector<float> _amostras;
};

}  // namespace ididu
