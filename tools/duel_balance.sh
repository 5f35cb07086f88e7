#!/usr/bin/env bash
# Plays duels with the bot against the rival at each difficulty over ten
# seeds and prints how often the bot wins (a tie is the player's win), with
# the bottle counts of each run.
#
# Usage: tools/duel_balance.sh [SEEDS] [BUILD_DIR]   (default 10 seeds, build/default)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seeds="${1:-10}"
game="${2:-$root/build/default}/app/purlocat"
if [[ ! -x "$game" ]]; then
    echo "duel_balance: no game at $game (build it first)" >&2
    exit 2
fi
store="$(mktemp -d)"
trap 'rm -rf "$store"' EXIT

printf '%-8s %-6s %s\n' difficulty wins "runs (seed: level bot-rival result)"
for difficulty in easy medium hard; do
    wins=0
    runs=""
    for seed in $(seq 1 "$seeds"); do
        rm -rf "$store/prefs.sqlite3"
        line="$("$game" --headless --duel "$difficulty" --bot --seed "$seed" --data-dir "$store" 2>/dev/null | tail -n 1 || true)"
        read -r level mine rival result < <(python3 -c '
import json, sys
try:
    r = json.loads(sys.argv[1])
    print(r["level"], r["bottles"], r["rivalBottles"], r["result"])
except Exception:
    print("? ? ? error")' "$line")
        [[ "$result" == win || "$result" == tie ]] && wins=$((wins + 1))
        runs+=" $seed:L$level $mine-$rival $result;"
    done
    printf '%-8s %2d/%-3d %s\n' "$difficulty" "$wins" "$seeds" "$runs"
done
