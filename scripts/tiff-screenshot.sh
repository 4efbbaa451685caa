#!/bin/bash
# Makes docs/tiff-strips-fitted.png and docs/tiff-strips-aligned.png: three bilevel Group 4
# well-log strips of 2769 x 228106 pixels (made by bench/ui_tiff_bench), each with a depth scale
# of 118.11 rows per metre (300 dpi at 1:200) and a different top depth, side by side in the
# real program under Xvfb: fitted whole (Ctrl+F); then the first at 1/4 (0, then - four times),
# brought to 1500 m (Ctrl+G), aligned by depth (Ctrl+D) and crossed by the correlation line (Ctrl+K). Prints the program's peak memory. Needs Xvfb, xdotool and ImageMagick.
# Usage: scripts/tiff-screenshot.sh [build directory, default build/test]
set -euo pipefail
source "$(dirname "$0")/screenshot_session.sh"
QT_QPA_PLATFORM=offscreen "$build/bench/ui_tiff_bench" "$work" >/dev/null 2>&1

PYTHONPATH="$root/scripts" python3 - "$work" <<'PY'
import sys
from settings_keys import scale_lines
work = sys.argv[1]


# Side by side in panes of one width, each strip's first track beside its depth ruler.
ini = ["[INTERFACE]", "Language=ru", "[VIEW]", "Restore=1", "Arrangement=side-by-side", "PaneSizes=390,390"]
scales = ["[DEPTH_SCALES]"]
for n, top in enumerate([1100.0, 1096.5, 1104.2], 1):
    path = "%s/run%d.tif" % (work, n)
    ini += ["[FILE_%d]" % n, "FileName=" + path]
    scales += scale_lines(path, top, 1 / 118.11)
with open(work + "/zorvik.ini", "w") as f:
    f.write("\n".join(ini + scales) + "\n")
PY

start_program 1200 820
sleep 3
xdotool key --window "$window" ctrl+v
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
# The pointer over the first strip makes it the active pane; Ctrl brings the marked panes along.
xdotool mousemove $((X + 100)) $((Y + 300))
sleep 0.3
xdotool key ctrl+f
sleep 2
import -window "$window" "$root/docs/tiff-strips-fitted.png"
xdotool key 0
for step in 1 2 3 4; do xdotool key minus; sleep 0.3; done
xdotool key ctrl+g
sleep 0.7
xdotool type --delay 30 "1500"
xdotool key Return
sleep 0.5
xdotool key ctrl+d
sleep 1
xdotool key ctrl+k
xdotool mousemove $((X + 150)) $((Y + 420))
sleep 2
import -window "$window" "$root/docs/tiff-strips-aligned.png"
grep -E "VmHWM|VmRSS" "/proc/$program/status"
echo "wrote $root/docs/tiff-strips-fitted.png and $root/docs/tiff-strips-aligned.png"
