// EditorTexto: edição de várias linhas, com quebra por palavras opcional, texto de exemplo, somente
// leitura, cursor e seleção, rolagem vertical que segue o cursor.
// Tema (tipo "EditorTexto"): estilos normal/foco/somente_leitura; cores cor_fonte, cor_placeholder,
// cor_cursor, cor_selecao; constante espaco_linhas.
#pragma once

#include "motor/nucleo/sinal.hpp"
#include "motor/ui/controle.hpp"
#include "motor/ui/edicao_texto.hpp"

#include <string>
#include <vector>

namespace motor {

class EditorTexto : public Controle {
  public:
    explicit EditorTexto(std::string nome = "EditorTexto");

    void definir_texto(std::string t);
    const std::string& texto() const { return _e.texto; }
    void definir_placeholder(std::string t);
    void definir_quebra(bool sim);
    bool quebra() const { return _quebra; }
    void definir_editavel(bool sim);
    bool editavel() const { return _editavel; }
    size_t cursor() const { return _e.cursor; }
    void definir_cursor(size_t pos);
    std::string texto_selecionado() const;
    void selecionar_tudo();
    float rolagem() const { return _rolagem; }
    // Linhas visuais (depois da quebra) como aparecem na largura atual.
    std::vector<std::string> linhas_visuais() const;

    Sinal<const std::string&> texto_mudou;

    FormaCursor forma_cursor_em(const Vetor2&) const override { return FormaCursor::TEXTO; }
    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _desenhar(Desenho2D& d) override;
    void _entrada_gui(EventoEntrada& e) override;
    void _ao_mudar_foco(bool) override { pedir_redesenho(); }

  private:
    struct LinhaVisual {
        size_t inicio, fim;  // bytes; fim sem a quebra
    };
    std::vector<LinhaVisual> _linhas() const;
    Retangulo _area() const;
    size_t _linha_do_cursor(const std::vector<LinhaVisual>& ls) const;
    size_t _indice_em(const Vetor2& local) const;
    void _inserir(std::string_view t);
    void _mudou();
    void _seguir_cursor();

    EdicaoTexto _e;  // texto, cursor e âncora
    std::string _placeholder;
    bool _quebra = true;
    bool _editavel = true;
    float _rolagem = 0;
    bool _arrastando = false;
};

}  // namespace motor
