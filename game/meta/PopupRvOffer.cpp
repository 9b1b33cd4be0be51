/*
 * Shows an offer that is free the first time and costs a rewarded advert afterwards. OnEnable
 * picks the button from the saved count of times received, and Free or Claim updates that count,
 * hides the popup and calls Grant; declining hides it and asks for an interstitial instead. The
 * chest, magnet and skateboard versions supply their own saved count, reward and interstitial.
 * While an advert is out, advertOut_ blocks further claims.
 */
#include "game/meta/PopupRvOffer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/SceneEffects.h"
#include "game/data/Datamanager.h"
#include "game/player/PlayerController.h"
#include "game/screens/NotiManager.h"
#include "game/screens/UIController.h"
#include "game/services/AdManager.h"
#include "game/services/AudioManager.h"
#include "game/services/InterAdsManager.h"

namespace game {

namespace {

void ShowButton(const ff::Handle<ff::ui::Button>& button, bool shown) {
    if (button) {
        button->gameObject().SetActive(shown);
    }
}

// Binds a button to a member function. The listener holds a handle instead of the raw pointer, so
// a click after the popup is destroyed does nothing.
template <typename T>
void Wire(const ff::Handle<ff::ui::Button>& button, T* self, void (T::*op)()) {
    if (button) {
        button->AddListener([h = self->template handle<T>(), op] {
            if (h) {
                (h.get()->*op)();
            }
        });
    }
}

}  // namespace

PlayerController* PopupRvOffer::Player() {
    const GameManager* game = GameManager::instance;
    // Gives null when there is no game manager or no player, and the Grant methods test for that.
    return game != nullptr && game->playerController ? game->playerController.get() : nullptr;
}

void PopupRvOffer::OnEnable() {
    // The choice is made at each showing, so the free button gives way to the advert one at the
    // first opening after a grant.
    const bool free = TimesReceived() == 0;
    ShowButton(btnFree, free);
    ShowButton(btnClaim, !free);
    OnShown();
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(kSoundShown);
    }
}

void PopupRvOffer::Start() {
    Wire(btnClaim, this, &PopupRvOffer::Claim);
    Wire(btnNothanks, this, &PopupRvOffer::Nothank);
    Wire(btnFree, this, &PopupRvOffer::Free);
}

void PopupRvOffer::Hide() {
    gameObject().SetActive(false);
}

void PopupRvOffer::Free() {
    // The saved count is checked again at the click, so a second click that arrives before the
    // popup has gone cannot grant twice.
    if (TimesReceived() != 0) {
        return;  // the free offer was used already
    }
    SetTimesReceived(TimesReceived() + 1);
    Hide();
    Grant();
}

void PopupRvOffer::Claim() {
    // A claim is ignored while an earlier advert is still out. Both callbacks clear the flag, so
    // the button works again after a reward or a failure.
    if (AdManager::Instance == nullptr || advertOut_) {
        return;
    }
    advertOut_ = true;
    auto self = handle<PopupRvOffer>();
    AdManager::Instance->ShowReward(
        [self] {
            if (!self) {
                return;
            }
            self->advertOut_ = false;
            // A claim paid with an advert raises the count only if ClaimCounts agrees; the reward
            // is granted either way.
            if (self->ClaimCounts()) {
                self->SetTimesReceived(self->TimesReceived() + 1);
            }
            // The popup is hidden before the reward is given, the same order as in Free.
            self->Hide();
            self->Grant();
        },
        [self] {
            if (self) {
                self->advertOut_ = false;
            }
            ShowToast("Ads not available!");
        },
        Placement());
}

void PopupRvOffer::Nothank() {
    Hide();
    AskInterBack();
}

int PopupRvChest::TimesReceived() const {
    return PlayerprefSave::TimesReceivedRvChest();
}
void PopupRvChest::SetTimesReceived(int times) {
    PlayerprefSave::SetTimesReceivedRvChest(times);
}
int PopupRvMagnet::TimesReceived() const {
    return PlayerprefSave::TimesReceivedRvMagnet();
}
void PopupRvMagnet::SetTimesReceived(int times) {
    PlayerprefSave::SetTimesReceivedRvMagnet(times);
}
int PopupRvSkateBoard::TimesReceived() const {
    return PlayerprefSave::TimesReceivedRvSkate();
}
void PopupRvSkateBoard::SetTimesReceived(int times) {
    PlayerprefSave::SetTimesReceivedRvSkate(times);
}

void PopupRvChest::OnShown() {
    const Datamanager* data = Datamanager::instance;
    // The amount is fixed when the popup is shown, and Grant pays this same value, so the text and
    // the reward agree even if the level changes meanwhile. Without the data it is 0.
    energy = data != nullptr ? data->GetEnergy(PlayerprefSave::LevelPower()) * kEnergyTimes : 0.f;
    if (txtReward) {
        txtReward->text = "Get " + CurrencyManager::Convert(energy);
    }
}

void PopupRvChest::Grant() {
    // The amount is copied into the callback, so a later showing that recalculates energy does not
    // alter a reward still in flight.
    auto credit = [amount = energy] {
        if (UIController::instance != nullptr) {
            UIController::instance->UpdateEnergy(amount);
        }
    };
    SceneEffects* effects = world().GetService<SceneEffects>();
    PlayerController* player = Player();
    if (effects != nullptr && player != nullptr) {
        effects->FlyReward(kRewardEnergy, energy, player->gameObject().transform(), credit);
    } else {
        // With no effect to play or no player to fly to, the energy is credited at once.
        credit();
    }
}

void PopupRvMagnet::Grant() {
    // The reward acts on the player directly, so without one nothing is switched on, though the
    // count has been handled by then.
    if (PlayerController* player = Player()) {
        player->UseMagnet(true);
    }
}

void PopupRvSkateBoard::Grant() {
    if (PlayerController* player = Player()) {
        player->UseSkate(true);
    }
}

void PopupRvChest::AskInterBack() {
    if (InterAdsManager::instance != nullptr) {
        InterAdsManager::instance->ShowInterEnergyBack();
    }
}
void PopupRvMagnet::AskInterBack() {
    if (InterAdsManager::instance != nullptr) {
        InterAdsManager::instance->ShowInterMagnetBack();
    }
}
void PopupRvSkateBoard::AskInterBack() {
    if (InterAdsManager::instance != nullptr) {
        InterAdsManager::instance->ShowInterSkateBack();
    }
}

}  // namespace game
