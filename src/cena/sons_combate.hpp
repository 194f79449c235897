// SonsCombate: o tocador dos sons de combate da arena (nó "Sons"). Carrega os 14 clipes pelo nome,
// toca-os em rodízio sobre 6 vozes no barramento de efeitos e guarda o histórico dos últimos 40
// pedidos (também os que não têm arquivo), que os testes e as capturas conferem.
// Sem misturador no registro de serviços o som fica mudo, mas o histórico continua.
#pragma once

#include "motor/nucleo/no.hpp"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
class Misturador;
class TocadorSom;
struct Som;
}  // namespace motor

namespace ididu {

class SonsCombate : public motor::No {
  public:
    static constexpr int VOZES = 6;
    static constexpr size_t HISTORICO = 40;
    static constexpr std::array<std::string_view, 14> NOMES = {
        "golpe",  "acerto", "critico", "esquiva", "magia",      "cura",  "escudo",
        "veneno", "fuga",   "vitoria", "derrota", "iniciativa", "pocao", "atordoar",
    };

    // `pasta`: onde procurar os .wav (vazia: assets/sons/ da pasta do projeto).
    explicit SonsCombate(std::string pasta = "");
    ~SonsCombate() override;

    void tocar(std::string_view nome, float ganho_db = 0.0f, float tom = 1.0f);
    bool tem(std::string_view nome) const;
    // Nomes pedidos, do mais antigo ao mais novo.
    std::deque<std::string> historico;

    // Para inspeção: a voz i (0..5) e o nome do clipe que ela recebeu por último.
    const motor::TocadorSom* voz(int i) const;
    const std::string& nome_na_voz(int i) const { return _nome_voz[static_cast<size_t>(i)]; }
    const std::string& barramento() const { return _barramento; }

  protected:
    void _entrar_arvore() override;

  private:
    void _preparar();

    std::string _pasta;
    bool _pronto = false;
    std::map<std::string, std::shared_ptr<const motor::Som>, std::less<>> _clipes;
    std::vector<std::unique_ptr<motor::TocadorSom>> _vozes;
    std::array<std::string, VOZES> _nome_voz;
    std::string _barramento;
    int _proxima = 0;
};

}  // namespace ididu
