// Servidor de presença de teste (WSS no laço local, Beast numa thread própria): grava o que recebe
// com o instante de chegada, responde aos textos por um tratador do teste e manda textos, binários
// e fechamentos quando o teste pede. Só para os testes do canal de presença.
#pragma once

#include "testes/motor/rede/servidores_teste.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ididu::teste {

struct MensagemRecebida {
    bool texto = false;
    std::string dados;
    double instante = 0.0;  // segundos de relógio monotônico desde a criação do servidor
};

class ServidorPresencaTeste {
  public:
    explicit ServidorPresencaTeste(const motor::teste::IdentidadeTls& identidade);
    ~ServidorPresencaTeste();
    ServidorPresencaTeste(const ServidorPresencaTeste&) = delete;
    ServidorPresencaTeste& operator=(const ServidorPresencaTeste&) = delete;

    int porta() const;
    std::string url(std::string_view caminho = "/presenca", std::string_view host = "127.0.0.1") const;
    // Chamado na thread do servidor a cada texto recebido; os textos devolvidos vão de volta em ordem.
    void ao_receber_texto(std::function<std::vector<std::string>(const std::string&)> tratador);
    // Para a sessão aberta mais recente (nada quando não há).
    void enviar_texto(std::string texto);
    void enviar_binario(std::string bytes);
    void fechar(int codigo, std::string motivo = {});

    std::vector<MensagemRecebida> recebidas() const;
    std::vector<motor::teste::FechamentoRecebido> fechamentos() const;
    int conexoes() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace ididu::teste
