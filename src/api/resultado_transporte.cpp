// ResultadoTransporte: falhas e leitura de linhas de cabeçalho, comuns a todos os transportes.
#include "src/api/resultado_transporte.hpp"

#include "motor/dados/utf8.hpp"

namespace ididu {

namespace {

// Nomes de cabeçalho são ASCII; minúsculas só nas letras A-Z (o resto fica como veio).
std::string minusculas_ascii(std::string_view s) {
    std::string r(s);
    for (char& c : r) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return r;
}

}  // namespace

ResultadoTransporte resultado_falha(std::string erro_rede) {
    // rede_ok keeps its default of false, which is what makes interpretar_resultado answer
    // SEM_CONEXAO with this text.
    ResultadoTransporte r;
    r.erro_rede = std::move(erro_rede);
    return r;
}

ResultadoTransporte resultado_json(int status, const motor::Valor& corpo) {
    ResultadoTransporte r;
    r.rede_ok = true;
    r.status = status;
    r.corpo = motor::para_json(corpo);
    // The same content is kept twice, as text and as raw bytes, so a reader of either field sees
    // the full body.
    r.bytes.assign(r.corpo.begin(), r.corpo.end());
    r.cabecalhos["content-type"] = "application/json";
    return r;
}

std::optional<std::pair<std::string, std::string>> separar_cabecalho(std::string_view linha) {
    size_t dois_pontos = linha.find(':');
    // Only the first colon splits the line, so a value such as "a:b" keeps its own colon.
    if (dois_pontos == std::string_view::npos || dois_pontos == 0) return std::nullopt;
    std::string nome = minusculas_ascii(motor::aparar(linha.substr(0, dois_pontos)));
    // A line like " : x" passes the test above, with its colon at position 1, but has no name once
    // trimmed.
    if (nome.empty()) return std::nullopt;
    std::string valor = motor::aparar(linha.substr(dois_pontos + 1));
    return std::make_pair(std::move(nome), std::move(valor));
}

std::map<std::string, std::string> cabecalhos_em_dicionario(const std::vector<std::string>& linhas) {
    std::map<std::string, std::string> d;
    for (const std::string& l : linhas) {
        if (auto par = separar_cabecalho(l)) d[par->first] = std::move(par->second);
    }
    return d;
}

bool corpo_textual(const std::map<std::string, std::string>& cabecalhos) {
    auto it = cabecalhos.find("content-type");
    if (it == cabecalhos.end() || it->second.empty()) return true;
    const std::string tipo = minusculas_ascii(it->second);
    // The type was lowered first, so "Application/JSON" counts too. rfind with position 0 matches
    // only at the start of the text.
    return tipo.find("json") != std::string::npos || tipo.rfind("text/", 0) == 0;
}

}  // namespace ididu
