#!/usr/bin/env bash
# The MSI installed silently (its entry sized, with no Modify or Repair),
# its uninstall refused while the program runs, then a second build of the
# same version and a newer version over it (one entry each time), the older
# refused, the setup refused in either mode, the program started from its
# shortcut, and everything removed again.
# Usage: parts/msi.sh BUILD_DIR (build/windows)
set -euo pipefail
shopt -s inherit_errexit
test_name="the Windows MSI test"
# shellcheck source=tests/windows/wine_lib.sh
source "$(dirname "$0")/../wine_lib.sh"
# shellcheck source=tests/windows/changes_lib.sh
source "$(dirname "$0")/../changes_lib.sh"
# shellcheck source=tests/windows/apps_lib.sh
source "$(dirname "$0")/../apps_lib.sh"
wine_session "$1"
echo "== the MSI"
# The check for a running program comes once FindRelatedProducts has set
# WIX_UPGRADE_DETECTED, which its condition reads, and before InstallValidate.
sequence() { msi_table "$msi" InstallExecuteSequence | awk -F'\t' -v a="$1" '$1 == a { print $3 }'; }
waits=$(sequence WaitUntilClosed) found=$(sequence FindRelatedProducts) validates=$(sequence InstallValidate)
{ [ "$waits" -gt "$found" ] && [ "$waits" -lt "$validates" ]; } ||
    fail "the MSI checks for a running program at $waits, not between FindRelatedProducts ($found) and InstallValidate ($validates)"
settled
snapshot "$work/before"
succeeds "the MSI's silent install" msiexec /i "\"$(windows_path "$msi")\"" /qn
settled
installed="$drive/Program Files/Bore-depth calculator"
for file in bore-depth.exe LICENSE.txt Qt-LGPL-3.0.txt HanaMinA-LICENSE.txt README.txt; do
    [ -f "$installed/$file" ] || fail "$file is not under Program Files"
done
# Wine's msiexec puts it in the installing user's Start menu.
[ -f "$start_menu_all/$shortcut_name" ] || [ -f "$start_menu_user/$shortcut_name" ] ||
    fail "no Start-menu shortcut named as the menu entry"
entry=$(one_entry "the MSI")
publisher=$(value "$entry" Publisher)
icon=$(value "$entry" DisplayIcon)
[ "$publisher" = "DRQ MORNVale" ] || fail "the Apps & features entry names no publisher"
[ "$icon" = 'C:\Program Files\Bore-depth calculator\bore-depth.exe,0' ] ||
    fail "the Apps & features entry has no icon: $icon"
# (Read whole: grep -q would leave msiinfo writing into a closed pipe.)
msi_table "$msi" Shortcut >"$work/shortcuts"
grep -q $'\t\\[#BoreDepthExe\\]\t' "$work/shortcuts" ||
    { cat "$work/shortcuts"; fail "the shortcut is advertised, not one to the program"; }
first=$(product_code "$entry")
# Nothing to modify or repair, and the size of the files, as the setup's entry.
grep -q '^"NoModify"=dword:00000001$' <<<"$entry" || fail "the Apps & features entry offers Modify"
grep -q '^"NoRepair"=dword:00000001$' <<<"$entry" || fail "the Apps & features entry offers Repair"
kilobytes=$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)$/\1/p' <<<"$entry")
installed_kilobytes=$(du -k --apparent-size -s "$installed" | cut -f1)
{ [ -n "$kilobytes" ] && [ $((16#$kilobytes)) -ge $((installed_kilobytes - 4)) ] &&
    [ $((16#$kilobytes)) -le $((installed_kilobytes + 4)) ]; } ||
    fail "the Apps & features entry gives a size of ${kilobytes:-none} (hex) KB for $installed_kilobytes KB"
# While the program runs, its file can be neither replaced nor removed: the
# silent uninstall gives up with Windows Installer's failure (1603) and says
# why in its log, keeping everything, as the setup's uninstaller does.
shortcut="$start_menu_all/$shortcut_name"
[ -f "$shortcut" ] || shortcut="$start_menu_user/$shortcut_name"
running_from "$shortcut"
uninstall_log=$work/uninstall-while-running.log
refused "the MSI's silent uninstall while the program ran" "$msi_failed" \
    msiexec /x "$first" /qn '/l*' "$(windows_path "$uninstall_log")"
grep -q "Bore-depth calculator is running. Close every window of it" "$uninstall_log" ||
    fail "the MSI's log does not say that the program runs ($uninstall_log)"
# Uninstalled by a person, it asks: Cancel is the user's own cancel (1602)
# and keeps everything; Retry, once the program is closed, goes on.
asked() {
    local status_file=$work/$1.status
    rm -f "$status_file"
    windows_status msiexec /x "$first" /qb >"$status_file" &
    local uninstall=$!
    ended_on_exit "$uninstall"
    /usr/bin/python3 "$wine_lib_dir/setup_pages.py" answer "Windows Installer" \
        "is running. Close every window of it" "$2" "$3" >&2 ||
        fail "the MSI's uninstall by a person while the program ran did not ask to close it"
    wait "$uninstall" || true
    cat "$status_file"
}
status=$(asked cancel Escape keep)
[ "$status" = 1602 ] || fail "Cancel in the MSI's question ended its uninstall with ${status:-no code}, not 1602"
one_entry "the MSI's uninstall cancelled" >/dev/null
[ -f "$installed/bore-depth.exe" ] || fail "the MSI's cancelled uninstall removed the program"
status=$(asked retry alt+r close)
[ "$status" = 0 ] || fail "Retry in the MSI's question after the program closed ended with ${status:-no code}"
settled
[ ! -e "$installed/bore-depth.exe" ] || fail "the MSI's uninstall after Retry left the program"
succeeds "the MSI's silent install again" msiexec /i "\"$(windows_path "$msi")\"" /qn
settled

# Another build of the same version is another product of the same upgrade
# code: it replaces the first.
"$wine_lib_dir/make_installer.sh" msi "$out/stage" "$work/rebuilt.msi" >"$work/rebuilt.log" 2>&1 || { cat "$work/rebuilt.log"; exit 1; }
# A release's product code is its commit's: two builds of one commit (its
# time, SOURCE_DATE_EPOCH) are one product, two commits of one version two.
for build in one again other; do
    epoch=1700000000
    [ "$build" != other ] || epoch=1700000060
    SOURCE_DATE_EPOCH=$epoch "$wine_lib_dir/make_installer.sh" msi "$out/stage" "$work/commit-$build.msi" \
        >"$work/commit-$build.log" 2>&1 || { cat "$work/commit-$build.log"; exit 1; }
done
for build in one again other; do
    msi_table "$work/commit-$build.msi" Property | awk -F'\t' '$1 == "ProductCode" { print $2 }' \
        >"$work/commit-$build.product"
done
one=$(cat "$work/commit-one.product") again=$(cat "$work/commit-again.product")
other=$(cat "$work/commit-other.product")
{ [ -n "$one" ] && [ "$one" = "$again" ]; } || fail "two builds of one commit are two products ($one, $again)"
[ "$one" != "$other" ] || fail "two commits of $version are one product ($one)"
# Found by what the program holds, not by a caption: another program's
# window of the same caption blocks nothing.
other_window_captioned "calculation program"
succeeds "a rebuild of $version installed over $version beside another program's window of its caption" \
    msiexec /i "\"$(windows_path "$work/rebuilt.msi")\"" /qn
close_other_window
settled
entry=$(one_entry "a rebuild of $version installed over $version")
second=$(product_code "$entry")
{ [ -n "$second" ] && [ "$second" != "$first" ]; } || fail "the rebuild did not replace the first build ($first, $second)"
# A newer version carries the same upgrade code and replaces it; the older
# one is then refused.
newer_stage=$work/stage.newer
cp -r "$out/stage" "$newer_stage"
# From the template, as scripts/windows fills it for a release.
sed "s/@PROJECT_VERSION@/$newer/g" "$wine_lib_dir/../../data/windows/bore-depth.wxs.in" >"$newer_stage/bore-depth.wxs"
"$wine_lib_dir/make_installer.sh" msi "$newer_stage" "$work/newer.msi" >"$work/newer.log" 2>&1 || { cat "$work/newer.log"; exit 1; }
same_upgrade_code "$msi" "$work/newer.msi" "the MSIs of $version and $newer"
succeeds "$newer installed over $version" msiexec /i "\"$(windows_path "$work/newer.msi")\"" /qn
settled
entry=$(one_entry "$newer installed over $version")
shown=$(value "$entry" DisplayVersion)
[ "$shown" = "$newer" ] || fail "$newer did not replace $version"
refused "the MSI of $version over $newer" "$msi_failed" msiexec /i "\"$(windows_path "$msi")\"" /qn
entry=$(one_entry "$version refused over $newer")
shown=$(value "$entry" DisplayVersion)
[ "$shown" = "$newer" ] || fail "$version replaced $newer"
# The setup, in either mode, is refused where the MSI has installed.
refused "the setup for anyone over the MSI's install" "$setup_refuses" "$setup" /S /AllUsers
refused "the setup just for me over the MSI's install" "$setup_refuses" "$setup" /S /CurrentUser
# Started by a person it says so at once, before any page asks anything.
/usr/bin/python3 "$wine_lib_dir/setup_pages.py" refused-at-once "$setup" \
    "is installed on this computer by its MSI package" ||
    fail "the setup started by a person over the MSI's install did not refuse before its first page"
started_from "$shortcut"
succeeds "the MSI's silent uninstall" msiexec /x "$(product_code "$entry")" /qn
nothing_left "$work/before" "the MSI's uninstall"
echo "PASS: the MSI installed silently with its size and no Modify or Repair, its uninstall refused while the program ran (Cancel 1602, Retry going on), replaced by a rebuild of its version and by a newer version of its upgrade code, refused over the newer, the setup refused beside it in either mode and before its first page, started from its shortcut and uninstalled without a trace"
