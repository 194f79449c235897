# Famílias de corpo das criaturas além do quadrúpede: bípedes (iéti, esqueleto, ciclope, diabretes,
# fantasma, árvore, cogumelo, galinha), voadores (morcego, águia, vespa, abelha, dragões), serpente,
# aranha, gosma e peixe. Cada construtor devolve peças, ossos, cores por material e os clipes.
# As medidas são relativas: o gerador escala tudo para a altura do arquivo. Ossos da cabeça: "Head".
import math

import comum as c

O = c.Osso


def _clipe(arm, giro, nome, dur, quadros):
    ch = {}
    for t, ossos in quadros:
        for o, v in ossos.items():
            r, pos = v if isinstance(v, tuple) and len(v) == 2 and isinstance(v[0], tuple) else (v, None)
            ch.setdefault(o, []).append((t, r, pos))
    c.acao(arm, nome, dur, ch, giro_y=giro)


# ---------------------------------------------------------------- bípede

ESTILOS = {
    # perna, tronco (larg, alt, prof), cabeça, braço, cores (corpo, detalhe, olhos, extra)
    "yeti": (0.7, (0.9, 0.8, 0.6), 0.45, 0.85, ("#e8eef4", "#9ab0c8", "#202a3a", "#5a7a9a")),
    "esqueleto": (0.85, (0.45, 0.6, 0.22), 0.3, 0.75, ("#e8e2d0", "#b8b09a", "#201810", "#8a8270")),
    "ciclope": (0.8, (0.8, 0.8, 0.55), 0.5, 0.8, ("#c8a070", "#6a4a2a", "#ffffff", "#3a2a1a")),
    "diabrete": (0.45, (0.5, 0.45, 0.35), 0.45, 0.45, ("#6ab048", "#3a7028", "#ffd040", "#2a1a10")),
    "demonio": (0.85, (0.75, 0.8, 0.45), 0.38, 0.8, ("#b83a2a", "#5a1a14", "#ffd040", "#2a1a10")),
    "fantasma": (0.0, (0.7, 1.1, 0.55), 0.5, 0.5, ("#e8f0f8", "#b0c0d8", "#202a3a", "#8090a8")),
    "arvore": (0.6, (0.7, 1.2, 0.6), 0.9, 0.9, ("#6a4a2a", "#3a7a30", "#ffd040", "#4a3018")),
    "cogumelo": (0.35, (0.45, 0.5, 0.4), 0.55, 0.35, ("#efe4c8", "#c0392b", "#202020", "#ffffff")),
    "galinha": (0.35, (0.5, 0.45, 0.6), 0.3, 0.25, ("#f4f0e6", "#d84030", "#202020", "#e8a030")),
}


def bipede(p):
    est = p["estilo"]
    perna, (lg, alt, pr), cab, braco, (c1, c2, c3, c4) = ESTILOS[est]
    yq = perna + 0.05
    yo = yq + alt * 0.9
    yc = yq + alt
    ossos = [O("Root", None, (0, 0, 0), 0.1), O("Hips", "Root", (0, yq, 0), 0.1),
             O("Spine", "Hips", (0, yq + alt * 0.5, 0), 0.1), O("Head", "Spine", (0, yc, 0), cab),
             O("LeftArm", "Spine", (lg / 2 + 0.05, yo, 0), 0.1), O("RightArm", "Spine", (-lg / 2 - 0.05, yo, 0), 0.1)]
    if perna > 0:
        ossos += [O("LeftLeg", "Hips", (lg * 0.25, yq, 0), 0.1), O("RightLeg", "Hips", (-lg * 0.25, yq, 0), 0.1)]
    P = []
    cab_l = cab * (1.0 if est != "arvore" else 1.4)
    if est == "fantasma":
        P.append(c.cilindro(lg * 0.6, lg * 0.45, alt + 0.15, 8, (0, yq + alt / 2 - 0.05, 0), material="Corpo",
                            osso="Spine"))
        P.append(c.cilindro(lg * 0.2, lg * 0.62, 0.3, 8, (0, yq - 0.1, 0), material="Corpo", osso="Hips"))
        P.append(c.esfera(cab * 0.6, 8, 5, (0, yc + cab * 0.45, 0), material="Corpo", osso="Head"))
    elif est == "arvore":
        P.append(c.cilindro(lg * 0.45, lg * 0.35, alt, 7, (0, yq + alt / 2, 0), material="Corpo", osso="Spine"))
        P.append(c.esfera(cab * 0.75, 8, 5, (0, yc + cab * 0.6, 0), escala=(1.2, 1.0, 1.1), material="Detalhe",
                          osso="Head"))
        P.append(c.esfera(cab * 0.45, 7, 4, (cab * 0.5, yc + cab * 0.9, -0.1), material="Detalhe", osso="Head"))
        P.append(c.esfera(cab * 0.45, 7, 4, (-cab * 0.5, yc + cab * 0.75, 0.1), material="Detalhe", osso="Head"))
    elif est == "cogumelo":
        P.append(c.cilindro(lg * 0.5, lg * 0.42, alt, 8, (0, yq + alt / 2, 0), material="Corpo", osso="Spine"))
        P.append(c.cilindro(cab * 1.0, cab * 0.15, cab * 0.7, 10, (0, yc + cab * 0.3, 0), material="Detalhe",
                            osso="Head"))
        for i in range(5):
            a = 2 * math.pi * i / 5
            P.append(c.esfera(cab * 0.12, 6, 3, (math.sin(a) * cab * 0.55, yc + cab * 0.45, math.cos(a) * cab * 0.55),
                              material="Extra", osso="Head"))
    elif est == "galinha":
        P.append(c.esfera(lg * 0.6, 8, 5, (0, yq + alt / 2, -0.05), escala=(0.9, 0.9, 1.2), material="Corpo",
                          osso="Spine"))
        P.append(c.esfera(cab * 0.6, 8, 5, (0, yc + cab * 0.3, 0.18), material="Corpo", osso="Head"))
        P.append(c.cilindro(cab * 0.18, 0, cab * 0.35, 4, (0, yc + cab * 0.25, 0.18 + cab * 0.7), (90, 0, 0),
                            "Extra", "Head"))
        P.append(c.caixa((0.04, cab * 0.35, cab * 0.4), (0, yc + cab * 0.85, 0.16), material="Detalhe", osso="Head"))
    else:
        P.append(c.caixa((lg, alt, pr), (0, yq + alt / 2, 0), material="Corpo", osso="Spine",
                         afinar=1.1 if est in ("yeti", "ciclope", "demonio") else 0.9))
        P.append(c.caixa((cab, cab, cab * 0.9), (0, yc + cab / 2, 0.02), material="Corpo", osso="Head", afinar=0.9))
        if est == "esqueleto":
            for i in range(3):
                P.append(c.caixa((lg * 1.05, 0.04, pr * 1.1), (0, yq + alt * (0.35 + 0.2 * i), 0), material="Detalhe",
                                 osso="Spine"))
    # olhos
    zf = cab * 0.45 + (0.18 if est == "galinha" else 0.02)
    if est == "ciclope":
        P.append(c.esfera(cab * 0.2, 8, 4, (0, yc + cab * 0.6, zf), material="Olhos", osso="Head"))
        P.append(c.esfera(cab * 0.09, 6, 3, (0, yc + cab * 0.6, zf + cab * 0.14), material="Extra", osso="Head"))
    elif est not in ("arvore",):
        yo_ = yc + cab * (0.55 if est != "galinha" else 0.4)
        for s in (-1, 1):
            P.append(c.caixa((cab * 0.14, cab * 0.16, 0.04), (s * cab * 0.22, yo_, zf), material="Olhos", osso="Head"))
    else:
        for s in (-1, 1):
            P.append(c.caixa((0.12, 0.1, 0.05), (s * 0.14, yc - 0.15, lg * 0.36), material="Olhos", osso="Spine"))
    if est in ("demonio", "diabrete"):
        for s in (-1, 1):
            P.append(c.cilindro(cab * 0.1, 0, cab * 0.45, 5, (s * cab * 0.32, yc + cab * 1.05, 0), (0, 0, -s * 20),
                                "Extra", "Head"))
    # braços e pernas
    for s, lado in ((1, "Left"), (-1, "Right")):
        x = s * (lg / 2 + 0.05)
        if est == "arvore":
            P.append(c.cilindro(0.09, 0.05, braco, 5, (x + s * 0.1, yo - braco * 0.4, 0), (0, 0, s * 25), "Corpo",
                                lado + "Arm"))
            P.append(c.esfera(0.16, 6, 3, (x + s * 0.3, yo - braco * 0.85, 0), material="Detalhe", osso=lado + "Arm"))
        elif est == "galinha":
            P.append(c.caixa((0.06, alt * 0.6, pr * 0.8), (x - s * 0.04, yo - alt * 0.35, -0.05), (0, 0, s * 10),
                             material="Corpo", osso=lado + "Arm"))
        else:
            grosso = {"yeti": 0.26, "ciclope": 0.24, "demonio": 0.2, "esqueleto": 0.08}.get(est, 0.14)
            P.append(c.caixa((grosso, braco, grosso), (x + s * grosso * 0.3, yo - braco / 2 + 0.05, 0),
                             material="Corpo" if est != "esqueleto" else "Detalhe", osso=lado + "Arm"))
            P.append(c.esfera(grosso * 0.7, 6, 4, (x + s * grosso * 0.3, yo - braco + 0.02, 0.02),
                              material="Detalhe" if est in ("yeti", "cogumelo") else "Corpo", osso=lado + "Arm"))
        if perna > 0:
            xl = s * lg * 0.25
            grosso = {"yeti": 0.3, "ciclope": 0.28, "esqueleto": 0.09, "galinha": 0.04}.get(est, 0.18)
            mat = "Extra" if est == "galinha" else ("Detalhe" if est in ("esqueleto", "arvore") else "Corpo")
            P.append(c.caixa((grosso, perna + 0.05, grosso), (xl, perna / 2, 0), material=mat, osso=lado + "Leg"))
            P.append(c.caixa((grosso * 1.2 + 0.06, 0.08, grosso + 0.14), (xl, 0.04, 0.06), material="Detalhe"
                             if est != "galinha" else "Extra", osso=lado + "Leg"))
    mats = {"Corpo": c1, "Detalhe": c2, "Olhos": c3, "Extra": c4}
    return P, ossos, mats, lambda arm, giro: _clipes_bipede(arm, giro, perna > 0)


def _clipes_bipede(arm, giro, com_pernas):
    # Cai de costas: o ponto mais de trás vira o mais baixo; o corpo sobe isso e mais uma folga para
    # o tronco e a cabeça, que ainda se dobram no caminho.
    costas = c.MEDIDAS_CORPO["costas"] + 0.05 * c.MEDIDAS_CORPO["altura"]
    B = 10
    base = {"LeftArm": (0, 0, B), "RightArm": (0, 0, -B)}

    def q(**k):
        d = dict(base)
        d.update({o.replace("_", ""): v for o, v in k.items()})
        return d
    cl = lambda nome, dur, qs: _clipe(arm, giro, nome, dur, qs)  # noqa: E731
    cl("Idle", 2.0, [(0, q()), (1.0, q(Spine=(3, 0, 0), Head=(-4, 8, 0), LeftArm=(3, 0, B + 4),
                                        RightArm=(-3, 0, -B - 4), Hips=((0, 0, 0), (0, -0.015, 0)))), (2.0, q())])
    # Só o passo: o papel de andar acha "walk" antes de "run", então um clipe de corrida nunca tocaria.
    for nome, T, A, sobe in (("Walk", 1.0, 25, 0.03),):
        qs = []
        for i in range(5):
            t = T * i / 4
            f = math.sin(2 * math.pi * t / T)
            d = q(LeftArm=(A * f, 0, B), RightArm=(-A * f, 0, -B), Spine=(2, -6 * f, 0),
                  Hips=((0, 0, 0), (0, sobe * abs(f), 0)))
            if com_pernas:
                d.update({"LeftLeg": (-A * f, 0, 0), "RightLeg": (A * f, 0, 0)})
            else:
                d["Hips"] = ((8 * abs(f), 0, 0), (0, sobe * abs(f), 0))
            qs.append((t, d))
        cl(nome, T, qs)
    cl("Attack", 0.9, [(0, q()), (0.3, q(RightArm=(-150, 0, -B), Spine=(-6, 20, 0))),
                       (0.45, q(RightArm=(-40, 0, -B), Spine=(18, -20, 0), Hips=((0, 0, 0), (0, 0, 0.1)))),
                       (0.9, q())])
    cl("Attack2", 1.0, [(0, q()), (0.35, q(LeftArm=(-150, 0, 20), RightArm=(-150, 0, -20), Head=(-15, 0, 0))),
                        (0.6, q(LeftArm=(-80, 0, 10), RightArm=(-80, 0, -10), Spine=(10, 0, 0))), (1.0, q())])
    cl("Hit", 0.5, [(0, q()), (0.12, q(Spine=(-12, 8, 0), Head=(-20, -10, 0), LeftArm=(0, 0, 40), RightArm=(0, 0, -40),
                                       Hips=((0, 0, 0), (0, 0, -0.08)))), (0.5, q())])
    cl("Death", 1.4, [(0, q(Root=((0, 0, 0), (0, 0, 0)))),
                      (0.4, q(Root=((-15, 0, 0), (0, 0, 0)), Spine=(20, 0, 0), Head=(20, 0, 0))),
                      (1.0, q(Root=((-90, 0, 0), (0, costas, 0)), LeftArm=(0, 0, 70), RightArm=(0, 0, -80))),
                      (1.4, q(Root=((-90, 0, 0), (0, costas, 0)), LeftArm=(0, 0, 70), RightArm=(0, 0, -80)))])
    cl("Jump", 0.8, [(0, q(Root=((0, 0, 0), (0, 0, 0)))),
                     (0.3, q(Root=((0, 0, 0), (0, 0.25, 0)), LeftArm=(-160, 0, 20), RightArm=(-160, 0, -20))),
                     (0.55, q(Root=((0, 0, 0), (0, 0.0, 0)), LeftArm=(-120, 0, 20), RightArm=(-120, 0, -20))),
                     (0.8, q(Root=((0, 0, 0), (0, 0, 0))))])


# ---------------------------------------------------------------- voador

VOADORES = {
    # corpo (larg, alt, comp), cabeça, envergadura, pernas, cores por material
    "morcego": ((0.3, 0.35, 0.35), 0.28, 1.2, 0.0, {"Body": "#3a2e34", "Wings": "#2a2026", "Head": "#3a2e34",
                                                    "Eyes": "#e04030"}),
    "aguia": ((0.35, 0.35, 0.7), 0.26, 1.4, 0.25, {"Body": "#6a4a2a", "Wings": "#5a3b22", "Head": "#eeeae0",
                                                   "Beak": "#e0a52a", "Claws": "#e0a52a"}),
    "vespa": ((0.3, 0.3, 0.75), 0.25, 0.9, 0.0, {"Body": "#e0b020", "Stripes": "#202020", "Wings": "#d8e8f0",
                                                 "Head": "#202020"}),
    "abelha": ((0.45, 0.45, 0.6), 0.32, 0.8, 0.0, {"Body": "#f0c020", "Stripes": "#2a2010", "Wings": "#e0f0f8",
                                                   "Head": "#2a2010", "Eyes": "#ffffff"}),
    "dragao": ((0.7, 0.7, 1.6), 0.45, 2.6, 0.6, {"Body": "#4a7a3a", "Wings": "#6a4a3a", "Head": "#4a7a3a",
                                                 "Belly": "#c8b070", "Horns": "#e8e0c8"}),
    "dragaozinho": ((0.5, 0.55, 0.8), 0.45, 1.3, 0.35, {"Body": "#f0c030", "Wings": "#e08020", "Head": "#f0c030",
                                                        "Belly": "#f8e8a0", "Horns": "#ffffff"}),
}


def voador(p):
    est = p["estilo"]
    (lg, alt, comp), cab, env, perna, cores = VOADORES[est]
    y = perna + alt / 2 + 0.05
    ossos = [O("Root", None, (0, 0, 0), 0.1), O("Body", "Root", (0, y, 0), 0.1),
             O("Head", "Body", (0, y + alt * 0.25, comp / 2), cab),
             O("LeftWing", "Body", (lg / 2, y + alt * 0.3, 0.05), 0.1),
             O("RightWing", "Body", (-lg / 2, y + alt * 0.3, 0.05), 0.1),
             O("Tail", "Body", (0, y, -comp / 2), 0.1)]
    if perna:
        ossos += [O("LeftLeg", "Body", (lg * 0.25, y - alt * 0.3, 0), 0.1),
                  O("RightLeg", "Body", (-lg * 0.25, y - alt * 0.3, 0), 0.1)]
    P = []
    P.append(c.esfera(0.5, 8, 5, (0, y, 0), escala=(lg, alt, comp), material="Body", osso="Body"))
    if "Stripes" in cores:
        for i in (-1, 0, 1):
            P.append(c.cilindro(lg * 0.48, lg * 0.48, comp * 0.08, 8, (0, y, -comp * 0.15 + i * comp * 0.18),
                                (90, 0, 0), "Stripes", "Body"))
    if "Belly" in cores:
        P.append(c.esfera(0.5, 8, 4, (0, y - alt * 0.12, 0.05), escala=(lg * 0.8, alt * 0.8, comp * 0.85),
                          material="Belly", osso="Body"))
    yc, zc = y + alt * 0.25, comp / 2 + cab * 0.3
    P.append(c.esfera(cab * 0.55, 8, 5, (0, yc, zc), material="Head", osso="Head"))
    if "Beak" in cores:
        P.append(c.cilindro(cab * 0.18, 0, cab * 0.4, 4, (0, yc - cab * 0.05, zc + cab * 0.65), (90, 0, 0), "Beak",
                            "Head"))
    if "Horns" in cores:
        P.append(c.caixa((cab * 0.5, cab * 0.4, cab * 0.6), (0, yc - cab * 0.1, zc + cab * 0.6), material="Head",
                         osso="Head"))
        for s in (-1, 1):
            P.append(c.cilindro(cab * 0.08, 0, cab * 0.5, 5, (s * cab * 0.25, yc + cab * 0.5, zc - cab * 0.2),
                                (-30, 0, -s * 15), "Horns", "Head"))
    olho = "Eyes" if "Eyes" in cores else ("Claws" if "Claws" in cores else "Head")
    for s in (-1, 1):
        P.append(c.caixa((cab * 0.14, cab * 0.14, 0.03), (s * cab * 0.25, yc + cab * 0.15, zc + cab * 0.5),
                         material=olho if olho != "Head" else "Body", osso="Head"))
        asa = c.caixa((env / 2, 0.03, comp * 0.6), (s * (lg / 2 + env / 4), y + alt * 0.3, 0.0), material="Wings",
                      osso=("Left" if s > 0 else "Right") + "Wing", afinar=1.0)
        P.append(asa)
        if perna:
            P.append(c.caixa((0.06, perna + 0.05, 0.06), (s * lg * 0.25, y - alt * 0.3 - perna / 2, 0),
                             material="Claws" if "Claws" in cores else "Body",
                             osso=("Left" if s > 0 else "Right") + "Leg"))
    P.append(c.cilindro(lg * 0.25, 0.0 if "Stripes" in cores else lg * 0.05, comp * 0.45, 5,
                        (0, y, -comp / 2 - comp * 0.15), (-95, 0, 0), "Wings" if "Beak" in cores else "Body", "Tail"))
    return P, ossos, cores, lambda arm, giro: _clipes_voador(arm, giro, est == "aguia")


def _clipes_voador(arm, giro, pousa):
    cl = lambda nome, dur, qs: _clipe(arm, giro, nome, dur, qs)  # noqa: E731

    def bate(t, T, A, y0=0.0):
        f = math.sin(2 * math.pi * t / T)
        return {"LeftWing": (0, 0, A * f), "RightWing": (0, 0, -A * f),
                "Body": ((0, 0, 0), (0, y0 + 0.04 * math.cos(2 * math.pi * t / T), 0))}
    qs = [(0.6 * i / 8, bate(0.6 * i / 8, 0.6, 40)) for i in range(9)]
    cl("Flying", 0.6, qs)
    if pousa:
        cl("Idle", 2.0, [(0, {"LeftWing": (0, 0, -70), "RightWing": (0, 0, 70), "Head": (0, 0, 0)}),
                         (1.0, {"LeftWing": (0, 0, -70), "RightWing": (0, 0, 70), "Head": (10, 25, 0)}),
                         (2.0, {"LeftWing": (0, 0, -70), "RightWing": (0, 0, 70), "Head": (0, 0, 0)})])
    else:
        cl("Idle", 0.8, [(0.8 * i / 8, bate(0.8 * i / 8, 0.8, 30)) for i in range(9)])
    qa = []
    for i in range(9):
        t = 0.8 * i / 8
        d = bate(t, 0.4, 45)
        fz = math.sin(math.pi * t / 0.8)
        d["Body"] = ((25 * fz, 0, 0), (0, -0.1 * fz, 0.4 * fz))
        d["Head"] = (20 * fz, 0, 0)
        qa.append((t, d))
    cl("Attack", 0.8, qa)
    cl("Hit", 0.5, [(0, {"Body": ((0, 0, 0), (0, 0, 0))}), (0.12, {"Body": ((-20, 0, 15), (0, 0.05, -0.15)),
                                                                  "Head": (-25, 0, 0)}),
                    (0.5, {"Body": ((0, 0, 0), (0, 0, 0))})])
    # Asas fechadas para cima e bico para baixo, sem rolar (nada passa abaixo da origem), descendo a
    # `queda` do arquivo.
    q = c.MEDIDAS_CORPO["queda"]
    cl("Death", 1.0, [(0, {"Root": ((0, 0, 0), (0, 0, 0))}),
                      (0.5, {"Root": ((15, 0, 0), (0, -q * 0.4, 0)), "LeftWing": (0, 0, 50), "RightWing": (0, 0, -50)}),
                      (1.0, {"Root": ((20, 0, 0), (0, -q, 0)), "LeftWing": (0, 0, 75), "RightWing": (0, 0, -75)})])


# ---------------------------------------------------------------- serpente, aranha, gosma, peixe


def serpente(p):
    n = 6
    ossos = [O("Root", None, (0, 0, 0), 0.1)]
    pai = "Root"
    P = []
    for i in range(n):
        z = -0.9 + i * 0.3
        nome = "Spine%d" % i
        ossos.append(O(nome, pai, (0, 0.12, z), 0.1))
        r = 0.09 + 0.03 * math.sin(math.pi * i / n)
        P.append(c.cilindro(r, r, 0.32, 8, (0, 0.12, z + 0.15), (90, 0, 0), "Body" if i % 2 else "Stripes", nome))
        pai = nome
    ossos.append(O("Neck", pai, (0, 0.15, 0.9), 0.1))
    ossos.append(O("Head", "Neck", (0, 0.75, 1.05), 0.1))
    P.append(c.cilindro(0.09, 0.08, 0.65, 8, (0, 0.45, 1.0), (-10, 0, 0), "Body", "Neck"))
    P.append(c.caixa((0.24, 0.14, 0.3), (0, 0.8, 1.12), material="Body", osso="Head", afinar=0.85))
    for s in (-1, 1):
        P.append(c.caixa((0.04, 0.04, 0.03), (s * 0.08, 0.86, 1.26), material="Eyes", osso="Head"))
    P.append(c.caixa((0.02, 0.01, 0.12), (0, 0.76, 1.32), material="Eyes", osso="Head"))
    cores = {"Body": "#5a8a3a", "Stripes": "#c8b040", "Eyes": "#d03020"}

    def clipes(arm, giro):
        cl = lambda nome, dur, qs: _clipe(arm, giro, nome, dur, qs)  # noqa: E731
        for nome, T, A in (("Idle", 2.0, 6), ("Walk", 1.0, 18)):
            qs = []
            for k in range(5):
                t = T * k / 4
                d = {"Spine%d" % i: (0, A * math.sin(2 * math.pi * (t / T + i / 6)), 0) for i in range(6)}
                d["Head"] = (0, -A * 0.5 * math.sin(2 * math.pi * t / T), 0)
                qs.append((t, d))
            cl(nome, T, qs)
        cl("Attack", 0.7, [(0, {"Neck": (0, 0, 0), "Head": (0, 0, 0)}),
                           (0.25, {"Neck": (-25, 0, 0), "Head": (-15, 0, 0)}),
                           (0.4, {"Neck": (40, 0, 0), "Head": (20, 0, 0), "Root": ((0, 0, 0), (0, 0, 0.2))}),
                           (0.7, {"Neck": (0, 0, 0), "Head": (0, 0, 0)})])
        cl("Hit", 0.5, [(0, {"Neck": (0, 0, 0)}), (0.12, {"Neck": (-30, 20, 0), "Head": (-20, 0, 0)}),
                        (0.5, {"Neck": (0, 0, 0)})])
        # O pescoço tomba de lado até a cabeça deitar no chão, sem entrar nele.
        cl("Death", 1.0, [(0, {"Neck": (0, 0, 0)}), (0.6, {"Neck": (0, 0, 50), "Head": (0, 0, 10)}),
                          (1.0, {"Neck": (0, 0, 75), "Head": (0, 0, 10)})])
    return P, ossos, cores, clipes


def aranha(p):
    ossos = [O("Root", None, (0, 0, 0), 0.1), O("Body", "Root", (0, 0.5, 0), 0.1),
             O("Head", "Body", (0, 0.5, 0.35), 0.1)]
    P = [c.esfera(0.4, 8, 5, (0, 0.55, -0.25), escala=(1.0, 0.8, 1.1), material="Body", osso="Body"),
         c.esfera(0.22, 8, 4, (0, 0.5, 0.3), material="Body", osso="Head")]
    for s in (-1, 1):
        for k in range(2):
            P.append(c.caixa((0.05, 0.05, 0.03), (s * (0.06 + 0.07 * k), 0.6, 0.5), material="Eyes", osso="Head"))
        P.append(c.cilindro(0.03, 0.0, 0.14, 4, (s * 0.07, 0.38, 0.45), (150, 0, 0), "Eyes", "Head"))
    pernas = []
    for s, lado in ((1, "Left"), (-1, "Right")):
        for i in range(4):
            nome = "%sLeg%d" % (lado, i + 1)
            z = 0.25 - i * 0.17
            ossos.append(O(nome, "Body", (s * 0.2, 0.5, z), 0.1))
            ang = 25 - i * 17
            P.append(c.caixa((0.5, 0.05, 0.05), (s * 0.42, 0.62, z), (0, s * -ang, s * -20), material="Legs",
                             osso=nome))
            P.append(c.caixa((0.05, 0.62, 0.05), (s * 0.66, 0.34, z + s * 0.0), (0, 0, s * 12), material="Legs",
                             osso=nome))
            pernas.append((nome, i, s))
    cores = {"Body": "#3a2a3a", "Eyes": "#e04040", "Legs": "#2a1e2a"}

    def clipes(arm, giro):
        cl = lambda nome, dur, qs: _clipe(arm, giro, nome, dur, qs)  # noqa: E731
        for nome, T, A in (("Idle", 2.0, 3), ("Walk", 0.6, 20)):
            qs = []
            for k in range(5):
                t = T * k / 4
                d = {n: (0, A * math.sin(2 * math.pi * t / T + math.pi * ((i + (s > 0)) % 2)), 0) for n, i, s in pernas}
                d["Body"] = ((0, 0, 0), (0, 0.02 * math.sin(4 * math.pi * t / T), 0))
                qs.append((t, d))
            cl(nome, T, qs)
        cl("Attack", 0.7, [(0, {"Body": ((0, 0, 0), (0, 0, 0))}),
                           (0.25, {"Body": ((-20, 0, 0), (0, 0.1, -0.05)), "LeftLeg1": (0, 0, 40),
                                   "RightLeg1": (0, 0, -40)}),
                           (0.4, {"Body": ((15, 0, 0), (0, 0, 0.2))}), (0.7, {"Body": ((0, 0, 0), (0, 0, 0))})])
        cl("Hit", 0.5, [(0, {"Body": ((0, 0, 0), (0, 0, 0))}), (0.12, {"Body": ((-10, 0, 8), (0, 0.04, -0.1))}),
                        (0.5, {"Body": ((0, 0, 0), (0, 0, 0))})])
        # De pernas para o ar: o giro de 180° em z leva o alto do corpo para baixo; sobe a altura toda.
        h = c.MEDIDAS_CORPO["altura"]
        cl("Death", 1.0, [(0, {"Root": ((0, 0, 0), (0, 0, 0))}),
                          (0.6, {"Root": ((0, 0, 150), (0, h * 0.85, 0))}), (1.0, {"Root": ((0, 0, 180), (0, h * 1.08, 0))})])
    return P, ossos, cores, clipes


def gosma(p):
    ossos = [O("Root", None, (0, 0, 0), 0.1), O("Body", "Root", (0, 0.05, 0), 0.1),
             O("Head", "Body", (0, 0.6, 0.1), 0.1)]
    P = [c.esfera(0.5, 10, 6, (0, 0.42, 0), escala=(1.2, 0.85, 1.1), material="Body", osso="Body"),
         c.esfera(0.25, 8, 4, (0, 0.82, -0.05), escala=(1.0, 0.8, 1.0), material="Body", osso="Head")]
    for s in (-1, 1):
        P.append(c.caixa((0.1, 0.14, 0.04), (s * 0.16, 0.62, 0.5), material="Eyes", osso="Head"))
    P.append(c.caixa((0.2, 0.04, 0.04), (0, 0.45, 0.53), material="Eyes", osso="Body"))
    cores = {"Body": "#5ac85a", "Eyes": "#143014"}

    def clipes(arm, giro):
        cl = lambda nome, dur, qs: _clipe(arm, giro, nome, dur, qs)  # noqa: E731
        cl("Idle", 1.6, [(0, {"Body": ((0, 0, 0), (0, 0, 0))}), (0.8, {"Body": ((3, 0, 0), (0, -0.03, 0)),
                                                                      "Head": ((0, 0, 0), (0, -0.05, 0))}),
                         (1.6, {"Body": ((0, 0, 0), (0, 0, 0))})])
        cl("Walk", 0.8, [(0, {"Root": ((0, 0, 0), (0, 0, 0))}), (0.3, {"Root": ((-8, 0, 0), (0, 0.2, 0))}),
                         (0.6, {"Root": ((4, 0, 0), (0, 0, 0))}), (0.8, {"Root": ((0, 0, 0), (0, 0, 0))})])
        cl("Attack", 0.7, [(0, {"Body": ((0, 0, 0), (0, 0, 0))}), (0.2, {"Body": ((-15, 0, 0), (0, -0.05, -0.1))}),
                           (0.4, {"Body": ((20, 0, 0), (0, 0.05, 0.35))}), (0.7, {"Body": ((0, 0, 0), (0, 0, 0))})])
        cl("Hit", 0.5, [(0, {"Body": ((0, 0, 0), (0, 0, 0))}), (0.12, {"Body": ((-12, 0, 10), (0, -0.06, -0.12))}),
                        (0.5, {"Body": ((0, 0, 0), (0, 0, 0))})])
        # Derrete: a cabeça afunda no corpo, que fica no chão.
        cl("Death", 1.0, [(0, {"Root": ((0, 0, 0), (0, 0, 0))}), (1.0, {"Root": ((0, 0, 0), (0, 0, 0)),
                                                                       "Head": ((0, 0, 0), (0, -0.25, 0))})])
        cl("Jump", 0.8, [(0, {"Root": ((0, 0, 0), (0, 0, 0))}), (0.35, {"Root": ((0, 0, 0), (0, 0.45, 0))}),
                         (0.8, {"Root": ((0, 0, 0), (0, 0, 0))})])
    return P, ossos, cores, clipes


def peixe(p):
    ossos = [O("Root", None, (0, 0, 0), 0.1), O("Body", "Root", (0, 0.5, 0), 0.1),
             O("Head", "Body", (0, 0.5, 0.5), 0.1), O("Jaw", "Head", (0, 0.4, 0.6), 0.1),
             O("Tail", "Body", (0, 0.5, -0.6), 0.1)]
    P = [c.esfera(0.5, 8, 5, (0, 0.5, 0), escala=(0.5, 0.9, 1.6), material="Body", osso="Body"),
         c.caixa((0.3, 0.25, 0.5), (0, 0.55, 0.55), material="Body", osso="Head", afinar=0.8),
         c.caixa((0.28, 0.1, 0.45), (0, 0.36, 0.6), material="Belly", osso="Jaw"),
         c.cilindro(0.02, 0.3, 0.5, 4, (0, 0.5, -1.0), (90, 0, 0), "Fins", "Tail", escala=(0.3, 1, 1.4)),
         c.caixa((0.04, 0.3, 0.4), (0, 0.98, -0.05), (20, 0, 0), material="Fins", osso="Body")]
    for s in (-1, 1):
        P.append(c.caixa((0.02, 0.1, 0.1), (s * 0.16, 0.62, 0.62), material="Eyes", osso="Head"))
        for k in range(3):
            P.append(c.cilindro(0.025, 0, 0.07, 4, (s * 0.07 - s * 0.03 * k, 0.43, 0.8 - k * 0.08), (180, 0, 0),
                                "Teeth", "Head"))
    cores = {"Body": "#8a8a9a", "Belly": "#e06040", "Fins": "#6a6a7a", "Eyes": "#f0d020", "Teeth": "#ffffff"}

    def clipes(arm, giro):
        cl = lambda nome, dur, qs: _clipe(arm, giro, nome, dur, qs)  # noqa: E731
        qs = []
        for k in range(5):
            t = 0.8 * k / 4
            f = math.sin(2 * math.pi * t / 0.8)
            qs.append((t, {"Tail": (0, 25 * f, 0), "Body": (0, -6 * f, 0), "Jaw": (8 * max(0, f), 0, 0)}))
        cl("Swimming", 0.8, qs)
        cl("Bite", 0.6, [(0, {"Jaw": (0, 0, 0), "Body": ((0, 0, 0), (0, 0, 0))}),
                         (0.2, {"Jaw": (35, 0, 0), "Body": ((0, 0, 0), (0, 0, -0.1))}),
                         (0.35, {"Jaw": (0, 0, 0), "Body": ((8, 0, 0), (0, 0, 0.35))}),
                         (0.6, {"Jaw": (0, 0, 0), "Body": ((0, 0, 0), (0, 0, 0))})])
        cl("Hit", 0.5, [(0, {"Body": ((0, 0, 0), (0, 0, 0))}), (0.12, {"Body": ((0, 20, 15), (0, 0, -0.15))}),
                        (0.5, {"Body": ((0, 0, 0), (0, 0, 0))})])
        # De barriga para cima: o giro de 180° em z leva o corpo para baixo da origem; sobe a altura e
        # desce a `queda` do arquivo.
        h, q = c.MEDIDAS_CORPO["altura"], c.MEDIDAS_CORPO["queda"]
        cl("Death", 1.0, [(0, {"Root": ((0, 0, 0), (0, 0, 0))}), (1.0, {"Root": ((0, 0, 180), (0, h - q, 0)),
                                                                       "Tail": (0, 10, 0)})])
    return P, ossos, cores, clipes
