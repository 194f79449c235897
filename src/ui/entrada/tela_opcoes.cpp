// TelaOpcoes: cartão com os dois deslizantes e o "Pronto".
#include "src/ui/entrada/tela_opcoes.hpp"

#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/autoload/config.hpp"
#include "src/ui/entrada/pecas.hpp"

#include <cmath>

namespace ididu {

namespace {

// Shows the two volume sliders and reports their values whenever one moves. Volumes from 0 to 1
// become whole steps from 0 to 100 on the way in, and _mudou divides by 100 on the way out.
// Rounding matters on the way in: 0.29 * 100 falls just below 29 in floating point and is brought
// back to 29. The starting value is set without a signal, so opening the screen does not request a
// volume change.
motor::DeslizanteH* deslizante(motor::CaixaVertical* coluna, const char* nome, double valor) {
    auto* d = coluna->criar_filho<motor::DeslizanteH>(nome);
    d->definir_minimo(0);
    d->definir_maximo(100);
    d->definir_passo(1);
    d->definir_valor_sem_sinal(std::round(valor * 100.0));
    d->definir_modo_foco(motor::ModoFoco::TODOS);
    return d;
}

}  // namespace

TelaOpcoes::TelaOpcoes(const Config* config) : TelaBase("TelaOpcoes") {
    adicionar_filho(Pecas::veu(0.45f));
    Pecas::Cartao c = Pecas::cartao(440);
    auto* col = c.coluna;
    adicionar_filho(Pecas::centro(std::move(c.cartao)));
    col->adicionar_filho(Pecas::titulo("Opções"));
    col->adicionar_filho(Pecas::paragrafo("Volume geral", "Mudo", 15));
    geral = deslizante(col, "VolumeGeral", config ? config->volume : 0.8);
    col->adicionar_filho(Pecas::paragrafo("Música e ambiente", "Mudo", 15));
    musica = deslizante(col, "VolumeMusica", config ? config->volume_musica : 0.7);
    col->adicionar_filho(Pecas::paragrafo(
        "Gráficos, câmera, teclas e controles de toque ficam nas Opções dentro do jogo (tecla O).", "Mudo",
        14));
    auto* pronto = col->adicionar_filho(Pecas::botao("Pronto", true, 42));
    pronto->definir_nome("Pronto");
    pronto->pressionado.conectar(this, [this] { pedir("voltar"); });
    // Connected once both sliders exist, because _mudou reads the two of them whichever one moved.
    geral->valor_mudou.conectar(this, [this](double) { _mudou(); });
    musica->valor_mudou.conectar(this, [this](double) { _mudou(); });
}

motor::Controle* TelaOpcoes::primeiro_foco() {
    return geral;
}

void TelaOpcoes::_mudou() {
    Valor d = Valor::object();
    // A slider at 65 is sent as 0.65. The pair goes out together, so the receiver does not need to
    // know which slider changed.
    d["geral"] = geral->valor() / 100.0;
    d["musica"] = musica->valor() / 100.0;
    pedir("volume", d);
}

}  // namespace ididu
