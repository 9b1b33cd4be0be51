#!/usr/bin/env bash
# The game folder order of scripts/check-layers.sh: the tree as it is passes, and a copy of it
# with one include against the order, a folder outside the order or a source beside the folders
# fails with the rule's message, naming the file (and both folders, for an include).
set -u
src="${1:?usage: game_order.sh SOURCE_DIR}"
copy=$(mktemp -d)
kept=$(mktemp)
trap 'rm -rf "$copy" "$kept"' EXIT
status=0
fail() { printf 'FAIL: %s\n' "$1" >&2; status=1; }

if ! out=$("$src/scripts/check-layers.sh" "$src" 2>&1); then
  fail "the tree itself breaks a layer rule:"$'\n'"$out"
fi

tar -C "$src" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$copy" -xf -

# Appends the line to the file of the copy, runs the check, then puts the file back.
check_with() {
  local file="$1" line="$2"
  local target="$copy/$file" dir
  dir=$(dirname "$target")
  local had_file=0 had_dir=0
  [ -f "$target" ] && had_file=1 && cp "$target" "$kept"
  [ -d "$dir" ] && had_dir=1
  mkdir -p "$dir"
  printf '%s\n' "$line" >>"$target"
  out=$("$copy/scripts/check-layers.sh" "$copy" 2>&1)
  rc=$?
  if [ "$had_file" = 1 ]; then cp "$kept" "$target"; else rm "$target"; fi
  [ "$had_dir" = 1 ] || rmdir "$dir"
  return $rc
}

# Each case: the file, the include added to it, and the words the failure must show.
expect_broken() {
  local file="$1" line="$2"
  shift 2
  if check_with "$file" "$line"; then
    fail "$file with '$line' passed the check"
    return
  fi
  for words in "$@"; do
    grep -qF -- "$words" <<<"$out" || fail "$file with '$line': no \"$words\" in:"$'\n'"$out"
  done
}
rule="a game folder includes a folder after it in the order"
expect_broken game/core/GameManager.cpp '#include "game/level/MainScene.h"' "$rule" \
  'game/core/GameManager.cpp:' '(game/core includes game/level)'
expect_broken game/data/Datamanager.h '#include "game/core/EventID.h"' "$rule" \
  '(game/data includes game/core)'
expect_broken game/player/PlayerAnim.cpp '#include <game/world/AreaController.h>' "$rule" \
  '(game/player includes game/world)'
expect_broken game/world/MapManager.cpp '  #  include "game/training/UIControllerTrain.h"' "$rule" \
  '(game/world includes game/training)'
expect_broken game/minigames/Boxing.h '#include "game/core/EventID.h"' \
  'game/minigames is not in the game folder order'
expect_broken game/Boxing.h '#include "game/core/EventID.h"' \
  'a game source outside the folders of the order' 'game/Boxing.h'

# What the order allows, and an include that is only a comment, pass.
for allowed in 'game/level/MainHud.cpp|#include "game/data/Datamanager.h"' \
               'game/core/GameManager.cpp|// #include "game/level/MainScene.h" (moved up)'; do
  check_with "${allowed%%|*}" "${allowed#*|}" || fail "${allowed%%|*} with '${allowed#*|}' failed:"$'\n'"$out"
done
exit $status
