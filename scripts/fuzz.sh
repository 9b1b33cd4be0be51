#!/usr/bin/env bash
# Builds the fuzz preset (clang's libFuzzer with the address and undefined-behaviour
# sanitizers) and runs each target for SECONDS (default 60) from its seed corpus, at most
# FF_FUZZ_JOBS (default 4) at a time, then prints each target's executions and what it found.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (targets: the names in fuzz/targets/)
# New inputs go to build-fuzz/runs/TARGET/corpus and crashes to build-fuzz/runs/TARGET/; the
# seeds in fuzz/corpus are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
[ $# -gt 0 ] && shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/targets/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
for t in "${targets[@]}"; do
  [ -f "fuzz/targets/$t.cpp" ] || { echo "fuzz: no target named $t" >&2; exit 2; }
done

scripts/install-deps.sh
FF_JOBS="${FF_JOBS:-4}" scripts/build.sh fuzz >/dev/null

runs=build-fuzz/runs
jobs="${FF_FUZZ_JOBS:-4}"
run_one() {
  local t=$1 dir="$runs/$1"
  rm -rf "$dir" && mkdir -p "$dir/corpus"
  # A run that takes a minute on one input is a hang, one past 2 GB a leak; inputs are cut at
  # 32 KB, so that one large corpus file does not slow down every mutation.
  "build-fuzz/bin/fuzz_$t" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
    -max_len=32768 -print_final_stats=1 -artifact_prefix="$dir/" "$dir/corpus" \
    "fuzz/corpus/$t" >"$dir/log" 2>&1 &
  local pid=$!
  wait "$pid" || true
  # libFuzzer ends without the target's clean-up, so its scratch folder is removed here.
  rm -rf "/dev/shm/flexforge-fuzz-$pid" "${TMPDIR:-/tmp}/flexforge-fuzz-$pid"
}
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "fuzz: $t for ${seconds}s"
  run_one "$t" &
done
wait

status=0
printf '%-16s %14s %12s  %s\n' target executions per_second found
for t in "${targets[@]}"; do
  dir="$runs/$t"
  execs="" rate="" found=""
  # A run that could not start (its folder not made: a full disk) has no log.
  if [ -f "$dir/log" ]; then
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -1)
    found=$(find "$dir" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' \
      -o -name 'leak-*' -o -name 'oom-*' \) | sort | paste -sd' ')
  fi
  if [ -n "$found" ] || [ -z "$execs" ]; then
    status=1
    found="${found:-no final stats: see $dir/log}"
  fi
  printf '%-16s %14s %12s  %s\n' "$t" "${execs:-?}" "${rate:-?}" "${found:-none}"
done
exit $status
