#pragma once

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

// The battle-ground screen's canvas (hidden) with its controller, UIControllerIO, linked.
ff::GameObject* BuildBattleGroundHud(ff::World& world);

}  // namespace game
