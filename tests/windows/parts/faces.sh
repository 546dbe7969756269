#!/usr/bin/env bash
# Every screen drawn with a Western PC's fonts (Liberation and Wine's Tahoma,
# without Windows' Chinese fonts), compared pixel for pixel with the same
# screen drawn with the machine's fonts; with the Western fonts, the warning's
# text and the context menus' enabled entries must reach 4.5 : 1, and a
# warning and a menu must read exactly, by OCR, at 100, 150 and 200 %. The
# Western screens are kept in BUILD_DIR/faces-liberation, the pictures read
# in BUILD_DIR/faces-legible, and the differences, if any, in
# BUILD_DIR/faces-differ.
# Usage: parts/faces.sh BUILD_DIR (build/windows)
set -euo pipefail
shopt -s inherit_errexit
test_name="the Windows faces test"
# shellcheck source=tests/windows/wine_lib.sh
source "$(dirname "$0")/../wine_lib.sh"
wine_session "$1"
echo "== every screen without a Song face, against the machine's fonts"
/usr/bin/python3 "$wine_lib_dir/faces.py" "$out/bore-depth.exe" "$work/faces.machine"
settled
# A font set of Liberation alone, as a Western PC has Arial, Times New Roman
# and Courier New, beside the Tahoma Wine brings for its message boxes and
# menus, as Windows has Segoe UI and Tahoma; a prefix of its own, whose
# fonts Wine has never seen.
mkdir -p "$work/tahoma"
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$work/tahoma/"
cat >"$work/liberation.conf" <<CONF
<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/liberation2</dir><dir>$work/tahoma</dir><cachedir>$work/fc-cache</cachedir></fontconfig>
CONF
families=$(FONTCONFIG_FILE=$work/liberation.conf fc-list : family | sort -u)
if [ -z "$families" ] || grep -v -e '^Liberation' -e '^Tahoma$' <<<"$families"; then
    echo "FAIL: the Western font set holds other faces (above), or none"
    exit 1
fi
rm -rf "$out/faces-legible"
(
    export WINEPREFIX=$work/prefix.liberation FONTCONFIG_FILE=$work/liberation.conf
    trap 'wineserver -k 2>/dev/null || true' EXIT
    boot_prefix
    /usr/bin/python3 "$wine_lib_dir/faces.py" "$out/bore-depth.exe" "$work/faces.liberation" --western-fonts
    settled
    # The warning and a menu read by OCR at 100, 150 and 200 %.
    for dpi in 96 144 192; do
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
        settled
        /usr/bin/python3 "$wine_lib_dir/legible.py" "$out/bore-depth.exe" "$(awk "BEGIN { print $dpi / 96 }")" \
            "$out/faces-legible/$dpi-dpi"
        settled
    done
)
# For a person to look at: the screens as a Western PC shows them.
rm -rf "$out/faces-liberation"
cp -r "$work/faces.liberation/framed" "$out/faces-liberation"
differences=$out/faces-differ
rm -rf "$differences"
for picture in "$work/faces.machine"/*.png; do
    name=$(basename "$picture" .png)
    # A warning box and a context menu are drawn in Windows' message and
    # menu font, for which Wine takes whatever face the machine has; the
    # characters that font lacks (℃) come from the embedded face, which
    # fonts_test checks holds them.
    [[ $name == *warning* || $name == *menu ]] && continue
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
[ ! -d "$differences" ] || exit 1
echo "PASS: every screen and typed text drawn alike with a Western PC's fonts and with the machine's fonts, the same depth, and the warning and the menus readable at 4.5:1"
