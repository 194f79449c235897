// No: filhos, nomes, grupos, metadados, visibilidade, ganchos e destruição ordenada.
#include "motor/nucleo/no.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/nucleo/registro.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace motor {

// Defined here and not in the header, so that no.hpp needs just the forward declaration of
// ordered_json. std::less<> lets find take a string_view without building a std::string.
struct No::Meta {
    std::map<std::string, nlohmann::ordered_json, std::less<>> valores;
};

// Com muitos filhos a busca linear por nome (a cada inclusão) fica quadrática: passa a um mapa.
struct No::IndiceNomes {
    // Holds borrowed pointers, keyed by a copy of each child's name. A name must therefore be
    // taken out of the index before the child's _nome changes, and the index dropped before the
    // children die.
    std::map<std::string, No*, std::less<>> por_nome;
};

namespace {
// The index appears when the 17th child goes in, because _indexar_nome runs after the push and
// tests for a size above 16. Removing children later does not drop it.
constexpr size_t FILHOS_PARA_INDICE = 16;

// '/' must not survive in a name because obter_no splits paths on it. "a/b:c" becomes "a_b_c".
std::string nome_valido(std::string nome) {
    for (char& c : nome)
        if (c == '/' || c == ':') c = '_';
    if (nome.empty()) nome = "No";
    return nome;
}
}  // namespace

namespace detalhe {
void ligar_conexao_ao_dono(No* dono, const Conexao& conexao) {
    // The power-of-two test sweeps at sizes 16, 32, 64 and so on. With 16 live connections nothing
    // is erased and the next sweep waits for 32, so the cost per insertion stays low on average.
    auto& v = dono->_conexoes_donas;
    // Limpa as já desfeitas de tempos em tempos, para a lista não crescer com ligações mortas.
    if (v.size() >= 16 && (v.size() & (v.size() - 1)) == 0)
        std::erase_if(v, [](const Conexao& c) { return !c.conectada(); });
    v.push_back(conexao);
}
}  // namespace detalhe

No::No(std::string nome) : _nome(nome_valido(std::move(nome))) {
    _tarefas._no = this;
}

No::~No() {
    // Primeiro as tarefas: nenhuma retoma num nó pela metade.
    _tarefas.cancelar_todas();
    // O ouvinte some antes dos filhos: não ouve a desmontagem.
    _ouvinte.reset();
    _desconectar_donas();
    _interpolacoes.clear();
    if (_arvore) {
        // Destruído dentro da árvore sem ter saído dela (uso errado): ao menos sai dos registros.
        _arvore->_no_saindo(this);
        _arvore = nullptr;
    }
    // A node destroyed while still queued for release has to leave that queue, or the queue would
    // keep a pointer to a dead node.
    if (_fila_liberacao) _fila_liberacao->_esquecer_liberacao(this);
    _indice_nomes.reset();
    // Each child leaves the vector before it is destroyed, so its destructor does not find itself
    // in the parent's list. Subclass parts of this node are already gone here; _destruir empties
    // the list earlier for that reason.
    while (!_filhos.empty()) {
        std::unique_ptr<No> f = std::move(_filhos.back());
        _filhos.pop_back();
        f.reset();
    }
}

void No::definir_nome(std::string nome) {
    nome = nome_valido(std::move(nome));
    if (nome == _nome) return;
    if (_pai) {
        // Passing this as the node to ignore keeps the node's own entry from counting as a
        // collision. Renaming "A" to "B" beside a sibling "B" gives "B2".
        nome = _pai->_nome_livre(std::move(nome), this);
        // Must come before _nome changes: the index entry is looked up by the current name, and a
        // stale key would stay behind otherwise.
        _pai->_desindexar_nome(this);
        _nome = std::move(nome);
        _pai->_indexar_nome(this);
    } else {
        _nome = std::move(nome);
    }
}

No* No::_filho_por_nome(std::string_view nome) const {
    if (_indice_nomes) {
        auto it = _indice_nomes->por_nome.find(nome);
        return it == _indice_nomes->por_nome.end() ? nullptr : it->second;
    }
    for (const auto& f : _filhos)
        if (f->_nome == nome) return f.get();
    return nullptr;
}

std::string No::_nome_livre(std::string nome, const No* ignorar) const {
    const No* achado = _filho_por_nome(nome);
    if (!achado || achado == ignorar) return nome;
    // Variante: "Nome" -> "Nome2"; "Nome7" -> "Nome8" (o número do fim continua a contagem).
    size_t fim = nome.size();
    while (fim > 0 && nome[fim - 1] >= '0' && nome[fim - 1] <= '9') --fim;
    const std::string base = nome.substr(0, fim);
    // Starting at 1 makes the first variant of an unnumbered name end in 2.
    uint64_t n = 1;
    // Only runs of up to 17 digits are parsed, so stoull cannot overflow; a longer run is cut off
    // and counting restarts at 2. Leading zeros are lost: a taken "Item007" gives base "Item", n =
    // 7 and "Item8" as the first try.
    if (fim < nome.size() && nome.size() - fim < 18) n = std::stoull(nome.substr(fim));
    for (;;) {
        ++n;
        std::string c = base + std::to_string(n);
        const No* o = _filho_por_nome(c);
        if (!o || o == ignorar) return c;
    }
}

void No::_indexar_nome(No* filho) {
    if (!_indice_nomes) {
        if (_filhos.size() <= FILHOS_PARA_INDICE) return;
        _indice_nomes = std::make_unique<IndiceNomes>();
        // The new child is already in _filhos at this point, so the rebuild covers it as well.
        for (const auto& f : _filhos) _indice_nomes->por_nome[f->_nome] = f.get();
        return;
    }
    _indice_nomes->por_nome[filho->_nome] = filho;
}

void No::_desindexar_nome(No* filho) {
    if (!_indice_nomes) return;
    auto it = _indice_nomes->por_nome.find(filho->_nome);
    // Erases the entry only if it still points to this child; another node registered under the
    // same name keeps its own.
    if (it != _indice_nomes->por_nome.end() && it->second == filho) _indice_nomes->por_nome.erase(it);
}

void No::_adicionar_filho(std::unique_ptr<No> filho) {
    if (!filho) return;
    No* p = filho.get();
    // The name is settled before the push, while the search sees only the future siblings.
    p->_nome = _nome_livre(std::move(p->_nome), nullptr);
    p->_pai = this;
    _filhos.push_back(std::move(filho));
    _indexar_nome(p);
    if (p->_ouvinte && !p->_ouvinte->isola()) p->_ouvinte.reset();
    p->_ancestral_mudou();
    _avisar_ouvintes([p](OuvinteSubarvore& o) { o.entrou(*p); });
    if (_arvore) {
        // The whole subtree enters first and only then becomes ready, so a _pronto hook finds its
        // descendants already in the tree.
        p->_propagar_entrada(_arvore);
        p->_propagar_pronto();
    }
}

void No::_propagar_entrada(Arvore* arvore) {
    // Set and registered before the hooks run, so that arvore() already works inside them.
    _arvore = arvore;
    arvore->_no_entrou(this);
    _interno_entrou();
    _entrar_arvore();
    if (_arvore != arvore) return;  // um gancho o tirou da árvore
    entrou_na_arvore.emitir();
    // Hooks may add children and reallocate the vector, so the loop uses an index and rereads the
    // size.
    for (size_t i = 0; i < _filhos.size(); ++i) {
        No* f = _filhos[i].get();
        // A child added by a hook has already entered through _adicionar_filho, since _arvore was
        // set; entering it again would run its hooks twice.
        if (!f->_arvore) f->_propagar_entrada(arvore);
        if (_arvore != arvore) return;
    }
}

void No::_propagar_pronto() {
    for (size_t i = 0; i < _filhos.size(); ++i) {
        No* f = _filhos[i].get();
        if (f->_arvore) f->_propagar_pronto();
    }
    if (_arvore && !_pronto_feito) {
        // Raised before the hook so that a nested pass cannot run it again. Leaving and
        // re-entering through remover_filho and _adicionar_filho keeps the flag, so _pronto does
        // not repeat.
        _pronto_feito = true;
        _pronto();
        ficou_pronto.emitir();
    }
}

void No::_propagar_saida() {
    for (size_t i = _filhos.size(); i-- > 0;) {
        // An exit hook may remove siblings. With 5 children, if the hook at index 4 leaves just 2,
        // indices 3 and 2 are skipped and the walk resumes at 1.
        if (i >= _filhos.size()) continue;
        No* f = _filhos[i].get();
        if (f->_arvore) f->_propagar_saida();
    }
    // A descendant's hook may already have taken this node out; its own exit hooks must not run a
    // second time.
    if (!_arvore) return;
    _sair_arvore();
    saindo_da_arvore.emitir();
    _interno_saindo();
    // Tested again because the hooks just called may have completed the exit themselves.
    if (_arvore) {
        _arvore->_no_saindo(this);
        _arvore = nullptr;
    }
}

std::unique_ptr<No> No::remover_filho(No* filho) {
    auto achar = [&]() {
        return std::find_if(_filhos.begin(), _filhos.end(), [&](const auto& f) { return f.get() == filho; });
    };
    if (!filho || achar() == _filhos.end()) return nullptr;
    if (filho->_arvore) filho->_propagar_saida();
    auto it = achar();  // os ganchos de saída podem ter mexido nos filhos
    if (it == _filhos.end()) return nullptr;
    // Listeners are told while _pai and the parent's list still hold the child, but after its exit
    // hooks, when it no longer belongs to a tree.
    _avisar_ouvintes([filho](OuvinteSubarvore& o) { o.saindo(*filho); });
    std::unique_ptr<No> r = std::move(*it);
    _filhos.erase(it);
    _desindexar_nome(filho);
    filho->_pai = nullptr;
    // Comes after _pai is cleared, so whatever the subtree recalculates sees it as detached.
    filho->_ancestral_mudou();
    return r;
}

std::vector<std::unique_ptr<No>> No::soltar_filhos() {
    std::vector<std::unique_ptr<No>> r;
    r.reserve(_filhos.size());
    // Taking from the end avoids shifting the remaining children at each removal; the final
    // reverse restores their order.
    while (!_filhos.empty()) {
        No* ultimo = _filhos.back().get();
        auto u = remover_filho(ultimo);
        // A null result means a hook already dealt with that child. If the same child is still
        // last, no progress was made and the loop must stop or it would never end.
        if (u)
            r.push_back(std::move(u));
        else if (!_filhos.empty() && _filhos.back().get() == ultimo)
            break;
    }
    std::reverse(r.begin(), r.end());
    return r;
}

void No::definir_ouvinte(std::unique_ptr<OuvinteSubarvore> ouvinte) {
    _ouvinte = std::move(ouvinte);
}

int No::indice() const {
    if (!_pai) return -1;
    const auto& v = _pai->_filhos;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == this) return static_cast<int>(i);
    return -1;
}

No* No::obter_no(std::string_view caminho) const {
    // An empty path finds nothing, whereas "." returns this node.
    if (caminho.empty()) return nullptr;
    const No* atual = this;
    if (caminho.front() == '/') {
        while (atual->_pai) atual = atual->_pai;
        caminho.remove_prefix(1);
        // O primeiro segmento é o nome da raiz.
        const size_t barra = caminho.find('/');
        const std::string_view primeiro = caminho.substr(0, barra);
        // The path "/" alone yields the topmost ancestor. For "/raiz/Cena", "raiz" must match that
        // ancestor's name and "Cena" goes on to the loop.
        if (primeiro.empty()) return const_cast<No*>(atual);
        if (primeiro != atual->_nome) return nullptr;
        caminho = barra == std::string_view::npos ? std::string_view() : caminho.substr(barra + 1);
    }
    while (!caminho.empty()) {
        const size_t barra = caminho.find('/');
        const std::string_view seg = caminho.substr(0, barra);
        caminho = barra == std::string_view::npos ? std::string_view() : caminho.substr(barra + 1);
        // Empty segments are skipped, so "a//b" and "a/b/" resolve like "a/b".
        if (seg.empty() || seg == ".") continue;
        if (seg == "..") {
            // Going above the topmost node gives null, which the check below turns into a failed
            // lookup.
            atual = atual->_pai;
        } else {
            atual = atual->_filho_por_nome(seg);
        }
        if (!atual) return nullptr;
    }
    return const_cast<No*>(atual);
}

No* No::encontrar(std::string_view nome) const {
    for (const auto& f : _filhos) {
        if (f->_nome == nome) return f.get();
        if (No* r = f->encontrar(nome)) return r;
    }
    return nullptr;
}

std::string No::caminho() const {
    std::vector<const No*> cadeia;
    for (const No* n = this; n; n = n->_pai) cadeia.push_back(n);
    std::string r;
    for (auto it = cadeia.rbegin(); it != cadeia.rend(); ++it) {
        r += '/';
        r += (*it)->_nome;
    }
    return r;
}

bool No::e_ancestral_de(const No* outro) const {
    // The walk starts at the parent, so a node is not its own ancestor, and a null argument gives
    // false.
    for (const No* n = outro ? outro->_pai : nullptr; n; n = n->_pai)
        if (n == this) return true;
    return false;
}

void No::mover_filho(No* filho, size_t posicao) {
    auto it = std::find_if(_filhos.begin(), _filhos.end(), [&](const auto& f) { return f.get() == filho; });
    if (it == _filhos.end()) return;
    const size_t de = static_cast<size_t>(it - _filhos.begin());
    const size_t para = std::min(posicao, _filhos.size() - 1);
    if (de == para) return;
    // Only the nodes between the two positions shift, and the rest keep their order. In [A, B, C,
    // D], moving A to 2 gives [B, C, A, D]; moving D to 1 gives [A, D, B, C].
    if (de < para)
        std::rotate(_filhos.begin() + static_cast<ptrdiff_t>(de),
                    _filhos.begin() + static_cast<ptrdiff_t>(de) + 1,
                    _filhos.begin() + static_cast<ptrdiff_t>(para) + 1);
    else
        std::rotate(_filhos.begin() + static_cast<ptrdiff_t>(para),
                    _filhos.begin() + static_cast<ptrdiff_t>(de),
                    _filhos.begin() + static_cast<ptrdiff_t>(de) + 1);
    if (_arvore) ++_arvore->_versao;
    _avisar_ouvintes([this](OuvinteSubarvore& o) { o.ordem_mudou(*this); });
}

void No::mover_para_o_fim() {
    if (_pai) _pai->mover_filho(this, _pai->_filhos.size() - 1);
}

void No::adicionar_ao_grupo(const std::string& grupo) {
    // Each group is held once per node, so one removal is enough and the tree is not told twice.
    if (esta_no_grupo(grupo)) return;
    _grupos.push_back(grupo);
    if (_arvore) _arvore->_grupo_adicionado(this, grupo);
}

void No::remover_do_grupo(const std::string& grupo) {
    auto it = std::find(_grupos.begin(), _grupos.end(), grupo);
    if (it == _grupos.end()) return;
    _grupos.erase(it);
    if (_arvore) _arvore->_grupo_removido(this, grupo);
}

bool No::esta_no_grupo(std::string_view grupo) const {
    return std::find(_grupos.begin(), _grupos.end(), grupo) != _grupos.end();
}

void No::_coletar_grupo(std::string_view grupo, std::vector<No*>& saida) const {
    if (esta_no_grupo(grupo)) saida.push_back(const_cast<No*>(this));
    for (const auto& f : _filhos) f->_coletar_grupo(grupo, saida);
}

std::vector<No*> No::nos_no_grupo_abaixo(std::string_view grupo) const {
    std::vector<No*> r;
    for (const auto& f : _filhos) f->_coletar_grupo(grupo, r);
    return r;
}

void No::definir_meta(const std::string& chave, nlohmann::ordered_json valor) {
    if (!_meta) _meta = std::make_unique<Meta>();
    _meta->valores[chave] = std::move(valor);
}

const nlohmann::ordered_json* No::meta(std::string_view chave) const {
    if (!_meta) return nullptr;
    auto it = _meta->valores.find(chave);
    // The pointer refers into the map: adding other keys leaves it valid, redefining this key
    // changes the value behind it, and removing the key invalidates it.
    return it == _meta->valores.end() ? nullptr : &it->second;
}

bool No::tem_meta(std::string_view chave) const {
    // A stored JSON null still counts as present, because the test is on the key and not on the
    // value.
    return meta(chave) != nullptr;
}

bool No::tem_algum_meta() const {
    // Removing the last key leaves an empty map allocated, so the pointer alone does not answer
    // the question.
    return _meta && !_meta->valores.empty();
}

void No::remover_meta(std::string_view chave) {
    if (!_meta) return;
    auto it = _meta->valores.find(chave);
    if (it != _meta->valores.end()) _meta->valores.erase(it);
}

bool No::visivel_na_arvore() const {
    for (const No* n = this; n; n = n->_pai)
        if (!n->_visivel) return false;
    return true;
}

void No::definir_visivel(bool visivel) {
    if (visivel == _visivel) return;
    const bool pais_visiveis = !_pai || _pai->visivel_na_arvore();
    _visivel = visivel;
    // The walk starts at the parent, so this node's own listener is not told. Listeners above hear
    // the change even when a hidden ancestor means nothing looks different.
    if (_pai) _pai->_avisar_ouvintes([this](OuvinteSubarvore& o) { o.visibilidade_mudou(*this); });
    // Os descendentes só mudam de visibilidade efetiva se os ancestrais deixam ver.
    if (!pais_visiveis) {
        visibilidade_mudou.emitir();
        return;
    }
    _propagar_visibilidade();
}

void No::_propagar_visibilidade() {
    // Um ouvinte pode destruir este nó (tirá-lo do pai e descartá-lo): depois disso nada dele é lido.
    const Fraco<No> vivo(this);
    visibilidade_mudou.emitir();
    for (size_t i = 0; vivo.obter() && i < _filhos.size(); ++i) {
        No* f = _filhos[i].get();
        // A child hidden by its own flag was not visible before and is not now, so its whole
        // branch is skipped.
        if (!f->_visivel) continue;
        // The call may remove the child. Stepping back from index 0 wraps the unsigned counter,
        // and the loop's increment brings it back to 0.
        f->_propagar_visibilidade();
        // O filho saiu (ou se destruiu): o próximo ocupa a mesma posição.
        if (vivo.obter() && (i >= _filhos.size() || _filhos[i].get() != f)) --i;
    }
}

void No::liberar_depois() {
    if (_liberacao_pedida) return;
    _liberacao_pedida = true;
    // Fora da árvore o pedido fica guardado e vale quando o nó entrar numa árvore.
    if (_arvore) _arvore->_liberar_pedido(this);
}

Interpolacao* No::criar_interpolacao() {
    // The constructor is private and No is a friend, so make_unique could not reach it.
    auto* i = new Interpolacao(_arvore, this);
    _interpolacoes.emplace_back(i);
    if (_arvore) _arvore->_registrar_interpolacao(i);
    return i;
}

void No::_remover_interpolacao(Interpolacao* i) {
    auto it = std::find_if(_interpolacoes.begin(), _interpolacoes.end(),
                           [&](const auto& p) { return p.get() == i; });
    // Erasing the entry destroys the interpolation, so the pointer passed in is dead afterwards.
    if (it != _interpolacoes.end()) _interpolacoes.erase(it);
}

void No::_desconectar_donas() {
    // The list is moved out first, so a connection added while others are being undone cannot
    // disturb the loop.
    auto v = std::move(_conexoes_donas);
    _conexoes_donas.clear();
    for (auto& c : v) c.desconectar();
}

void No::_preparar_morte() {
    // Runs over the whole subtree before any destructor, so code triggered by one node's
    // destruction cannot reach another through a weak handle.
    invalidar_fracos();
    _tarefas.cancelar_todas();
    _desconectar_donas();
    for (size_t i = 0; i < _filhos.size(); ++i) _filhos[i]->_preparar_morte();
}

void No::_parar_retomadas() {
    _tarefas.parar_retomadas();
    for (size_t i = 0; i < _filhos.size(); ++i) _filhos[i]->_parar_retomadas();
}

void No::_destruir(std::unique_ptr<No> no) {
    if (!no) return;
    // Dropped first because it would go on pointing to children destroyed in the loop.
    no->_indice_nomes.reset();
    while (!no->_filhos.empty()) {
        std::unique_ptr<No> f = std::move(no->_filhos.back());
        no->_filhos.pop_back();
        // Recursion finishes each branch while its parent is still a complete object. For A with
        // children B and D, and C under B, the order is D, C, B, A, and each ~No finds its own
        // list already empty.
        _destruir(std::move(f));
    }
    no.reset();
}

}  // namespace motor
