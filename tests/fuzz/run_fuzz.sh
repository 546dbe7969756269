#!/usr/bin/env bash
# Runs the fuzz target for FUZZ_SECONDS seconds (60 unless given), or for
# FUZZ_RUNS executions where given, from the seed corpus, without writing
# into the repository; a fuzzer that stops short of either fails, since a
# run that did less than it was given has tested less than it says.
# Usage: run_fuzz.sh FUZZER SEEDS FINDINGS: an input that breaks the target
# is kept in the folder FINDINGS, and the way to replay it is printed.
set -euo pipefail
shopt -s inherit_errexit
fuzzer=$1
seeds=$2
findings=$3
runs=${FUZZ_RUNS:-}
seconds=${FUZZ_SECONDS:-60}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/artifacts"
status=0
"$fuzzer" ${runs:+-runs="$runs"} -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    "$work/corpus" "$seeds" >"$work/log" 2>&1 || status=$?
grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|stat::number_of_executed_units|stat::new_units_added|ERROR|invariant broken' "$work/log" || true
if [ "$status" -ne 0 ] || ls "$work/artifacts"/* >/dev/null 2>&1; then
    tail -n 40 "$work/log"
    mkdir -p "$findings"
    for artifact in "$work/artifacts"/*; do
        [ -f "$artifact" ] || continue
        cp "$artifact" "$findings/"
        kept=$(cd "$findings" && pwd)/$(basename "$artifact")
        echo "finding: $kept (replay: $fuzzer $kept)"
        od -c "$artifact" | head -n 20
    done
    exit 1
fi
# libFuzzer's last word: "Done N runs in S second(s)".
read -r done_runs done_seconds < <(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 \2/p' "$work/log" | tail -n 1) ||
    { tail -n 20 "$work/log"; echo "FAIL: the fuzzer did not say how much it ran"; exit 1; }
if [ -n "$runs" ]; then
    [ "$done_runs" -ge "$runs" ] || { echo "FAIL: the fuzzer ran $done_runs of its $runs executions"; exit 1; }
else
    [ "$done_seconds" -ge "$seconds" ] ||
        { echo "FAIL: the fuzzer ran $done_seconds of its $seconds seconds ($done_runs executions)"; exit 1; }
fi
echo "fuzzing found nothing in $done_runs executions, $done_seconds s"
