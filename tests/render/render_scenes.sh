#!/usr/bin/env bash
# Scenes drawn by the renderer and checked pixel by pixel, under a virtual X server so no
# display is needed. Args: <bin dir> <source dir>.
set -euo pipefail
bin="$1"
xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/test_render_scenes"
