#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR, unpacks it into a scratch root and
# checks it as an installed program: the desktop entry validates, its program
# and icon are where it says, every dependency is installable here, and the
# installed program starts and maps its opening screen. Exit code 77: a tool
# the check needs is missing.
set -euo pipefail
build_dir=$1

skip() { echo "SKIP: $1; the package check did not run"; exit 77; }
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate Xvfb xdpyinfo xdotool xwininfo; do
    command -v "$tool" >/dev/null || skip "$tool is missing"
done

work=$(mktemp -d)
program_pid=
xvfb_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB -B "$work/out" --config "$build_dir/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack could not build the package"; }
deb=$(ls "$work"/out/*.deb)
echo "built $(basename "$deb")"

root=$work/root
dpkg-deb -x "$deb" "$root"

entry=$root/usr/share/applications/bore-depth.desktop
[ -f "$entry" ] || fail "no desktop entry at /usr/share/applications"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
exec_name=$(sed -n 's/^Exec=//p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[ "$exec_name" = bore-depth ] || fail "the entry starts '$exec_name', not the program without arguments"
program=$root/usr/bin/$exec_name
[ -x "$program" ] || fail "the entry's program is not at /usr/bin/$exec_name"
for icon in scalable/apps/$icon_name.svg 48x48/apps/$icon_name.png 256x256/apps/$icon_name.png; do
    [ -f "$root/usr/share/icons/hicolor/$icon" ] || fail "no icon $icon"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
case ",$depends," in *fonts-arphic-gbsn00lp*) ;; *) fail "the package does not depend on the fallback font";; esac
case ",$depends," in *libqt6widgets6*) ;; *) fail "the computed dependencies lack Qt Widgets";; esac
for package in $(echo "$depends" | tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/ //g'); do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        fail "dependency $package is not installed here"
done

source "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb "$work" || fail "no X display"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
"$program" &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^calculation program$' | head -n 1) ||
    fail "the installed program showed no window"
geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = 312x213 ] || fail "the opening screen is $geometry, not 312x213"
kill -0 "$program_pid" || fail "the installed program did not keep running"
echo "PASS: the package installs a program that starts with its ${geometry} opening screen"
