# shellcheck shell=bash
# Sourced by the launchers of the system tests (tests/*/run_*.sh and the
# package check): a test's name for what it says, skipping with exit code 77
# (CTest counts it skipped), the tools it needs, a temporary folder and the
# processes it starts, all ended on exit, and a display of its own.
#
# Set test_name before sourcing: "the screen reader test".

common_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The Python system tests' shared module (systemtest.py) lives here too.
export PYTHONPATH=$common_dir${PYTHONPATH:+:$PYTHONPATH}
# shellcheck source=scripts/xvfb.sh
source "$common_dir/../../scripts/xvfb.sh"

skip() {
    echo "SKIP: $1; ${test_name:-the test} did not run"
    exit 77
}

# To standard error: it also fails inside $(...).
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# need COMMAND...: skips unless each command is installed.
need() {
    local command
    for command in "$@"; do
        command -v "$command" >/dev/null || skip "$command is not installed"
    done
}

# need_file PATH PACKAGE: skips unless PATH, which PACKAGE installs, is there.
need_file() {
    [ -e "$1" ] || skip "$2 is not installed"
}

# pyatspi is a Debian package: only Debian's own python3 sees it.
need_pyatspi() {
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
}

# need_accessibility [COMMAND...]: skips unless an X display, a session bus
# with the accessibility bus, pyatspi and each COMMAND are there.
need_accessibility() {
    need Xvfb dbus-run-session "$@"
    need_file /usr/libexec/at-spi-bus-launcher at-spi2-core
    need_pyatspi
}

# again_in_session_bus ARGUMENT...: runs this script again with these
# arguments in a session bus of its own, and ends with its exit code.
again_in_session_bus() {
    local status=0
    dbus-run-session -- "$0" "$@" || status=$?
    exit "$status"
}

# What the exit trap ends and removes: only what this script started or made.
launched_pids=()
temporary_dirs=()
exit_commands=()
end_everything() {
    local i
    for ((i = ${#exit_commands[@]} - 1; i >= 0; i--)); do
        eval "${exit_commands[i]}" || true
    done
    [ ${#launched_pids[@]} -eq 0 ] || kill "${launched_pids[@]}" 2>/dev/null || true
    [ ${#temporary_dirs[@]} -eq 0 ] || rm -rf --one-file-system "${temporary_dirs[@]}"
}
trap end_everything EXIT

# at_exit COMMAND: runs COMMAND on exit, before the processes end; the last
# given runs first.
at_exit() {
    exit_commands+=("$1")
}

# ended_on_exit PID...: processes this script started, ended on exit.
ended_on_exit() {
    launched_pids+=("$@")
}

# new_work_dir: sets work to a new temporary folder, removed on exit.
new_work_dir() {
    work=$(mktemp -d)
    temporary_dirs+=("$work")
}

# start_display [SCREEN [--no-window-manager]]: an Xvfb of its own (SCREEN
# as WxHxD) with openbox in $work, both ended on exit or by stop_display;
# exports DISPLAY.
start_display() {
    start_xvfb "$work" "${1:-1280x1024x24}" || fail "no X display"
    ended_on_exit "$xvfb_pid"
    wm_pid=
    if [ "${2:-}" != --no-window-manager ]; then
        start_openbox "$work" || fail "no window manager"
        ended_on_exit "$wm_pid"
    fi
}

stop_display() {
    kill ${wm_pid:+"$wm_pid"} "$xvfb_pid" 2>/dev/null || true
    # By id: a bare wait would also wait for every other process still running.
    wait ${wm_pid:+"$wm_pid"} "$xvfb_pid" 2>/dev/null || true
}
