/*
 * Ties the shared duel screen to the boxing match. The overrides pass on the match's wait, the
 * start of the fight and a new match, and the skill button goes to the player's boxer. The match
 * is looked up at each call, so without one the buttons do nothing.
 */
#include "game/boxing/UIControllerBoxing.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/boxing/BoxingController.h"
#include "game/boxing/BoxingDuel.h"
#include "game/boxing/PlayerCharacterBoxing.h"

namespace game {

UIControllerBoxing* UIControllerBoxing::instance = nullptr;

UIControllerBoxing::UIControllerBoxing() {
    config = kBoxingDuel;
}

void UIControllerBoxing::Awake() {
    instance = this;
}

void UIControllerBoxing::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

DuelWait* UIControllerBoxing::MatchWait() {
    // Points into the controller itself, so it must not be kept beyond the controller's life.
    return BoxingController::instance != nullptr ? &BoxingController::instance->wait : nullptr;
}

void UIControllerBoxing::BeginFight() {
    if (BoxingController::instance != nullptr) {
        BoxingController::instance->StartFight();
    }
}

void UIControllerBoxing::NewMatch() {
    if (BoxingController* match = BoxingController::instance) {
        // The opponent object stays the same, but InitBoxing draws its power, clothes, name and
        // face again.
        match->InitBoxing(match->enemy);
    }
}

void UIControllerBoxing::SetSkillGauge(float fill, bool armed) {
    if (imgSkill) {
        imgSkill->SetFillAmount(fill);
    }
    if (btnSkill) {
        btnSkill->interactable = armed;
    }
}

void UIControllerBoxing::BtnSkill() {
    BoxingController* match = BoxingController::instance;
    if (match != nullptr && match->player) {
        match->player->PressSkill();
    }
}

}  // namespace game
