// Arvore: o laço principal (passo) e a contabilidade da árvore (lista de processamento, grupos,
// liberações, troca de cena, fila de retomadas das corrotinas).
#include "motor/nucleo/arvore.hpp"

#include "motor/nucleo/interpolacao.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/nucleo/registro_cenas.hpp"
#include "motor/nucleo/temporizador.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

namespace {
// Folga para somas de deltas em ponto flutuante (60 x 1/60 tem de dar 1 s, não 0,99999...).
constexpr double FOLGA = 1e-9;
}  // namespace

Arvore::Arvore() : _raiz(std::make_unique<No>("raiz")) {
    _tarefas.definir_arvore(this);
    _raiz->_propagar_entrada(this);
    _persistentes = _raiz->criar_filho<No>("Persistentes");
    _raiz->_propagar_pronto();
}

Arvore::~Arvore() {
    // Primeiro, ninguém mais é retomado: ao sair, os nós perdem a árvore e um serviço cancelado
    // acordaria na hora quem o espera; quem repete sem pausa rodaria o laço inteiro aqui dentro.
    _tarefas.parar_retomadas();
    if (_raiz) _raiz->_parar_retomadas();
    if (_troca_no) _troca_no->_parar_retomadas();
    // A árvore inteira sai (ganchos com arvore() ainda válida) e é destruída de baixo para cima,
    // antes dos registros de espera que as tarefas dos nós ainda apontam.
    if (_raiz) {
        _raiz->_propagar_saida();
        _raiz->_preparar_morte();
        No::_destruir(std::move(_raiz));
    }
    _persistentes = nullptr;
    if (_troca_no) {
        _troca_no->_preparar_morte();
        No::_destruir(std::move(_troca_no));
    }
    _tarefas.cancelar_todas();
    _interpolacoes_proprias.clear();
    for (Interpolacao* i : _interpolacoes)
        if (i) i->_registro = nullptr;
    for (Interpolacao* i : _interpolacoes_acabadas)
        if (i) i->_arvore_acabadas = nullptr;
    for (Temporizador* t : _temporizadores)
        if (t) {
            t->_registro = nullptr;
            t->_registrado = false;
        }
    // Esperas de tarefas que vivem fora da árvore ficam sem retomar (nunca em memória liberada).
    for (detalhe::Espera* e : _retomadas)
        if (e) e->_fila = nullptr;
    _retomadas.clear();
    for (No* n : _liberar)
        if (n) n->_fila_liberacao = nullptr;
}

// Um quadro. A ordem das fases é contrato: tudo o que o jogo supõe sobre "quando" acontece sai daqui.
void Arvore::passo(double delta) {
    if (!(delta >= 0.0)) delta = 0.0;  // negativo ou NaN
    ++_quadro;
    _delta = delta;
    _tempo += delta;

    // 1. Entrada: eventos injetados desde o último quadro, pelas etapas early -> GUI -> não tratada -> cena.
    _fase_entrada();
    // 2. Física: passos fixos de 1/60 s acumulados (no máximo 8; o atraso além disso é descartado).
    _fase_fisica(delta);
    // 3. Processar: _processar(delta) em ordem da árvore (nós que entram agora só no próximo quadro).
    _fase_processar(delta);
    // 4. Temporizadores (nós e esperar()) e interpolações.
    _fase_temporizadores(delta);
    // 5. Corrotinas retomadas: próximo quadro, sinais, prazos e futuros, na ordem em que acordaram.
    _fase_retomadas();
    // 6. Fim de quadro: chamadas adiadas, liberações, interpolações acabadas, troca de cena.
    _fase_fim_de_quadro();
    // 7. Desenho.
    if (_desenho) _desenho();
}

void Arvore::passar(double segundos, double delta) {
    if (!(delta > 0.0)) return;
    const auto n = static_cast<long long>(std::floor(segundos / delta + FOLGA));
    for (long long i = 0; i < n; ++i) passo(delta);
    const double resto = segundos - static_cast<double>(n) * delta;
    if (resto > FOLGA) passo(resto);
}

double Arvore::passo_pelo_relogio() {
    const uint64_t agora = relogio().agora_ms();
    double delta = 0.0;
    if (_relogio_iniciado && agora > _ultimo_ms) delta = static_cast<double>(agora - _ultimo_ms) / 1000.0;
    _relogio_iniciado = true;
    _ultimo_ms = agora;
    passo(delta);
    return delta;
}

void Arvore::definir_relogio(Relogio* relogio) {
    _relogio = relogio;
    _relogio_iniciado = false;
}

// --- lista de processamento ---

void Arvore::_garantir_lista() {
    if (_versao_lista == _versao || _percorrendo > 0) return;
    _lista.clear();
    _grupos_entrada.clear();
    _grupos_entrada.emplace_back();
    // Pré-ordem sem recursão (árvores fundas não gastam pilha); cada nó leva o grupo de entrada do pai.
    std::vector<No*>& pilha = _pilha;
    std::vector<size_t>& grupos_pais = _pilha_grupos;
    pilha.clear();
    grupos_pais.clear();
    pilha.push_back(_raiz.get());
    grupos_pais.push_back(0);
    while (!pilha.empty()) {
        No* n = pilha.back();
        pilha.pop_back();
        size_t grupo = grupos_pais.back();
        grupos_pais.pop_back();
        const size_t posicao = _lista.size();
        n->_indice_lista = static_cast<ptrdiff_t>(posicao);
        _lista.push_back(n);
        if (grupo != SEM_GRUPO) {
            if (n->_camada_de_entrada()) {
                grupo = _grupos_entrada.size();
                _grupos_entrada.push_back(GrupoEntrada{static_cast<ptrdiff_t>(posicao), {}});
            }
            _grupos_entrada[grupo].nos.push_back(posicao);
        }
        // Abaixo de um mundo isolado ninguém entra nos grupos: a entrada chega por despachar_no_mundo.
        const size_t grupo_filhos = n->_entrada_isolada() ? SEM_GRUPO : grupo;
        for (size_t i = n->_filhos.size(); i-- > 0;) {
            pilha.push_back(n->_filhos[i].get());
            grupos_pais.push_back(grupo_filhos);
        }
    }
    _versao_lista = _versao;
}

void Arvore::_no_entrou(No* no) {
    ++_versao;
    for (const auto& g : no->_grupos) _grupos[g].push_back(no);
    for (const auto& i : no->_interpolacoes) {
        if (i->ativa())
            _registrar_interpolacao(i.get());
        else
            _interpolacao_acabou(i.get());
    }
    if (no->_liberacao_pedida && !no->_fila_liberacao) _liberar_pedido(no);
}

void Arvore::_no_saindo(No* no) {
    ++_versao;
    const ptrdiff_t idx = no->_indice_lista;
    if (idx >= 0 && static_cast<size_t>(idx) < _lista.size() && _lista[static_cast<size_t>(idx)] == no)
        _lista[static_cast<size_t>(idx)] = nullptr;
    no->_indice_lista = -1;
    for (const auto& g : no->_grupos) _grupo_removido(no, g);
    for (const auto& i : no->_interpolacoes) _cancelar_interpolacao(i.get());
}

void Arvore::_grupo_adicionado(No* no, const std::string& grupo) {
    _grupos[grupo].push_back(no);
}

void Arvore::_grupo_removido(No* no, const std::string& grupo) {
    auto it = _grupos.find(grupo);
    if (it == _grupos.end()) return;
    auto& v = it->second;
    auto p = std::find(v.begin(), v.end(), no);
    if (p != v.end()) v.erase(p);
    if (v.empty()) _grupos.erase(it);
}

std::vector<No*> Arvore::nos_no_grupo(std::string_view grupo) {
    std::vector<No*> r;
    auto it = _grupos.find(std::string(grupo));
    if (it == _grupos.end()) return r;
    _garantir_lista();
    if (_versao_lista == _versao) {
        r = it->second;
        std::sort(r.begin(), r.end(),
                  [](const No* a, const No* b) { return a->_indice_lista < b->_indice_lista; });
    } else {
        // A lista está velha e uma fase a percorre: caminha a árvore (só leitura).
        _raiz->_coletar_grupo(grupo, r);
    }
    return r;
}

No* Arvore::primeiro_no_grupo(std::string_view grupo) {
    auto v = nos_no_grupo(grupo);
    return v.empty() ? nullptr : v.front();
}

size_t Arvore::contar_no_grupo(std::string_view grupo) const {
    auto it = _grupos.find(std::string(grupo));
    return it == _grupos.end() ? 0 : it->second.size();
}

// --- 1. entrada ---

void Arvore::injetar_evento(std::unique_ptr<EventoEntrada> evento) {
    if (evento) _eventos.push_back(std::move(evento));
}

void Arvore::_fase_entrada() {
    if (_eventos.empty()) return;
    // Eventos injetados durante a distribuição ficam para o próximo quadro.
    _eventos_em_curso.swap(_eventos);
    for (auto& e : _eventos_em_curso) despachar_evento(*e);
    _eventos_em_curso.clear();
}

bool Arvore::despachar_evento(EventoEntrada& evento) {
    // O que está por cima vê antes: a camada 2D de índice maior primeiro (as teclas não podem chegar a
    // uma caixa coberta por outra só porque ela foi criada depois) e, na mesma camada, do último nó em
    // ordem da árvore para o primeiro. Uma camada modal visível encerra o estágio depois dos seus nós.
    auto camada = [&](const GrupoEntrada& g) -> No* {
        if (g.camada < 0) return nullptr;
        No* c = _lista[static_cast<size_t>(g.camada)];
        return c && c->_arvore == this ? c : nullptr;
    };
    auto percorrer = [&](auto&& chamar) {
        _garantir_lista();
        ++_percorrendo;
        // Local: um ouvinte pode despachar outro evento no meio (os grupos não mudam enquanto se
        // percorre, a ordem sim).
        std::vector<size_t> ordem(_grupos_entrada.size());
        for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
        auto indice = [&](size_t g) {
            const No* c = camada(_grupos_entrada[g]);
            return c ? c->_camada_de_entrada().value_or(0) : 0;
        };
        std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
            const int ia = indice(a);
            const int ib = indice(b);
            if (ia != ib) return ia > ib;
            return _grupos_entrada[a].camada > _grupos_entrada[b].camada;
        });
        for (size_t g : ordem) {
            const GrupoEntrada& grupo = _grupos_entrada[g];
            for (size_t i = grupo.nos.size(); i-- > 0 && !evento.tratado;) {
                No* n = _lista[grupo.nos[i]];
                if (n && n->_arvore == this) chamar(n);
            }
            if (evento.tratado) break;
            const No* c = camada(grupo);
            if (c && c->_entrada_modal()) break;
        }
        --_percorrendo;
    };
    if (!evento.tratado) percorrer([&](No* n) { n->_entrada(evento); });
    if (!evento.tratado && _estagio_gui) _estagio_gui(evento);
    if (!evento.tratado) percorrer([&](No* n) { n->_entrada_nao_tratada(evento); });
    if (!evento.tratado && _estagio_cena) _estagio_cena(evento);
    return evento.tratado;
}

bool Arvore::despachar_no_mundo(No& mundo, EventoEntrada& evento) {
    // Pré-ordem do mundo, refeita a cada evento (mundos de viewport são pequenos); os nós ficam por
    // referência fraca, um ouvinte pode liberar outro.
    std::vector<Fraco<No>> nos;
    std::vector<No*> pilha;
    for (size_t i = mundo._filhos.size(); i-- > 0;) pilha.push_back(mundo._filhos[i].get());
    while (!pilha.empty()) {
        No* n = pilha.back();
        pilha.pop_back();
        nos.emplace_back(n);
        if (n->_entrada_isolada()) continue;
        for (size_t i = n->_filhos.size(); i-- > 0;) pilha.push_back(n->_filhos[i].get());
    }
    for (size_t i = nos.size(); i-- > 0 && !evento.tratado;)
        if (No* n = nos[i].obter()) n->_entrada(evento);
    for (size_t i = nos.size(); i-- > 0 && !evento.tratado;)
        if (No* n = nos[i].obter()) n->_entrada_nao_tratada(evento);
    return evento.tratado;
}

// --- 2. física ---

void Arvore::_fase_fisica(double delta) {
    _acumulado_fisica += delta;
    int passos = 0;
    while (_acumulado_fisica + FOLGA >= PASSO_FISICA && passos < MAX_PASSOS_FISICA) {
        _acumulado_fisica -= PASSO_FISICA;
        ++passos;
        _garantir_lista();
        ++_percorrendo;
        const size_t n = _lista.size();
        for (size_t i = 0; i < n; ++i) {
            No* no = _lista[i];
            if (no && no->_processa_fisica && no->_arvore == this) no->_processar_fisica(PASSO_FISICA);
        }
        --_percorrendo;
        passo_fisica.emitir(PASSO_FISICA);
    }
    // Atrasado demais (quadro longo): descarta o excesso em vez de correr atrás para sempre.
    if (_acumulado_fisica + FOLGA >= PASSO_FISICA) {
        _acumulado_fisica = std::fmod(_acumulado_fisica, PASSO_FISICA);
        // Perto de um múltiplo exato, fmod devolve quase um passo inteiro: seria um passo a mais no próximo
        // quadro.
        if (_acumulado_fisica + FOLGA >= PASSO_FISICA) _acumulado_fisica = 0.0;
    }
    if (_acumulado_fisica < 0.0) _acumulado_fisica = 0.0;
    _passos_fisica_ultimo = passos;
}

// --- 3. processar ---

void Arvore::_fase_processar(double delta) {
    // A lista é fixada antes do gancho: nó criado por ele também só processa no próximo quadro.
    _garantir_lista();
    ++_percorrendo;
    processando.emitir(delta);
    const size_t n = _lista.size();
    for (size_t i = 0; i < n; ++i) {
        No* no = _lista[i];
        if (no && no->_processa && no->_arvore == this) no->_processar(delta);
    }
    --_percorrendo;
}

// --- 4. temporizadores e interpolações ---

void Arvore::_registrar_temporizador(Temporizador* t) {
    if (t->_registrado) return;
    t->_registrado = true;
    t->_registro = this;
    _temporizadores.push_back(t);
}

void Arvore::_cancelar_temporizador(Temporizador* t) {
    if (!t->_registrado) return;
    auto it = std::find(_temporizadores.begin(), _temporizadores.end(), t);
    if (it != _temporizadores.end()) *it = nullptr;  // compactada no fim da fase
    t->_registrado = false;
    t->_registro = nullptr;
}

void Arvore::_registrar_interpolacao(Interpolacao* i) {
    if (i->_registro) return;
    i->_registro = this;
    _interpolacoes.push_back(i);
}

void Arvore::_cancelar_interpolacao(Interpolacao* i) {
    if (i->_registro != this) return;
    auto it = std::find(_interpolacoes.begin(), _interpolacoes.end(), i);
    if (it != _interpolacoes.end()) *it = nullptr;
    i->_registro = nullptr;
}

void Arvore::_interpolacao_acabou(Interpolacao* i) {
    _cancelar_interpolacao(i);
    if (i->_arvore_acabadas) return;
    i->_arvore_acabadas = this;
    _interpolacoes_acabadas.push_back(i);
}

void Arvore::_fase_temporizadores(double delta) {
    // Nós Temporizador, na ordem em que começaram. Os que começarem agora esperam o próximo quadro.
    const size_t nt = _temporizadores.size();
    for (size_t i = 0; i < nt; ++i)
        if (Temporizador* t = _temporizadores[i]) t->_verificar(_tempo);
    std::erase(_temporizadores, nullptr);

    // esperar(): vencidas vão à fila de retomadas por prazo (empate: ordem de chegada).
    _vencidas.clear();
    const double agora = _tempo;
    _esperas_tempo.retirar_se(
        [agora](detalhe::Espera& e) { return static_cast<detalhe::EsperaTempo&>(e).prazo <= agora + FOLGA; },
        _vencidas);
    // Ordenação por inserção (estável e sem memória extra: stable_sort alocaria a cada quadro).
    auto prazo = [](detalhe::Espera* e) { return static_cast<detalhe::EsperaTempo*>(e)->prazo; };
    for (size_t i = 1; i < _vencidas.size(); ++i) {
        detalhe::Espera* e = _vencidas[i];
        size_t j = i;
        for (; j > 0 && prazo(_vencidas[j - 1]) > prazo(e); --j) _vencidas[j] = _vencidas[j - 1];
        _vencidas[j] = e;
    }
    for (detalhe::Espera* e : _vencidas) _enfileirar_retomada(e);
    _vencidas.clear();

    // Interpolações registradas (de nós na árvore e da própria árvore).
    const size_t ni = _interpolacoes.size();
    for (size_t k = 0; k < ni; ++k) {
        Interpolacao* i = _interpolacoes[k];
        // Destruída durante o avanço (o dono morreu numa chamada), a entrada já foi anulada: não a toca.
        if (i && !i->_avancar(delta) && _interpolacoes[k] == i) _interpolacao_acabou(i);
    }
    std::erase(_interpolacoes, nullptr);
}

// --- 5. corrotinas retomadas ---

void Arvore::_enfileirar_retomada(detalhe::Espera* e) {
    e->_fila = this;
    e->_indice_fila = _retomadas.size();
    _retomadas.push_back(e);
}

void Arvore::_cancelar_retomada(detalhe::Espera* e) {
    if (e->_indice_fila < _retomadas.size() && _retomadas[e->_indice_fila] == e)
        _retomadas[e->_indice_fila] = nullptr;
    e->_fila = nullptr;
}

void Arvore::_fase_retomadas() {
    // Quem pediu o próximo quadro num quadro anterior.
    _vencidas.clear();
    const uint64_t q = _quadro;
    _esperas_quadro.retirar_se(
        [q](detalhe::Espera& e) { return static_cast<detalhe::EsperaQuadro&>(e).quadro < q; }, _vencidas);
    for (detalhe::Espera* e : _vencidas) _enfileirar_retomada(e);
    _vencidas.clear();

    // Drena a fila, inclusive o que acordar durante a drenagem (um sinal emitido por uma corrotina
    // retomada acorda as que o esperam ainda neste quadro).
    while (_retomadas_pos < _retomadas.size()) {
        detalhe::Espera* e = _retomadas[_retomadas_pos++];
        if (!e) continue;
        e->_fila = nullptr;
        detalhe::PromessaBase* p = e->promessa;  // `e` morre quando a corrotina passa do co_await
        detalhe::retomar(p);
    }
    _retomadas.clear();
    _retomadas_pos = 0;
}

size_t Arvore::contar_esperas() const {
    size_t n = _esperas_tempo.tamanho() + _esperas_quadro.tamanho();
    for (size_t i = _retomadas_pos; i < _retomadas.size(); ++i) n += _retomadas[i] ? 1 : 0;
    return n;
}

// --- 6. fim de quadro ---

void Arvore::chamar_no_fim(std::function<void()> funcao) {
    _chamadas.push_back(Chamada{std::move(funcao), nullptr, Fraco<No>(), false});
}

void Arvore::chamar_no_fim(No* dono, std::function<void()> funcao) {
    _chamadas.push_back(Chamada{std::move(funcao), nullptr, Fraco<No>(dono), dono != nullptr});
}

void Arvore::chamar_uma_vez_no_fim(const void* chave, std::function<void()> funcao) {
    for (const auto& c : _chamadas)
        if (c.chave == chave && chave) return;
    _chamadas.push_back(Chamada{std::move(funcao), chave, Fraco<No>(), false});
}

void Arvore::_liberar_pedido(No* no) {
    if (no->_fila_liberacao) return;
    no->_fila_liberacao = this;
    _liberar.push_back(no);
}

void Arvore::_esquecer_liberacao(No* no) {
    auto it = std::find(_liberar.begin(), _liberar.end(), no);
    if (it != _liberar.end()) *it = nullptr;
    no->_fila_liberacao = nullptr;
}

void Arvore::_liberar_agora(No* no) {
    if (no == _raiz.get() || no == _persistentes) {
        avisar("a raiz e Persistentes não podem ser liberados");
        no->_liberacao_pedida = false;
        return;
    }
    No* pai = no->_pai;
    if (!pai || no->_arvore != this) {
        // Saiu da árvore antes do fim do quadro: quem o tirou é o dono agora.
        no->_liberacao_pedida = false;
        return;
    }
    std::unique_ptr<No> posse = pai->remover_filho(no);  // ganchos de saída com tudo vivo
    if (!posse) return;
    posse->_preparar_morte();
    No::_destruir(std::move(posse));
}

void Arvore::mudar_cena_para(std::unique_ptr<No> cena) {
    _troca_pendente = true;
    _troca_caminho.clear();
    if (_troca_no) {
        _troca_no->_preparar_morte();
        No::_destruir(std::move(_troca_no));
    }
    _troca_no = std::move(cena);
}

bool Arvore::mudar_cena(const std::string& caminho) {
    if (!RegistroCenas::existe(caminho)) {
        avisar("cena desconhecida: " + caminho);
        return false;
    }
    mudar_cena_para(nullptr);
    _troca_caminho = caminho;
    return true;
}

void Arvore::_trocar_cena() {
    _troca_pendente = false;
    std::unique_ptr<No> nova = std::move(_troca_no);
    std::string caminho_novo;
    if (!_troca_caminho.empty()) {
        const std::string caminho = std::move(_troca_caminho);
        caminho_novo = caminho;
        _troca_caminho.clear();
        nova = RegistroCenas::criar(caminho);
        // Fábrica sem nó: a cena atual fica.
        if (!nova) {
            avisar("a fábrica da cena não deu nó: " + caminho);
            return;
        }
    }
    if (No* velha = _cena.obter()) _liberar_agora(velha);
    _caminho_cena = std::move(caminho_novo);
    if (nova) _cena = _raiz->adicionar_filho(std::move(nova));
    cena_mudou.emitir();
}

void Arvore::_fase_fim_de_quadro() {
    // Chamadas adiadas; as pedidas durante estas ficam para o próximo quadro (sem laço infinito).
    if (!_chamadas.empty()) {
        _chamadas_em_curso.swap(_chamadas);
        for (auto& c : _chamadas_em_curso) {
            if (c.com_dono && !c.dono.obter()) continue;
            if (c.funcao) c.funcao();
        }
        _chamadas_em_curso.clear();
    }
    // Liberações, na ordem pedida; as pedidas durante elas (ganchos de saída) entram nesta mesma volta.
    for (size_t i = 0; i < _liberar.size(); ++i) {
        No* n = _liberar[i];
        if (!n) continue;
        _liberar[i] = nullptr;
        n->_fila_liberacao = nullptr;
        _liberar_agora(n);
    }
    _liberar.clear();
    // Interpolações concluídas ou mortas.
    for (size_t i = 0; i < _interpolacoes_acabadas.size(); ++i) {
        Interpolacao* it = _interpolacoes_acabadas[i];
        if (!it) continue;
        _interpolacoes_acabadas[i] = nullptr;
        it->_arvore_acabadas = nullptr;
        if (it->_dono) {
            it->_dono->_remover_interpolacao(it);
        } else {
            std::erase_if(_interpolacoes_proprias, [it](const auto& p) { return p.get() == it; });
        }
    }
    _interpolacoes_acabadas.clear();
    if (_troca_pendente) _trocar_cena();
}

Interpolacao* Arvore::criar_interpolacao() {
    auto* i = new Interpolacao(this, nullptr);
    _interpolacoes_proprias.emplace_back(i);
    _registrar_interpolacao(i);
    return i;
}

}  // namespace motor
