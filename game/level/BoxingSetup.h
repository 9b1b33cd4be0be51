#pragma once

#include "engine/animation/AnimatorControllerLoader.h"
#include "game/player/BodyModelFactory.h"

#include <memory>
#include <string>

namespace ff {
class AnimatorController;
class World;
}  // namespace ff

namespace game {

class AreaController;
class BoxingController;
class EnemyCharacterBoxing;
class UIController;
class UIControllerBoxing;
struct LevelArea;
struct PlayerAvatar;
struct SceneContent;
struct WorldSpots;

// The boxing screen on its own canvas, hidden until a match opens it; linked to the UI root.
UIControllerBoxing* BuildBoxingHud(ff::World& world, UIController& root);

// The match and the player's boxer on the avatar (with gloves on every body model when
// `drawn`).
BoxingController* BuildBoxingMatch(ff::World& world, const PlayerAvatar& avatar, bool drawn);

// The ring round a boxing area of the level (its art when `drawn`, its ropes solid either way)
// and the area's opponent, a body from `bodies` playing `boxer`.
EnemyCharacterBoxing* BuildBoxingRing(ff::World& world, const LevelArea& level,
                                      AreaController& area, const BodyModelFactory& bodies,
                                      std::shared_ptr<const ff::AnimatorController> boxer,
                                      bool drawn);

// The match, the player's boxer and every ring of the level's boxing areas.
void BuildBoxing(ff::World& world, const WorldSpots& spots, const PlayerAvatar& avatar,
                 const SceneContent& content);

// Both boxers' animation controllers ("player" and "boxer" in `library`, read from `folder`)
// carry every name the match sets and waits for; else a ContentError naming the file and the
// missing name.
void CheckBoxingAnimations(const ff::AnimatorControllerLibrary& library, const std::string& folder);

}  // namespace game
