// Consultas e serviços do sistema: argumentos da linha de comando, texto de versão do projeto,
// nome do sistema operacional, recursos (móvel, web) e celular simulado, pasta de dados do
// usuário, área de transferência (na memória quando não há tela), abrir URL no navegador e o
// cursor do mouse (modos, imagem própria com ponto quente, mover). Publicado em Servicos como
// NOME_SERVICO. Sem tipos do SDL no cabeçalho.
#pragma once

#include "motor/plataforma/abridor_url.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

class Janela;

enum class ModoCursor {
    VISIVEL,
    OCULTO,
    CAPTURADO,  // oculto, preso à janela, movimento só relativo
    CONFINADO,  // visível, mas não sai da janela
};

class Sistema {
  public:
    static constexpr const char* NOME_SERVICO = "Sistema";
    static constexpr const char* NOME_APP_PADRAO = "ididu3d";

    explicit Sistema(std::string nome_app = NOME_APP_PADRAO);
    ~Sistema();
    Sistema(const Sistema&) = delete;
    Sistema& operator=(const Sistema&) = delete;

    // --- linha de comando ---
    // Guarda os argumentos (sem o nome do programa). Os do usuário, depois de um "--", vêm
    // primeiro; o "--" em si não aparece.
    void definir_argumentos(int argc, const char* const* argv);
    void definir_argumentos(const std::vector<std::string>& argumentos);
    const std::vector<std::string>& argumentos() const { return _argumentos; }

    // --- identificação ---
    static std::string versao();   // texto de versão do projeto (vazio se não há)
    static std::string nome_so();  // "Linux", "Windows", "macOS", "Android", "iOS", "Web", ...
    // Recursos: "pc", "movel", "web", "web_android", "web_ios", "android", "ios", "linux".
    bool tem_recurso(std::string_view recurso) const;
    bool e_movel() const;  // aparelho móvel de verdade (não conta o simulado)
    bool e_web() const;
    void definir_celular_simulado(bool sim) { _celular_simulado = sim; }
    bool celular_simulado() const { return _celular_simulado; }

    // --- arquivos ---
    // Pasta de dados do usuário pelas regras XDG (não cria nada); nullopt sem base absoluta.
    std::optional<std::filesystem::path> pasta_dados_usuario() const;
    const std::string& nome_app() const { return _nome_app; }

    // --- área de transferência ---
    void definir_area_transferencia(const std::string& texto);
    std::string area_transferencia() const;

    // --- navegador ---
    ResultadoAbertura abrir_url(const std::string& url) { return _abridor.abrir(url); }
    AbridorUrl& abridor() { return _abridor; }

    // --- cursor (sem vídeo iniciado só guarda o pedido) ---
    // A janela dá a escala entre pixels e pontos para mover_cursor; pode ficar nula.
    void definir_janela(Janela* janela) { _janela = janela; }
    void definir_modo_cursor(ModoCursor modo);
    ModoCursor modo_cursor() const { return _modo_cursor; }
    void mover_cursor(float x, float y);  // em pixels da área desenhável
    // Imagem RGBA8 (sem pré-multiplicar), linhas de cima para baixo; falso se o sistema recusar.
    bool definir_imagem_cursor(const uint8_t* rgba, int largura, int altura, int quente_x, int quente_y);
    void restaurar_cursor();  // volta à seta do sistema

    // Entrada de texto (EventoTexto) e teclado virtual nos aparelhos que o têm: ligar ao focar um
    // campo de texto, desligar ao sair dele.
    void definir_entrada_texto(bool ligada);

    // A janela do programa está minimizada? Sem janela ou sem tela (captura, testes), nunca.
    bool janela_minimizada() const;

    // Uma vez por quadro: recolhe os abridores de URL que terminaram.
    void atualizar() { _abridor.atualizar(); }

  private:
    std::string _nome_app;
    std::vector<std::string> _argumentos;
    bool _celular_simulado = false;
    std::string _area_memoria;
    AbridorUrl _abridor;
    Janela* _janela = nullptr;
    ModoCursor _modo_cursor = ModoCursor::VISIVEL;
    void* _cursor = nullptr;  // SDL_Cursor* próprio, liberado ao trocar
};

}  // namespace motor
