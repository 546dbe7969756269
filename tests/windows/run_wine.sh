#!/usr/bin/env bash
# The Windows program under Wine on a private X display with a window
# manager, in a Wine prefix of its own: the cross-built core and screen tests
# through CTest, then as a Windows user gets it: a whole pass by keyboard
# through the real bore-depth.exe (wine_pass.py), then the installer
# installed silently, the installed program started, and everything it added
# removed again by its silent uninstall; last, every window of a pass on the
# screen, frame included, at 150 % and 200 %.
# Usage: run_wine.sh BUILD_DIR (build/windows) [JOBS]. Exit code 77: Wine
# cannot start at all here.
set -euo pipefail
out=$(cd "$1" && pwd)
jobs=${2:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
msi=$(ls "$out"/bore-depth-*-x64.msi)

work=$(mktemp -d)
xvfb_pid= wm_pid=
cleanup() {
    # Only this prefix's wineserver, which ends the programs it started.
    [ -d "$work/prefix" ] && WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    kill $wm_pid $xvfb_pid 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$here/../../scripts/xvfb.sh"
start_xvfb "$work"
start_openbox "$work"
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No prompt to install .NET or a browser engine into the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
export XDG_RUNTIME_DIR=$work LC_ALL=C.UTF-8
if ! wineboot --init >"$work/wineboot.log" 2>&1 || ! wineserver -w; then
    cat "$work/wineboot.log"
    echo "SKIP: Wine cannot start here; the Windows tests did not run"
    exit 77
fi
# A crash must fail the test, not wait in Wine's debugger.
wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /f >/dev/null 2>&1 || true

echo "== the core and screen tests under Wine"
ctest --test-dir "$out" --output-on-failure --no-tests=error --timeout 600 --parallel "$jobs"

echo "== the real bore-depth.exe by keyboard"
/usr/bin/python3 "$here/wine_pass.py" "$out/bore-depth.exe"

echo "== the installer"
drive=$WINEPREFIX/drive_c
snapshot() {
    find "$drive" -path "$drive/windows" -prune -o -path "$drive/users/*/Temp" -prune -o -print | sort >"$1.files"
    wine reg export 'HKLM\Software' "$1.hklm.utf16" /y >/dev/null 2>&1
    wine reg export 'HKCU\Software' "$1.hkcu.utf16" /y >/dev/null 2>&1
    iconv -f UTF-16 -t UTF-8 "$1.hklm.utf16" | tr -d '\r' >"$1.hklm"
    iconv -f UTF-16 -t UTF-8 "$1.hkcu.utf16" | tr -d '\r' >"$1.hkcu"
}
fail() {
    echo "FAIL: $1"
    find "$drive" -iname "*bore*" -not -path "$drive/windows/*"
    exit 1
}
wineserver -w
snapshot "$work/before"
wine msiexec /i "$(winepath -w "$msi")" /qn
wineserver -w
installed="$drive/Program Files/Bore-depth calculator"
[ -f "$installed/bore-depth.exe" ] || fail "the program is not under Program Files"
for notice in LICENSE.txt Qt-LGPL-3.0.txt README.txt; do
    [ -f "$installed/$notice" ] || fail "$notice is not installed"
done
# Wine's msiexec puts it in the installing user's Start menu.
shortcuts=("$drive"/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Bore-depth\ calculator.lnk
    "$drive"/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Bore-depth\ calculator.lnk)
found=
for shortcut in "${shortcuts[@]}"; do [ -f "$shortcut" ] && found=1; done
[ -n "$found" ] || fail "no Start-menu shortcut named as the menu entry"
for hive in HKLM HKCU; do
    wine reg export "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" "$work/uninstall.$hive" /y >/dev/null 2>&1 || true
done
# The entry of the program: from its key's line to the next key.
for file in "$work"/uninstall.*; do iconv -f UTF-16 -t UTF-8 "$file"; done >"$work/uninstall" 2>/dev/null || true
awk '/^\[/ { entry = "" } { entry = entry $0 "\n" } /Bore-depth calculator/ { found = 1 } /^\r?$/ { if (found) { printf "%s", entry; exit } }' "$work/uninstall" >"$work/arp"
[ -s "$work/arp" ] || fail "no entry in Apps & features"
grep -q 'DRQ MORNVale' "$work/arp" || fail "the Apps & features entry names no publisher"
# Wine's msiexec writes no DisplayIcon; Windows takes it from this property.
# (Read whole: grep -q would leave msiinfo writing into a closed pipe.)
msiinfo export "$msi" Property >"$work/properties"
grep -q '^ARPPRODUCTICON' "$work/properties" || fail "the installer gives Apps & features no icon"
echo "installed: the program, its notices, the shortcut and the Apps & features entry"

# The installed program starts and shows its opening screen.
wine "$installed/bore-depth.exe" &
program=$!
for _ in $(seq 600); do
    xdotool search --onlyvisible --name '^calculation program$' >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool search --onlyvisible --name '^calculation program$' >/dev/null || fail "the installed program shows no window"
window=$(xdotool search --onlyvisible --name '^calculation program$' | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key alt+F4
wait "$program" || fail "the installed program ended with $?"

product=$(sed -n 's/.*\({[0-9A-F-]*}\).*/\1/p' "$work/arp" | head -1)
wine msiexec /x "$product" /qn
wineserver -w
snapshot "$work/after"
diff "$work/before.files" "$work/after.files" >"$work/files.diff" || {
    cat "$work/files.diff"
    fail "the uninstall left or removed files"
}
for hive in hklm hkcu; do
    # Windows Installer keeps its own empty folders of products and upgrade
    # codes once it has been used; no value and no other key may stay, and
    # nothing that was there before may go.
    diff "$work/before.$hive" "$work/after.$hive" | grep '^[<>]' |
        grep -Ev '^> $|^> \[HKEY_[A-Z_]+\\Software\\(Classes\\Installer|Microsoft\\Windows\\CurrentVersion\\Installer)(\\[^]]*)?\]$' \
        >"$work/registry.$hive.diff" || true
    if [ -s "$work/registry.$hive.diff" ]; then
        cat "$work/registry.$hive.diff"
        fail "the uninstall left or removed registry keys or values in $hive"
    fi
done
echo "PASS: installed silently, started, and uninstalled without a trace"

echo "== every window on the screen at 150 % and 200 %"
kill $wm_pid $xvfb_pid 2>/dev/null || true
wait $wm_pid $xvfb_pid 2>/dev/null || true
# Windows draws the frames of its windows itself, and the program keeps the
# frame Windows reports on the screen; by default Wine leaves them to the X
# window manager, whose frame Windows knows nothing of. So Wine draws them
# here, as Windows does.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null
# The sizes users have at each scale; Windows takes its scale from LogPixels.
for setting in 1366x768:144 1280x1024:192; do
    size=${setting%:*} dpi=${setting#*:}
    start_xvfb "$work" "${size}x24"
    start_openbox "$work"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    wineserver -w
    /usr/bin/python3 "$here/../x11/on_screen.py" "$size" "$(awk "BEGIN { print $dpi / 96 }")" \
        wine "$out/bore-depth.exe"
    wineserver -w
    kill $wm_pid $xvfb_pid 2>/dev/null || true
    wait $wm_pid $xvfb_pid 2>/dev/null || true
done
echo "PASS: every window of a whole pass lies on the screen at 150 % and 200 %"
