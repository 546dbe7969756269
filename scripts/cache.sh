# shellcheck shell=bash
# Sourced by the scripts that keep what takes long to build outside the
# clone, once per machine: the Windows Qt (windows-qt.sh) and Wine 10
# (windows-wine.sh). An entry is a folder NAME-KEY of the cache, KEY a hash
# of everything that goes into it; it counts once its .complete mark is
# there, and one build of a NAME runs at a time, whichever clone asks.

# cache_root: the cache's folder, BOREDEPTH_CACHE or else the user's.
cache_root() {
    echo "${BOREDEPTH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bore-depth}"
}

# cache_key: a short hash of what standard input holds.
cache_key() {
    sha256sum | cut -c1-16
}

# in_cache NAME KEY: whether the cache's entry is complete.
in_cache() {
    [ -e "$(cache_root)/$1-$2/.complete" ]
}

# cached_build NAME KEY WHAT BUILDER [ARGUMENT...]: sets cached to the
# entry's folder; unless it is complete, runs BUILDER FOLDER WORK
# ARGUMENT..., WORK a scratch folder removed afterwards, then marks it
# complete. WHAT names it in what is said.
cached_build() {
    local name=$1 key=$2 what=$3 builder=$4
    shift 4
    local root lock
    root=$(cache_root)
    cached=$root/$name-$key
    mkdir -p "$root"
    # Two runs at once build it once; the second waits for the first.
    exec {lock}>"$root/${name%%-[0-9]*}.lock"
    local waited=
    flock -n "$lock" || { waited=yes; wait_for_lock "$lock" "$what"; }
    if [ -e "$cached/.complete" ]; then
        echo "-- $what from the cache ($cached)"
    else
        if [ -n "$waited" ]; then
            local line="-- the other build of $what did not complete; building it here"
            [ -z "${BOREDEPTH_AHEAD_LOG:-}" ] ||
                line+=" (if it was the build ahead, its log is ${BOREDEPTH_AHEAD_LOG#"$PWD/"})"
            echo "$line"
        fi
        local work started=$SECONDS
        # What a stopped run left half built, its scratch folder among it:
        # with the lock held, nobody else is building it.
        rm -rf "$cached" "$root/$name-build."*
        work=$(mktemp -d "$root/$name-build.XXXXXX")
        mkdir -p "$cached"
        # In a bash of its own, where set -e holds whoever called this and
        # how: an entry is marked complete only if its builder succeeded.
        local status=0
        step_function "$builder" "$cached" "$work" "$@" || status=$?
        if [ "$status" -ne 0 ]; then
            exec {lock}>&-
            echo "-- building $what failed (status $status); the cache keeps nothing of it" >&2
            return "$status"
        fi
        touch "$cached/.complete"
        echo "-- $what built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
        rm -rf "$work"
    fi
    touch "$cached/.used"
    prune_cache "$root" "$name" "$key"
    exec {lock}>&-
}

# prune_cache ROOT NAME KEY: removes the entries of NAME under other keys
# that no run has used for two weeks (another clone may still use a
# recent one).
prune_cache() {
    local entry
    for entry in "$1/$2"-*; do
        { [ -d "$entry" ] && [ "$entry" != "$1/$2-$3" ]; } || continue
        [ -z "$(find "$entry" -maxdepth 1 -name .used -mtime -14)" ] || continue
        echo "-- removing the cache's entry ${entry##*/}, unused for two weeks"
        rm -rf --one-file-system "$entry"
    done
}

# wait_for_lock FD WHAT: takes the lock on FD that another build of WHAT
# holds, saying once a minute how long it has waited and, where
# BOREDEPTH_AHEAD_LOG names the log of a build ahead, how far that is.
wait_for_lock() {
    local lock=$1 what=$2 started=$SECONDS line
    echo "-- waiting for $what, which another build is making"
    until flock -w 60 "$lock"; do
        line="-- waiting for $what: $(((SECONDS - started) / 60)) min"
        if [ -n "${BOREDEPTH_AHEAD_LOG:-}" ] && [ -s "$BOREDEPTH_AHEAD_LOG" ]; then
            line+="; $(tail -n 1 "$BOREDEPTH_AHEAD_LOG" | sed 's/^-- //')"
        fi
        echo "$line"
    done
}

# private_apt_lists FOLDER: sets private_apt to apt-get's options for
# package lists of its own in FOLDER, read from the *.sources files put
# there: the system's apt sources and lists stay as they are.
private_apt_lists() {
    mkdir -p "$1/lists/partial"
    touch "$1/sources.list"
    # shellcheck disable=SC2034 # read by the caller
    private_apt=(-o Dir::Etc::SourceParts="$1" -o Dir::Etc::SourceList="$1/sources.list"
        -o Dir::State::Lists="$1/lists")
}
