# shellcheck shell=bash
# Sourced by the test command: a Wine 10 for the Windows screen-reader test,
# Debian trixie's own, in a small trixie system made with mmdebstrap, once
# per machine. Debian 12's Wine 8 has no UI Automation client. It lives in a
# cache outside the clone, keyed by what goes into it; its commands run
# through scripts/trixie-run, which enters that system with the machine's
# folders: the system's Wine stays as it is, and the other Windows tests
# keep running on it.

wine10_suite=trixie
# Wine's 64-bit side and its headers, which the UI Automation client is
# built against; whichever trixie's current release is (its version is in
# the entry's .version).
wine10_packages=(wine64 libwine-dev)
wine10_runner=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/trixie-run

# shellcheck source=scripts/cache.sh
source "$(dirname "${BASH_SOURCE[0]}")/cache.sh"

# ensure_wine10: sets wine10 to the cache entry's folder (its bin/wine64
# and bin/wineserver, and include/uiautomation the headers a UI Automation
# client is built against), making it first if the cache has none.
ensure_wine10() {
    local name key
    read -r name key <<<"$(wine10_entry)"
    cached_build "$name" "$key" "Wine 10 from Debian $wine10_suite" build_wine10
    wine10=$cached
}

# wine10_entry: the name and the key of this Wine's cache entry.
wine10_entry() {
    printf 'wine-10-%s ' "$wine10_suite"
    {
        echo "$wine10_suite"
        printf '%s\n' "${wine10_packages[@]}"
        cat "$wine10_runner"
    } | cache_key
}

# build_wine10 PREFIX WORK: the trixie system in PREFIX/root, with the
# runner as PREFIX/bin's commands.
build_wine10() {
    local prefix=$1 work=$2
    # apt checks the packages' checksums against the signed lists.
    step "making a Debian $wine10_suite system with Wine 10 (mmdebstrap)" \
        mmdebstrap --variant=apt --include="$(IFS=,; echo "${wine10_packages[*]}")" \
        --aptopt='APT::Install-Recommends "false"' \
        "$wine10_suite" "$work/root" http://deb.debian.org/debian
    mkdir -p "$prefix/bin" "$prefix/include/uiautomation"
    mv "$work/root" "$prefix/root"
    cp "$wine10_runner" "$prefix/bin/trixie-run"
    ln -s trixie-run "$prefix/bin/wine64"
    ln -s trixie-run "$prefix/bin/wine"
    ln -s trixie-run "$prefix/bin/wineserver"
    cp "$prefix"/root/usr/include/wine/wine/windows/uiautomation{,client,core,coreapi}.h \
        "$prefix/include/uiautomation/"
    cp "$prefix/root/usr/share/doc/libwine/copyright" "$prefix/LICENSE"
    chroot_version "$prefix/root" >"$prefix/.version"
}

# chroot_version ROOT: the version of Wine installed in ROOT.
chroot_version() {
    sed -n '/^Package: libwine$/,/^$/s/^Version: //p' "$1/var/lib/dpkg/status"
}

# build_uia_client OUT_DIR: tests/windows/uia_read.cpp cross-built with MinGW
# against Wine's UI Automation headers, with an import library of the part
# of uiautomationcore.dll it calls, as OUT_DIR/uia_read.exe.
build_uia_client() {
    local out=$1
    mkdir -p "$out"
    x86_64-w64-mingw32-dlltool -d tests/windows/uiautomationcore.def -l "$out/libuiautomationcore.a"
    x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -Werror \
        -I"$wine10/include/uiautomation" -o "$out/uia_read.exe" tests/windows/uia_read.cpp \
        -L"$out" -luiautomationcore -lole32 -loleaut32 -luuid -static
}
