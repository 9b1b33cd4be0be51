#!/usr/bin/env bash
# Fails when a file includes what its layer or module must not see (the order of layers and
# modules is in docs/architecture.md). Usage: check-layers.sh [ROOT]
set -u
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 1
fail=0

# forbid FOLDER INCLUDE_REGEX WHAT [ALLOWED_PATH_REGEX]
# Reports every #include in FOLDER matching INCLUDE_REGEX, except in files matching the last.
forbid() {
    local hits
    hits=$(grep -rnE "#include\s*[<\"]($2)" "$1" --include='*.h' --include='*.cpp' 2>/dev/null)
    if [ -n "${4:-}" ]; then
        hits=$(grep -vE "^($4)" <<<"$hits")
    fi
    if [ -n "$hits" ]; then
        echo "layer rule broken: $3" >&2
        echo "$hits" >&2
        fail=1
    fi
}

# Layers: apps over game over engine.
forbid engine 'game/' "engine/ includes game/"
forbid game 'SDL|GL/|epoxy|bullet|btBullet|Bullet|Recast|Detour|sqlite3|curl/|imgui' \
    "game/ includes a library header"

# Engine modules, each with the modules it may include besides itself. A module comes after
# every module it uses.
engine_modules=(
    "core:"
    "platform:core"
    "physics:core"
    "navigation:core"
    "animation:core"
    "audio:core"
    "camera:core"
    "ui:core camera"
    "render:core camera ui"
)
all_modules=$(for m in "${engine_modules[@]}"; do echo "${m%%:*}"; done)
for entry in "${engine_modules[@]}"; do
    module=${entry%%:*}
    allowed=" $module ${entry#*:} "
    others=$(for m in $all_modules; do [[ $allowed == *" $m "* ]] || echo "$m"; done | paste -sd'|')
    [ -n "$others" ] && forbid "engine/$module" "engine/($others)/" \
        "engine/$module includes a module it does not come after"
done

# Libraries belong to the modules that wrap them.
forbid engine/core '[a-zA-Z0-9_]+[/.]' "engine/core includes more than the standard library and glm" \
    'engine/core/[^:]+:[0-9]+:#include\s*(<glm/|"engine/core/)'
forbid engine 'SDL|GL/|epoxy' "SDL or GL outside engine/render and the SDL backends" \
    'engine/(render|audio|platform/Sdl)'
forbid engine 'bullet|btBullet|Bullet' "Bullet outside engine/physics" 'engine/physics/'
forbid engine 'Recast|Detour' "Recast/Detour outside engine/navigation" 'engine/navigation/'
forbid engine 'sqlite3|curl/' "SQLite or curl outside engine/platform" 'engine/platform/'

# ---- Game folder order -------------------------------------------------------------------------
# The game folders, lowest first (docs/architecture.md, "The game"): a folder includes itself and
# the folders before it, never one after it; a folder not in the list is an error, so a new one
# gets its place here first. The block reports on its own, so it stands apart from the rules above.
game_order=(data core services screens player art world training meta duel boxing slap sumo battle brawl level)
game_rule_broken() { echo "layer rule broken: $1" >&2; echo "$2" >&2; fail=1; }

for dir in game/*/; do
  folder=$(basename "$dir")
  case " ${game_order[*]} " in
    *" $folder "*) ;;
    *) game_rule_broken "game/$folder is not in the game folder order (${game_order[*]})" "$dir" ;;
  esac
done
hits=$(find game -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null)
[ -n "$hits" ] && game_rule_broken "a game source outside the folders of the order" "$hits"

hits=$(grep -rnE '^\s*#\s*include\s*[<"]game/[A-Za-z0-9_]+/' game --include='*.h' --include='*.cpp' 2>/dev/null | awk -v order="${game_order[*]}" '
  BEGIN { n = split(order, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
  {
    split($0, where, ":"); split(where[1], path, "/")
    from = path[2]
    match($0, /#[ \t]*include[ \t]*[<"]game\/[A-Za-z0-9_]+\//)
    included = substr($0, RSTART, RLENGTH); sub(/.*game\//, "", included); sub(/\/$/, "", included)
    if (from in rank && included != from && (!(included in rank) || rank[included] > rank[from]))
      print $0 "  (game/" from " includes game/" included ")"
  }')
[ -n "$hits" ] && game_rule_broken "a game folder includes a folder after it in the order (${game_order[*]})" "$hits"
exit $fail
