// Atalhos: montagem dos espaços da barra, leitura e troca das teclas no mapa de entrada.
#include "src/logica/atalhos.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/nucleo/servicos.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <variant>

namespace ididu {

namespace {

// Texto com padrão: ausente ou nulo dá o padrão; texto vazio continua vazio; o resto, sua forma
// de texto (um real inteiro sai sem casas: 12.0 -> "12").
std::string texto_ou(const Valor& dic, std::string_view chave, std::string_view padrao) {
    const Valor* v = motor::membro(dic, chave);
    if (!v || v->is_null()) return std::string(padrao);
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // The finite test keeps infinities and NaN away from the cast, and the 1e15 limit keeps
        // the value inside long long and among the whole numbers a double holds exactly. 12.5
        // fails the floor test and falls through to the JSON form.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
            return std::to_string(static_cast<long long>(d));
        }
    }
    return motor::para_json(*v);
}

// Searches ICONES by full key; a key with no entry gives an empty path, so the slot carries no
// icon.
std::string icone_de(std::string_view chave) {
    for (const auto& [k, caminho] : Atalhos::ICONES) {
        if (k == chave) return std::string(caminho);
    }
    return {};
}

// Gives the bar position of a potion, or -1 for a key outside POCOES. Both slot builders skip the
// negative before indexing, since a cast to size_t would turn -1 into a huge number.
int indice_pocao(std::string_view chave) {
    for (const auto& [k, indice] : Atalhos::POCOES) {
        if (k == chave) return indice;
    }
    return -1;
}

// Código de um gatilho de tecla: o físico, senão o lógico; 0 para gatilhos de outros aparelhos.
int codigo_do_gatilho(const motor::Gatilho& g) {
    const auto* t = std::get_if<motor::GatilhoTecla>(&g);
    if (!t) return 0;
    const int fisica = motor::codigo(t->fisica);
    return fisica != 0 ? fisica : motor::codigo(t->logica);
}

// Accepts 1 up to and including MAIOR_CODIGO_TECLA. The 0 that stands for "no key" fails here, so
// _ligar never creates a trigger from it.
bool valido(int codigo) {
    return codigo > 0 && codigo <= motor::MAIOR_CODIGO_TECLA;
}

// Keeps the order of first appearance. Callers pass canonical codes, so a keypad key and its twin
// on the main row leave a single entry.
void acrescentar_unico(std::vector<int>& lista, int codigo) {
    if (std::find(lista.begin(), lista.end(), codigo) == lista.end()) lista.push_back(codigo);
}

// The first snprintf only measures. For a 20-character result the buffer gets 21 bytes, the last
// for the terminator, and resize then drops it. A negative return gives an empty string. The
// format may hold at most two %s, filled with a and then b.
std::string formatar(const char* formato, const std::string& a, const std::string& b) {
    const int n = std::snprintf(nullptr, 0, formato, a.c_str(), b.c_str());
    std::string saida(static_cast<size_t>(std::max(n, 0)) + 1, '\0');
    std::snprintf(saida.data(), saida.size(), formato, a.c_str(), b.c_str());
    saida.resize(static_cast<size_t>(std::max(n, 0)));
    return saida;
}

// Tira da ação os gatilhos de tecla cujo código (físico ou lógico, canônico) é `codigo`; os de
// outras teclas e de outros aparelhos ficam como estão.
void soltar_tecla(motor::MapaEntrada& mapa, const std::string& acao, int codigo) {
    // Matches are gathered first and erased afterwards, so nothing leaves the action while its
    // triggers are being walked.
    std::vector<motor::Gatilho> sair;
    for (const auto& g : mapa.gatilhos(acao)) {
        const auto* t = std::get_if<motor::GatilhoTecla>(&g);
        if (t && (Atalhos::canonica(motor::codigo(t->fisica)) == codigo ||
                  Atalhos::canonica(motor::codigo(t->logica)) == codigo)) {
            sair.push_back(g);
        }
    }
    for (const auto& g : sair) mapa.apagar_gatilho(acao, g);
}

// Needs config.teclas to be non-null, which definir checks beforehand. Anything other than an
// object is replaced by an empty one, losing the old content, so that the caller can write by key.
Valor& dicionario_teclas(const TeclasSalvas& config) {
    if (!config.teclas->is_object()) *config.teclas = Valor::object();
    return *config.teclas;
}

}  // namespace

// --- espaços da barra ---

SlotAtalho Atalhos::_vazio(int indice) {
    SlotAtalho s;
    s.indice = indice;
    // An index outside BARRA keeps its number but gets no action, instead of reading past the
    // array.
    if (indice >= 0 && indice < static_cast<int>(BARRA.size())) s.acao = BARRA[static_cast<size_t>(indice)];
    return s;
}

// Starts from _vazio so the slot keeps the action bound to its position. The reason is dropped
// when the slot is available, so text there means it is blocked. Cost, quantity, detail and
// summary are left for the caller to set afterwards.
SlotAtalho Atalhos::_slot(int indice, std::string_view tipo, Valor id, std::string nome, bool disponivel,
                          std::string motivo) {
    SlotAtalho s = _vazio(indice);
    s.tipo = tipo;
    s.id = std::move(id);
    s.nome = std::move(nome);
    s.disponivel = disponivel;
    s.motivo = disponivel ? std::string() : std::move(motivo);
    // Reads s.id because the parameter was moved from above. Potions are looked up one by one, as
    // "pocao:" plus the id, so a potion id must be text; other types share one icon per type.
    s.icone = icone_de(tipo == "pocao" ? "pocao:" + s.id.get<std::string>() : std::string(tipo));
    return s;
}

// Builds the bar outside combat: attack, skills, fight to the end and flee are always blocked, and
// only potions can be usable, as the inventory says. Positions with nothing to show stay as _vazio
// left them. The fixed indices 0, 8 and 9 need BARRA to have at least ten entries, and must not
// appear in HABILIDADES or POCOES, or one slot would overwrite another.
std::vector<SlotAtalho> Atalhos::slots_fora(const Valor& ficha, const Valor& inventario) {
    std::vector<SlotAtalho> slots;
    for (int i = 0; i < static_cast<int>(BARRA.size()); ++i) slots.push_back(_vazio(i));

    slots[0] = _slot(0, "atacar", nullptr, "Atacar", false, std::string(SO_EM_COMBATE));

    const Valor habilidades = motor::ler_lista(ficha, "habilidades");
    // The nth skill goes to position HABILIDADES[n], so the order of the list decides which key
    // fires it. Skills beyond the reserved positions are left off the bar.
    for (size_t n = 0; n < habilidades.size() && n < HABILIDADES.size(); ++n) {
        const Valor& h = habilidades[n];
        std::string motivo = texto_ou(h, "motivo", SO_EM_COMBATE);
        const std::string nota = motor::ler_texto(h, "motivo_energia");
        // Adds the energy note only if the reason does not already contain it. "A." with note "B."
        // becomes "A. B.", "A. B." stays as it is, and an empty reason becomes just "B.".
        if (!nota.empty() && motivo.find(nota) == std::string::npos) {
            motivo = motivo.empty() ? nota : motivo + " " + nota;
        }
        const int indice = HABILIDADES[n];
        SlotAtalho s = _slot(indice, "habilidade", motor::ler_inteiro(h, "id", 0), texto_ou(h, "nome", ""),
                             false, std::move(motivo));
        s.custo = motor::ler_inteiro(h, "custo", 0);
        s.detalhe = std::to_string(s.custo) + "⚡";
        s.resumo = texto_ou(h, "resumo", "");
        slots[static_cast<size_t>(indice)] = std::move(s);
    }

    const Valor pocoes = motor::ler_lista(inventario, "pocoes");
    for (const Valor& p : pocoes) {
        const std::string chave = texto_ou(p, "pocao", "");
        const int indice = indice_pocao(chave);
        if (indice < 0) continue;
        const Valor usar = motor::ler_dic(p, "usar");
        SlotAtalho s = _slot(indice, "pocao", chave, texto_ou(p, "nome", ""),
                             motor::ler_bool(usar, "disponivel"), texto_ou(usar, "motivo", INDISPONIVEL));
        s.quantidade = motor::ler_inteiro(p, "na_bolsa", 0);
        s.detalhe = "×" + std::to_string(s.quantidade);
        s.resumo = texto_ou(p, "efeito", "");
        // A potion listed twice lands on the same index, so the later entry replaces the earlier
        // one.
        slots[static_cast<size_t>(indice)] = std::move(s);
    }

    slots[8] = _slot(8, "lutar_ate_o_fim", nullptr, "Lutar até o fim", false, std::string(SO_EM_COMBATE));
    slots[9] = _slot(9, "fugir", nullptr, "Fugir", false, std::string(SO_EM_COMBATE));
    return slots;
}

// Same layout as slots_fora, but here `acoes` decides whether each action is available, and why
// not. The two builders must place things at the same indices, or a key would change meaning when
// combat starts.
std::vector<SlotAtalho> Atalhos::slots_combate(const Valor& acoes) {
    std::vector<SlotAtalho> slots;
    for (int i = 0; i < static_cast<int>(BARRA.size()); ++i) slots.push_back(_vazio(i));

    const Valor atacar = motor::ler_dic(acoes, "atacar");
    // A missing label or reason takes the default, while an empty string is kept as received.
    slots[0] = _slot(0, "atacar", nullptr, texto_ou(atacar, "rotulo", "Atacar"),
                     motor::ler_bool(atacar, "disponivel"), texto_ou(atacar, "motivo", INDISPONIVEL));

    const Valor habilidades = motor::ler_lista(acoes, "habilidades");
    for (size_t n = 0; n < habilidades.size() && n < HABILIDADES.size(); ++n) {
        const Valor& h = habilidades[n];
        const int indice = HABILIDADES[n];
        SlotAtalho s = _slot(indice, "habilidade", motor::ler_inteiro(h, "id", 0), texto_ou(h, "nome", ""),
                             motor::ler_bool(h, "disponivel"), texto_ou(h, "motivo", INDISPONIVEL));
        s.custo = motor::ler_inteiro(h, "custo", 0);
        s.detalhe = std::to_string(s.custo) + "⚡";
        s.resumo = texto_ou(h, "resumo", "");
        slots[static_cast<size_t>(indice)] = std::move(s);
    }

    const Valor pocoes = motor::ler_lista(acoes, "pocoes");
    for (const Valor& p : pocoes) {
        const std::string chave = texto_ou(p, "pocao", "");
        const int indice = indice_pocao(chave);
        if (indice < 0) continue;
        SlotAtalho s = _slot(indice, "pocao", chave, texto_ou(p, "nome", ""),
                             motor::ler_bool(p, "disponivel"), texto_ou(p, "motivo", INDISPONIVEL));
        s.quantidade = motor::ler_inteiro(p, "na_bolsa", 0);
        s.detalhe = "×" + std::to_string(s.quantidade);
        s.resumo = texto_ou(p, "resumo", "");
        slots[static_cast<size_t>(indice)] = std::move(s);
    }

    const Valor ate_o_fim = motor::ler_dic(acoes, "lutar_ate_o_fim");
    slots[8] = _slot(8, "lutar_ate_o_fim", nullptr, texto_ou(ate_o_fim, "rotulo", "Lutar até o fim"),
                     motor::ler_bool(ate_o_fim, "disponivel"), texto_ou(ate_o_fim, "motivo", INDISPONIVEL));
    slots[8].resumo = texto_ou(ate_o_fim, "detalhe", "");

    const Valor fugir = motor::ler_dic(acoes, "fugir");
    slots[9] = _slot(9, "fugir", nullptr, texto_ou(fugir, "rotulo", "Fugir"),
                     motor::ler_bool(fugir, "disponivel"), texto_ou(fugir, "motivo", INDISPONIVEL));
    return slots;
}

// Maps each menu entry to the name of the key bound now. The names are read at call time, so the
// result must be built again after a remap.
Valor Atalhos::teclas_do_menu() {
    Valor menu = Valor::object();
    menu["atacar"] = nome_da_acao(BARRA[0]);
    for (size_t n = 0; n < HABILIDADES.size(); ++n) {
        // The number in the key is the skill's order, not its bar position: "hab:0" shows the key
        // of BARRA[HABILIDADES[0]].
        menu["hab:" + std::to_string(n)] = nome_da_acao(BARRA[static_cast<size_t>(HABILIDADES[n])]);
    }
    for (const auto& [chave, indice] : POCOES) {
        menu["pocao:" + std::string(chave)] = nome_da_acao(BARRA[static_cast<size_t>(indice)]);
    }
    menu["lutar_ate_o_fim"] = nome_da_acao(BARRA[8]);
    menu["fugir"] = nome_da_acao(BARRA[9]);
    return menu;
}

// --- teclas ---

int Atalhos::canonica(int codigo) {
    // Reduces a keypad code to its twin on the main row and returns any other code unchanged.
    // Comparisons and saved values use this form, so both twins count as one key.
    for (const auto& [teclado_numerico, fileira] : GEMEAS) {
        if (codigo == teclado_numerico) return fileira;
    }
    return codigo;
}

// The reverse of canonica: expects a main-row code and gives the keypad one, or 0 when there is no
// twin. A keypad code passed directly also gives 0, which is why com_gemeas canonicalises first.
int Atalhos::gemea(int codigo) {
    for (const auto& [teclado_numerico, fileira] : GEMEAS) {
        if (codigo == fileira) return teclado_numerico;
    }
    return 0;
}

std::vector<int> Atalhos::com_gemeas(int codigo) {
    const int c = canonica(codigo);
    std::vector<int> lista{c};
    if (const int g = gemea(c); g != 0) lista.push_back(g);
    return lista;
}

// Looks the service up on each call and may give null; the callers here test for that before using
// it.
motor::MapaEntrada* Atalhos::_mapa() {
    return motor::Servicos::obter<motor::MapaEntrada>(motor::MapaEntrada::NOME_SERVICO);
}

// Gives the canonical code of the action's first key trigger, skipping other devices. Without a
// map, action or key it gives 0, which nome_tecla shows as a dash.
int Atalhos::tecla_de(std::string_view acao) {
    const auto* mapa = _mapa();
    if (!mapa || !mapa->tem_acao(acao)) return 0;
    for (const auto& g : mapa->gatilhos(acao)) {
        if (!std::holds_alternative<motor::GatilhoTecla>(g)) continue;
        return std::max(canonica(codigo_do_gatilho(g)), 0);
    }
    return 0;
}

std::string Atalhos::nome_tecla(int codigo) {
    if (codigo <= 0) return "—";
    const auto tecla = static_cast<motor::Tecla>(codigo);
    // Enter da fileira principal também vira "Enter": o nome do sistema ("Return") não é o que os
    // textos do jogo dizem.
    if (tecla == motor::Tecla::ESC) return "Esc";
    if (tecla == motor::Tecla::KP_ENTER || tecla == motor::Tecla::ENTER) return "Enter";
    const auto* mapa = _mapa();
    std::string nome = mapa ? mapa->nome_tecla(tecla) : std::string(motor::nome_embutido(tecla));
    return nome.empty() ? "?" : nome;
}

std::string Atalhos::nome_da_acao(std::string_view acao) {
    return nome_tecla(tecla_de(acao));
}

// Lists the default keys in canonical form without repeats. Twins need not be listed, because
// _ligar adds them back when binding.
std::vector<int> Atalhos::padrao(std::string_view acao) {
    std::vector<int> codigos;
    const auto* mapa = _mapa();
    const motor::AcaoPadrao* p = mapa ? mapa->padrao(acao) : nullptr;
    if (!p) return codigos;
    for (const auto& g : p->gatilhos) {
        const int c = canonica(codigo_do_gatilho(g));
        if (c > 0) acrescentar_unico(codigos, c);
    }
    return codigos;
}

bool Atalhos::remapeavel(std::string_view acao) {
    return std::any_of(REMAPEAVEIS.begin(), REMAPEAVEIS.end(),
                       [&](const AcaoRotulada& a) { return a.acao == acao; });
}

bool Atalhos::fixa(std::string_view acao) {
    return std::any_of(FIXAS.begin(), FIXAS.end(), [&](const AcaoRotulada& a) { return a.acao == acao; });
}

std::string Atalhos::rotulo(std::string_view acao) {
    for (const auto& a : REMAPEAVEIS) {
        if (a.acao == acao) return std::string(a.rotulo);
    }
    for (const auto& a : FIXAS) {
        if (a.acao == acao) return std::string(a.rotulo);
    }
    return std::string(acao);
}

// Finds which action other than `exceto` holds the key, by physical or logical code and counting
// twins as equal. FIXAS comes first, so when a fixed and a remappable action share a key the fixed
// one is reported, and callers can refuse the key by testing only this answer. Empty means no
// listed action holds it, the code is not positive or there is no map.
std::string Atalhos::dono_da_tecla(int codigo, std::string_view exceto) {
    const auto* mapa = _mapa();
    const int alvo = canonica(codigo);
    if (!mapa || alvo <= 0) return {};
    const auto segura = [&](std::string_view acao) {
        if (acao == exceto || !mapa->tem_acao(acao)) return false;
        for (const auto& g : mapa->gatilhos(acao)) {
            const auto* t = std::get_if<motor::GatilhoTecla>(&g);
            if (!t) continue;
            if (canonica(motor::codigo(t->fisica)) == alvo || canonica(motor::codigo(t->logica)) == alvo)
                return true;
        }
        return false;
    };
    for (const auto& a : FIXAS) {
        if (segura(a.acao)) return std::string(a.acao);
    }
    for (const auto& a : REMAPEAVEIS) {
        if (segura(a.acao)) return std::string(a.acao);
    }
    return {};
}

// --- remapeamento ---

void Atalhos::_ligar(motor::MapaEntrada& mapa, std::string_view acao, const std::vector<int>& codigos) {
    // Replaces the action's triggers instead of adding to them, creating the action if needed.
    // Each code brings its twin, and an empty list leaves the action with no key, as happens in a
    // swap with an action that had none.
    const std::string nome(acao);
    if (!mapa.tem_acao(nome)) mapa.adicionar_acao(nome, ZONA_MORTA_NOVA);
    mapa.apagar_gatilhos(nome);
    // O mapa já ignora gatilhos repetidos: cada tecla entra uma vez só.
    for (const int c : codigos) {
        for (const int k : com_gemeas(c)) {
            if (valido(k)) mapa.adicionar_gatilho(nome, motor::GatilhoTecla{static_cast<motor::Tecla>(k)});
        }
    }
}

// Every refusal comes before the first change, so a failed call leaves the map and the saved keys
// untouched. If a remappable action holds the key, the two swap: with A on 10 and B on 11, giving
// 11 to A puts B on 10, saves both and returns B as the third field.
ResultadoDefinir Atalhos::definir(std::string_view acao, int codigo, const TeclasSalvas& config) {
    codigo = canonica(codigo);
    if (!remapeavel(acao)) return {false, "Esta ação não pode ser remapeada.", ""};
    if (!valido(codigo) || codigo == motor::codigo(motor::Tecla::ESC)) {
        return {false, "Escolha outra tecla (Esc fecha as janelas).", ""};
    }
    for (const auto& [reservada, uso] : RESERVADAS) {
        if (codigo == reservada) {
            return {false, formatar("A tecla %s já é usada por: %s.", nome_tecla(codigo), std::string(uso)),
                    ""};
        }
    }
    auto* mapa = _mapa();
    // Sem mapa de entrada não há onde ligar a tecla.
    if (!mapa) return {false, std::string(INDISPONIVEL), ""};

    // Must be read before _ligar rewrites the action, since this old key is what the other action
    // receives in the swap.
    const int atual = tecla_de(acao);
    if (codigo == atual) return {true, "Nada mudou.", ""};
    const std::string dono = dono_da_tecla(codigo, acao);
    if (!dono.empty() && fixa(dono)) {
        return {false,
                formatar("A tecla %s já é usada por: %s. Escolha outra.", nome_tecla(codigo), rotulo(dono)),
                ""};
    }

    const bool salvar = config.teclas != nullptr;
    _ligar(*mapa, acao, {codigo});
    if (salvar) dicionario_teclas(config)[std::string(acao)] = codigo;
    std::string mensagem = formatar("%s agora usa a tecla %s.", rotulo(acao), nome_tecla(codigo));

    if (!dono.empty()) {
        _ligar(*mapa, dono, atual > 0 ? std::vector<int>{atual} : std::vector<int>{});
        if (salvar) dicionario_teclas(config)[dono] = std::max(atual, 0);
        mensagem +=
            formatar(" %s passou para a tecla %s (as duas trocaram).", rotulo(dono), nome_tecla(atual));
    }
    // Saves once, after both sides of a swap are in the dictionary, so no half-made swap is
    // written.
    if (salvar && config.salvar) config.salvar();
    return {true, mensagem, dono};
}

void Atalhos::restaurar_padroes(const TeclasSalvas& config) {
    if (auto* mapa = _mapa()) {
        // All remappable actions are reset in one pass, so keys swapped between them return to
        // their owners without any conflict check.
        for (const auto& a : REMAPEAVEIS) _ligar(*mapa, a.acao, padrao(a.acao));
    }
    // The saved keys are emptied even when there is no map, so the next load finds no override to
    // apply.
    if (config.teclas) {
        *config.teclas = Valor::object();
        if (config.salvar) config.salvar();
    }
}

void Atalhos::garantir_gemeas() {
    auto* mapa = _mapa();
    if (!mapa) return;
    for (const auto& acao : BARRA) {
        if (!mapa->tem_acao(acao)) continue;
        // Codes are collected before _ligar runs because it erases the triggers they come from. An
        // action with no usable key gives an empty list and is skipped, keeping what it had.
        std::vector<int> codigos;
        for (const auto& g : mapa->gatilhos(acao)) {
            const int c = canonica(codigo_do_gatilho(g));
            if (c > 0) acrescentar_unico(codigos, c);
        }
        if (!codigos.empty()) _ligar(*mapa, acao, codigos);
    }
}

void Atalhos::aplicar_salvas(const TeclasSalvas& config) {
    // Runs before the early return, so the bar answers to both twins even when nothing is saved.
    garantir_gemeas();
    auto* mapa = _mapa();
    if (!config.teclas || !config.teclas->is_object() || !mapa) return;
    // O arquivo pode ter sido editado à mão ou gravado por uma troca com ação sem tecla (que salva 0,
    // e o 0 não volta na carga): as regras de definir valem aqui também, para que duas ações nunca
    // terminem na mesma tecla.
    std::vector<int> aplicadas;
    for (auto it = config.teclas->begin(); it != config.teclas->end(); ++it) {
        const std::string& acao = it.key();
        const int64_t lido = motor::ler_inteiro(it.value(), 0);
        // The range is tested on the 64-bit value before the cast to int, so a huge number in the
        // file cannot wrap into a valid code.
        if (!remapeavel(acao) || lido <= 0 || lido > motor::MAIOR_CODIGO_TECLA) continue;
        const int codigo = canonica(static_cast<int>(lido));
        if (codigo == motor::codigo(motor::Tecla::ESC)) continue;
        if (std::any_of(RESERVADAS.begin(), RESERVADAS.end(),
                        [&](const auto& r) { return r.first == codigo; })) {
            continue;
        }
        // A mesma tecla (ou seu gêmeo) salva para duas ações: vale a primeira.
        if (std::find(aplicadas.begin(), aplicadas.end(), codigo) != aplicadas.end()) continue;
        std::string dono = dono_da_tecla(codigo, acao);
        // Since dono_da_tecla reports fixed actions first, passing this test means no fixed action
        // holds the key, and the loop below only takes it from remappable ones.
        if (!dono.empty() && fixa(dono)) continue;
        _ligar(*mapa, acao, {codigo});
        aplicadas.push_back(codigo);
        // Quem ainda segura a tecla (pelo padrão) a perde; as outras teclas dele ficam.
        while (!dono.empty()) {
            // Takes away just this key: if the owner has 20 and 30 and 20 was given to `acao`, it
            // keeps 30. The search repeats because several actions may hold the key, and it stops
            // if the same owner comes back, which would otherwise loop forever.
            soltar_tecla(*mapa, dono, codigo);
            const std::string proximo = dono_da_tecla(codigo, acao);
            if (proximo == dono) break;
            dono = proximo;
        }
    }
}

// Answers false without a map or for an action the map does not know, so callers can ask before
// the entry map is ready.
bool Atalhos::evento_eh(const motor::EventoEntrada& evento, std::string_view acao) {
    const auto* mapa = _mapa();
    return mapa && mapa->tem_acao(acao) && mapa->evento_e_pressao(evento, acao, false, true);
}

}  // namespace ididu
