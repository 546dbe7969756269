#!/usr/bin/env bash
# The package check (check_package.sh BUILD_DIR) while another apt-get
# install runs on the machine: a package of this test's own whose setting up
# lasts until the check is about to install, and then leaves a file behind.
# The check must wait for it rather than see that file appear between its two
# looks at the file system. Without root it runs the check alone, which then
# installs nothing.
set -euo pipefail
shopt -s inherit_errexit
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
test_name="the package check beside another install"
# shellcheck source=tests/common/launcher.sh
source "$here/../common/launcher.sh"

if [ "$(id -u)" -ne 0 ]; then
    # Its own failures fail; its skip of the install is this test's too.
    status=0
    "$here/check_package.sh" "$build_dir" || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"
    skip "installing needs root, so the package was checked alone, not beside another install"
fi
need apt-get dpkg-deb
new_work_dir
neighbour=bore-depth-test-neighbour
dpkg-query -W -f='${Status}' "$neighbour" 2>/dev/null | grep -q 'install ok' &&
    fail "$neighbour is installed already: another run of this test is under way, or one left it"
signal=$work/about-to-install
package=$work/neighbour
mkdir -p "$package/DEBIAN"
cat >"$package/DEBIAN/control" <<CONTROL
Package: $neighbour
Version: 1.0
Architecture: all
Maintainer: Bore-depth calculator tests <tests@invalid>
Description: stand-in for another install while the package check runs
CONTROL
cat >"$package/DEBIAN/postinst" <<POSTINST
#!/bin/sh
set -e
waited=0
while [ ! -e "$signal" ] && [ \$waited -lt 3000 ]; do sleep 0.1; waited=\$((waited + 1)); done
sleep 3
mkdir -p /var/lib/$neighbour
touch /var/lib/$neighbour/configured
POSTINST
cat >"$package/DEBIAN/postrm" <<'POSTRM'
#!/bin/sh
set -e
[ "$1" != purge ] || rm -rf /var/lib/bore-depth-test-neighbour
POSTRM
chmod 755 "$package/DEBIAN/postinst" "$package/DEBIAN/postrm"
dpkg-deb --build --root-owner-group "$package" "$work/neighbour.deb" >/dev/null

apt=(apt-get -o DPkg::Lock::Timeout=600 -y -q)
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "$work/neighbour.deb" >"$work/neighbour.log" 2>&1 &
neighbour_pid=$!
ended_on_exit "$neighbour_pid"
at_exit 'DEBIAN_FRONTEND=noninteractive "${apt[@]}" purge "$neighbour" >>"$work/neighbour.log" 2>&1 || true'
# First of all on exit: whatever became of the check, the other install ends.
at_exit 'touch "$signal"'
# The other install holds the package lock before the check starts.
for _ in $(seq 600); do
    [ -e "/var/lib/dpkg/info/$neighbour.postinst" ] && break
    kill -0 "$neighbour_pid" 2>/dev/null || { cat "$work/neighbour.log"; fail "the other install ended early"; }
    sleep 0.1
done
[ -e "/var/lib/dpkg/info/$neighbour.postinst" ] || fail "the other install never began"

"$here/check_package.sh" "$build_dir" > >(tee "$work/check.log") 2>&1 &
check_pid=$!
ended_on_exit "$check_pid"
# The other install finishes only once the check is about to install.
for _ in $(seq 3000); do
    grep -q '^the program names the package to install' "$work/check.log" 2>/dev/null && break
    kill -0 "$check_pid" 2>/dev/null || break
    sleep 0.1
done
touch "$signal"
status=0
wait "$check_pid" || status=$?
wait "$neighbour_pid" || { cat "$work/neighbour.log"; fail "the other install failed"; }
[ "$status" -eq 0 ] || fail "the package check failed beside another install"
echo "PASS: the package check waited for another install and passed beside it"
