# shellcheck shell=bash
# Sourced by scripts/windows and by the Windows setup test, which makes a
# setup of a newer version to install over the first.

# make_setup STAGE VERSION SETUP HOMEPAGE: the setup of the files staged in
# STAGE (with its bore-depth.nsi), SETUP an absolute path, with its
# uninstaller signed when a certificate is given (windows-sign.sh). NSIS
# 3.08 cannot sign the uninstaller it writes as it builds the setup, so a
# first build only writes the uninstaller, run once under Wine (in the
# WINEPREFIX given, else in a new one); the uninstaller is signed, and the
# second build packs it.
make_setup() {
    local stage version=$2 setup=$3 homepage=$4
    stage=$(cd "$1" && pwd)
    (cd "$stage" && makensis -V2 -DVERSION="$version" -DWRITE_UNINSTALLER \
        -DOUTFILE="$stage/write-uninstaller.exe" bore-depth.nsi)
    local made='' prefix=${WINEPREFIX:-}
    if [ -z "$prefix" ] || [ ! -d "$prefix" ]; then
        made=$(mktemp -d)
        prefix=$made/wine
    fi
    rm -f "$stage/uninstall.exe"
    # It writes the uninstaller beside itself and quits, with NSIS's exit
    # code for a setup that ended early, whatever it wrote: the file tells.
    WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
        wine "$stage/write-uninstaller.exe" || true
    WINEPREFIX=$prefix wineserver -w
    rm -f "$stage/write-uninstaller.exe"
    [ -z "$made" ] || rm -rf "$made"
    [ -s "$stage/uninstall.exe" ] || { echo "the uninstaller was not written" >&2; return 1; }
    if [ -n "${BOREDEPTH_SIGN_PKCS12:-}" ]; then
        signed_in_place "$stage/uninstall.exe" "$homepage"
    fi
    [ -z "${SOURCE_DATE_EPOCH:-}" ] || touch -d "@$SOURCE_DATE_EPOCH" "$stage/uninstall.exe"
    (cd "$stage" && makensis -V2 -DVERSION="$version" -DOUTFILE="$setup" bore-depth.nsi)
}
