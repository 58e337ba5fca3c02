"""The figures of the shell scenes: the intro cartoon (Figures/Intro), and the two characters of every level
finale (Figures/FinaleDouding on the left; Figures/FinaleApple, FinaleBrush, FinaleBlocks, FinaleMirror,
FinaleSparkle on the right). Every finale character has "Step": one play is a short dance that ends in its
rest pose, and its own play count loops it (the finale plays it once, then again with its own count)."""

import buddies
from figlib import Figure

M = "Figures/Mascot/"
B = "Figures/Buddies/"
I = "Figures/Intro/"

ARM_PIVOT = [0.8276, 0.5]
EYE_SPRITES = {"blink": M + "eye_blink", "happy": M + "eye_happy"}
MOUTH_SPRITES = {"open": M + "mouth_open", "laugh": M + "mouth_laugh"}


def rig(f, p, body_sprite, body_pivot, face_y, eye_dx, eye_y=0.14, eye_scale=1.0, mouth_y=-0.22, cheek_dx=0.72,
        cheek_y=-0.13, arm=(1.0, 0.95), arm_rot=50, feet=0.68, foot_scale=1.0, shadow_scale=1.0, body_scale=1.0,
        x=0.0, y=0.0, parent=None, order=0, body_parent_y=0.22, face_parent=None, arm_parent=None, feet_on=True):
    """A character on 豆丁's skeleton: bones <p>root, shadow, hop, footL/R, body, armL/R, face, eyeL/R, mouth.
    Returns the draw-order number after its parts."""
    f.bone(p + "root", parent, x=x, y=y)
    f.bone(p + "shadow", p + "root")
    f.bone(p + "hop", p + "root")
    if feet_on:
        f.bone(p + "footL", p + "hop", x=-feet)
        f.bone(p + "footR", p + "hop", x=feet)
    f.bone(p + "body", p + "hop", y=body_parent_y)
    ap = arm_parent or p + "body"
    f.bone(p + "armL", ap, x=-arm[0], y=arm[1], rotation=arm_rot)
    f.bone(p + "armR", ap, x=arm[0], y=arm[1], rotation=-arm_rot)
    f.bone(p + "face", face_parent or p + "body", y=face_y)
    f.bone(p + "eyeL", p + "face", x=-eye_dx, y=eye_y)
    f.bone(p + "eyeR", p + "face", x=eye_dx, y=eye_y)
    f.bone(p + "mouth", p + "face", y=mouth_y)
    o = order
    f.part(p + "shadow", p + "shadow", M + "shadow", o, y=0.02, scaleX=shadow_scale, scaleY=shadow_scale)
    f.part(p + "armL", p + "armL", M + "arm", o + 1, pivot=ARM_PIVOT)
    f.part(p + "armR", p + "armR", M + "arm", o + 1, pivot=ARM_PIVOT, scaleX=-1)
    if body_sprite:
        f.part(p + "body", p + "body", body_sprite, o + 2, pivot=body_pivot, scaleX=body_scale, scaleY=body_scale)
    if feet_on:
        for s in "LR":
            f.part(p + "foot" + s, p + "foot" + s, M + "foot", o + 3, pivot=[0.5, 0], scaleX=foot_scale,
                   scaleY=foot_scale)
    es = eye_scale
    f.part(p + "cheekL", p + "face", M + "cheek", o + 4, x=-cheek_dx, y=cheek_y, alpha=0.9, scaleX=es, scaleY=es)
    f.part(p + "cheekR", p + "face", M + "cheek", o + 4, x=cheek_dx, y=cheek_y, alpha=0.9, scaleX=es, scaleY=es)
    f.part(p + "eyeL", p + "eyeL", M + "eye", o + 5, sprites=EYE_SPRITES, scaleX=es, scaleY=es)
    f.part(p + "eyeR", p + "eyeR", M + "eye", o + 5, sprites=EYE_SPRITES, scaleX=es, scaleY=es)
    f.part(p + "mouth", p + "mouth", M + "mouth", o + 5, pivot=[0.5, 0.7931], sprites=MOUTH_SPRITES, scaleX=es,
           scaleY=es)
    return o + 6


def neg(keys):
    """The same rotation keys for the mirrored limb."""
    return [(k[0], -k[1]) + tuple(k[2:]) for k in keys]


def jump_keys(t0, d, h):
    """One jump of d seconds and h units starting at t0: hop translate, body squash, shadow shrink."""
    hop = [(t0, 0, 0, "out"), (t0 + d * 0.2, 0, 0, "out"), (t0 + d * 0.55, 0, h, "in"), (t0 + d * 0.85, 0, 0),
           (t0 + d, 0, 0)]
    body = [(t0, 1, 1, "out"), (t0 + d * 0.18, 1.12, 0.86, "smooth"), (t0 + d * 0.3, 0.92, 1.12, "smooth"),
            (t0 + d * 0.55, 1, 1, "in"), (t0 + d * 0.8, 0.96, 1.05), (t0 + d * 0.86, 1.14, 0.86, "out"),
            (t0 + d, 1, 1)]
    shadow = [(t0 + d * 0.2, 1, 1, "out"), (t0 + d * 0.55, 0.6, 0.6, "in"), (t0 + d * 0.85, 1, 1)]
    return hop, body, shadow


def face_keys(a, p, t_happy, t_end, mouth="laugh"):
    a.sprite(p + "eyeL", (0, ""), (t_happy, "happy"), (t_end, ""))
    a.sprite(p + "eyeR", (0, ""), (t_happy, "happy"), (t_end, ""))
    a.sprite(p + "mouth", (0, "open"), (t_happy, mouth), (t_end, ""))


# ---------------- the finale characters ----------------

def douding():
    f = Figure("FinaleDouding", "豆丁 cheering, the left character of every level finale. The same pictures and skeleton\n"
               "as Figures/Mascot; the origin is at the feet. \"Step\" (3 s): two cheering jumps, then waving\n"
               "both arms; it ends in the rest pose, its own play count loops it.")
    rig(f, "", M + "body", [0.5, 0], 1.26, 0.44)
    a = f.anim("Step", 3.0, 0, "two jumps with the arms up, then a swaying wave with both arms")
    h1, b1, s1 = jump_keys(0.0, 0.8, 1.0)
    h2, b2, s2 = jump_keys(0.8, 0.8, 1.2)
    a.translate("hop", *(h1 + h2[1:]))
    a.scale("body", *(b1 + b2[1:] + [(2.8, 1, 1)]))
    a.scale("shadow", *(s1 + s2))
    a.rotate("body", (1.6, 0, "smooth"), (1.9, 7, "smooth"), (2.2, -7, "smooth"), (2.5, 7, "smooth"), (2.8, 0))
    up = [(0, 0, "out"), (0.16, 15, "out"), (0.3, -100, "smooth"), (0.68, -60, "out"), (0.8, 10, "out"),
          (0.96, 15, "out"), (1.1, -110, "smooth"), (1.48, -60, "out"), (1.62, -100, "smooth"), (1.9, -130, "smooth"),
          (2.2, -90, "smooth"), (2.5, -130, "smooth"), (2.8, 0)]
    a.rotate("armL", *up)
    a.rotate("armR", *neg(up))
    a.rotate("footL", (0.16, 0, "out"), (0.4, 14, "in"), (0.66, 0), (0.96, 0, "out"), (1.2, 14, "in"), (1.46, 0))
    a.rotate("footR", (0.16, 0, "out"), (0.4, -14, "in"), (0.66, 0), (0.96, 0, "out"), (1.2, -14, "in"), (1.46, 0))
    face_keys(a, "", 0.3, 2.85)
    return f.save()


def apple():
    f = Figure("FinaleApple", "The apple friend, the right character of the food-health finale. Origin at the feet.\n"
               "\"Step\" (3 s): a side-step dance with swinging arms and a wiggling leaf; ends in the rest pose.")
    o = rig(f, "", B + "apple", [0.5, 0], 1.02, 0.42, eye_scale=0.9, cheek_dx=0.7, arm=(1.1, 0.95), feet=0.55,
            shadow_scale=1.05)
    f.bone("leaf", "body", x=0.02, y=1.92)
    f.part("leaf", "leaf", B + "apple_leaf", o, pivot=[0.15, 0.09])
    a = f.anim("Step", 3.0, 0, "steps left, right, left, right with little hops, then a jump")
    rot = [(0, 0, "smooth")]
    for i, side in enumerate((-1, 1, -1, 1)):
        rot.append((0.5 * i + 0.5, -side * 12, "smooth"))
    hop_keys = [(0, 0, 0, "out")]
    for i, side in enumerate((-1, 1, -1, 1)):
        t = 0.5 * i
        prev = 0 if i == 0 else -side * 0.35
        hop_keys += [(t + 0.25, (prev + side * 0.35) / 2, 0.28, "in"), (t + 0.5, side * 0.35, 0, "out")]
    hop_keys += [(2.1, 0, 0, "out"), (2.5, 0, 0.9, "in"), (2.85, 0, 0), (3.0, 0, 0)]
    a.translate("hop", *hop_keys)
    a.rotate("body", *(rot + [(2.1, 0, "smooth"), (3.0, 0)]))
    a.scale("body", (2.0, 1, 1, "out"), (2.1, 1.12, 0.88, "smooth"), (2.25, 0.92, 1.1, "smooth"), (2.5, 1, 1, "in"),
            (2.85, 1.12, 0.88, "out"), (3.0, 1, 1))
    a.rotate("armL", (0, 0, "smooth"), (0.5, -90, "smooth"), (1.0, 10, "smooth"), (1.5, -90, "smooth"),
             (2.0, 10, "smooth"), (2.3, -120, "smooth"), (2.8, -110, "smooth"), (3.0, 0))
    a.rotate("armR", (0, 0, "smooth"), (0.5, -10, "smooth"), (1.0, 90, "smooth"), (1.5, -10, "smooth"),
             (2.0, 90, "smooth"), (2.3, 120, "smooth"), (2.8, 110, "smooth"), (3.0, 0))
    a.rotate("leaf", (0, 0, "smooth"), (0.25, 20, "smooth"), (0.5, -15, "smooth"), (0.75, 20, "smooth"),
             (1.0, -15, "smooth"), (1.25, 20, "smooth"), (1.5, -15, "smooth"), (1.75, 20, "smooth"),
             (2.0, -15, "smooth"), (2.5, 25, "smooth"), (3.0, 0))
    a.scale("shadow", (2.1, 1, 1, "out"), (2.5, 0.6, 0.6, "in"), (2.85, 1, 1))
    face_keys(a, "", 0.2, 2.9)
    return f.save()


def brush():
    f = Figure("FinaleBrush", "The toothbrush friend, the right character of the tooth-brushing finale. Origin at the\n"
               "feet. \"Step\" (3 s): scrubs left and right in a cloud of foam bubbles, then jumps; ends at rest.")
    o = rig(f, "", B + "brush", [0.5, 0], 1.18, 0.3, eye_scale=0.72, cheek_dx=0.45, cheek_y=-0.1, mouth_y=-0.18,
            arm=(0.6, 1.05), feet=0.36, foot_scale=0.9, shadow_scale=0.8, body_parent_y=0.16)
    spots = [(-0.9, 2.3), (0.95, 2.5), (-0.6, 2.9), (0.5, 3.1), (0.0, 2.7)]
    for i, (x, y) in enumerate(spots, 1):
        f.bone(f"bubble{i}", "root", x=x * 0.5, y=2.6)
        f.part(f"bubble{i}", f"bubble{i}", B + "bubble", o, visible=False)
    a = f.anim("Step", 3.0, 0, "six quick scrubs (0-1.8 s) with bubbles rising and popping, a jump (1.9-2.7 s)")
    rot = [(0, 0, "smooth")]
    for i in range(6):
        rot.append((0.15 + i * 0.3, 12 if i % 2 == 0 else -12, "smooth"))
    rot += [(1.95, 0, "smooth"), (3.0, 0)]
    a.rotate("body", *rot)
    a.translate("hop", (0, 0, 0, "smooth"), (0.9, 0, 0.06, "smooth"), (1.8, 0, 0, "out"), (1.95, 0, 0, "out"),
                (2.3, 0, 1.0, "in"), (2.65, 0, 0), (3.0, 0, 0))
    a.scale("body", (1.85, 1, 1, "out"), (1.95, 1.1, 0.88, "smooth"), (2.1, 0.92, 1.1, "smooth"), (2.3, 1, 1, "in"),
            (2.65, 1.1, 0.9, "out"), (2.85, 1, 1))
    a.scale("shadow", (1.95, 1, 1, "out"), (2.3, 0.6, 0.6, "in"), (2.65, 1, 1))
    scrub = [(0, 0, "smooth")]
    for i in range(6):
        scrub.append((0.15 + i * 0.3, -60 if i % 2 == 0 else -20, "smooth"))
    a.rotate("armL", *(scrub + [(1.95, 0, "out"), (2.3, -110, "smooth"), (2.7, -90, "smooth"), (3.0, 0)]))
    a.rotate("armR", (0, 0, "smooth"), (0.4, 30, "smooth"), (1.8, 30, "smooth"), (1.95, 0, "out"), (2.3, 110, "smooth"),
             (2.7, 90, "smooth"), (3.0, 0))
    for i, (x, y) in enumerate(spots, 1):
        t0 = 0.1 + (i - 1) * 0.22
        a.visible(f"bubble{i}", (0, False), (t0, True), (t0 + 0.9, False))
        a.translate(f"bubble{i}", (t0, x * 0.1, -0.2, "out"), (t0 + 0.8, x * 0.5, y - 2.6))
        a.scale(f"bubble{i}", (t0, 0.3, 0.3, "out"), (t0 + 0.6, 1.1, 1.1), (t0 + 0.75, 1.4, 1.4), (t0 + 0.9, 0.2, 0.2))
        a.alpha(f"bubble{i}", (t0 + 0.7, 1), (t0 + 0.9, 0))
    face_keys(a, "", 0.3, 2.9)
    return f.save()


def blocks():
    f = Figure("FinaleBlocks", "The colour-block friend: three stacked blocks (red, blue, yellow with the face), the right\n"
               "character of the colour-block finale. Origin at the feet. \"Step\" (3 s): the blocks bounce one\n"
               "after another, twice, then the top block flips round; ends at rest.")
    f.bone("root")
    f.bone("shadow", "root")
    f.bone("hop", "root")
    f.bone("footL", "hop", x=-0.52)
    f.bone("footR", "hop", x=0.52)
    f.bone("b1", "hop", y=0.2)
    f.bone("b2", "b1", y=1.18)
    f.bone("b3", "b2", y=1.73)  # the top block turns about its own centre
    f.bone("armL", "b2", x=-0.78, y=0.55, rotation=50)
    f.bone("armR", "b2", x=0.78, y=0.55, rotation=-50)
    f.bone("face", "b3", y=-0.03)
    f.bone("eyeL", "face", x=-0.34, y=0.12)
    f.bone("eyeR", "face", x=0.34, y=0.12)
    f.bone("mouth", "face", y=-0.22)
    f.part("shadow", "shadow", M + "shadow", 0, y=0.02)
    f.part("armL", "armL", M + "arm", 1, pivot=ARM_PIVOT)
    f.part("armR", "armR", M + "arm", 1, pivot=ARM_PIVOT, scaleX=-1)
    for name, bone, h in (("block_red", "b1", 120), ("block_blue", "b2", 110)):
        f.part(bone, bone, B + name, 2, pivot=[0.5, 16 / (h + 24)])
    f.part("b3", "b3", B + "block_yellow", 2, pivot=[0.5, 1 - 73 / 154])
    for s in "LR":
        f.part("foot" + s, "foot" + s, M + "foot", 3, pivot=[0.5, 0])
    f.part("cheekL", "face", M + "cheek", 4, x=-0.52, y=-0.12, alpha=0.9, scaleX=0.8, scaleY=0.8)
    f.part("cheekR", "face", M + "cheek", 4, x=0.52, y=-0.12, alpha=0.9, scaleX=0.8, scaleY=0.8)
    f.part("eyeL", "eyeL", M + "eye", 5, sprites=EYE_SPRITES, scaleX=0.8, scaleY=0.8)
    f.part("eyeR", "eyeR", M + "eye", 5, sprites=EYE_SPRITES, scaleX=0.8, scaleY=0.8)
    f.part("mouth", "mouth", M + "mouth", 5, pivot=[0.5, 0.7931], sprites=MOUTH_SPRITES, scaleX=0.8, scaleY=0.8)
    a = f.anim("Step", 3.0, 0, "a bounce runs up the stack twice (0-1.6 s), then the top block hops and flips (1.7-2.7 s)")
    for bone, lag in (("b1", 0.0), ("b2", 0.12), ("b3", 0.24)):
        keys = []
        for rep in (0, 0.8):
            t = lag + rep
            keys += [(t, 1, 1, "smooth"), (t + 0.12, 1.14, 0.84, "smooth"), (t + 0.28, 0.92, 1.1, "smooth"),
                     (t + 0.45, 1, 1)]
        a.scale(bone, *keys)
    a.translate("b3", (1.7, 0, 0, "out"), (2.1, 0, 0.8, "in"), (2.5, 0, 0), (2.6, 0, -0.05, "out"), (2.75, 0, 0))
    a.rotate("b3", (1.7, 0, "smooth"), (2.5, -360))
    a.translate("b2", (0.3, 0, 0, "out"), (0.45, 0, 0.1, "in"), (0.6, 0, 0), (1.1, 0, 0, "out"), (1.25, 0, 0.1, "in"),
                (1.4, 0, 0))
    a.rotate("hop", (0, 0, "smooth"), (0.4, 4, "smooth"), (0.8, -4, "smooth"), (1.2, 4, "smooth"), (1.6, 0))
    a.rotate("armL", (0, 0, "smooth"), (0.4, -70, "smooth"), (0.8, 0, "smooth"), (1.2, -70, "smooth"), (1.6, 0, "smooth"),
             (2.1, -120, "smooth"), (2.6, -120, "smooth"), (3.0, 0))
    a.rotate("armR", (0, 0, "smooth"), (0.4, 70, "smooth"), (0.8, 0, "smooth"), (1.2, 70, "smooth"), (1.6, 0, "smooth"),
             (2.1, 120, "smooth"), (2.6, 120, "smooth"), (3.0, 0))
    face_keys(a, "", 0.25, 2.9)
    return f.save()


def mirror():
    f = Figure("FinaleMirror", "The dentist's-mirror friend, the right character of the dentist finale: a round mirror\n"
               "(its face) hopping on its handle like a pogo stick. Origin at the handle's foot.\n"
               "\"Step\" (3 s): three pogo hops, a shine runs over the mirror, a little bow; ends at rest.")
    f.bone("root")
    f.bone("shadow", "root")
    f.bone("hop", "root")
    f.bone("body", "hop")
    f.bone("head", "body", y=2.0)
    f.bone("armL", "head", x=-0.95, y=-0.25, rotation=40)
    f.bone("armR", "head", x=0.95, y=-0.25, rotation=-40)
    f.bone("face", "head", y=-0.02)
    f.bone("eyeL", "face", x=-0.32, y=0.14)
    f.bone("eyeR", "face", x=0.32, y=0.14)
    f.bone("mouth", "face", y=-0.26)
    f.bone("glint", "head", x=-0.35, y=0.35)
    f.part("shadow", "shadow", M + "shadow", 0, y=0.02, scaleX=0.6, scaleY=0.8)
    f.part("armL", "armL", M + "arm", 1, pivot=ARM_PIVOT)
    f.part("armR", "armR", M + "arm", 1, pivot=ARM_PIVOT, scaleX=-1)
    f.part("handle", "body", B + "mirror_handle", 2, pivot=[0.5, 6 / 190])
    f.part("head", "head", B + "mirror_head", 3)
    f.part("cheekL", "face", M + "cheek", 4, x=-0.5, y=-0.12, alpha=0.9, scaleX=0.75, scaleY=0.75)
    f.part("cheekR", "face", M + "cheek", 4, x=0.5, y=-0.12, alpha=0.9, scaleX=0.75, scaleY=0.75)
    f.part("eyeL", "eyeL", M + "eye", 5, sprites=EYE_SPRITES, scaleX=0.75, scaleY=0.75)
    f.part("eyeR", "eyeR", M + "eye", 5, sprites=EYE_SPRITES, scaleX=0.75, scaleY=0.75)
    f.part("mouth", "mouth", M + "mouth", 5, pivot=[0.5, 0.7931], sprites=MOUTH_SPRITES, scaleX=0.75, scaleY=0.75)
    f.part("glint", "glint", B + "sparkle", 6, visible=False)
    a = f.anim("Step", 3.0, 0, "three hops (0-1.8 s), the shine (1.8-2.3 s), a bow (2.3-3 s)")
    hop, sq, sh = [], [], []
    for i in range(3):
        t = i * 0.6
        hop += [(t, 0, 0, "out"), (t + 0.1, 0, 0, "out"), (t + 0.32, 0, 0.8, "in"), (t + 0.55, 0, 0), (t + 0.6, 0, 0)]
        sq += [(t, 1, 1, "out"), (t + 0.08, 1.1, 0.85, "smooth"), (t + 0.2, 0.95, 1.08, "smooth"), (t + 0.45, 1, 1),
               (t + 0.55, 1.08, 0.88, "out"), (t + 0.6, 1, 1)]
        sh += [(t + 0.1, 1, 1, "out"), (t + 0.32, 0.55, 0.55, "in"), (t + 0.55, 1, 1)]
    a.translate("hop", *hop)
    a.scale("body", *sq)
    a.scale("shadow", *sh)
    a.rotate("head", (0, 0, "smooth"), (0.3, 12, "smooth"), (0.9, -12, "smooth"), (1.5, 12, "smooth"),
             (1.8, 0, "smooth"), (2.45, 0, "smooth"), (2.65, -18, "smooth"), (3.0, 0))
    a.rotate("body", (2.3, 0, "smooth"), (2.6, 10, "smooth"), (3.0, 0))
    a.rotate("armL", (0, 0, "smooth"), (0.3, -110, "smooth"), (1.8, -110, "smooth"), (2.1, -60, "smooth"),
             (2.6, 40, "smooth"), (3.0, 0))
    a.rotate("armR", (0, 0, "smooth"), (0.3, 110, "smooth"), (1.8, 110, "smooth"), (2.1, 150, "smooth"),
             (2.3, 110, "smooth"), (2.6, 60, "smooth"), (3.0, 0))
    a.visible("glint", (0, False), (1.8, True), (2.4, False))
    a.translate("glint", (1.8, 0, 0, "smooth"), (2.3, 0.7, -0.7))
    a.scale("glint", (1.8, 0.2, 0.2, "out"), (2.0, 1.2, 1.2, "smooth"), (2.4, 0.2, 0.2))
    a.rotate("glint", (1.8, 0), (2.4, 180))
    face_keys(a, "", 0.35, 2.9)
    return f.save()


def sparkle_tooth():
    f = Figure("FinaleSparkle", "The sparkling tooth with a pink bow, the right character of the dental-beauty finale:\n"
               "豆丁's shining friend (豆丁's pictures, a little smaller). Origin at the feet. \"Step\" (3 s):\n"
               "a spin of twinkles round her, a happy jump with a heart; ends at rest.")
    k = 0.84
    o = rig(f, "", M + "body", [0.5, 0], 1.26 * k, 0.44 * k, eye_scale=k, cheek_dx=0.72 * k, arm=(1.0 * k, 0.95 * k),
            feet=0.6, foot_scale=0.9, shadow_scale=0.85, body_scale=k)
    f.bone("bow", "face", x=0.62, y=0.72, rotation=-18)
    f.part("bow", "bow", B + "bow", o)
    f.bone("orbit", "root", y=1.1)
    for i in range(3):
        import math
        ang = math.radians(90 + i * 120)
        f.bone(f"tw{i + 1}", "orbit", x=round(1.45 * math.cos(ang), 3), y=round(1.1 * math.sin(ang), 3))
        f.part(f"tw{i + 1}", f"tw{i + 1}", B + "sparkle", o + 1, visible=False)
    f.bone("heart", "root", x=0.9, y=2.4)
    f.part("heart", "heart", B + "heart", o + 2, visible=False)
    a = f.anim("Step", 3.0, 0, "twinkles circle round her (0-1.6 s), a jump with a heart (1.6-2.7 s)")
    a.rotate("orbit", (0, 0), (1.6, -360))
    for i in range(1, 4):
        a.visible(f"tw{i}", (0, True), (1.6, False))
        a.scale(f"tw{i}", (0, 0.2, 0.2, "out"), (0.3, 1, 1, "smooth"), (0.8, 0.7, 0.7, "smooth"), (1.3, 1, 1, "in"),
                (1.6, 0.2, 0.2))
        a.rotate(f"tw{i}", (0, 0), (1.6, 360))
    a.rotate("body", (0, 0, "smooth"), (0.4, 6, "smooth"), (0.8, -6, "smooth"), (1.2, 6, "smooth"), (1.6, 0))
    a.rotate("bow", (0, 0, "smooth"), (0.2, 15, "smooth"), (0.4, -10, "smooth"), (0.6, 15, "smooth"), (0.8, 0),
             (2.1, 0, "smooth"), (2.3, 20, "smooth"), (2.6, 0))
    h, b, s = jump_keys(1.6, 1.1, 1.0)
    a.translate("hop", *h)
    a.scale("body", *b)
    a.scale("shadow", *s)
    a.rotate("armL", (0, 0, "smooth"), (0.4, -30, "smooth"), (1.6, -30, "smooth"), (1.9, -120, "smooth"),
             (2.5, -100, "smooth"), (3.0, 0))
    a.rotate("armR", (0, 0, "smooth"), (0.4, 30, "smooth"), (1.6, 30, "smooth"), (1.9, 120, "smooth"),
             (2.5, 100, "smooth"), (3.0, 0))
    a.visible("heart", (0, False), (2.0, True), (2.9, False))
    a.translate("heart", (2.0, 0, -0.4, "out"), (2.9, 0.2, 0.5))
    a.scale("heart", (2.0, 0.2, 0.2, "out"), (2.3, 1.2, 1.2, "smooth"), (2.9, 0.9, 0.9))
    a.alpha("heart", (2.6, 1), (2.9, 0))
    face_keys(a, "", 0.3, 2.9)
    return f.save()


# ---------------- the intro cartoon ----------------

def intro():
    f = Figure("Intro", "The entrance's intro cartoon, shown once per run: the curtains open on a stage, 豆丁 hops in\n"
               "and says hello, the toothbrush and toothpaste friends pop up beside him, and all three jump for\n"
               "joy under a shower of stars. The origin is the centre of the screen (the figure fills the view,\n"
               "19.2 x 10.8 units). \"Step\" (7.5 s) plays once; the menus appear when it ends.")
    f.bone("root")
    f.bone("backdrop", "root")
    f.bone("rays", "root", y=-1.0)
    f.part("backdrop", "backdrop", I + "backdrop", 0)
    f.part("rays", "rays", I + "rays", 1, visible=False)
    o = 2
    # 豆丁 stands in the middle of the stage floor, the friends beside him; "cast" makes them 1.4 times
    # their finale size
    f.bone("cast", "root", y=-3.75, scaleX=1.4, scaleY=1.4)
    o = rig(f, "dd_", M + "body", [0.5, 0], 1.26, 0.44, parent="cast", order=o)
    o = rig(f, "tb_", B + "brush", [0.5, 0], 1.18, 0.3, eye_scale=0.72, cheek_dx=0.45, cheek_y=-0.1, mouth_y=-0.18,
            arm=(0.6, 1.05), feet=0.36, foot_scale=0.9, shadow_scale=0.8, body_parent_y=0.16, x=-3.0,
            parent="cast", order=o)
    o = rig(f, "tp_", B + "paste", [0.5, 0], 1.45, 0.34, eye_scale=0.78, cheek_dx=0.52, cheek_y=-0.1, mouth_y=-0.2,
            arm=(0.8, 1.25), feet=0.4, foot_scale=0.9, shadow_scale=0.85, body_parent_y=0.16, x=3.0,
            parent="cast", order=o)
    stars = [(-6.0, 2.6), (-3.0, 3.1), (0.0, 3.3), (3.0, 3.1), (6.0, 2.6), (-7.6, 0.6), (7.6, 0.6)]
    for i, (x, y) in enumerate(stars, 1):
        f.bone(f"star{i}", "root", x=x, y=y)
        f.part(f"star{i}", f"star{i}", B + "star" if i % 2 else B + "sparkle", o, visible=False)
    o += 1
    f.bone("curtainL", "root", x=-4.8)
    f.bone("curtainR", "root", x=4.8)
    f.bone("valance", "root", y=4.55)
    f.part("curtainL", "curtainL", I + "curtain_left", o)
    f.part("curtainR", "curtainR", I + "curtain_right", o)
    f.part("valance", "valance", I + "valance", o + 1)

    a = f.anim("Step", 7.5, 1, "0-1 s curtains open; 1-2.2 s 豆丁 hops in from the left; 2.2-3.8 s he waves hello;\n"
               "3.8-5 s the toothbrush and the toothpaste pop up; 5-6.6 s all jump under the stars; rest to 7.5 s")
    a.translate("curtainL", (0, 0, 0, "in"), (0.2, 0, 0, "smooth"), (1.1, -9.6, 0))
    a.translate("curtainR", (0, 0, 0, "in"), (0.2, 0, 0, "smooth"), (1.1, 9.6, 0))
    a.visible("rays", (0, False), (1.0, True))
    a.alpha("rays", (1.0, 0), (1.8, 0.7), (7.5, 0.7))
    a.rotate("rays", (1.0, 0), (7.5, -75))
    # 豆丁 hops in: three hops from x -10 to 0
    hop = [(0, -11, 0)]
    xs = [-11, -7.2, -3.6, 0]
    t = 1.0
    for i in range(3):
        x0, x1 = xs[i], xs[i + 1]
        hop += [(t, x0, 0, "out"), (t + 0.2, (x0 + x1) / 2, 0.8, "in"), (t + 0.4, x1, 0)]
        t += 0.4
    h1, b1, s1 = jump_keys(5.0, 0.8, 1.1)
    h2, b2, s2 = jump_keys(5.8, 0.8, 1.1)
    a.translate("dd_hop", *(hop + h1 + h2[1:]))
    a.scale("dd_body", (1.0, 1, 1), (1.35, 1.08, 0.92), (1.4, 1, 1), (1.75, 1.08, 0.92), (1.8, 1, 1),
            (2.15, 1.12, 0.88, "out"), (2.35, 1, 1), *(b1 + b2[1:]))
    wave = [(2.2, 0, "out"), (2.5, 120, "smooth"), (2.75, 88, "smooth"), (3.0, 120, "smooth"), (3.25, 88, "smooth"),
            (3.5, 120, "in"), (3.8, 0)]
    cheer = [(5.0, 0, "out"), (5.16, 15, "out"), (5.3, -100, "smooth"), (5.68, -60, "out"), (5.8, 10, "out"),
             (5.96, 15, "out"), (6.1, -110, "smooth"), (6.48, -60, "out"), (6.6, 0)]
    a.rotate("dd_armR", *(wave + [(5.0, 0, "out"), (5.16, -15, "out"), (5.3, 100, "smooth"), (5.68, 60, "out"),
                                  (5.8, -10, "out"), (5.96, -15, "out"), (6.1, 110, "smooth"), (6.48, 60, "out"), (6.6, 0)]))
    a.rotate("dd_armL", (2.2, 0, "smooth"), (2.6, 10, "smooth"), (3.5, 10, "smooth"), (3.8, 0), *cheer)
    a.rotate("dd_body", (2.2, 0, "smooth"), (2.5, -4, "smooth"), (3.5, -4, "smooth"), (3.8, 0))
    a.scale("dd_shadow", (1.0, 0.6, 0.6), (1.4, 1, 1), *(s1 + s2))
    a.translate("dd_shadow", *[(k[0], k[1], 0) + tuple(k[3:]) for k in hop])
    a.sprite("dd_mouth", (0, ""), (1.0, "open"), (2.2, "laugh"), (3.8, "open"), (5.0, "laugh"), (6.8, ""))
    for e in ("dd_eyeL", "dd_eyeR"):
        a.sprite(e, (0, ""), (2.4, "happy"), (3.4, ""), (5.2, "happy"), (6.8, ""), (7.2, "blink"), (7.32, ""))
    # the friends pop up from below the floor, springy
    for p, t0, side in (("tb_", 3.8, 1), ("tp_", 4.2, -1)):
        a.translate(p + "hop", (0, 0, -6, "step"), (t0, 0, -6, "out"), (t0 + 0.35, 0, 1.2, "in"), (t0 + 0.65, 0, 0),
                    *jump_keys(5.0, 0.8, 1.0)[0], *jump_keys(5.8, 0.8, 1.0)[0][1:])
        a.scale(p + "body", (t0 + 0.6, 1, 1, "out"), (t0 + 0.7, 1.14, 0.86, "smooth"), (t0 + 0.85, 1, 1),
                *jump_keys(5.0, 0.8, 1.0)[1], *jump_keys(5.8, 0.8, 1.0)[1][1:])
        a.visible(p + "shadow", (0, False), (t0 + 0.55, True))
        a.rotate(p + "armL", (t0, 0, "out"), (t0 + 0.4, -100, "smooth"), (t0 + 0.8, -60, "smooth"), (5.0, 0, "out"),
                 (5.3, -110, "smooth"), (5.7, -70, "smooth"), (6.1, -110, "smooth"), (6.6, 0))
        a.rotate(p + "armR", (t0, 0, "out"), (t0 + 0.4, 100, "smooth"), (t0 + 0.8, 60, "smooth"), (5.0, 0, "out"),
                 (5.3, 110, "smooth"), (5.7, 70, "smooth"), (6.1, 110, "smooth"), (6.6, 0))
        a.rotate(p + "body", (t0 + 0.8, 0, "smooth"), (t0 + 0.95, side * 6, "smooth"), (5.0, 0))
        for e in ("eyeL", "eyeR"):
            a.sprite(p + e, (0, ""), (t0 + 0.5, "happy"), (t0 + 0.9, ""), (5.2, "happy"), (6.8, ""))
        a.sprite(p + "mouth", (0, ""), (t0, "open"), (5.0, "laugh"), (6.8, ""))
    for i, (x, y) in enumerate(stars, 1):
        t0 = 5.0 + (i - 1) * 0.12
        a.visible(f"star{i}", (0, False), (t0, True))
        a.translate(f"star{i}", (t0, -x * 0.6, -y * 0.7 - 1.5, "out"), (t0 + 0.6, 0, 0))
        a.scale(f"star{i}", (t0, 0.2, 0.2, "out"), (t0 + 0.6, 1.3, 1.3, "smooth"), (t0 + 0.9, 1, 1),
                (7.5, 1, 1))
        a.rotate(f"star{i}", (t0, 0, "out"), (t0 + 0.6, 180 if i % 2 else -180), (7.5, 200 if i % 2 else -200))
    return f.save()


def build(reg):
    buddies.build(reg)
    reg.add(intro(), 1920, 1080, "the entrance's intro cartoon (a child of the UICartoonMgr object): \"Step\" 7.5 s, once")
    reg.add(douding(), 240, 260, "finale: 豆丁, the left character of all five finales: \"Step\" 3.0 s")
    for fn, what in ((apple, "food health"), (brush, "tooth brushing"), (blocks, "colour blocks"), (mirror, "dentist"),
                     (sparkle_tooth, "dental beauty")):
        reg.add(fn(), 240, 300, f"finale: the right character of the {what} finale: \"Step\" 3.0 s")
