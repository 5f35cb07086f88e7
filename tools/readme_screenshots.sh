#!/usr/bin/env bash
# Makes the README's screenshots again: runs the window tests that save them
# (the start menu, the levels map, a farm in play, the results screen, its chat, a duel) on a
# virtual display, then shrinks each
# to half size and compresses it into docs/screenshots/.
#
# Usage: tools/readme_screenshots.sh [BUILD_DIR]   (default build/default, built first)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/default}"
tests="$build/tests/test_desktop"
out="$root/docs/screenshots"

if [[ $# -eq 0 ]]; then
    (cd "$root" && cmake --preset default >/dev/null && cmake --build --preset default -j 4 --target test_desktop)
fi
if [[ ! -x "$tests" ]]; then
    echo "readme_screenshots: no window tests at $tests" >&2
    exit 2
fi

shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
# The window tests save their screenshots in the temporary folder.
TMPDIR="$shots" PURLOCAT_CONTENT_DIR="$root/content/data" \
    "$tests" --gtest_filter='PlayByClicksTest.ClickingACowMilksItAndTheCounterRises:RealScenesTest.WinScreenShowsTheLevelItsStarsAndTime:RealScenesTest.WinChatShowsBubblesOfBothSpeakers:RealScenesTest.ADuelShowsBothCatsAndTheScorePanel:MenuScreensTest.TheStartMenuShowsItsCatWalkingAcrossTheMeadow:MenuScreensTest.TheLevelsMapShowsItsHousesStarsAndRank:KingdomWindowTest.*' \
    >/dev/null

mkdir -p "$out"
for pair in "purlocat-play-by-clicks.png:farm.png" "purlocat-win.png:win.png" "purlocat-win-chat.png:win-chat.png" "purlocat-duel.png:duel.png" \
    "purlocat-start-menu-cat.png:start-menu.png" "purlocat-levels-map.png:levels-map.png" \
    "purlocat-kingdom-map.png:kingdom-map.png" "purlocat-kingdom-region.png:kingdom-region.png" \
    "purlocat-kingdom-tour.png:kingdom-tour.png" "purlocat-push-banner.png:push-banner.png"; do
    from="$shots/${pair%%:*}"
    to="$out/${pair##*:}"
    if [[ ! -f "$from" ]]; then
        echo "readme_screenshots: the tests saved no ${pair%%:*}" >&2
        exit 1
    fi
    python3 "$root/tools/shrink_png.py" "$from" "$to" 2
    echo "$to: $(stat -c %s "$to") bytes"
done
