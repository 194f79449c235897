// Clipe: animação por trilhas de posição, rotação e escala (TRS) de nós 3D e de ossos, com interpolação
// em degrau, linear ou spline cúbica (a de Hermite do glTF), laço e duração. O caminho de uma trilha
// parte da raiz do tocador: "Corpo/Braco" anima um nó 3D; "Armadura/Esqueleto:Cabeca" anima o osso
// "Cabeca" do esqueleto naquele caminho (o primeiro ':' separa; o resto é o nome do osso, que pode ter
// ':' também). Depende de matematica (vetores).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/matematica/vetores.hpp"

namespace motor {

enum class TipoTrilha { POSICAO, ROTACAO, ESCALA };
enum class InterpolacaoTrilha { DEGRAU, LINEAR, CUBICA };

// Rotação guardada como (x, y, z, w), a ordem do glTF.
inline Vetor4 vetor_de_quaternio(const Quaternio& q) {
    return Vetor4(q.x, q.y, q.z, q.w);
}
inline Quaternio quaternio_de_vetor(const Vetor4& v) {
    return Quaternio(v.w, v.x, v.y, v.z);
}

// Slerp que sempre segue o arco curto (troca o sinal de `b` quando o produto escalar é negativo).
Quaternio slerp_curto(const Quaternio& a, const Quaternio& b, float t);

struct Trilha {
    std::string caminho;
    TipoTrilha tipo = TipoTrilha::POSICAO;
    InterpolacaoTrilha interpolacao = InterpolacaoTrilha::LINEAR;
    // Tempos crescentes, em segundos do clipe.
    std::vector<float> tempos;
    // Um valor por chave (xyz em posição e escala; xyzw em rotação). Na cúbica são três por chave, como
    // no glTF: tangente de entrada, valor, tangente de saída (tangentes em unidades por segundo).
    std::vector<Vetor4> valores;

    size_t contar_chaves() const { return tempos.size(); }
    // Tempos crescentes e valores na quantidade certa para a interpolação.
    bool valida() const;
    // Valor (não tangente) da chave i.
    Vetor4 valor_chave(size_t i) const;

    // Amostra no tempo `t` (antes da primeira chave vale a primeira; depois da última, a última).
    Vetor4 amostrar(float t) const;
    Vetor3 amostrar_vetor(float t) const { return Vetor3(amostrar(t)); }
    Quaternio amostrar_rotacao(float t) const { return quaternio_de_vetor(amostrar(t)); }

    // Montagem à mão (testes, clipes gerados): acrescenta uma chave no fim.
    Trilha& chave(float tempo, const Vetor3& v);
    Trilha& chave(float tempo, const Quaternio& q);
};

struct Clipe {
    std::string nome;
    double duracao = 0.0;
    bool loop = false;
    // Passo de encaixe das chaves (0: nenhum); os clipes recortados guardam o passo da reamostragem.
    double passo = 0.0;
    std::vector<Trilha> trilhas;

    // Índice da trilha desse caminho e tipo, ou -1.
    int encontrar_trilha(std::string_view caminho, TipoTrilha tipo) const;
    // Acrescenta e devolve a trilha nova.
    Trilha& adicionar_trilha(std::string caminho, TipoTrilha tipo,
                             InterpolacaoTrilha interpolacao = InterpolacaoTrilha::LINEAR);
    // Tempo do clipe para uma posição de reprodução: no laço volta ao começo; fora dele, limitado a
    // [0, duracao].
    double tempo_local(double posicao) const;
};

// Separa "caminho/do/no:osso" em nó e osso (osso vazio: a trilha anima o próprio nó).
void separar_caminho_trilha(std::string_view caminho, std::string_view& no, std::string_view& osso);

}  // namespace motor
