// Leitores tipados, análise e escrita de JSON sem exceções, igualdade de conteúdo.
#include "motor/dados/valor.hpp"

#include <cmath>
#include <exception>

namespace motor {

namespace {

// Conta o aninhamento fora de textos antes de entregar ao nlohmann: barato, e evita montar
// (e depois copiar recursivamente) um valor fundo demais.
bool profundidade_aceitavel(std::string_view texto) {
    std::size_t profundidade = 0;
    bool em_texto = false;
    bool escapado = false;
    for (char c : texto) {
        if (em_texto) {
            if (escapado) {
                escapado = false;
            } else if (c == '\\') {
                escapado = true;
            } else if (c == '"') {
                em_texto = false;
            }
            continue;
        }
        if (c == '"') {
            em_texto = true;
        } else if (c == '[' || c == '{') {
            if (++profundidade > PROFUNDIDADE_MAXIMA_JSON) {
                return false;
            }
        } else if ((c == ']' || c == '}') && profundidade > 0) {
            --profundidade;
        }
    }
    return true;
}

}  // namespace

const Valor* membro(const Valor& v, std::string_view chave) {
    if (!v.is_object()) {
        return nullptr;
    }
    auto it = v.find(chave);
    return it == v.end() ? nullptr : &*it;
}

const Valor& objeto_vazio() {
    static const Valor v = Valor::object();
    return v;
}

const Valor& membro_ou_vazio(const Valor& v, std::string_view chave) {
    const Valor* m = membro(v, chave);
    return m ? *m : objeto_vazio();
}

int64_t ler_inteiro(const Valor& v, int64_t padrao) {
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        return v.get<int64_t>();
    }
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        return u > static_cast<uint64_t>(INT64_MAX) ? padrao : static_cast<int64_t>(u);
    }
    if (v.is_number_float()) {
        double r = v.get<double>();
        // [-2^63, 2^63): fora disso a conversão seria comportamento indefinido.
        if (!std::isfinite(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0) {
            return padrao;
        }
        return static_cast<int64_t>(r);
    }
    return padrao;
}

double ler_real(const Valor& v, double padrao) {
    if (!v.is_number()) {
        return padrao;
    }
    double r = v.get<double>();
    return std::isfinite(r) ? r : padrao;
}

bool ler_bool_direto(const Valor& v, bool padrao) {
    return v.is_boolean() ? v.get<bool>() : padrao;
}

std::string ler_texto(const Valor& v) {
    return v.is_string() ? v.get<std::string>() : std::string();
}

Valor ler_dic(const Valor& v) {
    return v.is_object() ? v : Valor::object();
}

Valor ler_lista(const Valor& v) {
    return v.is_array() ? v : Valor::array();
}

int64_t ler_inteiro(const Valor& v, std::string_view chave, int64_t padrao) {
    const Valor* m = membro(v, chave);
    return m ? ler_inteiro(*m, padrao) : padrao;
}

double ler_real(const Valor& v, std::string_view chave, double padrao) {
    const Valor* m = membro(v, chave);
    return m ? ler_real(*m, padrao) : padrao;
}

bool ler_bool(const Valor& v, std::string_view chave, bool padrao) {
    const Valor* m = membro(v, chave);
    return m ? ler_bool_direto(*m, padrao) : padrao;
}

std::string ler_texto(const Valor& v, std::string_view chave, std::string_view padrao) {
    const Valor* m = membro(v, chave);
    return m && m->is_string() ? m->get<std::string>() : std::string(padrao);
}

Valor ler_dic(const Valor& v, std::string_view chave) {
    const Valor* m = membro(v, chave);
    return m ? ler_dic(*m) : Valor::object();
}

Valor ler_lista(const Valor& v, std::string_view chave) {
    const Valor* m = membro(v, chave);
    return m ? ler_lista(*m) : Valor::array();
}

std::optional<Valor> analisar_json(std::string_view texto) {
    // O nlohmann trata um NUL como fim da entrada e ignoraria o que vem depois; em JSON válido
    // não há NUL cru nem dentro de textos, então o texto inteiro é recusado.
    if (texto.find('\0') != std::string_view::npos || !profundidade_aceitavel(texto)) {
        return std::nullopt;
    }
    try {
        Valor v = Valor::parse(texto, nullptr, /*allow_exceptions=*/false);
        if (v.is_discarded()) {
            return std::nullopt;
        }
        return v;
    } catch (const std::exception&) {
        // Só falta de memória chega aqui; para quem chama é o mesmo "sem valor".
        return std::nullopt;
    }
}

std::string para_json(const Valor& v) {
    return v.dump(-1, ' ', false, Valor::error_handler_t::replace);
}

bool iguais(const Valor& a, const Valor& b) {
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto outro = b.find(it.key());
            if (outro == b.end() || !iguais(it.value(), *outro)) {
                return false;
            }
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!iguais(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    // Escalares (e tipos diferentes): o nlohmann já compara números entre inteiro e real.
    return a == b;
}

}  // namespace motor
