// Dispositivo de áudio com o driver "dummy" do SDL e com um driver que não existe: sem
// dispositivo o jogo fica mudo, e os tocadores andam no tempo do quadro do mesmo jeito.
#include "motor/plataforma/dispositivo_audio.hpp"

#include "motor/audio/misturador.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace motor {
namespace {

std::shared_ptr<Som> tom(double segundos) {
    auto s = std::make_shared<Som>();
    s->frequencia = Misturador::FREQUENCIA_PADRAO;
    s->amostras.assign(static_cast<size_t>(segundos * s->frequencia), 0.25f);
    return s;
}

class DriverDeAudio {
  public:
    explicit DriverDeAudio(const char* nome) {
        if (const char* v = std::getenv("SDL_AUDIODRIVER")) _antes = v;
        setenv("SDL_AUDIODRIVER", nome, 1);
    }
    ~DriverDeAudio() {
        if (_antes.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", _antes.c_str(), 1);
    }

  private:
    std::string _antes;
};

TEST(DispositivoAudio, DriverDummyAbreEEnfileiraALatencia) {
    DriverDeAudio driver("dummy");
    Misturador m;
    DispositivoAudio d(m.frequencia());
    ASSERT_TRUE(d.aberto()) << d.erro();
    TocadorSom t(&m);
    t.definir_som(tom(1.0));
    t.tocar();
    d.alimentar(m, 1.0 / 60);
    const size_t alvo = static_cast<size_t>(d.latencia * m.frequencia());
    // A fila vazia recebe exatamente a latência; o driver pode já ter consumido parte dela.
    EXPECT_NEAR(t.posicao(), d.latencia, 1e-6);
    EXPECT_LE(d.quadros_na_fila(), alvo);
    // Outro quadro só repõe o que o driver consumiu: nunca passa da latência na fila.
    d.alimentar(m, 1.0 / 60);
    EXPECT_LE(d.quadros_na_fila(), alvo);
    EXPECT_LE(t.posicao(), d.latencia * 2 + 1e-6);
}

TEST(DispositivoAudio, FalhaAoAbrirViraSilencioEOTempoSegue) {
    DriverDeAudio driver("driver-que-nao-existe");
    Misturador m;
    DispositivoAudio d(m.frequencia());
    EXPECT_FALSE(d.aberto());
    EXPECT_FALSE(d.erro().empty());
    EXPECT_EQ(d.quadros_na_fila(), 0u);
    TocadorSom t(&m);
    bool terminou = false;
    t.ao_terminar = [&] { terminou = true; };
    t.definir_som(tom(0.1));
    t.tocar();
    for (int i = 0; i < 5; ++i) d.alimentar(m, 1.0 / 60);
    EXPECT_NEAR(t.posicao(), 5.0 / 60, 1e-3);
    EXPECT_FALSE(terminou);
    for (int i = 0; i < 2; ++i) d.alimentar(m, 1.0 / 60);
    EXPECT_TRUE(terminou);
}

}  // namespace
}  // namespace motor
