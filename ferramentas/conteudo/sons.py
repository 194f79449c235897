#!/usr/bin/env python3
# Sintetizador dos sons do jogo (assets/sons/): os 14 efeitos de combate, a música de abertura e o
# ambiente do pântano, em WAV PCM de 16 bits, mono, 22050 Hz. Só a biblioteca padrão; o ruído vem de
# um gerador congruente com semente fixa, então os bytes não mudam entre execuções. A música e o
# ambiente fecham o laço (o fim emenda no começo) para quem os repetir.
# Uso: ferramentas/conteudo/sons.py <raiz> [nomes...]
import math
import os
import struct
import sys

TAXA = 22050


class Ruido:
    """Gerador congruente (constantes do Numerical Recipes) em [-1, 1)."""

    def __init__(self, semente):
        self.s = semente & 0xFFFFFFFF

    def __call__(self):
        self.s = (1664525 * self.s + 1013904223) & 0xFFFFFFFF
        return self.s / 2147483648.0 - 1.0


def n_amostras(seg):
    return int(round(seg * TAXA))


def envelope(i, n, ataque=0.005, queda=None):
    """Ataque linear curto e queda exponencial até o fim (sem estalo no começo nem no fim)."""
    t = i / TAXA
    a = min(1.0, t / ataque) if ataque > 0 else 1.0
    resto = (n - i) / TAXA
    fim = min(1.0, resto / 0.01)
    q = math.exp(-t / queda) if queda else 1.0
    return a * q * fim


def passa_baixa(x, corte):
    """Filtro de um polo (suaviza ruído em sopro ou água)."""
    a = math.exp(-2 * math.pi * corte / TAXA)
    y, s = [], 0.0
    for v in x:
        s = (1 - a) * v + a * s
        y.append(s)
    return y


def tom(freq, seg, queda=0.3, forma="seno", vibrato=0.0, ganho=1.0, deslize=0.0):
    n = n_amostras(seg)
    out, fase = [], 0.0
    for i in range(n):
        t = i / TAXA
        f = freq * (1 + deslize * t / seg) * (1 + vibrato * math.sin(2 * math.pi * 6 * t))
        fase += 2 * math.pi * f / TAXA
        if forma == "seno":
            v = math.sin(fase)
        elif forma == "quadrada":
            v = 0.6 * math.tanh(4 * math.sin(fase))
        else:  # triângulo
            v = 2 / math.pi * math.asin(math.sin(fase))
        out.append(ganho * v * envelope(i, n, 0.004, queda))
    return out


def misturar(*partes, inicio=None):
    inicio = inicio or [0.0] * len(partes)
    n = max(n_amostras(t) + len(p) for p, t in zip(partes, inicio))
    out = [0.0] * n
    for p, t in zip(partes, inicio):
        k = n_amostras(t)
        for i, v in enumerate(p):
            out[k + i] += v
    return out


def ruido(seg, semente, queda=0.2, corte=3000.0, ganho=1.0, varre=None):
    r = Ruido(semente)
    n = n_amostras(seg)
    x = [r() for _ in range(n)]
    if varre:
        # Sopro: corte que sobe e desce (o golpe que corta o ar).
        a0, a1 = varre
        y, s = [], 0.0
        for i, v in enumerate(x):
            u = i / n
            corte_i = a0 + (a1 - a0) * math.sin(math.pi * u)
            a = math.exp(-2 * math.pi * corte_i / TAXA)
            s = (1 - a) * v + a * s
            y.append(s * 2.5)
        x = y
    else:
        x = passa_baixa(x, corte)
    return [ganho * v * envelope(i, n, 0.003, queda) for i, v in enumerate(x)]


def normalizar(x, pico=0.8):
    m = max(abs(v) for v in x) or 1.0
    return [v * pico / m for v in x]


NOTAS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def nota(n):
    """"A4" → 440 Hz; sustenido com '#', bemol com 'b'."""
    base = NOTAS[n[0]]
    k = 1
    if n[1] == "#":
        base += 1
        k = 2
    elif n[1] == "b":
        base -= 1
        k = 2
    oitava = int(n[k:])
    return 440.0 * 2 ** ((base + 12 * (oitava - 4)) / 12)


# ---------------------------------------------------------------- efeitos de combate


def golpe():
    return ruido(0.28, 11, queda=0.12, varre=(300, 2600), ganho=0.9)


def acerto():
    return misturar(tom(95, 0.3, 0.08, deslize=-0.5), ruido(0.12, 12, 0.03, 2500, 0.7))


def critico():
    anel = misturar(tom(820, 0.6, 0.25, ganho=0.3), tom(1230, 0.6, 0.2, ganho=0.25), tom(1710, 0.6, 0.15, ganho=0.2))
    return misturar(tom(80, 0.4, 0.1, deslize=-0.5, ganho=1.2), ruido(0.15, 13, 0.04, 4000, 0.9), anel)


def esquiva():
    return ruido(0.2, 14, queda=0.07, varre=(900, 5000), ganho=0.7)


def magia():
    partes, inicios = [], []
    for k, f in enumerate((660, 880, 990, 1320, 1760)):
        partes.append(tom(f, 0.5, 0.2, vibrato=0.01, ganho=0.35))
        inicios.append(k * 0.07)
    return misturar(*partes, inicio=inicios)


def cura():
    partes, inicios = [], []
    for k, n in enumerate(("C5", "E5", "G5", "C6")):
        partes.append(tom(nota(n), 0.6, 0.35, forma="triangulo", ganho=0.4))
        inicios.append(k * 0.11)
    return misturar(*partes, inicio=inicios)


def escudo():
    return misturar(tom(220, 0.7, 0.3, ganho=0.6), tom(331, 0.7, 0.25, ganho=0.35), tom(587, 0.7, 0.15, ganho=0.2),
                    ruido(0.05, 15, 0.01, 5000, 0.5))


def veneno():
    r = Ruido(16)
    partes, inicios = [], []
    for k in range(9):
        f = 180 + 140 * (r() + 1)
        partes.append(tom(f, 0.09, 0.03, deslize=0.8, ganho=0.5))
        inicios.append(k * 0.075 + 0.02 * r())
    return misturar(*partes, inicio=[max(0.0, i) for i in inicios])


def fuga():
    partes = [ruido(0.07, 20 + k, 0.02, 1800, 0.8) for k in range(6)]
    return misturar(*partes, inicio=[k * 0.11 for k in range(6)])


def vitoria():
    notas = ("C5", "E5", "G5", "C6")
    partes = [tom(nota(n), 0.9 if k == 3 else 0.3, 0.5 if k == 3 else 0.2, forma="quadrada", ganho=0.4)
              for k, n in enumerate(notas)]
    partes.append(tom(nota("C4"), 1.2, 0.6, forma="triangulo", ganho=0.4))
    return misturar(*partes, inicio=[0.0, 0.14, 0.28, 0.42, 0.42])


def derrota():
    notas = ("G4", "Eb4", "C4", "G3")
    partes = [tom(nota(n), 0.8 if k == 3 else 0.35, 0.6 if k == 3 else 0.25, forma="triangulo", ganho=0.5)
              for k, n in enumerate(notas)]
    return misturar(*partes, inicio=[0.0, 0.25, 0.5, 0.75])


def iniciativa():
    return misturar(tom(70, 0.35, 0.12, deslize=-0.3, ganho=1.0), ruido(0.1, 17, 0.03, 1500, 0.6),
                    tom(440, 0.4, 0.2, deslize=1.0, ganho=0.3), inicio=[0, 0, 0.08])


def pocao():
    partes = [tom(140 + 40 * k, 0.16, 0.06, deslize=1.2, ganho=0.7) for k in range(3)]
    return misturar(*partes, inicio=[0.0, 0.18, 0.36])


def atordoar():
    partes, inicios = [], []
    for k in range(8):
        f = (1568, 1976, 2349, 1976)[k % 4]
        partes.append(tom(f, 0.18, 0.08, ganho=0.3))
        inicios.append(k * 0.09)
    return misturar(*partes, inicio=inicios)


# ---------------------------------------------------------------- música e ambiente (laços)


def musica_abertura():
    """Quatro compassos de 4/4 a 80 bpm (12 s), duas vezes com variação: bordão em ré e lá, melodia
    dórica dedilhada; o bordão é contínuo e a última nota acaba antes do fim, então o laço emenda."""
    bpm = 80
    batida = 60 / bpm
    total = n_amostras(batida * 32)
    out = [0.0] * total
    # Bordão: quintas com leve batimento, amplitude constante (o laço não estala).
    for f, g in ((nota("D3"), 0.16), (nota("A3"), 0.1), (nota("D2"), 0.12)):
        for i in range(total):
            t = i / TAXA
            # Frequências arredondadas para caberem inteiras no laço.
            ciclos = round(f * total / TAXA)
            out[i] += g * math.sin(2 * math.pi * ciclos * i / total) * (0.85 + 0.15 * math.sin(
                2 * math.pi * 2 * i / total))
            del t
    melodia = ["D4", "F4", "A4", "G4", "F4", "E4", "D4", "C4", "D4", "F4", "G4", "A4", "C5", "A4", "G4", "E4",
               "D4", "A4", "G4", "F4", "E4", "F4", "G4", "A4", "F4", "E4", "D4", "C4", "D4", "E4", "D4", None]
    for k, n in enumerate(melodia):
        if not n:
            continue
        dur = batida * (1.8 if k % 8 == 7 else 0.95)
        p = tom(nota(n), dur, dur * 0.45, forma="triangulo", ganho=0.28)
        p2 = tom(nota(n) * 2, dur, dur * 0.2, ganho=0.06)
        ini = n_amostras(k * batida)
        for i, v in enumerate(p):
            if ini + i < total:
                out[ini + i] += v + p2[i]
    # Tambor suave no primeiro tempo de cada compasso.
    for k in range(8):
        ini = n_amostras(k * 4 * batida)
        for i, v in enumerate(tom(60, 0.4, 0.12, deslize=-0.3, ganho=0.35)):
            out[ini + i] += v
    return normalizar(out, 0.7)


def ambiente_pantano():
    """10 s: água e vento em ruído grave, coaxar de sapos e grilos; as pontas são cruzadas para que o
    fim emende no começo."""
    seg = 10.0
    n = n_amostras(seg)
    cruz = n_amostras(0.5)
    r = Ruido(31)
    base = passa_baixa([r() for _ in range(n + cruz)], 220.0)
    base = [3.0 * v for v in base]
    for i in range(cruz):
        u = i / cruz
        base[i] = base[i] * u + base[n + i] * (1 - u)
    out = base[:n]
    # Sapos: coaxos (tom que oscila rápido) em pontos fixos.
    for t, f in ((0.7, 130), (1.1, 120), (3.2, 150), (3.5, 145), (5.8, 125), (7.1, 160), (7.4, 155), (9.0, 135)):
        k = n_amostras(t)
        m = n_amostras(0.22)
        for i in range(m):
            tt = i / TAXA
            v = math.sin(2 * math.pi * f * tt) * (0.5 + 0.5 * math.sin(2 * math.pi * 32 * tt))
            out[(k + i) % n] += 0.35 * v * envelope(i, m, 0.01, 0.12)
    # Grilos: trinados agudos.
    for t in (0.3, 2.0, 2.6, 4.4, 6.3, 6.9, 8.2):
        k = n_amostras(t)
        m = n_amostras(0.3)
        for i in range(m):
            tt = i / TAXA
            v = math.sin(2 * math.pi * 4200 * tt) * (1 if math.sin(2 * math.pi * 28 * tt) > 0 else 0)
            out[(k + i) % n] += 0.06 * v * envelope(i, m, 0.01, 0.2)
    return normalizar(out, 0.6)


SONS = {
    "golpe": golpe, "acerto": acerto, "critico": critico, "esquiva": esquiva, "magia": magia, "cura": cura,
    "escudo": escudo, "veneno": veneno, "fuga": fuga, "vitoria": vitoria, "derrota": derrota,
    "iniciativa": iniciativa, "pocao": pocao, "atordoar": atordoar,
    "musica_abertura": musica_abertura, "ambiente_pantano": ambiente_pantano,
}


def wav(amostras):
    dados = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in amostras)
    fmt = struct.pack("<HHIIHH", 1, 1, TAXA, TAXA * 2, 2, 16)
    corpo = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(dados)) + dados
    return b"RIFF" + struct.pack("<I", len(corpo)) + corpo


def main():
    raiz = sys.argv[1] if len(sys.argv) > 1 else "."
    pedidos = sys.argv[2:]
    pasta = os.path.join(raiz, "assets/sons")
    os.makedirs(pasta, exist_ok=True)
    for nome, f in SONS.items():
        if pedidos and nome not in pedidos:
            continue
        x = f()
        if not nome.startswith(("musica", "ambiente")):
            x = normalizar(x, 0.85)
        with open(os.path.join(pasta, nome + ".wav"), "wb") as fh:
            fh.write(wav(x))


if __name__ == "__main__":
    main()
