// MundoFisico: registro dos objetos, instâncias Bullet, acompanhamento das transformações e áreas.
// As consultas (raio, sobreposição, varredura) ficam em consultas.cpp.
#include "motor/fisica/mundo_fisico.hpp"

#include "motor/fisica/area.hpp"
#include "motor/fisica/corpo_personagem.hpp"
#include "motor/fisica/interno_bullet.hpp"
#include "motor/nucleo/arvore.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

namespace {

bool escala_igual(const Vetor3& a, const Vetor3& b) {
    return std::abs(a.x - b.x) <= 1e-5f * std::max(1.0f, std::abs(a.x)) &&
           std::abs(a.y - b.y) <= 1e-5f * std::max(1.0f, std::abs(a.y)) &&
           std::abs(a.z - b.z) <= 1e-5f * std::max(1.0f, std::abs(a.z));
}

template <class T>
bool contem(const std::vector<T*>& v, const void* p) {
    return std::find(v.begin(), v.end(), p) != v.end();
}

}  // namespace

MundoFisico::MundoFisico(std::string nome)
    : No(std::move(nome)), _b(std::make_unique<detalhe::EstadoMundo>()) {}

MundoFisico::~MundoFisico() {
    // Objetos ainda registrados (um mundo destruído fora da ordem normal) ficam sem mundo.
    while (!_objetos.empty()) _desregistrar(_objetos.back(), false);
}

MundoFisico* MundoFisico::de(const No* no) {
    for (const No* p = no; p; p = p->pai())
        if (auto* m = dynamic_cast<const MundoFisico*>(p)) return const_cast<MundoFisico*>(m);
    Arvore* a = no ? no->arvore() : nullptr;
    if (!a || !a->persistentes()) return nullptr;
    for (No* f : a->persistentes()->filhos())
        if (auto* m = dynamic_cast<MundoFisico*>(f)) return m;
    return nullptr;
}

MundoFisico* MundoFisico::garantir(Arvore& arvore) {
    No* persistentes = arvore.persistentes();
    for (No* f : persistentes->filhos())
        if (auto* m = dynamic_cast<MundoFisico*>(f)) return m;
    return persistentes->criar_filho<MundoFisico>();
}

size_t MundoFisico::contar_objetos_bullet() const {
    return static_cast<size_t>(_b->mundo.getNumCollisionObjects());
}

// --- árvore ---

void MundoFisico::_entrar_arvore() {
    _conexao_passo = arvore()->passo_fisica.conectar(this, [this](double delta) { passo(delta); });
    _quadro_sincronizado = ~uint64_t(0);
    _adotar_orfaos();
}

void MundoFisico::_sair_arvore() {
    _conexao_passo.desconectar();
    // Os objetos abaixo já saíram; sobram os que usavam este mundo como global.
    while (!_objetos.empty()) _desregistrar(_objetos.back(), true);
}

void MundoFisico::_adotar_orfaos() {
    if (!arvore()) return;
    std::vector<No*> pilha{arvore()->raiz()};
    while (!pilha.empty()) {
        No* n = pilha.back();
        pilha.pop_back();
        if (!n->dentro_da_arvore()) continue;
        if (auto* o = dynamic_cast<ObjetoColisao*>(n); o && !o->_mundo && de(o) == this) _registrar(o);
        for (size_t i = n->contar_filhos(); i-- > 0;) pilha.push_back(n->filho(i));
    }
}

// --- registro ---

void MundoFisico::_registrar(ObjetoColisao* o) {
    if (o->_mundo == this) return;
    if (o->_mundo) o->_mundo->_desregistrar(o, true);
    o->_mundo = this;
    o->_indice_mundo = _objetos.size();
    _objetos.push_back(o);
    if (o->e_area()) _areas.push_back(static_cast<Area*>(o));
    _reconstruir(o);
}

void MundoFisico::_desregistrar(ObjetoColisao* o, bool emitir) {
    if (o->_mundo != this) return;
    _tirar_instancias(o);
    // Troca com o último: a ordem da lista não importa e a remoção fica O(1).
    const size_t i = o->_indice_mundo;
    if (i < _objetos.size() && _objetos[i] == o) {
        _objetos[i] = _objetos.back();
        _objetos[i]->_indice_mundo = i;
        _objetos.pop_back();
    }
    const bool era_area = std::erase(_areas, o) > 0;
    o->_mundo = nullptr;
    // As saídas (ouvintes já o veem fora do mundo): de tudo o que a área tinha e das áreas que o tinham.
    if (era_area) _esvaziar_area(static_cast<Area*>(o), emitir);
    for (size_t k = 0; k < _areas.size(); ++k) _soltar_da_area(_areas[k], o, emitir);
}

void MundoFisico::_tirar_instancias(ObjetoColisao* o) {
    for (auto& inst : o->_bt->instancias) _b->mundo.removeCollisionObject(inst->objeto.get());
    o->_bt->instancias.clear();
}

void MundoFisico::_reconstruir(ObjetoColisao* o) {
    _tirar_instancias(o);
    const Transformacao t = o->transformacao_global();
    o->_bt->ultima = t;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (o->e_area())
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT;
    else if (dynamic_cast<CorpoPersonagem*>(o))
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    for (int i = 0; i < o->contar_formas(); ++i) {
        const auto& e = o->_formas[size_t(i)];
        if (!e.forma || e.desativada) continue;
        const detalhe::Decomposta d = detalhe::decompor(t * e.local);
        detalhe::FormaBullet fb = detalhe::criar_forma_bullet(*e.forma, d.escala);
        if (!fb.usar) continue;
        auto inst = std::make_unique<detalhe::InstanciaForma>();
        inst->forma = e.forma;
        inst->indice = i;
        inst->escala = d.escala;
        inst->local = e.local;
        inst->bt = std::move(fb);
        inst->objeto = std::make_unique<btCollisionObject>();
        inst->objeto->setCollisionShape(inst->bt.usar);
        inst->objeto->setWorldTransform(detalhe::bt(d.rotacao, d.origem));
        inst->objeto->setUserPointer(o);
        inst->objeto->setUserIndex(i);
        inst->objeto->setCollisionFlags(flags);
        // Máscara 0 na fase ampla: o Bullet não monta pares (não há simulação); as consultas filtram
        // pelas camadas próprias.
        _b->mundo.addCollisionObject(inst->objeto.get(), 1, 0);
        o->_bt->instancias.push_back(std::move(inst));
    }
}

// --- acompanhamento ---

void MundoFisico::_sincronizar_objeto(ObjetoColisao* o, bool forcar) {
    _sincronizar_objeto(o, o->transformacao_global(), forcar);
}

void MundoFisico::_sincronizar_objeto(ObjetoColisao* o, const Transformacao& t, bool forcar) {
    if (!forcar && t.base == o->_bt->ultima.base && t.origem == o->_bt->ultima.origem) return;
    o->_bt->ultima = t;
    for (auto& inst : o->_bt->instancias) {
        const detalhe::Decomposta d = detalhe::decompor(t * inst->local);
        if (!escala_igual(d.escala, inst->escala)) {
            // A escala está dentro das formas Bullet: mudou, refaz.
            _reconstruir(o);
            return;
        }
        inst->objeto->setWorldTransform(detalhe::bt(d.rotacao, d.origem));
        _b->mundo.updateSingleAabb(inst->objeto.get());
    }
}

void MundoFisico::sincronizar() {
    // Irmãos costumam vir seguidos na lista (registro em ordem da árvore): a global do pai é calculada
    // uma vez por sequência, não uma vez por objeto (a subida pelos ancestrais é o que mais custa).
    const No* ultimo_pai = nullptr;
    Transformacao global_pai;
    for (size_t i = 0; i < _objetos.size(); ++i) {
        ObjetoColisao* o = _objetos[i];
        if (i == 0 || o->pai() != ultimo_pai) {
            ultimo_pai = o->pai();
            global_pai = o->transformacao_global_do_pai();
        }
        _sincronizar_objeto(o, global_pai * o->transformacao(), false);
    }
    if (arvore()) _quadro_sincronizado = arvore()->quadro();
}

void MundoFisico::_sincronizar_se_preciso() {
    if (!arvore() || arvore()->quadro() != _quadro_sincronizado) sincronizar();
}

void MundoFisico::passo(double /*delta*/) {
    ++_passos;
    sincronizar();
    // A fase ampla reorganiza as suas árvores aqui (os parados passam ao conjunto estático); sem pares,
    // pois ninguém os pede (máscara 0).
    _b->mundo.computeOverlappingPairs();
    if (!_emitindo) _atualizar_areas();
}

// --- áreas ---

void MundoFisico::_atualizar_areas() {
    // 1. O que cada área monitorando toca agora, comparado com o passo anterior.
    _pendentes.clear();
    std::vector<ObjetoColisao*> corpos;
    std::vector<Area*> areas;
    for (Area* a : _areas) {
        if (!a->_monitorando) continue;
        corpos.clear();
        areas.clear();
        detalhe::FiltroFisico f;
        f.mascara = a->mascara_colisao();
        f.corpos = true;
        f.areas = true;
        f.proprio = a;
        for (auto& inst : a->_bt->instancias) {
            auto tocar = [&](const btCollisionObject* outro, const Vetor3&, float) {
                ObjetoColisao* d = detalhe::dono(outro);
                if (d->e_area()) {
                    auto* b = static_cast<Area*>(d);
                    if (b->_monitoravel && !contem(areas, b)) areas.push_back(b);
                } else if (!contem(corpos, d)) {
                    corpos.push_back(d);
                }
            };
            detalhe::ContatosConsulta<decltype(tocar)> cb(inst->objeto.get(), f, 0, tocar);
            _b->mundo.contactTest(inst->objeto.get(), cb);
        }
        for (ObjetoColisao* c : a->_corpos)
            if (!contem(corpos, c)) _pendentes.push_back({a, c, c, false, false});
        for (Area* c : a->_areas)
            if (!contem(areas, c)) _pendentes.push_back({a, c, c, false, false});
        for (ObjetoColisao* c : corpos)
            if (!contem(a->_corpos, c)) _pendentes.push_back({a, c, c, true, false});
        for (Area* c : areas)
            if (!contem(a->_areas, c)) _pendentes.push_back({a, c, c, true, false});
        std::erase_if(a->_corpos, [&](ObjetoColisao* c) { return !contem(corpos, c); });
        std::erase_if(a->_areas, [&](Area* c) { return !contem(areas, c); });
        for (ObjetoColisao* c : corpos)
            if (!contem(a->_corpos, c)) a->_corpos.push_back(c);
        for (Area* c : areas)
            if (!contem(a->_areas, c)) a->_areas.push_back(c);
    }
    // 2. Emite. Um ouvinte pode tirar nós da árvore ou desligar áreas no meio: _soltar_da_area consulta
    // a fila para que cada entrada anunciada tenha exatamente uma saída.
    _emitindo = true;
    for (size_t i = 0; i < _pendentes.size(); ++i) {
        EventoArea& e = _pendentes[i];
        if (e.feito) continue;
        e.feito = true;
        Area* a = e.area.obter();
        ObjetoColisao* o = e.outro.obter();
        if (!a || !o) continue;
        _emitir(a, o, e.entrou);
    }
    _pendentes.clear();
    _emitindo = false;
}

void MundoFisico::_emitir(Area* a, ObjetoColisao* o, bool entrou) {
    if (o->e_area()) {
        auto* b = static_cast<Area*>(o);
        (entrou ? a->area_entrou : a->area_saiu).emitir(b);
    } else {
        (entrou ? a->corpo_entrou : a->corpo_saiu).emitir(o);
    }
}

void MundoFisico::_soltar_da_area(Area* a, ObjetoColisao* o, bool emitir) {
    // Evento ainda na fila: uma entrada não anunciada some com a saída; uma saída na fila sai agora.
    for (EventoArea& e : _pendentes) {
        if (e.feito || e.outro_bruto != o || e.area.obter() != a) continue;
        e.feito = true;
        std::erase(a->_corpos, o);
        std::erase(a->_areas, o);
        if (!e.entrou && emitir) _emitir(a, o, false);
        return;
    }
    const bool estava = contem(a->_corpos, o) || contem(a->_areas, o);
    if (!estava) return;
    std::erase(a->_corpos, o);
    std::erase(a->_areas, o);
    if (emitir) _emitir(a, o, false);
}

void MundoFisico::_esvaziar_area(Area* a, bool emitir) {
    std::vector<ObjetoColisao*> todos(a->_corpos.begin(), a->_corpos.end());
    todos.insert(todos.end(), a->_areas.begin(), a->_areas.end());
    // Também as saídas que só estão na fila (o outro já foi tirado das listas).
    for (const EventoArea& e : _pendentes)
        if (!e.feito && e.area.obter() == a && e.outro.obter() && !contem(todos, e.outro_bruto))
            todos.push_back(e.outro_bruto);
    for (ObjetoColisao* o : todos) _soltar_da_area(a, o, emitir);
    a->_corpos.clear();
    a->_areas.clear();
}

}  // namespace motor
