/*
 * Turns a scene read by assimp into GLB bytes and hands them to the glTF loader, so both formats
 * share one path to the final model. fbx_para_glb keeps the importer alive while Conversor walks
 * the scene; Conversor fills the JSON and the binary data held by Glb, which are packed once at
 * the end. Nodes are registered before meshes and animations because both look nodes up by name.
 * carregar_modelo picks the route by looking at the file, and carregar_fbx does the conversion and
 * the loading. Failures come back as an empty vector or a null pointer, with the reason in the
 * optional erro.
 */
#include "motor/animacao/carregador_fbx.hpp"

#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <string_view>

namespace motor {

namespace {

using json = nlohmann::json;

// j is the glTF document and bin the single buffer it describes. acessor grows both together, and
// montar comes last because it fixes the buffer length.
struct Glb {
    json j;
    std::vector<uint8_t> bin;

    // Appends one block to bin and returns the index of the accessor that describes it. bytes is
    // the size of the block and contagem its number of elements, so ten VEC3 of floats pass 120
    // and 10.
    int acessor(const void* dados, size_t bytes, int componente, size_t contagem, const char* tipo,
                json extra = json::object()) {
        while (bin.size() % 4) bin.push_back(0);
        // The offset is taken after the padding: with 6 bytes in bin, the block starts at 8. glTF
        // wants offsets that are multiples of the component size, which is at most 4 for the types
        // used here.
        const size_t inicio = bin.size();
        bin.resize(inicio + bytes);
        if (bytes) std::memcpy(bin.data() + inicio, dados, bytes);
        j["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", inicio}, {"byteLength", bytes}});
        json a = {{"bufferView", j["bufferViews"].size() - 1},
                  {"componentType", componente},
                  {"count", contagem},
                  {"type", tipo}};
        // min and max arrive through extra; glTF requires them on POSITION and on the key times of
        // an animation.
        a.update(extra);
        j["accessors"].push_back(a);
        return int(j["accessors"].size() - 1);
    }

    std::vector<uint8_t> montar() {
        while (bin.size() % 4) bin.push_back(0);
        // Written after the padding, so the declared length agrees with the binary chunk.
        j["buffers"] = json::array({{{"byteLength", bin.size()}}});
        // The text is then padded with spaces, which a JSON parser ignores; the chunk length
        // counts them.
        std::string texto = j.dump();
        while (texto.size() % 4) texto += ' ';
        std::vector<uint8_t> r;
        auto u32 = [&](uint32_t v) {
            // Lowest byte first, whatever the byte order of the machine: 12 becomes 0C 00 00 00.
            for (int i = 0; i < 4; ++i) r.push_back(uint8_t(v >> (8 * i)));
        };
        u32(0x46546C67);
        u32(2);
        // Total size: a 12-byte file header plus an 8-byte header before each of the two chunks.
        // With 100 bytes of JSON and 40 of binary data it is 168.
        u32(uint32_t(12 + 8 + texto.size() + 8 + bin.size()));
        u32(uint32_t(texto.size()));
        u32(0x4E4F534A);
        r.insert(r.end(), texto.begin(), texto.end());
        u32(uint32_t(bin.size()));
        u32(0x004E4942);
        r.insert(r.end(), bin.begin(), bin.end());
        return r;
    }
};

// Matriz do assimp (linhas) em coluna a coluna, como o glTF a quer.
std::vector<float> colunas(const aiMatrix4x4& m) {
    // In assimp the letter is the row and the digit the column, so a1, b1, c1, d1 is the first
    // column. The translation a4, b4, c4 ends up at positions 12 to 14.
    return {m.a1, m.b1, m.c1, m.d1, m.a2, m.b2, m.c2, m.d2, m.a3, m.b3, m.c3, m.d3, m.a4, m.b4, m.c4, m.d4};
}

bool falhar(std::string* erro, const std::string& motivo) {
    if (erro) *erro = motivo;
    return false;
}

class Conversor {
  public:
    explicit Conversor(const aiScene& s) : _s(s) {
        _g.j = {{"asset", {{"version", "2.0"}, {"generator", "ididu fbx"}}},
                {"scene", 0},
                {"accessors", json::array()},
                {"bufferViews", json::array()},
                {"nodes", json::array()},
                {"meshes", json::array()},
                {"materials", json::array()}};
    }

    std::vector<uint8_t> converter() {
        // Materials enter in scene order, so mMaterialIndex serves unchanged as the glTF index.
        for (unsigned i = 0; i < _s.mNumMaterials; ++i) _material(*_s.mMaterials[i]);
        const int raiz = _no(*_s.mRootNode);
        _g.j["scenes"] = json::array({{{"nodes", {raiz}}}});
        // Meshes wait until the whole tree is registered: a bone may be a node visited after the
        // mesh node, and _malha searches for it in _por_nome.
        for (auto& [no, malha] : _pendentes) _malha(no, *malha.first, malha.second);
        if (!_g.j.contains("skins") || _g.j["skins"].empty()) _g.j.erase("skins");
        for (unsigned i = 0; i < _s.mNumAnimations; ++i) _animacao(*_s.mAnimations[i], i);
        // glTF does not accept empty top-level arrays, so a list with nothing in it leaves the
        // document.
        if (_g.j["meshes"].empty()) _g.j.erase("meshes");
        if (_g.j["materials"].empty()) _g.j.erase("materials");
        return _g.montar();
    }

  private:
    void _material(const aiMaterial& m) {
        // Get leaves the variable as it was when the property is missing, so the starting values
        // act as defaults.
        aiColor4D cor(0.8f, 0.8f, 0.8f, 1.0f);
        m.Get(AI_MATKEY_COLOR_DIFFUSE, cor);
        float opacidade = 1.0f;
        m.Get(AI_MATKEY_OPACITY, opacidade);
        aiString nome;
        m.Get(AI_MATKEY_NAME, nome);
        // Opacity and diffuse alpha multiply: 0.5 and 0.8 give a final alpha of 0.4.
        json mat = {{"name", nome.C_Str()},
                    {"pbrMetallicRoughness",
                     {{"baseColorFactor", {cor.r, cor.g, cor.b, std::clamp(opacidade * cor.a, 0.0f, 1.0f)}},
                      {"metallicFactor", 0.0},
                      {"roughnessFactor", 0.9}}}};
        _g.j["materials"].push_back(mat);
    }

    int _no(const aiNode& n) {
        // The index is reserved with an empty object before the children recurse, since they
        // append to the same array. The finished node is stored through the index at the end; a
        // reference held across the recursion could dangle when the array grows.
        const int indice = int(_g.j["nodes"].size());
        _g.j["nodes"].push_back(json::object());
        aiVector3D escala, posicao;
        aiQuaternion giro;
        // The matrix is split because glTF animation channels drive translation, rotation and
        // scale, and an animated node may not carry a matrix.
        n.mTransformation.Decompose(escala, giro, posicao);
        // The quaternion fields are written out by name because glTF wants w last.
        json no = {{"name", n.mName.C_Str()},
                   {"translation", {posicao.x, posicao.y, posicao.z}},
                   {"rotation", {giro.x, giro.y, giro.z, giro.w}},
                   {"scale", {escala.x, escala.y, escala.z}}};
        // emplace keeps the first node when a name repeats, so bones and channels with that name
        // bind to the first one met in depth-first order.
        _por_nome.emplace(n.mName.C_Str(), indice);
        _por_no.emplace(&n, indice);
        if (n.mNumMeshes > 0) _pendentes.emplace_back(indice, std::make_pair(&n, indice));
        json filhos = json::array();
        for (unsigned i = 0; i < n.mNumChildren; ++i) filhos.push_back(_no(*n.mChildren[i]));
        if (!filhos.empty()) no["children"] = filhos;
        _g.j["nodes"][size_t(indice)] = no;
        return indice;
    }

    // Works in two passes: first the joint list shared by the node's meshes, then one primitive
    // per triangle mesh. JOINTS_0 stores positions in ossos, so the skin has to list its joints in
    // that same order.
    void _malha(int indice_no, const aiNode& n, int) {
        // Uma pele por nó de malha: a união dos ossos das malhas dele, com o inverso de ligação do assimp.
        std::vector<std::string> ossos;
        std::vector<aiMatrix4x4> inversos;
        std::map<std::string, int> indice_osso;
        for (unsigned k = 0; k < n.mNumMeshes; ++k) {
            const aiMesh& m = *_s.mMeshes[n.mMeshes[k]];
            for (unsigned b = 0; b < m.mNumBones; ++b) {
                const std::string nome = m.mBones[b]->mName.C_Str();
                // A bone shared by several meshes enters once, with the inverse from the first
                // mesh that has it. A bone with no node of its name cannot be a glTF joint and is
                // dropped.
                if (indice_osso.count(nome) || !_por_nome.count(nome)) continue;
                indice_osso[nome] = int(ossos.size());
                ossos.push_back(nome);
                inversos.push_back(m.mBones[b]->mOffsetMatrix);
            }
        }
        json primitivas = json::array();
        for (unsigned k = 0; k < n.mNumMeshes; ++k) {
            const aiMesh& m = *_s.mMeshes[n.mMeshes[k]];
            // The SortByPType step has already split mixed meshes by primitive type, so lines and
            // points drop out here as whole meshes.
            if (!(m.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) || m.mNumVertices == 0) continue;
            std::vector<float> pos, nor, uv;
            float mn[3] = {1e30f, 1e30f, 1e30f}, mx[3] = {-1e30f, -1e30f, -1e30f};
            for (unsigned v = 0; v < m.mNumVertices; ++v) {
                const aiVector3D& p = m.mVertices[v];
                const float c[3] = {p.x, p.y, p.z};
                for (int e = 0; e < 3; ++e) {
                    pos.push_back(c[e]);
                    mn[e] = std::min(mn[e], c[e]);
                    mx[e] = std::max(mx[e], c[e]);
                }
                // Missing normals or texture coordinates leave nor or uv empty, and the attribute
                // is then left out of the primitive.
                if (m.mNormals) nor.insert(nor.end(), {m.mNormals[v].x, m.mNormals[v].y, m.mNormals[v].z});
                if (m.mTextureCoords[0])
                    uv.insert(uv.end(), {m.mTextureCoords[0][v].x, m.mTextureCoords[0][v].y});
            }
            json atributos = {
                {"POSITION", _g.acessor(pos.data(), pos.size() * 4, 5126, m.mNumVertices, "VEC3",
                                        {{"min", {mn[0], mn[1], mn[2]}}, {"max", {mx[0], mx[1], mx[2]}}})}};
            if (!nor.empty())
                atributos["NORMAL"] = _g.acessor(nor.data(), nor.size() * 4, 5126, m.mNumVertices, "VEC3");
            if (!uv.empty())
                atributos["TEXCOORD_0"] = _g.acessor(uv.data(), uv.size() * 4, 5126, m.mNumVertices, "VEC2");
            if (m.mNumBones > 0 && !ossos.empty()) {
                // Four slots per vertex, with usados counting the filled ones. A slot left over
                // keeps joint 0 with weight 0 and has no effect.
                std::vector<uint16_t> juntas(size_t(m.mNumVertices) * 4, 0);
                std::vector<float> pesos(size_t(m.mNumVertices) * 4, 0.0f);
                std::vector<int> usados(m.mNumVertices, 0);
                for (unsigned b = 0; b < m.mNumBones; ++b) {
                    const aiBone& osso = *m.mBones[b];
                    auto it = indice_osso.find(osso.mName.C_Str());
                    if (it == indice_osso.end()) continue;
                    for (unsigned w = 0; w < osso.mNumWeights; ++w) {
                        const unsigned v = osso.mWeights[w].mVertexId;
                        if (v >= m.mNumVertices || usados[v] >= 4 || osso.mWeights[w].mWeight <= 0.0f)
                            continue;
                        juntas[size_t(v) * 4 + size_t(usados[v])] = uint16_t(it->second);
                        pesos[size_t(v) * 4 + size_t(usados[v])] = osso.mWeights[w].mWeight;
                        ++usados[v];
                    }
                }
                // Weights are brought back to a sum of 1, because a dropped bone takes its share
                // away: 0.6 and 0.2 become 0.75 and 0.25.
                for (unsigned v = 0; v < m.mNumVertices; ++v) {
                    float soma = 0;
                    for (int e = 0; e < 4; ++e) soma += pesos[size_t(v) * 4 + size_t(e)];
                    if (soma > 0)
                        for (int e = 0; e < 4; ++e) pesos[size_t(v) * 4 + size_t(e)] /= soma;
                    else
                        pesos[size_t(v) * 4] = 1.0f;  // vértice sem peso: preso à primeira junta
                }
                atributos["JOINTS_0"] =
                    _g.acessor(juntas.data(), juntas.size() * 2, 5123, m.mNumVertices, "VEC4");
                atributos["WEIGHTS_0"] =
                    _g.acessor(pesos.data(), pesos.size() * 4, 5126, m.mNumVertices, "VEC4");
            }
            std::vector<uint32_t> indices;
            for (unsigned f = 0; f < m.mNumFaces; ++f) {
                if (m.mFaces[f].mNumIndices != 3) continue;
                indices.insert(indices.end(), m.mFaces[f].mIndices, m.mFaces[f].mIndices + 3);
            }
            json prim = {
                {"attributes", atributos},
                {"indices", _g.acessor(indices.data(), indices.size() * 4, 5125, indices.size(), "SCALAR")}};
            if (m.mMaterialIndex < _s.mNumMaterials) prim["material"] = m.mMaterialIndex;
            primitivas.push_back(prim);
        }
        // Leaving before the push keeps a node without triangles free of both mesh and skin.
        if (primitivas.empty()) return;
        _g.j["meshes"].push_back({{"name", n.mName.C_Str()}, {"primitives", primitivas}});
        json& no = _g.j["nodes"][size_t(indice_no)];
        no["mesh"] = _g.j["meshes"].size() - 1;
        if (!ossos.empty()) {
            std::vector<float> ibm;
            json juntas = json::array();
            for (size_t i = 0; i < ossos.size(); ++i) {
                // Joint i and inverse i must describe the same bone. at() finds the name because
                // ossos took only names present in _por_nome.
                juntas.push_back(_por_nome.at(ossos[i]));
                const std::vector<float> c = colunas(inversos[i]);
                ibm.insert(ibm.end(), c.begin(), c.end());
            }
            const int a = _g.acessor(ibm.data(), ibm.size() * 4, 5126, ossos.size(), "MAT4");
            if (!_g.j.contains("skins")) _g.j["skins"] = json::array();
            _g.j["skins"].push_back({{"joints", juntas}, {"inverseBindMatrices", a}});
            no["skin"] = _g.j["skins"].size() - 1;
        }
    }

    void _animacao(const aiAnimation& a, unsigned i) {
        // Key times come in ticks: 50 ticks at 25 per second are 2 s. A file that declares no rate
        // counts as 25.
        const double tps = a.mTicksPerSecond > 0 ? a.mTicksPerSecond : 25.0;
        const float duracao = float(a.mDuration / tps);
        json amostradores = json::array(), canais = json::array();
        // Writes one channel and its sampler. The vectors come by value because the closing key is
        // appended to them.
        auto trilha = [&](int no, const char* caminho, std::vector<float> tempos, std::vector<float> valores,
                          const char* tipo) {
            if (tempos.empty()) return;
            // O clipe dura o que o arquivo declara: a última chave se repete até o fim (o glTF não guarda
            // a duração, só as chaves).
            if (duracao > tempos.back() + 1e-4f) {
                // n is the number of components per key. As valores grows, size() - n moves along
                // with it, so the last key is copied in order: once x is appended, the same
                // expression reads y.
                const size_t n = valores.size() / tempos.size();
                tempos.push_back(duracao);
                for (size_t i = 0; i < n; ++i) valores.push_back(valores[valores.size() - n]);
            }
            const float ultimo = tempos.back();
            const int t = _g.acessor(tempos.data(), tempos.size() * 4, 5126, tempos.size(), "SCALAR",
                                     {{"min", {tempos.front()}}, {"max", {ultimo}}});
            const int v = _g.acessor(valores.data(), valores.size() * 4, 5126, tempos.size(), tipo);
            amostradores.push_back({{"input", t}, {"output", v}, {"interpolation", "LINEAR"}});
            canais.push_back(
                {{"sampler", amostradores.size() - 1}, {"target", {{"node", no}, {"path", caminho}}}});
        };
        for (unsigned c = 0; c < a.mNumChannels; ++c) {
            const aiNodeAnim& ch = *a.mChannels[c];
            auto it = _por_nome.find(ch.mNodeName.C_Str());
            if (it == _por_nome.end()) continue;
            std::vector<float> t, v;
            for (unsigned k = 0; k < ch.mNumPositionKeys; ++k) {
                // The comparison uses the converted floats, since two different tick times can
                // collapse into one float and glTF demands strictly increasing times. Among
                // repeated times the first key stays.
                if (k > 0 && float(ch.mPositionKeys[k].mTime / tps) <= t.back()) continue;
                t.push_back(float(ch.mPositionKeys[k].mTime / tps));
                v.insert(v.end(), {ch.mPositionKeys[k].mValue.x, ch.mPositionKeys[k].mValue.y,
                                   ch.mPositionKeys[k].mValue.z});
            }
            trilha(it->second, "translation", t, v, "VEC3");
            t.clear();
            v.clear();
            for (unsigned k = 0; k < ch.mNumRotationKeys; ++k) {
                if (k > 0 && float(ch.mRotationKeys[k].mTime / tps) <= t.back()) continue;
                const aiQuaternion& q = ch.mRotationKeys[k].mValue;
                t.push_back(float(ch.mRotationKeys[k].mTime / tps));
                v.insert(v.end(), {q.x, q.y, q.z, q.w});
            }
            trilha(it->second, "rotation", t, v, "VEC4");
            t.clear();
            v.clear();
            for (unsigned k = 0; k < ch.mNumScalingKeys; ++k) {
                if (k > 0 && float(ch.mScalingKeys[k].mTime / tps) <= t.back()) continue;
                t.push_back(float(ch.mScalingKeys[k].mTime / tps));
                v.insert(v.end(), {ch.mScalingKeys[k].mValue.x, ch.mScalingKeys[k].mValue.y,
                                   ch.mScalingKeys[k].mValue.z});
            }
            trilha(it->second, "scale", t, v, "VEC3");
        }
        if (canais.empty()) return;
        std::string nome = a.mName.C_Str();
        // "Armadura|Idle" (Blender) e "AnimStack::Idle" viram o nome da ação.
        for (std::string_view sep : {"|", "::"}) {
            // rfind keeps what follows the last separator, first for '|' and then for '::', so
            // 'A|B::Idle' ends as 'Idle'.
            if (size_t p = nome.rfind(sep); p != std::string::npos) nome = nome.substr(p + sep.size());
        }
        // The fallback uses the position in the scene: a nameless third animation becomes
        // 'Animacao2'.
        if (nome.empty()) nome = "Animacao" + std::to_string(i);
        if (!_g.j.contains("animations")) _g.j["animations"] = json::array();
        _g.j["animations"].push_back({{"name", nome}, {"samplers", amostradores}, {"channels", canais}});
    }

    const aiScene& _s;
    Glb _g;
    std::map<std::string, int> _por_nome;
    std::map<const aiNode*, int> _por_no;
    std::vector<std::pair<int, std::pair<const aiNode*, int>>> _pendentes;
};

}  // namespace

std::vector<uint8_t> fbx_para_glb(const std::string& caminho, std::string* erro) {
    Assimp::Importer imp;
    // Sem os nós auxiliares de pivô do FBX: os ossos ficam com os nomes do arquivo.
    imp.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
    imp.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_TEXTURES, false);
    // Four weights match the four slots per vertex that _malha fills.
    imp.SetPropertyInteger(AI_CONFIG_PP_LBW_MAX_WEIGHTS, 4);
    // FlipUVs moves the texture origin from the bottom, where assimp puts it, to the top, where
    // glTF has it. Triangulate and SortByPType prepare the triangle tests in _malha.
    const unsigned passos = aiProcess_Triangulate | aiProcess_LimitBoneWeights | aiProcess_GenSmoothNormals |
                            aiProcess_JoinIdenticalVertices | aiProcess_FlipUVs | aiProcess_SortByPType;
    const aiScene* s = imp.ReadFile(caminho, passos);
    if (!s || !s->mRootNode || (s->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
        falhar(erro, std::string("FBX não leu: ") + imp.GetErrorString());
        return {};
    }
    // The scene belongs to imp, so the conversion has to finish before this function returns; the
    // resulting bytes no longer depend on it.
    Conversor c(*s);
    return c.converter();
}

std::shared_ptr<ModeloGltf> carregar_fbx(const std::string& caminho, std::string* erro) {
    std::vector<uint8_t> glb = fbx_para_glb(caminho, erro);
    if (glb.empty()) return nullptr;
    OpcoesGltf op;
    // A raiz leva o nome do arquivo, como no glTF.
    std::string nome = caminho.substr(caminho.find_last_of('/') + 1);
    // 'modelos/heroi.fbx' gives 'heroi'. Without a slash, npos + 1 wraps to 0 and the whole path
    // is used; without a dot, the whole name stays.
    op.nome_raiz = nome.substr(0, nome.rfind('.'));
    return ModeloGltf::de_memoria(glb, erro, op);
}

std::shared_ptr<ModeloGltf> carregar_modelo(const std::string& caminho, std::string* erro) {
    // The zeros matter for a file shorter than four bytes: the unread positions keep a known value
    // and the signature does not match.
    char assinatura[4] = {};
    {
        std::ifstream f(caminho, std::ios::binary);
        if (!f) {
            falhar(erro, "arquivo não abre: " + caminho);
            return nullptr;
        }
        f.read(assinatura, 4);
    }
    // A text .gltf has no binary signature, so it is recognised by its extension, in lower case.
    // Other files go to assimp.
    const bool gltf = std::memcmp(assinatura, "glTF", 4) == 0 ||
                      (caminho.size() > 5 && caminho.compare(caminho.size() - 5, 5, ".gltf") == 0);
    return gltf ? ModeloGltf::carregar(caminho, erro) : carregar_fbx(caminho, erro);
}

}  // namespace motor
