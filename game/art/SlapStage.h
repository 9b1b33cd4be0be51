#pragma once

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

// The slap duel's stage, centred on the origin at floor level with the fighters facing across
// local Z: a low round platform, a painted line between the two places and a banner post on
// each side.
ff::GameObject* BuildSlapStage(ff::World& world, ff::GameObject* parent = nullptr);

}  // namespace game
