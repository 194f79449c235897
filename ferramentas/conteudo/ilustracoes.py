# Ilustrações das raças (assets/ilustracoes/racas/{troll,human,elf,dwarf}.png): o casal de cada raça
# como o jogo o mostra, renderizado pelo Blender. O Troll é o modelo próprio da raça; as outras
# raças são o boneco genérico com a tinta, a largura e as peças de raça do jogo. Pose: o meio do
# clipe de parado. Determinístico (amostragem com semente fixa).
# Uso: blender -b --factory-startup --python ferramentas/conteudo/ilustracoes.py -- <raiz>
import math
import os
import sys

import bpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import comum as c  # noqa: E402
import figuras  # noqa: E402

RACAS = {
    "human": ("Human", "character-male-a", "character-female-a", "#2a3a4a"),
    "elf": ("Elf", "character-male-c", "character-female-c", "#22402e"),
    "dwarf": ("Dwarf", "character-male-b", "character-female-d", "#4a3222"),
    "troll": ("Troll", None, None, "#1d3a2c"),
}


def posar(arm, clipe, t):
    acao = bpy.data.actions.get(clipe)
    arm.animation_data_create()
    for tr in list(arm.animation_data.nla_tracks):
        arm.animation_data.nla_tracks.remove(tr)
    arm.animation_data.action = acao
    bpy.context.scene.frame_set(int(round(t * bpy.context.scene.render.fps)))


def cena(chave):
    raca, m, f, fundo = RACAS[chave]
    c.limpar()
    c.zerar_materiais()
    if raca == "Troll":
        img = bpy.data.images.load(os.path.abspath("assets/racas/troll/troll_cor.png"))
        for sexo, H, x in (("masculino", 2.3, -0.62), ("feminino", 2.13, 0.62)):
            mat = c.material("troll_" + sexo, "#ffffff", 0.85, imagem=img)
            pecas, ossos = figuras._troll_pecas(H, sexo == "feminino")
            (_, _, _), (_, ymax, _) = c.limites(pecas)
            k = H / ymax
            c.escalar(pecas, k)
            for p in pecas:
                p.mover(pos=(x, 0, 0))
            for o in ossos:
                o.cabeca = (o.cabeca[0] * k + x, o.cabeca[1] * k, o.cabeca[2] * k)
            arm = c.armadura("Armature_" + sexo, ossos)
            c.objeto_malha("Troll_" + sexo, pecas, {"troll": mat}, [o.nome for o in ossos], arm)
            nomes = set(a.name for a in bpy.data.actions)
            figuras._clipes_troll(arm, sexo == "feminino", H)
            for a in bpy.data.actions:
                if a.name not in nomes:
                    a.name = a.name + "_" + sexo
            arm.animation_data_create()
            for tr in list(arm.animation_data.nla_tracks):
                arm.animation_data.nla_tracks.remove(tr)
            arm.animation_data.action = bpy.data.actions["Idle_" + sexo]
        altura = 2.3
    else:
        meio = 0.27 * figuras.PROPORCAO[raca] + 0.05
        for nome, x in ((m, -meio), (f, meio)):
            antes = set(a.name for a in bpy.data.actions)
            arm = figuras.personagem(nome, ".", exportar=False, raca=raca, deslocar=x)
            novo = [a for a in bpy.data.actions if a.name not in antes]
            for a in novo:
                a.name = a.name + "_" + nome
            arm.animation_data_create()
            for tr in list(arm.animation_data.nla_tracks):
                arm.animation_data.nla_tracks.remove(tr)
            arm.animation_data.action = bpy.data.actions["idle_" + nome]
        altura = 0.8
    bpy.context.scene.frame_set(12)
    return altura, fundo


def render(chave, saida):
    altura, fundo = cena(chave)
    cn = bpy.context.scene
    cn.render.resolution_x, cn.render.resolution_y = 320, 240
    cn.render.resolution_percentage = 100
    cam = bpy.data.objects.new("cam", bpy.data.cameras.new("cam"))
    cn.collection.objects.link(cam)
    cn.camera = cam
    # Câmera ortográfica virada 18° e enquadrada pela caixa das figuras na pose, com folga.
    bpy.context.view_layer.update()
    dg = bpy.context.evaluated_depsgraph_get()
    pts = []
    for ob in cn.objects:
        if ob.type == "MESH":
            ev = ob.evaluated_get(dg)
            me = ev.to_mesh()
            pts.extend(ev.matrix_world @ v.co for v in me.vertices)
            ev.to_mesh_clear()
    lo = [min(p[i] for p in pts) for i in range(3)]
    hi = [max(p[i] for p in pts) for i in range(3)]
    centro = [(a + b) / 2 for a, b in zip(lo, hi)]
    w, h = hi[0] - lo[0], hi[2] - lo[2]
    ang = math.radians(18)
    cam.data.type = "ORTHO"
    cam.data.ortho_scale = max(w * 1.3, h * 1.18 * 320 / 240)
    d = altura * 10
    cam.location = (centro[0] + d * math.sin(ang), centro[1] - d * math.cos(ang), centro[2] + h * 0.02)
    cam.rotation_euler = (math.radians(90), 0, ang)
    cam.data.clip_end = d * 4
    for nome, energia, rot, cor in (("chave", 3.2, (50, -10, -35), "#ffc88a"), ("contra", 2.0, (120, 0, 160),
                                                                            "#7fb4c8")):
        luz = bpy.data.objects.new(nome, bpy.data.lights.new(nome, "SUN"))
        luz.data.energy = energia
        luz.data.color = c.cor_linear(cor)[:3]
        luz.rotation_euler = tuple(math.radians(a) for a in rot)
        cn.collection.objects.link(luz)
    mundo = bpy.data.worlds.new("mundo")
    cn.world = mundo
    mundo.use_nodes = True
    mundo.node_tree.nodes["Background"].inputs["Color"].default_value = c.cor_linear(fundo)
    cn.render.engine = "CYCLES"
    cn.cycles.samples = 24
    cn.cycles.use_denoising = False
    cn.cycles.seed = 7
    cn.view_settings.view_transform = "Standard"
    cn.render.image_settings.file_format = "PNG"
    cn.render.image_settings.color_mode = "RGB"
    cn.render.image_settings.compression = 90
    c.sem_carimbos(cn)
    cn.render.filepath = saida
    bpy.ops.render.render(write_still=True)
    c.limpar_png(saida)


def main():
    args = c.argumentos()
    raiz = args[0] if args else "."
    pasta = os.path.join(raiz, "assets/ilustracoes/racas")
    os.makedirs(pasta, exist_ok=True)
    for chave in RACAS:
        render(chave, os.path.abspath(os.path.join(pasta, chave + ".png")))


main()
