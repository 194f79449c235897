// Tema: valores de aparência por tipo (cores, constantes, fontes, tamanhos de fonte, estilos de caixa)
// e variações de tipo nomeadas sobre os tipos base ("BotaoPrincipal" sobre "Botao"). Um controle
// procura primeiro nas suas sobreposições, depois nos temas dos ancestrais, tipo a tipo pela cadeia
// variação -> base da variação -> tipos da própria classe.
#pragma once

#include "motor/matematica/cor.hpp"
#include "motor/ui/estilo_caixa.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace motor {

class Fonte;

// Tabela tipo -> nome -> valor.
template <class T>
class TabelaTema {
  public:
    void definir(std::string_view tipo, std::string_view nome, T valor) {
        _t[std::string(tipo)][std::string(nome)] = std::move(valor);
    }
    void remover(std::string_view tipo, std::string_view nome) {
        auto it = _t.find(std::string(tipo));
        if (it != _t.end()) it->second.erase(std::string(nome));
    }
    const T* obter(std::string_view tipo, std::string_view nome) const {
        auto it = _t.find(std::string(tipo));
        if (it == _t.end()) return nullptr;
        auto jt = it->second.find(std::string(nome));
        return jt == it->second.end() ? nullptr : &jt->second;
    }
    // Valor só por nome (sobreposições de um controle).
    const T* obter(std::string_view nome) const { return obter("", nome); }

  private:
    std::unordered_map<std::string, std::unordered_map<std::string, T>> _t;
};

class Tema {
  public:
    // Padrões do tema inteiro, usados quando nenhum tipo da cadeia define fonte ou tamanho.
    std::shared_ptr<const Fonte> fonte_padrao;
    int tamanho_fonte_padrao = 16;

    TabelaTema<Cor> cores;
    TabelaTema<int> constantes;
    TabelaTema<std::shared_ptr<const Fonte>> fontes;
    TabelaTema<int> tamanhos_fonte;
    TabelaTema<std::shared_ptr<const EstiloCaixa>> estilos;

    void definir_cor(std::string_view tipo, std::string_view nome, const Cor& c) {
        cores.definir(tipo, nome, c);
    }
    void definir_constante(std::string_view tipo, std::string_view nome, int v) {
        constantes.definir(tipo, nome, v);
    }
    void definir_fonte(std::string_view tipo, std::string_view nome, std::shared_ptr<const Fonte> f) {
        fontes.definir(tipo, nome, std::move(f));
    }
    void definir_tamanho_fonte(std::string_view tipo, std::string_view nome, int v) {
        tamanhos_fonte.definir(tipo, nome, v);
    }
    void definir_estilo(std::string_view tipo, std::string_view nome, std::shared_ptr<const EstiloCaixa> e) {
        estilos.definir(tipo, nome, std::move(e));
    }

    // Variação de tipo: um nome cujos valores ausentes vêm do tipo base.
    void definir_variacao(std::string_view variacao, std::string_view tipo_base);
    bool eh_variacao(std::string_view nome) const;
    // Base direta de uma variação (vazio se não for variação).
    std::string base_da_variacao(std::string_view variacao) const;
    std::vector<std::string> variacoes() const;

    // Cadeia de procura: a variação e suas bases (quando registrada), depois os tipos da classe.
    std::vector<std::string> cadeia(std::string_view variacao,
                                    const std::vector<std::string_view>& tipos_classe) const;

  private:
    std::unordered_map<std::string, std::string> _variacoes;
    std::vector<std::string> _ordem_variacoes;
};

}  // namespace motor
