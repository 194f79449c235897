// Carregador glTF, parte da cena: leitura pelo tinygltf (com as nossas chamadas de arquivo e de imagem),
// grupos de peles em esqueletos, a árvore de descrições de nós, clipes e a instância.
#include "motor/animacao/carregador_gltf.hpp"

#include "motor/animacao/anexo_osso.hpp"
#include "motor/animacao/gltf_interno.hpp"
#include "motor/animacao/pele.hpp"
#include "motor/animacao/tocador.hpp"
#include "motor/imagem/carregar.hpp"
#include "motor/render/instancia_malha.hpp"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <numeric>
#include <set>

namespace motor {

namespace {

// Plan of one scene node. Links are indices into Dados::nos, so instanciar can build several trees
// from the same plan; tipo decides which of malha, pele, grupo and osso carry meaning.
struct DescNo {
    enum class Tipo { VAZIO, MALHA, MALHA_PELE, ESQUELETO, ANEXO };
    Tipo tipo = Tipo::VAZIO;
    std::string nome;
    Transformacao local;
    std::shared_ptr<Malha> malha;
    int pele = -1;     // índice da pele (skin) do glTF
    int grupo = -1;    // esqueleto criado (ESQUELETO) ou ligado (MALHA_PELE)
    std::string osso;  // ANEXO
    std::vector<int> filhos;
    int pai = -1;
};

// One skeleton, shared by skins that have joints in common. A position in ossos is the bone index
// used by _osso_no, by Pele::ossos and by the pai of each bone.
struct GrupoEsqueleto {
    std::vector<Osso> ossos;
    int no_fixo = -1;  // nó do glTF sob o qual o esqueleto fica (-1: a raiz)
    int desc = -1;     // descrição ESQUELETO
};

// Chamadas de arquivo do tinygltf: só arquivos da pasta base, sem subir ("..") nem caminho absoluto.
struct ArquivosPermitidos {
    std::string pasta;
    size_t maximo = 0;

    bool permitido(const std::string& caminho) const {
        // With no folder, every path is refused; this is how loading from memory shuts out
        // external files.
        if (pasta.empty()) return false;
        // The slash belongs to the prefix, so for the folder 'modelos' the path 'modelos2/a.bin'
        // does not match.
        const std::string prefixo = pasta.back() == '/' ? pasta : pasta + "/";
        if (caminho.compare(0, prefixo.size(), prefixo) != 0) return false;
        const std::string resto = caminho.substr(prefixo.size());
        if (resto.empty() || resto.front() == '/') return false;
        // The test is by path component: 'a..b.bin' passes, 'x/../y.bin' does not.
        for (const auto& parte : std::filesystem::path(resto))
            if (parte == "..") return false;
        return true;
    }
};

// u is the ArquivosPermitidos registered in ler. With the error_code overload, a file system
// failure becomes false and not an exception.
bool arquivo_existe(const std::string& caminho, void* u) {
    const auto* a = static_cast<const ArquivosPermitidos*>(u);
    std::error_code ec;
    return a && a->permitido(caminho) && std::filesystem::is_regular_file(caminho, ec);
}

std::string expandir_caminho(const std::string& caminho, void*) {
    return caminho;
}

// Messages are appended because erro may already hold text from other reads. The maximo limit
// applies to each file separately, not to their sum.
bool ler_arquivo(std::vector<unsigned char>* saida, std::string* erro, const std::string& caminho, void* u) {
    const auto* a = static_cast<const ArquivosPermitidos*>(u);
    if (!a || !a->permitido(caminho)) {
        if (erro) *erro += "arquivo externo recusado: " + caminho + "\n";
        return false;
    }
    std::string e;
    auto dados = ler_arquivo_limitado(caminho, a->maximo, &e);
    if (!dados) {
        if (erro) *erro += e + "\n";
        return false;
    }
    saida->assign(dados->begin(), dados->end());
    return true;
}

bool escrever_arquivo(std::string* erro, const std::string&, const std::vector<unsigned char>&, void*) {
    if (erro) *erro += "escrita recusada\n";
    return false;
}

// '/' and ':' separate nodes and bones in track paths, so a name that held them would be split
// when looked up: 'braco/L:1' becomes 'braco_L_1'.
std::string nome_de_no(std::string nome) {
    for (char& c : nome)
        if (c == '/' || c == ':') c = '_';
    return nome;
}

// ler compares this list with extensionsRequired; an extension that the file merely uses does not
// cause a refusal.
const std::set<std::string> EXTENSOES_ACEITAS = {"KHR_materials_unlit", "KHR_materials_emissive_strength",
                                                 "KHR_mesh_quantization"};

}  // namespace

// What the model keeps once ler has finished. Nodes, groups and skins refer to each other by
// index, so the vectors can grow during conversion without breaking the links.
struct ModeloGltf::Dados {
    OpcoesGltf opcoes;
    gltf::Recursos rec;
    std::vector<std::shared_ptr<Malha>> malhas;
    std::vector<std::shared_ptr<MaterialPadrao>> materiais;
    std::vector<DescNo> nos;  // 0 é a raiz
    std::vector<GrupoEsqueleto> grupos;
    std::vector<std::shared_ptr<const Pele>> peles;  // por pele do glTF (nullptr se inválida)
    // The same skins without the null gaps, for peles(). Its positions therefore do not follow the
    // glTF skin indices, while peles and grupo_da_pele do.
    std::vector<std::shared_ptr<const Pele>> peles_validas;
    std::vector<int> grupo_da_pele;
    std::shared_ptr<BibliotecaAnimacao> biblioteca = std::make_shared<BibliotecaAnimacao>();
    std::vector<std::string> avisos;

    // Adds a description under pai, which must already exist, and returns its index. Three
    // siblings called 'Caixa' become 'Caixa', 'Caixa2' and 'Caixa3'. A parent has a smaller index
    // than its children, so climbing by pai ends at the root.
    int adicionar(int pai, DescNo d) {
        // Nomes únicos entre irmãos aqui mesmo, para que os caminhos das trilhas sejam os dos nós.
        std::string base = d.nome.empty() ? std::string("No") : d.nome;
        std::string nome = base;
        for (int k = 2;; ++k) {
            bool livre = true;
            for (int f : nos[size_t(pai)].filhos)
                if (nos[size_t(f)].nome == nome) livre = false;
            if (livre) break;
            nome = base + std::to_string(k);
        }
        d.nome = nome;
        d.pai = pai;
        // The parent is reached again by index after this push, because the push may move the
        // whole vector.
        nos.push_back(std::move(d));
        const int i = int(nos.size()) - 1;
        nos[size_t(pai)].filhos.push_back(i);
        return i;
    }

    // The climb stops before index 0, so the path is relative to the root: 'Mao' under 'Corpo'
    // gives 'Corpo/Mao', whatever the root is called.
    std::string caminho(int desc) const {
        std::string c;
        for (int k = desc; k > 0; k = nos[size_t(k)].pai)
            c = c.empty() ? nos[size_t(k)].nome : nos[size_t(k)].nome + "/" + c;
        return c;
    }
};

namespace {

using Dados = ModeloGltf::Dados;

// Fills Dados from the parsed glTF. It holds references to the model, the data and the warnings,
// which must outlive it, and its tables are indexed by glTF node, mesh or skeleton group.
class Conversor {
  public:
    Conversor(const tinygltf::Model& m, Dados& d, gltf::Avisos& av) : _m(m), _d(d), _av(av) {}

    // The order is a chain of needs: groups climb _pai, descriptions must know which nodes are
    // joints and where each skeleton hangs, and animations write paths that exist only once the
    // descriptions are done.
    void converter() {
        _pais();
        _malha_de.assign(_m.meshes.size(), nullptr);
        _malha_feita.assign(_m.meshes.size(), false);
        _grupos();
        _descricoes();
        _animacoes();
    }

  private:
    const tinygltf::Model& _m;
    Dados& _d;
    gltf::Avisos& _av;
    std::vector<int> _pai;
    std::vector<int> _grupo_no;  // grupo da junta, -1 se não é junta
    std::vector<int> _osso_no;   // osso da junta no seu grupo
    std::vector<int> _desc_no;   // descrição criada para o nó (-1: nenhuma)
    std::vector<std::shared_ptr<Malha>> _malha_de;
    std::vector<bool> _malha_feita;
    std::vector<std::vector<int>> _anexos;  // por grupo: osso -> descrição ANEXO

    bool _no_valido(int n) const { return n >= 0 && size_t(n) < _m.nodes.size(); }

    // Turns the child lists into one parent per node. When two nodes claim the same child, the
    // first in index order keeps it.
    void _pais() {
        _pai.assign(_m.nodes.size(), -1);
        for (size_t i = 0; i < _m.nodes.size(); ++i) {
            for (int c : _m.nodes[i].children) {
                if (!_no_valido(c) || size_t(c) == i || _pai[size_t(c)] != -1) {
                    _av.adicionar("filho de nó inválido ou repetido ignorado");
                    continue;
                }
                _pai[size_t(c)] = int(i);
            }
        }
        // Um ciclo nos pais quebraria as subidas: corta o elo que fecha o ciclo.
        for (size_t i = 0; i < _pai.size(); ++i) {
            size_t passos = 0;
            for (int p = _pai[i]; p >= 0; p = _pai[size_t(p)]) {
                // A climb without repetition cannot take more steps than there are nodes, so going
                // past that count proves a loop. With A under B and B under A, A loses its parent
                // and B stays below A.
                if (++passos > _pai.size()) {
                    _pai[i] = -1;
                    _av.adicionar("ciclo na hierarquia de nós desfeito");
                    break;
                }
            }
        }
    }

    std::shared_ptr<Malha> _malha(int i) {
        if (i < 0 || size_t(i) >= _m.meshes.size()) return nullptr;
        // The flag is separate from the pointer so that a mesh whose conversion gave null is not
        // converted, and warned about, a second time. Nodes with the same mesh index share one
        // Malha.
        if (!_malha_feita[size_t(i)]) {
            _malha_feita[size_t(i)] = true;
            _malha_de[size_t(i)] = gltf::converter_malha(_m, i, _d.rec, _av);
            if (_malha_de[size_t(i)]) _d.malhas.push_back(_malha_de[size_t(i)]);
        }
        return _malha_de[size_t(i)];
    }

    // Produto das locais de `de` (exclusive, -1 = topo) até `ate` (inclusive), descendo.
    Transformacao _cadeia(int de, int ate) const {
        // Built from the bottom up, with each ancestor multiplying on the left: climbing from C
        // through B to A gives A * B * C. If de is not met on the way, the climb runs to the top.
        Transformacao t;
        for (int k = ate; k >= 0 && k != de; k = _pai[size_t(k)])
            t = gltf::transformacao_no(_m.nodes[size_t(k)]) * t;
        return t;
    }

    // Joins skins into skeletons with a union-find over the nodes: the joints of a skin are
    // united, so skins that share a joint fall into the same group. Skins {1, 2, 3} and {3, 4}
    // give one skeleton of four bones, while {1, 2} and {5, 6} give two.
    void _grupos() {
        const size_t nn = _m.nodes.size();
        std::vector<int> raiz(nn);
        std::iota(raiz.begin(), raiz.end(), 0);
        // Returns the representative of the set of x and points the nodes passed on the way
        // straight at it, which shortens later searches.
        std::function<int(int)> achar = [&](int x) {
            return raiz[size_t(x)] == x ? x : raiz[size_t(x)] = achar(raiz[size_t(x)]);
        };
        std::vector<bool> pele_ok(_m.skins.size(), false);
        std::vector<bool> junta(nn, false);
        for (size_t s = 0; s < _m.skins.size(); ++s) {
            const auto& sk = _m.skins[s];
            bool ok = !sk.joints.empty();
            std::set<int> vistos;
            // insert reports false for a repeated joint, which rejects the skin just as an index
            // out of range does. The range test comes first, so later code can index by joint
            // freely.
            for (int j : sk.joints) ok = ok && _no_valido(j) && vistos.insert(j).second;
            if (!ok) {
                _av.adicionar("pele " + std::to_string(s) + " com juntas inválidas ignorada");
                continue;
            }
            pele_ok[s] = true;
            for (int j : sk.joints) {
                junta[size_t(j)] = true;
                raiz[size_t(achar(j))] = achar(sk.joints[0]);
            }
        }
        // Grupos numerados na ordem em que as peles aparecem.
        std::vector<int> grupo_da_raiz(nn, -1);
        _grupo_no.assign(nn, -1);
        _osso_no.assign(nn, -1);
        _d.peles.assign(_m.skins.size(), nullptr);
        _d.grupo_da_pele.assign(_m.skins.size(), -1);
        // This pass waits until the unions are complete; a number given earlier could belong to a
        // set that a later skin merges into another.
        for (size_t s = 0; s < _m.skins.size(); ++s) {
            if (!pele_ok[s]) continue;
            const int r = achar(_m.skins[s].joints[0]);
            if (grupo_da_raiz[size_t(r)] < 0) {
                grupo_da_raiz[size_t(r)] = int(_d.grupos.size());
                _d.grupos.emplace_back();
            }
            const int g = grupo_da_raiz[size_t(r)];
            _d.grupo_da_pele[s] = g;
            auto& grupo = _d.grupos[size_t(g)];
            for (int j : _m.skins[s].joints) {
                // A joint placed by an earlier skin keeps its bone index, so bones are ordered by
                // first appearance and a child may come before its parent.
                if (_grupo_no[size_t(j)] >= 0) continue;
                _grupo_no[size_t(j)] = g;
                _osso_no[size_t(j)] = int(grupo.ossos.size());
                Osso o;
                o.nome =
                    _m.nodes[size_t(j)].name.empty() ? "Osso" + std::to_string(j) : _m.nodes[size_t(j)].name;
                grupo.ossos.push_back(std::move(o));
            }
        }
        // Bones are assembled before the skins are read because _pele replaces inverses that
        // _montar_ossos writes.
        for (size_t g = 0; g < _d.grupos.size(); ++g) _montar_ossos(int(g));
        for (size_t s = 0; s < _m.skins.size(); ++s)
            if (pele_ok[s]) _pele(s);
    }

    // Gives a group its unique bone names, the node it hangs from, the bone parents and the rest
    // poses. It relies on _grupo_no and _osso_no being complete for the whole document.
    void _montar_ossos(int g) {
        auto& grupo = _d.grupos[size_t(g)];
        // Nomes de ossos únicos no esqueleto (o caminho "Esqueleto:osso" precisa deles).
        for (size_t i = 0; i < grupo.ossos.size(); ++i) {
            const std::string base = grupo.ossos[i].nome;
            std::string nome = base;
            for (int k = 2;; ++k) {
                bool livre = true;
                // Looking at the bones before i is enough: their names are final, and a later bone
                // with the same name is renamed on its own turn.
                for (size_t o = 0; o < i; ++o)
                    if (grupo.ossos[o].nome == nome) livre = false;
                if (livre) break;
                nome = base + std::to_string(k);
            }
            grupo.ossos[i].nome = nome;
        }
        // The reverse of _osso_no: from bone index to glTF node.
        std::vector<int> juntas(grupo.ossos.size(), -1);
        for (size_t n = 0; n < _m.nodes.size(); ++n)
            if (_grupo_no[n] == g) juntas[size_t(_osso_no[n])] = int(n);
        // Ponto de fixação: o ancestral comum dos pais das juntas-raiz, acima de qualquer junta.
        std::vector<int> raizes;
        // A root joint is one with no ancestor in the same group. The climb skips plain nodes, so
        // a joint separated from its parent joint by an ordinary node is not taken for a root.
        for (size_t b = 0; b < juntas.size(); ++b) {
            int p = _pai[size_t(juntas[b])];
            while (p >= 0 && _grupo_no[size_t(p)] != g) p = _pai[size_t(p)];
            if (p < 0) raizes.push_back(juntas[b]);
        }
        auto acima = [&](int no) {
            std::vector<int> cadeia;
            for (int p = _pai[size_t(no)]; p >= 0; p = _pai[size_t(p)]) cadeia.push_back(p);
            return cadeia;
        };
        // The list runs from the nearest ancestor to the farthest, and erase_if keeps that order,
        // so front() is the lowest ancestor shared by the root joints. Chains [Tronco, Cena] and
        // [Arma, Cena] leave Cena.
        std::vector<int> comum = raizes.empty() ? std::vector<int>{} : acima(raizes[0]);
        for (size_t k = 1; k < raizes.size(); ++k) {
            const std::vector<int> c = acima(raizes[k]);
            std::erase_if(comum, [&](int x) { return std::find(c.begin(), c.end(), x) == c.end(); });
        }
        // Joints of other groups go too: they become bones and get no description of their own
        // under which a skeleton could hang.
        std::erase_if(comum, [&](int x) { return _grupo_no[size_t(x)] >= 0; });
        grupo.no_fixo = comum.empty() ? -1 : comum.front();
        for (size_t b = 0; b < juntas.size(); ++b) {
            const int j = juntas[b];
            int p = _pai[size_t(j)];
            while (p >= 0 && _grupo_no[size_t(p)] != g) p = _pai[size_t(p)];
            grupo.ossos[b].pai = p >= 0 ? _osso_no[size_t(p)] : -1;
            // Plain nodes between two joints are not bones, so their transforms are folded into
            // the rest pose of the lower joint. A root bone is measured from the node the skeleton
            // hangs from, or from the top when there is none.
            const Transformacao rep = p >= 0 ? _cadeia(p, j) : _cadeia(grupo.no_fixo, j);
            grupo.ossos[b].repouso = PoseOsso::de_transformacao(rep);
        }
        // Inverso de ligação padrão (ossos sem pele que os liste): o do repouso global.
        for (size_t b = 0; b < juntas.size(); ++b) {
            Transformacao t;
            // Climbs the bone parents to get the rest pose in skeleton space. A root at height 1
            // with a child 0.5 above it puts the child at 1.5, and its inverse moves down by 1.5.
            for (int k = int(b); k >= 0; k = grupo.ossos[size_t(k)].pai)
                t = grupo.ossos[size_t(k)].repouso.transformacao() * t;
            grupo.ossos[b].inverso_ligacao = glm::inverse(t.matriz4());
        }
    }

    // Keeps the joints in the order of the glTF skin, because vertex joint indices refer to that
    // order, and maps each one to its bone in the shared skeleton. Two skins may thus list the
    // same bones in different orders.
    void _pele(size_t s) {
        const auto& sk = _m.skins[s];
        const int g = _d.grupo_da_pele[s];
        auto pele = std::make_shared<Pele>();
        pele->nome = sk.name;
        std::vector<float> v;
        int comp = 0;
        std::string erro;
        const bool com_inversos = sk.inverseBindMatrices >= 0;
        if (com_inversos && (!gltf::ler_acessor(_m, sk.inverseBindMatrices, v, comp, erro) || comp != 16 ||
                             v.size() < sk.joints.size() * 16)) {
            // Unreadable inverses do not reject the skin: v is emptied, and the loop below then
            // leaves the identity in each joint.
            _av.adicionar("pele " + std::to_string(s) + ": inversos de ligação ilegíveis, usando identidade");
            v.clear();
        }
        std::vector<bool> visto(_d.grupos[size_t(g)].ossos.size(), false);
        for (size_t j = 0; j < sk.joints.size(); ++j) {
            const int osso = _osso_no[size_t(sk.joints[j])];
            Matriz4 inv(1.0f);
            // glTF and glm both store matrices by columns, so the 16 floats are copied as they
            // stand; those of joint 2 start at v[32].
            if (!v.empty()) std::memcpy(&inv[0][0], &v[j * 16], sizeof(float) * 16);
            pele->ossos.push_back(osso);
            pele->inversos_ligacao.push_back(inv);
            // O inverso de ligação do osso vem da primeira pele que o lista.
            if (!_ja_ligado.count({g, osso})) {
                _ja_ligado.insert({g, osso});
                _d.grupos[size_t(g)].ossos[size_t(osso)].inverso_ligacao = inv;
            }
        }
        _d.peles[s] = pele;
        _d.peles_validas.push_back(pele);
    }
    // Pairs of group and bone whose inverse has already come from a skin. A later skin with a
    // different inverse keeps it in its own Pele.
    std::set<std::pair<int, int>> _ja_ligado;

    // Has to run before the joints of the group are visited: _visitar drops joints while desc is
    // -1, and _anexo uses the table sized here.
    void _criar_esqueleto(int g, int desc_pai) {
        DescNo d;
        d.tipo = DescNo::Tipo::ESQUELETO;
        d.nome = "Esqueleto";
        d.grupo = g;
        _d.grupos[size_t(g)].desc = _d.adicionar(desc_pai, std::move(d));
        _anexos.resize(_d.grupos.size());
        _anexos[size_t(g)].assign(_d.grupos[size_t(g)].ossos.size(), -1);
    }

    // Makes the attachment on first request and reuses it, so the non-joint children of a bone
    // share one. The node name is cleaned but d.osso keeps the exact bone name: bone 'mao:L' gets
    // the node 'Anexo_mao_L', bound to 'mao:L'.
    int _anexo(int g, int osso) {
        // The reference stays valid through adicionar, which grows nos and not _anexos.
        int& a = _anexos[size_t(g)][size_t(osso)];
        if (a < 0) {
            DescNo d;
            d.tipo = DescNo::Tipo::ANEXO;
            d.nome = nome_de_no("Anexo_" + _d.grupos[size_t(g)].ossos[size_t(osso)].nome);
            d.osso = _d.grupos[size_t(g)].ossos[size_t(osso)].nome;
            a = _d.adicionar(_d.grupos[size_t(g)].desc, std::move(d));
        }
        return a;
    }

    // Walks the scene depth first and hangs what it creates under desc_pai. visitado is needed
    // because the child lists still contain the links that _pais rejected, and the depth limit
    // bounds the recursion.
    void _visitar(int n, int desc_pai, int profundidade, std::vector<bool>& visitado) {
        if (!_no_valido(n) || visitado[size_t(n)] || profundidade > 512) return;
        visitado[size_t(n)] = true;
        const auto& no = _m.nodes[size_t(n)];
        const int g = _grupo_no[size_t(n)];
        if (g >= 0) {
            // Junta: vira osso; os filhos que não são juntas penduram num anexo do osso.
            if (_d.grupos[size_t(g)].desc < 0) return;  // esqueleto fora da cena
            for (int c : no.children) {
                if (!_no_valido(c)) continue;
                // A joint creates no node, so a child joint receives the same desc_pai. Another
                // kind of child, such as a sword under a hand, goes to the attachment of that bone
                // and follows it.
                if (_grupo_no[size_t(c)] >= 0)
                    _visitar(c, desc_pai, profundidade + 1, visitado);
                else
                    _visitar(c, _anexo(g, _osso_no[size_t(n)]), profundidade + 1, visitado);
            }
            return;
        }
        DescNo d;
        d.nome = nome_de_no(no.name.empty() ? "No" + std::to_string(n) : no.name);
        d.local = gltf::transformacao_no(no);
        if (no.mesh >= 0) {
            d.malha = _malha(no.mesh);
            // If the mesh could not be converted the node stays as VAZIO, so its children and the
            // tracks that target it still have a place.
            if (d.malha) {
                d.tipo = DescNo::Tipo::MALHA;
                // An invalid skin has a null entry in peles, and the node then remains an ordinary
                // mesh.
                if (no.skin >= 0 && size_t(no.skin) < _d.peles.size() && _d.peles[size_t(no.skin)]) {
                    d.tipo = DescNo::Tipo::MALHA_PELE;
                    d.pele = no.skin;
                    d.grupo = _d.grupo_da_pele[size_t(no.skin)];
                }
            }
        }
        const int desc = _d.adicionar(desc_pai, std::move(d));
        _desc_no[size_t(n)] = desc;
        // The skeleton is created before the loop over the children, because the joints of the
        // group are reached below this node and need it to exist.
        for (size_t gi = 0; gi < _d.grupos.size(); ++gi)
            if (_d.grupos[gi].no_fixo == n) _criar_esqueleto(int(gi), desc);
        for (int c : no.children) _visitar(c, desc, profundidade + 1, visitado);
    }

    void _descricoes() {
        DescNo raiz;
        raiz.nome = _d.opcoes.nome_raiz;
        // The root goes in directly and not through adicionar, which needs an existing parent. It
        // must be index 0, where caminho stops.
        _d.nos.push_back(std::move(raiz));
        _desc_no.assign(_m.nodes.size(), -1);
        // Groups without a common ancestor hang from the root, and are created before the visit
        // for the same reason as in _visitar.
        for (size_t g = 0; g < _d.grupos.size(); ++g)
            if (_d.grupos[g].no_fixo < 0) _criar_esqueleto(int(g), 0);
        std::vector<int> raizes;
        // Takes the default scene if its index is valid, otherwise the first one. In a file with
        // no scenes, the nodes without a parent serve as roots.
        const int cena = _m.defaultScene >= 0 && size_t(_m.defaultScene) < _m.scenes.size()
                             ? _m.defaultScene
                             : (_m.scenes.empty() ? -1 : 0);
        if (cena >= 0) {
            raizes = _m.scenes[size_t(cena)].nodes;
        } else {
            for (size_t n = 0; n < _m.nodes.size(); ++n)
                if (_pai[n] < 0) raizes.push_back(int(n));
        }
        std::vector<bool> visitado(_m.nodes.size(), false);
        for (int r : raizes) {
            // Uma junta-raiz na cena: o esqueleto já está na raiz.
            _visitar(r, 0, 0, visitado);
        }
    }

    // Gives the path of a glTF node in the tree that will be built: 'Corpo/Esqueleto:mao' for a
    // joint, 'Corpo/Porta' for another node. An empty result means that the node got no
    // description or skeleton, and _animacoes then skips the channel.
    std::string _caminho_alvo(int n) const {
        const int g = _grupo_no[size_t(n)];
        if (g >= 0) {
            const int e = _d.grupos[size_t(g)].desc;
            if (e < 0) return {};
            return _d.caminho(e) + ":" + _d.grupos[size_t(g)].ossos[size_t(_osso_no[size_t(n)])].nome;
        }
        return _desc_no[size_t(n)] >= 0 ? _d.caminho(_desc_no[size_t(n)]) : std::string();
    }

    void _animacoes() {
        for (size_t ai = 0; ai < _m.animations.size(); ++ai) {
            const auto& an = _m.animations[ai];
            auto clipe = std::make_shared<Clipe>();
            // The library refuses '/' and repeated names, so both are settled before adding: two
            // animations called 'Andar' become 'Andar' and 'Andar2'.
            std::string base = an.name.empty() ? "Animacao" + std::to_string(ai) : an.name;
            for (char& c : base)
                if (c == '/') c = '_';
            clipe->nome = base;
            for (int k = 2; _d.biblioteca->tem(clipe->nome); ++k) clipe->nome = base + std::to_string(k);
            for (const auto& ch : an.channels) {
                TipoTrilha tipo;
                if (ch.target_path == "translation")
                    tipo = TipoTrilha::POSICAO;
                else if (ch.target_path == "rotation")
                    tipo = TipoTrilha::ROTACAO;
                else if (ch.target_path == "scale")
                    tipo = TipoTrilha::ESCALA;
                else {
                    _av.adicionar("canal de animação '" + ch.target_path + "' ignorado");
                    continue;
                }
                if (!_no_valido(ch.target_node) || ch.sampler < 0 || size_t(ch.sampler) >= an.samplers.size())
                    continue;
                const std::string caminho = _caminho_alvo(ch.target_node);
                // One track per path and property: a second channel for the same pair is ignored
                // and the first stays.
                if (caminho.empty() || clipe->encontrar_trilha(caminho, tipo) >= 0) continue;
                const auto& am = an.samplers[size_t(ch.sampler)];
                InterpolacaoTrilha interp = InterpolacaoTrilha::LINEAR;
                if (am.interpolation == "STEP")
                    interp = InterpolacaoTrilha::DEGRAU;
                else if (am.interpolation == "CUBICSPLINE")
                    interp = InterpolacaoTrilha::CUBICA;
                std::vector<float> tempos, valores;
                int ct = 0, cv = 0;
                std::string erro;
                // Rotations are quaternions with four components; position and scale have three. A
                // mismatch drops the channel and leaves the rest of the clip.
                const int esperado = tipo == TipoTrilha::ROTACAO ? 4 : 3;
                if (!gltf::ler_acessor(_m, am.input, tempos, ct, erro) || ct != 1 ||
                    !gltf::ler_acessor(_m, am.output, valores, cv, erro) || cv != esperado) {
                    _av.adicionar("canal de " + clipe->nome + " ilegível ignorado");
                    continue;
                }
                Trilha t;
                t.caminho = caminho;
                t.tipo = tipo;
                t.interpolacao = interp;
                t.tempos = std::move(tempos);
                // Values keep the file order, with w = 0 when there are three components. In
                // CUBICSPLINE, glTF gives three entries per key (incoming tangent, value, outgoing
                // tangent), the same layout that recortar_clipe writes.
                for (size_t i = 0; i + size_t(cv) <= valores.size(); i += size_t(cv))
                    t.valores.emplace_back(valores[i], valores[i + 1], valores[i + 2],
                                           cv == 4 ? valores[i + 3] : 0.0f);
                if (!t.valida()) {
                    _av.adicionar("canal de " + clipe->nome + " com chaves inválidas ignorado");
                    continue;
                }
                // The clip lasts until the latest key among the accepted tracks: tracks ending at
                // 1.0 and 1.5 s give 1.5.
                clipe->duracao = std::max(clipe->duracao, double(t.tempos.back()));
                clipe->trilhas.push_back(std::move(t));
            }
            _d.biblioteca->adicionar(clipe->nome, clipe);
        }
    }
};

std::shared_ptr<ModeloGltf> falhar(std::string* erro, std::string texto) {
    if (erro) *erro = std::move(texto);
    return nullptr;
}

}  // namespace

ModeloGltf::ModeloGltf(std::unique_ptr<Dados> d) : _d(std::move(d)) {}
ModeloGltf::~ModeloGltf() = default;

const std::vector<std::shared_ptr<Malha>>& ModeloGltf::malhas() const {
    return _d->malhas;
}
const std::vector<std::shared_ptr<MaterialPadrao>>& ModeloGltf::materiais() const {
    return _d->materiais;
}
std::shared_ptr<BibliotecaAnimacao> ModeloGltf::biblioteca() const {
    return _d->biblioteca;
}
const std::vector<std::shared_ptr<const Pele>>& ModeloGltf::peles() const {
    return _d->peles_validas;
}
const std::vector<std::string>& ModeloGltf::avisos() const {
    return _d->avisos;
}

namespace {

// Common path for files and memory: parse, check the required extensions, convert, then pass the
// finished Dados to criar. Failures return null before criar is called. pasta is the folder
// external files may come from.
std::shared_ptr<ModeloGltf> ler(std::span<const uint8_t> bytes, const std::string& pasta, std::string* erro,
                                OpcoesGltf opcoes,
                                std::function<std::shared_ptr<ModeloGltf>(std::unique_ptr<Dados>)> criar) {
    // The second limit is the largest size that fits the 32-bit length given to tinygltf.
    if (bytes.size() > opcoes.bytes_maximos || bytes.size() > 0xFFFFFFFFu)
        return falhar(erro, "arquivo glTF grande demais");
    if (bytes.empty()) return falhar(erro, "arquivo glTF vazio");
    tinygltf::TinyGLTF leitor;
    tinygltf::Model modelo;
    gltf::Avisos avisos;
    gltf::ImagensDecodificadas imagens;
    imagens.avisos = &avisos;
    // The reader receives raw pointers to this object and to imagens, so both must live until
    // parsing ends.
    ArquivosPermitidos permitidos{pasta, opcoes.bytes_maximos};
    leitor.SetImageLoader(&gltf::carregar_imagem_gltf, &imagens);
    leitor.SetFsCallbacks({&arquivo_existe, &expandir_caminho, &ler_arquivo, &escrever_arquivo, &permitidos});
    std::string err, warn;
    bool ok = false;
    const bool binario = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    // A biblioteca é C++ de terceiros: nenhuma exceção dela sai daqui.
    try {
        if (binario)
            ok = leitor.LoadBinaryFromMemory(&modelo, &err, &warn, bytes.data(), unsigned(bytes.size()),
                                             pasta);
        else
            ok = leitor.LoadASCIIFromString(&modelo, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                            unsigned(bytes.size()), pasta);
    } catch (const std::exception& e) {
        ok = false;
        err = e.what();
    } catch (...) {
        ok = false;
        err = "exceção desconhecida";
    }
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        return falhar(erro, "glTF inválido: " + (err.empty() ? std::string("sem detalhes") : err));
    }
    // Checked before conversion, because a file that requires an extension cannot be read properly
    // without it.
    for (const auto& e : modelo.extensionsRequired)
        if (!EXTENSOES_ACEITAS.count(e)) return falhar(erro, "glTF exige a extensão não suportada " + e);
    if (!warn.empty()) {
        while (!warn.empty() && warn.back() == '\n') warn.pop_back();
        avisos.adicionar(warn);
    }
    auto d = std::make_unique<Dados>();
    // The options go in before the conversion because _descricoes takes the name of the root from
    // them.
    d->opcoes = opcoes;
    try {
        // Textures, materials and meshes build on the same d->rec, so this order matters: textures
        // first, then materials, and meshes last, inside Conversor.
        gltf::converter_texturas(modelo, imagens, d->rec, avisos);
        gltf::converter_materiais(modelo, d->rec, avisos);
        Conversor(modelo, *d, avisos).converter();
    } catch (const std::exception& e) {
        return falhar(erro, std::string("glTF não convertido: ") + e.what());
    }
    // Null entries are skipped, so positions in materiais() may differ from the glTF material
    // indices.
    for (const auto& m : d->rec.materiais[0])
        if (m) d->materiais.push_back(m);
    d->avisos = avisos.lista();
    return criar(std::move(d));
}

}  // namespace

std::shared_ptr<ModeloGltf> ModeloGltf::de_memoria(std::span<const uint8_t> bytes, std::string* erro,
                                                   const OpcoesGltf& opcoes) {
    OpcoesGltf o = opcoes;
    // The fallback comes before the cleaning, so the root does not end up without a name.
    if (o.nome_raiz.empty()) o.nome_raiz = "Modelo";
    o.nome_raiz = nome_de_no(o.nome_raiz);
    // The empty folder makes ArquivosPermitidos refuse external files, so the buffers have to come
    // inside the bytes.
    return ler(bytes, {}, erro, o, [](std::unique_ptr<Dados> d) {
        return std::shared_ptr<ModeloGltf>(new ModeloGltf(std::move(d)));
    });
}

std::shared_ptr<ModeloGltf> ModeloGltf::carregar(const std::string& caminho, std::string* erro,
                                                 const OpcoesGltf& opcoes) {
    std::string e;
    auto dados = ler_arquivo_limitado(caminho, opcoes.bytes_maximos, &e);
    if (!dados) return falhar(erro, e.empty() ? "não foi possível ler " + caminho : e);
    OpcoesGltf o = opcoes;
    const std::filesystem::path p(caminho);
    // 'modelos/heroi.glb' gives the root 'heroi' and the folder 'modelos'.
    if (o.nome_raiz.empty()) o.nome_raiz = p.stem().string().empty() ? "Modelo" : p.stem().string();
    o.nome_raiz = nome_de_no(o.nome_raiz);
    std::string pasta = p.parent_path().string();
    // A bare file name has no parent path. The current folder takes its place, since an empty
    // pasta would refuse the files that accompany the .gltf.
    if (pasta.empty()) pasta = ".";
    return ler(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(dados->data()), dados->size()),
               pasta, erro, o, [](std::unique_ptr<Dados> d) {
                   return std::shared_ptr<ModeloGltf>(new ModeloGltf(std::move(d)));
               });
}

// Builds a new tree from the descriptions on each call and leaves Dados unchanged. Meshes, skins
// and the library are handed over as shared pointers, not rebuilt. References between nodes are
// tied after the recursion, when both ends exist.
std::unique_ptr<No3D> ModeloGltf::instanciar() const {
    const Dados& d = *_d;
    std::vector<Esqueleto*> esqueletos(d.grupos.size(), nullptr);
    std::vector<std::pair<InstanciaMalhaPele*, int>> com_pele;
    std::function<std::unique_ptr<No3D>(int)> criar = [&](int i) -> std::unique_ptr<No3D> {
        const DescNo& n = d.nos[size_t(i)];
        std::unique_ptr<No3D> no;
        switch (n.tipo) {
            case DescNo::Tipo::VAZIO:
                no = std::make_unique<No3D>(n.nome);
                break;
            case DescNo::Tipo::MALHA:
                no = std::make_unique<InstanciaMalha>(n.nome, n.malha);
                break;
            case DescNo::Tipo::MALHA_PELE: {
                auto p = std::make_unique<InstanciaMalhaPele>(n.nome);
                p->definir_malha(n.malha);
                p->definir_pele(d.peles[size_t(n.pele)]);
                // The skeleton may come later in the tree than the mesh, so the pair is noted and
                // linked at the end. The raw pointer stays valid because the node is owned by the
                // tree being built.
                com_pele.emplace_back(p.get(), n.grupo);
                no = std::move(p);
                break;
            }
            case DescNo::Tipo::ESQUELETO: {
                auto e = std::make_unique<Esqueleto>(n.nome);
                const auto& ossos = d.grupos[size_t(n.grupo)].ossos;
                // Bones enter without a parent first, since a child can precede its parent: with
                // the child at 0 and the parent at 1, bone 1 would not exist yet when bone 0 is
                // added.
                for (const auto& o : ossos) e->adicionar_osso(o.nome, -1, o.repouso);
                for (size_t b = 0; b < ossos.size(); ++b) {
                    e->definir_pai_osso(int(b), ossos[b].pai);
                    e->definir_inverso_ligacao(int(b), ossos[b].inverso_ligacao);
                }
                esqueletos[size_t(n.grupo)] = e.get();
                no = std::move(e);
                break;
            }
            case DescNo::Tipo::ANEXO:
                no = std::make_unique<AnexoOsso>(n.nome, n.osso);
                break;
        }
        no->definir_transformacao(n.local);
        for (int f : n.filhos) no->adicionar_filho(criar(f));
        return no;
    };
    std::unique_ptr<No3D> raiz = criar(0);
    for (auto& [p, g] : com_pele)
        if (g >= 0) p->definir_esqueleto(esqueletos[size_t(g)]);
    // Anexos criados antes de o esqueleto ter pais: já seguem a pose de repouso.
    for (Esqueleto* e : esqueletos)
        if (e) e->atualizar_pose();
    // No player is created for a model without clips. The library goes in under the empty prefix,
    // and its track paths are relative to the root that receives the player.
    if (d.opcoes.criar_tocador && !d.biblioteca->vazia()) {
        auto* t = raiz->criar_filho<TocadorAnimacao>("TocadorAnimacao");
        t->adicionar_biblioteca("", d.biblioteca);
    }
    return raiz;
}

// The model is temporary here; the caller owns the returned tree, or gets null with the reason in
// erro.
std::unique_ptr<No3D> carregar_glb(const std::string& caminho, std::string* erro, const OpcoesGltf& opcoes) {
    auto m = ModeloGltf::carregar(caminho, erro, opcoes);
    return m ? m->instanciar() : nullptr;
}

std::unique_ptr<No3D> carregar_glb(std::span<const uint8_t> bytes, std::string* erro,
                                   const OpcoesGltf& opcoes) {
    auto m = ModeloGltf::de_memoria(bytes, erro, opcoes);
    return m ? m->instanciar() : nullptr;
}

// A file that loads but has no animations also counts as a failure, with its own message. The
// clips outlive the temporary model because the returned pointers share their ownership.
std::optional<std::vector<std::shared_ptr<Clipe>>> carregar_clipes_glb(const std::string& caminho,
                                                                       std::string* erro) {
    auto m = ModeloGltf::carregar(caminho, erro);
    if (!m) return std::nullopt;
    std::vector<std::shared_ptr<Clipe>> r;
    for (const auto& n : m->biblioteca()->nomes()) r.push_back(m->biblioteca()->obter(n));
    if (r.empty()) {
        if (erro) *erro = "arquivo sem animações: " + caminho;
        return std::nullopt;
    }
    return r;
}

}  // namespace motor
