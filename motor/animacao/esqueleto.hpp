// Esqueleto: nó 3D com ossos (nome, pai, pose de repouso, inverso da pose de ligação) e duas poses por
// osso: a local animada (escrita pelo tocador, pela árvore de animação ou à mão) e a final, que é a
// animada depois dos modificadores (ModificadorOsso, filhos do esqueleto). As poses globais (no espaço
// do esqueleto) saem das finais. atualizar_pose() roda a cadeia: finais = animadas, modificadores em
// ordem, globais, anexos (AnexoOsso filhos) postos sobre os ossos, sinal pose_atualizada. Na árvore, o
// esqueleto se atualiza sozinho uma vez por quadro, no fim do quadro (depois de processar, interpolações
// e corrotinas, antes do desenho); o tocador e a árvore de animação em avanço manual o atualizam na hora.
// Os modificadores recebem o tempo da árvore de cena passado desde a atualização anterior (fora da
// árvore, o delta dado), de modo que atualizar duas vezes num quadro não conta o tempo em dobro.
// Pele: os ossos usados por uma malha com pele (na ordem das juntas) e os inversos de ligação.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "motor/matematica/transformacao.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/render/no3d.hpp"

namespace motor {

// Transformação de posição, rotação e escala (a base é giro · escala).
Transformacao transformacao_trs(const Vetor3& posicao, const Quaternio& rotacao, const Vetor3& escala);

// Como procurar um osso pelo nome.
enum class BuscaOsso {
    EXATA,                // nome igual
    SUFIXO,               // o primeiro, em ordem, cujo nome termina com o dado (igual conta)
    EXATA_DEPOIS_SUFIXO,  // o igual; sem ele, o primeiro que termina com o dado
    SUFIXO_SEPARADO,      // o primeiro igual ou que termina com "_" ou ":" seguido do dado
};

struct PoseOsso {
    Vetor3 posicao{0.0f};
    Quaternio rotacao{1.0f, 0.0f, 0.0f, 0.0f};
    Vetor3 escala{1.0f};

    Transformacao transformacao() const { return transformacao_trs(posicao, rotacao, escala); }
    static PoseOsso de_transformacao(const Transformacao& t);
};

struct Osso {
    std::string nome;
    int pai = -1;
    PoseOsso repouso;  // local, no espaço do osso pai (ou do esqueleto, na raiz)
    // Inverso da pose global de ligação (do glTF); sem pele, o inverso do repouso global.
    Matriz4 inverso_ligacao{1.0f};
};

struct Pele {
    std::string nome;
    std::vector<int> ossos;                 // junta j -> osso do esqueleto
    std::vector<Matriz4> inversos_ligacao;  // um por junta
    size_t contar_juntas() const { return ossos.size(); }
};

class ModificadorOsso;

class Esqueleto : public No3D {
  public:
    explicit Esqueleto(std::string nome = "Esqueleto") : No3D(std::move(nome)) {}

    // --- ossos ---
    // Nome vazio ou repetido, ou pai fora do intervalo (>= o número de ossos): -1. O pai pode ser -1
    // (raiz). A pose animada começa no repouso; inverso_ligacao, do repouso global.
    int adicionar_osso(std::string nome, int pai, const PoseOsso& repouso = {});
    // Pai definido depois (ordem qualquer entre ossos); false se formaria ciclo ou está fora.
    bool definir_pai_osso(int osso, int pai);
    size_t contar_ossos() const { return _ossos.size(); }
    bool osso_valido(int i) const { return i >= 0 && size_t(i) < _ossos.size(); }
    const Osso& osso(int i) const { return _ossos.at(size_t(i)); }
    const std::string& nome_osso(int i) const { return _ossos.at(size_t(i)).nome; }
    int pai_osso(int i) const { return _ossos.at(size_t(i)).pai; }
    std::vector<int> filhos_osso(int i) const;
    // -1 se não acha.
    int encontrar_osso(std::string_view nome, BuscaOsso busca = BuscaOsso::EXATA) const;

    void definir_repouso_osso(int i, const PoseOsso& repouso);
    void definir_inverso_ligacao(int i, const Matriz4& m);
    // Repouso composto até a raiz do esqueleto.
    Transformacao repouso_global(int i) const;

    // --- pose animada (local) ---
    const PoseOsso& pose(int i) const { return _animada.at(size_t(i)); }
    void definir_pose(int i, const PoseOsso& p);
    void definir_posicao_pose(int i, const Vetor3& v);
    void definir_rotacao_pose(int i, const Quaternio& q);
    void definir_escala_pose(int i, const Vetor3& v);
    // Todas as poses de volta ao repouso.
    void redefinir_poses();

    // --- pose final e global ---
    // Final = animada + modificadores da última atualização (escrever a animada a iguala à final).
    const PoseOsso& pose_final(int i) const { return _final.at(size_t(i)); }
    // Para os modificadores, durante a atualização.
    void definir_pose_final(int i, const PoseOsso& p);
    // Global (espaço do esqueleto) das poses finais; recalculada quando alguma local mudou.
    const Transformacao& pose_global(int i) const;
    // Global no mundo (transformação global do esqueleto × pose global).
    Transformacao pose_global_mundo(int i) const { return transformacao_global() * pose_global(i); }

    // --- atualização ---
    // Cadeia completa; os modificadores recebem o tempo da árvore desde a anterior mais `delta`. Sem
    // modificadores e sem pose animada nova desde a anterior, só emite pose_atualizada.
    void atualizar_pose(double delta = 0.0);
    // Tempo dado aos modificadores na última atualização.
    double ultimo_delta() const { return _ultimo_delta; }

    // Global × inverso de ligação por junta da pele (espaço do esqueleto).
    std::vector<Matriz4> matrizes_pele(const Pele& pele) const;

    Sinal<> pose_atualizada;

  protected:
    void _processar(double delta) override;
    void _entrar_arvore() override;

  private:
    void _sujar() {
        _globais_sujas = true;
        _animada_mudou = true;
    }
    void _recalcular_globais() const;
    void _agendar_atualizacao();

    std::vector<Osso> _ossos;
    std::vector<PoseOsso> _animada;
    std::vector<PoseOsso> _final;
    mutable std::vector<Transformacao> _globais;
    mutable std::vector<int> _ordem;  // pais antes dos filhos
    mutable bool _ordem_suja = true;
    mutable bool _globais_sujas = true;
    double _tempo_ref = 0.0;  // tempo da árvore na atualização anterior
    const void* _arvore_ref = nullptr;
    double _ultimo_delta = 0.0;
    bool _animada_mudou = true;
    bool _tinha_modificadores = false;
    bool _atualizacao_agendada = false;
    bool _atualizando = false;
};

}  // namespace motor
