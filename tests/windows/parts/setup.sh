#!/usr/bin/env bash
# The setup silently per user: over itself, giving up while the program
# runs, its uninstall giving up while the program runs, a newer one over it,
# the older refused in either mode; then by its pages per user and per
# machine; each time the program started from its shortcut and everything
# removed again. The pictures of the pages are kept in BUILD_DIR/setup-pages.
# Usage: parts/setup.sh BUILD_DIR (build/windows) [silent|pages]: both
# halves unless one is named, each in a prefix of its own.
set -euo pipefail
shopt -s inherit_errexit
test_name="the Windows setup test"
# shellcheck source=tests/windows/wine_lib.sh
source "$(dirname "$0")/../wine_lib.sh"
# shellcheck source=tests/windows/changes_lib.sh
source "$(dirname "$0")/../changes_lib.sh"
# shellcheck source=tests/windows/apps_lib.sh
source "$(dirname "$0")/../apps_lib.sh"
# shellcheck source=tests/windows/setup_lib.sh
source "$(dirname "$0")/../setup_lib.sh"
wine_session "$1"
half=${2:-both}
case $half in silent | pages | both) ;; *) fail "no half $half (silent, pages)" ;; esac
echo "== the setup ($half)"
settled
snapshot "$work/before"
# A setup of a newer version, which both halves install over this one.
newer_stage=$work/stage.newer
cp -r "$out/stage" "$newer_stage"
"$wine_lib_dir/make_installer.sh" setup "$newer_stage" "$newer" "$work/newer-setup.exe" https://example.invalid/ >"$work/newer.log" 2>&1 ||
    { cat "$work/newer.log"; fail "the newer setup could not be made"; }

if [ "$half" != pages ]; then
    succeeds "the silent setup" "$setup" /S
    settled
    checked_install "$per_user" HKEY_CURRENT_USER "$start_menu_user"
    check_uninstaller_signed "$per_user"
    # Again over itself: one program, one entry.
    succeeds "the silent setup over itself" "$setup" /S
    settled
    checked_install "$per_user" HKEY_CURRENT_USER "$start_menu_user"
    # The program is found by what it holds, not by a caption: another
    # program's window of the same caption blocks nothing.
    other_window_captioned "calculation program"
    succeeds "the silent setup over itself beside another program's window of its caption" "$setup" /S
    close_other_window
    settled
    checked_install "$per_user" HKEY_CURRENT_USER "$start_menu_user"
    # While the program runs its files cannot be replaced or removed: a silent
    # setup gives up, and so does the uninstaller, keeping the files and entry.
    running_from "$start_menu_user/$shortcut_name"
    refused "the silent setup while the program ran" "$setup_refuses" "$setup" /S
    refused "the silent uninstall while the program ran" "$setup_refuses" \
        "$per_user/uninstall.exe" /S /CurrentUser "_?=$(windows_path "$per_user")"
    close_running
    checked_install "$per_user" HKEY_CURRENT_USER "$start_menu_user"
    # A newer setup replaces it: one program, one entry of the newer version.
    succeeds "the newer setup over $version" "$work/newer-setup.exe" /S
    settled
    checked_install "$per_user" HKEY_CURRENT_USER "$start_menu_user" "$newer"
    # The older one is then refused in either mode, and leaves the newer as it is.
    refused "the setup of $version over $newer just for me" "$setup_refuses" "$setup" /S
    refused "the setup of $version for anyone over $newer just for me" "$setup_refuses" "$setup" /S /AllUsers
    # Nor does the newer one install for anyone beside itself just for me.
    refused "the setup of $newer for anyone beside itself just for me" "$setup_refuses" "$work/newer-setup.exe" /S /AllUsers
    # Nor the MSI where the setup has installed.
    refused "the MSI over the setup's install just for me" "$msi_failed" msiexec /i "\"$(windows_path "$msi")\"" /qn
    checked_install "$per_user" HKEY_CURRENT_USER "$start_menu_user" "$newer"
    running_from "$start_menu_user/$shortcut_name"
    quiet_uninstall "$per_user" refused
    close_running
    quiet_uninstall "$per_user"
    nothing_left "$work/before" "the silent per-user uninstall"
    echo "PASS: the setup silently per user, over itself, giving up while the program runs and so its uninstall, replaced by a newer one; the older refused in either mode, the newer refused in the other, the MSI refused over it; the program started from its shortcut; uninstalled without a trace"
fi
[ "$half" != silent ] || exit 0

pages=$out/setup-pages
rm -rf "$pages"
mkdir -p "$pages"
/usr/bin/python3 "$wine_lib_dir/setup_pages.py" install "$setup" just-me "$pages"
settled
checked_install "$per_user" HKEY_CURRENT_USER "$start_menu_user"
started_from "$start_menu_user/$shortcut_name"
/usr/bin/python3 "$wine_lib_dir/setup_pages.py" uninstall "$per_user/uninstall.exe" "$pages"
nothing_left "$work/before" "the per-user uninstall by its pages"
echo "PASS: the setup by its pages just for me, started from its shortcut, uninstalled by its pages without a trace"

/usr/bin/python3 "$wine_lib_dir/setup_pages.py" install "$setup" all-users "$pages"
settled
checked_install "$per_machine" HKEY_LOCAL_MACHINE "$start_menu_all"
check_uninstaller_signed "$per_machine"
started_from "$start_menu_all/$shortcut_name"
# Into the same folder, the MSI is refused; in the other mode, the setup.
refused "the MSI over the setup's install for anyone" "$msi_failed" msiexec /i "\"$(windows_path "$msi")\"" /qn
refused "the setup just for me beside itself for anyone" "$setup_refuses" "$setup" /S /CurrentUser
# The newer for anyone replaces it; the older is then refused in either mode.
succeeds "the newer setup for anyone over $version" "$work/newer-setup.exe" /S /AllUsers
settled
checked_install "$per_machine" HKEY_LOCAL_MACHINE "$start_menu_all" "$newer"
refused "the setup of $version just for me over $newer for anyone" "$setup_refuses" "$setup" /S /CurrentUser
refused "the setup of $version over $newer for anyone" "$setup_refuses" "$setup" /S /AllUsers
quiet_uninstall "$per_machine"
nothing_left "$work/before" "the per-machine uninstall"
echo "PASS: the setup by its pages for all users, started from its shortcut, the MSI and the setup just for me refused beside it, replaced by a newer one for anyone and the older refused in either mode, uninstalled without a trace (pictures of the pages in $pages)"
