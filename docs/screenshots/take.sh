#!/usr/bin/env bash
# Walks one whole pass through the real program under Xvfb, as a user would
# with mouse and keyboard, and saves a screenshot of every screen here.
# Needs: xvfb openbox xdotool imagemagick, and the program built by scripts/run
# (build/release; scripts/test's is build/dev/app/bore-depth).
# Usage: docs/screenshots/take.sh [path/to/bore-depth]
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")" && pwd)
out=${SCREENSHOT_DIR:-$here}
program=${1:-$here/../../build/release/app/bore-depth}
scale=${QT_SCALE_FACTOR:-1}
suffix=${SCREENSHOT_SUFFIX:-}

work=$(mktemp -d)
app='' wm='' xvfb_pid=''
trap 'kill $app $wm $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
# shellcheck source=scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"
start_xvfb "$work" "${SCREENSHOT_SCREEN:-1600x1200}x24"
start_openbox "$work"
wm=$wm_pid
LC_ALL=C.UTF-8 QT_SCALE_FACTOR=$scale "$program" &
app=$!
sleep 2

# Coordinates inside the active window's client area: the layout's pixels at
# 96 dpi, times the scale; the window may stand elsewhere than its layout says
# when the screen is small.
click() { # x y
    xdotool mousemove --window "$(xdotool getactivewindow)" \
        "$(awk "BEGIN{print int($1*$scale)}")" "$(awk "BEGIN{print int($2*$scale)}")" click 1
    sleep 0.7
}
shot() {
    import -window "$(xdotool getactivewindow)" -frame "$out/$1$suffix.png"
}

shot 1-opening
click 156 128          # OK
shot 2-series
click 98 172           # Q8 VZ

click 252 152          # OK
shot 3-type-q8vz-prompt
xdotool key Down Down Down     # the third code of the list
sleep 0.5
shot 3-type-q8vz
click 160 176          # OK
xdotool type --delay 50 20
xdotool key Tab
xdotool type --delay 50 250
xdotool key Tab
xdotool type --delay 50 60
sleep 0.3
shot 4-input
click 152 188          # OK
shot 5-result
import -window root "$out/5-result-on-screen$suffix.png"
click 80 152           # Return
shot 6-series-again
