# Sourced by the test command: a Wine 10 for the Windows screen-reader test,
# built from Debian trixie's own wine source, 64-bit only, once per machine.
# Debian 12's Wine 8 has no UI Automation client. It lives in a cache
# outside the clone, keyed by the source version and the options, installed
# into its own folder: the system's Wine stays as it is, and the other
# Windows tests keep running on it.

wine_source_version=10.0~repack-6
wine_modules_script=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine-modules.py

# What building it needs from Debian 12; the Unicode data and the Vulkan
# registry its generators read are trixie's, unpacked, never installed.
wine_build_packages=(
    flex bison gettext libgettextpo-dev autoconf perl libxml-libxml-perl
    gcc-mingw-w64-x86-64 libz-mingw-w64-dev unicode-data khronos-api
    libx11-dev libxext-dev libxrender-dev libxrandr-dev libxi-dev libxfixes-dev
    libxcursor-dev libxinerama-dev libxcomposite-dev libfreetype-dev libfontconfig-dev
    icoutils librsvg2-bin imagemagick fontforge-nox sharutils unzip
)
wine_trixie_data=(unicode-cldr-core unicode-idna libvulkan-dev)

# Everything a screen reader's path does not need is left out, Wine's
# translations of its own texts among it: the test reads the program's.
wine_options=(
    --enable-win64 --with-mingw ZLIB_PE_LIBS=z --disable-tests --enable-maintainer-mode
    --without-gnutls --without-oss --without-sane --without-netapi --without-alsa --without-capi
    --without-cups --without-dbus --without-gphoto --without-gssapi --without-gstreamer
    --without-krb5 --without-opencl --without-pcap --without-pcsclite --without-pulse --without-sdl
    --without-udev --without-unwind --without-usb --without-v4l2 --without-vulkan --without-wayland
    --without-xxf86vm --without-osmesa --without-opengl --without-ffmpeg --without-inotify
    --without-coreaudio --without-xshm --without-xinput2 --disable-po
)

# The modules the screen-reader test runs, for configure to build with
# whatever these need (scripts/wine-modules.py): the libraries bore-depth.exe
# and the UI Automation client import, and those Qt loads as it runs; the
# display driver, and what makes a prefix and serves a program in it. The
# other five in six of Wine's modules are not built.
wine_modules=(
    advapi32 api-ms-win-core-synch-l1-2-0 api-ms-win-core-winrt-l1-1-0
    api-ms-win-core-winrt-string-l1-1-0 authz comdlg32 d3d11 d3d9 dwmapi dxgi gdi32 imm32
    kernel32 msvcrt netapi32 ole32 oleaut32 shcore shell32 shlwapi user32 userenv uxtheme
    version winmm ws2_32 wtsapi32 uiautomationcore oleacc opengl32
    winex11.drv stdole2.tlb stdole32.tlb mountmgr.sys nsiproxy.sys
    programs/wineboot programs/services programs/rpcss programs/plugplay programs/winedevice
    programs/explorer programs/conhost programs/start programs/rundll32 programs/svchost
)

# No debug information, on either side: it is most of the compilers' work and
# of the install's, and nobody debugs this Wine.
wine_flags=("CFLAGS=-O2 -g0 -Wno-format" "CROSSCFLAGS=-O2 -g0")

# The image links Debian's rules make before configure.
wine_icon_links=(
    dlls/user32/resources/oic_hand.svg:dlls/display.drv16/oic_hand.svg
    dlls/user32/resources/oic_note.svg:dlls/comctl32/idi_tt_info_md.svg
    dlls/user32/resources/oic_note.svg:dlls/comctl32/idi_tt_info_sm.svg
    dlls/user32/resources/oic_bang.svg:dlls/comctl32/idi_tt_warn_md.svg
    dlls/user32/resources/oic_bang.svg:dlls/comctl32/idi_tt_warn_sm.svg
    dlls/user32/resources/oic_hand.svg:dlls/comctl32/idi_tt_error_md.svg
    dlls/user32/resources/oic_hand.svg:dlls/comctl32/idi_tt_error_sm.svg
    dlls/shell32/resources/move.svg:dlls/comctl32/idi_dragarrow.svg
    dlls/shell32/resources/image.svg:programs/regedit/bin.svg
    dlls/shell32/resources/folder.svg:programs/regedit/folder.svg
    dlls/shell32/resources/document.svg:programs/regedit/string.svg
    dlls/shell32/resources/mycomputer.svg:programs/regedit/computer.svg
    dlls/shell32/resources/folder_open.svg:programs/regedit/folderopen.svg
    dlls/shell32/resources/window.svg:programs/taskmgr/window.svg
    dlls/shell32/resources/window.svg:programs/taskmgr/windowsm.svg
    dlls/shell32/resources/drive.svg:dlls/comdlg32/hdisk.svg
    dlls/shell32/resources/folder.svg:dlls/comdlg32/folder.svg
    dlls/shell32/resources/network.svg:dlls/comdlg32/network.svg
    dlls/shell32/resources/folder_open.svg:dlls/comdlg32/folder2.svg
    dlls/shell32/resources/disk_drive.svg:dlls/comdlg32/floppy.svg
    dlls/shell32/resources/optical_drive.svg:dlls/comdlg32/cdrom.svg
)

source "$(dirname "${BASH_SOURCE[0]}")/cache.sh"

# ensure_wine10 JOBS: sets wine10 to the installed Wine's folder (its
# bin/wine, and include/uiautomation the headers a UI Automation client is
# built against), building it first if the cache has none.
ensure_wine10() {
    local jobs=$1 name key
    read -r name key <<<"$(wine10_entry)"
    cached_build "$name" "$key" "Wine ${wine_source_version%%~*}" build_wine10 "$jobs"
    wine10=$cached
}

# wine10_entry: the name and the key of this Wine's cache entry.
wine10_entry() {
    printf 'wine-%s ' "${wine_source_version%%~*}"
    {
        echo "$wine_source_version"
        x86_64-w64-mingw32-gcc --version | head -1
        printf '%s\n' "${wine_options[@]}" "${wine_flags[@]}" "${wine_modules[@]}"
        cat "$wine_modules_script"
    } | cache_key
}

# build_wine10 PREFIX WORK JOBS: trixie's wine source, fetched and built in
# WORK, installed into PREFIX.
build_wine10() {
    local prefix=$1 work=$2 jobs=$3
    echo "-- Wine ${wine_source_version%%~*} for the screen-reader test is built once for this" \
        "machine: about $((4 + 32 / jobs)) minutes with $jobs jobs"
    private_apt_lists "$work/apt"
    cat >"$work/apt/trixie.sources" <<SOURCES
Types: deb deb-src
URIs: http://deb.debian.org/debian
Suites: trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    step "reading Debian trixie's package lists" apt-get "${private_apt[@]}" update -q
    # apt checks the source's and the packages' checksums against the signed lists.
    step "fetching and unpacking Debian's wine $wine_source_version source" \
        bash -c "cd '$work' && apt-get ${private_apt[*]} source -q 'wine=$wine_source_version'"
    step "fetching trixie's Unicode data and Vulkan registry" \
        bash -c "cd '$work' && apt-get ${private_apt[*]} download -q ${wine_trixie_data[*]}"
    local deb
    for deb in "$work"/*.deb; do
        dpkg-deb -x "$deb" "$work/data"
    done
    local source
    source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'wine-*' | head -1)
    step "generating Wine's tables and configuring it" wine10_configure "$source" "$work/data" "$prefix"
    # widl and Wine's own headers first: a parallel build would otherwise
    # compile against MinGW's headers before they exist.
    step "building Wine's tools and headers" make -C "$source" -j"$jobs" tools/widl/widl include/all
    step "building Wine" make -C "$source" -j"$jobs"
    # Without the headers and import libraries a build against it would need.
    step "installing Wine into the cache" make -C "$source" -j"$jobs" install-lib
    # Its modules take zlib from Debian's MinGW package, as Debian's Wine
    # does, marked as one of Wine's own so that every prefix finds it.
    cp /usr/x86_64-w64-mingw32/lib/zlib1.dll "$prefix/lib/x86_64-windows/"
    "$source/tools/winebuild/winebuild" --builtin "$prefix/lib/x86_64-windows/zlib1.dll"
    mkdir -p "$prefix/include/uiautomation"
    cp "$source"/include/uiautomation.h "$source"/include/uiautomationclient.h \
        "$source"/include/uiautomationcore.h "$source"/include/uiautomationcoreapi.h \
        "$prefix/include/uiautomation/"
    cp "$source/LICENSE" "$prefix/LICENSE"
    echo "$wine_source_version" >"$prefix/.version"
}

# wine10_configure SOURCE DATA PREFIX: what Debian's rules do before Wine's
# own build, with trixie's data from DATA, then configure into PREFIX.
wine10_configure() (
    source=$1 data=$2 prefix=$3
    cd "$source"
    sed -i -e "s|url  => \"/usr/share/unicode/idna\"|url  => \"$data/usr/share/unicode/idna\"|" \
        -e "s|url  => \"/usr/share/unicode/cldr\"|url  => \"$data/usr/share/unicode/cldr\"|" \
        tools/make_unicode
    ./tools/make_unicode
    ./tools/make_requests
    ./tools/make_specfiles
    (cd dlls/dsound && ./make_fir)
    (cd dlls/opengl32 && ./make_opengl)
    (cd dlls/winevulkan && ./make_vulkan -x "$data/usr/share/vulkan/registry/vk.xml" \
        -X "$data/usr/share/vulkan/registry/video.xml")
    ln -sf /usr/share/autoconf/build-aux/config.sub tools
    ln -sf /usr/share/autoconf/build-aux/config.guess tools
    for link in "${wine_icon_links[@]}"; do
        ln -sf "$(realpath --relative-to="$(dirname "${link#*:}")" "${link%%:*}")" "${link#*:}"
    done
    # zlib from Debian's MinGW package, as Debian's own build takes it.
    rm -rf libs/zlib
    # Debian's install-paths patch installs the fonts into the system Wine's
    # folder whatever the prefix; they belong in this one. With it, the
    # modules go straight into the library folder, where the loader looks.
    sed -i 's|"d/usr/share/wine/fonts/%s"|"d$(datadir)/fonts/%s"|' tools/makedep.c
    autoreconf -f
    local left_out
    left_out=$("$wine_modules_script" . "${wine_modules[@]}")
    mapfile -t left_out <<<"$left_out"
    ./configure --prefix="$prefix" --libdir="$prefix/lib" --datarootdir="$prefix/share/wine" \
        "${wine_options[@]}" "${wine_flags[@]}" "${left_out[@]}"
)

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
