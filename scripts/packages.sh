# Sourced by the scripts: installs the Debian packages that are missing.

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

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
