// Contêineres que posicionam os filhos: caixas vertical e horizontal (separação, alinhamento, expandir
// e preencher com proporções), grade, fluxo horizontal, margem, centro, painel com estilo, painel
// simples e separadores coloridos.
// Tema: "separacao" (caixas, separadores), "separacao_h"/"separacao_v" (grade, fluxo),
// "margem_esquerda/topo/direita/baixo" (margem), estilo "painel" (painéis), cor "cor" e constante
// "espessura" (separadores).
#pragma once

#include "motor/ui/controle.hpp"

namespace motor {

// Põe o filho na célula respeitando as flags: preenche o eixo com PREENCHER, senão fica no mínimo,
// no começo, no centro ou no fim.
void encaixar_com_flags(Controle& pai, Controle& filho, const Retangulo& celula);

// Filhos Controle visíveis (os escondidos não ocupam lugar).
std::vector<Controle*> filhos_visiveis(const Controle& c);

class Conteiner : public Controle {
  public:
    explicit Conteiner(std::string nome = "Conteiner");
    void tipos_tema(std::vector<std::string_view>& saida) const override;
};

class CaixaConteiner : public Conteiner {
  public:
    CaixaConteiner(std::string nome, bool vertical);

    bool vertical() const { return _vertical; }
    // Onde fica o conjunto quando nenhum filho expande.
    void definir_alinhamento(Alinhamento a);
    Alinhamento alinhamento() const { return _alinhamento; }
    // Atalho para a constante de tema "separacao".
    void definir_separacao(int px) { sobrepor_constante("separacao", px); }
    int separacao() const { return constante_tema("separacao", 4); }

    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _organizar_filhos() override;

  private:
    bool _vertical;
    Alinhamento _alinhamento = Alinhamento::INICIO;
};

class CaixaVertical : public CaixaConteiner {
  public:
    explicit CaixaVertical(std::string nome = "CaixaVertical") : CaixaConteiner(std::move(nome), true) {}
    void tipos_tema(std::vector<std::string_view>& saida) const override;
};

class CaixaHorizontal : public CaixaConteiner {
  public:
    explicit CaixaHorizontal(std::string nome = "CaixaHorizontal") : CaixaConteiner(std::move(nome), false) {}
    void tipos_tema(std::vector<std::string_view>& saida) const override;
};

class Grade : public Conteiner {
  public:
    explicit Grade(std::string nome = "Grade", int colunas = 1);
    void definir_colunas(int n);
    int colunas() const { return _colunas; }
    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _organizar_filhos() override;

  private:
    int _colunas = 1;
};

// Fluxo horizontal: filhos lado a lado, passando para a linha de baixo quando não cabem.
class FluxoHorizontal : public Conteiner {
  public:
    explicit FluxoHorizontal(std::string nome = "FluxoHorizontal");
    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _organizar_filhos() override;
    void _ao_redimensionar() override { atualizar_tamanho_minimo(); }

  private:
    float _altura_para(float largura) const;
};

class ConteinerMargem : public Conteiner {
  public:
    explicit ConteinerMargem(std::string nome = "ConteinerMargem");
    void definir_margens(int esquerda, int topo, int direita, int baixo);
    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _organizar_filhos() override;
};

class ConteinerCentro : public Conteiner {
  public:
    explicit ConteinerCentro(std::string nome = "ConteinerCentro");
    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _organizar_filhos() override;
};

// Painel com estilo "painel" cujo conteúdo fica na área de conteúdo do estilo.
class ConteinerPainel : public Conteiner {
  public:
    explicit ConteinerPainel(std::string nome = "ConteinerPainel");
    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _organizar_filhos() override;
    void _desenhar(Desenho2D& d) override;
};

// Painel simples: só desenha o estilo "painel"; filhos livres (âncoras).
class Painel : public Controle {
  public:
    explicit Painel(std::string nome = "Painel");
    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    void _desenhar(Desenho2D& d) override;
};

class Separador : public Controle {
  public:
    Separador(std::string nome, bool vertical);
    bool vertical() const { return _vertical; }
    // Atalho para a cor de tema "cor".
    void definir_cor(const Cor& c) { sobrepor_cor("cor", c); }
    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _desenhar(Desenho2D& d) override;

  private:
    bool _vertical;
};

class SeparadorH : public Separador {
  public:
    explicit SeparadorH(std::string nome = "SeparadorH") : Separador(std::move(nome), false) {}
};

class SeparadorV : public Separador {
  public:
    explicit SeparadorV(std::string nome = "SeparadorV") : Separador(std::move(nome), true) {}
};

}  // namespace motor
