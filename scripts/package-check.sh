#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get as a user would, checks the installed
# desktop entry and metadata, starts the installed program once and sees it keep its settings in
# the user's configuration directory, then removes the package and checks nothing is left.
# Needs root (directly or through sudo -n); never prompts.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/package"
"$here/scripts/install-deps.sh"

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo -n)
export DEBIAN_FRONTEND=noninteractive

fail() { echo "package-check: $*" >&2; exit 1; }

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DZORVIK_TESTS=OFF -DZORVIK_BENCH=OFF >/dev/null
cmake --build "$build" --target zorvik
rm -f "$build"/zorvik_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/zorvik_*.deb)
echo "Built $deb"
dpkg-deb --field "$deb" Depends

"${as_root[@]}" apt-get install -y -q --no-install-recommends "$deb" </dev/null >/dev/null
installed=(/usr/bin/zorvik /usr/share/applications/zorvik.desktop
           /usr/share/icons/hicolor/scalable/apps/zorvik.svg /usr/share/metainfo/org.example.zorvik.metainfo.xml)
for file in "${installed[@]}"; do [[ -f "$file" ]] || fail "$file was not installed"; done
desktop-file-validate /usr/share/applications/zorvik.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.example.zorvik.metainfo.xml >/dev/null

# A first start by a user of their own: the settings go to ~/.config, never beside the program.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
chmod 755 "$home"
run_as=()
if [[ $(id -u) -eq 0 ]] && id nobody >/dev/null 2>&1; then
    chown nobody "$home"
    run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
runtime="$home/runtime"
mkdir -m 700 "$runtime"
[[ ${#run_as[@]} -eq 0 ]] || chown nobody "$runtime"
status=0
env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen \
    timeout 5 "${run_as[@]}" /usr/bin/zorvik >/dev/null 2>&1 || status=$?
[[ $status -eq 124 ]] || fail "zorvik ended by itself with status $status instead of running"
grep -q '^\[FILE_3\]' "$home/.config/zorvik.ini" || fail "no settings in $home/.config/zorvik.ini"
[[ ! -e /usr/bin/zorvik.ini ]] || fail "settings were written beside the installed program"
echo "Settings written to ~/.config/zorvik.ini"

"${as_root[@]}" apt-get remove -y -q zorvik </dev/null >/dev/null
for file in "${installed[@]}"; do [[ ! -e "$file" ]] || fail "$file is left after removal"; done
echo "package-check: all well"
