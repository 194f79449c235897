// SenhorFloresta: os dois senhores da caça e as opções da caça. Ver senhor_floresta.hpp.
#include "src/logica/senhor_floresta.hpp"

#include <array>

namespace ididu {

namespace {

// Builds the record that de() keeps for the life of the program. arena ends up in the detail text
// of the "cacar" option, and the keys of falas are what fala() searches, so renaming a key here
// breaks its lookups.
SenhorFloresta::Registro montar_hrugg() {
    SenhorFloresta::Registro r;
    r.nome = "Hrugg Olho-de-Névoa";
    r.papel = "Senhor da Floresta de Radazuzor, caçador veterano";
    r.raca = "Troll";
    r.sexo = "masculino";
    r.variante = 2;
    r.aparencia.pele = motor::Cor(0.4f, 0.5f, 0.3f);
    r.aparencia.acessorios = {"capuz", "manto", "lanca"};
    r.arena = "Fosso de caça de Radazuzor";
    r.lugar = "fosso";
    // These two flags decide whether opcoes() lists the dragon and the day's hunt for this lord.
    // The dragon also needs the character's level.
    r.dragao = true;
    r.caca_do_dia = true;
    // O troll fala de si na terceira pessoa e do pântano.
    r.falas = {
        {"saudacao",
         "Hrugg sente cheiro de caçador. O pântano anda cheio de feras, e a jaula de Hrugg está pronta."},
        {"cacar", "Hrugg abre a jaula. Olho na névoa: a fera sai do brejo com fome."},
        {"sem_oportunidades",
         "Hrugg não solta mais feras hoje. Descanse e volte quando o novo dia chegar ao pântano."},
        {"dragao",
         "O Ombrusk dorme além do pântano. Hrugg não leva ninguém até ele por aqui: essa luta, por enquanto, "
         "é "
         "pelo site."},
        {"caca_do_dia", "Toda manhã Hrugg marca uma fera no pântano. Quem a derruba leva ouro em dobro."},
        {"info",
         "Cada fera custa uma oportunidade. Lute ou mande a fera de volta para a jaula; a vitória conta como "
         "na "
         "floresta do site. Depois da luta, Hrugg oferece uma recuperação rápida."},
        {"vitoria", "Hrugg viu tudo. Boa caçada: o pântano vai falar de você."},
        {"voltar", "Volte para Radazuzor. Hrugg fica de olho na névoa."},
    };
    return r;
}

// Leaves dragao and caca_do_dia at their false defaults, so opcoes() lists neither option here,
// whatever the character's level. aparencia also stays unset, so its vazia() is true.
SenhorFloresta::Registro montar_varod() {
    SenhorFloresta::Registro r;
    r.nome = "Varod Ariri-zi-Redaz";
    r.papel = "Senhor da Floresta de Vovededuv, mestre dos batedores das cavernas";
    r.raca = "Dwarf";
    r.sexo = "masculino";
    r.variante = 3;
    r.arena = "Galeria de caça de Vovededuv";
    r.lugar = "galeria";
    // O anão fala de cavernas, correntes e aço.
    r.falas = {
        {"saudacao",
         "As galerias estão cheias de ecos, e nem todos são de pedra. As correntes das jaulas aguentam; o "
         "seu aço, "
         "veremos."},
        {"cacar", "Solto a corrente. Aço firme e olho no escuro da galeria."},
        {"sem_oportunidades", "Chega de feras por hoje. Até o aço precisa esfriar: volte no novo dia."},
        {"dragao", ""},
        {"caca_do_dia", ""},
        {"info",
         "Cada fera custa uma oportunidade. Lute ou devolva a fera às correntes; a vitória conta como na "
         "floresta "
         "do site. Depois da luta, uma recuperação rápida antes da próxima galeria."},
        {"vitoria", "Golpe de aço bem temperado. As cavernas vão lembrar disso."},
        {"voltar", "Suba para Vovededuv. As correntes ficam de vigia."},
    };
    return r;
}

OpcaoDialogo opcao(std::string id, std::string rotulo, std::string detalhe = "", bool habilitada = true,
                   std::string motivo = "", bool destaque = false) {
    return OpcaoDialogo{std::move(id), std::move(rotulo), std::move(detalhe),
                        habilitada,    std::move(motivo), destaque};
}

// Replaces only the first "%d"; a template without one comes back unchanged. With n = 15, "nível
// %d" becomes "nível 15".
std::string com_numero(std::string molde, int64_t n) {
    auto pos = molde.find("%d");
    if (pos != std::string::npos) molde.replace(pos, 2, std::to_string(n));
    return molde;
}

// The forest state wins over the character, and "turnos" counts only when "oportunidades" is
// missing or not a number. A forest value of 0 is still a number, so it gives 0 even if the
// character has turns left.
int64_t oportunidades(const Valor& personagem, const Valor& floresta) {
    const Valor* f = motor::membro(floresta, "oportunidades");
    if (f && f->is_number()) return motor::ler_inteiro(*f, 0);
    const Valor* t = motor::membro(personagem, "turnos");
    if (t && t->is_number()) return motor::ler_inteiro(*t, 0);
    return 0;
}

}  // namespace

// Both records are built on the first call and live until the program ends, so the returned
// reference can be kept. The comparison is exact: "Vovededuv" with a capital letter gets Hrugg.
const SenhorFloresta::Registro& SenhorFloresta::de(std::string_view cidade) {
    static const Registro hrugg = montar_hrugg();
    static const Registro varod = montar_varod();
    return cidade == "vovededuv" ? varod : hrugg;
}

std::string SenhorFloresta::fala(std::string_view cidade, std::string_view chave) {
    const Registro& r = de(cidade);
    // The map's std::less<> lets find() take the string_view directly, without building a
    // temporary std::string.
    auto it = r.falas.find(chave);
    return it == r.falas.end() ? "" : it->second;
}

// Works out first whether hunting is possible and why not, then builds the list in display order.
// The hunt, info and goodbye entries are in every list; the other two depend on the lord's record.
std::vector<OpcaoDialogo> SenhorFloresta::opcoes(std::string_view cidade, const Valor& personagem,
                                                 const Valor& floresta, bool disponivel) {
    const Registro& r = de(cidade);
    int64_t chances = oportunidades(personagem, floresta);
    const Valor* pode = motor::membro(floresta, "pode_explorar");
    // A boolean "pode_explorar" overrules the count: true with 0 chances still allows the hunt,
    // false with 5 forbids it. The count decides only when that field is missing or not a boolean.
    bool possivel = disponivel && (pode && pode->is_boolean() ? pode->get<bool>() : chances > 0);

    std::string motivo;
    if (!disponivel) {
        motivo = "A arena de caça ainda não está disponível neste servidor. Cace pelo site.";
    } else if (!floresta.is_object() || floresta.empty()) {
        motivo = "Consultando os caçadores…";
        // Needed because the count may have come from the character: 5 turns and an empty forest
        // state would otherwise enable the hunt before the first reading.
        possivel = false;
    } else if (!possivel) {
        // The reason carried by the forest state comes first; the lord's own line fills in only
        // when there is none.
        motivo = motor::ler_texto(floresta, "motivo");
        if (motivo.empty()) motivo = fala(cidade, "sem_oportunidades");
    }

    std::string detalhe =
        r.arena + ": uma fera de cada vez · usa 1 oportunidade (restam " + std::to_string(chances) + ")";
    std::string custo = motor::ler_texto(floresta, "custo");
    if (!custo.empty()) detalhe += " · " + custo;

    std::vector<OpcaoDialogo> lista;
    lista.push_back(opcao("cacar", "Caçar", detalhe, possivel, possivel ? "" : motivo));
    if (r.caca_do_dia) {
        // Listed but disabled, with a fixed reason that does not depend on the forest state or the
        // chances.
        lista.push_back(opcao("caca_do_dia", "Caça do dia",
                              "A fera marcada do dia paga o ouro em dobro (Trilha dos Caçadores).", false,
                              "Chega na G3, com a rota nova da API da Trilha dos Caçadores."));
    }
    // A character without "nivel" reads as level 0 and does not see the entry; 14 is still too
    // low, 15 is enough. The entry ignores possivel, so it stays enabled when no chances are left.
    if (r.dragao && motor::ler_inteiro(personagem, "nivel", 0) >= NIVEL_DRAGAO) {
        lista.push_back(
            opcao("dragao", "Enfrentar o Dragão",
                  com_numero("O Ombrusk (nível %d). Nesta fase, a luta abre no site.", NIVEL_DRAGAO), true,
                  "", true));
    }
    lista.push_back(opcao("info", "Como funciona a caça"));
    lista.push_back(opcao("adeus", "Até logo"));
    return lista;
}

// Returns a non-empty object on purpose: opcoes() would treat an empty one as a query still in
// progress. With 4 turns the detail shows 4 chances left, but "pode_explorar" keeps the hunt
// disabled and "motivo" explains it.
Valor SenhorFloresta::floresta_sem_consulta(const Valor& personagem) {
    Valor f = Valor::object();
    f["oportunidades"] = motor::ler_inteiro(personagem, "turnos", 0);
    f["pode_explorar"] = false;
    f["motivo"] = MOTIVO_SEM_CONSULTA;
    return f;
}

}  // namespace ididu
