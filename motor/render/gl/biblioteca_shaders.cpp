// BibliotecaShaders: arquivos, moldes, variantes e programas.
#include "motor/render/gl/biblioteca_shaders.hpp"

#include "motor/nucleo/registro.hpp"

namespace motor::gl {

namespace {

// Turns shader files into linked GL programs and caches each stage, so a file is read once and a
// program is compiled once per key. A request goes from the name to the parsed file, then to the
// defines, and then _montar puts the material code into a mould, compiles it and records uniform
// locations and texture units. Failures are cached as well: they are counted and reported by
// _falhar the first time, and later requests get nullptr without another try. Internal programs
// skip the mould and have a cache of their own.
const char* const MOLDE_3D = "assets/shaders/_molde_3d";
const char* const MOLDE_CEU = "assets/shaders/_molde_ceu";
const char* const MOLDE_CANVAS = "assets/shaders/_molde_canvas";
const char* const PADRAO = "assets/shaders/_padrao";
const char* const CEU_PADRAO = "assets/shaders/_ceu_padrao";

// One define per set bit, in table order. Bits outside the table, such as those of the material's
// own variants, add nothing here; programa_3d handles those.
std::string defines_de(uint32_t v) {
    static const std::pair<uint32_t, const char*> nomes[] = {
        {V_SOMBRA_PASSE, "SOMBRA_PASSE"},
        {V_SEM_LUZ, "SEM_LUZ"},
        {V_TESOURA, "TESOURA"},
        {V_HASH, "HASH"},
        {V_BB_COMPLETO, "BILLBOARD_COMPLETO"},
        {V_BB_Y, "BILLBOARD_Y"},
        {V_MANTER_ESCALA, "MANTER_ESCALA"},
        {V_RECEBE_SOMBRA, "RECEBE_SOMBRA"},
        {V_TEX_ALBEDO, "TEXTURA_ALBEDO"},
        {V_COR_VERTICE, "COR_VERTICE"},
        {V_TRIPLANAR, "TRIPLANAR"},
        {V_TRIPLANAR_MUNDO, "TRIPLANAR_MUNDO"},
        {V_MAPA_NORMAL, "MAPA_NORMAL"},
        {V_TEX_METALICO, "TEX_METALICO"},
        {V_TEX_RUGOSIDADE, "TEX_RUGOSIDADE"},
        {V_EMISSAO, "EMISSAO_LIGADA"},
        {V_PELE, "PELE"},
        {V_IDENTIDADE, "IDENTIDADE"},
        {V_LUZ_SPOT, "LUZ_SPOT"},
        {V_SEM_PONTUAIS, "SEM_PONTUAIS"},
        {V_LONGE, "LONGE"},
    };
    std::string d;
    for (const auto& [b, n] : nomes)
        if (v & b) d += std::string("#define ") + n + "\n";
    // O tamanho do bloco de ossos sai daqui, para o shader e o C++ não divergirem.
    if (v & V_PELE) d += "#define MAX_OSSOS " + std::to_string(MAX_OSSOS_PELE) + "\n";
    return d;
}

// Puts the code exactly where the mould has its marker, so declarations above it are visible to
// the material. A mould without the marker gets the code at its end.
std::string trocar_material(const std::string& molde, const std::string& codigo) {
    const std::string marca = "#pragma MATERIAL";
    const size_t p = molde.find(marca);
    if (p == std::string::npos) return molde + "\n" + codigo;
    return molde.substr(0, p) + codigo + molde.substr(p + marca.size());
}

}  // namespace

BibliotecaShaders::BibliotecaShaders(Perfil perfil, std::string raiz)
    : _perfil(perfil), _raiz(std::move(raiz)) {}

void BibliotecaShaders::_falhar(const std::string& motivo) {
    ++_falhas;
    _ultimo_erro = motivo;
    avisar(motivo);
}

const BibliotecaShaders::Arquivo& BibliotecaShaders::_arquivo(const std::string& nome) {
    auto it = _arquivos.find(nome);
    if (it != _arquivos.end()) return it->second;
    // The entry is created before loading, with ok still unset. Each early return below leaves it
    // that way, and the find above then returns it without reading the disk again.
    Arquivo& a = _arquivos[nome];
    const auto caminho = achar_arquivo_shader(nome, _raiz);
    if (!caminho) {
        _falhar("Shader ausente: " + nome);
        return a;
    }
    std::string erro;
    const auto texto = ler_shader(*caminho, &erro);
    if (!texto) {
        _falhar("Shader ilegível: " + nome + ": " + erro);
        return a;
    }
    a.texto = remover_comentarios_glsl(*texto);
    auto f = analisar_shader(*texto, &erro);
    if (!f) {
        _falhar("Shader inválido: " + nome + ": " + erro);
        return a;
    }
    a.fonte = std::move(*f);
    a.ok = true;
    return a;
}

// The pointer refers to the cached entry, and finished programs hold on to it through pm->fonte,
// so entries must stay in _arquivos while programs exist.
const FonteShader* BibliotecaShaders::fonte(const std::string& nome) {
    const Arquivo& a = _arquivo(nome);
    return a.ok ? &a.fonte : nullptr;
}

ProgramaMaterial* BibliotecaShaders::_montar(const std::string& chave, const std::string& molde,
                                             const FonteShader* material, const std::string& codigo,
                                             const std::string& defines) {
    auto it = _programas.find(chave);
    if (it != _programas.end()) return it->second.get();
    // The slot starts empty and is filled at the very end, so a missing mould or a compile error
    // leaves a null that the lookup above returns next time. The key must therefore tell apart
    // everything that changes the code or the defines.
    auto& slot = _programas[chave];
    const Arquivo& m = _arquivo(molde);
    if (!m.ok) return nullptr;
    std::string erro;
    auto prog = Programa::compilar(_perfil, defines, trocar_material(m.texto, codigo), &erro);
    if (!prog) {
        _falhar("Shader não compilou (" + chave + "): " + erro);
        return nullptr;
    }
    auto pm = std::make_unique<ProgramaMaterial>();
    pm->programa = std::move(prog);
    pm->fonte = material;
    Programa& p = *pm->programa;
    p.ligar_bloco("Quadro", PONTO_QUADRO);
    p.ligar_bloco("Ossos", PONTO_OSSOS);
    // glUniform calls write to the current program, so it must be in use before the values below
    // are set. It stays in use on return.
    glUseProgram(p.id());
    pm->l_visao_proj = p.local("u_visao_proj");
    pm->l_no = p.local("u_no");
    const Matriz4 identidade(1.0f);
    // GL starts uniforms at zero, and a zero matrix would collapse every vertex. The flag records
    // that the program now holds the identity.
    glUniformMatrix4fv(pm->l_no, 1, GL_FALSE, &identidade[0][0]);
    pm->no_identidade = true;
    pm->l_num_luzes = p.local("u_num_luzes");
    pm->l_luzes = p.local("u_luzes");
    pm->l_esferas_luzes = p.local("u_esferas_luzes");
    pm->l_cores_luzes = p.local("u_cores_luzes");
    pm->l_limiar = p.local("u_limiar_alfa");
    pm->l_tamanho = p.local("u_tamanho");
    pm->l_albedo = p.local("u_albedo");
    pm->l_metalico = p.local("u_metalico");
    pm->l_rugosidade = p.local("u_rugosidade");
    pm->l_especular = p.local("u_especular");
    pm->l_emissao = p.local("u_emissao");
    pm->l_uv_escala = p.local("u_uv_escala");
    pm->l_uv_desloc = p.local("u_uv_desloc");
    pm->l_nitidez = p.local("u_nitidez");
    pm->l_escala_normal = p.local("u_escala_normal");
    pm->l_canal_metalico = p.local("u_canal_metalico");
    pm->l_canal_rugosidade = p.local("u_canal_rugosidade");
    // Unidades fixas: cada sampler numa unidade só sua (tipos diferentes não podem dividir unidade).
    const std::pair<const char*, int> fixos[] = {{"u_tex_albedo", 0},          {"u_tex_normal", 1},
                                                 {"u_tex_metalico", 2},        {"u_tex_rugosidade", 3},
                                                 {"u_sombra", UNIDADE_SOMBRA}, {"TEXTURA", 0}};
    for (const auto& [n, u] : fixos) {
        const GLint l = p.local(n);
        if (l >= 0) glUniform1i(l, u);
    }
    // locais and unidades run parallel to material->uniformes, so an entry is pushed for every
    // uniform, even one the compiler removed (location -1). Units go by declaration order: float,
    // sampler2D, sampler2D gives -1, P, P+1, where P is PRIMEIRA_UNIDADE_LIVRE.
    if (material) {
        int proxima = PRIMEIRA_UNIDADE_LIVRE;
        for (const auto& u : material->uniformes) {
            const GLint l = p.local(u.nome);
            pm->locais.push_back(l);
            const bool sampler = u.tipo.rfind("sampler", 0) == 0;
            pm->unidades.push_back(sampler ? proxima : -1);
            if (sampler && l >= 0) glUniform1i(l, proxima);
            if (sampler) ++proxima;
        }
    }
    slot = std::move(pm);
    return slot.get();
}

// Looks up by name and then by variant, so a repeated request avoids building the defines and the
// text key. A null result is stored too, which keeps a broken shader from being tried on each
// request.
ProgramaMaterial* BibliotecaShaders::programa_3d(const std::string& nome, uint32_t variante) {
    auto atalho = _atalhos_3d.find(nome);
    if (atalho != _atalhos_3d.end()) {
        const auto v = atalho->second.find(variante);
        if (v != atalho->second.end()) return v->second;
    } else {
        atalho = _atalhos_3d.emplace(nome, std::unordered_map<uint32_t, ProgramaMaterial*>{}).first;
    }
    ProgramaMaterial* pm = nullptr;
    const std::string arquivo = nome.empty() ? PADRAO : nome;
    if (const FonteShader* f = fonte(arquivo)) {
        std::string defines = defines_de(variante);
        if (f->tem_vertice) defines += "#define MATERIAL_VERTICE\n";
        if (f->tem_fragmento) defines += "#define MATERIAL_FRAGMENTO\n";
        // Bit k above V_VARIANTE_0 stands for the k-th name in the file's list: with "nos,
        // martelado", V_VARIANTE_0 << 1 adds VARIANTE_martelado. Reordering that list changes what
        // the caller's bits mean.
        for (size_t k = 0; k < f->variantes.size(); ++k)
            if (variante & (uint32_t(V_VARIANTE_0) << k))
                defines += "#define VARIANTE_" + f->variantes[k] + "\n";
        // An empty name uses the default file's code but passes no material, so locais and
        // unidades stay empty for it.
        pm = _montar("3d:" + arquivo + ":" + std::to_string(variante), MOLDE_3D, nome.empty() ? nullptr : f,
                     f->codigo, defines);
    }
    atalho->second.emplace(variante, pm);
    return pm;
}

ProgramaMaterial* BibliotecaShaders::programa_ceu(const std::string& nome) {
    const std::string arquivo = nome.empty() ? CEU_PADRAO : nome;
    const FonteShader* f = fonte(arquivo);
    if (!f) return nullptr;
    return _montar("ceu:" + arquivo, MOLDE_CEU, f, f->codigo, "");
}

// With no name the mould is compiled with empty code and no define. A named file gets
// MATERIAL_CANVAS only when it defines the canvas function, so one without it still compiles
// against the mould's own path.
ProgramaMaterial* BibliotecaShaders::programa_canvas(const std::string& nome) {
    if (nome.empty()) return _montar("canvas:", MOLDE_CANVAS, nullptr, "", "");
    const FonteShader* f = fonte(nome);
    if (!f) return nullptr;
    return _montar("canvas:" + nome, MOLDE_CANVAS, f, f->codigo,
                   f->tem_fragmento_canvas ? "#define MATERIAL_CANVAS\n" : "");
}

// The file is a whole shader here, compiled without a mould. The defines are part of the key, so
// one file can give several programs, each compiled once.
Programa* BibliotecaShaders::programa_interno(const std::string& arquivo, const std::string& defines) {
    const std::string chave = arquivo + "|" + defines;
    auto it = _internos.find(chave);
    if (it != _internos.end()) return it->second.get();
    auto& slot = _internos[chave];
    const Arquivo& a = _arquivo(arquivo);
    if (!a.ok) return nullptr;
    std::string erro;
    slot = Programa::compilar(_perfil, defines, a.fonte.codigo, &erro);
    if (!slot) {
        _falhar("Shader não compilou (" + arquivo + "): " + erro);
        return nullptr;
    }
    slot->ligar_bloco("Quadro", 0);
    return slot.get();
}

}  // namespace motor::gl
