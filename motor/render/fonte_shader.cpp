// Análise dos arquivos de shader: pragmas, declarações de uniformes e funções de material.
#include "motor/render/fonte_shader.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace motor {

namespace {

// Turns shader text into a FonteShader: the type, modes, variants and uniforms it declares, plus
// code with those declarations reduced to plain GLSL. ler_shader first expands #incluir lines from
// disk, and analisar_shader then takes a text, strips its comments and goes through it line by
// line, writing one output line per input line so that line numbers still match. Default values go
// through ler_literal_glsl and numeros. Checks that need the whole text, such as variants against
// uniforms and the search for material functions, run after the loop. Failures come back as an
// empty optional, with a message when the caller passes erro.
std::string_view aparar(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// substr shortens the length to what is left, so a text shorter than the prefix simply compares
// unequal.
bool comeca_com(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

// The cast matters because isalnum is undefined for negative char values, which bytes of accented
// UTF-8 text can produce.
bool identificador(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads numbers separated by commas or spaces: "1.0f, 2" gives 1 and 2. Any other character makes
// the whole result empty, which the caller treats as unreadable.
std::vector<float> numeros(std::string_view s) {
    std::vector<float> r;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
            size_t j = i;
            // from_chars does not accept a leading plus sign, so it is stepped over by hand.
            if (s[j] == '+') ++j;
            float v = 0;
            const auto [p, ec] = std::from_chars(s.data() + j, s.data() + s.size(), v);
            if (ec != std::errc()) return {};
            r.push_back(v);
            i = size_t(p - s.data());
            // Sufixo "f" de literal.
            if (i < s.size() && (s[i] == 'f' || s[i] == 'F')) ++i;
        } else if (c == ',' || std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else {
            return {};
        }
    }
    return r;
}

// Tira comentários preservando as quebras de linha (para as mensagens de erro baterem).
std::string sem_comentarios(std::string_view t) {
    std::string r;
    r.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '/' && i + 1 < t.size() && t[i + 1] == '/') {
            while (i < t.size() && t[i] != '\n') ++i;
            // The inner loop stopped on the line break and the outer ++i will pass it, so it has
            // to be written here.
            if (i < t.size()) r.push_back('\n');
        } else if (t[i] == '/' && i + 1 < t.size() && t[i + 1] == '*') {
            i += 2;
            while (i + 1 < t.size() && !(t[i] == '*' && t[i + 1] == '/')) {
                // A block comment over three lines leaves two line breaks behind, which keeps
                // later lines at their original number.
                if (t[i] == '\n') r.push_back('\n');
                ++i;
            }
            // Moves from the star to the slash; the outer loop's own step then leaves the comment.
            ++i;
        } else {
            r.push_back(t[i]);
        }
    }
    return r;
}

bool define_funcao(const std::string& codigo, std::string_view nome) {
    // "void nome(" com qualquer espaço entre as partes.
    size_t p = 0;
    while ((p = codigo.find(nome, p)) != std::string::npos) {
        // The character before the name must not belong to an identifier, and the next one after
        // spaces must be an opening parenthesis. So "void fragmento_canvas(" does not count as a
        // definition of fragmento.
        const bool antes_ok = p == 0 || !identificador(codigo[p - 1]);
        size_t q = p + nome.size();
        while (q < codigo.size() && std::isspace(static_cast<unsigned char>(codigo[q]))) ++q;
        size_t a = p;
        while (a > 0 && std::isspace(static_cast<unsigned char>(codigo[a - 1]))) --a;
        const bool void_antes = a >= 4 && codigo.compare(a - 4, 4, "void") == 0;
        if (antes_ok && q < codigo.size() && codigo[q] == '(' && void_antes) return true;
        p += nome.size();
    }
    return false;
}

}  // namespace

std::string remover_comentarios_glsl(std::string_view texto) {
    return sem_comentarios(texto);
}

// The pointer refers to an element of uniformes, so it stops being valid if that vector grows. An
// unknown name gives nullptr.
const DeclaracaoUniforme* FonteShader::uniforme(std::string_view nome) const {
    for (const auto& u : uniformes)
        if (u.nome == nome) return &u;
    return nullptr;
}

// Reads a default value written as a bare literal or as a constructor of the same type. An
// unsupported type, a wrong number of components or unreadable text gives nullopt.
std::optional<ValorUniforme> ler_literal_glsl(std::string_view tipo, std::string_view texto) {
    texto = aparar(texto);
    if (tipo == "bool") {
        if (texto == "true") return ValorUniforme(true);
        if (texto == "false") return ValorUniforme(false);
        return std::nullopt;
    }
    std::string_view dentro = texto;
    const size_t abre = texto.find('(');
    if (abre != std::string_view::npos) {
        if (texto.back() != ')') return std::nullopt;
        // The constructor name must equal the declared type: vec2(1) is refused as the default of
        // a vec3.
        if (aparar(texto.substr(0, abre)) != tipo) return std::nullopt;
        dentro = texto.substr(abre + 1, texto.size() - abre - 2);
    }
    const std::vector<float> n = numeros(dentro);
    if (n.empty()) return std::nullopt;
    // One number fills every component, as in GLSL: vec3(0.5) becomes (0.5, 0.5, 0.5). Otherwise
    // exige demands the exact count, so comp does not read past the end.
    auto comp = [&](size_t k) { return n.size() == 1 ? n[0] : n[k]; };
    auto exige = [&](size_t k) { return n.size() == 1 || n.size() == k; };
    if (tipo == "float" && n.size() == 1) return ValorUniforme(n[0]);
    // The number was read as a float, so converting it to int cuts off a fraction.
    if (tipo == "int" && n.size() == 1) return ValorUniforme(int(n[0]));
    if (tipo == "vec2" && exige(2)) return ValorUniforme(Vetor2(comp(0), comp(1)));
    if (tipo == "vec3" && exige(3)) return ValorUniforme(Vetor3(comp(0), comp(1), comp(2)));
    if (tipo == "vec4" && exige(4)) return ValorUniforme(Vetor4(comp(0), comp(1), comp(2), comp(3)));
    return std::nullopt;
}

std::optional<FonteShader> analisar_shader(std::string_view texto, std::string* erro) {
    FonteShader f;
    const std::string limpo = sem_comentarios(texto);
    std::istringstream linhas(limpo);
    std::string linha;
    std::ostringstream saida;
    int numero = 0;
    std::vector<int> linhas_variante;
    // numero is captured by reference, so the message carries the line being read at the moment of
    // failure.
    auto falhar = [&](const std::string& motivo) -> std::optional<FonteShader> {
        if (erro) *erro = "linha " + std::to_string(numero) + ": " + motivo;
        return std::nullopt;
    };
    while (std::getline(linhas, linha)) {
        ++numero;
        std::string_view l = aparar(linha);
        if (comeca_com(l, "#pragma")) {
            std::string_view resto = aparar(l.substr(7));
            if (comeca_com(resto, "tipo")) {
                const std::string_view t = aparar(resto.substr(4));
                if (t == "espacial")
                    f.tipo = TipoShader::ESPACIAL;
                else if (t == "ceu")
                    f.tipo = TipoShader::CEU;
                else if (t == "canvas")
                    f.tipo = TipoShader::CANVAS;
                else
                    return falhar("tipo desconhecido: " + std::string(t));
            } else if (comeca_com(resto, "modo")) {
                std::string_view ms = aparar(resto.substr(4));
                // Vários modos separados por vírgula ou espaço.
                size_t i = 0;
                while (i < ms.size()) {
                    while (i < ms.size() && (ms[i] == ',' || std::isspace(static_cast<unsigned char>(ms[i]))))
                        ++i;
                    size_t j = i;
                    while (j < ms.size() && identificador(ms[j])) ++j;
                    const std::string_view m = ms.substr(i, j - i);
                    // An empty name means the end of the list or a character that cannot start a
                    // name; reading stops there, since i would no longer advance.
                    if (m.empty()) break;
                    if (m == "duas_faces")
                        f.modos.duas_faces = true;
                    else if (m == "sem_luz")
                        f.modos.sem_luz = true;
                    else if (m == "mistura")
                        f.modos.mistura = true;
                    else if (m == "aditivo")
                        f.modos.aditivo = true;
                    else if (m == "sem_escrita_profundidade")
                        f.modos.sem_escrita_profundidade = true;
                    else if (m == "sem_teste_profundidade")
                        f.modos.sem_teste_profundidade = true;
                    else if (m == "pre_passe")
                        f.modos.pre_passe = true;
                    else
                        return falhar("modo desconhecido: " + std::string(m));
                    i = j;
                }
            } else if (comeca_com(resto, "variante")) {
                // Nomes separados por vírgula ou espaço; conferidos no fim, quando os uniformes já foram
                // lidos.
                std::string_view vs = aparar(resto.substr(8));
                size_t i = 0;
                while (i < vs.size()) {
                    while (i < vs.size() && (vs[i] == ',' || std::isspace(static_cast<unsigned char>(vs[i]))))
                        ++i;
                    size_t j = i;
                    while (j < vs.size() && identificador(vs[j])) ++j;
                    // Without this test an unexpected character would leave i where it is and the
                    // loop would not end.
                    if (j == i && i < vs.size()) return falhar("variante ilegível");
                    if (j > i) f.variantes.emplace_back(vs.substr(i, j - i));
                    i = j;
                }
                linhas_variante.push_back(numero);
            } else {
                saida << linha << '\n';  // outros pragmas seguem para o compilador
                continue;
            }
            // The directive is consumed, but an empty line takes its place to keep the numbering.
            saida << '\n';
            continue;
        }
        const bool global = comeca_com(l, "global uniform ");
        if (global || comeca_com(l, "uniform ")) {
            // "uniform tipo nome[N] = padrao;" numa linha só.
            std::string_view d = aparar(l.substr(global ? 15 : 8));
            const size_t fim = d.find(';');
            if (fim == std::string_view::npos) return falhar("declaração de uniforme sem ';'");
            // Whatever follows the semicolon on the same line is kept and written after the
            // rebuilt declaration.
            const std::string_view depois = aparar(d.substr(fim + 1));
            d = aparar(d.substr(0, fim));
            // Qualificadores de precisão antes do tipo.
            for (std::string_view p : {"highp ", "mediump ", "lowp "})
                if (comeca_com(d, p)) d = aparar(d.substr(p.size()));
            size_t k = 0;
            while (k < d.size() && identificador(d[k])) ++k;
            DeclaracaoUniforme u;
            u.tipo = std::string(d.substr(0, k));
            d = aparar(d.substr(k));
            size_t n = 0;
            while (n < d.size() && identificador(d[n])) ++n;
            u.nome = std::string(d.substr(0, n));
            if (u.tipo.empty() || u.nome.empty()) return falhar("declaração de uniforme ilegível");
            d = aparar(d.substr(n));
            // Rebuilt from the parsed parts, without precision or default: "uniform highp vec3 cor
            // = vec3(1.0);" becomes "uniform vec3 cor;" and the value goes to padrao.
            std::string declaracao = "uniform " + u.tipo + " " + u.nome;
            if (!d.empty() && d.front() == '[') {
                const size_t fecha = d.find(']');
                if (fecha == std::string_view::npos) return falhar("array sem ']'");
                int tam = 0;
                const std::string_view num = aparar(d.substr(1, fecha - 1));
                // When no number can be read, tam stays 0 and the next test refuses it, so a named
                // constant cannot be used as the array size.
                std::from_chars(num.data(), num.data() + num.size(), tam);
                if (tam <= 0) return falhar("tamanho de array inválido");
                u.tamanho_array = tam;
                declaracao += "[" + std::to_string(tam) + "]";
                d = aparar(d.substr(fecha + 1));
            }
            if (!d.empty() && d.front() == '=') {
                u.padrao = ler_literal_glsl(u.tipo, d.substr(1));
                if (!u.padrao) return falhar("valor padrão não entendido para " + u.nome);
            } else if (!d.empty()) {
                return falhar("texto inesperado na declaração de " + u.nome);
            }
            u.global = global;
            // Checked before the insertion, otherwise the uniform would find itself.
            if (f.uniforme(u.nome)) return falhar("uniforme repetido: " + u.nome);
            f.uniformes.push_back(std::move(u));
            saida << declaracao << ";" << depois << '\n';
            continue;
        }
        saida << linha << '\n';
    }
    f.codigo = saida.str();
    if (!linhas_variante.empty()) numero = linhas_variante.front();
    if (f.variantes.size() > MAX_VARIANTES_SHADER) return falhar("variantes demais (até 8)");
    for (size_t k = 0; k < f.variantes.size(); ++k) {
        const DeclaracaoUniforme* u = f.uniforme(f.variantes[k]);
        if (!u) return falhar("variante sem uniforme: " + f.variantes[k]);
        if ((u->tipo != "float" && u->tipo != "int" && u->tipo != "bool") || u->tamanho_array)
            return falhar("variante de uniforme que não é float, int ou bool: " + f.variantes[k]);
        // Searches only the entries before k, so a name does not match itself and the second
        // occurrence is the one reported.
        if (std::find(f.variantes.begin(), f.variantes.begin() + long(k), f.variantes[k]) !=
            f.variantes.begin() + long(k))
            return falhar("variante repetida: " + f.variantes[k]);
    }
    f.tem_vertice = define_funcao(f.codigo, "vertice");
    f.tem_fragmento = define_funcao(f.codigo, "fragmento");
    f.tem_ceu = define_funcao(f.codigo, "ceu");
    f.tem_fragmento_canvas = f.codigo.find("fragmento_canvas") != std::string::npos;
    // Looks for LONGE as a whole word: the characters on both sides must not belong to an
    // identifier, so LONGE_X does not set the flag.
    for (size_t p = f.codigo.find("LONGE"); p != std::string::npos; p = f.codigo.find("LONGE", p + 1)) {
        const auto parte = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
        if ((p == 0 || !parte(f.codigo[p - 1])) && (p + 5 >= f.codigo.size() || !parte(f.codigo[p + 5]))) {
            f.usa_longe = true;
            break;
        }
    }
    // A sky shader has to define ceu, so its absence is an error here, while the other functions
    // are only recorded as flags.
    if (f.tipo == TipoShader::CEU && !f.tem_ceu) return falhar("shader de céu sem 'void ceu()'");
    return f;
}

std::optional<std::string> achar_arquivo_shader(const std::string& nome, const std::string& raiz) {
    namespace fs = std::filesystem;
    std::string n = nome;
    // A different extension is kept and added to: "agua.v2" becomes "agua.v2.glsl".
    if (fs::path(n).extension() != ".glsl") n += ".glsl";
    std::error_code ec;
    // The name as given is tried first, relative to the working directory if it is not absolute,
    // and raiz comes second. Passing ec makes a file system error count as not found instead of
    // throwing.
    if (fs::is_regular_file(n, ec)) return n;
    if (!raiz.empty() && fs::path(n).is_relative()) {
        const std::string c = (fs::path(raiz) / n).string();
        if (fs::is_regular_file(c, ec)) return c;
    }
    return std::nullopt;
}

namespace {

// Copies the file line by line and replaces each #incluir line with the expanded text of the named
// file, calling itself one level deeper.
std::optional<std::string> ler_com_inclusoes(const std::filesystem::path& caminho, int nivel,
                                             std::string* erro) {
    // The first file is level 0, so levels 0 to 8 are read and level 9 is refused. This also ends
    // a file that includes itself, directly or through others.
    if (nivel > 8) {
        if (erro) *erro = "#incluir aninhado demais em " + caminho.string();
        return std::nullopt;
    }
    std::ifstream e(caminho, std::ios::binary);
    if (!e) {
        if (erro) *erro = "não abriu " + caminho.string();
        return std::nullopt;
    }
    std::ostringstream r;
    std::string linha;
    while (std::getline(e, linha)) {
        const std::string_view l = aparar(linha);
        if (comeca_com(l, "#incluir")) {
            const size_t a = l.find('"'), b = l.rfind('"');
            // Finding a single quote makes a and b equal, which is refused just like finding none.
            if (a == std::string_view::npos || b <= a) {
                if (erro) *erro = "#incluir sem nome em " + caminho.string();
                return std::nullopt;
            }
            // The name is resolved against the folder of the file that contains the line, not
            // against the first file or the working directory.
            const auto sub = ler_com_inclusoes(
                caminho.parent_path() / std::string(l.substr(a + 1, b - a - 1)), nivel + 1, erro);
            // The inner call has already filled erro, so the failure passes up with the message of
            // the file that caused it.
            if (!sub) return std::nullopt;
            r << *sub << '\n';
        } else {
            r << linha << '\n';
        }
    }
    return r.str();
}

}  // namespace

std::optional<std::string> ler_shader(const std::string& caminho, std::string* erro) {
    return ler_com_inclusoes(caminho, 0, erro);
}

}  // namespace motor
