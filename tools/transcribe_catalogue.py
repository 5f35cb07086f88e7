#!/usr/bin/env python3
"""Turn the markdown level table into content/data/levels/catalogue.json.

Usage: transcribe_catalogue.py TABLE.md [-o OUT.json]

TABLE.md is any markdown file holding the level table: a table whose header
begins with "Level" and has the columns two-star time, three-star time,
countdown, tutorial, cat start spot and refill interval, in that order. Other
text and tables in the file are ignored. Without -o the JSON goes to stdout.
"""

import argparse
import json
import re
import sys

LEVEL_COUNT = 80

# Values every level starts from; a level lists only what it changes, except the
# start spot, which every level lists so that a reader never needs the defaults.
DEFAULTS = {
    "catPosition": {"x": 13, "y": 0, "z": 8.48},
    "dogAttackSeconds": 10,
    "dogPauseAttackSeconds": 6,
    "dogAttackSpeed": 1.2,
    "milkableMoodChangeMinTime": 4,
    "milkableMoodChangeMaxTime": 8,
    "milkableMoodChangeMinSpeed": 1,
    "milkableMoodChangeMaxSpeed": 4,
    "timerSeconds": -1,
    "hasTutorial": False,
}

# The share picture links are settings; a level holds its index into this list.
JOKE_URL_SETTING = "levelShareLinks"


class TableError(Exception):
    pass


def number(text, what, level):
    text = text.strip()
    if not re.fullmatch(r"-?\d+(\.\d+)?", text):
        raise TableError(f"level {level}: {what} {text!r} is not a number")
    value = float(text)
    return int(value) if value.is_integer() else value


def cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def find_table(lines):
    """Answers the body rows of the first table whose header looks like the level table."""
    for index, line in enumerate(lines):
        if not line.lstrip().startswith("|"):
            continue
        header = [cell.lower() for cell in cells(line)]
        if len(header) == 7 and header[0] == "level" and "two stars" in header[1]:
            rows = []
            for row in lines[index + 2:]:
                if not row.lstrip().startswith("|"):
                    break
                rows.append(cells(row))
            return rows
    raise TableError("no level table found (header 'Level | Two stars ...')")


def parse_row(row):
    if len(row) != 7:
        raise TableError(f"row {row!r} has {len(row)} cells, expected 7")
    level = number(row[0], "level number", row[0])
    if not isinstance(level, int):
        raise TableError(f"level number {row[0]!r} is not whole")
    two, three = number(row[1], "two-star time", level), number(row[2], "three-star time", level)

    countdown = row[3].strip().lower()
    timer = -1 if countdown == "none" else number(countdown, "countdown", level)

    tutorial = row[4].strip().lower()
    if tutorial not in ("yes", "no"):
        raise TableError(f"level {level}: tutorial {row[4]!r} is neither yes nor no")

    spot = re.fullmatch(r"\(\s*([^,]+),([^,]+),([^)]+)\)", row[5].strip())
    if not spot:
        raise TableError(f"level {level}: start spot {row[5]!r} is not (x, y, z)")
    x, y, z = (number(part, "start spot coordinate", level) for part in spot.groups())

    refill = re.fullmatch(r"(\S+)\s+to\s+(\S+)", row[6].strip())
    if not refill:
        raise TableError(f"level {level}: refill interval {row[6]!r} is not 'A to B'")
    low, high = (number(part, "refill bound", level) for part in refill.groups())

    entry = {
        "level": level,
        "twoStarsTime": two,
        "threeStarsTime": three,
        "timerSeconds": timer,
        "hasTutorial": tutorial == "yes",
        "catPosition": {"x": x, "y": y, "z": z},
    }
    if (low, high) != (DEFAULTS["milkableMoodChangeMinTime"], DEFAULTS["milkableMoodChangeMaxTime"]):
        entry["milkableMoodChangeMinTime"] = low
        entry["milkableMoodChangeMaxTime"] = high
    entry["jokeUrlIndex"] = level - 1
    return entry


def transcribe(text):
    levels = [parse_row(row) for row in find_table(text.splitlines())]
    numbers = [entry["level"] for entry in levels]
    if numbers != list(range(1, LEVEL_COUNT + 1)):
        raise TableError(f"levels must run 1 to {LEVEL_COUNT} in order, got {numbers}")
    return {"defaults": DEFAULTS, "jokeUrlSetting": JOKE_URL_SETTING, "levels": levels}


def dump(catalogue):
    # One level per line keeps diffs of a single level to a single line.
    head = {key: value for key, value in catalogue.items() if key != "levels"}
    text = json.dumps(head, indent=2)[:-2]
    rows = ",\n".join("    " + json.dumps(entry) for entry in catalogue["levels"])
    return text + ',\n  "levels": [\n' + rows + "\n  ]\n}\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("table", help="markdown file holding the level table")
    parser.add_argument("-o", "--output", help="where to write the JSON (default: stdout)")
    args = parser.parse_args()
    try:
        with open(args.table, encoding="utf-8") as source:
            catalogue = transcribe(source.read())
    except (OSError, TableError) as error:
        print(f"transcribe_catalogue: {error}", file=sys.stderr)
        return 1
    text = dump(catalogue)
    if args.output:
        with open(args.output, "w", encoding="utf-8") as out:
            out.write(text)
    else:
        sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
