#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR and checks it as the distribution
# and a user would: lintian and appstreamcli find nothing to complain of, the
# desktop entry validates and shares the metainfo's id, its program and icon
# are where it says, every dependency is installable here, and the program
# starts and maps its opening screen, unpacked and then installed for real on
# this machine from its menu entry. That the package installs, removes and
# purges without a trace is piuparts' to check (piuparts.sh). Exit code 77: a
# tool the check needs is missing.
set -euo pipefail
shopt -s inherit_errexit
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)

test_name="the package check"
# shellcheck source=tests/common/launcher.sh
source "$here/../common/launcher.sh"
need cpack dpkg-deb dpkg-shlibdeps desktop-file-validate lintian appstreamcli hardening-check \
    Xvfb xdpyinfo xdotool xwininfo xprop

new_work_dir
program_pid=
installed=
# A check that failed half-way leaves nothing of the package installed.
at_exit '[ -z "$installed" ] || dpkg_waiting "$work/purge.log" --purge bore-depth || true'
at_exit '[ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true'

# dpkg LOG ARGUMENTS...: as the scripts' apt-get does, waits up to five
# minutes for another package manager on the machine (a desktop's updater,
# another run's install) to let go of dpkg's lock rather than fail.
# It returns its failures itself: it is called behind ||.
dpkg_waiting() {
    local log=$1 waited=0
    shift
    until dpkg "$@" >"$log" 2>&1; do
        { grep -qi 'lock' "$log" && [ "$waited" -lt 300 ]; } || return 1
        sleep 5 || return 1
        waited=$((waited + 5))
    done
}

cpack -G DEB -B "$work/out" --config "$build_dir/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack could not build the package"; }
deb=$(ls "$work"/out/*.deb)
echo "built $(basename "$deb") from $build_dir ($(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build_dir/CMakeCache.txt") build)"

# Debian's own checker, at its most particular: no tag at all, informational
# and pedantic ones included.
status=0
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" >"$work/lintian.log" 2>&1 ||
    status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian tagged the package"
if grep -qE '^[EWIPX]: ' "$work/lintian.log"; then fail "lintian tagged the package"; fi
echo "lintian --pedantic -I: no tag"

root=$work/root
dpkg-deb -x "$deb" "$root"

# Hardened as Debian builds its packages: every property hardening-check
# can tell is there ("unknown" is where the compiler had nothing to protect).
# Control flow integrity is the one Debian 12 cannot give: the program's own
# code has it (-fcf-protection), but glibc's start files (Scrt1.o, crti.o,
# crtn.o) carry no IBT and SHSTK properties, so the linker marks no program.
hardening-check "$root/usr/bin/bore-depth" >"$work/hardening.log" 2>&1 || true
cat "$work/hardening.log"
if grep -E ': no(,|$)' "$work/hardening.log" | grep -v '^ Control flow integrity: '; then
    fail "the packaged program lacks a hardening (above)"
fi
[ "$(grep -cE ': (yes|unknown)' "$work/hardening.log")" -ge 6 ] || fail "hardening-check said too little"

metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" 2>&1 | tee "$work/appstream.log" ||
    fail "appstreamcli does not pass the metainfo"
grep -qE '^[EW]: ' "$work/appstream.log" && fail "appstreamcli found errors or warnings"
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "the metainfo file is not named after its id $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"

entry=$root/usr/share/applications/$id.desktop
[ -f "$entry" ] || fail "no desktop entry $id.desktop, the metainfo's id"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
exec_name=$(sed -n 's/^Exec=//p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[ "$exec_name" = bore-depth ] || fail "the entry starts '$exec_name', not the program without arguments"
program=$root/usr/bin/$exec_name
[ -x "$program" ] || fail "the entry's program is not at /usr/bin/$exec_name"
for icon in scalable/apps/$icon_name.svg 48x48/apps/$icon_name.png 256x256/apps/$icon_name.png; do
    [ -f "$root/usr/share/icons/hicolor/$icon" ] || fail "no icon $icon"
done
for doc in doc/bore-depth/copyright doc/bore-depth/changelog.gz man/man1/bore-depth.1.gz; do
    [ -f "$root/usr/share/$doc" ] || fail "no /usr/share/$doc"
done
grep -q '^License: Expat' "$root/usr/share/doc/bore-depth/copyright" || fail "the copyright file names no MIT (Expat) licence"
# The maker's name is never split across two lines, at whatever width the
# manual is read.
for width in $(seq 60 100); do
    zcat "$root/usr/share/man/man1/bore-depth.1.gz" | nroff -man -rLL="${width}n" 2>/dev/null >"$work/manual"
    grep -q 'DRQ MORNVale' "$work/manual" || fail "at $width columns the manual splits the maker's name"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
case ",$depends," in *fonts-hanazono*) ;; *) fail "the package does not depend on the fallback font";; esac
case ",$depends," in *libqt6widgets6*) ;; *) fail "the computed dependencies lack Qt Widgets";; esac
for package in $(echo "$depends" | tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/ //g'); do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        fail "dependency $package is not installed here"
done

start_display 1280x1024x24 --no-window-manager
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work

# Starts a command line, waits for its opening screen and stops it again.
starts_with_opening_screen() {
    "$@" &
    program_pid=$!
    local window geometry
    window=$(timeout 30 xdotool search --all --sync --onlyvisible --pid "$program_pid" \
        --name '^calculation program$' | head -n 1) || fail "$* showed no window"
    geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$geometry" = 312x213 ] || fail "the opening screen of $* is $geometry, not 312x213"
    kill -0 "$program_pid" || fail "$* did not keep running"
    local side _
    for _ in $(seq 100); do
        xprop -id "$window" _NET_WM_ICON >"$work/icon" 2>/dev/null
        grep -q 'Icon (64 x 64)' "$work/icon" && break
        sleep 0.1
    done
    for side in 16 24 32 48 64; do
        grep -q "Icon ($side x $side)" "$work/icon" || fail "the window of $* has no $side px icon"
    done
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}
# Qt's own options would change the caption, style and direction; the program
# takes no command line, so its opening screen is the same with them.
starts_with_opening_screen "$program" -qwindowtitle HELLO -reverse -style windows -stylesheet "$work/none.qss"
echo "the unpacked program starts with its opening screen, whatever options it is given"

# With no face of the screens installed, the program says so once and goes on.
mkdir -p "$work/nofonts"
cat >"$work/nofonts/fonts.conf" <<CONF
<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$work/nofonts/none</dir><cachedir>$work/nofonts/cache</cachedir></fontconfig>
CONF
FONTCONFIG_FILE=$work/nofonts/fonts.conf starts_with_opening_screen "$program" 2>"$work/nofonts/stderr"
[ "$(grep -c 'install the Debian package fonts-hanazono' "$work/nofonts/stderr")" = 1 ] ||
    { cat "$work/nofonts/stderr"; fail "without its faces the program did not say once which package to install"; }
starts_with_opening_screen "$program" 2>"$work/stderr"
grep -q 'Debian package' "$work/stderr" && { cat "$work/stderr"; fail "the program warns of missing faces that are installed"; }
echo "the program names the package to install when its faces are missing, and only then"

# Installed for real: only as root, and never over an installation of the user's.
if [ "$(id -u)" -ne 0 ]; then
    echo "PASS (not installed: installing needs root)"
    exit 0
fi
if dpkg-query -W -f='${Status}' bore-depth 2>/dev/null | grep -q 'install ok installed'; then
    echo "PASS (not installed: bore-depth is already installed on this machine)"
    exit 0
fi
installed=yes
# shellcheck disable=SC2310 # it returns its failures itself
dpkg_waiting "$work/install.log" -i "$deb" || { cat "$work/install.log"; fail "dpkg could not install the package"; }
installed_exec=$(sed -n 's/^Exec=//p' "/usr/share/applications/$id.desktop")
read -r -a command_line <<<"$installed_exec"
command -v "${command_line[0]}" >/dev/null || fail "the installed entry's Exec $installed_exec is not on the PATH"
starts_with_opening_screen "${command_line[@]}"
echo "the installed program starts from its desktop entry's Exec: $installed_exec"
# shellcheck disable=SC2310 # it returns its failures itself
dpkg_waiting "$work/purge.log" --purge bore-depth || { cat "$work/purge.log"; fail "dpkg could not remove the package"; }
# shellcheck disable=SC2034 # read by the exit command
installed=
echo "PASS: lintian and appstreamcli pass the package; it installs a program that starts from its menu entry with its opening screen (piuparts checks that it installs, removes and purges cleanly)"
