#!/usr/bin/env bash
# scripts/windows' make_msi or make_setup on a stage of a part's own, for
# the installer parts' other versions and builds: a command of its own, so
# that set -e holds in them however a part calls it.
# Usage: make_installer.sh msi STAGE MSI | setup STAGE VERSION SETUP HOMEPAGE
set -euo pipefail
shopt -s inherit_errexit
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
kind=$1
shift
case $kind in
    msi)
        # shellcheck source=scripts/windows-msi.sh
        source "$scripts/windows-msi.sh"
        make_msi "$@"
        ;;
    setup)
        # shellcheck source=scripts/windows-sign.sh
        source "$scripts/windows-sign.sh"
        # shellcheck source=scripts/windows-setup.sh
        source "$scripts/windows-setup.sh"
        make_setup "$@"
        ;;
    *) echo "make_installer.sh: no installer $kind (msi, setup)" >&2; exit 2 ;;
esac
