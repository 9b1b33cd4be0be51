#!/usr/bin/env bash
# The layer check passes on the sources as they are and fails on a copy with one forbidden
# include added, for each case below. Usage: check-layers-test.sh SOURCE_DIR
set -u
src="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# file to append to | include added
cases=(
    "engine/camera/Camera.h|#include \"engine/render/Renderer.h\""
    "engine/core/World.cpp|#include \"engine/physics/Collider.h\""
    "engine/physics/Collider.cpp|#include \"engine/navigation/NavMesh.h\""
    "engine/ui/Canvas.h|#include \"engine/render/Renderer.h\""
    "engine/core/Log.cpp|#include <sqlite3.h>"
    "engine/render/Renderer.cpp|#include <btBulletDynamicsCommon.h>"
    "engine/physics/Collider.cpp|#include \"game/core/GameManager.h\""
    "game/core/GameManager.cpp|#include <SDL.h>"
)

fresh_copy() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    cp -r "$src/engine" "$src/game" "$work/tree/"
}

fresh_copy
if ! "$src/scripts/check-layers.sh" "$work/tree" 2>"$work/err"; then
    echo "the unchanged sources fail the check:" >&2
    cat "$work/err" >&2
    status=1
fi
for c in "${cases[@]}"; do
    file=${c%%|*}
    line=${c#*|}
    fresh_copy
    echo "$line" >>"$work/tree/$file"
    if "$src/scripts/check-layers.sh" "$work/tree" 2>"$work/err"; then
        echo "not caught: $line in $file" >&2
        status=1
    elif ! grep -q "^$file:" "$work/err"; then
        echo "reported without naming $file:" >&2
        cat "$work/err" >&2
        status=1
    fi
done
exit $status
