// Reprodução de eventos na arena: esperas por tipo e velocidade, o lado atingido, os números
// flutuantes (texto, tamanho, cor e marca), o tipo de poder pelo nome, o pulso de regeneração que
// não repete logo depois de um golpe do próprio jogador, a pose do fim e o tocador de sons (rodízio
// de 6 vozes, histórico também sem arquivo).
#include "src/cena/arena.hpp"
#include "src/cena/sons_combate.hpp"

#include "testes/src/cena/auxiliar_arena.hpp"

#include "motor/audio/misturador.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/texto3d.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace ididu {
namespace {

using motor::Valor;
using teste::ev;

// One fresh arena per case, started in a 1280x720 interface. The tree owns the nodes and the raw
// pointers here borrow them, so nothing taken from a Palco may be used after it goes out of scope.
// The casts in lutador() and monstro() are unchecked and rely on the arena holding the fake
// figures.
struct Palco {
    motor::Arvore arvore;
    // Members initialise in declaration order, so arvore must stay above ui: instalar receives the
    // tree already built.
    motor::Interface* ui = motor::Interface::instalar(arvore);
    teste::FigurasFalsas figuras;
    Arena* arena = nullptr;
    Palco(bool proprio = false) {
        ui->definir_tamanho_tela(motor::Vetor2(1280, 720));
        // Set before iniciar runs, so the flag is already in place when the arena starts.
        figuras.proprio = proprio;
        arena = arvore.raiz()->criar_filho<motor::No>("Cena")->adicionar_filho(std::make_unique<Arena>());
        arena->iniciar(Valor::object(), "lobo", 3);
    }
    teste::LutadorFalso* lutador() const { return static_cast<teste::LutadorFalso*>(arena->lutador()); }
    teste::MonstroFalso* monstro() const { return static_cast<teste::MonstroFalso*>(arena->monstro()); }
    // The rfind call with position 0 is a prefix test on the node name. Numbers already marked for
    // release are left out, so one that has finished but still hangs in the tree does not count as
    // visible.
    std::vector<motor::No*> numeros() const {
        std::vector<motor::No*> v;
        for (motor::No* f : arena->filhos())
            if (f->nome().rfind("Numero", 0) == 0 && !f->vai_ser_liberado()) v.push_back(f);
        return v;
    }
};

TEST(ArenaEventos, EsperaPorTipoEVelocidade) {
    // The expected wait is a base time per kind of event divided by the speed: a critical hit of
    // 1.0 s at speed 2.4 gives about 0.417 s. The potion row asks for speed 0.1 but expects 0.9 /
    // 0.2 = 4.5 s, which fixes 0.2 as the lowest speed used. An unknown event still waits 0.4 s,
    // and a power with an unrecognised name 0.8 s instead of the 0.9 s of Drenar Vida.
    struct Caso {
        const char* evento;
        double velocidade, espera;
    };
    const Caso casos[] = {
        {R"({"tipo":"hit","ator":"inimigo","alvo":"jogador","dano":12,"critico":true})", 1.0, 1.0},
        {R"({"tipo":"hit","ator":"inimigo","alvo":"jogador","dano":12,"critico":true})", 2.4, 1.0 / 2.4},
        {R"({"tipo":"hit","ator":"jogador","dano":4})", 1.0, 0.85},
        {R"({"tipo":"miss","ator":"jogador"})", 1.0, 0.8},
        {R"({"tipo":"periodic","alvo":"jogador","efeito":"regeneration","quantidade":7})", 1.0, 0.65},
        {R"({"tipo":"power","ator":"jogador","texto":"Você usa Nada Conhecido."})", 1.0, 0.8},
        {R"({"tipo":"power","ator":"jogador","texto":"Você usa Drenar Vida."})", 1.0, 0.9},
        {R"({"tipo":"potion","ator":"jogador","quantidade":30})", 0.1, 0.9 / 0.2},
        {R"({"tipo":"evento_novo_do_servidor"})", 1.0, 0.4},
    };
    for (const Caso& c : casos) {
        // A new stage for each row, so no wait depends on what an earlier event left behind.
        Palco p;
        EXPECT_NEAR(p.arena->tocar_evento(ev(c.evento), c.velocidade), c.espera, 1e-9) << c.evento;
    }
    Palco p;
    // Once the arena is closed, an event gives no wait at all, where the same hit gave 0.85 s
    // above.
    p.arena->encerrar();
    EXPECT_EQ(p.arena->tocar_evento(ev(R"({"tipo":"hit","ator":"jogador","dano":4})")), 0.0);
}

TEST(ArenaEventos, TudoQueUmEventoCriaSeRemoveSozinho) {
    const char* eventos[] = {
        R"({"tipo":"hit","ator":"jogador","alvo":"inimigo","dano":9,"critico":true})",
        R"({"tipo":"power","ator":"jogador","alvo":"inimigo","texto":"Grumm usa Pulso Arcano."})",
        R"({"tipo":"power","ator":"inimigo","alvo":"jogador","texto":"Lobo usa Drenar Vida."})",
        R"({"tipo":"power","ator":"jogador","texto":"Grumm usa Golpe Interruptor."})",
        R"({"tipo":"power","ator":"jogador","texto":"Grumm usa Mira Perfeita."})",
        R"({"tipo":"power","ator":"jogador","texto":"Grumm usa Legião de Sombras."})",
        R"({"tipo":"periodic","alvo":"inimigo","efeito":"bleeding","dano":2})",
        R"({"tipo":"applied","alvo":"inimigo","efeito":"curse"})",
        R"({"tipo":"absorbed","ator":"jogador","quantidade":3})",
        R"({"tipo":"fled","ator":"inimigo"})",
    };
    Palco p;
    // The baseline is taken after the arena has started, so its permanent children are not
    // mistaken for leftovers.
    const size_t antes = p.arena->contar_filhos();
    // All ten events start at the same instant with no time passing between them, so their effects
    // overlap and any one that fails to remove itself shows up in the final count.
    for (const char* e : eventos) p.arena->tocar_evento(ev(e));
    teste::passar(p.arvore, 0.5);
    EXPECT_GT(p.arena->contar_filhos(), antes + 5);
    // Three seconds in total since the events; the count must return to exactly the baseline, not
    // merely drop.
    teste::passar(p.arvore, 2.5);
    EXPECT_EQ(p.arena->contar_filhos(), antes);
}

TEST(ArenaEventos, NumeroDoCriticoNoJogador) {
    Palco p;
    p.arena->tocar_evento(ev(R"({"tipo":"hit","ator":"inimigo","alvo":"jogador","dano":12,"critico":true})"));
    EXPECT_TRUE(p.numeros().empty());  // o número sai quando o golpe chega, 0,28 s depois
    // Just past the 0.28 s delay of the blow, so the number exists but has barely begun to move.
    teste::passar(p.arvore, 0.3);
    ASSERT_EQ(p.numeros().size(), 1u);
    motor::No* n = p.numeros()[0];
    auto* valor = n->obter_no_como<motor::Texto3D>("Valor");
    auto* marca = n->obter_no_como<motor::Texto3D>("Marca");
    ASSERT_TRUE(valor && marca);
    EXPECT_EQ(valor->texto, "\u221212");
    // A critical number is larger than the ordinary ones, which the next test expects at 66.
    EXPECT_FLOAT_EQ(valor->tamanho_fonte, 88.0f);
    EXPECT_EQ(valor->cor, Arena::COR_CRITICO);
    EXPECT_EQ(marca->texto, "CRÍTICO");
    EXPECT_FLOAT_EQ(marca->tamanho_fonte, 40.0f);
    EXPECT_TRUE(valor->sem_teste_profundidade);
    EXPECT_GT(p.arena->forca_tremor(), 0.0f);
    // The first entry of each list is checked, so clips or roles requested later do not affect the
    // result.
    EXPECT_EQ(p.lutador()->clipes.front(), "emote-no");
    EXPECT_EQ(p.monstro()->papeis.front(), "ataque");
    // Sobe a partir do lado do jogador e some sozinho.
    EXPECT_LT(static_cast<motor::No3D*>(n)->posicao().x, p.arena->ponto_pes("jogador").x + 0.2f);
    teste::passar(p.arvore, 2.0);
    EXPECT_TRUE(p.numeros().empty());
}

TEST(ArenaEventos, LadoCorENumeroDeCadaTipo) {
    struct Caso {
        const char* evento;
        const char* texto;  // vazio: nenhum número
        motor::Cor cor;
        const char* marca;
        // With no "alvo", a hit lands opposite its "ator": the player's hit of 9 shows on the
        // enemy's side. The barrier_eroded row is the exception to following the target: its
        // "alvo" is the player, yet the number appears beside the enemy.
        const char* lado;  // onde o número fica: "jogador" à esquerda, "inimigo" à direita
    };
    const Caso casos[] = {
        {R"({"tipo":"hit","ator":"jogador","dano":9})", "\u22129", Arena::COR_DANO_INIMIGO, "", "inimigo"},
        {R"({"tipo":"counter","ator":"inimigo","alvo":"jogador","dano":3})", "\u22123",
         Arena::COR_DANO_JOGADOR, "Contra-ataque", "jogador"},
        {R"({"tipo":"hit","ator":"jogador"})", "", {}, "", ""},
        {R"({"tipo":"dodge","ator":"jogador","alvo":"inimigo"})", "Esquiva!", Arena::COR_ESQUIVA, "",
         "inimigo"},
        {R"({"tipo":"periodic","alvo":"jogador","efeito":"regeneration","quantidade":7})", "+7",
         Arena::COR_CURA, "", "jogador"},
        {R"({"tipo":"periodic","alvo":"inimigo","efeito":"Veneno","dano":5})", "\u22125", Arena::COR_VENENO,
         "", "inimigo"},
        {R"({"tipo":"potion","ator":"jogador","efeito":"Energia","quantidade":20})", "+20",
         Arena::COR_ENERGIA, "", "jogador"},
        {R"({"tipo":"barrier_eroded","ator":"inimigo","alvo":"jogador","quantidade":6})", "barreira 6",
         Arena::COR_ENERGIA, "", "inimigo"},
    };
    for (const Caso& c : casos) {
        Palco p;
        p.arena->tocar_evento(ev(c.evento));
        teste::passar(p.arvore, 0.3);
        const auto nums = p.numeros();
        // A hit without "dano" must produce no number at all, not one reading zero; the checks
        // below would have nothing to index.
        if (!*c.texto) {
            EXPECT_TRUE(nums.empty()) << c.evento;
            continue;
        }
        ASSERT_EQ(nums.size(), 1u) << c.evento;
        auto* valor = nums[0]->obter_no_como<motor::Texto3D>("Valor");
        EXPECT_EQ(valor->texto, c.texto) << c.evento;
        EXPECT_EQ(valor->cor, c.cor) << c.evento;
        EXPECT_FLOAT_EQ(valor->tamanho_fonte, 66.0f) << c.evento;
        auto* marca = nums[0]->obter_no_como<motor::Texto3D>("Marca");
        // The "Marca" node may be missing when there is no label, and that counts as an empty
        // label.
        EXPECT_EQ(marca ? marca->texto : "", c.marca) << c.evento;
        const float x = static_cast<motor::No3D*>(nums[0])->posicao().x;
        const float xl = p.arena->ponto_pes(c.lado).x;
        // The number is only near the feet of its side, so the half-unit margin allows for an
        // offset while still telling the two sides apart.
        EXPECT_NEAR(x, xl, 0.5f) << c.evento;
    }
}

TEST(ArenaEventos, TipoDePoderPeloNome) {
    // The power is recognised by its name with or without the "usa" phrase before it, and also in
    // capitals. An unknown name gives an empty type.
    struct Caso {
        const char* texto;
        const char* tipo;
    };
    const Caso casos[] = {
        {"Grok usa Drenar Vida.", "dreno"},
        {"Grok usa Raio Sombrio.", "arcano"},
        {"Grok usa Golpe Interruptor.", "interruptor"},
        {"Lâmina Envenenada", "veneno"},
        {"Você usa ESCUDO DE CASCA.", "barreira"},
        {"Grok usa Cura Menor.", "cura"},
        {"Grok usa Canto Estranho.", ""},
        {"Sem a palavra: Maldição Antiga.", "maldicao"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Arena::tipo_de_poder(c.texto), c.tipo) << c.texto;
}

TEST(ArenaEventos, PulsoDeRegeneracaoNaoSegueGolpeDoProprioJogador) {
    Palco p(true);
    std::vector<std::string> reacoes;
    // The callback is static and outlives this test, while the lambda holds a reference to the
    // local list. It has to be cleared before the list is destroyed, or a later arena would call
    // into dead memory.
    Arena::reagir_retratos = [&](std::string_view t) { reacoes.emplace_back(t); };
    p.arena->tocar_evento(ev(R"({"tipo":"healed","ator":"jogador","quantidade":4})"));
    p.arena->tocar_evento(ev(R"({"tipo":"hit","ator":"jogador","alvo":"inimigo","dano":2})"));
    // Of three identical heals only this one is silent, because the player's own hit came just
    // before it. The enemy's hit that follows lifts the block, so the third heal pulses again and
    // the total is two.
    p.arena->tocar_evento(ev(R"({"tipo":"healed","ator":"jogador","quantidade":4})"));
    p.arena->tocar_evento(ev(R"({"tipo":"hit","ator":"inimigo","alvo":"jogador"})"));
    p.arena->tocar_evento(ev(R"({"tipo":"healed","ator":"jogador","quantidade":4})"));
    Arena::reagir_retratos = nullptr;
    EXPECT_EQ(p.lutador()->pulsos.size(), 2u);
    EXPECT_EQ(reacoes, (std::vector<std::string>{"regeneracao", "regeneracao"}));
}

TEST(ArenaEventos, PoseDoFim) {
    {
        Palco p;
        p.arena->concluir("vitoria");
        EXPECT_EQ(p.monstro()->papeis.back(), "morte");
        // The monster's death pose is immediate, but the player's celebration only comes after a
        // delay, hence the wait before checking it.
        teste::passar(p.arvore, 0.9);
        EXPECT_EQ(p.lutador()->clipes.back(), "emote-yes");
        EXPECT_EQ(p.arena->sons()->historico.back(), "vitoria");
    }
    {
        Palco p;
        p.arena->concluir("derrota");
        EXPECT_TRUE(p.lutador()->morto);
        EXPECT_EQ(p.lutador()->clipes.back(), "die");
        EXPECT_EQ(p.monstro()->papeis.back(), "comemorar");
        // Morto, o clipe genérico não volta ao "idle".
        p.arena->tocar_evento(ev(R"({"tipo":"hit","ator":"inimigo","alvo":"jogador","dano":1})"));
        // Long enough for a return to idle after the hit to have happened, if the dead fighter
        // allowed one.
        teste::passar(p.arvore, 1.5);
        EXPECT_NE(p.lutador()->clipes.back(), "idle");
    }
}

// WAV PCM 16 bits mono de `quadros` quadros de silêncio.
void gravar_wav(const std::filesystem::path& p, int quadros) {
    std::ofstream f(p, std::ios::binary);
    // Integers go out in the machine's own byte order, which matches the WAV layout on
    // little-endian hosts.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size counts everything after its own field: 36 bytes of remaining header plus two
    // bytes per frame. For 22050 frames that is 36 + 44100 = 44136.
    u32(36 + quadros * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(quadros * 2);
    for (int i = 0; i < quadros; ++i) u16(0);
}

TEST(SonsCombate, SetimoSomCortaAVozMaisAntigaESemArquivoEntraNoHistorico) {
    const auto pasta = std::filesystem::temp_directory_path() / "ididu_sons_teste";
    std::filesystem::create_directories(pasta);
    // Each file lasts one second and the test never advances time, so every voice that starts is
    // still busy when the seventh sound arrives.
    for (const char* n : {"golpe", "acerto", "critico", "esquiva", "magia", "cura", "escudo"})
        gravar_wav(pasta / (std::string(n) + ".wav"), 22050);
    // The folder name is fixed, so a file left from an earlier run could otherwise make "veneno"
    // look available.
    std::filesystem::remove(pasta / "veneno.wav");
    motor::Misturador misturador;
    misturador.adicionar_barramento("Efeitos");
    // Declared after the mixer and before the tree: destruction runs in reverse, so the sound node
    // goes first, then the service substitution, then the mixer it points to.
    motor::SubstituirServico<motor::Misturador> servico(motor::Misturador::NOME_SERVICO, &misturador);
    motor::Arvore arvore;
    auto* sons = arvore.raiz()->adicionar_filho(std::make_unique<SonsCombate>(pasta.string()));
    EXPECT_EQ(sons->barramento(), "Efeitos");
    EXPECT_TRUE(sons->tem("golpe"));
    EXPECT_FALSE(sons->tem("veneno"));
    for (const char* n : {"golpe", "acerto", "critico", "esquiva", "magia", "cura"}) sons->tocar(n, -4, 3.0f);
    for (int i = 0; i < SonsCombate::VOZES; ++i) EXPECT_TRUE(sons->voz(i)->tocando()) << i;
    // A pitch of 3.0 was requested and 2.0 is what the voice gets, so the scale has a ceiling.
    EXPECT_FLOAT_EQ(sons->voz(0)->escala_tom(), 2.0f);
    // All six voices are playing, so the rotation comes back to voice 0, the oldest, and cuts
    // "golpe"; voice 1 keeps "acerto".
    sons->tocar("escudo");
    EXPECT_EQ(sons->nome_na_voz(0), "escudo");
    EXPECT_EQ(sons->nome_na_voz(1), "acerto");
    // A sound without a file is recorded but takes no voice: voice 1, next in the rotation, is
    // left alone.
    sons->tocar("veneno");
    EXPECT_EQ(sons->historico.back(), "veneno");
    EXPECT_EQ(sons->nome_na_voz(1), "acerto");
    // No file was written for "fuga" either. With the eight earlier requests this makes 58, and
    // the history must stop at its limit instead of growing.
    for (int i = 0; i < 50; ++i) sons->tocar("fuga");
    EXPECT_EQ(sons->historico.size(), SonsCombate::HISTORICO);
    std::filesystem::remove_all(pasta);
}

}  // namespace
}  // namespace ididu
