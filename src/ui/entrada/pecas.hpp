// Pecas: a fábrica das peças repetidas das telas de entrada (cartão, título, parágrafo, campo com
// rótulo e linha de erro, botões, linha de estado, centralização, véu), para que todas tenham a mesma
// cara e o mesmo jeito. Funções estáticas sem estado; cada uma devolve widgets novos, soltos.
#pragma once

// Os tipos completos das peças: quem as recebe as põe na árvore.
#include "motor/ui/botao.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"

#include <memory>
#include <string>

namespace ididu {

class Pecas {
  public:
    struct Cartao {
        std::unique_ptr<motor::ConteinerPainel> cartao;
        motor::CaixaVertical* coluna = nullptr;
    };
    struct Campo {
        std::unique_ptr<motor::CaixaVertical> caixa;
        motor::Rotulo* rotulo = nullptr;
        motor::CampoTexto* edit = nullptr;
        motor::Rotulo* erro = nullptr;
    };

    static Cartao cartao(float largura, int separacao = 10);
    static std::unique_ptr<motor::Rotulo> titulo(std::string texto, int tamanho = 26);
    static std::unique_ptr<motor::Rotulo> paragrafo(std::string texto, std::string variacao = "",
                                                    int tamanho = 0);
    static Campo campo(std::string rotulo, std::string dica = "", bool secreto = false, int maximo = 128,
                       std::string nome = "");
    static void mostrar_erro(motor::Controle* caixa_campo, const std::string& texto);
    static void mostrar_erro(const Campo& campo, const std::string& texto);
    static std::unique_ptr<motor::Botao> botao(std::string rotulo, bool principal = false, float altura = 44);
    static std::unique_ptr<motor::Botao> discreto(std::string rotulo);
    static std::unique_ptr<motor::Rotulo> estado();
    static void definir_estado(motor::Rotulo* linha, const std::string& texto, bool erro);
    static std::unique_ptr<motor::ConteinerCentro> centro(std::unique_ptr<motor::Controle> filho);
    static std::unique_ptr<motor::RetanguloCor> veu(float alfa = 0.45f);
    // O emblema (assets/icone.svg) num quadrado de `lado` pixels; sem o arquivo, um quadrado vazio.
    static std::unique_ptr<motor::RetanguloTextura> emblema(int lado);
};

}  // namespace ididu
