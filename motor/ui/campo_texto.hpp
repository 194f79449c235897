// CampoTexto: edição de uma linha. Texto de exemplo (placeholder), modo secreto, limite de caracteres,
// somente leitura, cursor e seleção, Enter envia, Esc solta o foco (e fica com a tecla) quando pedido.
// No modo secreto o texto só sai por `texto()`: o exibido, o selecionado, a dica e a cópia para a
// área de transferência mostram apenas o caractere secreto (ou nada).
// Tema (tipo "CampoTexto"): estilos normal/foco/somente_leitura; cores cor_fonte,
// cor_fonte_somente_leitura, cor_placeholder, cor_cursor, cor_selecao; fonte e tamanho_fonte.
#pragma once

#include "motor/nucleo/sinal.hpp"
#include "motor/ui/controle.hpp"
#include "motor/ui/edicao_texto.hpp"

#include <string>

namespace motor {

class CampoTexto : public Controle {
  public:
    explicit CampoTexto(std::string nome = "CampoTexto");

    // O valor. Também limitado por `maximo_caracteres`. Não emite `texto_mudou` (só a edição emite).
    void definir_texto(std::string t);
    const std::string& texto() const { return _e.texto; }
    void definir_placeholder(std::string t);
    const std::string& placeholder() const { return _placeholder; }
    void definir_secreto(bool sim);
    bool secreto() const { return _secreto; }
    void definir_caractere_secreto(std::string c);
    // 0 = sem limite.
    void definir_maximo_caracteres(int n);
    int maximo_caracteres() const { return _maximo; }
    void definir_editavel(bool sim);
    bool editavel() const { return _editavel; }
    // Esc (pressão nova, não repetição) solta o foco e é consumido aqui. Ligado por padrão.
    void definir_esc_solta_foco(bool sim) { _esc_solta = sim; }
    void definir_alinhamento(Alinhamento a);

    // O que aparece no campo (o texto, ou os caracteres secretos).
    std::string texto_exibido() const;
    // Texto selecionado; no modo secreto, mascarado.
    std::string texto_selecionado() const;
    bool tem_selecao() const { return _e.tem_selecao(); }
    void selecionar_tudo();
    void limpar_selecao();
    // Cursor em bytes do texto (sempre numa fronteira de caractere).
    size_t cursor() const { return _e.cursor; }
    void definir_cursor(size_t pos);
    void cursor_no_fim() { definir_cursor(_e.texto.size()); }
    // Copia a seleção; no modo secreto não copia nada e devolve false.
    bool copiar();

    std::string dica_em(const Vetor2& local) const override;
    FormaCursor forma_cursor_em(const Vetor2&) const override { return FormaCursor::TEXTO; }

    // Depois de cada mudança feita pelo jogador (digitar, apagar, colar, recortar).
    Sinal<const std::string&> texto_mudou;
    // Enter: o texto atual.
    Sinal<const std::string&> enviado;

    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _desenhar(Desenho2D& d) override;
    void _entrada_gui(EventoEntrada& e) override;
    void _ao_mudar_foco(bool com_foco) override;

  private:
    void _inserir(std::string_view t);
    void _mudou();
    void _mostrar_cursor();
    size_t _indice_exibido(size_t byte_real) const;
    size_t _byte_real(size_t indice_exibido) const;
    size_t _byte_no_x(float x) const;

    EdicaoTexto _e;  // texto, cursor e âncora
    std::string _placeholder;
    bool _secreto = false;
    std::string _caractere_secreto = "•";
    int _maximo = 0;
    bool _editavel = true;
    bool _esc_solta = true;
    Alinhamento _alinhamento = Alinhamento::INICIO;
    float _rolagem = 0;
    bool _arrastando = false;
};

}  // namespace motor
