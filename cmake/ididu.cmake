# Funções comuns: opções de compilação de todo alvo do projeto e registro de testes.
include(GoogleTest)

add_library(ididu_opcoes INTERFACE)
target_compile_options(ididu_opcoes INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(IDIDU_WERROR)
  target_compile_options(ididu_opcoes INTERFACE -Werror)
endif()
if(IDIDU_SANITIZERS)
  target_compile_options(ididu_opcoes INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(ididu_opcoes INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(ididu_opcoes INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/gerado)

# ididu_modulo(alvo FONTES a.cpp ... DEPENDE alvos...): biblioteca estática de um módulo.
function(ididu_modulo alvo)
  cmake_parse_arguments(M "" "" "FONTES;DEPENDE;PRIVADO" ${ARGN})
  add_library(${alvo} STATIC ${M_FONTES})
  target_link_libraries(${alvo} PUBLIC ididu_opcoes ${M_DEPENDE} PRIVATE ${M_PRIVADO})
endfunction()

# ididu_teste(nome FONTES ... DEPENDE ... ROTULO unidade|gl|lento): um executável GoogleTest
# cujos casos o CTest descobre antes de rodar (sem executar nada durante a construção).
function(ididu_teste nome)
  cmake_parse_arguments(T "" "ROTULO" "FONTES;DEPENDE" ${ARGN})
  if(NOT T_ROTULO)
    set(T_ROTULO unidade)
  endif()
  add_executable(${nome} ${T_FONTES})
  target_link_libraries(${nome} PRIVATE ididu_opcoes ${T_DEPENDE} GTest::gtest GTest::gmock GTest::gtest_main)
  set(amb "IDIDU_RAIZ=${CMAKE_SOURCE_DIR}" "SDL_AUDIODRIVER=dummy" "LP_NUM_THREADS=4"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/testes/lsan.supp:print_suppressions=0")
  if(T_ROTULO STREQUAL "gl")
    # O rastreador do LeakSanitizer cai (sinal 11) ao varrer o TLS dinâmico das threads do llvmpipe
    # (bibliotecas abertas por dlopen; a faixa lida é lixo) na saída do processo: sem interceptar
    # __tls_get_addr ele não varre esses blocos e continua procurando vazamentos no resto.
    list(APPEND amb "SDL_VIDEODRIVER=offscreen" "ASAN_OPTIONS=intercept_tls_get_addr=0")
  endif()
  # O ambiente vai pelo executor dos testes ("env VAR=… teste"): com a descoberta antes de rodar, a
  # propriedade ENVIRONMENT desta versão do CMake guarda só o primeiro item da lista.
  set_target_properties(${nome} PROPERTIES CROSSCOMPILING_EMULATOR "env;${amb}")
  gtest_discover_tests(${nome} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES LABELS ${T_ROTULO})
endfunction()

# Inclui as subpastas que têm CMakeLists.txt, na ordem dada (as que ainda não existem são puladas).
# IDIDU_MODULOS (lista) restringe a construção a alguns módulos, para quem trabalha num só.
set(IDIDU_MODULOS "" CACHE STRING "Só estes módulos (vazio: todos)")
macro(ididu_subpastas)
  foreach(p ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${p}/CMakeLists.txt)
      if(NOT IDIDU_MODULOS OR p IN_LIST IDIDU_MODULOS)
        add_subdirectory(${p})
      endif()
    endif()
  endforeach()
endmacro()
