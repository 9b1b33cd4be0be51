#!/usr/bin/env bash
# The work of drawing a busy-gym frame with software GL, in instructions a frame, counted by
# callgrind: it moves far less with the machine's load than frames a second, so two builds
# can be compared on a busy machine. Software GL draws on the game's own thread here, so the
# count covers the game's step, the driver and its rasteriser alike. Builds what is missing
# first; needs no display. Takes about three minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh default >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# The driver's GL thread is off: under callgrind, which runs one thread at a time, it adds about
# 110 M instructions a frame that the frame rates on two cores do not show, and it would bury
# the drawing work two builds differ by.
mesa_glthread=false LP_NUM_THREADS=0 xvfb-run -a -s "-screen 0 1280x1024x24" \
    valgrind --tool=callgrind --smc-check=all-non-file \
    --callgrind-out-file="$out/work.%p" \
    build/bench/bench_render --benchmark_filter=BM_GymFrameWork >"$out/log" 2>&1 || {
    tail -20 "$out/log" >&2
    exit 1
}
python3 - "$out" <<'PY'
import glob, sys
counts = {}
for path in glob.glob(sys.argv[1] + "/work.*"):
    lines = open(path).read().splitlines()
    trigger = next((l for l in lines if l.startswith("desc: Trigger: Client Request: gym frames")), None)
    if trigger is None:
        continue
    total = next(int(l.split()[1]) for l in lines if l.startswith("summary:") or l.startswith("totals:"))
    counts[trigger.rsplit(", ", 1)[-1]] = total / 20e6
for crowd in ("crowd spread", "crowd packed"):
    if crowd not in counts:
        sys.exit(f"bench-render-work: callgrind wrote no count of the gym frames, {crowd}")
    print(f"{'instructions a busy-gym frame, ' + crowd + ', software GL on one thread':<72} {counts[crowd]:8.1f} M")
PY
