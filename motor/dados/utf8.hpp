// Utilidades de texto UTF-8: decodificar, contar caracteres, maiúsculas e minúsculas (ASCII,
// Latin-1 e Latin Extended-A), tirar acentos, aparar, primeira letra maiúscula.
// UTF-8 inválido nunca derruba nada: cada byte que não inicia uma sequência válida (sobrelonga,
// surrogate, acima de U+10FFFF, truncada) conta como um caractere e é copiado como está.
// Depende só da biblioteca padrão.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace motor {

// Um caractere lido em `pos`: `tamanho` bytes consumidos (1 a 4; 0 só no fim do texto).
// Quando `valido` é falso, `tamanho` é 1 e `codigo` é U+FFFD.
struct CaractereUtf8 {
    char32_t codigo = 0;
    uint8_t tamanho = 0;
    bool valido = false;
};

CaractereUtf8 decodificar_utf8(std::string_view texto, std::size_t pos);
// Acrescenta a codificação de `codigo`; surrogates e valores acima de U+10FFFF viram U+FFFD.
void anexar_utf8(std::string& destino, char32_t codigo);
bool utf8_valido(std::string_view texto);

// Número de caracteres (pontos de código), cada byte inválido contando um.
std::size_t contar_caracteres(std::string_view texto);

// Minúsculas/maiúsculas de um ponto de código; o que está fora das tabelas volta igual.
// "ß" não tem maiúscula simples e fica como está.
char32_t minuscula(char32_t codigo);
char32_t maiuscula(char32_t codigo);

std::string minusculas(std::string_view texto);
std::string maiusculas(std::string_view texto);

// Letras acentuadas de Latin-1 e Latin Extended-A viram a letra ASCII de base ("ação" -> "acao");
// ligaduras viram duas letras (Æ -> AE, œ -> oe, ß -> ss, Þ -> TH). O resto fica como está.
std::string sem_acentos(std::string_view texto);

// Tira espaços ASCII (espaço, \t, \n, \r, \v, \f) e espaços não separáveis (U+00A0) das pontas.
std::string aparar(std::string_view texto);

// O primeiro caractere em maiúscula, o resto intocado.
std::string primeira_maiuscula(std::string_view texto);

}  // namespace motor
