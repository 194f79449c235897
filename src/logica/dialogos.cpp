// Dialogos: o registro de diálogo de cada lugar da cidade. Ver dialogos.hpp.
#include "src/logica/dialogos.hpp"

#include "src/logica/ilustracoes.hpp"
#include "src/logica/senhor_floresta.hpp"

#include "motor/dados/utf8.hpp"

namespace ididu {

namespace {

using motor::ler_dic;
using motor::ler_texto;

// Troca cada "%s", na ordem, pelos textos dados.
std::string preencher(std::string_view molde, std::initializer_list<std::string_view> textos) {
    // Inserted texts are not scanned again, so a "%s" inside one stays as written. Placeholders
    // beyond the given texts also remain literal, and surplus texts are ignored.
    std::string saida;
    auto it = textos.begin();
    for (std::size_t i = 0; i < molde.size(); ++i) {
        if (molde[i] == '%' && i + 1 < molde.size() && molde[i + 1] == 's' && it != textos.end()) {
            saida += *it++;
            ++i;
        } else {
            saida += molde[i];
        }
    }
    return saida;
}

// A field that reads as empty gets the default too, so callers need not tell absent from blank.
std::string texto_ou(const Valor& d, std::string_view chave, std::string_view padrao) {
    std::string t = ler_texto(d, chave);
    return t.empty() ? std::string(padrao) : t;
}

const Dialogos::Oferta* oferta(std::string_view id) {
    for (const auto& o : Dialogos::OFERTAS) {
        if (o.id == id) return &o;
    }
    return nullptr;
}

// Matches the attendant's exact name and uses only the first line of the entry. The view stays
// valid because the FALAS table lives until the program ends.
std::string_view primeira_fala(std::string_view nome) {
    for (const auto& f : Dialogos::FALAS()) {
        if (f.nome == nome) return f.linhas[0];
    }
    return {};
}

// Sem fala própria: boas-vindas ao lugar, ou o atendente se apresenta pelo papel. Mestres e mestras
// não se apresentam ("Sou mestra do treinamento" soa estranho): dão as boas-vindas.
std::string fala_padrao(std::string_view papel, std::string_view nome_lugar) {
    // The prefix covers both "Mestre" and "Mestra". An empty role also lands here, since the other
    // sentence would have nothing to put after "Sou".
    if (papel.empty() || papel.starts_with("Mestr")) return preencher("Bem-vindo a %s.", {nome_lugar});
    // The role is lowercased because it falls mid-sentence: "Ferreiro" gives "Sou ferreiro. Em que
    // posso ajudar?".
    return preencher("Sou %s. Em que posso ajudar?", {motor::minusculas(papel)});
}

std::string fala_do_atendente(std::string_view nome, std::string_view papel, std::string_view nome_lugar) {
    std::string_view propria = primeira_fala(nome);
    return propria.empty() ? fala_padrao(papel, nome_lugar) : std::string(propria);
}

// "G2" becomes "fatia G2", "3B" becomes "Parte 3B", and an empty part becomes "próxima fase". All
// three are feminine, which the "chega na %s" sentence in detalhes relies on.
std::string texto_da_parte(std::string_view parte) {
    if (parte.empty()) return "próxima fase";
    if (parte.starts_with("G")) return "fatia " + std::string(parte);
    return "Parte " + std::string(parte);
}

OpcaoDialogo opcao(std::string id, std::string rotulo, std::string detalhe = "", bool destaque = false) {
    OpcaoDialogo o;
    o.id = std::move(id);
    o.rotulo = std::move(rotulo);
    o.detalhe = std::move(detalhe);
    o.destaque = destaque;
    return o;
}

}  // namespace

const std::array<Dialogos::Falas, 8>& Dialogos::FALAS() {
    // Built once, on the first call, and shared afterwards; primeira_fala hands out views into it,
    // so the table must stay static and unchanged. Names are lookup keys: altering one here
    // without altering the place data makes that attendant fall back to the generic greeting.
    static const std::array<Falas, 8> falas = {{
        {"Vovó Grushka",
         {"Senta aqui, que a Vovó cuida dessas feridas. A cura custa o mesmo em todo d Ididu: o preço segue "
          "o seu "
          "nível, não a cidade.",
          "Poção de viagem na bolsa é vida guardada para a estrada."}},
        {"Zug, o Contador",
         {"Zug conta, Zug guarda. O ouro deixado aqui é o mesmo saldo em qualquer banco dd Ididu.",
          "Ouro no bolso chama ladrão. Ouro no banco dorme tranquilo."}},
        {"Mogg",
         {"Entra, que o brejo lá fora não perdoa. Aqui se come, se bebe e se ouve tudo o que corre em "
          "Radazuzor.",
          "Caneca cheia custa o mesmo aqui e do outro lado do reino."}},
        {"Grok",
         {"A trilha começa onde a lama termina. Caçador que volta inteiro é o que olha onde pisa.",
          "Cada fera vale uma oportunidade do dia. Gaste com juízo."}},
        {"Dagna Pedrabranca",
         {"Pedra racha, osso emenda. A cura aqui custa o que custa em todo d Ididu: conforme o seu nível.",
          "Nas galerias, quem anda com poção volta andando."}},
        {"Thrain Contamoedas",
         {"Cada moeda contada duas vezes. A conta é uma só em todo d Ididu.",
          "Depósito aqui, saque em Radazuzor: o saldo viaja sem você carregar peso."}},
        {"Borin",
         {"Bigorna quente, caneco cheio. Na Estalagem da Bigorna o descanso tem preço justo e o fogo é de "
          "graça.",
          "Conte suas histórias, forasteiro; as melhores pagam a próxima rodada."}},
        {"Tobrecht",
         {"Uma caneca por dia, e do barril certo. O efeito é o mesmo em toda praça dd Ididu; o sabor, só "
          "aqui.",
          "Barril bom não se apressa. Volte amanhã para a próxima."}},
    }};
    return falas;
}

// Fills the fields common to every place first, then branches: the forest and the exit return
// early with their own speech and options, and the rest split into places with an open service and
// places that point to the site.
RegistroDialogo Dialogos::do_lugar(std::string_view id, const Valor& lugar, std::string_view cidade,
                                   const ContextoDialogo& contexto) {
    Valor atendente = ler_dic(lugar, "atendente");
    std::string nome_atendente = ler_texto(atendente, "nome");
    std::string papel_atendente = ler_texto(atendente, "papel");
    std::string nome_lugar = ler_texto(lugar, "nome");

    RegistroDialogo r;
    r.id = std::string(id);
    // Without a name, the role moves up to the title and the place name takes the subtitle. A
    // nameless "Ferreiro" at "Forja" shows "Ferreiro" over "Forja"; with a name, the role stays as
    // the subtitle.
    r.nome = nome_atendente.empty() ? papel_atendente : nome_atendente;
    r.papel = nome_atendente.empty() ? nome_lugar : papel_atendente;
    r.lugar = nome_lugar;
    r.raca = texto_ou(atendente, "raca", "Human");
    r.sexo = texto_ou(atendente, "sexo", "masculino");
    // Must come after race and sex receive their defaults. It passes the attendant's real name,
    // possibly empty, and not r.nome, which may hold a role.
    r.retrato = Ilustracoes::chave_retrato(nome_atendente, r.raca, r.sexo);
    r.ilustracao = Ilustracoes::chave_lugar(ler_texto(lugar, "tipo"), cidade);

    // The forest's lord depends on the city, so his data replaces the attendant fields filled
    // above; only the id and the place name survive from the common part.
    if (id == "floresta") {
        const SenhorFloresta::Registro& senhor = SenhorFloresta::de(cidade);
        r.nome = senhor.nome;
        r.papel = senhor.papel;
        r.raca = senhor.raca;
        r.sexo = senhor.sexo;
        r.retrato = Ilustracoes::chave_retrato(senhor.nome, senhor.raca, senhor.sexo);
        // The illustration type is fixed to "caca" here, whatever type the place data carries.
        r.ilustracao = Ilustracoes::chave_lugar("caca", cidade);
        r.fala = SenhorFloresta::fala(cidade, "saudacao");
        r.opcoes = SenhorFloresta::opcoes(cidade, contexto.personagem, contexto.floresta,
                                          contexto.floresta_disponivel);
        return r;
    }

    // The exit keeps the attendant's name and portrait but has a fixed speech, and its `estado` is
    // not consulted.
    if (id == "saida") {
        r.fala =
            "A estrada leva para fora dd Ididu. Sair encerra a sessão do cliente 3D; o jogo pelo site "
            "continua como "
            "estava.";
        r.opcoes = {opcao("sair", "Sair para os campos", "Encerra o cliente 3D (não desloga o site)."),
                    opcao("adeus", "Ficar")};
        return r;
    }

    r.fala = fala_do_atendente(nome_atendente, papel_atendente, nome_lugar);
    // A place without a state counts as open; any value other than "aberto" closes it.
    bool aberto = texto_ou(lugar, "estado", "aberto") == "aberto";
    // Null covers two cases, a closed place and an id with no entry in OFERTAS. Both fall through
    // to the site options below, so closing a place removes its service without touching the
    // table.
    const Oferta* servico = aberto ? oferta(id) : nullptr;
    if (servico) {
        r.opcoes.push_back(
            opcao("servico", std::string(servico->rotulo), std::string(servico->detalhe), true));
        // The bank adds a site option between its service and the goodbye, so the order of these
        // pushes is the order of the options.
        if (id == "banco") {
            r.opcoes.push_back(opcao("site", "Transferências, empréstimo e assalto",
                                     "Ficam no site por enquanto (Parte 3B)."));
        }
        r.opcoes.push_back(opcao("adeus", "Até logo"));
        return r;
    }

    r.opcoes = {
        opcao("detalhes", "O que se faz aqui?"),
        opcao("site", "Abrir no site",
              preencher("No site, o lugar fica no menu da cidade, em \"%s\".", {ler_texto(lugar, "secao")})),
        opcao("adeus", "Até logo"),
    };
    // Only this path sets em_breve; every earlier return leaves it at its initial value. With an
    // empty part the text reads "Em breve no 3D · próxima fase".
    r.em_breve = preencher("Em breve no 3D · %s", {texto_da_parte(ler_texto(lugar, "parte"))});
    return r;
}

std::string Dialogos::detalhes(const Valor& lugar) {
    // The menu name falls back to the place name, so the directions still end in a usable entry
    // when the two are the same and only one is given.
    std::string nome_menu = texto_ou(lugar, "nome_menu", ler_texto(lugar, "nome"));
    // The four texts fill the placeholders by position: site description, part, section, menu
    // entry. Reordering the sentence means reordering the list too.
    return preencher(
        "%s No 3D, este lugar chega na %s. Por enquanto, use o site: menu da cidade, seção \"%s\" → \"%s\".",
        {ler_texto(lugar, "site"), texto_da_parte(ler_texto(lugar, "parte")), ler_texto(lugar, "secao"),
         nome_menu});
}

}  // namespace ididu
