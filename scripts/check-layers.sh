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

# ---- Game folder order -------------------------------------------------------------------------
# The game folders, lowest first (docs/architecture.md, "The game"): a folder includes itself and
# the folders before it, never one after it; a folder not in the list is an error, so a new one
# gets its place here first. The block reports on its own, so it stands apart from the rules above.
game_order=(data core services screens player art world training meta level)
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
