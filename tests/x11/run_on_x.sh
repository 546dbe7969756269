#!/usr/bin/env bash
# Runs a screen test on the X platform, on a private Xvfb with a window
# manager: for what the offscreen platform lacks, such as the selection the
# middle button pastes. Exit code 77: a part is missing.
# Usage: run_on_x.sh TEST [ARGUMENTS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "SKIP: $1; the test did not run on X"; exit 77; }
for command in Xvfb xdpyinfo openbox; do
    command -v "$command" >/dev/null || skip "$command is not installed"
done

work=$(mktemp -d)
xvfb_pid= wm_pid=
trap 'kill $wm_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
source "$here/../../scripts/xvfb.sh"
start_xvfb "$work"
start_openbox "$work"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
"$@"
