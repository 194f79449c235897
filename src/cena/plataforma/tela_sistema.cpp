// TelaSistema: o ponteiro pelo Sistema, a vista e a imagem pelo Renderizador.
#include "src/cena/plataforma/tela_sistema.hpp"

#include "motor/plataforma/janela.hpp"
#include "motor/plataforma/sistema.hpp"
#include "motor/render/gl/renderizador.hpp"

namespace ididu {

// Forwards screen requests to the system cursor, the window and the renderer, keeping little state
// beyond the help pointer's image and hot spot. It holds references, so those three objects must
// outlive it. With _sem_tela set, the calls that change the pointer do nothing, while queries and
// render settings still go through.
TelaSistema::TelaSistema(motor::Sistema& sistema, motor::Janela& janela, motor::Renderizador& renderizador,
                         bool sem_tela)
    : _sistema(sistema), _janela(janela), _renderizador(renderizador), _sem_tela(sem_tela) {}

void TelaSistema::prender_ponteiro(bool preso) {
    if (_sem_tela) return;
    _sistema.definir_modo_cursor(preso ? motor::ModoCursor::CAPTURADO : motor::ModoCursor::VISIVEL);
}

bool TelaSistema::ponteiro_preso() const {
    return _sistema.modo_cursor() == motor::ModoCursor::CAPTURADO;
}

void TelaSistema::mover_ponteiro(const motor::Vetor2& ponto) {
    if (!_sem_tela) _sistema.mover_cursor(ponto.x, ponto.y);
}

// Only stores a copy; the cursor changes on the next ponteiro_de_ajuda(true). An empty image is
// refused and leaves an earlier one in place.
bool TelaSistema::instalar_ponteiro_ajuda(const motor::Imagem& imagem, int quente_x, int quente_y) {
    if (_sem_tela || imagem.vazia()) return false;
    _ajuda = imagem;
    _qx = quente_x;
    _qy = quente_y;
    return true;
}

// Asking for help before an image is installed restores the normal cursor, the same as passing
// false.
void TelaSistema::ponteiro_de_ajuda(bool ajuda) {
    if (_sem_tela) return;
    if (ajuda && _ajuda)
        _sistema.definir_imagem_cursor(_ajuda->dados(), _ajuda->largura(), _ajuda->altura(), _qx, _qy);
    else
        _sistema.restaurar_cursor();
}

std::optional<motor::Imagem> TelaSistema::imagem_desenhada() {
    return _renderizador.capturar_imagem();
}

motor::Vetor2 TelaSistema::tamanho() const {
    return motor::Vetor2(static_cast<float>(_janela.largura()), static_cast<float>(_janela.altura()));
}

void TelaSistema::definir_escala_3d(float escala) {
    _renderizador.vista.escala_3d = escala;
}

void TelaSistema::definir_msaa(int amostras) {
    _renderizador.vista.msaa = amostras;
}

void TelaSistema::definir_limiar_detalhe(float limiar) {
    _renderizador.vista.limiar_lod = limiar;
}

void TelaSistema::definir_valor_global(const std::string& nome, float valor) {
    _renderizador.globais().definir(nome, valor);
}

}  // namespace ididu
