#!/bin/bash
# Makes docs/depth-aligned.png: three synthetic log strips drawn at 100, 37 and 60 rows per
# metre, each with its depth scale in the settings file, shown side by side in the real program
# under Xvfb, brought to 1012 m with "Перейти на глубину…" (Ctrl+G), aligned by depth (Ctrl+D)
# and crossed by the correlation line (Ctrl+K). Needs Xvfb, xdotool and ImageMagick.
# Usage: scripts/depth-screenshot.sh [build directory, default build/test]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
cp "$build/app/zorvik" "$work/zorvik"

PYTHONPATH="$root/scripts" python3 - "$work" <<'PY'
import math, subprocess, sys
from settings_keys import scale_lines
work = sys.argv[1]
width = 76
font = subprocess.run(["fc-match", "-f", "%{file}", "sans"], capture_output=True, text=True, check=True).stdout
# (rows per metre, depth of the top row, curve colour, how the log reads the rocks)
strips = [(100, 1000.0, "#1f4e9c", 1.0), (37, 995.0, "#b8381e", 0.8), (60, 1003.0, "#2d7d32", 0.6)]

def rocks(depth):
    # The same beds for every log: a few sharp ones and a slow trend.
    return (math.sin(depth * 1.3) + 0.5 * math.sin(depth * 3.7 + 1) + 0.25 * math.sin(depth * 9.1)
            + (0.9 if 1010.0 < depth < 1011.2 else 0) - (0.8 if 1024.5 < depth < 1025.3 else 0))


ini = ["[INTERFACE]", "Language=ru"]
scales = ["[DEPTH_SCALES]"]
for n, (rows_per_metre, top, colour, sense) in enumerate(strips, 1):
    metres = 40 + 10 * (n == 2)
    height = int(metres * rows_per_metre)
    draw = ["stroke-antialias 1", "fill none", "stroke #d0d0d0", "stroke-width 1"]
    for metre in range(int(top), int(top + metres) + 1):
        y = (metre - top) * rows_per_metre
        draw.append("line %d,%.1f %d,%.1f" % (0 if metre % 5 == 0 else 24, y, width, y))
    points = []
    for row in range(0, height, 1):
        depth = top + row / rows_per_metre
        points.append("%.1f,%d" % (width / 2 + 8 + sense * 14 * rocks(depth) + 3 * math.sin(depth * 17), row))
    draw += ["stroke %s" % colour, "stroke-width 2", "polyline " + " ".join(points)]
    draw += ["stroke none", "fill black", "font-size 10"]
    for metre in range(int(top), int(top + metres) + 1):
        if metre % 5 == 0:
            draw.append("text 2,%.1f '%d м'" % ((metre - top) * rows_per_metre + 12, metre))
    path = "%s/log-%d-rows-per-metre.bmp" % (work, rows_per_metre)
    # Drawing from a file is often refused by ImageMagick's policy; one argument is not.
    done = subprocess.run(["convert", "-size", "%dx%d" % (width, height), "xc:white", "-font", font, "-draw",
                           "\n".join(draw), "-type", "TrueColor", "BMP3:" + path])
    if done.returncode != 0:
        sys.exit("convert could not draw " + path)
    ini += ["[FILE_%d]" % n, "FileName=" + path]
    scales += scale_lines(path, top, 1 / rows_per_metre)
with open(work + "/zorvik.ini", "w") as f:
    f.write("\n".join(ini + scales) + "\n")
PY

export DISPLAY=:$((90 + RANDOM % 100))
Xvfb "$DISPLAY" -screen 0 800x720x24 -nolisten tcp &
sleep 1
XDG_RUNTIME_DIR=$work/runtime "$work/zorvik" &
window=$(xdotool search --sync --onlyvisible --name "Синхронный просмотр")
xdotool windowmove "$window" 0 0 windowsize "$window" 800 720
sleep 1
xdotool key --window "$window" ctrl+v
sleep 0.5
geometry=$(xdotool getwindowgeometry --shell "$window")
eval "$geometry"
# The pointer over the first strip makes it the active pane.
xdotool mousemove $((X + 60)) $((Y + 300))
sleep 0.3
xdotool key ctrl+g
sleep 0.7
xdotool type --delay 30 "1012"
xdotool key Return
sleep 0.5
xdotool key ctrl+d
sleep 0.5
xdotool key ctrl+k
xdotool mousemove $((X + 70)) $((Y + 330))
sleep 1
import -window "$window" "$root/docs/depth-aligned.png"
echo "wrote $root/docs/depth-aligned.png"
