# Fotografa modelos gerados lado a lado (capturas de docs/ e ilustrações das raças), pelo próprio
# Blender: importa cada arquivo, põe a pose de um clipe num instante, alinha em grade e renderiza.
# Uso: blender -b --factory-startup --python ferramentas/conteudo/galeria.py -- saida.png \
#        [--clipe idle] [--tempo 0.4] [--colunas 6] [--rotulos] [--tamanho 1200x500] [--altura-igual] \
#        [--fundo #20302a] [--virar 0] [--passos 1] arquivos...
# --passos N: cada arquivo aparece N vezes, em instantes igualmente espaçados do clipe (tira de ciclo).
import math
import os
import sys

import bpy
import numpy
from mathutils import Vector

# O importador glTF do Blender 3.4 ainda usa numpy.bool, que o numpy do Debian já não tem.
if "bool" not in numpy.__dict__:
    numpy.bool = bool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import comum as c  # noqa: E402


def opcoes():
    args = c.argumentos()
    o = {"saida": args[0], "clipe": "", "tempo": 0.4, "colunas": 6, "rotulos": False, "tamanho": "1200x500",
         "altura_igual": False, "fundo": "#1d2a26", "virar": 0.0, "passos": 1, "arquivos": []}
    i = 1
    while i < len(args):
        a = args[i]
        if a == "--rotulos":
            o["rotulos"] = True
        elif a == "--altura-igual":
            o["altura_igual"] = True
        elif a.startswith("--"):
            chave = a[2:].replace("-", "_")
            v = args[i + 1]
            i += 1
            o[chave] = type(o[chave])(v) if not isinstance(o[chave], bool) else True
        else:
            o["arquivos"].append(a)
        i += 1
    return o


def importar(arq):
    antes = set(bpy.data.objects)
    if arq.endswith(".fbx"):
        bpy.ops.import_scene.fbx(filepath=arq, automatic_bone_orientation=False)
    else:
        bpy.ops.import_scene.gltf(filepath=arq)
    novos = [ob for ob in bpy.data.objects if ob not in antes]
    # As criaturas texturizadas recebem no jogo a imagem Textures/<Nome>_Texture.png do catálogo.
    tex = os.path.join(os.path.dirname(arq), "Textures", os.path.splitext(os.path.basename(arq))[0] + "_Texture.png")
    if arq.endswith(".fbx") and os.path.exists(tex):
        img = bpy.data.images.load(os.path.abspath(tex))
        for ob in novos:
            for slot in getattr(ob, "material_slots", []):
                m = slot.material
                if m and m.use_nodes and "Principled BSDF" in m.node_tree.nodes:
                    no = m.node_tree.nodes.new("ShaderNodeTexImage")
                    no.image = img
                    no.interpolation = "Closest"
                    m.node_tree.links.new(no.outputs["Color"], m.node_tree.nodes["Principled BSDF"].inputs["Base Color"])
    return novos


def acoes_de(ob):
    """As ações que vieram com esta armadura (cada arquivo importado traz as suas, com nomes que o
    Blender numera quando repetem)."""
    ad = ob.animation_data
    if not ad:
        return []
    r = [s.action for t in ad.nla_tracks for s in t.strips if s.action]
    if ad.action and ad.action not in r:
        r.append(ad.action)
    return r


def _nome_clipe(acao):
    nome = acao.name.split("|")[-1]
    return nome.rsplit(".", 1)[0] if nome[-4:-3] == "." and nome[-3:].isdigit() else nome


def posar(objs, clipe, tempo):
    for ob in objs:
        if ob.type != "ARMATURE":
            continue
        proprias = acoes_de(ob) or list(bpy.data.actions)
        acoes = [a for a in proprias if _nome_clipe(a).lower() == clipe.lower()]
        if ob.animation_data:
            for t in list(ob.animation_data.nla_tracks):
                ob.animation_data.nla_tracks.remove(t)
        if acoes:
            ob.animation_data_create()
            ob.animation_data.action = acoes[0]
            fps = bpy.context.scene.render.fps
            bpy.context.scene.frame_set(int(round(acoes[0].frame_range[0] + tempo * fps)))
    bpy.context.view_layer.update()


def caixa(objs):
    pts = []
    dg = bpy.context.evaluated_depsgraph_get()
    for ob in objs:
        if ob.type != "MESH":
            continue
        ev = ob.evaluated_get(dg)
        me = ev.to_mesh()
        pts.extend(ev.matrix_world @ v.co for v in me.vertices)
        ev.to_mesh_clear()
    if not pts:
        return Vector((0, 0, 0)), Vector((0, 0, 0))
    lo = Vector((min(p.x for p in pts), min(p.y for p in pts), min(p.z for p in pts)))
    hi = Vector((max(p.x for p in pts), max(p.y for p in pts), max(p.z for p in pts)))
    return lo, hi


def main():
    o = opcoes()
    c.limpar()
    cena = bpy.context.scene
    grupos = []
    for arq in o["arquivos"]:
        for k in range(o["passos"]):
            objs = importar(arq)
            raizes = [ob for ob in objs if ob.parent is None]
            piv = bpy.data.objects.new("piv", None)
            cena.collection.objects.link(piv)
            for r in raizes:
                r.parent = piv
            tempo = o["tempo"]
            if o["passos"] > 1:
                arm = [ob for ob in objs if ob.type == "ARMATURE"]
                proprias = acoes_de(arm[0]) if arm else []
                acoes = [a for a in proprias if _nome_clipe(a).lower() == o["clipe"].lower()]
                dur = (acoes[0].frame_range[1] - acoes[0].frame_range[0]) / cena.render.fps if acoes else 1.0
                tempo = dur * k / o["passos"]
            grupos.append((arq, objs, piv, tempo))
    # Pose e medida de um por vez (as ações são compartilhadas entre cópias importadas).
    medidas = []
    for arq, objs, piv, tempo in grupos:
        posar(objs, o["clipe"], tempo) if o["clipe"] else None
        piv.rotation_euler = (0, 0, math.radians(o["virar"]))
        bpy.context.view_layer.update()
        lo, hi = caixa(objs)
        medidas.append((lo, hi))
        # Congela a pose: aplica a armadura como forma fixa.
        dg = bpy.context.evaluated_depsgraph_get()
        for ob in objs:
            if ob.type == "MESH":
                ev = ob.evaluated_get(dg)
                me = bpy.data.meshes.new_from_object(ev)
                novo = bpy.data.objects.new(ob.name + "_f", me)
                novo.matrix_world = ob.matrix_world.copy()
                cena.collection.objects.link(novo)
                novo.parent = piv
                novo.matrix_parent_inverse = piv.matrix_world.inverted()
                ob.hide_render = True
            elif ob.type == "ARMATURE":
                ob.hide_render = True
    # --altura-igual: cada um cabe na mesma casa pela maior das suas medidas (objetos chatos não
    # viram planos gigantes); sem ela, as proporções verdadeiras entre eles ficam.
    def medida(lo, hi):
        return max(hi.x - lo.x, hi.y - lo.y, hi.z - lo.z) if o["altura_igual"] else hi.z - lo.z
    maior = max(medida(lo, hi) for lo, hi in medidas) or 1.0
    larg = max(max(hi.x - lo.x, hi.y - lo.y) * (maior / medida(lo, hi) if o["altura_igual"] else 1.0)
               for lo, hi in medidas) or 1.0
    passo = max(larg, maior * 0.7) * 1.15
    n = len(grupos)
    cols = min(o["colunas"], n)
    linhas = (n + cols - 1) // cols
    for i, ((arq, objs, piv, _), (lo, hi)) in enumerate(zip(grupos, medidas)):
        col, lin = i % cols, i // cols
        f = 1.0
        if o["altura_igual"] and medida(lo, hi) > 0:
            f = maior / medida(lo, hi)
        piv.scale = (f, f, f)
        cx, cy = (lo.x + hi.x) / 2 * f, (lo.y + hi.y) / 2 * f
        piv.location = (col * passo - cx, 0 - cy, -(lin * maior * 1.5) - lo.z * f)
        if o["rotulos"]:
            bpy.ops.object.text_add(location=(col * passo, -passo * 0.4, -(lin * maior * 1.5) - maior * 0.18))
            t = bpy.context.object
            t.data.body = os.path.splitext(os.path.basename(arq))[0]
            t.data.align_x = "CENTER"
            t.data.size = maior * 0.1
            t.rotation_euler = (math.radians(90), 0, 0)
            t.data.materials.append(c.material("rotulo", "#f0e6c8", emissao=1.0))
    # Câmera ortográfica de frente (o boneco olha para -y do Blender), luz de sol e fundo liso.
    w, h = (int(v) for v in o["tamanho"].split("x"))
    cena.render.resolution_x, cena.render.resolution_y = w, h
    cena.render.resolution_percentage = 100
    cam = bpy.data.objects.new("cam", bpy.data.cameras.new("cam"))
    cena.collection.objects.link(cam)
    cena.camera = cam
    cam.data.type = "ORTHO"
    total_w = cols * passo
    total_h = linhas * maior * 1.5
    cam.data.ortho_scale = max(total_w, total_h * w / h) * 1.02
    cam.location = ((cols - 1) * passo / 2, -20 * maior, -(linhas - 1) * maior * 0.75 + maior * 0.45)
    cam.rotation_euler = (math.radians(88), 0, 0)
    cam.location.z += 20 * maior * math.tan(math.radians(2))
    cam.data.clip_end = 200 * maior
    sol = bpy.data.objects.new("sol", bpy.data.lights.new("sol", "SUN"))
    sol.data.energy = 3.0
    sol.rotation_euler = (math.radians(50), math.radians(-20), math.radians(-30))
    cena.collection.objects.link(sol)
    mundo = bpy.data.worlds.new("mundo")
    cena.world = mundo
    mundo.use_nodes = True
    mundo.node_tree.nodes["Background"].inputs["Color"].default_value = c.cor_linear(o["fundo"])
    mundo.node_tree.nodes["Background"].inputs["Strength"].default_value = 1.0
    # Eevee: sem o ruído da amostragem, a imagem sai limpa e o PNG pequeno.
    cena.render.engine = "BLENDER_EEVEE"
    cena.cycles.samples = 16
    cena.cycles.use_denoising = False
    cena.cycles.seed = 1
    cena.view_settings.view_transform = "Standard"
    cena.render.image_settings.file_format = "PNG"
    cena.render.image_settings.color_mode = "RGB"
    cena.render.image_settings.compression = 100
    c.sem_carimbos(cena)
    cena.render.filepath = o["saida"]
    bpy.ops.render.render(write_still=True)
    c.limpar_png(o["saida"])


main()
