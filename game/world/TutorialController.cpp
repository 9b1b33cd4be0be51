#include "game/world/TutorialController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"

#include <glm/geometric.hpp>

namespace game {

TutorialController* TutorialController::instance = nullptr;

void TutorialController::Start() {
    instance = this;
    if (PlayerprefSave::TypeTutorial() <= 1) {
        stream_ = InvokeRepeating(kFirstArrowSeconds, kArrowEverySeconds, [this] { Tick(); });
    }
}

void TutorialController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void TutorialController::Tick() {
    const GameManager* gm = GameManager::instance;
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
    const glm::vec3 p2 = targetPos.transform().position();
    const glm::vec3 p1 = (p0 + p2) * 0.5f + glm::vec3(0.f, kArcHeight, 0.f);
    ff::GameObject* flying = world().Instantiate(*arrow);
    flying->transform().SetPosition(p0);
    ff::Transform* t = &flying->transform();
    ff::DoPath(*t, {p1, p2}, glm::distance(p0, p2) / speed, 10)
        .SetEase(ff::Ease::Linear)
        .OnUpdate([t, p2] {
            if (glm::distance(t->position(), p2) > 1e-4f) {
                t->LookAt(p2);
            }
        })
        .OnComplete([w = &world(), h = flying->handle()] {
            if (h) {
                w->Destroy(h.get());
            }
        });
}

}  // namespace game
