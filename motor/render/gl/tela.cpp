// Tela: brilho e pós-processo até a saída RGBA8, listas 2D da interface por cima e leitura da saída.
#include "motor/render/gl/renderizador_impl.hpp"

#include "motor/render/lista_desenho_2d.hpp"
#include "motor/render/material_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace motor {

using namespace gl;

// criar_buffers_2d hard-codes offsets 0, 8 and 16, and desenhar_2d uploads the vertices as raw
// bytes, so the size must stay 16 bytes of floats plus 4 of colour. Changing Vertice2D means
// changing those attribute pointers too.
static_assert(sizeof(Vertice2D) == 20, "Vertice2D: x, y, u, v em float e a cor em 4 bytes, sem folga");

namespace {

const char* const POS = "assets/shaders/_pos";
const char* const BRILHO = "assets/shaders/_brilho";

// Draws three vertices into whatever framebuffer, viewport, program and textures the caller has
// already bound. Core OpenGL refuses to draw with no VAO bound, even when no attribute is read,
// hence the parameter.
void tela_cheia(GLuint vao) {
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

// VAO com os atributos do Vertice2D sobre buffers próprios.
void criar_buffers_2d(Renderizador::Impl::Buffers2D& b) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    // The element buffer binding is stored in the VAO, so it has to be bound while b.vao is
    // current. desenhar_2d relies on this: it binds only the VAO before uploading indices and
    // drawing.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    const GLsizei passo = sizeof(Vertice2D);
    glEnableVertexAttribArray(ATRIB_POSICAO);
    glVertexAttribPointer(ATRIB_POSICAO, 2, GL_FLOAT, GL_FALSE, passo, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(ATRIB_UV);
    glVertexAttribPointer(ATRIB_UV, 2, GL_FLOAT, GL_FALSE, passo, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(ATRIB_COR);
    // GL_TRUE normalises the bytes, so a channel of 255 reaches the shader as 1.0 and 0 as 0.0.
    glVertexAttribPointer(ATRIB_COR, 4, GL_UNSIGNED_BYTE, GL_TRUE, passo, reinterpret_cast<void*>(16));
    glBindVertexArray(0);
}

}  // namespace

// Turns the scene texture into the final image in two stages: an optional glow, extracted and
// blurred at its own resolution, then one full-screen draw into fbo_final that combines
// everything. With interface set, it also samples textura_interface, the target that
// atualizar_interface fills, so that method has to run first.
void Renderizador::Impl::pos_processo(const CenaColetada& c, Alvo& alvo, bool interface) {
    aplicar_estado(0, false, false, 0, true);
    const Ambiente* a = c.ambiente.get();
    // The Ambiente may be null. Both brilho and ajustes include that test, which is why the later
    // a-> accesses guarded by them need no check of their own.
    const bool brilho = a && a->brilho_ligado && a->brilho_intensidade > 0;
    if (brilho) {
        Programa* limiar = shaders.programa_interno(BRILHO, "#define LIMIAR\n");
        Programa* borrao = shaders.programa_interno(BRILHO, "");
        if (limiar && borrao) {
            glViewport(0, 0, alvo.largura_brilho(), alvo.altura_brilho());
            glBindFramebuffer(GL_FRAMEBUFFER, alvo.fbo_brilho(0));
            glUseProgram(limiar->id());
            glUniform1i(limiar->local("u_fonte"), 0);
            glUniform1f(limiar->local("u_limiar"), a->brilho_limiar);
            glUniform1f(limiar->local("u_bloom"), a->brilho_bloom);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, alvo.textura_cena());
            tela_cheia(vao_vazio);
            glUseProgram(borrao->id());
            glUniform1i(borrao->local("u_fonte"), 0);
            const float px = 1.0f / float(alvo.largura_brilho()), py = 1.0f / float(alvo.altura_brilho());
            // Each round blurs horizontally from texture 0 into 1, then vertically back from 1
            // into 0. No pass reads the texture it writes, and the result ends in texture 0, the
            // one the final draw samples. The second round doubles the step: for a width of 480,
            // 1/480 and then 2/480.
            for (int passada = 0; passada < 2; ++passada) {
                glBindFramebuffer(GL_FRAMEBUFFER, alvo.fbo_brilho(1));
                glBindTexture(GL_TEXTURE_2D, alvo.textura_brilho(0));
                glUniform2f(borrao->local("u_passo"), px * float(passada + 1), 0);
                tela_cheia(vao_vazio);
                glBindFramebuffer(GL_FRAMEBUFFER, alvo.fbo_brilho(0));
                glBindTexture(GL_TEXTURE_2D, alvo.textura_brilho(1));
                glUniform2f(borrao->local("u_passo"), 0, py * float(passada + 1));
                tela_cheia(vao_vazio);
            }
        }
    }
    const bool ajustes = a && a->ajustes_ligados;
    // Options that change the shader's code go in as defines, so each combination asks for its own
    // program variant. The two tone defines exclude each other because tons holds a single value;
    // with another value neither is added.
    std::string defines;
    if (brilho) defines += "#define BRILHO\n";
    if (a && a->tons == Ambiente::Tons::ACES) defines += "#define TONS_ACES\n";
    if (a && a->tons == Ambiente::Tons::FILMICO) defines += "#define TONS_FILMICO\n";
    if (ajustes) defines += "#define AJUSTES\n";
    if (interface) defines += "#define INTERFACE\n";
    Programa* p = shaders.programa_interno(POS, defines);
    glBindFramebuffer(GL_FRAMEBUFFER, alvo.fbo_final());
    glViewport(0, 0, alvo.largura(), alvo.altura());
    // Without a program the output is filled with magenta, so a shader failure shows on screen
    // instead of leaving an old image there.
    if (!p) {
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    glUseProgram(p->id());
    glUniform1i(p->local("u_cena"), 0);
    glUniform1i(p->local("u_brilho"), 1);
    if (interface) {
        glUniform1i(p->local("u_interface"), 2);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, alvo.textura_interface());
    }
    glUniform1f(p->local("u_brilho_intensidade"), brilho ? a->brilho_intensidade : 0.0f);
    glUniform1f(p->local("u_exposicao"), a ? a->exposicao : 1.0f);
    if (ajustes) glUniform3f(p->local("u_ajustes"), a->brilho_ajuste, a->contraste, a->saturacao);
    // Units must match the samplers set above: 0 scene, 1 glow, 2 interface. Unit 0 is bound last
    // and so stays the active one.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, alvo.textura_brilho(0));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, alvo.textura_cena());
    tela_cheia(vao_vazio);
}

// Returns true when the interface target holds the current lists, whether redrawn now or kept from
// an earlier frame, and false when the target can't be prepared or there is nothing to draw. The
// decision rests on a hash of everything that affects the result; a new input to desenhar_2d must
// be added to it, or changes to that input would leave an old image in place.
bool Renderizador::Impl::atualizar_interface(const ListasDesenho2D& listas, Alvo& alvo,
                                             EstatisticasQuadro& est) {
    if (!alvo.preparar_interface()) return false;
    // O que está no alvo vale enquanto as listas, as texturas e os uniformes dos shaders de canvas que elas
    // usam e o próprio alvo são os mesmos. Lista sem versão e textura de viewport mudam a todo quadro.
    uint64_t h = 1469598103934665603ull;
    // FNV-1a style mixing over whole 64-bit values: XOR, then multiply. The order of the calls
    // counts, so swapping two lists also changes the signature.
    const auto somar = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    somar(alvo.geracao());
    // Width goes in the high 32 bits and height in the low ones, so 800×600 and 600×800 give
    // different values.
    somar(uint64_t(alvo.largura()) << 32 | uint32_t(alvo.altura()));
    bool vazia = true;
    for (const ListaDesenho2D* l : listas) {
        if (!l) continue;
        // The address tells apart different lists that carry the same version number.
        somar(uint64_t(uintptr_t(l)));
        somar(l->versao ? l->versao : quadro);
        somar(uint64_t(l->camada));
        vazia = vazia && l->lotes.empty();
        for (const Lote2D& lote : l->lotes) {
            if (const Textura* t = lote.textura.get()) {
                somar(t->id());
                somar(t->eh_viewport() ? quadro : t->versao());
            }
            if (const MaterialCanvas* m = lote.shader.get()) {
                somar(m->id());
                somar(m->uniformes().versao());
                // As texturas do shader também contam.
                for (const auto& [nome, v] : m->uniformes().itens())
                    if (const auto* t = std::get_if<std::shared_ptr<Textura>>(&v); t && *t) {
                        somar((*t)->id());
                        somar((*t)->eh_viewport() ? quadro : (*t)->versao());
                    }
            }
        }
    }
    if (vazia) return false;
    // Zero is reserved in assinatura_interface to force a redraw, so a hash that happens to be 0
    // becomes 1 and can't match it.
    if (h == 0) h = 1;
    if (h != assinatura_interface) {
        glBindFramebuffer(GL_FRAMEBUFFER, alvo.fbo_interface());
        glViewport(0, 0, alvo.largura(), alvo.altura());
        // Cleared to full transparency, since desenhar_2d blends over what is already there and
        // does not clear.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        est.chamadas_2d = desenhar_2d(listas, alvo.fbo_interface(), alvo.largura(), alvo.altura(), est);
        // Sem o driver nada foi desenhado de fato: o próximo quadro de verdade refaz.
        assinatura_interface = sem_driver ? 0 : h;
    }
    return true;
}

uint32_t Renderizador::Impl::desenhar_2d(const ListasDesenho2D& listas, GLuint fbo, int L, int A,
                                         EstatisticasQuadro& est) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, L, A);
    aplicar_estado(0, false, false, 0, true);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE as its source factor so that coverage accumulates correctly. White at
    // alpha 0.5 over a transparent target leaves colour 0.5 and alpha 0.5; with GL_SRC_ALPHA the
    // alpha would drop to 0.25. The stored colour is therefore already multiplied by alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blending was just set directly in GL, outside aplicar_estado, so the recorded mode no longer
    // describes it.
    estado.mistura = -1;
    // Camadas em ordem crescente, estável para listas da mesma camada.
    std::vector<const ListaDesenho2D*> ordem;
    for (const ListaDesenho2D* l : listas)
        if (l) ordem.push_back(l);
    std::stable_sort(ordem.begin(), ordem.end(), [](auto* a, auto* b) { return a->camada < b->camada; });
    uint32_t chamadas = 0;
    // Buffers belong to a position in the sorted order and are kept between calls. Growing happens
    // before the loop because a resize would invalidate the buf reference; empty lists still
    // occupy their position.
    if (buffers_2d.size() < ordem.size()) buffers_2d.resize(ordem.size());
    for (size_t posicao = 0; posicao < ordem.size(); ++posicao) {
        const ListaDesenho2D* lista = ordem[posicao];
        if (lista->lotes.empty() || lista->vertices.empty()) continue;
        Buffers2D& buf = buffers_2d[posicao];
        if (!buf.vao) criar_buffers_2d(buf);
        glBindVertexArray(buf.vao);
        // Uma lista com a mesma versão já está na GPU: a interface que não mudou não envia nada.
        if (lista->versao == 0 || lista->versao != buf.versao) {
            const size_t bv = lista->vertices.size() * sizeof(Vertice2D);
            const size_t bi = lista->indices.size() * sizeof(uint32_t);
            glBindBuffer(GL_ARRAY_BUFFER, buf.vbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bv), lista->vertices.data(), GL_DYNAMIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(bi), lista->indices.data(), GL_DYNAMIC_DRAW);
            buf.versao = lista->versao;
            ++est.envios_2d;
            est.bytes_2d += bv + bi;
        }
        ProgramaMaterial* atual = nullptr;
        for (const Lote2D& lote : lista->lotes) {
            // Skips empty batches and ranges that pass the end of the index list: with 100
            // indices, a batch starting at 90 with 12 would need 102. The cast makes the sum in
            // size_t.
            if (lote.contagem_indices == 0 ||
                size_t(lote.primeiro_indice) + lote.contagem_indices > lista->indices.size())
                continue;
            ProgramaMaterial* pm = nullptr;
            if (lote.shader) pm = shaders.programa_canvas(lote.shader->shader());
            if (!pm) pm = shaders.programa_canvas("");
            if (!pm) break;
            // The program and target size are sent only when the program changes. atual restarts
            // with each list, so the first batch drawn in a list sets both.
            if (pm != atual) {
                glUseProgram(pm->programa->id());
                glUniform2f(pm->l_tamanho, float(L), float(A));
                atual = pm;
            }
            // Sent for every batch, even with the same program, because two materials can share a
            // shader and hold different values. unidades and locais run parallel to
            // fonte->uniformes, and a unit of 0 or more marks a texture.
            if (lote.shader && pm->fonte) {
                const TabelaUniformes& tab = lote.shader->uniformes();
                for (size_t k = 0; k < pm->fonte->uniformes.size(); ++k) {
                    const DeclaracaoUniforme& u = pm->fonte->uniformes[k];
                    const ValorUniforme* v = tab.obter(u.nome);
                    if (pm->unidades[k] >= 0) {
                        const auto* t = v ? std::get_if<std::shared_ptr<Textura>>(v) : nullptr;
                        glActiveTexture(GL_TEXTURE0 + GLenum(pm->unidades[k]));
                        glBindTexture(GL_TEXTURE_2D, textura_gl(t ? t->get() : nullptr));
                        glActiveTexture(GL_TEXTURE0);
                    } else if (v) {
                        Programa::enviar(pm->locais[k], u.tipo, *v);
                    } else if (u.padrao) {
                        Programa::enviar(pm->locais[k], u.tipo, *u.padrao);
                    }
                }
            }
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, textura_gl(lote.textura.get()));
            if (lote.recorte.tamanho.x > 0 && lote.recorte.tamanho.y > 0) {
                // Recorte com origem embaixo à esquerda no GL.
                const int x = int(std::floor(lote.recorte.posicao.x));
                // Rounding down at the start and up at the end keeps partly covered pixels: from
                // 10.4 to 20.2 gives 10 to 21, a size of 11.
                const int y = int(std::floor(lote.recorte.posicao.y));
                const int w = int(std::ceil(lote.recorte.fim().x)) - x;
                const int h = int(std::ceil(lote.recorte.fim().y)) - y;
                glEnable(GL_SCISSOR_TEST);
                // With A = 1080, y = 100 and h = 50, the bottom edge lands at 930. Sizes are
                // clamped because glScissor rejects negative ones.
                glScissor(x, A - (y + h), std::max(w, 0), std::max(h, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // The last argument is a byte offset into the VAO's index buffer: first index 6
            // becomes 24.
            glDrawElements(GL_TRIANGLES, GLsizei(lote.contagem_indices), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(uintptr_t(lote.primeiro_indice) * sizeof(uint32_t)));
            ++chamadas;
        }
    }
    // A scissor left on would also clip later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return chamadas;
}

std::optional<Imagem> Renderizador::capturar_imagem() const {
    const Alvo& a = _i->alvo_janela;
    if (!a.fbo_final()) return std::nullopt;
    const int L = a.largura(), A = a.altura();
    // RGBA8 rows are always a multiple of 4 bytes, so pack alignment 4 adds no padding and this
    // size is exact.
    std::vector<uint8_t> dados(size_t(L) * size_t(A) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, a.fbo_final());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, L, A, GL_RGBA, GL_UNSIGNED_BYTE, dados.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // O GL lê de baixo para cima; a Imagem guarda de cima para baixo.
    std::vector<uint8_t> virada(dados.size());
    const size_t linha = size_t(L) * 4;
    // With three rows, output row 0 takes row 2, 1 takes 1 and 2 takes 0.
    for (int y = 0; y < A; ++y)
        std::copy_n(dados.data() + size_t(A - 1 - y) * linha, linha, virada.data() + size_t(y) * linha);
    return Imagem::de_dados(virada, L, A, FormatoPixel::RGBA8);
}

bool Renderizador::salvar_png(const std::string& caminho, std::string* erro) const {
    const auto img = capturar_imagem();
    if (!img) {
        if (erro) *erro = "nenhum quadro desenhado";
        return false;
    }
    return img->salvar_png(caminho, erro);
}

}  // namespace motor
