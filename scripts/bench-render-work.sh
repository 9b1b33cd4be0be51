#!/usr/bin/env bash
# The work of drawing a busy-gym frame with software GL, in instructions a frame, counted by
# callgrind: unlike frames a second it does not move with the machine's load, so two builds
# can be compared on a busy machine. Software GL draws on the game's own thread here, so the
# count covers the game's step, the driver and its rasteriser alike. Builds what is missing
# first; needs no display. Takes a minute or two.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh default >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

LP_NUM_THREADS=0 xvfb-run -a -s "-screen 0 1280x1024x24" \
    valgrind --tool=callgrind --smc-check=all-non-file \
    --callgrind-out-file="$out/work.%p" \
    build/bench/bench_render --benchmark_filter=BM_GymFrameWork >"$out/log" 2>&1 || {
    tail -20 "$out/log" >&2
    exit 1
}
python3 - "$out" <<'PY'
import glob, sys
for path in glob.glob(sys.argv[1] + "/work.*"):
    lines = open(path).read().splitlines()
    if not any(l.startswith("desc: Trigger: Client Request: gym frames") for l in lines):
        continue
    total = next(int(l.split()[1]) for l in lines if l.startswith("summary:") or l.startswith("totals:"))
    print(f"{'instructions a busy-gym frame, software GL on one thread':<62} {total / 20e6:8.1f} M")
    break
else:
    sys.exit("bench-render-work: callgrind wrote no count of the gym frames")
PY
