#!/usr/bin/env bash
# Runs listen.py against PROGRAM with the screen reader a blind user has:
# Orca on a private X display, window manager, session and accessibility bus,
# with speech-dispatcher writing every text it is given to a file instead of
# a sound card. Exit code 77: a part is missing. SPEECH_LOG=FILE keeps a copy
# of what was given to speech.
set -euo pipefail
shopt -s inherit_errexit
program=$1
here=$(cd "$(dirname "$0")" && pwd)
test_name="the screen reader test"
# shellcheck source=tests/common/launcher.sh
source "$here/../common/launcher.sh"

if [ "${2:-}" != --inside ]; then
    need_accessibility openbox xdotool orca speech-dispatcher
    need_file /usr/lib/speech-dispatcher-modules/sd_generic "speech-dispatcher's generic output module"
    # Orca runs in a process namespace of its own, so that it leaves any other
    # Orca on the machine alone (see listen.py).
    isolate=(--pid --fork --mount-proc)
    [ "$(id -u)" -eq 0 ] || isolate=(--user --map-current-user "${isolate[@]}")
    unshare "${isolate[@]}" true 2>/dev/null ||
        skip "this machine gives no process a process namespace of its own (unshare ${isolate[*]})"
    # Everything Orca, speech-dispatcher and the toolkit read or write stays
    # here; set before the session bus starts, so that the services it starts
    # (the accessibility bus among them) keep their sockets here too.
    new_work_dir
    export HOME=$work XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
    export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
    mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    chmod 700 "$XDG_RUNTIME_DIR"
    again_in_session_bus "$program" --inside "$work"
fi

work=$3
spoken=$work/spoken.log
: >"$spoken"
[ -z "${SPEECH_LOG:-}" ] || at_exit 'cp "$spoken" "$SPEECH_LOG"'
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

start_display
export LC_ALL=C.UTF-8 LANG=C.UTF-8 NO_AT_BRIDGE=0 GTK_MODULES=
/usr/bin/python3 "$here/listen.py" "$work" "$program"
