# Gera as criaturas do catálogo de monstros (assets/modelos/monstros/): famílias de corpo (quadrúpede,
# bípede, voador, serpente, aranha, gosma, peixe) com esqueleto, poses chave e clipes cujos nomes casam
# com os fragmentos dos papéis ("Idle", "Flying", "Swimming", "Walk", "Attack", "Attack2",
# "Bite", "Hit", "Death", "Jump"). Cada arquivo tem a altura que, vezes a escala da tabela do
# catálogo, dá a altura da forma; os que a tabela vira −90° olham para +x.
# Uso: blender -b --factory-startup --python ferramentas/conteudo/monstros.py -- <raiz> [nomes...]
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import comum as c  # noqa: E402
import figuras_bipedes as fb  # noqa: E402
import texturas as tx  # noqa: E402

PASTA = "assets/modelos/monstros"

# arquivo: (altura no próprio modelo, giro em y, família, parâmetros)
# `queda` (voadores e peixe): quanto o corpo desce ao morrer, em unidades do modelo; o menor pairar das
# linhas do catálogo que usam o arquivo, dividido pela escala delas, para nenhuma afundar no chão (o
# corpo morto fica onde o clipe o deixa). Sem `queda`, o morto fica na altura em que estava.
# A altura é a da tabela dividida pela escala da tabela (mesma altura para todas as linhas do arquivo).
CRIATURAS = {
    "morlanti-animais/Wolf.fbx": (1.0 / 0.19, 90, "quadrupede",
                                  dict(corpo=(0.45, 0.42, 1.1), perna=0.5, cabeca=0.34, focinho=0.22, cauda=0.55,
                                       orelhas="pontudas", cores=("#6d655c", "#4a443e", "#2a2622"))),
    "morlanti-animais/Cat.fbx": (0.45 / 0.1009, 90, "quadrupede",
                                 dict(corpo=(0.32, 0.3, 0.8), perna=0.36, cabeca=0.3, focinho=0.06, cauda=0.7,
                                      orelhas="pontudas", cores=("#8a7560", "#6a5a48", "#2a2622"))),
    "morlanti-animais/Dog.fbx": (0.35 / 0.0802, 90, "quadrupede",
                                 dict(corpo=(0.34, 0.32, 0.7), perna=0.3, cabeca=0.34, focinho=0.12, cauda=0.3,
                                      orelhas="caidas", cores=("#d9b98c", "#b08a60", "#2a2622"))),
    "morlanti-fazenda/Horse.fbx": (1.7 / 0.2462, 0, "quadrupede",
                                   dict(corpo=(0.5, 0.6, 1.5), perna=0.95, cabeca=0.32, focinho=0.35, cauda=0.6,
                                        pescoco=0.6, orelhas="pontudas", crina=True, comprimento=2.3,
                                        cores=("#7a5536", "#4a3422", "#1e1a16"))),
    "morlanti-fazenda/Pig.fbx": (0.6 / 0.1307, 0, "quadrupede",
                                 dict(corpo=(0.6, 0.5, 0.9), perna=0.22, cabeca=0.36, focinho=0.12, cauda=0.15,
                                      orelhas="caidas", comprimento=1.2, cores=("#e8a8a0", "#c07870", "#5a3030"))),
    "morlanti-fazenda/Cow.fbx": (1.8 / 0.3496, 0, "quadrupede",
                                 dict(corpo=(0.9, 0.8, 1.9), perna=0.75, cabeca=0.45, focinho=0.2, cauda=0.7,
                                      orelhas="chifres", comprimento=3.0, cores=("#f0ebe0", "#3a2a22", "#d8a0a0"))),
    "morlanti-inimigos/Rat.fbx": (0.45 / 0.197, 0, "quadrupede",
                                  dict(corpo=(0.3, 0.26, 0.6), perna=0.12, cabeca=0.22, focinho=0.14, cauda=0.8,
                                       orelhas="redondas", cores=("#8a8078", "#5a524a", "#e0a0a0"))),
    "morlanti-fofos/Yeti.fbx": (2.3 / 1.37, 0, "bipede",
                                dict(estilo="yeti", textura="Yeti")),
    "morlanti-monstros/Skeleton.fbx": (1.85 / 0.366, 0, "bipede", dict(estilo="esqueleto")),
    "morlanti-fofos/Cyclops.fbx": (3.0 / 1.788, 0, "bipede", dict(estilo="ciclope", textura="Cyclops")),
    "morlanti-fofos/GreenDemon.fbx": (1.2 / 0.723, 0, "bipede", dict(estilo="diabrete", textura="GreenDemon")),
    "morlanti-fofos/Demon.fbx": (2.2 / 1.33, 0, "bipede", dict(estilo="demonio", textura="Demon")),
    "morlanti-fofos/Ghost.fbx": (1.7 / 1.207, 0, "bipede", dict(estilo="fantasma", textura="Ghost")),
    "morlanti-fofos/Tree.fbx": (2.4 / 0.836, 0, "bipede", dict(estilo="arvore", textura="Tree")),
    "morlanti-fofos/Mushroom.fbx": (1.2 / 0.5766, 0, "bipede", dict(estilo="cogumelo", textura="Mushroom")),
    "morlanti-fofos/Chicken.fbx": (0.5 / 0.3081, 0, "bipede", dict(estilo="galinha", textura="Chicken")),
    "morlanti-monstros/Bat.fbx": (0.9 / 0.197, 0, "voador", dict(estilo="morcego", queda=5.0)),
    "morlanti-animais/Eagle.fbx": (0.8 / 0.178, 0, "voador", dict(estilo="aguia", queda=6.5)),
    "morlanti-inimigos/Wasp.fbx": (0.45 / 0.1627, 90, "voador", dict(estilo="vespa", queda=4.0)),
    "morlanti-fofos/Bee.fbx": (0.6 / 0.31, 0, "voador", dict(estilo="abelha", textura="Bee")),
    "morlanti-monstros/Dragon.fbx": (3.2 / 0.905, 0, "voador", dict(estilo="dragao", queda=0.4)),
    "morlanti-fofos/YellowDragon.fbx": (1.3 / 0.7794, 0, "voador", dict(estilo="dragaozinho", textura="YellowDragon")),
    "morlanti-inimigos/Snake.fbx": (0.8 / 0.2602, 0, "serpente", {}),
    "morlanti-inimigos/Spider.fbx": (0.9 / 0.459, 0, "aranha", {}),
    "morlanti-monstros/Slime.fbx": (1.6 / 0.821, 0, "gosma", {}),
    "morlanti-animais/Piranha.fbx": (0.6 / 0.1188, 0, "peixe", dict(comprimento=1.1, queda=2.0)),
}

O = c.Osso


# ---------------------------------------------------------------- quadrúpede


def quadrupede(p):
    lg, alt, comp = p["corpo"]
    perna = p["perna"]
    cab = p["cabeca"]
    c1, c2, c3 = p["cores"]
    y = perna + alt / 2
    zc = comp / 2
    pesc = p.get("pescoco", cab * 0.6)
    yc = y + alt * 0.25 + pesc * 0.7
    zcab = zc + pesc * 0.45 + cab * 0.3
    ossos = [O("Root", None, (0, 0, 0), 0.1), O("Body", "Root", (0, y, 0), 0.1),
             O("Neck", "Body", (0, y + alt * 0.2, zc * 0.9), 0.1), O("Head", "Neck", (0, yc, zcab), cab),
             O("Tail", "Body", (0, y + alt * 0.25, -zc), 0.1)]
    pernas = {"FrontLeftLeg": (lg * 0.32, zc * 0.7), "FrontRightLeg": (-lg * 0.32, zc * 0.7),
              "BackLeftLeg": (lg * 0.32, -zc * 0.7), "BackRightLeg": (-lg * 0.32, -zc * 0.7)}
    for n, (x, z) in pernas.items():
        ossos.append(O(n, "Body", (x, perna, z), 0.1))
    P = []
    P.append(c.caixa((lg, alt, comp), (0, y, 0), material="Body", osso="Body", afinar=0.9))
    P.append(c.caixa((lg * 0.7, alt * 0.6, pesc + 0.05), (0, y + alt * 0.15 + pesc * 0.3, zc + pesc * 0.2),
                     (-35, 0, 0), material="Body", osso="Neck"))
    P.append(c.caixa((cab * 0.9, cab * 0.8, cab), (0, yc, zcab), material="Head", osso="Head"))
    if p.get("focinho"):
        f = p["focinho"]
        P.append(c.caixa((cab * 0.55, cab * 0.45, f), (0, yc - cab * 0.15, zcab + cab / 2 + f / 2), material="Head",
                         osso="Head", afinar=0.85))
        P.append(c.caixa((cab * 0.2, cab * 0.15, 0.04), (0, yc - cab * 0.08, zcab + cab / 2 + f), material="Detail",
                         osso="Head"))
    for s in (-1, 1):
        P.append(c.caixa((0.05 * cab * 3, 0.06 * cab * 3, 0.02), (s * cab * 0.25, yc + cab * 0.12, zcab + cab / 2),
                         material="Detail", osso="Head"))
        o = p.get("orelhas")
        if o == "pontudas":
            P.append(c.cilindro(cab * 0.15, 0, cab * 0.4, 4, (s * cab * 0.3, yc + cab * 0.55, zcab - cab * 0.1),
                                (0, 0, -s * 15), "Fur", "Head"))
        elif o == "caidas":
            P.append(c.caixa((cab * 0.12, cab * 0.45, cab * 0.25), (s * cab * 0.5, yc + cab * 0.05, zcab - 0.05),
                             (0, 0, s * 15), material="Fur", osso="Head"))
        elif o == "redondas":
            P.append(c.cilindro(cab * 0.22, cab * 0.22, 0.03, 8, (s * cab * 0.35, yc + cab * 0.5, zcab - 0.02),
                                (90, 0, 0), "Detail", "Head"))
        elif o == "chifres":
            P.append(c.cilindro(cab * 0.08, 0, cab * 0.5, 5, (s * cab * 0.5, yc + cab * 0.45, zcab - 0.05),
                                (0, 0, -s * 60), "Detail", "Head"))
    if p.get("crina"):
        P.append(c.caixa((0.08, cab * 0.7, pesc + cab * 0.3), (0, yc - cab * 0.1, zc + pesc * 0.2), (-35, 0, 0),
                         material="Fur", osso="Neck"))
    for n, (x, z) in pernas.items():
        P.append(c.caixa((lg * 0.24, perna + 0.05, lg * 0.24), (x, perna / 2, z), material="Body", osso=n))
        P.append(c.caixa((lg * 0.27, perna * 0.12, lg * 0.3), (x, perna * 0.06, z + 0.02), material="Fur", osso=n))
    cauda = p.get("cauda", 0)
    if cauda:
        P.append(c.cilindro(lg * 0.1, lg * 0.04, cauda, 5, (0, y + alt * 0.25 - cauda * 0.35, -zc - cauda * 0.35),
                            (-130, 0, 0), "Fur", "Tail"))
    mats = {"Body": c1, "Head": c1, "Fur": c2, "Detail": c3}
    return P, ossos, mats, _clipes_quadrupede


def _clipes_quadrupede(arm, giro):
    # Cai de lado: o giro de 90° em z leva a meia largura para baixo; o corpo sobe isso.
    lado = c.MEDIDAS_CORPO["lado"]
    def clipe(nome, dur, quadros):
        ch = {}
        for t, ossos in quadros:
            for o, v in ossos.items():
                r, pos = v if isinstance(v, tuple) and len(v) == 2 and isinstance(v[0], tuple) else (v, None)
                ch.setdefault(o, []).append((t, r, pos))
        c.acao(arm, nome, dur, ch, giro_y=giro)

    def passo(A, t, T):
        f = math.sin(2 * math.pi * t / T)
        return {"FrontLeftLeg": (A * f, 0, 0), "BackRightLeg": (A * f, 0, 0),
                "FrontRightLeg": (-A * f, 0, 0), "BackLeftLeg": (-A * f, 0, 0)}
    clipe("Idle", 2.0, [(0, {"Head": (0, 0, 0), "Tail": (0, 0, 0)}),
                        (1.0, {"Head": (8, 10, 0), "Tail": (0, 20, 0), "Body": ((0, 0, 0), (0, -0.01, 0))}),
                        (2.0, {"Head": (0, 0, 0), "Tail": (0, 0, 0)})])
    # Só o passo: o papel de andar acha "walk" antes de "run", então um clipe de corrida nunca tocaria.
    for nome, T, A, sobe in (("Walk", 0.9, 22, 0.02),):
        q = []
        for i in range(5):
            t = T * i / 4
            d = dict(passo(A, t, T))
            d["Body"] = ((3 * math.sin(4 * math.pi * t / T), 0, 0), (0, sobe * abs(math.sin(2 * math.pi * t / T)), 0))
            d["Head"] = (-4 * math.sin(4 * math.pi * t / T), 0, 0)
            d["Tail"] = (0, 15 * math.sin(2 * math.pi * t / T), 0)
            q.append((t, d))
        clipe(nome, T, q)
    clipe("Attack", 0.8, [(0, {"Body": ((0, 0, 0), (0, 0, 0)), "Head": (0, 0, 0)}),
                          (0.25, {"Body": ((-10, 0, 0), (0, 0, -0.1)), "Head": (-20, 0, 0)}),
                          (0.4, {"Body": ((8, 0, 0), (0, 0, 0.25)), "Head": (25, 0, 0)}),
                          (0.8, {"Body": ((0, 0, 0), (0, 0, 0)), "Head": (0, 0, 0)})])
    clipe("Attack2", 1.0, [(0, {"Body": ((0, 0, 0), (0, 0, 0))}),
                           (0.4, {"Body": ((-30, 0, 0), (0, 0.15, 0)), "FrontLeftLeg": (-50, 0, 0),
                                  "FrontRightLeg": (-40, 0, 0), "Head": (-10, 0, 0)}),
                           (0.6, {"Body": ((5, 0, 0), (0, 0, 0.1))}), (1.0, {"Body": ((0, 0, 0), (0, 0, 0))})])
    clipe("Hit", 0.5, [(0, {"Body": ((0, 0, 0), (0, 0, 0)), "Head": (0, 0, 0)}),
                       (0.12, {"Body": ((-6, 0, 5), (0, 0, -0.12)), "Head": (-25, 15, 0)}),
                       (0.5, {"Body": ((0, 0, 0), (0, 0, 0)), "Head": (0, 0, 0)})])
    clipe("Death", 1.2, [(0, {"Root": ((0, 0, 0), (0, 0, 0))}),
                         (0.5, {"Root": ((0, 0, 40), (0, 0, 0)), "Head": (20, 0, 0)}),
                         (1.0, {"Root": ((0, 0, 90), (0, lado, 0)), "Head": (10, 0, 20), "FrontLeftLeg": (-20, 0, 0),
                                "BackLeftLeg": (20, 0, 0)}),
                         (1.2, {"Root": ((0, 0, 90), (0, lado, 0)), "Head": (10, 0, 20), "FrontLeftLeg": (-20, 0, 0),
                                "BackLeftLeg": (20, 0, 0)})])
    clipe("Jump", 0.8, [(0, {"Root": ((0, 0, 0), (0, 0, 0))}), (0.3, {"Root": ((-10, 0, 0), (0, 0.3, 0)),
                                                                     "Tail": (30, 0, 0)}),
                        (0.6, {"Root": ((5, 0, 0), (0, 0.05, 0))}), (0.8, {"Root": ((0, 0, 0), (0, 0, 0))})])


# ---------------------------------------------------------------- montagem e exportação


def gerar(arquivo, raiz):
    altura, giro, familia, p = CRIATURAS[arquivo]
    c.limpar()
    c.zerar_materiais()
    construtor = {"quadrupede": quadrupede, "bipede": fb.bipede, "voador": fb.voador, "serpente": fb.serpente,
                  "aranha": fb.aranha, "gosma": fb.gosma, "peixe": fb.peixe}[familia]
    pecas, ossos, mats, clipes = construtor(p)
    (_, lo_y, _), (_, hi_y, _) = c.limites(pecas)
    # Altura exata do arquivo, com a base no chão (y = 0) do próprio modelo.
    f = altura / (hi_y - lo_y)
    c.escalar(pecas, f, ossos)
    for pc in pecas:
        pc.mover(pos=(0, -lo_y * f, 0))
    for o in ossos:
        o.cabeca = (o.cabeca[0], o.cabeca[1] - lo_y * f, o.cabeca[2])
    c.MEDIDAS_CORPO["lado"] = max(abs(v[0]) for pc in pecas for v in pc.verts)
    c.MEDIDAS_CORPO["costas"] = max(0.0, -min(v[2] for pc in pecas for v in pc.verts))
    c.MEDIDAS_CORPO["altura"] = altura
    c.MEDIDAS_CORPO["queda"] = p.get("queda", 0.0)
    if giro:
        for pc in pecas:
            pc.mover(rot=(0, giro, 0))
        for o in ossos:
            o.cabeca = c._rot(o.cabeca, (0, giro, 0))
    textura = p.get("textura")
    materiais = {}
    if textura:
        # Uma só superfície com a paleta: o catálogo põe a mesma imagem como albedo de todas.
        pasta_tex = os.path.join(raiz, PASTA, os.path.dirname(arquivo), "Textures")
        os.makedirs(pasta_tex, exist_ok=True)
        nome_png = textura + "_Texture.png"
        caminho_png = os.path.join(pasta_tex, nome_png)
        paleta = tx.Paleta(4, 4, 4)
        nomes = list(mats.keys())
        with open(caminho_png, "wb") as fh:
            fh.write(paleta.imagem([tx.hexa(mats[n]) for n in nomes]))
        # O FBX não cita a imagem (o exportador gravaria o caminho absoluto da máquina): quem usa o
        # modelo aplica a textura da linha do catálogo, que casa com estes UVs.
        materiais[textura] = c.material(textura, "#ffffff", 0.85)
        for pc in pecas:
            pc.uv = paleta.uv(nomes.index(pc.material))
            pc.material = textura
    else:
        for n, cor in mats.items():
            materiais[n] = c.material(n, cor, 0.8)
    usados = {pc.material for pc in pecas}
    materiais = {n: m for n, m in materiais.items() if n in usados}
    arm = c.armadura("Esqueleto", ossos)
    c.objeto_malha("Corpo", pecas, materiais, [o.nome for o in ossos], arm)
    clipes(arm, giro)
    destino = os.path.join(raiz, PASTA, arquivo)
    if arquivo.endswith(".glb"):
        c.exportar_glb(destino)
    else:
        c.exportar_fbx(destino)


def main():
    args = c.argumentos()
    raiz = args[0] if args else "."
    pedidos = args[1:]
    for arquivo in CRIATURAS:
        if not pedidos or any(x in arquivo for x in pedidos):
            gerar(arquivo, raiz)


if __name__ == "__main__":
    main()
