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

# The program itself, unpacked and then installed.
# shellcheck source=tests/package/package_starts.sh
source "$here/package_starts.sh"
