// d Ididu 3D: ponto de entrada. Não interpreta opções por conta própria (app/opcoes e o Config fazem
// isso); monta a árvore, os serviços globais e a primeira cena, e é dono do laço.
#include "app/opcoes.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro.hpp"

#include "ididu_versao.hpp"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Roda `quadros` quadros de 1/60 s sem janela nem desenho.
int rodar_sem_janela(motor::Arvore& arvore, int quadros) {
  auto inicio = std::chrono::steady_clock::now();
  for (int i = 0; i < quadros; ++i) arvore.passo(1.0 / 60.0);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  std::printf("%d quadros em %.3f s (tempo da árvore %.3f s)\n", quadros, s, arvore.tempo());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> argumentos(argv + 1, argv + argc);
  ididu::app::OpcoesApp opcoes = ididu::app::analisar_opcoes(argumentos);
  if (!opcoes.erros.empty()) {
    for (const auto& e : opcoes.erros) std::fprintf(stderr, "ididu: %s\n", e.c_str());
    std::fprintf(stderr, "ididu: --help mostra as opções.\n");
    return 2;
  }
  if (opcoes.ajuda) {
    std::fputs(ididu::app::texto_ajuda().c_str(), stdout);
    return 0;
  }
  if (opcoes.versao) {
    std::printf("d Ididu 3D %s\n", IDIDU_VERSAO);
    return 0;
  }

  motor::Arvore arvore;
  if (opcoes.sem_janela) return rodar_sem_janela(arvore, *opcoes.sem_janela);

  std::fprintf(stderr, "ididu: este build não tem janela; use --sem-janela=N.\n");
  return 1;
}
