# shellcheck shell=bash
# Sourced by the scripts: every Debian package list, and the install of the
# packages that are missing; with scripts/step.sh, which runs the scripts'
# steps one line each.

# shellcheck source=scripts/step.sh
source "$(dirname "${BASH_SOURCE[0]}")/step.sh"

# What the build and the tests need on a fresh Debian 12 machine.
# shellcheck disable=SC2034 # read by the scripts that source this
build_packages=(
    cmake ninja-build g++ make pkg-config
    # The release build takes Debian's hardening flags from dpkg-buildflags.
    dpkg-dev
    libgtest-dev libbenchmark-dev
    qt6-base-dev qt6-base-private-dev libgl-dev
    fonts-hanazono
    # A warning's text is in the desktop's face, which the reference
    # pictures hold as Debian's default; without it fontconfig may take
    # any face another package brought.
    fonts-dejavu-core
    # Makes a stand-in for a face of the list that no test machine has.
    python3-fonttools
    # The test command's compiler cache: a run after another compiles only
    # what changed.
    ccache
)

# What making the Debian package needs besides.
# shellcheck disable=SC2034 # read by the scripts that source this
package_packages=(file)

# The fuzz target's compiler and its sanitizer runtimes.
# shellcheck disable=SC2034 # read by the scripts that source this
fuzz_packages=(clang libclang-rt-dev)

# What the package check, the accessibility walk and the screen reader test
# need besides.
# shellcheck disable=SC2034 # read by the scripts that source this
system_test_packages=(
    dpkg-dev file desktop-file-utils lintian appstream
    # hardening-check on the packaged program; piuparts installs, removes
    # and purges the package in a system of its own.
    devscripts piuparts
    xvfb xdotool x11-utils x11-xserver-utils xclip openbox imagemagick
    dbus at-spi2-core python3 python3-pyatspi
    orca speech-dispatcher espeak-ng
    # Every shell file of the chain is checked.
    shellcheck
)

# What building the Windows program and its tests needs (GoogleTest from
# its Debian source, Qt's from Debian's qt6-base source, trixie's Wine 10 in
# a system of its own), and running them under Wine.
# shellcheck disable=SC2034 # read by the scripts that source this
windows_packages=(
    g++-mingw-w64-x86-64-posix qt6-base-dev-tools dpkg-dev xz-utils googletest
    wine wine64 msitools wixl nsis osslsigncode python3-fonttools zip unzip faketime
    xvfb xdotool xclip x11-utils openbox mmdebstrap debian-archive-keyring
)

# What the Windows stage's tests need besides what building the Windows
# program does: a signing certificate of their own, the program's resources
# read, a Western PC's fonts (Liberation for Arial, Times New Roman and
# Courier New; Wine's own Tahoma, which its message boxes and menus are
# drawn in, as Windows' are in Segoe UI or Tahoma), and pictures of the
# screens to compare; diffoscope, which says how two releases of one
# commit differ; and an OCR engine.
# shellcheck disable=SC2034 # read by the scripts that source this
windows_test_packages=(openssl osslsigncode icoutils fonts-liberation2 fonts-wine imagemagick x11-utils
    diffoscope-minimal
    # Reads a warning and a menu as a person would, at each scale.
    tesseract-ocr tesseract-ocr-eng
    # The sources of a builder's locale (en_US.UTF-8), which the release
    # test makes for itself: its collation sorts names otherwise than C.
    locales)

# Everything the test command's stages need, installed in one step before
# any of them, so that nothing is installed while tests run.
# shellcheck disable=SC2034 # read by scripts/test
every_package=("${build_packages[@]}" "${package_packages[@]}" "${fuzz_packages[@]}"
    "${system_test_packages[@]}" "${windows_packages[@]}" "${windows_test_packages[@]}")

ensure_packages() {
    local missing=() package
    # Each once: the lists of several stages overlap.
    for package in $(printf '%s\n' "$@" | awk '!seen[$0]++'); do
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
    local count="${#missing[@]} Debian packages"
    [ ${#missing[@]} -eq 1 ] && count="1 Debian package"
    step "reading Debian's package lists" "${sudo[@]}" apt-get "${wait[@]}" update -q
    # The names are in the step's log, where the command line opens it.
    step "installing $count" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get "${wait[@]}" install -y -q --no-install-recommends "${missing[@]}"
}

# build_release JOBS: the release preset, the program alone, as
# scripts/package builds it for the package it ships.
build_release() {
    step "configuring (release)" cmake --preset release
    step "building (release)" cmake --build --preset release --parallel "$1"
}
