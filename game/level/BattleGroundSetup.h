#pragma once

namespace ff {
class World;
}

namespace game {

struct PlayerAvatar;
struct SceneContent;
class UIController;

// The battle ground: the arena manager with its bot template, flags and overview camera, the
// player's fighting side with its name tag and effects, and the battle-ground screen.
void BuildBattleGround(ff::World& world, const SceneContent& content, UIController& ui,
                       const PlayerAvatar& avatar);

}  // namespace game
