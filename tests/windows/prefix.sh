#!/usr/bin/env bash
# The Wine prefix the cross-built tests share (CTest's wine_prefix fixture):
# prefix.sh make DIR makes it anew in DIR; prefix.sh remove DIR ends what
# runs in it and removes it. Exit code 77: Wine cannot start here.
set -euo pipefail
shopt -s inherit_errexit
action=$1 prefix=$2
test_name="the Windows tests' Wine prefix"
# shellcheck source=tests/windows/wine_lib.sh
source "$(dirname "$0")/wine_lib.sh"
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -d "$prefix" ]; then
    wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
fi
[ "$action" = make ] || exit 0
need wine wineserver Xvfb
new_work_dir
start_display 1280x1024x24 --no-window-manager
boot_prefix
