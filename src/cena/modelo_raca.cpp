/*
 * Turns a race manifest into an animated body and drives it. The interno_raca functions load
 * textures, models and colours through one process-wide cache; the static methods decide whether a
 * manifest is usable and cut clips from longer animations. montar then joins these: it
 * instantiates the model, applies the material, derives the clip library and builds the animation
 * tree, in that order. Afterwards locomover and tocar_chave steer the tree, through a state
 * machine for movement and a one-shot layer for actions, and avancar moves time forward. Without
 * an animation player there is no tree, and those calls have no effect.
 */
#include "src/cena/modelo_raca.hpp"

#include "motor/animacao/carregador_fbx.hpp"
#include "motor/animacao/esqueleto.hpp"
#include "motor/imagem/carregar.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/render/textura.hpp"
#include "src/cena/modelo_raca_interno.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

namespace ididu {

namespace interno_raca {

// A function-local static is built on first use, so the order in which source files are
// initialised doesn't matter.
Caches& caches() {
    static Caches c;
    return c;
}

// Failures are remembered as null too, so an absent or unreadable image is tried, and warned
// about, once until limpar_cache. An absent file gives no warning.
std::shared_ptr<motor::Textura> textura(const std::string& caminho) {
    if (caminho.empty()) return nullptr;
    Caches& c = caches();
    if (auto it = c.texturas.find(caminho); it != c.texturas.end()) return it->second;
    std::shared_ptr<motor::Textura> t;
    std::error_code ec;
    if (std::filesystem::is_regular_file(caminho, ec)) {
        std::string erro;
        if (std::optional<motor::Imagem> img = motor::carregar_imagem(caminho, &erro))
            t = motor::Textura::de_imagem(std::move(*img));
        else
            motor::avisar("Textura ilegível: " + caminho + " (" + erro + ")");
    }
    c.texturas.emplace(caminho, t);
    return t;
}

// An absent file returns null silently and leaves the message to the caller; avisar_ilegivel
// governs only files that exist but don't load.
std::shared_ptr<motor::ModeloGltf> modelo(const std::string& caminho, bool avisar_ilegivel) {
    if (caminho.empty()) return nullptr;
    Caches& c = caches();
    if (auto it = c.modelos.find(caminho); it != c.modelos.end()) return it->second;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(caminho, ec)) return nullptr;
    std::string erro;
    // glTF pela assinatura, FBX (o catálogo de monstros) pelo importador do assimp.
    auto m = motor::carregar_modelo(caminho, &erro);
    if (!m) {
        if (avisar_ilegivel) motor::avisar("Modelo ilegível: " + caminho + " (" + erro + ")");
        return nullptr;
    }
    // Só o que carregou fica guardado: um arquivo que aparece depois é lido na próxima figura.
    c.modelos.emplace(caminho, m);
    return m;
}

// Accepts a hex string, an array of 3 or 4 numbers, or an object with r, g and b. The array form
// is strict and the object form lenient: [1, 0.5, "x"] gives no colour, while r 1, g 0.5, b "x"
// gives (1, 0.5, 0, 1). Alpha is 1 when left out.
std::optional<motor::Cor> ler_cor(const Valor& v) {
    if (v.is_string()) return motor::Cor::de_hex(v.get<std::string>());
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return std::nullopt;
            c[i] = v[i].get<float>();
        }
        return motor::Cor(c[0], c[1], c[2], c[3]);
    }
    if (v.is_object() && v.contains("r") && v.contains("g") && v.contains("b")) {
        auto n = [&](const char* k, float p) {
            return v.contains(k) && v[k].is_number() ? v[k].get<float>() : p;
        };
        return motor::Cor(n("r", 0), n("g", 0), n("b", 0), n("a", 1));
    }
    return std::nullopt;
}

}  // namespace interno_raca

using namespace interno_raca;

namespace {

bool termina_com(std::string_view s, std::string_view fim) {
    return s.size() >= fim.size() && s.substr(s.size() - fim.size()) == fim;
}

}  // namespace

// --- módulo ---

std::shared_ptr<const Valor> ModeloRaca::manifesto_de(std::string_view raca) {
    // One shared empty object answers for incomplete manifests, so callers need only test empty()
    // and never a null pointer.
    static const auto VAZIO = std::make_shared<const Valor>(Valor::object());
    std::shared_ptr<const Valor> base = ManifestoRaca::compartilhado().manifesto_de(raca);
    if (base->empty()) return base;
    Caches& c = caches();
    auto it = c.completos.find(std::string(raca));
    // The verdict is tied to the manifest object by pointer. While the same object comes back,
    // neither the check nor the warning repeats; a reloaded manifest is a new object and is judged
    // again.
    if (it == c.completos.end() || it->second.first != base) {
        bool completo = true;
        for (std::string_view chave : CHAVES_EXIGIDAS)
            completo = completo && ManifestoRaca::tem_animacao(*base, chave);
        // Sem parado, correr ou queda a árvore pediria estados que não tem: vale o corpo genérico.
        if (!completo)
            motor::avisar("Manifesto inválido: " + ManifestoRaca::pasta(raca) +
                          std::string(ManifestoRaca::ARQUIVO) + " (usando o modelo genérico)");
        it = c.completos.insert_or_assign(std::string(raca), std::make_pair(base, completo)).first;
    }
    return it->second.second ? base : VAZIO;
}

std::shared_ptr<const Valor> ModeloRaca::do_sexo(std::string_view raca, std::string_view sexo) {
    if (!existe(raca)) return manifesto_de(raca);
    return ManifestoRaca::compartilhado().do_sexo(raca, sexo);
}

bool ModeloRaca::existe(std::string_view raca) {
    return !manifesto_de(raca)->empty();
}

// This really loads the model, and a success stays in the cache, so a montar that follows for the
// same file finds it ready.
bool ModeloRaca::carrega(std::string_view raca, std::string_view sexo) {
    std::shared_ptr<const Valor> base = manifesto_de(raca);
    if (base->empty()) return false;
    const std::string arquivo =
        ManifestoRaca::arquivo_modelo(*base, ManifestoRaca::sexo_do_modelo(*base, sexo));
    return !arquivo.empty() && modelo(caminho(raca, arquivo)) != nullptr;
}

double ModeloRaca::altura_do_sexo(std::string_view raca, std::string_view sexo) {
    if (!existe(raca)) return 0.0;
    return ManifestoRaca::compartilhado().altura_do_sexo(raca, sexo);
}

// Figures already built keep their manifest and material through their own shared_ptr; the
// clearing affects what is built next.
void ModeloRaca::limpar_cache() {
    ManifestoRaca::compartilhado().limpar();
    Caches& c = caches();
    c.completos.clear();
    c.bibliotecas.clear();
    c.materiais.clear();
    c.aparencias.clear();
    c.tingidos.clear();
    c.modelos.clear();
    c.texturas.clear();
}

// Gives the rotation and scale that carry a hip position from its track's space to that of the
// player's root. Without a hip track, a root or the track's node, the identity is returned and
// positions are taken as they are.
motor::Matriz3 ModeloRaca::base_quadril(const motor::Clipe& origem, const motor::TocadorAnimacao& tocador) {
    motor::Matriz3 base(1.0f);
    const motor::Trilha* trilha = nullptr;
    for (const motor::Trilha& t : origem.trilhas) {
        if (t.tipo == motor::TipoTrilha::POSICAO && termina_com(t.caminho, "Hips")) {
            trilha = &t;
            break;
        }
    }
    motor::No* raiz = tocador.raiz();
    if (!trilha || !raiz) return base;
    std::string_view no_caminho, osso;
    motor::separar_caminho_trilha(trilha->caminho, no_caminho, osso);
    motor::No* no = raiz->obter_no(no_caminho);
    if (!no) return base;
    // Climbs from the track's node to the root, which is itself left out. Parents multiply on the
    // left: for a node N under P the result is P * N.
    for (motor::No* n = no; n && n != raiz; n = n->pai()) {
        if (auto* n3 = dynamic_cast<motor::No3D*>(n)) base = n3->transformacao().base * base;
    }
    return base;
}

std::shared_ptr<motor::Clipe> ModeloRaca::trecho(const motor::Clipe& origem, double de, double ate,
                                                 double velocidade, std::string_view no_lugar,
                                                 const motor::Matriz3& base, double quadril_de, bool loop) {
    // An end of zero or less means the end of the clip. For a 2 s source, de 0.5 with ate 0 gives
    // 0.5 to 2.0, and ate 3 is cut to 2.0. The start is then held within that end, so de 2.5
    // becomes 2.0.
    const double fim = ate <= 0.0 ? origem.duracao : std::min(ate, origem.duracao);
    const double inicio = std::clamp(de, 0.0, fim);
    // The floor keeps the division by v at the end away from zero.
    const double v = std::max(velocidade, 0.01);
    const double passo = 1.0 / 30.0;
    // Só trilhas de posição, rotação e escala passam (são os únicos tipos que o clipe conhece).
    motor::OpcoesRecorte op;
    op.de = inicio;
    op.ate = fim;
    op.velocidade = v;
    op.passo = passo;
    op.loop = loop;
    // no_lugar lists the axes on which the hips must stay put, so that the clip doesn't carry the
    // body away while the game moves the figure.
    if (!no_lugar.empty()) {
        const std::string letras(no_lugar);
        const motor::Matriz3 inversa = glm::inverse(base);
        // A negative quadril_de means that the hips are pinned where the excerpt starts.
        const double t0 = quadril_de >= 0.0 ? quadril_de : inicio;
        op.ajustar_posicao = [letras, base, inversa, t0](const motor::Trilha& trilha, double,
                                                         const motor::Vetor3& valor) {
            if (!termina_com(trilha.caminho, "Hips")) return valor;
            // The axes are meant in root space, so the value goes there, is pinned and comes back
            // through the inverse. With "xz", a reference of (0.1, 0.9, 0.2) and a value of (0.1,
            // 0.95, 1.4), the result is (0.1, 0.95, 0.2): the vertical sway stays and the forward
            // travel goes.
            const motor::Vetor3 p0 = base * trilha.amostrar_vetor(float(t0));
            motor::Vetor3 q = base * valor;
            for (char c : letras) {
                // x, y and z become 0, 1 and 2; other characters fall outside the range and are
                // ignored.
                const int i = c - 'x';
                if (i >= 0 && i < 3) q[i] = p0[i];
            }
            return inversa * q;
        };
    }
    // Um trecho vazio (de no fim) ainda dá um clipe de uma chave: o recorte do motor já garante isso.
    std::shared_ptr<motor::Clipe> c = motor::recortar_clipe(origem, op);
    // Playing faster brings the keys closer together: at velocity 2 the step of 1/30 s becomes
    // 1/60 s.
    if (c) c->passo = passo / v;
    return c;
}

// --- instância ---

ModeloRaca::~ModeloRaca() {
    // The pulse was created by the owner node, not by this kit, so it could outlive it. The
    // reference is weak because the interpolation may already be gone.
    if (auto* p = _pulso.obter()) p->matar();
}

// On false, pai is untouched. On true, pai owns the new body, and corpo, player and malhas are
// only pointers into it, valid as long as that body lives.
bool ModeloRaca::montar(motor::No& pai, std::string_view raca_pedida, std::string_view sexo_pedido) {
    raca = std::string(raca_pedida);
    std::shared_ptr<const Valor> base = manifesto_de(raca);
    sexo = base->empty() ? std::string(ManifestoRaca::SEXO_PADRAO)
                         : ManifestoRaca::sexo_do_modelo(*base, sexo_pedido);
    // Must be set before escala(), the rotation and the material are asked for, since they read
    // from *manifesto.
    manifesto = do_sexo(raca, sexo);
    const std::string arquivo = base->empty() ? std::string() : ManifestoRaca::arquivo_modelo(*base, sexo);
    // O sexo entra na chave: o bloco de um sexo pode trocar animações e material do mesmo arquivo.
    _chave = raca + "|" + sexo + "|" + arquivo;

    std::shared_ptr<motor::ModeloGltf> arq = arquivo.empty() ? nullptr : modelo(caminho(raca, arquivo));
    if (!arq) {
        char texto[512];
        std::snprintf(texto, sizeof texto, "Modelo da raça %s não carregou (%s): usando o genérico",
                      raca.c_str(), arquivo.c_str());
        motor::avisar(texto);
        return false;
    }

    std::unique_ptr<motor::No3D> instancia = arq->instanciar();
    instancia->definir_nome("Corpo");
    const float e = float(escala());
    instancia->definir_posicao_rotacao(motor::Vetor3(0),
                                       motor::Vetor3(0, float(ManifestoRaca::rotacao_y_graus(*manifesto)), 0),
                                       motor::Vetor3(e));
    corpo = pai.adicionar_filho(std::move(instancia));
    _corpo_vivo = corpo;

    std::vector<motor::TocadorAnimacao*> tocadores;
    coletar(corpo, tocadores);
    player = tocadores.empty() ? nullptr : tocadores.front();

    // A manifest without a material leaves a null entry under the key. That is a valid answer:
    // later figures find it, and the model keeps the materials from its file.
    auto [it, novo] = caches().materiais.try_emplace(_chave);
    if (novo) {
        const MaterialRaca mr = ManifestoRaca::material(*manifesto, raca);
        if (mr.presente) {
            auto m = motor::MaterialPadrao::criar();
            m->definir_nome(raca + "_material");
            m->textura_albedo = textura(mr.cor);
            m->textura_normal = textura(mr.normal);
            m->textura_metalico = textura(mr.metal_rugosidade);
            // One image serves both maps, with metalness in blue and roughness in green, as glTF
            // packs them.
            m->canal_metalico = motor::CanalTextura::B;
            m->textura_rugosidade = m->textura_metalico;
            m->canal_rugosidade = motor::CanalTextura::G;
            m->metalico = float(mr.metalico);
            m->rugosidade = float(mr.rugosidade);
            m->descartar_faces = mr.duas_faces ? motor::Faces::NENHUMA : motor::Faces::TRAS;
            it->second = m;
        }
    }
    _material = it->second;
    coletar(corpo, malhas);
    if (_material) _trocar_materiais(_material);

    if (player) {
        // _biblioteca_derivada looks up clips in player, so player must be set first; the tree
        // comes last because its nodes name clips that may live in this library.
        if (!player->tem_biblioteca("raca")) player->adicionar_biblioteca("raca", _biblioteca_derivada());
        _montar_arvore();
    }
    return true;
}

// Runs once per race, sex and file; later figures share the same library. An entry comes either
// from an animation file of its own or from a clip the model already has.
std::shared_ptr<motor::BibliotecaAnimacao> ModeloRaca::_biblioteca_derivada() {
    Caches& c = caches();
    if (auto it = c.bibliotecas.find(_chave); it != c.bibliotecas.end()) return it->second;
    auto lib = std::make_shared<motor::BibliotecaAnimacao>();
    for (const EntradaAnimacao& e : ManifestoRaca::entradas(*manifesto)) {
        const Laco laco = ManifestoRaca::laco(e, *manifesto);
        if (!e.animacao.empty()) {
            auto clipes = motor::carregar_clipes_glb(caminho(raca, e.animacao));
            // A file that fails costs only its own key; the remaining entries are still built.
            if (!clipes || clipes->empty() || !clipes->front()) continue;
            const motor::Clipe& origem = *clipes->front();
            if (e.cortada) {
                lib->substituir(e.chave,
                                trecho(origem, e.de, e.ate, e.velocidade, e.no_lugar,
                                       base_quadril(origem, *player), e.quadril_de, laco == Laco::SIM));
            } else {
                lib->substituir(e.chave, clipes->front());
            }
            continue;
        }
        if (!e.derivada) continue;
        // The library being built isn't attached to player yet, so a derived entry can draw only
        // on clips player had before, not on another entry of this loop.
        std::shared_ptr<motor::Clipe> origem = player->obter_animacao(e.clipe);
        if (!origem) continue;
        lib->substituir(e.chave, trecho(*origem, e.de, e.ate, e.velocidade, e.no_lugar,
                                        base_quadril(*origem, *player), e.quadril_de, laco == Laco::SIM));
    }
    c.bibliotecas.emplace(_chave, lib);
    return lib;
}

// Builds the tree from the inside out: blend by speed, time scale, state machine, then a one-shot
// layer on top for actions. The raw pointers are taken before each node is moved; moving a
// unique_ptr doesn't move the node, so they stay good while the tree lives.
void ModeloRaca::_montar_arvore() {
    const Valor& m = *manifesto;
    auto no_clipe = [&](std::string_view chave) {
        return std::make_unique<motor::NoAnimacaoClipe>(clipe(chave));
    };

    auto maquina = std::make_unique<motor::MaquinaEstados>();
    _maquina = maquina.get();
    // Os pontos ficam nas velocidades do manifesto; o fator de corpo só mexe no que locomover pede.
    const float fim = float(std::max(ManifestoRaca::velocidade_natural(m, "correr"), 0.1));
    auto bs = std::make_unique<motor::NoAnimacaoEspaco1D>(0.0f, fim);
    _bs = bs.get();
    // Position on this line is speed. With andar at 1.5 and correr at 4, a request for 2.75 falls
    // halfway between the two; without andar the blend goes straight from parado to correr.
    bs->adicionar_ponto("parado", 0.0f, no_clipe("parado"));
    if (tem_animacao("andar"))
        bs->adicionar_ponto("andar", float(ManifestoRaca::velocidade_natural(m, "andar")), no_clipe("andar"));
    bs->adicionar_ponto("correr", fim, no_clipe("correr"));
    auto ts = std::make_unique<motor::NoAnimacaoEscalaTempo>(std::move(bs));
    _ts = ts.get();
    _maquina->adicionar_estado("locomocao", std::move(ts));
    if (tem_animacao("de_costas")) {
        auto tc = std::make_unique<motor::NoAnimacaoEscalaTempo>(no_clipe("de_costas"));
        _ts_costas = tc.get();
        _maquina->adicionar_estado("de_costas", std::move(tc));
    }
    // Optional states exist only when the manifest has the animation. Code that travels to one of
    // them must check first, as locomover does for pulo and pouso.
    for (std::string_view s : {"pulo", "queda", "pouso", "morte"}) {
        if (tem_animacao(s)) _maquina->adicionar_estado(std::string(s), no_clipe(s));
    }
    const std::vector<std::string> presentes = _maquina->nomes_estados();
    // Links each state to every other one, so _ir can go straight to its target: five states give
    // 20 transitions.
    for (const std::string& de : presentes) {
        for (const std::string& para : presentes) {
            if (de == para) continue;
            motor::TransicaoEstado t{de, para, TRANSICAO};
            // The landing is the exception: it plays to its end and then passes to locomocao by
            // itself. The machine moves without _ir here, so estado may still say "pouso"
            // afterwards.
            if (de == "pouso" && para == "locomocao") {
                t.troca = motor::ModoTroca::NO_FIM;
                t.automatica = true;
            }
            _maquina->adicionar_transicao(t);
        }
    }
    _maquina->definir_inicio("locomocao");
    _maquina->comecar("locomocao");

    // The action node needs some clip from the start; tocar_chave replaces it before firing.
    auto clipe_acao = std::make_unique<motor::NoAnimacaoClipe>(clipe("parado"));
    _clipe_acao = clipe_acao.get();
    auto raiz = std::make_unique<motor::NoAnimacaoUmDisparo>(std::move(maquina), std::move(clipe_acao),
                                                             ACAO_ENTRA, ACAO_SAI);
    _acao = raiz.get();

    auto arv = std::make_unique<motor::ArvoreAnimacao>("Arvore");
    arv->definir_raiz(std::move(raiz));
    arv->definir_tocador(player);
    arv->definir_ativo(true);
    arvore = corpo->adicionar_filho(std::move(arv));
    // estado repeats the machine's starting state by hand; if the two differed, _ir would skip or
    // repeat a change.
    estado = "locomocao";
    _bs->definir_posicao(0.0f);
    _ts->definir_escala(1.0);
}

double ModeloRaca::escala() const {
    return ManifestoRaca::escala(*manifesto);
}

bool ModeloRaca::tem_animacao(std::string_view chave) const {
    return ManifestoRaca::tem_animacao(*manifesto, chave);
}

std::string ModeloRaca::clipe(std::string_view chave) const {
    return ManifestoRaca::clipe(*manifesto, chave);
}

std::string ModeloRaca::estado_atual() const {
    return arvore && _maquina ? _maquina->estado_atual() : std::string();
}

// Asks the node itself, because acao keeps the last key after a one-shot has run out, until
// _parar_acao clears it.
bool ModeloRaca::acao_ativa() const {
    return arvore && _acao && _acao->ativo();
}

// Scaled by the body factor: a natural speed of 1.5 with factor 1.1 becomes 1.65.
double ModeloRaca::velocidade_natural(std::string_view chave) const {
    return ManifestoRaca::velocidade_natural(*manifesto, chave) * fator_corpo;
}

double ModeloRaca::ritmo_maximo(std::string_view chave) const {
    return ManifestoRaca::ritmo_maximo(*manifesto, chave);
}

void ModeloRaca::_ir(std::string_view nome) {
    // estado is the last state asked for, not the one on screen. Comparing with it lets locomover
    // repeat the same request without starting the journey again.
    if (!_maquina || estado == nome) return;
    estado = std::string(nome);
    _maquina->viajar(estado);
}

bool ModeloRaca::_terminou(std::string_view nome) const {
    // The machine must really be in the state, not just on its way there. The 0.02 s margin makes
    // a 0.8 s clip count as finished from 0.78 s.
    return _maquina && _maquina->estado_atual() == nome &&
           _maquina->posicao_estado() >= _maquina->duracao_estado() - 0.02;
}

// An empty acao makes repeated calls harmless. Aborting cuts the action at once; otherwise it
// fades out.
void ModeloRaca::_parar_acao(bool abortar) {
    if (!arvore || acao.empty()) return;
    acao.clear();
    if (abortar)
        _acao->abortar();
    else
        _acao->esmaecer();
}

void ModeloRaca::locomover(double horizontal, double vertical, bool no_chao, bool de_costas) {
    // Death is final for this kit: nothing here or in tocar_chave leaves that state, and only a
    // newly mounted kit starts afresh.
    if (!arvore || estado == "morte") return;
    const bool anda = horizontal > PARADO;
    if (!no_chao) {
        _parar_acao(false);
        if (estado != "pulo" && estado != "queda") {
            // Rising faster than 0.5 starts the jump; stepping off a ledge, with vertical near 0,
            // goes straight to the fall. A jump turns into a fall below -0.5 or when its clip
            // ends, so small changes around zero don't switch states.
            _ir(vertical > 0.5 && tem_animacao("pulo") ? "pulo" : "queda");
        } else if (estado == "pulo" && (vertical < -0.5 || _terminou("pulo"))) {
            _ir("queda");
        }
        return;
    }
    // Walking cancels an action, while standing still lets it play on.
    if (anda) _parar_acao(false);
    // The landing plays only for a figure that stands still; one that touches down moving
    // continues directly in locomotion.
    if ((estado == "pulo" || estado == "queda") && !anda && tem_animacao("pouso")) {
        _ir("pouso");
        return;
    }
    // Holds the landing until its clip ends or the machine has already moved on by its automatic
    // transition. Moving breaks the hold at once.
    if (estado == "pouso" && !anda && !_terminou("pouso") && _maquina->estado_atual() != "locomocao") return;
    if (de_costas && anda && _ts_costas) {
        _ir("de_costas");
        // The pace follows the speed so the steps match the ground: 1.0 against a natural 2.0
        // gives 0.5, raised to 0.6. The inner max is needed because std::clamp requires that the
        // upper limit not be below the lower one.
        _ts_costas->definir_escala(std::clamp(horizontal / velocidade_natural("de_costas"), 0.6,
                                              std::max(0.6, ritmo_maximo("de_costas"))));
        return;
    }
    _ir("locomocao");
    const double r = velocidade_natural("correr");
    if (!anda) {
        _bs->definir_posicao(0.0f);
        _ts->definir_escala(1.0);
    } else if (horizontal <= r) {
        _bs->definir_posicao(float(horizontal));
        _ts->definir_escala(1.0);
    } else {
        // Past the natural running speed the blend has nowhere further to go, so the clip itself
        // speeds up: 5 against 4 plays at 1.25, up to the manifest's limit.
        _bs->definir_posicao(float(r));
        _ts->definir_escala(std::min(horizontal / r, ritmo_maximo("correr")));
    }
}

void ModeloRaca::tocar(std::string_view nome_generico, double velocidade) {
    tocar_chave(ManifestoRaca::equivalencia(*manifesto, nome_generico), velocidade);
}

// Returns the clip's length in seconds for one-off animations, and 0.0 for lasting movements or a
// refused request. Movement keys set the machine, jump, fall, landing and death are states too,
// and the remaining keys go to the action layer.
double ModeloRaca::tocar_chave(std::string_view chave, double velocidade) {
    if (!arvore || !tem_animacao(chave)) return 0.0;
    if (estado == "morte" && chave != "morte") return 0.0;
    if (chave == "parado") {
        _parar_acao(false);
        _ir("locomocao");
        _bs->definir_posicao(0.0f);
        _ts->definir_escala(1.0);
        return 0.0;
    }
    if (chave == "andar" || chave == "correr") {
        _parar_acao(false);
        _ir("locomocao");
        // velocidade changes only the pace of the clip here; the place in the blend comes from the
        // key's natural speed.
        _bs->definir_posicao(float(velocidade_natural(chave)));
        _ts->definir_escala(std::max(velocidade, 0.1));
        return 0.0;
    }
    if (chave == "de_costas") {
        _parar_acao(false);
        _ir("de_costas");
        if (_ts_costas) _ts_costas->definir_escala(std::max(velocidade, 0.1));
        return 0.0;
    }
    std::shared_ptr<motor::Clipe> c = player ? player->obter_animacao(clipe(chave)) : nullptr;
    const double duracao = c ? c->duracao : 0.0;
    if (chave == "pulo" || chave == "queda" || chave == "pouso" || chave == "morte") {
        // The action layer sits above the machine, so a fading action would still cover the first
        // moments of the jump or death. That's why it is cut, not faded.
        _parar_acao(true);
        _ir(chave);
        return duracao;
    }
    acao = std::string(chave);
    // The clip has to be changed before the shot is fired, or the previous action would start.
    _clipe_acao->definir_clipe(clipe(chave));
    _acao->disparar();
    return duracao;
}

double ModeloRaca::tocar_papel(std::string_view papel) {
    std::optional<std::string> chave = ManifestoRaca::papel_arena(*manifesto, papel);
    // -1.0 means the manifest has no such role, which differs from the 0.0 that tocar_chave may
    // give for a role it has.
    if (!chave) return -1.0;
    return tocar_chave(*chave, 1.0);
}

void ModeloRaca::avancar(double segundos) {
    if (arvore) arvore->avancar(segundos);
}

bool ModeloRaca::tem_efeito(std::string_view nome) const {
    return ManifestoRaca::tem_efeito(*manifesto, nome);
}

void ModeloRaca::pulso(std::string_view nome, motor::No& dono) {
    const Valor* efeitos =
        manifesto->is_object() && manifesto->contains("efeitos") ? &(*manifesto)["efeitos"] : nullptr;
    const Valor* entrada = efeitos && efeitos->is_object() && efeitos->contains(std::string(nome))
                               ? &(*efeitos)[std::string(nome)]
                               : nullptr;
    if (!entrada || entrada->is_null() || entrada->empty()) return;
    // dono must be in the tree because the interpolation is created through it.
    if (malhas.empty() || !dono.dentro_da_arvore()) return;
    // A new material per pulse gives the pulse an identity, which the final callback uses to
    // recognise its own overlay.
    auto mat = motor::MaterialShader::criar(std::string(SHADER_BRILHO));
    mat->definir_parametro("cor", ManifestoRaca::cor_efeito(*manifesto, nome));
    mat->definir_parametro("forca", 0.0f);
    std::vector<motor::Fraco<motor::InstanciaMalha>> alvos;
    for (motor::InstanciaMalha* m : malhas) {
        m->material_overlay = mat;
        alvos.emplace_back(m);
    }
    // The previous pulse is stopped only after the meshes carry the new overlay, so the glow
    // passes from one to the other without a gap.
    if (auto* anterior = _pulso.obter()) anterior->matar();
    _material_pulso = mat;
    motor::Interpolacao* tw = dono.criar_interpolacao();
    auto forca = [mat](const float& f) { mat->definir_parametro("forca", f); };
    tw->propriedade<float>(forca, 0.0f, 1.0f, PULSO_SOBE);
    tw->propriedade<float>(forca, 1.0f, 0.0f, PULSO_DESCE);
    // The meshes are held by weak references since the body may be removed midway. The comparison
    // with mat leaves alone an overlay set by something else in the meantime.
    tw->chamada([alvos, mat] {
        for (const auto& a : alvos) {
            if (motor::InstanciaMalha* m = a.obter(); m && m->material_overlay == mat)
                m->material_overlay = nullptr;
        }
    });
    _pulso = tw;
}

void ModeloRaca::_trocar_materiais(const std::shared_ptr<motor::Material>& m) {
    for (motor::InstanciaMalha* mi : malhas) {
        // Surfaces are replaced on the instance, not in the mesh; an instance without a mesh
        // counts zero surfaces and is skipped.
        const size_t n = mi->malha() ? mi->malha()->contar_superficies() : 0;
        for (size_t i = 0; i < n; ++i) mi->definir_material_superficie(i, m);
    }
}

// With several skeletons the last one found wins, the same choice _enfeitar makes for the generic
// body.
motor::Esqueleto* ModeloRaca::_esqueleto() const {
    std::vector<motor::Esqueleto*> esqueletos;
    coletar(corpo, esqueletos);
    return esqueletos.empty() ? nullptr : esqueletos.back();
}

}  // namespace ididu
