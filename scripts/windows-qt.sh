# shellcheck shell=bash
# Sourced by scripts/windows: a static Qt for 64-bit
# Windows, built from Debian's own qt6-base source with MinGW-w64, once per
# machine. It lives in a cache outside the clone, keyed by the Qt version,
# the compiler, the configure options and the toolchain file, so that a
# change of any of them builds it anew.

# Only what the program and its tests use. Debian's source has no wintab
# (so no tablet events), its cross patch would build androiddeployqt, and
# the Direct2D plugin and the DirectWrite 3 font database it brings are
# not used: the program draws with GDI's fonts. Nothing reads a JPEG, GIF or
# ICO image through Qt (the icons are PNG, the executable's own icon a
# resource) or shows Markdown: a third of a cold run on two cores is this
# build, so these go too, and so do the widgets, dialogs and views no screen
# shows. OpenGL stays: Qt 6.4's Windows platform plugin does not build
# without it. Nor does Qt 6.4.2 build without some that no screen shows
# either: the main window and tool bar (its removed_api.cpp), the tab bar
# (the main window's dock areas), the file-system model (OpenGLWidgets'
# precompiled header), the input dialog, the dock widget, the table and
# tree views (the Windows style) and XPM images (drag and drop).
windows_qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_androiddeployqt=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_filedialog=OFF
    -DFEATURE_fscompleter=OFF -DFEATURE_wizard=OFF -DFEATURE_toolbox=OFF
    -DFEATURE_splashscreen=OFF -DFEATURE_undoview=OFF -DFEATURE_columnview=OFF
    -DFEATURE_dial=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_errormessage=OFF -DFEATURE_progressdialog=OFF -DFEATURE_keysequenceedit=OFF
    -DFEATURE_graphicsview=OFF -DFEATURE_graphicseffect=OFF -DFEATURE_whatsthis=OFF
    -DFEATURE_scroller=OFF -DFEATURE_gestures=OFF -DFEATURE_listwidget=OFF
    -DFEATURE_treewidget=OFF -DFEATURE_tablewidget=OFF -DFEATURE_datawidgetmapper=OFF
    -DFEATURE_splitter=OFF -DFEATURE_fontcombobox=OFF -DFEATURE_commandlinkbutton=OFF
    -DFEATURE_textbrowser=OFF -DFEATURE_style_stylesheet=OFF
    -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF -DFEATURE_movie=OFF
    -DFEATURE_systemtrayicon=OFF -DFEATURE_sessionmanager=OFF
)

# shellcheck source=scripts/cache.sh
source "$(dirname "${BASH_SOURCE[0]}")/cache.sh"

# windows_qt_entry: the name and the key of this Qt's cache entry.
windows_qt_entry() {
    local version
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
    printf 'windows-qt-%s ' "${version%%+*}"
    {
        echo "$version"
        x86_64-w64-mingw32-g++-posix --version | head -1
        printf '%s\n' "${windows_qt_options[@]}"
        cat "$PWD/cmake/mingw-w64-x86_64.cmake"
    } | cache_key
}

# ensure_windows_qt JOBS: sets windows_qt to the installed Qt's folder,
# building it first if the cache has none.
ensure_windows_qt() {
    local jobs=$1 version name key
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
    read -r name key <<<"$(windows_qt_entry)"
    cached_build "$name" "$key" "Qt ${version%%+*} for Windows" build_windows_qt "$jobs" "$version"
    # shellcheck disable=SC2034 # read by the caller
    windows_qt=$cached
}

# build_windows_qt PREFIX WORK JOBS VERSION: Debian's qt6-base VERSION
# source, fetched and built in WORK, installed into PREFIX.
build_windows_qt() {
    local prefix=$1 work=$2 jobs=$3 version=$4
    local toolchain="$PWD/cmake/mingw-w64-x86_64.cmake"
    echo "-- Qt ${version%%+*} for Windows is built once for this machine:" \
        "about $((2 + 70 / jobs)) minutes with $jobs jobs"
    private_apt_lists "$work/apt"
    # Debian's own sources, as source packages.
    local sources
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -e "$sources" ] && sed 's/^Types: deb$/Types: deb-src/' "$sources"
        echo
    done >"$work/apt/sources.sources"
    [ -e /etc/apt/sources.list ] &&
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$work/apt/sources.list"
    step "reading Debian's source package lists" apt-get "${private_apt[@]}" update -q
    # apt checks the source's checksums against the signed lists.
    step "fetching and unpacking Debian's qt6-base $version source" \
        bash -c "cd '$work' && apt-get ${private_apt[*]} source -q 'qt6-base=$version'"
    local source
    source=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
    step "configuring Qt for Windows" cmake -S "$source" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$prefix" "${windows_qt_options[@]}"
    step "building Qt for Windows" cmake --build "$work/build" --parallel "$jobs"
    step "installing Qt for Windows" cmake --install "$work/build"
    # Its licence and source go with every program linked against it.
    cp "$source/LICENSES/LGPL-3.0-only.txt" "$source/LICENSES/GPL-3.0-only.txt" "$prefix/"
    echo "$version" >"$prefix/.version"
}
