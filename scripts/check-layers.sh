#!/usr/bin/env bash
# Fails when a layer includes what it must not see.
set -u
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 1
fail=0
report() { echo "layer rule broken: $1" >&2; echo "$2" >&2; fail=1; }

hits=$(grep -rnE '#include\s*[<"]game/' engine 2>/dev/null)
[ -n "$hits" ] && report "engine/ includes game/" "$hits"

hits=$(grep -rnE '#include\s*[<"](SDL|GL/|epoxy|bullet|btBullet|Bullet|Recast|Detour|sqlite3|curl/|imgui)' game 2>/dev/null)
[ -n "$hits" ] && report "game/ includes a library header" "$hits"

hits=$(grep -rnE '#include\s*<' engine/core 2>/dev/null | grep -vE '#include\s*<(glm/|[a-z_]+>)')
[ -n "$hits" ] && report "engine/core includes more than the standard library and glm" "$hits"

hits=$(grep -rnE '#include\s*[<"](SDL|GL/|epoxy)' engine --include='*.h' --include='*.cpp' 2>/dev/null \
       | grep -vE '^engine/(render|audio|platform/Sdl)')
[ -n "$hits" ] && report "SDL or GL outside engine/render and the SDL backends" "$hits"
exit $fail
