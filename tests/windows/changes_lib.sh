# shellcheck shell=bash
# shellcheck disable=SC2154 # work, drive and wine_lib_dir: wine_lib.sh sets them
# Sourced after wine_lib.sh by the installer parts: what the drive and the
# registry of the prefix hold, and the checks that an installer left or
# refused without changing them.

# reg_export KEY FILE [absent]: the key exported, tried again should Wine's
# reg fail, as it now and then does on a loaded machine; a key that cannot be
# exported fails the part. With absent, a key that is not there is an empty
# FILE: reg cannot tell that from its own failure, so only a key that may
# well be missing is asked for so.
reg_export() {
    local _
    for _ in 1 2 3; do
        wine reg export "$1" "$2" /y >/dev/null 2>&1 && return 0
        if [ "${3:-}" = absent ] && ! wine reg query "$1" >/dev/null 2>&1; then
            : >"$2"
            return 0
        fi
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

# The exit codes of a refusal, whole as Windows gives them: Windows
# Installer's fatal error 1603, the setup's own refusal 2 (NSIS's "aborted
# by script").
# shellcheck disable=SC2034 # read by the parts
msi_failed=1603 setup_refuses=2

# refused WHAT STATUS PROGRAM ARGUMENT...: the Windows PROGRAM (a file, or a
# command of Wine's such as msiexec) ends with the whole exit code STATUS,
# having changed nothing on the drive or in the registry; an argument is a
# word of its command line as it stands (windows_status). Any other code
# fails, though its low byte be STATUS's: a crash, a missing file or a
# refusal of another kind is not the refusal asked for. Programs already
# running may go on running.
refused() {
    local what=$1 expected=$2 status
    shift 2
    snapshot "$work/refused.before"
    status=$(windows_status "$@")
    if [ "$status" != "$expected" ]; then
        cat "$work/status.log" >&2
        fail "$what ended with exit code $status, not $expected"
    fi
    unchanged_since "$work/refused.before" "$what, refused,"
}
