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
    flock "$lock"
    if [ -e "$cached/.complete" ]; then
        echo "-- $what from the cache ($cached)"
    else
        local work started=$SECONDS
        work=$(mktemp -d "$root/$name-build.XXXXXX")
        # What a stopped run left half built.
        rm -rf "$cached"
        "$builder" "$cached" "$work" "$@"
        touch "$cached/.complete"
        echo "-- $what built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
        rm -rf "$work"
    fi
    exec {lock}>&-
}

# private_apt_lists FOLDER: sets private_apt to apt-get's options for
# package lists of its own in FOLDER, read from the *.sources files put
# there: the system's apt sources and lists stay as they are.
private_apt_lists() {
    mkdir -p "$1/lists/partial"
    touch "$1/sources.list"
    private_apt=(-o Dir::Etc::SourceParts="$1" -o Dir::Etc::SourceList="$1/sources.list"
        -o Dir::State::Lists="$1/lists")
}
