# Sourced by the screenshot scripts, which take the build directory as their first argument.
# Sets root, build and work (a private folder with the program copied in, removed at exit with
# every background job), and start_program runs the program under a fresh Xvfb screen of the
# given size, setting program (its process) and window (its main window, moved to the corner and
# sized to the screen).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/test}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
cp "$build/app/zorvik" "$work/zorvik"

start_program() {
    local width=$1 height=$2
    # A display number of ones own keeps parallel sessions apart.
    export DISPLAY=:${SCREENSHOT_DISPLAY:-$((90 + RANDOM % 100))}
    Xvfb "$DISPLAY" -screen 0 "${width}x${height}x24" -nolisten tcp &
    sleep 1
    XDG_RUNTIME_DIR=$work/runtime "$work/zorvik" &
    program=$!
    window=$(xdotool search --sync --onlyvisible --name "Синхронный просмотр")
    xdotool windowmove "$window" 0 0 windowsize "$window" "$width" "$height"
}
