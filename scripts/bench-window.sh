#!/usr/bin/env bash
# The window game's figures, each beside its target: frames a second in the busy gym and in the
# free-for-all brawl at 540 x 960 with software GL on two cores, peak memory of the windowed
# game, and the time from its start to its first frame. Builds what is missing first; needs no
# display (it starts a virtual X server). FF_BENCH_CPUS picks the two cores (default 0,1);
# FF_BENCH_RUNS the runs each median is taken over (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
cpus="${FF_BENCH_CPUS:-0,1}"
runs="${FF_BENCH_RUNS:-5}"
scripts/install-deps.sh
scripts/build.sh default >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
pinned=(taskset -c "$cpus")

echo "window game on cores $cpus with software GL, medians of $runs runs"
printf '%-62s %10s   %s\n' "figure" "measured" "target"

# Frames a second as the window game draws them: the scene's resolution follows the frame
# time, so each run settles for two seconds before its frames are counted.
"${pinned[@]}" "${xvfb[@]}" build/bench/bench_render \
    --benchmark_filter='BM_GymFrame/spread:[01]/msaa:-1/shadowmap:-1/flush:-1/scale:-1' \
    --benchmark_min_time=2 --benchmark_repetitions="$runs" --benchmark_format=json \
    >"$out/frames.json" 2>/dev/null
python3 - "$out/frames.json" <<'EOF'
import json, statistics, sys
rows = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("run_type") == "iteration"]
for spread, name in ((1, "busy gym, crowd spread over the floor"), (0, "busy gym, crowd packed in view")):
    mine = [b for b in rows if f"spread:{spread}/" in b["name"]]
    fps = statistics.median(b["fps"] for b in mine)
    scale = statistics.median(b["scale"] for b in mine)
    print(f"{'frames a second, ' + name:<62} {fps:10.1f}   >= 60 ({'met' if fps >= 60 else 'missed'}; scene at {scale:.2f} of the window)")
EOF

# Frames a second in the free-for-all: the brawl scenario's arena with its bots, their view
# cones and status displays and the weapons in flight, drawn as the window game draws it.
"${pinned[@]}" "${xvfb[@]}" build/bench/bench_brawl_render --benchmark_min_time=2 \
    --benchmark_repetitions="$runs" \
    --benchmark_format=json >"$out/brawl.json" 2>/dev/null
python3 - "$out/brawl.json" <<'EOF'
import json, statistics, sys
rows = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("run_type") == "iteration"]
fps = statistics.median(b["fps"] for b in rows)
scale = statistics.median(b["scale"] for b in rows)
print(f"{'frames a second, free-for-all brawl':<62} {fps:10.1f}   >= 60 ({'met' if fps >= 60 else 'missed'}; scene at {scale:.2f} of the window)")
EOF

# Peak memory of the game as a player starts it, running for ten seconds and ended as a window
# close would end it; with no sound device (as under a virtual X server) and with one (SDL's
# dummy device, so the sounds are made and kept as on a desktop).
peak() {
    "${pinned[@]}" "${xvfb[@]}" python3 - "$@" <<'EOF'
import os, resource, signal, subprocess, sys, time
env = dict(os.environ)
if sys.argv[1] == "dummy":
    env["SDL_AUDIODRIVER"] = "dummy"
game = subprocess.Popen(sys.argv[2:], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(10)
game.send_signal(signal.SIGTERM)
game.wait(timeout=30)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0)
EOF
}
for device in none dummy; do
    peaks=()
    for i in $(seq "$runs"); do
        peaks+=("$(peak "$device" build/bin/flexforge --data-dir "$out/mem-$device-$i")")
    done
    python3 - "$device" "${peaks[@]}" <<'EOF'
import statistics, sys
mb = statistics.median(float(x) for x in sys.argv[2:])
what = "no sound device" if sys.argv[1] == "none" else "with a sound device"
print(f"{'peak memory, windowed, ' + what:<62} {mb:7.1f} MB   <= 120 MB ({'met' if mb <= 120 else 'missed'})")
EOF
done

# Start to first frame: the game logs it when the first frame is shown (fresh save each run).
# It runs as a player starts it, without a screenshot, whose encoding would count as start-up,
# and is closed once the line is there.
first_frame() {
    "${pinned[@]}" "${xvfb[@]}" python3 - "$@" <<'EOF'
import re, signal, subprocess, sys, time
log = sys.argv[1] + "/game.log"
game = subprocess.Popen(sys.argv[2:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
seconds = None
for _ in range(1000):
    try:
        found = re.search(r"first frame shown ([0-9.]+) s after start", open(log).read())
    except FileNotFoundError:
        found = None
    if found:
        seconds = found.group(1)
        break
    time.sleep(0.01)
game.send_signal(signal.SIGTERM)
game.wait(timeout=30)
print(seconds)
EOF
}
starts=()
for i in $(seq "$runs"); do
    starts+=("$(first_frame "$out/start-$i" build/bin/flexforge --data-dir "$out/start-$i")")
done
python3 - "${starts[@]}" <<'EOF'
import statistics, sys
s = statistics.median(float(x) for x in sys.argv[1:])
print(f"{'start to first frame':<62} {s:8.2f} s   <= 0.3 s ({'met' if s <= 0.3 else 'missed'})")
EOF
