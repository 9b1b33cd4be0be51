/*
 * Sends a stream of guide arrows from the player to the current tutorial goal, driven by a
 * repeating timer. Start publishes the controller through the static instance and begins the timer
 * only at stored stage 0 or 1. Each Tick reads the stage again, so the goal changes without
 * restarting the timer. ShowArrow takes a pooled object and hands it to a path tween, whose
 * callbacks turn it and finally hide it.
 */
#include "game/world/TutorialController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/SCR_Pool.h"

#include <glm/geometric.hpp>

#include <array>

namespace game {

TutorialController* TutorialController::instance = nullptr;

void TutorialController::Start() {
    instance = this;
    if (PlayerprefSave::TypeTutorial() <= 1) {
        stream_ = InvokeRepeating(kFirstArrowSeconds, kArrowEverySeconds, [this] { Tick(); });
    }
}

void TutorialController::OnDestroy() {
    // If a newer controller has already started, the pointer is its own and must survive this
    // one's end.
    if (instance == this) {
        instance = nullptr;
    }
}

void TutorialController::Tick() {
    const GameManager* gm = GameManager::instance;
    // A busy player only skips this tick; the timer runs on, so arrows resume by themselves.
    if (gm == nullptr || gm->Status() != StatusAction::Free || !posPlayerTut) {
        return;
    }
    switch (PlayerprefSave::TypeTutorial()) {
        case 0:
            if (posTutTrain) {
                ShowArrow(*posPlayerTut, *posTutTrain, kArrowSpeed);
                ++arrowsToTrain;
            }
            break;
        case 1:
            if (gateIO) {
                glm::vec3 p = gateIO->transform().localPosition();
                // Only the height changes. Each stage 1 tick sets the same value, so repeating it
                // does nothing more.
                p.y = kGateOpen;
                gateIO->transform().SetLocalPosition(p);
            }
            if (posTutIO) {
                ShowArrow(*posPlayerTut, *posTutIO, kArrowSpeed);
                ++arrowsToIO;
            }
            break;
        default:
            break;  // a stage is a stored number: later stages show no arrows
    }
}

void TutorialController::ShowArrow(const ff::GameObject& currentPos,
                                   const ff::GameObject& targetPos, float speed) {
    if (arrow == nullptr || speed <= 0.f) {
        return;
    }
    const glm::vec3 p0 = currentPos.transform().position();
    target_ = targetPos.transform().position();
    const glm::vec3 p1 = (p0 + target_) * 0.5f + glm::vec3(0.f, kArcHeight, 0.f);
    // Arrows are pooled under the controller: a landed one is hidden for the next, and one
    // still flying goes with the controller.
    ff::GameObject* flying = SCR_Pool::GetFreeObject(world(), *arrow);
    flying->transform().SetParent(&transform(), false);
    flying->transform().SetPosition(p0);
    ff::Transform* t = &flying->transform();
    const std::array<glm::vec3, 2> waypoints{p1, target_};
    // The time comes from the straight distance: 60 units at 30 units per second take 2 s,
    // whatever the arc adds.
    ff::DoPath(*t, waypoints, glm::distance(p0, target_) / speed, 10)
        .SetEase(ff::Ease::Linear)
        .OnUpdate([this, t] {
            // At the target itself there is no direction left to look in.
            if (glm::distance(t->position(), target_) > 1e-4f) {
                t->LookAt(target_);
            }
        })
        .OnComplete([t] { t->gameObject().SetActive(false); });
}

}  // namespace game
