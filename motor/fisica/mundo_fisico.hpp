// MundoFisico: o espaço de colisão do Bullet (só detecção, sem dinâmica) atrás de tipos próprios.
// É um nó: os objetos de colisão abaixo dele são dele; os que não têm mundo acima usam o mundo global
// da árvore, um filho de Persistentes (garantir() o cria). A cada passo fixo de física (sinal
// passo_fisica da árvore, depois dos _processar_fisica dos nós) o mundo segue as transformações dos
// nós e atualiza as áreas, emitindo as entradas e saídas.
// As consultas veem as transformações do último acompanhamento: o de cada passo, o primeiro pedido
// de cada quadro, ou sincronizar(). O personagem atualiza o seu próprio objeto na hora em que anda.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "motor/fisica/consultas.hpp"
#include "motor/fisica/forma.hpp"
#include "motor/matematica/transformacao.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/sinal.hpp"

namespace motor {

class Area;
class Arvore;
class ObjetoColisao;

namespace detalhe {
struct EstadoMundo;  // interno_bullet.hpp
}

class MundoFisico : public No {
  public:
    explicit MundoFisico(std::string nome = "MundoFisico");
    ~MundoFisico() override;

    // Mundo de um nó: o MundoFisico ancestral mais próximo (o próprio nó, se for um), senão o global.
    static MundoFisico* de(const No* no);
    // O mundo global da árvore (primeiro MundoFisico filho de Persistentes), criado se falta.
    static MundoFisico* garantir(Arvore& arvore);

    // Aceleração da gravidade (m/s²) para quem move corpos; o mundo em si não a aplica.
    float gravidade = 9.8f;

    // --- consultas ---
    // Raio de `de` a `para`: o toque mais perto de `de` entre objetos cuja camada casa com `mascara`.
    std::optional<ResultadoRaio> raio(const Vetor3& de, const Vetor3& para, uint32_t mascara = 0xFFFFFu,
                                      bool incluir_corpos = true, bool incluir_areas = false,
                                      const std::vector<const No*>& excluir = {});
    // Objetos cujas formas se sobrepõem a `forma` posta em `transformacao` (sem escala), um resultado
    // por forma tocada, no máximo `maximo`.
    std::vector<ResultadoSobreposicao> sobrepor_forma(const Forma& forma, const Transformacao& transformacao,
                                                      uint32_t mascara = 0xFFFFFu, bool incluir_corpos = true,
                                                      bool incluir_areas = false,
                                                      const std::vector<const No*>& excluir = {},
                                                      size_t maximo = 32);
    // Varre uma forma convexa de `de` por `movimento` (a orientação de `de` fica). Toques contra os quais
    // a forma já se afasta não contam (uma forma encostada pode deslizar ou sair). Forma côncava: nada.
    ResultadoVarredura varrer_forma(const Forma& forma, const Transformacao& de, const Vetor3& movimento,
                                    uint32_t mascara = 0xFFFFFu, const std::vector<const No*>& excluir = {},
                                    bool incluir_corpos = true, bool incluir_areas = false);
    // Varredura de uma esfera de `de` a `para` (o braço da câmera).
    ResultadoVarredura varrer_esfera(float raio, const Vetor3& de, const Vetor3& para,
                                     uint32_t mascara = 0xFFFFFu, const std::vector<const No*>& excluir = {});

    // --- passo ---
    // Leva ao Bullet as transformações dos nós que mudaram.
    void sincronizar();
    // Um passo: sincronizar() e atualizar as áreas (emite os sinais delas). A árvore chama a cada passo
    // fixo de física.
    void passo(double delta);

    // --- diagnóstico ---
    size_t contar_objetos() const { return _objetos.size(); }
    // Objetos de colisão do Bullet vivos (um por forma ativa de cada objeto registrado).
    size_t contar_objetos_bullet() const;
    uint64_t passos() const { return _passos; }

  private:
    friend class Area;
    friend class ObjetoColisao;
    friend class CorpoPersonagem;

    // Entrada ou saída a emitir no fim da atualização das áreas.
    struct EventoArea {
        Fraco<Area> area;
        Fraco<ObjetoColisao> outro;
        ObjetoColisao* outro_bruto;  // para achar o evento mesmo depois que o outro morreu
        bool entrou;
        bool feito;
    };

    void _entrar_arvore() override;
    void _sair_arvore() override;

    void _registrar(ObjetoColisao* o);
    // `emitir` falso só nos destrutores (os sinais de quem morre não são mais chamados).
    void _desregistrar(ObjetoColisao* o, bool emitir);
    // Refaz as instâncias Bullet do objeto (formas, escala) e põe no mundo as ativas.
    void _reconstruir(ObjetoColisao* o);
    void _tirar_instancias(ObjetoColisao* o);
    // Atualiza as instâncias do objeto para a sua transformação global; `forcar` ignora a comparação.
    void _sincronizar_objeto(ObjetoColisao* o, bool forcar);
    void _sincronizar_objeto(ObjetoColisao* o, const Transformacao& global, bool forcar);
    // Sincroniza se o quadro da árvore mudou desde a última vez (antes de uma consulta).
    void _sincronizar_se_preciso();
    void _atualizar_areas();
    // O objeto deixou de tocar a área fora da atualização (saiu da árvore, monitoramento desligado).
    void _soltar_da_area(Area* area, ObjetoColisao* o, bool emitir);
    void _esvaziar_area(Area* area, bool emitir);
    void _emitir(Area* area, ObjetoColisao* o, bool entrou);
    // Objetos soltos na árvore que passam a ter este mundo.
    void _adotar_orfaos();

    std::unique_ptr<detalhe::EstadoMundo> _b;
    std::vector<ObjetoColisao*> _objetos;
    std::vector<Area*> _areas;
    std::vector<EventoArea> _pendentes;  // só durante a emissão das áreas
    bool _emitindo = false;
    Conexao _conexao_passo;
    uint64_t _passos = 0;
    uint64_t _quadro_sincronizado = ~uint64_t(0);
};

}  // namespace motor
