/*
 * Renders animated character portraits in small off-screen 3D scenes, shared by the nodes that ask
 * for the same look. Estudio::obter turns race, sex, variant and appearance into a key, then finds
 * the studio with that key under a common holder node or builds one, and records the asker as a
 * user. Building creates the viewport, lights and model, then frames the camera from the race's
 * manifest or, without a race model, from the body height. From then on _processar runs passo at a
 * reduced rate, and each step advances the animation, moves the camera and requests one render.
 * Studios pause while no user is visible, and soltar frees them once the last user leaves.
 */
#include "src/ui/interface/estudio_retrato.hpp"

#include "motor/animacao/esqueleto.hpp"
#include "motor/imagem/gradiente.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/hash.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/plataforma/sistema.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/primitivas.hpp"
#include "motor/render/textura.hpp"
#include "motor/render/viewport.hpp"
#include "src/cena/componentes/cabeca_viva.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/cena/modelo_raca.hpp"
#include "src/logica/aparencia.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ididu {

namespace {

using motor::Vetor3;

const RetratoRaca& retrato_padrao() {
    static const RetratoRaca r = ManifestoRaca::retrato(Valor::object());
    return r;
}

// Transformação do nó `de` no espaço de `ate` (o produto das locais até `ate`, exclusive).
motor::Transformacao relativa(const motor::No* de, const motor::No* ate) {
    motor::Transformacao t;
    for (const motor::No* n = de; n && n != ate; n = n->pai()) {
        // Ancestors multiply on the left: with A between `ate` and `de`, the result is A * de.
        // Nodes without a 3D transform are passed over, as if they were the identity.
        if (auto* n3 = dynamic_cast<const motor::No3D*>(n)) t = n3->transformacao() * t;
    }
    return t;
}

// Visits a node before its children, so the last entry is the last skeleton in tree order, the one
// montar picks.
void coletar_esqueletos(motor::No* no, std::vector<motor::Esqueleto*>& saida) {
    if (auto* e = dynamic_cast<motor::Esqueleto*>(no)) saida.push_back(e);
    for (motor::No* f : no->filhos()) coletar_esqueletos(f, saida);
}

}  // namespace

const RetratoRaca Estudio::RETRATO_PADRAO = ManifestoRaca::retrato(Valor::object());

Estudio::Estudio(std::string nome) : motor::No(std::move(nome)) {}

Estudio::~Estudio() = default;

// --- módulo ---

std::string Estudio::versao_do_manifesto(std::string_view raca, std::string_view sexo) {
    std::shared_ptr<const Valor> m = ModeloRaca::do_sexo(raca, sexo);
    // A missing block counts as "{}", so adding it to the manifest later changes the digest.
    auto bloco = [&](const char* chave) {
        return m->is_object() && m->contains(chave) ? (*m)[chave].dump() : std::string("{}");
    };
    const std::string texto =
        ManifestoRaca::fonte_sha256(*m) + "|" + bloco("retrato") + "|" + bloco("arquivos");
    motor::Sha256 h;
    h.atualizar(texto);
    const auto d = h.finalizar();
    // Six bytes make 12 digits plus the terminator. Each write puts two digits and a terminator,
    // which the next write covers.
    char hex[13];
    for (int i = 0; i < 6; ++i) std::snprintf(hex + 2 * i, 3, "%02x", d[size_t(i)]);
    return std::string(hex, 12);
}

// Two requests with equal keys share one studio, so whatever changes the picture through obter
// must be in the key. With a race model the manifest digest takes the variant's place: variants 1
// and 2 share a studio there, but get separate ones with the generic body. An empty appearance
// adds no suffix, the same as none at all.
std::string Estudio::chave_de(std::string_view raca_pedida, std::string_view sexo, int variante,
                              const Valor& aparencia) {
    // Só as quatro raças viram chave: um texto qualquer do servidor não entra em nome de nó nem caminho.
    const std::string raca = ModeloPersonagem::raca_aceita(raca_pedida);
    const std::string sufixo =
        aparencia.is_object() && !aparencia.empty() ? "|ap:" + Aparencia::chave(aparencia) : std::string();
    const std::string s(sexo);
    // Quando o modelo da raça não carrega, o corpo genérico depende da variante: ela entra na chave.
    if (ModeloRaca::carrega(raca, sexo == "feminino" ? "feminino" : "masculino"))
        return raca + "|" + s + "|raca|" + versao_do_manifesto(raca, s) + sufixo;
    return raca + "|" + s + "|" + std::to_string(variante) + sufixo;
}

motor::No* Estudio::holder(motor::Arvore& arvore) {
    for (motor::No* f : arvore.raiz()->filhos()) {
        if (f->nome() == NO_RAIZ) return f;
    }
    return nullptr;
}

Estudio* Estudio::obter(motor::Arvore& arvore, std::string_view raca, std::string_view sexo, int variante,
                        motor::No* quem, const Valor& aparencia) {
    const std::string chave = chave_de(raca, sexo, variante, aparencia);
    motor::No* h = holder(arvore);
    if (!h) h = arvore.raiz()->criar_filho<motor::No>(std::string(NO_RAIZ));
    Estudio* estudio = nullptr;
    for (motor::No* f : h->filhos()) {
        auto* e = dynamic_cast<Estudio*>(f);
        // A studio already queued for release is skipped; handing it out would leave the caller
        // with a pointer about to die.
        if (e && e->chave == chave && !e->vai_ser_liberado()) estudio = e;
    }
    if (!estudio) {
        estudio = h->criar_filho<Estudio>("Estudio_" + chave);
        estudio->montar(raca.empty() ? "Human" : raca, sexo, variante, aparencia);
    }
    // Registering the same node twice keeps one entry, so a single soltar undoes it. With `quem`
    // null nobody is recorded, and a new studio stays paused until it gains a visible user.
    if (quem) {
        bool ja = false;
        for (const auto& u : estudio->usuarios) ja = ja || u.obter() == quem;
        if (!ja) estudio->usuarios.emplace_back(quem);
    }
    return estudio;
}

std::vector<Estudio*> Estudio::todos(motor::Arvore& arvore) {
    std::vector<Estudio*> r;
    motor::No* h = holder(arvore);
    if (!h) return r;
    for (motor::No* f : h->filhos()) {
        auto* e = dynamic_cast<Estudio*>(f);
        if (e && !e->vai_ser_liberado()) r.push_back(e);
    }
    return r;
}

void Estudio::reagir_todos(motor::Arvore& arvore, std::string_view tipo) {
    for (Estudio* e : todos(arvore)) e->reagir(tipo);
}

// --- montagem ---

void Estudio::montar(std::string_view r, std::string_view s, int v, const Valor& ap, const Valor& visual) {
    raca = std::string(r);
    sexo = std::string(s);
    variante = v;
    aparencia = ap.is_object() ? ap : Valor::object();
    chave = chave_de(raca, sexo, variante, aparencia);

    vista = criar_filho<motor::Viewport>("Vista", motor::Vetor2i(RESOLUCAO, RESOLUCAO));
    vista->fundo_transparente = false;
    vista->vista.msaa = 2;
    // One render per request: passo asks again at each step, and between steps the texture keeps
    // its last picture.
    vista->atualizacao = motor::Viewport::Atualizacao::UMA_VEZ;

    camera = vista->criar_filho<motor::Camera3D>("Camera");
    camera->perto = 0.02f;
    camera->longe = 20.0f;
    camera->tornar_atual();
    luz = vista->criar_filho<motor::LuzDirecional>("LuzDoFogo");
    contra = vista->criar_filho<motor::LuzDirecional>("ContraluzDoPantano");
    ambiente = vista->criar_filho<motor::AmbienteMundo>("Ambiente");
    ambiente->ambiente->fundo = motor::Ambiente::Fundo::COR;
    ambiente->ambiente->cor_fundo = motor::Cor::hex("0f1d18");
    ambiente->ambiente->tons = motor::Ambiente::Tons::FILMICO;

    modelo = vista->criar_filho<ModeloPersonagem>("Modelo");
    Valor opcoes = visual.is_object() ? visual : Valor::object();
    // The appearance is written last, so it replaces a "jogador" entry that came in `visual`.
    if (!aparencia.empty()) opcoes["jogador"] = aparencia;
    modelo->configurar(raca, sexo, variante, opcoes, true);

    // O estúdio anda a figura só nos seus passos.
    if (modelo->proprio && modelo->proprio->arvore) {
        // In manual mode the animation moves just when passo advances it; otherwise the tree would
        // advance it as well and the figure would run too fast.
        modelo->proprio->arvore->definir_modo_processo(motor::ModoProcessoAnimacao::MANUAL);
        _manual = true;
    } else if (modelo->animador) {
        modelo->animador->definir_modo_processo(motor::ModoProcessoAnimacao::MANUAL);
        _manual = true;
    }
    std::vector<motor::Esqueleto*> esqueletos;
    coletar_esqueletos(modelo, esqueletos);
    _esqueleto = esqueletos.empty() ? nullptr : esqueletos.back();
    if (_esqueleto) cabeca = _esqueleto->criar_filho<CabecaViva>("CabecaViva");

    if (modelo->tem_modelo_proprio())
        _enquadrar_raca();
    else
        _enquadrar_generico();

    // Saved after the framing because passo rebuilds the camera from this transform at each step.
    _base_camera = camera->transformacao();
    if (_esqueleto) {
        const std::string nome = modelo->tem_modelo_proprio()
                                     ? ManifestoRaca::retrato(*ModeloRaca::manifesto_de(raca)).olhar
                                     : "head";
        _osso_seguido = _esqueleto->encontrar_osso(nome, motor::BuscaOsso::SUFIXO);
        // Measured after the framing has put the figure in its portrait pose, so the follow offset
        // starts at zero. A bone that is not found leaves the index negative and the camera does
        // not follow.
        if (_osso_seguido >= 0) _osso_inicio = _posicao_osso(_osso_seguido);
    }
}

// Takes the bone's pose from skeleton space into the model's space, leaving out the transform of
// `modelo` itself.
Vetor3 Estudio::_posicao_osso(int osso) const {
    if (!_esqueleto || osso < 0) return Vetor3(0.0f);
    return relativa(_esqueleto, modelo).aplicar(_esqueleto->pose_global(osso).origem);
}

// Tries the exact bone name first and the suffix second, so a full name is not beaten by a longer
// one that ends the same way. No skeleton, name or match gives `reserva`.
Vetor3 Estudio::_ponto(std::string_view nome, const Vetor3& reserva) const {
    if (!_esqueleto || nome.empty()) return reserva;
    int i = _esqueleto->encontrar_osso(nome, motor::BuscaOsso::EXATA);
    if (i < 0) i = _esqueleto->encontrar_osso(nome, motor::BuscaOsso::SUFIXO);
    return i < 0 ? reserva : _posicao_osso(i);
}

// Both lights turn with the angle `a`, keeping 85 degrees between them: an angle of 18 gives 58
// and 143.
void Estudio::_luzes(const LuzRetrato& l, double a) {
    luz->cor = l.cor;
    luz->energia = float(l.energia);
    luz->definir_rotacao_graus(Vetor3(-24.0f, float(40.0 + a), 0.0f));
    contra->cor = l.contra;
    contra->energia = float(l.contra_energia);
    contra->definir_rotacao_graus(Vetor3(-18.0f, float(125.0 + a), 0.0f));
    ambiente->ambiente->ambiente_cor = l.ambiente;
    ambiente->ambiente->ambiente_energia = 0.75f;
}

void Estudio::_enquadrar_raca() {
    // O bloco vem da base, não do misturado pelo sexo: o enquadramento é da raça.
    const RetratoRaca r = ManifestoRaca::retrato(*ModeloRaca::manifesto_de(raca));
    // The figure is posed before any bone is read; measured earlier, the points would belong to
    // another pose. A negative instant counts as 0.
    modelo->proprio->tocar_chave(r.animacao, 1.0);
    modelo->proprio->avancar(std::max(0.0, r.instante));
    if (_esqueleto) _esqueleto->atualizar_pose();

    const float h = std::max(0.5f, float(modelo->altura()));
    const Vetor3 baixo = _ponto(r.de, Vetor3(0, 0.72f * h, 0));
    const Vetor3 alto = _ponto(r.ate, Vetor3(0, h, 0));
    const Vetor3 olhar = _ponto(r.olhar, Vetor3(0, 0.9f * h, 0));
    const float b = std::max(0.2f, alto.y - baixo.y);
    // Distance at which the span b, widened by the slack, fills the vertical field of view. With b
    // = 0.5, slack 1.2 and fov 30: 0.3 / tan(15°), about 1.12.
    const float d = float(b * 0.5 * r.folga / std::tan(motor::radianos(float(r.fov)) / 2.0f));
    const float m = (baixo.y + alto.y) / 2.0f;
    // Aims at the middle of the span, moved 35% of the way towards the look point: from 1.3 to 1.8
    // with the look at 1.62, the target height is 1.55 + 0.07 * 0.35 = 1.5745.
    const Vetor3 alvo(olhar.x, m + (olhar.y - m) * 0.35f, olhar.z);
    const motor::Matriz3 giro =
        motor::Transformacao::de_posicao(Vetor3(0), Vetor3(0, float(r.angulo_graus), 0)).base;
    const float e = motor::radianos(float(r.inclinacao_graus));
    // Orbits the target at distance d: zero angles put the camera straight ahead on +z, and the
    // inclination raises it without changing the distance.
    const Vetor3 pos = alvo + giro * Vetor3(0, d * std::sin(e), d * std::cos(e));
    camera->definir_posicao(pos);
    camera->olhar_para(alvo);
    camera->fov = float(r.fov);
    _luzes(r.luz, r.angulo_graus);

    // The first colour is the outer one and the second the inner; a single colour gives a plain
    // backdrop. The list must hold at least one, since front() reads it.
    const motor::Cor externa = r.fundo.front();
    const motor::Cor interna = r.fundo.size() > 1 ? r.fundo[1] : r.fundo.front();
    ambiente->ambiente->cor_fundo = externa;
    const motor::ParadaGradiente paradas[] = {{0.0f, interna}, {1.0f, externa}};
    auto tex = motor::Textura::de_imagem(
        motor::gradiente_radial(64, 64, paradas, motor::Vetor2(0.62f, 0.62f), motor::Vetor2(0.5f, 0.0f)));
    auto mat = motor::MaterialPadrao::criar();
    // Unlit, so the studio lights do not shade the gradient.
    mat->sem_luz = true;
    mat->textura_albedo = tex;
    fundo =
        vista->criar_filho<motor::InstanciaMalha>("Fundo", motor::malha_quad(motor::Vetor2(6.0f * b)), mat);
    // Behind the target as seen along the camera's horizontal angle. With b = 0.5 it is a 3 by 3
    // quad, 1.25 behind the figure.
    const Vetor3 lugar = alvo - giro * Vetor3(0, 0, 2.5f * b);
    fundo->definir_posicao(lugar);
    // O quad mostra a frente em +z: o −z olha para longe da câmera.
    fundo->olhar_para(lugar + (lugar - pos));
    fundo->sombra = false;

    enquadramento = {"raca", alvo, d, r.fov, baixo, alto, _esqueleto != nullptr};
}

// Works from the height alone, with no bones. For h = 1.8 the camera sits 2.61 away at height
// 1.224, and at 32 degrees it sees about 1.5 of height around that point.
void Estudio::_enquadrar_generico() {
    const float h = std::max(0.5f, float(modelo->altura()));
    const Vetor3 alvo(0, 0.68f * h, 0);
    camera->fov = 32.0f;
    camera->definir_posicao(Vetor3(0, 0.68f * h, 1.45f * h));
    camera->olhar_para(alvo);
    _luzes(retrato_padrao().luz, 18.0);
    ambiente->ambiente->cor_fundo = motor::Cor::hex("0f1d18");
    enquadramento = {"generico", alvo, 1.45 * h, 32.0, Vetor3(0), Vetor3(0), false};
}

void Estudio::reenquadrar(const Vetor3& posicao, const Vetor3& alvo, float fov) {
    if (!camera) return;
    camera->fov = fov;
    camera->definir_posicao(posicao);
    camera->olhar_para(alvo);
    enquadramento.alvo = alvo;
    enquadramento.distancia = glm::length(posicao - alvo);
    enquadramento.fov = fov;
    // Without this the next passo would put the camera back in its former place. The follow offset
    // is still added on top.
    _base_camera = camera->transformacao();
}

// --- uso ---

void Estudio::soltar(motor::No* quem) {
    // Also sweeps out users that no longer exist, so a node destroyed without calling soltar does
    // not keep the studio alive past the next call.
    usuarios.erase(
        std::remove_if(usuarios.begin(), usuarios.end(),
                       [&](const motor::Fraco<motor::No>& u) { return !u.obter() || u.obter() == quem; }),
        usuarios.end());
    if (usuarios.empty() && !vai_ser_liberado()) {
        // Um estúdio novo da mesma chave, pedido ainda neste quadro, fica com o nome "Estudio_" + chave.
        definir_nome(nome() + "_saindo");
        liberar_depois();
    }
}

std::shared_ptr<motor::Textura> Estudio::textura() const {
    return vista ? vista->textura() : nullptr;
}

bool Estudio::janela_minimizada() const {
    if (simular_minimizada) return true;
    auto* sistema = motor::Servicos::obter<motor::Sistema>(motor::Sistema::NOME_SERVICO);
    return sistema && sistema->janela_minimizada();
}

bool Estudio::deve_pausar() const {
    if (janela_minimizada()) return true;
    // One user visible in the tree is enough to keep the studio running, whatever the others do.
    for (const auto& u : usuarios) {
        motor::No* n = u.obter();
        if (n && n->dentro_da_arvore() && n->visivel_na_arvore()) return false;
    }
    return true;
}

void Estudio::_processar(double delta) {
    pausado = deve_pausar();
    if (pausado) {
        // The texture stays as it was. Paused time is not accumulated, so the figure resumes where
        // it stopped instead of jumping ahead.
        if (vista) vista->atualizacao = motor::Viewport::Atualizacao::NUNCA;
        return;
    }
    _acumulado += delta;
    if (_acumulado >= 1.0 / QUADROS_POR_SEGUNDO) {
        // The step receives the whole time gathered, not the nominal period, so the animation
        // keeps its speed when frames are uneven.
        const double dt = _acumulado;
        _acumulado = 0.0;
        passo(dt);
    }
}

void Estudio::passo(double dt) {
    if (_manual) {
        if (modelo->proprio)
            modelo->proprio->avancar(dt);
        else if (modelo->animador)
            modelo->animador->avancar(dt);
    }
    const Vetor3 alvo =
        _osso_seguido >= 0 ? (_posicao_osso(_osso_seguido) - _osso_inicio) * 0.85f : Vetor3(0.0f);
    // Closes part of the gap at each step: half of it with dt = 0.05, the whole of it from 0.1 on.
    // The cap at 1 prevents overshooting after a long frame.
    _seguimento += (alvo - _seguimento) * float(std::min(1.0, 10.0 * dt));
    motor::Transformacao t = _base_camera;
    t.origem += _seguimento;
    if (_tremor > 0.0) {
        // The shake fades from 1 to 0 in about 0.29 s, and squaring softens its end: after 0.05 s
        // it is 0.825, with strength 0.68. It acts on a fresh copy of the base transform, so it
        // leaves no drift behind.
        _tremor = std::max(0.0, _tremor - 3.5 * dt);
        const float k = float(_tremor * _tremor);
        t = t.transladada_local(
            Vetor3(0.02f * k * float(std::sin(2.3 * double(quadros))), -0.015f * k, -0.05f * k));
    }
    camera->definir_transformacao(t);
    vista->atualizacao = motor::Viewport::Atualizacao::UMA_VEZ;
    ++quadros;
}

int64_t Estudio::_agora_ms() const {
    if (arvore()) return int64_t(arvore()->relogio().agora_ms());
    // Outside a tree, studios share one clock, so two readings can still be subtracted.
    static motor::Relogio solto;
    return int64_t(solto.agora_ms());
}

void Estudio::reagir(std::string_view tipo) {
    const int64_t agora = _agora_ms();
    // Drops a repeat of the latest kind inside the DEDUPE_MS window. A different kind passes at
    // once and becomes the new latest.
    if (tipo == _ultima_reacao && agora - _ultima_ms < DEDUPE_MS) return;
    _ultima_reacao = std::string(tipo);
    _ultima_ms = agora;
    if (tipo == "dor") {
        // A race model plays its portrait pain animation, or "dano" when it has none; the generic
        // body uses a gesture. Either way the camera shake restarts at full strength.
        if (modelo->proprio)
            modelo->proprio->tocar_chave(
                modelo->proprio->tem_animacao("dor_retrato") ? "dor_retrato" : "dano", 1.0);
        else
            modelo->tocar("emote-no", 1.4);
        _tremor = 1.0;
    } else if (tipo == "regeneracao") {
        // A model without this effect shows nothing, yet reagiu is still emitted below.
        if (modelo->tem_efeito("regeneracao")) modelo->pulso("regeneracao");
    } else {
        return;
    }
    reagiu.emitir(std::string(tipo));
}

CustoRetrato Estudio::custo() const {
    CustoRetrato c;
    // Before montar there is no viewport, and the drawing counts keep their defaults.
    if (vista) {
        c.chamadas = vista->estatisticas().chamadas_desenho;
        c.triangulos = vista->estatisticas().primitivas;
    }
    c.resolucao = RESOLUCAO;
    c.quadros_por_segundo = QUADROS_POR_SEGUNDO;
    c.pausado = pausado;
    return c;
}

}  // namespace ididu
