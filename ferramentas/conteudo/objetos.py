# Gera os objetos de cena (assets/modelos/vila, masmorra, sobrevivencia, natureza): peças estáticas de
# poucas faces, com a origem no centro da base (a moeda no centro do disco, em pé no plano xy, para
# deitar com 90° em x). As medidas saem das escalas com que as cidades os põem: um barril posto a
# 3.2 com colisor de raio 0.7 tem raio ~0.22 no próprio modelo, e assim por diante.
# Uso: blender -b --factory-startup --python ferramentas/conteudo/objetos.py -- <raiz> [nomes...]
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import comum as c  # noqa: E402

cx, cil, esf, tor, quad = c.caixa, c.cilindro, c.esfera, c.toro, c.quadro

MADEIRA, MADEIRA_E, FERRO, PEDRA, PALHA = "#8a5a32", "#5a3a22", "#4a4a50", "#8a8a84", "#c8a860"


def _m(p, mat):
    p.material = mat
    return p


def barril(r, h, aberto=False, cor=MADEIRA):
    P = [_m(cil(r * 0.9, r * 0.9, h * 0.06, 12, (0, h * 0.03, 0)), "madeira"),
         _m(cil(r, r, h * 0.44, 12, (0, h * 0.28, 0)), "madeira"),
         _m(cil(r, r, h * 0.44, 12, (0, h * 0.72, 0)), "madeira"),
         _m(cil(r * 0.9, r * 0.9, h * 0.06, 12, (0, h * 0.97, 0)), "madeira")]
    for y in (0.08, 0.5, 0.92):
        P.append(_m(cil(r * 1.02, r * 1.02, h * 0.05, 12, (0, h * y, 0)), "ferro"))
    if aberto:
        P.append(_m(cil(r * 0.85, r * 0.85, 0.01, 12, (0, h * 0.9, 0)), "agua"))
    else:
        P.append(_m(cil(r * 0.88, r * 0.88, 0.01, 12, (0, h * 1.0, 0)), "escura"))
    return P, {"madeira": cor, "ferro": FERRO, "agua": "#3a6a8a", "escura": MADEIRA_E}


def lanterna():
    P = [_m(cx((0.12, 0.04, 0.12), (0, 0.02, 0)), "ferro"), _m(cil(0.025, 0.025, 0.66, 6, (0, 0.35, 0)), "ferro"),
         _m(cx((0.16, 0.02, 0.16), (0, 0.68, 0)), "ferro"), _m(cil(0.0, 0.11, 0.08, 6, (0, 0.9, 0), (180, 0, 0)), "ferro"),
         _m(cil(0.07, 0.07, 0.015, 6, (0, 0.86, 0)), "ferro")]
    for s in ((1, 1), (1, -1), (-1, 1), (-1, -1)):
        P.append(_m(cx((0.012, 0.17, 0.012), (s[0] * 0.06, 0.77, s[1] * 0.06)), "ferro"))
    P.append(_m(cil(0.05, 0.05, 0.14, 6, (0, 0.77, 0)), "vela"))
    return P, {"ferro": "#2a2a2e", "vela": "#ffd890"}


def carroca():
    P = [_m(cx((0.7, 0.08, 1.2), (0, 0.32, 0)), "madeira"), _m(cx((0.04, 0.22, 1.2), (0.33, 0.47, 0)), "madeira"),
         _m(cx((0.04, 0.22, 1.2), (-0.33, 0.47, 0)), "madeira"), _m(cx((0.7, 0.22, 0.04), (0, 0.47, -0.58)), "madeira"),
         _m(cx((0.7, 0.22, 0.04), (0, 0.47, 0.58)), "madeira")]
    for z in (-0.35, 0.35):
        for s in (-1, 1):
            P.append(_m(cil(0.24, 0.24, 0.05, 10, (s * 0.39, 0.24, z), (0, 0, 90)), "escura"))
            P.append(_m(cil(0.05, 0.05, 0.07, 6, (s * 0.39, 0.24, z), (0, 0, 90)), "ferro"))
    for s in (-1, 1):
        P.append(_m(cx((0.04, 0.04, 0.7), (s * 0.2, 0.3, 0.95), (-8, 0, 0)), "madeira"))
    return P, {"madeira": MADEIRA, "escura": MADEIRA_E, "ferro": FERRO}


def barraca(cor):
    P = [_m(cx((1.0, 0.06, 0.55), (0, 0.38, 0.15)), "madeira"), _m(cx((0.96, 0.3, 0.5), (0, 0.2, 0.15)), "escura")]
    for x in (-0.46, 0.46):
        for z in (-0.3, 0.4):
            P.append(_m(cil(0.025, 0.025, 0.9, 6, (x, 0.45, z)), "madeira"))
    for i in range(5):
        x = -0.4 + i * 0.2
        P.append(_m(cx((0.2, 0.03, 0.95), (x, 0.92, 0.05), (14, 0, 0)), "lona" if i % 2 == 0 else "lona2"))
    for i, cor_f in enumerate(("#c0392b", "#e0a030", "#6a9a3a")):
        P.append(_m(esf(0.06, 6, 4, (-0.25 + i * 0.25, 0.45, 0.2)), "fruta%d" % i))
    return P, {"madeira": MADEIRA, "escura": MADEIRA_E, "lona": cor, "lona2": "#efe6d0", "fruta0": "#c0392b",
               "fruta1": "#e0a030", "fruta2": "#6a9a3a"}


def banco():
    P = [_m(cx((0.9, 0.05, 0.3), (0, 0.3, 0)), "madeira")]
    for x in (-0.38, 0.38):
        P.append(_m(cx((0.05, 0.28, 0.26), (x, 0.14, 0)), "escura"))
    return P, {"madeira": MADEIRA, "escura": MADEIRA_E}


def estandarte(cor, cor2):
    P = [_m(cil(0.02, 0.02, 0.7, 6, (0, 0.7, 0), (0, 0, 90)), "madeira"),
         _m(cx((0.56, 0.9, 0.015), (0, 0.23, 0)), "tecido"), _m(cx((0.2, 0.2, 0.02), (0, 0.35, 0)), "emblema")]
    P.append(_m(cil(0.28, 0.0, 0.18, 3, (0, -0.3, 0), (180, 0, 0), escala=(1, 1, 0.06)), "tecido"))
    return P, {"madeira": MADEIRA_E, "tecido": cor, "emblema": cor2}


def pedra(larg, alt, prof, seed):
    P = [_m(esf(0.5, 7, 4, (0, alt / 2, 0), (0, seed * 37, seed * 5), (larg, alt, prof)), "pedra"),
         _m(esf(0.3, 6, 3, (larg * 0.3, alt * 0.3, prof * 0.1), (0, seed * 20, 0), (larg * 0.8, alt * 0.6, prof)),
            "pedra2")]
    return P, {"pedra": PEDRA, "pedra2": "#7a7a72"}


def arvore_redonda():
    P = [_m(cil(0.09, 0.06, 0.9, 6, (0, 0.45, 0)), "tronco"),
         _m(esf(0.55, 8, 5, (0, 1.3, 0)), "folhas"), _m(esf(0.35, 7, 4, (0.25, 1.65, 0.1)), "folhas2"),
         _m(esf(0.3, 7, 4, (-0.25, 1.1, -0.15)), "folhas2")]
    return P, {"tronco": "#6a4a2a", "folhas": "#4f8a3a", "folhas2": "#5f9a44"}


def moinho():
    P = [_m(cx((1.2, 0.9, 1.2), (0, 0.45, 0)), "pedra"), _m(cx((1.3, 0.08, 1.3), (0, 0.94, 0)), "madeira"),
         _m(cil(0.95, 0.0, 0.45, 4, (0, 1.18, 0), (0, 45, 0)), "telhado"),
         _m(cx((0.25, 0.4, 0.02), (0, 0.2, 0.61)), "escura")]
    for k in range(8):
        a = 360 * k / 8
        P.append(_m(cx((0.04, 0.62, 0.12), (0.68, 0.5, 0), (a, 0, 0)), "madeira"))
    P.append(_m(tor(0.5, 0.58, 12, 4, (0.68, 0.5, 0), (0, 0, 90)), "escura"))
    P.append(_m(cil(0.06, 0.06, 0.2, 6, (0.66, 0.5, 0), (0, 0, 90)), "ferro"))
    return P, {"pedra": PEDRA, "madeira": MADEIRA, "telhado": "#8a3a2a", "escura": MADEIRA_E, "ferro": FERRO}


def cadeira():
    P = [_m(cx((0.36, 0.04, 0.36), (0, 0.3, 0)), "madeira"), _m(cx((0.36, 0.4, 0.04), (0, 0.5, -0.16)), "madeira")]
    for x in (-0.16, 0.16):
        for z in (-0.16, 0.16):
            P.append(_m(cx((0.04, 0.3, 0.04), (x, 0.15, z)), "escura"))
    return P, {"madeira": MADEIRA, "escura": MADEIRA_E}


def mesa():
    P = [_m(cx((0.9, 0.05, 0.68), (0, 0.31, 0)), "madeira")]
    for x in (-0.38, 0.38):
        for z in (-0.27, 0.27):
            P.append(_m(cx((0.06, 0.29, 0.06), (x, 0.145, z)), "escura"))
    return P, {"madeira": MADEIRA, "escura": MADEIRA_E}


def bau():
    # Corpo de 0.27 e tampa abaulada até 0.45 (o colisor da cidade tem 1.0 de altura na escala 2.2).
    P = [_m(cx((0.72, 0.27, 0.5), (0, 0.135, 0)), "madeira"),
         _m(cil(0.25, 0.25, 0.72, 8, (0, 0.27, 0), (0, 0, 90), escala=(1, 1, 1)), "madeira")]
    P[-1].verts = [(v[0], 0.27 + max(v[1] - 0.27, 0.0) * 0.72, v[2]) for v in P[-1].verts]
    for x in (-0.3, 0, 0.3):
        P.append(_m(cx((0.05, 0.29, 0.52), (x, 0.145, 0)), "ferro"))
    P.append(_m(cx((0.1, 0.1, 0.04), (0, 0.27, 0.26)), "ouro"))
    return P, {"madeira": "#7a4a26", "ferro": FERRO, "ouro": "#e0b53c"}


def moeda():
    P = [_m(cil(0.15, 0.15, 0.03, 16, (0, 0, 0), (90, 0, 0)), "ouro"),
         _m(cil(0.1, 0.1, 0.035, 8, (0, 0, 0), (90, 0, 0)), "ouro2")]
    return P, {"ouro": "#e0b53c", "ouro2": "#c89a2a"}


def pote():
    P = [_m(cil(0.1, 0.14, 0.12, 10, (0, 0.06, 0)), "barro"), _m(cil(0.14, 0.09, 0.12, 10, (0, 0.18, 0)), "barro"),
         _m(cil(0.1, 0.1, 0.05, 10, (0, 0.265, 0)), "barro2")]
    return P, {"barro": "#a8643a", "barro2": "#8a4a2a"}


def suporte():
    P = [_m(cx((0.5, 0.06, 0.12), (0, 0.03, 0)), "madeira")]
    for s in (-1, 1):
        P.append(_m(cx((0.08, 0.2, 0.1), (s * 0.2, 0.13, 0), (0, 0, s * 15)), "madeira"))
    P.append(_m(cx((0.5, 0.05, 0.12), (0, 0.23, 0)), "escura"))
    return P, {"madeira": MADEIRA, "escura": MADEIRA_E}


def garrafa(h):
    P = [_m(cil(h * 0.28, h * 0.28, h * 0.6, 8, (0, h * 0.3, 0)), "vidro"),
         _m(cil(h * 0.28, h * 0.1, h * 0.15, 8, (0, h * 0.675, 0)), "vidro"),
         _m(cil(h * 0.08, h * 0.08, h * 0.2, 6, (0, h * 0.85, 0)), "vidro"),
         _m(cil(h * 0.09, h * 0.09, h * 0.06, 6, (0, h * 0.97, 0)), "rolha")]
    return P, {"vidro": "#3a9a6a", "rolha": "#8a6a40"}


def caixote():
    P = [_m(cx((0.42, 0.25, 0.42), (0, 0.125, 0)), "madeira")]
    for s in (-1, 1):
        P.append(_m(cx((0.44, 0.04, 0.04), (0, 0.125, s * 0.2), (0, 0, 30)), "escura"))
        P.append(_m(cx((0.04, 0.04, 0.44), (s * 0.2, 0.125, 0), (30, 0, 0)), "escura"))
    return P, {"madeira": "#a0703a", "escura": MADEIRA_E}


def balde():
    P = [_m(cil(0.09, 0.12, 0.2, 10, (0, 0.1, 0)), "madeira"), _m(cil(0.115, 0.115, 0.02, 10, (0, 0.17, 0)), "ferro"),
         _m(tor(0.11, 0.125, 10, 3, (0, 0.2, 0), (90, 0, 0)), "ferro"),
         _m(cil(0.1, 0.1, 0.005, 10, (0, 0.18, 0)), "agua")]
    return P, {"madeira": MADEIRA, "ferro": FERRO, "agua": "#3a6a8a"}


def peixe(comp):
    P = [_m(esf(0.5, 8, 4, (0, 0, 0), escala=(comp * 0.18, comp * 0.32, comp)), "peixe"),
         _m(cil(0.0, comp * 0.2, comp * 0.25, 3, (0, 0, -comp * 0.6), (90, 0, 0), escala=(0.2, 1, 1)), "barbatana"),
         _m(cx((comp * 0.05, comp * 0.05, 0.01), (comp * 0.06, comp * 0.05, comp * 0.3)), "olho")]
    for p in P:
        p.mover(pos=(0, comp * 0.16, 0))
    return P, {"peixe": "#8a9aa8", "barbatana": "#5a6a78", "olho": "#101010"}


def pedra_recurso():
    return pedra(0.45, 0.3, 0.38, 3)


def bigorna():
    P = [_m(cx((0.4, 0.2, 0.56), (0, 0.1, 0)), "madeira"), _m(cx((0.16, 0.12, 0.2), (0, 0.26, 0)), "ferro"),
         _m(cx((0.2, 0.06, 0.34), (0, 0.35, 0.02)), "ferro"),
         _m(cil(0.05, 0.0, 0.12, 6, (0, 0.35, 0.24), (90, 0, 0)), "ferro"),
         _m(cx((0.03, 0.03, 0.16), (0.14, 0.21, -0.15), (0, 20, 0)), "escura")]
    return P, {"madeira": MADEIRA_E, "ferro": "#3a3a40", "escura": MADEIRA}


def canoa():
    P = []
    n = 8
    for i in range(n):
        z0 = -0.9 + 1.8 * i / n
        z1 = -0.9 + 1.8 * (i + 1) / n
        zm = (z0 + z1) / 2
        w = 0.28 * math.cos(zm / 0.9 * math.pi / 2) + 0.03
        P.append(_m(cx((w * 2, 0.16, z1 - z0 + 0.01), (0, 0.1, zm), afinar=1.25), "madeira"))
    P.append(_m(cx((0.5, 0.03, 0.08), (0, 0.17, 0.2)), "escura"))
    P.append(_m(cx((0.5, 0.03, 0.08), (0, 0.17, -0.3)), "escura"))
    return P, {"madeira": "#7a5030", "escura": MADEIRA_E}


def remo():
    P = [_m(cil(0.015, 0.015, 0.9, 6, (0, 0.45, 0)), "madeira"),
         _m(cx((0.1, 0.28, 0.02), (0, 0.05, 0), afinar=0.6), "madeira")]
    for p in P:
        p.mover(rot=(0, 0, 0))
    return P, {"madeira": "#8a6038"}


def vitoria_regia():
    P = [_m(cil(0.4, 0.42, 0.02, 14, (0, 0.01, 0)), "folha")]
    return P, {"folha": "#3e5a2e"}


def cogumelos():
    P = []
    for i, (x, z, h, r) in enumerate(((0, 0, 0.16, 0.08), (0.1, 0.05, 0.1, 0.05), (-0.08, 0.07, 0.12, 0.06),
                                       (0.03, -0.1, 0.08, 0.045))):
        P.append(_m(cil(r * 0.3, r * 0.35, h, 6, (x, h / 2, z)), "pe"))
        P.append(_m(cil(r, r * 0.2, r * 0.7, 8, (x, h + r * 0.2, z)), "chapeu"))
    return P, {"pe": "#e8dcc0", "chapeu": "#c8a070"}


def pinheiro(altura, camadas, largo):
    P = [_m(cil(0.05, 0.035, altura * 0.3, 6, (0, altura * 0.15, 0)), "tronco")]
    for k in range(camadas):
        y0 = altura * (0.18 + 0.8 * k / camadas)
        h = altura * (0.95 - 0.18) / camadas * 1.6
        r = largo * (1 - k / (camadas + 0.6))
        P.append(_m(cil(r, 0.0, h, 7, (0, y0 + h / 2, 0), (0, k * 20, 0)), "folhas" if k % 2 == 0 else "folhas2"))
    return P, {"tronco": "#5a3a22", "folhas": "#2f5a34", "folhas2": "#38683c"}


# caminho: (construtor, altura exata ou None)
OBJETOS = {
    "vila/lantern.glb": (lanterna, None),
    "vila/cart.glb": (carroca, None),
    "vila/stall-green.glb": (lambda: barraca("#4f8a3a"), None),
    "vila/stall-bench.glb": (banco, None),
    "vila/banner-green.glb": (lambda: estandarte("#3f7a34", "#e0b53c"), None),
    "vila/banner-red.glb": (lambda: estandarte("#a0302a", "#e0b53c"), None),
    "vila/rock-large.glb": (lambda: pedra(0.6, 0.5, 0.55, 1), None),
    "vila/rock-wide.glb": (lambda: pedra(0.9, 0.35, 0.6, 2), None),
    "vila/tree-high-round.glb": (arvore_redonda, None),
    "vila/watermill.glb": (moinho, None),
    "masmorra/banner.glb": (lambda: estandarte("#5a2a6a", "#c9ced6"), None),
    "masmorra/barrel.glb": (lambda: barril(0.27, 0.54), None),
    "masmorra/chair.glb": (cadeira, None),
    "masmorra/chest.glb": (bau, None),
    "masmorra/coin.glb": (moeda, None),
    "masmorra/pot.glb": (pote, None),
    "masmorra/table.glb": (mesa, None),
    "masmorra/wood-support.glb": (suporte, None),
    "sobrevivencia/barrel.glb": (lambda: barril(0.22, 0.44), None),
    "sobrevivencia/barrel-open.glb": (lambda: barril(0.22, 0.44, aberto=True), None),
    "sobrevivencia/bottle.glb": (lambda: garrafa(0.09), None),
    "sobrevivencia/bottle-large.glb": (lambda: garrafa(0.13), None),
    "sobrevivencia/box-large.glb": (caixote, None),
    "sobrevivencia/bucket.glb": (balde, None),
    "sobrevivencia/fish.glb": (lambda: peixe(0.3), None),
    "sobrevivencia/fish-large.glb": (lambda: peixe(0.45), None),
    "sobrevivencia/resource-stone-large.glb": (pedra_recurso, None),
    "sobrevivencia/workbench-anvil.glb": (bigorna, None),
    "natureza/canoe.glb": (canoa, None),
    "natureza/canoe_paddle.glb": (remo, None),
    "natureza/lily_large.glb": (vitoria_regia, None),
    "natureza/mushroom_tanGroup.glb": (cogumelos, None),
    "natureza/tree_pineTallA_detailed.glb": (lambda: pinheiro(1.53, 5, 0.42), 1.53),
    "natureza/tree_pineDefaultA.glb": (lambda: pinheiro(1.546, 4, 0.55), 1.546),
}


def gerar(caminho, raiz):
    construtor, altura = OBJETOS[caminho]
    c.limpar()
    c.zerar_materiais()
    pecas, cores = construtor()
    if altura:
        (_, lo, _), (_, hi, _) = c.limites(pecas)
        f = altura / (hi - lo)
        c.escalar(pecas, f)
        for p in pecas:
            p.mover(pos=(0, -lo * f, 0))
    usados = []
    for p in pecas:
        if p.material not in usados:
            usados.append(p.material)
    mats = {n: c.material(n, cores[n], 0.85) for n in usados}
    nome = os.path.splitext(os.path.basename(caminho))[0]
    c.objeto_malha(nome, pecas, mats)
    c.exportar_glb(os.path.join(raiz, "assets/modelos", caminho), animacoes=False)


def main():
    args = c.argumentos()
    raiz = args[0] if args else "."
    pedidos = args[1:]
    for caminho in OBJETOS:
        if not pedidos or any(p in caminho for p in pedidos):
            gerar(caminho, raiz)


main()
