// SobreposicaoCombate: o que ela faz com a entrada do jogador. Bloqueio e estado do menu publicado
// ao HUD, a decisão sobre um atalho da barra (regra de despacho) e o pedido de ação, a confirmação
// do "Lutar até o fim", os avisos passageiros, a linha de erro e as teclas Tab e Esc.
#include "motor/entrada/evento.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/logica/despacho_atalhos.hpp"
#include "src/ui/combate.hpp"
#include "src/ui/ui_comum.hpp"

namespace ididu {

using motor::Valor;

// A battle without an "estado" counts as active. Once it is in another state, an empty object goes
// out in place of the actions, so listeners drop stale entries while still getting the block flag
// and its reason.
void SobreposicaoCombate::_publicar_menu() {
    const bool ativa = motor::ler_texto(batalha, "estado", "ativa") == "ativa";
    const Valor acoes = ativa ? motor::ler_dic(batalha, "acoes") : Valor::object();
    menu_atualizado.emitir(acoes, bloqueado, motivo_bloqueio);
}

// Both fields are set before anything else runs, because the publication at the end sends them
// out. Blocking also closes the risk dialog, so no confirmation stays open during the wait;
// unblocking clears the passing notice but leaves the error line alone.
void SobreposicaoCombate::bloquear(bool sim, std::string_view motivo) {
    bloqueado = sim;
    motivo_bloqueio =
        sim ? (motivo.empty() ? std::string(MOTIVO_AGUARDANDO) : std::string(motivo)) : std::string();
    if (sim) {
        fechar_risco();
    } else {
        mostrar_aviso("");
    }
    _publicar_menu();
}

// Every press leaves its code and reason in ultimo_despacho, whether it acts or is refused. Only
// the code "indisponivel" uses the error line, which stays until replaced; other refusals use the
// notice, which expires. An accepted press clears both before acting.
void SobreposicaoCombate::acionar_atalho(const SlotAtalho& s) {
    EstadoDespacho e;
    e.em_arena = true;
    e.luta_ativa = visivel() && motor::ler_texto(batalha, "estado", "ativa") == "ativa";
    e.bloqueado = bloqueado;
    e.motivo_bloqueio = motivo_bloqueio;
    const DecisaoDespacho d = Despacho::decidir(e, s);
    ultimo_despacho = Valor::object();
    ultimo_despacho["codigo"] = d.codigo;
    ultimo_despacho["motivo"] = d.motivo;
    if (!d.agir) {
        if (d.codigo == "indisponivel")
            mostrar_erro(d.motivo);
        else
            mostrar_aviso(d.motivo);
        return;
    }
    mostrar_erro("");
    mostrar_aviso("");
    if (s.tipo == "atacar" || s.tipo == "fugir") {
        acao.emitir(s.tipo, Valor::object());
    } else if (s.tipo == "lutar_ate_o_fim") {
        const Valor risco =
            motor::ler_dic(motor::ler_dic(motor::ler_dic(batalha, "acoes"), "lutar_ate_o_fim"), "risco");
        // The dialog opens only when there is risk data not yet accepted. With {"aceito": false}
        // the player must confirm first; with {"aceito": true} or no data the request leaves at
        // once, without "entendi_riscos".
        if (!risco.empty() && !motor::ler_bool(risco, "aceito", false)) {
            mostrar_risco(risco);
        } else {
            acao.emitir("lutar_ate_o_fim", Valor::object());
        }
    } else if (s.tipo == "habilidade") {
        Valor extras = Valor::object();
        extras["habilidade"] = motor::ler_inteiro(s.id, 0);
        acao.emitir("habilidade", extras);
    } else if (s.tipo == "pocao") {
        Valor extras = Valor::object();
        // A text id passes unchanged; other kinds are turned into text, so "pocao" is a string for
        // listeners, unlike the integer sent for "habilidade".
        extras["pocao"] = s.id.is_string() ? s.id.get<std::string>() : U::texto_comum(s.id);
        acao.emitir("pocao", extras);
    }
}

// Rebuilds the dialog column on each call, so _marcar_risco and _confirmar refer to the latest
// content only. Confirm starts disabled and is released by ticking the box.
void SobreposicaoCombate::mostrar_risco(const Valor& risco) {
    U::limpar(_coluna_risco);
    auto titulo = U::texto("Lutar até o fim", "Subtitulo");
    titulo->definir_nome("Titulo");
    _coluna_risco->adicionar_filho(std::move(titulo));
    U::BlocoRisco bloco = U::bloco_risco(U::Risco::de_valor(risco), 510);
    _marcar_risco = bloco.marcar;
    _coluna_risco->adicionar_filho(std::move(bloco.no));
    auto* botoes = _coluna_risco->criar_filho<motor::CaixaHorizontal>("Botoes");
    botoes->definir_separacao(10);
    botoes->definir_alinhamento(motor::Alinhamento::FIM);
    auto* cancelar = botoes->adicionar_filho(U::botao("Cancelar (Esc)"));
    cancelar->definir_nome("Cancelar");
    cancelar->definir_variacao_tipo("BotaoDiscreto");
    cancelar->pressionado.conectar(this, [this] { fechar_risco(); });
    _confirmar = botoes->adicionar_filho(U::botao("Lutar até o fim", true, 200));
    _confirmar->definir_nome("Confirmar");
    _confirmar->definir_desabilitado(true);
    if (_marcar_risco)
        _marcar_risco->alternado.conectar(
            this, [this](bool marcado) { _confirmar->definir_desabilitado(!(marcado && !bloqueado)); });
    // Hides the dialog before emitting, so a listener that reacts at once already finds it closed.
    // "entendi_riscos" is what sets this request apart from the direct one in acionar_atalho.
    _confirmar->pressionado.conectar(this, [this] {
        fechar_risco();
        Valor extras = Valor::object();
        extras["entendi_riscos"] = true;
        acao.emitir("lutar_ate_o_fim", extras);
    });
    _dialogo->mostrar();
}

void SobreposicaoCombate::fechar_risco() {
    if (_dialogo) _dialogo->esconder();
}

bool SobreposicaoCombate::risco_aberto() const {
    return _dialogo && _dialogo->visivel();
}

// Empty text hides the notice but keeps the repetition memory, so clearing it does not make the
// same text count as new.
void SobreposicaoCombate::mostrar_aviso(const std::string& texto) {
    if (texto.empty()) {
        _aviso->definir_texto("");
        _aviso->esconder();
        _aviso_ate = -1;
        return;
    }
    // With nothing remembered, the time defaults to a billion seconds in the past, so the first
    // notice has no recent predecessor. The memory is written back even when the text is judged a
    // repeat and not shown.
    MemoriaRepeticao m{motor::ler_texto(_memoria_aviso, "texto"),
                       motor::ler_real(_memoria_aviso, "quando", -1'000'000'000.0)};
    const bool repetido = Despacho::repetido(m, texto, agora ? agora() : _tempo);
    _memoria_aviso["texto"] = m.texto;
    _memoria_aviso["quando"] = m.quando;
    if (repetido) return;
    _aviso->definir_texto(texto);
    _aviso->mostrar();
    _aviso_mostrado = texto;
    // The deadline is counted on _tempo, not on agora: a notice shown at 10.0 s gets the deadline
    // 12.5 s.
    _aviso_ate = _tempo + 2.5;
}

std::string SobreposicaoCombate::texto_aviso() const {
    return _aviso->visivel() ? _aviso->texto() : std::string();
}

// An empty message hides the line, and the default arguments hide both buttons as well, so
// mostrar_erro("") is a full reset. A real message closes the full report if it is open.
void SobreposicaoCombate::mostrar_erro(const std::string& mensagem, bool pode_repetir, bool abrir_o_site) {
    _erro->definir_texto(mensagem);
    _linha_erro->definir_visivel(!mensagem.empty());
    _tentar->definir_visivel(pode_repetir);
    _site->definir_visivel(abrir_o_site);
    if (!mensagem.empty() && relato_aberto()) alternar_relato();
}

std::string SobreposicaoCombate::texto_erro() const {
    return _linha_erro->visivel() ? _erro->texto() : std::string();
}

void SobreposicaoCombate::_entrada_nao_tratada(motor::EventoEntrada& evento) {
    if (!visivel()) return;
    auto* t = dynamic_cast<motor::EventoTecla*>(&evento);
    // Key repeats are ignored; otherwise holding Tab would keep opening and closing the report.
    if (!t || !t->pressionado || t->eco) return;
    if (t->fisica == motor::Tecla::TAB) {
        alternar_relato();
        // Esc is consumed only while something here is open, so otherwise it stays available to
        // other handlers. One press closes one layer, the dialog before the report.
        evento.tratado = true;
    } else if (t->fisica == motor::Tecla::ESC && (risco_aberto() || relato_aberto())) {
        if (risco_aberto())
            fechar_risco();
        else
            alternar_relato();
        evento.tratado = true;
    }
}

}  // namespace ididu
