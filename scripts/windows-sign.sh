# shellcheck shell=bash
# Sourced by scripts/windows: Authenticode signatures (SHA-256) on the
# program and its installers, with osslsigncode, when a certificate is given:
#   BOREDEPTH_SIGN_PKCS12    a PKCS#12 file with the certificate and its key
#   BOREDEPTH_SIGN_PASSWORD  a file that holds the PKCS#12 file's password
#   BOREDEPTH_SIGN_TIMESTAMP a time-stamping server's address (optional)
# Without BOREDEPTH_SIGN_PKCS12 nothing is signed. Run rather than sourced,
# as makensis runs it on the uninstaller it writes, windows-sign.sh FILE
# HOMEPAGE signs FILE in place.

# sign_file FILE HOMEPAGE: signs FILE in place, naming the program and its
# home page in the signature, as a step of its own.
sign_file() {
    step "signing $(basename "$1")" signed_in_place "$1" "$2"
}

# signed_in_place FILE HOMEPAGE: sign_file, within a step that is running.
signed_in_place() {
    local file=$1 homepage=$2
    local options=(-pkcs12 "$BOREDEPTH_SIGN_PKCS12" -h sha256
        -n "Bore-depth calculator" -i "$homepage")
    # The password is read from its file, never put on a command line.
    [ -n "${BOREDEPTH_SIGN_PASSWORD:-}" ] && options+=(-readpass "$BOREDEPTH_SIGN_PASSWORD")
    [ -n "${BOREDEPTH_SIGN_TIMESTAMP:-}" ] && options+=(-ts "$BOREDEPTH_SIGN_TIMESTAMP")
    # Signed at the commit's time, a signature is the same at every build
    # with one key.
    [ -n "${SOURCE_DATE_EPOCH:-}" ] && options+=(-time "$SOURCE_DATE_EPOCH")
    rm -f "$file.signed"
    osslsigncode sign "${options[@]}" -in "$file" -out "$file.signed"
    mv "$file.signed" "$file"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    shopt -s inherit_errexit
    [ $# -eq 2 ] || { echo "usage: windows-sign.sh FILE HOMEPAGE" >&2; exit 2; }
    signed_in_place "$1" "$2"
fi
