#!/usr/bin/env bash
# Runs monkey.py against PROGRAM (the sanitizer build) on a private X display
# with a window manager. Exit code 77: a tool it needs is missing.
# Usage: run_monkey.sh PROGRAM [SECONDS] [SEED]; the seed may also come in MONKEY_SEED.
set -euo pipefail
shopt -s inherit_errexit
program=$1
here=$(cd "$(dirname "$0")" && pwd)
test_name="the monkey test"
# shellcheck source=tests/common/launcher.sh
source "$here/../common/launcher.sh"
need Xvfb xdpyinfo xdotool xprop xclip openbox /usr/bin/python3

new_work_dir
start_display 1280x1024x24
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work LC_ALL=C.UTF-8
# libdbus keeps a little memory to the end; see lsan.supp.
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
/usr/bin/python3 "$here/monkey.py" "$program" "${2:-120}" "${3:-${MONKEY_SEED:-}}"
