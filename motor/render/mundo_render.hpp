// MundoRender: o registro de um mundo para a coleta. Pendurado como ouvinte na raiz do mundo (o nó sem pai
// que o renderizador desenha, ou um Viewport), guarda numa lista plana quem desenha (geometria), quem
// ilumina, câmeras, ambientes, oclusores e viewports de dentro, com a visibilidade efetiva de cada um;
// os nós entram quando passam a estar abaixo da raiz e saem quando deixam de estar — nenhum quadro
// percorre a árvore. A geometria de caixa estável (InstanciaMalha) fica numa grade uniforme no plano
// x–z sobre as caixas do mundo, refeitas só para quem se moveu (a marca de global suja do No3D avisa),
// trocou de malha ou cuja malha mudou de versão; a geometria que muda a cada quadro (texto, partículas,
// multimalhas, pele) é testada uma a uma, como antes.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "motor/matematica/aabb.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/render/frustum.hpp"

namespace motor {

class InstanciaGeometria;
class Malha;
class Camera3D;
class Luz3D;
class Oclusor;
class AmbienteMundo;
class Viewport;

// Volume convexo de recorte: até 12 planos com o lado de dentro positivo.
struct VolumeRecorte {
    enum Lado : uint8_t { FORA, CRUZA, DENTRO };
    Plano planos[12];
    int n = 0;

    static VolumeRecorte de_frustum(const Frustum& f);
    void acrescentar(const Plano& p) {
        if (n >= 12) return;
        _nx[n] = p.normal.x, _ny[n] = p.normal.y, _nz[n] = p.normal.z, _d[n] = p.d;
        planos[n++] = p;
    }
    Lado classificar(const Aabb& caixa) const;
    // Só os planos dos bits de `mascara`; devolve nela os que a caixa cruza (indefinida se FORA). Uma caixa
    // dentro de outra só precisa dos planos que a de fora cruza.
    Lado classificar(const Aabb& caixa, uint32_t& mascara) const;
    uint32_t todos() const { return (1u << n) - 1; }

  private:
    // Os planos de quatro em quatro (as vagas sem plano nunca deixam nada fora).
    alignas(16) float _nx[12] = {}, _ny[12] = {}, _nz[12] = {};
    alignas(16) float _d[12] = {INFINITY, INFINITY, INFINITY, INFINITY, INFINITY, INFINITY,
                                INFINITY, INFINITY, INFINITY, INFINITY, INFINITY, INFINITY};
};

// Grade uniforme no plano x–z: cada id fica na célula do centro da sua caixa; a caixa da célula é a união
// das de quem está nela. Caixas maiores que uma célula vão para a grade do nível de cima; as maiores que
// as do último nível ficam numa lista à parte, testadas uma a uma.
class GradeEspacial {
  public:
    // `niveis` > 1: as caixas maiores que uma célula vão para uma grade de células 4 × maiores (e assim por
    // diante); só as maiores que as do último nível ficam na lista testada uma a uma.
    explicit GradeEspacial(float celula = 32.0f, int niveis = 2)
        : _celula(celula > 0 ? celula : 32.0f),
          _maior(niveis > 1 ? std::make_unique<GradeEspacial>(_celula * 4, niveis - 1) : nullptr) {}

    float celula() const { return _celula; }
    // Põe ou move `id` para a caixa dada.
    void colocar(uint32_t id, const Aabb& caixa);
    void tirar(uint32_t id);
    bool tem(uint32_t id) const { return id < _lugares.size() && _lugares[id].celula != SEM_CELULA; }
    size_t tamanho() const { return _tamanho; }

    // Chama f(id, caixa) para cada id cuja caixa pode cruzar o volume (as caixas de células inteiras
    // dentro do volume não são testadas uma a uma).
    template <class F>
    void consultar(const VolumeRecorte& v, F&& f) const {
        consultar(
            v, [&f](uint32_t i, const Aabb& c, bool) { f(i, c); }, [](const Aabb&) { return false; });
    }
    // O mesmo, perguntando `celula(caixa da célula)` uma vez por célula que cruza o volume; a resposta vai
    // para f(id, caixa, resposta) de cada id dela (false para os de caixa grande).
    template <class F, class C>
    void consultar(const VolumeRecorte& v, F&& f, C&& celula) const {
        if (_maior) _maior->consultar(v, f, celula);
        for (uint32_t i : _grandes) {
            const Aabb& c = _lugares[i].caixa;
            if (v.classificar(c) != VolumeRecorte::FORA) f(i, c, false);
        }
        for (const Celula& cel : _celulas) {
            if (cel.ids.empty()) continue;
            if (cel.caixa_suja) _refazer_caixa(cel);
            uint32_t planos = v.todos();
            const VolumeRecorte::Lado lado = v.classificar(cel.caixa, planos);
            if (lado == VolumeRecorte::FORA) continue;
            const bool r = celula(cel.caixa);
            for (uint32_t i : cel.ids) {
                const Aabb& c = _lugares[i].caixa;
                uint32_t p = planos;
                if (lado == VolumeRecorte::DENTRO || v.classificar(c, p) != VolumeRecorte::FORA) f(i, c, r);
            }
        }
    }

  private:
    static constexpr int32_t SEM_CELULA = -1, GRANDE = -2;
    struct Lugar {
        int32_t celula = SEM_CELULA;
        uint32_t posicao = 0;
        Aabb caixa;
    };
    struct Celula {
        std::vector<uint32_t> ids;
        mutable Aabb caixa;
        mutable bool caixa_suja = false;
    };
    void _refazer_caixa(const Celula& c) const;

    float _celula;
    std::vector<Lugar> _lugares;
    std::vector<Celula> _celulas;
    std::unordered_map<uint64_t, uint32_t> _por_chave;
    std::vector<uint32_t> _grandes;
    std::unique_ptr<GradeEspacial> _maior;  // as caixas maiores que uma célula (sem ele, `_grandes`)
    size_t _tamanho = 0;
};

class MundoRender final : public OuvinteSubarvore {
  public:
    // Uma geometria registrada. `caixa` é a do mundo (válida para as estáveis depois de `atualizar`).
    struct Geometria {
        InstanciaGeometria* no = nullptr;
        uint64_t ordem = 0;  // ordem de registro (na primeira montagem, a da árvore): desempate fixo
        Aabb caixa;
        const Malha* malha = nullptr;  // estáveis: a malha da caixa guardada e a versão dela
        uint64_t versao_malha = 0;
        bool visivel = false;  // ele e os ancestrais até a raiz (exclusive) visíveis
        bool dinamica = false;
        bool suja = false;
        uint32_t grupo = SEM_GRUPO;  // vaga do GrupoDetalhe mais perto acima dele
    };
    static constexpr uint32_t SEM_GRUPO = ~0u;
    template <class T>
    struct Entrada {
        T* no = nullptr;
        bool visivel = false;
        uint64_t ordem = 0;
    };

    // O registro de `raiz`, criado (com um percurso da árvore) na primeira vez. nullptr se `raiz` tem pai e
    // não é um Viewport: esse nó não é a raiz de um mundo.
    static MundoRender* de(No& raiz);

    // `ligado` falso: um retrato de uma vez (não se pendura nos nós nem ouve avisos), para coletar a partir
    // de um nó que não é raiz de mundo.
    explicit MundoRender(No& dono, bool ligado = true);
    ~MundoRender() override;

    No& dono() const { return _dono; }

    // Põe em dia as caixas e a grade (quem se moveu, trocou de malha ou teve a malha mudada).
    void atualizar();

    const std::vector<Geometria>& geometrias() const { return _geos; }  // vagas; no == nullptr = livre
    const std::vector<uint32_t>& dinamicas() const { return _dinamicas; }
    // Vagas dos GrupoDetalhe registrados.
    const std::vector<uint32_t>& grupos() const { return _grupos; }
    const GradeEspacial& grade() const { return _grade; }
    size_t geometrias_visiveis() const { return _visiveis; }
    size_t contar_geometrias() const { return _geos.size() - _livres.size(); }

    // Listas pequenas, na ordem da árvore.
    const std::vector<Entrada<Camera3D>>& cameras();
    const std::vector<Entrada<Luz3D>>& luzes();
    const std::vector<Entrada<Oclusor>>& oclusores();
    const std::vector<Entrada<AmbienteMundo>>& ambientes();
    const std::vector<Entrada<Viewport>>& viewports();

    // Avisos do nó (InstanciaGeometria): global ou caixa mudaram.
    void marcar(uint32_t vaga);
    void esquecer(InstanciaGeometria& no);

    // OuvinteSubarvore
    void entrou(No& no) override;
    void saindo(No& no) override;
    void visibilidade_mudou(No& no) override;
    void ordem_mudou(No& pai) override;
    bool isola() const override { return _isola; }

  private:
    void _registrar(No& n, bool visivel, uint32_t grupo);
    uint32_t _grupo_acima(const No& n) const;
    void _desregistrar(No& n);
    void _visibilidade(No& n, bool visivel);
    bool _visivel_acima(const No& n) const;  // ancestrais de n até o dono (exclusive) visíveis
    bool _abaixo_de_outro_mundo(const No& n) const;
    void _ordenar();
    template <class T>
    void _ordenar_lista(std::vector<Entrada<T>>& v);
    void _usar_malha(const Malha* m, int delta);

    No& _dono;
    bool _ligado;
    bool _isola;
    std::vector<Geometria> _geos;
    std::vector<uint32_t> _livres, _sujas, _dinamicas, _grupos;
    std::vector<uint32_t> _pos_dinamica;  // por vaga
    size_t _visiveis = 0;
    uint64_t _proxima_ordem = 0;
    GradeEspacial _grade;
    struct UsoMalha {
        uint64_t versao = 0;
        uint32_t usos = 0;
    };
    std::unordered_map<const Malha*, UsoMalha> _malhas;
    std::vector<Entrada<Camera3D>> _cameras;
    std::vector<Entrada<Luz3D>> _luzes;
    std::vector<Entrada<Oclusor>> _oclusores;
    std::vector<Entrada<AmbienteMundo>> _ambientes;
    std::vector<Entrada<Viewport>> _viewports;
    bool _ordem_suja = false;
};

}  // namespace motor
