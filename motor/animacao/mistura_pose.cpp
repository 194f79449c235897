// MisturaPose: vínculo de caminhos, soma ponderada e escrita nos alvos.
#include "motor/animacao/mistura_pose.hpp"

#include <algorithm>

namespace motor {

void MisturaPose::definir_raiz(No* raiz) {
    if (_raiz.obter() == raiz) return;
    _raiz = raiz;
    esquecer();
}

// These go together: the path map, the bindings and the touched list all hold indices into _alvos.
void MisturaPose::esquecer() {
    _alvos.clear();
    _por_caminho.clear();
    _vinculos.clear();
    _tocados.clear();
}

int MisturaPose::_alvo(const std::string& caminho) {
    if (auto it = _por_caminho.find(caminho); it != _por_caminho.end()) return it->second;
    int r = -1;
    No* raiz = _raiz.obter();
    std::string_view no, osso;
    separar_caminho_trilha(caminho, no, osso);
    // An empty node part in the path means the root itself.
    No* n = raiz ? (no.empty() ? raiz : raiz->obter_no(no)) : nullptr;
    if (auto* n3 = dynamic_cast<No3D*>(n)) {
        Alvo a;
        a.no = n3;
        if (!osso.empty()) {
            auto* e = dynamic_cast<Esqueleto*>(n3);
            a.osso = e ? e->encontrar_osso(osso) : -1;
            if (a.osso >= 0) {
                a.repouso = e->osso(a.osso).repouso;
                r = int(_alvos.size());
                _alvos.push_back(a);
            }
        } else {
            a.repouso = PoseOsso::de_transformacao(n3->transformacao());
            r = int(_alvos.size());
            _alvos.push_back(a);
        }
    }
    // Failures are stored too, as -1, so a missing path is not searched again until esquecer().
    _por_caminho.emplace(caminho, r);
    return r;
}

const MisturaPose::Vinculo& MisturaPose::_vinculo(const std::shared_ptr<Clipe>& clipe) {
    // The key is a raw address, so the weak_ptr confirms that it is still the same clip. Of the
    // tracks only the count is compared; paths changed at an equal count need esquecer().
    Vinculo& v = _vinculos[clipe.get()];
    // Um endereço reaproveitado por outro clipe, ou trilhas mudadas, refazem o vínculo.
    if (v.clipe.lock() != clipe || v.trilhas != clipe->trilhas.size()) {
        v.clipe = clipe;
        v.trilhas = clipe->trilhas.size();
        v.alvos.clear();
        for (const auto& t : clipe->trilhas) v.alvos.push_back(_alvo(t.caminho));
    }
    return v;
}

void MisturaPose::comecar() {
    // Resets just the targets used in the last frame. rot can stay, because somar overwrites it
    // while peso_rot is 0.
    for (int i : _tocados) {
        Alvo& a = _alvos[size_t(i)];
        a.peso_pos = a.peso_rot = a.peso_esc = 0;
        a.pos = a.esc = Vetor3(0.0f);
    }
    _tocados.clear();
}

void MisturaPose::somar(const std::shared_ptr<Clipe>& clipe, double tempo, float peso) {
    // Written as a negation so that a NaN weight is rejected as well.
    if (!clipe || !(peso > 0.0f) || !_raiz.obter()) return;
    const Vinculo& v = _vinculo(clipe);
    const float t = float(tempo);
    for (size_t k = 0; k < clipe->trilhas.size(); ++k) {
        const int i = v.alvos[k];
        if (i < 0) continue;
        const Trilha& tr = clipe->trilhas[k];
        // A track without keys adds no weight, so it doesn't cause its component to be written.
        if (tr.contar_chaves() == 0) continue;
        Alvo& a = _alvos[size_t(i)];
        // Must run before the weights change: all three at zero means first touch, which keeps
        // each index in _tocados once.
        if (a.peso_pos == 0 && a.peso_rot == 0 && a.peso_esc == 0) _tocados.push_back(i);
        switch (tr.tipo) {
            case TipoTrilha::POSICAO:
                a.pos += tr.amostrar_vetor(t) * peso;
                a.peso_pos += peso;
                break;
            case TipoTrilha::ESCALA:
                a.esc += tr.amostrar_vetor(t) * peso;
                a.peso_esc += peso;
                break;
            case TipoTrilha::ROTACAO: {
                const Quaternio q = glm::normalize(tr.amostrar_rotacao(t));
                // Running average: the new sample's share is its weight over the total so far.
                // Weights 0.25 then 0.75 give a factor of 0.75; a further 1.0 gives 0.5.
                a.rot = a.peso_rot == 0 ? q : slerp_curto(a.rot, q, peso / (a.peso_rot + peso));
                a.peso_rot += peso;
                break;
            }
        }
    }
}

// The returned list is a member refilled by each call. Weights normally remain afterwards, so call
// comecar() before summing the next frame.
const std::vector<Esqueleto*>& MisturaPose::aplicar() {
    _esqueletos.clear();
    bool mortos = false;
    for (int i : _tocados) {
        Alvo& a = _alvos[size_t(i)];
        No3D* n = a.no.obter();
        if (!n) {
            mortos = true;
            continue;
        }
        PoseOsso atual;
        // The static_cast holds because _alvo sets a bone index only after the dynamic_cast to
        // Esqueleto succeeded.
        auto* e = a.osso >= 0 ? static_cast<Esqueleto*>(n) : nullptr;
        if (e) {
            if (!e->osso_valido(a.osso)) {
                mortos = true;
                continue;
            }
            atual = e->pose(a.osso);
        } else {
            atual = PoseOsso::de_transformacao(n->transformacao());
        }
        // Samples 2 and 4 at weight 1 each give 6 / 2 = 3. A single sample 8 at weight 0.25 over a
        // rest of 4 gives 2 + 3 = 5.
        if (a.peso_pos > 0)
            atual.posicao =
                a.peso_pos >= 1 ? a.pos / a.peso_pos : a.pos + a.repouso.posicao * (1 - a.peso_pos);
        if (a.peso_rot > 0)
            atual.rotacao = a.peso_rot >= 1 ? a.rot : slerp_curto(a.repouso.rotacao, a.rot, a.peso_rot);
        if (a.peso_esc > 0)
            atual.escala = a.peso_esc >= 1 ? a.esc / a.peso_esc : a.esc + a.repouso.escala * (1 - a.peso_esc);
        if (e) {
            e->definir_pose(a.osso, atual);
            if (std::find(_esqueletos.begin(), _esqueletos.end(), e) == _esqueletos.end())
                _esqueletos.push_back(e);
        } else {
            n->definir_transformacao(atual.transformacao());
        }
    }
    // Um alvo que morreu pode ter sido trocado por outro nó com o mesmo caminho: vincula de novo.
    if (mortos) {
        // Done after the loop, which still indexes _alvos. comecar() goes first because it reaches
        // the targets through _tocados; the next somar binds the paths again.
        comecar();
        esquecer();
    }
    return _esqueletos;
}

}  // namespace motor
