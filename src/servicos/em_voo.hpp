// EmVoo: conta os pedidos de um serviço que viajam ao mesmo tempo e mantém o seu `ocupado`
// verdadeiro até o último voltar (a primeira resposta não pode apagá-lo com outro ainda no ar).
// Vive no quadro da corrotina: um quadro destruído no meio também desconta o seu pedido.
// Só biblioteca padrão.
#pragma once

namespace ididu {

class EmVoo {
  public:
    EmVoo(int& contagem, bool& ocupado) : _contagem(contagem), _ocupado(ocupado) {
        ++_contagem;
        _ocupado = true;
    }
    ~EmVoo() { _ocupado = --_contagem > 0; }
    EmVoo(const EmVoo&) = delete;
    EmVoo& operator=(const EmVoo&) = delete;

  private:
    int& _contagem;
    bool& _ocupado;
};

}  // namespace ididu
