// Entrada: a cena `cenas/entrada`, a primeira do cliente e aonde todo fim de sessão volta. A raiz
// monta tudo em código ao entrar: o cenário 3D, a camada "Interface" com a raiz "Raiz" (tema do jogo)
// e, sob demanda, as telas. As telas nunca falam com o servidor: pedem pelo `pediu`, e o controlador
// chama o Api, pergunta ao FluxoEntrada qual tela vem, grava pela Config, leva a câmera ao plano de
// cada tela, guarda as chaves de idempotência da criação e da chegada e, no fim, passa à cena da
// cidade do personagem com a mensagem de boas-vindas (docs/cenas.md).
// Depende das telas de src/ui/entrada, do Api e da Config (podem faltar), de FluxoEntrada e Cidades,
// do aviso pendente (src/ui/login) e das boas-vindas da cidade (src/cena/cidade_3d).
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace motor {
class CamadaCanvas;
class Controle;
}  // namespace motor

namespace ididu {

using motor::Valor;

class Api;
class CenarioEntrada;
class Config;
class TelaBase;

class Entrada : public motor::No {
  public:
    Entrada();

    Api* api = nullptr;
    Config* config = nullptr;
    CenarioEntrada* cenario = nullptr;
    motor::CamadaCanvas* camada = nullptr;
    motor::Controle* raiz = nullptr;
    std::map<std::string, TelaBase*> telas;
    std::string tela;
    std::vector<std::string> registro;
    bool montar_cidade = true;
    std::function<void(const std::string&)> trocar_cena;
    std::function<void()> fechar_programa;
    double espera_chegada = 6.0;
    double espera_reenvio = 60.0;
    std::string usuario_atual;
    std::string nome_criado;

    TelaBase* tela_de(const std::string& nome);
    TelaBase* mostrar(const std::string& nome);
    template <class T>
    T* tela_como(const std::string& nome) {
        return dynamic_cast<T*>(tela_de(nome));
    }

    motor::Tarefa<void> entrar(std::string usuario, std::string senha);
    motor::Tarefa<void> cadastrar(Valor valores);
    motor::Tarefa<void> reenviar(std::string usuario);
    void prologo();
    motor::Tarefa<void> abrir_criacao();
    motor::Tarefa<void> criar(Valor escolhas);
    motor::Tarefa<void> chegada();
    motor::Tarefa<void> entrar_na_cidade();

    // Só para inspeção: as chaves guardadas e o estado ocupado.
    const std::string& chave_criacao() const { return _chave_criacao; }
    const std::string& chave_chegada() const { return _chave_chegada; }
    bool ocupado() const { return _ocupado; }

  protected:
    void _entrar_arvore() override;
    void _processar(double delta) override;

  private:
    motor::Tarefa<void> _pedido(std::string origem, std::string acao, Valor dados);
    motor::Tarefa<void> _carregar_cadastro();
    motor::Tarefa<void> _ler_meta();
    motor::Tarefa<void> _checar_nome(std::string nome, bool seguir);
    void _rodape();
    void _salvar_servidor(const std::string& endereco, bool tls);
    void _sessao_encerrada(const std::string& mensagem);
    void _sair_sem_esperar();
    void _copiar_servidor();

    std::string _chave_criacao;
    std::string _chave_chegada;
    // Chave da cidade que a resposta da criação nomeou (o registro ainda não a tem até a chegada).
    std::string _cidade_criada;
    bool _ocupado = false;
    bool _chegando = false;
    bool _prologo_ligado = false;
    bool _iniciada = false;
};

}  // namespace ididu
