#!/usr/bin/env bash
# A whole pass by keyboard through the real bore-depth.exe, each depth and a
# warning's text read back through the clipboard; then Enter held down on
# every OK and Return, pressed through the X server, which repeats it.
# Usage: parts/pass.sh BUILD_DIR (build/windows)
set -euo pipefail
shopt -s inherit_errexit
test_name="the Windows keyboard pass"
# shellcheck source=tests/windows/wine_lib.sh
source "$(dirname "$0")/../wine_lib.sh"
need xset xprop import
wine_session "$1"
echo "== the real bore-depth.exe by keyboard"
/usr/bin/python3 "$wine_lib_dir/wine_pass.py" "$out/bore-depth.exe"
echo "== Enter held on every OK and Return of the real bore-depth.exe"
/usr/bin/python3 "$wine_lib_dir/../common/held_enter.py" wine "$out/bore-depth.exe"
