# Peças comuns dos geradores de conteúdo rodados dentro do Blender (blender -b --factory-startup
# --python ...). Tudo é descrito nas coordenadas do glTF (x à esquerda do boneco, y para cima, z para a
# frente) e convertido para as do Blender só na hora de criar os dados, para que os números dos
# geradores sejam os mesmos que o motor lê. Nada aqui usa acaso nem relógio: a mesma entrada dá os
# mesmos bytes (o FBX recebe uma data fixa no cabeçalho).
import math
import os
import sys

import bpy

# ---------------------------------------------------------------- geometria em listas (coords glTF)


def _rot(v, r):
    """Gira v pelos ângulos de Euler r (graus, x depois y depois z: a ordem usual dos nós 3D)."""
    x, y, z = v
    ax, ay, az = (math.radians(a) for a in r)
    c, s = math.cos(ax), math.sin(ax)
    y, z = y * c - z * s, y * s + z * c
    c, s = math.cos(ay), math.sin(ay)
    x, z = x * c + z * s, -x * s + z * c
    c, s = math.cos(az), math.sin(az)
    x, y = x * c - y * s, x * s + y * c
    return (x, y, z)


class Peca:
    """Uma malha de faces planas presa inteira a um osso (pele rígida) e a um material."""

    def __init__(self, verts, faces, material, osso=None, uv=None):
        self.verts = [tuple(v) for v in verts]
        self.faces = [tuple(f) for f in faces]
        self.material = material
        self.osso = osso
        self.uv = uv  # (u, v) único da peça inteira: a casa da paleta na textura

    def mover(self, pos=(0, 0, 0), rot=(0, 0, 0), escala=(1, 1, 1)):
        vs = []
        for v in self.verts:
            v = (v[0] * escala[0], v[1] * escala[1], v[2] * escala[2])
            v = _rot(v, rot)
            vs.append((v[0] + pos[0], v[1] + pos[1], v[2] + pos[2]))
        self.verts = vs
        return self


def caixa(tam, pos=(0, 0, 0), rot=(0, 0, 0), material="", osso=None, afinar=1.0):
    """Caixa de tamanho tam; afinar < 1 estreita a face de cima (troncos, saias)."""
    sx, sy, sz = (t / 2 for t in tam)
    vs = []
    for y in (-sy, sy):
        f = afinar if y > 0 else 1.0
        for x, z in ((-sx, -sz), (sx, -sz), (sx, sz), (-sx, sz)):
            vs.append((x * f, y, z * f))
    faces = [(0, 1, 2, 3)[::-1], (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]
    return Peca(vs, faces, material, osso).mover(pos, rot)


def cilindro(r_baixo, r_cima, altura, lados=8, pos=(0, 0, 0), rot=(0, 0, 0), material="", osso=None,
             escala=(1, 1, 1)):
    """Cilindro (cone quando r_cima é 0) em pé, com a base em y = -altura/2."""
    vs = []
    h = altura / 2
    for i in range(lados):
        a = 2 * math.pi * i / lados
        vs.append((r_baixo * math.sin(a), -h, r_baixo * math.cos(a)))
    for i in range(lados):
        a = 2 * math.pi * i / lados
        vs.append((r_cima * math.sin(a), h, r_cima * math.cos(a)))
    faces = [tuple(range(lados))[::-1]]
    if r_cima > 0:
        faces.append(tuple(range(lados, 2 * lados)))
        for i in range(lados):
            j = (i + 1) % lados
            faces.append((i, j, lados + j, lados + i))
    else:
        vs = vs[:lados] + [(0, h, 0)]
        for i in range(lados):
            j = (i + 1) % lados
            faces.append((i, j, lados))
    return Peca(vs, faces, material, osso).mover(pos, rot, escala)


def esfera(raio, segmentos=8, aneis=5, pos=(0, 0, 0), rot=(0, 0, 0), escala=(1, 1, 1), material="", osso=None):
    vs = [(0, -raio, 0)]
    for k in range(1, aneis):
        t = math.pi * k / aneis
        y = -raio * math.cos(t)
        r = raio * math.sin(t)
        for i in range(segmentos):
            a = 2 * math.pi * i / segmentos
            vs.append((r * math.sin(a), y, r * math.cos(a)))
    vs.append((0, raio, 0))
    topo = len(vs) - 1
    faces = []
    for i in range(segmentos):
        faces.append((0, 1 + (i + 1) % segmentos, 1 + i))
    for k in range(aneis - 2):
        b = 1 + k * segmentos
        for i in range(segmentos):
            j = (i + 1) % segmentos
            faces.append((b + i, b + j, b + segmentos + j, b + segmentos + i))
    b = 1 + (aneis - 2) * segmentos
    for i in range(segmentos):
        faces.append((b + i, b + (i + 1) % segmentos, topo))
    return Peca(vs, faces, material, osso).mover(pos, rot, escala)


def toro(r_interno, r_externo, lados=12, secao=4, pos=(0, 0, 0), rot=(0, 0, 0), material="", osso=None):
    rm = (r_interno + r_externo) / 2
    rs = (r_externo - r_interno) / 2
    vs = []
    for i in range(lados):
        a = 2 * math.pi * i / lados
        for k in range(secao):
            b = 2 * math.pi * k / secao
            r = rm + rs * math.cos(b)
            vs.append((r * math.sin(a), rs * math.sin(b), r * math.cos(a)))
    faces = []
    for i in range(lados):
        i2 = (i + 1) % lados
        for k in range(secao):
            k2 = (k + 1) % secao
            faces.append((i * secao + k, i2 * secao + k, i2 * secao + k2, i * secao + k2))
    return Peca(vs, faces, material, osso).mover(pos, rot)


def quadro(larg, alt, pos=(0, 0, 0), rot=(0, 0, 0), material="", osso=None):
    """Quadrado fino de duas faces (bandeiras, asas): duas faces opostas, sem depender do material."""
    w, h = larg / 2, alt / 2
    vs = [(-w, -h, 0), (w, -h, 0), (w, h, 0), (-w, h, 0)]
    return Peca(vs, [(0, 1, 2, 3), (3, 2, 1, 0)], material, osso).mover(pos, rot)


def limites(pecas):
    xs = [v[0] for p in pecas for v in p.verts]
    ys = [v[1] for p in pecas for v in p.verts]
    zs = [v[2] for p in pecas for v in p.verts]
    return (min(xs), min(ys), min(zs)), (max(xs), max(ys), max(zs))


def escalar(pecas, f, ossos=None):
    for p in pecas:
        p.verts = [(v[0] * f, v[1] * f, v[2] * f) for v in p.verts]
    if ossos:
        for o in ossos:
            o.cabeca = tuple(c * f for c in o.cabeca)
            o.comprimento *= f


# ---------------------------------------------------------------- cena do Blender


def limpar():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    cena = bpy.context.scene
    cena.render.fps = 30
    cena.frame_start = 0
    cena.frame_end = 0


def _bl(v):
    """glTF (x, y, z) → Blender (x, -z, y)."""
    return (v[0], -v[2], v[1])


def cor_linear(hexa):
    """#rrggbb (sRGB) → RGBA linear, como o glTF guarda a cor base."""
    h = hexa.lstrip("#")
    rgb = [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]
    lin = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in rgb]
    return (lin[0], lin[1], lin[2], 1.0)


_materiais = {}


def material(nome, hexa, rugosidade=0.85, metalico=0.0, emissao=0.0, imagem=None, alfa=1.0):
    """Material de princípio BSDF (o exportador glTF o traduz para PBR metálico-rugoso)."""
    if nome in _materiais:
        return _materiais[nome]
    m = bpy.data.materials.new(nome)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = cor_linear(hexa)
    bsdf.inputs["Roughness"].default_value = rugosidade
    bsdf.inputs["Metallic"].default_value = metalico
    bsdf.inputs["Specular"].default_value = 0.5
    if emissao > 0:
        bsdf.inputs["Emission"].default_value = cor_linear(hexa)
        bsdf.inputs["Emission Strength"].default_value = emissao
    if alfa < 1.0:
        bsdf.inputs["Alpha"].default_value = alfa
        m.blend_method = "BLEND"
    if imagem:
        tex = m.node_tree.nodes.new("ShaderNodeTexImage")
        tex.image = imagem
        tex.interpolation = "Closest"
        m.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    _materiais[nome] = m
    return m


def zerar_materiais():
    _materiais.clear()


def objeto_malha(nome, pecas, materiais, grupos=None, pai=None, suave=False):
    """Cria o objeto de malha com as peças; `materiais` dá a ordem das superfícies (nome → material).
    `grupos` lista os ossos (grupos de vértices) quando a malha tem pele rígida."""
    verts, faces, mats, uvs, vgrupo = [], [], [], [], []
    ordem = list(materiais.keys())
    for p in pecas:
        base = len(verts)
        verts.extend(_bl(v) for v in p.verts)
        for f in p.faces:
            faces.append(tuple(base + i for i in f))
            mats.append(ordem.index(p.material))
            uvs.append(p.uv)
        vgrupo.extend([p.osso] * len(p.verts))
    me = bpy.data.meshes.new(nome)
    me.from_pydata(verts, [], faces)
    for nome_m in ordem:
        me.materials.append(materiais[nome_m])
    for i, poly in enumerate(me.polygons):
        poly.material_index = mats[i]
        poly.use_smooth = suave
    if any(u is not None for u in uvs):
        camada = me.uv_layers.new(name="UVMap")
        for i, poly in enumerate(me.polygons):
            u = uvs[i] or (0.5, 0.5)
            for li in poly.loop_indices:
                camada.data[li].uv = u
    me.validate()
    me.update()
    ob = bpy.data.objects.new(nome, me)
    bpy.context.scene.collection.objects.link(ob)
    if grupos:
        for g in grupos:
            ob.vertex_groups.new(name=g)
        for i, g in enumerate(vgrupo):
            if g is not None:
                ob.vertex_groups[g].add([i], 1.0, "REPLACE")
    if pai is not None:
        ob.parent = pai
        if pai.type == "ARMATURE":
            mod = ob.modifiers.new("Armature", "ARMATURE")
            mod.object = pai
    return ob


class Osso:
    """`para_tras`: o osso aponta para -z (em vez de +y), e o quadro dele fica girado 90° em x: y para
    trás, z para cima. É o quadro das mãos do Troll, em que as peças giradas (90, 0, 0) ficam de pé."""

    def __init__(self, nome, pai, cabeca, comprimento=0.05, para_tras=False):
        self.nome, self.pai, self.cabeca, self.comprimento = nome, pai, tuple(cabeca), comprimento
        self.para_tras = para_tras


def armadura(nome, ossos):
    """Ossos todos apontando para cima (+y do glTF), sem rolagem: o quadro de cada osso é o do modelo,
    então as rotações das poses e os deslocamentos das peças presas valem nos eixos do glTF."""
    arm = bpy.data.armatures.new(nome)
    ob = bpy.data.objects.new(nome, arm)
    bpy.context.scene.collection.objects.link(ob)
    bpy.context.view_layer.objects.active = ob
    bpy.ops.object.mode_set(mode="EDIT")
    feitos = {}
    for o in ossos:
        b = arm.edit_bones.new(o.nome)
        b.head = _bl(o.cabeca)
        if o.para_tras:
            b.tail = _bl((o.cabeca[0], o.cabeca[1], o.cabeca[2] - o.comprimento))
        else:
            b.tail = _bl((o.cabeca[0], o.cabeca[1] + o.comprimento, o.cabeca[2]))
        b.roll = 0.0
        if o.pai:
            b.parent = feitos[o.pai]
        b.use_connect = False
        feitos[o.nome] = b
    bpy.ops.object.mode_set(mode="OBJECT")
    for pb in ob.pose.bones:
        pb.rotation_mode = "QUATERNION"
    return ob


# ---------------------------------------------------------------- animação por poses chave


def _mulq(a, b):
    return (a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3],
            a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2],
            a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1],
            a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0])


def _quat(r):
    """Rotação nos eixos do glTF (= eixos locais do osso) → quatérnio (w, x, y, z). `r` é uma tupla de
    Euler em graus (x, depois y, depois z, como _rot) ou uma lista de giros [("z", 78), ("x", -20)]
    aplicados nessa ordem (o braço desce e depois balança)."""
    if r and isinstance(r[0], (int, float)):
        r = [("x", r[0]), ("y", r[1]), ("z", r[2])]
    q = (1.0, 0.0, 0.0, 0.0)
    for eixo, ang in r:
        h = math.radians(ang) / 2
        g = {"x": (math.cos(h), math.sin(h), 0.0, 0.0), "y": (math.cos(h), 0.0, math.sin(h), 0.0),
             "z": (math.cos(h), 0.0, 0.0, math.sin(h))}[eixo]
        q = _mulq(g, q)
    return q


def _girar_y_quat(q, graus):
    """Conjuga q por um giro em y: a mesma pose descrita para um bicho virado de `graus`."""
    h = math.radians(graus) / 2
    r = (math.cos(h), 0.0, math.sin(h), 0.0)
    ri = (r[0], -r[1], -r[2], -r[3])
    return _mulq(_mulq(r, q), ri)


def acao(ob, nome, duracao, chaves, linear=True, giro_y=0.0):
    """Cria a ação `nome` de `duracao` segundos. `chaves`: {osso: [(t, rot_graus, pos_ou_None)]}.
    Cada ação vai para a sua própria faixa de NLA, que é como o exportador separa as animações.
    `giro_y`: as poses foram escritas para um corpo olhando +z e o modelo foi virado esse tanto."""
    fps = bpy.context.scene.render.fps
    a = bpy.data.actions.new(nome)
    a.use_fake_user = True
    ob.animation_data_create()
    ob.animation_data.action = a
    # Todo osso recebe chaves em todo clipe: o tocador não escreve o que o clipe não anima, e um osso
    # esquecido ficaria na pose do clipe anterior.
    chaves = dict(chaves)
    for pb in ob.pose.bones:
        ks = chaves.get(pb.name, [])
        if not ks:
            ks = [(0, (0, 0, 0), (0, 0, 0)), (duracao, (0, 0, 0), (0, 0, 0))]
        elif all(p is None for _, _, p in ks):
            ks = [(t, r, (0, 0, 0) if i in (0, len(ks) - 1) else None) for i, (t, r, p) in enumerate(ks)]
        chaves[pb.name] = ks
    for osso in sorted(chaves):
        pb = ob.pose.bones[osso]
        for t, r, p in chaves[osso]:
            f = t * fps
            pb.rotation_quaternion = _girar_y_quat(_quat(r), giro_y) if giro_y else _quat(r)
            pb.keyframe_insert("rotation_quaternion", frame=f, group=osso)
            if p is not None:
                pb.location = _rot(p, (0, giro_y, 0)) if giro_y else p
                pb.keyframe_insert("location", frame=f, group=osso)
        pb.rotation_quaternion = (1, 0, 0, 0)
        pb.location = (0, 0, 0)
    for fc in a.fcurves:
        for k in fc.keyframe_points:
            k.interpolation = "LINEAR" if linear else "BEZIER"
    a.frame_range = (0, duracao * fps)
    a.use_frame_range = True
    ob.animation_data.action = None
    trilha = ob.animation_data.nla_tracks.new()
    trilha.name = nome
    trilha.strips.new(nome, 0, a)
    trilha.mute = False
    return a


# Medidas do corpo em montagem, já na escala do arquivo (lidas pelos clipes de morte, que deitam o
# corpo rente ao chão): "lado", a maior meia largura em x; "costas", o quanto ele vai para trás (-z);
# "altura", a do arquivo; "queda", quanto um voador ou peixe pode descer ao morrer.
MEDIDAS_CORPO = {"lado": 0.0, "costas": 0.0, "altura": 0.0, "queda": 0.0}


# ---------------------------------------------------------------- exportação determinística


def exportar_glb(caminho, animacoes=True):
    os.makedirs(os.path.dirname(caminho) or ".", exist_ok=True)
    bpy.ops.export_scene.gltf(
        filepath=caminho, export_format="GLB", export_copyright="", export_yup=True,
        export_apply=False, export_animations=animacoes, export_nla_strips=True,
        export_force_sampling=False, export_frame_range=False, export_def_bones=False,
        export_skins=True, export_morph=False, export_lights=False, export_cameras=False,
        export_extras=False, export_texcoords=True, export_normals=True, export_colors=False,
        export_materials="EXPORT", export_image_format="AUTO", use_selection=False,
        export_optimize_animation_size=True)


def exportar_fbx(caminho):
    """FBX binário com as ações inteiras em tomadas. Escala de unidades no cabeçalho e eixos cozidos
    nas malhas: quem lê (assimp) vê um metro do Blender como uma unidade, com os nós sem escala. O
    exportador põe a hora atual no cabeçalho: ela é trocada por uma data fixa para que a saída não
    mude entre execuções."""
    import datetime as _dt
    from io_scene_fbx import export_fbx_bin

    class _DataFixa(_dt.datetime):
        @classmethod
        def now(cls, tz=None):
            return _dt.datetime(2026, 1, 1, 0, 0, 0)

    class _Modulo:
        datetime = _DataFixa

    # Os identificadores dos objetos FBX saem de hash() de textos, que o Python sorteia a cada
    # processo: troca por um resumo estável do texto, e zera a tabela de identificadores a cada
    # arquivo (senão os de um dependeriam dos exportados antes na mesma sessão).
    from io_scene_fbx import fbx_utils
    import hashlib

    def _uuid_estavel(uuids, chave):
        if isinstance(chave, int) and 0 <= chave < 2**63:
            u = chave
        else:
            u = int.from_bytes(hashlib.sha256(repr(chave).encode()).digest()[:8], "little") % int(1e9)
        while u in uuids:
            u += 1
        return fbx_utils.UUID(u)

    # Os nós do FBX levam a pose do momento da exportação: com as faixas de NLA ligadas ela seria a
    # soma dos clipes. Faixas mudas e nenhuma ação deixam o esqueleto no repouso (a pose de ligação).
    for ob in bpy.data.objects:
        if ob.animation_data:
            ob.animation_data.action = None
            for t in ob.animation_data.nla_tracks:
                t.mute = True
    bpy.context.scene.frame_set(0)
    fbx_utils._keys_to_uuids.clear()
    fbx_utils._uuids_to_keys.clear()
    antigo_uuid = fbx_utils._key_to_uuid
    fbx_utils._key_to_uuid = _uuid_estavel
    antigo = export_fbx_bin.datetime
    export_fbx_bin.datetime = _Modulo
    try:
        os.makedirs(os.path.dirname(caminho) or ".", exist_ok=True)
        bpy.ops.export_scene.fbx(
            filepath=caminho, use_selection=False, apply_unit_scale=True, global_scale=1.0,
            apply_scale_options="FBX_SCALE_UNITS", axis_forward="-Z", axis_up="Y", bake_space_transform=True,
            object_types={"ARMATURE", "MESH"}, use_mesh_modifiers=False, mesh_smooth_type="FACE",
            add_leaf_bones=False, primary_bone_axis="Y", secondary_bone_axis="X",
            bake_anim=True, bake_anim_use_all_bones=False, bake_anim_use_nla_strips=False,
            bake_anim_use_all_actions=True, bake_anim_force_startend_keying=True,
            bake_anim_step=2.0, bake_anim_simplify_factor=4.0, path_mode="STRIP",
            embed_textures=False, use_custom_props=False)
    finally:
        export_fbx_bin.datetime = antigo
        fbx_utils._key_to_uuid = antigo_uuid


def sem_carimbos(cena):
    """O PNG do render leva data, hora, tempo de render e caminho do arquivo nos metadados: tudo
    desligado, para a imagem sair igual a cada execução."""
    for nome in dir(cena.render):
        if nome.startswith("use_stamp"):
            setattr(cena.render, nome, False)


def limpar_png(caminho):
    """Tira do PNG os blocos de texto (o Cycles grava neles os tempos do render, que mudam a cada
    execução); os pixels ficam como estão."""
    import struct
    with open(caminho, "rb") as f:
        d = f.read()
    saida, i = [d[:8]], 8
    while i < len(d):
        n = struct.unpack(">I", d[i:i + 4])[0]
        if d[i + 4:i + 8] not in (b"tEXt", b"zTXt", b"iTXt", b"tIME"):
            saida.append(d[i:i + 12 + n])
        i += 12 + n
    with open(caminho, "wb") as f:
        f.write(b"".join(saida))


def argumentos():
    """Argumentos depois de '--' na linha do blender."""
    if "--" in sys.argv:
        return sys.argv[sys.argv.index("--") + 1:]
    return []
