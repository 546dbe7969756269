#!/usr/bin/env bash
# Runs the fuzz target for at most FUZZ_RUNS executions or FUZZ_SECONDS
# seconds, from the seed corpus, without writing into the repository.
set -euo pipefail
fuzzer=$1
seeds=$2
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
    for artifact in "$work/artifacts"/*; do
        [ -f "$artifact" ] && { echo "finding: $(basename "$artifact")"; od -c "$artifact" | head -n 20; }
    done
    exit 1
fi
echo "fuzzing found nothing"
