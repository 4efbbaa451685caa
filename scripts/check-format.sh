#!/usr/bin/env bash
# Fails, naming each file and line, where a C++ file in the repository is not laid out as
# .clang-format says. Changes nothing: `clang-format -i FILE` lays a file out.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' '*.hpp' '*.cc' | xargs -0 -r clang-format --dry-run --Werror
echo "check-format: every C++ file is laid out as .clang-format says"
