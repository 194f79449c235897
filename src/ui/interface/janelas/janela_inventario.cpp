// JanelaInventario: abertura com leitura, desenho da bolsa, cotas, equipamentos e recursos, e o gole.
#include "src/ui/interface/janelas/janela_inventario.hpp"

#include "motor/nucleo/tarefa.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/logica/relogio_reino.hpp"
#include "src/servicos/dados_interface.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/interface/janelas/imagem_janela.hpp"
#include "src/ui/interface/janelas/janela_ficha.hpp"
#include "src/ui/ui_comum.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace ididu {

using motor::ler_bool;
using motor::ler_inteiro;
using motor::ler_real;
using motor::ler_texto;
using motor::Valor;
using motor::Vetor2;

namespace {

constexpr int SEPARACAO_POCAO = 10;
constexpr float LADO_POCAO = 34;
constexpr float LARGURA_EFEITO = 330;
constexpr float LARGURA_USAR = 90;

using motor::objeto_vazio;
// Missing blocks of the inventory read as an empty value, so the drawing code needs no test before
// each nested field. The returned reference is valid only while the value passed in lives.
const Valor& sub(const Valor& v, std::string_view chave) {
    return motor::membro_ou_vazio(v, chave);
}

}  // namespace

JanelaInventario::JanelaInventario()
    : Janela("inventario", "Inventário", "abrir_inventario", Vetor2(560, 560)) {}

// The status line starts hidden because it has no text yet. The list is the box inside the scroll
// area, which is why ao_topo looks for the scroll container in its parent.
void JanelaInventario::_montar() {
    auto e = paragrafo("", "Mudo");
    e->definir_nome("Estado");
    estado = corpo()->adicionar_filho(std::move(e));
    estado->esconder();
    lista = rolagem();
}

// Visibility follows the text, so passing an empty string is how the other methods remove the
// line.
void JanelaInventario::definir_estado(const std::string& texto) {
    if (!estado) return;
    estado->definir_texto(texto);
    estado->definir_visivel(!texto.empty());
}

// Stored data is drawn first, so the bag can be seen while the reading is under way or when the
// server does not offer it. Scrolling is reset here as well because nothing is drawn when there is
// no stored data.
void JanelaInventario::ao_abrir() {
    if (!hud || !hud->dados) return;
    if (!hud->dados->inventario.empty()) desenhar(hud->dados->inventario);
    ao_topo();
    if (!hud->dados->tem("inventario")) {
        definir_estado("O inventário ainda não existe neste servidor.");
        return;
    }
    iniciar(_ler());
}

// Success clears the status and redraws from dados, where the loaded inventory is kept. A failure
// leaves the drawn list alone and distinguishes an absent message, which gets the default text,
// from a present but empty one, which hides the line.
motor::Tarefa<void> JanelaInventario::_ler() {
    definir_estado("Lendo a bolsa no servidor…");
    Envelope e = co_await hud->dados->carregar_inventario();
    if (e.ok) {
        definir_estado("");
        desenhar(hud->dados->inventario);
        co_return;
    }
    definir_estado(motor::membro(e.erro, "mensagem") ? e.mensagem() : "Não foi possível ler o inventário.");
}

// Scrolls at once and again on the next frame. Without a list, or if its parent is not a scroll
// container, the cast gives null and nothing is scheduled.
void JanelaInventario::ao_topo() {
    auto* area = lista ? dynamic_cast<motor::ConteinerRolagem*>(lista->pai()) : nullptr;
    if (!area) return;
    area->definir_rolagem(0);
    iniciar(_topo_depois());
}

motor::Tarefa<void> JanelaInventario::_topo_depois() {
    // O leiaute novo só fecha no quadro seguinte; a rolagem volta ao topo de novo então.
    co_await motor::proximo_quadro();
    // The list and its parent are looked up again after the wait instead of keeping a pointer from
    // the frame before.
    if (auto* area = lista ? dynamic_cast<motor::ConteinerRolagem*>(lista->pai()) : nullptr)
        area->definir_rolagem(0);
}

// Rebuilds the whole list from the given inventory. It does nothing before _montar has created the
// list.
void JanelaInventario::desenhar(const Valor& inv) {
    if (!lista) return;
    U::limpar(lista);
    // The map points to buttons in the rows just cleared, so it must be emptied along with them
    // before the loop below registers the new ones.
    botoes_usar.clear();
    lista->criar_filho<motor::Controle>("FolgaTopo")->definir_tamanho_minimo(Vetor2(0, FOLGA_TOPO));

    const Valor& bolsa = sub(inv, "bolsa");
    char t[256];
    std::snprintf(t, sizeof t, "Bolsa de Poções · %lld/%lld (espaço para %lld)",
                  static_cast<long long>(ler_inteiro(bolsa, "total", 0)),
                  static_cast<long long>(ler_inteiro(bolsa, "capacidade", 0)),
                  static_cast<long long>(ler_inteiro(bolsa, "espaco", 0)));
    lista->adicionar_filho(titulo_secao(t))->definir_nome("PrimeiroItem");

    const Valor& pocoes = sub(inv, "pocoes");
    if (pocoes.is_array()) {
        for (const Valor& p : pocoes) {
            const std::string chave = ler_texto(p, "pocao");
            auto* linha = lista->criar_filho<motor::CaixaHorizontal>("Pocao_" + chave);
            linha->definir_separacao(SEPARACAO_POCAO);
            // Only the key "vida" selects the life image; every other key gets the energy one.
            linha->adicionar_filho(imagem_janela(chave == "vida" ? "assets/ui/interface/pocao_vida.svg"
                                                                 : "assets/ui/interface/pocao_energia.svg",
                                                 Vetor2(LADO_POCAO)));
            auto* col = linha->criar_filho<motor::CaixaVertical>("Coluna");
            col->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
            std::snprintf(t, sizeof t, "%s · %lld na bolsa", ler_texto(p, "nome").c_str(),
                          static_cast<long long>(ler_inteiro(p, "na_bolsa", 0)));
            col->adicionar_filho(U::texto(t, "Valor"))->definir_nome("Nome");
            col->adicionar_filho(U::texto(ler_texto(p, "efeito"), "Mudo", LARGURA_EFEITO))
                ->definir_nome("Efeito");
            const Valor& usar = sub(p, "usar");
            const bool disponivel = ler_bool(usar, "disponivel", false);
            // The reason is shown only for a potion that cannot be used and only if the server
            // sent one; the button below is disabled in either case.
            if (!disponivel && motor::membro(usar, "motivo"))
                col->adicionar_filho(U::texto(ler_texto(usar, "motivo"), "Erro", LARGURA_EFEITO))
                    ->definir_nome("Motivo");
            auto b = U::botao("Usar", true, LARGURA_USAR);
            b->definir_nome("Usar");
            b->definir_desabilitado(!disponivel);
            b->definir_flags_v(motor::TAMANHO_ENCOLHER_CENTRO);
            auto* botao = linha->adicionar_filho(std::move(b));
            // The key is captured by value because the loop variable is gone by the time of the
            // click.
            botao->pressionado.conectar(this, [this, chave] { iniciar(_usar(chave)); });
            // Registered by key so that _usar can reach the buttons and disable them during a
            // request.
            botoes_usar[chave] = botao;
        }
    }

    lista->adicionar_filho(titulo_secao("Cotas de 24 horas"));
    const Valor& cotas = sub(inv, "cotas");
    for (const auto& [chave, rotulo] :
         {std::pair<std::string_view, std::string_view>{"compras", "Compras de poções"},
          std::pair<std::string_view, std::string_view>{"usos", "Usos fora de combate"}}) {
        const Valor& c = sub(cotas, chave);
        // A quota the server did not send is skipped instead of being shown as 0 of 0.
        if (!c.is_object() || c.empty()) continue;
        std::snprintf(t, sizeof t, "%lld de %lld usadas · restam %lld",
                      static_cast<long long>(ler_inteiro(c, "usadas", 0)),
                      static_cast<long long>(ler_inteiro(c, "limite", 0)),
                      static_cast<long long>(ler_inteiro(c, "restantes", 0)));
        std::string valor = t;
        // The waiting time is added only when it is positive. All three counts are read from the
        // server, so 3 used of 5 with 2 left gives "3 de 5 usadas · restam 2" without any
        // subtraction here.
        if (const double s = ler_real(c, "libera_em_segundos", 0); s > 0)
            valor += " · a próxima libera em " + RelogioReino::formatar(s);
        lista->adicionar_filho(linha_valor(std::string(rotulo), valor))
            ->definir_nome("Cota_" + std::string(chave));
    }

    lista->adicionar_filho(titulo_secao("Equipamentos"));
    JanelaFicha::desenhar_equipamentos(lista, sub(inv, "equipamentos"));

    lista->adicionar_filho(titulo_secao("Recursos"));
    const Valor& r = sub(inv, "recursos");
    lista->adicionar_filho(linha_valor("Ouro em mãos", U::ouro(ler_inteiro(r, "ouro", 0)), true))
        ->definir_nome("Ouro");
    if (const int64_t m = ler_inteiro(r, "ouro_marcado", 0); m > 0)
        lista->adicionar_filho(linha_valor("Ouro marcado (Procurado)", U::ouro(m)))
            ->definir_nome("OuroMarcado");
    lista->adicionar_filho(linha_valor("Ouro no Banco", U::ouro(ler_inteiro(r, "ouro_no_banco", 0))));
    lista->adicionar_filho(linha_valor("Gemas", U::ouro(ler_inteiro(r, "gemas", 0))));
    lista->adicionar_filho(linha_valor("Oportunidades (turnos)", U::ouro(ler_inteiro(r, "turnos", 0))));
    // The rows have just been replaced, so the view returns to the beginning of the new list.
    ao_topo();
}

// The key is taken by value so that it lives in the coroutine itself and does not depend on the
// caller's string after the first suspension.
motor::Tarefa<void> JanelaInventario::_usar(std::string qual) {
    if (!hud) co_return;
    // Todos os botões param: um segundo gole não sai enquanto o primeiro viaja.
    for (auto& [k, b] : botoes_usar) b->definir_desabilitado(true);
    definir_estado("Enviando ao servidor…");
    Envelope e = co_await hud->usar_pocao(std::move(qual));
    // On success the text is the message in the reply, and if that is empty the status line
    // disappears.
    definir_estado(e.ok ? ler_texto(e.dados, "mensagem") : e.mensagem());
    // Redraws after success and failure alike: the buttons disabled above are replaced by new
    // ones, whose state comes from the stored inventory. This is what makes them usable again
    // after a refusal.
    if (hud->dados) desenhar(hud->dados->inventario);
}

}  // namespace ididu
