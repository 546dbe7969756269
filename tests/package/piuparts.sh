#!/usr/bin/env bash
# Debian's piuparts on the package made from BUILD_DIR: in a minimal
# Debian 12 of its own, from the machine's own Debian mirror, the package
# installs with its dependencies, purges, and leaves nothing behind, and no
# maintainer script fails. Its upgrade test needs an earlier version in the
# archive, which this program has none of, and piuparts says so. Needs root
# (exit code 77 without it, or without piuparts).
# Usage: piuparts.sh BUILD_DIR
set -euo pipefail
shopt -s inherit_errexit
build_dir=$1
test_name="piuparts"
# shellcheck source=tests/common/launcher.sh
source "$(dirname "$0")/../common/launcher.sh"
need cpack piuparts debootstrap apt-get
[ "$(id -u)" -eq 0 ] || skip "piuparts makes a system of its own, which needs root"
new_work_dir
# Should piuparts be stopped midway, the mounts of its system go before the
# folder that holds it.
unmount_under_work() {
    awk -v under="$work/" 'index($2, under) == 1 { print $2 }' /proc/mounts | sort -r | xargs -r -n 1 umount -l
}
at_exit unmount_under_work
cpack -G DEB -B "$work/out" --config "$build_dir/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack could not build the package"; }
deb=$(ls "$work"/out/*.deb)
# The mirror this machine installs from, with its updates and security
# archives, as piuparts' own system's sources.
targets=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' | sort -u)
mirror=$(awk '$2 == "bookworm" { print $1; exit }' <<<"$targets")
[ -n "$mirror" ] || fail "this machine installs from no Debian 12 (bookworm) mirror: $targets"
options=(-t "$work" -d bookworm -m "$mirror")
while read -r uri release; do
    options+=("--extra-repo=deb $uri $release main")
done < <(awk '$2 ~ /^bookworm-(updates|security)$/' <<<"$targets")
echo "piuparts ${options[*]} $(basename "$deb")"
status=0
piuparts "${options[@]}" "$deb" >"$work/piuparts.out" 2>&1 || status=$?
grep -E 'INFO: (PASS|FAIL)|Can.t test upgrade|ERROR' "$work/piuparts.out" || true
if [ "$status" -ne 0 ]; then
    tail -n 80 "$work/piuparts.out"
    fail "piuparts failed (status $status): the end of its output is above"
fi
grep -q 'INFO: PASS: All tests.' "$work/piuparts.out" || fail "piuparts did not say that every test passed"
echo "PASS: piuparts: the package installs, purges and leaves nothing behind in a fresh Debian 12"
