#!/usr/bin/env python3
"""Prints, for every farm layout (content/data/levels/level-NN.json), its fence size,
its animals and hazards, the rough time model against the three-star time, and every
problem found. Exits 1 when a layout has a problem.

The navmesh checks (start spot on the mesh, everything reachable) are in the
content tests, which build each farm's navmesh with the engine.

Usage: layout_checker.py [LEVEL ...]   (all 80 when none is given)
"""

import json
import math
import os
import sys

import layout_model as model

LEVEL_COUNT = 80
# The model is a rough first guess for a new farm; it runs about 1.6 times the
# bot's real times. The bot decides the balance (tools/bot_all_levels.sh, and
# balance_levels.py beside this file), so this band only catches farms far off.
MODEL_RATIOS = (0.5, 1.5)
MAX_SLOPE_DEGREES = 20.0
START_ROOM = 2.5  # metres kept free around the start spot
FENCE_ACROSS = (14.0, 40.0)


def prop_radius(prop):
    sx, _, sz = prop["size"]
    if prop["kind"] in model.ROUND_PROPS:
        return sx / 2
    return math.hypot(sx, sz) / 2


def xz(position):
    return (position[0], position[2])


def first_levels_problems(level, layout):
    """The journey brings each thing at its level: never before, always on it."""
    animals = layout["animals"]
    present = {
        "dog": bool(layout["dogs"]),
        "lizard": bool(layout["lizards"]),
        "sheep": any(a["kind"] == "sheep" for a in animals),
        "tractor": layout["tractor"] is not None,
        "blackSheep": any(a["kind"] == "blackSheep" for a in animals),
        "camel": any(a["kind"] == "camel" for a in animals),
        "gate": bool(layout["gates"]),
        "gasCow": any(a.get("gas") for a in animals),
        "femaleCat": bool(layout["femaleCats"]),
        "farEast": layout["terrain"].get("look") == "farEast",
    }
    problems = []
    for name, first in model.FIRST_LEVEL.items():
        if level < first and present[name]:
            problems.append(f"{name} before level {first}")
        if level == first and not present[name]:
            problems.append(f"no {name} on its first level")
        if name == "farEast" and level > first and not present[name]:
            problems.append("a meadow farm after the far-east farm began")
    return problems


def check(level, layout, entry):
    problems = []
    if layout.get("level") != level:
        problems.append(f"level field is {layout.get('level')}")
    polygon = model.fence_polygon(layout)
    if len(polygon) < 3 or model.area(polygon) < 1.0:
        return ["fence has no area"], {}
    xs = [p[0] for p in polygon]
    zs = [p[1] for p in polygon]
    across = (max(xs) - min(xs), max(zs) - min(zs))
    if max(across) > FENCE_ACROSS[1] + 0.01 or min(across) < FENCE_ACROSS[0] - 0.01:
        problems.append(f"fence is {across[0]:.1f} x {across[1]:.1f} m")

    start = (entry["catPosition"]["x"], entry["catPosition"]["z"])
    if not model.inside(start, polygon):
        problems.append("start spot outside the fence")
    elif model.edge_distance(start, polygon) < START_ROOM:
        problems.append("start spot too near the fence")

    props = layout["props"]
    placed = [("animal", a["position"], 1.5) for a in layout["animals"]]
    placed += [("dog", d["position"], 1.0) for d in layout["dogs"]]
    for dog in layout["dogs"]:
        if math.dist(xz(dog["position"]), start) < 5.0:
            problems.append(f"dog at {xz(dog['position'])} waits at the start spot")
    placed += [("lizard", d["position"], 1.0) for d in layout["lizards"]]
    placed += [("female cat", d["position"], 1.0) for d in layout["femaleCats"]]
    placed += [("wanderer", d["position"], 1.0) for d in layout["wanderers"]]
    for name, position, margin in placed:
        point = xz(position)
        if not model.inside(point, polygon):
            problems.append(f"{name} at {point} outside the fence")
            continue
        if model.edge_distance(point, polygon) < margin:
            problems.append(f"{name} at {point} against the fence")
        if math.dist(point, start) < START_ROOM:
            problems.append(f"{name} at {point} crowds the start spot")
        for prop in props:
            if math.dist(point, xz(prop["position"])) < prop_radius(prop) + 0.6:
                problems.append(f"{name} at {point} inside a {prop['kind']}")
    for prop in props:
        if math.dist(xz(prop["position"]), start) < prop_radius(prop) + START_ROOM:
            problems.append(f"{prop['kind']} on the start spot")

    tractor = layout["tractor"]
    if tractor is not None:
        route = [xz(w) for w in tractor["waypoints"]]
        if len(route) < 2:
            problems.append("tractor route has fewer than 2 waypoints")
        for a, b in zip(route, route[1:]):
            for i in range(11):
                p = (a[0] + (b[0] - a[0]) * i / 10, a[1] + (b[1] - a[1]) * i / 10)
                if not model.inside(p, polygon) or model.edge_distance(p, polygon) < 1.5:
                    problems.append("tractor route leaves the fence")
                    break
                if math.dist(p, start) < 3.0:
                    problems.append("tractor route crosses the start spot")
                    break
                near = [name for name, position, _ in placed
                        if name == "animal" and math.dist(p, xz(position)) < 1.5]
                if near:
                    problems.append("an animal stands in the tractor's lane")
                    break
                blocking = [prop["kind"] for prop in props
                            if math.dist(p, xz(prop["position"])) < prop_radius(prop) + 1.0]
                if blocking:
                    problems.append(f"tractor route runs through a {blocking[0]}")
                    break
    for gate in layout["gates"]:
        pivot = xz(gate["position"])
        reach = gate["length"]
        if not model.inside(pivot, polygon) or model.edge_distance(pivot, polygon) < reach:
            problems.append(f"gate at {pivot} swings through the fence")
        if math.dist(pivot, start) < reach + START_ROOM:
            problems.append(f"gate at {pivot} swings over the start spot")
        for name, position, _ in placed:
            if math.dist(pivot, xz(position)) < reach + 0.5:
                problems.append(f"gate at {pivot} swings into the {name} at {xz(position)}")

    bounds = (min(xs), max(xs), min(zs), max(zs))
    hills = layout["terrain"]["hills"]
    slope = model.max_slope_degrees(hills, bounds)
    if slope >= MAX_SLOPE_DEGREES:
        problems.append(f"slope of {slope:.0f} degrees")

    problems += first_levels_problems(level, layout)

    seconds, walked = model.model_time(layout, start, model.refill_period(entry))
    ratio = seconds / entry["threeStarsTime"]
    if not MODEL_RATIOS[0] <= ratio <= MODEL_RATIOS[1]:
        problems.append(f"model time is {ratio * 100:.0f}% of the three-star time")
    facts = {"area": model.area(polygon), "across": across, "seconds": seconds, "walked": walked,
             "ratio": ratio, "slope": slope}
    return problems, facts


def main(argv):
    catalogue = model.load_catalogue()
    levels = [int(a) for a in argv] or list(range(1, LEVEL_COUNT + 1))
    failed = 0
    for level in levels:
        path = os.path.join(model.LEVELS_DIR, f"level-{level:02d}.json")
        try:
            with open(path) as f:
                layout = json.load(f)
            problems, facts = check(level, layout, catalogue[level])
        except (OSError, ValueError, KeyError, TypeError, IndexError) as error:
            problems, facts = [f"unreadable: {error!r}"], {}
        if facts:
            kinds = {}
            for animal in layout["animals"]:
                kind = "gasCow" if animal.get("gas") else animal["kind"]
                kinds[kind] = kinds.get(kind, 0) + 1
            herd = " ".join(f"{n}x{k}" for k, n in sorted(kinds.items()))
            hazards = model.hazard_counts(layout)
            hazard_text = " ".join(f"{k}={v}" for k, v in hazards.items()
                                   if v and k not in ("gasCow", "wanderingAnimal")) or "none"
            print(f"level {level:2d}: fence {facts['across'][0]:4.1f}x{facts['across'][1]:4.1f} m "
                  f"area {facts['area']:5.0f} m2 | {len(layout['animals']):2d} animals ({herd}) | "
                  f"hazards {hazard_text} | model {facts['seconds']:5.1f} s "
                  f"({facts['ratio'] * 100:3.0f}% of {catalogue[level]['threeStarsTime']} s, "
                  f"walk {facts['walked']:4.0f} m) | slope {facts['slope']:2.0f} deg")
        else:
            print(f"level {level:2d}:")
        for problem in problems:
            print(f"    PROBLEM: {problem}")
        failed += bool(problems)
    print(f"{len(levels) - failed} of {len(levels)} layouts without problems")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
