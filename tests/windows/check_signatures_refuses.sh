#!/usr/bin/env bash
# The signature check itself: given a signed file and then the same file with
# its signature removed, it must fail, naming the unsigned one; given the
# file signed with a SHA-1 digest, by a certificate of this test's own, it
# must fail too.
# Usage: check_signatures_refuses.sh CERTIFICATE.pem SIGNED-FILE
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")" && pwd)
certificate=$1
signed=$2
if [ ! -e "$certificate" ] || [ ! -e "$signed" ]; then
    echo "SKIP: no $certificate or $signed: scripts/test stages and signs the Windows build"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unsigned=$work/unsigned-$(basename "$signed")
osslsigncode remove-signature -in "$signed" -out "$unsigned" >"$work/remove.log" 2>&1 ||
    { cat "$work/remove.log"; echo "FAIL: could not take the signature off $(basename "$signed")"; exit 1; }
status=0
"$here/check_signatures.sh" "$certificate" "$signed" "$unsigned" >"$work/check.log" 2>&1 || status=$?
# A failure, not a skip or a crash.
if [ "$status" -ne 1 ]; then
    cat "$work/check.log"
    echo "FAIL: the signature check ended with status $status on a file that is not signed, not 1"
    exit 1
fi
if ! grep -q "^FAIL: the signature of $(basename "$unsigned") does not verify" "$work/check.log"; then
    cat "$work/check.log"
    echo "FAIL: the signature check failed without naming the unsigned file"
    exit 1
fi
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/certificate.pem" -days 1 \
    -subj "/CN=Bore-depth calculator SHA-1 test signer" -addext extendedKeyUsage=codeSigning \
    >"$work/openssl.log" 2>&1 || { cat "$work/openssl.log"; echo "FAIL: could not make a certificate"; exit 1; }
sha1=$work/sha1-$(basename "$signed")
osslsigncode sign -certs "$work/certificate.pem" -key "$work/key.pem" -h sha1 -in "$unsigned" -out "$sha1" \
    >"$work/sign.log" 2>&1 || { cat "$work/sign.log"; echo "FAIL: could not sign a copy with SHA-1"; exit 1; }
status=0
"$here/check_signatures.sh" "$work/certificate.pem" "$sha1" >"$work/check.log" 2>&1 || status=$?
if [ "$status" -ne 1 ] || ! grep -q "^FAIL: $(basename "$sha1") is signed with the digest SHA1, not SHA-256" "$work/check.log"; then
    cat "$work/check.log"
    echo "FAIL: the signature check passed, or failed otherwise, on a file signed with SHA-1 (status $status)"
    exit 1
fi
echo "PASS: the signature check refuses a file that is not signed, and one signed with SHA-1, and names them"
