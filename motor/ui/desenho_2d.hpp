// Desenho 2D sobre uma ListaDesenho2D: retângulos, polígonos, polilinhas suavizadas, arcos, texturas,
// glifos, com pilhas de deslocamento, recorte e modulação. Junta lotes enquanto textura, shader e
// recorte não mudam (uma chamada de desenho por lote no backend).
#pragma once

#include "motor/matematica/cor.hpp"
#include "motor/matematica/retangulo.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/render/lista_desenho_2d.hpp"

#include <memory>
#include <span>
#include <vector>

namespace motor {

class AtlasTexto;

class Desenho2D {
  public:
    explicit Desenho2D(ListaDesenho2D& lista);

    ListaDesenho2D& lista() { return _lista; }
    // Atlas de glifos usado pelo texto (sem atlas o texto não é desenhado).
    void definir_atlas(AtlasTexto* a) { _atlas = a; }
    AtlasTexto* atlas() const { return _atlas; }

    // Pilhas de estado. O deslocamento leva coordenadas locais às da lista; o recorte é dado em
    // coordenadas locais e cruzado com o recorte atual; a modulação multiplica todas as cores.
    void empurrar_deslocamento(const Vetor2& d);
    void retirar_deslocamento();
    Vetor2 deslocamento() const { return _deslocamento.back(); }
    void empurrar_recorte(const Retangulo& local);
    void retirar_recorte();
    // Recorte atual em coordenadas da lista; tamanho zero = sem recorte.
    const Retangulo& recorte() const { return _recortes.back().rect; }
    bool tudo_recortado() const { return _recortes.back().vazio; }
    void empurrar_modulacao(const Cor& c);
    void retirar_modulacao();
    void empurrar_shader(std::shared_ptr<const MaterialCanvas> shader);
    void retirar_shader();

    // Primitivas, em coordenadas locais.
    void retangulo(const Retangulo& r, const Cor& cor, bool preenchido = true, float largura = 1.0f);
    // Polígono simples (convexo ou não); `suave` põe borda suavizada quando ele é convexo.
    void poligono(std::span<const Vetor2> pontos, const Cor& cor, bool suave = false);
    void poligono_convexo(std::span<const Vetor2> pontos, const Cor& cor, bool suave = true);
    void polilinha(std::span<const Vetor2> pontos, const Cor& cor, float largura = 1.0f, bool fechada = false,
                   bool suave = true);
    void linha(const Vetor2& a, const Vetor2& b, const Cor& cor, float largura = 1.0f, bool suave = true);
    // Ângulos em radianos, sentido horário na tela (y para baixo); `segmentos` >= 1. Arco e círculo usam no
    // máximo os segmentos pedidos, e menos quando cada lado fica a menos de 0,15 px da curva.
    void arco(const Vetor2& centro, float raio, float inicio, float fim, int segmentos, const Cor& cor,
              float largura = 1.0f, bool suave = true);
    void circulo(const Vetor2& centro, float raio, const Cor& cor, int segmentos = 32, bool suave = true);
    // Textura inteira em `destino` (ou na posição com o tamanho dela), região em pixels da textura.
    void textura(std::shared_ptr<const Textura> tex, const Retangulo& destino, const Cor& tinta = BRANCO,
                 bool espelhar_h = false, bool espelhar_v = false);
    void textura_regiao(std::shared_ptr<const Textura> tex, const Retangulo& destino,
                        const Retangulo& origem_px, const Cor& tinta = BRANCO);
    // Quadrilátero com UV normalizado; base de glifos (texto = página de atlas).
    void quad_uv(std::shared_ptr<const Textura> tex, const Retangulo& destino, const Vetor2& uv0,
                 const Vetor2& uv1, const Cor& cor, bool texto = false);
    // Triângulos crus (três índices por triângulo), para quem monta a própria malha.
    void triangulos(std::shared_ptr<const Textura> tex, std::span<const Vertice2D> vertices,
                    std::span<const uint32_t> indices);

    // Gravação e repetição: o que um controle desenhou entre uma marca e o fim da lista vira um trecho, que
    // um quadro seguinte repete sem tesselar de novo enquanto o controle e o seu estado não mudam.
    struct Trecho {
        std::vector<Vertice2D> vertices;  // já nas coordenadas e cores da lista
        std::vector<uint32_t> indices;    // relativos ao primeiro vértice do trecho
        std::vector<Lote2D> lotes;        // primeiro_indice relativo ao trecho
        void limpar() {
            vertices.clear();
            indices.clear();
            lotes.clear();
        }
    };
    struct Marca {
        size_t vertices = 0, indices = 0, lotes = 0;
    };
    Marca marca() const { return {_lista.vertices.size(), _lista.indices.size(), _lista.lotes.size()}; }
    void gravar_desde(const Marca& m, Trecho& saida) const;
    // Acrescenta um trecho gravado, juntando o primeiro lote ao último da lista quando combinam. As pilhas
    // de estado não se aplicam: o trecho já as tem.
    void repetir(const Trecho& t);
    const Cor& modulacao() const { return _modulacao.back(); }
    const std::shared_ptr<const MaterialCanvas>& shader_atual() const { return _shaders.back(); }
    // Muda quando o que foi gravado deixa de valer para todos (página nova do atlas de glifos).
    uint64_t epoca() const { return _epoca; }
    void definir_epoca(uint64_t e) { _epoca = e; }
    // Quantos controles tesselaram de novo nesta lista (os outros repetiram o gravado).
    uint32_t tesselados = 0;

    // Caminho de retângulo arredondado (sentido horário), `pontos_canto` pontos por canto.
    static std::vector<Vetor2> caminho_arredondado(const Retangulo& r, const float raios[4],
                                                   int pontos_canto);
    // Anel entre dois caminhos de mesmo número de pontos (borda de caixa), com franja externa opcional.
    void anel(std::span<const Vetor2> externo, std::span<const Vetor2> interno, const Cor& cor, bool suave);

  private:
    struct Recorte {
        Retangulo rect;
        bool vazio = false;
    };
    // Garante que o último lote aceita (textura, texto) no estado atual e devolve o índice base do vértice.
    // Cor lisa (tex nulo) pode ir num lote de página do atlas, com UV na faixa branca, quando
    // `pode_branco` e não há shader de canvas (que leria o UV).
    uint32_t _preparar(const std::shared_ptr<const Textura>& tex, bool texto, bool pode_branco = true);
    void _indices(std::initializer_list<uint32_t> locais, uint32_t base);
    uint32_t _cor(const Cor& c) const;
    Vertice2D _v(const Vetor2& p, uint32_t cor) const { return _v(p, cor, _uv_solido); }
    Vertice2D _v(const Vetor2& p, uint32_t cor, const Vetor2& uv) const;

    ListaDesenho2D& _lista;
    AtlasTexto* _atlas = nullptr;
    // UV das cores lisas no lote atual (faixa branca do atlas, ou zero sem textura).
    Vetor2 _uv_solido{0};
    std::vector<Vetor2> _deslocamento{Vetor2(0)};
    std::vector<Recorte> _recortes{Recorte{}};
    std::vector<Cor> _modulacao{BRANCO};
    std::vector<std::shared_ptr<const MaterialCanvas>> _shaders{nullptr};
    uint64_t _epoca = 0;
};

// Junta os lotes de mesmo estado (textura, shader, recorte, texto) que a ordem do desenho separou: um lote
// volta para o último igual a ele quando a caixa dele não toca a de nenhum lote que ele pula, e então a
// mistura sai a mesma com menos chamadas de desenho. Reescreve os índices na ordem nova; uma lista com
// um lote fora dos índices fica como está.
void juntar_lotes(ListaDesenho2D& lista);

// Textura de degradê vertical (topo -> base), largura 1, para fundos.
std::shared_ptr<Textura> textura_degrade_vertical(const Cor& topo, const Cor& base, int altura = 256);

}  // namespace motor
