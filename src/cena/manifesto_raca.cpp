// ManifestoRaca: leitura, validação, mistura por sexo, regra de caminho e leitores. Ver manifesto_raca.hpp.
#include "src/cena/manifesto_raca.hpp"

#include "motor/nucleo/registro.hpp"
#include "src/cena/escala.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

namespace ididu {

namespace {

// Reads a race's JSON manifest and answers typed questions about it, filling gaps with defaults
// rather than failing. Text from disk goes through _ler and analisar, which yield a valid object
// or nothing; CacheManifestos keeps that base per race, plus a merge per race and sex built from
// it. The static readers then work on whichever object they are given, base or merged. File names
// become paths only through caminho, and problemas applies the same text check to report what the
// readers would quietly drop.
template <std::size_t N>
std::optional<double> procurar(const std::array<std::pair<std::string_view, double>, N>& tabela,
                               std::string_view chave) {
    for (const auto& [k, v] : tabela) {
        if (k == chave) return v;
    }
    return std::nullopt;
}

bool tem_controle(std::string_view s) {
    // The cast to unsigned matters: where char is signed, UTF-8 bytes such as 0xC3 are negative
    // and would count as below 0x20, refusing accented names.
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

std::string minusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r) {
        // Only A to Z change, whatever the locale. Bytes of accented letters stay as they are, so
        // those letters must match the folder name in case.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return r;
}

// Nome da pasta da raça, ou vazio quando a raça (que pode vir do servidor) sairia da pasta das raças.
std::string nome_de_pasta(std::string_view raca) {
    if (raca.empty() || raca == "." || raca == ".." || tem_controle(raca)) return {};
    if (raca.find_first_of("/\\") != std::string_view::npos) return {};
    return minusculas(raca);
}

// Valor de arquivo em forma segura, sem trechos "."; vazio quando recusado. Nada sai da árvore de
// assets nem da pasta da raça: sem "..", sem caminho absoluto, sem "\" e sem ":" (unidade ou esquema).
std::string valor_seguro(std::string_view valor) {
    if (valor.empty() || tem_controle(valor)) return {};
    if (valor.find_first_of("\\:") != std::string_view::npos) return {};
    std::string saida;
    std::size_t inicio = 0;
    // The <= lets the loop see the empty piece after a final slash: in "a/" the second piece
    // starts at 2, equal to the size, and being empty it refuses the value. A leading slash gives
    // an empty first piece and is refused the same way, while "a/./b" comes out as "a/b".
    while (inicio <= valor.size()) {
        std::size_t fim = valor.find('/', inicio);
        if (fim == std::string_view::npos) fim = valor.size();
        std::string_view trecho = valor.substr(inicio, fim - inicio);
        if (trecho.empty() || trecho == "..") return {};
        if (trecho != ".") {
            if (!saida.empty()) saida += '/';
            saida += trecho;
        }
        inicio = fim + 1;
    }
    return saida;
}

bool comeca_com(std::string_view s, std::string_view prefixo) {
    return s.size() >= prefixo.size() && s.substr(0, prefixo.size()) == prefixo;
}

const Valor* objeto(const Valor& m, std::string_view chave) {
    // A missing key and a value of another type give the same null, so each reader needs a single
    // fallback.
    const Valor* v = motor::membro(m, chave);
    return v && v->is_object() ? v : nullptr;
}

bool tem(const Valor& v, std::string_view chave) {
    return motor::membro(v, chave) != nullptr;
}

// Real positivo de `chave`, senão o padrão.
double positivo(const Valor& m, std::string_view chave, double padrao) {
    double v = motor::ler_real(m, chave, padrao);
    return v > 0.0 ? v : padrao;
}

motor::Cor cor_de(const Valor& v, std::string_view chave, std::string_view padrao) {
    auto cor = motor::Cor::de_hex(motor::ler_texto(v, chave));
    return cor ? *cor : motor::Cor::hex(padrao);
}

// Texto de arquivo do manifesto pela regra de caminho; outro tipo conta como ausente.
std::string arquivo(const Valor& bloco, std::string_view chave, std::string_view raca) {
    std::string valor = motor::ler_texto(bloco, chave);
    return valor.empty() ? std::string() : ManifestoRaca::caminho(raca, valor);
}

EntradaAnimacao ler_entrada(std::string_view chave, const Valor& v) {
    EntradaAnimacao e;
    e.chave = std::string(chave);
    e.clipe = motor::ler_texto(v, "clipe");
    e.animacao = motor::ler_texto(v, "animacao");
    e.de = motor::ler_real(v, "de", 0.0);
    e.ate = motor::ler_real(v, "ate", -1.0);
    // This is a floor and not a default: a speed of 0 or less becomes 0.01, whereas positivo would
    // have given back the default.
    e.velocidade = std::max(motor::ler_real(v, "velocidade", 1.0), ManifestoRaca::VELOCIDADE_MINIMA);
    // Keeps the first appearance of each axis and drops other characters: "xzqx" becomes "xz".
    for (char c : motor::ler_texto(v, "no_lugar")) {
        if ((c == 'x' || c == 'y' || c == 'z') && e.no_lugar.find(c) == std::string::npos) e.no_lugar += c;
    }
    e.quadril_de = motor::ler_real(v, "quadril_de", -1.0);
    // Left unset when the key is missing, so that laco can tell "not said" from an explicit false.
    if (tem(v, "loop")) e.loop = motor::ler_bool(v, "loop", false);
    e.tem_ate = tem(v, "ate");
    // Presence counts here, not the value: "de": 0 cuts nothing off the start, yet it still makes
    // the entry cut and derived, which changes its clip name and its loop rule.
    e.cortada = tem(v, "de") || e.tem_ate || tem(v, "velocidade") || tem(v, "no_lugar");
    e.derivada = e.cortada || tem(v, "animacao");
    return e;
}

}  // namespace

bool EntradaAnimacao::valida() const {
    if (derivada) return !animacao.empty() || !clipe.empty();
    return !clipe.empty();
}

std::pair<double, double> EntradaAnimacao::intervalo(double duracao) const {
    double fim = ate <= 0.0 ? duracao : std::min(ate, duracao);
    // The inner max keeps the bounds in order, since std::clamp is undefined when the upper one is
    // below the lower. A start past the end gives an empty stretch: duration 2 with de 3 and ate 5
    // yields 2 and 2.
    double inicio = std::clamp(de, 0.0, std::max(fim, 0.0));
    return {inicio, fim};
}

std::string ManifestoRaca::pasta(std::string_view raca) {
    std::string nome = nome_de_pasta(raca);
    if (nome.empty()) return {};
    return std::string(PASTA) + nome + "/";
}

std::string ManifestoRaca::caminho(std::string_view raca, std::string_view valor) {
    // The prefix test has to use the cleaned text: "./assets/x" becomes "assets/x" and is then
    // taken from the assets root, not from the race's folder. Refusal also comes first, so the
    // prefix does not exempt a value from the checks.
    std::string seguro = valor_seguro(valor);
    if (seguro.empty()) return {};
    // "assets/" sozinho não nomeia arquivo: valor_seguro já o recusou pelo trecho vazio.
    if (comeca_com(seguro, RAIZ_ASSETS)) return seguro;
    std::string base = pasta(raca);
    if (base.empty()) return {};
    return base + seguro;
}

bool ManifestoRaca::valido(const Valor& manifesto) {
    return manifesto.is_object() && objeto(manifesto, "arquivos") && objeto(manifesto, "animacoes");
}

std::optional<Valor> ManifestoRaca::analisar(std::string_view texto, std::string_view caminho_arquivo) {
    std::optional<Valor> v = motor::analisar_json(texto);
    // A text that does not parse and one with the wrong shape end in the same warning, so the
    // caller has one failure to handle.
    if (v && valido(*v)) return v;
    motor::avisar("Manifesto inválido: " + std::string(caminho_arquivo) + " (usando o modelo genérico)");
    return std::nullopt;
}

const Valor* ManifestoRaca::bloco_do_sexo(const Valor& base, std::string_view sexo) {
    const Valor* sexos = objeto(base, "sexos");
    if (!sexos) return nullptr;
    const Valor* bloco = objeto(*sexos, sexo);
    // An empty block counts as no block, which lets do_sexo share the base object instead of
    // building an identical copy.
    return bloco && !bloco->empty() ? bloco : nullptr;
}

Valor ManifestoRaca::mesclar(const Valor& base, std::string_view sexo) {
    const Valor* bloco = bloco_do_sexo(base, sexo);
    if (!bloco) return base;
    // The base may be the cached object that other figures share, so the writing happens on a
    // copy.
    Valor resultado = motor::copia_profunda(base);
    for (const auto& [chave, valor] : bloco->items()) {
        // With animacoes holding parado and correr in the base and only correr in the block,
        // parado stays and correr is replaced whole: a velocidade set only in the base's correr is
        // gone. Keys outside MESCLADAS are replaced as a unit, so their block must repeat what it
        // wants to keep.
        bool por_entrada = std::find(MESCLADAS.begin(), MESCLADAS.end(), chave) != MESCLADAS.end();
        Valor* atual = resultado.contains(chave) ? &resultado[chave] : nullptr;
        if (por_entrada && atual && atual->is_object() && valor.is_object()) {
            // Um nível só: a entrada do bloco troca a da base inteira.
            for (const auto& [nome, entrada] : valor.items()) (*atual)[nome] = entrada;
        } else {
            resultado[chave] = valor;
        }
    }
    return resultado;
}

std::string ManifestoRaca::sexo_do_modelo(const Valor& base, std::string_view sexo) {
    const Valor* arquivos = objeto(base, "arquivos");
    if (arquivos && arquivos->contains(sexo)) return std::string(sexo);
    // Returned without checking that arquivos has it, so the result is a choice of sex and no
    // promise that a model file is named.
    return std::string(SEXO_PADRAO);
}

std::string ManifestoRaca::arquivo_modelo(const Valor& base, std::string_view sexo) {
    const Valor* arquivos = objeto(base, "arquivos");
    if (!arquivos) return {};
    std::string em_uso = sexo_do_modelo(base, sexo);
    if (arquivos->contains(em_uso)) return motor::ler_texto(*arquivos, em_uso);
    return motor::ler_texto(*arquivos, SEXO_PADRAO);
}

double ManifestoRaca::escala(const Valor& m) {
    return positivo(m, "escala", ESCALA_PADRAO);
}

double ManifestoRaca::rotacao_y_graus(const Valor& m) {
    return motor::ler_real(m, "rotacao_y_graus", ROTACAO_Y_PADRAO);
}

double ManifestoRaca::altura(const Valor& m, std::string_view raca) {
    return positivo(m, "altura", Escala::altura_raca(raca));
}

double ManifestoRaca::camera_distancia(const Valor& m, std::string_view raca) {
    return positivo(m, "camera_distancia", Escala::camera_distancia_raca(raca));
}

Valor ManifestoRaca::colisao(const Valor& m) {
    return motor::ler_dic(m, "colisao");
}

MaterialRaca ManifestoRaca::material(const Valor& m, std::string_view raca) {
    MaterialRaca r;
    const Valor* b = objeto(m, "material");
    if (!b || b->empty()) return r;
    r.presente = true;
    // arquivo gives an empty string for a missing key and for a refused path alike, so a refused
    // texture looks absent here; problemas tells the two apart.
    r.cor = arquivo(*b, "cor", raca);
    r.normal = arquivo(*b, "normal", raca);
    r.metal_rugosidade = arquivo(*b, "metal_rugosidade", raca);
    r.metalico = std::clamp(motor::ler_real(*b, "metalico", 0.0), 0.0, 1.0);
    r.rugosidade = std::clamp(motor::ler_real(*b, "rugosidade", 1.0), 0.0, 1.0);
    r.duas_faces = motor::ler_texto(*b, "faces", "frente") == "duas";
    r.mascara_regioes = arquivo(*b, "mascara_regioes", raca);
    r.mascara_pinturas = arquivo(*b, "mascara_pinturas", raca);
    r.luz_pele = motor::ler_real(*b, "luz_pele", 0.6);
    r.luz_cabelo = motor::ler_real(*b, "luz_cabelo", 0.03);
    r.forca_pele = motor::ler_real(*b, "forca_pele", 1.0);
    return r;
}

std::vector<std::string> ManifestoRaca::loops(const Valor& m) {
    std::vector<std::string> r;
    for (const Valor& item : motor::ler_lista(m, "loops")) {
        if (item.is_string()) r.push_back(item.get<std::string>());
    }
    return r;
}

double ManifestoRaca::velocidade_natural(const Valor& m, std::string_view chave) {
    double padrao = procurar(VELOCIDADE_NATURAL, chave).value_or(0.0);
    const Valor* bloco = objeto(m, "velocidade_natural");
    return bloco ? positivo(*bloco, chave, padrao) : padrao;
}

double ManifestoRaca::ritmo_maximo(const Valor& m, std::string_view chave) {
    // The table has no "andar", so that key gives 0 unless the manifest sets it. Callers must be
    // ready for 0, for instance before dividing by it.
    double padrao = procurar(RITMO_MAXIMO, chave).value_or(0.0);
    const Valor* bloco = objeto(m, "ritmo_maximo");
    return bloco ? positivo(*bloco, chave, padrao) : padrao;
}

std::string ManifestoRaca::equivalencia(const Valor& m, std::string_view nome_generico) {
    const Valor* tabela = objeto(m, "equivalencias");
    std::string chave = tabela ? motor::ler_texto(*tabela, nome_generico) : std::string();
    // An entry with empty text also leads to "parado", so the result is never empty.
    return chave.empty() ? std::string(PARADO) : chave;
}

std::optional<std::string> ManifestoRaca::papel_arena(const Valor& m, std::string_view papel) {
    const Valor* tabela = objeto(m, "papeis_arena");
    // Unlike equivalencia, this keeps two cases apart: a missing role gives nullopt, while a role
    // whose text is empty gives an empty string.
    if (!tabela || !tabela->contains(papel)) return std::nullopt;
    return motor::ler_texto(*tabela, papel);
}

bool ManifestoRaca::tem_efeito(const Valor& m, std::string_view nome) {
    const Valor* efeitos = objeto(m, "efeitos");
    return efeitos && efeitos->contains(nome);
}

motor::Cor ManifestoRaca::cor_efeito(const Valor& m, std::string_view nome) {
    const Valor* efeitos = objeto(m, "efeitos");
    const Valor* efeito = efeitos ? motor::membro(*efeitos, nome) : nullptr;
    return efeito ? cor_de(*efeito, "cor", COR_EFEITO_PADRAO) : motor::Cor::hex(COR_EFEITO_PADRAO);
}

RetratoRaca ManifestoRaca::retrato(const Valor& m) {
    RetratoRaca r;
    // Static because bloco and luz below are references that may bind to it. Reading from an empty
    // object makes each missing block fall through to the defaults key by key.
    static const Valor VAZIO = Valor::object();
    const Valor* b = objeto(m, "retrato");
    const Valor& bloco = b ? *b : VAZIO;
    // The default passed is the field's own initial value, so for these fields the struct in the
    // header is the one place to change it.
    r.de = motor::ler_texto(bloco, "de", r.de);
    r.ate = motor::ler_texto(bloco, "ate", r.ate);
    r.olhar = motor::ler_texto(bloco, "olhar", r.olhar);
    r.folga = motor::ler_real(bloco, "folga", r.folga);
    r.fov = motor::ler_real(bloco, "fov", r.fov);
    r.angulo_graus = motor::ler_real(bloco, "angulo_graus", r.angulo_graus);
    r.inclinacao_graus = motor::ler_real(bloco, "inclinacao_graus", r.inclinacao_graus);
    r.animacao = motor::ler_texto(bloco, "animacao", r.animacao);
    r.instante = motor::ler_real(bloco, "instante", r.instante);
    for (const Valor& item : motor::ler_lista(bloco, "fundo")) {
        if (auto cor = motor::Cor::de_hex(motor::ler_texto(item))) r.fundo.push_back(*cor);
    }
    // Used when the list is missing or when none of its items parses as a colour; a single good
    // colour is kept alone.
    if (r.fundo.empty()) r.fundo = {motor::Cor::hex("#0f1d18"), motor::Cor::hex("#1d3a2c")};
    const Valor* l = objeto(bloco, "luz");
    const Valor& luz = l ? *l : VAZIO;
    r.luz.cor = cor_de(luz, "cor", "#ffc88a");
    // The energies 1.5 here and 1.1 below repeat the initial values in LuzRetrato; change them
    // together.
    r.luz.energia = motor::ler_real(luz, "energia", 1.5);
    r.luz.contra = cor_de(luz, "contra", "#7fb4c8");
    r.luz.contra_energia = motor::ler_real(luz, "contra_energia", 1.1);
    r.luz.ambiente = cor_de(luz, "ambiente", "#5c6a66");
    return r;
}

std::string ManifestoRaca::fonte_sha256(const Valor& m) {
    const Valor* fonte = objeto(m, "fonte");
    return fonte ? motor::ler_texto(*fonte, "sha256") : std::string();
}

bool ManifestoRaca::tem_animacao(const Valor& m, std::string_view chave) {
    const Valor* animacoes = objeto(m, "animacoes");
    // Accepts a value of any type under the key, while entrada insists on an object; clipe
    // therefore checks both.
    return animacoes && animacoes->contains(chave);
}

std::optional<EntradaAnimacao> ManifestoRaca::entrada(const Valor& m, std::string_view chave) {
    const Valor* animacoes = objeto(m, "animacoes");
    const Valor* v = animacoes ? motor::membro(*animacoes, chave) : nullptr;
    if (!v || !v->is_object()) return std::nullopt;
    return ler_entrada(chave, *v);
}

std::vector<EntradaAnimacao> ManifestoRaca::entradas(const Valor& m) {
    std::vector<EntradaAnimacao> r;
    const Valor* animacoes = objeto(m, "animacoes");
    if (!animacoes) return r;
    for (const auto& [chave, v] : animacoes->items()) {
        if (v.is_object()) r.push_back(ler_entrada(chave, v));
    }
    return r;
}

std::string ManifestoRaca::clipe(const Valor& m, std::string_view chave) {
    if (!tem_animacao(m, chave)) return {};
    std::optional<EntradaAnimacao> e = entrada(m, chave);
    if (!e) return {};
    // Named after the key and not the source clip, so two keys that cut different stretches of the
    // same clip do not collide.
    if (e->derivada) return std::string(PREFIXO_DERIVADA) + std::string(chave);
    return e->clipe;
}

Laco ManifestoRaca::laco(const EntradaAnimacao& e, const Valor& m) {
    // The tests run from the least to the most altered entry, and their order matters. A whole
    // animation file ignores `loop`, and a cut one repeats only if `loop` is true, without looking
    // at the loops list. For a cut of the model's own clip an explicit `loop` wins; otherwise the
    // list decides, but only if `ate` is absent. So a listed clip with just a new velocidade gives
    // SIM, and adding ate 0.8 turns it into NAO.
    if (!e.derivada) return Laco::DO_MODELO;
    if (!e.animacao.empty()) {
        if (!e.cortada) return Laco::DO_ARQUIVO;
        return e.loop.value_or(false) ? Laco::SIM : Laco::NAO;
    }
    if (e.loop) return *e.loop ? Laco::SIM : Laco::NAO;
    std::vector<std::string> lista = loops(m);
    bool listado = std::find(lista.begin(), lista.end(), e.clipe) != lista.end();
    return listado && !e.tem_ate ? Laco::SIM : Laco::NAO;
}

std::vector<std::string> ManifestoRaca::problemas(const Valor& m) {
    std::vector<std::string> r;
    if (!valido(m)) {
        r.push_back("sem \"arquivos\" e \"animacoes\" como objetos");
        // The loops below dereference objeto(...) with no null test, which holds only because
        // valido has confirmed both objects by this point.
        return r;
    }
    for (std::string_view chave : {std::string_view("parado"), std::string_view("correr")}) {
        if (!tem_animacao(m, chave)) r.push_back("falta a animação \"" + std::string(chave) + "\"");
    }
    for (const auto& [chave, v] : objeto(m, "animacoes")->items()) {
        if (!v.is_object()) {
            r.push_back("animação \"" + chave + "\" não é um objeto");
            continue;
        }
        EntradaAnimacao e = ler_entrada(chave, v);
        if (!e.valida()) r.push_back("animação \"" + chave + "\" sem clipe nem arquivo");
        // Checks the written text alone, since no race is known here; caminho can still return
        // empty for a race without a usable folder name.
        if (!e.animacao.empty() && valor_seguro(e.animacao).empty()) {
            r.push_back("animação \"" + chave + "\": caminho recusado \"" + e.animacao + "\"");
        }
    }
    for (const auto& [sexo, v] : objeto(m, "arquivos")->items()) {
        std::string valor = motor::ler_texto(v);
        if (valor_seguro(valor).empty())
            r.push_back("arquivo do sexo \"" + sexo + "\" recusado \"" + valor + "\"");
    }
    if (const Valor* b = objeto(m, "material")) {
        for (std::string_view chave :
             {"cor", "normal", "metal_rugosidade", "mascara_regioes", "mascara_pinturas"}) {
            std::string valor = motor::ler_texto(*b, chave);
            bool dado = tem(*b, chave);
            // A missing texture is no problem in itself, but a key that is present with empty text
            // is reported.
            if (dado && valor_seguro(valor).empty()) {
                r.push_back("textura \"" + std::string(chave) + "\" recusada \"" + valor + "\"");
            }
        }
        // The three textures are demanded only when both masks are given, the same pairing
        // tem_mascaras asks for.
        if (tem(*b, "mascara_regioes") && tem(*b, "mascara_pinturas")) {
            for (std::string_view chave : {"cor", "normal", "metal_rugosidade"}) {
                if (!tem(*b, chave)) r.push_back("máscaras sem a textura \"" + std::string(chave) + "\"");
            }
        }
    }
    return r;
}

CacheManifestos& ManifestoRaca::compartilhado() {
    // Cache do módulo: vive a execução inteira, como pedem os kits de personagem.
    static CacheManifestos cache;
    return cache;
}

CacheManifestos::CacheManifestos(std::filesystem::path pasta_racas) : _pasta_racas(std::move(pasta_racas)) {}

std::shared_ptr<const Valor> CacheManifestos::_ler(std::string_view raca) const {
    // One shared empty object stands for each absence, so callers can dereference the result
    // without a null test.
    static const auto VAZIO = std::make_shared<const Valor>(Valor::object());
    std::string nome = nome_de_pasta(raca);
    if (nome.empty()) return VAZIO;
    std::filesystem::path arquivo = _pasta_racas / nome / ManifestoRaca::ARQUIVO;
    // Passing an error_code makes the filesystem calls report failure as a value instead of
    // throwing. A disk error in is_regular_file reads as "no file", one in file_size leaves the
    // text empty.
    std::error_code erro;
    // Sem arquivo (ou com uma pasta no lugar dele) a raça só não tem manifesto: nada a relatar.
    if (!std::filesystem::is_regular_file(arquivo, erro)) return VAZIO;
    std::string caminho = arquivo.generic_string();
    std::uintmax_t tamanho = std::filesystem::file_size(arquivo, erro);
    std::string texto;
    // The size is tested before the file is opened, so an oversized one is not loaded into memory.
    // The limit is inclusive: exactly 1,048,576 bytes still passes.
    if (!erro && tamanho <= ManifestoRaca::BYTES_MAXIMOS) {
        std::ifstream entrada(arquivo, std::ios::binary);
        texto.assign(std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>());
        if (!entrada.good() && !entrada.eof()) texto.clear();
    }
    // Ilegível ou grande demais cai no mesmo aviso de manifesto inválido (texto vazio não é JSON).
    std::optional<Valor> manifesto = ManifestoRaca::analisar(texto, caminho);
    if (!manifesto) return VAZIO;
    return std::make_shared<const Valor>(std::move(*manifesto));
}

std::shared_ptr<const Valor> CacheManifestos::manifesto_de(std::string_view raca) {
    // The key is the name as given, not lower-cased, so "Orc" and "orc" read the same folder but
    // are cached as two objects. Absence is cached as well: a manifest added later is not seen
    // before limpar.
    if (auto it = _bases.find(raca); it != _bases.end()) return it->second;
    auto base = _ler(raca);
    _bases.emplace(std::string(raca), base);
    return base;
}

std::shared_ptr<const Valor> CacheManifestos::do_sexo(std::string_view raca, std::string_view sexo) {
    std::shared_ptr<const Valor> base = manifesto_de(raca);
    std::string chave = std::string(raca) + "|" + std::string(sexo);
    auto it = _mesclados.find(chave);
    // Compares the object's identity and not its content. Mesclado holds the base by shared_ptr,
    // so its address cannot be reused by a newer base while the entry exists, and a match means
    // the merge is current.
    if (it != _mesclados.end() && it->second.base == base) return it->second.mesclado;
    std::shared_ptr<const Valor> mesclado =
        ManifestoRaca::bloco_do_sexo(*base, sexo)
            ? std::make_shared<const Valor>(ManifestoRaca::mesclar(*base, sexo))
            : base;
    _mesclados[chave] = Mesclado{base, mesclado};
    return mesclado;
}

bool CacheManifestos::existe(std::string_view raca) {
    // A valid manifest has at least arquivos and animacoes, so an empty object can only mean a
    // missing or refused one.
    return !manifesto_de(raca)->empty();
}

double CacheManifestos::altura_do_sexo(std::string_view raca, std::string_view sexo) {
    if (!existe(raca)) return 0.0;
    // Does not fall back on Escala as ManifestoRaca::altura does: 0 tells the caller that no
    // height was given. Other values come back as written, with no positive check.
    return motor::ler_real(*do_sexo(raca, sexo), "altura", 0.0);
}

void CacheManifestos::limpar() {
    // Figures that already hold a manifest keep it alive through their shared_ptr; only later
    // requests read the disk again.
    _bases.clear();
    _mesclados.clear();
}

}  // namespace ididu
