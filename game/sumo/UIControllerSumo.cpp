/*
 * Ties the shared duel screen to the sumo ring. The countdown hooks pass on to SumoRing, first
 * ChangeSizeFight and then StartFight, and disabling the screen closes the bout. The ring is
 * looked up at each call, so without one the screen still works and the bout steps are skipped.
 */
#include "game/sumo/UIControllerSumo.h"

#include "engine/core/GameObject.h"
#include "game/core/EventDispatcher.h"
#include "game/sumo/SumoDuel.h"
#include "game/sumo/SumoRing.h"

namespace game {

UIControllerSumo* UIControllerSumo::instance = nullptr;

UIControllerSumo::UIControllerSumo() {
    config = kSumoDuel;
}

void UIControllerSumo::Awake() {
    instance = this;
}

void UIControllerSumo::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void UIControllerSumo::OnDisable() {
    DuelScreen::OnDisable();
    if (SumoRing::instance != nullptr) {
        SumoRing::instance->Close();
    }
}

void UIControllerSumo::InitInfo(bool isPlayer, const std::string& name) {
    DuelScreen::InitInfo(isPlayer, name, 0.f, 0.f);
}

void UIControllerSumo::Push() {
    // The button only posts an event; the screen does not count pushes itself.
    PostEvent<EventID::PlayerPush>(*this);
}

DuelWait* UIControllerSumo::MatchWait() {
    // The wait belongs to the ring, which counts it down; the pointer is good only while that ring
    // exists.
    return SumoRing::instance != nullptr ? &SumoRing::instance->wait : nullptr;
}

void UIControllerSumo::BeginFight() {
    StartCountDown();
    if (SumoRing::instance != nullptr) {
        SumoRing::instance->ChangeSizeFight();
    }
}

void UIControllerSumo::NewMatch() {
    if (SumoRing::instance != nullptr) {
        SumoRing::instance->Rematch();
    }
}

void UIControllerSumo::OnCountdownEnd() {
    DuelScreen::OnCountdownEnd();
    if (SumoRing::instance != nullptr) {
        SumoRing::instance->StartFight();
    }
}

}  // namespace game
