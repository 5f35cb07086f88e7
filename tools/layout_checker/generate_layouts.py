#!/usr/bin/env python3
"""Drafts content/data/levels/level-NN.json from the journey's plan below.

Each farm's shape, hazards and animal mix follow the plan; the number of animals
and the farm's size are then chosen so that the rough time model lands at about
65% of the level's three-star time. Placement is seeded by the level number, so a
run reproduces the same files. Hand edits of a file are fine: run
layout_checker.py afterwards, and do not run this script again over them.

Usage: generate_layouts.py [LEVEL ...]   (all 80 when none is given)
"""

import json
import math
import os
import random
import sys

import layout_model as model

LEVEL_COUNT = 80
FRONT_MARGIN = 3.5  # metres from the start spot to the fence in front of it
TARGET_RATIO = 0.65
GOOD_RATIOS = (0.58, 0.72)
ACCEPTABLE_RATIOS = (0.52, 0.78)

MEADOW_SHAPES = ["rect", "L", "pentagon", "long", "pond", "square", "L", "rect", "pentagon",
                 "pond", "long"]
FAR_EAST_SHAPES = ["octagon", "terraces", "hexagon", "octagon", "pondGarden", "terraces",
                   "hexagon", "octagon", "terraces", "hexagon"]


def is_intro(level):
    return level in model.FIRST_LEVEL.values()


def plan(level, three_stars):
    """What the farm of `level` holds, before sizes and counts are fitted."""
    far_east = level >= model.FIRST_LEVEL["farEast"]
    if level <= 4:
        shape = "square"
    elif far_east:
        shape = FAR_EAST_SHAPES[(level - 71) % len(FAR_EAST_SHAPES)]
    else:
        shape = MEADOW_SHAPES[level % len(MEADOW_SHAPES)]
    intro = is_intro(level)

    if level < model.FIRST_LEVEL["dog"]:
        dogs = 0
    elif level <= 15:
        dogs = 1
    elif level <= 30:
        dogs = 1 + (level % 3 == 0)
    elif level <= 60:
        dogs = 2
    else:
        dogs = 2 + (level % 4 == 0)
    if level < model.FIRST_LEVEL["lizard"]:
        lizards = 0
    elif level <= 30:
        lizards = 1
    elif level <= 60:
        lizards = 1 + (level % 2)
    else:
        lizards = 2
    tractor = (level >= model.FIRST_LEVEL["tractor"]
               and (level < 30 or level % 3 == 1 or far_east and level % 2 == 1))
    gates = 1 if level == model.FIRST_LEVEL["gate"] or (level > 50 and level % 3 == 2) else 0
    female_cats = 1 if level == model.FIRST_LEVEL["femaleCat"] or (far_east and level % 2 == 0) \
        else 0
    if intro and level > model.FIRST_LEVEL["dog"]:
        # The new thing gets the stage: the other hazards stay light.
        dogs = min(dogs, 1)
        lizards = min(lizards, 1)
        tractor = tractor and level == model.FIRST_LEVEL["tractor"]
        gates = gates if level == model.FIRST_LEVEL["gate"] else 0
        female_cats = female_cats if level == model.FIRST_LEVEL["femaleCat"] else 0
        if three_stars <= 20:
            lizards = 0

    black_sheep = 0
    if level >= model.FIRST_LEVEL["blackSheep"]:
        black_sheep = 1 if level < 45 else 2
    camels = 0
    if level >= model.FIRST_LEVEL["camel"]:
        camels = 1 if level <= 40 else (2 if level <= 60 else 3)
    gas = 0
    if level >= model.FIRST_LEVEL["gasCow"]:
        gas = 1 if level <= 65 else 2
    sheep_share = 0.4 if level >= model.FIRST_LEVEL["sheep"] else 0.0

    # Farms grow along the journey (a step up with the ham bait) and with the time they give.
    size = 14.0 + 0.12 * level + 0.09 * three_stars + (2.0 if level >= 11 else 0.0)
    return {"level": level, "shape": shape, "farEast": far_east, "dogs": dogs, "lizards": lizards,
            "tractor": tractor, "gates": gates, "femaleCats": female_cats,
            "blackSheep": black_sheep, "camels": camels, "gas": gas, "sheepShare": sheep_share,
            "size": size}


def outline(shape, x0, x1, z0, z1):
    w, d = x1 - x0, z1 - z0
    xc = (x0 + x1) / 2
    zc = (z0 + z1) / 2
    if shape in ("rect", "square", "long", "pond"):
        return [(x0, z0), (x1, z0), (x1, z1), (x0, z1)]
    if shape == "L":
        xm, zm = x0 + 0.55 * w, z0 + 0.5 * d
        return [(x0, z0), (x1, z0), (x1, zm), (xm, zm), (xm, z1), (x0, z1)]
    if shape == "pentagon":
        return [(x0, z0), (x1, z0), (x1, z0 + 0.6 * d), (xc, z1), (x0, z0 + 0.6 * d)]
    if shape in ("octagon", "pondGarden"):
        c = 0.25 * min(w, d)
        return [(x0 + c, z0), (x1 - c, z0), (x1, z0 + c), (x1, z1 - c), (x1 - c, z1),
                (x0 + c, z1), (x0, z1 - c), (x0, z0 + c)]
    if shape == "terraces":
        return [(x0, z0), (x1, z0), (x1, z0 + 0.45 * d), (x1 - 0.2 * w, z0 + 0.45 * d),
                (x1 - 0.2 * w, z1), (x0 + 0.2 * w, z1), (x0 + 0.2 * w, z0 + 0.7 * d),
                (x0, z0 + 0.7 * d)]
    if shape == "hexagon":
        return [(x0 + 0.2 * w, z0), (x1 - 0.2 * w, z0), (x1, zc), (x1 - 0.2 * w, z1),
                (x0 + 0.2 * w, z1), (x0, zc)]
    raise ValueError(shape)


def r2(value):
    return round(value, 2)


def point3(x, z):
    return [r2(x), 0, r2(z)]


class Placer:
    """Rejection sampling of spots inside the fence, away from what is already placed."""

    def __init__(self, rng, polygon, bounds):
        self.rng = rng
        self.polygon = polygon
        self.bounds = bounds
        self.taken = []  # (x, z, keep-out radius)

    def block(self, x, z, radius):
        self.taken.append((x, z, radius))

    def place(self, edge, clearance, extra=None, tries=400):
        min_x, max_x, min_z, max_z = self.bounds
        for _ in range(tries):
            x = self.rng.uniform(min_x, max_x)
            z = self.rng.uniform(min_z, max_z)
            if not model.inside((x, z), self.polygon):
                continue
            if model.edge_distance((x, z), self.polygon) < edge:
                continue
            if any(math.hypot(x - tx, z - tz) < clearance + tr for tx, tz, tr in self.taken):
                continue
            if extra is not None and not extra(x, z):
                continue
            return x, z
        return None


def route_clear(route, polygon, start, margin, taken):
    for a, b in zip(route, route[1:]):
        for i in range(11):
            t = i / 10
            p = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
            if not model.inside(p, polygon) or model.edge_distance(p, polygon) < margin:
                return False
            if math.hypot(p[0] - start[0], p[1] - start[1]) < 4.0:
                return False
            if any(math.hypot(p[0] - tx, p[1] - tz) < tr + 1.5 for tx, tz, tr in taken):
                return False
    return True


def tractor_route(polygon, bounds, start, taken):
    min_x, max_x, min_z, max_z = bounds
    width, depth = max_x - min_x, max_z - min_z
    for fraction in (0.62, 0.7, 0.55, 0.78, 0.48, 0.85, 0.4, 0.35):
        z = min_z + fraction * depth
        for left, right in ((0.0, 1.0), (0.0, 0.6), (0.4, 1.0), (0.1, 0.9)):
            for inset in (2.5, 4.0):
                a = min_x + left * width + inset
                b = min_x + right * width - inset
                if b - a < 6:
                    continue
                route = [(a, z), ((a + b) / 2, z + 1.5), (b, z)]
                if route_clear(route, polygon, start, 2.0, taken):
                    return route
    return None


def animal_kinds(p, count, rng):
    # The newest kinds first, so that a small farm still shows them.
    kinds = []
    for i in range(max(p["camels"], p["blackSheep"])):
        kinds += ["camel"] * (i < p["camels"]) + ["blackSheep"] * (i < p["blackSheep"])
    # Wanderers spice a herd; they never make up most of it.
    if count > 1:
        kinds = kinds[:max(1, count // 2)]
    else:
        kinds = kinds[:1] if p["level"] in (model.FIRST_LEVEL["blackSheep"],
                                             model.FIRST_LEVEL["camel"]) else []
    rest = count - len(kinds)
    sheep = round(p["sheepShare"] * rest)
    if p["sheepShare"] > 0 and rest >= 2:
        sheep = max(1, sheep)
    herd = ["sheep"] * sheep + ["cow"] * (rest - sheep)
    rng.shuffle(herd)
    cows_needed = min(p["gas"], rest)
    while herd.count("cow") < cows_needed and "sheep" in herd:
        herd[herd.index("sheep")] = "cow"
    kinds = herd + kinds
    gas = [False] * count
    marked = 0
    for i, kind in enumerate(kinds):
        if kind == "cow" and marked < p["gas"]:
            gas[i] = True
            marked += 1
    return kinds, gas


def build(level, entry, p, count, scale, seed):
    rng = random.Random(seed)
    sx, sz = entry["catPosition"]["x"], entry["catPosition"]["z"]
    size = min(40.0, p["size"] * scale)
    width, depth = size, size * 0.9
    if p["shape"] == "long":
        width, depth = min(40.0, size * 1.5), max(14.0, size * 0.6)
    if p["shape"] == "square":
        depth = width
    width, depth = max(14.0, width), max(14.0, depth)
    shift = rng.uniform(-0.15, 0.15) * width
    x0 = sx - width / 2 + shift
    z0 = sz - FRONT_MARGIN
    polygon = outline(p["shape"], x0, x0 + width, z0, z0 + depth)
    start = (sx, sz)
    if not model.inside(start, polygon) or model.edge_distance(start, polygon) < 2.5:
        return None
    bounds = (x0, x0 + width, z0, z0 + depth)
    placer = Placer(rng, polygon, bounds)
    placer.block(sx, sz, 2.5)

    layout = {"level": level}
    look = "farEast" if p["farEast"] else "meadow"
    hills = []
    for _ in range(rng.randint(1, 3) + (1 if p["farEast"] else 0)):
        radius = rng.uniform(5, 9)
        height = r2(rng.uniform(0.3, 0.11 * radius))
        hx = rng.uniform(x0, x0 + width)
        hz = rng.uniform(z0 + 4, z0 + depth)
        candidate = {"x": r2(hx), "z": r2(hz), "radius": r2(radius), "height": height}
        if model.hill_height(hills + [candidate], sx, sz) <= 0.25:
            hills.append(candidate)

    props = []
    if p["shape"] in ("pond", "pondGarden"):
        radius = min(width, depth) * 0.13
        cx, cz = x0 + width / 2 + rng.uniform(-1, 1), z0 + depth * 0.6
        props.append({"kind": "pond", "position": point3(cx, cz), "yaw": 0,
                      "size": [r2(radius * 2), 1.0, r2(radius * 2)]})
        placer.block(cx, cz, radius + 1.5)
    decor = ["bamboo", "lantern", "rock"] if p["farEast"] else ["haystack", "tree", "trough",
                                                                  "rock"]
    for _ in range(rng.randint(1, 3) if level > 4 else level // 3):
        kind = rng.choice(decor)
        sizes = {"haystack": [1.6, 1.4, 1.2], "tree": [1.0, 4.0, 1.0], "trough": [2.0, 0.6, 0.7],
                 "rock": [1.4, 0.9, 1.4], "bamboo": [1.2, 3.0, 1.2], "lantern": [0.6, 1.6, 0.6]}
        prop_size = sizes[kind]
        radius = math.hypot(prop_size[0], prop_size[2]) / 2
        spot = placer.place(edge=radius + 1.6, clearance=radius + 1.5)
        if spot is None:
            continue
        placer.block(spot[0], spot[1], radius + 1.0)
        yaw = 0 if kind in model.ROUND_PROPS else rng.choice([0, 15, 30, 45, 60, 90])
        props.append({"kind": kind, "position": point3(*spot), "yaw": yaw, "size": prop_size})

    tractor = None
    if p["tractor"]:
        route = tractor_route(polygon, bounds, start, placer.taken[1:])
        if route is None:
            return None
        tractor = {"waypoints": [point3(*w) for w in route], "speed": 1.5}
        for a, b in zip(route, route[1:]):
            for i in range(9):
                t = i / 8
                placer.block(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, 1.6)

    gates = []
    for _ in range(p["gates"]):
        length = 3.0
        spot = placer.place(edge=length + 1.0, clearance=length + 1.0,
                            extra=lambda x, z: math.hypot(x - sx, z - sz) > length + 2.5)
        if spot is None:
            return None
        placer.block(spot[0], spot[1], length + 0.5)
        gates.append({"position": point3(*spot), "yaw": rng.choice([0, 30, 60, 90]),
                      "length": length, "rotationSpeed": 20, "rotationAngle": 150})

    kinds, gas = animal_kinds(p, count, rng)
    animals = []
    for kind, has_gas in zip(kinds, gas):
        spot = placer.place(edge=1.8, clearance=1.2)
        if spot is None:
            return None
        placer.block(spot[0], spot[1], 1.2)
        animal = {"kind": kind, "position": point3(*spot), "yaw": rng.randrange(0, 360, 15)}
        if kind == "cow":
            animal["gas"] = has_gas
        animals.append(animal)

    def far_from_start(distance):
        return lambda x, z: math.hypot(x - sx, z - sz) >= distance

    dogs, lizards, female_cats = [], [], []
    for target, count_, distance in ((dogs, p["dogs"], 7.0), (lizards, p["lizards"], 5.0),
                                     (female_cats, p["femaleCats"], 5.0)):
        for _ in range(count_):
            spot = placer.place(edge=1.5, clearance=0.5, extra=far_from_start(distance))
            if spot is None:
                return None
            placer.block(spot[0], spot[1], 1.0)
            target.append({"position": point3(*spot)})
    for cat in female_cats:
        cat["speed"] = 1

    min_x, max_x, min_z, max_z = bounds
    cx, cz = round((min_x + max_x) / 2), round((min_z + max_z) / 2)
    layout["terrain"] = {"look": look, "origin": [math.floor(min_x) - 10, math.floor(min_z) - 10],
                         "size": [math.ceil(width) + 20, math.ceil(depth) + 20],
                         "resolution": 1.0, "hills": hills}
    layout["fence"] = {"position": [cx, 0, cz],
                       "points": [point3(x - cx, z - cz) for x, z in polygon],
                       "postSpacing": 2.0}
    layout["animals"] = animals
    layout["dogs"] = dogs
    layout["lizards"] = lizards
    layout["tractor"] = tractor
    layout["gates"] = gates
    layout["femaleCats"] = female_cats
    layout["wanderers"] = []
    layout["props"] = props
    return layout


def fit(level, entry):
    p = plan(level, entry["threeStarsTime"])
    three_stars = entry["threeStarsTime"]
    period = model.refill_period(entry)
    start = (entry["catPosition"]["x"], entry["catPosition"]["z"])
    minimum = 1
    best = None
    for scale_index, scale in enumerate((1.0, 0.9, 1.1, 0.8, 1.2, 0.7, 1.3)):
        for count in range(minimum, 46):
            layout = None
            for attempt in range(4):
                seed = level * 100000 + count * 100 + scale_index * 10 + attempt
                layout = build(level, entry, p, count, scale, seed)
                if layout is not None:
                    break
            if layout is None:
                break
            seconds, _ = model.model_time(layout, start, period)
            ratio = seconds / three_stars
            score = abs(ratio - TARGET_RATIO) + 0.05 * abs(scale - 1.0)
            if best is None or score < best[0]:
                best = (score, ratio, layout)
            if ratio > ACCEPTABLE_RATIOS[1]:
                break
        if best is not None and GOOD_RATIOS[0] <= best[1] <= GOOD_RATIOS[1]:
            break
    return best


def write(layout):
    """One entry a line: the files stay readable and their diffs small."""
    lines = ["{", f'  "level": {layout["level"]},']
    lines.append(f'  "terrain": {json.dumps(layout["terrain"])},')
    lines.append(f'  "fence": {json.dumps(layout["fence"])},')
    keys = ["animals", "dogs", "lizards", "tractor", "gates", "femaleCats", "wanderers", "props"]
    for index, key in enumerate(keys):
        comma = "," if index + 1 < len(keys) else ""
        value = layout[key]
        if isinstance(value, list) and value:
            lines.append(f'  "{key}": [')
            for i, item in enumerate(value):
                lines.append("    " + json.dumps(item) + ("," if i + 1 < len(value) else ""))
            lines.append("  ]" + comma)
        else:
            lines.append(f'  "{key}": {json.dumps(value)}{comma}')
    lines.append("}")
    path = os.path.join(model.LEVELS_DIR, f'level-{layout["level"]:02d}.json')
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main(argv):
    catalogue = model.load_catalogue()
    levels = [int(a) for a in argv] or list(range(1, LEVEL_COUNT + 1))
    for level in levels:
        best = fit(level, catalogue[level])
        if best is None:
            print(f"level {level}: no layout fits", file=sys.stderr)
            return 1
        write(best[2])
        print(f"level {level:2d}: {len(best[2]['animals']):2d} animals, "
              f"model {best[1] * 100:.0f}% of three stars")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
