// Fuzzing da interpretação de respostas: bytes -> (status, cabeçalhos, corpo) -> envelope, e o
// registro de sessão que um sucesso pode trazer (validade e token).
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
    // Um NUL no corpo é lixo depois do texto: nunca vale como sucesso.
    if (e.ok && r.rede_ok && r.corpo.find('\0') != std::string::npos) std::abort();
    // A sessão que viria numa entrada ou renovação: validade sempre na faixa (e sem estouro, que o
    // UBSan acusaria); utilizável só com token de texto não vazio.
    const motor::Valor* sessao = motor::membro(e.dados, "sessao");
    if (sessao) {
        const int64_t ms = ididu::validade_sessao_ms(*sessao);
        if (ms < 0 || ms > ididu::VALIDADE_MAXIMA_SESSAO_S * 1000) std::abort();
        if (ididu::sessao_utilizavel(sessao) && motor::ler_texto(*sessao, "token_acesso").empty())
            std::abort();
    }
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
