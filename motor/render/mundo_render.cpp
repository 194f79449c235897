// MundoRender: registro por avisos da árvore, grade espacial e volumes de recorte.
#include "motor/render/mundo_render.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/detalhe.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/viewport.hpp"

namespace motor {

// --- VolumeRecorte ---

VolumeRecorte VolumeRecorte::de_frustum(const Frustum& f) {
    VolumeRecorte v;
    // Going through acrescentar matters: it also copies the plane into the float arrays that
    // classificar loads, which a direct write to planos would leave stale.
    for (const Plano& p : f.planos) v.acrescentar(p);
    return v;
}

VolumeRecorte::Lado VolumeRecorte::classificar(const Aabb& a) const {
    uint32_t mascara = todos();
    return classificar(a, mascara);
}

// A negative sum puts a corner outside its plane. For normal (1,0,0) and d = 0, a box from x = -1
// to 3 gives px = 3 and qx = -1, so it sets the bit in cruza but not in fora. With 6 planes the
// loop takes two groups; the two spare lanes have a zero normal and infinite d, so they don't come
// out negative.
VolumeRecorte::Lado VolumeRecorte::classificar(const Aabb& a, uint32_t& mascara) const {
    // Por plano, o canto mais para dentro (fora dele, a caixa toda está fora) e o mais para fora (dentro
    // dele, toda dentro); quatro planos por vez, com as contas de Plano::distancia na mesma ordem.
    using V4 = float __attribute__((vector_size(16)));
    using M4 = int __attribute__((vector_size(16)));
    const Vetor3 mn = a.posicao, mx = a.fim();
    uint32_t fora = 0, cruza = 0;
    for (int g = 0; g * 4 < n; ++g) {
        // A group without requested bits can't change the result. This is what makes the mask pay
        // off for boxes inside a cell already known to be within those planes.
        if (((mascara >> (4 * g)) & 15u) == 0) continue;
        V4 nx, ny, nz, d;
        std::memcpy(&nx, _nx + 4 * g, sizeof nx), std::memcpy(&ny, _ny + 4 * g, sizeof ny);
        std::memcpy(&nz, _nz + 4 * g, sizeof nz), std::memcpy(&d, _d + 4 * g, sizeof d);
        // Vector comparisons give -1 or 0 per lane; the ?: below selects by lane with them, and &
        // 1 later turns such a result into a single bit.
        const M4 sx = nx >= 0, sy = ny >= 0, sz = nz >= 0;
        const V4 px = sx ? V4{} + mx.x : V4{} + mn.x, py = sy ? V4{} + mx.y : V4{} + mn.y,
                 pz = sz ? V4{} + mx.z : V4{} + mn.z;
        const V4 qx = sx ? V4{} + mn.x : V4{} + mx.x, qy = sy ? V4{} + mn.y : V4{} + mx.y,
                 qz = sz ? V4{} + mn.z : V4{} + mx.z;
        const M4 f = (((nx * px + ny * py) + nz * pz) + d) < 0;
        const M4 c = (((nx * qx + ny * qy) + nz * qz) + d) < 0;
        for (int i = 0; i < 4; ++i) {
            fora |= uint32_t(f[i] & 1) << (4 * g + i);
            cruza |= uint32_t(c[i] & 1) << (4 * g + i);
        }
        if (fora & mascara) return FORA;
    }
    // DENTRO means inside the requested planes only, so the caller must have already settled the
    // planes it left out of the mask.
    mascara &= cruza;
    return mascara ? CRUZA : DENTRO;
}

// --- GradeEspacial ---

void GradeEspacial::colocar(uint32_t id, const Aabb& caixa) {
    // The table must grow before the reference is taken. Nothing below resizes it, so l stays
    // valid to the end.
    if (id >= _lugares.size()) _lugares.resize(size_t(id) + 1);
    // Removing first lets a move and a first insertion share one path; for a new id, tirar returns
    // at once.
    tirar(id);
    Lugar& l = _lugares[id];
    l.caixa = caixa;
    ++_tamanho;
    // Only x and z count, so a tall thin box still fits a cell. With 32-unit cells, a box 40 wide
    // goes to the next level, whose cells are 128 wide; one 200 wide ends in that level's
    // _grandes. The id still counts in _tamanho here, and GRANDE records that the real position is
    // held above.
    if (std::max(caixa.tamanho.x, caixa.tamanho.z) > _celula) {
        l.celula = GRANDE;
        if (_maior) {
            _maior->colocar(id, caixa);
            return;
        }
        l.posicao = uint32_t(_grandes.size());
        _grandes.push_back(id);
        return;
    }
    const Vetor3 c = caixa.centro();
    // floor keeps cells equal in size across zero: with 32-unit cells, x = -5 falls in cell -1 and
    // x = 5 in cell 0, where truncation would put both in 0.
    const auto ix = int32_t(std::floor(c.x / _celula)), iz = int32_t(std::floor(c.z / _celula));
    // iz passes through uint32_t so that a negative value isn't sign-extended over the half that
    // holds ix.
    const uint64_t chave = (uint64_t(uint32_t(ix)) << 32) | uint32_t(iz);
    auto [it, nova] = _por_chave.try_emplace(chave, uint32_t(_celulas.size()));
    if (nova) _celulas.emplace_back();
    Celula& cel = _celulas[it->second];
    // An empty cell takes the new box whole, which also discards any stale one. A dirty cell isn't
    // extended, since the next query rebuilds it from all its ids.
    if (cel.ids.empty())
        cel.caixa = caixa, cel.caixa_suja = false;
    else if (!cel.caixa_suja)
        cel.caixa = cel.caixa.uniao(caixa);
    l.celula = int32_t(it->second);
    l.posicao = uint32_t(cel.ids.size());
    cel.ids.push_back(id);
}

void GradeEspacial::tirar(uint32_t id) {
    if (!tem(id)) return;
    Lugar& l = _lugares[id];
    if (l.celula == GRANDE && _maior) {
        _maior->tirar(id);
        l.celula = SEM_CELULA;
        --_tamanho;
        return;
    }
    // Constant-time removal: the last id fills the hole and its stored position is corrected.
    // Taking 7 out of {7, 3, 9} leaves {9, 3}, with 9 now at position 0. If the id is itself the
    // last, it is written over itself and popped.
    std::vector<uint32_t>& v = l.celula == GRANDE ? _grandes : _celulas[size_t(l.celula)].ids;
    const uint32_t ultimo = v.back();
    v[l.posicao] = ultimo;
    _lugares[ultimo].posicao = l.posicao;
    v.pop_back();
    // A union can't be shrunk by subtraction, so the box is only flagged here and rebuilt when a
    // query reaches the cell.
    if (l.celula != GRANDE) _celulas[size_t(l.celula)].caixa_suja = true;
    l.celula = SEM_CELULA;
    --_tamanho;
}

// Needs at least one id, which is why consultar skips empty cells before calling it. It can run on
// a const grid because the cell's box and flag are mutable.
void GradeEspacial::_refazer_caixa(const Celula& c) const {
    c.caixa = _lugares[c.ids[0]].caixa;
    for (size_t i = 1; i < c.ids.size(); ++i) c.caixa = c.caixa.uniao(_lugares[c.ids[i]].caixa);
    c.caixa_suja = false;
}

// --- MundoRender ---

MundoRender* MundoRender::de(No& raiz) {
    // The listener is reused only if this very node owns it; a registry belonging to another node
    // doesn't describe this root.
    if (auto* m = dynamic_cast<MundoRender*>(raiz.ouvinte()); m && &m->dono() == &raiz) return m;
    if (raiz.pai() && !dynamic_cast<Viewport*>(&raiz)) return nullptr;
    auto m = std::make_unique<MundoRender>(raiz);
    MundoRender* p = m.get();
    raiz.definir_ouvinte(std::move(m));
    return p;
}

MundoRender::MundoRender(No& dono, bool ligado)
    : _dono(dono), _ligado(ligado), _isola(dynamic_cast<Viewport*>(&dono) != nullptr) {
    // The owner is passed as visible from above and without a group, so whatever lies above it has
    // no effect on this world.
    _registrar(dono, true, SEM_GRUPO);
}

MundoRender::~MundoRender() {
    // An unattached snapshot never wrote _mundo into the nodes, so clearing it there would cut
    // them off from the world that really holds them.
    if (!_ligado) return;
    for (Geometria& g : _geos)
        if (g.no) g.no->_mundo = nullptr;
}

bool MundoRender::_visivel_acima(const No& n) const {
    for (const No* p = n.pai(); p && p != &_dono; p = p->pai())
        if (!p->visivel()) return false;
    return true;
}

// The search starts at the parent, so a Viewport entering the tree isn't below itself and still
// gets its entry. The owner is left out too, as it may be a Viewport.
bool MundoRender::_abaixo_de_outro_mundo(const No& n) const {
    for (const No* p = n.pai(); p && p != &_dono; p = p->pai())
        if (dynamic_cast<const Viewport*>(p)) return true;
    return false;
}

// Gives the slot of the nearest group above, or SEM_GRUPO. The loop stops short of the owner, so
// the owner is tried separately, unless n is the owner itself.
uint32_t MundoRender::_grupo_acima(const No& n) const {
    auto vaga_de = [this](const No* p) -> uint32_t {
        const InstanciaGeometria* g = dynamic_cast<const GrupoDetalhe*>(p);
        return g && g->_mundo == this ? g->_vaga_mundo : SEM_GRUPO;
    };
    for (const No* p = n.pai(); p && p != &_dono; p = p->pai())
        if (const uint32_t v = vaga_de(p); v != SEM_GRUPO) return v;
    return &n != &_dono ? vaga_de(&_dono) : SEM_GRUPO;
}

void MundoRender::entrou(No& no) {
    if (!_abaixo_de_outro_mundo(no)) _registrar(no, _visivel_acima(no), _grupo_acima(no));
}

void MundoRender::saindo(No& no) {
    if (!_abaixo_de_outro_mundo(no)) _desregistrar(no);
}

void MundoRender::visibilidade_mudou(No& no) {
    if (!_abaixo_de_outro_mundo(no)) _visibilidade(no, _visivel_acima(no));
}

void MundoRender::ordem_mudou(No& /*pai*/) {
    _ordem_suja = true;
}

namespace {

template <class T>
void tirar_da_lista(std::vector<MundoRender::Entrada<T>>& v, const No* n) {
    // Erasing keeps the relative order of the rest, so a removal doesn't need to set _ordem_suja.
    std::erase_if(v, [n](const MundoRender::Entrada<T>& e) { return e.no == n; });
}

template <class T>
void mudar_na_lista(std::vector<MundoRender::Entrada<T>>& v, const No* n, bool visivel) {
    for (auto& e : v)
        if (e.no == n) e.visivel = visivel;
}

}  // namespace

void MundoRender::_registrar(No& n, bool acima, uint32_t grupo) {
    const bool raiz = &n == &_dono;
    if (!raiz) {
        if (auto* vp = dynamic_cast<Viewport*>(&n)) {
            // Outro mundo: só anotado (a visibilidade própria o renderizador lê).
            _viewports.push_back({vp, acima, _proxima_ordem++});
            _ordem_suja = true;
            // Returning here keeps the nodes below the Viewport out of this world's lists; they
            // belong to its own registry.
            return;
        }
    }
    // The owner's own visible flag is ignored; for other nodes a hidden ancestor hides the whole
    // branch.
    const bool vis = acima && (raiz || n.visivel());
    if (auto* geo = dynamic_cast<InstanciaGeometria*>(&n)) {
        if (!_ligado || geo->_mundo != this) {
            // A node has room for one world and one slot, so it must leave the old world before
            // these are overwritten below.
            if (_ligado && geo->_mundo) geo->_mundo->esquecer(*geo);
            uint32_t vaga;
            if (!_livres.empty()) {
                vaga = _livres.back();
                _livres.pop_back();
            } else {
                vaga = uint32_t(_geos.size());
                _geos.emplace_back();
                // _pos_dinamica grows together with _geos because both are indexed by slot.
                _pos_dinamica.push_back(0);
            }
            Geometria& g = _geos[vaga];
            g = Geometria{};
            g.no = geo, g.ordem = _proxima_ordem++, g.visivel = vis, g.dinamica = true, g.grupo = grupo;
            // Começa como dinâmica (testada uma a uma) até `atualizar` guardar a caixa.
            _pos_dinamica[vaga] = uint32_t(_dinamicas.size());
            _dinamicas.push_back(vaga);
            if (_ligado) geo->_mundo = this, geo->_vaga_mundo = vaga;
            if (vis) ++_visiveis;
            marcar(vaga);
            // Os de baixo de um grupo de detalhe apontam para ele.
            if (dynamic_cast<GrupoDetalhe*>(geo)) {
                _grupos.push_back(vaga);
                // grupo is a by-value parameter, so the change reaches the children visited below
                // but not the siblings of this node.
                grupo = vaga;
            }
        }
    } else if (auto* cam = dynamic_cast<Camera3D*>(&n)) {
        _cameras.push_back({cam, vis, _proxima_ordem++});
        _ordem_suja = true;
    } else if (auto* l = dynamic_cast<Luz3D*>(&n)) {
        _luzes.push_back({l, vis, _proxima_ordem++});
        _ordem_suja = true;
    } else if (auto* oc = dynamic_cast<Oclusor*>(&n)) {
        _oclusores.push_back({oc, vis, _proxima_ordem++});
        _ordem_suja = true;
    } else if (auto* am = dynamic_cast<AmbienteMundo*>(&n)) {
        _ambientes.push_back({am, vis, _proxima_ordem++});
        _ordem_suja = true;
    }
    for (No* f : n.filhos()) _registrar(*f, vis, grupo);
}

void MundoRender::_desregistrar(No& n) {
    if (&n != &_dono) {
        if (dynamic_cast<Viewport*>(&n)) {
            tirar_da_lista(_viewports, &n);
            return;
        }
    }
    if (auto* geo = dynamic_cast<InstanciaGeometria*>(&n)) {
        if (geo->_mundo == this) esquecer(*geo);
    } else if (dynamic_cast<Camera3D*>(&n)) {
        tirar_da_lista(_cameras, &n);
    } else if (dynamic_cast<Luz3D*>(&n)) {
        tirar_da_lista(_luzes, &n);
    } else if (dynamic_cast<Oclusor*>(&n)) {
        tirar_da_lista(_oclusores, &n);
    } else if (dynamic_cast<AmbienteMundo*>(&n)) {
        tirar_da_lista(_ambientes, &n);
    }
    for (No* f : n.filhos()) _desregistrar(*f);
}

void MundoRender::_visibilidade(No& n, bool acima) {
    if (&n != &_dono && dynamic_cast<Viewport*>(&n)) {
        mudar_na_lista(_viewports, &n, acima);
        return;
    }
    const bool vis = acima && (&n == &_dono || n.visivel());
    if (auto* geo = dynamic_cast<InstanciaGeometria*>(&n)) {
        if (geo->_mundo == this) {
            Geometria& g = _geos[geo->_vaga_mundo];
            // The count moves only on a real change; repeated notices would otherwise make
            // _visiveis drift.
            if (g.visivel != vis) {
                g.visivel = vis;
                if (vis)
                    ++_visiveis;
                else
                    --_visiveis;
            }
        }
    } else if (dynamic_cast<Camera3D*>(&n)) {
        mudar_na_lista(_cameras, &n, vis);
    } else if (dynamic_cast<Luz3D*>(&n)) {
        mudar_na_lista(_luzes, &n, vis);
    } else if (dynamic_cast<Oclusor*>(&n)) {
        mudar_na_lista(_oclusores, &n, vis);
    } else if (dynamic_cast<AmbienteMundo*>(&n)) {
        mudar_na_lista(_ambientes, &n, vis);
    }
    for (No* f : n.filhos()) _visibilidade(*f, vis);
}

void MundoRender::marcar(uint32_t vaga) {
    Geometria& g = _geos[vaga];
    // The flag keeps a slot from being queued again before atualizar handles it, however often its
    // node moves.
    if (g.suja) return;
    g.suja = true;
    _sujas.push_back(vaga);
}

// Counts the stable geometries that use each mesh. A further use leaves the stored version alone,
// so an edit made since then is still noticed for the earlier users. Release looks the mesh up by
// address without reading it, so it works on a pointer whose mesh is already gone.
void MundoRender::_usar_malha(const Malha* m, int delta) {
    if (!m) return;
    if (delta > 0) {
        auto [it, nova] = _malhas.try_emplace(m);
        if (nova) it->second.versao = m->versao();
        ++it->second.usos;
        return;
    }
    auto it = _malhas.find(m);
    if (it != _malhas.end() && --it->second.usos == 0) _malhas.erase(it);
}

void MundoRender::esquecer(InstanciaGeometria& no) {
    if (no._mundo != this) return;
    const uint32_t vaga = no._vaga_mundo;
    Geometria& g = _geos[vaga];
    // For a dynamic slot this does nothing, as only stable ones are placed in the grid.
    _grade.tirar(vaga);
    if (g.dinamica) {
        const uint32_t pos = _pos_dinamica[vaga], ultimo = _dinamicas.back();
        _dinamicas[pos] = ultimo;
        _pos_dinamica[ultimo] = pos;
        _dinamicas.pop_back();
    } else {
        _usar_malha(g.malha, -1);
    }
    if (g.visivel) --_visiveis;
    std::erase(_grupos, vaga);  // no destrutor o tipo derivado já se foi: procura sempre
    // The slot may still be queued in _sujas. The reset clears no and suja, so atualizar skips it;
    // if it is reused and queued twice, the first pass clears suja and the second is skipped.
    g = Geometria{};
    _livres.push_back(vaga);
    no._mundo = nullptr;
}

void MundoRender::atualizar() {
    // As que se moveram ou trocaram de malha; depois as malhas (as trocadas já saíram da conta).
    for (size_t k = 0; k < _sujas.size(); ++k) {
        const uint32_t vaga = _sujas[k];
        Geometria& g = _geos[vaga];
        if (!g.no || !g.suja) continue;
        g.suja = false;
        // The exact type is required: a class derived from InstanciaMalha stays in the dynamic
        // list, where its box isn't cached.
        const bool estavel = typeid(*g.no) == typeid(InstanciaMalha);
        if (!estavel) continue;  // dinâmicas ficam como estão (registradas assim)
        const auto* im = static_cast<const InstanciaMalha*>(g.no);
        if (g.dinamica) {
            const uint32_t pos = _pos_dinamica[vaga], ultimo = _dinamicas.back();
            _dinamicas[pos] = ultimo;
            _pos_dinamica[ultimo] = pos;
            _dinamicas.pop_back();
            g.dinamica = false;
        }
        const Malha* m = im->malha().get();
        // The use count moves to the new mesh before the loop over _malhas, which reads each mesh
        // still listed and so must not meet one that was swapped out.
        if (m != g.malha) {
            _usar_malha(g.malha, -1);
            _usar_malha(m, +1);
            g.malha = m;
        }
        g.versao_malha = m ? m->versao() : 0;
        // Reading the global transform also clears the node's dirty flag, and No3D only gives
        // notice when that flag goes from clean to dirty. Without this read, later moves would go
        // unreported.
        g.caixa = im->aabb().transformada(im->transformacao_global());
        _grade.colocar(vaga, g.caixa);
    }
    _sujas.clear();
    bool mudou = false;
    // Catches meshes edited in place, which many instances may share. If one goes from version 3
    // to 4, the scan below refreshes the instances still at 3; those handled above already hold 4
    // and are skipped. With no version change, the full scan is avoided.
    for (auto& [m, uso] : _malhas) {
        if (m->versao() != uso.versao) uso.versao = m->versao(), mudou = true;
    }
    if (!mudou) return;
    for (uint32_t vaga = 0; vaga < _geos.size(); ++vaga) {
        Geometria& g = _geos[vaga];
        if (!g.no || g.dinamica || !g.malha || g.malha->versao() == g.versao_malha) continue;
        g.versao_malha = g.malha->versao();
        g.caixa = g.no->aabb().transformada(g.no->transformacao_global());
        _grade.colocar(vaga, g.caixa);
    }
}

template <class T>
void MundoRender::_ordenar_lista(std::vector<Entrada<T>>& v) {
    if (v.size() < 2) return;
    // Caminho de índices desde o dono: a ordem lexicográfica é a pré-ordem da árvore.
    std::vector<std::pair<std::vector<int>, Entrada<T>>> caminhos;
    caminhos.reserve(v.size());
    for (const auto& e : v) {
        std::vector<int> c;
        for (const No* p = e.no; p && p != &_dono; p = p->pai()) c.push_back(p->indice());
        // Climbing collects the indices from the node upwards, so they are reversed to start at
        // the owner. A node at {0} then sorts before its child {0, 2}, and both before {1}; the
        // owner has an empty path and comes first.
        std::reverse(c.begin(), c.end());
        caminhos.emplace_back(std::move(c), e);
    }
    std::stable_sort(caminhos.begin(), caminhos.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < v.size(); ++i) v[i] = caminhos[i].second;
}

// Sorting waits for the first accessor call after a change, so many insertions in a row cost one
// sort.
void MundoRender::_ordenar() {
    if (!_ordem_suja) return;
    _ordem_suja = false;
    _ordenar_lista(_cameras);
    _ordenar_lista(_luzes);
    _ordenar_lista(_oclusores);
    _ordenar_lista(_ambientes);
    _ordenar_lista(_viewports);
}

const std::vector<MundoRender::Entrada<Camera3D>>& MundoRender::cameras() {
    _ordenar();
    return _cameras;
}
const std::vector<MundoRender::Entrada<Luz3D>>& MundoRender::luzes() {
    _ordenar();
    return _luzes;
}
const std::vector<MundoRender::Entrada<Oclusor>>& MundoRender::oclusores() {
    _ordenar();
    return _oclusores;
}
const std::vector<MundoRender::Entrada<AmbienteMundo>>& MundoRender::ambientes() {
    _ordenar();
    return _ambientes;
}
const std::vector<MundoRender::Entrada<Viewport>>& MundoRender::viewports() {
    _ordenar();
    return _viewports;
}

}  // namespace motor
