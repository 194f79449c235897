// JanelaMapa: montagem, abertura com os dados do HUD, legenda e linha do caminho.
#include "src/ui/interface/janelas/janela_mapa.hpp"

#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/logica/rotas_cidade.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/interface/minimapa.hpp"
#include "src/ui/ui_comum.hpp"

#include <algorithm>
#include <cstdio>

namespace ididu {

namespace {

using motor::Vetor2;

constexpr int SEPARACAO_ROTA = 8;
constexpr float LARGURA_TEXTO_ROTA = 260;
constexpr float LARGURA_BOTAO = 150;
constexpr float LARGURA_LEGENDA = 260;
constexpr Vetor2 MINIMO_MAPA{400, 300};

}  // namespace

JanelaMapa::JanelaMapa() : Janela("mapa", "Mapa da cidade", "abrir_mapa", Vetor2(760, 700)) {}

void JanelaMapa::_montar() {
    auto* c = corpo();
    mapa = c->criar_filho<Minimapa>(true);
    mapa->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    mapa->definir_flags_v(motor::TAMANHO_EXPANDIR_PREENCHER);
    mapa->definir_tamanho_minimo(MINIMO_MAPA);
    // The HUD owns the route: it is asked to mark the path first, and only then are rota and
    // rota_destino read back for the map and the row below. Read in the other order, both would
    // show the route from before the click.
    mapa->lugar_clicado.conectar(this, [this](const std::string& id) {
        if (!hud) return;
        hud->marcar_caminho(id);
        mapa->definir_rota(hud->rota, hud->rota_destino);
        _linha_rota();
    });
    // The legend text carries the numbers given to the labels, so it is rebuilt whenever the
    // labels change; otherwise its numbers could point at the wrong places.
    mapa->rotulos_mudaram.conectar(this, [this] { _legenda(); });

    linha_rota = c->criar_filho<motor::CaixaHorizontal>("LinhaRota");
    linha_rota->definir_separacao(SEPARACAO_ROTA);
    texto_rota = linha_rota->adicionar_filho(U::texto("", "Valor", LARGURA_TEXTO_ROTA));
    texto_rota->definir_nome("TextoRota");
    texto_rota->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    auto botao = U::botao("Tirar o caminho", false, LARGURA_BOTAO);
    botao->definir_nome("TirarCaminho");
    botao->definir_variacao_tipo("BotaoDiscreto");
    botao_tirar = linha_rota->adicionar_filho(std::move(botao));
    // Only the HUD's route is cleared here. The map and this row pick up the change when
    // atualizar_rota() runs.
    botao_tirar->pressionado.conectar(this, [this] {
        if (hud) hud->limpar_caminho();
    });
    // Starts hidden; _linha_rota() shows it once there is a route to describe.
    linha_rota->esconder();

    auto leg = paragrafo("", "Mudo");
    leg->definir_nome("Legenda");
    leg->definir_tamanho_minimo(Vetor2(LARGURA_LEGENDA, 0));
    legenda = c->adicionar_filho(std::move(leg));
}

void JanelaMapa::ao_abrir() {
    if (!hud || !mapa) return;
    DadosMapa d = hud->dados_do_mapa();
    rotulo_titulo()->definir_texto("Mapa · " + (d.nome_area.empty() ? std::string("cidade") : d.nome_area));
    mapa->definir_jogador(hud->jogador());
    // d is moved into the map, so anything needed from it, such as nome_area for the title, has to
    // be read before this line.
    mapa->definir(std::move(d));
    mapa->definir_rota(hud->rota, hud->rota_destino);
    // Um quadro de espera: o mapa já tem o tamanho final quando a legenda conta os números.
    iniciar(_preencher_depois());
}

motor::Tarefa<void> JanelaMapa::_preencher_depois() {
    co_await motor::proximo_quadro();
    _legenda();
    _linha_rota();
}

// Brings an open window in line with the HUD's current route. A closed one is skipped at no loss,
// because ao_abrir() reads the route again.
void JanelaMapa::atualizar_rota() {
    if (!aberta() || !hud || !mapa) return;
    mapa->definir_rota(hud->rota, hud->rota_destino);
    _linha_rota();
}

void JanelaMapa::_legenda() {
    if (!mapa || !legenda) return;
    const auto& lugares = mapa->dados().lugares;
    // A single place marked em_breve is enough to switch to the sentence that explains gold and
    // grey icons.
    const bool breve =
        std::any_of(lugares.begin(), lugares.end(), [](const LugarMapa& l) { return l.em_breve; });
    std::string t = breve ? "Ícone dourado: aberto no 3D · cinza: em breve no 3D (o serviço segue no site) · "
                            "a seta é você."
                          : "Ícones: os lugares desta área · a seta é você.";
    // Kept in a local so that the font stays held during the next call, which receives a bare
    // pointer to it.
    auto fonte = mapa->fonte_tema();
    const auto numerados = mapa->legenda_numerada(Minimapa::RAIO_GRANDE, fonte.get());
    if (!numerados.empty()) {
        std::string linha;
        for (const ItemLegenda& i : numerados) {
            // The separator goes before every item but the first: items 1 and 2 give "1. A · 2.
            // B", with nothing dangling at either end.
            if (!linha.empty()) linha += " · ";
            linha += std::to_string(i.numero) + ". " + i.texto;
        }
        t += "\n" + linha;
    }
    if (hud && hud->cena && hud->cena->oferece_caminho())
        t += "\nClique num lugar para marcar o caminho pelas ruas.";
    legenda->definir_texto(t);
}

void JanelaMapa::_linha_rota() {
    if (!linha_rota || !hud) return;
    // A path needs two points to have a length. With none or one the row is hidden and its old
    // text stays, unseen, until the next route replaces it.
    const bool tem = hud->rota.size() >= 2;
    linha_rota->definir_visivel(tem);
    if (!tem) return;
    // The cast drops the fraction instead of rounding: 152.9 is shown as 152 m.
    const auto metros = static_cast<long long>(RotasCidade::comprimento(hud->rota));
    texto_rota->definir_texto("Caminho marcado: " + hud->nome_do_lugar(hud->rota_destino) + " (" +
                              std::to_string(metros) + " m).");
}

}  // namespace ididu
