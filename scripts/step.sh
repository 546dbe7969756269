# shellcheck shell=bash
# Sourced through scripts/packages.sh: a step's one line, its log in
# build/logs, its output shown when it fails.

# step TITLE COMMAND...: prints TITLE, runs the command with its output in
# build/logs (step_log TITLE names the file, which opens with the command
# line), and shows the output only if the command fails; VERBOSE=1 shows it
# always. Returns the command's status. A step that runs for more than a
# minute says, once a minute, how far it has come.
step() {
    local title=$1
    shift
    local log
    log=$(step_log "$title")
    mkdir -p "$(dirname "$log")"
    printf '$ %s\n' "$*" >"$log"
    echo "-- $title"
    if declare -F "$1" >/dev/null; then
        step_function "$@" >>"$log" 2>&1 &
    else
        "$@" >>"$log" 2>&1 &
    fi
    local pid=$! status=0 watcher
    if [ -n "${VERBOSE:-}" ]; then
        tail -n +2 -f --pid="$pid" "$log" &
    else
        step_progress "$title" "$log" "$pid" &
    fi
    watcher=$!
    wait "$pid" || status=$?
    [ -n "${VERBOSE:-}" ] || kill "$watcher" 2>/dev/null || true
    wait "$watcher" 2>/dev/null || true
    if [ "$status" -ne 0 ]; then
        [ -n "${VERBOSE:-}" ] || cat "$log" >&2
        echo "-- failed: $title (output above, and in $log)" >&2
    fi
    return "$status"
}

# step_function FUNCTION ARGUMENTS...: runs a shell function of the scripts
# in a bash of its own with set -e, inside $(...) too, given the scripts' functions and their
# variables (named in lower case), so that any command of it that fails fails
# it. In this shell it would not: wherever a step is called behind || or if,
# bash ignores set -e in the functions it calls, subshells and all.
step_function() {
    local variables
    variables=$(compgen -v | grep -E '^[a-z_][a-z0-9_]*$' || true)
    # shellcheck disable=SC2086 # one name a word
    bash -c "$(declare -f; [ -z "$variables" ] || declare -p $variables)
set -euo pipefail
shopt -s inherit_errexit
\"\$@\"" step_function "$@"
}

# step_progress TITLE LOG PID: every minute while PID runs, a line on how
# far its log says it is (ninja's [N/M], apt's packages set up) and how long
# it has run.
step_progress() {
    local title=$1 log=$2 pid=$3 started=$SECONDS next=60
    while kill -0 "$pid" 2>/dev/null; do
        # shellcheck disable=SC2217 # it holds none of the step's descriptors open
        sleep 1 </dev/null >/dev/null 2>&1
        [ $((SECONDS - started)) -ge "$next" ] || continue
        next=$((next + 60))
        printf -- '-- %s: still running, %s, %d min\n' "$title" "$(step_how_far "$log")" \
            $(((SECONDS - started) / 60))
    done
}

# step_how_far LOG: a few words on how far the command writing LOG has come.
step_how_far() {
    local ninja total set_up
    # A search that finds nothing is no failure here.
    ninja=$({ grep -ao '^\[[0-9]*/[0-9]*\]' "$1" || true; } | tail -1 | tr -d '[]')
    if [ -n "$ninja" ]; then
        echo "step $ninja"
        return
    fi
    total=$(sed -n 's/.* \([0-9]*\) newly installed.*/\1/p' "$1" | tail -1)
    if [ -n "$total" ]; then
        set_up=$(grep -c '^Setting up ' "$1" || true)
        echo "$set_up of $total packages set up"
        return
    fi
    echo "$(($(wc -l <"$1") - 1)) lines of output"
}

# step_log TITLE: the log of the step of that title, named by its first words
# and a checksum of the whole, so that it is short and its own whatever the
# title holds.
step_log() {
    local words sum
    words=$(printf '%s' "$1" | tr -c 'A-Za-z0-9' '-' | tr -s '-' | cut -c1-48)
    sum=$(printf '%s' "$1" | cksum | cut -d' ' -f1)
    echo "build/logs/${words%-}-$sum.log"
}
