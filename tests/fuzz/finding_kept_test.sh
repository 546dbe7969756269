#!/usr/bin/env bash
# run_fuzz.sh itself: given a fuzzer that breaks on its first input, as
# libFuzzer does (the input written under -artifact_prefix, exit code 1), it
# must fail, keep the input in the findings folder and print how to replay it.
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/fuzzer" <<'FUZZER'
#!/usr/bin/env bash
for argument in "$@"; do
    case $argument in -artifact_prefix=*) prefix=${argument#-artifact_prefix=} ;; esac
done
printf 'x' >"${prefix}crash-0123"
echo "==1==ERROR: AddressSanitizer: stand-in crash"
exit 1
FUZZER
chmod +x "$work/fuzzer"
mkdir "$work/seeds"
status=0
FUZZ_SECONDS=5 "$here/run_fuzz.sh" "$work/fuzzer" "$work/seeds" "$work/findings" >"$work/out" 2>&1 || status=$?
cat "$work/out"
[ "$status" -eq 1 ] || { echo "FAIL: run_fuzz.sh ended with $status, not 1, on a finding"; exit 1; }
[ -f "$work/findings/crash-0123" ] || { echo "FAIL: the finding was not kept in the findings folder"; exit 1; }
grep -qxF "finding: $work/findings/crash-0123 (replay: $work/fuzzer $work/findings/crash-0123)" "$work/out" ||
    { echo "FAIL: no line names the finding and how to replay it"; exit 1; }
echo "PASS: a finding fails the run, is kept and can be replayed"
