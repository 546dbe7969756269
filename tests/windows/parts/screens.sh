#!/usr/bin/env bash
# Every window of a whole pass on the screen, frame included, at 150 % and
# 200 %, each on an X display of its own of a size users have at that scale.
# Usage: parts/screens.sh BUILD_DIR (build/windows)
set -euo pipefail
shopt -s inherit_errexit
test_name="the Windows screens test"
# shellcheck source=tests/windows/wine_lib.sh
source "$(dirname "$0")/../wine_lib.sh"
wine_session "$1"
echo "== every window on the screen at 150 % and 200 %"
settled
# Windows draws the frames of its windows itself, and the program keeps the
# frame Windows reports on the screen; by default Wine leaves them to the X
# window manager, whose frame Windows knows nothing of. So Wine draws them
# here, as Windows does; the parts after this one have the prefix as it was.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null
at_exit "wine reg delete 'HKCU\\Software\\Wine\\X11 Driver' /v Decorated /f >/dev/null 2>&1; wine reg delete 'HKCU\\Control Panel\\Desktop' /v LogPixels /f >/dev/null 2>&1; wineserver -w"
# The sizes users have at each scale; Windows takes its scale from LogPixels.
for setting in 1366x768:144 1280x1024:192; do
    size=${setting%:*} dpi=${setting#*:}
    start_display "${size}x24"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    settled
    /usr/bin/python3 "$wine_lib_dir/../x11/on_screen.py" "$size" "$(awk "BEGIN { print $dpi / 96 }")" \
        wine "$out/bore-depth.exe"
    settled
    stop_display
done
echo "PASS: every window of a whole pass lies on the screen at 150 % and 200 %"
