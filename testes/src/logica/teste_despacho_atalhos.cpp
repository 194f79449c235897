// Despacho: a ordem das recusas da barra e a supressão de avisos repetidos.
#include "src/logica/despacho_atalhos.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ididu {
namespace {

// Starts from the empty slot of that index, so fields not set here keep the values _vazio gives
// them. The index counts from zero, while the messages count from one: slot(4, "", true) is
// reported as "Espaço 5".
SlotAtalho slot(int indice, const char* tipo, bool disponivel, const char* nome = "Golpe",
                const char* motivo = "") {
    SlotAtalho s = Atalhos::_vazio(indice);
    s.tipo = tipo;
    s.disponivel = disponivel;
    s.nome = nome;
    s.motivo = motivo;
    return s;
}

// Many cases switch on several conditions at once, and the expected code tells which check comes
// first. The order is typing, finished fight, block or busy inside the arena, panel, busy outside
// the arena, empty slot and finally unavailable slot. Moving one check in decidir changes the
// message the player reads.
TEST(Despacho, OrdemDasRecusas) {
    const SlotAtalho pronto = slot(2, "habilidade", true);
    const SlotAtalho vazio = Atalhos::_vazio(0);
    struct Caso {
        const char* nome;
        EstadoDespacho estado;
        SlotAtalho slot;
        const char* codigo;
        std::string motivo;
    };
    // Builds a fresh default state and lets the case change just the fields it cares about. Arena
    // cases that leave luta_ativa alone expect the fight to count as active, so they depend on the
    // defaults of EstadoDespacho.
    const auto estado = [](auto ajustar) {
        EstadoDespacho e;
        ajustar(e);
        return e;
    };
    const Caso casos[] = {
        {"digitando vence tudo, na luta e com espaço vazio", estado([](EstadoDespacho& e) {
             e.digitando = e.em_arena = e.bloqueado = true;
             e.luta_ativa = false;
         }),
         vazio, "digitando", std::string(Despacho::MOTIVO_DIGITANDO)},
        {"luta terminada vence o bloqueio", estado([](EstadoDespacho& e) {
             e.em_arena = e.bloqueado = true;
             e.luta_ativa = false;
             e.motivo_bloqueio = "x";
         }),
         pronto, "luta_encerrada", std::string(Despacho::MOTIVO_ENCERRADA)},
        {"bloqueio com motivo", estado([](EstadoDespacho& e) {
             e.em_arena = e.bloqueado = true;
             e.motivo_bloqueio = "Entrando na arena…";
         }),
         pronto, "aguardando", "Entrando na arena…"},
        {"bloqueio sem motivo", estado([](EstadoDespacho& e) { e.em_arena = e.bloqueado = true; }), pronto,
         "aguardando", std::string(Despacho::MOTIVO_AGUARDANDO)},
        {"ocupado na luta", estado([](EstadoDespacho& e) { e.em_arena = e.ocupado = true; }), pronto,
         "aguardando", std::string(Despacho::MOTIVO_AGUARDANDO)},
        {"na luta o painel não conta", estado([](EstadoDespacho& e) { e.em_arena = e.painel = true; }),
         pronto, "ok", ""},
        {"painel sem motivo", estado([](EstadoDespacho& e) { e.painel = true; }), pronto, "painel",
         std::string(Despacho::MOTIVO_PAINEL)},
        {"painel com o motivo da cena", estado([](EstadoDespacho& e) {
             // Both flags are on, which places the panel ahead of ocupado outside the arena.
             // Inside the arena the panel flag alone refuses nothing.
             e.painel = e.ocupado = true;
             e.motivo_painel = "Feche o painel do lugar (Esc) para usar a barra de atalhos.";
         }),
         pronto, "painel", "Feche o painel do lugar (Esc) para usar a barra de atalhos."},
        {"poção em uso fora da luta", estado([](EstadoDespacho& e) {
             e.ocupado = true;
             e.motivo_bloqueio = std::string(Despacho::MOTIVO_POCAO_EM_USO);
         }),
         slot(6, "pocao", true), "aguardando",
         "Aguardando o servidor: a poção anterior ainda está sendo bebida."},
        {"bloqueado fora da luta não conta", estado([](EstadoDespacho& e) { e.bloqueado = true; }), pronto,
         "ok", ""},
        {"espaço 1 vazio", EstadoDespacho{}, vazio, "vazio", "Espaço 1 da barra está vazio."},
        {"espaço 10 vazio", EstadoDespacho{}, Atalhos::_vazio(9), "vazio", "Espaço 10 da barra está vazio."},
        {"tipo em branco conta como vazio", EstadoDespacho{}, slot(4, "", true), "vazio",
         "Espaço 5 da barra está vazio."},
        {"indisponível com motivo", EstadoDespacho{}, slot(1, "habilidade", false, "Grito", "Falta energia."),
         "indisponivel", "Grito: Falta energia."},
        {"indisponível sem motivo", EstadoDespacho{}, slot(0, "atacar", false, "Atacar"), "indisponivel",
         "Atacar: Indisponível agora."},
        {"age", EstadoDespacho{}, pronto, "ok", ""},
    };
    for (const auto& c : casos) {
        const auto d = Despacho::decidir(c.estado, c.slot);
        EXPECT_EQ(d.codigo, c.codigo) << c.nome;
        EXPECT_EQ(d.motivo, c.motivo) << c.nome;
        // agir has to agree with the code: true for "ok" and false for any refusal, so callers may
        // test either one.
        EXPECT_EQ(d.agir, std::string(c.codigo) == "ok") << c.nome;
    }
}

// Feeds decidir with slots built by Atalhos instead of by hand, joining both modules. Slot 0
// refuses with its name, a colon and the slot's own reason, and slot 6 is empty because both
// records are empty.
TEST(Despacho, SlotsMontadosPeloAtalhosForaDaLuta) {
    // A barra inicial: só as poções podem agir; o resto responde "Só em combate".
    const auto slots = Atalhos::slots_fora(Valor::object(), Valor::object());
    const auto d = Despacho::decidir(EstadoDespacho{}, slots[0]);
    EXPECT_EQ(d.codigo, "indisponivel");
    EXPECT_EQ(d.motivo, "Atacar: Só em combate: use na luta, pela barra de ações.");
    EXPECT_EQ(Despacho::decidir(EstadoDespacho{}, slots[6]).motivo, "Espaço 7 da barra está vazio.");
}

TEST(Despacho, RepeticaoContaDaUltimaVezQueOAvisoSaiu) {
    MemoriaRepeticao memoria;
    struct Passo {
        const char* texto;
        double agora;
        bool suprimido;
    };
    const Passo passos[] = {
        {"A", 0.0, false}, {"A", 1.0, true},  {"A", 1.4, true}, {"A", 1.6, false},
        {"B", 1.7, false}, {"A", 1.8, false}, {"A", 3.2, true}, {"A", 3.4, false},
    };
    for (const auto& p : passos)
        EXPECT_EQ(Despacho::repetido(memoria, p.texto, p.agora), p.suprimido) << p.agora;
    // The memory keeps the last notice that went out, at 3.4, not one that was suppressed.
    EXPECT_EQ(memoria.texto, "A");
    EXPECT_DOUBLE_EQ(memoria.quando, 3.4);
    // Janela própria e memória nova.
    MemoriaRepeticao nova;
    // A new memory does not suppress its first notice, even when the text is empty and the time
    // negative.
    EXPECT_FALSE(Despacho::repetido(nova, "", -5.0));
    // With a window of 2.0, one second after -5.0 is still a repetition. At -3.0 exactly two
    // seconds have passed and the notice goes out, so the end of the window is exclusive.
    EXPECT_TRUE(Despacho::repetido(nova, "", -4.0, 2.0));
    EXPECT_FALSE(Despacho::repetido(nova, "", -3.0, 2.0));
}

TEST(Despacho, MotivoDoLimiteDeAcoes) {
    EXPECT_EQ(Despacho::motivo_limite(12), "Aguarde 12 s: limite de ações por minuto.");
}

}  // namespace
}  // namespace ididu
