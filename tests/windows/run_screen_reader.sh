#!/usr/bin/env bash
# Runs screen_reader.py: the Windows program under the Wine 10 of WINE_DIR,
# in a Wine prefix and on an X display with a window manager of its own,
# read by the UI Automation client UIA_READ.exe. Exit code 77: a part is
# missing. Usage: run_screen_reader.sh WINE_DIR BORE-DEPTH.exe UIA_READ.exe
set -euo pipefail
shopt -s inherit_errexit
wine_dir=$1
exe=$(realpath -m "$2")
client=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
test_name="the Windows screen-reader test"
# shellcheck source=tests/common/launcher.sh
source "$here/../common/launcher.sh"
need Xvfb openbox xdotool
{ [ -n "$wine_dir" ] && [ -x "$wine_dir/bin/wine64" ]; } ||
    skip "no Wine 10 in '$wine_dir' (BOREDEPTH_WINE10, which scripts/test sets)"
[ -e "$client" ] || skip "no UI Automation client $client (built with BOREDEPTH_WINE10 set)"
[ -e "$exe" ] || skip "no $exe: scripts/windows stages it"

new_work_dir
start_display
# Wine 10.0 aborts with "free(): invalid pointer" making a prefix, and in
# wineserver -k, whenever TMPDIR is set at all; its folders are the
# prefix's and /tmp's, and the test's own stay where TMPDIR put them.
unset TMPDIR
# Wine 10's own wineserver, for this prefix only.
export PATH=$wine_dir/bin:$PATH
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export XDG_RUNTIME_DIR=$work LC_ALL=C.UTF-8
at_exit '[ ! -d "$work/prefix" ] || WINEPREFIX=$work/prefix wineserver -k 2>/dev/null'
status=0
wine64 wineboot --init >"$work/wineboot.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || wineserver -w || status=$?
[ "$status" -eq 0 ] || { cat "$work/wineboot.log"; fail "Wine 10 could not make its prefix (status $status)"; }
/usr/bin/python3 "$here/screen_reader.py" "$wine_dir/bin/wine64" "$client" "$exe" "$work"
