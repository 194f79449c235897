// As cenas das cidades: o controlador com os quatro filhos fixos (o HUD do jogo) sobre o construtor da
// cidade, e as vistas de captura que abrem uma conversa, marcam um caminho ou mostram o cartão de um
// lugar logo no primeiro quadro, e a dos outros jogadores andando à frente do jogador.
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro_cenas.hpp"
#include "motor/render/camera3d.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cena/cidade_caixas.hpp"
#include "src/cena/comandos_cidade.hpp"
#include "src/cena/figura_modelo.hpp"
#include "src/cena/jogador.hpp"
#include "src/cena/outros_jogadores.hpp"
#include "src/cena/radazuzor.hpp"
#include "src/cena/vovededuv.hpp"
#include "src/logica/cidades.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/painel.hpp"
#include "src/ui/painel_lugar.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ididu {

namespace {

// Roda uma vez, no primeiro quadro da cena, e sai.
class VistaDeCaptura : public motor::No {
  public:
    explicit VistaDeCaptura(std::function<void(Cidade3D&)> f)
        : motor::No("VistaDeCaptura"), _f(std::move(f)) {}

  protected:
    void _processar(double) override {
        if (!_f) return;
        // Taking f out and clearing _f before the call is what makes this run once: if another
        // frame arrives before the node is released, the test above returns at once. The local
        // copy also keeps the function alive while it runs.
        auto f = std::move(_f);
        _f = nullptr;
        // Under a parent that is not a Cidade3D the function is dropped without running, and the
        // node still leaves.
        if (auto* c = dynamic_cast<Cidade3D*>(pai())) f(*c);
        liberar_depois();
    }

  private:
    std::function<void(Cidade3D&)> _f;
};

// Faz o papel do canal de presença na vista de captura: 16 jogadores andando e correndo em círculos à
// frente do jogador (12 perto, 4 entre 40 e 60 m), amostras a 10 por segundo no chão que se anda.
class PresencaDeMostra : public motor::No {
  public:
    static constexpr double INTERVALO = 0.1;
    // frente and lado are metres from the player's starting point, ahead of and to the right of
    // the camera, and give the centre of the circle. raio is its radius and velocidade the speed
    // along the circumference, so a velocidade of 0 (Fael) stands still.
    struct Andante {
        const char* nome;
        const char* raca;
        const char* sexo;
        float frente, lado, raio, velocidade;
    };
    static constexpr std::array<Andante, 16> ANDANTES = {{
        {"Grumba", "Troll", "masculino", 9, -3, 2.5f, 1.6f},
        {"Ilsa", "Human", "feminino", 11, 3, 3.0f, 1.4f},
        {"Borin", "Dwarf", "masculino", 14, -6, 2.0f, 5.5f},
        {"Ayla", "Elf", "feminino", 16, 5, 3.5f, 1.8f},
        {"Ruk", "Troll", "feminino", 19, 0, 4.0f, 6.5f},
        {"Tomas", "Human", "masculino", 21, -8, 2.5f, 1.5f},
        {"Hilde", "Dwarf", "feminino", 23, 8, 3.0f, 1.2f},
        {"Fael", "Elf", "masculino", 25, -2, 2.0f, 0.0f},
        {"Mog", "Troll", "masculino", 27, 10, 3.0f, 1.7f},
        {"Lena", "Human", "feminino", 30, -11, 3.5f, 5.0f},
        {"Durn", "Dwarf", "masculino", 32, 4, 2.5f, 1.3f},
        {"Nia", "Elf", "feminino", 35, -5, 3.0f, 1.6f},
        {"Urgo", "Troll", "masculino", 42, 6, 3.0f, 1.5f},
        {"Kara", "Human", "feminino", 48, -9, 4.0f, 1.8f},
        {"Gror", "Dwarf", "masculino", 54, 2, 3.0f, 1.4f},
        {"Sel", "Elf", "masculino", 60, -4, 3.0f, 1.6f},
    }};

    PresencaDeMostra() : motor::No("PresencaDeMostra") {}

  protected:
    void _processar(double delta) override {
        auto* cidade = dynamic_cast<Cidade3D*>(pai());
        Jogador* j = cidade ? cidade->jogador() : nullptr;
        // Nothing starts, and no time is counted, until the player and the camera exist, because
        // _comecar takes its axes from the camera.
        if (!j || !j->camera) return;
        if (!_outros) _comecar(*cidade, *j);
        _tempo += delta;
        _conta -= delta;
        if (_conta > 0) return;
        // The count restarts at the full interval instead of carrying the excess over, so a frame
        // of 0.35 s still sends one sample. It begins at 0, so the first valid frame sends at
        // once.
        _conta = INTERVALO;
        std::vector<Presenca::EntradaInstantaneo> lista;
        for (size_t i = 0; i < ANDANTES.size(); ++i) {
            const Andante& a = ANDANTES[i];
            const motor::Vetor3 c = _origem + _frente * a.frente + _lado * a.lado;
            // Speed over radius gives radians per second: Grumba, at 1.6 on a radius of 2.5, turns
            // 0.64 rad/s, a full circle in about 9.8 s. Adding i shifts each walker's phase so
            // they do not all start at the same angle.
            const float ang = static_cast<float>(_tempo) * a.velocidade / a.raio + static_cast<float>(i);
            motor::Vetor3 p = c + motor::Vetor3(std::cos(ang), 0, std::sin(ang)) * a.raio;
            p.y = _chao(p);
            // Rumo na tangente do círculo (sentido anti-horário), 0 olhando para +z.
            const double rumo = std::atan2(-std::sin(ang), std::cos(ang));
            lista.push_back({static_cast<int>(i), p, rumo, 0});
        }
        _outros->posicoes(lista);
    }

  private:
    void _comecar(Cidade3D& cidade, Jogador& j) {
        // The city owns the new node and _outros only borrows it. Being non-null also marks the
        // start as done, so the origin and axes are fixed once and do not follow the player
        // afterwards.
        _outros = cidade.criar_filho<OutrosJogadores>();
        _outros->jogador = &j;
        _outros->relogio = [this] { return arvore() ? arvore()->tempo() : 0.0; };
        const motor::Vetor3 z = j.camera->transformacao_global().base[2];
        // The camera looks along its own -z, hence the minus sign. Dropping y keeps the circles
        // level, and it needs a camera that is not looking straight up or down, since the
        // flattened vector would then have no length to normalize. Facing (0, 0, -1), _lado
        // becomes (1, 0, 0), the right-hand side.
        _frente = -glm::normalize(motor::Vetor3(z.x, 0, z.z));
        _lado = motor::Vetor3(-_frente.z, 0, _frente.x);
        _origem = j.posicao_global();
        for (size_t i = 0; i < ANDANTES.size(); ++i) {
            const Andante& a = ANDANTES[i];
            // The index is the id here and in the samples of _processar, so both loops must go
            // through ANDANTES in the same way.
            _outros->entrou(static_cast<int>(i), {a.nome, a.raca, a.sexo, static_cast<int>(i)});
        }
    }
    float _chao(const motor::Vetor3& p) const {
        motor::MundoFisico* mundo = motor::MundoFisico::de(this);
        if (!mundo) return _origem.y;
        // p arrives at the height of the origin, so the ray covers ground up to 60 m above or
        // below the player's start. Without a physics world or a hit, the walker stays at the
        // starting height.
        auto r = mundo->raio(motor::Vetor3(p.x, p.y + 60.0f, p.z), motor::Vetor3(p.x, p.y - 60.0f, p.z), 1);
        return r ? r->ponto.y : _origem.y;
    }

    OutrosJogadores* _outros = nullptr;
    motor::Vetor3 _origem{0}, _frente{0, 0, 1}, _lado{1, 0, 0};
    double _tempo = 0, _conta = 0;
};

// The view is added as a direct child of the city because VistaDeCaptura acts on its parent.
std::unique_ptr<motor::No> com_vista(const std::string& chave, std::function<void(Cidade3D&)> f) {
    auto cena = montar_cena_cidade(chave);
    cena->criar_filho<VistaDeCaptura>(std::move(f));
    return cena;
}

}  // namespace

// An unknown key falls back to Cidades::PADRAO, and the resulting key serves as both city and
// capture prefix. All the children are added before the root is returned, since Cidade3D::_pronto
// looks for them by the names Cidade, Jogador, Hud and Painel and stops early if one is missing.
std::unique_ptr<motor::No> montar_cena_cidade(const std::string& chave, int moradores_extra) {
    const std::string c = Cidades::conhecida(chave) ? chave : std::string(Cidades::PADRAO);
    auto raiz = std::make_unique<Cidade3D>(c, c);
    raiz->definir_nome(c == "radazuzor" ? "Radazuzor" : "Vovededuv");
    auto modelo = [] { return std::unique_ptr<Figura>(std::make_unique<FiguraModelo>()); };
    raiz->fabrica_figura = modelo;
    // Cada cidade pelo seu construtor; a de caixas serve a medida com muitos moradores a mais.
    if (c == "radazuzor")
        raiz->criar_filho<RadazuzorCidade>();
    else if (moradores_extra == 0)
        raiz->criar_filho<CidadeVovededuv>();
    else
        raiz->criar_filho<CidadeCaixas>(c, moradores_extra);
    raiz->criar_filho<Jogador>("Jogador", modelo);
    raiz->criar_filho<Hud>();
    raiz->criar_filho<PainelServico>();
    // Os comandos dos roteiros (nada fora deles).
    raiz->criar_filho<ComandosCidade>();
    return raiz;
}

void registrar_cenas_cidade() {
    for (const auto& cidade : Cidades::CIDADES) {
        // The factory runs after this loop has ended, so it captures its own copy of the key.
        const std::string chave(cidade.chave);
        motor::RegistroCenas::registrar(std::string(cidade.cena),
                                        [chave] { return montar_cena_cidade(chave); });
    }
    motor::RegistroCenas::registrar(
        "cidade/conversa", [] { return com_vista("vovededuv", [](Cidade3D& c) { c.conversar("cabana"); }); });
    motor::RegistroCenas::registrar("cidade/caminho", [] {
        return com_vista("vovededuv", [](Cidade3D& c) {
            c.marcar_caminho("banco");
            Valor comando = Valor::object();
            comando["direcao"] = Valor::array({0.0, 0.0, -1.0});
            c.jogador()->comando = comando;
        });
    });
    motor::RegistroCenas::registrar("cidade/outros_jogadores", [] {
        auto cena = montar_cena_cidade("vovededuv");
        // It has to hang directly from the city, which it finds through pai().
        cena->criar_filho<PresencaDeMostra>();
        return cena;
    });
    motor::RegistroCenas::registrar("cidade/lugar", [] {
        return com_vista("vovededuv", [](Cidade3D& c) {
            if (c.cidade() && c.cidade()->pontos.contains("forja"))
                c.painel_lugar->mostrar(c.cidade()->pontos["forja"]);
        });
    });
}

}  // namespace ididu
