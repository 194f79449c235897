#!/usr/bin/env python3
# Gera os arquivos .glb pequenos dos testes de motor/animacao (testes/dados/animacao/), sem
# dependências além da biblioteca padrão. A saída é determinística: JSON compacto em ordem fixa, PNG
# com blocos zlib sem compressão (iguais em qualquer versão da zlib).
# Uso: ferramentas/gerar_glb_teste.py [pasta de saída]
import json
import math
import os
import struct
import sys
import zlib


def png_rgba(largura, altura, pixels):
    """PNG RGBA de 8 bits; `pixels` é uma lista de linhas de tuplas (r, g, b, a)."""
    def bloco(tipo, dados):
        return struct.pack(">I", len(dados)) + tipo + dados + struct.pack(">I", zlib.crc32(tipo + dados) & 0xFFFFFFFF)
    cru = b"".join(b"\x00" + bytes(c for p in linha for c in p) for linha in pixels)
    ihdr = struct.pack(">IIBBBBB", largura, altura, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + bloco(b"IHDR", ihdr) + bloco(b"IDAT", zlib.compress(cru, 0)) +
            bloco(b"IEND", b""))


class Glb:
    """Monta buffer, vistas e acessores e escreve o contêiner binário."""

    def __init__(self):
        self.bin = bytearray()
        self.gltf = {"asset": {"version": "2.0", "generator": "ididu gerar_glb_teste"},
                     "bufferViews": [], "accessors": []}

    def vista(self, dados, alvo=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        v = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(dados)}
        if alvo:
            v["target"] = alvo
        self.bin.extend(dados)
        self.gltf["bufferViews"].append(v)
        return len(self.gltf["bufferViews"]) - 1

    def acessor(self, valores, tipo, componente="f", alvo=None, limites=False, normalizado=False):
        n = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[tipo]
        codigo = {"f": 5126, "B": 5121, "H": 5123, "I": 5125}[componente]
        planos = [c for v in valores for c in (v if isinstance(v, (tuple, list)) else (v,))]
        dados = struct.pack("<%d%s" % (len(planos), componente), *planos)
        a = {"bufferView": self.vista(dados, alvo), "componentType": codigo, "count": len(valores), "type": tipo}
        if normalizado:
            a["normalized"] = True
        if limites:
            colunas = [planos[i::n] for i in range(n)]
            a["min"] = [min(c) for c in colunas]
            a["max"] = [max(c) for c in colunas]
        self.gltf["accessors"].append(a)
        return len(self.gltf["accessors"]) - 1

    def bytes(self):
        while len(self.bin) % 4:
            self.bin.append(0)
        self.gltf["buffers"] = [{"byteLength": len(self.bin)}]
        js = json.dumps(self.gltf, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
        while len(js) % 4:
            js += b" "
        total = 12 + 8 + len(js) + 8 + len(self.bin)
        return (struct.pack("<4sII", b"glTF", 2, total) + struct.pack("<I4s", len(js), b"JSON") + js +
                struct.pack("<I4s", len(self.bin), b"BIN\x00") + bytes(self.bin))


def translacao(x, y, z):
    # Matriz 4x4 por colunas (ordem do glTF).
    return (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1)


def pele_dois_ossos():
    """Faixa de triângulos com dois ossos (juntas listadas filho primeiro), textura, anexo e três
    animações: degrau, linear com rotação pelo lado curto e spline cúbica num nó que não é junta."""
    g = Glb()
    s45 = math.sin(math.pi / 4)
    # Nós: 0 Armadura, 1 Ponta (junta), 2 Raiz (junta), 3 Faixa (malha com pele), 4 Espada (na Ponta).
    g.gltf["scene"] = 0
    g.gltf["scenes"] = [{"name": "Cena", "nodes": [0, 3]}]
    g.gltf["nodes"] = [
        {"name": "Armadura", "translation": [1, 0, 0], "children": [2]},
        {"name": "Ponta", "translation": [0, 1, 0], "children": [4]},
        {"name": "Raiz", "translation": [0, 0.5, 0], "children": [1]},
        {"name": "Faixa", "mesh": 0, "skin": 0},
        {"name": "Espada", "translation": [0, 0.25, 0]},
    ]
    posicoes = [(-0.5, 0, 0), (0.5, 0, 0), (-0.5, 1, 0), (0.5, 1, 0), (-0.5, 2, 0), (0.5, 2, 0)]
    normais = [(0, 0, 1)] * 6
    uvs = [(x + 0.5, 1 - y / 2) for (x, y, _) in posicoes]
    # Junta 0 = Ponta, junta 1 = Raiz. Embaixo só a Raiz, no meio 50/50, em cima só a Ponta.
    juntas = [(1, 0, 0, 0)] * 2 + [(0, 1, 0, 0)] * 2 + [(0, 0, 0, 0)] * 2
    pesos = [(1, 0, 0, 0)] * 2 + [(0.5, 0.5, 0, 0)] * 2 + [(1, 0, 0, 0)] * 2
    prim = {
        "attributes": {
            "POSITION": g.acessor(posicoes, "VEC3", alvo=34962, limites=True),
            "NORMAL": g.acessor(normais, "VEC3", alvo=34962),
            "TEXCOORD_0": g.acessor(uvs, "VEC2", alvo=34962),
            "JOINTS_0": g.acessor(juntas, "VEC4", "B", alvo=34962),
            "WEIGHTS_0": g.acessor(pesos, "VEC4", alvo=34962),
        },
        "indices": g.acessor(list(range(6)), "SCALAR", "H", alvo=34963),
        "mode": 5,
        "material": 0,
    }
    g.gltf["meshes"] = [{"name": "Faixa", "primitives": [prim]}]
    # Inversos de ligação: a malha está na raiz da cena e a Armadura desloca as juntas de +1 em x.
    g.gltf["skins"] = [{"name": "Pele", "joints": [1, 2],
                        "inverseBindMatrices": g.acessor([translacao(-1, -1.5, 0), translacao(-1, -0.5, 0)], "MAT4")}]
    png = png_rgba(2, 2, [[(255, 0, 0, 255), (0, 255, 0, 255)], [(0, 0, 255, 255), (255, 255, 255, 128)]])
    g.gltf["images"] = [{"name": "Xadrez", "bufferView": g.vista(png), "mimeType": "image/png"}]
    g.gltf["samplers"] = [{"magFilter": 9728, "minFilter": 9728, "wrapS": 33071, "wrapT": 33071}]
    g.gltf["textures"] = [{"sampler": 0, "source": 0}]
    g.gltf["materials"] = [{
        "name": "Couro",
        "pbrMetallicRoughness": {"baseColorFactor": [0.5, 0.25, 1.0, 1.0], "baseColorTexture": {"index": 0},
                                 "metallicFactor": 0.3, "roughnessFactor": 0.6},
        "emissiveFactor": [0.2, 0.0, 0.0],
        "alphaMode": "MASK", "alphaCutoff": 0.4, "doubleSided": True,
    }]

    def amostrador(tempos, valores, tipo, interpolacao):
        ent = g.acessor(tempos, "SCALAR", limites=True)
        sai = g.acessor(valores, tipo)
        return {"input": ent, "output": sai, "interpolation": interpolacao}

    dobrar = {"name": "Dobrar", "samplers": [
        amostrador([0.0, 1.0], [(0, 0, 0, 1), (0, 0, s45, s45)], "VEC4", "LINEAR"),
        amostrador([0.0, 0.5, 1.0], [(0, 0.5, 0), (1, 0.5, 0), (2, 0.5, 0)], "VEC3", "STEP"),
        # Hermite: chave 0 com tangente de saída (4, 0, 0); no meio x = 1,0 (a linear daria 0,5).
        amostrador([0.0, 1.0], [(0, 0, 0), (0, 0.25, 0), (4, 0, 0), (0, 0, 0), (1, 0.25, 0), (0, 0, 0)],
                   "VEC3", "CUBICSPLINE"),
    ], "channels": [
        {"sampler": 0, "target": {"node": 1, "path": "rotation"}},
        {"sampler": 1, "target": {"node": 2, "path": "translation"}},
        {"sampler": 2, "target": {"node": 4, "path": "translation"}},
    ]}
    # O segundo quatérnio é o giro de 90° em y com o sinal trocado: o caminho curto passa por 45°.
    curta = {"name": "Curta", "samplers": [
        amostrador([0.0, 1.0], [(0, 0, 0, 1), (0, -s45, 0, -s45)], "VEC4", "LINEAR"),
    ], "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}}]}
    g.gltf["animations"] = [dobrar, curta]
    return g.bytes()


ARQUIVOS = {"pele_dois_ossos.glb": pele_dois_ossos}


def main():
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    saida = sys.argv[1] if len(sys.argv) > 1 else os.path.join(raiz, "testes", "dados", "animacao")
    os.makedirs(saida, exist_ok=True)
    for nome, gerar in ARQUIVOS.items():
        with open(os.path.join(saida, nome), "wb") as f:
            f.write(gerar())


if __name__ == "__main__":
    main()
