#!/usr/bin/env bash
# Runs monkey.py against PROGRAM (the sanitizer build) on a private X display
# with a window manager. Exit code 77: a tool it needs is missing.
# Usage: run_monkey.sh PROGRAM [SECONDS] [SEED]; the seed may also come in MONKEY_SEED.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "SKIP: $1; the monkey test did not run"; exit 77; }
for tool in Xvfb xdpyinfo xdotool xprop xclip openbox; do
    command -v "$tool" >/dev/null || skip "$tool is missing"
done
[ -x /usr/bin/python3 ] || skip "python3 is missing"

work=$(mktemp -d)
xvfb_pid=
wm_pid=
trap 'kill $wm_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
source "$here/../../scripts/xvfb.sh"
start_xvfb "$work" 1280x1024x24
start_openbox "$work"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work LC_ALL=C.UTF-8
# libdbus keeps a little memory to the end; see lsan.supp.
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
/usr/bin/python3 "$here/monkey.py" "$program" "${2:-120}" "${3:-${MONKEY_SEED:-}}"
