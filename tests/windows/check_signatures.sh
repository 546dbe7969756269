#!/usr/bin/env bash
# Each file's Authenticode signature verifies against the certificate that
# made it, and no longer verifies once one byte of the file is changed.
# Usage: check_signatures.sh CERTIFICATE.pem FILE...
set -euo pipefail
shopt -s inherit_errexit
certificate=$1
shift
if [ ! -e "$certificate" ]; then
    echo "SKIP: no $certificate: the build is not signed (scripts/test signs it with a throwaway certificate)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for file in "$@"; do
    name=$(basename "$file")
    if ! osslsigncode verify -CAfile "$certificate" -in "$file" >"$work/verify.log" 2>&1; then
        cat "$work/verify.log"
        echo "FAIL: the signature of $name does not verify"
        exit 1
    fi
    # Authenticode's digests, the file's and its signer's: SHA-256, as
    # scripts/windows signs; Windows has refused SHA-1 ones since 2016.
    digests=$(sed -n 's/^[[:space:]]*Message digest algorithm[[:space:]]*:[[:space:]]*//p' "$work/verify.log" |
        tr -d ' \r' | sort -u | paste -sd ' ')
    if [ "$digests" != SHA256 ]; then
        cat "$work/verify.log"
        echo "FAIL: $name is signed with the digest ${digests:-that osslsigncode did not name}, not SHA-256"
        exit 1
    fi
    # A byte in the middle: program code, or the packed files of an installer.
    /usr/bin/python3 -c '
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[len(data) // 2] ^= 0xFF
open(sys.argv[2], "wb").write(data)' "$file" "$work/$name"
    if osslsigncode verify -CAfile "$certificate" -in "$work/$name" >"$work/verify.log" 2>&1; then
        echo "FAIL: $name still verifies with a byte changed after signing"
        exit 1
    fi
    echo "signed: $name (SHA-256), and a byte changed after signing fails verification"
done
echo "PASS: every signature verifies, and none survives a changed byte"
