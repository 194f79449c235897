// d Ididu 3D: ponto de entrada. Não interpreta opções por conta própria (app/opcoes e o Config fazem
// isso); monta a árvore, os serviços globais e a primeira cena, e é dono do laço.
#include "app/ligacoes_motor.hpp"
#include "app/opcoes.hpp"
#include "app/raiz_recursos.hpp"
#include "app/roteiro.hpp"

#include "motor/audio/misturador.hpp"
#include "motor/entrada/entrada_arvore.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/imagem/lanczos.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/comandos_cena.hpp"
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
#include "src/api/servidor_entrada_simulado.hpp"
#include "src/api/servidor_jogo_simulado.hpp"
#include "src/cena/arena_caca.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cena/comandos_caca.hpp"
#include "src/cena/componentes/galeria_pantano.hpp"
#include "src/cena/plataforma/tela_sistema.hpp"
#include "src/cena/radazuzor.hpp"
#include "src/cena/vovededuv.hpp"
#include "src/cenas/cenas.hpp"
#include "src/logica/ilustracoes.hpp"
#include "src/ui/interface/vitrine_galeria.hpp"
#include "src/ui/interface/vitrine_ilustracoes.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/vitrine_hud.hpp"

#include "ididu_versao.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

// Pasta do projeto (assets/): IDIDU_RAIZ quando dada, senão a pasta atual.
std::string pasta_raiz() {
    const char* r = std::getenv("IDIDU_RAIZ");
    return (r && *r) ? std::string(r) : std::string(".");
}

// A pasta de recursos achada vale para todo o processo (quem lê IDIDU_RAIZ vê a mesma).
void definir_raiz(const std::string& pasta) {
#ifdef _WIN32
    _putenv_s("IDIDU_RAIZ", pasta.c_str());
#else
    setenv("IDIDU_RAIZ", pasta.c_str(), 1);
#endif
}

// Cenas que o motor sabe montar sozinho e as do jogo (src/cenas); uma linha de cena nova depois de
// registrar_todas() troca a provisória daquele caminho pela cena de verdade.
void registrar_cenas() {
    ididu::cenas::registrar_todas();
    motor::RegistroCenas::registrar("demo",
                                    [] { return std::unique_ptr<motor::No>(motor::montar_cena_demo()); });
    motor::RegistroCenas::registrar("galeria", [] { return motor::montar_galeria(); });
    motor::RegistroCenas::registrar("hud", [] { return ididu::montar_vitrine_hud(); });
    ididu::VitrineGaleria::registrar_cenas();
    ididu::VitrineIlustracoes::registrar_cenas();
    ididu::registrar_galeria_pantano();
    ididu::registrar_cenas_cidade();
    ididu::registrar_cena_radazuzor_cidade();
    ididu::registrar_cenas_vovededuv();
    motor::RegistroCenas::registrar("cenas/arena_caca", [] {
        // Com os comandos dos roteiros (nada fora deles: sem o serviço, o nó não registra nada).
        std::unique_ptr<motor::No> cena = ididu::montar_arena_caca();
        cena->criar_filho<ididu::ComandosCaca>();
        return cena;
    });
    motor::RegistroCenas::registrar("cenas/arena", [] { return ididu::montar_palco_arena(); });
}

// A primeira cena: a pedida, senão a de entrada (onde o jogador começa).
std::string cena_inicial(const ididu::app::OpcoesApp& o) {
    if (!o.cena.empty()) return o.cena;
    return std::string(ididu::cenas::ENTRADA);
}

// O correio do servidor simulado: não há caixa de e-mail, então pedir o reenvio do convite é abrir o
// link dele (a conta fica ativa). Tudo o mais vai direto ao servidor simulado.
class CorreioSimulado : public ididu::Transporte {
  public:
    explicit CorreioSimulado(std::shared_ptr<ididu::ServidorEntradaSimulado> s) : _servidor(std::move(s)) {}
    motor::Tarefa<ididu::ResultadoTransporte> enviar(std::string metodo, std::string url,
                                                     std::vector<std::string> cabecalhos,
                                                     std::string corpo) override {
        static constexpr std::string_view REENVIO = "/cadastro/reenviar";
        if (metodo == "POST" && url.size() >= REENVIO.size() &&
            url.compare(url.size() - REENVIO.size(), REENVIO.size(), REENVIO) == 0) {
            if (auto v = motor::analisar_json(corpo))
                _servidor->ativar(motor::ler_texto(*v, "usuario_ou_email"));
        }
        std::shared_ptr<ididu::ServidorEntradaSimulado> s = _servidor;
        co_return co_await s->enviar(std::move(metodo), std::move(url), std::move(cabecalhos),
                                     std::move(corpo));
    }

  private:
    std::shared_ptr<ididu::ServidorEntradaSimulado> _servidor;
};

// O passo `simulador` dos roteiros: "recusar /rota STATUS CODIGO MENSAGEM...", "soltar /rota [N]" (as
// próximas N respostas se perdem depois do efeito) e "efeitos /rota N" (confere quantos efeitos a rota
// teve). Vazio quando deu certo; senão o motivo.
std::string ordem_ao_simulador(ididu::ServidorJogoSimulado& jogo, const std::vector<std::string>& a) {
    auto inteiro = [](const std::string& t, int* n) {
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), *n);
        return ec == std::errc() && p == t.data() + t.size();
    };
    int n = 1;
    if (a[0] == "recusar" && a.size() >= 5 && inteiro(a[2], &n)) {
        std::string mensagem;
        for (size_t i = 4; i < a.size(); ++i) mensagem += (i > 4 ? " " : "") + a[i];
        jogo.recusar(a[1], n, a[3], mensagem);
        return {};
    }
    if (a[0] == "soltar" && (a.size() == 2 || (a.size() == 3 && inteiro(a[2], &n)))) {
        jogo.soltar_resposta(a[1], n);
        return {};
    }
    if (a[0] == "efeitos" && a.size() == 3 && inteiro(a[2], &n)) {
        const int vistos = jogo.efeitos.count(a[1]) ? jogo.efeitos.at(a[1]) : 0;
        if (vistos == n) return {};
        return "a rota " + a[1] + " teve " + std::to_string(vistos) + " efeito(s), não " + std::to_string(n);
    }
    return "ordem do simulador não entendida (recusar /rota STATUS CODIGO MENSAGEM, soltar /rota [N], "
           "efeitos /rota N)";
}

// Texto inteiro de um arquivo; nullopt quando não abre.
std::optional<std::string> ler_arquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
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
        "chamadas 3D %llu, chamadas da interface %llu (%llu lotes), primitivas %llu, objetos %llu, texturas "
        "%.1f MiB\n",
        static_cast<unsigned long long>(e.chamadas_desenho), static_cast<unsigned long long>(e.chamadas_2d),
        static_cast<unsigned long long>(e.lotes_2d), static_cast<unsigned long long>(e.primitivas),
        static_cast<unsigned long long>(e.objetos),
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

    // O programa roda na pasta dos recursos, ache-se ele onde for; os caminhos que o usuário deu valem a
    // partir de onde ele o lançou.
    std::error_code erro_pasta;
    const std::filesystem::path lancou = std::filesystem::current_path(erro_pasta);
    const ididu::app::RaizRecursos raiz = ididu::app::achar_raiz(
        std::getenv("IDIDU_RAIZ"), ididu::app::caminho_do_executavel(argc > 0 ? argv[0] : nullptr), lancou);
    if (raiz.pasta.empty()) {
        std::fprintf(stderr, "ididu: %s\n", raiz.erro.c_str());
        return 2;
    }
    opcoes.captura = ididu::app::de_onde_lancou(opcoes.captura, lancou);
    opcoes.roteiro = ididu::app::de_onde_lancou(opcoes.roteiro, lancou);
    std::filesystem::current_path(raiz.pasta, erro_pasta);
    if (erro_pasta) {
        std::fprintf(stderr, "ididu: não foi possível entrar em %s: %s\n", raiz.pasta.string().c_str(),
                     erro_pasta.message().c_str());
        return 2;
    }
    definir_raiz(raiz.pasta.string());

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
    // Os comandos que as cenas oferecem aos roteiros; só publicados quando há roteiro.
    motor::ComandosCena comandos_cena;
    if (!opcoes.roteiro.empty())
        motor::Servicos::definir<motor::ComandosCena>(motor::ComandosCena::NOME_SERVICO, &comandos_cena);

    registrar_cenas();
    if (opcoes.listar_cenas) {
        for (const std::string& c : motor::RegistroCenas::caminhos()) std::printf("%s\n", c.c_str());
        return 0;
    }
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
    std::shared_ptr<ididu::ServidorEntradaSimulado> simulado;
    std::shared_ptr<ididu::ServidorJogoSimulado> jogo_simulado;
    if (opcoes.servidor_simulado) {
        // Só o transporte muda, e só nesta execução: a Config (e o arquivo dela) não sabe de nada.
        // As rotas do jogo (caça, treino, lutas, novo dia) ficam atrás da entrada, com o personagem
        // do arquivo na conta "velho": é quem volta direto para a cidade e pode ir caçar.
        auto jogo = std::make_shared<ididu::ServidorJogoSimulado>(pasta_raiz());
        jogo_simulado = jogo;
        simulado = std::make_shared<ididu::ServidorEntradaSimulado>(jogo, pasta_raiz());
        ididu::acompanhar_conta(*jogo, *simulado, "velho");
        if (!jogo->erro.empty()) std::fprintf(stderr, "ididu: servidor simulado: %s\n", jogo->erro.c_str());
        api->configurar(std::make_shared<CorreioSimulado>(simulado), api->servidor);
        std::printf(
            "ididu: servidor simulado em processo (nada vai à rede; entrada, cidade, janelas, caça, treino e "
            "lutas; outras rotas dão 404; reenviar o convite ativa a conta)\n");
    }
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

    std::optional<ididu::app::Roteiro> roteiro;
    if (!opcoes.roteiro.empty()) {
        std::optional<std::string> texto = ler_arquivo(opcoes.roteiro);
        if (!texto) {
            std::fprintf(stderr, "ididu: roteiro %s: não foi possível ler o arquivo\n",
                         opcoes.roteiro.c_str());
            return 1;
        }
        roteiro = ididu::app::ler_roteiro(*texto);
        if (!roteiro->erro.empty()) {
            std::fprintf(stderr, "ididu: roteiro %s: %s\n", opcoes.roteiro.c_str(), roteiro->erro.c_str());
            return 1;
        }
    }

    const bool fora_da_tela = !opcoes.captura.empty() || opcoes.benchmark.has_value() || roteiro.has_value();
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
    motor::Servicos::definir<motor::Janela>(motor::Janela::NOME_SERVICO, janela.get());
    motor::instalar_nomes_de_tecla(mapa);
    std::unique_ptr<motor::Renderizador> renderizador = motor::Renderizador::criar(&erro);
    if (!renderizador) {
        std::fprintf(stderr, "ididu: o contexto GL não serve: %s\n", erro.c_str());
        return 1;
    }
    // O ponteiro, a vista e a imagem desenhada para o código de cena. A medida corre como na janela (a
    // escala 3D, o MSAA e o limiar de detalhe do preset); só as capturas ficam na vista inteira.
    ididu::TelaSistema tela(sistema, *janela, *renderizador, fora_da_tela && !opcoes.benchmark);
    motor::SubstituirServico<ididu::Tela> servico_tela(std::string(ididu::Tela::NOME_SERVICO), &tela);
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
    if (roteiro) {
        motor::Conexao aviso_cena = arvore.cena_mudou.conectar(
            [&arvore] { std::printf("roteiro: cena %s\n", arvore.caminho_cena().c_str()); });
        auto capturar = [&](const std::string& arquivo, std::string* motivo) {
            renderizador->desenhar(arvore.raiz(), opcoes.largura, opcoes.altura, arvore.tempo(),
                                   ui->listas_para_desenho());
            // Quem mede a partida (bench_entrada) marca o tempo nesta linha, antes do PNG.
            renderizador->terminar();
            std::printf("roteiro: quadro desenhado\n");
            std::fflush(stdout);
            if (opcoes.largura_captura > 0 && opcoes.largura_captura < opcoes.largura) {
                std::optional<motor::Imagem> img = renderizador->capturar_imagem();
                if (!img) {
                    if (motivo) *motivo = "não foi possível ler o quadro";
                    return false;
                }
                const int altura = std::max(1, opcoes.altura * opcoes.largura_captura / opcoes.largura);
                if (!motor::redimensionar_lanczos(*img, opcoes.largura_captura, altura)
                         .salvar_png(ididu::app::de_onde_lancou(arquivo, lancou), motivo))
                    return false;
            } else if (!renderizador->salvar_png(ididu::app::de_onde_lancou(arquivo, lancou), motivo)) {
                return false;
            }
            const motor::EstatisticasQuadro& e = renderizador->estatisticas();
            // As chamadas que a interface da tela custa quando desenhada (no quadro parado ela sai do alvo
            // dela).
            std::printf("roteiro: captura %s (chamadas da interface %llu, chamadas 3D %llu)\n",
                        arquivo.c_str(), static_cast<unsigned long long>(e.lotes_2d),
                        static_cast<unsigned long long>(e.chamadas_desenho));
            return renderizador->falhas_shader() == 0;
        };
        ididu::app::ExecutorRoteiro executor(arvore, ui, &mapa, capturar);
        // Só o servidor simulado sabe o que o transporte viu; com a rede de verdade o passo falha.
        if (simulado) executor.pedidos = [simulado] { return simulado->enviados; };
        if (jogo_simulado)
            executor.simulador = [jogo_simulado](const std::vector<std::string>& a) {
                return ordem_ao_simulador(*jogo_simulado, a);
            };
        std::string motivo;
        const int codigo = executor.rodar(*roteiro, &motivo);
        if (codigo != 0)
            std::fprintf(stderr, "ididu: roteiro %s: %s\n", opcoes.roteiro.c_str(), motivo.c_str());
        return codigo;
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
