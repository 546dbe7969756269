# shellcheck shell=bash
# Sourced by the Windows tests' parts (tests/windows/parts/*.sh), each a
# CTest test of the Windows build: the program's build, a Wine prefix and an
# X display with a window manager of the part's own, and what the installer
# parts look at.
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
    # A crash must fail the test, not wait in Wine's debugger.
    wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /f >/dev/null 2>&1 || true
    wineserver -w
}

# shellcheck disable=SC2034 # read by the parts
shortcut_name="Bore-depth calculator.lnk"

# settled: waits until every program in the prefix has ended. One still
# running after ten minutes (a window a test left open) fails the part
# rather than hanging the whole stage.
settled() {
    timeout 600 wineserver -w || fail "a Windows program in the prefix still ran after 10 minutes"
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

# reg_export KEY FILE: the key exported, tried again should Wine's reg fail
# once, as it now and then does on a loaded machine; empty if the key is
# not there.
reg_export() {
    local _
    for _ in 1 2 3; do
        wine reg export "$1" "$2" /y >/dev/null 2>&1 && return 0
        # A key that is not there is no failure to try again.
        wine reg query "$1" >/dev/null 2>&1 || { : >"$2"; return 0; }
        sleep 2
    done
    fail "Wine's reg could not export $1"
}

snapshot() {
    find "$drive" -path "$drive/windows" -prune -o -path "$drive/users/*/Temp" -prune -o -print | sort >"$1.files"
    reg_export 'HKLM\Software' "$1.hklm.utf16"
    reg_export 'HKCU\Software' "$1.hkcu.utf16"
    iconv -f UTF-16 -t UTF-8 "$1.hklm.utf16" | tr -d '\r' >"$1.hklm"
    iconv -f UTF-16 -t UTF-8 "$1.hkcu.utf16" | tr -d '\r' >"$1.hkcu"
}

# nothing_left SNAPSHOT WHAT: nothing was left or removed since SNAPSHOT,
# once every program in the prefix has ended.
nothing_left() {
    settled
    unchanged_since "$@"
}

# unchanged_since SNAPSHOT WHAT: nothing_left, with programs still running.
unchanged_since() {
    snapshot "$work/after"
    diff "$1.files" "$work/after.files" >"$work/files.diff" || {
        cat "$work/files.diff"
        fail "$2 left or removed files"
    }
    for hive in hklm hkcu; do
        # Windows Installer keeps its own empty folders of products and upgrade
        # codes once it has been used; no value and no other key may stay, and
        # nothing that was there before may go.
        diff "$1.$hive" "$work/after.$hive" | grep '^[<>]' |
            grep -Ev '^> $|^> \[HKEY_[A-Z_]+\\Software\\(Classes\\Installer|Microsoft\\Windows\\CurrentVersion\\Installer)(\\[^]]*)?\]$' \
            >"$work/registry.$hive.diff" || true
        if [ -s "$work/registry.$hive.diff" ]; then
            cat "$work/registry.$hive.diff"
            fail "$2 left or removed registry keys or values in $hive"
        fi
    done
}

# entries: the Apps & features entries named as the program, one key a
# paragraph, from both hives.
entries() {
    local hive
    for hive in HKLM HKCU; do
        reg_export "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" "$work/uninstall.$hive"
        [ -s "$work/uninstall.$hive" ] && iconv -f UTF-16 -t UTF-8 "$work/uninstall.$hive" | tr -d '\r'
        rm -f "$work/uninstall.$hive"
    done | awk 'BEGIN { RS = ""; ORS = "\n\n" } /"DisplayName"="Bore-depth calculator"/'
}

# value ENTRY NAME: a string value of an entry.
value() {
    sed -n "s/^\"$2\"=\"\\(.*\\)\"\$/\\1/p" <<<"$1" |
        sed -e 's/\\\\/\x01/g' -e 's/\\"/"/g' -e 's/\x01/\\/g'
}

# one_entry WHAT: the only entry of the program, or a failure.
one_entry() {
    local found count
    found=$(entries)
    count=$(grep -c '^\[' <<<"$found" || true)
    [ "$count" -eq 1 ] || { echo "$found" >&2; fail "$1: $count entries in Apps & features, not one"; }
    printf '%s\n' "$found"
}

# product_code ENTRY: the MSI's product code its entry is keyed by.
product_code() {
    sed -n 's/^\[.*\\\({[0-9A-F-]*}\)\]$/\1/p' <<<"$1"
}

# started_from SHORTCUT: the program started from it shows its opening
# screen, and ends when it is closed.
started_from() {
    wine start /unix "$1"
    /usr/bin/python3 "$wine_lib_dir/setup_pages.py" started ||
        fail "the program started from $(basename "$1") did not come up and close"
    settled
}

# running_from SHORTCUT: the program started from it, its opening screen up
# and left open; close_running closes it again.
running_from() {
    wine start /unix "$1"
    /usr/bin/python3 "$wine_lib_dir/setup_pages.py" up || fail "the program did not start from $(basename "$1")"
}
close_running() {
    /usr/bin/python3 "$wine_lib_dir/setup_pages.py" started || fail "the program did not come back up and close"
    settled
}

# windows_status PROGRAM ARGUMENT...: runs a Windows program from a batch
# file, which waits for it, and prints its whole exit code as cmd reads it:
# wine's own is the low byte only, in which a crash's 0xC0000100 reads as
# success. An argument is a word of the command line as it stands.
windows_status() {
    local batch=$work/status.bat line program=$1
    line="\"$(windows_path "$program")\""
    shift
    [ $# -eq 0 ] || line+=" $*"
    printf '@echo off\r\n%s\r\n> "%s" echo %%ERRORLEVEL%%\r\n' "$line" \
        "$(windows_path "$work/status")" >"$batch"
    rm -f "$work/status"
    wine cmd /c "$(windows_path "$batch")" >"$work/status.log" 2>&1 || true
    [ -s "$work/status" ] || { cat "$work/status.log" >&2; fail "$(basename "$program") gave no exit code"; }
    tr -d '\r\n ' <"$work/status"
}

# succeeds WHAT PROGRAM ARGUMENT...: the program ends with exit code 0.
succeeds() {
    local what=$1 status
    shift
    status=$(windows_status "$@")
    [ "$status" = 0 ] || fail "$what ended with exit code $status"
}

# The exit codes of a refusal, as the shell reads them from wine: the low
# byte of the Windows code. Windows Installer's fatal error 1603 is 67; the
# setup's own refusal is 2 (NSIS's "aborted by script").
# shellcheck disable=SC2034 # read by the parts
msi_failed=$((1603 % 256)) setup_refuses=2

# refused WHAT STATUS COMMAND...: COMMAND ends with exit code STATUS, having
# changed nothing on the drive or in the registry; its output is in
# $work/refused.log. Any other code fails: a crash, a missing file or a
# refusal of another kind is not the refusal asked for. Programs already
# running may go on running.
refused() {
    local what=$1 expected=$2 status=0
    shift 2
    snapshot "$work/refused.before"
    "$@" >"$work/refused.log" 2>&1 || status=$?
    if [ "$status" -ne "$expected" ]; then
        cat "$work/refused.log" >&2
        fail "$what ended with exit code $status, not $expected"
    fi
    unchanged_since "$work/refused.before" "$what, refused,"
}
