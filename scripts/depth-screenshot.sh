#!/bin/bash
# Makes docs/depth-aligned.png: three synthetic log strips of one well, scanned with uneven
# stretches (rows per metre change at the depth picks), calibrated by 2, 3 and 6 picks kept in
# "<picture>.depth" files beside them, shown side by side in the real program under Xvfb with
# their depth rulers, brought to 1012 m with "Перейти на глубину…" (Ctrl+G), aligned by depth
# (Ctrl+D) and crossed by the correlation line (Ctrl+K). Needs Xvfb, xdotool and ImageMagick.
# Usage: scripts/depth-screenshot.sh [build directory, default build/test]
set -euo pipefail
source "$(dirname "$0")/screenshot_session.sh"

python3 - "$work" <<'PY'
import math, subprocess, sys
work = sys.argv[1]
width = 140
top, bottom = 995.0, 1045.0
# (depths of the picks, rows per metre of each stretch between them, curve colour, how the log
# reads the rocks)
strips = [([1000, 1040], [60], "#1f4e9c", 1.0),
          ([998, 1015, 1042], [38, 50], "#b8381e", 0.8),
          ([996, 1004, 1011, 1020, 1031, 1043], [55, 45, 66, 50, 60], "#2d7d32", 0.6)]

def rocks(depth):
    # The same beds for every log: a few sharp ones and a slow trend.
    return (math.sin(depth * 1.3) + 0.5 * math.sin(depth * 3.7 + 1) + 0.25 * math.sin(depth * 9.1)
            + (0.9 if 1010.0 < depth < 1011.2 else 0) - (0.8 if 1024.5 < depth < 1025.3 else 0))

def row_of(picks, rates, depth):
    # Each stretch at its own rate; the first reaches up to the top, the last on down.
    row = 0.0
    for i, rate in enumerate(rates):
        start = top if i == 0 else picks[i]
        end = depth if i + 1 == len(rates) else min(depth, picks[i + 1])
        row += max(0.0, end - start) * rate
    return row

def depth_of(picks, rates, row):
    low, high = top, bottom + 1
    for _ in range(60):
        middle = (low + high) / 2
        low, high = (middle, high) if row_of(picks, rates, middle) < row else (low, middle)
    return low

# Side by side, each pane wide enough for its strip beside its depth ruler.
ini = ["[INTERFACE]", "Language=ru", "[VIEW]", "Restore=1", "Arrangement=side-by-side", "PaneSizes=300,300"]
for n, (picks, rates, colour, sense) in enumerate(strips, 1):
    height = int(row_of(picks, rates, bottom)) + 1
    draw = ["stroke-antialias 1", "fill none", "stroke #d0d0d0", "stroke-width 1"]
    for metre in range(int(top), int(bottom) + 1):
        y = row_of(picks, rates, metre)
        draw.append("line %d,%.1f %d,%.1f" % (0 if metre % 5 == 0 else 60, y, width, y))
    points = []
    for row in range(0, height, 1):
        depth = depth_of(picks, rates, row)
        points.append("%.1f,%d" % (width / 2 + 20 + sense * 14 * rocks(depth) + 3 * math.sin(depth * 17), row))
    draw += ["stroke %s" % colour, "stroke-width 2", "polyline " + " ".join(points)]
    path = "%s/log-%d-picks.bmp" % (work, len(picks))
    # Drawing from a file is often refused by ImageMagick's policy; one argument is not.
    done = subprocess.run(["convert", "-size", "%dx%d" % (width, height), "xc:white", "-draw",
                           "\n".join(draw), "-type", "TrueColor", "BMP3:" + path])
    if done.returncode != 0:
        sys.exit("convert could not draw " + path)
    with open(path + ".depth", "w", encoding="utf-8") as side:
        side.write("# depth picks: row depth\n")
        for depth in picks:
            side.write("%d %g\n" % (round(row_of(picks, rates, depth)), depth))
    ini += ["[FILE_%d]" % n, "FileName=" + path]
with open(work + "/zorvik.ini", "w") as f:
    f.write("\n".join(ini) + "\n")
PY

start_program 960 720
sleep 1
xdotool key --window "$window" ctrl+v
sleep 0.5
geometry=$(xdotool getwindowgeometry --shell "$window")
eval "$geometry"
# The pointer over the first strip makes it the active pane.
xdotool mousemove $((X + 100)) $((Y + 300))
sleep 0.3
xdotool key ctrl+g
sleep 0.7
xdotool type --delay 30 "1012"
xdotool key Return
sleep 0.5
xdotool key ctrl+d
sleep 0.5
xdotool key ctrl+k
xdotool mousemove $((X + 110)) $((Y + 330))
sleep 1
import -window "$window" "$root/docs/depth-aligned.png"
echo "wrote $root/docs/depth-aligned.png"
