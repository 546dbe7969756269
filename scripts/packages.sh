# Sourced by the scripts: installs the Debian packages that are missing, and
# runs their steps one line each.

# What the build and the tests need on a fresh Debian 12 machine.
build_packages=(
    cmake ninja-build g++ make pkg-config
    libgtest-dev libbenchmark-dev
    qt6-base-dev qt6-base-private-dev libgl-dev
    fonts-hanazono
)

# What making the Debian package needs besides.
package_packages=(dpkg-dev file)

# The fuzz target's compiler and its sanitizer runtimes.
fuzz_packages=(clang libclang-rt-dev)

# What the package check, the accessibility walk and the screen reader test
# need besides.
system_test_packages=(
    dpkg-dev file desktop-file-utils lintian appstream
    xvfb xdotool x11-utils xclip openbox
    dbus at-spi2-core python3 python3-pyatspi
    orca speech-dispatcher espeak-ng
)

# What the Windows stage's tests need besides what building the Windows
# program does: a signing certificate of their own, the program's resources
# read, a Western PC's fonts, and pictures of the screens to compare.
windows_test_packages=(openssl osslsigncode icoutils fonts-liberation2 imagemagick)

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        # Configured, even if some trigger of another package is still to run.
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
            grep -Eq '^install ok (installed|triggers-pending|triggers-awaited)$'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    # Another install (a desktop's updater, another run of these scripts) may
    # hold the package lock for a while; wait for it rather than fail.
    local wait=(-o DPkg::Lock::Timeout=300)
    step "reading Debian's package lists" "${sudo[@]}" apt-get "${wait[@]}" update -q
    step "installing ${missing[*]}" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get "${wait[@]}" install -y -q --no-install-recommends "${missing[@]}"
}

# step TITLE COMMAND...: prints TITLE, runs the command with its output in
# build/logs (step_log TITLE names the file), and shows the output only if
# the command fails; VERBOSE=1 shows it always. Returns the command's status.
step() {
    local title=$1
    shift
    echo "-- $title"
    local log
    log=$(step_log "$title")
    mkdir -p build/logs
    local status=0
    if [ -n "${VERBOSE:-}" ]; then
        "$@" 2>&1 | tee "$log" || status=${PIPESTATUS[0]}
        return "$status"
    fi
    "$@" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$log" >&2
        echo "-- failed: $title (output above, and in $log)" >&2
    fi
    return "$status"
}

step_log() {
    echo "build/logs/$(echo "$1" | tr -c 'A-Za-z0-9\n' '-').log"
}
