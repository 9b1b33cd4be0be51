#!/usr/bin/env bash
# Soak campaign: each bot plays N simulated hours for each seed, with every invariant checked in
# every frame. A run the game quits (the monkey quits at random) is started again on the same
# save until the hours are played. Fails on a broken invariant, a crash or a sanitizer report.
#
# usage: scripts/soak.sh [--hours H] [--seeds N] [--first-seed S] [--bots goal,monkey]
#                        [--build default|asan] [--sim PROGRAM] [--jobs J] [--out DIR]
# --build asan builds the simulator with the sanitizers in build-asan-sim (preset asan-sim);
# --sim plays a simulator built already (a copy kept for a long campaign) and builds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's interpreter, quick to start: a monkey's run is started again hundreds of times a day.
py=/usr/bin/python3

hours=1 seeds=3 first=1 bots=goal,monkey build=default jobs=2 out="" sim=""
while [ $# -gt 0 ]; do
  case "$1" in
    --hours) hours=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --first-seed) first=$2; shift 2 ;;
    --bots) bots=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --sim) sim=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --one) shift; break ;;
    *) echo "soak.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

# One bot and seed: plays until the hours are simulated. Prints one line; status 1 on a fault.
soak_one() {
  local sim=$1 hours=$2 out=$3 bot=$4 seed=$5
  local dir="$out/$bot-$seed" left total=0 starts=0 wall=0 more=1 rc
  rm -rf "$dir" && mkdir -p "$dir"
  left=$("$py" -c "print($hours * 3600)")
  while [ "$more" = 1 ]; do
    starts=$((starts + 1))
    rc=0
    "$sim" --bot "$bot" --seed $((seed + 1000 * (starts - 1))) --seconds "$left" \
      --data-dir "$dir/data" >"$dir/summary.json" 2>"$dir/stderr.txt" || rc=$?
    if [ $rc -ne 0 ] || grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:' "$dir/stderr.txt"; then
      echo "FAIL $bot seed $seed (start $starts, status $rc): $(grep -m1 -E 'invariant|Sanitizer|runtime error' "$dir/stderr.txt" || tail -1 "$dir/stderr.txt")"
      return 1
    fi
    read -r total wall left more < <("$py" -c "
import json
j = json.load(open('$dir/summary.json'))
t = $total + j['sim_seconds']
print(t, $wall + j['wall_seconds'], $hours * 3600 - t, int($hours * 3600 - t > 0.5))")
  done
  printf 'ok   %s seed %s: %.0f s simulated in %.0f s wall, %d start(s), every invariant held\n' \
    "$bot" "$seed" "$total" "$wall" "$starts"
}

if [ "${1:-}" = worker ]; then
  shift
  soak_one "$@"
  exit
fi

case "$build" in
  default)
    if [ -z "$sim" ]; then scripts/build.sh default >/dev/null; sim=build/bin/flexforge-sim; fi ;;
  asan)
    [ -f build-asan-sim/build.ninja ] || cmake --preset asan-sim >/dev/null
    cmake --build --preset asan-sim --target flexforge-sim -j "${FF_JOBS:-4}" >/dev/null
    sim=${sim:-build-asan-sim/bin/flexforge-sim}
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ;;
  *) echo "soak.sh: --build is default or asan" >&2; exit 2 ;;
esac
out=${out:-$(mktemp -d /tmp/flexforge-soak.XXXXXX)}
mkdir -p "$out"
start=$(date +%s)
status=0
for bot in ${bots//,/ }; do
  for ((s = first; s < first + seeds; s++)); do echo "$bot $s"; done
done | xargs -P "$jobs" -L 1 "$0" --one worker "$sim" "$hours" "$out" || status=1
echo "soak: $hours simulated hour(s) per run, $build build, $(($(date +%s) - start)) s wall; runs in $out"
exit $status
