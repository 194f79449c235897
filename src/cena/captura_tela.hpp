// A captura de tela das cenas do jogo (cidade e campo de caça): a imagem desenhada vai para `capturas/`
// na pasta de dados do usuário, com o nome pela hora local. As cenas guardam os três ganchos (relógio,
// pasta, imagem) para os testes trocarem; aqui ficam os de verdade e a gravação.
#pragma once

#include "motor/imagem/imagem.hpp"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace ididu {

std::tm agora_local_do_sistema();
// A pasta de dados do jogo; vazia quando não há como achá-la.
std::string pasta_dados_do_jogo();
// O quadro desenhado pela Tela; nada sem tela (captura, testes).
std::optional<motor::Imagem> imagem_da_tela_atual();
// PREFIXO-AAAA-MM-DDTHH-MM-SS.png
std::string nome_captura_em(std::string_view prefixo, const std::tm& quando);
// Grava em BASE/capturas/NOME e devolve o caminho absoluto; vazio sem imagem, sem pasta ou na falha.
std::string gravar_captura(const std::optional<motor::Imagem>& imagem, const std::string& base,
                           const std::string& nome);

}  // namespace ididu
