#!/usr/bin/env bash
# Runs on_screen.py against PROGRAM on private X displays of the sizes users
# have, with a window manager, at the scale each is used at, and with a panel
# along the bottom or the side where a window would otherwise lie under it.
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
work= xvfb_pid= wm_pid= panel_pid=
trap 'kill $panel_pid $wm_pid $xvfb_pid 2>/dev/null || true; [ -z "$work" ] || rm -rf "$work"' EXIT
# size, scale and a panel's edge and thickness; at 100 % on 1024x768 every
# window stands where its layout says. With these panels the result window
# would reach under them.
for setting in 1024x768:1 1366x768:1.5 1280x1024:2 1366x768:1.5:bottom:40 1280x1024:2:right:120; do
    IFS=: read -r size scale edge thickness <<<"$setting"
    work=$(mktemp -d)
    export XDG_RUNTIME_DIR=$work
    start_xvfb "$work" "${size}x24"
    start_openbox "$work"
    panel_pid=
    if [ -n "$edge" ]; then
        /usr/bin/python3 "$here/panel.py" "$edge" "$thickness" >"$work/panel" &
        panel_pid=$!
        # Until the window manager has taken the strip out of the work area.
        full="0, 0, ${size%x*}, ${size#*x}"
        for _ in $(seq 300); do
            grep -q ready "$work/panel" && ! xprop -root _NET_WORKAREA | grep -q "= $full" && break
            sleep 0.1
        done
        xprop -root _NET_WORKAREA | grep -q "= $full" && { echo "FAIL: the panel reserved no strip"; exit 1; }
    fi
    status=0
    QT_SCALE_FACTOR=$scale /usr/bin/python3 "$here/on_screen.py" "$size" "$scale" "$program" || status=$?
    kill $panel_pid "$wm_pid" "$xvfb_pid" 2>/dev/null || true
    wait $panel_pid "$wm_pid" "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
    [ "$status" -eq 0 ] || exit "$status"
done
echo "PASS: every window of a whole pass lies on the screen, clear of its panel, at every size and scale"
