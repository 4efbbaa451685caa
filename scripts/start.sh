#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts zorvik.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build/release" --target zorvik
exec "$here/build/release/app/zorvik"
