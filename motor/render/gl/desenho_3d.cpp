// Desenho 3D: escolha de programa e variante por material, envio de uniformes só quando o material
// muda, estado do GL (faces, profundidade, mistura), as matrizes de pele do quadro e as chamadas (uma
// por superfície; instâncias de uma MultiMalha numa chamada só).
#include "motor/render/gl/renderizador_impl.hpp"

#include "motor/nucleo/registro.hpp"
#include "motor/render/gl/tamanho_fixo.hpp"
#include "motor/render/particulas.hpp"
#include "motor/render/texto3d.hpp"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <string>

namespace motor {

using namespace gl;

void Renderizador::Impl::aplicar_estado(int cull, bool escrita, bool teste, int mistura, bool cor) {
    if (estado.cull != cull) {
        if (cull == 0) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(cull == 1 ? GL_BACK : GL_FRONT);
        }
        estado.cull = cull;
    }
    if (estado.escrita_prof != int(escrita)) {
        glDepthMask(escrita ? GL_TRUE : GL_FALSE);
        estado.escrita_prof = escrita;
    }
    if (estado.teste_prof != int(teste)) {
        if (teste) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        estado.teste_prof = teste;
    }
    if (estado.mistura != mistura) {
        if (mistura == 0) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            if (mistura == 1)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        }
        estado.mistura = mistura;
    }
    if (estado.cor_mascara != int(cor)) {
        const GLboolean c = cor ? GL_TRUE : GL_FALSE;
        glColorMask(c, c, c, c);
        estado.cor_mascara = cor;
    }
}

void Renderizador::Impl::estado_de(const Material* m, bool& escrita, bool& teste, int& cull, int& mistura) {
    escrita = true, teste = true, cull = 1, mistura = 0;
    if (!m) return;
    if (m->tipo() == Material::Tipo::PADRAO) {
        const auto* p = static_cast<const MaterialPadrao*>(m);
        cull = p->descartar_faces == Faces::TRAS ? 1 : (p->descartar_faces == Faces::FRENTE ? 2 : 0);
        const bool mistura_alfa = p->transparencia == Transparencia::MISTURA_ALFA ||
                                  p->transparencia == Transparencia::PRE_PASSE_PROFUNDIDADE;
        if (p->mistura == Mistura::ADITIVA)
            mistura = 2;
        else if (mistura_alfa)
            mistura = 1;
        // Misturados não escrevem profundidade (o pré-passe já escreveu a dele).
        escrita = !p->sem_escrita_profundidade && mistura == 0;
        teste = !p->sem_teste_profundidade;
        return;
    }
    const FonteShader* f = shaders.fonte(static_cast<const MaterialShader*>(m)->shader());
    if (!f) return;
    cull = f->modos.duas_faces ? 0 : 1;
    mistura = f->modos.aditivo ? 2 : (f->modos.mistura || f->modos.pre_passe ? 1 : 0);
    escrita = !f->modos.sem_escrita_profundidade && mistura == 0;
    teste = !f->modos.sem_teste_profundidade;
}

namespace {

// O valor que o material dá ao uniforme (o dele, o global, o padrão do arquivo ou zero) não é zero.
bool nao_zero(const ValorUniforme* v) {
    if (!v) return false;
    if (const auto* f = std::get_if<float>(v)) return *f != 0.0f;
    if (const auto* i = std::get_if<int>(v)) return *i != 0;
    if (const auto* b = std::get_if<bool>(v)) return *b;
    return true;
}

uint32_t bits_variante(const FonteShader& f, const MaterialShader& m, const UniformesGlobais& globais) {
    uint32_t bits = 0;
    for (size_t k = 0; k < f.variantes.size(); ++k) {
        const DeclaracaoUniforme* u = f.uniforme(f.variantes[k]);
        const ValorUniforme* v = m.parametros().obter(f.variantes[k]);
        if (!v && u && u->global) v = globais.obter(f.variantes[k]);
        if (!v && u && u->padrao) v = &*u->padrao;
        if (nao_zero(v)) bits |= uint32_t(V_VARIANTE_0) << k;
    }
    return bits;
}

}  // namespace

ProgramaMaterial* Renderizador::Impl::programa_para(const Material* m, bool sombra, bool pele,
                                                    uint32_t extra) {
    if (!m) m = &material_padrao;
    const bool longe = (extra & V_LONGE) != 0;
    extra &= ~uint32_t(V_LONGE);
    const uint32_t v_pele = (pele ? uint32_t(V_PELE) : 0u) | extra;
    if (m->tipo() == Material::Tipo::SHADER) {
        const auto* s = static_cast<const MaterialShader*>(m);
        const FonteShader* f = shaders.fonte(s->shader());
        if (f && f->tipo == TipoShader::ESPACIAL) {
            uint32_t v = (sombra ? uint32_t(V_SOMBRA_PASSE) : 0u) | v_pele;
            if (f->modos.sem_luz) v |= V_SEM_LUZ;
            if (!sombra && tem_sombra && !f->modos.sem_luz) v |= V_RECEBE_SOMBRA;
            if (longe && !sombra && f->usa_longe) v |= V_LONGE;
            // Os blocos de "#pragma variante" só entram quando o valor do material não é zero.
            v |= bits_variante(*f, *s, globais);
            if (ProgramaMaterial* p = shaders.programa_3d(s->shader(), v)) return p;
        }
        // Shader que falta ou não compila: desenha com o padrão (o aviso já saiu).
        m = &material_padrao;
    }
    const auto* p = static_cast<const MaterialPadrao*>(m);
    uint32_t v = v_pele;
    const bool recorte =
        p->transparencia == Transparencia::TESOURA_ALFA || p->transparencia == Transparencia::HASH_ALFA;
    if (p->transparencia == Transparencia::TESOURA_ALFA) v |= V_TESOURA;
    if (p->transparencia == Transparencia::HASH_ALFA) v |= V_HASH;
    if (p->billboard == Billboard::COMPLETO) v |= V_BB_COMPLETO;
    if (p->billboard == Billboard::EIXO_Y) v |= V_BB_Y;
    if (p->billboard != Billboard::DESLIGADO && p->billboard_manter_escala) v |= V_MANTER_ESCALA;
    if (sombra) {
        v |= V_SOMBRA_PASSE;
        if (recorte) {
            if (p->textura_albedo) v |= V_TEX_ALBEDO;
            if (p->cor_vertice_como_albedo) v |= V_COR_VERTICE;
            if (p->triplanar) v |= V_TRIPLANAR | (p->triplanar_mundo ? uint32_t(V_TRIPLANAR_MUNDO) : 0u);
        }
        return shaders.programa_3d("", v);
    }
    if (p->sem_luz)
        v |= V_SEM_LUZ;
    else if (tem_sombra)
        v |= V_RECEBE_SOMBRA;
    if (p->textura_albedo) v |= V_TEX_ALBEDO;
    if (p->cor_vertice_como_albedo) v |= V_COR_VERTICE;
    if (p->triplanar) v |= V_TRIPLANAR | (p->triplanar_mundo ? uint32_t(V_TRIPLANAR_MUNDO) : 0u);
    if (!p->sem_luz) {
        if (p->textura_normal) v |= V_MAPA_NORMAL;
        if (p->textura_metalico) v |= V_TEX_METALICO;
        if (p->textura_rugosidade) v |= V_TEX_RUGOSIDADE;
    }
    if (p->emissao_ligada) v |= V_EMISSAO;
    return shaders.programa_3d("", v);
}

void Renderizador::Impl::subir_peles(const CenaColetada& c) {
    deslocamentos_pele.clear();
    pele_ligada = -1;
    if (c.peles.empty()) return;
    // Cada nó numa faixa alinhada; a faixa ligada tem sempre o tamanho do bloco inteiro (o GL exige que
    // o buffer cubra o bloco declarado), então as faixas se sobrepõem e o buffer vai além da última.
    const size_t alinhamento = size_t(alinhamento_ubo);
    size_t fim = 0;
    for (const PeleColetada& p : c.peles) {
        deslocamentos_pele.push_back(GLintptr(fim));
        fim += 16 + 48 * size_t(p.contagem);
        fim = (fim + alinhamento - 1) / alinhamento * alinhamento;
        if (p.juntas > p.contagem && !aviso_ossos) {
            avisar("Malha com pele de " + std::to_string(p.juntas) + " juntas: só as primeiras " +
                   std::to_string(MAX_OSSOS_PELE) + " seguem os ossos na GPU");
            aviso_ossos = true;
        }
    }
    const size_t total = size_t(deslocamentos_pele.back()) + TAMANHO_BLOCO_OSSOS;
    dados_pele.assign(total / sizeof(float), 0.0f);
    for (size_t k = 0; k < c.peles.size(); ++k) {
        const PeleColetada& p = c.peles[k];
        float* d = dados_pele.data() + size_t(deslocamentos_pele[k]) / sizeof(float);
        d[0] = float(p.contagem);
        d += 4;
        // Linhas da matriz 3×4 (a pele é afim: a última linha é sempre 0 0 0 1).
        for (uint32_t j = 0; j < p.contagem; ++j) {
            const Matriz4& m = c.matrizes_pele[p.inicio + j];
            for (int r = 0; r < 3; ++r) {
                *d++ = m[0][r];
                *d++ = m[1][r];
                *d++ = m[2][r];
                *d++ = m[3][r];
            }
        }
    }
    glBindBuffer(GL_UNIFORM_BUFFER, ubo_ossos);
    glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(total), dados_pele.data(), GL_STREAM_DRAW);
}

GLuint Renderizador::Impl::textura_gl(const Textura* t) {
    if (!t) return recursos.branca();
    if (t->eh_viewport()) {
        const auto it = alvos_viewport.find(t->id_viewport());
        return it != alvos_viewport.end() && it->second->textura_final() ? it->second->textura_final()
                                                                         : transparente_1x1;
    }
    const GLuint g = recursos.textura(*t, quadro);
    return g ? g : recursos.branca();
}

namespace {

Vetor4 mascara_canal(CanalTextura c) {
    switch (c) {
        case CanalTextura::R:
            return {1, 0, 0, 0};
        case CanalTextura::G:
            return {0, 1, 0, 0};
        case CanalTextura::B:
            return {0, 0, 1, 0};
        case CanalTextura::A:
            return {0, 0, 0, 1};
    }
    return {1, 0, 0, 0};
}

// Zero do tipo declarado, para um parâmetro nunca definido não herdar o valor de outro material.
ValorUniforme zero_de(const std::string& tipo) {
    if (tipo == "int" || tipo == "bool") return 0;
    if (tipo == "vec2") return Vetor2(0);
    if (tipo == "vec3") return Vetor3(0);
    if (tipo == "vec4") return Vetor4(0);
    if (tipo == "mat3") return Matriz3(1.0f);
    if (tipo == "mat4") return Matriz4(1.0f);
    return 0.0f;
}

}  // namespace

void Renderizador::Impl::enviar_material(ProgramaMaterial& pm, const Material* m) {
    if (!m) m = &material_padrao;
    if (m->tipo() == Material::Tipo::SHADER && pm.fonte) {
        const auto* s = static_cast<const MaterialShader*>(m);
        const TabelaUniformes& tab = s->parametros();
        const uint64_t versao = tab.versao() ^ (globais.versao() << 20);
        if (pm.material_enviado == m->id() && pm.versao_material_enviada == versao) {
            // Mesmo material e mesmos valores: só religa as texturas.
        } else {
            for (size_t k = 0; k < pm.fonte->uniformes.size(); ++k) {
                const DeclaracaoUniforme& u = pm.fonte->uniformes[k];
                if (pm.unidades[k] >= 0) continue;
                const ValorUniforme* v = tab.obter(u.nome);
                if (!v && u.global) v = globais.obter(u.nome);
                if (v)
                    Programa::enviar(pm.locais[k], u.tipo, *v);
                else if (u.padrao)
                    Programa::enviar(pm.locais[k], u.tipo, *u.padrao);
                else
                    Programa::enviar(pm.locais[k], u.tipo, zero_de(u.tipo));
            }
            pm.material_enviado = m->id();
            pm.versao_material_enviada = versao;
        }
        for (size_t k = 0; k < pm.fonte->uniformes.size(); ++k) {
            if (pm.unidades[k] < 0) continue;
            const DeclaracaoUniforme& u = pm.fonte->uniformes[k];
            const ValorUniforme* v = tab.obter(u.nome);
            if (!v && u.global) v = globais.obter(u.nome);
            const auto* t = v ? std::get_if<std::shared_ptr<Textura>>(v) : nullptr;
            glActiveTexture(GL_TEXTURE0 + GLenum(pm.unidades[k]));
            glBindTexture(GL_TEXTURE_2D, textura_gl(t ? t->get() : nullptr));
        }
        glActiveTexture(GL_TEXTURE0);
        return;
    }
    const auto* p =
        m->tipo() == Material::Tipo::PADRAO ? static_cast<const MaterialPadrao*>(m) : &material_padrao;
    // Campos do padrão mudam sem versão: reenviar é barato (poucos uniformes) e só acontece na troca.
    const Cor a = p->albedo.para_linear();
    glUniform4f(pm.l_albedo, a.r, a.g, a.b, p->albedo.a);
    glUniform1f(pm.l_metalico, p->metalico);
    glUniform1f(pm.l_rugosidade, p->rugosidade);
    glUniform1f(pm.l_especular, p->especular);
    const Cor e = p->emissao.para_linear();
    glUniform3f(pm.l_emissao, e.r * p->energia_emissao, e.g * p->energia_emissao, e.b * p->energia_emissao);
    glUniform3fv(pm.l_uv_escala, 1, glm::value_ptr(p->uv_escala));
    glUniform3fv(pm.l_uv_desloc, 1, glm::value_ptr(p->uv_deslocamento));
    glUniform1f(pm.l_nitidez, p->nitidez_triplanar);
    glUniform1f(pm.l_escala_normal, p->escala_normal);
    glUniform1f(pm.l_limiar, p->limiar_alfa);
    const Vetor4 cm = mascara_canal(p->canal_metalico), cr = mascara_canal(p->canal_rugosidade);
    glUniform4fv(pm.l_canal_metalico, 1, glm::value_ptr(cm));
    glUniform4fv(pm.l_canal_rugosidade, 1, glm::value_ptr(cr));
    const Textura* texs[4] = {p->textura_albedo.get(), p->textura_normal.get(), p->textura_metalico.get(),
                              p->textura_rugosidade.get()};
    for (int k = 0; k < 4; ++k) {
        if (!texs[k] && k != 0) continue;
        glActiveTexture(GL_TEXTURE0 + GLenum(k));
        glBindTexture(GL_TEXTURE_2D, k == 1 && !texs[k] ? recursos.normal_plana() : textura_gl(texs[k]));
    }
    glActiveTexture(GL_TEXTURE0);
    pm.material_enviado = m->id();
}

bool Renderizador::Impl::agrupaveis(const ItemDesenho& a, const ItemDesenho& b, bool sombra) {
    if (!a.agrupavel || !b.agrupavel || a.malha != b.malha || a.superficie != b.superficie ||
        a.material != b.material || a.overlay != b.overlay)
        return false;
    if (sombra) return true;
    return a.n_luzes == b.n_luzes && std::equal(a.luzes, a.luzes + a.n_luzes, b.luzes);
}

void Renderizador::Impl::ligar_lote(const gl::SuperficieGL& s, size_t deslocamento) {
    // Ponteiros do VAO para a série no buffer do lote; a marca faz a próxima ligação comum refazê-los.
    s.instancias_ligadas = LOTE_LIGADO;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_lotes);
    const GLuint locais[5] = {ATRIB_INST_0, ATRIB_INST_1, ATRIB_INST_2, ATRIB_INST_DADOS, ATRIB_INST_COR};
    for (GLuint k = 0; k < 5; ++k) {
        glEnableVertexAttribArray(locais[k]);
        glVertexAttribPointer(locais[k], 4, GL_FLOAT, GL_FALSE, 20 * sizeof(float),
                              reinterpret_cast<void*>(uintptr_t(deslocamento + k * 4 * sizeof(float))));
        glVertexAttribDivisor(locais[k], 1);
    }
}

uint32_t Renderizador::Impl::desenhar_itens(const std::vector<ItemDesenho>& itens, const CenaColetada& cena,
                                            const Matriz4& visao_proj, bool sombra, const Frustum* recorte,
                                            uint64_t& primitivas, bool transparentes) {
    uint32_t chamadas = 0;
    ProgramaMaterial* atual = nullptr;
    const Material* material_atual = nullptr;
    bool primeiro = true;
    // Séries de itens iguais (mesma malha, superfície, material e luzes; as filas vêm ordenadas assim)
    // viram uma chamada instanciada: as matrizes de todas as séries sobem num buffer só por lista.
    lote_indices.clear(), lote_series.clear(), dados_lote.clear();
    for (size_t i = 0; i < itens.size(); ++i) {
        const ItemDesenho& it = itens[i];
        if (recorte && !recorte->intersecta(it.caixa)) continue;
        if (!transparentes && !lote_series.empty()) {
            SerieLote& se = lote_series.back();
            if (agrupaveis(itens[lote_indices[se.inicio]], it, sombra)) {
                lote_indices.push_back(uint32_t(i));
                ++se.n;
                continue;
            }
        }
        lote_series.push_back({uint32_t(lote_indices.size()), 1, 0});
        lote_indices.push_back(uint32_t(i));
    }
    for (SerieLote& se : lote_series) {
        const ItemDesenho& primeiro_item = itens[lote_indices[se.inicio]];
        if (primeiro_item.multimalha && primeiro_item.escolhidas != ItemDesenho::SEM_ESCOLHA) {
            // Só as instâncias escolhidas, copiadas na ordem para o buffer do lote.
            se.deslocamento = dados_lote.size() * sizeof(float);
            const std::vector<float>& todas = primeiro_item.multimalha->dados_gpu();
            for (uint32_t k = 0; k < primeiro_item.instancias; ++k) {
                const float* d =
                    todas.data() + size_t(cena.instancias_escolhidas[primeiro_item.escolhidas + k]) * 20;
                dados_lote.insert(dados_lote.end(), d, d + 20);
            }
            continue;
        }
        if (se.n < 2) continue;
        se.deslocamento = dados_lote.size() * sizeof(float);
        for (uint32_t k = 0; k < se.n; ++k) {
            const Transformacao& t = itens[lote_indices[se.inicio + k]].global;
            for (int r = 0; r < 3; ++r) {
                dados_lote.insert(dados_lote.end(), {t.base[0][r], t.base[1][r], t.base[2][r], t.origem[r]});
            }
            dados_lote.insert(dados_lote.end(), {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
    if (!dados_lote.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo_lotes);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(dados_lote.size() * sizeof(float)), dados_lote.data(),
                     GL_STREAM_DRAW);
    }
    for (const SerieLote& serie : lote_series) {
        const ItemDesenho& it = itens[lote_indices[serie.inicio]];
        const MalhaGL& mg = recursos.malha(*it.malha, quadro);
        if (it.superficie >= mg.superficies.size()) continue;
        const SuperficieGL& s = mg.superficies[it.superficie];
        // Pele só quando a superfície tem ossos no VAO; sem eles, a malha como está.
        const bool pele = it.pele >= 0 && s.tem_ossos && size_t(it.pele) < deslocamentos_pele.size();
        // Partículas giram cada instância para a câmera pelo billboard do emissor, qualquer que seja o
        // material; rótulos de tamanho fixo crescem com a distância (abaixo).
        uint32_t extra = 0;
        const Texto3D* texto_fixo = nullptr;
        if (it.multimalha) {
            if (const auto* part = dynamic_cast<const Particulas*>(it.no);
                part && part->billboard != Billboard::DESLIGADO)
                extra =
                    (part->billboard == Billboard::COMPLETO ? uint32_t(V_BB_COMPLETO) : uint32_t(V_BB_Y)) |
                    uint32_t(V_MANTER_ESCALA);
        } else if (const auto* t = dynamic_cast<const Texto3D*>(it.no); t && t->tamanho_fixo) {
            texto_fixo = t;
        }
        // Um item só, sem instâncias, com a matriz identidade (as malhas fundidas já estão no mundo): o
        // vértice não precisa multiplicar matriz nem tirar a normal pela adjunta.
        if (!it.multimalha && serie.n == 1 && !texto_fixo && it.global.origem == Vetor3(0.0f) &&
            it.global.base == Matriz3(1.0f))
            extra |= V_IDENTIDADE;
        if (!sombra) {
            for (int k = 0; k < it.n_luzes; ++k)
                if (bloco.luz_dir[it.luzes[k]].w > -1.5f) extra |= V_LUZ_SPOT;
            // Sem luz nenhuma, o programa nem tem os testes de alcance: mascarados, os 8 custariam em
            // todo pixel do objeto.
            if (it.n_luzes == 0) extra |= V_SEM_PONTUAIS;
            if (it.de_longe) extra |= V_LONGE;
        }
        ProgramaMaterial* pm = programa_para(it.material, sombra, pele, extra);
        if (!pm) continue;
        if (pm != atual) {
            glUseProgram(pm->programa->id());
            atual = pm;
            material_atual = nullptr;
            primeiro = true;
            if (pm->passe_enviado != passe) {
                glUniformMatrix4fv(pm->l_visao_proj, 1, GL_FALSE, glm::value_ptr(visao_proj));
                pm->passe_enviado = passe;
                // Outro passe pode ter mudado os valores enviados (materiais trocam entre passes).
                pm->material_enviado = 0;
            }
        }
        if (primeiro || it.material != material_atual) {
            enviar_material(*pm, it.material);
            material_atual = it.material;
            primeiro = false;
        }
        bool escrita, teste;
        int cull, mistura;
        estado_de(it.material, escrita, teste, cull, mistura);
        if (sombra) {
            // Sombra: só profundidade, as duas faces (planos finos também projetam).
            aplicar_estado(0, true, true, 0, false);
        } else {
            aplicar_estado(cull, escrita, teste, mistura, true);
        }
        // Luzes do objeto (o programa sem luz pontual não tem esses uniformes).
        if (!sombra && it.n_luzes > 0) {
            GLint idx[8] = {0, 0, 0, 0, 0, 0, 0, 0};
            for (int k = 0; k < it.n_luzes; ++k) idx[k] = it.luzes[k];
            glUniform1i(pm->l_num_luzes, it.n_luzes);
            glUniform4iv(pm->l_luzes, 2, idx);
            // Posição e alcance² de cada luz do objeto, com índice fixo no shader (o teste de alcance lê
            // sem buscar pelo índice da luz pixel a pixel); as que faltam não alcançam nada.
            // A cor e o expoente vão junto, pelo mesmo índice.
            float esferas[8 * 4] = {}, cores[8 * 4] = {};
            for (int k = 0; k < it.n_luzes; ++k) {
                const Vetor4& p = bloco.luz_pos[it.luzes[k]];
                esferas[4 * k] = p.x, esferas[4 * k + 1] = p.y, esferas[4 * k + 2] = p.z;
                esferas[4 * k + 3] = p.w * p.w;
                const Vetor4& q = bloco.luz_cor[it.luzes[k]];
                cores[4 * k] = q.x, cores[4 * k + 1] = q.y, cores[4 * k + 2] = q.z, cores[4 * k + 3] = q.w;
            }
            glUniform4fv(pm->l_esferas_luzes, 8, esferas);
            glUniform4fv(pm->l_cores_luzes, 8, cores);
        }
        if (pele && pele_ligada != it.pele) {
            glBindBufferRange(GL_UNIFORM_BUFFER, PONTO_OSSOS, ubo_ossos, deslocamentos_pele[size_t(it.pele)],
                              GLsizeiptr(TAMANHO_BLOCO_OSSOS));
            pele_ligada = it.pele;
        }
        glBindVertexArray(s.vao);
        uint32_t n = 1;
        if (it.multimalha) {
            const MultiMalha& mm = *it.multimalha;
            if (it.escolhidas != ItemDesenho::SEM_ESCOLHA)
                ligar_lote(s, serie.deslocamento);
            else
                RecursosGL::ligar_instancias(
                    s, &recursos.instancias(mm.id(), mm.versao(), mm.dados_gpu(), quadro));
            // As instâncias estão no espaço do nó: o nó entra antes da matriz de cada uma.
            const Matriz4 no = it.global.matriz4();
            glUniformMatrix4fv(pm->l_no, 1, GL_FALSE, glm::value_ptr(no));
            pm->no_identidade = false;
            n = it.instancias;
        } else if (serie.n > 1) {
            ligar_lote(s, serie.deslocamento);
            n = serie.n;
            if (!pm->no_identidade) {
                const Matriz4 identidade(1.0f);
                glUniformMatrix4fv(pm->l_no, 1, GL_FALSE, glm::value_ptr(identidade));
                pm->no_identidade = true;
            }
        } else {
            RecursosGL::ligar_instancias(s, nullptr);
            Transformacao t = it.global;
            if (texto_fixo) {
                const float prof = -(bloco.visao * Vetor4(t.origem, 1.0f)).z;
                t.base *= escala_tamanho_fixo(*texto_fixo, prof, bloco.projecao, bloco.tela.y);
            }
            for (GLuint r = 0; r < 3; ++r)
                glVertexAttrib4f(ATRIB_INST_0 + r, t.base[0][r], t.base[1][r], t.base[2][r], t.origem[r]);
            glVertexAttrib4f(ATRIB_INST_DADOS, 0, 0, 0, 0);
            glVertexAttrib4f(ATRIB_INST_COR, 1, 1, 1, 1);
            if (!pm->no_identidade) {
                const Matriz4 identidade(1.0f);
                glUniformMatrix4fv(pm->l_no, 1, GL_FALSE, glm::value_ptr(identidade));
                pm->no_identidade = true;
            }
        }
        // Pré-passe de profundidade: primeiro só a profundidade, depois a cor sobre ela.
        const bool pre_passe = transparentes && !sombra && it.material &&
                               it.material->tipo() == Material::Tipo::PADRAO &&
                               static_cast<const MaterialPadrao*>(it.material)->transparencia ==
                                   Transparencia::PRE_PASSE_PROFUNDIDADE;
        // Só as faixas dos aglomerados vistos: numa chamada só onde há desenho múltiplo (GL de mesa); no
        // GLES 3.0, que não o tem, uma por faixa (e contadas assim).
        const bool com_faixas = it.n_faixas > 0 && s.indexada && n == 1;
        uint64_t indices_desenhados = uint64_t(s.contagem);
        if (com_faixas) {
            faixas_contagens.clear(), faixas_inicios.clear();
            indices_desenhados = 0;
            for (uint32_t k = 0; k < it.n_faixas; ++k) {
                const FaixaIndices& f = cena.faixas[it.faixas + k];
                if (uint64_t(f.primeiro) + f.contagem > uint64_t(s.contagem)) continue;
                faixas_contagens.push_back(GLsizei(f.contagem));
                faixas_inicios.push_back(
                    reinterpret_cast<const void*>(uintptr_t(f.primeiro) * sizeof(uint32_t)));
                indices_desenhados += f.contagem;
            }
        }
        auto chamar = [&]() {
            if (com_faixas) {
                if (shaders.perfil() == Perfil::ES_300) {
                    for (size_t k = 0; k < faixas_contagens.size(); ++k)
                        glDrawElements(s.modo, faixas_contagens[k], GL_UNSIGNED_INT, faixas_inicios[k]);
                    chamadas += uint32_t(faixas_contagens.size());
                } else if (!faixas_contagens.empty()) {
                    glMultiDrawElements(s.modo, faixas_contagens.data(), GL_UNSIGNED_INT,
                                        faixas_inicios.data(), GLsizei(faixas_contagens.size()));
                    ++chamadas;
                }
            } else if (s.indexada) {
                glDrawElementsInstanced(s.modo, s.contagem, GL_UNSIGNED_INT, nullptr, GLsizei(n));
                ++chamadas;
            } else {
                glDrawArraysInstanced(s.modo, 0, s.contagem, GLsizei(n));
                ++chamadas;
            }
        };
        if (pre_passe) {
            // A profundidade do pré-passe vai um tico para trás: a cor da mesma superfície (e de quads
            // coplanares que se sobrepõem, como os glifos de um rótulo) passa no LEQUAL sem depender do
            // arredondamento de cada triângulo.
            aplicar_estado(cull, true, teste, 0, false);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.0f, 2.0f);
            chamar();
            glDisable(GL_POLYGON_OFFSET_FILL);
            aplicar_estado(cull, false, teste, mistura, true);
        }
        chamar();
        const uint64_t prims = s.modo == GL_TRIANGLES ? indices_desenhados / 3 * n
                               : s.modo == GL_LINES   ? indices_desenhados / 2 * n
                                                      : indices_desenhados * n;
        primitivas += prims;
        if (rasterizador_software) {
            triangulos_sem_envio += prims;
            if (triangulos_sem_envio >= triangulos_do_envio(envios_no_passe)) {
                glFlush();
                triangulos_sem_envio = 0;
                ++envios_no_passe;
            }
        }
    }
    glBindVertexArray(0);
    return chamadas;
}

void Renderizador::Impl::desenhar_ceu(const CenaColetada& c) {
    const MaterialShader* m = c.ambiente ? c.ambiente->material_ceu.get() : nullptr;
    ProgramaMaterial* pm = nullptr;
    if (m) {
        const FonteShader* f = shaders.fonte(m->shader());
        if (f && f->tipo == TipoShader::CEU) pm = shaders.programa_ceu(m->shader());
    }
    if (!pm) {
        pm = shaders.programa_ceu("");
        m = nullptr;
    }
    if (!pm) return;
    glUseProgram(pm->programa->id());
    if (m) {
        enviar_material(*pm, m);
    } else if (pm->fonte) {
        for (size_t k = 0; k < pm->fonte->uniformes.size(); ++k) {
            const auto& u = pm->fonte->uniformes[k];
            if (u.padrao) Programa::enviar(pm->locais[k], u.tipo, *u.padrao);
        }
    }
    // Céu no fundo (z = 1): desenha só onde nada foi desenhado, sem escrever profundidade.
    aplicar_estado(0, false, true, 0, true);
    glBindVertexArray(vao_vazio);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace motor
