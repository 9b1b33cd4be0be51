#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scheduler.h"

#include <glm/vec3.hpp>

namespace ff {
class GameObject;
struct Template;
}  // namespace ff

namespace game {

// Guides a new player with arrows flying along the ground: to the first training machine, then
// (after the first training) to the battle-ground entrance. It only reads the stored stage.
class TutorialController : public ff::Component {
  public:
    static TutorialController* instance;

    // The stream of arrows: the first after 2 s, then one every 0.5 s, while the player is free.
    static constexpr float kFirstArrowSeconds = 2.f;
    static constexpr float kArrowEverySeconds = 0.5f;
    static constexpr float kArrowSpeed = 30.f;
    static constexpr float kArcHeight = 5.f;
    static constexpr float kGateOpen = -8.f;

    ff::Handle<ff::GameObject> gateIO;  // the battle-ground gate of map 1
    const ff::Template* arrow = nullptr;
    ff::Handle<ff::GameObject> posPlayerTut;
    ff::Handle<ff::GameObject> posTutTrain;
    ff::Handle<ff::GameObject> posTutIO;
    // Arrows sent to each goal since the scene started.
    int arrowsToTrain = 0;
    int arrowsToIO = 0;

    // Flies one arrow from the start marker to the target marker along a raised arc.
    void ShowArrow(const ff::GameObject& currentPos, const ff::GameObject& targetPos, float speed);

    void Start() override;
    void OnDestroy() override;

  private:
    void Tick();
    ff::TimerHandle stream_;
    glm::vec3 target_{0.f};  // where the arrows in flight are heading
};

}  // namespace game
