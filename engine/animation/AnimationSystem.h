#pragma once

#include "engine/core/System.h"

#include <cstddef>
#include <vector>

namespace ff {

class Animator;
class World;

// Steps every enabled Animator once per frame in the world's animation phase, in the order they
// were enabled. Make one per world before its scenes are built (animators enabled while no
// system exists are not stepped) and destroy it before the world.
class AnimationSystem final : public System {
  public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Step(World& world, float deltaTime) override;
    std::size_t animatorCount() const { return live_; }

  private:
    friend class Animator;

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Compact();

    World& world_;
    std::vector<Animator*> animators_;  // null where one left during a frame
    std::size_t live_ = 0;
    bool holes_ = false;
};

}  // namespace ff
