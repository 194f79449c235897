// JanelaCorreio: o correio do reino em três modos que se revezam numa área só: a caixa de entrada
// com caixas de marcar para apagar, a leitura de uma mensagem com as suas ações e o compositor com a
// busca de destinatário. Toda operação passa pelo serviço de correio do HUD; a linha de estado no
// topo mostra as respostas e as recusas. Os textos do servidor aparecem como texto puro.
#pragma once

#include "motor/nucleo/tarefa.hpp"
#include "src/ui/interface/janela.hpp"

#include <cstdint>
#include <map>
#include <string>

namespace motor {
class CampoTexto;
class EditorTexto;
class Rotulo;
}  // namespace motor

namespace ididu {

class Correio;

class JanelaCorreio : public Janela {
  public:
    static constexpr int64_t TAMANHO_PADRAO = 1024;

    JanelaCorreio();

    void ao_abrir() override;
    void mostrar_lista();
    void mostrar_mensagem(int64_t id);
    void mostrar_escrever(const motor::Valor& base, int64_t resposta_de = 0);

    std::string modo = "lista";
    motor::Rotulo* estado = nullptr;
    motor::CaixaVertical* area = nullptr;
    std::map<int64_t, bool> marcadas;
    motor::CampoTexto* campo_busca = nullptr;
    motor::CampoTexto* campo_assunto = nullptr;
    motor::EditorTexto* campo_texto = nullptr;
    motor::Rotulo* contador = nullptr;
    motor::CaixaVertical* resultados = nullptr;
    motor::Valor destino = motor::Valor::object();
    int64_t responde_a = 0;
    motor::Rotulo* rotulo_destino = nullptr;

  protected:
    void _montar() override;

  private:
    Correio* _correio() const;
    void _estado(const std::string& texto, bool erro = false);
    void _esvaziar();
    void _contar();
    void _linha_destino();
    motor::Tarefa<void> _lista(std::string depois);
    motor::Tarefa<void> _ler(int64_t id);
    motor::Tarefa<void> _apagar(std::vector<int64_t> ids, std::string depois);
    motor::Tarefa<void> _marcar_nao_lida(int64_t id);
    motor::Tarefa<void> _buscar();
    motor::Tarefa<void> _enviar();
    void _desenhar_mensagem();
};

}  // namespace ididu
