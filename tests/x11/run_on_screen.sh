#!/usr/bin/env bash
# Runs on_screen.py against PROGRAM on private X displays of the sizes users
# have, with a window manager, at the scale each is used at, and with a panel
# along the bottom or the side where a window would otherwise lie under it.
# Exit code 77: a part is missing.
set -euo pipefail
shopt -s inherit_errexit
program=$1
here=$(cd "$(dirname "$0")" && pwd)
test_name="the on-screen test"
# shellcheck source=tests/common/launcher.sh
source "$here/../common/launcher.sh"
need Xvfb openbox xdotool xprop xwininfo import

export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
# size, scale and a panel's edge and thickness; at 100 % on 1024x768 every
# window stands where its layout says. With these panels the result window
# would reach under them.
for setting in 1024x768:1 1366x768:1.5 1280x1024:2 1366x768:1.5:bottom:40 1280x1024:2:right:120; do
    IFS=: read -r size scale edge thickness <<<"$setting"
    new_work_dir
    export XDG_RUNTIME_DIR=$work
    start_display "${size}x24"
    panel_pid=
    if [ -n "$edge" ]; then
        /usr/bin/python3 "$here/panel.py" "$edge" "$thickness" >"$work/panel" &
        panel_pid=$!
        ended_on_exit "$panel_pid"
        # Until the window manager has taken the strip out of the work area.
        full="0, 0, ${size%x*}, ${size#*x}"
        for _ in $(seq 300); do
            grep -q ready "$work/panel" && ! xprop -root _NET_WORKAREA | grep -q "= $full" && break
            sleep 0.1
        done
        xprop -root _NET_WORKAREA | grep -q "= $full" && fail "the panel reserved no strip"
    fi
    QT_SCALE_FACTOR=$scale /usr/bin/python3 "$here/on_screen.py" "$size" "$scale" "$program"
    if [ -n "$panel_pid" ]; then
        kill "$panel_pid" 2>/dev/null || true
        wait "$panel_pid" 2>/dev/null || true
    fi
    stop_display
done
echo "PASS: every window of a whole pass lies on the screen, clear of its panel, at every size and scale"
