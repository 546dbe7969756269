# shellcheck shell=bash
# shellcheck disable=SC2154 # work, drive and wine_lib_dir: wine_lib.sh sets them
# Sourced after wine_lib.sh by the installer parts: what the drive and the
# registry of the prefix hold, and the checks that an installer left or
# refused without changing them.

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
