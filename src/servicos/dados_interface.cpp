// DadosInterface: leituras com guarda por rota, caches trocados inteiros só nos sucessos, aviso de
// correio pela subida da contagem, poção com recibo e releitura periódica do reino.
#include "src/servicos/dados_interface.hpp"

#include "src/autoload/api.hpp"
#include "src/logica/atalhos.hpp"

#include <cstdio>
#include <utility>

namespace ididu {

namespace {

// O registro `chave` de `dados` quando é dicionário; senão os dados inteiros.
Valor interno_ou_tudo(const Valor& dados, std::string_view chave) {
    // Accepts both reply shapes: a record wrapped under its own key, or its fields directly at the
    // top level.
    const Valor* v = motor::membro(dados, chave);
    return v && v->is_object() ? *v : dados;
}

// A present but empty text counts as missing, so a notice built from it is not blank.
std::string texto_ou(const Valor& v, std::string_view chave, std::string_view padrao) {
    std::string t = motor::ler_texto(v, chave);
    return t.empty() ? std::string(padrao) : t;
}

}  // namespace

DadosInterface::DadosInterface(Api* api_) : api(api_) {}

bool DadosInterface::tem(std::string_view recurso) const {
    return api != nullptr && api->logado() && api->tem_recurso(recurso);
}

// The guard is per route: a second read of the same route is refused while the first travels, but
// different routes may overlap. The refusal is an envelope that is not ok, so the loaders keep
// their caches and emit nothing.
motor::Tarefa<Envelope> DadosInterface::_ler(std::string rota, std::string recurso) {
    if (!tem(recurso) || _em_curso.count(rota) > 0) co_return falha_local("SEM_RECURSO", "");
    _em_curso.insert(rota);
    Envelope e = co_await api->obter(rota);
    _em_curso.erase(rota);
    co_return e;
}

motor::Tarefa<void> DadosInterface::carregar_inicial() {
    // The three reads run one after another, and their envelopes are not examined, so a failure in
    // one does not stop the next.
    co_await carregar_reino();
    co_await carregar_ficha();
    co_await carregar_inventario();
}

void DadosInterface::_guardar_reino(const Valor& dados) {
    reino = dados;
    // A reply without a clock record leaves the clock running on what `tick` has advanced.
    if (const Valor* r = motor::membro(reino, "relogio"); r && r->is_object()) relogio.atualizar(*r);

    const Valor correio = motor::ler_dic(reino, "correio");
    const int64_t novas = motor::ler_inteiro(correio, "nao_lidas", 0);
    // A primeira leitura só marca a base; depois só a subida é anunciada (ler baixa a base).
    if (nao_lidas >= 0 && novas > nao_lidas) {
        const char* termo = novas == 1 ? "mensagem não lida" : "mensagens não lidas";
        const std::string tecla = Atalhos::nome_da_acao("abrir_correio");
        char texto[256];
        std::snprintf(texto, sizeof texto, "Você tem %lld %s no Correio (tecla %s).",
                      static_cast<long long>(novas), termo, tecla.c_str());
        aviso.emitir(texto, false);
    }
    nao_lidas = novas;
    reino_mudou.emitir(reino);
}

motor::Tarefa<Envelope> DadosInterface::carregar_reino() {
    Envelope e = co_await _ler("/reino", "reino");
    if (e.ok) _guardar_reino(e.dados);
    co_return e;
}

motor::Tarefa<Envelope> DadosInterface::carregar_ficha() {
    Envelope e = co_await _ler("/ficha", "ficha");
    if (e.ok) {
        // The cache is replaced before the signal, so a listener that reads the member sees the
        // same record it is handed.
        ficha = interno_ou_tudo(e.dados, "ficha");
        ficha_mudou.emitir(ficha);
    }
    co_return e;
}

motor::Tarefa<Envelope> DadosInterface::carregar_inventario() {
    Envelope e = co_await _ler("/inventario", "inventario");
    if (e.ok) {
        inventario = interno_ou_tudo(e.dados, "inventario");
        inventario_mudou.emitir(inventario);
    }
    co_return e;
}

motor::Tarefa<Envelope> DadosInterface::carregar_guerreiros() {
    Envelope e = co_await _ler("/guerreiros", "guerreiros");
    if (e.ok) {
        // Stored whole, without the unwrapping that the character sheet and the inventory go
        // through.
        guerreiros = e.dados;
        guerreiros_mudou.emitir(guerreiros);
    }
    co_return e;
}

motor::Tarefa<Envelope> DadosInterface::usar_pocao(std::string qual) {
    // Sem Api não há o que beber; a recusa é a mesma das leituras, sem aviso.
    if (!api) co_return falha_local("SEM_RECURSO", "");
    Valor corpo = Valor::object();
    corpo["pocao"] = qual;
    Envelope e = co_await api->agir("/cidade/alquimia/usar", std::move(corpo));
    if (!e.ok) {
        aviso.emitir(texto_ou(e.erro, "mensagem", "A poção não foi usada."), true);
        co_return e;
    }

    // The receipt maps each potion to what remains in the bag. If it says 2 for one potion, that
    // row becomes 2 and rows it does not name keep their count.
    const Valor na_bolsa = motor::ler_dic(motor::ler_dic(e.dados, "recibo"), "na_bolsa");
    if (Valor* pocoes =
            inventario.is_object() && inventario.contains("pocoes") ? &inventario["pocoes"] : nullptr;
        pocoes && pocoes->is_array()) {
        for (Valor& p : *pocoes) {
            if (!p.is_object()) continue;
            const Valor* chave = motor::membro(p, "pocao");
            if (!chave) continue;
            // Keys of a JSON object are text, so a numeric potion identifier is turned into its
            // JSON form to be looked up: 3 searches for "3".
            const std::string nome =
                chave->is_string() ? chave->get<std::string>() : motor::para_json(*chave);
            if (const Valor* n = motor::membro(na_bolsa, nome)) p["na_bolsa"] = motor::ler_inteiro(*n, 0);
        }
    }
    // Shows the adjusted counts without waiting for the reread below, which replaces the whole
    // inventory and emits again if it succeeds. If that read is refused or fails, the adjusted
    // counts remain.
    inventario_mudou.emitir(inventario);
    aviso.emitir(texto_ou(e.dados, "mensagem", "Poção usada."), false);
    co_await carregar_inventario();
    // The caller receives the outcome of using the potion, whatever happened to the reread.
    co_return e;
}

motor::Tarefa<void> DadosInterface::_refrescar_reino() {
    co_await carregar_reino();
}

void DadosInterface::tick(double delta, bool ativo) {
    // The clock advances even while inactive or without the kingdom feature; only the polling
    // below depends on them.
    relogio.avancar(delta);
    if (!ativo || !tem("reino")) return;
    _acumulado += delta;
    if (_acumulado < INTERVALO_REINO) return;
    // Reset to zero instead of subtracting the interval, so one very long step causes a single
    // reread and not a burst.
    _acumulado = 0.0;
    // Ninguém espera a releitura: o resultado chega pelos sinais.
    if (!_tarefas.arvore()) _tarefas.definir_arvore(api->arvore());
    // If an earlier read of the kingdom is still travelling, `_ler` refuses this one, so the
    // periodic reads never overlap.
    _tarefas.iniciar(_refrescar_reino());
}

}  // namespace ididu
