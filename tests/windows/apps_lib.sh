# shellcheck shell=bash
# shellcheck disable=SC2154 # work, drive and wine_lib_dir: wine_lib.sh sets them
# Sourced after wine_lib.sh and changes_lib.sh by the installer parts: the
# Apps & features entries, the MSIs' upgrade code, the program started from
# its shortcut, and Windows programs' whole exit codes.

# shellcheck disable=SC2034 # read by the parts
shortcut_name="Bore-depth calculator.lnk"

# entries: the Apps & features entries named as the program, one key a
# paragraph, from both hives.
entries() {
    local hive
    for hive in HKLM HKCU; do
        reg_export "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" "$work/uninstall.$hive" absent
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

# same_upgrade_code MSI OTHER WHAT: both MSIs carry one upgrade code, so
# that either replaces the other; two without one are no match.
same_upgrade_code() {
    local ours theirs
    ours=$(upgrade_code "$1")
    theirs=$(upgrade_code "$2")
    [ -n "$ours" ] || fail "$3: $(basename "$1") has no upgrade code"
    [ "$theirs" = "$ours" ] || fail "$3 have other upgrade codes ($ours, ${theirs:-none})"
}
upgrade_code() { msi_table "$1" Property | sed -n 's/^UpgradeCode\t//p'; }

# msi_table MSI TABLE: a table of the MSI, a row a line, its fields
# separated by tabs, as msiinfo exports it without Windows line ends.
msi_table() { msiinfo export "$1" "$2" | tr -d '\r'; }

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

# other_window_captioned CAPTION: a console window of that caption, of
# another program than this one, left open; close_other_window closes it.
other_window_captioned() {
    other_caption=$1
    wine wineconsole cmd /k "title $other_caption" >/dev/null 2>&1 &
    other_window_pid=$!
    ended_on_exit "$other_window_pid"
    local _
    for _ in $(seq 600); do
        xdotool search --onlyvisible --name "^$other_caption\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "no console window \"$other_caption\" came up"
}
close_other_window() {
    local window _
    window=$(xdotool search --onlyvisible --name "^$other_caption\$" | head -n 1) ||
        fail "the console window \"$other_caption\" has gone"
    # By its close box's key, as its user would.
    xdotool windowactivate --sync "$window" key alt+F4
    for _ in $(seq 600); do
        kill -0 "$other_window_pid" 2>/dev/null || break
        sleep 0.1
    done
    ! kill -0 "$other_window_pid" 2>/dev/null || fail "the console window \"$other_caption\" did not close"
    wait "$other_window_pid" 2>/dev/null || true
}

# windows_status PROGRAM ARGUMENT...: runs a Windows program from a batch
# file, which waits for it, and prints its whole exit code as cmd reads it:
# wine's own is the low byte only, in which a crash's 0xC0000100 reads as
# success. PROGRAM is a file, or a command Wine finds by its name
# (msiexec), or a whole command line starting with a quoted program; an
# argument is a word of the command line as it stands.
windows_status() {
    local batch=$work/status.bat line program=$1
    case $program in
        \"*) line=$program ;; # a whole command line, as the registry holds one
        */*) line="\"$(windows_path "$program")\"" ;;
        *) line=$program ;;
    esac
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
