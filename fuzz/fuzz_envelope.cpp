// Fuzzing da interpretação de respostas: bytes -> (status, cabeçalhos, corpo) -> envelope.
// Formato da entrada: 2 bytes de status, linhas de cabeçalho até uma linha vazia, depois o corpo.
#include "src/api/envelope.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    if (tamanho < 2) return 0;
    ididu::ResultadoTransporte r;
    r.rede_ok = (dados[0] & 0x80) == 0;
    r.status = ((dados[0] & 0x7f) << 8) | dados[1];
    std::string_view resto(reinterpret_cast<const char*>(dados + 2), tamanho - 2);
    std::vector<std::string> linhas;
    for (;;) {
        size_t fim = resto.find('\n');
        if (fim == std::string_view::npos) break;
        std::string_view linha = resto.substr(0, fim);
        resto.remove_prefix(fim + 1);
        if (linha.empty()) break;
        linhas.emplace_back(linha);
    }
    r.cabecalhos = ididu::cabecalhos_em_dicionario(linhas);
    r.corpo = std::string(resto);
    if (!r.rede_ok) r.erro_rede = r.corpo;

    ididu::Envelope e = ididu::interpretar_resultado(r);
    // Invariantes: sucesso só com erro vazio; falha sempre com código e mensagem de texto.
    if (e.ok) {
        if (!e.erro.empty() || !e.dados.is_object()) std::abort();
    } else {
        if (!e.erro["codigo"].is_string() || !e.erro["mensagem"].is_string() || !e.dados.empty())
            std::abort();
        if (!r.rede_ok && e.status != 0) std::abort();
    }
    // O corpo normalizado tem de ser escrito sem lançar e voltar a ser lido.
    std::string texto = motor::para_json(ididu::inteirar(e.para_valor()));
    if (!motor::analisar_json(texto)) std::abort();
    return 0;
}
