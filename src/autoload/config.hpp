// Config: o serviço global de configurações. Guarda as escolhas do jogador em config.cfg na pasta de
// dados do usuário (gravação atômica do ArquivoConfig), aplica a linha de comando, decide quais
// endereços de servidor valem e quais opções de TLS cada um recebe, ajusta os barramentos de áudio
// e sabe qual preset gráfico está em vigor. Os setters gravam na hora e avisam pelos sinais.
// Plataforma e áudio entram por interfaces (PlataformaConfig, BarramentosAudio), para que a lógica
// rode sem janela nem dispositivo de som.
#pragma once

#include "src/api/endereco.hpp"

#include "motor/dados/arquivo_config.hpp"
#include "motor/dados/valor.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/rede/seguranca.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ididu {

using motor::Valor;

// O que a configuração pergunta à plataforma; o app preenche a partir do Sistema, os testes à mão.
struct PlataformaConfig {
    std::string nome_so;  // "Linux", "Windows", "macOS", "Android", "iOS", "Web"...
    bool dispositivo_movel = false;
    bool web = false;
    bool web_android = false;
    bool web_ios = false;
    std::vector<std::string> argumentos;  // os do usuário primeiro
    std::string origem_pagina;            // só no build web
};

// Barramentos de áudio vistos pela configuração (o app liga ao mixer do motor).
class BarramentosAudio {
  public:
    virtual ~BarramentosAudio() = default;
    // -1 quando não há barramento com esse nome.
    virtual int indice(std::string_view nome) const = 0;
    // Acrescenta no fim, mandando para `destino`; devolve o índice novo.
    virtual int adicionar(std::string_view nome, std::string_view destino) = 0;
    virtual void definir_volume_db(int indice, double db) = 0;
    virtual void definir_mudo(int indice, bool mudo) = 0;
};

class Config {
  public:
    static constexpr std::array<std::string_view, 3> HOSTS_LOCAIS = {"127.0.0.1", "localhost", "::1"};
    static constexpr std::string_view BUS_EFEITOS = "Efeitos";
    static constexpr std::array<std::string_view, 2> QUALIDADES = {"padrao", "alta"};
    static constexpr std::array<std::string_view, 2> MODOS_CAMERA = {"mmo", "presa"};
    static constexpr std::array<std::string_view, 3> CONTROLES_TOQUE = {"auto", "sim", "nao"};
    static constexpr double SENSIBILIDADE_MIN = 0.3;
    static constexpr double SENSIBILIDADE_MAX = 2.5;
    // Servidor público do jogo, o padrão de `servidor`.
    static constexpr std::string_view SERVIDOR_PUBLICO = "https://ididu.example";
    // Pasta do jogo dentro da pasta de dados do usuário.
    static constexpr std::string_view PASTA_APP = "ididu3d";

    explicit Config(PlataformaConfig plataforma = {}, BarramentosAudio* barramentos = nullptr);

    // Partida: carregar(), linha de comando em ordem, origem da página no build web e as teclas
    // salvas aplicadas ao "MapaEntrada" dos Servicos (quando há um).
    void iniciar();

    // Configurações (membros públicos: alguns chamadores atribuem direto e chamam salvar()).
    std::string servidor{SERVIDOR_PUBLICO};
    bool tls_inseguro_local = false;
    std::string ultimo_usuario;
    bool prologo_visto = false;
    double volume = 0.8;
    double volume_efeitos = 0.8;
    double volume_musica = 0.7;
    double sensibilidade_mouse = 1.0;
    std::string qualidade = "padrao";
    bool pulo_duplo = false;
    std::string modo_camera = "mmo";
    std::string controles_toque = "auto";
    std::string preset = "auto";
    Valor preset_auto = Valor::object();
    Valor teclas = Valor::object();  // ação -> código de tecla (> 0)
    bool simular_celular = false;
    std::string arquivo_config;  // vazio: a pasta de dados do usuário não foi achada

    // Arquivo ausente ou danificado: nada muda (nem os barramentos).
    void carregar();
    // Grava tudo num arquivo novo; uma falha vira aviso no console e volta como false.
    bool salvar();

    void definir_volume(double v);
    void definir_volume_efeitos(double v);
    void definir_sensibilidade(double v);
    void definir_pulo_duplo(bool sim);
    void definir_qualidade(std::string_view q);
    void definir_modo_camera(std::string_view modo);
    void definir_controles_toque(std::string_view modo);
    void definir_preset(std::string_view nome);
    void medir_de_novo();
    void gravar_escolha_automatica(const Valor& resultado);

    bool plataforma_movel() const;
    bool toque_ligado() const;
    bool camera_mmo() const;
    static bool qualidade_alta_disponivel();
    static std::string versao_cliente();
    std::string preset_efetivo() const;
    bool preset_auto_valido() const;
    bool precisa_medir() const;
    Valor orcamento(std::string_view chave, const Valor& padrao = nullptr) const;
    // Índice do barramento "Efeitos", criado quando falta; -1 sem barramentos.
    int bus_efeitos();
    void aplicar_volume();
    motor::OpcoesTls tls_para(std::string_view endereco) const;

    // Regras de endereço.
    static std::string normalizar(std::string_view endereco);
    static std::string host_de(std::string_view endereco);
    static bool eh_local(std::string_view endereco);
    static std::string validar_servidor(std::string_view endereco);
    static std::string origem_web();
    static bool servidor_editavel();
    // A origem da página, quando vale como servidor (normalizada); vazio fora do build web.
    static std::string origem_web_de(const PlataformaConfig& plataforma);

    // Linha de comando (já chamada por iniciar()).
    void aplicar_argumentos(const std::vector<std::string>& argumentos);

    const PlataformaConfig& plataforma() const { return _plataforma; }
    void definir_barramentos(BarramentosAudio* barramentos) { _barramentos = barramentos; }

    motor::Sinal<> opcoes_mudaram;
    motor::Sinal<> graficos_mudaram;

  private:
    void _salvar_e_avisar(bool graficos);

    PlataformaConfig _plataforma;
    BarramentosAudio* _barramentos = nullptr;
    // O que valia antes de "--dev-tls-inseguro": a opção é só desta execução e salvar() grava o
    // valor anterior enquanto ela seguir ligada (vazio: a opção não veio).
    std::optional<bool> _tls_inseguro_antes_da_linha;
};

}  // namespace ididu
