#pragma once

#include "engine/core/Component.h"
#include "game/core/SceneEffects.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace ff {
class GameObject;
class Transform;
struct Template;
}  // namespace ff
namespace ff::ui {
class UIElement;
}

namespace game {

// Where a reward counter flies on screen: through three canvas points over a duration.
struct RewardFlight {
    glm::vec2 start{0.f};
    glm::vec2 bend{0.f};
    glm::vec2 end{0.f};
    float duration = 0.f;
};

// Pooled visual effects and the reward flights to the HUD.
class EffectManager : public ff::Component, public SceneEffects {
  public:
    static EffectManager* instance;

    // Counters start this many window pixels above their source, bend up to kBendPixels away,
    // and fly for a time drawn from [kMinFlightSeconds, kMaxFlightSeconds].
    static constexpr float kRisePixels = 200.f;
    static constexpr float kBendPixels = 250.f;
    static constexpr float kMinFlightSeconds = 0.7f;
    static constexpr float kMaxFlightSeconds = 1.f;
    static constexpr int kPathResolution = 10;
    static constexpr float kPulseScale = 1.25f;
    static constexpr float kPulseSeconds = 0.25f;

    // Templates, indexed by effect id (and by reward kind for listFxReward).
    std::vector<const ff::Template*> listFx;
    std::vector<const ff::Template*> listFxMoveTarget;
    std::vector<const ff::Template*> listFxReward;

    // A pooled copy of listFx[idFx] under the manager at the position (null for an unknown id).
    ff::GameObject* SpawnFx(int idFx, glm::vec3 position);
    ff::GameObject* SpawnFx(int idFx, glm::vec3 position, float scale) override;
    // The same from listFxMoveTarget, its particles streaming to posTarget.
    ff::GameObject* SpawnFxMoveTargetAndScale(int idFx, glm::vec3 target, float scale,
                                              ff::Transform* posTarget,
                                              std::function<void()> complete);
    // Flies a counter showing the amount from the start node to the icon; when it lands the
    // callback runs (the caller credits the reward there) and the icon pulses.
    void SpawnRewardFx(int idFx, float amount, const ff::Transform& _startPos,
                       ff::ui::UIElement* _targetUI, std::function<void()> fxCompelte);
    // The same toward the main screen's icon of the kind.
    void FlyReward(RewardKind kind, float amount, const ff::Transform& from,
                   std::function<void()> landed) override;
    // Scales the object up to amount and back to 1, each way over duration.
    void ScaleBig(ff::Transform& object, float amount, float duration);

    void Awake() override;
    void OnDestroy() override;

  private:
    ff::GameObject* Spawn(const std::vector<const ff::Template*>& list, int idFx,
                          glm::vec3 position);
    RewardFlight PlanFlight(const ff::Transform& start, const ff::ui::UIElement& target);
};

}  // namespace game
