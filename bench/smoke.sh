#!/usr/bin/env bash
# Runs every benchmark once, as briefly as it allows, under one virtual X server: a benchmark
# that crashes or reports an error fails the suite the day it breaks, not the day someone next
# measures. The frame benchmark runs one case of each kind. Args: <bench dir>.
set -euo pipefail
if [ -z "${FF_BENCH_SMOKE_DISPLAY:-}" ]; then
    FF_BENCH_SMOKE_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
dir="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
failed=0

# Runs one program; fails it on a non-zero status or an error a benchmark reported.
run() {
    local name=$1
    shift
    if ! "$@" >"$out/$name.log" 2>&1 || grep -q "ERROR OCCURRED" "$out/$name.log"; then
        echo "bench smoke: $name failed:"
        tail -20 "$out/$name.log"
        failed=1
    fi
}

for program in "$dir"/bench_*; do
    name=$(basename "$program")
    filter=.
    if [ "$name" = bench_render ]; then
        filter='GymFrame/spread:1/msaa:-1/shadowmap:-1/flush:-1/scale:50$|ParticleFrame|TextLayout|GymFrameWork'
    fi
    run "$name" "$program" --benchmark_min_time=0.001 --benchmark_filter="$filter"
done
run figures-allocations "$dir/figures" allocations
run figures-scaling env FF_FIGURE_RUNS=1 "$dir/figures" scaling
exit "$failed"
