#!/usr/bin/env bash
# Runs the fuzz target for at most FUZZ_RUNS executions or FUZZ_SECONDS
# seconds, from the seed corpus, without writing into the repository.
# Usage: run_fuzz.sh FUZZER SEEDS FINDINGS: an input that breaks the target
# is kept in the folder FINDINGS, and the way to replay it is printed.
set -euo pipefail
shopt -s inherit_errexit
fuzzer=$1
seeds=$2
findings=$3
runs=${FUZZ_RUNS:-20000000}
seconds=${FUZZ_SECONDS:-60}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/artifacts"
status=0
"$fuzzer" -runs="$runs" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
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
echo "fuzzing found nothing"
