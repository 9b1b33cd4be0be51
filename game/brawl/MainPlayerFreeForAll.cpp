/*
 * Switches the player's fighter on and off with the game's status and feeds it input in between.
 * The status event leads to `InitMiniGameFreeForAll` on entering and to `Leave` on going
 * elsewhere. While the brawl lasts, `Update` reads the key, sets the movement locks from the
 * fighter's state and moves the combo on, in that order.
 */
#include "game/brawl/MainPlayerFreeForAll.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/brawl/FighterFreeForAll.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/RandomStreams.h"
#include "game/data/Datamanager.h"
#include "game/player/BodyConfig.h"
#include "game/player/ControlMuscle.h"
#include "game/player/PlayerAnim.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMove.h"

namespace game {

void MainPlayerFreeForAll::OnEnable() {
    RegisterListener<EventID::OnChangeStatusAction>(*this,
                                                    &MainPlayerFreeForAll::OnChangeStatusAction);
}

// The new status is tested first, so a change from the brawl to the brawl starts it afresh instead
// of leaving it.
void MainPlayerFreeForAll::OnChangeStatusAction(const MesssageChangeStatusAction& msg) {
    if (msg.currentStatus == StatusAction::FreeForAll) {
        InitMiniGameFreeForAll();
    } else if (msg.lastStatus == StatusAction::FreeForAll) {
        Leave();
    }
}

bool MainPlayerFreeForAll::InBrawl() const {
    return GameManager::instance != nullptr &&
           GameManager::instance->Status() == StatusAction::FreeForAll;
}

void MainPlayerFreeForAll::InitMiniGameFreeForAll() {
    if (!fighter) {
        return;
    }
    fighter->SetEnabled(true);
    // Without the data manager the power is 1, which `InitStats` turns into 65 health and 15
    // damage.
    const float power = Datamanager::instance != nullptr
                            ? Datamanager::instance->GetPower(PlayerprefSave::LevelPower())
                            : 1.f;
    if (player) {
        player->ChangeAnimatorController(runtimeAnimatorFreeForAll);
    }
    // The player's combo variants draw from a stream of their own, apart from the bots'.
    fighter->random =
        world().RandomStream(static_cast<std::uint64_t>(RandomStream::FreeForAllPlayerCombo));
    fighter->InitStats(power);
    if (fighter->nameText) {
        fighter->nameText->text = "You";
    }
    if (fighter->objStatus) {
        // The display sits one unit above the body's UI mark, measured from the player's own
        // position: a mark 1.8 up gives 2.8. Without a mark it sits at 1.
        float h = 0.f;
        if (fighter->muscle && fighter->muscle->bodyCurrent &&
            fighter->muscle->bodyCurrent->posUI) {
            h = fighter->muscle->bodyCurrent->posUI->transform().position().y -
                transform().position().y;
        }
        fighter->objStatus->transform().SetLocalPosition({0.f, h + 1.f, 0.f});
        fighter->objStatus->SetActive(true);
    }
}

void MainPlayerFreeForAll::Leave() {
    if (!fighter) {
        return;
    }
    // Ended mid-throw or while down: nothing of the brawl follows the player into the gym.
    fighter->DropWeapon();
    if (fighter->objStatus) {
        fighter->objStatus->SetActive(false);
    }
    // Cleared by hand because `InitStats`, which also clears it, runs only at the next entry.
    fighter->isDie = false;
    fighter->SetEnabled(false);
}

// Makes the same checks as `Update`, since a press from outside can come at a time when no brawl
// is on.
void MainPlayerFreeForAll::ActionAttack() {
    if (InBrawl() && fighter && fighter->isActiveAndEnabled()) {
        fighter->ActionAttack();
    }
}

void MainPlayerFreeForAll::Update() {
    if (!InBrawl() || !fighter || !fighter->isActiveAndEnabled()) {
        return;
    }
    if (world().input().GetKeyDown(ff::Key::Space)) {
        fighter->ActionAttack();
    }
    PlayerMove* move = player ? player->playerMove.get() : nullptr;
    if (move != nullptr) {
        // `lockMove` is rewritten every frame, so it opens again with the input. `lockTouch` is
        // only ever raised here, which keeps a lock set elsewhere.
        move->lockMove = !fighter->isAttack || fighter->isDie;
        move->lockTouch = move->lockTouch || fighter->isDie;
    }
    // Runs last, so the lock above follows the input as the press left it, before the combo can
    // reopen it.
    fighter->WatchCombo();
}

}  // namespace game
