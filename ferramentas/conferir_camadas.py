#!/usr/bin/env python3
"""Confere as regras de camadas pelos #include de cada pasta do produto (app, motor, src, fuzz, bench).

Uso: conferir_camadas.py [RAIZ]. Sai com 1 e lista arquivo:linha de cada inclusão proibida.
As regras são as de docs/arquitetura.md; um módulo novo que precise de outra biblioteca muda a tabela
aqui e lá, no mesmo commit.
"""
import os
import re
import sys

PASTAS = ("app", "motor", "src", "fuzz", "bench")
INCLUSAO = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# Biblioteca -> (prefixos do cabeçalho, pastas que podem incluí-la).
BIBLIOTECAS = {
    "OpenGL": (("epoxy/", "GL/", "GLES", "EGL/", "KHR/"), ("motor/render/gl/",)),
    "SDL": (("SDL2/", "SDL.h", "SDL_"), ("motor/plataforma/",)),
    "Bullet": (("btBullet", "bullet/", "BulletCollision/", "BulletDynamics/", "LinearMath/"), ("motor/fisica/",)),
    "libcurl": (("curl/",), ("motor/rede/",)),
    "WebSocket (Beast/Asio)": (("boost/beast", "boost/asio"), ("motor/rede/",)),
}

# Lógica do jogo: sem janela, GL, física, áudio nem desenho.
LOGICA = ("src/api/", "src/rede/", "src/logica/", "src/autoload/")
MOTOR_PROIBIDO_NA_LOGICA = ("motor/render/", "motor/plataforma/", "motor/fisica/", "motor/audio/", "motor/ui/",
                            "motor/animacao/", "motor/texto/")

# A interface do jogo fica abaixo das cenas (as cenas usam o HUD e os painéis); só a entrada e os módulos que
# mostram figuras (alvo jogo_ui_figuras) olham as cenas.
UI_ACIMA_DAS_CENAS = ("src/ui/entrada/", "src/ui/interface/estudio_retrato.", "src/ui/interface/retrato_redondo.",
                      "src/ui/interface/vitrine_galeria.", "src/ui/interface/vitrine_ilustracoes.",
                      "src/ui/interface/vitrine_personagem.")

# A base do motor: só a biblioteca padrão, glm, nlohmann-json e ela mesma.
BASE = ("motor/nucleo/", "motor/dados/", "motor/matematica/")
BASE_TERCEIROS_PERMITIDOS = ("glm/", "nlohmann/")
# Cabeçalhos do sistema que a base pode usar (arquivos, aleatório, tempo).
BASE_SISTEMA = ("unistd.h", "fcntl.h", "pwd.h", "sys/", "errno.h")


def violacoes_do_arquivo(rel, linhas):
    for n, linha in enumerate(linhas, 1):
        m = INCLUSAO.match(linha)
        if not m:
            continue
        tipo, alvo = m.group(1), m.group(2)
        if tipo == "<":
            for nome, (prefixos, donos) in BIBLIOTECAS.items():
                if alvo.startswith(prefixos) and not rel.startswith(donos):
                    yield n, f"{nome} só em {', '.join(donos)}: <{alvo}>"
            if rel.startswith(BASE) and "/" in alvo and not alvo.startswith(BASE_TERCEIROS_PERMITIDOS + BASE_SISTEMA):
                yield n, f"a base do motor só usa a biblioteca padrão, glm e nlohmann: <{alvo}>"
            if rel.startswith(BASE) and alvo.endswith(".h") and "/" not in alvo and alvo not in BASE_SISTEMA:
                yield n, f"a base do motor só usa a biblioteca padrão, glm e nlohmann: <{alvo}>"
            continue
        if rel.startswith("motor/") and alvo.startswith(("src/", "app/")):
            yield n, f"o motor não conhece o jogo: \"{alvo}\""
        if rel.startswith("src/") and alvo.startswith("app/"):
            yield n, f"o jogo não inclui o app: \"{alvo}\""
        if rel.startswith(LOGICA) and alvo.startswith(MOTOR_PROIBIDO_NA_LOGICA):
            yield n, f"a lógica do jogo não liga janela, GL, física, áudio nem desenho: \"{alvo}\""
        if rel.startswith("src/ui/") and not rel.startswith(UI_ACIMA_DAS_CENAS) and alvo.startswith("src/cena/"):
            yield n, f"a interface do jogo não inclui as cenas (só a entrada e jogo_ui_figuras): \"{alvo}\""
        if rel.startswith(BASE) and alvo.startswith("motor/") and not alvo.startswith(BASE):
            yield n, f"a base do motor não depende de outros módulos: \"{alvo}\""
        if rel.startswith("motor/") and not rel.startswith("motor/render/gl/") and alvo.startswith("motor/render/gl/"):
            # Só o app e os testes montam o backend; o resto do motor fala com os tipos da CPU.
            yield n, f"o backend GL só é incluído pelo app: \"{alvo}\""


def conferir(raiz):
    achadas = []
    for pasta in PASTAS:
        base = os.path.join(raiz, pasta)
        for dirpath, dirnames, arquivos in os.walk(base):
            dirnames[:] = sorted(d for d in dirnames if d != "build")
            for nome in sorted(arquivos):
                if not nome.endswith((".cpp", ".hpp", ".h", ".c", ".cc")):
                    continue
                caminho = os.path.join(dirpath, nome)
                rel = os.path.relpath(caminho, raiz).replace(os.sep, "/")
                with open(caminho, encoding="utf-8", errors="replace") as f:
                    for n, motivo in violacoes_do_arquivo(rel, f):
                        achadas.append(f"{rel}:{n}: {motivo}")
    return achadas


def main():
    raiz = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    achadas = conferir(raiz)
    for a in achadas:
        print(a)
    if achadas:
        print(f"camadas: {len(achadas)} inclusão(ões) fora das regras")
        return 1
    print("camadas: regras de inclusão respeitadas")
    return 0


if __name__ == "__main__":
    sys.exit(main())
