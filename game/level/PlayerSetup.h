#pragma once

#include "game/player/BodyModelFactory.h"
#include "game/player/PlayerAvatar.h"

#include <memory>

namespace ff {
class AnimatorController;
class World;
}  // namespace ff

namespace game {

struct LevelData;
struct MainHudParts;
class UIController;

// The player's avatar at the level's start, linked to the HUD's joystick, camera field and
// movement buttons, with its follow camera.
PlayerAvatar BuildPlayer(ff::World& world, const LevelData& level, UIController& ui,
                         const MainHudParts& hud, const BodyModelFactory& factory,
                         std::shared_ptr<const ff::AnimatorController> controller);

}  // namespace game
