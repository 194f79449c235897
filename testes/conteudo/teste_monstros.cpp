// As criaturas do catálogo de monstros contra o que o catálogo espera de cada arquivo: altura do próprio
// modelo vezes a escala da linha dentro da folga das alturas de monstro, papéis resolvidos pelos
// fragmentos dos nomes dos clipes (com o clipe preferido da linha antes), osso da cabeça onde a linha
// põe chifre ou presas, materiais nomeados onde a linha pinta por superfície e a textura da linha.
// Os .fbx são lidos pelo assimp (o importador de FBX que o motor usa); os .glb pelo carregador glTF.
#include "ajuda_conteudo.hpp"
#include "motor/imagem/carregar.hpp"
#include "src/cena/escala.hpp"

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>
// Com o carregador FBX do motor presente, os .fbx passam por ele (como no jogo); sem ele, pelo assimp
// direto, com o mesmo que o motor lê.
#if __has_include("motor/animacao/carregador_fbx.hpp")
#include "motor/animacao/carregador_fbx.hpp"
#define IDIDU_FBX_DO_MOTOR 1
#endif
#include <assimp/Importer.hpp>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ididu {
namespace {

const std::string PASTA = "assets/modelos/monstros/";

struct Linha {
    const char* chave;
    const char* arquivo;
    float altura;
    float escala;
    const char* textura;  // vazio: sem textura
    const char* parado;   // fragmento preferido do papel parado (vazio: nenhum)
    const char* ataque;   // idem, do ataque
    bool adorno;          // chifre ou presas na cabeça
    bool cores;           // cores por material "Wings", "Head", "Beak", "Claws"
};

// Linhas do catálogo com arquivo (as formas e as variantes), com a escala e a altura de cada uma.
const Linha LINHAS[] = {
    {"fera", "morlanti-animais/Wolf.fbx", 1.0f, 0.19f, "", "", "", false, false},
    {"urso", "morlanti-fofos/Yeti.fbx", 2.3f, 1.37f, "morlanti-fofos/Textures/Yeti_Texture.png", "", "",
     false, false},
    {"morcego", "morlanti-monstros/Bat.fbx", 0.9f, 0.197f, "", "", "", false, false},
    {"aranha", "morlanti-inimigos/Spider.fbx", 0.9f, 0.459f, "", "", "", false, false},
    {"esqueleto", "morlanti-monstros/Skeleton.fbx", 1.85f, 0.366f, "", "", "", false, false},
    {"morto_vivo", "brisvel-cemiterio/character-zombie.glb", 1.8f, 2.141f, "", "", "", false, false},
    {"espirito", "morlanti-fofos/Ghost.fbx", 1.7f, 1.207f, "morlanti-fofos/Textures/Ghost_Texture.png", "",
     "", false, false},
    {"gigante", "morlanti-fofos/Cyclops.fbx", 3.0f, 1.788f, "morlanti-fofos/Textures/Cyclops_Texture.png", "",
     "", false, false},
    {"goblin", "morlanti-fofos/GreenDemon.fbx", 1.2f, 0.723f,
     "morlanti-fofos/Textures/GreenDemon_Texture.png", "", "", false, false},
    {"dragao", "morlanti-monstros/Dragon.fbx", 3.2f, 0.905f, "", "", "", false, false},
    {"ave", "morlanti-animais/Eagle.fbx", 0.8f, 0.178f, "", "flying", "", false, true},
    {"pequeno", "morlanti-inimigos/Rat.fbx", 0.45f, 0.197f, "", "", "", false, false},
    {"planta", "morlanti-fofos/Tree.fbx", 2.4f, 0.836f, "morlanti-fofos/Textures/Tree_Texture.png", "", "",
     false, false},
    {"demonio", "morlanti-fofos/Demon.fbx", 2.2f, 1.33f, "morlanti-fofos/Textures/Demon_Texture.png", "", "",
     false, false},
    {"fada", "morlanti-fofos/Bee.fbx", 0.6f, 0.31f, "morlanti-fofos/Textures/Bee_Texture.png", "", "", false,
     false},
    {"elemental", "morlanti-monstros/Slime.fbx", 1.6f, 0.821f, "", "", "", false, false},
    {"generica", "morlanti-monstros/Slime.fbx", 1.2f, 0.615f, "", "", "", false, false},
    {"vampiro", "brisvel-cemiterio/character-vampire.glb", 1.85f, 2.327f, "", "", "", false, false},
    {"gato", "morlanti-animais/Cat.fbx", 0.45f, 0.1009f, "", "", "", false, false},
    {"felino", "morlanti-animais/Cat.fbx", 1.1f, 0.2466f, "", "", "", false, false},
    {"cao_pequeno", "morlanti-animais/Dog.fbx", 0.35f, 0.0802f, "", "", "", false, false},
    {"cavalos", "morlanti-fazenda/Horse.fbx", 1.7f, 0.2462f, "", "", "", false, false},
    {"unicornio", "morlanti-fazenda/Horse.fbx", 1.7f, 0.2462f, "", "", "", true, false},
    {"unicornio_filhote", "morlanti-fazenda/Horse.fbx", 1.1f, 0.1593f, "", "", "", true, false},
    {"porco", "morlanti-fazenda/Pig.fbx", 0.6f, 0.1307f, "", "", "", false, false},
    {"javali", "morlanti-fazenda/Pig.fbx", 0.9f, 0.1961f, "", "", "", false, false},
    {"bufalo", "morlanti-fazenda/Cow.fbx", 1.8f, 0.3496f, "", "", "", false, false},
    {"mamute", "morlanti-fazenda/Cow.fbx", 3.2f, 0.6216f, "", "", "", true, false},
    {"cobra", "morlanti-inimigos/Snake.fbx", 0.8f, 0.2602f, "", "", "", false, false},
    {"enxame", "morlanti-inimigos/Wasp.fbx", 0.45f, 0.1627f, "", "flying", "", false, false},
    {"joaninhas", "morlanti-inimigos/Wasp.fbx", 0.35f, 0.1265f, "", "flying", "", false, false},
    {"borboleta", "morlanti-inimigos/Wasp.fbx", 0.6f, 0.2169f, "", "flying", "", false, false},
    {"galinha", "morlanti-fofos/Chicken.fbx", 0.5f, 0.3081f, "morlanti-fofos/Textures/Chicken_Texture.png",
     "", "", false, false},
    {"gansa_dourada", "morlanti-fofos/Chicken.fbx", 0.7f, 0.4313f,
     "morlanti-fofos/Textures/Chicken_Texture.png", "", "", false, false},
    {"bando_de_passaros", "morlanti-animais/Eagle.fbx", 0.5f, 0.1113f, "", "flying", "", false, false},
    {"passaro_pequeno", "morlanti-animais/Eagle.fbx", 0.35f, 0.0779f, "", "flying", "", false, true},
    {"cogumelo", "morlanti-fofos/Mushroom.fbx", 1.2f, 0.5766f, "morlanti-fofos/Textures/Mushroom_Texture.png",
     "", "", false, false},
    {"dragao_pequeno", "morlanti-fofos/YellowDragon.fbx", 1.3f, 0.7794f,
     "morlanti-fofos/Textures/YellowDragon_Texture.png", "flying", "", false, false},
    {"draconato", "morlanti-fofos/YellowDragon.fbx", 1.0f, 0.5995f,
     "morlanti-fofos/Textures/YellowDragon_Texture.png", "flying", "", false, false},
    {"dragao_de_gelo", "morlanti-monstros/Dragon.fbx", 3.2f, 0.905f, "", "", "", false, false},
    {"peixe", "morlanti-animais/Piranha.fbx", 0.6f, 0.1188f, "", "swimming", "bite", false, false},
    {"baleia", "morlanti-animais/Piranha.fbx", 2.6f, 0.5148f, "", "swimming", "bite", false, false},
};

// Papéis e fragmentos, na ordem em que o catálogo os tenta.
const std::map<std::string, std::vector<std::string>> PAPEIS = {
    {"parado", {"idle", "flying", "static"}},
    {"ataque", {"attack-melee-right", "_attack", "bite_front", "attack"}},
    {"acerto", {"_hit", "hitrecieve", "hit"}},
    {"morte", {"death", "die"}},
    {"andar", {"walk", "running", "run"}},
};

std::string minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// O que um arquivo oferece ao catálogo, lido por quem o lê no jogo.
struct Criatura {
    bool carregou = false;
    std::string erro;
    float altura = 0;
    std::vector<std::string> clipes;  // na ordem do arquivo
    std::set<std::string> ossos;
    std::set<std::string> materiais;
    bool tem_uv = false;
};

#ifdef IDIDU_FBX_DO_MOTOR
Criatura de_modelo(std::shared_ptr<motor::ModeloGltf> modelo, const std::string& erro) {
    Criatura c;
    if (!modelo) {
        c.erro = erro;
        return c;
    }
    conteudo::Carregado m;
    m.modelo = modelo;
    m.raiz = modelo->instanciar();
    std::vector<motor::Esqueleto*> esqs;
    conteudo::coletar(m.raiz.get(), esqs);
    std::vector<motor::TocadorAnimacao*> tocs;
    conteudo::coletar(m.raiz.get(), tocs);
    conteudo::coletar(m.raiz.get(), m.malhas);
    c.carregou = true;
    c.altura = conteudo::altura_em_pe(m);
    if (!tocs.empty()) c.clipes = tocs.front()->lista_animacoes();
    for (auto* e : esqs)
        for (size_t i = 0; i < e->contar_ossos(); ++i) c.ossos.insert(e->nome_osso(int(i)));
    for (auto* mi : m.malhas)
        for (size_t s = 0; mi->malha() && s < mi->malha()->contar_superficies(); ++s) {
            c.tem_uv |= !mi->malha()->arrays(s).uvs.empty();
            if (mi->malha()->material(s)) c.materiais.insert(mi->malha()->material(s)->nome());
        }
    return c;
}
#endif

Criatura ler_fbx(const std::string& caminho) {
#ifdef IDIDU_FBX_DO_MOTOR
    std::string erro;
    auto modelo = motor::carregar_fbx(caminho, &erro);
    return de_modelo(modelo, erro);
#else
    Criatura c;
    {
        // Altura: vértices levados pelas transformações dos nós (pose de ligação).
        Assimp::Importer imp;
        const aiScene* s = imp.ReadFile(caminho, aiProcess_Triangulate | aiProcess_PreTransformVertices);
        if (!s) {
            c.erro = imp.GetErrorString();
            return c;
        }
        float lo = std::numeric_limits<float>::max(), hi = -lo;
        for (unsigned m = 0; m < s->mNumMeshes; ++m)
            for (unsigned v = 0; v < s->mMeshes[m]->mNumVertices; ++v) {
                lo = std::min(lo, s->mMeshes[m]->mVertices[v].y);
                hi = std::max(hi, s->mMeshes[m]->mVertices[v].y);
            }
        c.altura = hi - lo;
    }
    Assimp::Importer imp;
    const aiScene* s = imp.ReadFile(caminho, aiProcess_Triangulate);
    if (!s) {
        c.erro = imp.GetErrorString();
        return c;
    }
    c.carregou = true;
    for (unsigned a = 0; a < s->mNumAnimations; ++a) c.clipes.push_back(s->mAnimations[a]->mName.C_Str());
    for (unsigned m = 0; m < s->mNumMeshes; ++m) {
        const aiMesh* me = s->mMeshes[m];
        c.tem_uv |= me->HasTextureCoords(0);
        for (unsigned b = 0; b < me->mNumBones; ++b) c.ossos.insert(me->mBones[b]->mName.C_Str());
    }
    for (unsigned i = 0; i < s->mNumMaterials; ++i) c.materiais.insert(s->mMaterials[i]->GetName().C_Str());
    return c;
#endif
}

Criatura ler_glb(const std::string& caminho) {
    Criatura c;
    conteudo::Carregado m = conteudo::carregar(caminho);
    if (!m.raiz) {
        c.erro = m.erro;
        return c;
    }
    c.carregou = true;
    c.altura = conteudo::altura_em_pe(m);
    if (m.tocador) c.clipes = m.tocador->lista_animacoes();
    if (m.esqueleto)
        for (size_t i = 0; i < m.esqueleto->contar_ossos(); ++i)
            c.ossos.insert(m.esqueleto->nome_osso(int(i)));
    c.tem_uv = true;
    return c;
}

const Criatura& criatura(const std::string& arquivo) {
    static std::map<std::string, Criatura> lidas;
    auto it = lidas.find(arquivo);
    if (it == lidas.end()) {
        const std::string caminho = PASTA + arquivo;
        it = lidas.emplace(arquivo, arquivo.ends_with(".fbx") ? ler_fbx(caminho) : ler_glb(caminho)).first;
    }
    return it->second;
}

// O clipe que o catálogo escolheria para o papel: o fragmento preferido da linha e depois os do papel;
// para cada fragmento, o primeiro clipe (na ordem do arquivo) cujo nome em minúsculas o contém.
std::string resolver(const Criatura& c, const std::string& papel, const std::string& preferido) {
    std::vector<std::string> frags;
    if (!preferido.empty()) frags.push_back(preferido);
    for (const auto& f : PAPEIS.at(papel)) frags.push_back(f);
    for (const auto& f : frags)
        for (const auto& clipe : c.clipes)
            if (minusculas(clipe).find(f) != std::string::npos) return clipe;
    return "";
}

TEST(ConteudoMonstros, CadaLinhaTemAAlturaDaTabela) {
    for (const auto& l : LINHAS) {
        SCOPED_TRACE(std::string(l.chave) + " " + l.arquivo);
        const Criatura& c = criatura(l.arquivo);
        ASSERT_TRUE(c.carregou) << c.erro;
        EXPECT_NEAR(c.altura * l.escala, l.altura, Escala::TOLERANCIA_MONSTRO);
    }
}

TEST(ConteudoMonstros, PapeisResolvemPelosNomesDosClipes) {
    for (const auto& l : LINHAS) {
        SCOPED_TRACE(std::string(l.chave) + " " + l.arquivo);
        const Criatura& c = criatura(l.arquivo);
        ASSERT_TRUE(c.carregou) << c.erro;
        ASSERT_FALSE(c.ossos.empty());
        const std::string parado = resolver(c, "parado", l.parado);
        const std::string ataque = resolver(c, "ataque", l.ataque);
        EXPECT_FALSE(parado.empty());
        EXPECT_FALSE(ataque.empty());
        // Os mortos do cemitério são o boneco genérico, sem clipe de acerto: recuam pelo movimento próprio.
        if (std::string(l.arquivo).ends_with(".fbx")) {
            EXPECT_FALSE(resolver(c, "acerto", "").empty());
        }
        EXPECT_FALSE(resolver(c, "morte", "").empty());
        // O clipe preferido tem de existir: senão o papel cai num clipe genérico que a linha evita.
        if (*l.parado) {
            EXPECT_NE(minusculas(parado).find(l.parado), std::string::npos) << parado;
        }
        if (*l.ataque) {
            EXPECT_NE(minusculas(ataque).find(l.ataque), std::string::npos) << ataque;
        }
        // Parado e ataque são clipes distintos: um monstro que ataca com a pose de parado não mexe.
        EXPECT_NE(parado, ataque);
    }
}

TEST(ConteudoMonstros, AdornosCoresETexturasTemOndeFicar) {
    for (const auto& l : LINHAS) {
        SCOPED_TRACE(std::string(l.chave) + " " + l.arquivo);
        const Criatura& c = criatura(l.arquivo);
        ASSERT_TRUE(c.carregou) << c.erro;
        if (l.adorno) {
            EXPECT_TRUE(c.ossos.count("Head") || c.ossos.count("head") || c.ossos.count("Head2"));
        }
        if (l.cores) {
            for (const char* m : {"Wings", "Head", "Beak", "Claws"}) EXPECT_TRUE(c.materiais.count(m)) << m;
        }
        if (*l.textura) {
            std::string erro;
            const auto img = motor::carregar_imagem(PASTA + l.textura, &erro);
            ASSERT_TRUE(img) << erro;
            EXPECT_TRUE(c.tem_uv);
        }
    }
}

// Pairar das linhas que flutuam (as outras ficam no chão).
const std::map<std::string, float> FLUTUA = {
    {"morcego", 1.2f},
    {"espirito", 0.35f},
    {"dragao", 0.5f},
    {"ave", 1.4f},
    {"fada", 1.1f},
    {"enxame", 1.0f},
    {"joaninhas", 0.9f},
    {"borboleta", 1.1f},
    {"bando_de_passaros", 1.4f},
    {"passaro_pequeno", 1.2f},
    {"draconato", 0.9f},
    {"dragao_de_gelo", 0.5f},
    {"peixe", 0.75f},
    {"baleia", 1.45f},
};

// O monstro morto fica onde o clipe de morte o deixa (o pairar para): nenhum pode acabar enterrado.
TEST(ConteudoMonstros, MortoNaoAfundaNoChao) {
    for (const auto& l : LINHAS) {
        SCOPED_TRACE(std::string(l.chave) + " " + l.arquivo);
        const std::string caminho = PASTA + l.arquivo;
        std::string erro;
#ifdef IDIDU_FBX_DO_MOTOR
        conteudo::Carregado m;
        m.modelo = motor::carregar_modelo(caminho, &erro);
        ASSERT_TRUE(m.modelo) << erro;
        m.raiz = m.modelo->instanciar();
        std::vector<motor::TocadorAnimacao*> tocs;
        conteudo::coletar(m.raiz.get(), tocs);
        conteudo::coletar(m.raiz.get(), m.malhas);
        ASSERT_FALSE(tocs.empty());
        m.tocador = tocs.front();
#else
        if (!std::string(l.arquivo).ends_with(".glb"))
            continue;  // sem o carregador FBX do motor, não há pose
        conteudo::Carregado m = conteudo::carregar(caminho);
        ASSERT_TRUE(m.raiz) << m.erro;
#endif
        Criatura c;
        c.clipes = m.tocador->lista_animacoes();
        const std::string morte = resolver(c, "morte", "");
        ASSERT_FALSE(morte.empty());
        m.tocador->tocar(morte, 0.0);
        m.tocador->buscar(m.tocador->obter_animacao(morte)->duracao);
        float lo = 1e9f;
        for (const auto& vs : conteudo::posicoes(m))
            for (const auto& v : vs) lo = std::min(lo, v.y);
        const auto f = FLUTUA.find(l.chave);
        const float pairar = f == FLUTUA.end() ? 0.0f : f->second;
        EXPECT_GT(lo * l.escala + pairar, -0.06f) << "morto a " << lo * l.escala + pairar << " m";
    }
}

}  // namespace
}  // namespace ididu
