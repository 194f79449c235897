// Carregador glTF, parte dos recursos: acessores, imagens, texturas, materiais e malhas.
#include "motor/animacao/gltf_interno.hpp"

#include "motor/animacao/esqueleto.hpp"
#include "motor/imagem/carregar.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

namespace motor::gltf {

// Turns a parsed glTF model into the engine's textures, materials and meshes. The image callback
// first keeps the decoded pixels; textures, materials and meshes must then be converted in that
// order, because each step looks up the previous one's results by glTF index in the shared
// Recursos. Binary data is reached through faixa_vista, which checks the byte range before a
// pointer is handed out, and ler_acessor turns most of it into floats. Bad content usually costs
// only the image, attribute or primitive concerned and leaves a message in Avisos, while the rest
// of the model goes on.
void Avisos::adicionar(std::string texto) {
    if (std::find(_lista.begin(), _lista.end(), texto) == _lista.end()) _lista.push_back(std::move(texto));
}

bool carregar_imagem_gltf(tinygltf::Image* imagem, int indice, std::string*, std::string*, int, int,
                          const unsigned char* bytes, int tamanho, void* usuario) {
    auto* ctx = static_cast<ImagensDecodificadas*>(usuario);
    if (!ctx || indice < 0) return true;
    // Grows to the index received, so images may come in any order. Slots not filled stay empty,
    // and converter_texturas skips the textures that point to them.
    if (size_t(indice) >= ctx->imagens.size()) ctx->imagens.resize(size_t(indice) + 1);
    std::string erro;
    std::optional<Imagem> img;
    if (bytes && tamanho > 0)
        img = decodificar_imagem(std::span<const uint8_t>(bytes, size_t(tamanho)), &erro);
    if (!img) {
        if (ctx->avisos)
            ctx->avisos->adicionar("imagem " + std::to_string(indice) + " não decodificada (" +
                                   (erro.empty() ? std::string("vazia") : erro) + "): textura ignorada");
        return true;
    }
    // Os pixels ficam conosco; o tinygltf só guarda as medidas.
    imagem->width = img->largura();
    imagem->height = img->altura();
    imagem->component = 4;
    imagem->bits = 8;
    imagem->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    ctx->imagens[size_t(indice)] = std::move(img);
    return true;
}

namespace {

// Zero marks an unknown type, which ler_acessor turns into an error before sizing anything.
int componentes_do_tipo(int tipo) {
    switch (tipo) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        case TINYGLTF_TYPE_MAT2:
            return 4;
        case TINYGLTF_TYPE_MAT3:
            return 9;
        case TINYGLTF_TYPE_MAT4:
            return 16;
        default:
            return 0;
    }
}

int bytes_do_componente(int tipo) {
    switch (tipo) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

// Copies through memcpy because the bytes in a glTF buffer need not be aligned for the type being
// read.
float ler_componente(const unsigned char* p, int tipo, bool normalizado) {
    switch (tipo) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            int8_t v;
            std::memcpy(&v, p, 1);
            // Signed types have one extra negative value: -128 / 127 is about -1.008, so it is
            // clamped to -1. The 16-bit case does the same for -32768.
            return normalizado ? std::max(float(v) / 127.0f, -1.0f) : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
            uint8_t v;
            std::memcpy(&v, p, 1);
            return normalizado ? float(v) / 255.0f : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return normalizado ? std::max(float(v) / 32767.0f, -1.0f) : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return normalizado ? float(v) / 65535.0f : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float v;
            std::memcpy(&v, p, 4);
            return v;
        }
        default:
            return 0.0f;
    }
}

// Bytes [inicio, inicio + passo·(n−1) + tamanho) dentro da vista e do buffer? Devolve o ponteiro ou nullptr.
const unsigned char* faixa_vista(const tinygltf::Model& m, int vista, size_t deslocamento, size_t passo,
                                 size_t n, size_t tamanho) {
    if (vista < 0 || size_t(vista) >= m.bufferViews.size()) return nullptr;
    const auto& bv = m.bufferViews[size_t(vista)];
    if (bv.buffer < 0 || size_t(bv.buffer) >= m.buffers.size()) return nullptr;
    const auto& buf = m.buffers[size_t(bv.buffer)].data;
    // Comparing the offset first lets the length be tested by subtraction, where adding offset and
    // length could wrap around.
    if (bv.byteOffset > buf.size() || bv.byteLength > buf.size() - bv.byteOffset) return nullptr;
    // Nothing will be read, so the start of the view is enough; returning here also keeps n - 1
    // below from wrapping.
    if (n == 0) return buf.data() + bv.byteOffset;
    // Sem estouro: cada parcela é limitada pelo tamanho da vista antes de somar.
    if (deslocamento > bv.byteLength || tamanho > bv.byteLength) return nullptr;
    // The division bounds passo * (n - 1) before it is computed. Take a 36-byte view with step and
    // size 12: three elements end at 24 + 12 = 36 and fit, while four pass this test but end at 48
    // and fail the last one. A step of zero, which comes from an unknown sparse index type, must
    // not reach the division.
    if (passo > 0 && n - 1 > (bv.byteLength - deslocamento) / passo) return nullptr;
    const size_t fim = deslocamento + passo * (n - 1) + tamanho;
    if (fim > bv.byteLength) return nullptr;
    return buf.data() + bv.byteOffset + deslocamento;
}

}  // namespace

bool ler_acessor(const tinygltf::Model& m, int indice, std::vector<float>& saida, int& componentes,
                 std::string& erro) {
    // The output is emptied first, but a later failure can leave it zeroed or partly filled, so
    // callers must look at the return value before using it.
    saida.clear();
    if (indice < 0 || size_t(indice) >= m.accessors.size()) {
        erro = "acessor inexistente";
        return false;
    }
    const auto& a = m.accessors[size_t(indice)];
    componentes = componentes_do_tipo(a.type);
    const int bc = bytes_do_componente(a.componentType);
    if (componentes == 0 || bc == 0) {
        erro = "tipo de acessor desconhecido";
        return false;
    }
    const size_t elemento = size_t(componentes) * size_t(bc);
    // Caps the count at 2^28 elements before it sets the size of the allocation below.
    if (a.count > (size_t(1) << 28)) {
        erro = "acessor grande demais";
        return false;
    }
    // The zeros matter: an accessor without a view is all zeros by definition, and sparse values
    // then replace some of them.
    saida.assign(a.count * size_t(componentes), 0.0f);
    if (a.bufferView >= 0) {
        const auto& bv = m.bufferViews.at(size_t(a.bufferView));
        // A stride of zero means tightly packed elements. In interleaved data the stride is
        // larger: 12-byte positions with a stride of 24 put element 2 at byte 48.
        const size_t passo = bv.byteStride ? bv.byteStride : elemento;
        const unsigned char* p = faixa_vista(m, a.bufferView, a.byteOffset, passo, a.count, elemento);
        if (!p) {
            erro = "acessor fora do buffer";
            return false;
        }
        for (size_t i = 0; i < a.count; ++i)
            for (int c = 0; c < componentes; ++c)
                saida[i * size_t(componentes) + size_t(c)] =
                    ler_componente(p + i * passo + size_t(c) * size_t(bc), a.componentType, a.normalized);
    }
    if (a.sparse.isSparse && a.sparse.count > 0) {
        // Sparse data is two packed arrays, one of target positions and one of replacement values.
        // If the first target is 4, the first value overwrites element 4 and the others keep what
        // the base gave them.
        const size_t n = size_t(a.sparse.count);
        const int bi = bytes_do_componente(a.sparse.indices.componentType);
        const unsigned char* pi =
            faixa_vista(m, a.sparse.indices.bufferView, size_t(std::max(0, a.sparse.indices.byteOffset)),
                        size_t(bi), n, size_t(bi));
        const unsigned char* pv =
            faixa_vista(m, a.sparse.values.bufferView, size_t(std::max(0, a.sparse.values.byteOffset)),
                        elemento, n, elemento);
        // bi is tested only here, after both ranges were computed; with an unknown index type the
        // pointers mean nothing and are not read.
        if (bi == 0 || !pi || !pv) {
            erro = "acessor esparso fora do buffer";
            return false;
        }
        for (size_t k = 0; k < n; ++k) {
            const size_t alvo =
                size_t(ler_componente(pi + k * size_t(bi), a.sparse.indices.componentType, false));
            // The target comes from the file, and a value past the end would write outside saida.
            if (alvo >= a.count) {
                erro = "índice esparso fora do acessor";
                return false;
            }
            for (int c = 0; c < componentes; ++c)
                saida[alvo * size_t(componentes) + size_t(c)] =
                    ler_componente(pv + k * elemento + size_t(c) * size_t(bc), a.componentType, a.normalized);
        }
    }
    return true;
}

bool ler_indices(const tinygltf::Model& m, int indice, std::vector<uint32_t>& saida, std::string& erro) {
    std::vector<float> v;
    int comp = 0;
    saida.clear();
    if (indice >= 0 && size_t(indice) < m.accessors.size()) {
        const int t = m.accessors[size_t(indice)].componentType;
        if (t == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
            // Reais de 32 bits perdem índices acima de 2^24: lê direto.
            const auto& a = m.accessors[size_t(indice)];
            // The direct path reads one plain array of integers, so it refuses sparse accessors
            // and those without a view, which ler_acessor would accept.
            if (a.type != TINYGLTF_TYPE_SCALAR || a.bufferView < 0 || a.sparse.isSparse) {
                erro = "índices em formato não aceito";
                return false;
            }
            const auto& bv = m.bufferViews.at(size_t(a.bufferView));
            const size_t passo = bv.byteStride ? bv.byteStride : 4;
            const unsigned char* p = faixa_vista(m, a.bufferView, a.byteOffset, passo, a.count, 4);
            if (!p || a.count > (size_t(1) << 28)) {
                erro = "índices fora do buffer";
                return false;
            }
            saida.resize(a.count);
            for (size_t i = 0; i < a.count; ++i) std::memcpy(&saida[i], p + i * passo, 4);
            return true;
        }
    }
    // Also handles a bad accessor index, which skipped the block above and gets its error text
    // here. Indices of 8 and 16 bits come through the floats unchanged, since 65535 is far below
    // 2^24.
    if (!ler_acessor(m, indice, v, comp, erro)) return false;
    if (comp != 1) {
        erro = "índices não escalares";
        return false;
    }
    saida.reserve(v.size());
    for (float f : v) saida.push_back(uint32_t(f));
    return true;
}

void converter_texturas(const tinygltf::Model& m, const ImagensDecodificadas& imagens, Recursos& r, Avisos&) {
    // Keeps one slot per glTF texture, null where the image is missing, so glTF indices stay valid
    // as positions.
    r.texturas.assign(m.textures.size(), nullptr);
    for (size_t i = 0; i < m.textures.size(); ++i) {
        const auto& t = m.textures[i];
        if (t.source < 0 || size_t(t.source) >= imagens.imagens.size() || !imagens.imagens[size_t(t.source)])
            continue;
        bool mipmaps = true, linear = true, repetir = true;
        if (t.sampler >= 0 && size_t(t.sampler) < m.samplers.size()) {
            const auto& s = m.samplers[size_t(t.sampler)];
            linear = s.magFilter != TINYGLTF_TEXTURE_FILTER_NEAREST;
            // Only the two plain filters turn mipmaps off; the mipmapped ones, and a sampler that
            // leaves the filter unset, keep them on.
            mipmaps = !(s.minFilter == TINYGLTF_TEXTURE_FILTER_NEAREST ||
                        s.minFilter == TINYGLTF_TEXTURE_FILTER_LINEAR);
            // One flag covers both axes, so repetition needs REPEAT on S and T alike. Clamped or
            // mirrored wrapping on either axis turns it off.
            repetir = s.wrapS == TINYGLTF_TEXTURE_WRAP_REPEAT && s.wrapT == TINYGLTF_TEXTURE_WRAP_REPEAT;
        }
        auto tex = Textura::de_imagem(*imagens.imagens[size_t(t.source)], mipmaps);
        tex->filtro_linear = linear;
        tex->repetir = repetir;
        const auto& img = m.images[size_t(t.source)];
        // A "data:" URI holds the image itself and names no file, so it is not kept as a path.
        // Searching from position 0 tests just the prefix.
        if (!img.uri.empty() && img.uri.rfind("data:", 0) != 0) tex->definir_caminho(img.uri);
        r.texturas[i] = std::move(tex);
    }
}

namespace {

// Null means either that the material names no texture or that its image could not be used;
// callers treat both alike and keep the plain factors.
std::shared_ptr<Textura> textura(const Recursos& r, const tinygltf::TextureInfo& info, Avisos& avisos) {
    if (info.index < 0 || size_t(info.index) >= r.texturas.size()) return nullptr;
    if (info.texCoord != 0)
        avisos.adicionar("textura usa TEXCOORD_" + std::to_string(info.texCoord) + ": lida com TEXCOORD_0");
    return r.texturas[size_t(info.index)];
}

// Cores de fator do glTF são lineares; as do MaterialPadrao, sRGB como escritas.
Cor cor_linear_para_srgb(const std::vector<double>& v, float padrao_alfa) {
    // Missing components count as 1, so an empty list gives white with the given alpha.
    const float r = v.size() > 0 ? float(v[0]) : 1.0f, g = v.size() > 1 ? float(v[1]) : 1.0f;
    const float b = v.size() > 2 ? float(v[2]) : 1.0f, a = v.size() > 3 ? float(v[3]) : padrao_alfa;
    return Cor(r, g, b, a).para_srgb();
}

double numero_extensao(const tinygltf::ExtensionMap& ext, const char* nome, const char* campo,
                       double padrao) {
    // Falls back to the default when the extension or field is absent or has the wrong type.
    // IsObject must pass before Has and Get look inside.
    const auto it = ext.find(nome);
    if (it == ext.end() || !it->second.IsObject() || !it->second.Has(campo)) return padrao;
    const auto& v = it->second.Get(campo);
    return v.IsNumber() ? v.GetNumberAsDouble() : padrao;
}

}  // namespace

void converter_materiais(const tinygltf::Model& m, Recursos& r, Avisos& avisos) {
    r.materiais[0].assign(m.materials.size(), nullptr);
    // The variants start null and are made by converter_malha only when a primitive with vertex
    // colours needs one.
    r.materiais[1].assign(m.materials.size(), nullptr);
    for (size_t i = 0; i < m.materials.size(); ++i) {
        const auto& g = m.materials[i];
        auto mat = MaterialPadrao::criar();
        mat->definir_nome(g.name);
        const auto& pbr = g.pbrMetallicRoughness;
        mat->albedo = cor_linear_para_srgb(pbr.baseColorFactor, 1.0f);
        mat->textura_albedo = textura(r, pbr.baseColorTexture, avisos);
        mat->metalico = float(pbr.metallicFactor);
        mat->rugosidade = float(pbr.roughnessFactor);
        // One glTF image feeds both properties, so the same texture is shared and only the channel
        // differs.
        if (auto mr = textura(r, pbr.metallicRoughnessTexture, avisos)) {
            // glTF: metálico no azul, rugosidade no verde.
            mat->textura_metalico = mr;
            mat->canal_metalico = CanalTextura::B;
            mat->textura_rugosidade = mr;
            mat->canal_rugosidade = CanalTextura::G;
        }
        // tinygltf describes the normal map with a separate type, so its index and coordinate set
        // are copied into a TextureInfo to go through the same lookup.
        tinygltf::TextureInfo normal;
        normal.index = g.normalTexture.index;
        normal.texCoord = g.normalTexture.texCoord;
        mat->textura_normal = textura(r, normal, avisos);
        mat->escala_normal = float(g.normalTexture.scale);
        const Cor em = cor_linear_para_srgb(
            g.emissiveFactor.size() >= 3 ? g.emissiveFactor : std::vector<double>{0, 0, 0}, 1.0f);
        if (g.emissiveTexture.index >= 0)
            avisos.adicionar("textura de emissão ignorada (só a cor de emissão)");
        // Emission is on only if some channel is above zero; the strength extension alone does not
        // switch it on.
        mat->emissao_ligada = em.r > 0 || em.g > 0 || em.b > 0;
        mat->emissao = Cor(em.r, em.g, em.b, 1.0f);
        mat->energia_emissao =
            float(numero_extensao(g.extensions, "KHR_materials_emissive_strength", "emissiveStrength", 1.0));
        // Opaque materials match neither branch and keep the default transparency of
        // MaterialPadrao. The cutoff has meaning only in the MASK case.
        if (g.alphaMode == "MASK") {
            mat->transparencia = Transparencia::TESOURA_ALFA;
            mat->limiar_alfa = float(g.alphaCutoff);
        } else if (g.alphaMode == "BLEND") {
            mat->transparencia = Transparencia::MISTURA_ALFA;
        }
        if (g.doubleSided) mat->descartar_faces = Faces::NENHUMA;
        // The presence of this extension is the whole signal, so its contents are not read.
        if (g.extensions.count("KHR_materials_unlit")) mat->sem_luz = true;
        r.materiais[0][i] = std::move(mat);
    }
}

namespace {

// Triângulos da topologia do glTF em lista (faixas e leques na ordem de giro do próprio glTF);
// degenerados saem.
std::vector<uint32_t> para_triangulos(const std::vector<uint32_t>& idx, int modo) {
    std::vector<uint32_t> t;
    const size_t n = idx.size();
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        // Strips often repeat an index to join separate pieces; the resulting triangles have no
        // area and would only cost work.
        if (a == b || b == c || a == c) return;
        t.insert(t.end(), {a, b, c});
    };
    if (modo == TINYGLTF_MODE_TRIANGLE_STRIP) {
        for (size_t i = 0; i + 2 < n; ++i) {
            // Every other strip triangle runs the opposite way, so odd ones swap their last two
            // indices: 0, 1, 2, 3 gives (0, 1, 2) and (1, 3, 2). Parity follows the position in
            // the strip, so dropped triangles still count and the winding holds after them.
            if (i % 2 == 0)
                tri(idx[i], idx[i + 1], idx[i + 2]);
            else
                tri(idx[i], idx[i + 2], idx[i + 1]);
        }
    } else if (modo == TINYGLTF_MODE_TRIANGLE_FAN) {
        // The shared first vertex goes last: 0, 1, 2, 3 gives (1, 2, 0) and (2, 3, 0).
        for (size_t i = 0; i + 2 < n; ++i) tri(idx[i + 1], idx[i + 2], idx[0]);
    } else {
        // Writing the test as i + 2 < n avoids subtracting from an unsigned size, and drops an
        // incomplete tail: 7 indices give 2 triangles.
        for (size_t i = 0; i + 2 < n; i += 3) tri(idx[i], idx[i + 1], idx[i + 2]);
    }
    return t;
}

std::vector<uint32_t> para_linhas(const std::vector<uint32_t>& idx, int modo) {
    std::vector<uint32_t> l;
    const size_t n = idx.size();
    if (modo == TINYGLTF_MODE_LINE) {
        // An odd index at the end has no partner and is left out: 5 indices give 2 segments.
        l.assign(idx.begin(), idx.begin() + std::ptrdiff_t(n - n % 2));
        return l;
    }
    for (size_t i = 0; i + 1 < n; ++i) l.insert(l.end(), {idx[i], idx[i + 1]});
    // Closes the loop from last to first: 0, 1, 2 gives 0-1, 1-2 and 2-0. With two points the
    // closing segment would repeat the only one.
    if (modo == TINYGLTF_MODE_LINE_LOOP && n > 2) l.insert(l.end(), {idx[n - 1], idx[0]});
    return l;
}

// Sem normais, o glTF pede normais planas: cada triângulo ganha vértices próprios.
void normais_planas(ArraysSuperficie& a) {
    ArraysSuperficie s;
    const size_t n = a.indices.size();
    auto copia = [&](auto& dst, const auto& src, uint32_t i) {
        // An attribute that was absent stays empty, so the arrays remain either empty or as long
        // as the positions.
        if (!src.empty()) dst.push_back(src[i]);
    };
    for (size_t k = 0; k + 2 < n; k += 3) {
        const uint32_t i0 = a.indices[k], i1 = a.indices[k + 1], i2 = a.indices[k + 2];
        Vetor3 nn = glm::cross(a.posicoes[i1] - a.posicoes[i0], a.posicoes[i2] - a.posicoes[i0]);
        const float l = glm::length(nn);
        // Distinct indices can still name coincident or collinear points, where the cross product
        // is nearly zero; a fixed upward normal avoids dividing by it.
        nn = l > 1e-20f ? nn / l : Vetor3(0, 1, 0);
        for (uint32_t i : {i0, i1, i2}) {
            s.posicoes.push_back(a.posicoes[i]);
            s.normais.push_back(nn);
            copia(s.uvs, a.uvs, i);
            copia(s.cores, a.cores, i);
            copia(s.tangentes, a.tangentes, i);
            copia(s.ossos, a.ossos, i);
            copia(s.pesos, a.pesos, i);
        }
    }
    a = std::move(s);
}

// An absent attribute returns false quietly, while one that is present but unusable also leaves a
// warning. The count must equal n because vertex arrays are matched by position.
bool ler_atributo(const tinygltf::Model& m, const tinygltf::Primitive& p, const char* nome, size_t n,
                  int minimo, int maximo, std::vector<float>& v, int& comp, Avisos& avisos) {
    const auto it = p.attributes.find(nome);
    if (it == p.attributes.end()) return false;
    std::string erro;
    if (!ler_acessor(m, it->second, v, comp, erro)) {
        avisos.adicionar(std::string("atributo ") + nome + " ignorado: " + erro);
        return false;
    }
    if (comp < minimo || comp > maximo || v.size() != n * size_t(comp)) {
        avisos.adicionar(std::string("atributo ") + nome + " ignorado: formato ou contagem errados");
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Malha> converter_malha(const tinygltf::Model& m, int indice, Recursos& r, Avisos& avisos) {
    if (indice < 0 || size_t(indice) >= m.meshes.size()) return nullptr;
    const auto& gm = m.meshes[size_t(indice)];
    auto malha = std::make_shared<Malha>();
    for (size_t pi = 0; pi < gm.primitives.size(); ++pi) {
        const auto& p = gm.primitives[pi];
        if (!p.targets.empty()) avisos.adicionar("alvos de deformação (morph) ignorados");
        std::vector<float> v;
        int comp = 0;
        const auto itp = p.attributes.find("POSITION");
        std::string erro;
        if (itp == p.attributes.end() || !ler_acessor(m, itp->second, v, comp, erro) || comp != 3) {
            avisos.adicionar("primitiva sem POSITION aproveitável ignorada");
            continue;
        }
        ArraysSuperficie a;
        // The vertex count is fixed here, and the positions are copied out before v is reused for
        // the other attributes.
        const size_t n = v.size() / 3;
        for (size_t i = 0; i < n; ++i) a.posicoes.emplace_back(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
        if (ler_atributo(m, p, "NORMAL", n, 3, 3, v, comp, avisos))
            for (size_t i = 0; i < n; ++i) a.normais.emplace_back(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
        if (ler_atributo(m, p, "TEXCOORD_0", n, 2, 2, v, comp, avisos))
            for (size_t i = 0; i < n; ++i) a.uvs.emplace_back(v[2 * i], v[2 * i + 1]);
        if (ler_atributo(m, p, "TANGENT", n, 4, 4, v, comp, avisos))
            for (size_t i = 0; i < n; ++i)
                a.tangentes.emplace_back(v[4 * i], v[4 * i + 1], v[4 * i + 2], v[4 * i + 3]);
        if (ler_atributo(m, p, "COLOR_0", n, 3, 4, v, comp, avisos)) {
            // Cores de vértice do glTF são lineares.
            for (size_t i = 0; i < n; ++i) {
                // comp is the real step, 3 or 4 floats per colour; without alpha the vertex is
                // opaque.
                const float* c = &v[i * size_t(comp)];
                a.cores.push_back(Cor(c[0], c[1], c[2], comp == 4 ? c[3] : 1.0f).para_srgb());
            }
        }
        std::vector<float> pesos;
        int cp = 0;
        // Joints and weights are stored only if both can be read, since one is useless without the
        // other. The weights need their own buffer because v still holds the joints.
        if (ler_atributo(m, p, "JOINTS_0", n, 4, 4, v, comp, avisos) &&
            ler_atributo(m, p, "WEIGHTS_0", n, 4, 4, pesos, cp, avisos)) {
            for (size_t i = 0; i < n; ++i) {
                a.ossos.emplace_back(uint16_t(v[4 * i]), uint16_t(v[4 * i + 1]), uint16_t(v[4 * i + 2]),
                                     uint16_t(v[4 * i + 3]));
                a.pesos.emplace_back(pesos[4 * i], pesos[4 * i + 1], pesos[4 * i + 2], pesos[4 * i + 3]);
            }
        }
        if (p.attributes.count("JOINTS_1"))
            avisos.adicionar("mais de 4 ossos por vértice: só JOINTS_0/WEIGHTS_0 contam");

        std::vector<uint32_t> idx;
        if (p.indices >= 0) {
            if (!ler_indices(m, p.indices, idx, erro)) {
                avisos.adicionar("primitiva ignorada: " + erro);
                continue;
            }
        } else {
            // Primitives without indices get 0, 1, 2 and so on, so the code below has a single
            // case to handle.
            idx.resize(n);
            for (size_t i = 0; i < n; ++i) idx[i] = uint32_t(i);
        }
        // Must come before the topology conversion and normais_planas, which index the vertex
        // arrays without checking.
        if (std::any_of(idx.begin(), idx.end(), [n](uint32_t i) { return i >= n; })) {
            avisos.adicionar("primitiva ignorada: índice fora dos vértices");
            continue;
        }
        // A negative mode means the file gave none, and glTF then assumes triangles.
        const int modo = p.mode < 0 ? TINYGLTF_MODE_TRIANGLES : p.mode;
        Primitiva prim = Primitiva::TRIANGULOS;
        if (modo == TINYGLTF_MODE_POINTS) {
            prim = Primitiva::PONTOS;
            a.indices = std::move(idx);
        } else if (modo == TINYGLTF_MODE_LINE || modo == TINYGLTF_MODE_LINE_LOOP ||
                   modo == TINYGLTF_MODE_LINE_STRIP) {
            prim = Primitiva::LINHAS;
            a.indices = para_linhas(idx, modo);
        } else {
            a.indices = para_triangulos(idx, modo);
            // Runs on the converted list, because strips and fans share vertices that flat normals
            // have to separate.
            if (a.normais.empty()) normais_planas(a);
        }

        std::shared_ptr<MaterialPadrao> mat;
        const bool com_cor = !a.cores.empty();
        if (p.material >= 0 && size_t(p.material) < r.materiais[0].size()) {
            // A reference to the slot, so a variant made here is kept for later primitives with
            // the same material. It is a copy, which leaves primitives without vertex colours on
            // the unchanged original.
            auto& variante = r.materiais[com_cor ? 1 : 0][size_t(p.material)];
            if (!variante && com_cor) {
                variante = r.materiais[0][size_t(p.material)]->copiar_padrao();
                variante->cor_vertice_como_albedo = true;
            }
            mat = variante;
        } else if (com_cor) {
            // Vertex colours need a material that reads them even when the file names none; with
            // neither, mat stays null.
            mat = MaterialPadrao::criar();
            mat->cor_vertice_como_albedo = true;
        }
        // The number is the primitive's place in the glTF mesh, so a skipped one leaves a gap, as
        // in "Corpo_0" and "Corpo_2".
        std::string nome =
            gm.name.empty() ? "superficie" + std::to_string(pi) : gm.name + "_" + std::to_string(pi);
        if (malha->adicionar_superficie(std::move(a), prim, mat, std::move(nome)) < 0)
            avisos.adicionar("primitiva incoerente ignorada");
    }
    return malha->contar_superficies() ? malha : nullptr;
}

Transformacao transformacao_no(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Matriz4 m(1.0f);
        // glTF stores matrices by column and glm indexes column first, so no transposition is
        // needed: element 13 = 3 * 4 + 1 lands in m[3][1], the y translation.
        for (int c = 0; c < 4; ++c)
            for (int l = 0; l < 4; ++l) m[c][l] = float(n.matrix[size_t(c * 4 + l)]);
        return Transformacao::de_matriz4(m);
    }
    Vetor3 t(0.0f), s(1.0f);
    Quaternio q(1.0f, 0.0f, 0.0f, 0.0f);
    if (n.translation.size() == 3)
        t = Vetor3(float(n.translation[0]), float(n.translation[1]), float(n.translation[2]));
    if (n.scale.size() == 3) s = Vetor3(float(n.scale[0]), float(n.scale[1]), float(n.scale[2]));
    // glTF writes x, y, z, w, but the constructor takes w first, hence index 3 at the front. It is
    // normalised because the conversion to a matrix assumes unit length.
    if (n.rotation.size() == 4)
        q = glm::normalize(Quaternio(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]),
                                     float(n.rotation[2])));
    return transformacao_trs(t, q, s);
}

}  // namespace motor::gltf
