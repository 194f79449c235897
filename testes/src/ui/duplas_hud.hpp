// Dublês dos vizinhos do HUD (cena dona, jogador, fonte do mapa, estúdio de retrato, painel da luta)
// e a base dos testes do HUD: árvore com Interface, mapa de entrada padrão do projeto e HUD dentro de
// uma cena dublê, conduzida pelo condutor comum (teclas e cliques sintéticos).
#pragma once

#include "testes/motor/ui/ajuda_ui.hpp"

#include "motor/entrada/entrada_arvore.hpp"
#include "motor/entrada/evento.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/interface/vizinhos_hud.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ididu::teste {

inline std::string raiz_do_projeto() {
    const char* r = std::getenv("IDIDU_RAIZ");
    return r ? r : ".";
}

class JogadorDuplo : public motor::No, public JogadorHud {
  public:
    JogadorDuplo() : motor::No("Jogador") {}
    motor::Vetor3 posicao = motor::Vetor3(0);
    float giro = 0;
    bool trava = false;
    int resgates = 0;
    motor::Sinal<bool> preso;
    motor::Sinal<motor::Vetor3, motor::Vetor3> voltou;

    motor::Vetor3 posicao_mundo() const override { return posicao; }
    float guinada() const override { return giro; }
    bool oferece_bloqueado() const override { return true; }
    bool bloqueado() const override { return trava; }
    void definir_bloqueado(bool sim) override { trava = sim; }
    motor::Sinal<bool>* preso_mudou() override { return &preso; }
    motor::Sinal<motor::Vetor3, motor::Vetor3>* voltou_a_passarela() override { return &voltou; }
    bool voltar_a_passarela() override {
        ++resgates;
        return true;
    }
};

class FonteDupla : public FonteMapa {
  public:
    std::optional<DadosMapa> dados;
    std::optional<DadosMapa> dados_mapa() const override { return dados; }
};

class CenaDupla : public motor::No, public CenaDona {
  public:
    CenaDupla() : motor::No("CenaDupla") {}
    bool bloqueada = false;
    std::optional<std::string> motivo;
    bool rotas = true;
    std::vector<std::string> pedidos;
    int limpezas = 0;
    Hud* o_hud = nullptr;

    bool interface_bloqueada() const override { return bloqueada; }
    std::optional<std::string> motivo_bloqueio() const override { return motivo; }
    bool oferece_caminho() const override { return rotas; }
    bool marcar_caminho(const std::string& id) override {
        pedidos.push_back(id);
        return true;
    }
    // Como a cidade: larga o caminho e entrega ao HUD uma rota vazia.
    void limpar_caminho() override {
        ++limpezas;
        if (o_hud) o_hud->definir_rota({});
    }
    Hud* hud() const override { return o_hud; }
};

class EstudioDuplo : public motor::No, public EstudioRetrato {
  public:
    explicit EstudioDuplo(std::string nome = "Estudio") : motor::No(std::move(nome)) {}
    std::vector<std::string> reacoes;
    CustoEstudio o_custo;
    void reagir(const std::string& tipo) override { reacoes.push_back(tipo); }
    CustoEstudio custo() const override { return o_custo; }
};

// Retrato que já tem um estúdio (o real o pede emprestado ao ser configurado).
class RetratoDuplo : public RetratoRedondo {
  public:
    RetratoDuplo(float lado, EstudioDuplo* e) : RetratoRedondo(lado), _estudio(e) {}
    EstudioRetrato* estudio() const override { return _estudio; }

  private:
    EstudioDuplo* _estudio;
};

class FabricaDupla : public FabricaRetrato {
  public:
    EstudioDuplo* estudio = nullptr;
    std::unique_ptr<RetratoRedondo> criar(float lado) override {
        return std::make_unique<RetratoDuplo>(lado, estudio);
    }
};

class PainelLutaDuplo : public PainelLuta {
  public:
    std::vector<SlotAtalho> atalhos;
    void acionar_atalho(const SlotAtalho& s) override { atalhos.push_back(s); }
};

// Base: árvore com Interface 1280 × 720, teclas padrão, uma cena dublê com o jogador e o HUD.
class HudTeste : public ::testing::Test, public motor::teste::CondutorUi {
  protected:
    HudTeste() : CondutorUi(arvore) {}

    void SetUp() override {
        std::string erro;
        ASSERT_TRUE(mapa.carregar_padroes(raiz_do_projeto() + "/assets/entrada/padrao.json", &erro)) << erro;
        servico_mapa = std::make_unique<motor::SubstituirServico<motor::MapaEntrada>>(
            motor::MapaEntrada::NOME_SERVICO, &mapa);
        ligacao_mapa = motor::ligar_mapa_a_arvore(mapa, arvore);
        ui = motor::Interface::instalar(arvore);
        ui->definir_tamanho_tela(motor::Vetor2(1280, 720));
        antes_do_hud();
        dona = arvore.raiz()->criar_filho<CenaDupla>();
        jogador = dona->criar_filho<JogadorDuplo>();
        hud = dona->criar_filho<Hud>();
        dona->o_hud = hud;
        hud->pediu_cursor.conectar([this](bool livre) { cursores.push_back(livre); });
        quadro();
    }
    void TearDown() override {
        dona->liberar_depois();
        arvore.passo(1.0 / 60);
    }

    // Para quem registra serviços (o Api) antes de o HUD se montar.
    virtual void antes_do_hud() {}
    void ligar(FonteMapa* fonte = nullptr) { hud->definir_contexto(dona, jogador, fonte); }
    void quadro(double dt = 1.0 / 60) { arvore.passo(dt); }
    void passar(double s) { arvore.passar(s); }

    // Os textos da pilha de mensagens, do mais velho ao mais novo.
    std::vector<std::string> textos_das_mensagens() const {
        std::vector<std::string> r;
        for (motor::ConteinerPainel* p : hud->mensagens_na_tela()) {
            if (auto* t = p->obter_no_como<motor::Rotulo>("Texto")) r.push_back(t->texto());
        }
        return r;
    }

    motor::MapaEntrada mapa;
    std::unique_ptr<motor::SubstituirServico<motor::MapaEntrada>> servico_mapa;
    motor::Arvore arvore;
    motor::ConexaoEscopo ligacao_mapa;
    motor::Interface* ui = nullptr;
    CenaDupla* dona = nullptr;
    JogadorDuplo* jogador = nullptr;
    Hud* hud = nullptr;
    std::vector<bool> cursores;
};

}  // namespace ididu::teste
