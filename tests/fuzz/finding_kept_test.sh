#!/usr/bin/env bash
# run_fuzz.sh itself: given a fuzzer that breaks on its first input, as
# libFuzzer does (the input written under -artifact_prefix, exit code 1), it
# must fail, keep the input in the findings folder and print how to replay it;
# given one that stops short of its time or its executions, it must fail.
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

# Stand-ins that end as libFuzzer does, having run RUNS in SECONDS.
short() {
    printf '#!/usr/bin/env bash\necho "Done %s runs in %s second(s)"\n' "$1" "$2" >"$work/short"
    chmod +x "$work/short"
}
while read -r what given ran_runs ran_seconds expected; do
    short "$ran_runs" "$ran_seconds"
    status=0
    # shellcheck disable=SC2086 # the given limits, a word each
    env $given "$here/run_fuzz.sh" "$work/short" "$work/seeds" "$work/findings" >"$work/out" 2>&1 || status=$?
    [ "$status" -eq "$expected" ] || { cat "$work/out"; echo "FAIL: $what: run_fuzz.sh ended with $status, not $expected"; exit 1; }
done <<'CASES'
its-minute FUZZ_SECONDS=60 9000000 60 0
stopped-short-of-its-minute FUZZ_SECONDS=60 2000 0 1
its-executions FUZZ_RUNS=2000 2000 0 0
short-of-its-executions FUZZ_RUNS=2000 1999 0 1
CASES
echo "PASS: a finding fails the run, is kept and can be replayed; a fuzzer that stops short fails"
