# shellcheck shell=bash
# Sourced by the Windows tests' parts (tests/windows/parts/*.sh), each a
# CTest test of the Windows build: the program's build, a Wine prefix and an
# X display with a window manager of the part's own. The installer parts
# source changes_lib.sh and apps_lib.sh after it.
#
# Set test_name before sourcing, then call wine_session BUILD_DIR.

wine_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/common/launcher.sh
source "$wine_lib_dir/../common/launcher.sh"

# A command that ends a part through set -e says which it was: Wine's own
# tools often fail without a word.
set -E
# FILE is the file of the command that failed (BASH_SOURCE's first, read in
# the trap), not the part's: a helper's line is the helper's.
wine_lib_failed() {
    local file
    file=$(realpath -m "$3")
    echo "FAIL: line $2 of ${file#"$wine_lib_dir/"}: \"$4\" ended with status $1" >&2
}
trap 'wine_lib_failed "$?" "$LINENO" "${BASH_SOURCE[0]}" "$BASH_COMMAND"' ERR

# wine_session BUILD_DIR: sets out, msi, setup, version and newer (a version
# after it, for the upgrade tests), and WINEPREFIX and DISPLAY, new ones,
# ended on exit. Exit code 77: Wine cannot start at all here.
# shellcheck disable=SC2034 # what it sets is read by the parts
wine_session() {
    [ -e "$1/stage/bore-depth.exe" ] || skip "no $1/stage/bore-depth.exe: scripts/windows stages it"
    out=$(cd "$1" && pwd)
    msi=$(ls "$out"/bore-depth-*-x64.msi)
    setup=$(ls "$out"/bore-depth-*-x64-setup.exe)
    version=$(basename "$msi" | sed 's/^bore-depth-\(.*\)-x64.msi$/\1/')
    newer=${version%.*}.$((${version##*.} + 1))
    new_work_dir
    export WINEARCH=win64 WINEDEBUG=-all
    # No prompt to install .NET or a browser engine into the prefix.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export LC_ALL=C.UTF-8
    export WINEPREFIX=$work/prefix XDG_RUNTIME_DIR=$work
    # Only this prefix's wineserver, which ends the programs it started.
    at_exit '[ ! -d "$work/prefix" ] || WINEPREFIX=$work/prefix wineserver -k 2>/dev/null'
    start_display
    boot_prefix
    drive=$WINEPREFIX/drive_c
    # Wine names the user's folder for the Unix user.
    user_home="$drive/users/${USER:-$(id -un)}"
    start_menu_user="$user_home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
    start_menu_all="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
    per_user="$user_home/AppData/Local/Programs/Bore-depth calculator"
    per_machine="$drive/Program Files/Bore-depth calculator"
}
# boot_prefix: makes the prefix WINEPREFIX names, on the display there is,
# its log in $work. Exit code 77: Wine cannot start at all here.
boot_prefix() {
    local status=0
    wineboot --init >"$work/wineboot.log" 2>&1 || status=$?
    [ "$status" -ne 0 ] || wineserver -w || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$work/wineboot.log"
        skip "Wine cannot start here (status $status)"
    fi
    # A crash must fail the test at once, saying where it was, not wait in
    # Wine's crash dialog: Wine starts its debugger on any crash, whatever
    # AeDebug holds, and the debugger's key, made on its first start, was
    # all a crash left for the test to see. So the debugger runs without its
    # dialog, once the key is there, and writes the crash's backtrace, the
    # program's name among its modules, where settled reads it.
    local path log
    path=$(realpath -m "$WINEPREFIX/crashes.log")
    log="Z:${path//\//\\\\}"
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]' \
        "\"Debugger\"=\"C:\\\\windows\\\\system32\\\\cmd.exe /c C:\\\\windows\\\\system32\\\\winedbg.exe --auto %ld %ld >>$log 2>&1\"" \
        '"Auto"="1"' '' '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' \
        >"$work/crash.reg"
    wine reg import "$(realpath -m "$work/crash.reg" | sed 's|/|\\|g; s|^|Z:|')" >/dev/null 2>&1 ||
        fail "Wine's reg could not set up its debugger for crashes"
    wineserver -w
}

# crashed: fails if a Windows program in the prefix crashed, with what
# Wine's debugger said of it.
crashed() {
    [ -s "$WINEPREFIX/crashes.log" ] || return 0
    cat "$WINEPREFIX/crashes.log" >&2
    fail "a Windows program crashed under Wine (its backtrace and modules above)"
}

# settled: waits until every program in the prefix has ended. One still
# running after ten minutes (a window a test left open) fails the part
# rather than hanging the whole stage.
settled() {
    timeout 600 wineserver -w || fail "a Windows program in the prefix still ran after 10 minutes"
    crashed
}

# Every failure also lists what the program has on the drive.
fail() {
    [ -z "${drive:-}" ] || find "$drive" -iname "*bore*" -not -path "$drive/windows/*" >&2
    echo "FAIL: $1" >&2
    exit 1
}

# windows_path PATH: PATH as Windows names it in the prefix, C: its
# drive_c and Z: the root, worked out here rather than by one more Wine
# process (winepath), which on a loaded machine now and then prints nothing.
windows_path() {
    local path
    path=$(realpath -m "$1")
    if [[ $path == "$(realpath -m "$drive")"/* ]]; then
        path=C:${path#"$(realpath -m "$drive")"}
    else
        path=Z:$path
    fi
    printf '%s\n' "${path//\//\\}"
}
