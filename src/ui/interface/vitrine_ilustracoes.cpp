/*
 * Turns an illustration key into a scene ready to be captured. Registration lists the keys from
 * the `Ilustracoes` tables and ties each to a factory; the scene does its real work in _pronto(),
 * once it is in the tree. A portrait key is resolved to a race, sex, variant and look, and then to
 * a studio bust. A place key is resolved to a city, a camera and a target point. The lookups are
 * static functions over `pontos` records, so they need no scene of their own, and cities built
 * merely to be searched are released afterwards.
 */
#include "src/ui/interface/vitrine_ilustracoes.hpp"

#include "motor/nucleo/registro.hpp"
#include "motor/nucleo/registro_cenas.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/viewport.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "src/cena/construtor_cidade.hpp"
#include "src/cena/escala.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/cena/radazuzor.hpp"
#include "src/cena/vovededuv.hpp"
#include "src/logica/ilustracoes.hpp"
#include "src/ui/interface/estudio_retrato.hpp"

#include <algorithm>
#include <cmath>

namespace ididu {

using motor::Vetor3;

namespace {

// The order counts: figura_do_retrato() returns the first race and sex pair whose generic key
// matches, so if several pairs share a key the earlier one is drawn.
constexpr std::string_view RACAS[4] = {"Troll", "Human", "Dwarf", "Elf"};
constexpr std::string_view SEXOS[2] = {"masculino", "feminino"};

// Keeps the order of first appearance, which a set would lose. The search is linear, which is
// enough for short tables.
void juntar(std::vector<std::string>& lista, std::string chave) {
    if (std::find(lista.begin(), lista.end(), chave) == lista.end()) lista.push_back(std::move(chave));
}

// "portal" and "caca" are accepted even when POR_TIPO does not list them, because their key may
// depend on the city.
bool tipo_ilustrado(std::string_view tipo) {
    if (tipo == "portal" || tipo == "caca") return true;
    for (const auto& [t, chave] : Ilustracoes::POR_TIPO)
        if (t == tipo) return true;
    return false;
}

// O busto do estúdio na imagem inteira; a cidade de onde saiu o atendente é desmontada no fim do quadro.
class CenaRetrato : public motor::No {
  public:
    explicit CenaRetrato(std::string chave) : motor::No("Ilustracao"), _chave(std::move(chave)) {}

  protected:
    void _pronto() override {
        std::vector<motor::No*> cidades;
        std::vector<const Valor*> pontos;
        // A first try without places settles the generic keys, which need only race and sex.
        // Cities are expensive to build, so they are put up only when this try fails.
        if (!VitrineIlustracoes::figura_do_retrato(_chave, {})) {
            for (std::string_view c : VitrineIlustracoes::CIDADES) {
                auto* cidade = adicionar_filho(VitrineIlustracoes::cidade(c));
                cidade->definir_visivel(false);
                cidades.push_back(cidade);
                // These are pointers into the city nodes, so the cities must outlive the second
                // lookup.
                pontos.push_back(&cidade->pontos);
            }
        }
        const std::optional<FiguraDoRetrato> f = VitrineIlustracoes::figura_do_retrato(_chave, pontos);
        // The figure found holds its own copies of the texts and the look, so the cities can go
        // now. With a generic key the list is empty and nothing happens.
        for (motor::No* c : cidades) c->liberar_depois();
        if (!f) {
            motor::avisar("Ilustração sem figura: " + _chave);
            return;
        }
        auto* estudio = criar_filho<Estudio>("Estudio");
        estudio->montar(f->raca, f->sexo, f->variante, Valor::object(), f->visual);
        if (!estudio->modelo->tem_modelo_proprio()) {
            // Os genéricos têm cabeça grande, do mesmo tamanho nas raças baixas: o busto do estúdio pega
            // só o rosto; a ilustração quer cabeça e ombros, medidos pela altura humana no mínimo.
            const float h = std::max(float(Escala::altura_raca("Human")), float(estudio->modelo->altura()));
            const float topo = float(estudio->modelo->altura());
            estudio->reenquadrar(Vetor3(0, topo - 0.25f * h, 2.0f * h), Vetor3(0, topo - 0.25f * h, 0),
                                 32.0f);
        }
        const int lado = VitrineIlustracoes::LADO_RETRATO;
        estudio->vista->definir_tamanho(motor::Vetor2i(lado, lado));
        auto* camada = criar_filho<motor::CamadaCanvas>("Camada", 10);
        auto* imagem = camada->criar_filho<motor::RetanguloTextura>("Imagem");
        imagem->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
        imagem->definir_ignorar_tamanho(true);
        imagem->definir_modo(motor::ModoEsticar::MANTER_ASPECTO_COBRIR);
        // A imagem do viewport tem a primeira linha embaixo.
        imagem->definir_espelhar(false, true);
        imagem->definir_textura(estudio->textura());
        // The studio is created directly and not through Estudio::obter(), so the image is entered
        // by hand as its user.
        estudio->usuarios.emplace_back(imagem);
    }

  private:
    std::string _chave;
};

// A cidade montada e a câmera na frente do lugar.
class CenaLugar : public motor::No {
  public:
    explicit CenaLugar(std::string chave) : motor::No("Ilustracao"), _chave(std::move(chave)) {}

  protected:
    void _pronto() override {
        // General views are fixed and name their city, so only that one is built and no place is
        // searched.
        std::optional<VistaDoLugar> vista = VitrineIlustracoes::vista_geral(_chave);
        ConstrutorCidade* cidade = nullptr;
        if (vista) {
            cidade = adicionar_filho(VitrineIlustracoes::cidade(vista->cidade));
        } else {
            // O lugar com fachada da primeira cidade que o tem; só esboços, o esboço da primeira.
            std::vector<ConstrutorCidade*> montadas;
            // Two rounds over the cities: the first refuses sketches, the second accepts them. A
            // finished place in the second city therefore wins over a sketch in the first.
            for (bool esboco : {false, true}) {
                for (size_t i = 0; i < std::size(VitrineIlustracoes::CIDADES) && !vista; ++i) {
                    // Cities are built on demand and reused in the second round; `montadas[i]`
                    // always matches CIDADES[i]. If the first city has the finished place, the
                    // second is never built.
                    if (montadas.size() <= i)
                        montadas.push_back(
                            adicionar_filho(VitrineIlustracoes::cidade(VitrineIlustracoes::CIDADES[i])));
                    vista = VitrineIlustracoes::vista_do_lugar(_chave, VitrineIlustracoes::CIDADES[i],
                                                               montadas[i]->pontos, esboco);
                    if (vista) cidade = montadas[i];
                }
                if (vista) break;
            }
            // The chosen city stays. When nothing was found `cidade` is null, so the ones built
            // are all released.
            for (ConstrutorCidade* c : montadas) {
                if (c == cidade) continue;
                // O nome fica livre já neste quadro.
                c->definir_nome("CidadeSaindo");
                c->liberar_depois();
            }
        }
        if (!vista || !cidade) {
            motor::avisar("Ilustração sem lugar: " + _chave);

            return;
        }
        cidade->definir_hora(vista->hora);
        auto* cam = criar_filho<motor::Camera3D>("Camera");
        cam->fov = 52.0f;
        cam->longe = 700.0f;
        cam->definir_posicao(vista->camera);
        cam->olhar_para(vista->alvo);
        // The city comes without a camera of its own, so this one has to be made current for the
        // scene to be seen.
        cam->tornar_atual();
    }

  private:
    std::string _chave;
};

}  // namespace

std::vector<std::string> VitrineIlustracoes::chaves_retratos() {
    std::vector<std::string> r;
    // Named figures come first, then the generic ones; a key shared by several names or pairs is
    // listed once.
    for (const auto& [nome, chave] : Ilustracoes::POR_NOME) juntar(r, std::string(chave));
    for (std::string_view raca : RACAS)
        for (std::string_view sexo : SEXOS) juntar(r, Ilustracoes::chave_retrato("", raca, sexo));
    return r;
}

std::vector<std::string> VitrineIlustracoes::chaves_lugares() {
    std::vector<std::string> r;
    for (const auto& [tipo, chave] : Ilustracoes::POR_TIPO) juntar(r, std::string(chave));
    for (const auto& [cidade, chave] : Ilustracoes::CACA_POR_CIDADE) juntar(r, std::string(chave));
    // An empty type asks for the key of the city itself, the one used for the general view.
    for (std::string_view cidade : CIDADES) juntar(r, Ilustracoes::chave_lugar("", cidade));
    // Uma cidade sem construtor cai na figura de reserva.
    juntar(r, Ilustracoes::chave_lugar("", "outra"));
    return r;
}

std::optional<FiguraDoRetrato> VitrineIlustracoes::figura_do_retrato(
    std::string_view chave, const std::vector<const Valor*>& pontos) {
    // Generic keys are tried before names and ignore `pontos`, which lets CenaRetrato call this
    // with an empty list. They get variant 0 and no special look.
    for (std::string_view raca : RACAS)
        for (std::string_view sexo : SEXOS)
            if (Ilustracoes::chave_retrato("", raca, sexo) == chave)
                return FiguraDoRetrato{std::string(raca), std::string(sexo), 0, Valor::object()};
    std::string_view nome;
    // The loop does not stop at the first match: if several names share the key, the last in the
    // table is the one searched for.
    for (const auto& [n, c] : Ilustracoes::POR_NOME)
        if (c == chave) nome = n;
    if (nome.empty()) return std::nullopt;
    // The first attendant with this name is used, in the order in which the cities were given.
    // Null or non-object records are skipped.
    for (const Valor* p : pontos) {
        if (!p || !p->is_object()) continue;
        for (const auto& [id, lugar] : p->items()) {
            const Valor at = motor::ler_dic(lugar, "atendente");
            if (motor::ler_texto(at, "nome") != nome) continue;
            FiguraDoRetrato f;
            // Missing fields fall back to a male human, variant 0, so an incomplete attendant
            // still gives a figure.
            f.raca = motor::ler_texto(at, "raca", "Human");
            f.sexo = motor::ler_texto(at, "sexo", "masculino");
            f.variante = int(motor::ler_inteiro(at, "variante", 0));
            f.visual = motor::ler_dic(at, "aparencia");
            return f;
        }
    }
    return std::nullopt;
}

std::optional<VistaDoLugar> VitrineIlustracoes::vista_do_lugar(std::string_view chave,
                                                               std::string_view cidade, const Valor& pontos,
                                                               bool aceitar_esboco) {
    // Só os tipos da tabela e a caça: os outros caem na figura da cidade, que é a vista geral.
    if (!pontos.is_object()) return std::nullopt;
    for (const auto& [id, lugar] : pontos.items()) {
        const std::string tipo = motor::ler_texto(lugar, "tipo");
        if (!tipo_ilustrado(tipo) || Ilustracoes::chave_lugar(tipo, cidade) != chave) continue;
        // A sketch is skipped and the search goes on, since a later place of the same type may be
        // finished.
        if (!aceitar_esboco && lugar.value("esboco", false)) continue;
        const Vetor3 frente = ConstrutorCidade::ler_ponto3(lugar["posicao"]);
        const Valor at = motor::ler_dic(lugar, "atendente");
        // Para fora do lugar: de dentro para a porta, senão para onde o atendente olha (quem chega).
        const float yaw = motor::radianos(float(motor::ler_real(at, "yaw")));
        // Yaw 0 looks along +Z and yaw 90 along +X, as a (x, z) pair on the ground.
        const motor::Vetor2 olhar(std::sin(yaw), std::cos(yaw));
        auto para_fora = [&](const Vetor3& de, const Vetor3& ate) {
            const motor::Vetor2 d(ate.x - de.x, ate.z - de.z);
            // Height is ignored. Under half a unit the two points are nearly the same, and
            // normalizing would give an unstable or undefined direction, so the attendant's gaze
            // is used.
            const motor::Vetor2 f = glm::length(d) < 0.5f ? olhar : glm::normalize(d);
            return Vetor3(f.x, 0, f.y);
        };
        VistaDoLugar v;
        v.cidade = std::string(cidade);
        v.hora = HORA;
        if (lugar.contains("porta")) {
            const Vetor3 porta = ConstrutorCidade::ler_ponto3(lugar["porta"]);
            // With the place at (0, 0, 6) and the door at (0, 0, 10), outward is +Z: the camera
            // goes to (0, 2.8, 19) and looks at (0, 2, 10).
            v.camera = porta + para_fora(frente, porta) * 9.0f + Vetor3(0, 2.8f, 0);
            v.alvo = porta + Vetor3(0, 2.0f, 0);
        } else {
            // Sem porta: de frente para o atendente, que olha para quem chega ao gatilho.
            const Vetor3 fora(olhar.x, 0, olhar.y);
            // A entrada da caça é um portal na rocha ou no pântano: de mais longe e de mais alto.
            const bool portal = tipo == "portal" || tipo == "caca";
            // With the place at the origin and yaw 0, the camera goes to (0, 2.6, 7.5), or (0, 4,
            // 10) for a portal or a hunt. The target lies two units behind the place, at (0, 1.8,
            // -2).
            v.camera = frente + fora * (portal ? 10.0f : 7.5f) + Vetor3(0, portal ? 4.0f : 2.6f, 0);
            v.alvo = frente - fora * 2.0f + Vetor3(0, 1.8f, 0);
        }
        return v;
    }
    return std::nullopt;
}

// The values fill VistaDoLugar by position: city, camera, target, hour. Changing the order of its
// fields would swap camera and target without a compile error.
std::optional<VistaDoLugar> VitrineIlustracoes::vista_geral(std::string_view chave) {
    if (chave == "city-radazuzor")
        return VistaDoLugar{"radazuzor", Vetor3(9, 9.5f, 122), Vetor3(0, 3.5f, 80), HORA};
    if (chave == "city-vovededuv")
        return VistaDoLugar{"vovededuv", Vetor3(0, 14, 200), Vetor3(0, 6, 120), HORA};
    if (chave == "city-glukmoore")
        return VistaDoLugar{"radazuzor", Vetor3(-30, 18, 150), Vetor3(0, 4, 60), 18.6};
    return std::nullopt;
}

// Any key other than "vovededuv" gives Radazuzor, so the result is never null.
std::unique_ptr<ConstrutorCidade> VitrineIlustracoes::cidade(std::string_view chave) {
    if (chave == "vovededuv") return std::make_unique<CidadeVovededuv>();
    return std::make_unique<RadazuzorCidade>("Cidade");
}

std::unique_ptr<motor::No> VitrineIlustracoes::cena_retrato(const std::string& chave) {
    return std::make_unique<CenaRetrato>(chave);
}

std::unique_ptr<motor::No> VitrineIlustracoes::cena_lugar(const std::string& chave) {
    return std::make_unique<CenaLugar>(chave);
}

void VitrineIlustracoes::registrar_cenas() {
    // `k` is captured by value because the list of keys is a temporary that dies with the loop,
    // while the factory is called later.
    for (const std::string& k : chaves_retratos())
        motor::RegistroCenas::registrar(std::string(CENA_RETRATO) + k, [k] { return cena_retrato(k); });
    for (const std::string& k : chaves_lugares())
        motor::RegistroCenas::registrar(std::string(CENA_LUGAR) + k, [k] { return cena_lugar(k); });
}

}  // namespace ididu
