// Esqueleto: ossos, poses animada/final/global, atualização com modificadores e anexos, matrizes de pele.
#include "motor/animacao/esqueleto.hpp"

#include "motor/animacao/anexo_osso.hpp"
#include "motor/animacao/modificador_osso.hpp"
#include "motor/nucleo/arvore.hpp"

#include <glm/gtc/quaternion.hpp>

namespace motor {

// Stores each bone's rest, animated and final pose in arrays that share one index, and derives the
// global poses from the final ones on demand. The pose setters write the animated and final poses
// together and raise dirty flags; pose_global rebuilds the globals only when a flag or a size
// mismatch calls for it. atualizar_pose copies animated over final, lets the active modifier
// children change the finals in child order, places the attachments and then emits the signal.
// Inside a tree, _processar queues that update for the end of the frame.
Transformacao transformacao_trs(const Vetor3& posicao, const Quaternio& rotacao, const Vetor3& escala) {
    Matriz3 b = glm::mat3_cast(rotacao);
    // glm indexes matrices by column, so scaling the columns gives rotation times scale: the scale
    // acts along the bone's own axes, before the turn.
    b[0] *= escala.x;
    b[1] *= escala.y;
    b[2] *= escala.z;
    return Transformacao(b, posicao);
}

PoseOsso PoseOsso::de_transformacao(const Transformacao& t) {
    PoseOsso p;
    p.posicao = t.origem;
    p.rotacao = t.rotacao();
    p.escala = t.escala();
    return p;
}

int Esqueleto::adicionar_osso(std::string nome, int pai, const PoseOsso& repouso) {
    if (nome.empty() || encontrar_osso(nome) >= 0) return -1;
    if (pai < -1 || pai >= int(_ossos.size())) return -1;
    Osso o;
    o.nome = std::move(nome);
    o.pai = pai;
    o.repouso = repouso;
    _ossos.push_back(std::move(o));
    _animada.push_back(repouso);
    _final.push_back(repouso);
    _ordem_suja = true;
    _sujar();
    const int i = int(_ossos.size()) - 1;
    // Runs after the push because repouso_global walks _ossos. Later changes of rest or parent do
    // not refresh this inverse.
    _ossos.back().inverso_ligacao = glm::inverse(repouso_global(i).matriz4());
    return i;
}

bool Esqueleto::definir_pai_osso(int osso, int pai) {
    if (!osso_valido(osso) || (pai != -1 && !osso_valido(pai))) return false;
    // Climbs from the proposed parent to the root; meeting the bone itself means a cycle. With 2
    // under 1 under 0, giving 0 the parent 2 visits 2, 1, 0 and is refused.
    for (int p = pai; p >= 0; p = _ossos[size_t(p)].pai)
        if (p == osso) return false;
    _ossos[size_t(osso)].pai = pai;
    _ordem_suja = true;
    _sujar();
    return true;
}

std::vector<int> Esqueleto::filhos_osso(int i) const {
    std::vector<int> r;
    for (size_t k = 0; k < _ossos.size(); ++k)
        if (_ossos[k].pai == i) r.push_back(int(k));
    return r;
}

int Esqueleto::encontrar_osso(std::string_view nome, BuscaOsso busca) const {
    if (nome.empty()) return -1;
    auto termina = [](std::string_view s, std::string_view fim) {
        return s.size() >= fim.size() && s.substr(s.size() - fim.size()) == fim;
    };
    if (busca == BuscaOsso::EXATA || busca == BuscaOsso::EXATA_DEPOIS_SUFIXO) {
        for (size_t i = 0; i < _ossos.size(); ++i)
            if (_ossos[i].nome == nome) return int(i);
        if (busca == BuscaOsso::EXATA) return -1;
    }
    for (size_t i = 0; i < _ossos.size(); ++i) {
        const std::string_view s = _ossos[i].nome;
        if (busca == BuscaOsso::SUFIXO_SEPARADO) {
            if (s == nome) return int(i);
            if (s.size() > nome.size() && termina(s, nome)) {
                // The character just before the suffix must be a separator: for "rig:Head" and
                // "Head" it is index 8 - 4 - 1 = 3, the ':'.
                const char c = s[s.size() - nome.size() - 1];
                if (c == '_' || c == ':') return int(i);
            }
        } else if (termina(s, nome)) {
            return int(i);
        }
    }
    return -1;
}

void Esqueleto::definir_repouso_osso(int i, const PoseOsso& repouso) {
    // Touches neither the current poses nor inverso_ligacao; redefinir_poses brings the new rest
    // into the poses.
    _ossos.at(size_t(i)).repouso = repouso;
}

void Esqueleto::definir_inverso_ligacao(int i, const Matriz4& m) {
    _ossos.at(size_t(i)).inverso_ligacao = m;
}

Transformacao Esqueleto::repouso_global(int i) const {
    Transformacao t;
    for (int k = i; osso_valido(k); k = _ossos[size_t(k)].pai)
        t = _ossos[size_t(k)].repouso.transformacao() * t;
    return t;
}

void Esqueleto::definir_pose(int i, const PoseOsso& p) {
    // at() throws on a bad index before anything is written. The final pose is written too, so
    // pose_global reflects the change without waiting for an update.
    _animada.at(size_t(i)) = p;
    _final[size_t(i)] = p;
    _sujar();
}

void Esqueleto::definir_posicao_pose(int i, const Vetor3& v) {
    _animada.at(size_t(i)).posicao = v;
    _final[size_t(i)].posicao = v;
    _sujar();
}

void Esqueleto::definir_rotacao_pose(int i, const Quaternio& q) {
    _animada.at(size_t(i)).rotacao = q;
    _final[size_t(i)].rotacao = q;
    _sujar();
}

void Esqueleto::definir_escala_pose(int i, const Vetor3& v) {
    _animada.at(size_t(i)).escala = v;
    _final[size_t(i)].escala = v;
    _sujar();
}

void Esqueleto::redefinir_poses() {
    for (size_t i = 0; i < _ossos.size(); ++i) _animada[i] = _final[i] = _ossos[i].repouso;
    _sujar();
}

void Esqueleto::definir_pose_final(int i, const PoseOsso& p) {
    _final.at(size_t(i)) = p;
    // Leaves _animada_mudou alone, since this is a result and not an input. Marking the globals
    // lets the next modifier read what the previous one did.
    _globais_sujas = true;
}

void Esqueleto::_recalcular_globais() const {
    const size_t n = _ossos.size();
    if (_ordem_suja) {
        // Ordem com pais antes dos filhos, qualquer que seja a ordem dos índices.
        _ordem.clear();
        std::vector<char> feito(n, 0);
        // Each pass adds the bones whose parent is already placed. Parents {1, 2, -1} need three
        // passes and give the order 2, 1, 0.
        while (_ordem.size() < n) {
            const size_t antes = _ordem.size();
            for (size_t i = 0; i < n; ++i) {
                if (feito[i]) continue;
                const int p = _ossos[i].pai;
                if (p < 0 || feito[size_t(p)]) {
                    feito[i] = 1;
                    _ordem.push_back(int(i));
                }
            }
            if (_ordem.size() == antes) break;  // ciclos são recusados em definir_pai_osso
        }
        _ordem_suja = false;
    }
    _globais.assign(n, Transformacao());
    for (int i : _ordem) {
        const Transformacao local = _final[size_t(i)].transformacao();
        const int p = _ossos[size_t(i)].pai;
        _globais[size_t(i)] = p >= 0 ? _globais[size_t(p)] * local : local;
    }
    _globais_sujas = false;
}

const Transformacao& Esqueleto::pose_global(int i) const {
    if (_globais_sujas || _globais.size() != _ossos.size()) _recalcular_globais();
    // The reference points into _globais, which the next recalculation rewrites, so copy it to
    // keep a value across pose changes.
    return _globais.at(size_t(i));
}

void Esqueleto::atualizar_pose(double delta) {
    // A modifier or attachment that asks for an update while one is running gets no nested run.
    if (_atualizando) return;
    double d = delta;
    if (Arvore* a = arvore()) {
        // On a tree not seen before, the reference starts at its present time, so the first
        // difference is zero and not the tree's whole age.
        if (_arvore_ref != a) _tempo_ref = a->tempo();
        _arvore_ref = a;
        d += a->tempo() - _tempo_ref;
        _tempo_ref = a->tempo();
    }
    _ultimo_delta = d;
    bool com_modificadores = false;
    for (size_t k = 0; k < contar_filhos() && !com_modificadores; ++k)
        if (auto* m = dynamic_cast<ModificadorOsso*>(filho(k)); m && m->ativo()) com_modificadores = true;
    _atualizando = true;
    // Nada animado mudou e não há modificador (agora nem antes): as finais e globais já valem.
    if (_animada_mudou || com_modificadores || _tinha_modificadores) {
        // Restarting from the animated pose keeps modifiers from piling onto their own earlier
        // output. The update after the last one is switched off also passes here, which wipes its
        // effect.
        _final = _animada;
        _globais_sujas = true;
        // Modificadores e anexos são filhos diretos; a lista pode mudar num ouvinte, por isso o índice.
        for (size_t k = 0; k < contar_filhos(); ++k)
            if (auto* m = dynamic_cast<ModificadorOsso*>(filho(k)); m && m->ativo()) m->_modificar(*this, d);
        _animada_mudou = false;
        _tinha_modificadores = com_modificadores;
    }
    // Anexos sempre (um anexo novo pode ter chegado sem estar na árvore).
    for (size_t k = 0; k < contar_filhos(); ++k)
        if (auto* a = dynamic_cast<AnexoOsso*>(filho(k))) a->acompanhar();
    _atualizando = false;
    pose_atualizada.emitir();
}

std::vector<Matriz4> Esqueleto::matrizes_pele(const Pele& pele) const {
    // Joints with an invalid bone keep the identity, so the result still has one matrix per joint.
    std::vector<Matriz4> r(pele.ossos.size(), Matriz4(1.0f));
    for (size_t j = 0; j < pele.ossos.size(); ++j) {
        const int o = pele.ossos[j];
        if (!osso_valido(o)) continue;
        const Matriz4 inv = j < pele.inversos_ligacao.size() ? pele.inversos_ligacao[j] : Matriz4(1.0f);
        r[j] = pose_global(o).matriz4() * inv;
    }
    return r;
}

void Esqueleto::_processar(double) {
    // The frame delta is dropped because atualizar_pose measures the tree's clock itself.
    _agendar_atualizacao();
}

void Esqueleto::_entrar_arvore() {
    _arvore_ref = arvore();
    _tempo_ref = arvore()->tempo();
}

void Esqueleto::_agendar_atualizacao() {
    // The flag folds several requests into one queued call, and is lowered just before the update
    // runs so that a later request can queue again.
    if (_atualizacao_agendada || !arvore()) return;
    _atualizacao_agendada = true;
    arvore()->chamar_no_fim(this, [this] {
        _atualizacao_agendada = false;
        atualizar_pose();
    });
}

}  // namespace motor
