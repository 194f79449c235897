// MisturaPose: soma ponderada das amostras de vários clipes num quadro e a escrita nos alvos (ossos de
// esqueletos e nós 3D), comum ao tocador e à árvore de animação. Por alvo e componente (posição,
// rotação, escala): com peso total >= 1 o resultado é a média ponderada; abaixo de 1 o que falta vem
// do repouso (ossos: a pose de repouso; nós: a transformação que tinham ao serem vinculados).
// Componentes sem peso no quadro não são escritos. Rotações se somam por slerp curto incremental.
// Os caminhos das trilhas são resolvidos a partir de uma raiz e guardados por clipe.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "motor/animacao/clipe.hpp"
#include "motor/animacao/esqueleto.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/render/no3d.hpp"

namespace motor {

class MisturaPose {
  public:
    // Raiz de onde partem os caminhos; trocá-la esquece os vínculos.
    void definir_raiz(No* raiz);
    No* raiz() const { return _raiz.obter(); }

    // Zera os pesos do quadro.
    void comecar();
    // Amostra todas as trilhas do clipe no tempo (já local ao clipe) com o peso.
    void somar(const std::shared_ptr<Clipe>& clipe, double tempo, float peso);
    // Escreve nos alvos o que recebeu peso. Devolve os esqueletos tocados (para atualizar).
    const std::vector<Esqueleto*>& aplicar();
    // Esquece vínculos (caminhos novos, nós trocados).
    void esquecer();

  private:
    struct Alvo {
        Fraco<No3D> no;
        int osso = -1;
        PoseOsso repouso;
        Vetor3 pos{0.0f}, esc{0.0f};
        Quaternio rot{1.0f, 0.0f, 0.0f, 0.0f};
        float peso_pos = 0, peso_rot = 0, peso_esc = 0;
    };
    struct Vinculo {
        std::weak_ptr<Clipe> clipe;
        size_t trilhas = 0;
        std::vector<int> alvos;  // por trilha; -1 sem alvo
    };
    int _alvo(const std::string& caminho);
    const Vinculo& _vinculo(const std::shared_ptr<Clipe>& clipe);

    Fraco<No> _raiz;
    std::vector<Alvo> _alvos;
    std::unordered_map<std::string, int> _por_caminho;
    std::unordered_map<const Clipe*, Vinculo> _vinculos;
    std::vector<int> _tocados;
    std::vector<Esqueleto*> _esqueletos;
};

}  // namespace motor
