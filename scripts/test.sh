#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, then runs them again in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, runs the tests of loading in the background in a
# build with ThreadSanitizer, and last checks the Debian package: built, installed, started, removed
# (skipped where a zorvik package is installed already, so that the check never replaces or removes
# it). Before building, it checks that the code is laid out as .clang-format says. The test builds
# treat every compiler warning as an error.
# Each test run makes a home of its own; at the end the run fails if zorvik's files in the home of
# the user running it (settings, single-instance locks) are not exactly as they were before.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# Names, sizes, times and contents of every file zorvik may keep for this user.
zorvik_home_files() {
    local config=${XDG_CONFIG_HOME:-$HOME/.config} cache=${XDG_CACHE_HOME:-$HOME/.cache}
    local places=("$config" "$cache/zorvik")
    [[ -z ${XDG_RUNTIME_DIR:-} ]] || places+=("$XDG_RUNTIME_DIR")
    { find "${places[@]}" -maxdepth 1 \( -name 'zorvik*' -o -name 'test_*' -o -path "$cache/zorvik/*" \) \
           2>/dev/null || true; } | LC_ALL=C sort | while read -r file; do
        if [[ -f $file ]]; then
            echo "$(stat -c '%n %s %y' "$file") $(sha256sum <"$file" | cut -c1-16)"
        else
            stat -c '%n %F %y' "$file"
        fi
    done
}
home_before=$(zorvik_home_files)
check_home_untouched() {
    local status=$?
    local after
    after=$(zorvik_home_files)
    if [[ $after != "$home_before" ]]; then
        echo "FAILED: the test run changed zorvik's files in the home of $(id -un):" >&2
        diff <(printf '%s\n' "$home_before") <(printf '%s\n' "$after") >&2 || true
        status=1
    fi
    exit "$status"
}
trap check_home_untouched EXIT

"$here/scripts/install-deps.sh"
echo "== Layout of the code =="
"$here/scripts/check-format.sh"
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

test_build_options=(-DZORVIK_WARNINGS_AS_ERRORS=ON -DZORVIK_PRECOMPILED_HEADERS=ON)

run_suite() {
    local dir=$1; shift
    cmake -S "$here" -B "$dir" -G Ninja "${test_build_options[@]}" "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" </dev/null
}

echo "== Tests (RelWithDebInfo) =="
run_suite "$here/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite "$here/build/asan" -DCMAKE_BUILD_TYPE=Debug -DZORVIK_SANITIZE=ON -DZORVIK_BENCH=OFF
unset ASAN_OPTIONS UBSAN_OPTIONS
echo "== Loading in the background under ThreadSanitizer =="
# Only the executables that hold the tests where worker threads decode, copy and hand rows to the
# document and the window; the rest of the program runs on one thread.
tsan="$here/build/tsan"
cmake -S "$here" -B "$tsan" -G Ninja "${test_build_options[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DZORVIK_SANITIZE_THREAD=ON -DZORVIK_BENCH=OFF >/dev/null
cmake --build "$tsan" -j "$jobs" --target test_render_qt test_document test_ui
export TSAN_OPTIONS="suppressions=$here/scripts/tsan-suppressions.txt halt_on_error=1 second_deadlock_stack=1"
(cd "$tsan/tests/render/qt" && ./test_render_qt --gtest_filter='ZoomedDrawingTest.*' </dev/null)
(cd "$tsan/tests/document" && ./test_document </dev/null)
(cd "$tsan/tests/ui" && ./test_ui </dev/null \
    --gtest_filter='BackgroundLoadingTest.*:PicturesMemoryTest.*:*HugeFromTinyFile*:ViewRestoreTest.*')
unset TSAN_OPTIONS
echo "== Debian package =="
if dpkg-query -W -f='${Status}' zorvik 2>/dev/null | grep -q "install ok installed"; then
    echo "Skipped: a zorvik package is installed on this machine"
else
    "$here/scripts/package-check.sh"
fi
