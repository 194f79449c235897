// Mensagens de console: avisar() escreve "AVISO: ..." em stderr, relatar_erro() "ERRO: ...",
// imprimir() a linha pura em stdout. A saída é substituível para os testes capturarem.
// Depende só da biblioteca padrão. A saída é o único estado global deste módulo.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

enum class NivelRegistro { INFO, AVISO, ERRO };

using SaidaRegistro = std::function<void(NivelRegistro, std::string_view mensagem)>;

void imprimir(std::string_view mensagem);
void avisar(std::string_view mensagem);
void relatar_erro(std::string_view mensagem);

// Troca a saída (vazia: a padrão, stdout/stderr). Devolve a anterior.
SaidaRegistro definir_saida_registro(SaidaRegistro saida);

// Captura enquanto existir (para testes); restaura a saída anterior ao sair de escopo.
class CapturaRegistro {
  public:
    struct Linha {
        NivelRegistro nivel;
        std::string mensagem;
    };
    CapturaRegistro();
    ~CapturaRegistro();
    CapturaRegistro(const CapturaRegistro&) = delete;
    CapturaRegistro& operator=(const CapturaRegistro&) = delete;

    const std::vector<Linha>& linhas() const { return _linhas; }
    // Mensagens de aviso, na ordem em que vieram.
    std::vector<std::string> avisos() const;
    // Alguma mensagem (de qualquer nível) contém o trecho?
    bool contem(std::string_view trecho) const;
    void limpar() { _linhas.clear(); }

  private:
    std::vector<Linha> _linhas;
    SaidaRegistro _anterior;
};

}  // namespace motor
