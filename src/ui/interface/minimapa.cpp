// Minimapa: projeções de seguir e de caber, desenho em camadas, rótulos gulosos com cache, escolha
// do lugar sob o ponteiro e os dados de reserva montados dos pontos da área.
#include "src/ui/interface/minimapa.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/imagem/carregar.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/render/textura.hpp"
#include "motor/texto/fonte.hpp"
#include "motor/ui/desenho_2d.hpp"
#include "motor/ui/texto_ui.hpp"
#include "src/ui/interface/atlas_icones.hpp"
#include "src/ui/interface/icones_mapa.hpp"
#include "src/ui/tema.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <utility>

namespace ididu {

using motor::ler_real;
using motor::ler_texto;

namespace {

using motor::Cor;
using motor::Retangulo;
using motor::Vetor2;

constexpr float PI = std::numbers::pi_v<float>;
// Leaves 3% free at each end of the tighter axis when the whole area is fitted.
constexpr float FATOR_CABER = 0.94f;
constexpr float MINIMO_LIMITES = 1.0f;
constexpr float DISTANCIA_REDESENHO2 = 0.0004f;
constexpr float ANGULO_REDESENHO = 0.01f;
constexpr size_t MAXIMO_CACHE = 8;
constexpr float ALTURA_ROTULO = Minimapa::TAMANHO_ROTULO + 2;
constexpr std::array<float, 3> VAOS = {4, 12, 22};
constexpr Cor FUNDO{0.03f, 0.07f, 0.05f, 0.92f};
constexpr Cor PREENCHIMENTO{0.12f, 0.2f, 0.15f, 0.95f};
constexpr Cor FUNDO_NUMERO{0.06f, 0.1f, 0.08f, 0.95f};
constexpr Cor FUNDO_ROTULO{0.03f, 0.06f, 0.05f, 0.55f};
constexpr Cor COR_SETA = Cor::de_rgba8(0xfff4c8ff);

// Brings an angle into the range from -PI to PI. Differences need it too: from 3.1 to -3.1 the raw
// difference is -6.2, but the real turn is only about 0.08.
float embrulhar(float a) {
    while (a > PI) a -= 2 * PI;
    while (a < -PI) a += 2 * PI;
    return a;
}

// As 24 caixas candidatas em volta do ponto, na ordem de preferência.
std::vector<Retangulo> candidatos(const Vetor2& p, float r, const Vetor2& tam) {
    std::vector<Retangulo> c;
    c.reserve(24);
    const float w = tam.x, h = tam.y;
    // Each gap makes a ring of eight boxes: right, left, above, below, then the four diagonals.
    // Nearer rings come first, so a label moves away from its marker only when the close spots are
    // taken.
    for (float g : VAOS) {
        c.emplace_back(p.x + r + g, p.y - h / 2, w, h);
        c.emplace_back(p.x - r - g - w, p.y - h / 2, w, h);
        c.emplace_back(p.x - w / 2, p.y - r - g - h, w, h);
        c.emplace_back(p.x - w / 2, p.y + r + g, w, h);
        // Diagonal boxes are offset on both axes, so half the gap on each keeps them close to the
        // marker.
        const float m = g / 2;
        c.emplace_back(p.x + r + m, p.y - r - m - h, w, h);
        c.emplace_back(p.x + r + m, p.y + r + m, w, h);
        c.emplace_back(p.x - r - m - w, p.y - r - m - h, w, h);
        c.emplace_back(p.x - r - m - w, p.y + r + m, w, h);
    }
    return c;
}

// Lower values get their labels placed first. A "marco" stays at 1 even when it is marked
// em_breve; other upcoming places come last and are the likeliest to end up as numbers.
int prioridade(const LugarMapa& l) {
    if (l.em_breve && l.tipo != "marco") return 2;
    if (l.tipo == "marco") return 1;
    return 0;
}

std::string marcador(const LugarMapa& l) {
    // The em_breve flag wins over the type. A name that is not in the atlas table falls back to
    // "outro", so the region asked for is one the table lists.
    std::string nome = l.em_breve ? "em_breve" : (l.tipo.empty() ? "outro" : l.tipo);
    if (nome == "voltar") nome = "portal";
    for (const auto& m : Atlas::MARCADORES) {
        if (m.nome == nome) return std::string(Atlas::PREFIXO_MARCADOR) + nome;
    }
    return std::string(Atlas::PREFIXO_MARCADOR) + "outro";
}

}  // namespace

Minimapa::Minimapa(bool grande) : motor::Controle(grande ? "MapaGrande" : "Minimapa"), _grande(grande) {
    definir_filtro_mouse(motor::FiltroMouse::PASSAR);
    // When the projection follows the player, the area and the route can extend past the control,
    // and clipping cuts them at its edge.
    definir_recortar_conteudo(true);
}

void Minimapa::definir(DadosMapa novos) {
    _dados = std::move(novos);
    // Dropped before loading, so a missing or unreadable image leaves no figure from the previous
    // area and _desenhar falls back to the drawn shape.
    _figura.reset();
    if (!_dados.imagem.empty()) {
        const std::string caminho = Tema::caminho_recurso(_dados.imagem);
        std::error_code erro;
        // The overload with an error code reports failure as false instead of throwing.
        if (std::filesystem::is_regular_file(caminho, erro)) {
            if (auto img = motor::carregar_imagem(caminho)) {
                auto t = motor::Textura::de_imagem(std::move(*img), true);
                t->repetir = false;
                _figura = std::move(t);
            }
        }
    }
    // The cache key holds only size, radius and number of places. New data with the same count
    // would otherwise get the labels of the old area.
    _cache.clear();
    pedir_redesenho();
}

// Replaces route and destination together. Fewer than two points draw no line, and an empty id
// rings no marker.
void Minimapa::definir_rota(std::vector<Vetor2> pontos, std::string id_destino) {
    _rota = std::move(pontos);
    _destino = std::move(id_destino);
    pedir_redesenho();
}

void Minimapa::definir_jogador(JogadorHud* j) {
    _jogador = AlcaJogador(j);
    pedir_redesenho();
}

// Limits of 1 unit or less on either side are replaced by an 80 by 80 square around the origin,
// which also keeps escala from dividing by zero.
Retangulo Minimapa::limites() const {
    const Retangulo& l = _dados.limites;
    if (l.tamanho.x > MINIMO_LIMITES && l.tamanho.y > MINIMO_LIMITES) return l;
    return Retangulo(-40, -40, 80, 80);
}

Vetor2 Minimapa::_posicao_jogador() const {
    const JogadorHud* j = jogador();
    if (!j) return Vetor2(0);
    const motor::Vetor3 p = j->posicao_mundo();
    // The map is the ground seen from above: world x and z become map x and y, and height is
    // dropped.
    return Vetor2(p.x, p.z);
}

float Minimapa::angulo_jogador() const {
    const JogadorHud* j = jogador();
    if (!j) return 0;
    // Turns the yaw into a map heading where 0 points up the screen: a yaw of PI gives 0, a yaw of
    // PI / 2 gives PI / 2, which points right.
    return embrulhar(PI - j->guinada());
}

// Only the small map follows, and only when the area is taller than 2.4 times ALCANCE. The
// followed view spans 2 * ALCANCE in height, so smaller areas are shown whole instead.
bool Minimapa::segue_jogador() const {
    return !_grande && jogador() && limites().tamanho.y > ALCANCE * 2.4f;
}

Vetor2 Minimapa::centro_projecao() const {
    return segue_jogador() ? _posicao_jogador() : limites().centro();
}

// Pixels per world unit. Following, the height of the control covers 2 * ALCANCE. Fitting, the
// tighter axis decides: an 80 by 68 area in a 200 by 200 control gives min(2.5, 2.94) * 0.94 =
// 2.35.
float Minimapa::escala() const {
    if (segue_jogador()) return tamanho().y / (2 * ALCANCE);
    const Retangulo l = limites();
    return std::min(tamanho().x / l.tamanho.x, tamanho().y / l.tamanho.y) * FATOR_CABER;
}

// The projection centre lands in the middle of the control. Neither axis is flipped, so larger
// world z lies further down the screen.
Vetor2 Minimapa::para_tela(const Vetor2& p) const {
    return tamanho() * 0.5f + (p - centro_projecao()) * escala();
}

Vetor2 Minimapa::para_mundo(const Vetor2& t) const {
    const float s = escala();
    // A control without size has scale zero; returning the centre avoids the division.
    if (s <= 0) return centro_projecao();
    return centro_projecao() + (t - tamanho() * 0.5f) / s;
}

std::string Minimapa::texto_rotulo(const LugarMapa& lugar) {
    return lugar.nome + (lugar.em_breve ? " (em breve)" : "");
}

// Places labels greedily: each takes the first free candidate box around its marker and is never
// moved afterwards. A label that fits nowhere becomes a number, whose text legenda_numerada lists.
std::vector<RotuloMapa> Minimapa::rotulos(float raio, const motor::Fonte* fonte) const {
    // Whatever else changes the labels, such as the places or the limits, must clear the cache as
    // definir does.
    const std::string chave = std::to_string(int(tamanho().x)) + "x" + std::to_string(int(tamanho().y)) +
                              ":" + std::to_string(raio) + ":" + std::to_string(_dados.lugares.size());
    if (auto it = _cache.find(chave); it != _cache.end()) return it->second;

    const Retangulo livre = Retangulo(Vetor2(0), tamanho()).crescido(-2);
    std::vector<Retangulo> ocupados;
    std::vector<const LugarMapa*> ordem;
    for (const LugarMapa& l : _dados.lugares) {
        if (!l.pos) continue;
        const Vetor2 p = para_tela(*l.pos);
        // All markers are reserved before the first label is placed, so a label that finds a free
        // box covers no marker, not even that of a place handled later.
        ocupados.emplace_back(p - Vetor2(raio), Vetor2(2 * raio));
        ordem.push_back(&l);
    }
    // The stable sort keeps the data order among equal priorities, so the same data gives the same
    // numbers each time.
    std::stable_sort(ordem.begin(), ordem.end(),
                     [](const LugarMapa* a, const LugarMapa* b) { return prioridade(*a) < prioridade(*b); });

    auto cabe = [&](const Retangulo& r) {
        if (!livre.contem(r)) return false;
        return std::none_of(ocupados.begin(), ocupados.end(),
                            [&](const Retangulo& o) { return o.intersecta(r); });
    };
    std::vector<RotuloMapa> saida;
    // Advances only for labels that did not fit, so the legend runs 1, 2, 3 without holes, in
    // placement order.
    int proximo_numero = 1;
    for (const LugarMapa* l : ordem) {
        const Vetor2 p = para_tela(*l->pos);
        RotuloMapa r;
        r.id = l->id;
        r.texto = texto_rotulo(*l);
        r.breve = l->em_breve;
        const float largura = fonte ? motor::largura_texto(fonte, r.texto, TAMANHO_ROTULO) : 0;
        bool achou = false;
        for (const Retangulo& c : candidatos(p, raio, Vetor2(largura, ALTURA_ROTULO))) {
            if (cabe(c)) {
                r.rect = c;
                achou = true;
                break;
            }
        }
        if (!achou) {
            r.numero = proximo_numero++;
            const Vetor2 lado(2 * RAIO_NUMERO);
            // The number needs only a small square, so it goes through the same candidates again
            // and may fit where the text did not.
            for (const Retangulo& c : candidatos(p, raio, lado)) {
                if (cabe(c)) {
                    r.rect = c;
                    achou = true;
                    break;
                }
            }
            // Sem lugar nenhum: encostado à direita do marcador, por cima do que houver.
            if (!achou) r.rect = Retangulo(Vetor2(p.x + raio + 1, p.y - RAIO_NUMERO), lado);
        }
        // Reserved even when it was forced over something, so that later labels avoid it.
        ocupados.push_back(r.rect);
        r.pos = Vetor2(r.rect.posicao.x, r.rect.posicao.y + ALTURA_ROTULO - 4);
        saida.push_back(std::move(r));
    }
    // The cache is emptied whole rather than entry by entry; resizing the map makes a new key for
    // each size, and this bounds the growth.
    if (_cache.size() > MAXIMO_CACHE) _cache.clear();
    _cache[chave] = saida;
    // Runs only when labels were really computed, not on a cache hit. The flag joins several
    // computations into one notice, and the delay keeps listeners from running in the middle of a
    // drawing.
    if (!_aviso_agendado && arvore()) {
        _aviso_agendado = true;
        auto* eu = const_cast<Minimapa*>(this);
        arvore()->chamar_no_fim(eu, [eu] {
            // Lowered before emitting, so labels computed by a listener can schedule a notice of
            // their own.
            eu->_aviso_agendado = false;
            eu->rotulos_mudaram.emitir();
        });
    }
    return saida;
}

// The numbers match those on the map only if the caller passes the radius and font that _desenhar
// uses, since both decide which labels fit.
std::vector<ItemLegenda> Minimapa::legenda_numerada(float raio, const motor::Fonte* fonte) const {
    std::vector<ItemLegenda> r;
    for (const RotuloMapa& rot : rotulos(raio, fonte)) {
        if (rot.numero > 0) r.push_back({rot.numero, rot.texto});
    }
    return r;
}

std::string Minimapa::lugar_em(const Vetor2& ponto) const {
    const LugarMapa* melhor = nullptr;
    // Starts at the largest accepted distance, in screen pixels, so the search finds the nearest
    // marker and rejects the distant ones in the same comparison.
    float melhor_d = DISTANCIA_CLIQUE;
    for (const LugarMapa& l : _dados.lugares) {
        if (!l.pos) continue;
        const float d = glm::length(para_tela(*l.pos) - ponto);
        if (d < melhor_d) {
            melhor_d = d;
            melhor = &l;
        }
    }
    if (melhor) return melhor->id;
    if (_grande) {
        auto fonte = fonte_tema();
        // Markers win over labels. The radius must be the one used in _desenhar, or the clickable
        // boxes would differ from the labels on screen.
        for (const RotuloMapa& r : rotulos(RAIO_GRANDE, fonte.get())) {
            if (r.rect.crescido(2).contem(ponto)) return r.id;
        }
    }
    return "";
}

DadosMapa Minimapa::de_pontos(const FonteMapa* fonte, const std::string& nome_area,
                              const std::vector<std::string>& em_breve) {
    // Half extents used when the source is null or gives none: limits from (-40, -34) with size 80
    // by 68, centred on the origin.
    Vetor2 meia(40, 34);
    if (fonte) {
        if (auto m = fonte->meias_extensoes()) meia = *m;
    }
    DadosMapa d;
    d.nome_area = nome_area;
    d.limites = Retangulo(-meia, 2.0f * meia);
    d.forma = "elipse";
    if (fonte) {
        const Valor pontos = fonte->pontos();
        if (pontos.is_object()) {
            for (auto it = pontos.begin(); it != pontos.end(); ++it) {
                const Valor& reg = it.value();
                const Valor* posicao = motor::membro(reg, "posicao");
                // Entries without a three-element position are skipped whole; elements 0 and 2, x
                // and z, become the map point.
                if (!posicao || !posicao->is_array() || posicao->size() != 3) continue;
                LugarMapa l;
                l.id = it.key();
                l.nome = ler_texto(reg, "nome");
                if (l.nome.empty()) l.nome = it.key();
                l.pos = Vetor2(float(ler_real((*posicao)[0], 0.0)), float(ler_real((*posicao)[2], 0.0)));
                // The key "floresta" is made a portal whatever its record says; other entries keep
                // their type, or "servico" when it is empty.
                l.tipo = it.key() == "floresta" ? "portal" : ler_texto(reg, "tipo");
                if (l.tipo.empty()) l.tipo = "servico";
                d.lugares.push_back(std::move(l));
            }
        }
    }
    // These places get neither position nor id. They stay in the list, but drawing, labels and
    // pointer search pass over them because pos is empty.
    for (const std::string& nome : em_breve) {
        LugarMapa l;
        l.nome = nome;
        l.tipo = "em_breve";
        l.em_breve = true;
        d.lugares.push_back(std::move(l));
    }
    return d;
}

// The choice is for the whole map: one place with a specific type known to Icones switches all
// markers to that set. The types "trilha", "lugar" and "portal" do not count.
bool Minimapa::_usa_icones_lugar() const {
    return std::any_of(_dados.lugares.begin(), _dados.lugares.end(), [](const LugarMapa& l) {
        return Icones::tem(l.tipo) && l.tipo != "trilha" && l.tipo != "lugar" && l.tipo != "portal";
    });
}

void Minimapa::_processar(double) {
    if (!visivel_na_tela() || !jogador()) return;
    const Vetor2 p = _posicao_jogador();
    const float a = angulo_jogador();
    // Compared with what was last drawn, not with the previous frame, so slow movement adds up: at
    // 0.005 units per frame the redraw comes on the fifth.
    const Vetor2 dp = p - _ultima_posicao;
    if (glm::dot(dp, dp) > DISTANCIA_REDESENHO2 || std::abs(embrulhar(a - _ultimo_angulo)) > ANGULO_REDESENHO)
        pedir_redesenho();
}

void Minimapa::_desenhar(motor::Desenho2D& d) {
    // Recorded at the start of each drawing as the reference for _processar; without it the map
    // would ask for a redraw on every frame once the player had moved.
    _ultima_posicao = _posicao_jogador();
    _ultimo_angulo = angulo_jogador();
    const Retangulo todo(Vetor2(0), tamanho());
    d.retangulo(todo, FUNDO);
    const Cor borda = Tema::DOURADO.com_alfa(0.55f);
    const float s = escala();
    const Retangulo l = limites();
    // The figure needs both the loaded texture and its area in world units; it goes through the
    // same projection as the markers, so they stay aligned.
    if (_figura && _dados.area_imagem) {
        d.textura(_figura,
                  Retangulo(para_tela(_dados.area_imagem->posicao), _dados.area_imagem->tamanho * s));
        d.retangulo(todo, borda, false, 1.5f);
    } else if (_dados.forma.empty() || _dados.forma == "elipse") {
        std::vector<Vetor2> elipse;
        elipse.reserve(49);
        const Vetor2 c = l.centro(), r = l.tamanho * 0.5f;
        // Step 48 repeats the point of step 0, so the outline closes without asking the polyline
        // to.
        for (int i = 0; i <= 48; ++i) {
            const float a = 2 * PI * float(i) / 48.0f;
            elipse.push_back(para_tela(c + Vetor2(std::cos(a) * r.x, std::sin(a) * r.y)));
        }
        d.poligono(elipse, PREENCHIMENTO, true);
        d.polilinha(elipse, borda, 1.5f, false);
    } else {
        const Retangulo r(para_tela(l.posicao), l.tamanho * s);
        d.retangulo(r, PREENCHIMENTO);
        d.retangulo(r, borda, false, 1.5f);
    }

    if (_rota.size() >= 2) {
        std::vector<Vetor2> linha;
        linha.reserve(_rota.size());
        for (const Vetor2& p : _rota) linha.push_back(para_tela(p));
        // A wider dark line goes under the coloured one and leaves a rim of 1.25 on the large map
        // and 1 on the small one.
        d.polilinha(linha, Cor(0, 0, 0, 0.6f), _grande ? 6.0f : 5.0f);
        d.polilinha(linha, COR_ROTA, _grande ? 3.5f : 3.0f);
    }

    const float raio = _grande ? RAIO_GRANDE : RAIO_PEQUENO;
    const bool icones = _usa_icones_lugar();
    auto tex_icones = icones ? Icones::textura() : Atlas::textura();
    for (const LugarMapa& lugar : _dados.lugares) {
        if (!lugar.pos) continue;
        const Vetor2 p = para_tela(*lugar.pos);
        // Tested with the radius added, so a marker whose centre is just outside still shows the
        // part that reaches in.
        if (!todo.crescido(raio).contem(p)) continue;
        const Retangulo destino(p - Vetor2(raio), Vetor2(2 * raio));
        const Retangulo regiao =
            icones ? Icones::regiao(lugar.tipo.empty() ? "lugar" : lugar.tipo, lugar.em_breve)
                   : Atlas::regiao(marcador(lugar));
        if (tex_icones && !regiao.vazio()) d.textura_regiao(tex_icones, destino, regiao);
        // The empty check matters because a place may have no id, and it would then match a route
        // without destination.
        if (!_destino.empty() && lugar.id == _destino) d.arco(p, raio + 4, 0, 2 * PI, 24, COR_ROTA, 2.5f);
    }

    auto fonte = fonte_tema();
    if (_grande && fonte) {
        for (const RotuloMapa& r : rotulos(RAIO_GRANDE, fonte.get())) {
            motor::EstiloTexto estilo;
            if (r.numero > 0) {
                const Vetor2 c = r.rect.centro();
                d.circulo(c, RAIO_NUMERO, FUNDO_NUMERO, 20);
                d.arco(c, RAIO_NUMERO, 0, 2 * PI, 20, Tema::DOURADO.com_alfa(0.9f), 1.5f);
                estilo.cor = Tema::TEXTO;
                motor::desenhar_texto_alinhado(d, fonte.get(), c + Vetor2(-8, 5), std::to_string(r.numero),
                                               12, 16, motor::Alinhamento::CENTRO, estilo);
            } else {
                d.retangulo(r.rect.crescido_lados(2, 0, 2, 0), FUNDO_ROTULO);
                estilo.cor = r.breve ? Tema::TEXTO.com_alfa(0.7f) : Tema::TEXTO;
                motor::desenhar_linha_texto(d, fonte.get(), r.pos, r.texto, TAMANHO_ROTULO, estilo);
            }
        }
    }

    if (jogador()) {
        const Vetor2 p = para_tela(_posicao_jogador());
        const float h = angulo_jogador();
        // Unit vector of the heading on a screen where y grows downwards: h = 0 gives (0, -1), up,
        // and h = PI / 2 gives (1, 0), right.
        const Vetor2 f(std::sin(h), -std::cos(h));
        const Vetor2 lado(-f.y, f.x);
        const float t = _grande ? 10.0f : 8.0f;
        // Tip, right rear corner, notch and left rear corner. Facing up with t = 10, the tip is 10
        // above the player, the corners are 6 below and 7 to the sides, and the notch is 2.5
        // below.
        const std::array<Vetor2, 4> seta = {p + f * t, p - 0.6f * t * f + 0.7f * t * lado, p - 0.25f * t * f,
                                            p - 0.6f * t * f - 0.7f * t * lado};
        d.poligono(seta, COR_SETA, true);
        d.polilinha(seta, Cor(0, 0, 0, 0.85f), 1.2f, true);
    }
}

void Minimapa::_entrada_gui(motor::EventoEntrada& e) {
    // The small map leaves the click unaccepted, and so does the large one when no place is hit;
    // only a click on a place is consumed.
    if (!_grande) return;
    auto* b = dynamic_cast<motor::EventoBotaoMouse*>(&e);
    if (!b || !b->pressionado || b->botao != motor::BotaoMouse::ESQUERDO) return;
    const std::string id = lugar_em(b->posicao);
    if (id.empty()) return;
    aceitar(e);
    lugar_clicado.emitir(id);
}

std::string Minimapa::dica_em(const Vetor2& local) const {
    const std::string id = lugar_em(local);
    if (!id.empty()) {
        for (const LugarMapa& l : _dados.lugares) {
            if (l.id == id) return texto_rotulo(l) + (_grande ? " · clique para marcar o caminho" : "");
        }
    }
    // Away from any place the large map has no tooltip, while the small one names the area and
    // tells that a click opens the large map.
    if (_grande) return "";
    return _dados.nome_area + " · clique para o mapa grande";
}

}  // namespace ididu
