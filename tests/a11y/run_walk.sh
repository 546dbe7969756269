#!/usr/bin/env bash
# Runs walk.py against PROGRAM on a private X display and session bus, as a
# desktop with assistive technology would. Exit code 77: a part is missing.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
test_name="the accessibility walk"
source "$here/../common/launcher.sh"

if [ "${2:-}" != --inside ]; then
    need_accessibility
    # Set before the session bus starts, so that the accessibility bus it
    # starts keeps its socket here, apart from any other test's.
    new_work_dir
    export XDG_RUNTIME_DIR=$work
    again_in_session_bus "$program" --inside
fi

new_work_dir
start_display 1280x1024x24 --no-window-manager
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
/usr/bin/python3 "$here/walk.py" "$program"
