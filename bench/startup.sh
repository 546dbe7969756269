#!/usr/bin/env bash
# Runs startup.py on a private Xvfb display. Needs xvfb, x11-utils (xev),
# time and Debian's python3; build the bench preset first.
# Usage: bench/startup.sh [runs]
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build/bench}
# shellcheck source=tests/common/launcher.sh
source "$here/../tests/common/launcher.sh"
new_work_dir
start_display 1280x1024x24 --no-window-manager
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work LC_ALL=C.UTF-8
/usr/bin/python3 "$here/startup.py" "$build/app/bore-depth" "$build/bench/startup_floor" "${1:-20}"
