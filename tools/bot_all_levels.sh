#!/usr/bin/env bash
# Plays every journey level with the built-in bot on a fresh store, once per
# seed, and prints per level the median and the worst time against the star
# times. A level is flagged unless every run is won, the median lies within
# 50% to 95% of its three-star time and no run reaches its two-star time.
#
# Usage: tools/bot_all_levels.sh [PURLOCAT_EXECUTABLE] [FIRST] [LAST]
# Environment: SEEDS (default "1 2 3 4 5 6 7 8 9 10"), JOBS (default 4: the
# machine is often shared).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exe="${1:-$root/build/default/app/purlocat}"
first="${2:-1}"
last="${3:-80}"
seeds="${SEEDS:-1 2 3 4 5 6 7 8 9 10}"
jobs="${JOBS:-4}"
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
    local level="$1" seed="$2" dir="$work/$1-$2"
    mkdir -p "$dir"
    "$exe" --headless --level "$level" --bot --seed "$seed" --data-dir "$dir" \
        >"$dir/out" 2>"$dir/err" || true
}
export -f run_level
export exe work

for level in $(seq "$first" "$last"); do
    for seed in $seeds; do echo "$level $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'run_level "$0" "$1"'

python3 - "$work" "$catalogue" "$first" "$last" "$seeds" <<'PY'
import json, statistics, sys
work, catalogue, first, last = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
seeds = sys.argv[5].split()
levels = {e["level"]: e for e in json.load(open(catalogue))["levels"]}
print(f"{'level':>5} {'runs':>4} {'won':>3} {'median':>7} {'worst':>7} {'3-star':>6} {'2-star':>6} "
      f"{'median%':>7} {'worst%':>6}")
outside = 0
for level in range(first, last + 1):
    times, won = [], 0
    for seed in seeds:
        try:
            summary = json.loads(open(f"{work}/{level}-{seed}/out").read().strip().splitlines()[-1])
        except (OSError, IndexError, ValueError):
            summary = {"result": "error", "time": float("inf")}
        won += summary["result"] == "win"
        times.append(summary["time"] if summary["result"] == "win" else float("inf"))
    three, two = levels[level]["threeStarsTime"], levels[level]["twoStarsTime"]
    median, worst = statistics.median(times), max(times)
    ok = won == len(seeds) and 0.5 <= median / three <= 0.95 and worst < two
    outside += not ok
    print(f"{level:>5} {len(seeds):>4} {won:>3} {median:>7.2f} {worst:>7.2f} {three:>6} {two:>6} "
          f"{median / three:>7.2f} {worst / three:>6.2f}{'' if ok else '  <-- outside'}")
print(f"{outside} level(s) lost, outside the band or over the two-star time")
sys.exit(1 if outside else 0)
PY
