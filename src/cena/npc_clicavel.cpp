// SelecaoDeNpc: área de clique, raio da câmera, destaque por segundo passe, dica e balão do ponteiro.
#include "src/cena/npc_clicavel.hpp"

#include "motor/fisica/area.hpp"
#include "motor/fisica/forma.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/cena/tela.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace ididu {

namespace {

// As malhas da figura, em qualquer profundidade; a área de clique e outros nós ficam de fora.
void malhas_abaixo(motor::No* no, std::vector<motor::InstanciaMalha*>& saida) {
    // Starts from the children, so the node passed in is not collected even if it is a mesh
    // itself.
    for (motor::No* f : no->filhos()) {
        if (auto* m = dynamic_cast<motor::InstanciaMalha*>(f)) saida.push_back(m);
        malhas_abaixo(f, saida);
    }
}

}  // namespace

// Builds the one glow material and the tooltip that every target shares. The tooltip nodes belong
// to the tree and the raw pointers only refer to them; the other methods use them unchecked, so
// they must live as long as this node.
SelecaoDeNpc::SelecaoDeNpc() : motor::No("SelecaoDeNpc") {
    _brilho = motor::MaterialShader::criar(SHADER_BRILHO);
    _brilho->definir_parametro("cor",
                               motor::Vetor4(COR_DESTAQUE.r, COR_DESTAQUE.g, COR_DESTAQUE.b, COR_DESTAQUE.a));
    _brilho->definir_parametro("forca", 0.6f);

    _camada = criar_filho<motor::CamadaCanvas>("DicaDoNpc", CAMADA_DICA);
    _camada->definir_tema(Tema::criar());
    auto painel = std::make_unique<motor::ConteinerPainel>("Dica");
    // Panel and column ignore the mouse so that the tooltip, drawn near the pointer, does not take
    // the click meant for the figure.
    painel->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    auto coluna = std::make_unique<motor::CaixaVertical>("Coluna");
    coluna->definir_separacao(0);
    coluna->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    _nome = coluna->adicionar_filho(U::texto("", "Titulo"));
    _papel = coluna->adicionar_filho(U::texto("", "Mudo"));
    painel->adicionar_filho(std::move(coluna));
    _dica = _camada->adicionar_filho(std::move(painel));
    _dica->esconder();
}

SelecaoDeNpc::~SelecaoDeNpc() = default;

// Prepares a figure for escolher, which expects the area as its direct child and the metas on the
// figure itself. Each call adds another area, so call it once per figure.
motor::Area* SelecaoDeNpc::tornar_clicavel(motor::No3D* npc, const std::string& servico,
                                           const std::string& nome, const std::string& papel, float altura) {
    if (!npc) return nullptr;
    auto* area = npc->criar_filho<motor::Area>("AreaDeClique");
    // The capsule has a minimum height and otherwise 0.5 to spare: altura 1.2 gives 1.9, altura
    // 1.8 gives 2.3. Centring it at half of h puts its foot at the figure's origin.
    const float h = std::max(1.9f, altura + 0.5f);
    motor::Transformacao t(motor::Vetor3(0, h * 0.5f, 0));
    area->adicionar_forma(std::make_shared<motor::FormaCapsula>(0.85f, h), t);
    area->definir_camada_colisao(CAMADA);
    // With an empty mask and both monitoring flags off, the area takes no part in overlaps and
    // serves only ray queries on CAMADA.
    area->definir_mascara_colisao(0);
    area->definir_monitorando(false);
    area->definir_monitoravel(false);
    npc->definir_meta("s1_servico", servico);
    npc->definir_meta("s1_nome", nome);
    npc->definir_meta("s1_papel", papel);
    npc->adicionar_ao_grupo(GRUPO);
    return area;
}

// Keeps a function rather than a camera, so each pick asks for the current one. Until this is
// called, escolher finds nothing.
void SelecaoDeNpc::configurar(CameraDe camera_de) {
    _camera_de = std::move(camera_de);
}

// Falls back from the interface to the window and then to a fixed size, so the ray and the tooltip
// limits have a positive size even before the interface has been laid out.
motor::Vetor2 SelecaoDeNpc::_tela() const {
    if (const motor::Interface* ui = motor::Interface::da_arvore(arvore())) {
        const motor::Vetor2 t = ui->tamanho_tela();
        if (t.x > 0 && t.y > 0) return t;
    }
    if (Tela* t = Tela::obter()) return t->tamanho();
    return motor::Vetor2(1280, 720);
}

motor::No3D* SelecaoDeNpc::escolher(const motor::Vetor2& ponto) const {
    motor::Camera3D* cam = _camera_de ? _camera_de() : nullptr;
    if (!cam || !cam->dentro_da_arvore()) return nullptr;
    motor::MundoFisico* mundo = motor::MundoFisico::de(cam);
    if (!mundo) return nullptr;
    const motor::Raio r = cam->raio_de_tela(ponto, _tela());
    // MUNDO is in the mask so that scenery in front takes the hit: a wall is not an area, and the
    // figure behind it is not chosen.
    auto toque = mundo->raio(r.origem, r.origem + r.direcao * ALCANCE_RAIO, CAMADA | MUNDO, true, true);
    if (!toque || !toque->no || !toque->no->e_area()) return nullptr;
    auto* npc = dynamic_cast<motor::No3D*>(toque->no->pai());
    // Areas of other kinds are told apart by the missing s1_servico, and hidden figures can't be
    // picked.
    if (!npc || !npc->tem_meta("s1_servico") || !npc->visivel_na_arvore()) return nullptr;
    return npc;
}

// Meant to be called as the pointer moves: it picks, updates the target, then rewrites and places
// the tooltip. A distance of zero or less shows the role without any hint.
motor::No3D* SelecaoDeNpc::pairar(const motor::Vetor2& ponto, float distancia) {
    motor::No3D* npc = escolher(ponto);
    _mudar_alvo(npc);
    if (!npc) return nullptr;
    // escolher checked only s1_servico; this read relies on tornar_clicavel writing the name along
    // with it.
    _nome->definir_texto(motor::ler_texto(*npc->meta("s1_nome")));
    std::string papel = npc->meta("s1_papel") ? motor::ler_texto(*npc->meta("s1_papel")) : "";
    if (distancia > 0.0f) {
        if (!papel.empty()) papel += " · ";
        if (distancia <= ALCANCE_CONVERSA) {
            papel += "clique para conversar";
        } else {
            char b[96];
            // The cast drops the fraction, so 12.7 shows as 12 m.
            std::snprintf(b, sizeof b, "longe (%d m): clique para marcar o caminho",
                          static_cast<int>(distancia));
            papel += b;
        }
    }
    _papel->definir_texto(papel);
    _dica->mostrar();
    // Measured after both texts are set, since the size depends on them.
    const motor::Vetor2 tam = _dica->tamanho_minimo_combinado();
    _dica->definir_tamanho(tam);
    const motor::Vetor2 tela = _tela();
    motor::Vetor2 p = ponto + motor::Vetor2(22, 18);
    // Keeps the tooltip on screen: with a width of 1280 and a tooltip of 200, a pointer at 1200
    // gives 1222, held at 1080. The inner max keeps the upper limit from going below zero when the
    // tooltip is larger than the screen, as clamp needs ordered limits.
    p.x = std::clamp(p.x, 0.0f, std::max(0.0f, tela.x - tam.x));
    p.y = std::clamp(p.y, 0.0f, std::max(0.0f, tela.y - tam.y));
    _dica->definir_posicao(p);
    return npc;
}

void SelecaoDeNpc::limpar() {
    _mudar_alvo(nullptr);
}

bool SelecaoDeNpc::dica_visivel() const {
    return _dica->visivel();
}

std::string SelecaoDeNpc::texto_nome() const {
    return _nome->texto();
}

std::string SelecaoDeNpc::texto_papel() const {
    return _papel->texto();
}

// The single place where the target changes. The old highlight goes off before the new one goes
// on, and the signal comes last, so listeners see the finished state.
void SelecaoDeNpc::_mudar_alvo(motor::No3D* npc) {
    if (npc == _alvo.obter()) {
        // A destroyed target also reads as null and lands here, with its tooltip possibly still
        // showing.
        if (!npc) _dica->esconder();
        return;
    }
    if (motor::No3D* antes = _alvo.obter()) _destacar(antes, false);
    _alvo = motor::Fraco<motor::No3D>(npc);
    if (npc)
        _destacar(npc, true);
    else
        _dica->esconder();
    _ponteiro();
    alvo_mudou.emitir(npc);
}

// Swaps the overlay of each mesh and keeps the former one in _guardados, with a meta on the mesh
// marking that it was saved. Meshes added while the highlight was on carry no mark and are left
// alone when it goes off.
void SelecaoDeNpc::_destacar(motor::No3D* npc, bool ligado) {
    std::vector<motor::InstanciaMalha*> malhas;
    malhas_abaixo(npc, malhas);
    auto& g = _guardados;
    // Drops entries whose mesh has died, which would otherwise pile up.
    std::erase_if(g, [](const Guardado& x) { return !x.malha.obter(); });
    for (motor::InstanciaMalha* m : malhas) {
        auto it = std::find_if(g.begin(), g.end(), [m](const Guardado& x) { return x.malha.obter() == m; });
        if (ligado) {
            // Without this mark, a second highlight would save the glow itself as the former
            // overlay and it could never be removed.
            if (!m->tem_meta("s1_overlay_antes")) {
                m->definir_meta("s1_overlay_antes", true);
                g.push_back(Guardado{motor::Fraco<motor::InstanciaMalha>(m), m->material_overlay});
            }
            m->material_overlay = _brilho;
        } else if (m->tem_meta("s1_overlay_antes")) {
            m->material_overlay = it != g.end() ? it->antes : nullptr;
            if (it != g.end()) g.erase(it);
            m->remover_meta("s1_overlay_antes");
        }
    }
    npc->definir_meta("s1_destacado", ligado);
}

void SelecaoDeNpc::_ponteiro() {
    Tela* t = Tela::obter();
    if (!t || t->sem_tela()) return;
    // The balloon is drawn and installed at the first target only. A failed install leaves the
    // flag false and is tried again on a later change.
    if (_alvo.obter() && !_balao_instalado) _balao_instalado = t->instalar_ponteiro_ajuda(balao(), 3, 3);
    t->ponteiro_de_ajuda(_alvo.obter() != nullptr);
}

// The pointer belongs to the window, which outlives this node, so it must be restored on leaving
// with a target still set.
void SelecaoDeNpc::_sair_arvore() {
    if (!_alvo.obter()) return;
    if (Tela* t = Tela::obter(); t && !t->sem_tela()) t->ponteiro_de_ajuda(false);
}

motor::Imagem SelecaoDeNpc::balao() {
    motor::Imagem img(32, 32);
    const motor::Pixel borda = motor::Pixel::de_cor(motor::Cor(0.12f, 0.09f, 0.05f, 1.0f));
    const motor::Pixel corpo = motor::Pixel::de_cor(motor::Cor(1.0f, 0.93f, 0.74f, 1.0f));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // An ellipse centred at 17, 13 with radii 13 and 10. The band from 0.78 to 1 is the
            // border: along the middle row x = 28 gives 0.72, body, and x = 29 gives 0.85, border.
            const float dx = (static_cast<float>(x) - 17.0f) / 13.0f;
            const float dy = (static_cast<float>(y) - 13.0f) / 10.0f;
            const float d = dx * dx + dy * dy;
            if (d <= 1.0f) img.definir_pixel(x, y, d < 0.78f ? corpo : borda);
        }
    }
    // The tail is a triangle with its tip at pixel 3, 3, the same point _ponteiro passes when
    // installing; move both together. It is painted over the ellipse.
    for (int k = 0; k <= 6; ++k)
        for (int j = k; j <= 6; ++j) img.definir_pixel(3 + k, 3 + j, (j == k || j == 6) ? borda : corpo);
    // Three dots of 3 by 3 pixels, starting at x = 10, 16 and 22, so the middle one sits on the
    // ellipse's centre.
    for (int i = 0; i <= 2; ++i)
        for (int x = 10 + 6 * i; x <= 12 + 6 * i; ++x)
            for (int y = 12; y <= 14; ++y) img.definir_pixel(x, y, borda);
    return img;
}

}  // namespace ididu
