#!/usr/bin/env bash
# Measures the figures the project holds itself to and prints each beside its target, after
# building the default preset. Each figure is one section below: add a section for a new one.
#   FF_BENCH_CPU   the core the one-core figures run on (default 1)
#   FF_BENCH_RUNS  how many runs a median is taken of (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh default >/dev/null
cpu="${FF_BENCH_CPU:-1}"
runs="${FF_BENCH_RUNS:-5}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

row() { printf '%-44s %12s %12s\n' "$1" "$2" "$3"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# One simulator run on the benchmark core, in a data folder of its own; prints its summary.
sim() { taskset -c "$cpu" build/bin/flexforge-sim --data-dir "$(mktemp -d -p "$work")" "$@"; }
# Reads one value (a Python expression over the summary `j`) from a summary on stdin.
field() { python3 -c "import json, sys; j = json.load(sys.stdin); print($1)"; }
# The median over $runs runs of one value of the simulator's summary.
sim_median() {
    local expr=$1
    shift
    for _ in $(seq "$runs"); do sim "$@" | field "$expr"; done | median
}

row "figure" "measured" "target"

# --- The simulator at rest: the gym with its pickups, ten minutes, in times real time ---
row "simulator at rest (x real time)" \
    "$(sim_median 'round(j["sim_seconds"] / j["wall_seconds"])' --seconds 600)" ">= 5000"

# --- The simulator roaming: the roam scenario, ten minutes, in times real time ---
row "simulator roaming (x real time)" \
    "$(sim_median 'round(j["sim_seconds"] / j["wall_seconds"])' --scenario roam)" ">= 1000"

# --- The simulator in the free-for-all: the brawl scenario (a minute among eight bots) ---
brawl=(--scenario brawl --set-int LevelPower=200 --set-int TotalMapCurrent=3 --set-int TypeTutorial=2)
row "simulator in the brawl (x real time)" \
    "$(sim_median 'round(j["sim_seconds"] / j["wall_seconds"])' "${brawl[@]}")" ">= 1000"

# --- The whole-game step in the brawl, with its bots and the weapons in flight ---
taskset -c "$cpu" build/bench/bench_brawl --benchmark_filter=BM_BrawlStep \
    --benchmark_repetitions="$runs" --benchmark_format=json >"$work/brawl.json" 2>/dev/null
step=$(python3 -c 'import json, statistics, sys
rows = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("run_type") == "iteration"]
print(round(statistics.median(b["real_time"] for b in rows), 1))' "$work/brawl.json")
row "whole-game step in the brawl (us a frame)" "$step" "<= 100"

# --- Headless peak memory: the larger of the two runs above ---
# shellcheck disable=SC2086 # each entry is a list of arguments
peak=$(for args in "--seconds 600" "--scenario roam"; do sim $args | field 'j["peak_rss_mb"]'; done |
    sort -g | tail -1)
row "simulator peak memory (MB)" "$(printf '%.1f' "$peak")" "<= 60"

# --- Allocations in a frame of the gym at rest ---
taskset -c "$cpu" build/bench/figures allocations

# --- A gym step with ten times the pickups and characters ---
FF_FIGURE_RUNS="$runs" taskset -c "$cpu" build/bench/figures scaling
