#!/usr/bin/env bash
# Runs on_screen.py against PROGRAM on private X displays of the sizes users
# have, with a window manager, at the scale each is used at.
# Exit code 77: a part is missing.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "SKIP: $1; the on-screen test did not run"; exit 77; }
for command in Xvfb openbox xdotool xprop xwininfo; do
    command -v "$command" >/dev/null || skip "$command is not installed"
done

source "$here/../../scripts/xvfb.sh"
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
work= xvfb_pid= wm_pid=
trap 'kill $wm_pid $xvfb_pid 2>/dev/null || true; [ -z "$work" ] || rm -rf "$work"' EXIT
# size and scale; at 100 % on 1024x768 every window stands where its layout says
for setting in 1024x768:1 1366x768:1.5 1280x1024:2; do
    size=${setting%:*} scale=${setting#*:}
    work=$(mktemp -d)
    export XDG_RUNTIME_DIR=$work
    start_xvfb "$work" "${size}x24"
    start_openbox "$work"
    status=0
    QT_SCALE_FACTOR=$scale /usr/bin/python3 "$here/on_screen.py" "$size" "$scale" "$program" || status=$?
    kill "$wm_pid" "$xvfb_pid" 2>/dev/null || true
    wait "$wm_pid" "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
    [ "$status" -eq 0 ] || exit "$status"
done
echo "PASS: every window of a whole pass lies on the screen at every size and scale"
