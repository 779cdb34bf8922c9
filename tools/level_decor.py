"""Trackside dressing of the map levels, written into each race scene by
tools/level_check_designs.py (`decor`).

Everything here keeps off the road: rock piles and natural arches stand on the
floor of dry pits, inside the deadly zone, so a car that falls meets the zone
first and a car that jumps never reaches them; water, waterfalls, signposts,
wind wheels and the finish bunting have no solid collider. Even so, a new
static shape can change the order in which the physics meets its contact pairs
and so a time by a few hundredths: run level_check before and after a change
here and keep the table byte for byte (an arch in Cave1's pit moved a time by
0.26 s, which is why the cave pits hold boulders only).

What goes where, by world:
- dry pits (Canyon, Desert, Cave): a pile of boulders, and over a wide
  sandstone pit a natural arch, both drawn splines made into ground and edge
  colliders by the spline edge builder (debris from broken crates lands on
  them); beside the sandstone tracks, arches of the same kind as scenery only;
- water (every wet pit): ripples sliding over the surface;
- Cliff and Forest pits: a waterfall down the landing wall;
- Cliff and Winter: a band of mist drifting along the far hills;
- most worlds' first levels: a leaning stack of logs just after the start that
  tumbles as the car passes (on the ground only, never on the car);
- every level: a signpost near the start showing one of three looks, chosen by
  the level's seed; a wind wheel on the hills where the world has wind; bunting
  over the finish that is raised as the car comes into the last stretch.
- long levels (`long_decor`): still signposts every couple of hundred metres
  and, beside the sandstone tracks, rock arches; drawing only, since the long
  run's simulation cost and results (level_check --long) must not move.
"""
import math
import random

ROAD_FAR = 1.6
ROCK = {  # lit face, foot
    "Canyon": ([168, 98, 64, 255], [112, 62, 42, 255]),
    "Desert": ([200, 164, 112, 255], [150, 114, 76, 255]),
    "Cave": ([104, 96, 90, 255], [64, 58, 56, 255]),
}
ARCHES = ("Canyon", "Desert")  # sandstone
WINDY = ("Forest", "Desert", "Winter", "Port", "Cliff")
FALLS = ("Cliff", "Forest")
MISTY = ("Cliff", "Winter")
# Race levels with a sleeping log stack (x of its foot): each kept only as the
# race table stayed byte for byte the same with it.
LOG_STACKS = {n: 44.0 for n in ("Forest1", "Forest2", "Port1", "Port2", "Canyon1", "Canyon2", "Cliff1", "Desert1", "Winter1", "City1", "Cave1", "Forest3", "Port3", "Desert3")}


def r2(v):
    return round(v, 2)


def spline_piece(name, pos, points, closed, look, depth, thickness=1.0, count=20, solid=True):
    """An object whose spline becomes its ground mesh and, when solid, its edge collider."""
    face, foot = look
    return {
        "name": name, "position": [r2(pos[0]), r2(pos[1]), r2(pos[2])],
        "components": [
            {"type": "SplinePath", "fields": {"points": [[r2(x), r2(y), r2(pos[2])] for x, y in points],
                                              "closed": closed, "samplesPerSpan": 8}}] +
        ([{"type": "EdgeCollider", "fields": {}}] if solid else []) + [
            {"type": "MeshRenderer", "fields": {"sortingLayer": -20}},
            {"type": "SplineEdgeBuilder", "fields": {
                "PointsCount": count, "GroundDepth": depth, "GroundThickness": thickness,
                "GroundColor": face, "GroundColor2": foot}}]}


def zone_height(floor, top):
    # As the deadly zone over a dry pit is sized in level_check_designs.build.
    return max(1.5, (top - floor) * 0.55)


def dry_pit(i, gap, look, rnd, arch):
    x0, x1, floor, top, _ = gap
    zh = zone_height(floor, top)
    wall = min(0.3, (x1 - x0) * 0.2) + 0.25
    out = []
    # Boulders: lumpy loops resting on the floor, well inside the deadly zone.
    n = 2 if x1 - x0 >= 8 else 1
    for k in range(n):
        cx = x0 + (x1 - x0) * (k + 1) / (n + 1) + rnd.uniform(-0.6, 0.6)
        rx = min(rnd.uniform(0.9, 1.5), (x1 - x0) / (2 * n + 1))
        ry = min(rnd.uniform(0.6, 1.0), zh * 0.35)
        pts = []
        for j in range(7):
            a = math.pi * 2 * j / 7 + rnd.uniform(-0.15, 0.15)
            s = rnd.uniform(0.82, 1.08)
            pts.append((cx + math.cos(a) * rx * s, floor + ry + math.sin(a) * ry * s))
        lowest = min(p[1] for p in pts)
        pts = [(x, y - (lowest - floor) - 0.05) for x, y in pts]  # sunk a little into the floor
        out.append(spline_piece(f"Boulders{i + 1}_{k + 1}", (cx, floor, rnd.uniform(-0.6, 0.4)), pts, True, look,
                                rnd.uniform(1.4, 2.2), count=24))
    # A stone arch over the wide pits, its crown under the top of the zone.
    if arch and x1 - x0 >= 8:
        a, b = x0 + wall, x1 - wall
        crown = floor + zh * 0.72
        pts = [(a, floor), (a + (b - a) * 0.12, floor + (crown - floor) * 0.7), (a + (b - a) * 0.5, crown),
               (a + (b - a) * 0.88, floor + (crown - floor) * 0.7), (b, floor)]
        out.append(spline_piece(f"StoneArch{i + 1}", ((a + b) / 2, floor, 1.0), pts, False, look, 1.2,
                                thickness=0.9, count=28))
    return out


def backdrop_arch(i, x, line, look, rnd):
    """A sandstone arch standing off the road's far side: scenery, with no collider."""
    span, rise = rnd.uniform(11, 16), rnd.uniform(6, 8.5)
    a, b = x - span / 2, x + span / 2
    # Standing on the ground, not sunk into it: drawn over the road, a buried
    # foot would show through it.
    ya, yb = line.height(a) + 0.25, line.height(b) + 0.25
    top = max(ya, yb) + rise
    pts = [(a, ya), (a + span * 0.06, ya + (top - ya) * 0.55), (a + span * 0.22, top - 0.4), (x, top),
           (b - span * 0.22, top - 0.3), (b - span * 0.06, yb + (top - yb) * 0.55), (b, yb)]
    return spline_piece(f"RockArch{i + 1}", (x, min(ya, yb), ROAD_FAR + rnd.uniform(5.5, 8.0)), pts, False, look,
                        rnd.uniform(2.0, 3.0), thickness=rnd.uniform(1.6, 2.2), count=40, solid=False)


def tiles(x0, x1, y0, y1, width):
    """Quads of about `width` metres side by side: the picture repeats across."""
    n = max(1, round((x1 - x0) / width))
    w = (x1 - x0) / n
    return [{"kind": "quad", "size": [r2(w), r2(y1 - y0), 0], "position": [r2(x0 + w * (k + 0.5)), r2((y0 + y1) / 2), 0],
             "color": [255, 255, 255, 255]} for k in range(n)]


def ripples(i, gap, level, water_z):
    x0, x1, floor, top, _ = gap
    wall = min(0.3, (x1 - x0) * 0.2)
    a, b = x0 + wall - (x0 + x1) / 2, x1 - wall - (x0 + x1) / 2
    h = level - floor
    return {"name": f"Ripples{i + 1}", "position": [r2((x0 + x1) / 2), r2(floor), r2(water_z - 0.02)],
            "components": [
                {"type": "MeshRenderer", "fields": {
                    "sortingLayer": -29, "sortingOrder": 1,
                    "material": {"_MainTex": "art/scroll/Water", "_Color": [255, 255, 255, 96]},
                    "shapes": tiles(a, b, max(0.0, h - 1.2), h - 0.12, 2.5)}},
                {"type": "OffsetTexture"}]}


def waterfall(i, gap, level):
    x0, x1, floor, top, lip = gap
    wall = min(0.3, (x1 - x0) * 0.2)
    right = x1 - wall
    y0, y1 = level - floor - 0.2, top + lip - floor - 0.05
    return {"name": f"Waterfall{i + 1}", "position": [r2(right - 0.7), r2(floor), 0.6],
            "components": [
                {"type": "MeshRenderer", "fields": {
                    "sortingLayer": -25, "material": {"_MainTex": "art/scroll/Waterfall", "cull": False},
                    "shapes": [dict(q, position=[0, q["position"][1], 0]) for q in tiles(-0.7, 0.7, y0, y1, 3.0)]}},
                {"type": "WaterFall", "fields": {"speed": -0.45}}]}


def mist(finish_x, y):
    """A band of cloud drifting along the far hills, over the whole level."""
    return {"name": "Mist", "position": [0, r2(y), 140],
            "components": [
                {"type": "MeshRenderer", "fields": {
                    "sortingLayer": -95,
                    "material": {"_MainTex": "art/scroll/Clouds", "_Color": [255, 255, 255, 170], "cull": False},
                    "shapes": tiles(-120, finish_x + 160, 0, 14, 48)}},
                {"type": "OffsetTexture", "fields": {"xxx": 0.3}}]}


def board(name, colour, shapes):
    return {"name": name, "components": [{"type": "MeshRenderer", "fields": {
        "sortingLayer": -20, "sortAsOne": True,
        "shapes": [{"kind": "box", "size": [0.12, 1.6, 0.12], "position": [-0.55, 0.8, 0], "color": "#5A4A3A"},
                   {"kind": "box", "size": [0.12, 1.6, 0.12], "position": [0.55, 0.8, 0], "color": "#5A4A3A"},
                   {"kind": "box", "size": [1.5, 0.8, 0.06], "position": [0, 1.75, 0], "color": colour}] + shapes}}]}


def signpost(name, x, y, seed):
    """A roadside sign with three looks; the level's seed picks one, the same every run."""
    chevrons = [{"kind": "polygon", "points": [[-0.5 + k * 0.4, 1.45], [-0.3 + k * 0.4, 1.75], [-0.5 + k * 0.4, 2.05],
                                               [-0.38 + k * 0.4, 2.05], [-0.18 + k * 0.4, 1.75], [-0.38 + k * 0.4, 1.45]],
                 "depth": 0, "position": [0, 0, -0.04], "color": "#20242A"} for k in range(3)]
    stripes = [{"kind": "box", "size": [1.2, 0.08, 0.02], "position": [0, 1.55 + k * 0.14, -0.04], "color": "#F4F4F0"}
               for k in range(4)]
    arrow = [{"kind": "polygon", "points": [[-0.6, 1.62], [0.3, 1.62], [0.3, 1.5], [0.66, 1.75], [0.3, 2.0], [0.3, 1.88],
                                            [-0.6, 1.88]], "depth": 0, "position": [0, 0, -0.04], "color": "#F2D04A"}]
    looks = [board("SignChevrons", "#E8C020", chevrons), board("SignDistance", "#2E6E3A", stripes),
             board("SignArrow", "#7A5634", arrow)]
    return {"name": name, "position": [r2(x), r2(y), ROAD_FAR + 1.4],
            "components": [{"type": "RandomSpawn", "fields": {"GO": [l["name"] for l in looks], "Seed": seed}}],
            "children": looks}


def wind_wheel(x, y):
    blades = [{"kind": "box", "size": [0.35, 4.2, 0.12], "position": [0, 2.1, 0], "rotation": [0, 0, a], "color": "#EEF0F2"}
              for a in (0, 120, 240)]
    # Each blade turns about the hub: the box is moved out along its own length first.
    for s, a in zip(blades, (0, 120, 240)):
        r = math.radians(a)
        s["position"] = [r2(-math.sin(r) * 2.1), r2(math.cos(r) * 2.1), 0]
    return {"name": "WindWheel", "position": [r2(x), r2(y), 34],
            "components": [{"type": "MeshRenderer", "fields": {"sortingLayer": -85, "shapes": [
                {"kind": "polygon", "points": [[-0.45, 0], [0.45, 0], [0.18, 14], [-0.18, 14]], "depth": 0.5,
                 "color": "#E4E6E8", "color2": "#B8BCC0"},
                {"kind": "box", "size": [0.9, 0.7, 1.4], "position": [0, 14.1, 0], "color": "#DADDE0"}]}}],
            "children": [{"name": "WindWheelRotor", "position": [0, 14.1, -0.8],
                          "components": [{"type": "MeshRenderer", "fields": {"sortingLayer": -84, "shapes": blades + [
                              {"kind": "disc", "radius": 0.35, "color": "#C8CCD0"}]}},
                                         {"type": "Rotate", "fields": {"speed": 1.2}}]}]}


def bunting(x, y):
    """Pennants strung over the finish, raised by a trigger as the car comes near."""
    flags = []
    for k in range(11):
        fx = -6 + k * 1.2
        col = ["#D83A34", "#F2C230", "#2F7FD0", "#3AA655"][k % 4]
        flags.append({"kind": "polygon", "points": [[fx - 0.4, 6.0], [fx + 0.4, 6.0], [fx, 5.2]], "depth": 0,
                      "color": col})
    line = {"kind": "box", "size": [13.5, 0.05, 0.05], "position": [0, 6.02, 0], "color": "#303030"}
    poles = [{"kind": "box", "size": [0.16, 6.4, 0.16], "position": [px, 3.2, 0], "color": "#9A9CA0"} for px in (-6.8, 6.8)]
    return [{"name": "FinishBunting", "position": [r2(x), r2(y), ROAD_FAR + 0.6],
             "components": [{"type": "MeshRenderer", "fields": {"sortingLayer": -20, "sortAsOne": True,
                                                                "material": {"cull": False},
                                                                "shapes": poles + [line] + flags}},
                            {"type": "TriggerFunctions", "fields": {"DeactivateOnStart": True}}]},
            {"name": "BuntingTrigger", "position": [r2(x - 45), r2(y), 0],
             "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2, 14], "offset": [0, 5]}},
                            {"type": "TriggerObj", "fields": {"ColliderTag": "Player", "TriggerEvents": [
                                {"target": "FinishBunting", "component": "TriggerFunctions", "op": "Activate"}]}}]}]


def log_stack(x, y):
    """Logs piled high and leaning by the road, held still until the car comes by: then they
    tumble (on the ground only, never on the car) and freeze again as it leaves."""
    logs = []
    for k, (dx, row) in enumerate(((-0.9, 0), (0.0, 0), (0.9, 0), (-0.35, 1), (0.55, 1), (0.3, 2), (1.0, 3))):
        logs.append({"name": f"Log{k + 1}", "layer": 13, "position": [r2(dx), r2(0.3 + row * 0.56), 0],
                     "components": [
                         {"type": "MeshRenderer", "fields": {"sortingLayer": -20, "shapes": [
                             {"kind": "box", "size": [0.86, 0.52, 2.2], "color": "#7A5230"},
                             {"kind": "box", "size": [0.7, 0.38, 2.24], "color": "#B08452"}]}},
                         {"type": "Rigidbody", "fields": {"mass": 30, "angularDrag": 0.5}},
                         {"type": "BoxCollider", "fields": {"size": [0.86, 0.52]}}]})
    return {"name": "LogStack", "position": [r2(x), r2(y), ROAD_FAR + 2.2],
            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [16, 10], "offset": [0, 4]}},
                           {"type": "SleepingOBJ", "fields": {"MainOBJ": "LogPile"}}],
            "children": [{"name": "LogPile", "components": [], "children": logs}]}


def still_signpost(name, x, y, look):
    """A roadside sign of one of the three looks, picked here: drawing only, no
    component that runs while the level plays."""
    sign = signpost(name, x, y, 0)
    board = sign["children"][look % len(sign["children"])]
    return {"name": name, "position": sign["position"], "components": board["components"]}


def long_decor(L, line, finish_x, busy):
    """The dressing of a long level: signposts along the way and, beside the
    sandstone tracks, rock arches. Scenery only - no collider, no trigger and
    nothing that runs every frame or physics step, so the long run's
    simulation and its results stay as they are (level_check --long)."""
    world = L["world"]
    rnd = random.Random(L["seed"] * 173 + 11)
    h = line.height
    out = []
    flat = lambda v: not line.in_gap(v, 6) and abs(line.slope(v)) < 0.15 and not busy(v, 14)
    x, n = 120.0, 0
    while x < finish_x - 60:
        for d in range(0, 60, 3):
            if flat(x + d):
                n += 1
                out.append(still_signpost(f"Signpost{n}", x + d, h(x + d), rnd.randrange(3)))
                break
        x += 220.0
    if world in ARCHES:
        x, n = 300.0, 0
        while x < finish_x - 150:
            if not line.in_gap(x, 12):
                out.append(backdrop_arch(n, x, line, ROCK[world], rnd))
                n += 1
            x += 520.0 + rnd.uniform(-60, 60)
    return out


def decor(name, L, line, finish_x, water_level, water_z):
    """The dressing objects of one map level."""
    world = L["world"]
    rnd = random.Random(L["seed"] * 131 + 7)
    h = line.height
    out = []
    for i, gap in enumerate(line.gaps):
        x0, x1, floor, top, _ = gap
        level = water_level(L, floor, top)
        if level is None:
            if world in ROCK:
                out.extend(dry_pit(i, gap, ROCK[world], rnd, world in ARCHES))
            continue
        if world != "Winter":  # ice does not ripple
            out.append(ripples(i, gap, level, water_z))
        if world in FALLS and top + gap[4] - level > 3:
            out.append(waterfall(i, gap, level))
    if world in ARCHES:
        for i, f in enumerate((0.3, 0.68)):
            out.append(backdrop_arch(i, finish_x * f, line, ROCK[world], rnd))
    sx = 26.0
    out.append(signpost("Signpost", sx, h(sx), L["seed"] * 7 + 1))
    if name in LOG_STACKS:
        lx = LOG_STACKS[name]
        out.append(log_stack(lx, h(lx)))
    if world in WINDY:
        wx = 70.0
        out.append(wind_wheel(wx, h(wx) - 2))
    if world in MISTY:
        out.append(mist(finish_x, 14))
    out.extend(bunting(finish_x, h(finish_x)))
    return out
