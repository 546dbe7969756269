#!/usr/bin/env bash
# The Windows tests under Wine, each part (tests/windows/parts/PART.sh) in
# turn, in one Wine prefix and on one X display with a window manager, made
# here for them all:
#   ctest    the cross-built core and screen tests through CTest
#   pass     a whole pass by keyboard through the real bore-depth.exe
#   faces    every screen with a Western PC's fonts against the machine's
#   msi      the MSI: installed, upgraded, downgrade refused, the setup refused
#   setup    the setup: silently and by its pages, in either mode
#   screens  every window of a pass on the screen at 150 % and 200 %
# A part runs alone as well: tests/windows/parts/PART.sh BUILD_DIR, in a
# prefix of its own.
# Usage: run_wine.sh BUILD_DIR (build/windows) [JOBS [PART...]], every part
# unless named. Exit code 77: Wine cannot start at all here.
set -euo pipefail
build=$1
jobs=${2:-$(nproc)}
parts=("${@:3}")
[ ${#parts[@]} -gt 0 ] || parts=(ctest pass faces msi setup screens)
here=$(cd "$(dirname "$0")" && pwd)
for part in "${parts[@]}"; do
    [ -x "$here/parts/$part.sh" ] || { echo "run_wine.sh: no part $part in $here/parts" >&2; exit 2; }
done
test_name="the Windows tests"
# shellcheck source=tests/windows/wine_lib.sh
source "$here/wine_lib.sh"
wine_session "$build"
# The parts take this prefix and display.
export BOREDEPTH_WINE_SESSION=$work
for part in "${parts[@]}"; do
    # The part says why above; this says which, and how to run it again.
    "$here/parts/$part.sh" "$build" "$jobs" ||
        fail "the $part part (tests/windows/parts/$part.sh $build alone runs it again)"
    settled
done
