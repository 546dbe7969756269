# shellcheck shell=bash
# Sourced by scripts/windows and by the Windows setup test, which makes a
# setup of a newer version to install over the first.

# Where the signer is; a step runs make_setup where BASH_SOURCE is not this file.
windows_setup_signer="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/windows-sign.sh"

# make_setup STAGE VERSION SETUP HOMEPAGE: the setup of the files staged in
# STAGE (with its bore-depth.nsi), SETUP an absolute path, with its
# uninstaller signed when a certificate is given (windows-sign.sh): makensis
# runs the signer on the uninstaller it has written, before it packs it.
make_setup() {
    local stage version=$2 setup=$3 homepage=$4 signer=()
    stage=$(cd "$1" && pwd)
    if [ -n "${BOREDEPTH_SIGN_PKCS12:-}" ]; then
        signer=(-DSIGNER="$windows_setup_signer" -DSIGN_HOMEPAGE="$homepage")
    fi
    (cd "$stage" && makensis -V2 -DVERSION="$version" -DOUTFILE="$setup" "${signer[@]}" bore-depth.nsi)
}
