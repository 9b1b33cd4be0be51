#!/usr/bin/env bash
# Crash campaign: the goal bot plays and the simulator is killed (SIGKILL) at a random moment,
# over and over on the same save. After each kill the save must open, pass SQLite's integrity
# check, and hold at least the progress seen after the kill before (level, maps, starts).
#
# usage: scripts/crash-campaign.sh [--kills N] [--jobs J] [--sim PROGRAM] [--out DIR]
# Each job plays its own save; the kills are shared out between them.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's interpreter, started once per check: a kill's check should cost little next to the play.
py=/usr/bin/python3

kills=20 jobs=2 sim="" out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --kills) kills=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --sim) sim=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --one) shift; break ;;
    *) echo "crash-campaign.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

# The save's progress after a kill as "level maps starts", or a line saying what is wrong.
check_save() {
  local sim=$1 dir=$2
  "$py" - "$dir/save.db" <<'PY' || return 1
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
result = db.execute("PRAGMA integrity_check").fetchone()[0]
if result != "ok":
    print("integrity check: " + result)
    sys.exit(1)
PY
  "$sim" --scene Empty --seconds 0 --data-dir "$dir" >"$dir/open.json" 2>"$dir/open.txt" || {
    echo "the store does not open: $(cat "$dir/open.txt")"
    return 1
  }
  if ls "$dir"/save.db.corrupt-* >/dev/null 2>&1; then
    echo "the store was moved aside as corrupt"
    return 1
  fi
  "$py" -c "import json; s=json.load(open('$dir/open.json'))['store']; print(s.get('LevelPower', 0), s.get('TotalMapCurrent', 1), s.get('CountPlay', 0))"
}

# One save, killed `count` times. Prints one line; status 1 on a fault.
crash_one() {
  local sim=$1 out=$2 worker=$3 count=$4
  local dir="$out/save-$worker" k pid now
  local level=0 maps=1 starts=0
  RANDOM=$((worker * 7919))
  rm -rf "$dir" && mkdir -p "$dir"
  for ((k = 1; k <= count; k++)); do
    "$sim" --bot goal --scene Main --seed $((worker * 100000 + k)) --seconds 1000000 \
      --data-dir "$dir" >/dev/null 2>&1 &
    pid=$!
    # A moment from 0.05 to 2 s of play: during the start, the walk, training or a match.
    sleep "$(printf '%d.%03d' $((RANDOM % 2)) $((50 + RANDOM % 950)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if ! now=$(check_save "$sim" "$dir"); then
      echo "FAIL save $worker, kill $k: $now"
      return 1
    fi
    read -r l m c <<<"$now"
    if [ "$l" -lt "$level" ] || [ "$m" -lt "$maps" ] || [ "$c" -lt "$starts" ]; then
      echo "FAIL save $worker, kill $k: progress went back from level $level, maps $maps, starts $starts to $now"
      return 1
    fi
    level=$l maps=$m starts=$c
  done
  echo "ok   save $worker: $count kills, reached level $level, maps $maps, $starts starts; nothing lost"
}

if [ "${1:-}" = worker ]; then
  shift
  crash_one "$@"
  exit
fi

if [ -z "$sim" ]; then
  scripts/build.sh default >/dev/null
  sim=build/bin/flexforge-sim
fi
out=${out:-$(mktemp -d /tmp/flexforge-crash.XXXXXX)}
mkdir -p "$out"
start=$(date +%s)
status=0
for ((w = 1; w <= jobs; w++)); do
  echo "$w $(((kills + jobs - w) / jobs))"
done | xargs -P "$jobs" -L 1 "$0" --one worker "$sim" "$out" || status=1
echo "crash campaign: $kills kills in $(($(date +%s) - start)) s; saves in $out"
exit $status
