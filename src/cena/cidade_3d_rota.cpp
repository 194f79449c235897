// Cidade3D: o caminho marcado (setas no chão, farol no destino, a rota no mapa e a chegada), as capturas
// de tela na pasta `capturas` e a hora do dia pelo relógio do reino ou fixada.
#include "motor/dados/pastas.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/primitivas.hpp"
#include "src/cena/captura_tela.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cena/construtor_cidade.hpp"
#include "src/cena/jogador.hpp"
#include "src/logica/relogio_reino.hpp"
#include "src/logica/rotas_cidade.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace ididu {

// Keeps one marked path at a time, held in _rota and _rota_destino and shown by arrows, a beacon
// and the HUD map. Marking replaces the stored route and redraws; a failed search returns before
// touching them, so the earlier path stays. seguir_rota reads the same route to shorten the map
// line and clears everything on arrival. The route has to be stored before drawing, because
// _desenhar_trilha reads it and takes its last point. Screenshots and the hour of the day are
// handled apart from the route.
bool Cidade3D::marcar_caminho(const std::string& id) {
    if (!_cidade || !_jogador) return false;
    std::vector<motor::Vetor2> rota = _cidade->rota_ate(id, _jogador->posicao_global());
    if (rota.size() < 2) {
        _hud->mensagem("Não foi possível marcar um caminho até lá.", true);
        return false;
    }
    _rota = std::move(rota);
    _rota_destino = id;
    _hud->definir_rota(_rota, id);
    _desenhar_trilha();
    char b[256];
    std::snprintf(b, sizeof b, "Caminho marcado até %s (%d m).", _hud->nome_do_lugar(id).c_str(),
                  static_cast<int>(RotasCidade::comprimento(_rota)));
    _hud->mensagem(b);
    return true;
}

void Cidade3D::limpar_caminho() {
    _rota.clear();
    _rota_destino.clear();
    if (_hud) _hud->definir_rota({}, "");
    _apagar_trilha();
}

// The references are weak, so a node that is already gone is simply skipped. They are emptied here
// because the release is deferred: a second call would otherwise find the same nodes and ask
// again.
void Cidade3D::_apagar_trilha() {
    if (motor::No3D* t = _trilha.obter()) t->liberar_depois();
    if (motor::No3D* f = _farol.obter()) f->liberar_depois();
    _trilha = motor::Fraco<motor::No3D>();
    _farol = motor::Fraco<motor::No3D>();
}

// Rebuilds from scratch on each call, old nodes first. It needs a non-empty _rota, since the
// beacon stands on its last point.
void Cidade3D::_desenhar_trilha() {
    _apagar_trilha();
    motor::MundoFisico* mundo = motor::MundoFisico::de(this);
    // A seta fica sobre o chão que se anda (passarelas e água estão acima do zero), 0,12 m acima dele.
    // Achado algo bem acima do último chão (de início, os pés do jogador), é um beiral ou um telhado sobre
    // a passagem: o raio recomeça de pouco acima daquele chão.
    float chao = _jogador ? _jogador->posicao_global().y : 0.0f;
    // chao is captured by reference and carries the last ground found from one arrow to the next,
    // so points must be asked for in route order. When the second, lower ray hits nothing, the
    // first hit stands. With no physics world or no hit at all the arrow lies at 0.12.
    auto altura_em = [mundo, &chao](motor::Vetor2 p) {
        if (mundo) {
            auto r = mundo->raio(motor::Vetor3(p.x, 200.0f, p.y), motor::Vetor3(p.x, -50.0f, p.y), 1);
            if (r && r->ponto.y > chao + ALTURA_RAIO_SETA) {
                const motor::Vetor3 de(p.x, chao + ALTURA_RAIO_SETA, p.y);
                if (auto baixo = mundo->raio(de, motor::Vetor3(p.x, -50.0f, p.y), 1)) r = baixo;
            }
            if (r) {
                chao = r->ponto.y;
                return r->ponto.y + 0.12f;
            }
        }
        return 0.12f;
    };
    std::vector<motor::Transformacao> setas;
    for (size_t i = 0; i + 1 < _rota.size(); ++i) {
        const motor::Vetor2 a = _rota[i], b = _rota[i + 1];
        const motor::Vetor2 d = b - a;
        // Truncated, but at least one, which also keeps k / n from dividing by zero. A stretch 2.6
        // steps long gets 2 arrows, at 0 and at half. k / n stays below 1, so a junction is drawn
        // once, by the stretch that leaves it, and the destination is left to the beacon.
        const int n = std::max(1, static_cast<int>(glm::length(d) / PASSO_SETA));
        // The y of a plan point is the world z, so x goes first: d = (0, 1) gives 0, facing +z,
        // and d = (1, 0) gives 90 degrees, facing +x.
        const float rumo = std::atan2(d.x, d.y);
        for (int k = 0; k < n; ++k) {
            const motor::Vetor2 p = a + d * (static_cast<float>(k) / static_cast<float>(n));
            // Deitada: o ápice do prisma (+y) vai para +z e o rumo o leva ao longo do trecho.
            motor::Transformacao t = motor::Transformacao::identidade()
                                         .girada(motor::Vetor3(1, 0, 0), motor::radianos(90.0f))
                                         .girada(motor::Vetor3(0, 1, 0), rumo);
            t.origem = motor::Vetor3(p.x, altura_em(p), p.y);
            setas.push_back(t);
        }
    }
    auto seta = std::make_shared<motor::MaterialPadrao>();
    seta->albedo = motor::Cor(1.0f, 0.85f, 0.35f, 0.85f);
    seta->sem_luz = true;
    seta->transparencia = motor::Transparencia::MISTURA_ALFA;
    seta->emissao_ligada = true;
    seta->emissao = motor::Cor(1.0f, 0.8f, 0.3f);
    auto mm = std::make_shared<motor::MultiMalha>(motor::malha_prisma(motor::Vetor3(0.9f, 0.9f, 0.05f)),
                                                  setas.size());
    for (size_t i = 0; i < setas.size(); ++i) mm->definir_transformacao(i, setas[i]);
    auto* trilha = criar_filho<motor::InstanciaMultiMalha>("TrilhaDoCaminho", mm);
    trilha->material_override = seta;
    trilha->sombra = false;
    trilha->definir_meta("marcas", static_cast<int64_t>(setas.size()));
    _trilha = motor::Fraco<motor::No3D>(trilha);

    auto luz = std::make_shared<motor::MaterialPadrao>();
    luz->albedo = motor::Cor(1.0f, 0.82f, 0.4f, 0.35f);
    luz->sem_luz = true;
    luz->transparencia = motor::Transparencia::MISTURA_ALFA;
    luz->mistura = motor::Mistura::ADITIVA;
    // With no face culled, the beam can still be seen from inside it.
    luz->descartar_faces = motor::Faces::NENHUMA;
    auto* farol = criar_filho<motor::InstanciaMalha>(
        "FarolDoDestino", motor::malha_cilindro(0.6f, 1.1f, 22.0f, 24, 1, false, false), luz);
    const motor::Vetor2 fim = _rota.back();
    // 11 is half of the 22 m height, which puts the foot of the beam at zero.
    farol->definir_posicao(motor::Vetor3(fim.x, 11.0f, fim.y));
    farol->sombra = false;
    _farol = motor::Fraco<motor::No3D>(farol);
}

// Only the HUD receives the shortened route. _rota itself stays whole, so the player may turn back
// or leave the path and the nearest stretch is found anew on each call.
void Cidade3D::seguir_rota() {
    if (_rota.size() < 2 || !_jogador) return;
    const motor::Vetor3 p3 = _jogador->posicao_global();
    const motor::Vetor2 p(p3.x, p3.z);
    if (glm::distance(p, _rota.back()) < CHEGOU) {
        // The name is read before limpar_caminho, which empties _rota_destino.
        const std::string nome = _hud->nome_do_lugar(_rota_destino);
        limpar_caminho();
        _hud->mensagem("Você chegou: " + nome + ".");
        return;
    }
    size_t melhor = 0;
    float menor = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i + 1 < _rota.size(); ++i) {
        const motor::Vetor2 a = _rota[i], d = _rota[i + 1] - a;
        const float l2 = glm::dot(d, d);
        // Projects the player onto the stretch, held between its ends. With a = (0, 0), d = (10,
        // 0) and p = (4, 3), t = 40 / 100 = 0.4 and the distance to (4, 0) is 3. Two equal points
        // give l2 = 0 and skip the division.
        const float t = l2 > 0 ? std::clamp(glm::dot(p - a, d) / l2, 0.0f, 1.0f) : 0.0f;
        const float dist = glm::distance(p, a + d * t);
        if (dist < menor) {
            menor = dist;
            melhor = i;
        }
    }
    // The line starts at the player and goes on from the end of the nearest stretch: with 4 points
    // and melhor = 1 it is p, point 2, point 3. That end exists for any stretch, so at least two
    // points are left.
    std::vector<motor::Vetor2> resto{p};
    resto.insert(resto.end(), _rota.begin() + static_cast<std::ptrdiff_t>(melhor) + 1, _rota.end());
    _hud->definir_rota(resto, _rota_destino);
}

std::string Cidade3D::nome_captura(const std::tm& q) const {
    return nome_captura_em(prefixo_captura, q);
}

std::string Cidade3D::capturar_tela() {
    // Each of the three hooks may be unset; then no image, an empty folder or a zeroed date is
    // passed on. An empty path in return means failure, and the caller receives it unchanged.
    const std::string caminho = gravar_captura(imagem_da_tela ? imagem_da_tela() : std::nullopt,
                                               pasta_dados ? pasta_dados() : std::string(),
                                               nome_captura(agora_local ? agora_local() : std::tm{}));
    if (caminho.empty())
        _hud->mensagem("Não foi possível salvar a captura.", true);
    else
        _hud->mensagem("Captura salva em " + caminho);
    return caminho;
}

// A negative value releases the fixed hour without changing the city at once; acertar_hora then
// goes back to the kingdom's clock.
void Cidade3D::fixar_hora(double h) {
    hora_fixa = h;
    if (h >= 0.0 && _cidade) _cidade->definir_hora(h);
}

void Cidade3D::acertar_hora() {
    if (!_cidade) return;
    if (hora_fixa >= 0.0) {
        _cidade->definir_hora(hora_fixa);
        return;
    }
    const RelogioReino* r = _hud ? _hud->relogio() : nullptr;
    if (!r) return;
    // A negative result leaves the city's hour as it is. Otherwise minutes become hours: 90 gives
    // 1.5.
    const double m = r->minutos_do_dia();
    if (m >= 0.0) _cidade->definir_hora(m / 60.0);
}

}  // namespace ididu
