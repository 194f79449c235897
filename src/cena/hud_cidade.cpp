// HudReserva: a área no canto de cima, a dica no meio de baixo e as últimas mensagens à esquerda.
#include "src/cena/hud_cidade.hpp"

#include "motor/ui/conteineres.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/cena/construtor_cidade.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

namespace ididu {

// Builds the whole tree once; later methods only change texts and visibility or refill the message
// column. The raw pointers are taken from adicionar_filho as ownership moves into the tree, so
// they are valid only while those nodes stay there. Full-size and container nodes ignore the mouse
// so they do not capture clicks meant for the scene.
HudReserva::HudReserva() : motor::CamadaCanvas("Hud", CAMADA) {
    definir_tema(Tema::criar());
    auto raiz = std::make_unique<motor::Controle>("Raiz");
    raiz->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    raiz->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    auto* r = adicionar_filho(std::move(raiz));

    auto topo = std::make_unique<motor::CaixaVertical>("Area");
    topo->definir_predefinicao(motor::Predefinicao::SUPERIOR_DIREITO, 16);
    // Growing towards the start in x and the end in y keeps the block in its corner as longer
    // names extend it left and down.
    topo->definir_crescer(motor::Crescer::INICIO, motor::Crescer::FIM);
    topo->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    auto* t = r->adicionar_filho(std::move(topo));
    _rotulo_area = t->adicionar_filho(U::texto("", "Titulo"));
    _rotulo_area->definir_alinhamento_h(motor::Alinhamento::FIM);
    _rotulo_detalhe = t->adicionar_filho(U::texto("", "Mudo"));
    _rotulo_detalhe->definir_alinhamento_h(motor::Alinhamento::FIM);

    auto dica = U::texto("", "Valor");
    dica->definir_nome("Dica");
    dica->definir_predefinicao(motor::Predefinicao::CENTRO_BAIXO, 90);
    dica->definir_crescer(motor::Crescer::AMBOS, motor::Crescer::INICIO);
    dica->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    _rotulo_dica = r->adicionar_filho(std::move(dica));
    // Starts hidden because there is no text yet; mostrar_dica controls it from then on.
    _rotulo_dica->esconder();

    auto coluna = std::make_unique<motor::CaixaVertical>("Mensagens");
    coluna->definir_predefinicao(motor::Predefinicao::INFERIOR_ESQUERDO, 16);
    coluna->definir_crescer(motor::Crescer::FIM, motor::Crescer::INICIO);
    coluna->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    _coluna_mensagens = r->adicionar_filho(std::move(coluna));
}

// Keeps plain pointers without taking ownership, so the scene and the map source must outlive
// their use here.
void HudReserva::definir_contexto(CenaCidadeHud* cena, Jogador* /*jogador*/, ConstrutorCidade* fonte_mapa) {
    _cena = cena;
    _fonte = fonte_mapa;
}

void HudReserva::definir_area(const std::string& nome, const std::string& detalhe) {
    _area = nome;
    _detalhe = detalhe;
    _rotulo_area->definir_texto(nome);
    _rotulo_detalhe->definir_texto(detalhe);
}

// Blank text is dropped before it is stored, so mensagens() never contains it. The history keeps
// every accepted message, not just those on screen.
void HudReserva::mensagem(const std::string& texto, bool erro) {
    if (texto.find_first_not_of(" \t\r\n") == std::string::npos) return;
    _todas.push_back(Mensagem{texto, erro});
    _desenhar_mensagens();
}

void HudReserva::_desenhar_mensagens() {
    U::limpar(_coluna_mensagens);
    // The comparison avoids unsigned wrap-around with a short history. Six messages start at index
    // 2 and show 2 to 5, newest last; three start at 0.
    const size_t de = _todas.size() > LINHAS ? _todas.size() - LINHAS : 0;
    for (size_t i = de; i < _todas.size(); ++i)
        _coluna_mensagens->adicionar_filho(U::texto(_todas[i].texto, _todas[i].erro ? "Erro" : "", 620));
}

void HudReserva::mostrar_dica(const std::string& texto) {
    _dica = texto;
    _rotulo_dica->definir_texto(texto);
    _rotulo_dica->definir_visivel(!texto.empty());
}

// A route needs two points to have a destination. With a single point, rota() still returns it but
// destino() is empty.
void HudReserva::definir_rota(const std::vector<motor::Vetor2>& pontos, const std::string& destino) {
    _rota = pontos;
    _destino = pontos.size() >= 2 ? destino : "";
}

// Falls back to the id without a map source, without a matching place, or when the place has no
// name. The first match wins.
std::string HudReserva::nome_do_lugar(const std::string& id) const {
    if (!_fonte) return id;
    const Valor mapa = _fonte->dados_mapa();
    for (const Valor& l : motor::ler_lista(mapa, "lugares"))
        if (motor::ler_texto(l, "id") == id) return motor::ler_texto(l, "nome", id);
    return id;
}

}  // namespace ididu
