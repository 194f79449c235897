// TransporteHttp: uma requisição por chamada no ClienteHttp do motor (libcurl multi sondado pelo laço,
// sem thread), com tempo limite de 20 s, respostas comprimidas aceitas, corpo limitado a 8 MiB e as
// opções de TLS que `tls_para` escolher para a URL (verificação desligada só vale para o laço local,
// conferido pelo motor na hora da conexão). Depende de motor_rede e motor_nucleo.
#pragma once

#include "src/api/transporte.hpp"

#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/rede/cliente_http.hpp"
#include "motor/rede/seguranca.hpp"

#include <functional>
#include <string_view>

namespace ididu {

class TransporteHttp : public Transporte {
  public:
    static constexpr double TEMPO_LIMITE = 20.0;
    using EscolhaTls = std::function<motor::OpcoesTls(std::string_view url)>;

    // `cliente` não é possuído: é o ClienteHttp do processo, sondado pelo laço.
    TransporteHttp(motor::No* hospedeiro, EscolhaTls tls_para, motor::ClienteHttp* cliente);

    motor::Fraco<motor::No> hospedeiro;
    EscolhaTls tls_para;
    // Os testes encurtam para não esperar 20 s de verdade.
    double tempo_limite = TEMPO_LIMITE;

    motor::Tarefa<ResultadoTransporte> enviar(std::string metodo, std::string url,
                                              std::vector<std::string> cabecalhos,
                                              std::string corpo) override;

    // Resposta do motor -> resultado (textos de falha para o jogador). Puro.
    static ResultadoTransporte converter(const motor::RespostaHttp& resposta);

  private:
    motor::ClienteHttp* _cliente;
};

}  // namespace ididu
