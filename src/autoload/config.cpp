// Config: carga, gravação, setters, regras de endereço e de TLS. Ver config.hpp.
#include "src/autoload/config.hpp"

#include "src/logica/atalhos.hpp"
#include "src/logica/orcamento.hpp"

#include "motor/dados/pastas.hpp"
#include "motor/dados/utf8.hpp"
#include "motor/nucleo/registro.hpp"

#include "ididu_versao.hpp"

#include <algorithm>
#include <cmath>

namespace ididu {

namespace {

// Leitores com o valor atual como padrão: um tipo errado no arquivo não muda nada.
std::string texto_ou(const Valor* v, const std::string& padrao) {
    return v && v->is_string() ? v->get<std::string>() : padrao;
}

bool bool_ou(const Valor* v, bool padrao) {
    return v && v->is_boolean() ? v->get<bool>() : padrao;
}

// NaN and infinity are refused like a wrong type: the current value stays, so a broken number in
// the file does not reach limitar().
double real_ou(const Valor* v, double padrao) {
    if (!v || !v->is_number()) return padrao;
    double x = v->get<double>();
    return std::isfinite(x) ? x : padrao;
}

template <size_t N>
bool um_de(const std::array<std::string_view, N>& lista, std::string_view valor) {
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

template <size_t N>
std::string um_de_ou(const std::array<std::string_view, N>& lista, std::string_view valor,
                     std::string_view padrao) {
    return std::string(um_de(lista, valor) ? valor : padrao);
}

// std::clamp would let NaN through, so non-finite input is settled first and gives the lower
// bound: definir_volume(NaN) ends at 0, and so does +infinity.
double limitar(double v, double lo, double hi) {
    if (!std::isfinite(v)) return lo;
    return std::clamp(v, lo, hi);
}

std::string preset_valido(std::string_view nome) {
    if (nome == Orcamento::AUTOMATICO || Orcamento::existe(nome)) return std::string(nome);
    return std::string(Orcamento::AUTOMATICO);
}

// Without a user data folder the path is empty; carregar() then returns at once and salvar() warns
// and returns false.
std::string caminho_padrao() {
    auto pasta = motor::pasta_dados_usuario(Config::PASTA_APP);
    if (!pasta) return {};
    return (*pasta / "config.cfg").string();
}

}  // namespace

// Construction only works out the path; the file is read in iniciar(). The bus pointer is stored
// without ownership, so it must stay valid until definir_barramentos() replaces it.
Config::Config(PlataformaConfig plataforma, BarramentosAudio* barramentos)
    : arquivo_config(caminho_padrao()), _plataforma(std::move(plataforma)), _barramentos(barramentos) {}

// Later steps win over earlier ones: the command line overrides the file, and a valid page origin
// overrides both for servidor. Atalhos comes last because it needs the keys that carregar() filled
// in.
void Config::iniciar() {
    carregar();
    aplicar_argumentos(_plataforma.argumentos);
    std::string origem = origem_web_de(_plataforma);
    if (!origem.empty()) servidor = origem;
    // As teclas escolhidas valem desde a partida, antes de qualquer cena (o HUD as reaplica ao abrir).
    Atalhos::aplicar_salvas(teclas_salvas_de(*this));
}

// Arguments are taken in order, so the last valid repeat wins, and unknown ones are skipped. A
// servidor or preset set here is written to the file by a later salvar().
void Config::aplicar_argumentos(const std::vector<std::string>& argumentos) {
    static constexpr std::string_view SERVIDOR = "--servidor=";
    static constexpr std::string_view PRESET = "--preset=";
    for (const std::string& a : argumentos) {
        std::string_view arg(a);
        // On an argument shorter than the prefix, substr(0, n) returns the whole of it, so the
        // comparison simply fails.
        if (arg.substr(0, SERVIDOR.size()) == SERVIDOR) {
            std::string_view endereco = arg.substr(SERVIDOR.size());
            if (validar_servidor(endereco).empty()) servidor = normalizar(endereco);
        } else if (arg == "--dev-tls-inseguro") {
            // Only the first occurrence stores the old value. With false in the file and the
            // option given twice, a second store would record true, and salvar() would make the
            // option permanent.
            if (!_tls_inseguro_antes_da_linha) _tls_inseguro_antes_da_linha = tls_inseguro_local;
            tls_inseguro_local = true;
        } else if (arg == "--simular-celular") {
            simular_celular = true;
        } else if (arg.substr(0, PRESET.size()) == PRESET) {
            std::string_view nome = arg.substr(PRESET.size());
            if (nome == Orcamento::AUTOMATICO || Orcamento::existe(nome)) preset = std::string(nome);
        }
    }
}

// Scalar fields serve as their own defaults, so a missing key keeps the value. They are written
// directly because the setters would save the file and emit signals for each option while loading.
void Config::carregar() {
    if (arquivo_config.empty()) return;
    motor::ArquivoConfig arquivo;
    if (!arquivo.carregar(arquivo_config)) return;

    std::string endereco = texto_ou(arquivo.valor("servidor", "endereco"), servidor);
    if (validar_servidor(endereco).empty()) servidor = normalizar(endereco);
    tls_inseguro_local = bool_ou(arquivo.valor("servidor", "tls_inseguro_local"), tls_inseguro_local);
    ultimo_usuario = texto_ou(arquivo.valor("conta", "ultimo_usuario"), ultimo_usuario);
    prologo_visto = bool_ou(arquivo.valor("conta", "prologo_visto"), prologo_visto);
    volume = limitar(real_ou(arquivo.valor("opcoes", "volume"), volume), 0.0, 1.0);
    volume_efeitos = limitar(real_ou(arquivo.valor("opcoes", "volume_efeitos"), volume_efeitos), 0.0, 1.0);
    volume_musica = limitar(real_ou(arquivo.valor("opcoes", "volume_musica"), volume_musica), 0.0, 1.0);
    sensibilidade_mouse =
        limitar(real_ou(arquivo.valor("opcoes", "sensibilidade_mouse"), sensibilidade_mouse),
                SENSIBILIDADE_MIN, SENSIBILIDADE_MAX);
    // "alta" gravada vale em qualquer sistema; só o setter a recusa onde não há suporte.
    qualidade = um_de_ou(QUALIDADES, texto_ou(arquivo.valor("opcoes", "qualidade"), qualidade), "padrao");
    pulo_duplo = bool_ou(arquivo.valor("opcoes", "pulo_duplo"), pulo_duplo);
    modo_camera =
        um_de_ou(MODOS_CAMERA, texto_ou(arquivo.valor("opcoes", "modo_camera"), modo_camera), "mmo");
    controles_toque = um_de_ou(CONTROLES_TOQUE,
                               texto_ou(arquivo.valor("opcoes", "controles_toque"), controles_toque), "auto");
    preset = preset_valido(texto_ou(arquivo.valor("graficos", "preset"), preset));
    const Valor* pa = arquivo.valor("graficos", "preset_auto");
    if (pa) preset_auto = pa->is_object() ? *pa : Valor::object();

    // Keys are replaced as a set, not merged: an action absent from the file loses the binding it
    // had in memory. Codes of zero or below are dropped.
    teclas = Valor::object();
    for (const std::string& acao : arquivo.chaves("teclas")) {
        const Valor* v = arquivo.valor("teclas", acao);
        int64_t codigo = v ? motor::ler_inteiro(*v, 0) : 0;
        if (codigo > 0) teclas[acao] = codigo;
    }
    aplicar_volume();
}

// The file is built from nothing, so a key not listed here disappears on the next save; a new
// option needs a line here and one in carregar(). simular_celular is left out and lasts only for
// the run.
bool Config::salvar() {
    motor::ArquivoConfig arquivo;
    arquivo.definir_valor("servidor", "endereco", servidor);
    // A verificação desligada pela linha de comando não fica para as próximas partidas.
    const bool tls_gravado = tls_inseguro_local && _tls_inseguro_antes_da_linha
                                 ? *_tls_inseguro_antes_da_linha
                                 : tls_inseguro_local;
    // The earlier value is used only while the field is still true. If it is switched off during
    // the run, the present false is written even when the file had true.
    arquivo.definir_valor("servidor", "tls_inseguro_local", tls_gravado);
    arquivo.definir_valor("conta", "ultimo_usuario", ultimo_usuario);
    arquivo.definir_valor("opcoes", "volume", volume);
    arquivo.definir_valor("opcoes", "volume_efeitos", volume_efeitos);
    arquivo.definir_valor("opcoes", "volume_musica", volume_musica);
    arquivo.definir_valor("conta", "prologo_visto", prologo_visto);
    arquivo.definir_valor("opcoes", "sensibilidade_mouse", sensibilidade_mouse);
    arquivo.definir_valor("opcoes", "qualidade", qualidade);
    arquivo.definir_valor("opcoes", "pulo_duplo", pulo_duplo);
    arquivo.definir_valor("opcoes", "modo_camera", modo_camera);
    arquivo.definir_valor("opcoes", "controles_toque", controles_toque);
    arquivo.definir_valor("graficos", "preset", preset);
    arquivo.definir_valor("graficos", "preset_auto", preset_auto.is_object() ? preset_auto : Valor::object());
    if (teclas.is_object()) {
        for (auto it = teclas.begin(); it != teclas.end(); ++it) {
            arquivo.definir_valor("teclas", it.key(), motor::ler_inteiro(it.value(), 0));
        }
    }
    bool ok = false;
    if (!arquivo_config.empty()) {
        std::filesystem::path caminho(arquivo_config);
        if (caminho.has_parent_path()) motor::criar_pasta(caminho.parent_path());
        ok = arquivo.salvar(caminho);
    }
    if (!ok) motor::avisar("Config: não foi possível gravar as configurações em \"" + arquivo_config + "\".");
    return ok;
}

// Listeners run after the write, and the result of salvar() is not consulted: if the disk refuses,
// the new value still holds in memory and the signals still go out.
void Config::_salvar_e_avisar(bool graficos) {
    salvar();
    opcoes_mudaram.emitir();
    if (graficos) graficos_mudaram.emitir();
}

void Config::definir_volume(double v) {
    volume = limitar(v, 0.0, 1.0);
    aplicar_volume();
    _salvar_e_avisar(false);
}

void Config::definir_volume_efeitos(double v) {
    volume_efeitos = limitar(v, 0.0, 1.0);
    aplicar_volume();
    _salvar_e_avisar(false);
}

void Config::definir_sensibilidade(double v) {
    sensibilidade_mouse = limitar(v, SENSIBILIDADE_MIN, SENSIBILIDADE_MAX);
    _salvar_e_avisar(false);
}

void Config::definir_pulo_duplo(bool sim) {
    pulo_duplo = sim;
    _salvar_e_avisar(false);
}

// Stricter than carregar(): "alta" becomes "padrao" where the system lacks support, as does
// unknown text.
void Config::definir_qualidade(std::string_view q) {
    qualidade = (q == "alta" && qualidade_alta_disponivel()) ? "alta" : "padrao";
    _salvar_e_avisar(false);
}

void Config::definir_modo_camera(std::string_view modo) {
    modo_camera = um_de_ou(MODOS_CAMERA, modo, "mmo");
    _salvar_e_avisar(false);
}

void Config::definir_controles_toque(std::string_view modo) {
    controles_toque = um_de_ou(CONTROLES_TOQUE, modo, "auto");
    _salvar_e_avisar(false);
}

void Config::definir_preset(std::string_view nome) {
    preset = preset_valido(nome);
    _salvar_e_avisar(true);
}

// Both fields must be cleared: with a named preset or a result of the current version left in
// place, precisa_medir() would stay false.
void Config::medir_de_novo() {
    preset = std::string(Orcamento::AUTOMATICO);
    preset_auto = Valor::object();
    _salvar_e_avisar(true);
}

// The copy keeps the version stamp out of the caller's Valor. Once the client version changes, the
// stamp no longer matches and preset_auto_valido() rejects the stored result.
void Config::gravar_escolha_automatica(const Valor& resultado) {
    preset_auto = resultado.is_object() ? motor::copia_profunda(resultado) : Valor::object();
    preset_auto["versao"] = versao_cliente();
    salvar();
    graficos_mudaram.emitir();
}

bool Config::plataforma_movel() const {
    if (simular_celular || _plataforma.dispositivo_movel) return true;
    if (_plataforma.web && (_plataforma.web_android || _plataforma.web_ios)) return true;
    return _plataforma.nome_so == "Android" || _plataforma.nome_so == "iOS";
}

bool Config::toque_ligado() const {
    if (controles_toque == "sim") return true;
    if (controles_toque == "nao") return false;
    return plataforma_movel();
}

// Touch controls force this camera: with modo_camera "presa" on a phone and controles_toque
// "auto", the answer is still true.
bool Config::camera_mmo() const {
    return modo_camera == "mmo" || toque_ligado();
}

bool Config::qualidade_alta_disponivel() {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
}

std::string Config::versao_cliente() {
    return IDIDU_VERSAO;
}

// The order is the rule: a named preset wins, then mobile gives "celular", then a valid
// measurement, then the initial choice. A phone on the automatic preset gets "celular" even if
// preset_auto holds a valid result.
std::string Config::preset_efetivo() const {
    if (Orcamento::existe(preset)) return preset;
    if (plataforma_movel()) return "celular";
    if (preset_auto_valido()) return motor::ler_texto(preset_auto, "preset");
    return Orcamento::inicial(false);
}

bool Config::preset_auto_valido() const {
    return Orcamento::existe(motor::ler_texto(preset_auto, "preset")) &&
           motor::ler_texto(preset_auto, "versao") == versao_cliente();
}

bool Config::precisa_medir() const {
    return preset == Orcamento::AUTOMATICO && !plataforma_movel() && !preset_auto_valido();
}

Valor Config::orcamento(std::string_view chave, const Valor& padrao) const {
    return Orcamento::valor(preset_efetivo(), chave, padrao);
}

// Looking the name up first keeps repeated calls from adding a second bus. A new one is sent to
// Master, so the master volume also scales it.
int Config::bus_efeitos() {
    if (!_barramentos) return -1;
    int i = _barramentos->indice(BUS_EFEITOS);
    if (i >= 0) return i;
    return _barramentos->adicionar(BUS_EFEITOS, "Master");
}

// Without Master nothing is touched, not even the effects bus. Gains add up in decibels: 0.8 on
// both is about -1.9 dB each, so effects routed to Master play about 3.9 dB down.
void Config::aplicar_volume() {
    if (!_barramentos) return;
    int master = _barramentos->indice("Master");
    if (master < 0) return;
    auto aplicar = [this](int indice, double v) {
        _barramentos->definir_mudo(indice, v <= 0.001);
        // log10(0) is minus infinity, so the value is floored at 0.001, which is -60 dB; at that
        // level the bus is muted anyway. 0.5 gives about -6 dB.
        _barramentos->definir_volume_db(indice, 20.0 * std::log10(std::max(v, 0.001)));
    };
    aplicar(master, volume);
    int efeitos = bus_efeitos();
    if (efeitos >= 0) aplicar(efeitos, volume_efeitos);
}

// Both conditions are needed: with the option on, an address whose host is not loopback still gets
// the default options.
motor::OpcoesTls Config::tls_para(std::string_view endereco) const {
    motor::OpcoesTls tls;
    if (tls_inseguro_local && eh_local(endereco)) tls.verificar = false;
    return tls;
}

// Trims, then removes one final slash, not several. The other address functions call this before
// parsing.
std::string Config::normalizar(std::string_view endereco) {
    std::string s = motor::aparar(endereco);
    if (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

std::string Config::host_de(std::string_view endereco) {
    auto e = analisar_endereco(normalizar(endereco));
    return e ? e->host : std::string();
}

bool Config::eh_local(std::string_view endereco) {
    auto e = analisar_endereco(normalizar(endereco));
    return e && host_de_laco(e->host);
}

// An empty return means valid; otherwise the text is the reason for the refusal. https passes for
// any host that parses, http only for a loopback one.
std::string Config::validar_servidor(std::string_view endereco) {
    const std::string n = normalizar(endereco);
    if (n.empty()) return "Informe o endereço do servidor.";
    auto e = analisar_endereco(n);
    if (!e) return "Endereço de servidor inválido.";
    if (e->esquema == "https") return {};
    if (e->esquema == "http" && host_de_laco(e->host)) return {};
    return "O servidor precisa usar HTTPS (http:// só é aceito para 127.0.0.1 no laboratório).";
}

std::string Config::origem_web() {
    // Não há build web por enquanto: a origem da página só existe lá.
    return {};
}

bool Config::servidor_editavel() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

// An empty result tells iniciar() to keep servidor. The page origin goes through the same rule as
// a typed address.
std::string Config::origem_web_de(const PlataformaConfig& plataforma) {
    if (!plataforma.web) return {};
    if (!validar_servidor(plataforma.origem_pagina).empty()) return {};
    return normalizar(plataforma.origem_pagina);
}

}  // namespace ididu
