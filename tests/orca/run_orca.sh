#!/usr/bin/env bash
# Runs listen.py against PROGRAM with the screen reader a blind user has:
# Orca on a private X display, window manager, session and accessibility bus,
# with speech-dispatcher writing every text it is given to a file instead of
# a sound card. Exit code 77: a part is missing.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "SKIP: $1; the screen reader test did not run"; exit 77; }
if [ "${2:-}" != --inside ]; then
    for command in Xvfb openbox xdotool dbus-run-session orca speech-dispatcher; do
        command -v "$command" >/dev/null || skip "$command is not installed"
    done
    [ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"
    [ -x /usr/lib/speech-dispatcher-modules/sd_generic ] ||
        skip "speech-dispatcher's generic output module is not installed"
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
    # Orca runs in a process namespace of its own, so that it leaves any other
    # Orca on the machine alone (see listen.py).
    isolate=(--pid --fork --mount-proc)
    [ "$(id -u)" -eq 0 ] || isolate=(--user --map-current-user "${isolate[@]}")
    unshare "${isolate[@]}" true 2>/dev/null ||
        skip "this machine gives no process a process namespace of its own (unshare ${isolate[*]})"
    # Everything Orca, speech-dispatcher and the toolkit read or write stays
    # here; set before the session bus starts, so that the services it starts
    # (the accessibility bus among them) keep their sockets here too.
    work=$(mktemp -d)
    export HOME=$work XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
    export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
    mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    chmod 700 "$XDG_RUNTIME_DIR"
    status=0
    dbus-run-session -- "$0" "$program" --inside "$work" || status=$?
    rm -rf "$work"
    exit "$status"
fi

work=$3
xvfb_pid=
wm_pid=
trap 'kill "$wm_pid" "$xvfb_pid" 2>/dev/null || true' EXIT

spoken=$work/spoken.log
: >"$spoken"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "logger" "sd_generic" "logger.conf"
DefaultModule logger
LanguageDefaultModule "en" "logger"
AudioOutputMethod "alsa"
CONF
# One line per text given to speech. The module quotes the text for the shell.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/logger.conf" <<CONF
GenericExecuteSynth "echo \'\$DATA\' >> $spoken"
GenericCmdDependency "echo"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "en"
DefaultVoice "en"
CONF
# No sound card is needed: the module never plays anything.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"

source "$here/../../scripts/xvfb.sh"
start_xvfb "$work"
start_openbox "$work"
export LC_ALL=C.UTF-8 LANG=C.UTF-8 NO_AT_BRIDGE=0 GTK_MODULES=
/usr/bin/python3 "$here/listen.py" "$work" "$program"
