#pragma once

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

// The tutorial's flying arrow: a glowing chevron pointing along its local +Z.
ff::GameObject* BuildGuideArrow(ff::World& world);

}  // namespace game
