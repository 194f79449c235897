// Vegetacao: as árvores do pântano. Árvores nodosas sobre raízes de palafita, de copa encaroçada e musgo
// pendurado, em três variantes, cada uma perto e longe, e coníferas altas para o fundo. Cada malha sai de
// um gerador próprio com semente fixa (a mesma variante tem sempre a mesma forma) e fica guardada; as
// árvores de uma cena vão em malhas instanciadas, uma por variante, com colisores de tronco perto do
// centro. Objeto simples (não é nó), criado com o kit de construção da cena depois da ligação da paleta
// pintada. Roda também em tempo de edição.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "motor/imagem/ruido.hpp"
#include "motor/matematica/transformacao.hpp"
#include "motor/render/multimalha.hpp"
#include "src/cena/componentes/construtor.hpp"
#include "src/cena/componentes/kit_madeira.hpp"

namespace ididu {

class Vegetacao {
  public:
    static constexpr uint32_t SEMENTE_COPA = 5507;
    static constexpr float FREQUENCIA_COPA = 0.9f;
    static constexpr uint64_t SEMENTE_ARVORE = 7400;
    static constexpr uint64_t SEMENTE_CONIFERA = 8811;

    explicit Vegetacao(Construtor& construtor);

    Construtor& c;

    std::shared_ptr<motor::Malha> malha_arvore(int variante = 0, bool longe = false);
    std::shared_ptr<motor::Malha> malha_conifera();
    std::vector<motor::InstanciaMultiMalha*> arvores(motor::No& pai,
                                                     const std::vector<motor::Transformacao>& transformacoes,
                                                     bool sombra = true, float colisao_ate = 150.0f,
                                                     bool longe = false);
    motor::InstanciaMultiMalha* coniferas(motor::No& pai,
                                          const std::vector<motor::Transformacao>& transformacoes);

    // Tufo de copa e tira de musgo (públicos para quem quiser a mesma folhagem).
    void _tufo(Kit::Lote& st, const motor::Vetor3& centro, float raio, float achatar,
               float deslocamento) const;
    static void _musgo(Kit::Lote& st, const motor::Vetor3& topo, float comprimento, float largura,
                       float giro);

  private:
    std::map<std::string, std::shared_ptr<motor::Malha>> _malhas;
    motor::Ruido _ruido;
};

}  // namespace ididu
