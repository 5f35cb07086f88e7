"""Shared geometry and the rough time model of a farm layout (level-NN.json).

The model is a budget, not a simulation: the cat walks a nearest-first route over
the milkable animals, milks each at 2 bottles every 0.25 s while the animal keeps
refilling, and pays a small allowance for every hazard it has to wait out. The
headless bot balances the levels exactly; this keeps a new layout within reach.
"""

import json
import math
import os

CONTENT_DIR = os.path.join(os.path.dirname(__file__), "..", "..", "content", "data")
LEVELS_DIR = os.path.join(CONTENT_DIR, "levels")

CAT_SPEED = 4.5  # the cat's moveSpeed
PATH_DETOUR = 1.1  # paths bend around fences and props
DROP_SECONDS = 1.0  # the cat is dropped from 5 m onto the start spot
MILK_STEP_SECONDS = 0.25
MILK_PER_STEP = 2
APPROACH_SECONDS = 0.6  # reaching the milking spot beside the animal and settling
REFUSAL_SECONDS = 1.5  # the shock, the step back and the tap again
AVERAGE_REFILL = 2  # bottles per refill: 1 to 3
HAZARD_SECONDS = {"dog": 1.5, "lizard": 1.0, "tractor": 2.0, "gate": 1.5, "femaleCat": 2.0,
                  "gasCow": 1.0, "wanderingAnimal": 0.5}

START_BOTTLES = {"cow": 5, "sheep": 4, "blackSheep": 4, "camel": 4}
THUNDER_THRESHOLD = {"cow": 25, "sheep": 20, "blackSheep": 20, "camel": 20}
WANDERING_KINDS = {"blackSheep", "camel"}

ROUND_PROPS = {"tree", "rock", "pond", "bamboo", "lantern"}
BOX_PROPS = {"haystack", "barn", "trough", "shed", "fountain"}

# The level of the first farm with each new thing, in the journey's order.
FIRST_LEVEL = {"dog": 5, "lizard": 17, "sheep": 21, "tractor": 25, "blackSheep": 30,
               "camel": 37, "gate": 50, "gasCow": 57, "femaleCat": 70, "farEast": 71}


def load_catalogue():
    with open(os.path.join(LEVELS_DIR, "catalogue.json")) as f:
        data = json.load(f)
    defaults = data["defaults"]
    levels = {}
    for entry in data["levels"]:
        merged = dict(defaults)
        merged.update(entry)
        levels[entry["level"]] = merged
    return levels


def inside(point, polygon):
    """Even-odd test on x, z; polygon of (x, z) pairs."""
    x, z = point
    result = False
    count = len(polygon)
    for i in range(count):
        x1, z1 = polygon[i]
        x2, z2 = polygon[(i + 1) % count]
        if (z1 > z) != (z2 > z):
            cross = x1 + (z - z1) * (x2 - x1) / (z2 - z1)
            if cross > x:
                result = not result
    return result


def segment_distance(point, a, b):
    px, pz = point
    ax, az = a
    bx, bz = b
    dx, dz = bx - ax, bz - az
    length2 = dx * dx + dz * dz
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / length2))
    return math.hypot(px - (ax + t * dx), pz - (az + t * dz))


def edge_distance(point, polygon):
    return min(segment_distance(point, polygon[i], polygon[(i + 1) % len(polygon)])
               for i in range(len(polygon)))


def area(polygon):
    total = 0.0
    for i in range(len(polygon)):
        x1, z1 = polygon[i]
        x2, z2 = polygon[(i + 1) % len(polygon)]
        total += x1 * z2 - x2 * z1
    return abs(total) / 2


def hill_height(hills, x, z):
    height = 0.0
    for hill in hills:
        d = math.hypot(x - hill["x"], z - hill["z"])
        if d < hill["radius"]:
            height += hill["height"] * 0.5 * (1 + math.cos(math.pi * d / hill["radius"]))
    return height


def max_slope_degrees(hills, bounds, step=0.5):
    min_x, max_x, min_z, max_z = bounds
    steepest = 0.0
    x = min_x
    while x <= max_x:
        z = min_z
        while z <= max_z:
            gx = (hill_height(hills, x + 0.05, z) - hill_height(hills, x - 0.05, z)) / 0.1
            gz = (hill_height(hills, x, z + 0.05) - hill_height(hills, x, z - 0.05)) / 0.1
            steepest = max(steepest, math.degrees(math.atan(math.hypot(gx, gz))))
            z += step
        x += step
    return steepest


def milking_seconds(kind, arrival, refill_period):
    """Seconds spent at an animal reached `arrival` seconds into the level."""
    threshold = THUNDER_THRESHOLD[kind]
    bottles = START_BOTTLES[kind]
    # A refill at once and then every period, only while below the threshold.
    ticks = 1 + int(arrival // refill_period)
    for _ in range(ticks):
        if bottles < threshold:
            bottles += AVERAGE_REFILL
    seconds = APPROACH_SECONDS
    if bottles >= threshold:
        bottles -= 10
        seconds += REFUSAL_SECONDS
    clock = arrival + seconds
    next_tick = refill_period * (1 + int(clock // refill_period))
    while bottles > 0:
        clock += MILK_STEP_SECONDS
        seconds += MILK_STEP_SECONDS
        bottles -= MILK_PER_STEP
        if bottles > 0 and clock >= next_tick:
            next_tick += refill_period
            if bottles < threshold:
                bottles += AVERAGE_REFILL
    return seconds


def hazard_counts(layout):
    counts = {
        "dog": len(layout.get("dogs", [])),
        "lizard": len(layout.get("lizards", [])),
        "tractor": 1 if layout.get("tractor") else 0,
        "gate": len(layout.get("gates", [])),
        "femaleCat": len(layout.get("femaleCats", [])),
        "gasCow": sum(1 for a in layout["animals"] if a.get("gas")),
        "wanderingAnimal": sum(1 for a in layout["animals"] if a["kind"] in WANDERING_KINDS),
    }
    return counts


def model_time(layout, start, refill_period):
    """(seconds, walking metres) of a nearest-first route from the start spot."""
    remaining = [(a["position"][0], a["position"][2], a["kind"]) for a in layout["animals"]]
    here = start
    clock = DROP_SECONDS
    walked = 0.0
    while remaining:
        nearest = min(remaining, key=lambda a: math.hypot(a[0] - here[0], a[1] - here[1]))
        remaining.remove(nearest)
        distance = math.hypot(nearest[0] - here[0], nearest[1] - here[1]) * PATH_DETOUR
        walked += distance
        clock += distance / CAT_SPEED
        clock += milking_seconds(nearest[2], clock, refill_period)
        here = (nearest[0], nearest[1])
    counts = hazard_counts(layout)
    clock += sum(HAZARD_SECONDS[name] * count for name, count in counts.items())
    return clock, walked


def refill_period(entry):
    return (entry["milkableMoodChangeMinTime"] + entry["milkableMoodChangeMaxTime"]) / 2


def fence_polygon(layout):
    px, _, pz = layout["fence"]["position"]
    return [(p[0] + px, p[2] + pz) for p in layout["fence"]["points"]]
