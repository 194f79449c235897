// Leitura e escrita do arquivo de configurações. Depende de valor, utf8 e escrita_atomica.
#include "motor/dados/arquivo_config.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>

namespace motor {

namespace {

// Reads and writes sectioned key=value settings whose values are JSON, plus bare nan, inf and
// -inf. Loading runs from ler_arquivo(), which bounds the size, to analisar_config(), which builds
// a separate object and gives up at the first bad line; carregar() replaces the live sections only
// when all of it parsed. Saving goes the other way through para_texto() into one atomic write.
// Names pass through nome_cru() in both directions, which keeps reading and writing in agreement.
// The state is one JSON object of sections, each itself an object, an invariant that the erasing
// methods rely on.
std::string_view aparar_linha(std::string_view s) {
    auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && branco(s.front())) s.remove_prefix(1);
    while (!s.empty() && branco(s.back())) s.remove_suffix(1);
    return s;
}

// Profundidade de aninhamento, parando de descer além do limite; descartados viram null
// (o nlohmann os escreveria como "<discarded>", que não se lê de volta).
std::size_t normalizar(Valor& v, std::size_t nivel) {
    // The value is changed in place, so the caller stores the cleaned tree.
    if (v.is_discarded()) {
        v = nullptr;
        return 0;
    }
    if (!v.is_object() && !v.is_array()) {
        return 0;
    }
    // Returning one more than the limit is enough for definir_valor() to refuse, and stops the
    // recursion before very deep input can exhaust the stack.
    if (nivel >= PROFUNDIDADE_MAXIMA_JSON) {
        return PROFUNDIDADE_MAXIMA_JSON + 1;
    }
    std::size_t maior = 0;
    for (auto& filho : v) {
        maior = std::max(maior, normalizar(filho, nivel + 1));
    }
    // Scalars count 0 and each container adds 1, so [[1]] has depth 2 and an empty array has depth
    // 1.
    return maior + 1;
}

// Um nome que se lê de volta igual sem aspas. A leitura só aceita crus os nomes que a escrita
// deixaria crus: assim todo arquivo lido se regrava com os mesmos bytes de nome.
bool nome_cru(std::string_view nome) {
    if (nome.empty() || nome != aparar_linha(nome)) {
        return false;
    }
    char primeiro = nome.front();
    // These first characters would make the reader take the line for a section header, a comment
    // or a quoted name.
    if (primeiro == '[' || primeiro == ';' || primeiro == '#' || primeiro == '"') {
        return false;
    }
    for (char c : nome) {
        // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative where char is
        // signed, and would be refused as control characters.
        auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '=' || c == ']') {
            return false;
        }
    }
    return true;
}

std::string escrever_nome(std::string_view nome) {
    // Names that cannot stand bare, such as an empty one or one containing '=', become JSON
    // strings, which ler_nome_entre_aspas() reads back.
    return nome_cru(nome) ? std::string(nome) : para_json(Valor(std::string(nome)));
}

std::string escrever_valor(const Valor& v) {
    if (v.is_number_float()) {
        double r = v.get<double>();
        // JSON has no notation for NaN or infinities, so they get bare words that ler_valor()
        // matches exactly before trying JSON.
        if (std::isnan(r)) return "nan";
        if (std::isinf(r)) return r > 0 ? "inf" : "-inf";
    }
    return para_json(v);
}

std::optional<Valor> ler_valor(std::string_view texto) {
    if (texto == "nan") return Valor(std::numeric_limits<double>::quiet_NaN());
    if (texto == "inf") return Valor(std::numeric_limits<double>::infinity());
    if (texto == "-inf") return Valor(-std::numeric_limits<double>::infinity());
    return analisar_json(texto);
}

// Um texto JSON no início de `linha`; devolve o texto e quantos bytes ocupou.
std::optional<std::pair<std::string, std::size_t>> ler_nome_entre_aspas(std::string_view linha) {
    bool escapado = false;
    // Starts at 1 because the caller has already seen the opening quote. An escaped quote does not
    // end the name: for "a\"b"=1 the closing quote is at index 5, so the result is a"b with 6
    // bytes used.
    for (std::size_t i = 1; i < linha.size(); ++i) {
        if (escapado) {
            escapado = false;
        } else if (linha[i] == '\\') {
            escapado = true;
        } else if (linha[i] == '"') {
            std::optional<Valor> v = analisar_json(linha.substr(0, i + 1));
            if (!v || !v->is_string()) {
                return std::nullopt;
            }
            return std::pair{v->get<std::string>(), i + 1};
        }
    }
    return std::nullopt;
}

std::optional<std::string> ler_arquivo(const std::filesystem::path& caminho) {
    // Sem O_NONBLOCK, um FIFO no lugar do arquivo prenderia a partida no open para sempre; num
    // arquivo regular a flag não muda nada, e o que não for regular é recusado logo abaixo.
    int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<std::string> conteudo;
    struct stat info {};
    // Checking the type and size before reading turns away directories, devices and oversized
    // files without loading anything.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::size_t>(info.st_size) <= TAMANHO_MAXIMO_CONFIG) {
        std::string dados;
        char bloco[8192];
        bool ok = true;
        while (true) {
            ssize_t n = ::read(fd, bloco, sizeof bloco);
            // A signal can interrupt read() before any data arrives; that is no failure, so the
            // call is repeated.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            dados.append(bloco, static_cast<std::size_t>(n));
            // O arquivo pode crescer depois do fstat.
            if (dados.size() > TAMANHO_MAXIMO_CONFIG) {
                ok = false;
                break;
            }
        }
        if (ok) {
            // Set only after a complete read, so a partial file is never returned. An empty
            // regular file gives an empty string, not nullopt.
            conteudo = std::move(dados);
        }
    }
    ::close(fd);
    return conteudo;
}

}  // namespace

std::optional<ArquivoConfig> analisar_config(std::string_view texto) {
    // Um NUL não é texto: o que vem depois dele é lixo, e o arquivo inteiro não vale (até num
    // comentário, para que nada depois de um NUL seja lido como se o arquivo estivesse são).
    if (texto.find('\0') != std::string_view::npos) return std::nullopt;
    // Some editors put a UTF-8 byte order mark first; left in place, it would hide the first '['
    // or comment sign and the whole file would be refused.
    if (texto.substr(0, 3) == "\xEF\xBB\xBF") {
        texto.remove_prefix(3);
    }
    ArquivoConfig arquivo;
    Valor* secao = nullptr;
    while (!texto.empty()) {
        std::size_t fim = texto.find('\n');
        std::string_view linha = aparar_linha(texto.substr(0, fim));
        // The last line may lack a newline; then everything left is consumed, which also ends the
        // loop.
        texto.remove_prefix(fim == std::string_view::npos ? texto.size() : fim + 1);

        if (linha.empty() || linha.front() == ';' || linha.front() == '#') {
            continue;
        }
        if (linha.front() == '[') {
            if (linha.size() < 2 || linha.back() != ']') {
                return std::nullopt;
            }
            std::string_view dentro = aparar_linha(linha.substr(1, linha.size() - 2));
            std::string nome;
            if (!dentro.empty() && dentro.front() == '"') {
                auto entre_aspas = ler_nome_entre_aspas(dentro);
                // The closing quote must be the last thing inside the brackets, so a header like
                // ["a" x] is refused.
                if (!entre_aspas || entre_aspas->second != dentro.size()) {
                    return std::nullopt;
                }
                nome = std::move(entre_aspas->first);
            } else if (!nome_cru(dentro)) {
                return std::nullopt;
            } else {
                nome = dentro;
            }
            // A repeated header finds the existing section, so its keys are merged; a new name
            // yields null, which is made an object below.
            Valor& s = arquivo._secoes[nome];
            if (!s.is_object()) {
                s = Valor::object();
            }
            // Refreshed right after the only statement that can insert a section, so the pointer
            // never outlives a change to the container.
            secao = &s;
            continue;
        }
        // A key before the first header belongs to no section and invalidates the whole text.
        if (secao == nullptr) {
            return std::nullopt;
        }
        std::string chave;
        std::string_view resto;
        if (linha.front() == '"') {
            auto entre_aspas = ler_nome_entre_aspas(linha);
            if (!entre_aspas) {
                return std::nullopt;
            }
            chave = std::move(entre_aspas->first);
            resto = aparar_linha(linha.substr(entre_aspas->second));
            if (resto.empty() || resto.front() != '=') {
                return std::nullopt;
            }
            resto.remove_prefix(1);
        } else {
            // Only the first '=' separates, so a value may contain more: url="x=y" gives key url
            // and value "x=y".
            std::size_t igual = linha.find('=');
            if (igual == std::string_view::npos) {
                return std::nullopt;
            }
            chave = aparar_linha(linha.substr(0, igual));
            if (!nome_cru(chave)) {
                return std::nullopt;
            }
            resto = linha.substr(igual + 1);
        }
        std::optional<Valor> valor = ler_valor(aparar_linha(resto));
        if (!valor) {
            return std::nullopt;
        }
        (*secao)[chave] = std::move(*valor);
    }
    return arquivo;
}

bool ArquivoConfig::carregar(const std::filesystem::path& caminho) {
    std::optional<std::string> texto = ler_arquivo(caminho);
    if (!texto) {
        return false;
    }
    std::optional<ArquivoConfig> lido = analisar_config(*texto);
    if (!lido) {
        return false;
    }
    // Only the sections are taken over; the file operations set on this object stay. On either
    // failure above, the previous sections remain untouched.
    _secoes = std::move(lido->_secoes);
    return true;
}

bool ArquivoConfig::salvar(const std::filesystem::path& caminho) const {
    return gravar_atomico(caminho, para_texto(), _operacoes);
}

std::string ArquivoConfig::para_texto() const {
    std::string texto;
    bool primeira = true;
    for (auto s = _secoes.begin(); s != _secoes.end(); ++s) {
        if (!primeira) {
            texto += '\n';
        }
        primeira = false;
        // A section without keys still writes its header, so it survives a save and reload.
        texto += '[';
        texto += escrever_nome(s.key());
        texto += "]\n";
        for (auto c = s.value().begin(); c != s.value().end(); ++c) {
            texto += escrever_nome(c.key());
            texto += '=';
            texto += escrever_valor(c.value());
            texto += '\n';
        }
    }
    return texto;
}

bool ArquivoConfig::definir_valor(std::string_view secao, std::string_view chave, Valor valor) {
    // Checked before the section is looked up, so a refused value does not leave a new empty
    // section behind.
    if (normalizar(valor, 0) > PROFUNDIDADE_MAXIMA_JSON) {
        return false;
    }
    Valor& s = _secoes[std::string(secao)];
    if (!s.is_object()) {
        s = Valor::object();
    }
    s[std::string(chave)] = std::move(valor);
    return true;
}

Valor ArquivoConfig::obter_valor(std::string_view secao, std::string_view chave, const Valor& padrao) const {
    // Returns a copy, unlike valor(), whose pointer leads into the stored tree and must not be
    // kept across changes to it.
    const Valor* v = valor(secao, chave);
    return v ? *v : padrao;
}

const Valor* ArquivoConfig::valor(std::string_view secao, std::string_view chave) const {
    const Valor* s = membro(_secoes, secao);
    return s ? membro(*s, chave) : nullptr;
}

bool ArquivoConfig::tem_secao(std::string_view secao) const {
    return membro(_secoes, secao) != nullptr;
}

bool ArquivoConfig::tem_chave(std::string_view secao, std::string_view chave) const {
    return valor(secao, chave) != nullptr;
}

std::vector<std::string> ArquivoConfig::secoes() const {
    std::vector<std::string> nomes;
    for (auto s = _secoes.begin(); s != _secoes.end(); ++s) {
        nomes.push_back(s.key());
    }
    return nomes;
}

std::vector<std::string> ArquivoConfig::chaves(std::string_view secao) const {
    std::vector<std::string> nomes;
    if (const Valor* s = membro(_secoes, secao)) {
        for (auto c = s->begin(); c != s->end(); ++c) {
            nomes.push_back(c.key());
        }
    }
    return nomes;
}

bool ArquivoConfig::apagar_chave(std::string_view secao, std::string_view chave) {
    auto s = _secoes.find(secao);
    // Both a missing section and a missing key give false. The section stays, even when its last
    // key goes.
    return s != _secoes.end() && s->erase(std::string(chave)) > 0;
}

bool ArquivoConfig::apagar_secao(std::string_view secao) {
    return _secoes.erase(std::string(secao)) > 0;
}

void ArquivoConfig::limpar() {
    // An empty object and not null, because erasing by key on a null nlohmann value throws.
    _secoes = Valor::object();
}

void ArquivoConfig::definir_operacoes(OperacoesArquivo operacoes) {
    // Used by salvar() only; carregar() reads through the system calls directly.
    _operacoes = std::move(operacoes);
}

}  // namespace motor
