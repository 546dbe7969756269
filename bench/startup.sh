#!/usr/bin/env bash
# Runs startup.py on a private Xvfb display. Needs xvfb, x11-utils (xev),
# time and Debian's python3; build the release preset first.
# Usage: bench/startup.sh [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build/release}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work LC_ALL=C.UTF-8
/usr/bin/python3 "$here/startup.py" "$build/app/bore-depth" "$build/bench/startup_floor" "${1:-20}"
