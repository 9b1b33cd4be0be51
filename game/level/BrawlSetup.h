#pragma once

namespace ff {
class World;
}

namespace game {

struct PlayerAvatar;
struct SceneContent;
class UIController;

// The free-for-all: the match manager with its bot and weapon templates and flags, the player's
// fighting side with its status display, and the brawl's screen.
void BuildBrawl(ff::World& world, const SceneContent& content, UIController& ui,
                const PlayerAvatar& avatar);

}  // namespace game
