// EdicaoTexto: o núcleo de edição comum ao campo de uma linha e ao editor de várias: o texto UTF-8, o
// cursor e a âncora da seleção em bytes, sempre em fronteiras de caractere, e as teclas que os dois tratam
// igual (apagar, Ctrl+A/C/X/V). Sem desenho: cada widget decide o resto das teclas, o que o texto aceita e
// quando avisa da mudança.
#pragma once

#include "motor/entrada/tecla.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace motor {

class Interface;

struct EdicaoTexto {
    std::string texto;
    size_t cursor = 0;
    size_t ancora = 0;

    bool tem_selecao() const { return ancora != cursor; }
    size_t inicio_selecao() const { return cursor < ancora ? cursor : ancora; }
    size_t fim_selecao() const { return cursor < ancora ? ancora : cursor; }
    std::string_view selecionado() const;

    // Limita a posição ao texto e recua até o começo do caractere.
    size_t fronteira(size_t pos) const;
    // Cursor e âncora no mesmo ponto (sem seleção).
    void colocar(size_t pos);
    // Leva o cursor; sem `estender`, a âncora vai junto.
    void mover(size_t pos, bool estender);
    void selecionar_tudo();
    void apagar_selecao();
    // Troca a seleção pelo texto dado (já limpo pelo widget) e deixa o cursor depois dele.
    void inserir(std::string_view limpo);
    // Retrocesso (`para_tras`) ou Delete: apaga a seleção ou um caractere. Falso quando nada mudou.
    bool apagar(bool para_tras);
};

// O que `tecla_de_edicao` fez: nada (a tecla não é dela), só cursor ou seleção, ou o texto mudou.
enum class EfeitoEdicao { nenhum, tratada, texto_mudou };

// Retrocesso/Delete e, com Ctrl, A/C/X/V pela área de transferência da interface. Sem `editavel` nada
// apaga, recorta nem cola; sem `copiavel` (campo de segredo) nada vai para a área de transferência.
// `inserir` é o do widget, que limpa o texto colado antes de pôr no núcleo.
EfeitoEdicao tecla_de_edicao(EdicaoTexto& e, Tecla fisica, bool ctrl, bool editavel, bool copiavel,
                             Interface* i, const std::function<void(std::string_view)>& inserir);

}  // namespace motor
