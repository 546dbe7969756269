#!/usr/bin/env bash
# Runs walk.py against PROGRAM on a private X display and session bus, as a
# desktop with assistive technology would. Exit code 77: a part is missing.
# Usage: run_walk.sh PROGRAM
set -euo pipefail
shopt -s inherit_errexit
test_name="the accessibility walk"
# shellcheck source=tests/common/launcher.sh
source "$(dirname "$0")/../common/launcher.sh"
new_work_dir
if [ "${2:-}" = --inside ]; then
    start_display 1280x1024x24 --no-window-manager
    export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
    /usr/bin/python3 "$(dirname "$0")/walk.py" "$1"
    exit
fi
need_accessibility
# Set before the session bus starts, so that the accessibility bus it
# starts keeps its socket here, apart from any other test's.
export XDG_RUNTIME_DIR=$work
again_in_session_bus "$1" --inside
