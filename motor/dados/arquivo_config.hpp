// ArquivoConfig: o arquivo de configurações do jogador — seções com chaves de valores tipados
// (texto, bool, inteiro, real, dicionário), em ordem de inserção, lido inteiro ou não lido e
// gravado por troca atômica.
//
// Formato (um valor por linha, UTF-8):
//   ; comentário (também "#"), linhas vazias ignoradas
//   [secao]
//   chave=valor
// O valor é um literal JSON numa linha: "texto" (com os escapes do JSON), true/false, inteiro,
// real (sempre escrito com ponto ou expoente, para voltar real), {"objeto": ...}; também listas,
// null e os reais nan, inf, -inf. Espaços em volta de "=" são tolerados. Nomes de seção e chave
// que não caberiam crus (vazios, com "=", "]", controles, espaços nas pontas ou início "[;#\"")
// são escritos como texto JSON entre aspas: ["seção estranha"] e "chave = x"=1; um nome cru
// fora dessa regra não é aceito na leitura. Nomes e textos entre aspas com UTF-8 inválido têm
// os bytes ruins trocados por U+FFFD ao gravar (o JSON não os representa).
// Qualquer linha fora disso torna o arquivo inteiro danificado; seções repetidas se juntam e a
// última atribuição de uma chave vale.
#pragma once

#include "motor/dados/escrita_atomica.hpp"
#include "motor/dados/valor.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

// Acima disto o arquivo é recusado: configurações não chegam perto, e um arquivo enorme por
// engano não deve travar a partida.
inline constexpr std::size_t TAMANHO_MAXIMO_CONFIG = 16 * 1024 * 1024;

class ArquivoConfig {
  public:
    ArquivoConfig() = default;

    // Lê o arquivo inteiro. Falso quando ausente, ilegível, grande demais ou danificado; nesse
    // caso o conteúdo atual fica como estava (nada é lido pela metade).
    bool carregar(const std::filesystem::path& caminho);
    // Grava um arquivo novo com o conteúdo atual, por troca atômica. Falso em falha; o arquivo
    // antigo fica intacto em toda falha anterior à troca.
    bool salvar(const std::filesystem::path& caminho) const;

    // O texto que salvar grava.
    std::string para_texto() const;

    // Guarda `valor` (cria a seção quando falta; uma chave existente mantém o seu lugar).
    // Falso, sem guardar, para um valor aninhado além de PROFUNDIDADE_MAXIMA_JSON, que o arquivo
    // não leria de volta. Valores descartados do nlohmann viram null.
    bool definir_valor(std::string_view secao, std::string_view chave, Valor valor);
    // Cópia do valor guardado, ou `padrao` quando a seção ou a chave não existe.
    Valor obter_valor(std::string_view secao, std::string_view chave, const Valor& padrao = Valor()) const;
    // O valor guardado sem cópia; nullptr quando ausente. Vale até a próxima alteração.
    const Valor* valor(std::string_view secao, std::string_view chave) const;

    bool tem_secao(std::string_view secao) const;
    bool tem_chave(std::string_view secao, std::string_view chave) const;
    std::vector<std::string> secoes() const;
    std::vector<std::string> chaves(std::string_view secao) const;
    // Falso quando não havia o que apagar. Apagar a última chave mantém a seção (vazia).
    bool apagar_chave(std::string_view secao, std::string_view chave);
    bool apagar_secao(std::string_view secao);
    void limpar();

    // Troca as chamadas de baixo nível da gravação (testes simulam disco cheio, queda etc.).
    void definir_operacoes(OperacoesArquivo operacoes);

  private:
    friend std::optional<ArquivoConfig> analisar_config(std::string_view texto);

    // Objeto de objetos: seção -> (chave -> valor), ambos em ordem de inserção.
    Valor _secoes = Valor::object();
    OperacoesArquivo _operacoes = OperacoesArquivo::do_sistema();
};

// Função pura do texto (alvo de fuzzing): o conteúdo, ou std::nullopt para texto danificado.
// Um BOM UTF-8 inicial e finais de linha CRLF são aceitos; um byte NUL em qualquer lugar, não.
std::optional<ArquivoConfig> analisar_config(std::string_view texto);

}  // namespace motor
