// A janela fora da tela, o renderizador e a Tela de verdade publicada como serviço, para as medidas das
// cenas: o aplicador do preset muda a escala 3D, o MSAA e o limiar de detalhe do renderizador como no
// programa (sem a Tela a vista fica a 1,0 em todo preset).
#pragma once

#include "motor/nucleo/servicos.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/plataforma/sistema.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "src/cena/plataforma/tela_sistema.hpp"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace bench {

class TelaMedida {
  public:
    // Nulo (com o motivo impresso, precedido de `quem`) sem janela ou sem contexto GL que sirva.
    static std::unique_ptr<TelaMedida> criar(int largura, int altura, const char* quem) {
        motor::ConfigJanela cj;
        cj.visivel = false;
        cj.sem_tela = true;
        cj.largura = largura;
        cj.altura = altura;
        std::string erro;
        auto janela = motor::Janela::criar(cj, &erro);
        if (!janela) {
            std::fprintf(stderr, "%s: sem janela: %s\n", quem, erro.c_str());
            return nullptr;
        }
        auto r = motor::Renderizador::criar(&erro);
        if (!r) {
            std::fprintf(stderr, "%s: sem renderizador: %s\n", quem, erro.c_str());
            return nullptr;
        }
        return std::unique_ptr<TelaMedida>(new TelaMedida(std::move(janela), std::move(r)));
    }

    motor::Renderizador& renderizador() { return *_renderizador; }

  private:
    TelaMedida(std::unique_ptr<motor::Janela> janela, std::unique_ptr<motor::Renderizador> r)
        : _janela(std::move(janela)), _renderizador(std::move(r)) {
        _sistema.definir_janela(_janela.get());
        _tela.emplace(_sistema, *_janela, *_renderizador, false);
        _servico.emplace(std::string(ididu::Tela::NOME_SERVICO), &*_tela);
    }

    std::unique_ptr<motor::Janela> _janela;
    std::unique_ptr<motor::Renderizador> _renderizador;
    motor::Sistema _sistema;
    std::optional<ididu::TelaSistema> _tela;
    std::optional<motor::SubstituirServico<ididu::Tela>> _servico;
};

}  // namespace bench
