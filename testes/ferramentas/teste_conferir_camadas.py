#!/usr/bin/env python3
"""A regra de camadas recusa cada inclusão proibida e aceita as permitidas (árvore montada numa pasta temporária)."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "ferramentas"))
import conferir_camadas  # noqa: E402

# (arquivo, inclusão, deve ser recusada)
CASOS = [
    ("motor/plataforma/janela.cpp", "#include <epoxy/gl.h>", True),
    ("motor/render/gl/tela.cpp", "#include <epoxy/gl.h>", False),
    ("motor/render/malha.cpp", "#include <GL/gl.h>", True),
    ("src/ui/hud.cpp", "#include <SDL2/SDL.h>", True),
    ("motor/plataforma/sistema.cpp", "#include <SDL2/SDL.h>", False),
    ("src/cena/jogador.cpp", "#include <btBulletCollisionCommon.h>", True),
    ("motor/fisica/mundo_fisico.cpp", "#include <btBulletCollisionCommon.h>", False),
    ("src/autoload/api.cpp", "#include <curl/curl.h>", True),
    ("motor/rede/cliente_http.cpp", "#include <curl/curl.h>", False),
    ("src/rede/presenca.cpp", "#include <boost/beast/websocket.hpp>", True),
    ("src/logica/rotas_cidade.cpp", '#include "motor/render/malha.hpp"', True),
    ("src/autoload/config.cpp", '#include "motor/audio/misturador.hpp"', True),
    ("src/cena/jogador.cpp", '#include "motor/fisica/corpo_personagem.hpp"', False),
    ("motor/nucleo/no.cpp", '#include "motor/render/no3d.hpp"', True),
    ("motor/nucleo/no.cpp", "#include <png.h>", True),
    ("motor/dados/valor.cpp", "#include <nlohmann/json.hpp>", False),
    ("motor/dados/arquivo_config.cpp", "#include <sys/stat.h>", False),
    ("motor/ui/controle.cpp", '#include "src/ui/tema.hpp"', True),
    ("src/ui/tema.cpp", '#include "app/opcoes.hpp"', True),
    ("motor/ui/interface.cpp", '#include "motor/render/gl/renderizador.hpp"', True),
    ("app/main.cpp", '#include "motor/render/gl/renderizador.hpp"', False),
    ("src/ui/hud.cpp", '#include "src/cena/jogador.hpp"', True),
    ("src/ui/entrada/vitrine_criacao.cpp", '#include "src/cena/personagem.hpp"', False),
    ("src/ui/interface/estudio_retrato.cpp", '#include "src/cena/personagem.hpp"', False),
]


class RegrasDeCamadas(unittest.TestCase):
    def test_cada_inclusao(self):
        for arquivo, inclusao, recusada in CASOS:
            with self.subTest(arquivo=arquivo, inclusao=inclusao), tempfile.TemporaryDirectory() as raiz:
                caminho = os.path.join(raiz, arquivo)
                os.makedirs(os.path.dirname(caminho))
                with open(caminho, "w", encoding="utf-8") as f:
                    f.write("// arquivo de teste\n" + inclusao + "\n")
                achadas = conferir_camadas.conferir(raiz)
                self.assertEqual(bool(achadas), recusada, achadas)
                if recusada:
                    self.assertTrue(achadas[0].startswith(arquivo + ":2:"), achadas)


if __name__ == "__main__":
    unittest.main()
