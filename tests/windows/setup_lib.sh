# shellcheck shell=bash
# shellcheck disable=SC2154 # what wine_session sets: wine_lib.sh's
# Sourced by the setup part after the other libraries: what it checks of
# an install and how it uninstalls.

# checked_install WHERE HIVE: the program, its notices, its uninstaller, its
# shortcut and one entry with everything Apps & features shows.
checked_install() {
    local where=$1 hive=$2 menu=$3 expected=${4:-$version} file
    for file in bore-depth.exe LICENSE.txt Qt-LGPL-3.0.txt HanaMinA-LICENSE.txt README.txt uninstall.exe; do
        [ -f "$where/$file" ] || fail "$file is not in $where"
    done
    [ -f "$menu/$shortcut_name" ] || fail "no shortcut in $menu"
    entry=$(one_entry "the setup")
    grep -q "^\\[$hive\\\\" <<<"$entry" || fail "the entry is not in $hive: $entry"
    local name given icon program
    for name in DisplayName DisplayVersion Publisher DisplayIcon UninstallString QuietUninstallString; do
        given=$(value "$entry" "$name")
        [ -n "$given" ] || fail "the entry has no $name"
    done
    given=$(value "$entry" DisplayVersion)
    [ "$given" = "$expected" ] || fail "the entry's version is not $expected"
    grep -q '^"EstimatedSize"=dword:' <<<"$entry" || fail "the entry has no size"
    icon=$(value "$entry" DisplayIcon)
    program=$(windows_path "$where/bore-depth.exe")
    [ "$icon" = "$program,0" ] || fail "the entry's icon is $icon"
}
# quiet_uninstall WHERE [refused]: the entry's own silent uninstall, as a
# managed PC runs it: it ends only once the uninstall has, with its status,
# 0 and nothing left in WHERE, or with refused, the setup's refusal (2) and
# everything kept.
quiet_uninstall() {
    local where=$1 entry command status
    # Apart: a failure inside a command's argument would pass unseen.
    entry=$(one_entry "before uninstalling")
    command=$(value "$entry" QuietUninstallString)
    # As cmd runs a command line: a deployment tool's way.
    status=$(windows_status "$command")
    if [ "${2:-}" = refused ]; then
        [ "$status" = "$setup_refuses" ] ||
            fail "the entry's quiet uninstall while the program ran ended with ${status:-no code}, not $setup_refuses"
        [ -f "$where/bore-depth.exe" ] || fail "the entry's refused quiet uninstall removed the program"
        return
    fi
    [ "$status" = 0 ] || fail "the entry's quiet uninstall ended with ${status:-no code}"
    # At once, before any other Windows program of the prefix has ended:
    # the program and its entry are gone (the uninstaller's own file goes a
    # moment later, by a copy of it, once it has ended).
    local file
    for file in bore-depth.exe LICENSE.txt README.txt; do
        [ ! -e "$where/$file" ] || fail "the entry's quiet uninstall ended before the uninstall had: $file is left"
    done
    entry=$(entries)
    ! grep -q 'Uninstall\\BoreDepth\]$' <<<"$entry" ||
        fail "the entry's quiet uninstall ended before its entry was removed"
    settled
}
# The uninstaller, given the installed folder, runs where it is rather than
# from a copy, so that its own exit code tells; cmd keeps the folder's blank.
uninstall_in_place() {
    printf '"%s\\uninstall.exe" /S /%s _?=%s\r\nexit /b %%ERRORLEVEL%%\r\n' \
        "$(windows_path "$1")" "$2" "$(windows_path "$1")" >"$work/uninstall.bat"
    wine cmd /c "$(windows_path "$work/uninstall.bat")"
}
# The uninstaller the setup installed is signed as the setup is.
check_uninstaller_signed() {
    [ -e "${BOREDEPTH_SIGNER_CERTIFICATE:-}" ] ||
        skip "no signer certificate (BOREDEPTH_SIGNER_CERTIFICATE; scripts/test makes one), so the installed uninstaller's signature could not be checked"
    "$wine_lib_dir/check_signatures.sh" "$BOREDEPTH_SIGNER_CERTIFICATE" "$1/uninstall.exe" ||
        fail "the uninstaller the setup installed is not signed"
}
