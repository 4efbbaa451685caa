#!/usr/bin/env bash
# Checks by hand (not part of CI) that the real program answers the user while it restores three
# long strips: under Xvfb it starts with three remembered 3000 x 60000 JPEGs, and while they load a
# menu of the menu bar is clicked several times; each time, the time from the click until the
# menu's window is on the screen is printed, with the program's CPU time so far (it rises while
# the strips decode, and stops rising once they are decoded: the last clicks give the figure for
# an idle program). Goal: every answer within 0.1 s.
#
# Usage: scripts/menu_answer_check.sh [build directory, default build/release]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
program=$build/app/zorvik
[ -x "$program" ] || { echo "no program at $program: build the zorvik target first" >&2; exit 1; }

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
cleanup() {
    [ -n "${viewer:-}" ] && kill "$viewer" 2>/dev/null || true
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The strips: a well log's texture, quality 90, made with libjpeg by a few lines compiled here.
cat > "$work/strip.cpp" <<'CPP'
#include "tests/common/test_jpeg.h"
int main(int, char** argv)
{
    auto sample = [](int byte, int y) { return static_cast<std::uint8_t>((byte * 7 + y / 3 + ((byte * y) >> 9)) & 0xFF); };
    const auto bytes = zorvik::testing::encodeJpeg(3000, 60000, [&](int x, int y) {
        return zorvik::testing::Rgb{sample(3 * x, y), sample(3 * x + 1, y), sample(3 * x + 2, y)};
    }, {.quality = 90});
    std::ofstream(argv[1], std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
CPP
c++ -std=c++20 -O2 -I"$here" "$work/strip.cpp" -ljpeg -o "$work/strip"
"$work/strip" "$work/strip1.jpg"
cp "$work/strip1.jpg" "$work/strip2.jpg"
cp "$work/strip1.jpg" "$work/strip3.jpg"
echo "strip: $(stat -c %s "$work/strip1.jpg") bytes"

# The program keeps its settings beside itself, so it runs from a copy.
cp "$program" "$work/zorvik"
{
    for n in 1 2 3; do printf '[FILE_%d]\nFileName=%s\n' "$n" "$work/strip$n.jpg"; done
} > "$work/zorvik.ini"
mkdir -m 700 "$work/runtime"

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
export DISPLAY=$display
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.05; done

XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb "$work/zorvik" >/dev/null 2>&1 &
viewer=$!
window=""
for _ in $(seq 400); do
    window=$(xdotool search --onlyvisible --pid "$viewer" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.01
done
[ -n "$window" ] || { echo "the window never showed" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"

cpuSeconds() { awk '{ printf "%.2f", ($14 + $15) / 100 }' "/proc/$viewer/stat"; }
nowUs() { local t=$EPOCHREALTIME; echo $(( ${t/./} )); }

# Every window mapped on the screen (a menu is one) is noted with the time it was seen, by one X
# client that stays connected: starting a client per look costs more than the answer measured.
: > "$work/maps"
xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
    case $line in MapNotify*) nowUs >> "$work/maps" ;; esac
done &
watcher=$!
mapsSeen() { wc -l < "$work/maps"; }

# The first menu of the menu bar, a little inside its left end.
menuX=$((X + 20))
menuY=$((Y + 10))
xdotool mousemove "$menuX" "$menuY"
worst=0
for delay in 0.15 0.3 0.5 0.8 1.2 1.8 4 8; do
    sleep "$delay"
    before=$(mapsSeen)
    cpu=$(cpuSeconds)
    # Timed from before the click tool starts: the figure includes its start-up, so it is an upper bound.
    start=$(nowUs)
    xdotool click 1
    answered=""
    while [ $(( $(nowUs) - start )) -lt 3000000 ]; do
        if [ "$(mapsSeen)" -gt "$before" ]; then
            answered=$(( ($(sed -n "$((before + 1))p" "$work/maps") - start) / 1000 ))
            break
        fi
        sleep 0.002
    done
    xdotool key Escape
    if [ -z "$answered" ]; then echo "click after ${delay}s more: no menu within 3 s (program CPU ${cpu} s)"; worst=3000; continue; fi
    echo "click after ${delay}s more: menu shown after ${answered} ms (program CPU ${cpu} s)"
    [ "$answered" -gt "$worst" ] && worst=$answered
    sleep 0.05
done
kill "$watcher" 2>/dev/null || true
echo "program CPU at the end: $(cpuSeconds) s; load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "slowest answer: $worst ms (goal: at most 100 ms)"
