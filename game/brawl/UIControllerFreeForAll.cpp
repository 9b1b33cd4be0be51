/*
 * Drives the brawl's screen by polling the match singleton and passing button presses on to the
 * player and the match. Ending does nothing unless the game is in the FreeForAll status, and it
 * clears the arena before the status goes back to Free.
 */
#include "game/brawl/UIControllerFreeForAll.h"

#include "engine/ui/Text.h"
#include "game/brawl/MainPlayerFreeForAll.h"
#include "game/brawl/ManagerGameFreeForAll.h"
#include "game/core/GameManager.h"

#include <string>

namespace game {

UIControllerFreeForAll* UIControllerFreeForAll::instance = nullptr;

void UIControllerFreeForAll::Awake() {
    instance = this;
}

void UIControllerFreeForAll::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void UIControllerFreeForAll::EndFreeForAllGame() {
    if (GameManager::instance == nullptr ||
        GameManager::instance->Status() != StatusAction::FreeForAll) {
        return;
    }
    if (ManagerGameFreeForAll::instance != nullptr) {
        ManagerGameFreeForAll::instance->ExitFreeForALLGame();
    }
    GameManager::instance->ChangeStatus(StatusAction::Free, {});
}

void UIControllerFreeForAll::ButtonAttack() {
    if (player) {
        player->ActionAttack();
    }
}

void UIControllerFreeForAll::Update() {
    const ManagerGameFreeForAll* match = ManagerGameFreeForAll::instance;
    const int standing = match != nullptr ? match->BotsStanding() : 0;
    // shownStanding_ starts at -1, so the first count is written even when it is 0; after that the
    // text is rebuilt only when the number changes.
    if (standing != shownStanding_ && txtStanding) {
        shownStanding_ = standing;
        txtStanding->text = "Rivals standing: " + std::to_string(standing);
    }
}

}  // namespace game
