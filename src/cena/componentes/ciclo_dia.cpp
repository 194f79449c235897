// CicloDia: tabela de chaves, caminho do sol e da lua, aplicação de uma hora ao céu, ao ambiente, às
// luzes, aos brilhos registrados e às luzes noturnas.
#include "src/cena/componentes/ciclo_dia.hpp"

#include "motor/matematica/transformacao.hpp"
#include "motor/nucleo/arvore.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace ididu {

using motor::Cor;
using motor::Vetor3;

namespace {

constexpr Cor CINZA_NUVEM{0.86f, 0.87f, 0.86f, 1.0f};
constexpr Cor CINZA_SOMBRA_NUVEM{0.45f, 0.5f, 0.5f, 1.0f};

float limitar01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

CicloDia::CicloDia(std::string nome) : motor::No3D(std::move(nome)) {}

// --- tabela e caminho do sol ---

ChaveCiclo CicloDia::_cores(double h) {
    // Avança enquanto a próxima chave não passou de h, sem ir além da penúltima linha.
    size_t a = 0;
    while (a < 7 && double(CHAVES[a + 1].hora) <= h) ++a;
    const ChaveCiclo& ca = CHAVES[a];
    const ChaveCiclo& cb = CHAVES[a + 1];
    const float t = limitar01(float((h - double(ca.hora)) / std::max(0.001, double(cb.hora - ca.hora))));
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    ChaveCiclo k;
    k.hora = float(h);
    k.topo = ca.topo.interpolada(cb.topo, t);
    k.horizonte = ca.horizonte.interpolada(cb.horizonte, t);
    k.chao = ca.chao.interpolada(cb.chao, t);
    k.neblina = ca.neblina.interpolada(cb.neblina, t);
    k.ambiente = ca.ambiente.interpolada(cb.ambiente, t);
    k.energia_ambiente = mix(ca.energia_ambiente, cb.energia_ambiente);
    k.cor_sol = ca.cor_sol.interpolada(cb.cor_sol, t);
    k.energia_sol = mix(ca.energia_sol, cb.energia_sol);
    k.estrelas = mix(ca.estrelas, cb.estrelas);
    k.lua = mix(ca.lua, cb.lua);
    return k;
}

Vetor3 CicloDia::direcao_sol(double h) {
    const double a = std::numbers::pi * (h - 6.0) / 12.0;
    const double e = std::sin(a) * ELEVACAO_MAXIMA_GRAUS * std::numbers::pi / 180.0;
    const Vetor3 d(float(std::cos(a) * std::cos(e)), float(std::sin(e)), float(std::sin(a) * std::cos(e)));
    return glm::normalize(d);
}

// Doze horas depois o sol está exatamente do lado oposto; negar evita o resto de sin(π) no horizonte.
Vetor3 CicloDia::direcao_lua(double h) {
    return -direcao_sol(h);
}

float CicloDia::fator_noite_de(float altura_sol) {
    return limitar01(1.0f - (altura_sol + 0.08f) / 0.2f);
}

float CicloDia::fator_noite() const {
    return fator_noite_de(direcao_sol(_hora).y);
}

std::string CicloDia::periodo() const {
    if (_hora < 6.0f) return "Madrugada";
    if (_hora < 12.0f) return "Manhã";
    if (_hora < 18.0f) return "Tarde";
    return "Noite";
}

// --- parâmetros ---

void CicloDia::definir_tom_ceu(const Cor& c) {
    _tom_ceu = c;
    _aplicada = NUNCA_APLICADA;
}

void CicloDia::definir_tom_nevoa(const Cor& c) {
    _tom_nevoa = c;
    _aplicada = NUNCA_APLICADA;
}

void CicloDia::definir_fator_sol(float f) {
    _fator_sol = f;
    _aplicada = NUNCA_APLICADA;
}

void CicloDia::definir_fator_ambiente(float f) {
    _fator_ambiente = f;
    _aplicada = NUNCA_APLICADA;
}

void CicloDia::definir_fator_estrelas(float f) {
    _fator_estrelas = f;
    _aplicada = NUNCA_APLICADA;
}

void CicloDia::definir_nuvens(double quanto) {
    // NaN vira 0: nada de nuvens em vez de um uniforme inválido.
    _nuvens = std::isnan(quanto) ? 0.0f : limitar01(float(quanto));
    // Antes de entrar na cena só guarda: o céu ainda não existe e recebe o valor ao entrar.
    if (!_ambiente) return;
    _ceu->definir_parametro("nuvens", _nuvens);
    _aplicada = NUNCA_APLICADA;
    definir_hora(_hora);
}

void CicloDia::nevoa_baixa(double altura, double densidade) {
    _nevoa_baixa_altura = float(altura);
    _nevoa_baixa_densidade = float(densidade);
    if (!_ambiente) return;
    _ambiente->nevoa_altura_ligada = _nevoa_baixa_densidade > 0.0f;
    _ambiente->nevoa_altura = _nevoa_baixa_altura;
    _ambiente->nevoa_altura_densidade = _nevoa_baixa_densidade;
    _aplicada = NUNCA_APLICADA;
    definir_hora(_hora);
}

void CicloDia::sombras(bool sim, double alcance) {
    if (!_sol) return;
    _sol->sombra = sim;
    _sol->distancia_max_sombra = float(alcance);
    _lua->sombra = false;
}

void CicloDia::registrar_brilho(const std::shared_ptr<motor::MaterialPadrao>& material, float dia,
                                float de_noite) {
    if (!material) return;
    _brilhos.push_back({material, dia, de_noite});
    material->energia_emissao = dia + (de_noite - dia) * fator_noite();
}

// --- montagem ---

void CicloDia::_pronto() {
    // Filhos que já existiam saem agora (os nomes "Ambiente", "Sol" e "Lua" ficam livres) e são
    // destruídos no fim do quadro.
    for (size_t i = contar_filhos(); i-- > 0;) {
        std::shared_ptr<No> velho(remover_filho(filho(i)).release());
        arvore()->chamar_no_fim([velho]() mutable { velho.reset(); });
    }
    _montar();
    // Nuvens e névoa baixa pedidas antes de entrar só foram guardadas: valem agora (sem elas o céu e o
    // ambiente ficam com os próprios padrões).
    if (_nuvens > 0.0f) _ceu->definir_parametro("nuvens", _nuvens);
    if (_nevoa_baixa_densidade > 0.0f) {
        _ambiente->nevoa_altura_ligada = true;
        _ambiente->nevoa_altura = _nevoa_baixa_altura;
        _ambiente->nevoa_altura_densidade = _nevoa_baixa_densidade;
    }
    _aplicada = NUNCA_APLICADA;
    definir_hora(_hora);
}

void CicloDia::_montar() {
    _ceu = motor::MaterialShader::criar(SHADER_CEU);

    _ambiente = std::make_shared<motor::Ambiente>();
    motor::Ambiente& a = *_ambiente;
    a.fundo = motor::Ambiente::Fundo::CEU;
    a.material_ceu = _ceu;
    a.tamanho_radiancia = 32;
    // A luz ambiente vem da cor do ambiente (o céu não ilumina nem reflete).
    a.tons = motor::Ambiente::Tons::FILMICO;
    a.exposicao = 1.0f;
    a.brilho_ligado = true;
    a.brilho_intensidade = 0.55f;
    a.brilho_bloom = 0.04f;
    a.brilho_limiar = 1.2f;
    a.nevoa_ligada = true;
    a.nevoa_densidade = 0.00085f;
    a.nevoa_efeito_ceu = 0.0f;
    a.ajustes_ligados = true;
    a.saturacao = 1.06f;
    a.contraste = 1.04f;

    _mundo = criar_filho<motor::AmbienteMundo>("Ambiente", _ambiente);

    _sol = criar_filho<motor::LuzDirecional>("Sol");
    _sol->sombra = false;
    _sol->cascatas = 2;
    _sol->divisao[0] = 0.2f;
    _sol->misturar_cascatas = true;
    _sol->distancia_max_sombra = ALCANCE_SOMBRA_PADRAO;
    _sol->vies_sombra = 0.06f;
    _sol->vies_normal = 1.6f;

    _lua = criar_filho<motor::LuzDirecional>("Lua");
    _lua->cor = COR_LUA;
    _lua->sombra = false;
}

// --- aplicação ---

void CicloDia::definir_hora(double h) {
    double m = std::isfinite(h) ? std::fmod(h, 24.0) : 0.0;
    if (m < 0.0) m += 24.0;
    _hora = float(m);
    if (_hora >= 24.0f) _hora = 0.0f;  // -1e-9 + 24 arredonda para 24 em float
    if (std::fabs(_hora - _aplicada) < PASSO_MINIMO || !_ambiente) return;
    _aplicar();
}

void CicloDia::_aplicar() {
    _aplicada = _hora;
    const ChaveCiclo k = _cores(_hora);
    const Vetor3 s = direcao_sol(_hora);
    const Vetor3 m = direcao_lua(_hora);
    const float f = fator_noite_de(s.y);

    // Céu.
    _ceu->definir_parametro("cor_topo", k.topo * _tom_ceu);
    _ceu->definir_parametro("cor_horizonte", k.horizonte * _tom_ceu);
    _ceu->definir_parametro("cor_chao", k.chao);
    _ceu->definir_parametro("dir_sol", s);
    _ceu->definir_parametro("cor_sol", k.cor_sol);
    _ceu->definir_parametro("brilho_sol", limitar01(6.0f * s.y + 0.4f));
    _ceu->definir_parametro("dir_lua", m);
    _ceu->definir_parametro("brilho_lua", limitar01(5.0f * m.y));
    _ceu->definir_parametro("estrelas", k.estrelas * _fator_estrelas);

    // Nuvens com as cores sem o tom do céu; sem nuvens as cores delas ficam como estão.
    if (_nuvens > 0.0f) {
        const Cor nuvem =
            k.horizonte.interpolada(CINZA_NUVEM, 0.5f + 0.2f * _nuvens).interpolada(k.topo, 0.9f * f);
        const Cor sombra = k.topo.interpolada(k.horizonte, 0.35f)
                               .interpolada(CINZA_SOMBRA_NUVEM, 0.35f * _nuvens)
                               .escurecida(0.25f + 0.4f * f);
        _ceu->definir_parametro("cor_nuvem", nuvem);
        _ceu->definir_parametro("cor_nuvem_sombra", sombra);
    }

    // Ambiente.
    _ambiente->nevoa_cor_luz = k.neblina * _tom_nevoa;
    _ambiente->ambiente_cor = k.ambiente;
    _ambiente->ambiente_energia = k.energia_ambiente * _fator_ambiente;

    // Sol.
    const float nascer_sol = limitar01(5.0f * s.y);
    const bool sol_visivel = nascer_sol > 0.0f;
    _sol->definir_visivel(sol_visivel);
    _sol->cor = k.cor_sol;
    _sol->energia = k.energia_sol * nascer_sol * _fator_sol;
    if (s.y > -0.2f) _apontar(*_sol, -s);

    // Lua: nunca junto com o sol.
    const float nascer_lua = limitar01(4.0f * m.y);
    _lua->definir_visivel(nascer_lua > 0.0f && !sol_visivel);
    _lua->energia = k.lua * nascer_lua;
    if (m.y > -0.2f) _apontar(*_lua, -m);

    // Noite e brilhos.
    const bool antes = _noite;
    _noite = f > 0.5f;
    for (const Brilho& b : _brilhos)
        if (auto mat = b.material.lock()) mat->energia_emissao = b.dia + (b.de_noite - b.dia) * f;

    if (_noite != antes) {
        _trocar_luzes_noturnas();
        noite_mudou.emitir(_noite);
    }
}

void CicloDia::_apontar(motor::LuzDirecional& luz, const Vetor3& direcao) {
    // Perto da vertical o cima de referência passa a ser o −z do mundo.
    const Vetor3 cima = std::fabs(direcao.y) > 0.98f ? Vetor3(0, 0, -1) : Vetor3(0, 1, 0);
    motor::Transformacao t = luz.transformacao_global();
    t.base = motor::base_olhando(direcao, cima);
    luz.definir_transformacao_global(t);
}

void CicloDia::_trocar_luzes_noturnas() {
    // Fora da cena nada é trocado.
    if (!dentro_da_arvore()) return;
    std::vector<No*> nos;
    if (luzes_so_abaixo_do_pai) {
        if (pai()) nos = pai()->nos_no_grupo_abaixo(GRUPO_LUZ_NOTURNA);
    } else {
        nos = arvore()->nos_no_grupo(GRUPO_LUZ_NOTURNA);
    }
    for (No* n : nos)
        if (dynamic_cast<motor::No3D*>(n)) n->definir_visivel(_noite);
}

}  // namespace ididu
