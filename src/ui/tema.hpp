// Tema: a paleta, as duas faces (texto e título) com a reserva de glifos, o construtor de caixas
// arredondadas, o tema único da interface com as 17 variações de tipo e o formato de ouro.
// Módulo de funções estáticas (carregado como `Tema`); é uma classe dentro de `ididu`, e por isso
// o tema do motor se escreve sempre `motor::Tema` aqui e em quem inclui este arquivo.
// Estado: só o tema montado na primeira chamada de `criar` e a reserva anexada às faces.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/matematica/cor.hpp"

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace motor {
class EstiloCaixaPlana;
class Face;
class Fonte;
class Tema;
}  // namespace motor

namespace ididu {

class Tema {
  public:
    // Paleta.
    static constexpr motor::Cor FUNDO = motor::Cor::de_rgba8(0x0d1815ff);
    static constexpr motor::Cor PAINEL = motor::Cor::de_rgba8(0x16261fff);
    static constexpr motor::Cor PAINEL_CLARO = motor::Cor::de_rgba8(0x1f3429ff);
    static constexpr motor::Cor DOURADO = motor::Cor::de_rgba8(0xc9a24aff);
    static constexpr motor::Cor DOURADO_CLARO = motor::Cor::de_rgba8(0xe8c872ff);
    static constexpr motor::Cor TEXTO = motor::Cor::de_rgba8(0xefe6cfff);
    static constexpr motor::Cor MUDO = motor::Cor::de_rgba8(0xa9b7a4ff);
    static constexpr motor::Cor ERRO = motor::Cor::de_rgba8(0xe8806aff);
    static constexpr motor::Cor SUCESSO = motor::Cor::de_rgba8(0xa6d98aff);
    static constexpr motor::Cor VIDA = motor::Cor::de_rgba8(0xc0473bff);
    static constexpr motor::Cor ENERGIA = motor::Cor::de_rgba8(0x3fa7a0ff);

    // Arquivos de fonte, relativos à pasta do projeto.
    static constexpr std::string_view FONTE_TEXTO = "assets/fontes/Gelasio.ttf";
    static constexpr std::string_view FONTE_TITULO = "assets/fontes/Cinzel.ttf";
    static constexpr std::string_view FONTE_RESERVA = "assets/fontes/DejaVuSans.ttf";

    static constexpr int TAMANHO_FONTE_PADRAO = 17;

    // As variações de tipo do tema, na ordem em que são registradas.
    static constexpr std::array<std::string_view, 17> VARIACOES = {
        "PainelHud",     "Chip",         "Aviso",   "Slot",   "Linha",        "BotaoPrincipal",
        "BotaoDiscreto", "BarraEnergia", "BarraXp", "Titulo", "TituloGrande", "Subtitulo",
        "Mudo",          "Fala",         "Valor",   "Erro",   "Sucesso",
    };

    // Caminho relativo resolvido contra a pasta do projeto (IDIDU_RAIZ, quando definida); um caminho
    // absoluto volta como veio.
    static std::string caminho_recurso(std::string_view relativo);

    // A face carregada, com a reserva anexada se ainda não tinha nenhuma; nullptr se não carrega.
    static std::shared_ptr<motor::Face> fonte_base(const std::string& caminho);
    // Variação de peso (`wght`) sobre a face de texto / de título. Sem o arquivo da face, a variação
    // fica sobre a face de reserva; sem nenhuma das duas, nullptr (quem usa cai na fonte padrão).
    static std::shared_ptr<const motor::Fonte> fonte_texto(int peso = 400);
    static std::shared_ptr<const motor::Fonte> fonte_titulo(int peso = 600);

    // Caixa plana arredondada: margens laterais `margem`, de cima e de baixo 0,6 × `margem`;
    // suavizada.
    static std::shared_ptr<motor::EstiloCaixaPlana> caixa(const motor::Cor& cor,
                                                          const motor::Cor& borda = motor::TRANSPARENTE,
                                                          float largura = 0, float raio = 8,
                                                          float margem = 12);

    // O tema único da interface: montado na primeira chamada, o mesmo objeto depois.
    static std::shared_ptr<const motor::Tema> criar();

    // Quantia inteira com "." entre os milhares; reais são cortados em direção ao zero.
    static std::string ouro(std::int64_t valor);
    static std::string ouro(double valor);
    // Números do servidor (inteiros ou reais); outra coisa conta como 0.
    static std::string ouro(const motor::Valor& valor);
    template <std::integral T>
    static std::string ouro(T valor) {
        if constexpr (std::is_unsigned_v<T>) {
            constexpr auto MAXIMO = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            if (static_cast<std::uint64_t>(valor) > MAXIMO)
                return ouro(std::numeric_limits<std::int64_t>::max());
        }
        return ouro(static_cast<std::int64_t>(valor));
    }
};

}  // namespace ididu
