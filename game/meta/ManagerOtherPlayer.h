#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"

#include <glm/vec3.hpp>

#include <optional>

namespace ff {
class GameObject;
}

namespace game {

// Spawns the decor players once, only on devices with at least 3 GB of memory: each at a
// random walkable point of its area, with a random power level, each drawing from a source of
// its own.
class ManagerOtherPlayer : public ff::Component {
  public:
    static constexpr int kMinMemoryMB = 3072;
    static constexpr int kLevelLow = 50;
    static constexpr int kLevelHigh = 150;  // excluded

    int countBot = 0;
    ff::Handle<ff::GameObject> centerMapIO;
    float range = 10.f;
    // Each copy carries an OtherPlayerControl with its body and agent.
    const ff::Template* decorTemplate = nullptr;

    void Spawn();
    // The nearest walkable point within 1 of a random point of the area, if there is one.
    std::optional<glm::vec3> RandomPoint(glm::vec3 around, float within);

    void Awake() override;
    void Start() override;

  private:
    // The decor players' own draws, so the rest of the gym draws as it would without them.
    ff::Random random_;
};

}  // namespace game
