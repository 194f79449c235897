# Gera as figuras humanas: os doze personagens genéricos (assets/modelos/personagens/), o par do Troll
# com manifesto e texturas (assets/racas/troll/) e os dois mortos do cemitério (monstros .glb).
# Uso: blender -b --factory-startup --python ferramentas/conteudo/figuras.py -- <raiz> [nomes...]
# Sem nomes gera tudo; com nomes (ex.: character-male-a troll) só esses. Determinístico.
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import comum as c  # noqa: E402
import texturas as tx  # noqa: E402

# Alturas de fábrica (unidades do próprio modelo): o boneco genérico é escalado pela raça a partir delas.
ALTURA_FABRICA = {
    "character-male-a": 0.6835, "character-male-b": 0.6728, "character-male-c": 0.8014,
    "character-male-d": 0.7366, "character-male-e": 0.6911, "character-male-f": 0.6835,
    "character-female-a": 0.7636, "character-female-b": 0.714, "character-female-c": 0.7636,
    "character-female-d": 0.7636, "character-female-e": 0.7051, "character-female-f": 0.687,
}

# Cabeça de tamanho fixo: as peças de raça (barba, orelhas, presas) são postas no quadro do osso
# "head" em unidades do modelo, então o rosto fica sempre no mesmo lugar (frente em z ≈ 0.17).
CAB_L, CAB_A, CAB_P = 0.38, 0.33, 0.34

# Estilo por letra: (largura do tronco, fração das pernas, roupa, roupa 2, cabelo, penteado, extra)
ESTILOS = {
    "male": {
        "a": (0.24, 0.50, "#4f7a3a", "#6b4a2b", "#3a2a1e", "curto", None),
        "b": (0.30, 0.42, "#8a4a2a", "#4a3a2a", "#1e1a16", "careca", "faixa"),
        "c": (0.22, 0.52, "#3a5a8a", "#2a2a3a", "#c89a4a", "espetado", None),
        "d": (0.25, 0.50, "#5a4a6a", "#3a3040", "#2a201a", "curto", "capuz"),
        "e": (0.20, 0.52, "#7a7a3a", "#4a4a2a", "#8a2a1a", "moicano", None),
        "f": (0.30, 0.46, "#6a2a2a", "#2a2a2a", "#5a3a22", "curto", "bone"),
    },
    "female": {
        "a": (0.22, 0.50, "#8a3a5a", "#4a2a3a", "#6a3a1e", "rabo", "saia"),
        "b": (0.24, 0.46, "#3a6a6a", "#2a3a3a", "#2a1a12", "coque", "saia"),
        "c": (0.21, 0.52, "#6a5aa0", "#3a3050", "#d8b060", "longo", "vestido"),
        "d": (0.23, 0.50, "#4a7a4a", "#6a4a2a", "#8a4a22", "trancas", "saia"),
        "e": (0.21, 0.50, "#a06a2a", "#4a3a2a", "#1a1a1a", "chanel", None),
        "f": (0.25, 0.46, "#2a4a7a", "#5a3a2a", "#a03a22", "longo", "chapeu"),
    },
}
PELE = "#e8bf98"


def _ossos_genericos(y_quadril, y_ombro, y_pescoco, ombro):
    O = c.Osso
    return [
        O("root", None, (0, 0, 0), 0.04),
        O("torso", "root", (0, y_quadril, 0), y_ombro - y_quadril),
        O("head", "torso", (0, y_pescoco, 0), CAB_A),
        O("arm-left", "torso", (ombro, y_ombro, 0), 0.05),
        O("arm-right", "torso", (-ombro, y_ombro, 0), 0.05),
        O("leg-left", "root", (0.06, y_quadril, 0), 0.05),
        O("leg-right", "root", (-0.06, y_quadril, 0), 0.05),
    ]


def _penteado(tipo, y0, cor):
    """Peças do cabelo sobre a cabeça (y0 = base da cabeça no osso head); devolve as peças e o topo."""
    p = []
    topo = y0 + CAB_A
    m = "cabelo"
    if tipo == "careca":
        return p, topo
    tampa = c.caixa((CAB_L + 0.03, 0.07, CAB_P + 0.03), (0, y0 + CAB_A + 0.02, -0.005), material=m, osso="head")
    p.append(tampa)
    topo += 0.055
    nuca = c.caixa((CAB_L + 0.03, CAB_A * 0.7, 0.05), (0, y0 + CAB_A * 0.62, -CAB_P / 2 - 0.015), material=m,
                   osso="head")
    p.append(nuca)
    if tipo == "espetado":
        for i, x in enumerate((-0.12, -0.04, 0.04, 0.12)):
            h = 0.10 + 0.03 * (i % 2)
            p.append(c.cilindro(0.05, 0.0, h, 4, (x, y0 + CAB_A + 0.05 + h / 2, 0.0), (0, 45, 0), m, "head"))
        topo = y0 + CAB_A + 0.05 + 0.13
    elif tipo == "moicano":
        p.append(c.caixa((0.06, 0.10, CAB_P + 0.04), (0, y0 + CAB_A + 0.09, 0), material=m, osso="head", afinar=0.6))
        topo = y0 + CAB_A + 0.14
    elif tipo == "rabo":
        p.append(c.cilindro(0.04, 0.025, 0.22, 6, (0, y0 + CAB_A * 0.55, -CAB_P / 2 - 0.06), (-25, 0, 0), m, "head"))
    elif tipo == "coque":
        p.append(c.esfera(0.075, 8, 4, (0, y0 + CAB_A + 0.08, -0.06), material=m, osso="head"))
        topo = y0 + CAB_A + 0.155
    elif tipo == "longo":
        p.append(c.caixa((CAB_L + 0.05, CAB_A * 1.1, 0.07), (0, y0 + CAB_A * 0.4, -CAB_P / 2 - 0.02), material=m,
                         osso="head", afinar=0.9))
        for s in (-1, 1):
            p.append(c.caixa((0.05, CAB_A * 0.8, CAB_P * 0.8), (s * (CAB_L / 2 + 0.02), y0 + CAB_A * 0.55, -0.02),
                             material=m, osso="head"))
    elif tipo == "trancas":
        for s in (-1, 1):
            p.append(c.cilindro(0.035, 0.025, 0.26, 6, (s * 0.16, y0 - 0.02, -0.08), (0, 0, s * 8), m, "head"))
    elif tipo == "chanel":
        for s in (-1, 1):
            p.append(c.caixa((0.05, CAB_A * 0.6, CAB_P * 0.9), (s * (CAB_L / 2 + 0.02), y0 + CAB_A * 0.65, -0.01),
                             material=m, osso="head"))
    return p, topo


# Os dois mortos do cemitério: o mesmo boneco com pele, roupa e peças próprias (monstros .glb).
MORTOS = {
    "brisvel-cemiterio/character-zombie": (1.8 / 2.141, (0.25, 0.5, "#5a6a4a", "#3a3a30", "#2a3020", "curto",
                                                        "zumbi"), "#9ab88a"),
    "brisvel-cemiterio/character-vampire": (1.85 / 2.327, (0.23, 0.52, "#2a1a2a", "#7a1a22", "#101014", "curto",
                                                           "capa"), "#e8e4ec"),
}


def personagem(nome, pasta, exportar=True, raca=None, deslocar=0.0):
    """Monta o boneco `nome`; com `raca` (ilustrações) leva a tinta, a largura e as peças de raça
    que o jogo põe no genérico, e fica na cena em vez de ir para um arquivo."""
    if nome in MORTOS:
        H, estilo, pele = MORTOS[nome]
        genero = "male"
        destino = os.path.join(pasta, "assets/modelos/monstros", nome + ".glb")
    else:
        genero, letra = nome.split("-")[1], nome.split("-")[2]
        estilo, pele = ESTILOS[genero][letra], PELE
        H = ALTURA_FABRICA[nome]
        destino = os.path.join(pasta, "assets/modelos/personagens", nome + ".glb")
    largura, f_pernas, roupa, roupa2, cor_cabelo, penteado, extra = estilo
    if exportar:
        c.limpar()
        c.zerar_materiais()
    sufixo = "_" + nome if not exportar else ""
    if raca and raca in PELE_RACA:
        pele = PELE_RACA[raca]
    mats = {
        "pele": c.material("pele" + sufixo, pele, 0.8),
        "roupa": c.material("roupa" + sufixo, roupa, 0.9),
        "roupa2": c.material("roupa2" + sufixo, roupa2, 0.9),
        "cabelo": c.material("cabelo" + sufixo, cor_cabelo, 0.7),
        "olhos": c.material("olhos", "#1a1410", 0.4),
    }
    # Topo do penteado acima da base da cabeça, para fechar a altura exata.
    _, topo_rel = _penteado(penteado, 0.0, cor_cabelo)
    extra_topo = 0.0
    if extra == "capuz":
        extra_topo = max(0.0, CAB_A + 0.075 - topo_rel)
    elif extra == "chapeu":
        extra_topo = max(0.0, CAB_A + 0.12 - topo_rel)
    elif extra == "bone":
        extra_topo = max(0.0, CAB_A + 0.06 - topo_rel)
    y_pescoco = H - topo_rel - extra_topo
    corpo_h = y_pescoco - 0.02
    y_quadril = corpo_h * f_pernas
    y_ombro = y_pescoco - 0.035
    ombro = largura / 2 + 0.02
    ossos = _ossos_genericos(y_quadril, y_ombro, y_pescoco, ombro)

    corpo, cabeca, cabelo = [], [], []
    tronco_h = y_ombro + 0.03 - y_quadril
    afinar = 0.85 if genero == "female" else 1.1
    corpo.append(c.caixa((largura, tronco_h, 0.17), (0, y_quadril + tronco_h / 2, 0), material="roupa",
                         osso="torso", afinar=afinar))
    corpo.append(c.caixa((largura * 1.02, 0.04, 0.18), (0, y_quadril + 0.02, 0), material="roupa2", osso="torso"))
    corpo.append(c.cilindro(0.05, 0.05, 0.05, 6, (0, y_pescoco - 0.01, 0), material="pele", osso="torso"))
    if extra in ("saia", "vestido"):
        alto = y_quadril * (0.95 if extra == "vestido" else 0.55)
        saia = c.caixa((largura * 1.25, alto, 0.22), (0, y_quadril - alto / 2 + 0.02, 0), material="roupa",
                       osso="torso", afinar=0.72)
        saia.verts = [(v[0], v[1], v[2]) for v in saia.verts]
        corpo.append(saia)
    # Pernas: caixa do quadril ao chão e o pé para a frente.
    for lado, osso in ((1, "leg-left"), (-1, "leg-right")):
        x = lado * 0.06
        corpo.append(c.caixa((0.085, y_quadril - 0.03, 0.095), (x, (y_quadril + 0.03) / 2, 0), material="roupa2",
                             osso=osso))
        corpo.append(c.caixa((0.09, 0.04, 0.14), (x, 0.02, 0.02), material="olhos", osso=osso))
    # Braços em T: o direito para -x, o esquerdo para +x; a mão na ponta, a 0.25 do ombro.
    for lado, osso in ((1, "arm-left"), (-1, "arm-right")):
        x0 = lado * ombro
        corpo.append(c.caixa((0.2, 0.07, 0.07), (x0 + lado * 0.11, y_ombro - 0.01, 0), material="roupa",
                             osso=osso))
        corpo.append(c.esfera(0.045, 6, 4, (x0 + lado * 0.25, y_ombro - 0.01, 0.02), material="pele", osso=osso))
    # Cabeça (malha "head": a pele na superfície 0) e o rosto à parte (olhos e boca não pegam a tinta).
    yb = y_pescoco
    cabeca.append(c.caixa((CAB_L, CAB_A, CAB_P), (0, yb + CAB_A / 2, 0), material="pele", osso="head", afinar=0.94))
    cabeca.append(c.caixa((0.06, 0.05, 0.04), (0, yb + 0.12, CAB_P / 2 + 0.015), material="pele", osso="head"))
    for s in (-1, 1):
        cabelo.append(c.caixa((0.05, 0.06, 0.02), (s * 0.08, yb + 0.18, CAB_P / 2 + 0.005), material="olhos",
                              osso="head"))
    cabelo.append(c.caixa((0.1, 0.015, 0.015), (0, yb + 0.06, CAB_P / 2 + 0.004), material="olhos", osso="head"))
    pent, _ = _penteado(penteado, yb, cor_cabelo)
    cabelo.extend(pent)
    if extra == "capuz":
        cabelo.append(c.caixa((CAB_L + 0.06, CAB_A + 0.06, CAB_P + 0.06), (0, yb + CAB_A / 2 + 0.045, -0.03),
                              material="roupa", osso="head", afinar=0.8))
        cabelo.append(c.cilindro(0.06, 0.0, 0.0, 4, (0, yb + CAB_A + 0.075, -0.03), material="roupa", osso="head"))
    elif extra == "chapeu":
        cabelo.append(c.cilindro(0.3, 0.3, 0.02, 10, (0, yb + CAB_A + 0.01, 0), material="roupa2", osso="head"))
        cabelo.append(c.cilindro(0.17, 0.15, 0.11, 10, (0, yb + CAB_A + 0.065, 0), material="roupa2", osso="head"))
    elif extra == "bone":
        cabelo.append(c.caixa((CAB_L + 0.04, 0.06, CAB_P + 0.04), (0, yb + CAB_A + 0.03, 0), material="roupa2",
                              osso="head"))
        cabelo.append(c.caixa((CAB_L * 0.8, 0.015, 0.12), (0, yb + CAB_A + 0.01, CAB_P / 2 + 0.06),
                              material="roupa2", osso="head"))
    elif extra == "zumbi":
        corpo.append(c.caixa((largura * 0.5, 0.05, 0.19), (largura * 0.2, y_quadril + 0.1, 0), (0, 0, 20),
                             material="roupa2", osso="torso"))
        cabelo.append(c.caixa((0.09, 0.05, 0.02), (0.1, yb + 0.26, CAB_P / 2 + 0.006), material="roupa2",
                              osso="head"))
    elif extra == "capa":
        corpo.append(c.caixa((largura * 1.3, y_pescoco - 0.04, 0.03), (0, y_pescoco / 2 + 0.01, -0.11),
                             material="roupa2", osso="torso", afinar=0.7))
        corpo.append(c.caixa((largura * 1.4, 0.1, 0.2), (0, y_pescoco - 0.02, -0.04), material="roupa2",
                             osso="torso", afinar=1.3))
    elif extra == "faixa":
        cabelo.append(c.caixa((CAB_L + 0.02, 0.05, CAB_P + 0.02), (0, yb + CAB_A * 0.78, 0), material="roupa",
                              osso="head"))

    if raca:
        pecas_raca = _pecas_raca(raca, genero, yb)
        for p in pecas_raca:
            mats.setdefault(p.material, c.material(p.material, CORES_RACA[p.material], 0.8))
        cabelo.extend(pecas_raca)
    todas = corpo + cabeca + cabelo
    (_, _, _), (_, ymax, _) = c.limites(todas)
    # Corrige o que sobrou do topo (capuz, chapéu) para bater a altura de fábrica exatamente.
    f = H / ymax
    c.escalar(todas, f, ossos)
    if raca:
        lat = PROPORCAO[raca]
        for p in todas:
            p.verts = [(v[0] * lat + deslocar, v[1], v[2] * lat) for v in p.verts]
        for o in ossos:
            o.cabeca = (o.cabeca[0] * lat + deslocar, o.cabeca[1], o.cabeca[2] * lat)
    arm = c.armadura("Esqueleto" + sufixo, ossos)
    nomes_ossos = [o.nome for o in ossos]
    c.objeto_malha("corpo" + sufixo, corpo, {k: mats[k] for k in ("roupa", "roupa2", "pele", "olhos")}, nomes_ossos,
                   arm)
    c.objeto_malha("head" + sufixo, cabeca, {"pele": mats["pele"]}, nomes_ossos, arm)
    ordem = ["olhos", "cabelo", "roupa", "roupa2"] + [k for k in CORES_RACA if k in mats]
    c.objeto_malha("rosto" + sufixo, cabelo, {k: mats[k] for k in ordem if any(p.material == k for p in cabelo)},
                   nomes_ossos, arm)
    # Deitado de costas, o ponto mais de trás vira o mais baixo: o quadril sobe isso para não afundar.
    costas = -min(v[2] for p in todas for v in p.verts)
    _clipes_genericos(arm, y_quadril * f, costas)
    if exportar:
        c.exportar_glb(destino)
    return arm


# Como o jogo mostra as raças sem modelo próprio no boneco genérico (tinta da cabeça, largura pela
# altura e peças no osso da cabeça, nas unidades do modelo): usado só nas ilustrações das raças.
PROPORCAO = {"Human": 1.0, "Dwarf": 1.46, "Elf": 0.8, "Troll": 1.08}
PELE_RACA = {"Dwarf": "#ffe6d6", "Elf": "#f7f7ff"}
CORES_RACA = {"barba": "#8a4a22", "barba2": "#753f1d", "tranca_raca": "#b5552a", "orelha": "#e2a37c",
              "presa_raca": "#f3ecd8"}


def _pecas_raca(raca, genero, yb):
    P = []

    def no_osso(p):
        p.mover(pos=(0, yb, 0))
        p.osso = "head"
        P.append(p)
    if raca == "Dwarf" and genero == "male":
        no_osso(c.cilindro(0.15, 0.0, 0.24, 7, (0, 0.03, 0.16), (180, 0, 0), "barba"))
        no_osso(c.cilindro(0.025, 0.025, 0.2, 6, (0, 0.12, 0.19), (0, 0, 90), "barba"))
        for s in (-1, 1):
            no_osso(c.cilindro(0.035, 0.0, 0.14, 5, (s * 0.06, -0.12, 0.2), (180, 0, 0), "barba2"))
    elif raca == "Dwarf":
        for s in (-1, 1):
            no_osso(c.cilindro(0.04, 0.04, 0.3, 6, (s * 0.17, 0.05, -0.02), (0, 0, s * 8), "tranca_raca"))
    elif raca == "Elf":
        for s in (-1, 1):
            no_osso(c.cilindro(0.045, 0.0, 0.2, 4, (s * 0.2, 0.22, 0), (0, 0, -s * 62), "orelha"))
    elif raca == "Troll":
        for s in (-1, 1):
            no_osso(c.cilindro(0.025, 0.0, 0.09, 5, (s * 0.07, 0.08, 0.19), (-10, 0, 0), "presa_raca"))
    return P


# Passadas de referência do controlador (metros por segundo de clipe em unidades do modelo, à
# velocidade 1): o pé de apoio anda para trás nessa velocidade, e não escorrega.
PASSO_ANDAR, PASSO_CORRER = 0.88, 1.36


def ciclo_pernas(L, velocidade, amplitude, costas=False, n=8):
    """Passada de pernas retas que não escorrega: no apoio o pé recua em linha reta pelo chão na
    velocidade dada. O pé fica em z = -L·sen(θ), então θ = -asen(z/L) com z linear no tempo, e o
    quadril desce L·(1 - cos θ) para o pé de apoio não sair do chão. O ciclo dura 4·L·sen(A)/v.
    Devolve (duração, [(t, θ_esquerda, θ_direita, descida do quadril)]); de costas o pé de apoio avança."""
    zmax = L * math.sin(math.radians(amplitude))
    T = 4 * zmax / velocidade
    q = []
    for i in range(n + 1):
        t = T * i / n
        u = i / n
        # z do pé esquerdo: apoio na primeira metade (de +zmax a -zmax), balanço na segunda (volta).
        z = zmax * (1 - 4 * u) if u <= 0.5 else zmax * (4 * u - 3)
        if costas:
            z = -z
        te = -math.degrees(math.asin(max(-1.0, min(1.0, z / L))))
        desce = L * (math.cos(math.radians(te)) - 1)
        q.append((t, te, -te, desce))
    return T, q


def _clipes_genericos(arm, L, costas):
    B = 78  # braços para baixo, a partir do T
    baixo_d = [("z", B)]
    baixo_e = [("z", -B)]

    def braco(lado, extra):
        base = [("z", B if lado == "r" else -B)]
        return base + extra

    def pose(t, **ossos):
        return {o: (t, r, p) for o, (r, p) in ossos.items()}

    def clipe(nome, dur, quadros):
        chaves = {}
        for t, ossos in quadros:
            for o, (r, p) in ossos.items():
                chaves.setdefault(o, []).append((t, r, p))
        c.acao(arm, nome, dur, chaves)

    parado = {"arm-right": (baixo_d, None), "arm-left": (baixo_e, None)}
    clipe("idle", 2.0, [
        (0, dict(parado, torso=((0, 0, 0), None), head=((0, 0, 0), None))),
        (1.0, {"arm-right": (braco("r", [("x", 4)]), None), "arm-left": (braco("l", [("x", -4)]), None),
               "torso": ((3, 0, 0), None), "head": ((-4, 3, 0), None)}),
        (2.0, dict(parado, torso=((0, 0, 0), None), head=((0, 0, 0), None))),
    ])
    clipe("static", 1 / 30, [(0, parado), (1 / 30, parado)])
    for nome, v, A, balanco, inclina in (("walk", PASSO_ANDAR, 40, 30, 4), ("sprint", PASSO_CORRER, 50, 55, 14)):
        T, passos = ciclo_pernas(L, v, A)
        q = []
        for t, te, td, desce in passos:
            fase = math.cos(2 * math.pi * t / T)
            q.append((t, {"arm-right": (braco("r", [("x", -balanco * fase)]), None),
                          "arm-left": (braco("l", [("x", balanco * fase)]), None),
                          "torso": ((inclina, -6 * fase, 0), None),
                          "root": ((0, 0, 0), (0, desce, 0)),
                          "leg-left": ((te, 0, 0), None), "leg-right": ((td, 0, 0), None)}))
        clipe(nome, T, q)
    clipe("jump", 0.6, [
        (0, dict(parado, root=((0, 0, 0), (0, 0, 0)))),
        (0.15, {"root": ((0, 0, 0), (0, -0.03, 0)), "torso": ((15, 0, 0), None),
                "arm-right": (braco("r", [("x", 30)]), None), "arm-left": (braco("l", [("x", -30)]), None)}),
        (0.35, {"root": ((0, 0, 0), (0, 0.02, 0)), "torso": ((-5, 0, 0), None),
                "arm-right": ([("z", -40)], None), "arm-left": ([("z", 40)], None),
                "leg-left": ((-20, 0, 0), None), "leg-right": ((10, 0, 0), None)}),
        (0.6, {"root": ((0, 0, 0), (0, 0, 0)), "torso": ((0, 0, 0), None),
               "arm-right": ([("z", -30)], None), "arm-left": ([("z", 30)], None),
               "leg-left": ((-10, 0, 0), None), "leg-right": ((5, 0, 0), None)}),
    ])
    clipe("fall", 0.8, [
        (0, {"arm-right": ([("z", -30)], None), "arm-left": ([("z", 30)], None),
             "leg-left": ((-10, 0, 0), None), "leg-right": ((8, 0, 0), None)}),
        (0.4, {"arm-right": ([("z", -55)], None), "arm-left": ([("z", 55)], None),
               "leg-left": ((5, 0, 0), None), "leg-right": ((-12, 0, 0), None)}),
        (0.8, {"arm-right": ([("z", -30)], None), "arm-left": ([("z", 30)], None),
               "leg-left": ((-10, 0, 0), None), "leg-right": ((8, 0, 0), None)}),
    ])
    clipe("die", 1.0, [
        (0, dict(parado, root=((0, 0, 0), (0, 0, 0)), head=((0, 0, 0), None))),
        (0.3, {"root": ((-10, 0, 4), (0, 0, 0)), "head": ((15, 0, 0), None),
               "arm-right": ([("z", 40)], None), "arm-left": ([("z", -40)], None)}),
        (0.75, {"root": ((-90, 0, 0), (0, costas, 0)), "head": ((0, 0, 0), None),
                "arm-right": ([("z", 10)], None), "arm-left": ([("z", -15)], None)}),
        (1.0, {"root": ((-90, 0, 0), (0, costas, 0)), "head": ((0, 0, 0), None),
               "arm-right": ([("z", 5)], None), "arm-left": ([("z", -10)], None)}),
    ])
    frente_d = braco("r", [("x", -80)])
    clipe("interact-right", 1.0, [
        (0, dict(parado)), (0.3, {"arm-right": (frente_d, None), "torso": ((8, 0, 0), None)}),
        (0.7, {"arm-right": (braco("r", [("x", -70)]), None), "torso": ((8, 0, 0), None)}),
        (1.0, dict(parado, torso=((0, 0, 0), None))),
    ])
    clipe("emote-yes", 1.0, [
        (0, dict(parado, head=((0, 0, 0), None))), (0.25, {"head": ((22, 0, 0), None)}),
        (0.5, {"head": ((-5, 0, 0), None)}), (0.75, {"head": ((22, 0, 0), None)}),
        (1.0, dict(parado, head=((0, 0, 0), None))),
    ])
    clipe("emote-no", 1.0, [
        (0, dict(parado, head=((0, 0, 0), None))), (0.2, {"head": ((0, 28, 0), None)}),
        (0.45, {"head": ((0, -28, 0), None)}), (0.7, {"head": ((0, 28, 0), None)}),
        (1.0, dict(parado, head=((0, 0, 0), None))),
    ])
    clipe("attack-melee-right", 0.8, [
        (0, dict(parado, torso=((0, 0, 0), None))),
        (0.25, {"arm-right": ([("z", -70), ("x", -20)], None), "torso": ((-5, 20, 0), None)}),
        (0.45, {"arm-right": (braco("r", [("x", -95)]), None), "torso": ((15, -25, 0), None)}),
        (0.8, dict(parado, torso=((0, 0, 0), None))),
    ])
    clipe("pick-up", 1.0, [
        (0, dict(parado, torso=((0, 0, 0), None))),
        (0.4, {"torso": ((50, 0, 0), None), "arm-right": (braco("r", [("x", -40)]), None),
               "arm-left": (braco("l", [("x", 40)]), None)}),
        (0.6, {"torso": ((50, 0, 0), None), "arm-right": (braco("r", [("x", -45)]), None),
               "arm-left": (braco("l", [("x", 45)]), None)}),
        (1.0, dict(parado, torso=((0, 0, 0), None))),
    ])
    mira_d = braco("r", [("x", -88)])
    mira_e = braco("l", [("x", 80), ("y", -30)])
    clipe("holding-both-shoot", 0.8, [
        (0, {"arm-right": (mira_d, None), "arm-left": (mira_e, None), "torso": ((0, 0, 0), None)}),
        (0.3, {"arm-right": (braco("r", [("x", -88), ("y", 20)]), None), "arm-left": (mira_e, None),
               "torso": ((-4, 10, 0), None)}),
        (0.45, {"arm-right": (braco("r", [("x", -70)]), None), "arm-left": (mira_e, None),
                "torso": ((-6, 0, 0), None)}),
        (0.8, {"arm-right": (mira_d, None), "arm-left": (mira_e, None), "torso": ((0, 0, 0), None)}),
    ])
    clipe("holding-right-shoot", 0.8, [
        (0, {"arm-right": (mira_d, None), "arm-left": (baixo_e, None), "torso": ((0, 0, 0), None)}),
        (0.3, {"arm-right": (braco("r", [("x", -110)]), None), "torso": ((-5, 0, 0), None)}),
        (0.45, {"arm-right": (braco("r", [("x", -80)]), None), "torso": ((4, 0, 0), None)}),
        (0.8, {"arm-right": (mira_d, None), "arm-left": (baixo_e, None), "torso": ((0, 0, 0), None)}),
    ])


# ---------------------------------------------------------------- Troll (modelo articulado da raça)

# Casas da paleta do Troll: cor, região (r pele, g cabelo, b trança) e pinturas (r ocre_de_caca,
# g cinzas_do_pantano, b azul_de_junco, a cicatrizes_rituais): cada peça é de uma casa, então as
# pinturas cobrem zonas inteiras (rosto, braços, peito).
TROLL_CASAS = [
    # (nome, cor, região, pinturas, rugosidade, metal)
    ("pele", "#7d9868", (255, 0, 0), (0, 0, 0, 0), 0.8, 0),
    ("rosto", "#86a070", (255, 0, 0), (255, 0, 255, 0), 0.75, 0),
    ("bracos", "#7a9466", (255, 0, 0), (0, 255, 0, 255), 0.8, 0),
    ("peito", "#82996a", (255, 0, 0), (0, 255, 255, 255), 0.8, 0),
    ("cabelo", "#2b2a20", (0, 255, 0), (0, 0, 0, 0), 0.6, 0),
    ("tranca", "#3a3224", (0, 0, 255), (0, 0, 0, 0), 0.6, 0),
    ("tanga", "#6a4a30", (0, 0, 0), (0, 0, 0, 0), 0.95, 0),
    ("cinto", "#3a2a1e", (0, 0, 0), (0, 0, 0, 0), 0.7, 0),
    ("presa", "#ece2c6", (0, 0, 0), (0, 0, 0, 0), 0.4, 0),
    ("olho", "#e2c23a", (0, 0, 0), (0, 0, 0, 0), 0.3, 0),
    ("unha", "#3a3a30", (0, 0, 0), (0, 0, 0, 0), 0.5, 0),
    ("boca", "#4a1c1c", (0, 0, 0), (0, 0, 0, 0), 0.6, 0),
    ("osso", "#d8ceb4", (0, 0, 0), (0, 0, 0, 0), 0.5, 0),
    ("nariz", "#6f8a5c", (255, 0, 0), (255, 0, 0, 0), 0.8, 0),
    ("bronze", "#b07a3a", (0, 0, 0), (0, 0, 0, 0), 0.4, 255),
]
TROLL_PALETA = tx.Paleta(8, 2, 4)


def _casa(nome):
    return TROLL_PALETA.uv([k[0] for k in TROLL_CASAS].index(nome))


def _texturas_troll(pasta):
    casas = TROLL_CASAS
    arquivos = {
        "troll_cor.png": [tx.hexa(k[1]) for k in casas],
        "troll_normal.png": [(128, 128, 255, 255)] * len(casas),
        "troll_orm.png": [(255, int(k[4] * 255), k[5], 255) for k in casas],
        "troll_regioes.png": [(*k[2], 255) for k in casas],
        "troll_pinturas.png": [tuple(k[3]) for k in casas],
    }
    for nome, cs in arquivos.items():
        with open(os.path.join(pasta, nome), "wb") as f:
            f.write(TROLL_PALETA.imagem(cs, (0, 0, 0, 0) if "pinturas" in nome else (0, 0, 0, 255)))


def _ossos_troll(H, f):
    """Esqueleto de nomes usuais de captura (Hips na raiz, Spine2 no peito, HeadTop_End no topo). As
    mãos têm o quadro girado (z para cima): a lança e o martelo dos moradores, girados 90° em x no
    quadro da mão, ficam de pé na mão em vez de deitados."""
    O = c.Osso
    k = H / 2.3
    return [
        O("Hips", None, (0, 1.02 * k, 0), 0.1),
        O("Spine", "Hips", (0, 1.16 * k, 0.0), 0.1),
        O("Spine1", "Spine", (0, 1.34 * k, 0.03), 0.1),
        O("Spine2", "Spine1", (0, 1.52 * k, 0.07), 0.1),
        O("Neck", "Spine2", (0, 1.76 * k, 0.16), 0.08),
        O("Head", "Neck", (0, 1.86 * k, 0.2), 0.3),
        O("HeadTop_End", "Head", (0, H, 0.2), 0.05),
        O("LeftShoulder", "Spine2", (0.14 * f, 1.70 * k, 0.1), 0.05),
        O("LeftArm", "LeftShoulder", (0.42 * f, 1.70 * k, 0.08), 0.05),
        O("LeftForeArm", "LeftArm", (0.48 * f, 1.30 * k, 0.08), 0.05),
        O("LeftHand", "LeftForeArm", (0.5 * f, 0.94 * k, 0.1), 0.05, para_tras=True),
        O("RightShoulder", "Spine2", (-0.14 * f, 1.70 * k, 0.1), 0.05),
        O("RightArm", "RightShoulder", (-0.42 * f, 1.70 * k, 0.08), 0.05),
        O("RightForeArm", "RightArm", (-0.48 * f, 1.30 * k, 0.08), 0.05),
        O("RightHand", "RightForeArm", (-0.5 * f, 0.94 * k, 0.1), 0.05, para_tras=True),
        O("LeftUpLeg", "Hips", (0.18 * f, 0.98 * k, 0), 0.05),
        O("LeftLeg", "LeftUpLeg", (0.2 * f, 0.54 * k, 0.02), 0.05),
        O("LeftFoot", "LeftLeg", (0.2 * f, 0.1 * k, 0), 0.05),
        O("LeftToeBase", "LeftFoot", (0.2 * f, 0.04 * k, 0.2), 0.05),
        O("RightUpLeg", "Hips", (-0.18 * f, 0.98 * k, 0), 0.05),
        O("RightLeg", "RightUpLeg", (-0.2 * f, 0.54 * k, 0.02), 0.05),
        O("RightFoot", "RightLeg", (-0.2 * f, 0.1 * k, 0), 0.05),
        O("RightToeBase", "RightFoot", (-0.2 * f, 0.04 * k, 0.2), 0.05),
    ]


def _segmento(a, b, r1, r2, lados, casa, osso):
    """Cilindro de a até b (pontos glTF), para membros."""
    dx, dy, dz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
    L = math.sqrt(dx * dx + dy * dy + dz * dz)
    # Gira o eixo y para a direção (dx, dy, dz): primeiro em x (inclinação para z), depois em z.
    ang_x = math.degrees(math.atan2(dz, math.hypot(dx, dy)))
    ang_z = math.degrees(math.atan2(-dx, dy))
    p = c.cilindro(r1, r2, L, lados, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2),
                   (ang_x, 0, ang_z), "troll", osso)
    p.uv = _casa(casa)
    return p


def _troll_pecas(H, feminino):
    f = 0.9 if feminino else 1.0  # largura
    ossos = _ossos_troll(H, f)
    pos = {o.nome: o.cabeca for o in ossos}
    k = H / 2.3
    P = []

    def add(p, casa):
        p.uv = _casa(casa)
        p.material = "troll"
        P.append(p)
        return p
    # Tronco curvado: quadril, barriga, peito largo e ombros altos.
    add(c.caixa((0.56 * f, 0.3 * k, 0.4), (0, 1.08 * k, 0.0), osso="Hips", afinar=0.95), "pele")
    add(c.esfera(0.34, 8, 5, (0, 1.28 * k, 0.06), escala=(1.05 * f, 0.8 * k, 0.95), osso="Spine"), "peito")
    add(c.esfera(0.36, 8, 5, (0, 1.56 * k, 0.08), escala=(1.25 * f, 0.75 * k, 0.9), osso="Spine2"), "peito")
    if feminino:
        for s in (-1, 1):
            add(c.esfera(0.12, 6, 4, (s * 0.13, 1.5 * k, 0.33)), "peito").osso = "Spine2"
    for s, lado in ((1, "Left"), (-1, "Right")):
        add(c.esfera(0.16, 6, 4, (s * 0.38 * f, 1.72 * k, 0.08), osso=lado + "Arm"), "bracos")
        P.append(_segmento(pos[lado + "Arm"], pos[lado + "ForeArm"], 0.11, 0.12, 6, "bracos", lado + "Arm"))
        P.append(_segmento(pos[lado + "ForeArm"], pos[lado + "Hand"], 0.12, 0.09, 6, "bracos", lado + "ForeArm"))
        mao = pos[lado + "Hand"]
        add(c.esfera(0.13, 6, 4, (mao[0], mao[1] - 0.1 * k, mao[2] + 0.02), escala=(0.9, 1.1, 1.0),
                     osso=lado + "Hand"), "pele")
        for d in (-1, 0, 1):
            add(c.cilindro(0.025, 0.0, 0.07, 4, (mao[0] + d * 0.05, mao[1] - 0.24 * k, mao[2] + 0.06),
                           (160, 0, 0), osso=lado + "Hand"), "unha")
        P.append(_segmento(pos[lado + "UpLeg"], pos[lado + "Leg"], 0.16, 0.12, 6, "pele", lado + "UpLeg"))
        P.append(_segmento(pos[lado + "Leg"], pos[lado + "Foot"], 0.12, 0.09, 6, "pele", lado + "Leg"))
        pe = pos[lado + "Foot"]
        add(c.caixa((0.2, 0.12 * k, 0.34), (pe[0], 0.06 * k, pe[2] + 0.08), osso=lado + "Foot", afinar=0.8), "pele")
        for d in (-1, 0, 1):
            add(c.cilindro(0.03, 0.0, 0.06, 4, (pe[0] + d * 0.06, 0.04 * k, pe[2] + 0.27), (90, 0, 0),
                           osso=lado + "ToeBase"), "unha")
    # Tanga e cinto com um adorno de osso.
    add(c.caixa((0.62 * f, 0.1 * k, 0.46), (0, 1.16 * k, 0.0), osso="Hips"), "cinto")
    add(c.caixa((0.34 * f, 0.36 * k, 0.05), (0, 0.95 * k, 0.22), osso="Hips", afinar=1.3), "tanga")
    add(c.caixa((0.4 * f, 0.34 * k, 0.05), (0, 0.96 * k, -0.22), osso="Hips", afinar=1.2), "tanga")
    add(c.cilindro(0.04, 0.04, 0.16, 5, (0.18 * f, 1.16 * k, 0.24), (0, 0, 90), osso="Hips"), "osso")
    # Cabeça: crânio baixo, queixo largo, nariz grande, orelhas pontudas, presas para cima.
    cab = pos["Head"]
    cy = cab[1]
    add(c.esfera(0.2, 8, 5, (0, cy + 0.16 * k, cab[2] + 0.02), escala=(1.0, 1.0 * k * 2.3 / 2.3, 1.05), osso="Head"),
        "rosto")
    add(c.caixa((0.34, 0.16 * k, 0.3), (0, cy + 0.02 * k, cab[2] + 0.08), osso="Head", afinar=1.15), "rosto")
    add(c.cilindro(0.06, 0.03, 0.16, 5, (0, cy + 0.13 * k, cab[2] + 0.25), (80, 0, 0), osso="Head"), "nariz")
    add(c.caixa((0.2, 0.03, 0.04), (0, cy + 0.03 * k, cab[2] + 0.23), osso="Head"), "boca")
    for s in (-1, 1):
        add(c.caixa((0.06, 0.03, 0.02), (s * 0.08, cy + 0.2 * k, cab[2] + 0.2), osso="Head"), "olho")
        add(c.caixa((0.09, 0.03, 0.04), (s * 0.085, cy + 0.235 * k, cab[2] + 0.2), (0, 0, s * -12), osso="Head"),
            "cabelo")
        add(c.cilindro(0.06, 0.0, 0.22, 4, (s * 0.27, cy + 0.2 * k, cab[2] - 0.02), (0, 0, s * -70), osso="Head"),
            "nariz")
        add(c.cilindro(0.035, 0.0, 0.13, 5, (s * 0.12, cy + 0.1 * k, cab[2] + 0.22), (-10, 0, s * -8), osso="Head"),
            "presa")
    if feminino:
        add(c.caixa((0.36, 0.1, 0.36), (0, cy + 0.35 * k, cab[2] - 0.02), osso="Head", afinar=0.8), "cabelo")
        add(c.cilindro(0.07, 0.04, 0.6 * k, 6, (0, cy + 0.05 * k, cab[2] - 0.26), (-10, 0, 0), osso="Head"), "tranca")
        add(c.esfera(0.06, 6, 4, (0, cy - 0.27 * k, cab[2] - 0.31), osso="Head"), "osso")
    else:
        add(c.caixa((0.08, 0.14, 0.34), (0, cy + 0.38 * k, cab[2] - 0.02), osso="Head", afinar=0.5), "cabelo")
        add(c.cilindro(0.05, 0.03, 0.3 * k, 6, (0, cy + 0.2 * k, cab[2] - 0.24), (-30, 0, 0), osso="Head"), "tranca")
    return P, ossos


def _clipes_troll(arm, feminino, H):
    """Poses chave do Troll. Braços pendem no repouso: balançam em x; cotovelo e joelho dobram em x.
    Andar, correr e andar de costas casam a passada com as velocidades naturais do manifesto (1.5,
    3.0 e 1.0 m/s): perna de ~1 m em vai e vem linear, o pé de apoio recua 4·L·sen(A)/T por ciclo."""
    curva = 8  # o Troll anda curvado

    def clipe(nome, dur, quadros):
        ch = {}
        for t, ossos in quadros:
            for o, v in ossos.items():
                r, p = v if isinstance(v, tuple) and len(v) == 2 and not isinstance(v[0], (int, float)) else (v, None)
                ch.setdefault(o, []).append((t, r, p))
        for o in ch:
            ch[o].sort(key=lambda x: x[0])
        c.acao(arm, nome, dur, ch)

    def base(extra=None, t_quadril=(0, 0, 0)):
        d = {"Spine1": (curva, 0, 0), "Spine2": (curva / 2, 0, 0), "Neck": (-curva, 0, 0),
             "LeftArm": [("z", 8)], "RightArm": [("z", -8)], "LeftForeArm": (-12, 0, 0),
             "RightForeArm": (-12, 0, 0), "Hips": ((0, 0, 0), t_quadril)}
        d.update(extra or {})
        return d

    L = 0.88 * H / 2.3  # do quadril ao tornozelo: com o pé mantido plano, é o que casa a passada
    clipe("Idle", 2.4, [
        (0, base()),
        (1.2, base({"Spine2": (curva / 2 + 3, 0, 0), "Head": (-4, 6, 0), "LeftArm": [("z", 10), ("x", -4)],
                    "RightArm": [("z", -10), ("x", 4)], "Hips": ((0, 0, 0), (0, -0.012, 0))})),
        (2.4, base()),
    ])

    def passada(nome, v, A, balanco, inclina, joelho, costas=False):
        T, passos = ciclo_pernas(L, v, A, costas)
        q = []
        n = len(passos) - 1
        for i, (t, te, td, desce) in enumerate(passos):
            ff = math.cos(2 * math.pi * t / T) * (-1 if costas else 1)  # 1: perna esquerda à frente
            # O joelho dobra no meio do balanço (levanta o pé); a perna de apoio fica reta.
            je = joelho * max(0.0, math.sin(2 * math.pi * (i / n - 0.5))) if i / n > 0.5 else 0.0
            jd = joelho * max(0.0, math.sin(2 * math.pi * (i / n))) if i / n < 0.5 else 0.0
            q.append((t, base({
                "LeftUpLeg": (te, 0, 0), "RightUpLeg": (td, 0, 0),
                "LeftLeg": (je, 0, 0), "RightLeg": (jd, 0, 0),
                "LeftFoot": (-te - je, 0, 0), "RightFoot": (-td - jd, 0, 0),
                "LeftArm": [("z", 8), ("x", balanco * ff)], "RightArm": [("z", -8), ("x", -balanco * ff)],
                "Spine1": (curva + inclina, -5 * ff, 0), "Hips": ((0, 4 * ff, 0), (0, desce, 0))})))
        clipe(nome, T, q)
    passada("Walk", 1.5, 22, 18, 2, 35)
    passada("Run", 3.0, 32, 40, 12, 70)
    passada("WalkBack", 1.0, 15, 10, -2, 30, costas=True)
    agacha = base({"Hips": ((0, 0, 0), (0, -0.18, 0)), "LeftUpLeg": (-35, 0, 0), "RightUpLeg": (-35, 0, 0),
                   "LeftLeg": (60, 0, 0), "RightLeg": (60, 0, 0), "LeftFoot": (-25, 0, 0), "RightFoot": (-25, 0, 0)})
    ar = base({"LeftArm": [("z", 60)], "RightArm": [("z", -60)], "LeftUpLeg": (-25, 0, 0), "RightUpLeg": (5, 0, 0),
               "LeftLeg": (40, 0, 0), "RightLeg": (20, 0, 0)})
    clipe("Jump", 0.7, [(0, base()), (0.2, agacha), (0.45, ar), (0.7, ar)])
    queda2 = base({"LeftArm": [("z", 75)], "RightArm": [("z", -75)], "LeftUpLeg": (-10, 0, 0),
                   "RightUpLeg": (-20, 0, 0), "LeftLeg": (30, 0, 0), "RightLeg": (25, 0, 0)})
    clipe("Fall", 0.8, [(0, ar), (0.4, queda2), (0.8, ar)])
    clipe("Land", 0.5, [(0, agacha), (0.5, base())])
    # Altura do quadril deitado: as costas (e a trança dela, mais comprida) rentes ao chão.
    deita = -0.66 if feminino else -0.72
    clipe("Death", 1.6, [
        (0, base()),
        (0.4, base({"Spine1": (25, 0, 0), "Head": (20, 0, 0), "LeftUpLeg": (-30, 0, 0), "RightUpLeg": (-30, 0, 0),
                    "LeftLeg": (60, 0, 0), "RightLeg": (60, 0, 0), "Hips": ((0, 0, 0), (0, -0.35, 0.05))})),
        (1.0, base({"Hips": ((-85, 0, 10), (0, deita + 0.02, -0.3)), "Spine1": (-5, 0, 0), "Head": (-10, 30, 0),
                    "LeftArm": [("z", 70)], "RightArm": [("z", -80)], "LeftUpLeg": (-10, 0, 0),
                    "RightUpLeg": (-5, 0, 0), "LeftLeg": (10, 0, 0), "RightLeg": (15, 0, 0)})),
        (1.6, base({"Hips": ((-88, 0, 10), (0, deita, -0.3)), "Spine1": (-5, 0, 0), "Head": (-10, 35, 0),
                    "LeftArm": [("z", 75)], "RightArm": [("z", -85)], "LeftUpLeg": (-8, 0, 0),
                    "RightUpLeg": (-4, 0, 0), "LeftLeg": (8, 0, 0), "RightLeg": (12, 0, 0)})),
    ])
    clipe("Hit", 0.5, [
        (0, base()), (0.12, base({"Spine1": (-8, 10, 0), "Head": (-20, -10, 0), "Hips": ((0, 0, 0), (0, 0, -0.06)),
                                  "LeftArm": [("z", 30)], "RightArm": [("z", -30)]})),
        (0.5, base()),
    ])
    golpe_alto = base({"RightArm": [("z", -20), ("x", -150)], "RightForeArm": (-40, 0, 0), "Spine1": (0, 15, 0)})
    golpe_baixo = base({"RightArm": [("z", -10), ("x", -50)], "RightForeArm": (-10, 0, 0), "Spine1": (30, -10, 0)})
    clipe("Hammer", 1.2, [(0, base()), (0.45, golpe_alto), (0.65, golpe_baixo), (1.2, base())])
    clipe("Attack", 0.9, [(0, base()), (0.3, golpe_alto),
                          (0.45, base({"RightArm": [("z", -10), ("x", -70)], "Spine1": (35, -25, 0),
                                       "Hips": ((0, -15, 0), (0, -0.05, 0.12))})), (0.9, base())])
    maos_altas = base({"LeftArm": [("z", 20), ("x", -150)], "RightArm": [("z", -20), ("x", -150)],
                       "Spine1": (-5, 0, 0), "Head": (-15, 0, 0)})
    clipe("Cast", 1.0, [(0, base()), (0.35, maos_altas),
                        (0.6, base({"LeftArm": [("z", 10), ("x", -90)], "RightArm": [("z", -10), ("x", -90)]})),
                        (1.0, base())])
    clipe("Drink", 1.2, [(0, base()), (0.35, base({"RightArm": [("x", -40)], "RightForeArm": (-130, 0, 0)})),
                         (0.8, base({"RightArm": [("x", -45)], "RightForeArm": (-140, 0, 0), "Head": (-25, 0, 0)})),
                         (1.2, base())])
    clipe("Cheer", 1.4, [(0, base()), (0.3, maos_altas), (0.55, base({"LeftArm": [("z", 40), ("x", -120)],
                                                                        "RightArm": [("z", -40), ("x", -120)]})),
                         (0.8, maos_altas), (1.4, base())])
    clipe("Roar", 1.5, [(0, base()), (0.4, base({"LeftArm": [("z", 70)], "RightArm": [("z", -70)],
                                                  "Spine1": (-10, 0, 0), "Spine2": (-10, 0, 0), "Head": (-20, 0, 0)})),
                        (1.1, base({"LeftArm": [("z", 75)], "RightArm": [("z", -75)], "Spine1": (-12, 0, 0),
                                    "Spine2": (-10, 0, 0), "Head": (-25, 0, 0)})), (1.5, base())])
    clipe("Interact", 1.0, [(0, base()), (0.35, base({"RightArm": [("x", -75)], "RightForeArm": (-20, 0, 0),
                                                      "Spine1": (15, 0, 0)})),
                            (0.7, base({"RightArm": [("x", -70)], "Spine1": (15, 0, 0)})), (1.0, base())])
    clipe("Yes", 1.0, [(0, base()), (0.25, base({"Head": (20, 0, 0)})), (0.5, base({"Head": (-5, 0, 0)})),
                       (0.75, base({"Head": (20, 0, 0)})), (1.0, base())])
    clipe("No", 1.0, [(0, base()), (0.2, base({"Head": (0, 25, 0)})), (0.45, base({"Head": (0, -25, 0)})),
                      (0.7, base({"Head": (0, 25, 0)})), (1.0, base())])
    clipe("PickUp", 1.2, [(0, base()), (0.5, base({"Spine1": (45, 0, 0), "Spine2": (20, 0, 0),
                                                   "LeftArm": [("x", -30)], "RightArm": [("x", -30)],
                                                   "Hips": ((0, 0, 0), (0, -0.2, 0)), "LeftUpLeg": (-30, 0, 0),
                                                   "RightUpLeg": (-30, 0, 0), "LeftLeg": (50, 0, 0),
                                                   "RightLeg": (50, 0, 0)})), (1.2, base())])


def _altura_parado(arm, malha):
    """Topo da malha na pose de parado do retrato (Idle a 0.4 s), avaliada pelo próprio Blender."""
    acao = c.bpy.data.actions["Idle"]
    arm.animation_data.action = acao
    for t in arm.animation_data.nla_tracks:
        t.mute = True
    c.bpy.context.scene.frame_set(12)
    dg = c.bpy.context.evaluated_depsgraph_get()
    ev = malha.evaluated_get(dg)
    me = ev.to_mesh()
    topo = max((ev.matrix_world @ v.co).z for v in me.vertices)
    ev.to_mesh_clear()
    arm.animation_data.action = None
    for t in arm.animation_data.nla_tracks:
        t.mute = False
    c.bpy.context.scene.frame_set(0)
    return topo


def _montar_troll(destino, sexo, H, alvo):
    c.limpar()
    c.zerar_materiais()
    img = c.bpy.data.images.load(os.path.join(destino, "troll_cor.png"))
    mat = c.material("troll", "#ffffff", 0.85, imagem=img)
    pecas, ossos = _troll_pecas(H, sexo == "feminino")
    (_, _, _), (_, ymax, _) = c.limites(pecas)
    f = alvo / ymax
    c.escalar(pecas, f)
    for o in ossos:
        o.cabeca = tuple(v * f for v in o.cabeca)
    arm = c.armadura("Armature", ossos)
    malha = c.objeto_malha("Troll", pecas, {"troll": mat}, [o.nome for o in ossos], arm)
    _clipes_troll(arm, sexo == "feminino", alvo)
    return arm, malha


def troll(pasta):
    destino = os.path.join(pasta, "assets/racas/troll")
    os.makedirs(destino, exist_ok=True)
    _texturas_troll(destino)
    for sexo, H in (("masculino", 2.3), ("feminino", 2.13)):
        # A altura da raça vale para o Troll no repouso (onde a caixa com pele é exata, como nos genéricos)
        # e em pé na pose de parado, curvado, como o jogo o mostra: a escala fica na média geométrica das
        # duas, e cada uma cai a menos de 1 % de H.
        arm, malha = _montar_troll(destino, sexo, H, H)
        alvo = H * (H / _altura_parado(arm, malha)) ** 0.5
        _montar_troll(destino, sexo, H, alvo)
        c.exportar_glb(os.path.join(destino, "troll_%s.glb" % sexo))
    _manifesto_troll(destino)


def _manifesto_troll(destino):
    import hashlib
    h = hashlib.sha256()
    for nome in ("troll_masculino.glb", "troll_feminino.glb"):
        with open(os.path.join(destino, nome), "rb") as f:
            h.update(f.read())
    cortado = {"de": 0}
    m = {
        "arquivos": {"masculino": "troll_masculino.glb", "feminino": "troll_feminino.glb"},
        "escala": 1.0,
        "altura": 2.3,
        "colisao": {"raio": 0.5, "altura": 2.25},
        "material": {"cor": "troll_cor.png", "normal": "troll_normal.png", "metal_rugosidade": "troll_orm.png",
                     "rugosidade": 1.0, "metalico": 0.0, "mascara_regioes": "troll_regioes.png",
                     "mascara_pinturas": "troll_pinturas.png"},
        "loops": ["Idle", "Walk", "Run", "WalkBack", "Fall"],
        "animacoes": {
            "parado": dict(cortado, clipe="Idle"),
            "andar": dict(cortado, clipe="Walk", no_lugar="xz"),
            "correr": dict(cortado, clipe="Run", no_lugar="xz"),
            "de_costas": dict(cortado, clipe="WalkBack", no_lugar="xz"),
            "pulo": {"clipe": "Jump"},
            "queda": dict(cortado, clipe="Fall"),
            "pouso": {"clipe": "Land"},
            "morte": {"clipe": "Death"},
            "dano": {"clipe": "Hit"},
            "dor_retrato": {"clipe": "Hit", "de": 0.0, "ate": 0.4},
            "martelar": {"clipe": "Hammer"},
            "ataque": {"clipe": "Attack"},
            "magia": {"clipe": "Cast"},
            "pocao": {"clipe": "Drink"},
            "comemorar": {"clipe": "Cheer"},
            "abertura": {"clipe": "Roar"},
            "interagir": {"clipe": "Interact"},
            "sim": {"clipe": "Yes"},
            "nao": {"clipe": "No"},
            "pegar": {"clipe": "PickUp"},
        },
        "equivalencias": {
            "idle": "parado", "static": "parado", "walk": "andar", "sprint": "correr", "jump": "pulo",
            "fall": "queda", "die": "morte", "interact-right": "interagir", "emote-yes": "sim", "emote-no": "nao",
            "attack-melee-right": "ataque", "pick-up": "pegar", "holding-both-shoot": "ataque",
            "holding-right-shoot": "magia",
        },
        "papeis_arena": {"abertura": "abertura", "ataque": "ataque", "acerto": "dano", "magia": "magia",
                         "pocao": "pocao", "comemorar": "comemorar", "derrota": "morte"},
        "efeitos": {"regeneracao": {"cor": "#6fe06a"}},
        "retrato": {"de": "Spine2", "ate": "HeadTop_End", "olhar": "Head", "animacao": "parado", "instante": 0.4},
        "sexos": {"feminino": {"altura": 2.13, "colisao": {"raio": 0.45, "altura": 2.08}}},
        "fonte": {"sha256": h.hexdigest()},
    }
    with open(os.path.join(destino, "manifesto.json"), "w", encoding="utf-8") as f:
        json.dump(m, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main():
    args = c.argumentos()
    raiz = args[0] if args else "."
    pedidos = args[1:]
    for nome in list(ALTURA_FABRICA) + list(MORTOS):
        if not pedidos or nome in pedidos:
            personagem(nome, raiz)
    if not pedidos or "troll" in pedidos:
        troll(raiz)


if __name__ == "__main__":
    main()
