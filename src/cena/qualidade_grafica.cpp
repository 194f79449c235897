// QualidadeGrafica: aplicação do preset passo a passo, cotas embaralhadas das instâncias, partículas,
// rótulos, orçamento de luzes e a medição automática.
#include "src/cena/qualidade_grafica.hpp"

#include "motor/fisica/objeto_colisao.hpp"
#include "motor/nucleo/aleatorio.hpp"
#include "motor/nucleo/hash.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/material.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/particulas.hpp"
#include "motor/render/texto3d.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/tela.hpp"
#include "src/logica/escolha_automatica.hpp"
#include "src/logica/orcamento.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ididu {

namespace {

Config* config() {
    return motor::Servicos::obter<Config>("Config");
}

// Descendentes de um tipo (em ordem da árvore).
template <class T>
void coletar(motor::No* no, std::vector<T*>& saida) {
    // A node is tested before its own children are visited, so saida ends up in tree order. The
    // root passed in is not tested, and saida is appended to, not cleared.
    for (motor::No* f : no->filhos()) {
        if (auto* t = dynamic_cast<T*>(f)) saida.push_back(t);
        coletar(f, saida);
    }
}

// Metade para cima, como o arredondamento da cota.
int64_t arredondar(double v) {
    // Halves go up: 2.5 gives 3, and -2.5 gives -2.
    return static_cast<int64_t>(std::floor(v + 0.5));
}

}  // namespace

QualidadeGrafica::QualidadeGrafica() : motor::No("QualidadeGrafica") {}

QualidadeGrafica::~QualidadeGrafica() = default;

// May be called again with another scene. The environment and the sun are looked up under alvo
// when the caller passes none: the first AmbienteMundo found, and the first directional light that
// casts a shadow.
void QualidadeGrafica::configurar(motor::No* alvo, CameraDe camera, std::shared_ptr<motor::Ambiente> amb,
                                  motor::LuzDirecional* luz_sol,
                                  std::shared_ptr<motor::MaterialShader> material_ceu) {
    _cena = motor::Fraco<motor::No>(alvo);
    _camera_de = std::move(camera);
    _ambiente = std::move(amb);
    _ceu = std::move(material_ceu);
    if (!_ambiente && alvo) {
        std::vector<motor::AmbienteMundo*> mundos;
        coletar(alvo, mundos);
        if (!mundos.empty()) _ambiente = mundos.front()->ambiente;
    }
    if (!luz_sol && alvo) {
        std::vector<motor::LuzDirecional*> sois;
        coletar(alvo, sois);
        for (auto* s : sois)
            if (s->sombra) {
                luz_sol = s;
                break;
            }
    }
    _sol = motor::Fraco<motor::LuzDirecional>(luz_sol);
    _base_ambiente.reset();
    adicionar_ao_grupo(GRUPO);
    _configurado = true;
    Config* c = config();
    // The flag keeps a second configurar from connecting again, which would run aplicar twice for
    // one change of settings.
    if (c && !_ligado_config) {
        _ligado_config = true;
        c->graficos_mudaram.conectar(this, [this] { aplicar(preset_atual()); });
    }
    aplicar(preset_atual());
    // Measuring starts after the first aplicar, so the samples are taken with a preset already in
    // force.
    if (medir_automatico && c && c->precisa_medir())
        _escolha = std::make_unique<EscolhaAutomatica>(c->preset_efetivo(), c->plataforma_movel());
}

std::string QualidadeGrafica::preset_atual() const {
    const Config* c = config();
    return c ? c->preset_efetivo() : "medio";
}

// Can be repeated with any preset: the scene's own values are saved at first contact and the new
// ones are worked out from those, not from the last result.
void QualidadeGrafica::aplicar(const std::string& k) {
    motor::No* cena = _cena.obter();
    // An unknown key, a lost scene or a call before configurar leaves everything as it was,
    // including _aplicado.
    if (!_configurado || !cena || !Orcamento::existe(k)) return;
    // Set before the steps below because _orcamento_luzes reads its limit from _aplicado and
    // returns early while it is empty.
    _aplicado = k;
    const Valor& p = Orcamento::dados(k);

    // Vista.
    if (Tela* t = Tela::obter(); t && !t->sem_tela()) {
        t->definir_escala_3d(static_cast<float>(motor::ler_real(p, "escala_3d", 1.0)));
        const int64_t msaa = motor::ler_inteiro(p, "msaa", 0);
        // Rounds down to a supported step: 8 gives 4, 3 gives 2, 1 gives 0.
        t->definir_msaa(msaa >= 4 ? 4 : (msaa >= 2 ? 2 : 0));
        t->definir_limiar_detalhe(static_cast<float>(motor::ler_real(p, "lod_limiar", 1.0)));
    }
    // Ambiente: sempre a partir do brilho e da densidade próprios.
    if (_ambiente) {
        if (!_base_ambiente)
            _base_ambiente = std::make_pair(_ambiente->brilho_ligado, _ambiente->nevoa_densidade);
        // The preset can turn the glow off but not on: a scene that had none of its own stays
        // without it. The fog is a factor, so an own density of 0.0055 at 0.5 becomes 0.00275.
        _ambiente->brilho_ligado = _base_ambiente->first && motor::ler_bool(p, "brilho", true);
        _ambiente->nevoa_densidade =
            _base_ambiente->second * static_cast<float>(motor::ler_real(p, "nevoa", 1.0));
    }
    if (_ceu) _ceu->definir_parametro("silhueta", motor::ler_bool(p, "fundo_pintado", false) ? 1.0f : 0.0f);
    // Sol.
    if (motor::LuzDirecional* sol = _sol.obter()) {
        // Keeps the pair [casts shadow, shadow distance] on the light itself, before the lines
        // below change both.
        if (!sol->tem_meta("s1_base")) sol->definir_meta("s1_base", {sol->sombra, sol->distancia_max_sombra});
        const Valor& base = *sol->meta("s1_base");
        const Valor& s = Orcamento::sombra(k);
        sol->sombra = base[0].get<bool>() && motor::ler_bool(s, "ligada", false);
        // The painted light is the counterpart of the real shadow: 1 when the sun casts none, 0
        // when it does.
        if (Tela* t = Tela::obter(); t && !t->sem_tela())
            t->definir_valor_global("s1_luz_pintada", sol->sombra ? 0.0f : 1.0f);
        if (sol->sombra) {
            const float propria = base[1].get<float>();
            const float alcance = static_cast<float>(motor::ler_real(s, "alcance", propria));
            // The preset may shorten the sun's own range but not lengthen it: own 65 with preset
            // 40 gives 40, own 30 stays 30. An own range of 0 counts as unset and takes the
            // preset's.
            sol->distancia_max_sombra = propria > 0.0f ? std::min(propria, alcance) : alcance;
            sol->tamanho_mapa_sombra = static_cast<int>(motor::ler_inteiro(s, "atlas", 2048));
            sol->profundidade_16bits = true;
        }
    }
    // Câmera e fundo pintado.
    if (motor::Camera3D* cam = _camera_de ? _camera_de() : nullptr) {
        if (!cam->tem_meta("s1_far")) cam->definir_meta("s1_far", cam->longe);
        const float propria = cam->meta("s1_far")->get<float>();
        // Same rule as the shadow range: the far plane can come closer than the camera's own but
        // not go beyond it.
        cam->longe = std::min(propria, static_cast<float>(motor::ler_real(p, "distancia_visao", propria)));
    }
    const bool pintado = motor::ler_bool(p, "fundo_pintado", false);
    for (motor::No* n : cena->nos_no_grupo_abaixo(GRUPO_FUNDO)) n->definir_visivel(!pintado);

    _cotas(GRUPO_VEGETACAO, motor::ler_real(p, "vegetacao", 1.0));
    _cotas(GRUPO_NEVOA, motor::ler_real(p, "nevoa_cartazes", 1.0));
    _particulas(motor::ler_real(p, "particulas", 1.0));
    _rotulos(motor::ler_real(p, "rotulos_distancia", 0.0));
    // Emptying the list makes _orcamento_luzes gather the lights again, so those added since the
    // last preset enter the budget.
    _luzes.clear();
    _orcamento_luzes();
    _relogio_luzes = 0.0;
    aplicado.emitir(k);
}

// Draws the fraction f of the instances of each multimesh in the group and turns off the collision
// of those left out, so nobody bumps into a plant that is not drawn.
void QualidadeGrafica::_cotas(const char* grupo, double f) {
    for (motor::No* n : _cena.obter()->nos_no_grupo_abaixo(grupo)) {
        auto* inst = dynamic_cast<motor::InstanciaMultiMalha*>(n);
        if (!inst || !inst->multimalha || inst->multimalha->contagem() == 0) continue;
        motor::MultiMalha& mm = *inst->multimalha;
        const size_t total = mm.contagem();
        auto* colisores = dynamic_cast<ColisoresPorInstancia*>(inst->obter_no(ColisoresPorInstancia::NOME));
        // Embaralhada uma vez, com a semente do nome: desenhar as primeiras afina a área por igual.
        if (!inst->tem_meta("s1_embaralhada")) {
            // The same node name gives the same seed, so the same instances drop out each time the
            // scene is built.
            motor::Aleatorio rng(motor::hash_texto(inst->nome()));
            std::vector<size_t> ordem(total);
            for (size_t i = 0; i < total; ++i) ordem[i] = i;
            // Fisher-Yates shuffle from the end. The index is unsigned, so total - 1 would wrap at
            // zero; the empty multimesh was skipped above.
            for (size_t i = total - 1; i >= 1; --i)
                std::swap(ordem[i], ordem[static_cast<size_t>(rng.inteiro(0, static_cast<int64_t>(i)))]);
            // Read into copies first: writing in place would overwrite instances that are still to
            // be read.
            std::vector<motor::Transformacao> t(total);
            std::vector<motor::Vetor4> d(total);
            std::vector<motor::Cor> c(total);
            for (size_t i = 0; i < total; ++i) {
                t[i] = mm.transformacao(ordem[i]);
                d[i] = mm.dados(ordem[i]);
                c[i] = mm.cor(ordem[i]);
            }
            for (size_t i = 0; i < total; ++i) {
                mm.definir_transformacao(i, t[i]);
                mm.definir_dados(i, d[i]);
                mm.definir_cor(i, c[i]);
            }
            // The colliders follow the same order, so that entry i of the list still belongs to
            // instance i. This is what lets n_vis cut both at the same place below.
            if (colisores && colisores->lista.size() == total) {
                std::vector<motor::Fraco<motor::ObjetoColisao>> l(total);
                for (size_t i = 0; i < total; ++i) l[i] = colisores->lista[ordem[i]];
                colisores->lista = std::move(l);
            }
            inst->definir_meta("s1_embaralhada", true);
        }
        size_t n_vis = total;
        // At least one instance stays: 5 at 0.5 gives 3, and 4 at 0.1 rounds to 0 but is raised to
        // 1. From 0.999 up nothing is cut, and -1 is passed instead of a count.
        if (f < 0.999)
            n_vis = static_cast<size_t>(
                std::max<int64_t>(1, arredondar(std::clamp(f, 0.0, 1.0) * static_cast<double>(total))));
        mm.definir_visiveis(n_vis >= total ? -1 : static_cast<int>(n_vis));
        if (!colisores) continue;
        for (size_t i = 0; i < colisores->lista.size(); ++i) {
            motor::ObjetoColisao* o = colisores->lista[i].obter();
            if (!o) continue;
            // The own layer is saved before the first change; once the layer is 0 there would be
            // nothing to restore it from.
            if (!o->tem_meta("s1_camada")) o->definir_meta("s1_camada", o->camada_colisao());
            o->definir_camada_colisao(i < n_vis ? o->meta("s1_camada")->get<uint32_t>() : 0u);
        }
    }
}

void QualidadeGrafica::_particulas(double f) {
    for (motor::No* n : _cena.obter()->nos_no_grupo_abaixo(GRUPO_PARTICULAS)) {
        auto* p = dynamic_cast<motor::Particulas*>(n);
        if (!p) continue;
        if (!p->tem_meta("s1_base")) p->definir_meta("s1_base", p->quantidade());
        if (f <= 0.0) {
            // The mark tells a system hidden by the preset from one hidden for another reason:
            // only the first is shown again when f rises. The city's _tingir_agua also reads it
            // before turning on the fireflies.
            p->definir_meta("s1_escondida", true);
            p->esconder();
            continue;
        }
        if (p->tem_meta("s1_escondida")) {
            p->remover_meta("s1_escondida");
            p->mostrar();
        }
        const int base = p->meta("s1_base")->get<int>();
        // Scaled from the saved amount, with at least one particle: 8 at 0.3 gives 2.
        p->definir_quantidade(static_cast<int>(std::max<int64_t>(1, arredondar(base * f))));
    }
}

void QualidadeGrafica::_rotulos(double d) {
    std::vector<motor::Texto3D*> rotulos;
    coletar(_cena.obter(), rotulos);
    for (motor::Texto3D* r : rotulos) {
        if (!r->tem_meta("s1_base")) r->definir_meta("s1_base", r->alcance_fim);
        const float proprio = r->meta("s1_base")->get<float>();
        if (d <= 0.0) continue;
        // An own range of 0 means no limit and takes d. With d at 40, a label of 25 stays at 25
        // and one of 60 comes down to 40.
        r->alcance_fim = (proprio <= 0.0f || proprio > d) ? static_cast<float>(d) : proprio;
    }
}

// Runs from aplicar and then every INTERVALO_LUZES seconds, since the camera moves. A light is put
// out by zeroing its cull mask, which leaves its visibility free for other code.
void QualidadeGrafica::_orcamento_luzes() {
    motor::No* cena = _cena.obter();
    if (_aplicado.empty() || !cena) return;
    if (_luzes.empty()) {
        std::vector<motor::Luz3D*> todas;
        coletar(cena, todas);
        for (motor::Luz3D* l : todas) {
            // Directional lights and those marked META_SEMPRE stay outside the budget: they take
            // no place in it and are not put out.
            if (dynamic_cast<motor::LuzDirecional*>(l)) continue;
            if (const Valor* s = l->meta(META_SEMPRE); s && s->is_boolean() && s->get<bool>()) continue;
            // Saved once, so that a later gathering does not take a mask already zeroed for the
            // light's own.
            if (!l->tem_meta("s1_mascara")) l->definir_meta("s1_mascara", l->mascara_cull);
            _luzes.push_back(motor::Fraco<motor::Luz3D>(l));
        }
    }
    const int64_t limite = motor::ler_inteiro(Orcamento::dados(_aplicado), "luzes", 16);
    std::vector<motor::Luz3D*> candidatas;
    for (auto& f : _luzes)
        if (motor::Luz3D* l = f.obter(); l && l->dentro_da_arvore() && l->visivel_na_arvore())
            candidatas.push_back(l);
    auto acender = [](motor::Luz3D* l, bool sim) {
        l->mascara_cull = sim ? l->meta("s1_mascara")->get<uint32_t>() : 0u;
    };
    motor::Camera3D* cam = _camera_de ? _camera_de() : nullptr;
    // Without a camera there is no distance to choose by, and within the limit there is nothing to
    // choose, so the saved masks come back.
    if (!cam || static_cast<int64_t>(candidatas.size()) <= limite) {
        for (auto& f : _luzes)
            if (motor::Luz3D* l = f.obter()) acender(l, true);
        return;
    }
    const motor::Vetor3 c = cam->posicao_global();
    // The stable sort keeps tree order between lights at the same distance, so they do not swap
    // places from one pass to the next while the camera stands still.
    std::stable_sort(candidatas.begin(), candidatas.end(), [c](motor::Luz3D* a, motor::Luz3D* b) {
        return glm::distance(a->posicao_global(), c) < glm::distance(b->posicao_global(), c);
    });
    for (size_t i = 0; i < candidatas.size(); ++i) acender(candidatas[i], static_cast<int64_t>(i) < limite);
}

int QualidadeGrafica::luzes_acesas() const {
    int n = 0;
    // A zero mask is how the budget puts a light out, so a visible light with mask 0 is not
    // counted.
    for (const auto& f : _luzes)
        if (motor::Luz3D* l = f.obter(); l && l->visivel_na_arvore() && l->mascara_cull != 0) ++n;
    return n;
}

std::string QualidadeGrafica::texto() const {
    if (_aplicado.empty()) return "";
    const Config* c = config();
    const bool automatico = c && c->preset == Orcamento::AUTOMATICO;
    char b[256];
    std::snprintf(b, sizeof b, "Gráficos: %s%s (alvo %lld fps)%s · luzes %d",
                  Orcamento::rotulo(_aplicado).c_str(), automatico ? " automático" : "",
                  static_cast<long long>(motor::ler_inteiro(Orcamento::dados(_aplicado), "fps_alvo", 60)),
                  _escolha ? " · medindo…" : "", luzes_acesas());
    return b;
}

void QualidadeGrafica::_processar(double delta) {
    if (!_configurado) return;
    if (_escolha) {
        const std::string r = _escolha->amostra(delta);
        if (r == EscolhaAutomatica::FIM) {
            // Copied before the reset destroys its owner. The reset comes before the signal, so
            // listeners already see medindo() return false.
            const Valor resultado = _escolha->resultado();
            _escolha.reset();
            if (Config* c = config())
                c->gravar_escolha_automatica(resultado);
            else
                aplicar(motor::ler_texto(resultado, "preset"));
            medicao_concluida.emitir(resultado);
        } else if (r != EscolhaAutomatica::MEDINDO) {
            // Any answer other than FIM and MEDINDO is the key of the next preset to try.
            aplicar(r);
        }
    }
    _relogio_luzes -= delta;
    if (_relogio_luzes <= 0.0) {
        _relogio_luzes = INTERVALO_LUZES;
        _orcamento_luzes();
    }
}

}  // namespace ididu
