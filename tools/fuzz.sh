#!/usr/bin/env bash
# Runs every fuzz target for longer than CI does, under the sanitizer build
# by default, each with the same corpus CI replays.
#
# Usage: tools/fuzz.sh [SECONDS_EACH] [PRESET]     (defaults: 600, asan)
# An input that fails is left as fuzz-crash-<pid> in build/<preset>/fuzz.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
preset="${2:-asan}"
cd "$root"
scripts/build "$preset"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export PURLOCAT_CONTENT_DIR="$root/content/data"

bin="$root/build/$preset/fuzz"
seeds="$root/fuzz/corpus"
data="$root/content/data"
declare -A corpus=(
    [level_layout]="$data/levels"
    [settings]="$data/settings.json"
    [driver_script]="$seeds/driver-script"
    [stored_values]="$seeds/stars-map $seeds/instant"
)
failed=0
for target in level_layout settings driver_script stored_values; do
    echo "fuzz_$target: $seconds s"
    # shellcheck disable=SC2086
    if ! (cd "$bin" && "./fuzz_$target" --seconds "$seconds" ${corpus[$target]}); then
        echo "fuzz_$target FAILED" >&2
        failed=1
    fi
done
exit "$failed"
