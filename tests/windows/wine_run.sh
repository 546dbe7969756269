#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine for CTest, as its emulator,
# in a Wine desktop of its own on an X display of its own: tests running side
# by side never take each other's active window, and which window is active
# is Wine's own doing, not a window manager's. Wine hands no QT_* variable on to a Windows
# program, so they (and GoogleTest's GTEST_*) are set again inside a batch file that then runs the
# program and returns its exit code. The Wine prefix is the caller's
# (CTest's wine_prefix fixture makes one).
# WINE_REGIONAL_SETTINGS="NAME=VALUE ..." runs it instead in a prefix of its
# own whose user has these regional settings (sDecimal=, for a decimal comma),
# as Windows keeps them: a prefix has one set for every program in it.
# Usage: wine_run.sh PROGRAM.exe [ARGUMENT...]
set -euo pipefail
shopt -s inherit_errexit
if [ -z "${WINEPREFIX:-}" ]; then
    echo "wine_run.sh: no WINEPREFIX; run the Windows tests with ctest --preset windows" >&2
    exit 1
fi
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
program=$1
shift
test_name="the Windows test"
# shellcheck source=tests/common/launcher.sh
source "$(dirname "$0")/../common/launcher.sh"
# Where Wine cannot start, the wine_prefix fixture skips, and CTest runs the
# tests that need its prefix all the same: they skip too, not fail or pass.
if [ -z "${WINE_REGIONAL_SETTINGS:-}" ] && [ ! -e "$WINEPREFIX/system.reg" ]; then
    skip "the shared Wine prefix $WINEPREFIX was not made (wine_prefix_make skipped or failed)"
fi
new_work_dir
start_display 1280x1024x24 --no-window-manager
if [ -n "${WINE_REGIONAL_SETTINGS:-}" ]; then
    export WINEPREFIX=$work/prefix
    at_exit 'WINEPREFIX=$work/prefix wineserver -k 2>/dev/null'
    wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
    wineserver -w
    for setting in $WINE_REGIONAL_SETTINGS; do
        wine reg add 'HKCU\Control Panel\International' /v "${setting%%=*}" /t REG_SZ \
            /d "${setting#*=}" /f >/dev/null
    done
    wineserver -w
fi
batch=$work/run.bat
# A file's Windows name, on the drive Z: that is the whole file system in
# every prefix. Not asked of winepath: on a busy machine Wine, as several
# tests start it in one prefix at once, now and then fails to start it, and
# its complaint would stand in the batch file for the program's name.
windows_path() { local path; path=$(realpath -m "$1"); printf 'Z:%s' "${path//\//\\}"; }
# cmd reads % as the start of a variable and " as a quote; neither occurs in
# the tests' names and arguments, but a value is never cut short by one.
quote() { local text=${1//%/%%}; printf '"%s"' "${text//\"/\"\"}"; }
{
    printf '@echo off\r\n'
    while IFS= read -r name; do
        printf 'set "%s=%s"\r\n' "$name" "${!name//%/%%}"
    done < <(compgen -e | grep -E '^(QT|GTEST)_' || true)
    line=$(quote "$(windows_path "$program")")
    for argument in "$@"; do line+=" $(quote "$argument")"; done
    printf '%s\r\n' "$line"
    # A Wine desktop returns its own exit code, not the program's.
    printf '> %s echo %%ERRORLEVEL%%\r\n' "$(quote "$(windows_path "$work/status")")"
} >"$batch"
desktop=$(basename "$work")
batch_path=$(windows_path "$batch")
# On a loaded machine Wine's desktop now and then fails to start cmd at all
# ("ShellExecuteEx failed: Internal error"): nothing of the test ran, so it
# is started again, twice at most. Any other end without a code fails.
for attempt in 1 2 3; do
    wine explorer "/desktop=$desktop,1280x1024" cmd /c "$batch_path" >"$work/explorer.log" 2>&1 || true
    not_started=
    grep -q 'ShellExecuteEx failed' "$work/explorer.log" && not_started=yes
    # The desktop may end with its last window, before cmd has written the code.
    for _ in $(seq 600); do
        grep -Eq '^-?[0-9]+' "$work/status" 2>/dev/null && break
        [ -z "$not_started" ] || break
        sleep 0.1
    done
    [ ! -s "$work/status" ] || break
    cat "$work/explorer.log" >&2
    if [ "$attempt" -eq 3 ] || [ -z "$not_started" ]; then
        echo "wine_run.sh: $program ended without an exit code" >&2
        exit 1
    fi
    echo "wine_run.sh: Wine did not start $program (try $attempt); starting it again" >&2
done
status=$(tr -d '\r\n ' <"$work/status")
[ "$status" -eq 0 ] && exit 0
# A Windows exit code is 32 bits wide, and a shell's is its last 8: one of
# 256, or a crash's 0xC0000100, would read as success.
echo "wine_run.sh: $program ended with exit code $status" >&2
[ $((status & 255)) -ne 0 ] && exit $((status & 255))
exit 1
