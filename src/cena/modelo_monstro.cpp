/*
 * Turns a server description (shape, family, name) into a body under this node, then drives that
 * body by role names such as "parado" or "ataque". configurar picks a catalogue line, tries up to
 * three times to build it, and leaves the result in corpo, animador and _dados, which tocar,
 * _processar and the framing getters read. tocar uses the humanoid figure if there is one, else a
 * clip found by _resolver, else a hand-made motion from _movimento. The flag _morto blocks later
 * roles and the floating, and the counter _geracao cancels stale returns to idle.
 */
#include "src/cena/modelo_monstro.hpp"

#include "motor/animacao/carregador_gltf.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/render/instancia_malha.hpp"
#include "src/cena/componentes/pecas_monstro.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/cena/modelo_raca_interno.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace ididu {

using namespace interno_raca;

namespace {

// Returns a pointer into the table itself, not a copy. _dados can hold it because the tables
// passed in are static members. With a repeated key the first line wins.
const LinhaMonstro* procurar(const auto& tabela, std::string_view chave) {
    for (const LinhaMonstro& l : tabela) {
        if (l.chave == chave) return &l;
    }
    return nullptr;
}

// Checks FORMAS alone, so the key of a variant such as "gato_morto_vivo" counts as a shape just if
// that table lists it too.
bool forma_conhecida(std::string_view f) {
    return procurar(ModeloMonstro::FORMAS, f) != nullptr;
}

// An unknown style falls back to the first entry of ESTILOS, so the order of that table matters.
const EstiloMonstro& estilo_de(std::string_view e) {
    for (const EstiloMonstro& s : ModeloMonstro::ESTILOS) {
        if (s.chave == e) return s;
    }
    return ModeloMonstro::ESTILOS[0];
}

motor::Cor cor3(const std::array<float, 3>& c) {
    return motor::Cor(c[0], c[1], c[2]);
}

std::string minusculas(std::string_view s) {
    std::string r(s);
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold for bytes above 0x7F.
    for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace

// Points _dados at the generic line from the start, so dados() and the framing getters work before
// configurar has run. No body is built yet.
ModeloMonstro::ModeloMonstro(std::string nome)
    : motor::No3D(std::move(nome)), _dados(&linha_da_forma(GENERICA)) {}

// Defined here, where ModeloPersonagem is a complete type; the header just forward-declares it.
ModeloMonstro::~ModeloMonstro() = default;

// Folds a name to lowercase letters without accents so that the pieces in modelo_para can be
// written plainly. The index into DOBRA is the second UTF-8 byte minus 0xA0. For "Leão", ã is 0xC3
// 0xA3, giving index 3, an 'a', so the result is "leao". A '?' marks a letter that is kept as it
// is, in lowercase.
std::string ModeloMonstro::_sem_acento(std::string_view t) {
    // Maiúsculas e minúsculas acentuadas do Latin-1 em UTF-8 (0xC3 + byte): a letra sem acento.
    static constexpr std::string_view DOBRA =
        "aaaaa?"
        "?ceeeeiiii"
        "?"
        "?ooooo"
        "?"
        "?uuuu";
    std::string r;
    r.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == 0xC3 && i + 1 < t.size()) {
            unsigned char b = static_cast<unsigned char>(t[i + 1]);
            // Maiúsculas (0x80–0x9E, menos o sinal de vezes) viram as minúsculas (0xA0–0xBE).
            if (b >= 0x80 && b <= 0x9E && b != 0x97) b = static_cast<unsigned char>(b + 0x20);
            // For a byte below 0xA0 this subtraction wraps to a huge value, which is why the next
            // condition tests b >= 0xA0 before k is used as an index.
            const size_t k = size_t(b) - 0xA0;
            if (b >= 0xA0 && k < DOBRA.size() && DOBRA[k] != '?') {
                r += DOBRA[k];
            } else {
                r += char(0xC3);
                r += char(b);
            }
            // Skips the second byte of the pair, which has been consumed with the first. A lone
            // 0xC3 at the end of the text doesn't enter this branch and is copied by the line
            // below.
            ++i;
            continue;
        }
        r += char(std::tolower(c));
    }
    return r;
}

// Plain substring search: a piece matches inside a word too, so "feiticeir" covers both
// "feiticeiro" and "feiticeira". Both sides must already be folded, as nothing is normalised here.
bool ModeloMonstro::_tem(std::string_view texto, std::initializer_list<std::string_view> pedacos) {
    for (std::string_view p : pedacos) {
        if (texto.find(p) != std::string_view::npos) return true;
    }
    return false;
}

// Decides in three stages: the family first, then the shape if it isn't "humanoide", then pieces
// of the name for humanoids. Families are compared exactly, while the name is folded first. For
// example, family "feline" with the name "Tigre" gives "felino", and with a name that has none of
// the listed pieces gives "gato", whatever the shape.
std::string ModeloMonstro::modelo_para(std::string_view forma_servidor, std::string_view familia,
                                       std::string_view nome_servidor) {
    const std::string f =
        forma_conhecida(forma_servidor) ? std::string(forma_servidor) : std::string(GENERICA);
    const std::string n = _sem_acento(nome_servidor);
    auto tem = [&](std::initializer_list<std::string_view> p) { return _tem(n, p); };
    const std::string_view fa = familia;
    if (fa == "master") return "mestre";
    if (fa == "vampire") return "vampiro";
    if (fa == "undead-cat") return "gato_morto_vivo";
    if (fa == "feline") return tem({"tigre", "leao", "planicies"}) ? "felino" : "gato";
    if (fa == "beast") return tem({"chihuahua"}) ? "cao_pequeno" : f;
    if (fa == "boar") return tem({"javali"}) ? "javali" : "porco";
    if (fa == "wild-horses") return "cavalos";
    if (fa == "unicorn") return tem({"filhote", "potro"}) ? "unicornio_filhote" : "unicornio";
    if (fa == "buffalo") return "bufalo";
    if (fa == "mammoth") return "mamute";
    if (fa == "asp") return "cobra";
    if (fa == "bees") return "enxame";
    if (fa == "ladybugs") return "joaninhas";
    if (fa == "butterfly") return "borboleta";
    if (fa == "bird") {
        if (tem({"galinha"})) return "galinha";
        if (tem({"gansa", "ganso"})) return "gansa_dourada";
        if (tem({"melros", "corvos", "bando"})) return "bando_de_passaros";
        if (tem({"passaro azul", "chapim"})) return "passaro_pequeno";
        return f;
    }
    if (fa == "mushroom") return "cogumelo";
    if (fa == "flying-dragonkin") return "draconato";
    if (fa == "dragon") {
        if (tem({"pequeno", "pigmeu", "filhote"})) return "dragao_pequeno";
        if (tem({"gelo"})) return "dragao_de_gelo";
        return f;
    }
    if (fa == "whale") return "baleia";
    if (fa == "fish-cracker") return "peixe";
    if (fa == "lizard-scout") return "homem_lagarto";
    if (fa == "pumpkin-wanderer") return "cabeca_de_abobora";
    if (fa == "tree-advocate") return "humanoide";
    if (fa == "fairy" || fa == "coffee-sprite") return tem({"dama", "ninfa"}) ? "dama_da_agua" : "fada";
    if (fa == "hunt-goddess" || fa == "centaur") return "arqueiro";

    // From here on the name matters just for humanoids; any other shape is its own model key. The
    // tests below run in order and the first match wins, so a name with both "mago" and "arco"
    // becomes "mago".
    if (f != "humanoide") return f;
    if (fa == "mage" || fa == "gravity-mage" ||
        tem({"mago", "feiticeir", "necromant", "druida", "bruxa", "xama", "elementalist", "arquimago",
             "ilusionista"}))
        return "mago";
    if (tem({"arqueir", "atirador", "arco", "flecha"})) return "arqueiro";
    if (fa == "rogue" || fa == "dual-knife-rogue" || fa == "spy-villain" ||
        tem({"ladra", "ladrao", "degolador", "bandido", "espiao", "kender", "delinquente"}))
        return "ladino";
    // The piece "rei " has a trailing space so that longer words beginning with "rei" don't match.
    // The second test covers a name that is just "rei", which has no space after it.
    if (tem({"principe", "princesa", "monarca", "rei ", "dama da sociedade"}) ||
        (n.rfind("rei", 0) == 0 && n.size() <= 4))
        return "nobre";
    if (tem({"gnomo", "duende", "brownie", "crianca", "halfling", "bicho-papao pequeno"}))
        return "pequeno_humanoide";
    if (tem({"guarda", "soldado", "comandante", "mercenario", "cavaleiro", "samurai", "barbaro", "amazona",
             "guerreir", "peao", "vigilante", "centuriao"}))
        return "guerreiro";
    return "humanoide";
}

// Variants are searched before shapes, so a key present in both tables yields the variant. The
// last line dereferences without a test: FORMAS must contain "generica".
const LinhaMonstro& ModeloMonstro::linha_da_forma(std::string_view chave) {
    if (const LinhaMonstro* l = procurar(VARIANTES, chave)) return *l;
    if (const LinhaMonstro* l = procurar(FORMAS, chave)) return *l;
    return *procurar(FORMAS, GENERICA);
}

// Removes every child of this node, whoever added it. The children are copied to a vector first
// because removing one changes the list being walked.
void ModeloMonstro::_soltar_corpo() {
    // O corpo velho sai no fim do quadro (até lá os dois existem sob o nó); fora da árvore, agora.
    std::vector<motor::No*> filhos_atuais;
    for (motor::No* f : filhos()) filhos_atuais.push_back(f);
    for (motor::No* f : filhos_atuais) {
        if (dentro_da_arvore()) {
            // O nome fica livre para o corpo novo ("Corpo", "Humano") já neste quadro.
            f->definir_nome(f->nome() + "_saindo");
            f->liberar_depois();
        } else {
            remover_filho(f);
        }
    }
}

// Can be called again on the same node to replace the creature. The state of the old body is
// cleared before building, since the build functions append to _animadores and _nomes rather than
// resetting them.
void ModeloMonstro::configurar(std::string_view nova_forma, int64_t semente, std::string_view familia,
                               std::string_view nome) {
    _soltar_corpo();
    _morto = false;
    _nomes.clear();
    _animadores.clear();
    _humano.limpar();
    _corpo_vivo.limpar();
    corpo = nullptr;
    animador = nullptr;
    // Invalidates any return to idle still scheduled for the previous body.
    ++_geracao;

    forma = forma_conhecida(nova_forma) ? std::string(nova_forma) : std::string(GENERICA);
    // modelo has to be set before building, because _montar_humano looks up the height through it.
    // The fallbacks below update it first for the same reason.
    modelo = modelo_para(forma, familia, nome);
    const LinhaMonstro* linha = &linha_da_forma(modelo);
    bool feito = false;
    if (linha->humano) {
        _montar_humano(semente, linha->estilo.empty() ? "bandido" : linha->estilo, nome);
        feito = true;
    } else {
        feito = _montar_arquivo(*linha);
    }
    // Second attempt: drop the variant and use the line of the shape itself. A failed
    // _montar_arquivo returns before creating any node, so nothing is left behind to remove.
    if (!feito) {
        modelo = forma;
        linha = &linha_da_forma(forma);
        if (linha->humano) {
            _montar_humano(semente, "bandido", nome);
            feito = true;
        } else {
            feito = _montar_arquivo(*linha);
        }
    }
    // Last attempt, with its result ignored. If this file can't be loaded either, corpo stays null
    // and tocar ends up returning 0.0.
    if (!feito) {
        forma = std::string(GENERICA);
        modelo = std::string(GENERICA);
        linha = &linha_da_forma(GENERICA);
        _montar_arquivo(*linha);
    }
    // Set after the build so that it describes the line really used, fallback included. tocar
    // reads the style from it, so this must come before the call at the end.
    _dados = linha;
    _flutua = linha->flutua;
    _base_y = _flutua;
    if (corpo) corpo->definir_posicao(motor::Vetor3(corpo->posicao().x, _flutua, corpo->posicao().z));
    tocar("parado");
}

// Builds linha.grupo copies (at least one) under a pivot named "Corpo". Floating, lunges and the
// fall move the pivot, so a whole group moves together while each copy keeps its own place.
bool ModeloMonstro::_montar_arquivo(const LinhaMonstro& linha) {
    const std::string caminho = std::string(PASTA) + std::string(linha.arquivo);
    std::error_code ec;
    if (!std::filesystem::exists(caminho, ec)) {
        motor::avisar("Modelo de monstro ausente: " + caminho);
        return false;
    }
    std::shared_ptr<motor::ModeloGltf> arq = modelo_cena(caminho);
    if (!arq) return false;

    auto* pivo = criar_filho<motor::No3D>("Corpo");
    const int n = std::max(linha.grupo, 1);
    motor::No3D* primeira = nullptr;
    for (int i = 0; i < n; ++i) {
        motor::No3D* copia = pivo->adicionar_filho(arq->instanciar());
        if (!primeira) primeira = copia;
        _aplicar_materiais(*copia, linha);
        motor::Transformacao t = copia->transformacao();
        const motor::Matriz3 giro =
            motor::Transformacao::de_posicao(motor::Vetor3(0), motor::Vetor3(0, linha.virar, 0)).base;
        // Applies the turn on top of the rotation the model already has, then a uniform scale. The
        // origin is left alone here, so a single copy keeps the position given by its file.
        t.base = giro * t.base * linha.escala;
        if (n > 1) {
            const auto& g = LUGARES_GRUPO[size_t(i % 5)];
            // Spreads the group with its size, but never closer than the table says. Height 0.5
            // gives 0.7, raised to 1; height 1.0 gives 1.4, so the x of the second place goes from
            // -0.55 to -0.77. Copies on the ground get y 0. A sixth copy would reuse the first
            // place.
            const float fator = std::max(1.0f, 1.4f * linha.altura);
            t.origem = motor::Vetor3(g[0], linha.flutua > 0 ? g[1] : 0.0f, g[2]) * fator;
        }
        copia->definir_transformacao(t);
        std::vector<motor::TocadorAnimacao*> tocadores;
        coletar(copia, tocadores);
        // Stores an entry even for a copy without a player, so that index i in _animadores stays
        // the index of the copy, which tocar uses for the offset.
        _animadores.emplace_back(tocadores.empty() ? nullptr : tocadores.front());
    }
    animador = _animadores.empty() ? nullptr : _animadores.front().obter();
    // Comes after the materials, so the adornment isn't recoloured by the line. In a group just
    // the first copy gets it.
    if (!linha.adorno.empty() && primeira) Pecas::adornar(*this, *primeira, linha.adorno);
    corpo = pivo;
    _corpo_vivo = pivo;
    _resolver(&linha);
    return true;
}

// The order of the steps sets which colour wins: texture with white, then the line's single
// colour, then the colour for a named material, then the tint multiplied over the result, then
// alpha. An albedo channel of 0.5 under a tint of 0.8 ends at 0.4.
void ModeloMonstro::_aplicar_materiais(motor::No& copia, const LinhaMonstro& linha) {
    std::shared_ptr<motor::Textura> tex;
    if (!linha.textura.empty()) tex = textura(std::string(PASTA) + std::string(linha.textura));
    std::vector<motor::InstanciaMalha*> malhas;
    coletar(&copia, malhas);
    for (motor::InstanciaMalha* mi : malhas) {
        if (!mi->malha()) continue;
        // Cópia própria da malha: nenhum outro monstro do mesmo arquivo vê a troca.
        std::shared_ptr<motor::Malha> malha = mi->malha()->copiar();
        for (size_t i = 0; i < malha->contar_superficies(); ++i) {
            const std::shared_ptr<motor::Material>& antigo = malha->material(i);
            const std::string nome_antigo = antigo ? antigo->nome() : std::string();
            auto padrao = std::dynamic_pointer_cast<motor::MaterialPadrao>(antigo);
            // A material of another type can't be copied this way, so a new standard one takes its
            // place. The old name was saved above for the match against linha.cores.
            auto m = padrao ? padrao->copiar_padrao() : motor::MaterialPadrao::criar();
            if (tex) {
                m->textura_albedo = tex;
                // White leaves the texture's own colours unchanged when albedo multiplies it.
                m->albedo = motor::BRANCO;
            }
            if (!linha.cor.empty()) m->albedo = motor::Cor::hex(linha.cor);
            for (const auto& [nome, cor] : linha.cores) {
                if (!cor.empty() && nome == nome_antigo) m->albedo = motor::Cor::hex(cor);
            }
            if (!linha.tinta.empty()) {
                const motor::Cor t = motor::Cor::hex(linha.tinta);
                m->albedo = motor::Cor(m->albedo.r * t.r, m->albedo.g * t.g, m->albedo.b * t.b, m->albedo.a);
            }
            // Zero is a valid value, fully transparent; a negative one means the line sets no
            // alpha.
            if (linha.alfa >= 0.0f) {
                m->transparencia = motor::Transparencia::MISTURA_ALFA;
                m->albedo.a = linha.alfa;
            }
            m->rugosidade = 0.85f;
            malha->definir_material(i, m);
            mi->definir_material_superficie(i, nullptr);
        }
        mi->definir_malha(malha);
    }
}

// Builds the generic character figure, tints its clothes, scales it and has Pecas dress it. The
// seed fixes sex and look: 7 gives "feminino" and look 1. Four styles override the sex, whatever
// the seed.
void ModeloMonstro::_montar_humano(int64_t semente, std::string_view estilo, std::string_view nome) {
    auto* p = criar_filho<ModeloPersonagem>("Humano");
    const EstiloMonstro& e = estilo_de(estilo);
    bool feminino = semente % 2 == 1;
    if (estilo == "fada" || estilo == "agua") feminino = true;
    if (estilo == "mestre" || estilo == "gnomo") feminino = false;
    const motor::Cor pele = cor3(e.pele);
    Valor visual = Valor::object();
    visual["pele"] = Valor::array({pele.r, pele.g, pele.b, 1.0f});
    p->configurar("Human", feminino ? "feminino" : "masculino", int(semente % 6), visual, false);

    motor::Cor roupa = cor3(e.roupa);
    if (estilo == "mago") {
        const std::string n = _sem_acento(nome);
        // There is no break, so if several keys occur in the name the last one in MAGOS decides
        // the colour.
        for (const auto& [chave, cor] : MAGOS) {
            if (n.find(chave) != std::string::npos) roupa = cor3(cor);
        }
    }
    std::vector<motor::InstanciaMalha*> malhas;
    coletar(p, malhas);
    for (motor::InstanciaMalha* mi : malhas) {
        // Skips meshes whose name starts with "head", so the clothing colour doesn't cover the
        // face, and meshes with no surface, since material(0) is read next.
        if (mi->nome().rfind("head", 0) == 0 || !mi->malha() || mi->malha()->contar_superficies() == 0)
            continue;
        auto padrao = std::dynamic_pointer_cast<motor::MaterialPadrao>(mi->malha()->material(0));
        if (!padrao) continue;
        auto m = padrao->copiar_padrao();
        m->albedo = motor::Cor(roupa.r, roupa.g, roupa.b, m->albedo.a);
        if (estilo == "agua") {
            m->transparencia = motor::Transparencia::MISTURA_ALFA;
            m->albedo.a = 0.8f;
            m->emissao_ligada = true;
            m->emissao = motor::Cor(0.3f, 0.55f, 0.8f);
            m->energia_emissao = 0.4f;
        }
        mi->material_override = m;
    }
    // The figure is treated as 1.8 tall at scale 1, so a height of 1.2 gives a scale of about
    // 0.67. A line without height uses 1.8 and leaves the scale alone.
    const float altura = linha_da_forma(modelo).altura > 0 ? linha_da_forma(modelo).altura : 1.8f;
    if (std::abs(altura - 1.8f) > 0.01f) p->definir_escala(motor::Vetor3(altura / 1.8f));
    // Done after the tinting loop, whose mesh list was collected earlier, so the added pieces
    // don't take the clothing colour.
    Pecas::vestir(*p, estilo);
    // Filling _humano is what makes tocar take the humanoid branch.
    _humano = p;
    corpo = p;
    _corpo_vivo = p;
    animador = p->animador;
    _animadores.emplace_back(animador);
    _resolver(nullptr);
}

// Matches each role to a clip of the first copy's player by searching for pieces in lowercased
// clip names, so the pieces must be lowercase. Those of the line go before the general ones in
// PAPEIS. A role with no match gets no entry, and tocar then falls back to _movimento.
void ModeloMonstro::_resolver(const LinhaMonstro* linha) {
    if (!animador) return;
    const std::vector<std::string> clipes = animador->lista_animacoes();
    std::vector<std::string> minus;
    for (const std::string& c : clipes) minus.push_back(minusculas(c));
    for (const auto& [papel, pedacos] : PAPEIS) {
        std::vector<std::string_view> tentar;
        if (linha) {
            for (const auto& [p, pedaco] : linha->anims) {
                if (p == papel && !pedaco.empty()) tentar.push_back(pedaco);
            }
        }
        for (std::string_view p : pedacos) {
            // An empty piece would be found in any name and pick the first clip, so blanks that
            // fill the fixed-size arrays are dropped.
            if (!p.empty()) tentar.push_back(p);
        }
        for (std::string_view p : tentar) {
            // The order of the pieces outranks the order of the clips: the second piece is tried
            // after the first has failed on every clip. The index found in minus is valid in
            // clipes because both lists run in parallel.
            auto it = std::find_if(minus.begin(), minus.end(),
                                   [&](const std::string& c) { return c.find(p) != std::string::npos; });
            if (it != minus.end()) {
                _nomes.emplace_back(std::string(papel), clipes[size_t(it - minus.begin())]);
                break;
            }
        }
    }
    // These two roles are states that last until another role is played, so their clips must loop;
    // tocar schedules no return for them.
    for (const char* papel : {"parado", "andar"}) {
        const std::string c = nome_do_clipe(papel);
        if (c.empty()) continue;
        if (auto clipe = animador->obter_animacao(c)) clipe->loop = true;
    }
}

std::string ModeloMonstro::nome_do_clipe(std::string_view papel) const {
    for (const auto& [p, c] : _nomes) {
        if (p == papel) return c;
    }
    return {};
}

bool ModeloMonstro::tem_animacao(std::string_view papel) const {
    return !nome_do_clipe(papel).empty();
}

// Returns to idle after the given time unless something newer has started. If an attack runs as
// generation 5 and a hit raises the counter to 6, the attack's callback sees 5 and does nothing.
// Outside the tree nothing is scheduled.
void ModeloMonstro::_agendar_volta(double segundos) {
    const uint64_t geracao = _geracao;
    if (!dentro_da_arvore()) return;
    motor::Interpolacao* tw = criar_interpolacao();
    tw->intervalo(segundos);
    tw->chamada([this, geracao] {
        // Só vale se nenhum papel veio depois: um papel mais novo não é cortado pela volta do anterior.
        if (geracao == _geracao && !_morto) tocar("parado", 1.0);
    });
}

// Plays a role and returns how many seconds it lasts, or 0.0 if it is refused or has no motion.
// Once dead, just "morte" is accepted. Roles other than "morte", "parado" and "andar" are passing
// ones and go back to idle.
double ModeloMonstro::tocar(std::string_view papel, double v) {
    if (_morto && papel != "morte") return 0.0;
    // Raised before _agendar_volta is called, which captures the new value; raised later, it would
    // cancel its own return.
    ++_geracao;
    const bool volta = papel != "morte" && papel != "parado" && papel != "andar";
    if (ModeloPersonagem* h = _humano.obter()) {
        std::string clipe;
        if (_dados->estilo == "arqueiro" && papel == "ataque") clipe = "holding-both-shoot";
        if (_dados->estilo == "mago" && (papel == "ataque" || papel == "magia"))
            clipe = "holding-right-shoot";
        if (clipe.empty()) {
            for (const auto& [p, c] : ANIMS_HUMANO) {
                if (p == papel) clipe = std::string(c);
            }
        }
        // A role missing from ANIMS_HUMANO still plays something, the idle clip.
        if (clipe.empty()) clipe = "idle";
        h->tocar(clipe, v);
        if (papel == "morte") _morto = true;
        // Uses a fixed length instead of the clip's own: 0.9 s at speed 1, 0.45 s at speed 2.
        const double d = DURACAO_HUMANO / v;
        if (volta) _agendar_volta(d);
        return d;
    }
    const std::string clipe = nome_do_clipe(papel);
    if (!clipe.empty() && animador) {
        double duracao = 0.0;
        for (size_t i = 0; i < _animadores.size(); ++i) {
            motor::TocadorAnimacao* t = _animadores[i].obter();
            if (!t || !t->tem_animacao(clipe)) continue;
            t->tocar(clipe, MISTURA, v);
            // Shifts each further copy by 0.23 s, so the third starts at 0.46 s and the group
            // doesn't idle in step.
            if (papel == "parado" && i > 0) t->buscar(DESCOMPASSO_GRUPO * double(i));
        }
        // The length comes from the first copy. The floor of 0.01 avoids dividing by zero: a 1.2 s
        // clip at speed 2 returns 0.6.
        if (auto c = animador->obter_animacao(clipe)) duracao = c->duracao / std::max(v, 0.01);
        if (papel == "morte") _morto = true;
        if (volta) _agendar_volta(duracao);
        return duracao;
    }
    return _movimento(papel, v);
}

// Motion for bodies with no clip for the role. The duration is returned even outside the tree,
// where nothing moves, so a caller can time itself by it.
double ModeloMonstro::_movimento(std::string_view papel, double v) {
    motor::No3D* c = _corpo_vivo.obter();
    if (!c) return 0.0;
    // The setters hold a weak reference because configurar may replace the body while an
    // interpolation is still running.
    motor::Fraco<motor::No3D> alvo = c;
    // Writes z and reads x and y afresh each time, so a lunge doesn't undo the floating that
    // _processar applies to y.
    auto z = [alvo](const float& valor) {
        if (motor::No3D* n = alvo.obter())
            n->definir_posicao(motor::Vetor3(n->posicao().x, n->posicao().y, valor));
    };
    const float z0 = c->posicao().z;
    if (papel == "ataque" || papel == "magia" || papel == "acerto") {
        const bool avanca = papel != "acerto";
        const float d = avanca ? 0.6f : -0.25f;
        // An attack goes 0.6 forward in 0.16 s and back in 0.24 s, 0.4 s in all. A hit goes 0.25
        // back and recovers, 0.26 s in all. Both divide by v.
        const double ida = (avanca ? 0.16 : 0.08) / v, volta = (avanca ? 0.24 : 0.18) / v;
        if (dentro_da_arvore()) {
            motor::Interpolacao* tw = criar_interpolacao();
            tw->propriedade<float>(z, z0, z0 + d, ida);
            tw->propriedade<float>(z, z0 + d, z0, volta);
        }
        return ida + volta;
    }
    if (papel == "morte") {
        // Also stops _processar, which would otherwise keep writing y against the fall below.
        _morto = true;
        const double t = 0.6 / v;
        if (dentro_da_arvore()) {
            motor::Interpolacao* tw = criar_interpolacao();
            // Parallel, so the body tips over to 88 degrees and drops to y 0 at the same time
            // instead of one after the other.
            tw->definir_paralelo(true);
            const float y0 = c->posicao().y;
            tw->propriedade<float>(
                [alvo](const float& g) {
                    if (motor::No3D* n = alvo.obter()) {
                        const motor::Vetor3 r = n->rotacao_graus();
                        n->definir_rotacao_graus(motor::Vetor3(r.x, r.y, g));
                    }
                },
                c->rotacao_graus().z, 88.0f, t);
            tw->propriedade<float>(
                [alvo](const float& y) {
                    if (motor::No3D* n = alvo.obter())
                        n->definir_posicao(motor::Vetor3(n->posicao().x, y, n->posicao().z));
                },
                y0, 0.0f, t);
        }
        return t;
    }
    return 0.0;
}

// Moves a floating body 0.12 up and down around _base_y, one cycle in about 2.9 s (2π / 2.2). With
// a base of 1.0, y runs from 0.88 to 1.12. Grounded creatures leave at the first test.
void ModeloMonstro::_processar(double delta) {
    motor::No3D* c = _corpo_vivo.obter();
    if (_flutua <= 0.0f || _morto || !c) return;
    _tempo += delta;
    c->definir_posicao(
        motor::Vetor3(c->posicao().x, _base_y + 0.12f * float(std::sin(2.2 * _tempo)), c->posicao().z));
}

// Shrinks this node rather than corpo, so it doesn't clash with a body motion in progress. It
// stops at 0.01 because a zero scale can't be inverted, then hides the node. Outside the tree it
// jumps straight to that end state.
void ModeloMonstro::desaparecer(double duracao) {
    if (!dentro_da_arvore()) {
        definir_escala(motor::Vetor3(0.01f));
        esconder();
        return;
    }
    motor::Interpolacao* tw = criar_interpolacao();
    const motor::Vetor3 inicio = escala();
    tw->propriedade<motor::Vetor3>([this](const motor::Vetor3& e) { definir_escala(e); }, inicio,
                                   motor::Vetor3(0.01f), duracao);
    tw->chamada([this] { esconder(); });
}

// Takes the height of the line in use, then that of the shape's line, then 1.2, so a variant
// without a height inherits from its shape.
double ModeloMonstro::altura_alvo() const {
    if (_dados->altura > 0) return _dados->altura;
    const LinhaMonstro& f = linha_da_forma(forma);
    return f.altura > 0 ? f.altura : 1.2;
}

double ModeloMonstro::flutuacao() const {
    return _dados->flutua;
}

double ModeloMonstro::topo_visual() const {
    return std::max(double(_dados->topo), altura_alvo() + flutuacao());
}

// Estimates the half-width from the height: 1.2 gives 0.66, and 4.0 gives 2.2, cut to 1.8. Length
// is applied after the clamp, so a creature 5 long gets 2.5. A group gets at least 0.9.
double ModeloMonstro::meia_largura() const {
    double m = std::clamp(0.55 * altura_alvo(), 0.5, 1.8);
    if (_dados->comprimento > 0) m = std::max(m, _dados->comprimento / 2.0);
    if (_dados->grupo > 1) m = std::max(m, 0.9);
    return m;
}

}  // namespace ididu
