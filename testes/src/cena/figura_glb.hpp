// Auxiliar dos testes de figuras: grava um .glb articulado pequeno (ossos em cadeia, caixas com pele
// presas a um osso cada, clipes que giram um osso ou levam o quadril) e monta um acervo descartável
// com assets/modelos/personagens, assets/racas e assets/modelos/monstros numa pasta temporária, que
// vira a pasta atual enquanto o acervo existe (os módulos leem os caminhos relativos a ela).
#pragma once

#include "testes/src/cena/auxiliar_glb.hpp"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ididu::teste {

// A bone's place in `Figura::ossos` is its identity: meshes, clips and child bones refer to it by
// that index, and `gravar_figura` writes bone i as node i + 1. Reordering the list means
// renumbering all those references.
struct OssoFigura {
    std::string nome;
    // Any negative value hangs the bone directly under the armature node. Otherwise the parent
    // must come earlier in the list, because the armature-space positions are summed in one
    // forward pass and a later parent would still count as zero.
    int pai = -1;
    std::array<float, 3> pos{0, 0, 0};  // relativa ao pai
};

// Each mesh becomes one box of eight vertices that follows a single bone rigidly, plus a node and
// a material of its own.
struct MalhaFigura {
    std::string nome;
    // `y0` and `y1` are measured from the armature's origin, not from the bone. `largura` is the
    // full width in both x and z, centred on the vertical axis.
    float y0 = 0, y1 = 1, largura = 0.3f;  // caixa de pé, em unidades do modelo (espaço da armadura)
    int osso = 0;
    std::string material = "Pano";
};

// Each clip writes three linear keys, at 0, half of `duracao` and `duracao`, for one channel of
// one bone. `duracao` has to be positive so that the key times increase.
struct ClipeFigura {
    std::string nome;
    float duracao = 1.0f;
    int osso = 0;
    // Leva a posição do osso de (0, y, 0) a `anda` ao longo do clipe (um quadril que viaja).
    bool posicao = false;
    // Read only when `posicao` is set, and added to the bone's rest position: a hip resting at (0,
    // 1, 0) with {0.4, 0.2, 1} ends at (0.4, 1.2, 1).
    std::array<float, 3> anda{0, 0, 1};
};

struct Figura {
    std::vector<OssoFigura> ossos;
    std::vector<MalhaFigura> malhas;
    std::vector<ClipeFigura> clipes;
    // Applied to the armature node alone; bones, boxes and inverse bind matrices stay in unscaled
    // units. The skin picks the scale up once, through the joints' global transforms.
    float escala_armadura = 1.0f;
    std::string nome_armadura = "Armadura";
};

// Ossos de um corpo humano simples com a altura dada (unidades do modelo).
inline std::vector<OssoFigura> ossos_humanos(float h, bool nomes_genericos) {
    if (nomes_genericos) {
        // Offsets add up along the chain: the torso sits at 0.5h and the head at 0.5h + 0.3h =
        // 0.8h, exactly where `figura_generica` starts the head box.
        return {{"root", -1, {0, 0, 0}},
                {"torso", 0, {0, 0.5f * h, 0}},
                {"head", 1, {0, 0.3f * h, 0}},
                {"arm-right", 1, {-0.2f * h, 0.2f * h, 0}},
                {"arm-left", 1, {0.2f * h, 0.2f * h, 0}}};
    }
    // Summed from the hips, the heights are 0.5h, 0.7h, 0.8h, 0.85h and finally h for HeadTop_End,
    // so that bone marks the top of the figure.
    return {{"Hips", -1, {0, 0.5f * h, 0}},        {"Spine2", 0, {0, 0.2f * h, 0}},
            {"Neck", 1, {0, 0.1f * h, 0}},         {"Head", 2, {0, 0.05f * h, 0}},
            {"HeadTop_End", 3, {0, 0.15f * h, 0}}, {"RightHand", 1, {-0.3f * h, 0, 0}}};
}

// Node order is the contract here: node 0 is the armature, then the bones, then one node per mesh.
// With five bones and two meshes, the bones are nodes 1 to 5 and the meshes 6 and 7.
inline void gravar_figura(const std::filesystem::path& caminho, const Figura& f) {
    using json = nlohmann::json;
    std::vector<uint8_t> bin;
    json vistas = json::array(), acessores = json::array();
    auto acrescentar = [&](const void* dados, size_t n, const char* tipo, int componente, size_t contagem,
                           json extra = json::object()) {
        while (bin.size() % 4) bin.push_back(0);
        // Taken after the padding, so each block starts on a multiple of 4, the alignment glTF
        // asks of float data.
        const size_t inicio = bin.size();
        bin.resize(inicio + n);
        std::memcpy(bin.data() + inicio, dados, n);
        vistas.push_back({{"buffer", 0}, {"byteOffset", inicio}, {"byteLength", n}});
        // Every accessor gets its own buffer view, pushed just above, so the last index is the
        // right one.
        json a = {{"bufferView", vistas.size() - 1},
                  {"componentType", componente},
                  {"count", contagem},
                  {"type", tipo}};
        // Merges optional fields such as `min` and `max`, which glTF requires on vertex positions
        // and on animation key times.
        a.update(extra);
        acessores.push_back(a);
        return int(acessores.size() - 1);
    };

    // Posição de cada osso no espaço da armadura (só translações).
    std::vector<std::array<float, 3>> global(f.ossos.size());
    for (size_t i = 0; i < f.ossos.size(); ++i) {
        global[i] = f.ossos[i].pos;
        if (f.ossos[i].pai >= 0)
            for (int k = 0; k < 3; ++k) global[i][size_t(k)] += global[size_t(f.ossos[i].pai)][size_t(k)];
    }

    json nos = json::array();
    json filhos_armadura = json::array();
    // Must be pushed first: the scene's only root is node 0 and the bone numbering counts on this
    // slot being taken.
    nos.push_back(
        {{"name", f.nome_armadura}, {"scale", {f.escala_armadura, f.escala_armadura, f.escala_armadura}}});
    for (size_t i = 0; i < f.ossos.size(); ++i) {
        nos.push_back({{"name", f.ossos[i].nome}, {"translation", f.ossos[i].pos}});
        if (f.ossos[i].pai < 0) filhos_armadura.push_back(i + 1);
    }
    for (size_t i = 0; i < f.ossos.size(); ++i) {
        json filhos = json::array();
        for (size_t j = 0; j < f.ossos.size(); ++j)
            if (f.ossos[j].pai == int(i)) filhos.push_back(j + 1);
        // The key is left out for leaf bones because glTF does not allow an empty `children`
        // array.
        if (!filhos.empty()) nos[i + 1]["children"] = filhos;
    }

    std::vector<float> ibm;
    for (const auto& g : global) {
        // The inverse of a pure translation is its negation. glTF matrices are column-major, so
        // the offset fills the fourth column, the last four numbers; a bone at (0, 0.8, 0) gets
        // (0, -0.8, 0). A rest rotation on the bones would make this shortcut wrong.
        const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -g[0], -g[1], -g[2], 1};
        ibm.insert(ibm.end(), m, m + 16);
    }
    json juntas = json::array();
    // Joints are listed in bone order, so a value in `JOINTS_0` is the plain bone index, while
    // animation targets need the node index, one higher.
    for (size_t i = 0; i < f.ossos.size(); ++i) juntas.push_back(i + 1);
    const int a_ibm = acrescentar(ibm.data(), ibm.size() * 4, "MAT4", 5126, f.ossos.size());

    json malhas = json::array(), materiais = json::array();
    for (const MalhaFigura& m : f.malhas) {
        const float l = m.largura / 2;
        std::vector<float> pos;
        // The bits of i pick the corner: bit 0 chooses x, bit 1 y and bit 2 z. Corner 5 (binary
        // 101) is (l, y0, l).
        for (int i = 0; i < 8; ++i) {
            pos.push_back(i & 1 ? l : -l);
            pos.push_back(i & 2 ? m.y1 : m.y0);
            pos.push_back(i & 4 ? l : -l);
        }
        // Two triangles per face over the eight shared corners, wound counter-clockwise seen from
        // outside: 0, 2, 1 faces -z. Changing the corner numbering above breaks this table.
        const uint16_t idx[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
        std::vector<uint16_t> jt;
        std::vector<float> pesos;
        for (int i = 0; i < 8; ++i) {
            jt.insert(jt.end(), {uint16_t(m.osso), 0, 0, 0});
            // Full weight on the first joint and none on the other three: the weights add up to 1
            // and the box never bends.
            pesos.insert(pesos.end(), {1, 0, 0, 0});
        }
        const int a_pos = acrescentar(pos.data(), pos.size() * 4, "VEC3", 5126, 8,
                                      {{"min", {-l, m.y0, -l}}, {"max", {l, m.y1, l}}});
        const int a_jt = acrescentar(jt.data(), jt.size() * 2, "VEC4", 5123, 8);
        const int a_pe = acrescentar(pesos.data(), pesos.size() * 4, "VEC4", 5126, 8);
        const int a_idx = acrescentar(idx, sizeof idx, "SCALAR", 5123, 36);
        // No sharing by name: two meshes that both use "Pele" produce two materials, which keeps
        // the last index valid for the mesh below.
        materiais.push_back(
            {{"name", m.material}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.8, 0.7, 0.6, 1}}}}});
        malhas.push_back({{"name", m.nome},
                          {"primitives",
                           {{{"attributes", {{"POSITION", a_pos}, {"JOINTS_0", a_jt}, {"WEIGHTS_0", a_pe}}},
                             {"indices", a_idx},
                             {"material", materiais.size() - 1}}}}});
        nos.push_back({{"name", m.nome}, {"mesh", malhas.size() - 1}, {"skin", 0}});
        filhos_armadura.push_back(nos.size() - 1);
    }
    // Filled in only now, since the list also needs the mesh nodes added by the loop above.
    nos[0]["children"] = filhos_armadura;

    json animacoes = json::array();
    for (const ClipeFigura& c : f.clipes) {
        const float tempos[3] = {0, c.duracao / 2, c.duracao};
        const int a_t =
            acrescentar(tempos, sizeof tempos, "SCALAR", 5126, 3, {{"min", {0}}, {"max", {c.duracao}}});
        int a_v;
        std::string caminho;
        if (c.posicao) {
            // `c.osso` is used unchecked and must be a valid index. The position is relative to
            // the parent, as a node translation is.
            const auto& p = f.ossos[size_t(c.osso)].pos;
            const float v[9] = {p[0],
                                p[1],
                                p[2],
                                p[0] + c.anda[0] / 2,
                                p[1] + c.anda[1] / 2,
                                p[2] + c.anda[2] / 2,
                                p[0] + c.anda[0],
                                p[1] + c.anda[1],
                                p[2] + c.anda[2]};
            a_v = acrescentar(v, sizeof v, "VEC3", 5126, 3);
            caminho = "translation";
        } else {
            // A quaternion stores the half angle, so 0.25 gives a turn of 0.5 rad. The keys, in x,
            // y, z, w order, go from identity to the turn and back, so the clip ends in the pose
            // it began with.
            const float s = std::sin(0.25f), co = std::cos(0.25f);
            // Giro em torno de y: a pose muda sem mudar a altura da figura.
            const float v[12] = {0, 0, 0, 1, 0, s, 0, co, 0, 0, 0, 1};
            a_v = acrescentar(v, sizeof v, "VEC4", 5126, 3);
            caminho = "rotation";
        }
        animacoes.push_back(
            {{"name", c.nome},
             {"samplers", {{{"input", a_t}, {"output", a_v}, {"interpolation", "LINEAR"}}}},
             {"channels", {{{"sampler", 0}, {"target", {{"node", c.osso + 1}, {"path", caminho}}}}}}});
    }

    json j = {{"asset", {{"version", "2.0"}}},
              {"scene", 0},
              {"scenes", {{{"nodes", {0}}}}},
              {"nodes", nos},
              {"skins", {{{"joints", juntas}, {"inverseBindMatrices", a_ibm}}}},
              {"meshes", malhas},
              {"materials", materiais},
              {"accessors", acessores},
              {"bufferViews", vistas}};
    // glTF rejects an empty `animations` array, so a figure without clips omits the key.
    if (!animacoes.empty()) j["animations"] = animacoes;
    while (bin.size() % 4) bin.push_back(0);
    // Set after the final padding, so that the declared length equals the size of the data handed
    // to `gravar_glb`.
    j["buffers"] = {{{"byteLength", bin.size()}}};
    gravar_glb(caminho, j, bin);
}

// Figura genérica de altura `h`: cabeça "head", corpo "body", os ossos dos modelos genéricos e os clipes
// dados.
inline Figura figura_generica(float h, const std::vector<std::string>& clipes) {
    Figura f;
    f.ossos = ossos_humanos(h, true);
    // The boxes meet at 0.8h and the head ends at h, so the figure's total height is exactly `h`.
    // Bones 1 and 2 are the torso and the head.
    f.malhas = {{"body", 0, 0.8f * h, 0.3f * h, 1, "Roupa"}, {"head-a", 0.8f * h, h, 0.2f * h, 2, "Pele"}};
    // Every clip turns the torso, which carries head and arms along. Only "die" has a different
    // length.
    for (const std::string& c : clipes) f.clipes.push_back({c, c == "die" ? 1.2f : 1.0f, 1});
    return f;
}

// Pasta temporária que vira a pasta atual; volta à anterior e some no fim.
class Acervo {
  public:
    // The process id keeps test programs running side by side apart. The current directory belongs
    // to the whole process, so keep one instance alive at a time; a second one with the same
    // `nome` would wipe the first one's folder.
    explicit Acervo(const std::string& nome)
        : _antes(std::filesystem::current_path()),
          _pasta(std::filesystem::temp_directory_path() /
                 ("ididu_" + nome + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_pasta);
        std::filesystem::create_directories(_pasta);
        std::filesystem::current_path(_pasta);
    }
    // The old directory is restored before the folder is deleted, so the process isn't left inside
    // a removed one. The `error_code` overloads keep failures from throwing out of the destructor.
    // `remove_all` deletes symbolic links without following them, so linked project assets
    // survive.
    ~Acervo() {
        std::error_code e;
        std::filesystem::current_path(_antes, e);
        std::filesystem::remove_all(_pasta, e);
    }
    // A copy would delete the same folder a second time, while the other object still used it.
    Acervo(const Acervo&) = delete;
    Acervo& operator=(const Acervo&) = delete;

    const std::filesystem::path& pasta() const { return _pasta; }
    void escrever(const std::string& relativo, const std::string& texto) const {
        std::filesystem::create_directories((_pasta / relativo).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the method returns.
        std::ofstream(_pasta / relativo, std::ios::binary | std::ios::trunc) << texto;
    }
    void figura(const std::string& relativo, const Figura& f) const { gravar_figura(_pasta / relativo, f); }
    // Os doze modelos genéricos nas alturas de fábrica, com os clipes dados.
    void genericos(const std::vector<std::string>& clipes) const;
    // Liga shaders, fontes e imagens da interface do projeto (IDIDU_RAIZ) dentro do acervo (testes com GL).
    void ligar_assets_do_projeto() const {
        const char* r = std::getenv("IDIDU_RAIZ");
        // An unset or empty variable falls back to the directory that was current before the
        // constructor changed it. A relative value would not work as a link target, since links
        // resolve from their own folder.
        const std::filesystem::path raiz = r && *r ? r : _antes;
        std::filesystem::create_directories(_pasta / "assets");
        for (const char* p : {"shaders", "fontes", "ui"}) {
            std::error_code e;
            // Errors are dropped, so a repeated call with the links already in place is harmless,
            // but a failed link goes unreported. Writing through a link changes the project's real
            // files.
            std::filesystem::create_directory_symlink(raiz / "assets" / p, _pasta / "assets" / p, e);
        }
    }

  private:
    std::filesystem::path _antes;
    std::filesystem::path _pasta;
};

inline const std::vector<std::string>& clipes_genericos() {
    static const std::vector<std::string> c = {"idle",
                                               "walk",
                                               "sprint",
                                               "jump",
                                               "fall",
                                               "die",
                                               "interact-right",
                                               "emote-yes",
                                               "emote-no",
                                               "attack-melee-right",
                                               "pick-up",
                                               "holding-both-shoot",
                                               "holding-right-shoot"};
    return c;
}

inline void Acervo::genericos(const std::vector<std::string>& clipes) const {
    // Each height becomes the top of the head box: 0.6835 gives a body up to 0.5468 and a head
    // from there to 0.6835.
    const std::pair<const char*, float> alturas[] = {
        {"character-male-a", 0.6835f},   {"character-male-b", 0.6728f},   {"character-male-c", 0.8014f},
        {"character-male-d", 0.7366f},   {"character-male-e", 0.6911f},   {"character-male-f", 0.6835f},
        {"character-female-a", 0.7636f}, {"character-female-b", 0.714f},  {"character-female-c", 0.7636f},
        {"character-female-d", 0.7636f}, {"character-female-e", 0.7051f}, {"character-female-f", 0.687f}};
    for (const auto& [nome, h] : alturas)
        figura(std::string("assets/modelos/personagens/") + nome + ".glb", figura_generica(h, clipes));
}

// Corpo de 2 unidades com os ossos da raça e os clipes do manifesto abaixo.
inline Figura figura_troll(float escala_armadura = 1.0f) {
    Figura f;
    f.escala_armadura = escala_armadura;
    f.ossos = ossos_humanos(2.0f, false);
    // Both boxes together span 0 to 2 units before `escala_armadura`. Indices 1 and 3 are Spine2
    // and Head in the non-generic skeleton.
    f.malhas = {{"Corpo_Troll", 0, 1.6f, 0.6f, 1, "Pele"}, {"Cabeca_Troll", 1.6f, 2.0f, 0.4f, 3, "Pele"}};
    const std::pair<const char*, float> clipes[] = {
        {"Idle", 1.0f}, {"Walk", 1.0f},  {"Run", 0.8f}, {"Back", 1.0f},   {"Jump", 0.6f}, {"Fall", 0.5f},
        {"Land", 0.4f}, {"Death", 1.5f}, {"Hit", 0.5f}, {"Hammer", 1.2f}, {"Long", 2.0f}, {"Short", 0.8f}};
    for (const auto& [n, d] : clipes) f.clipes.push_back({n, d, 1});
    // The only clip that moves a bone: the hips go from (0, 1, 0) to (0.4, 1.2, 1), travelling on
    // all three axes.
    f.clipes.push_back({"Travel", 1.0f, 0, true, {0.4f, 0.2f, 1.0f}});
    return f;
}

// Each "clipe" value must match a clip name in `figura_troll`, so rename them together. The cut
// points also depend on the durations there: "corte" runs from 0.5 to 1.5 within the 2.0 of
// "Long", and "fim" starts at 0.2 within the 0.8 of "Short".
inline const char* MANIFESTO_TROLL = R"({
  "arquivos": {"masculino": "troll_m.glb", "feminino": "troll_f.glb"},
  "altura": 2.3, "camera_distancia": 11.0,
  "colisao": {"raio": 0.45, "altura": 2.2, "camada": 2},
  "loops": ["Idle", "Walk", "Run", "Back"],
  "animacoes": {
    "parado": {"clipe": "Idle"}, "andar": {"clipe": "Walk"}, "correr": {"clipe": "Run"},
    "de_costas": {"clipe": "Back"}, "pulo": {"clipe": "Jump"}, "queda": {"clipe": "Fall", "loop": true},
    "pouso": {"clipe": "Land"}, "morte": {"clipe": "Death"}, "dano": {"clipe": "Hit"},
    "martelar": {"clipe": "Hammer"},
    "corte": {"clipe": "Long", "de": 0.5, "ate": 1.5, "velocidade": 2},
    "fim": {"clipe": "Short", "de": 0.2},
    "viagem": {"clipe": "Travel", "no_lugar": "xz"}
  },
  "equivalencias": {"idle": "parado", "walk": "andar", "attack-melee-right": "martelar"},
  "papeis_arena": {"ataque": "martelar", "magia": "feitico"},
  "efeitos": {"regeneracao": {"cor": "#6fe06a"}, "vazio": {}},
  "material": {"cor": "cor.png", "mascara_regioes": "regioes.png", "mascara_pinturas": "pinturas.png"},
  "sexos": {"feminino": {"altura": 2.13, "animacoes": {"correr": {"clipe": "Walk"}}}}
})";

}  // namespace ididu::teste
