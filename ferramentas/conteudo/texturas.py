# Texturas pequenas em PNG escritas sem dependências: paletas em casas (cada peça de um modelo aponta o
# UV para o centro da sua casa) e as máscaras que acompanham a paleta. O PNG sai com compressão zlib
# fixa (nível 9) e sem blocos de data, então os bytes não mudam entre execuções.
import struct
import zlib


def png(largura, altura, pixels, canais=4):
    """pixels: lista de linhas de tuplas de `canais` bytes."""
    def bloco(tipo, dados):
        return struct.pack(">I", len(dados)) + tipo + dados + struct.pack(">I", zlib.crc32(tipo + dados) & 0xFFFFFFFF)
    tipo_cor = {3: 2, 4: 6}[canais]
    cru = b"".join(b"\x00" + bytes(v for p in linha for v in p) for linha in pixels)
    ihdr = struct.pack(">IIBBBBB", largura, altura, 8, tipo_cor, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + bloco(b"IHDR", ihdr) + bloco(b"IDAT", zlib.compress(cru, 9)) + bloco(b"IEND", b"")


def hexa(h, a=255):
    h = h.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


class Paleta:
    """Grade de casas de `casa` pixels; `casas` é a lista de valores RGBA por casa, na ordem."""

    def __init__(self, colunas=8, linhas=8, casa=4):
        self.colunas, self.linhas, self.casa = colunas, linhas, casa

    def uv(self, indice):
        col, lin = indice % self.colunas, indice // self.colunas
        # UV do glTF: v cresce para baixo na imagem; o Blender inverte v na exportação.
        u = (col + 0.5) / self.colunas
        v = 1.0 - (lin + 0.5) / self.linhas
        return (u, v)

    def imagem(self, casas, fundo=(0, 0, 0, 255)):
        w, h = self.colunas * self.casa, self.linhas * self.casa
        linhas = []
        for y in range(h):
            linha = []
            for x in range(w):
                i = (y // self.casa) * self.colunas + x // self.casa
                linha.append(casas[i] if i < len(casas) else fundo)
            linhas.append(linha)
        return png(w, h, linhas)
