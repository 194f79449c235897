// Vitrine do HUD: chão, câmera e sol; a cena dona inventada e os registros que enchem cada peça.
#include "src/ui/vitrine_hud.hpp"

#include "motor/dados/valor.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/material.hpp"
#include "motor/render/no3d.hpp"
#include "motor/render/primitivas.hpp"
#include "src/servicos/chat_taverna.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/interface/barra_atalhos.hpp"
#include "src/ui/interface/chat.hpp"

#include <cmath>
#include <string>

namespace ididu {

namespace {

using motor::Vetor2;
using motor::Vetor3;

// dados_mapa indexes this list with i % 7, so its length and that 7 must change together.
const char* const TIPOS[] = {"cura", "banco", "cerveja", "treino", "quadro", "portal", "marco"};

// A dona de mentira: é a cena, o jogador e a fonte do mapa ao mesmo tempo.
class DonaVitrine : public motor::No3D, public CenaDona, public JogadorHud, public FonteMapa {
  public:
    DonaVitrine() : motor::No3D("CenaHud") {}

    // Fixed answers stand in for a live scene: the interface is never blocked, a path is always on
    // offer and the player does not move or turn.
    bool interface_bloqueada() const override { return false; }
    bool oferece_caminho() const override { return true; }
    // Null until preencher has stored the pointer.
    Hud* hud() const override { return _hud; }
    motor::Vetor3 posicao_mundo() const override { return Vetor3(-6, 0, 18); }
    float guinada() const override { return 2.4f; }

    std::optional<DadosMapa> dados_mapa() const override {
        DadosMapa d;
        d.nome_area = "Vovededuv";
        // Position then size, so the area runs from -178 to 178 in x and from -207 to 237 in z.
        d.limites = motor::Retangulo(-178, -207, 356, 444);
        d.forma = "retangulo";
        for (int i = 0; i < 20; ++i) {
            LugarMapa l;
            l.id = "lugar" + std::to_string(i);
            l.nome = "Lugar " + std::to_string(i + 1);
            // Each place turns about 137.5 degrees from the one before and lies 7 units further
            // out, which scatters them in a spiral without lining them up. Place 0 falls at (12,
            // 0), place 1 at about (-14, 12.8), and place 19, at radius 145, is still inside the
            // limits. Nothing is random, so each call returns the same map.
            const float a = float(i) * 2.39996f;
            const float r = 12.0f + 7.0f * float(i);
            l.pos = Vetor2(std::cos(a) * r, std::sin(a) * r);
            l.tipo = TIPOS[i % 7];
            // True for i = 3, 7, 11, 15 and 19, so the map shows both kinds of place.
            l.em_breve = i % 4 == 3;
            d.lugares.push_back(std::move(l));
        }
        return d;
    }

    void preencher(Hud* h) {
        // Stored before the context is handed over, so that hud() already answers if the HUD asks
        // its owner during the calls below. The same object fills all three roles of
        // definir_contexto, and it comes before the area, the route and the character.
        _hud = h;
        h->definir_contexto(this, this, this);
        h->definir_area("Vovededuv", "a forja nunca esfria");
        // The route starts at (-6, 18), the x and z of posicao_mundo, so the path begins at the
        // player's feet; move one and the other must follow. The destination is an id generated by
        // dados_mapa.
        h->definir_rota({Vector(-6, 18), Vector(-6, 4), Vector(10, 2), Vector(14, -20), Vector(30, -26)},
                        "lugar3");
        h->atualizar(personagem());
        Valor ficha = Valor::object();
        ficha["habilidades"] = motor::Valor::array();
        // Yields ids 1 to 3 with costs 5, 10 and 15, all within the 18 energy that personagem
        // gives.
        for (int i = 0; i < 3; ++i) {
            Valor hab = {{"id", i + 1}, {"nome", "Golpe " + std::to_string(i + 1)}, {"custo", 5 * (i + 1)}};
            ficha["habilidades"].push_back(hab);
        }
        Valor inventario = Valor::object();
        // One potion in stock and usable, one with none left and unavailable, so that both states
        // reach the shortcut bar.
        inventario["pocoes"] = Valor::array({
            Valor{{"pocao", "vida"},
                  {"nome", "Poção de Vida"},
                  {"na_bolsa", 3},
                  {"usar", {{"disponivel", true}}}},
            Valor{{"pocao", "energia"},
                  {"nome", "Poção de Energia"},
                  {"na_bolsa", 0},
                  {"usar", {{"disponivel", false}}}},
        });
        h->barra->definir(Atalhos::slots_fora(ficha, inventario), false);
        // Hora fixa: a captura de referência sai igual a cada vez.
        h->chat->hora_local = [] { return std::string("18:40"); };
        // The flag is true for i = 0, 9, 18, 27 and 36, that is, messages 1, 10, 19, 28 and 37;
        // the rest are plain.
        for (int i = 0; i < 40; ++i)
            h->chat->adicionar_sistema("Aviso do reino número " + std::to_string(i + 1) + ".", i % 9 == 0);
        h->chat_ui->mostrar_aba("sistema");
        h->mensagem("Você chegou: Banco dd Ididu.");
        h->mostrar_dica("Pressione E para falar com o banqueiro");
    }

  private:
    // The map is flat: world z goes into the y of the Vetor2, and height is dropped.
    static Vetor2 Vector(float x, float z) { return Vetor2(x, z); }

    // The amounts are deliberately partial so the bars show a fill: life 45/60 is 75 percent and
    // energy 18/30 is 60. The experience percentage is a separate field, so it must be kept in
    // step by hand: 1250 of 3000 is 41.67, cut to 41. One effect has a type and no fight count,
    // the other the reverse.
    static Valor personagem() {
        return Valor{
            {"id", 7},
            {"nome", "Brakka Martelo-de-Pedra"},
            {"nivel", 12},
            {"raca", {{"chave", "Dwarf"}, {"nome", "Anão"}}},
            {"vida", {{"atual", 45}, {"maxima", 60}}},
            {"energia", {{"atual", 18}, {"maxima", 30}}},
            {"experiencia",
             {{"progresso", 1250}, {"necessario", 3000}, {"percentual", 41}, {"total", 12345}}},
            {"ouro", 1250},
            {"gemas", 3},
            {"turnos", 18},
            {"efeitos", Valor::array({Valor{{"nome", "Bênção da cidade"}, {"tipo", "bencao_cidade"}},
                                      Valor{{"nome", "Veneno"}, {"lutas", 2}}})},
            {"cidade", {{"chave", "vovededuv"}, {"nome", "Vovededuv"}}},
        };
    }

    // Not owned: the HUD is a child of the scene root, beside this node.
    Hud* _hud = nullptr;
};

// Enche o HUD depois que ele se montou (os filhos ficam prontos antes do pai).
class RaizVitrine : public motor::No3D {
  public:
    RaizVitrine() : motor::No3D("VitrineHud") {}
    // Both pointers must be set before this node enters a tree, because _pronto uses them without
    // testing. They point to its own children, which it owns.
    DonaVitrine* dona = nullptr;
    Hud* hud = nullptr;

  protected:
    void _pronto() override { dona->preencher(hud); }
};

}  // namespace

// Only builds the nodes: the HUD stays without data until the returned root enters a tree and its
// _pronto runs.
std::unique_ptr<motor::No> montar_vitrine_hud() {
    auto raiz = std::make_unique<RaizVitrine>();
    auto* amb = raiz->criar_filho<motor::AmbienteMundo>("Ambiente");
    amb->ambiente->fundo = motor::Ambiente::Fundo::COR;
    amb->ambiente->cor_fundo = motor::Cor::hex("4a5a66");
    amb->ambiente->ambiente_cor = motor::Cor::hex("9aa4b4");
    amb->ambiente->ambiente_energia = 0.5f;
    auto* cam = raiz->criar_filho<motor::Camera3D>("Camera");
    cam->definir_posicao({0.0f, 6.0f, 14.0f});
    cam->olhar_para({0.0f, 0.0f, 0.0f});
    cam->tornar_atual();
    auto* sol = raiz->criar_filho<motor::LuzDirecional>("Sol");
    sol->energia = 1.2f;
    sol->definir_posicao({0, 10, 0});
    // The normalized vector points towards the sun, so subtracting it gives a target on the far
    // side: about (0.53, 9.26, 0.42) seen from (0, 10, 0). The light therefore falls downwards,
    // towards positive x and z. For a directional light only this orientation matters, not the
    // position.
    sol->olhar_para(Vetor3(0, 10, 0) - glm::normalize(Vetor3(-0.5f, 0.7f, -0.4f)));
    auto chao_material = motor::MaterialPadrao::criar();
    chao_material->albedo = motor::Cor::hex("5f6f3c");
    chao_material->rugosidade = 0.95f;
    raiz->criar_filho<motor::InstanciaMalha>("Chao", motor::malha_plano({120, 120}), chao_material);
    raiz->dona = raiz->criar_filho<DonaVitrine>();
    raiz->hud = raiz->criar_filho<Hud>();
    return raiz;
}

}  // namespace ididu
