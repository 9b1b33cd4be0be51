#pragma once

#include <glm/vec3.hpp>

#include <functional>

namespace ff {
class GameObject;
class Transform;
}  // namespace ff

namespace game {

// Reward counters fly to the HUD icon of their kind.
enum RewardKind : int { kRewardEnergy = 0, kRewardGem = 1, kRewardPower = 2 };

// The scene's effects as the game state and the player use them: the effect manager registers
// itself as this world service while it lives. Without it nothing is shown and a reward is
// paid at once.
class SceneEffects {
  public:
    // A pooled copy of effect idFx at the position and scale (null for an unknown id).
    virtual ff::GameObject* SpawnFx(int idFx, glm::vec3 position, float scale) = 0;
    // Flies a counter of the amount from the node to the HUD icon of its kind; `landed` runs
    // when it arrives (the caller credits the reward there).
    virtual void FlyReward(RewardKind kind, float amount, const ff::Transform& from,
                           std::function<void()> landed) = 0;

  protected:
    ~SceneEffects() = default;
};

}  // namespace game
