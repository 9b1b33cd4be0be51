#!/usr/bin/env bash
# The game draws a real frame in a window under a virtual X server, with the HUD counters'
# text where the main screen puts them, and without any display it says why in one line
# instead of crashing. Args: <bin dir> <source dir>.
set -euo pipefail
bin="$1"
src="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$bin/flexforge" --scene Main --data-dir "$out/data" --screenshot "$out/frame.png" --after 3
python3 "$src/tests/render/check_png.py" "$out/frame.png" 540 960
python3 "$src/tests/render/check_hud.py" "$out/frame.png"
grep -q "first frame shown .* s after start" "$out/data/game.log" || {
    echo "no first-frame line in the game log" >&2
    exit 1
}

# Started as a player starts it, the game shows its loading scene, makes the navigation mesh
# after that first frame and goes on to the gym.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$bin/flexforge" --data-dir "$out/start" --screenshot "$out/gym.png" --after 6
compgen -G "$out/start/navmesh-*.bin" >/dev/null || {
    echo "the gym's navigation mesh was not made" >&2
    exit 1
}

if env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 \
    "$bin/flexforge" --data-dir "$out/data" 2>"$out/err.txt"; then
    echo "started without a display" >&2
    exit 1
fi
grep -qi "window\|display" "$out/err.txt" || { cat "$out/err.txt" >&2; exit 1; }
