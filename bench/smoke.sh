#!/usr/bin/env bash
# Runs one benchmark program once, as briefly as it allows, under a virtual X server: a
# benchmark that crashes or reports an error fails the suite the day it breaks, not the day
# someone next measures. Args: <program> [its arguments...]; Google Benchmark programs get the
# shortest run time added.
set -euo pipefail
program="$1"
shift
args=("$@")
case "$(basename "$program")" in
    bench_*) args+=(--benchmark_min_time=0.001) ;;
    *) ;;
esac
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "${args[@]}" >"$log" 2>&1 ||
    grep -q "ERROR OCCURRED" "$log"; then
    echo "bench smoke: $(basename "$program") failed:"
    tail -20 "$log"
    exit 1
fi
