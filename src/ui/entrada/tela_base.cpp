// TelaBase: foco no fim do quadro, a regra do Esc e o estado ocupado em profundidade.
#include "src/ui/entrada/tela_base.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/ui/botao.hpp"

namespace ididu {

namespace {

// Gives the entry screens their shared behaviour: delayed focus, Esc turned into a "voltar"
// request, and switching off buttons while busy. Input reaches _entrada, which asks e_acao whether
// it is a cancel press and then emits through pedir. The busy state is not stored anywhere: ocupar
// walks the whole subtree, and ocupar(false) enables each button found, whatever its state was
// before.
void ocupar_abaixo(motor::No* no, bool sim) {
    for (motor::No* f : no->filhos()) {
        if (auto* b = dynamic_cast<motor::BotaoBase*>(f)) b->definir_desabilitado(sim);
        ocupar_abaixo(f, sim);
    }
}

}  // namespace

TelaBase::TelaBase(std::string nome) : motor::Controle(std::move(nome)) {
    definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
}

motor::Controle* TelaBase::primeiro_foco() {
    return nullptr;
}

void TelaBase::focar() {
    motor::Controle* alvo = primeiro_foco();
    if (!alvo || !arvore()) return;
    // The target may be destroyed or hidden before the frame ends, so the callback holds a weak
    // reference and checks visibility only when it runs.
    motor::Fraco<motor::Controle> fraco(alvo);
    arvore()->chamar_no_fim(this, [fraco] {
        motor::Controle* c = fraco.obter();
        if (c && c->visivel_na_arvore()) c->pegar_foco();
    });
}

void TelaBase::ocupar(bool sim) {
    ocupar_abaixo(this, sim);
}

bool TelaBase::e_acao(const motor::EventoEntrada& e, std::string_view acao) {
    auto* mapa = motor::Servicos::obter<motor::MapaEntrada>(motor::MapaEntrada::NOME_SERVICO);
    // If the map knows the action, its answer is final, even when false; the checks below serve
    // only a missing map or an unknown action.
    if (mapa && mapa->tem_acao(acao)) return mapa->evento_e_pressao(e, acao);
    if (auto* a = dynamic_cast<const motor::EventoAcao*>(&e)) return a->pressionado && a->acao == acao;
    auto* t = dynamic_cast<const motor::EventoTecla*>(&e);
    if (!t || !t->pressionado || t->eco) return false;
    if (acao == ACAO_CANCELAR) return t->fisica == motor::Tecla::ESC;
    if (acao == ACAO_ACEITAR) return t->fisica == motor::Tecla::ENTER || t->fisica == motor::Tecla::KP_ENTER;
    return false;
}

void TelaBase::_entrada(motor::EventoEntrada& e) {
    if (!volta_com_esc || !visivel_na_arvore() || !e_acao(e, ACAO_CANCELAR)) return;
    e.tratado = true;
    pedir("voltar");
}

void TelaBase::pedir(const std::string& acao, const Valor& dados) {
    pediu.emitir(acao, dados);
}

}  // namespace ididu
