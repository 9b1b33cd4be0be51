/*
 * Drives the training screen's energy offers and its cost label. Update compares the repetition
 * cost with the player's energy for the tap hint and counts down to the next free-energy bubble,
 * which FlyBubble sends along its nodes. The popup and the bubble each store an amount that their
 * button later credits through a rewarded advert. isShowing holds the countdown while a bubble is
 * in flight.
 */
#include "game/training/UIControllerTrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UITweens.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/player/PlayerAnim.h"
#include "game/player/PlayerController.h"
#include "game/screens/NotiManager.h"
#include "game/screens/UIController.h"
#include "game/services/AdManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundId.h"

#include <utility>

namespace game {

namespace {

constexpr const char* kAdsFailed = "Ads not available!";

// Depends on the current power level, so it is asked for again at each use. Without game data it
// is 0, and the bubble's amount is then 0 too.
float Cost() {
    return Datamanager::instance != nullptr
               ? Datamanager::instance->GetEnergy(PlayerprefSave::LevelPower())
               : 0.f;
}

void Credit(float energy) {
    if (UIController::instance != nullptr) {
        UIController::instance->UpdateEnergy(energy);
    }
}

void ShowReward(std::function<void()> complete, const char* placement) {
    if (AdManager::Instance != nullptr) {
        AdManager::Instance->ShowReward(
            std::move(complete), [] { ShowToast(kAdsFailed); }, placement);
    }
}

}  // namespace

void UIControllerTrain::OnEnable() {
    timeTempShow = timeFirstShow;
    RegisterListener<EventID::OnChangeLevelPower>(*this, &UIControllerTrain::OnChangeLevelPower);
    SetCostLabel();
}

void UIControllerTrain::OnDisable() {
    Show(objTapToSpeed, false);
}

void UIControllerTrain::OnChangeLevelPower() {
    SetCostLabel();
}

void UIControllerTrain::SetCostLabel() {
    if (txtCostEnergy) {
        txtCostEnergy->text = "Cost: " + CurrencyManager::Convert(Cost());
    }
}

void UIControllerTrain::Update() {
    const float cost = Cost();
    // Comes before the isShowing test so that the hint keeps following the energy while a bubble
    // flies.
    Show(objTapToSpeed, cost > PlayerprefSave::Energy());
    if (isShowing) {
        return;
    }
    timeTempShow -= world().time().deltaTime;
    if (timeTempShow > 0.f) {
        return;
    }
    // Before 45 s of play the bubble is given up for as long as this screen exists.
    isShowing = true;
    if (GameManager::instance == nullptr ||
        GameManager::instance->TimePlay < kBubbleMinPlaySeconds) {
        return;
    }
    // A cost of 20 offers 600. The amount is kept in the field because ButtonFreeEnergy reads it
    // when the bubble is pressed.
    EnergyBoosterFree = cost * kBubbleCostFactor;
    if (txtEnergyBooster) {
        txtEnergyBooster->text = "+" + CurrencyManager::Convert(EnergyBoosterFree);
    }
    FlyBubble();
}

void UIControllerTrain::FlyBubble() {
    // Ends a round, whether the bubble flew or not, and starts the next countdown. It holds a
    // handle because the flight may end after the screen is gone. With the default times, 20 s of
    // flight and 20 s of pause put 40 s between two starts.
    auto landed = [self = handle<UIControllerTrain>()] {
        if (!self) {
            return;
        }
        self->timeTempShow = self->timeShow;
        if (self->freeEnergy) {
            self->freeEnergy->gameObject().SetActive(false);
        }
        self->isShowing = false;
    };
    // Without a bubble or a first node there is no flight to finish the round, so it is finished
    // here; otherwise isShowing would stay true and no later bubble would come.
    if (!freeEnergy || posRandom.empty() || !posRandom.front()) {
        landed();
        return;
    }
    std::vector<glm::vec2> path;
    // Node 0 is where the bubble is placed, so the path begins with node 1; missing nodes are left
    // out.
    for (std::size_t i = 1; i < posRandom.size(); ++i) {
        if (posRandom[i]) {
            path.push_back(posRandom[i]->canvasPosition());
        }
    }
    ff::ui::UIElement& bubble = *freeEnergy;
    // A press on the last bubble left its scale at 0, so it has to be made full size again.
    bubble.transform().SetLocalScale(glm::vec3(1.f));
    bubble.SetCanvasPosition(posRandom.front()->canvasPosition());
    bubble.gameObject().SetActive(true);
    ff::ui::DoPathInCanvas(bubble, std::move(path), timeFlyRv, kPathResolution)
        .SetEase(ff::Ease::Linear)
        .OnComplete(std::move(landed));
}

void UIControllerTrain::ShowPopupMoreEnergy(float energy) {
    moreEnergy = energy;
    Show(popupMoreEnergy, true);
    if (txtEnergy) {
        txtEnergy->text = "Get " + CurrencyManager::Convert(energy);
    }
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(sound::kMoreEnergyOffer);
    }
}

void UIControllerTrain::ButtonMoreEnergy() {
    ShowReward(
        [amount = moreEnergy, panel = popupMoreEnergy] {
            Credit(amount);
            Show(panel, false);
        },
        "rv_more_energy");
}

void UIControllerTrain::BtnNothankMoreEnegy() {
    Show(popupMoreEnergy, false);
    // Turning the offer down also ends the training.
    EndTrain();
}

void UIControllerTrain::EndTrain() {
    // Only a running training can be ended; a stray press changes nothing.
    if (GameManager::instance != nullptr &&
        GameManager::instance->Status() == StatusAction::Train) {
        GameManager::instance->ChangeStatus(StatusAction::Free, nullptr);
    }
}

void UIControllerTrain::TapToSpeed() {
    const GameManager* gm = GameManager::instance;
    if (gm != nullptr && gm->playerController && gm->playerController->playerAnim) {
        gm->playerController->playerAnim->TapToSpeed();
    }
}

void UIControllerTrain::ButtonFreeEnergy() {
    if (freeEnergy) {
        // Scaled to nothing instead of deactivated: the flight is left to run to its end, where
        // landed hides the object and starts the next countdown.
        freeEnergy->transform().SetLocalScale(glm::vec3(0.f));
    }
    // The amount is fixed at the press, so a later bubble that rewrites EnergyBoosterFree does not
    // change this reward.
    ShowReward([amount = EnergyBoosterFree] { Credit(amount); }, "rv_free_energy");
}

void UIControllerTrain::ButtonAutoTap() {
    if (autoTap) {
        autoTap->transform().SetLocalScale(glm::vec3(0.f));
    }
    ShowReward([] {}, "rv_more_energy");
}

}  // namespace game
