#!/usr/bin/env bash
# The Windows program under Wine on a private X display with a window
# manager, in a Wine prefix of its own, in parts:
#   ctest       the cross-built core and screen tests through CTest
#   pass        a whole pass by keyboard through the real bore-depth.exe
#   faces       every screen drawn with a font set of Liberation alone, as on
#               a Western PC without Windows' Chinese fonts, compared with the
#               same screen drawn with the machine's fonts
#   msi         the MSI installed silently, then a second build of the same
#               version and a newer version over it (one entry each time), the
#               older refused, the program started from its shortcut, and
#               everything removed again
#   setup       the setup silently per user: over itself, giving up while the
#               program runs, a newer one over it, the older refused; then by
#               its pages per user and per machine; each time the program
#               started from its shortcut and everything removed again
#   screens     every window of a pass on the screen, frame included, at 150 %
#               and 200 %
# Usage: run_wine.sh BUILD_DIR (build/windows) [JOBS [PART...]], every part
# unless named. Exit code 77: Wine cannot start at all here.
set -euo pipefail
out=$(cd "$1" && pwd)
jobs=${2:-$(nproc)}
parts=("${@:3}")
[ ${#parts[@]} -gt 0 ] || parts=(ctest pass faces msi setup screens)
wanted() { [[ " ${parts[*]} " == *" $1 "* ]]; }
here=$(cd "$(dirname "$0")" && pwd)
msi=$(ls "$out"/bore-depth-*-x64.msi)
setup=$(ls "$out"/bore-depth-*-x64-setup.exe)
version=$(basename "$msi" | sed 's/^bore-depth-\(.*\)-x64.msi$/\1/')
# A version after it, for the upgrade tests.
newer=${version%.*}.$((${version##*.} + 1))

test_name="the Windows tests"
source "$here/../common/launcher.sh"
new_work_dir
# Only this prefix's wineserver, which ends the programs it started.
at_exit '[ ! -d "$work/prefix" ] || WINEPREFIX=$work/prefix wineserver -k 2>/dev/null'
start_display
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No prompt to install .NET or a browser engine into the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
export XDG_RUNTIME_DIR=$work LC_ALL=C.UTF-8
if ! wineboot --init >"$work/wineboot.log" 2>&1 || ! wineserver -w; then
    cat "$work/wineboot.log"
    skip "Wine cannot start here"
fi
# A crash must fail the test, not wait in Wine's debugger.
wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /f >/dev/null 2>&1 || true

if wanted ctest; then
echo "== the core and screen tests under Wine"
ctest --test-dir "$out" --output-on-failure --no-tests=error --timeout 600 --parallel "$jobs"

fi

if wanted pass; then
echo "== the real bore-depth.exe by keyboard"
/usr/bin/python3 "$here/wine_pass.py" "$out/bore-depth.exe"
fi


drive=$WINEPREFIX/drive_c
snapshot() {
    find "$drive" -path "$drive/windows" -prune -o -path "$drive/users/*/Temp" -prune -o -print | sort >"$1.files"
    wine reg export 'HKLM\Software' "$1.hklm.utf16" /y >/dev/null 2>&1
    wine reg export 'HKCU\Software' "$1.hkcu.utf16" /y >/dev/null 2>&1
    iconv -f UTF-16 -t UTF-8 "$1.hklm.utf16" | tr -d '\r' >"$1.hklm"
    iconv -f UTF-16 -t UTF-8 "$1.hkcu.utf16" | tr -d '\r' >"$1.hkcu"
}
# From here on every failure also lists what the program has on the drive.
fail() {
    find "$drive" -iname "*bore*" -not -path "$drive/windows/*" >&2
    echo "FAIL: $1" >&2
    exit 1
}
# nothing_left SNAPSHOT WHAT: nothing was left or removed since SNAPSHOT.
nothing_left() {
    wineserver -w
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
        wine reg export "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" "$work/uninstall.$hive" /y >/dev/null 2>&1 || true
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
# started_from SHORTCUT: the program started from it shows its opening
# screen, and ends when it is closed.
started_from() {
    wine start /unix "$1"
    /usr/bin/python3 "$here/setup_pages.py" started ||
        fail "the program started from $(basename "$1") did not come up and close"
    wineserver -w
}
# Wine names the user's folder for the Unix user.
user_home="$drive/users/${USER:-$(id -un)}"
start_menu_user="$user_home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
start_menu_all="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
shortcut_name="Bore-depth calculator.lnk"

if wanted faces; then
echo "== every screen without a Song face, against the machine's fonts"
/usr/bin/python3 "$here/faces.py" "$out/bore-depth.exe" "$work/faces.machine"
wineserver -w
# A font set of Liberation alone, as a Western PC has Arial, Times New Roman
# and Courier New; a prefix of its own, whose fonts Wine has never seen.
cat >"$work/liberation.conf" <<CONF
<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/liberation2</dir><cachedir>$work/fc-cache</cachedir></fontconfig>
CONF
families=$(FONTCONFIG_FILE=$work/liberation.conf fc-list : family | sort -u)
if [ -z "$families" ] || grep -v '^Liberation' <<<"$families"; then
    echo "FAIL: the Liberation font set holds other faces (above), or none"
    exit 1
fi
(
    export WINEPREFIX=$work/prefix.liberation FONTCONFIG_FILE=$work/liberation.conf
    trap 'wineserver -k 2>/dev/null || true' EXIT
    wineboot --init >"$work/wineboot.liberation.log" 2>&1 && wineserver -w
    /usr/bin/python3 "$here/faces.py" "$out/bore-depth.exe" "$work/faces.liberation"
    wineserver -w
)
# For a person to look at: the screens as a Western PC shows them.
rm -rf "$out/faces-liberation"
cp -r "$work/faces.liberation/framed" "$out/faces-liberation"
differences=$out/faces-differ
rm -rf "$differences"
for picture in "$work/faces.machine"/*.png; do
    name=$(basename "$picture" .png)
    # A warning box is drawn in Windows' message font, for which Wine takes
    # whatever face the machine has; the characters that font lacks (℃) come
    # from the embedded face, which fonts_test checks holds them.
    [[ $name == *warning* ]] && continue
    # Wine blinks the caret whatever the user's setting, so one picture may
    # hold it and the other not: a line a pixel wide and at most 16 high.
    # A control moved by a pixel, or a text in another face, is hundreds.
    pixels=$(compare -metric AE "$picture" "$work/faces.liberation/$name.png" "$work/$name.diff.png" 2>&1) || true
    if ! [[ $pixels =~ ^[0-9]+$ ]] || [ "$pixels" -gt 16 ]; then
        mkdir -p "$differences"
        cp "$picture" "$differences/$name.machine.png"
        cp "$work/faces.liberation/$name.png" "$differences/$name.liberation.png"
        cp "$work/$name.diff.png" "$differences/$name.difference.png" 2>/dev/null || true
        echo "FAIL: $name differs without a Song face in $pixels pixels ($differences/$name.*.png)"
    fi
done
[ -d "$differences" ] && exit 1
echo "PASS: every screen and typed text drawn alike with Liberation alone and with the machine's fonts, and the same depth"
fi

if wanted msi; then
echo "== the MSI"
wineserver -w
snapshot "$work/before"
wine msiexec /i "$(winepath -w "$msi")" /qn
wineserver -w
installed="$drive/Program Files/Bore-depth calculator"
for file in bore-depth.exe LICENSE.txt Qt-LGPL-3.0.txt HanaMinA-LICENSE.txt README.txt; do
    [ -f "$installed/$file" ] || fail "$file is not under Program Files"
done
# Wine's msiexec puts it in the installing user's Start menu.
[ -f "$start_menu_all/$shortcut_name" ] || [ -f "$start_menu_user/$shortcut_name" ] ||
    fail "no Start-menu shortcut named as the menu entry"
entry=$(one_entry "the MSI")
[ "$(value "$entry" Publisher)" = "DRQ MORNVale" ] || fail "the Apps & features entry names no publisher"
[ "$(value "$entry" DisplayIcon)" = 'C:\Program Files\Bore-depth calculator\bore-depth.exe,0' ] ||
    fail "the Apps & features entry has no icon: $(value "$entry" DisplayIcon)"
# (Read whole: grep -q would leave msiinfo writing into a closed pipe.)
msiinfo export "$msi" Shortcut >"$work/shortcuts"
grep -q $'\t\\[#BoreDepthExe\\]\t' "$work/shortcuts" ||
    { cat "$work/shortcuts"; fail "the shortcut is advertised, not one to the program"; }
first=$(sed -n 's/^\[.*\\\({[0-9A-F-]*}\)\]$/\1/p' <<<"$entry")

# Another build of the same version is another product of the same upgrade
# code: it replaces the first.
source "$here/../../scripts/windows-msi.sh"
make_msi "$out/stage" "$work/rebuilt.msi" >"$work/rebuilt.log" 2>&1 || { cat "$work/rebuilt.log"; exit 1; }
wine msiexec /i "$(winepath -w "$work/rebuilt.msi")" /qn
wineserver -w
entry=$(one_entry "a rebuild of $version installed over $version")
second=$(sed -n 's/^\[.*\\\({[0-9A-F-]*}\)\]$/\1/p' <<<"$entry")
[ -n "$second" ] && [ "$second" != "$first" ] || fail "the rebuild did not replace the first build ($first, $second)"
# A newer version carries the same upgrade code and replaces it; the older
# one is then refused.
newer_stage=$work/stage.newer
cp -r "$out/stage" "$newer_stage"
# From the template, as scripts/windows fills it for a release.
sed "s/@PROJECT_VERSION@/$newer/g" "$here/../../data/windows/bore-depth.wxs.in" >"$newer_stage/bore-depth.wxs"
make_msi "$newer_stage" "$work/newer.msi" >"$work/newer.log" 2>&1 || { cat "$work/newer.log"; exit 1; }
upgrade_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^UpgradeCode\t//p'; }
[ "$(upgrade_code "$work/newer.msi")" = "$(upgrade_code "$msi")" ] ||
    fail "the MSIs of $version and $newer have other upgrade codes"
wine msiexec /i "$(winepath -w "$work/newer.msi")" /qn
wineserver -w
entry=$(one_entry "$newer installed over $version")
[ "$(value "$entry" DisplayVersion)" = "$newer" ] || fail "$newer did not replace $version"
status=0
wine msiexec /i "$(winepath -w "$msi")" /qn || status=$?
wineserver -w
[ "$status" -ne 0 ] || fail "the MSI of $version installed over $newer"
entry=$(one_entry "$version refused over $newer")
[ "$(value "$entry" DisplayVersion)" = "$newer" ] || fail "$version replaced $newer"
shortcut="$start_menu_all/$shortcut_name"
[ -f "$shortcut" ] || shortcut="$start_menu_user/$shortcut_name"
started_from "$shortcut"
wine msiexec /x "$(sed -n 's/^\[.*\\\({[0-9A-F-]*}\)\]$/\1/p' <<<"$entry")" /qn
nothing_left "$work/before" "the MSI's uninstall"
echo "PASS: the MSI installed silently, replaced by a rebuild of its version and by a newer version of its upgrade code, refused over the newer, started from its shortcut and uninstalled without a trace"
fi

if wanted setup; then
echo "== the setup"
wineserver -w
snapshot "$work/before"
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
    local name
    for name in DisplayName DisplayVersion Publisher DisplayIcon UninstallString QuietUninstallString; do
        [ -n "$(value "$entry" "$name")" ] || fail "the entry has no $name"
    done
    [ "$(value "$entry" DisplayVersion)" = "$expected" ] || fail "the entry's version is not $expected"
    grep -q '^"EstimatedSize"=dword:' <<<"$entry" || fail "the entry has no size"
    [ "$(value "$entry" DisplayIcon)" = "$(winepath -w "$where/bore-depth.exe"),0" ] ||
        fail "the entry's icon is $(value "$entry" DisplayIcon)"
}
# quiet_uninstall: the entry's own silent uninstall, as a managed PC runs it.
quiet_uninstall() {
    local command
    command=$(value "$(one_entry "before uninstalling")" QuietUninstallString)
    # "PROGRAM" ARGUMENTS, taken apart: Wine would quote the quotes again.
    local program=${command#\"}
    program=${program%%\"*}
    read -ra arguments <<<"${command#\"*\" }"
    wine "$program" "${arguments[@]}"
    wineserver -w
}
per_user="$user_home/AppData/Local/Programs/Bore-depth calculator"
per_machine="$drive/Program Files/Bore-depth calculator"

wine "$setup" /S || fail "the silent setup ended with $?"
wineserver -w
checked_install "$per_user" HKEY_CURRENT_USER "$start_menu_user"
# Again over itself: one program, one entry.
wine "$setup" /S || fail "the silent setup over itself ended with $?"
wineserver -w
checked_install "$per_user" HKEY_CURRENT_USER "$start_menu_user"
# While the program runs its files cannot be replaced: a silent setup gives up.
wine start /unix "$start_menu_user/$shortcut_name"
/usr/bin/python3 "$here/setup_pages.py" up || fail "the program did not start from its shortcut"
status=0
wine "$setup" /S || status=$?
[ "$status" -ne 0 ] || fail "the silent setup replaced the program while it ran"
/usr/bin/python3 "$here/setup_pages.py" started || fail "the program did not come back up and close"
wineserver -w
checked_install "$per_user" HKEY_CURRENT_USER "$start_menu_user"
# A newer setup replaces it: one program, one entry of the newer version.
(cd "$out/stage" && makensis -V1 -DVERSION="$newer" -DOUTFILE="$work/newer-setup.exe" bore-depth.nsi) ||
    fail "the newer setup could not be made"
wine "$work/newer-setup.exe" /S || fail "the newer setup over $version ended with $?"
wineserver -w
checked_install "$per_user" HKEY_CURRENT_USER "$start_menu_user" "$newer"
# The older one is then refused and leaves the newer as it is.
status=0
wine "$setup" /S || status=$?
wineserver -w
[ "$status" -ne 0 ] || fail "the setup of $version over $newer ended with success"
checked_install "$per_user" HKEY_CURRENT_USER "$start_menu_user" "$newer"
started_from "$start_menu_user/$shortcut_name"
quiet_uninstall
nothing_left "$work/before" "the silent per-user uninstall"
echo "PASS: the setup silently per user, over itself, giving up while the program runs, replaced by a newer one and refused over it; the program started from its shortcut; uninstalled without a trace"

pages=$out/setup-pages
rm -rf "$pages"
mkdir -p "$pages"
/usr/bin/python3 "$here/setup_pages.py" install "$setup" just-me "$pages"
wineserver -w
checked_install "$per_user" HKEY_CURRENT_USER "$start_menu_user"
started_from "$start_menu_user/$shortcut_name"
/usr/bin/python3 "$here/setup_pages.py" uninstall "$per_user/uninstall.exe" "$pages"
nothing_left "$work/before" "the per-user uninstall by its pages"
echo "PASS: the setup by its pages just for me, started from its shortcut, uninstalled by its pages without a trace"

/usr/bin/python3 "$here/setup_pages.py" install "$setup" all-users "$pages"
wineserver -w
checked_install "$per_machine" HKEY_LOCAL_MACHINE "$start_menu_all"
started_from "$start_menu_all/$shortcut_name"
quiet_uninstall
nothing_left "$work/before" "the per-machine uninstall"
echo "PASS: the setup by its pages for all users, started from its shortcut, uninstalled without a trace (pictures of the pages in $pages)"
fi

wanted screens || exit 0
echo "== every window on the screen at 150 % and 200 %"
stop_display
# Windows draws the frames of its windows itself, and the program keeps the
# frame Windows reports on the screen; by default Wine leaves them to the X
# window manager, whose frame Windows knows nothing of. So Wine draws them
# here, as Windows does.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null
# The sizes users have at each scale; Windows takes its scale from LogPixels.
for setting in 1366x768:144 1280x1024:192; do
    size=${setting%:*} dpi=${setting#*:}
    start_display "${size}x24"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    wineserver -w
    /usr/bin/python3 "$here/../x11/on_screen.py" "$size" "$(awk "BEGIN { print $dpi / 96 }")" \
        wine "$out/bore-depth.exe"
    wineserver -w
    stop_display
done
echo "PASS: every window of a whole pass lies on the screen at 150 % and 200 %"
