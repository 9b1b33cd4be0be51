#pragma once

#include "game/player/BodyModelFactory.h"

#include <memory>

namespace ff {
class AnimatorController;
class World;
}  // namespace ff

namespace game {

class AreaController;
class EnemySlap;
class SlapController;
class UIController;
class UIControllerSlap;
struct LevelArea;
struct PlayerAvatar;
struct SceneContent;
struct WorldSpots;

// The slap screen on its own canvas, hidden until a duel opens it; linked to the UI root.
UIControllerSlap* BuildSlapHud(ff::World& world, UIController& root);

// The duel and the player's fighter on the avatar.
SlapController* BuildSlapDuel(ff::World& world, const PlayerAvatar& avatar);

// A slap area's stage (its art when `drawn`) and its opponent, a body from `bodies` playing
// `slap`, which the avatar plays too while it is in the area.
EnemySlap* BuildSlapOpponent(ff::World& world, const LevelArea& level, AreaController& area,
                             const BodyModelFactory& bodies,
                             std::shared_ptr<const ff::AnimatorController> slap, bool drawn);

// The duel, the player's fighter on the avatar, and at every slap area of the level its
// stage (drawn when the content is), its opponent and the avatar's slap animation set.
void BuildSlap(ff::World& world, const WorldSpots& spots, const PlayerAvatar& avatar,
               const SceneContent& content);

}  // namespace game
