// d Ididu 3D: ponto de entrada. Não interpreta opções por conta própria (app/opcoes e o Config fazem
// isso); monta a árvore, os serviços globais e a primeira cena, e é dono do laço.
#include "app/ligacoes_motor.hpp"
#include "app/opcoes.hpp"

#include "motor/audio/misturador.hpp"
#include "motor/entrada/entrada_arvore.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/nucleo/registro_cenas.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/plataforma/bomba_eventos.hpp"
#include "motor/plataforma/dispositivo_audio.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/plataforma/sistema.hpp"
#include "motor/rede/cliente_http.hpp"
#include "motor/render/cena_demo.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/ui/galeria.hpp"
#include "motor/ui/interface.hpp"
#include "src/cena/arena_caca.hpp"
#include "src/logica/ilustracoes.hpp"
#include "src/ui/tema.hpp"

#include "ididu_versao.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

// Pasta do projeto (assets/): IDIDU_RAIZ quando dada, senão a pasta atual.
std::string pasta_raiz() {
    const char* r = std::getenv("IDIDU_RAIZ");
    return (r && *r) ? std::string(r) : std::string(".");
}

// Cenas que o motor sabe montar sozinho; as do jogo entram no mesmo registro.
void registrar_cenas() {
    motor::RegistroCenas::registrar("demo",
                                    [] { return std::unique_ptr<motor::No>(motor::montar_cena_demo()); });
    motor::RegistroCenas::registrar("galeria", [] { return motor::montar_galeria(); });
    motor::RegistroCenas::registrar("cenas/arena_caca", [] { return ididu::montar_arena_caca(); });
    motor::RegistroCenas::registrar("cenas/arena", [] { return ididu::montar_palco_arena(); });
}

// A primeira cena: a pedida, ou a de demonstração enquanto o jogo não tem a sua.
std::string cena_inicial(const ididu::app::OpcoesApp& o) {
    if (!o.cena.empty()) return o.cena;
    if (motor::RegistroCenas::existe("cenas/entrada")) return "cenas/entrada";
    return "demo";
}

// Roda `quadros` quadros de 1/60 s sem janela nem desenho.
int rodar_sem_janela(motor::Arvore& arvore, int quadros) {
    auto inicio = Relogio::now();
    for (int i = 0; i < quadros; ++i) arvore.passo(1.0 / 60.0);
    double s = std::chrono::duration<double>(Relogio::now() - inicio).count();
    std::printf("%d quadros em %.3f s (tempo da árvore %.3f s)\n", quadros, s, arvore.tempo());
    return 0;
}

void imprimir_contadores(const motor::Renderizador& r) {
    const motor::EstatisticasQuadro& e = r.estatisticas();
    std::printf(
        "chamadas 3D %llu, chamadas da interface %llu, primitivas %llu, objetos %llu, texturas %.1f MiB\n",
        static_cast<unsigned long long>(e.chamadas_desenho), static_cast<unsigned long long>(e.chamadas_2d),
        static_cast<unsigned long long>(e.primitivas), static_cast<unsigned long long>(e.objetos),
        static_cast<double>(r.memoria_texturas()) / (1024.0 * 1024.0));
}

// Mede `quadros` quadros (passo da árvore + desenho com o GL terminado) e imprime tempos e contadores.
int medir(motor::Arvore& arvore, motor::Renderizador& r, motor::Interface& ui, int largura, int altura,
          int quadros) {
    std::vector<double> cpu, total;
    for (int i = 0; i < quadros + 10; ++i) {
        auto t0 = Relogio::now();
        arvore.passo(1.0 / 60.0);
        r.desenhar(arvore.raiz(), largura, altura, arvore.tempo(), ui.listas_para_desenho());
        auto t1 = Relogio::now();
        r.terminar();
        auto t2 = Relogio::now();
        if (i < 10) continue;  // os primeiros quadros enviam recursos e compilam shaders
        cpu.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        total.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    }
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf(
        "%d quadros a %dx%d: CPU (árvore + envio do desenho) %.2f ms, quadro com o GL terminado %.2f ms"
        " (medianas)\n",
        quadros, largura, altura, mediana(cpu), mediana(total));
    imprimir_contadores(r);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> argumentos(argv + 1, argv + argc);
    ididu::app::OpcoesApp opcoes = ididu::app::analisar_opcoes(argumentos);
    if (!opcoes.erros.empty()) {
        for (const auto& e : opcoes.erros) std::fprintf(stderr, "ididu: %s\n", e.c_str());
        std::fprintf(stderr, "ididu: --help mostra as opções.\n");
        return 2;
    }
    if (opcoes.ajuda) {
        std::fputs(ididu::app::texto_ajuda().c_str(), stdout);
        return 0;
    }
    if (opcoes.versao) {
        std::printf("d Ididu 3D %s\n", IDIDU_VERSAO);
        return 0;
    }

    // Serviços globais, antes da primeira cena.
    motor::Sistema sistema;
    sistema.definir_argumentos(argumentos);
    motor::Servicos::definir<motor::Sistema>(motor::Sistema::NOME_SERVICO, &sistema);
    motor::MapaEntrada mapa;
    motor::Servicos::definir<motor::MapaEntrada>("MapaEntrada", &mapa);
    {
        std::string erro_mapa;
        if (!mapa.carregar_padroes(pasta_raiz() + "/assets/entrada/padrao.json", &erro_mapa))
            motor::avisar("teclas padrão não carregadas: " + erro_mapa);
    }
    motor::Misturador misturador;
    motor::Servicos::definir<motor::Misturador>(motor::Misturador::NOME_SERVICO, &misturador);

    registrar_cenas();
    ididu::Ilustracoes::definir_carregador(ididu::carregador_de_ilustracoes());

    // Config antes do Api: o Api copia dela o servidor e a escolha de TLS ao começar.
    ididu::BarramentosMisturador barramentos(misturador);
    ididu::Config config(ididu::plataforma_do_sistema(sistema), &barramentos);
    config.iniciar();
    sistema.definir_celular_simulado(config.simular_celular);
    motor::Servicos::definir<ididu::Config>("Config", &config);
    // Um cliente HTTP para o processo, sondado uma vez por quadro no começo da fase de processar.
    motor::ClienteHttp http;
    motor::Servicos::definir<motor::ClienteHttp>("ClienteHttp", &http);

    // A árvore vem depois dos serviços que os seus nós usam, para morrer antes deles.
    motor::Arvore arvore;
    motor::ligar_mapa_a_arvore(mapa, arvore);
    motor::Conexao sondagem = arvore.processando.conectar([&http](double) { http.sondar(); });
    auto* api = arvore.persistentes()->criar_filho<ididu::Api>(&config, &http);
    api->abridor = ididu::abridor_do_sistema(sistema);
    api->decodificar_textura = ididu::decodificador_de_texturas();
    motor::Servicos::definir<ididu::Api>(std::string(ididu::Api::NOME_SERVICO), api);
    // O mundo físico comum fica nos persistentes; corpos sem mundo próprio acima deles usam este.
    motor::MundoFisico::garantir(arvore);
    const std::string cena = cena_inicial(opcoes);
    if (!motor::RegistroCenas::existe(cena)) {
        std::fprintf(stderr, "ididu: cena desconhecida: %s\n", cena.c_str());
        return 2;
    }

    if (opcoes.sem_janela) {
        if (!opcoes.cena.empty()) arvore.mudar_cena(cena);
        return rodar_sem_janela(arvore, *opcoes.sem_janela);
    }

    const bool fora_da_tela = !opcoes.captura.empty() || opcoes.benchmark.has_value();
    motor::ConfigJanela cj;
    cj.largura = opcoes.largura;
    cj.altura = opcoes.altura;
    cj.visivel = !fora_da_tela;
    cj.sem_tela = fora_da_tela;
    cj.vsync = !fora_da_tela;
    cj.msaa = 0;  // o renderizador faz o seu MSAA; a cópia final não pode ir para um alvo multiamostrado
    std::string erro;
    std::unique_ptr<motor::Janela> janela = motor::Janela::criar(cj, &erro);
    if (!janela) {
        std::fprintf(stderr, "ididu: não foi possível abrir a janela: %s\n", erro.c_str());
        return 1;
    }
    sistema.definir_janela(janela.get());
    motor::instalar_nomes_de_tecla(mapa);
    std::unique_ptr<motor::Renderizador> renderizador = motor::Renderizador::criar(&erro);
    if (!renderizador) {
        std::fprintf(stderr, "ididu: o contexto GL não serve: %s\n", erro.c_str());
        return 1;
    }
    motor::Interface* ui = motor::Interface::instalar(arvore);
    // O tema do jogo vale também para o que a interface cria sozinha (dicas, listas suspensas).
    ui->definir_tema_padrao(ididu::Tema::criar());
    ui->definir_tamanho_tela({static_cast<float>(janela->largura()), static_cast<float>(janela->altura())});
    ui->ler_area_transferencia = [&sistema] { return sistema.area_transferencia(); };
    ui->escrever_area_transferencia = [&sistema](const std::string& t) {
        sistema.definir_area_transferencia(t);
    };
    arvore.mudar_cena(cena);

    if (!opcoes.captura.empty()) {
        motor::OpcoesCaptura oc;
        oc.largura = opcoes.largura;
        oc.altura = opcoes.altura;
        oc.interface = [ui] { return ui->listas_para_desenho(); };
        if (!motor::capturar(arvore, *renderizador, opcoes.captura, oc, &erro)) {
            std::fprintf(stderr, "ididu: captura falhou: %s\n", erro.c_str());
            return 1;
        }
        std::printf("captura: %s (%dx%d, cena %s)\n", opcoes.captura.c_str(), opcoes.largura, opcoes.altura,
                    cena.c_str());
        imprimir_contadores(*renderizador);
        return renderizador->falhas_shader() == 0 ? 0 : 1;
    }
    if (opcoes.benchmark)
        return medir(arvore, *renderizador, *ui, opcoes.largura, opcoes.altura, *opcoes.benchmark);

    // Laço da janela: eventos -> quadro da árvore (que termina desenhando) -> serviços fora da árvore.
    motor::BombaEventos bomba(janela.get(), &mapa);
    motor::DispositivoAudio audio(misturador.frequencia());
    if (!audio.aberto()) motor::avisar("sem som: " + audio.erro());
    uint64_t versao_tamanho = janela->versao_tamanho();
    arvore.definir_desenho([&] {
        if (janela->versao_tamanho() != versao_tamanho) {
            versao_tamanho = janela->versao_tamanho();
            ui->definir_tamanho_tela(
                {static_cast<float>(janela->largura()), static_cast<float>(janela->altura())});
        }
        renderizador->desenhar(arvore.raiz(), janela->largura(), janela->altura(), arvore.tempo(),
                               ui->listas_para_desenho());
        renderizador->apresentar(janela->largura(), janela->altura());
        janela->trocar_buffers();
    });
    while (!bomba.saida_pedida() && !janela->fechamento_pedido()) {
        bomba.bombear(arvore);
        double delta = arvore.passo_pelo_relogio();
        sistema.atualizar();
        audio.alimentar(misturador, delta);
    }
    return 0;
}
