#!/usr/bin/env bash
# Installs what is missing, builds the default and sanitizer presets, and runs the whole
# suite: every test in the default build, then the unit tests under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh default
scripts/build.sh asan
jobs="${FF_JOBS:-$(nproc)}"
status=0
ctest --preset asan -j "$jobs" || status=1
ctest --preset default -j "$jobs" || status=1
exit $status
