# Bibliotecas do Debian 12 (instaladas por ferramentas/instalar). Configs do CMake onde existem;
# pkg-config IMPORTED_TARGET onde a config é antiga (Bullet) ou ausente.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(meshoptimizer REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(SDL2 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)

# libstb: as implementações já vêm compiladas em libstb.so (nunca definir STB_*_IMPLEMENTATION).
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
add_library(stb::stb UNKNOWN IMPORTED)
set_target_properties(stb::stb PROPERTIES IMPORTED_LOCATION ${STB_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${STB_INCLUDE_DIR})

# Servidores de teste da rede: HTTP/HTTPS em laço local (cpp-httplib do Debian, já compilado com
# OpenSSL) e corpos gzip feitos nos testes (zlib).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(ZLIB REQUIRED)

# glTF 2.0 (motor/animacao): o tinygltf do Debian vem como biblioteca compilada (libtinygltf.so), com
# alvo importado TinyGLTF::TinyGLTF; não se define TINYGLTF_IMPLEMENTATION em nenhum .cpp.
find_package(TinyGLTF REQUIRED)

# FBX (motor/animacao): o importador FBX do assimp do Debian; o glTF continua no tinygltf.
find_package(assimp REQUIRED)
# O assimp do Debian puxa a libdraco, que exporta uma cópia própria (outra versão) do tinygltf: com a
# libdraco antes da libtinygltf na ordem de busca, o carregador glTF cai nas funções dela e corrompe a
# memória. Quem liga o assimp liga por este alvo, que põe a libtinygltf entre as opções do ligador (antes
# de toda biblioteca da linha): ela fica na frente das dependências do assimp na busca de símbolos.
add_library(ididu_assimp INTERFACE)
target_link_options(ididu_assimp INTERFACE "LINKER:--no-as-needed" "$<TARGET_FILE:TinyGLTF::TinyGLTF>")
target_link_libraries(ididu_assimp INTERFACE TinyGLTF::TinyGLTF assimp::assimp)
