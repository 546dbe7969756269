#!/usr/bin/env bash
# Runs walk.py against PROGRAM on a private X display and session bus, as a
# desktop with assistive technology would. Exit code 77: a part is missing.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "SKIP: $1; the accessibility walk did not run"; exit 77; }
if [ "${2:-}" != --inside ]; then
    command -v Xvfb >/dev/null || skip "Xvfb (xvfb) is not installed"
    command -v dbus-run-session >/dev/null || skip "dbus-run-session (dbus) is not installed"
    [ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"
    # pyatspi is a Debian package: only Debian's own python3 sees it.
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
    exec dbus-run-session -- "$0" "$program" --inside
fi

work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export XDG_RUNTIME_DIR=$work
/usr/bin/python3 "$here/walk.py" "$program"
