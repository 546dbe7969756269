#!/usr/bin/env bash
# Runs a screen test on the X platform, on a private Xvfb with a window
# manager: for what the offscreen platform lacks, such as the selection the
# middle button pastes. Exit code 77: a part is missing.
# Usage: run_on_x.sh TEST [ARGUMENTS...]
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")" && pwd)
test_name="the test on X"
# shellcheck source=tests/common/launcher.sh
source "$here/../common/launcher.sh"
need Xvfb xdpyinfo openbox xset xprop import

new_work_dir
start_display
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
"$@"
