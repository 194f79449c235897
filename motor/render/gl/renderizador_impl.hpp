// Partes internas do Renderizador, divididas entre renderizador.cpp (quadro e mundos),
// desenho_3d.cpp (materiais, estados e chamadas), sombras.cpp (cascatas) e tela.cpp (pós, 2D, captura).
// Só os arquivos de motor/render/gl incluem isto.
#pragma once

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "motor/render/coleta.hpp"
#include "motor/render/gl/alvo.hpp"
#include "motor/render/gl/biblioteca_shaders.hpp"
#include "motor/render/gl/recursos_gl.hpp"
#include "motor/render/gl/renderizador.hpp"

namespace motor {

// Bloco de uniformes do quadro (std140), espelho de assets/shaders/_quadro.glsl.
struct BlocoQuadro {
    Matriz4 visao{1.0f}, projecao{1.0f}, visao_inversa{1.0f}, projecao_inversa{1.0f};
    Vetor4 camera{0}, tela{0}, ambiente{0}, nevoa{0}, nevoa_altura{0};
    Vetor4 dir_direcao[4] = {}, dir_cor[4] = {};
    Vetor4 num{0}, cascata_fim{0}, sombra_texel{0};
    Matriz4 sombra[4] = {Matriz4(1.0f), Matriz4(1.0f), Matriz4(1.0f), Matriz4(1.0f)};
    Vetor4 luz_pos[MAX_LUZES_QUADRO] = {}, luz_cor[MAX_LUZES_QUADRO] = {}, luz_dir[MAX_LUZES_QUADRO] = {},
           luz_extra[MAX_LUZES_QUADRO] = {};
};
static_assert(sizeof(BlocoQuadro) == 4 * 64 + 5 * 16 + 8 * 16 + 3 * 16 + 4 * 64 + 4 * 16 * MAX_LUZES_QUADRO,
              "BlocoQuadro precisa do layout std140");

// O passe de cor desenha o 3D de cabeça para baixo (y espelhado depois da projeção), e o pós-processo o
// desvira ao ampliar. Numa GPU tanto faz; no rasterizador por software cada envio é repartido em blocos
// de 64 × 64 pixels, tomados pelos fios na ordem da memória (a linha 0 do alvo, que é a de baixo da
// imagem), e o envio só acaba quando o último fio acaba. Os envios do meio e de longe pesam nas linhas de
// cima da imagem (casas, telhados e o horizonte de peças pequenas): virado, esse trabalho sai primeiro e
// os fios terminam cada envio mais juntos.
inline Matriz4 projecao_virada(const Matriz4& projecao) {
    Matriz4 espelho(1.0f);
    espelho[1][1] = -1.0f;
    return espelho * projecao;
}

// Estado fixo do GL que os materiais mudam (só mexe quando muda).
struct EstadoGL {
    int cull = -1;  // 0 nenhum, 1 trás, 2 frente
    int escrita_prof = -1;
    int teste_prof = -1;
    int mistura = -1;  // 0 nenhuma, 1 alfa, 2 aditiva
    int cor_mascara = -1;
};

struct Renderizador::Impl {
    explicit Impl(gl::Perfil perfil, std::string raiz) : shaders(perfil, std::move(raiz)) {}

    gl::BibliotecaShaders shaders;
    gl::RecursosGL recursos;
    gl::Alvo alvo_janela;
    std::unordered_map<uint64_t, std::unique_ptr<gl::Alvo>> alvos_viewport;
    std::unordered_map<uint64_t, uint64_t> uso_viewport;  // id -> último quadro
    // Uma coleta por nível de viewports aninhados (deque: referências estáveis).
    std::deque<CenaColetada> cenas;
    EstatisticasQuadro estatisticas;
    UniformesGlobais globais;
    MaterialPadrao material_padrao;
    BlocoQuadro bloco;
    GLuint ubo = 0;
    // Pele: as matrizes de todos os nós com pele do mundo num buffer só, subido uma vez antes da sombra
    // e usado pelos dois passes; cada desenho liga a faixa do seu nó ao ponto PONTO_OSSOS.
    GLuint ubo_ossos = 0;
    GLint alinhamento_ubo = 256;
    std::vector<GLintptr> deslocamentos_pele;  // um por CenaColetada::peles
    std::vector<float> dados_pele;
    int32_t pele_ligada = -1;
    bool aviso_ossos = false;
    // Rasterizador por software (llvmpipe e afins): as chamadas vão em pedaços (glFlush), para as threads
    // de rasterização trabalharem enquanto a principal ainda processa os vértices do resto (sem isso o
    // quadro é a soma das duas). O primeiro pedaço de cada passe é pequeno, para a rasterização começar
    // cedo; os seguintes crescem até o máximo, porque cada entrega custa uma espera no fim dela (as
    // threads param juntas no último bloco da tela). Numa GPU de blocos um flush no meio do passe custaria
    // caro: só no software.
    static constexpr uint64_t PRIMEIRO_ENVIO = 24000, PASSO_ENVIO = 16000, MAXIMO_ENVIO = 72000;
    static uint64_t triangulos_do_envio(uint32_t k) {
        return std::min(PRIMEIRO_ENVIO + PASSO_ENVIO * k, MAXIMO_ENVIO);
    }
    bool rasterizador_software = false;
    // Contagem de fragmentos do passe de cor da janela (medidas): pedida neste quadro, a extensão e a
    // consulta.
    bool contar_fragmentos = false, estatisticas_pipeline = false;
    GLuint consulta_fragmentos = 0;
    uint64_t triangulos_sem_envio = 0;
    uint32_t envios_no_passe = 0;
    GLuint vao_vazio = 0;  // passes de tela cheia (gl_VertexID)
    // Chamadas instanciadas de peças iguais: matrizes de uma lista inteira e as séries dela.
    struct SerieLote {
        uint32_t inicio, n;
        size_t deslocamento;  // bytes em vbo_lotes
    };
    static constexpr uint64_t LOTE_LIGADO = ~uint64_t(0);
    GLuint vbo_lotes = 0;
    std::vector<float> dados_lote;
    std::vector<uint32_t> lote_indices;
    // Rascunho das faixas de índices de um item (contagens e deslocamentos em bytes no buffer de índices).
    std::vector<GLsizei> faixas_contagens;
    std::vector<const void*> faixas_inicios;
    std::vector<SerieLote> lote_series;
    GLuint sombra_tex = 0, sombra_fbo = 0, sombra_vazia = 0;
    GLuint transparente_1x1 = 0;
    int sombra_tamanho = 0, sombra_camadas = 0;
    bool sombra_16bits = false;
    // Um conjunto de buffers por posição da lista 2D no quadro, com a versão da lista que ele guarda.
    struct Buffers2D {
        GLuint vao = 0, vbo = 0, ibo = 0;
        uint64_t versao = 0;
    };
    std::vector<Buffers2D> buffers_2d;
    // Do que está desenhado no alvo da interface (zero: nada que valha).
    uint64_t assinatura_interface = 0;
    bool sem_driver = false;  // o quadro corre sem ir ao driver (Renderizador::medida_sem_driver)
    EstadoGL estado;
    Cor cor_limpa;
    uint64_t quadro = 0;
    uint64_t passe = 0;  // muda a cada passe (cor, cada cascata)
    double tempo = 0;
    bool tem_sombra = false;
    std::string versao;

    // Texturas de toda a geometria registrada no mundo, à vista ou não, subidas e marcadas em uso na
    // troca de cena (um salto no número de geometrias) e a cada 60 quadros: nada sobe no quadro em que
    // aparece pela primeira vez (uma página de 1024² com mipmaps trava um quadro no llvmpipe), e nada
    // que o mundo usa sai da GPU por ficar fora da vista.
    size_t geometrias_vistas = 0;
    std::vector<const Material*> materiais_preparar;

    // renderizador.cpp
    void preparar_texturas(const No& raiz);
    // `interface`: as listas 2D por cima (só no mundo da janela).
    void desenhar_mundo(const No* raiz, gl::Alvo& alvo, const ConfigVista& vista, bool fundo_transparente,
                        EstatisticasQuadro& est, size_t nivel, const ListasDesenho2D* interface = nullptr);
    void preencher_bloco(const CenaColetada& c, const gl::Alvo& alvo);
    bool shader_transparente(const Material& m);

    // desenho_3d.cpp
    void aplicar_estado(int cull, bool escrita, bool teste, int mistura, bool cor = true);
    void estado_de(const Material* m, bool& escrita, bool& teste, int& cull, int& mistura);
    // `extra`: bits de variante pedidos pelo nó (billboard das partículas), somados aos do material.
    gl::ProgramaMaterial* programa_para(const Material* m, bool passe_sombra, bool pele, uint32_t extra = 0);
    void subir_peles(const CenaColetada& c);
    void enviar_material(gl::ProgramaMaterial& p, const Material* m);
    GLuint textura_gl(const Textura* t);
    // Desenha uma lista; devolve as chamadas feitas e soma as primitivas.
    static bool agrupaveis(const ItemDesenho& a, const ItemDesenho& b, bool sombra);
    void ligar_lote(const gl::SuperficieGL& s, size_t deslocamento);
    // `cena`: de onde vêm os índices de instância escolhidos e as faixas de índices dos itens.
    uint32_t desenhar_itens(const std::vector<ItemDesenho>& itens, const CenaColetada& cena,
                            const Matriz4& visao_proj, bool sombra, const Frustum* recorte,
                            uint64_t& primitivas, bool transparentes);
    void desenhar_ceu(const CenaColetada& c);

    // sombras.cpp
    void passe_sombra(CenaColetada& c, float aspecto, EstatisticasQuadro& est);

    // tela.cpp
    // `interface`: põe por cima o alvo da interface do próprio alvo.
    void pos_processo(const CenaColetada& c, gl::Alvo& alvo, bool interface);
    // Desenha as listas no framebuffer dado (largura × altura), misturando com o que já está nele.
    uint32_t desenhar_2d(const ListasDesenho2D& listas, GLuint fbo, int largura, int altura,
                         EstatisticasQuadro& est);
    // Refaz o alvo da interface se as listas (ou o que elas usam) mudaram desde o que está nele; false se
    // não há o que pôr por cima.
    bool atualizar_interface(const ListasDesenho2D& listas, gl::Alvo& alvo, EstatisticasQuadro& est);
};

}  // namespace motor
