#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, then runs them again in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, and last checks the Debian package: built,
# installed, started, removed (skipped where a zorvik package is installed already, so that the
# check never replaces or removes it).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

run_suite() {
    local dir=$1; shift
    cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" </dev/null
}

echo "== Tests (RelWithDebInfo) =="
run_suite "$here/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite "$here/build/asan" -DCMAKE_BUILD_TYPE=Debug -DZORVIK_SANITIZE=ON -DZORVIK_BENCH=OFF
echo "== Debian package =="
if dpkg-query -W -f='${Status}' zorvik 2>/dev/null | grep -q "install ok installed"; then
    echo "Skipped: a zorvik package is installed on this machine"
else
    "$here/scripts/package-check.sh"
fi
