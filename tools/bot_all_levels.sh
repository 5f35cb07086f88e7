#!/usr/bin/env bash
# Plays every journey level with the built-in bot on a fresh store and prints
# level, bot time, three-star time, their ratio and stars; levels outside the
# balance band (50% to 95% of the three-star time) are flagged.
#
# Usage: tools/bot_all_levels.sh [PURLOCAT_EXECUTABLE] [FIRST] [LAST]
# Environment: SEED (default 1), JOBS (default: the number of cores).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exe="${1:-$root/build/default/app/purlocat}"
first="${2:-1}"
last="${3:-80}"
seed="${SEED:-1}"
jobs="${JOBS:-$(nproc)}"
catalogue="$root/content/data/levels/catalogue.json"
# The game finds its content next to its sources; a tree built elsewhere needs telling.
export PURLOCAT_CONTENT_DIR="${PURLOCAT_CONTENT_DIR:-$root/content/data}"

if [[ ! -x "$exe" ]]; then
    echo "bot_all_levels: no executable at $exe (build the purlocat target first)" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run_level() {
    local level="$1" dir="$work/$1"
    mkdir -p "$dir"
    local rc=0
    "$exe" --headless --level "$level" --bot --seed "$seed" --data-dir "$dir" \
        >"$dir/out" 2>"$dir/err" || rc=$?
    echo "$rc" >"$dir/rc"
}
export -f run_level
export exe seed work

seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'run_level {}'

python3 - "$work" "$catalogue" "$first" "$last" <<'PY'
import json, sys
work, catalogue, first, last = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
three = {e["level"]: e["threeStarsTime"] for e in json.load(open(catalogue))["levels"]}
print(f"{'level':>5} {'result':>6} {'time':>7} {'3-star':>6} {'ratio':>6} {'stars':>5}")
outside = 0
for level in range(first, last + 1):
    lines = open(f"{work}/{level}/out").read().strip().splitlines()
    try:
        summary = json.loads(lines[-1])
    except (IndexError, ValueError):
        summary = {"result": "error", "time": 0, "stars": 0}
    ratio = summary["time"] / three[level]
    ok = summary["result"] == "win" and 0.5 <= ratio <= 0.95
    outside += not ok
    print(f"{level:>5} {summary['result']:>6} {summary['time']:>7.2f} {three[level]:>6} "
          f"{ratio:>6.2f} {summary.get('stars', 0):>5}{'' if ok else '  <-- outside'}")
print(f"{outside} level(s) lost or outside the band")
sys.exit(1 if outside else 0)
PY
