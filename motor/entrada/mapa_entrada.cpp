// Mapa de entrada: casamento de eventos com gatilhos, estado das ações e leitura dos padrões.
#include "motor/entrada/mapa_entrada.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace motor {

namespace {

// Fontes que seguram uma ação: códigos de tecla (positivos), botões e o próprio código.
constexpr int64_t FONTE_CODIGO = -1;
// Offsets that keep the sources of one action apart when raw numbers coincide: logical key 5
// becomes 10005 and mouse button 5 becomes 20005, while physical key 5 stays 5.
constexpr int64_t BASE_LOGICA = 10000;
constexpr int64_t BASE_BOTAO = 20000;

// Lives for the whole program, so gatilhos() can return a reference even when the action does not
// exist.
const std::vector<Gatilho> SEM_GATILHOS;

// The press and the release of a key must yield the same number, because _largar finds the source
// by value. The logical code is used only when the event has no physical key.
int64_t fonte_de_tecla(const EventoTecla& e) {
    if (e.fisica != Tecla::NENHUMA) return codigo(e.fisica);
    return BASE_LOGICA + codigo(e.logica);
}

bool modificadores_casam(uint8_t do_evento, uint8_t do_gatilho, bool exato) {
    // Example: an event with Ctrl+Shift (2 | 1 = 3) against a trigger asking for Ctrl (2).
    // Loosely, 3 & 2 == 2 matches; exactly, 3 == 2 does not. A loose trigger with mask 0 accepts
    // every combination.
    return exato ? do_evento == do_gatilho : (do_evento & do_gatilho) == do_gatilho;
}

// Tests one trigger against one event and ignores whether it is a press or a release; callers
// decide that. A key trigger never matches a mouse event, nor the reverse.
bool casa(const Gatilho& g, const EventoEntrada& e, bool exato) {
    if (const auto* gt = std::get_if<GatilhoTecla>(&g)) {
        const auto* t = dynamic_cast<const EventoTecla*>(&e);
        if (!t) return false;
        bool tecla_casa = false;
        // The logical key is consulted only when the trigger has no physical one. A trigger with
        // neither keeps tecla_casa false, so it cannot match events whose own key is NENHUMA.
        if (gt->fisica != Tecla::NENHUMA) {
            tecla_casa = t->fisica == gt->fisica;
        } else if (gt->logica != Tecla::NENHUMA) {
            tecla_casa = t->logica == gt->logica;
        }
        if (!tecla_casa) return false;
        // Pressing Shift sets MOD_SHIFT in its own event. Removing that bit lets a plain Shift
        // trigger (mask 0) match in exact mode, while Ctrl+Shift still keeps the Ctrl bit.
        const uint8_t mods = t->modificadores & static_cast<uint8_t>(~modificador_da_tecla(t->fisica));
        return modificadores_casam(mods, gt->modificadores, exato);
    }
    const auto& gb = std::get<GatilhoBotao>(g);
    const auto* b = dynamic_cast<const EventoBotaoMouse*>(&e);
    return b && b->botao == gb.botao && gb.botao != BotaoMouse::NENHUM &&
           modificadores_casam(b->modificadores, gb.modificadores, exato);
}

// Returns the combined mask, or nullopt after filling erro when it is not null. Repeated names are
// harmless because bits are OR-ed: ["ctrl", "shift", "ctrl"] gives 3.
std::optional<uint8_t> ler_mods(const nlohmann::ordered_json& lista, std::string* erro) {
    uint8_t mods = 0;
    // The caller passes null when the trigger has no "mods" key, which means no modifiers rather
    // than an error.
    if (lista.is_null()) return mods;
    if (!lista.is_array()) {
        if (erro) *erro = "\"mods\" não é uma lista";
        return std::nullopt;
    }
    for (const auto& m : lista) {
        // An element that is not text becomes an empty name and so falls into the unknown modifier
        // error below.
        const std::string nome = m.is_string() ? m.get<std::string>() : "";
        if (nome == "shift")
            mods |= MOD_SHIFT;
        else if (nome == "ctrl")
            mods |= MOD_CTRL;
        else if (nome == "alt")
            mods |= MOD_ALT;
        else if (nome == "meta")
            mods |= MOD_META;
        else {
            if (erro) *erro = "modificador desconhecido: " + m.dump();
            return std::nullopt;
        }
    }
    return mods;
}

std::optional<Tecla> ler_tecla(const nlohmann::ordered_json& v) {
    if (v.is_number_integer()) {
        const auto c = v.get<int64_t>();
        // The range is checked before the cast, so 0 (NENHUMA), negatives and codes above the
        // largest key are refused.
        if (c > 0 && c <= MAIOR_CODIGO_TECLA) return static_cast<Tecla>(c);
        return std::nullopt;
    }
    if (v.is_string()) {
        const Tecla t = tecla_por_nome(v.get<std::string>());
        if (t != Tecla::NENHUMA) return t;
    }
    return std::nullopt;
}

}  // namespace

// All or nothing: the first malformed action or trigger returns nullopt, and the actions already
// read are dropped with the local vector. The message goes to erro only when the pointer is given.
std::optional<std::vector<AcaoPadrao>> ler_padroes_json(std::string_view texto, std::string* erro) {
    // The last argument turns parse exceptions off; a syntax error comes back as a discarded
    // value, tested on the next line.
    const auto raiz = nlohmann::ordered_json::parse(texto.begin(), texto.end(), nullptr, false);
    if (raiz.is_discarded() || !raiz.is_object() || !raiz.contains("acoes") || !raiz["acoes"].is_object()) {
        if (erro) *erro = "JSON inválido ou sem o objeto \"acoes\"";
        return std::nullopt;
    }
    std::vector<AcaoPadrao> saida;
    for (const auto& [nome, corpo] : raiz["acoes"].items()) {
        AcaoPadrao acao;
        acao.nome = nome;
        if (!corpo.is_object()) {
            if (erro) *erro = "ação " + nome + " não é um objeto";
            return std::nullopt;
        }
        // A missing or non-numeric dead zone is not an error: the action keeps ZONA_MORTA_PADRAO.
        if (corpo.contains("zona_morta") && corpo["zona_morta"].is_number()) {
            acao.zona_morta = corpo["zona_morta"].get<float>();
        }
        // An absent "gatilhos" gives an empty list, so an action with no triggers is valid. A
        // present value of another type is rejected below.
        const auto gatilhos = corpo.value("gatilhos", nlohmann::ordered_json::array());
        if (!gatilhos.is_array()) {
            if (erro) *erro = "ação " + nome + ": \"gatilhos\" não é uma lista";
            return std::nullopt;
        }
        for (const auto& g : gatilhos) {
            if (!g.is_object()) {
                if (erro) *erro = "ação " + nome + ": gatilho não é um objeto";
                return std::nullopt;
            }
            const auto mods = ler_mods(g.value("mods", nlohmann::ordered_json()), erro);
            if (!mods) return std::nullopt;
            // "botao" wins over "tecla", and "tecla" over "logica": with several present, only the
            // first in that order is read.
            if (g.contains("botao")) {
                const auto& b = g["botao"];
                // 1 to 9 are the BotaoMouse values from ESQUERDO to EXTRA_2, so the cast below
                // always lands on a named button and never on NENHUM.
                if (!b.is_number_integer() || b.get<int>() < 1 || b.get<int>() > 9) {
                    if (erro) *erro = "ação " + nome + ": botão inválido " + b.dump();
                    return std::nullopt;
                }
                acao.gatilhos.emplace_back(GatilhoBotao{static_cast<BotaoMouse>(b.get<int>()), *mods});
                continue;
            }
            GatilhoTecla gt;
            gt.modificadores = *mods;
            if (g.contains("tecla")) {
                const auto t = ler_tecla(g["tecla"]);
                if (!t) {
                    if (erro) *erro = "ação " + nome + ": tecla desconhecida " + g["tecla"].dump();
                    return std::nullopt;
                }
                gt.fisica = *t;
            } else if (g.contains("logica")) {
                const auto t = ler_tecla(g["logica"]);
                if (!t) {
                    if (erro) *erro = "ação " + nome + ": tecla desconhecida " + g["logica"].dump();
                    return std::nullopt;
                }
                gt.logica = *t;
            } else {
                if (erro) *erro = "ação " + nome + ": gatilho sem \"tecla\", \"logica\" nem \"botao\"";
                return std::nullopt;
            }
            acao.gatilhos.emplace_back(gt);
        }
        saida.push_back(std::move(acao));
    }
    return saida;
}

// --- ações e gatilhos ---

MapaEntrada::EstadoAcao* MapaEntrada::_achar(std::string_view acao) {
    // The index is keyed by std::string, hence the temporary copy. The returned pointer points
    // into _acoes and stops being valid once an action is added or erased.
    const auto it = _indices.find(std::string(acao));
    return it == _indices.end() ? nullptr : &_acoes[it->second];
}

const MapaEntrada::EstadoAcao* MapaEntrada::_achar(std::string_view acao) const {
    const auto it = _indices.find(std::string(acao));
    return it == _indices.end() ? nullptr : &_acoes[it->second];
}

bool MapaEntrada::tem_acao(std::string_view acao) const {
    return _achar(acao) != nullptr;
}

void MapaEntrada::adicionar_acao(const std::string& acao, float zona_morta) {
    if (tem_acao(acao)) return;
    // The size before push_back is the position the new action will take: with 3 actions stored,
    // the new one gets index 3. Swapping the two steps would point one past the end.
    _indices.emplace(acao, _acoes.size());
    EstadoAcao a;
    a.nome = acao;
    a.zona_morta = zona_morta;
    _acoes.push_back(std::move(a));
}

void MapaEntrada::apagar_acao(std::string_view acao) {
    const auto it = _indices.find(std::string(acao));
    if (it == _indices.end()) return;
    _acoes.erase(_acoes.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Erasing shifts the later actions down by one, so their stored positions are stale. With A,
    // B, C, erasing B moves C from 2 to 1; rebuilding the index restores the match.
    _indices.clear();
    for (size_t i = 0; i < _acoes.size(); ++i) _indices.emplace(_acoes[i].nome, i);
}

std::vector<std::string> MapaEntrada::acoes() const {
    std::vector<std::string> nomes;
    nomes.reserve(_acoes.size());
    for (const auto& a : _acoes) nomes.push_back(a.nome);
    return nomes;
}

float MapaEntrada::zona_morta(std::string_view acao) const {
    const auto* a = _achar(acao);
    return a ? a->zona_morta : ZONA_MORTA_PADRAO;
}

void MapaEntrada::definir_zona_morta(std::string_view acao, float zona_morta) {
    if (auto* a = _achar(acao)) a->zona_morta = zona_morta;
}

void MapaEntrada::adicionar_gatilho(std::string_view acao, const Gatilho& g) {
    auto* a = _achar(acao);
    // Equality covers key and modifiers, so Space and Ctrl+Space are two distinct triggers of the
    // same action.
    if (!a || std::find(a->gatilhos.begin(), a->gatilhos.end(), g) != a->gatilhos.end()) return;
    a->gatilhos.push_back(g);
}

bool MapaEntrada::apagar_gatilho(std::string_view acao, const Gatilho& g) {
    auto* a = _achar(acao);
    if (!a) return false;
    const auto it = std::find(a->gatilhos.begin(), a->gatilhos.end(), g);
    if (it == a->gatilhos.end()) return false;
    a->gatilhos.erase(it);
    return true;
}

void MapaEntrada::apagar_gatilhos(std::string_view acao) {
    if (auto* a = _achar(acao)) a->gatilhos.clear();
}

// The reference points into the action itself: copy the list before adding or erasing actions, or
// before changing its triggers while iterating.
const std::vector<Gatilho>& MapaEntrada::gatilhos(std::string_view acao) const {
    const auto* a = _achar(acao);
    return a ? a->gatilhos : SEM_GATILHOS;
}

bool MapaEntrada::acao_tem_gatilho(std::string_view acao, const Gatilho& g) const {
    const auto& lista = gatilhos(acao);
    return std::find(lista.begin(), lista.end(), g) != lista.end();
}

// --- padrões ---

void MapaEntrada::definir_padroes(std::vector<AcaoPadrao> padroes) {
    _padroes = std::move(padroes);
    restaurar_padroes();
}

bool MapaEntrada::carregar_padroes(const std::string& caminho, std::string* erro) {
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo) {
        if (erro) *erro = "não abriu " + caminho;
        return false;
    }
    std::ostringstream texto;
    texto << arquivo.rdbuf();
    // Parsing ends before anything is stored, so a file that fails to open or parse leaves both
    // the current defaults and the map untouched.
    auto padroes = ler_padroes_json(texto.str(), erro);
    if (!padroes) return false;
    definir_padroes(std::move(*padroes));
    return true;
}

const AcaoPadrao* MapaEntrada::padrao(std::string_view acao) const {
    for (const auto& p : _padroes) {
        if (p.nome == acao) return &p;
    }
    return nullptr;
}

void MapaEntrada::restaurar_padroes() {
    for (const auto& p : _padroes) {
        // Does nothing for an existing action, which is why the dead zone is assigned again below.
        // It also guarantees that _achar finds the action, so the pointer needs no null test.
        adicionar_acao(p.nome, p.zona_morta);
        auto* a = _achar(p.nome);
        a->zona_morta = p.zona_morta;
        a->gatilhos.clear();
        for (const auto& g : p.gatilhos) adicionar_gatilho(p.nome, g);
    }
}

// --- eventos ---

bool MapaEntrada::evento_e_acao(const EventoEntrada& e, std::string_view acao, bool exato) const {
    const auto* a = _achar(acao);
    if (!a) return false;
    // An event made by code names its action directly, so triggers and exato play no part. The
    // action must still exist in the map.
    if (const auto* ea = dynamic_cast<const EventoAcao*>(&e)) return ea->acao == acao;
    return std::any_of(a->gatilhos.begin(), a->gatilhos.end(),
                       [&](const Gatilho& g) { return casa(g, e, exato); });
}

bool MapaEntrada::evento_e_pressao(const EventoEntrada& e, std::string_view acao, bool permitir_eco,
                                   bool exato) const {
    // Repeats of a held key also arrive as pressed; without the eco test, one long hold would
    // count as many presses.
    if (!evento_pressionado(e) || (evento_eco(e) && !permitir_eco)) return false;
    return evento_e_acao(e, acao, exato);
}

bool MapaEntrada::evento_e_soltura(const EventoEntrada& e, std::string_view acao, bool exato) const {
    // False here also covers events with no press state, so the type test below narrows it to
    // keys, buttons and code actions.
    if (evento_pressionado(e)) return false;
    if (!dynamic_cast<const EventoTecla*>(&e) && !dynamic_cast<const EventoBotaoMouse*>(&e) &&
        !dynamic_cast<const EventoAcao*>(&e)) {
        return false;
    }
    return evento_e_acao(e, acao, exato);
}

void MapaEntrada::processar_evento(const EventoEntrada& e) {
    if (const auto* t = dynamic_cast<const EventoTecla*>(&e)) {
        // Repeats change nothing: the first press already registered the key and its source.
        if (t->eco) return;
        const int64_t fonte = fonte_de_tecla(*t);
        if (t->fisica != Tecla::NENHUMA) {
            const int32_t c = codigo(t->fisica);
            const auto it = std::find(_teclas.begin(), _teclas.end(), c);
            // Each physical code is kept at most once, so a single erase on release is enough.
            if (t->pressionado && it == _teclas.end()) _teclas.push_back(c);
            if (!t->pressionado && it != _teclas.end()) _teclas.erase(it);
        }
        for (auto& a : _acoes) {
            if (t->pressionado) {
                if (std::any_of(a.gatilhos.begin(), a.gatilhos.end(),
                                [&](const Gatilho& g) { return casa(g, e, false); })) {
                    _segurar(a, fonte, 1.0f);
                }
            } else {
                // A release goes by source, without matching triggers again. With Ctrl+S, letting
                // go of Ctrl first makes the later S release arrive without the modifier; a new
                // match would fail and leave the action stuck.
                _largar(a, fonte);
            }
        }
        return;
    }
    if (const auto* b = dynamic_cast<const EventoBotaoMouse*>(&e)) {
        _posicao_mouse = b->posicao;
        // Wheel steps still hold and release actions below, but they never enter the mask of held
        // buttons.
        if (!e_botao_de_roda(b->botao)) {
            if (b->pressionado)
                _botoes |= bit_botao(b->botao);
            else
                _botoes &= ~bit_botao(b->botao);
        }
        const int64_t fonte = BASE_BOTAO + static_cast<int64_t>(b->botao);
        for (auto& a : _acoes) {
            if (b->pressionado) {
                if (std::any_of(a.gatilhos.begin(), a.gatilhos.end(),
                                [&](const Gatilho& g) { return casa(g, e, false); })) {
                    // Wheel intensity becomes the strength, capped at 1: 0.25 stays 0.25 and 3.0
                    // becomes 1.0. Zero or a negative factor counts as full strength.
                    _segurar(a, fonte, b->fator > 0.0f ? std::min(b->fator, 1.0f) : 1.0f);
                }
            } else {
                _largar(a, fonte);
            }
        }
        return;
    }
    if (const auto* m = dynamic_cast<const EventoMovimentoMouse*>(&e)) {
        _posicao_mouse = m->posicao;
        return;
    }
    if (const auto* ea = dynamic_cast<const EventoAcao*>(&e)) {
        // Names unknown to the map are ignored; the event does not create the action.
        if (auto* a = _achar(ea->acao)) {
            if (ea->pressionado)
                _segurar(*a, FONTE_CODIGO, ea->forca);
            else
                _largar(*a, FONTE_CODIGO);
        }
    }
}

// --- estado ---

void MapaEntrada::_segurar(EstadoAcao& a, int64_t fonte, float forca) {
    // A source counts once, so pressing again from the same one neither restarts the press nor
    // changes the strength.
    if (std::find(a.fontes.begin(), a.fontes.end(), fonte) != a.fontes.end()) return;
    // Only the first source marks a new press; a second key on an already held action does not.
    // With _passo at 7 this stores 8, and acabou_de_pressionar compares with 7 + 1 until
    // terminar_passo_fisica makes it 8 + 1. The extra 1 keeps 0 free for "never".
    if (a.fontes.empty()) a.passo_pressao = _passo + 1;
    a.fontes.push_back(fonte);
    a.forca = std::max(a.forca, forca);
}

void MapaEntrada::_largar(EstadoAcao& a, int64_t fonte) {
    const auto it = std::find(a.fontes.begin(), a.fontes.end(), fonte);
    // Sources that do not hold this action are ignored, which lets processar_evento offer a
    // release to every action.
    if (it == a.fontes.end()) return;
    a.fontes.erase(it);
    // With two keys on one action, releasing one keeps it held; only the last source to leave
    // marks the release and clears the strength.
    if (a.fontes.empty()) {
        a.passo_soltura = _passo + 1;
        a.forca = 0.0f;
    }
}

void MapaEntrada::_largar_tudo(EstadoAcao& a) {
    // An action that was not held gets no release mark, so acabou_de_soltar does not report a
    // release that never happened.
    if (a.fontes.empty()) return;
    a.fontes.clear();
    a.passo_soltura = _passo + 1;
    a.forca = 0.0f;
}

bool MapaEntrada::esta_pressionada(std::string_view acao) const {
    const auto* a = _achar(acao);
    return a && !a->fontes.empty();
}

bool MapaEntrada::acabou_de_pressionar(std::string_view acao) const {
    const auto* a = _achar(acao);
    // Independent of fontes: a tap pressed and released within one step leaves esta_pressionada
    // false, yet both this and acabou_de_soltar answer true until that step ends.
    return a && a->passo_pressao == _passo + 1;
}

bool MapaEntrada::acabou_de_soltar(std::string_view acao) const {
    const auto* a = _achar(acao);
    return a && a->passo_soltura == _passo + 1;
}

float MapaEntrada::forca(std::string_view acao) const {
    const auto* a = _achar(acao);
    return a ? a->forca : 0.0f;
}

void MapaEntrada::pressionar_acao(std::string_view acao, float forca) {
    // Shares its source with EventoAcao, so a release event for the same action also ends this
    // hold. A key holding the action is a separate source and survives soltar_acao.
    if (auto* a = _achar(acao)) _segurar(*a, FONTE_CODIGO, forca);
}

void MapaEntrada::soltar_acao(std::string_view acao) {
    if (auto* a = _achar(acao)) _largar(*a, FONTE_CODIGO);
}

void MapaEntrada::soltar_tudo() {
    // Held actions get a normal release mark. Key releases that arrive afterwards find no source
    // and change nothing.
    for (auto& a : _acoes) _largar_tudo(a);
    _teclas.clear();
    _botoes = 0;
}

bool MapaEntrada::tecla_pressionada(Tecla t) const {
    // Only physical codes are stored, so ask with the physical key. NENHUMA is never stored and
    // answers false.
    return std::find(_teclas.begin(), _teclas.end(), codigo(t)) != _teclas.end();
}

std::string MapaEntrada::nome_tecla(Tecla t) const {
    if (codigo(t) <= 0) return {};
    if (_nomeador) {
        std::string nome = _nomeador(t);
        // An empty answer from the platform falls through to the built-in table.
        if (!nome.empty()) return nome;
    }
    return std::string(nome_embutido(t));
}

}  // namespace motor
