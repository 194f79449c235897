// Renderizador: criação, quadro da janela e desenho de um mundo (coleta -> viewports -> sombra -> cor ->
// pós). As fases estão em ordem em desenhar_mundo.
#include "motor/render/gl/renderizador.hpp"

#include "motor/render/gl/renderizador_impl.hpp"
#include "motor/render/gl/tamanho_fixo.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/lista_desenho_2d.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/mundo_render.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

namespace motor {

namespace {

using RelogioCpu = std::chrono::steady_clock;

double ms_desde(RelogioCpu::time_point t0) {
    return std::chrono::duration<double, std::milli>(RelogioCpu::now() - t0).count();
}

// Viewports dentro de viewports: um limite evita ciclos e recursão sem fim.
constexpr size_t MAX_NIVEIS_VIEWPORT = 4;

Vetor4 cor_linear(const Cor& c, float energia) {
    const Cor l = c.para_linear();
    return Vetor4(l.r * energia, l.g * energia, l.b * energia, 1.0f);
}

// Medida sem o driver: as entradas que fazem o driver trabalhar em vértices ou pixels (desenhos,
// limpezas, cópias entre alvos) trocadas por nada durante o quadro e devolvidas no fim. São os ponteiros
// de despacho globais do libepoxy. No llvmpipe uma limpeza ou cópia pendente faz a thread do jogo
// esperar os rasterizadores no uso seguinte do alvo, por isso saem também. Uma entrada dessas nova no
// renderizador entra aqui.
void EPOXY_CALLSPEC nada_arrays(GLenum, GLint, GLsizei) {}
void EPOXY_CALLSPEC nada_elements(GLenum, GLsizei, GLenum, const void*) {}
void EPOXY_CALLSPEC nada_arrays_inst(GLenum, GLint, GLsizei, GLsizei) {}
void EPOXY_CALLSPEC nada_elements_inst(GLenum, GLsizei, GLenum, const void*, GLsizei) {}
void EPOXY_CALLSPEC nada_limpar(GLbitfield) {}
void EPOXY_CALLSPEC nada_copiar(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum) {}

class SemDriver {
  public:
    explicit SemDriver(bool ligado) : _ligado(ligado) { trocar(); }
    ~SemDriver() { trocar(); }
    SemDriver(const SemDriver&) = delete;
    SemDriver& operator=(const SemDriver&) = delete;

  private:
    void trocar() {
        if (!_ligado) return;
        std::swap(epoxy_glDrawArrays, _arrays);
        std::swap(epoxy_glDrawElements, _elements);
        std::swap(epoxy_glDrawArraysInstanced, _arrays_inst);
        std::swap(epoxy_glDrawElementsInstanced, _elements_inst);
        std::swap(epoxy_glClear, _limpar);
        std::swap(epoxy_glBlitFramebuffer, _copiar);
    }
    bool _ligado;
    decltype(epoxy_glDrawArrays) _arrays = nada_arrays;
    decltype(epoxy_glDrawElements) _elements = nada_elements;
    decltype(epoxy_glDrawArraysInstanced) _arrays_inst = nada_arrays_inst;
    decltype(epoxy_glDrawElementsInstanced) _elements_inst = nada_elements_inst;
    decltype(epoxy_glClear) _limpar = nada_limpar;
    decltype(epoxy_glBlitFramebuffer) _copiar = nada_copiar;
};

}  // namespace

Renderizador::Renderizador(std::unique_ptr<Impl> impl) : _i(std::move(impl)) {}

std::unique_ptr<Renderizador> Renderizador::criar(const Opcoes& op, std::string* erro) {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!v) {
        if (erro) *erro = "sem contexto GL corrente";
        return nullptr;
    }
    // Desktop: 3.3 core; GLES: 3.0.
    const bool desktop = epoxy_is_desktop_gl();
    if ((desktop && epoxy_gl_version() < 33) || (!desktop && epoxy_gl_version() < 30)) {
        if (erro) *erro = std::string("OpenGL 3.3 core (ou GLES 3.0) é necessário; o contexto é ") + v;
        return nullptr;
    }
    std::string raiz = op.raiz;
    if (raiz.empty()) {
        if (const char* r = std::getenv("IDIDU_RAIZ")) raiz = r;
    }
    const bool es = op.gles || !desktop;
    auto impl = std::make_unique<Impl>(es ? gl::Perfil::ES_300 : gl::Perfil::CORE_330, raiz);
    Impl& i = *impl;
    i.versao = v;
    glGenBuffers(1, &i.ubo);
    glBindBuffer(GL_UNIFORM_BUFFER, i.ubo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(BlocoQuadro), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, gl::PONTO_QUADRO, i.ubo);
    glGenBuffers(1, &i.ubo_ossos);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &i.alinhamento_ubo);
    if (i.alinhamento_ubo <= 0) i.alinhamento_ubo = 256;
    const auto* nome_gl = glGetString(GL_RENDERER);
    const std::string nome = nome_gl ? reinterpret_cast<const char*>(nome_gl) : "";
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
        i.rasterizador_software = i.rasterizador_software || nome.find(software) != std::string::npos;
    i.estatisticas_pipeline = epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
    glGenVertexArrays(1, &i.vao_vazio);
    glGenBuffers(1, &i.vbo_lotes);
    // Mapa de sombra vazio: a unidade da sombra sempre tem uma textura do tipo certo.
    glGenTextures(1, &i.sombra_vazia);
    glBindTexture(GL_TEXTURE_2D_ARRAY, i.sombra_vazia);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, 1, 1, 1, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const uint8_t zero[4] = {0, 0, 0, 0};
    glGenTextures(1, &i.transparente_1x1);
    glBindTexture(GL_TEXTURE_2D, i.transparente_1x1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, zero);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    i.material_padrao.definir_nome("padrao");
    return std::unique_ptr<Renderizador>(new Renderizador(std::move(impl)));
}

Renderizador::~Renderizador() {
    Impl& i = *_i;
    glDeleteBuffers(1, &i.ubo);
    glDeleteBuffers(1, &i.ubo_ossos);
    glDeleteVertexArrays(1, &i.vao_vazio);
    glDeleteBuffers(1, &i.vbo_lotes);
    glDeleteTextures(1, &i.sombra_vazia);
    glDeleteTextures(1, &i.transparente_1x1);
    if (i.sombra_tex) glDeleteTextures(1, &i.sombra_tex);
    if (i.sombra_fbo) glDeleteFramebuffers(1, &i.sombra_fbo);
    if (i.consulta_fragmentos) glDeleteQueries(1, &i.consulta_fragmentos);
    for (auto& b : i.buffers_2d) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ibo);
    }
}

const EstatisticasQuadro& Renderizador::estatisticas() const {
    return _i->estatisticas;
}
uint64_t Renderizador::memoria_texturas() const {
    return _i->recursos.bytes_texturas();
}
UniformesGlobais& Renderizador::globais() {
    return _i->globais;
}
uint64_t Renderizador::quadro() const {
    return _i->quadro;
}
std::string Renderizador::versao_gl() const {
    return _i->versao;
}
std::string Renderizador::renderizador_gl() const {
    const auto* texto = glGetString(GL_RENDERER);
    return texto ? reinterpret_cast<const char*>(texto) : "";
}
size_t Renderizador::falhas_shader() const {
    return _i->shaders.falhas();
}
const std::string& Renderizador::ultimo_erro_shader() const {
    return _i->shaders.ultimo_erro();
}

void Renderizador::desenhar(const No* raiz, int largura, int altura, double tempo,
                            const ListasDesenho2D* interface) {
    Impl& i = *_i;
    const SemDriver sem_driver(medida_sem_driver);
    i.sem_driver = medida_sem_driver;
    const auto t0 = RelogioCpu::now();
    ++i.quadro;
    i.tempo = tempo;
    i.cor_limpa = cor_limpa;
    EstatisticasQuadro est;
    est.quadro = i.quadro;
    const uint64_t envios_antes = i.recursos.envios_malhas(), bytes_antes = i.recursos.bytes_malhas();
    i.alvo_janela.preparar(largura, altura, vista.escala_3d, vista.msaa);
    i.contar_fragmentos = contar_fragmentos && i.estatisticas_pipeline;
    if (raiz) i.preparar_texturas(*raiz);
    i.desenhar_mundo(raiz, i.alvo_janela, vista, false, est, 0,
                     interface && !interface->empty() ? interface : nullptr);
    if (interface)
        for (const ListaDesenho2D* l : *interface)
            if (l)
                for (const Lote2D& lote : l->lotes) est.lotes_2d += lote.contagem_indices > 0 ? 1 : 0;
    est.envios_malhas = uint32_t(i.recursos.envios_malhas() - envios_antes);
    est.bytes_malhas = i.recursos.bytes_malhas() - bytes_antes;
    est.ms_cpu = ms_desde(t0);
    i.estatisticas = est;
    // Alvos de viewports que sumiram e recursos sem uso são soltos de tempos em tempos.
    if (i.quadro % 60 == 0) {
        i.recursos.coletar(i.quadro);
        for (auto it = i.uso_viewport.begin(); it != i.uso_viewport.end();) {
            if (i.quadro - it->second > 120) {
                i.alvos_viewport.erase(it->first);
                it = i.uso_viewport.erase(it);
            } else {
                ++it;
            }
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderizador::terminar() {
    glFinish();
}

void Renderizador::apresentar(int largura_janela, int altura_janela) {
    const gl::Alvo& a = _i->alvo_janela;
    if (!a.fbo_final()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, a.fbo_final());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, a.largura(), a.altura(), 0, 0, largura_janela, altura_janela, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Renderizador::Impl::shader_transparente(const Material& m) {
    if (m.tipo() != Material::Tipo::SHADER) return false;
    const FonteShader* f = shaders.fonte(static_cast<const MaterialShader&>(m).shader());
    return f && (f->modos.transparente() || f->modos.sem_teste_profundidade);
}

void Renderizador::Impl::preencher_bloco(const CenaColetada& c, const gl::Alvo& alvo) {
    BlocoQuadro& b = bloco;
    b.visao = c.visao;
    b.projecao = projecao_virada(c.projecao);
    b.visao_inversa = glm::inverse(c.visao);
    b.projecao_inversa = glm::inverse(b.projecao);
    b.camera = Vetor4(c.camera_global.origem, float(tempo));
    // w negativo: o alvo 3D está de cabeça para baixo (TELA_UV desvira).
    b.tela = Vetor4(float(alvo.largura_3d()), float(alvo.altura_3d()), 1.0f / float(alvo.largura_3d()),
                    -1.0f / float(alvo.altura_3d()));
    const Ambiente* a = c.ambiente.get();
    b.ambiente = a ? cor_linear(a->ambiente_cor, a->ambiente_energia) : Vetor4(0);
    b.nevoa = Vetor4(0);
    b.nevoa_altura = Vetor4(0);
    if (a && a->nevoa_ligada) {
        b.nevoa = Vetor4(Vetor3(cor_linear(a->nevoa_cor_luz, 1.0f)), std::max(a->nevoa_densidade, 0.0f));
        b.nevoa_altura.z = a->nevoa_efeito_ceu;
    }
    if (a && a->nevoa_altura_ligada) {
        b.nevoa = Vetor4(Vetor3(cor_linear(a->nevoa_cor_luz, 1.0f)), b.nevoa.w);
        b.nevoa_altura.x = a->nevoa_altura;
        b.nevoa_altura.y = std::max(a->nevoa_altura_densidade, 0.0f);
    }
    const size_t nd = std::min<size_t>(c.direcionais.size(), 4);
    for (size_t k = 0; k < nd; ++k) {
        b.dir_direcao[k] = Vetor4(c.direcionais[k].direcao, 0);
        b.dir_cor[k] = cor_linear(c.direcionais[k].cor, c.direcionais[k].energia);
    }
    b.num.x = float(nd);
    for (size_t k = 0; k < c.luzes.size() && k < MAX_LUZES_QUADRO; ++k) {
        const LuzColetada& l = c.luzes[k];
        b.luz_pos[k] = Vetor4(l.posicao, l.alcance);
        const Vetor4 cl = cor_linear(l.cor, l.energia);
        b.luz_cor[k] = Vetor4(Vetor3(cl), l.atenuacao);
        b.luz_dir[k] = Vetor4(l.direcao, l.spot ? l.cos_angulo : -2.0f);
        b.luz_extra[k] = Vetor4(l.atenuacao_angulo, 0, 0, 0);
    }
    glBindBuffer(GL_UNIFORM_BUFFER, ubo);
    // Só a parte usada das luzes vai (o resto do bloco não é lido além de u_luzes).
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(BlocoQuadro), &b);
    glBindBufferBase(GL_UNIFORM_BUFFER, gl::PONTO_QUADRO, ubo);
}

void Renderizador::Impl::desenhar_mundo(const No* raiz, gl::Alvo& alvo, const ConfigVista& v,
                                        bool transparente, EstatisticasQuadro& est, size_t nivel,
                                        const ListasDesenho2D* interface) {
    if (!alvo.preparar(alvo.largura() > 0 ? alvo.largura() : 1, alvo.altura() > 0 ? alvo.altura() : 1,
                       v.escala_3d, v.msaa)) {
        return;
    }
    while (cenas.size() <= nivel) cenas.emplace_back();
    CenaColetada& c = cenas[nivel];

    // 1. Coleta (CPU): recorte, luzes por objeto, filas.
    OpcoesColeta op;
    op.aspecto = float(alvo.largura_3d()) / float(alvo.altura_3d());
    op.transparente = [this](const Material& m) { return shader_transparente(m); };
    op.limiar_lod = v.limiar_lod;
    const auto t_coleta = RelogioCpu::now();
    coletar_cena(raiz, op, c);
    est.ms_coleta = ms_desde(t_coleta);

    // 2. Viewports deste mundo, cada um no seu alvo, antes de quem os mostra.
    if (nivel + 1 < MAX_NIVEIS_VIEWPORT) {
        for (Viewport* vp : c.viewports) {
            if (!vp->visivel() || vp->atualizacao == Viewport::Atualizacao::NUNCA) {
                if (alvos_viewport.count(vp->id())) uso_viewport[vp->id()] = quadro;
                continue;
            }
            auto& a = alvos_viewport[vp->id()];
            if (!a) a = std::make_unique<gl::Alvo>();
            uso_viewport[vp->id()] = quadro;
            a->preparar(vp->tamanho().x, vp->tamanho().y, vp->vista.escala_3d, vp->vista.msaa);
            EstatisticasQuadro e;
            e.quadro = quadro;
            const auto t_vp = RelogioCpu::now();
            desenhar_mundo(vp, *a, vp->vista, vp->fundo_transparente, e, nivel + 1);
            e.ms_cpu = ms_desde(t_vp);
            vp->registrar_desenho(e);
        }
    }
    est.objetos = c.objetos;
    est.objetos_cortados = c.objetos_cortados;

    // Sem câmera nem ambiente nada de 3D aparece (tela só de interface): a saída é a cor de fundo, sem passe
    // HDR, resolução nem pós-processo (que dariam a mesma cor).
    if (!c.camera && !c.ambiente && !transparente) {
        glBindFramebuffer(GL_FRAMEBUFFER, alvo.fbo_final());
        glViewport(0, 0, alvo.largura(), alvo.altura());
        aplicar_estado(0, false, false, 0, true);
        glClearColor(cor_limpa.r, cor_limpa.g, cor_limpa.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (interface)
            est.chamadas_2d = desenhar_2d(*interface, alvo.fbo_final(), alvo.largura(), alvo.altura(), est);
        return;
    }

    // A interface vai para o alvo dela agora, quando mudou: os fios do rasterizador a desenham enquanto
    // esta thread ainda monta o começo do passe de cor. Parada, não custa nada além de uma amostra no
    // pós-processo.
    const bool com_interface = interface && atualizar_interface(*interface, alvo, est);

    // 3. Matrizes de pele do mundo (depois dos viewports, que sobem as deles no mesmo buffer), e a
    // sombra da luz direcional principal (preenche as matrizes do bloco).
    subir_peles(c);
    bloco.num.y = 0;
    tem_sombra = false;
    passe_sombra(c, op.aspecto, est);

    // 4. Passe de cor no alvo HDR.
    preencher_bloco(c, alvo);
    glBindFramebuffer(GL_FRAMEBUFFER, alvo.fbo_cena());
    glViewport(0, 0, alvo.largura_3d(), alvo.altura_3d());
    aplicar_estado(1, true, true, 0, true);
    const Ambiente* amb = c.ambiente.get();
    Cor fundo = cor_limpa;
    if (amb && amb->fundo == Ambiente::Fundo::COR) fundo = amb->cor_fundo;
    const Cor fl = fundo.para_linear();
    if (transparente)
        glClearColor(0, 0, 0, 0);
    else
        glClearColor(fl.r, fl.g, fl.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0 + gl::UNIDADE_SOMBRA);
    glBindTexture(GL_TEXTURE_2D_ARRAY, tem_sombra ? sombra_tex : sombra_vazia);
    ++passe;
    const Matriz4 vp = bloco.projecao * c.visao;
    // Espelhado em y, o sentido dos triângulos na tela se inverte: a frente passa a ser a horária.
    glFrontFace(GL_CW);
    uint64_t prim = 0;
    // O passe de cor recomeça a conta dos pedaços: o primeiro sai pequeno (ver triangulos_do_envio).
    triangulos_sem_envio = 0;
    envios_no_passe = 0;
    const bool contar = contar_fragmentos && nivel == 0 && c.camera;
    if (contar) {
        if (!consulta_fragmentos) glGenQueries(1, &consulta_fragmentos);
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, consulta_fragmentos);
    }
    if (c.camera) {
        est.chamadas_desenho += desenhar_itens(c.opacos, c, vp, false, nullptr, prim, false);
        est.chamadas_desenho += desenhar_itens(c.overlays, c, vp, false, nullptr, prim, false);
        if (amb && amb->fundo == Ambiente::Fundo::CEU && !transparente) desenhar_ceu(c);
        est.chamadas_desenho += desenhar_itens(c.transparentes, c, vp, false, nullptr, prim, true);
    }
    if (contar) {
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        GLuint64 n = 0;
        glGetQueryObjectui64v(consulta_fragmentos, GL_QUERY_RESULT, &n);
        est.fragmentos = n;
    }
    est.primitivas = prim;
    aplicar_estado(1, true, true, 0, true);
    glFrontFace(GL_CCW);

    // 5. Resolução, brilho e pós-processo até a saída RGBA8.
    alvo.resolver();
    pos_processo(c, alvo, com_interface);
}

void Renderizador::Impl::preparar_texturas(const No& raiz) {
    // O mundo não muda pelo registro: `de` só o cria (e a coleta do mesmo quadro o usa).
    MundoRender* mundo = MundoRender::de(const_cast<No&>(raiz));
    if (!mundo) return;
    // A troca de cena é um salto no número de geometrias registradas (para cima ou para baixo, ou do
    // mundo vazio).
    const size_t n = mundo->contar_geometrias(), antes = geometrias_vistas;
    geometrias_vistas = n;
    const size_t diferenca = n > antes ? n - antes : antes - n;
    if ((antes > 0 || n == 0) && diferenca <= antes / 4 + 16 && quadro % 60 != 0) return;
    // Primeiro os materiais de todos (montar um texto 3D pode escrever glifos numa página que outro já
    // usa), depois as texturas deles, cada uma subida uma vez na versão final.
    std::vector<const Material*>& mats = materiais_preparar;
    const auto guardar = [&mats](const Material* m) {
        if (m) mats.push_back(m);
    };
    for (const MundoRender::Geometria& g : mundo->geometrias()) {
        const InstanciaGeometria* geo = g.no;
        if (!geo) continue;
        const Malha* malha = nullptr;
        GeometriaDesenho propria;
        const auto* im = dynamic_cast<const InstanciaMalha*>(geo);
        if (im) {
            malha = im->malha().get();
        } else if (geo->geometria_desenho(geo->transformacao_global(), propria)) {
            malha = propria.malha;
            guardar(propria.material_padrao);
        } else if (const auto* imm = dynamic_cast<const InstanciaMultiMalha*>(geo); imm && imm->multimalha) {
            malha = imm->multimalha->malha.get();
        }
        guardar(geo->material_override.get());
        guardar(geo->material_overlay.get());
        if (!malha) continue;
        for (size_t k = 0; k < malha->contar_superficies(); ++k)
            guardar(im ? im->material_ativo_cru(k) : malha->material(k).get());
    }
    for (const Material* m : mats) {
        if (m->tipo() == Material::Tipo::PADRAO) {
            const auto* p = static_cast<const MaterialPadrao*>(m);
            for (const Textura* t : {p->textura_albedo.get(), p->textura_normal.get(),
                                     p->textura_metalico.get(), p->textura_rugosidade.get()})
                if (t && !t->eh_viewport()) recursos.textura(*t, quadro);
        } else if (m->tipo() == Material::Tipo::SHADER) {
            for (const auto& [nome, v] : static_cast<const MaterialShader*>(m)->parametros().itens())
                if (const auto* t = std::get_if<std::shared_ptr<Textura>>(&v);
                    t && *t && !(*t)->eh_viewport())
                    recursos.textura(**t, quadro);
        }
    }
    mats.clear();
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace motor
