#!/usr/bin/env bash
# The boxing screens drawn from the real game under a virtual X server; FF_SHOTS_DIR keeps the
# pictures. Args: <bin dir> <source dir>.
set -euo pipefail
bin="$1"
xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/test_render_boxing"
