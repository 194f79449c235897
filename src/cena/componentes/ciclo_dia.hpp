// CicloDia: o nó que faz o dia e a noite de uma cena ao ar livre. Da hora do dia (0 a 24 horas de jogo)
// tira, por uma tabela de nove chaves, o céu, a luz ambiente, a névoa, o sol e a lua; mistura o brilho
// dos materiais registrados entre o valor de dia e o de noite e acende à noite os nós do grupo
// "luz_noturna". Chamadas sem mudança de pelo menos 0,01 h custam uma comparação.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "motor/matematica/cor.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/material.hpp"
#include "motor/render/no3d.hpp"

namespace ididu {

// Uma linha da tabela de chaves (e o resultado interpolado de `_cores`). Cores como escritas (sRGB).
struct ChaveCiclo {
    float hora = 0.0f;
    motor::Cor topo;
    motor::Cor horizonte;
    motor::Cor chao;
    motor::Cor neblina;
    motor::Cor ambiente;
    float energia_ambiente = 0.0f;
    motor::Cor cor_sol;
    float energia_sol = 0.0f;
    float estrelas = 0.0f;
    float lua = 0.0f;
};

class CicloDia : public motor::No3D {
  public:
    static constexpr float HORA_PADRAO = 10.5f;
    // Menor mudança de hora que vale uma nova aplicação.
    static constexpr float PASSO_MINIMO = 0.01f;
    // Marca de "aplicar por inteiro na próxima chamada".
    static constexpr float NUNCA_APLICADA = -99.0f;
    static constexpr float ELEVACAO_MAXIMA_GRAUS = 62.0f;
    static constexpr const char* SHADER_CEU = "assets/shaders/ceu";
    static constexpr const char* GRUPO_LUZ_NOTURNA = "luz_noturna";
    static constexpr motor::Cor COR_LUA = motor::Cor::de_rgba8(0x9fb6ffff);
    static constexpr float ALCANCE_SOMBRA_PADRAO = 120.0f;

    // Nove chaves em ordem de hora; a última repete a primeira para a volta da meia-noite ser contínua.
    static constexpr std::array<ChaveCiclo, 9> CHAVES = {{
        {0.0f, motor::Cor::de_rgba8(0x060a18ff), motor::Cor::de_rgba8(0x16203aff),
         motor::Cor::de_rgba8(0x0b0d12ff), motor::Cor::de_rgba8(0x121a2cff), motor::Cor::de_rgba8(0x3a4870ff),
         0.55f, motor::Cor::de_rgba8(0xff9a5aff), 0.0f, 1.0f, 0.32f},
        {4.6f, motor::Cor::de_rgba8(0x0a1024ff), motor::Cor::de_rgba8(0x1c2640ff),
         motor::Cor::de_rgba8(0x0b0d12ff), motor::Cor::de_rgba8(0x162038ff), motor::Cor::de_rgba8(0x3a4870ff),
         0.55f, motor::Cor::de_rgba8(0xff9a5aff), 0.0f, 0.9f, 0.3f},
        {6.0f, motor::Cor::de_rgba8(0x3d5a8cff), motor::Cor::de_rgba8(0xf0a070ff),
         motor::Cor::de_rgba8(0x3a3430ff), motor::Cor::de_rgba8(0xb89a88ff), motor::Cor::de_rgba8(0x8a7a78ff),
         0.6f, motor::Cor::de_rgba8(0xffb070ff), 0.55f, 0.1f, 0.05f},
        {8.0f, motor::Cor::de_rgba8(0x3f6db0ff), motor::Cor::de_rgba8(0xbcd2e6ff),
         motor::Cor::de_rgba8(0x4a4a44ff), motor::Cor::de_rgba8(0x9fb4c8ff), motor::Cor::de_rgba8(0x9aa4b4ff),
         0.55f, motor::Cor::de_rgba8(0xffe2b8ff), 1.25f, 0.0f, 0.0f},
        {12.0f, motor::Cor::de_rgba8(0x2f64b4ff), motor::Cor::de_rgba8(0xb6d0eaff),
         motor::Cor::de_rgba8(0x4a4a44ff), motor::Cor::de_rgba8(0x9cb6d0ff), motor::Cor::de_rgba8(0xa0acbcff),
         0.58f, motor::Cor::de_rgba8(0xfff2dcff), 1.45f, 0.0f, 0.0f},
        {16.5f, motor::Cor::de_rgba8(0x3a68acff), motor::Cor::de_rgba8(0xc8d4deff),
         motor::Cor::de_rgba8(0x4a4a44ff), motor::Cor::de_rgba8(0xa6b6c4ff), motor::Cor::de_rgba8(0x9ea6b0ff),
         0.56f, motor::Cor::de_rgba8(0xffe6c0ff), 1.3f, 0.0f, 0.0f},
        {18.3f, motor::Cor::de_rgba8(0x32426eff), motor::Cor::de_rgba8(0xe88a5aff),
         motor::Cor::de_rgba8(0x3a3028ff), motor::Cor::de_rgba8(0xa88070ff), motor::Cor::de_rgba8(0x8a6e68ff),
         0.6f, motor::Cor::de_rgba8(0xff9a58ff), 0.6f, 0.15f, 0.08f},
        {19.6f, motor::Cor::de_rgba8(0x0c1430ff), motor::Cor::de_rgba8(0x2a2c48ff),
         motor::Cor::de_rgba8(0x0b0d12ff), motor::Cor::de_rgba8(0x1e2238ff), motor::Cor::de_rgba8(0x404a6eff),
         0.55f, motor::Cor::de_rgba8(0xff9a5aff), 0.0f, 0.8f, 0.28f},
        {24.0f, motor::Cor::de_rgba8(0x060a18ff), motor::Cor::de_rgba8(0x16203aff),
         motor::Cor::de_rgba8(0x0b0d12ff), motor::Cor::de_rgba8(0x121a2cff), motor::Cor::de_rgba8(0x3a4870ff),
         0.55f, motor::Cor::de_rgba8(0xff9a5aff), 0.0f, 1.0f, 0.32f},
    }};

    explicit CicloDia(std::string nome = "CicloDoDia");

    // --- hora ---
    // Guarda a hora (módulo 24, nunca negativa) e a aplica, salvo se mudou menos de 0,01 h desde a
    // última aplicação ou se o nó ainda não entrou na cena.
    void definir_hora(double h);
    float hora() const { return _hora; }
    bool noite() const { return _noite; }
    // Fator de noite (0 a 1) da hora atual.
    float fator_noite() const;
    // "Madrugada", "Manhã", "Tarde" ou "Noite".
    std::string periodo() const;

    // Vetor unitário da cena para o sol na hora `h`.
    static motor::Vetor3 direcao_sol(double h);
    // A lua fica sempre do lado oposto ao sol.
    static motor::Vetor3 direcao_lua(double h);
    // Fator de noite para uma altura do sol (componente y da direção).
    static float fator_noite_de(float altura_sol);
    // Chave interpolada para a hora `h` em [0, 24]. O nome com sublinhado é o que os construtores
    // do pântano chamam para a cor da água.
    static ChaveCiclo _cores(double h);

    // --- parâmetros de aparência: cada um marca a próxima definir_hora para aplicar por inteiro ---
    const motor::Cor& tom_ceu() const { return _tom_ceu; }
    void definir_tom_ceu(const motor::Cor& c);
    const motor::Cor& tom_nevoa() const { return _tom_nevoa; }
    void definir_tom_nevoa(const motor::Cor& c);
    float fator_sol() const { return _fator_sol; }
    void definir_fator_sol(float f);
    float fator_ambiente() const { return _fator_ambiente; }
    void definir_fator_ambiente(float f);
    float fator_estrelas() const { return _fator_estrelas; }
    void definir_fator_estrelas(float f);

    // --- nuvens, névoa baixa, sombras ---
    float nuvens() const { return _nuvens; }
    // Limita a [0, 1]; dentro da cena envia ao céu e reaplica a hora.
    void definir_nuvens(double quanto);
    float nevoa_baixa_altura() const { return _nevoa_baixa_altura; }
    float nevoa_baixa_densidade() const { return _nevoa_baixa_densidade; }
    // Névoa de altura do ambiente (nível em metros, densidade); dentro da cena reaplica a hora.
    void nevoa_baixa(double altura, double densidade);
    // Sombras do sol ligadas ou não, com a distância máxima; a lua nunca projeta. Fora da cena não faz nada.
    void sombras(bool sim, double alcance = ALCANCE_SOMBRA_PADRAO);

    // --- brilhos ---
    // Emissão do material passa a seguir a hora: `dia` de dia, `de_noite` de noite, misturadas pelo
    // fator de noite. Já recebe a energia da hora atual. Material nulo é ignorado; um material
    // liberado depois é pulado.
    void registrar_brilho(const std::shared_ptr<motor::MaterialPadrao>& material, float dia, float de_noite);
    size_t contar_brilhos() const { return _brilhos.size(); }

    // --- o que os outros leem (nulos até o nó entrar na cena) ---
    const std::shared_ptr<motor::Ambiente>& ambiente() const { return _ambiente; }
    motor::AmbienteMundo* mundo() const { return _mundo; }
    motor::LuzDirecional* sol() const { return _sol; }
    motor::LuzDirecional* lua() const { return _lua; }
    const std::shared_ptr<motor::MaterialShader>& ceu() const { return _ceu; }

    // Um ciclo vindo de uma cena carregada só troca as luzes noturnas abaixo do próprio pai; o feito em
    // código (todos os construtores) troca as da árvore inteira.
    bool luzes_so_abaixo_do_pai = false;

    // Emitido com a nova marca a cada troca entre dia e noite.
    motor::Sinal<bool> noite_mudou;

  protected:
    void _pronto() override;

  private:
    struct Brilho {
        std::weak_ptr<motor::MaterialPadrao> material;
        float dia;
        float de_noite;
    };

    void _montar();
    void _aplicar();
    void _trocar_luzes_noturnas();
    static void _apontar(motor::LuzDirecional& luz, const motor::Vetor3& direcao);

    float _hora = HORA_PADRAO;
    float _nuvens = 0.0f;
    float _nevoa_baixa_altura = 0.0f;
    float _nevoa_baixa_densidade = 0.0f;
    motor::Cor _tom_ceu = motor::BRANCO;
    motor::Cor _tom_nevoa = motor::BRANCO;
    float _fator_sol = 1.0f;
    float _fator_ambiente = 1.0f;
    float _fator_estrelas = 1.0f;
    bool _noite = false;

    std::shared_ptr<motor::Ambiente> _ambiente;
    motor::AmbienteMundo* _mundo = nullptr;
    motor::LuzDirecional* _sol = nullptr;
    motor::LuzDirecional* _lua = nullptr;
    std::shared_ptr<motor::MaterialShader> _ceu;

    std::vector<Brilho> _brilhos;
    float _aplicada = NUNCA_APLICADA;
};

}  // namespace ididu
