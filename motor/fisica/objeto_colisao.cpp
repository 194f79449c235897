// ObjetoColisao: lista de formas, camadas e registro no mundo ao entrar e sair da árvore.
#include "motor/fisica/objeto_colisao.hpp"

#include "motor/fisica/interno_bullet.hpp"
#include "motor/fisica/mundo_fisico.hpp"

namespace motor {

// Keeps the list of shapes and the layer bits, and tells the physics world when they matter to it.
// Shape edits end in _formas_mudaram, which has the world rebuild this object, so each edit made
// inside a world costs a full rebuild. Outside a world the edit only changes the list. The tree
// hooks at the end register and unregister the object, and layer or mask changes request no
// rebuild.
ObjetoColisao::ObjetoColisao(std::string nome)
    : No3D(std::move(nome)), _bt(std::make_unique<detalhe::EstadoObjeto>()) {}

ObjetoColisao::~ObjetoColisao() {
    // Normalmente já saiu do mundo ao sair da árvore; aqui só não deixa objetos Bullet soltos.
    if (_mundo) _mundo->_desregistrar(this, false);
}

int ObjetoColisao::adicionar_forma(std::shared_ptr<const Forma> forma, const Transformacao& local) {
    _formas.push_back(EntradaForma{std::move(forma), local, false});
    _formas_mudaram();
    // The new shape is last, so a third shape gets index 2.
    return contar_formas() - 1;
}

void ObjetoColisao::definir_forma(int indice, std::shared_ptr<const Forma> forma) {
    if (indice < 0 || indice >= contar_formas()) return;
    _formas[size_t(indice)].forma = std::move(forma);
    _formas_mudaram();
}

void ObjetoColisao::definir_transformacao_forma(int indice, const Transformacao& local) {
    if (indice < 0 || indice >= contar_formas()) return;
    _formas[size_t(indice)].local = local;
    _formas_mudaram();
}

void ObjetoColisao::definir_forma_desativada(int indice, bool desativada) {
    // Setting the state it already has returns early and spares a rebuild.
    if (indice < 0 || indice >= contar_formas() || _formas[size_t(indice)].desativada == desativada) return;
    _formas[size_t(indice)].desativada = desativada;
    _formas_mudaram();
}

void ObjetoColisao::remover_forma(int indice) {
    if (indice < 0 || indice >= contar_formas()) return;
    // Indices held by callers go stale: removing 1 from three shapes turns the old 2 into 1.
    _formas.erase(_formas.begin() + indice);
    _formas_mudaram();
}

void ObjetoColisao::limpar_formas() {
    _formas.clear();
    _formas_mudaram();
}

std::shared_ptr<const Forma> ObjetoColisao::forma(int indice) const {
    if (indice < 0 || indice >= contar_formas()) return nullptr;
    return _formas[size_t(indice)].forma;
}

Transformacao ObjetoColisao::transformacao_forma(int indice) const {
    if (indice < 0 || indice >= contar_formas()) return {};
    return _formas[size_t(indice)].local;
}

bool ObjetoColisao::forma_desativada(int indice) const {
    return indice >= 0 && indice < contar_formas() && _formas[size_t(indice)].desativada;
}

void ObjetoColisao::definir_bit_camada(int i, bool ligado) {
    // Checked before the shift, since shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined.
    if (i < 0 || i >= 20) return;
    // With _camada 1, turning bit 2 on gives 5; turning bit 0 off then gives 4.
    definir_camada_colisao(ligado ? (_camada | (1u << i)) : (_camada & ~(1u << i)));
}

void ObjetoColisao::definir_bit_mascara(int i, bool ligado) {
    if (i < 0 || i >= 20) return;
    definir_mascara_colisao(ligado ? (_mascara | (1u << i)) : (_mascara & ~(1u << i)));
}

void ObjetoColisao::_formas_mudaram() {
    if (_mundo) _mundo->_reconstruir(this);
}

void ObjetoColisao::_interno_entrou() {
    // With no world found, the object stays unregistered.
    if (MundoFisico* m = MundoFisico::de(this)) m->_registrar(this);
}

void ObjetoColisao::_interno_saindo() {
    if (_mundo) _mundo->_desregistrar(this, true);
}

}  // namespace motor
