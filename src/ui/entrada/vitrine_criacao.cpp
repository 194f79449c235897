// VitrineCriacao: a vitrine comum por baixo; a vista própria só quando pedida.
#include "src/ui/entrada/vitrine_criacao.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/viewport.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/ui/interface/vitrine_personagem.hpp"

#include <algorithm>
#include <cmath>

namespace ididu {

// Shows the character being created on a turning plate, either through the common Vitrine or in a
// viewport of its own. The constructor picks the form for good: real is set in one and vista in
// the other, and the remaining methods branch on them. mostrar keeps the chosen race, sex and
// appearance and decides between dressing the current figure and building a new one. In its own
// view, automatic turning and dragging both go through _girar.
VitrineCriacao::VitrineCriacao(Forma forma) : motor::Controle("VitrineCriacao") {
    definir_filtro_mouse(motor::FiltroMouse::PARAR);
    if (forma == Forma::VISTA_PROPRIA) {
        _montar_vista_propria();
        return;
    }
    real = criar_filho<Vitrine>("Vitrine");
    real->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
}

void VitrineCriacao::_montar_vista_propria() {
    // The starting size lasts until the first valid resize in _ao_redimensionar.
    vista = criar_filho<motor::Viewport>("Vista", motor::Vetor2i(360, 480));
    vista->fundo_transparente = true;
    vista->vista.msaa = 2;
    camera = vista->criar_filho<motor::Camera3D>("Camera");
    camera->fov = 30;
    camera->definir_posicao({0, 1.35f, 6.2f});
    camera->olhar_para({0, 1.15f, 0});
    camera->tornar_atual();
    auto* chave = vista->criar_filho<motor::LuzDirecional>("LuzChave");
    chave->energia = 1.3f;
    chave->definir_rotacao_graus({-35, 30, 0});
    auto* fundo = vista->criar_filho<motor::LuzDirecional>("LuzFundo");
    fundo->energia = 0.6f;
    fundo->cor = motor::Cor::de_rgba8(0x9fd0b0ff);
    fundo->definir_rotacao_graus({-20, 200, 0});
    auto amb = std::make_shared<motor::Ambiente>();
    amb->fundo = motor::Ambiente::Fundo::COR_LIMPA;
    amb->ambiente_cor = motor::Cor::de_rgba8(0x56705fff);
    amb->ambiente_energia = 0.8f;
    vista->criar_filho<motor::AmbienteMundo>("Ambiente", amb);
    plataforma = vista->criar_filho<motor::No3D>("Plataforma");

    _imagem = criar_filho<motor::RetanguloTextura>("Imagem");
    _imagem->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    _imagem->definir_modo(motor::ModoEsticar::MANTER_ASPECTO_CENTRADO);
    _imagem->definir_ignorar_tamanho(true);
    // The image covers the whole control, so it must ignore the mouse for the drag to reach
    // _entrada_gui.
    _imagem->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    // O alvo da vista sai de baixo para cima.
    _imagem->definir_espelhar(false, true);
    _imagem->definir_textura(vista->textura());
}

ModeloPersonagem* VitrineCriacao::figura() const {
    // In the own view this is null until the first call to mostrar.
    return real ? real->modelo : _figura;
}

void VitrineCriacao::mostrar(const std::string& r, const std::string& s, const Valor& ap) {
    aparencia = ap;
    // Compared before raca and sexo are overwritten, otherwise every call would look unchanged.
    // Without a figure the result is false and one is built.
    const bool mesma = figura() && r == raca && s == sexo;
    raca = r;
    sexo = s;
    if (real) {
        if (mesma) {
            real->definir_aparencia(ap);
        } else {
            real->mostrar(r, s, ap);
            ++reconstrucoes;
        }
        return;
    }
    if (mesma) {
        _figura->aplicar_aparencia(ap);
        return;
    }
    if (_figura) {
        // O nome fica livre para a nova já neste quadro.
        _figura->definir_nome("FiguraSaindo");
        _figura->liberar_depois();
    }
    // The figure is a child of the plate, so a new one appears at the angle the old one had
    // reached.
    _figura = plataforma->criar_filho<ModeloPersonagem>("Figura");
    Valor opcoes = Valor::object();
    // The appearance is passed when it is an object with content; otherwise the figure is
    // configured without the "jogador" entry.
    if (ap.is_object() && !ap.empty()) opcoes["jogador"] = ap;
    _figura->configurar(r, s, 0, opcoes);
    ++reconstrucoes;
    const float altura = float(_figura->altura());
    // A height of zero or less falls back to 2.3. Distance and aim scale with the height, so short
    // and tall figures are framed alike: a height of 2 puts the camera at 1.1 up and 5.5 away,
    // aimed at 1.0.
    const float h = altura > 0 ? altura : 2.3f;
    camera->definir_posicao({0, 0.55f * h, 2.75f * h});
    camera->olhar_para({0, 0.5f * h, 0});
}

void VitrineCriacao::definir_aparencia(const Valor& ap) {
    // Passing the current race and sex takes the short path in mostrar when a figure exists, and
    // builds the first one when it does not.
    mostrar(raca, sexo, ap);
}

void VitrineCriacao::_girar(float radianos) {
    // The angle is accumulated in radians and converted for the plate: 100 pixels of drag give 1.2
    // radians, about 69 degrees.
    _angulo += radianos;
    plataforma->definir_rotacao_graus({0, glm::degrees(_angulo), 0});
}

void VitrineCriacao::_processar(double delta) {
    if (real) {
        // The flag is copied each frame because girar is a public field and changing it raises no
        // signal.
        real->girar = girar;
        return;
    }
    // Scaling by delta makes the speed independent of the frame rate; at 0.45 radians per second a
    // full turn takes about 14 seconds. Dragging pauses it.
    if (girar && !arrastando) _girar(GIRO * static_cast<float>(delta));
}

void VitrineCriacao::_entrada_gui(motor::EventoEntrada& e) {
    // Com a vitrine comum o arrasto é dela (ela cobre a área inteira).
    if (real) return;
    if (auto* b = dynamic_cast<motor::EventoBotaoMouse*>(&e); b && b->botao == motor::BotaoMouse::ESQUERDO) {
        // The press starts the drag and the release ends it, so mouse movement without the left
        // button neither turns the plate nor consumes the event.
        arrastando = b->pressionado;
        aceitar(e);
    } else if (auto* m = dynamic_cast<motor::EventoMovimentoMouse*>(&e); m && arrastando) {
        _girar(m->relativo.x * GIRO_ARRASTO);
        aceitar(e);
    } else if (auto* a = dynamic_cast<motor::EventoArrasto*>(&e)) {
        _girar(a->relativo.x * GIRO_ARRASTO);
        aceitar(e);
    }
}

void VitrineCriacao::_ao_redimensionar() {
    if (!vista) return;
    const motor::Vetor2 t = tamanho();
    // Sizes below one pixel are skipped and the viewport keeps its previous size; fractions are
    // cut, so 359.7 becomes 359.
    if (t.x >= 1 && t.y >= 1)
        vista->definir_tamanho(motor::Vetor2i(static_cast<int>(t.x), static_cast<int>(t.y)));
}

}  // namespace ididu
