// Registro das cenas do jogo: a entrada, as provisórias e o atalho de registro.
#include "src/cenas/cenas.hpp"

#include "src/cena/arena_caca.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cenas/cena_provisoria.hpp"
#include "src/ui/entrada/entrada.hpp"
#include "src/ui/login.hpp"

#include "motor/ui/camada_canvas.hpp"
#include "src/ui/tema.hpp"

#include <memory>

namespace ididu::cenas {

void registrar(std::string caminho, motor::RegistroCenas::Fabrica fabrica) {
    motor::RegistroCenas::registrar(std::move(caminho), std::move(fabrica));
}

void registrar_todas() {
    // Quem encerra a sessão numa cena do jogo deixa o aviso para a entrada.
    auto guardar_aviso = [](const std::string& texto) { Login::aviso_pendente = texto; };
    Cidade3D::gravar_aviso_pendente = guardar_aviso;
    ArenaCaca::definir_aviso_pendente = guardar_aviso;
    // A ida da cidade à caça solta a primeira fera ao chegar; a volta chega ao lugar da caça na cidade.
    Cidade3D::definir_soltar_ao_chegar = [](bool sim) { ArenaCaca::soltar_ao_chegar = sim; };
    ArenaCaca::definir_chegada_na_cidade = [](const std::string& lugar) { Cidade3D::chegar_em = lugar; };
    registrar(std::string(ENTRADA), [] { return std::unique_ptr<motor::No>(std::make_unique<Entrada>()); });
    registrar(std::string(LOGIN), [] {
        auto raiz = std::make_unique<motor::No>("Login");
        auto* camada = raiz->criar_filho<motor::CamadaCanvas>("Interface", 10);
        camada->definir_tema(Tema::criar());
        camada->criar_filho<TelaLogin>();
        return raiz;
    });
    for (std::string_view caminho : CAMINHOS) {
        if (motor::RegistroCenas::existe(caminho)) continue;
        std::string c(caminho);
        registrar(c, [c] { return std::unique_ptr<motor::No>(std::make_unique<CenaProvisoria>(c)); });
    }
}

}  // namespace ididu::cenas
