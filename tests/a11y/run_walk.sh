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
    # Set before the session bus starts, so that the accessibility bus it
    # starts keeps its socket here, apart from any other test's.
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    status=0
    dbus-run-session -- "$0" "$program" --inside || status=$?
    rm -rf "$XDG_RUNTIME_DIR"
    exit "$status"
fi

work=$(mktemp -d)
xvfb_pid=
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
source "$here/../../scripts/xvfb.sh"
start_xvfb "$work"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
/usr/bin/python3 "$here/walk.py" "$program"
