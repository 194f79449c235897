// VitrineCriacao: vista própria com câmera, duas luzes, ambiente e o prato giratório da figura.
#include "src/ui/entrada/vitrine_criacao.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/material.hpp"
#include "motor/render/primitivas.hpp"
#include "motor/render/viewport.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "src/cena/escala.hpp"
#include "src/logica/aparencia.hpp"
#include "src/ui/tema.hpp"

#include <algorithm>
#include <cmath>

namespace ididu {

namespace {

std::shared_ptr<motor::MaterialPadrao> material(const motor::Cor& c) {
    auto m = std::make_shared<motor::MaterialPadrao>();
    m->albedo = c;
    m->rugosidade = 0.8f;
    return m;
}

void tingir(motor::InstanciaMalha* peca, const motor::Cor& c) {
    if (!peca) return;
    // Cor toda transparente (pintura "nenhuma"): a peça some.
    peca->definir_visivel(c.a > 0.01f);
    if (auto* m = dynamic_cast<motor::MaterialPadrao*>(peca->material_override.get()))
        m->albedo = c.com_alfa(1);
}

}  // namespace

FiguraEspera::FiguraEspera() : motor::No3D("Figura") {}

void FiguraEspera::configurar(const std::string& raca, const std::string& sexo, const Valor& ap) {
    for (motor::No* f : filhos()) f->liberar_depois();
    _altura = Escala::altura_raca_sexo(raca, sexo);
    const float h = _altura;
    const float largura = (raca == "Troll" ? 0.15f : 0.12f) * h;
    const float altura_corpo = h * 0.84f;
    corpo = criar_filho<motor::InstanciaMalha>("Corpo", motor::malha_capsula(largura, altura_corpo, 24, 6),
                                               material(Tema::PAINEL_CLARO));
    corpo->definir_posicao({0, altura_corpo * 0.5f, 0});
    const float r = 0.075f * h;
    cabeca = criar_filho<motor::InstanciaMalha>("Cabeca", motor::malha_esfera(r, 2 * r, 24, 12),
                                                material(Tema::PAINEL_CLARO));
    cabeca->definir_posicao({0, h - r, 0});
    cabelo = criar_filho<motor::InstanciaMalha>("Cabelo", motor::malha_esfera(r * 1.06f, r * 1.2f, 24, 12),
                                                material(Tema::PAINEL));
    cabelo->definir_posicao({0, h - r * 0.55f, -r * 0.12f});
    tranca = criar_filho<motor::InstanciaMalha>(
        "Tranca", motor::malha_cilindro(r * 0.22f, r * 0.3f, h * 0.3f, 10), material(Tema::PAINEL));
    tranca->definir_posicao({0, h - r - h * 0.15f, -r * 0.95f});
    pintura = criar_filho<motor::InstanciaMalha>(
        "Pintura", motor::malha_caixa({r * 1.4f, r * 0.28f, r * 0.2f}), material(Tema::PAINEL));
    pintura->definir_posicao({0, h - r * 1.05f, r * 0.92f});
    const float porte = 1.0f + static_cast<float>(motor::ler_inteiro(ap, "corpo", 0)) * 0.01f;
    corpo->definir_escala({porte, 1, porte});
    aplicar_aparencia(ap);
}

void FiguraEspera::aplicar_aparencia(const Valor& ap) {
    const motor::Cor pele = Aparencia::cor_amostra("pele", motor::ler_texto(ap, "pele"));
    tingir(corpo, pele);
    tingir(cabeca, pele);
    tingir(cabelo, Aparencia::cor_amostra("cabelo", motor::ler_texto(ap, "cabelo")));
    std::string t = motor::ler_texto(ap, "tranca");
    if (t.empty()) t = motor::ler_texto(ap, "cabelo");
    tingir(tranca, Aparencia::cor_amostra("cabelo", t));
    tingir(pintura, Aparencia::cor_amostra("pintura", motor::ler_texto(ap, "pintura")));
    if (corpo) {
        const float porte = 1.0f + static_cast<float>(motor::ler_inteiro(ap, "corpo", 0)) * 0.01f;
        corpo->definir_escala({porte, 1, porte});
    }
}

VitrineCriacao::VitrineCriacao() : motor::Controle("VitrineCriacao") {
    definir_filtro_mouse(motor::FiltroMouse::PARAR);
    vista = criar_filho<motor::Viewport>("Vista", motor::Vetor2i(360, 480));
    vista->fundo_transparente = true;
    vista->vista.msaa = 2;
    camera = vista->criar_filho<motor::Camera3D>("Camera");
    camera->fov = 30;
    camera->definir_posicao({0, 1.35f, 6.2f});
    camera->olhar_para({0, 1.15f, 0});
    camera->tornar_atual();
    auto* chave = vista->criar_filho<motor::LuzDirecional>("LuzChave");
    chave->energia = 1.3f;
    chave->definir_rotacao_graus({-35, 30, 0});
    auto* fundo = vista->criar_filho<motor::LuzDirecional>("LuzFundo");
    fundo->energia = 0.6f;
    fundo->cor = motor::Cor::de_rgba8(0x9fd0b0ff);
    fundo->definir_rotacao_graus({-20, 200, 0});
    auto amb = std::make_shared<motor::Ambiente>();
    amb->fundo = motor::Ambiente::Fundo::COR_LIMPA;
    amb->ambiente_cor = motor::Cor::de_rgba8(0x56705fff);
    amb->ambiente_energia = 0.8f;
    vista->criar_filho<motor::AmbienteMundo>("Ambiente", amb);
    plataforma = vista->criar_filho<motor::No3D>("Plataforma");

    _imagem = criar_filho<motor::RetanguloTextura>("Imagem");
    _imagem->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    _imagem->definir_modo(motor::ModoEsticar::MANTER_ASPECTO_CENTRADO);
    _imagem->definir_ignorar_tamanho(true);
    _imagem->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    // O alvo da vista sai de baixo para cima.
    _imagem->definir_espelhar(false, true);
    _imagem->definir_textura(vista->textura());
}

void VitrineCriacao::mostrar(const std::string& r, const std::string& s, const Valor& ap) {
    aparencia = ap;
    if (figura && r == raca && s == sexo) {
        figura->aplicar_aparencia(ap);
        return;
    }
    if (figura) figura->liberar_depois();
    figura = plataforma->criar_filho<FiguraEspera>();
    figura->configurar(r, s, ap);
    raca = r;
    sexo = s;
    ++reconstrucoes;
    const float h = figura->altura() > 0 ? figura->altura() : 2.3f;
    camera->definir_posicao({0, 0.55f * h, 2.75f * h});
    camera->olhar_para({0, 0.5f * h, 0});
}

void VitrineCriacao::definir_aparencia(const Valor& ap) {
    mostrar(raca, sexo, ap);
}

void VitrineCriacao::_girar(float radianos) {
    _angulo += radianos;
    plataforma->definir_rotacao_graus({0, glm::degrees(_angulo), 0});
}

void VitrineCriacao::_processar(double delta) {
    if (girar && !arrastando) _girar(GIRO * static_cast<float>(delta));
}

void VitrineCriacao::_entrada_gui(motor::EventoEntrada& e) {
    if (auto* b = dynamic_cast<motor::EventoBotaoMouse*>(&e); b && b->botao == motor::BotaoMouse::ESQUERDO) {
        arrastando = b->pressionado;
        aceitar(e);
    } else if (auto* m = dynamic_cast<motor::EventoMovimentoMouse*>(&e); m && arrastando) {
        _girar(m->relativo.x * GIRO_ARRASTO);
        aceitar(e);
    } else if (auto* a = dynamic_cast<motor::EventoArrasto*>(&e)) {
        _girar(a->relativo.x * GIRO_ARRASTO);
        aceitar(e);
    }
}

void VitrineCriacao::_ao_redimensionar() {
    const motor::Vetor2 t = tamanho();
    if (t.x >= 1 && t.y >= 1)
        vista->definir_tamanho(motor::Vetor2i(static_cast<int>(t.x), static_cast<int>(t.y)));
}

}  // namespace ididu
