// FiguraModelo: repasse ao ModeloPersonagem; parar e retomar a animação de quem some pela distância.
#include "src/cena/figura_modelo.hpp"

#include "motor/animacao/arvore_animacao.hpp"
#include "motor/animacao/tocador.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/cena/modelo_raca.hpp"

namespace ididu {

FiguraModelo::FiguraModelo(std::string nome) : Figura(std::move(nome)) {
    // Every method below dereferences this pointer without a null check, so the child is made
    // here, before any call can arrive, and must stay attached for as long as the figure lives.
    _modelo = criar_filho<ModeloPersonagem>("Corpo");
}

void FiguraModelo::configurar(const std::string& raca, const std::string& sexo, int64_t variante,
                              const Valor& aparencia, bool modelo_da_raca) {
    _modelo->configurar(raca, sexo, static_cast<int>(variante), aparencia, modelo_da_raca);
    // Read back after the model has configured itself, since it may settle on values other than
    // those requested; raca() and sexo() in the base return these copies, which go stale if the
    // model is reconfigured directly.
    _raca = _modelo->raca;
    _sexo = _modelo->sexo;
}

void FiguraModelo::tocar(const std::string& clipe, float velocidade) {
    _modelo->tocar(clipe, velocidade);
}

float FiguraModelo::altura() const {
    return static_cast<float>(_modelo->altura());
}

float FiguraModelo::distancia_camera() const {
    return static_cast<float>(_modelo->distancia_camera());
}

motor::Vetor3 FiguraModelo::escala_modelo() const {
    return _modelo->escala_modelo;
}

Valor FiguraModelo::colisao() const {
    return _modelo->colisao();
}

bool FiguraModelo::tem_modelo_proprio() const {
    return _modelo->tem_modelo_proprio();
}

void FiguraModelo::locomover(float velocidade, float vertical, bool no_chao, bool de_costas) {
    _modelo->locomover(velocidade, vertical, no_chao, de_costas);
}

bool FiguraModelo::anda_de_costas() const {
    return _modelo->anda_de_costas();
}

bool FiguraModelo::acao_ativa() const {
    // With no proprio the answer is false.
    return _modelo->proprio && _modelo->proprio->acao_ativa();
}

bool FiguraModelo::tocando() const {
    // Asks the animador alone; the state of the kit's arvore does not enter the answer.
    return _modelo->animador && _modelo->animador->esta_tocando();
}

// The arvore takes precedence: when both exist the animador is left untouched, a proprio without
// arvore falls through to the animador, and with neither the call does nothing.
void FiguraModelo::definir_animacao_ativa(bool ativa) {
    // Longe da câmera o NPC some: a árvore do kit fica parada, ou o tocador pausa e volta ao mesmo clipe.
    if (_modelo->proprio && _modelo->proprio->arvore) {
        _modelo->proprio->arvore->definir_ativo(ativa);
    } else if (_modelo->animador) {
        if (ativa)
            _modelo->animador->continuar();
        else
            _modelo->animador->pausar();
    }
}

}  // namespace ididu
