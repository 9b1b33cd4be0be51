#pragma once

#include "game/player/BodyModelFactory.h"

#include <memory>

namespace ff {
class AnimatorController;
class World;
}  // namespace ff

namespace game {

class AreaController;
class BotSumo;
class SumoRing;
class UIController;
class UIControllerSumo;
struct LevelArea;
struct PlayerAvatar;
struct SceneContent;
struct WorldSpots;

// The sumo screen on its own canvas, hidden until a bout opens it; linked to the UI root.
UIControllerSumo* BuildSumoHud(ff::World& world, UIController& root);

// The ring's bout and the player's wrestler on the avatar.
SumoRing* BuildSumoBout(ff::World& world, const PlayerAvatar& avatar, UIControllerSumo* screen);

// A sumo area's ring (its art when `drawn`), its bot's start point and the bot, a body from
// `bodies` playing `sumo`, which the avatar plays too while it is in the area.
BotSumo* BuildSumoWrestler(ff::World& world, const LevelArea& level, AreaController& area,
                           const BodyModelFactory& bodies,
                           std::shared_ptr<const ff::AnimatorController> sumo, bool drawn);

// The bout, the player's wrestler and every sumo area's ring and bot.
void BuildSumo(ff::World& world, const WorldSpots& spots, const PlayerAvatar& avatar,
               UIControllerSumo* screen, const SceneContent& content);

}  // namespace game
