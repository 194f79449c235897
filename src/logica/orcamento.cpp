// Orcamento: tabela dos presets gráficos e passos na escada. Ver orcamento.hpp.
#include "src/logica/orcamento.hpp"

namespace ididu {

namespace {

// Colunas na ordem celular, baixo, medio, alto; inteiros e reais ficam como escritos.
Valor montar_presets() {
    // The index i is shared by the arrays below: 0 is "celular" and 3 is "alto". These names
    // become the table's keys and must match Orcamento::ORDEM, since abaixo and acima return names
    // from ORDEM; a name missing here would silently get the "medio" record from dados.
    const char* nomes[4] = {"celular", "baixo", "medio", "alto"};
    const char* rotulos[4] = {"Celular", "Baixo", "Médio", "Alto"};
    const char* aparelhos[4] = {
        "Android intermediário (4–6 GB, Adreno 6xx ou Mali-G57)",
        "PC fraco (placa integrada, ex.: Intel UHD 620, 8 GB)",
        "PC médio (placa dedicada de entrada) e o navegador no PC médio",
        "PC médio para cima (placa dedicada)",
    };
    const int fps_alvo[4] = {30, 30, 60, 60};
    const double escala_3d[4] = {0.75, 0.85, 1.0, 1.0};
    const int msaa[4] = {0, 0, 2, 4};
    const bool brilho[4] = {false, false, true, true};
    // Each text is a key of the table built by montar_sombras, not a value to use directly;
    // Orcamento::sombra resolves it.
    const char* sombra[4] = {"desligada", "desligada", "media", "alta"};
    const double distancia_visao[4] = {110.0, 160.0, 1600.0, 1600.0};
    const double nevoa[4] = {2.4, 1.7, 1.0, 1.0};
    const double vegetacao[4] = {0.25, 0.5, 0.8, 1.0};
    const double nevoa_cartazes[4] = {0.25, 0.5, 1.0, 1.0};
    const double particulas[4] = {0.0, 0.5, 1.0, 1.0};
    const int luzes[4] = {4, 8, 16, 64};
    const double npc_distancia[4] = {22.0, 34.0, 48.0, 60.0};
    const double npcs[4] = {0.4, 0.6, 1.0, 1.0};
    const double lod_limiar[4] = {4.0, 3.0, 1.0, 0.6};
    const double rotulos_distancia[4] = {30.0, 70.0, 115.0, 115.0};
    const bool fundo_pintado[4] = {true, true, false, false};
    const bool sombra_de_contato[4] = {true, true, true, false};
    const int jogadores_visiveis[4] = {12, 16, 32, 48};
    const int jogadores_detalhe[4] = {4, 6, 12, 24};
    const double distancia_jogadores[4] = {45.0, 50.0, 70.0, 90.0};
    const int orc_chamadas[4] = {200, 260, 500, 800};
    const int orc_interface_chamadas[4] = {125, 140, 140, 140};
    const int orc_triangulos_mil[4] = {700, 900, 2200, 3500};
    const int orc_texturas_mb[4] = {96, 128, 160, 192};
    const int orc_download_mb[4] = {120, 80, 80, 80};

    Valor tabela = Valor::object();
    // The bound equals the length of the arrays. A new preset needs a value in each array, a
    // larger bound here and an entry in ORDEM; an array enlarged without its new value compiles
    // and is filled with zero, false or a null pointer.
    for (int i = 0; i < 4; ++i) {
        Valor p = Valor::object();
        p["rotulo"] = rotulos[i];
        p["aparelho"] = aparelhos[i];
        p["fps_alvo"] = fps_alvo[i];
        p["escala_3d"] = escala_3d[i];
        p["msaa"] = msaa[i];
        p["brilho"] = brilho[i];
        p["sombra"] = sombra[i];
        p["distancia_visao"] = distancia_visao[i];
        p["nevoa"] = nevoa[i];
        p["vegetacao"] = vegetacao[i];
        p["nevoa_cartazes"] = nevoa_cartazes[i];
        p["particulas"] = particulas[i];
        p["luzes"] = luzes[i];
        p["npc_distancia"] = npc_distancia[i];
        p["npcs"] = npcs[i];
        p["lod_limiar"] = lod_limiar[i];
        p["rotulos_distancia"] = rotulos_distancia[i];
        p["fundo_pintado"] = fundo_pintado[i];
        p["sombra_de_contato"] = sombra_de_contato[i];
        p["jogadores_visiveis"] = jogadores_visiveis[i];
        p["jogadores_detalhe"] = jogadores_detalhe[i];
        p["distancia_jogadores"] = distancia_jogadores[i];
        p["orc_chamadas"] = orc_chamadas[i];
        p["orc_interface_chamadas"] = orc_interface_chamadas[i];
        p["orc_triangulos_mil"] = orc_triangulos_mil[i];
        p["orc_texturas_mb"] = orc_texturas_mb[i];
        p["orc_download_mb"] = orc_download_mb[i];
        // p is built afresh on each pass, so its contents can be moved into the table instead of
        // copied.
        tabela[nomes[i]] = std::move(p);
    }
    return tabela;
}

// Keys repeat the field names of a preset. "rotulo", "aparelho", "fps_alvo" and the "orc_" fields
// have no text here, so code that walks a preset's fields must expect missing entries.
Valor montar_explicacao() {
    Valor e = Valor::object();
    e["escala_3d"] = "escala da resolução 3D (a interface continua nítida)";
    e["msaa"] = "antisserrilhado (MSAA)";
    e["brilho"] = "brilho do fogo (glow)";
    e["sombra"] = "sombra do sol em tempo real";
    e["distancia_visao"] = "distância de visão (m); a névoa esconde o corte";
    e["nevoa"] = "multiplicador da névoa de profundidade";
    e["vegetacao"] = "fração das árvores, juncos e cogumelos desenhados";
    e["nevoa_cartazes"] = "fração dos cartazes de névoa (transparentes: custam muito no celular)";
    e["particulas"] = "fração das partículas (vagalumes, fumaça); zero = sem partículas";
    e["luzes"] = "luzes de fogo acesas perto da câmera (as outras ficam só no brilho pintado)";
    e["npc_distancia"] = "até onde os NPCs aparecem e se animam (m)";
    e["npcs"] = "fração dos NPCs de ambiente (os atendentes sempre aparecem)";
    e["lod_limiar"] = "limiar de nível de detalhe (maior = troca mais cedo)";
    e["rotulos_distancia"] = "até onde as placas de nome aparecem (m)";
    e["fundo_pintado"] = "o fundo distante vira uma pintura plana (impostor)";
    e["sombra_de_contato"] = "mancha escura sob os personagens no lugar da sombra";
    e["jogadores_visiveis"] = "outros jogadores desenhados no máximo";
    e["jogadores_detalhe"] = "desses, quantos com o modelo completo e animado";
    e["distancia_jogadores"] = "até onde os outros jogadores aparecem (m)";
    return e;
}

// Gives every level the same three fields, so a reader can fetch "alcance" and "atlas" even when
// "ligada" is false.
Valor nivel_sombra(bool ligada, double alcance, int atlas) {
    Valor s = Valor::object();
    s["ligada"] = ligada;
    s["alcance"] = alcance;
    s["atlas"] = atlas;
    return s;
}

// The keys are what the "sombra" field of a preset refers to. "media" has to stay, because
// Orcamento::sombra falls back to it through a const lookup, which cannot create a missing key.
Valor montar_sombras() {
    Valor s = Valor::object();
    s["desligada"] = nivel_sombra(false, 0.0, 1024);
    s["baixa"] = nivel_sombra(true, 35.0, 1024);
    s["media"] = nivel_sombra(true, 65.0, 2048);
    s["alta"] = nivel_sombra(true, 90.0, 4096);
    return s;
}

// "medio" gives 2; a name outside ORDEM, such as "auto", gives -1, which both step functions must
// handle before indexing.
int indice_na_ordem(std::string_view chave) {
    for (size_t i = 0; i < Orcamento::ORDEM.size(); ++i) {
        if (Orcamento::ORDEM[i] == chave) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// The local static lives until the program ends, so the references that dados and sombra hand out
// into these tables stay valid. C++ also guarantees that it is initialised once, even if threads
// race on the first call.
const Valor& Orcamento::PRESETS() {
    static const Valor tabela = montar_presets();
    return tabela;
}

const Valor& Orcamento::EXPLICACAO() {
    static const Valor tabela = montar_explicacao();
    return tabela;
}

const Valor& Orcamento::SOMBRAS() {
    static const Valor tabela = montar_sombras();
    return tabela;
}

// Looks only in the table, so "auto" gives false although rotulo accepts it.
bool Orcamento::existe(std::string_view chave) {
    return PRESETS().contains(std::string(chave));
}

// The result does not show that the fallback was used: dados("auto") looks just like
// dados("medio"). A caller that must tell them apart asks existe first.
const Valor& Orcamento::dados(std::string_view chave) {
    const Valor& p = PRESETS();
    auto it = p.find(std::string(chave));
    if (it != p.end()) return *it;
    return p["medio"];
}

std::string Orcamento::rotulo(std::string_view chave) {
    // Must come before dados, which would label "auto" as "Médio".
    if (chave == AUTOMATICO) return "Automático";
    return dados(chave).value("rotulo", std::string());
}

// padrao covers a missing field, not an unknown preset: an unknown name with "msaa" gives 2, from
// "medio". The result is returned by value because padrao may be a temporary that dies after the
// call.
Valor Orcamento::valor(std::string_view chave_preset, std::string_view chave, const Valor& padrao) {
    const Valor& p = dados(chave_preset);
    auto it = p.find(std::string(chave));
    if (it == p.end()) return padrao;
    return *it;
}

// Resolves in two steps: "alto" holds "alta", which leads to the level with alcance 90 and atlas
// 4096.
const Valor& Orcamento::sombra(std::string_view chave_preset) {
    const Valor& nome = dados(chave_preset)["sombra"];
    const Valor& niveis = SOMBRAS();
    // The type is tested first because get<std::string>() throws on a value that is not text.
    if (nome.is_string()) {
        auto it = niveis.find(nome.get<std::string>());
        if (it != niveis.end()) return *it;
    }
    return niveis["media"];
}

// A start at "celular" stays there under abaixo and acima, while "medio" can move one step either
// way.
std::string Orcamento::inicial(bool movel) {
    return movel ? "celular" : "medio";
}

// O celular fica fora da escada do PC: nunca se desce de "baixo" nem se sobe de "celular".
std::string Orcamento::abaixo(std::string_view chave) {
    int i = indice_na_ordem(chave);
    // Covers -1 (unknown), 0 ("celular") and 1 ("baixo"), all returned unchanged; "medio" is 2 and
    // gives ORDEM[1], "baixo".
    if (i <= 1) return std::string(chave);
    return std::string(ORDEM[static_cast<size_t>(i - 1)]);
}

std::string Orcamento::acima(std::string_view chave) {
    int i = indice_na_ordem(chave);
    // "alto" is 3, and 3 + 1 reaches the size 4, so it comes back unchanged. A caller can
    // recognise the end of the ladder by getting its own name back.
    if (i <= 0 || i + 1 >= static_cast<int>(ORDEM.size())) return std::string(chave);
    return std::string(ORDEM[static_cast<size_t>(i + 1)]);
}

}  // namespace ididu
