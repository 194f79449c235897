// Misturador próprio: barramentos ("Master" e os acrescentados, que mandam para outro barramento,
// com volume em dB e mudo) e tocadores de som (um som por vez, repetição, escala de tom 0,5..2 por
// reamostragem linear, pausa, volume em dB). A saída é um buffer float estéreo intercalado que o
// laço principal entrega ao dispositivo (motor/plataforma); aqui não há dispositivo nem threads.
#pragma once

#include "motor/audio/som.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

class TocadorSom;

// dB <-> fator de amplitude.
float db_para_linear(float db);
float linear_para_db(float linear);

class Misturador {
  public:
    static constexpr const char* NOME_SERVICO = "Audio";
    static constexpr int FREQUENCIA_PADRAO = 48000;
    static constexpr int CANAIS = 2;

    explicit Misturador(int frequencia = FREQUENCIA_PADRAO);
    ~Misturador();
    Misturador(const Misturador&) = delete;
    Misturador& operator=(const Misturador&) = delete;

    int frequencia() const { return _frequencia; }

    // --- barramentos; o índice 0 é sempre "Master" ---
    int contar_barramentos() const { return static_cast<int>(_barramentos.size()); }
    // Acrescenta no fim, mandando para "Master"; devolve o índice.
    int adicionar_barramento(const std::string& nome);
    int indice_barramento(std::string_view nome) const;  // -1 se não existe
    std::string nome_barramento(int indice) const;       // vazio se o índice não existe
    void definir_nome_barramento(int indice, const std::string& nome);
    // Destino do barramento; um nome inexistente, ou de índice igual ou maior (que faria ciclo),
    // cai em "Master" na hora de misturar.
    void definir_envio(int indice, const std::string& destino);
    std::string envio(int indice) const;
    void definir_volume_db(int indice, float db);
    float volume_db(int indice) const;
    void definir_mudo(int indice, bool mudo);
    bool mudo(int indice) const;
    // Fator que um som no barramento leva até a saída (produto da cadeia até Master; 0 se algum está mudo).
    float ganho_efetivo(int indice) const;

    // --- mistura ---
    // Preenche `quadros` quadros estéreo (2 floats cada) e avança os tocadores.
    void misturar(float* saida, size_t quadros);
    int tocadores_ativos() const;

  private:
    friend class TocadorSom;
    struct Barramento {
        std::string nome;
        std::string envio;
        float volume_db = 0.0f;
        bool mudo = false;
    };
    bool _valido(int indice) const { return indice >= 0 && indice < contar_barramentos(); }

    int _frequencia;
    std::vector<Barramento> _barramentos;
    std::vector<TocadorSom*> _tocadores;
};

// Um tocador de um som por vez. Registra-se no misturador dado e sai dele ao ser destruído.
class TocadorSom {
  public:
    explicit TocadorSom(Misturador* misturador);
    ~TocadorSom();
    TocadorSom(const TocadorSom&) = delete;
    TocadorSom& operator=(const TocadorSom&) = delete;

    void definir_som(std::shared_ptr<const Som> som);  // para o que estava tocando
    const std::shared_ptr<const Som>& som() const { return _som; }

    // Começa do ponto dado (segundos); tocar de novo corta a execução anterior.
    void tocar(double a_partir_de = 0.0);
    void parar();
    bool tocando() const { return _tocando; }  // verdadeiro também enquanto pausado
    void definir_pausado(bool pausado) { _pausado = pausado; }
    bool pausado() const { return _pausado; }
    double posicao() const;  // segundos dentro do som

    void definir_repetir(bool repetir) { _repetir = repetir; }
    bool repetir() const { return _repetir; }
    void definir_escala_tom(float escala);  // limitada a 0,5..2
    float escala_tom() const { return _tom; }
    void definir_volume_db(float db) { _volume_db = db; }
    float volume_db() const { return _volume_db; }
    // Barramento por nome; um nome que não existe toca em "Master".
    void definir_barramento(const std::string& nome) { _barramento = nome; }
    const std::string& barramento() const { return _barramento; }

    // Chamado (do laço principal, depois da mistura) quando um som sem repetição chega ao fim.
    std::function<void()> ao_terminar;

  private:
    friend class Misturador;
    // Acumula este tocador em `saida`; devolve verdadeiro se terminou neste trecho.
    bool _misturar(float* saida, size_t quadros, float ganho, int frequencia_saida);

    Misturador* _misturador;
    std::shared_ptr<const Som> _som;
    double _posicao = 0.0;  // em quadros do som
    bool _tocando = false;
    bool _pausado = false;
    bool _repetir = false;
    float _tom = 1.0f;
    float _volume_db = 0.0f;
    std::string _barramento = "Master";
};

}  // namespace motor
