# shellcheck shell=bash
# shellcheck disable=SC2154 # work, deb, root, id and program: check_package.sh's
# Sourced by check_package.sh once the package's files have passed: the
# program starts with its opening screen unpacked, whatever Qt options it is
# given, says once which package brings its faces when they are missing,
# and, installed for real as root on a machine without it, starts from its
# menu entry's Exec; the package is then purged again.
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
# What was never installed was never tried: a skip, not a pass.
[ "$(id -u)" -eq 0 ] || skip "installing the package needs root, so it was checked but not installed"
if dpkg-query -W -f='${Status}' bore-depth 2>/dev/null | grep -q 'install ok installed'; then
    skip "bore-depth is already installed on this machine, so the package was checked but not installed"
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
