/*
 * Shows a 3D character on a turntable inside its own small viewport. The constructor sets up
 * lights, camera and an empty pivot; mostrar() hangs the model on the pivot, and a change of
 * appearance or framing then works on that model. The camera distance follows the model's height,
 * so framing is redone after a change of model or appearance. Input and per-frame processing share
 * the dragging flag and the pause, which decide when the automatic turn may move the pivot.
 */
#include "src/ui/interface/vitrine_personagem.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/logica/aparencia.hpp"

#include <algorithm>

namespace ididu {

using motor::Vetor3;

Vitrine::Vitrine(std::string nome) : motor::ConteinerViewport(std::move(nome)) {
    definir_tamanho_minimo(motor::Vetor2(LARGURA_MINIMA, ALTURA_MINIMA));
    definir_filtro_mouse(motor::FiltroMouse::PARAR);
    vista = criar_filho<motor::Viewport>("Vista", motor::Vetor2i(int(LARGURA_MINIMA), int(ALTURA_MINIMA)));
    vista->fundo_transparente = true;
    vista->vista.msaa = 2;
    vista->atualizacao = motor::Viewport::Atualizacao::SEMPRE;

    auto* amb = vista->criar_filho<motor::AmbienteMundo>("Ambiente");
    amb->ambiente->fundo = motor::Ambiente::Fundo::COR;
    amb->ambiente->cor_fundo = motor::Cor::hex("0f1d18");
    amb->ambiente->ambiente_cor = motor::Cor::hex("5c6a64");
    amb->ambiente->ambiente_energia = 0.6f;
    amb->ambiente->tons = motor::Ambiente::Tons::FILMICO;

    auto* luz = vista->criar_filho<motor::LuzDirecional>("LuzDoFogo");
    luz->cor = motor::Cor::hex("ffc98e");
    luz->energia = 1.35f;
    luz->definir_rotacao_graus(Vetor3(-28, 32, 0));
    auto* contra = vista->criar_filho<motor::LuzDirecional>("ContraluzDoPantano");
    contra->cor = motor::Cor::hex("8fc0d8");
    contra->energia = 0.9f;
    contra->definir_rotacao_graus(Vetor3(-15, 205, 0));

    // Only the model hangs on this node. Lights and camera are its siblings, so turning the figure
    // leaves the lighting and the view fixed.
    pivo = vista->criar_filho<motor::No3D>("Giro");
    camera = vista->criar_filho<motor::Camera3D>("Camera");
    camera->fov = 30.0f;
    camera->perto = 0.05f;
    camera->longe = 40.0f;
    camera->tornar_atual();
}

Vitrine::~Vitrine() = default;

void Vitrine::definir_fundo_transparente(bool sim) {
    _fundo_transparente = sim;
    vista->fundo_transparente = sim;
}

// A reading of the current angle, not a running total of the turns made.
double Vitrine::giro_graus() const {
    return pivo->rotacao_graus().y;
}

void Vitrine::definir_giro(double graus) {
    pivo->definir_rotacao_graus(Vetor3(0, float(graus), 0));
}

void Vitrine::_girar_graus(double graus) {
    // Pelo giro local: sem passar por ângulos de Euler, que dobram a ±180°.
    pivo->girar_local(Vetor3(0, 1, 0), motor::radianos(float(graus)));
}

void Vitrine::mostrar(std::string_view nova_raca, std::string_view novo_sexo, const Valor& nova_aparencia) {
    // The whole transformation is kept and put back after the new model is configured, so a change
    // of race or sex does not make the turntable jump.
    const motor::Transformacao giro = pivo->transformacao();
    // Same race and sex: the model is kept and only its appearance changes, which avoids loading
    // it again.
    if (modelo && raca == nova_raca && sexo == novo_sexo) {
        definir_aparencia(nova_aparencia);
        return;
    }
    if (modelo) {
        // Inside the tree the removal waits, as the model may still be in use during this frame;
        // outside it the model is removed at once.
        if (modelo->dentro_da_arvore())
            modelo->liberar_depois();
        else
            pivo->remover_filho(modelo);
        modelo->definir_nome("PersonagemSaindo");
    }
    raca = std::string(nova_raca);
    sexo = std::string(novo_sexo);
    // An empty or invalid appearance stays an empty object, and then "jogador" is not passed to
    // the model at all.
    aparencia = nova_aparencia.is_object() && !nova_aparencia.empty() ? Aparencia::normalizar(nova_aparencia)
                                                                      : Valor::object();
    modelo = pivo->criar_filho<ModeloPersonagem>("Personagem");
    Valor opcoes = Valor::object();
    if (!aparencia.empty()) opcoes["jogador"] = aparencia;
    modelo->configurar(raca, sexo, 0, opcoes, true);
    pivo->definir_transformacao(giro);
    enquadrar(_enquadramento);
}

void Vitrine::definir_aparencia(const Valor& registro) {
    if (!modelo) return;
    modelo->aplicar_aparencia(registro);
    // Read back from the model, so this field holds what the model kept and not the raw record
    // received.
    aparencia = modelo->aparencia;
    enquadrar(_enquadramento);
}

void Vitrine::enquadrar(std::string_view nome) {
    _enquadramento = std::string(nome);
    if (!modelo) return;
    // Positions are fractions of the height. With h = 2, "rosto" puts the camera at height 1.68
    // and 2.7 away; any other name shows the body from height 1.12 and 4.7 away. The minimum of
    // 0.5 keeps the camera off the target when the model reports no height.
    const float h = std::max(0.5f, float(modelo->altura()));
    if (nome == "rosto") {
        camera->fov = 26.0f;
        camera->definir_posicao(Vetor3(0, 0.84f * h, 1.35f * h));
        camera->olhar_para(Vetor3(0, 0.82f * h, 0));
    } else {
        camera->fov = 30.0f;
        camera->definir_posicao(Vetor3(0, 0.56f * h, 2.35f * h));
        camera->olhar_para(Vetor3(0, 0.49f * h, 0));
    }
}

// Returns zero when there is no model or it has no `proprio`, so callers need no check of their
// own.
double Vitrine::tocar(std::string_view chave) {
    if (!modelo || !modelo->proprio) return 0.0;
    return modelo->proprio->tocar_chave(chave);
}

void Vitrine::_processar(double delta) {
    const bool vis = visivel_na_arvore();
    // A hidden showcase stops drawing its viewport. The return below also freezes the pause, which
    // resumes counting when it is visible again.
    vista->atualizacao = vis ? motor::Viewport::Atualizacao::SEMPRE : motor::Viewport::Atualizacao::NUNCA;
    if (!vis) return;
    if (_pausa > 0.0) {
        // The remainder never goes below zero, and the frame that ends the pause does not turn
        // yet; the turn starts again on the next one.
        _pausa = std::max(0.0, _pausa - delta);
        return;
    }
    if (girar && !_arrastando) _girar_graus(GIRO_AUTOMATICO * delta);
}

void Vitrine::_entrada_gui(motor::EventoEntrada& e) {
    // Primeiro o mundo de dentro (com as posições nos pixels da vista); o que ele não tratar gira o prato.
    motor::ConteinerViewport::_entrada_gui(e);
    if (e.tratado) return;
    if (auto* b = dynamic_cast<motor::EventoBotaoMouse*>(&e)) {
        if (b->botao != motor::BotaoMouse::ESQUERDO) return;
        if (b->pressionado) {
            _arrastando = true;
        } else {
            _arrastando = false;
            // The pause starts at release; while the button is held, `_arrastando` is what blocks
            // the automatic turn.
            _pausa = PAUSA_DEPOIS_DO_ARRASTO;
        }
        e.tratado = true;
    } else if (auto* m = dynamic_cast<motor::EventoMovimentoMouse*>(&e)) {
        // Movement without a previous press is left unhandled, so merely passing over the showcase
        // neither turns it nor consumes the event.
        if (!_arrastando) return;
        _girar_graus(motor::graus(RADIANOS_POR_PIXEL * m->relativo.x));
        e.tratado = true;
    } else if (auto* a = dynamic_cast<motor::EventoArrasto*>(&e)) {
        // This event is already a drag, so no press is required. It has no release branch here, so
        // the pause is renewed with every movement.
        _girar_graus(motor::graus(RADIANOS_POR_PIXEL * a->relativo.x));
        _pausa = PAUSA_DEPOIS_DO_ARRASTO;
        e.tratado = true;
    }
}

}  // namespace ididu
