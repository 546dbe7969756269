#!/usr/bin/env bash
# The Windows program is what Windows takes it for: a GUI program (no console
# window beside the screens), loaded at a random address with DEP, its stack
# protected, with the manifest that asks for per-monitor DPI
# awareness (v2) and the common controls 6, its icon, and a version resource
# of the project's version.
# Its header's time is the commit's (SOURCE_DATE_EPOCH, as scripts/windows
# takes it from SOURCE_DIR's last commit, and which strip writes there),
# never the build's; a program linked by the windows preset alone, as
# LINKED.exe is, carries none (0).
# Usage: check_identity.sh PROGRAM.exe VERSION SOURCE_DIR LINKED.exe
set -euo pipefail
shopt -s inherit_errexit
exe=$1 version=$2 linked=$4
commit_time=${SOURCE_DATE_EPOCH:-$(git -C "$3" log -1 --format=%ct)}
if [ ! -e "$exe" ]; then
    echo "SKIP: no $exe: scripts/windows stages it"
    exit 77
fi
fail() {
    echo "FAIL: $(basename "$exe"): $1"
    exit 1
}
# (Read whole: grep -q would leave a writer on a closed pipe.)
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -Eq '^Subsystem[[:space:]]+00000002[[:space:]]+\(Windows GUI\)' <<<"$headers" ||
    fail "not a Windows GUI program: $(grep '^Subsystem' <<<"$headers")"
# Where it is loaded, at a random address of the whole 64-bit space, and no
# data executed: ASLR with high entropy and DEP.
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    grep -Eq "^[[:space:]]+$flag\$" <<<"$headers" || fail "its PE header lacks $flag"
done
# Its functions check their stacks: libssp's handler is linked in.
grep -aq 'stack smashing detected' "$exe" || fail "it has no stack protector (no libssp handler)"
resources=$(wrestool -l "$exe")
manifest=$(wrestool -x --raw --type=24 "$exe")
grep -q '<dpiAwareness[^>]*>PerMonitorV2</dpiAwareness>' <<<"$manifest" ||
    fail "its manifest asks for no per-monitor DPI awareness v2"
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' <<<"$manifest" ||
    fail "its manifest asks for no common controls 6"
grep -q -- '--type=14 ' <<<"$resources" || fail "it has no icon"
strings=$(wrestool -x --raw --type=16 "$exe" | strings -el | tr '\n' '|')
for name in FileVersion ProductVersion; do
    [[ $strings == *"|$name|$version|"* ]] || fail "its $name is not $version: $strings"
done
# header_time FILE: the TimeDateStamp of its COFF header, 8 bytes into the
# PE header, whose offset is at 0x3C.
header_time() {
    local offset
    offset=$(od -An -tu4 -j 60 -N4 "$1" | tr -d ' ')
    od -An -tu4 -j $((offset + 8)) -N4 "$1" | tr -d ' '
}
stamp=$(header_time "$exe")
[ "$stamp" = "$commit_time" ] || fail "its header's time is $stamp, not the commit's $commit_time"
stamp=$(header_time "$linked")
[ "$stamp" = 0 ] || fail "$(basename "$linked"), linked by the windows preset alone, carries a time: $stamp"
echo "PASS: $(basename "$exe") is a Windows GUI program with its manifest, its icon and version $version," \
    "its header's time the commit's"
