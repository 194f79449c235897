// Tela: o que o código de cena pede da janela e do renderizador sem incluir nenhum dos dois — o ponteiro
// (prender, soltar, mover, a forma de ajuda com imagem própria), a imagem desenhada para as capturas,
// o tamanho da área desenhável, a escala 3D, o MSAA, o limiar de detalhe e os valores globais dos
// shaders, mais a marca de "sem tela" (captura, testes). Publicada em Servicos por quem tem a janela
// (src/cena/plataforma/tela_sistema); sem ela, a cena roda como sem tela.
#pragma once

#include "motor/imagem/imagem.hpp"
#include "motor/matematica/vetores.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ididu {

class Tela {
  public:
    static constexpr std::string_view NOME_SERVICO = "Tela";
    virtual ~Tela() = default;

    // O serviço publicado, ou nulo.
    static Tela* obter();
    // Sem serviço, ou um serviço que não desenha numa janela de verdade.
    static bool sem_tela_agora();

    virtual bool sem_tela() const = 0;

    // --- ponteiro ---
    virtual void prender_ponteiro(bool preso) = 0;
    virtual bool ponteiro_preso() const = 0;
    virtual void mover_ponteiro(const motor::Vetor2& ponto) = 0;
    // Forma de ajuda (com a imagem instalada) ou a seta.
    virtual void ponteiro_de_ajuda(bool ajuda) = 0;
    virtual bool instalar_ponteiro_ajuda(const motor::Imagem& imagem, int quente_x, int quente_y) = 0;

    // --- desenho ---
    virtual std::optional<motor::Imagem> imagem_desenhada() = 0;
    virtual motor::Vetor2 tamanho() const = 0;
    virtual void definir_escala_3d(float escala) = 0;
    virtual void definir_msaa(int amostras) = 0;
    virtual void definir_limiar_detalhe(float limiar) = 0;
    virtual void definir_valor_global(const std::string& nome, float valor) = 0;
};

}  // namespace ididu
