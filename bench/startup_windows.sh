#!/usr/bin/env bash
# Runs startup.py under Wine on a private Xvfb display, for the Windows program
# as it is shipped (stripped, with its face) against the floor cross-built and
# stripped the same way (scripts/windows makes both).
# The Wine server is kept running, as it is on a desktop where Wine is in use.
# Usage: bench/startup_windows.sh [runs]
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build/windows}
# shellcheck source=tests/common/launcher.sh
source "$here/../tests/common/launcher.sh"
new_work_dir
at_exit 'WINEPREFIX=$work/prefix wineserver -k 2>/dev/null'
start_display 1280x1024x24 --no-window-manager
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export XDG_RUNTIME_DIR=$work LC_ALL=C.UTF-8 STARTUP_RUNNER=wine
wineboot --init >"$work/wineboot.log" 2>&1
wineserver -w
wineserver -p
/usr/bin/python3 "$here/startup.py" "$build/stage/bore-depth.exe" "$build/stripped/startup_floor.exe" "${1:-20}"
