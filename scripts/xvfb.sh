# shellcheck shell=bash
# Sourced by the scripts that need a display (and a window manager) of their own.
#
# start_xvfb WORK_DIR [SCREEN]: starts a private Xvfb (SCREEN as WxHxD,
# 1280x1024x24 unless given), waits until it answers, exports DISPLAY and sets
# xvfb_pid. Returns non-zero, with the server's log on standard error, if it
# did not come up.
start_xvfb() {
    local work=$1 screen=${2:-1280x1024x24}
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    local _
    for _ in $(seq 300); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        cat "$work/xvfb.log" >&2
        echo "Xvfb did not start" >&2
        return 1
    fi
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    for _ in $(seq 300); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    cat "$work/xvfb.log" >&2
    echo "Xvfb on $DISPLAY does not answer" >&2
    return 1
}

# start_openbox WORK_DIR: starts openbox on $DISPLAY, waits until it has
# finished starting and sets wm_pid. Until then openbox manages a new window
# without giving it the focus, so a program started earlier is never active;
# the root window's _NET_SUPPORTING_WM_CHECK comes too soon to tell. openbox
# runs its --startup command only once it is running.
start_openbox() {
    local work=$1
    rm -f "$work/openbox.ready"
    openbox --sm-disable --startup "touch '$work/openbox.ready'" >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    local _
    for _ in $(seq 600); do
        [ -e "$work/openbox.ready" ] && return 0
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/openbox.log" >&2
    echo "openbox on $DISPLAY did not finish starting" >&2
    return 1
}
