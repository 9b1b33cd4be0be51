/*
 * Connects the shared duel screen to SlapController and runs the timing bar. The controller
 * reports each state to OnUpdateUISlap, which starts the sweep on the player's turn; Update moves
 * the arrow, and BtnSlap turns its place into a slap. Arrow, preview and slap all derive from
 * sweepSeconds_, so what is shown matches what is dealt.
 */
#include "game/slap/UIControllerSlap.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "game/core/CurrencyManager.h"
#include "game/slap/SlapController.h"

namespace game {

UIControllerSlap* UIControllerSlap::instance = nullptr;

UIControllerSlap::UIControllerSlap() {
    config = kSlapDuel;
}

void UIControllerSlap::Awake() {
    instance = this;
}

void UIControllerSlap::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void UIControllerSlap::OnDisable() {
    DuelScreen::OnDisable();
    sweeping_ = false;
    if (SlapController::instance != nullptr) {
        SlapController::instance->Close();
    }
}

DuelWait* UIControllerSlap::MatchWait() {
    return SlapController::instance != nullptr ? &SlapController::instance->wait : nullptr;
}

void UIControllerSlap::BeginFight() {
    if (SlapController::instance != nullptr) {
        SlapController::instance->StartFight();
    }
}

void UIControllerSlap::NewMatch() {
    if (SlapController* duel = SlapController::instance) {
        // A rematch keeps the opponent's object, while InitData draws its power, looks and name
        // again.
        duel->InitData(duel->enemy);
    }
}

void UIControllerSlap::OnUpdateUISlap(StatusSlap statusSlap) {
    const bool bar = statusSlap == StatusSlap::PlayerReadySlap;
    // Other states leave the bar as it is; the player's slap has already hidden it before the
    // opponent's turn or the result.
    if (statusSlap != StatusSlap::Slap && !bar) {
        return;
    }
    if (bar) {
        Show(TextTut, false);
    }
    if (txtDamageBarDynamic) {
        txtDamageBarDynamic->gameObject().SetActive(bar);
    }
    Show(objColorBar, bar);
    if (arrow) {
        arrow->gameObject().SetActive(bar);
    }
    Show(objButtonSlap, bar);
    sweeping_ = bar;
    sweepSeconds_ = 0.f;
    if (bar) {
        // Places the arrow at the left end at once, so the bar does not open with the arrow where
        // the last turn left it.
        MoveArrow();
    }
}

void UIControllerSlap::Update() {
    if (sweeping_) {
        sweepSeconds_ += world().time().deltaTime;
        MoveArrow();
    }
}

void UIControllerSlap::MoveArrow() {
    const float x = ArrowX(sweepSeconds_);
    if (arrow) {
        arrow->anchoredPosition = {x, kArrowY};
    }
    if (txtDamageBarDynamic && SlapController::instance != nullptr) {
        // Uses the same factor as the real slap: with 30 base damage the preview reads 36 in
        // green, 30 in yellow and 15 in red.
        txtDamageBarDynamic->text = CurrencyManager::Convert(
            SlapController::instance->originDamagePlayer * MultiplierOf(SectionAt(x)));
    }
}

void UIControllerSlap::BtnSlap() {
    SlapController* duel = SlapController::instance;
    // Only on the player's turn, and once: the press ends the turn's aim.
    if (!sweeping_ || offerPending() || duel == nullptr ||
        duel->statusSlap != StatusSlap::PlayerReadySlap) {
        return;
    }
    sweeping_ = false;
    // The section is worked out before the call, because Slap changes the status and
    // OnUpdateUISlap then sets sweepSeconds_ back to zero.
    duel->Slap(SectionAt(ArrowX(sweepSeconds_)));
    Show(objButtonSlap, false);
}

}  // namespace game
