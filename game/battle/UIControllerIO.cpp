/*
 * Drives the battle screen from the opening booster choice to the gem payout. Enabling it runs
 * StartIO, and closing the choice unpauses the arena; boosters then spend saved stock, or earn it
 * through adverts, and run down in sequences. A death opens the timed revive offer, and the
 * battle's end or a refusal leads to the result, or straight out when killer is 0. OutIo is the
 * common exit that restores the Free status and shuts boosters off. Advert callbacks can arrive
 * late, so they hold a handle to the screen and check it before touching it.
 */
#include "game/battle/UIControllerIO.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/battle/BattleGroundManager.h"
#include "game/battle/MainCharInMiniGameIO.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/SceneEffects.h"
#include "game/screens/NotiManager.h"
#include "game/screens/UIController.h"
#include "game/screens/UIControllerMain.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundId.h"

#include <functional>
#include <string>
#include <utility>

namespace game {

UIControllerIO* UIControllerIO::instance = nullptr;

namespace {

constexpr const char* kAdFailed = "Ad not available!";
constexpr const char* kReviveAdFailed = "Ads not available!";
constexpr int kReviveSeconds = 5;

// Looks at the object's own active flag and ignores its parents, which is why the revive callbacks
// also ask whether the screen is active in the hierarchy.
bool Shown(const ff::Handle<ff::GameObject>& o) {
    return o && o->activeSelf();
}

void SetText(const ff::Handle<ff::ui::Text>& t, std::string text) {
    if (t) {
        t->text = std::move(text);
    }
}

void SetInteractable(const ff::Handle<ff::ui::Button>& b, bool on) {
    if (b) {
        b->interactable = on;
    }
}

// Shows a rewarded advert; without the advert facade the button does nothing.
void ShowReward(std::function<void()> complete, const char* failToast, const char* placement) {
    if (AdManager::Instance != nullptr) {
        AdManager::Instance->ShowReward(
            std::move(complete), [failToast] { ShowToast(failToast); }, placement);
    }
}

// Any id other than kSpeed is taken as power, here and in SetStock. Ids also index the two-element
// widget arrays, so they must be 0 or 1.
int Stock(int id) {
    return id == UIControllerIO::kSpeed ? PlayerprefSave::BoosterSpeedIO()
                                        : PlayerprefSave::BoosterPowerIO();
}

void SetStock(int id, int stock) {
    if (id == UIControllerIO::kSpeed) {
        PlayerprefSave::SetBoosterSpeedIO(stock);
    } else {
        PlayerprefSave::SetBoosterPowerIO(stock);
    }
}

void SetPause(bool paused) {
    if (BattleGroundManager::instance != nullptr) {
        BattleGroundManager::instance->isPauseIO = paused;
    }
}

MainCharInMiniGameIO* PlayerIO() {
    BattleGroundManager* arena = BattleGroundManager::instance;
    return arena != nullptr ? arena->playerIO.get() : nullptr;
}

}  // namespace

void UIControllerIO::Awake() {
    instance = this;
}

void UIControllerIO::OnEnable() {
    StartIO();
}

void UIControllerIO::OnDestroy() {
    // Another screen may have put itself in instance since this one's Awake; clearing without the
    // test would wipe out that newer pointer.
    if (instance == this) {
        instance = nullptr;
    }
}

void UIControllerIO::StartIO() {
    Show(objBoosterStart, true);
    Show(popupResult, false);
    Show(popupRevive, false);
    for (const auto& b : btnBooster) {
        if (b) {
            b->gameObject().SetActive(false);
        }
    }
    // Opens the payout for the coming battle; left set from the last one, it would make PayGems
    // return at once.
    resultPaid = false;
}

void UIControllerIO::ChooseBoosterStart(int typeStart) {
    const auto self = handle<UIControllerIO>();
    if (typeStart == kPower || typeStart == kSpeed) {
        ShowReward(
            [self, typeStart] {
                // Stock is saved before the screen is checked, so a watched advert still counts if
                // the screen is gone. It adds to the stock and does not start the booster.
                SetStock(typeStart, Stock(typeStart) + 1);
                if (self) {
                    self->TurnoffBooster();
                }
            },
            kAdFailed, typeStart == kPower ? "rv_booster_power_start" : "rv_booster_speed_start");
        return;
    }
    // Any other choice begins the battle without an advert.
    TurnoffBooster();
}

// Closes the start choice and lets the battle run. Since it hides the panel that its own first
// test looks for, a second call does nothing.
void UIControllerIO::TurnoffBooster() {
    // A start advert that lands after the battle was left starts nothing.
    if (!Shown(objBoosterStart)) {
        return;
    }
    for (const auto& b : btnBooster) {
        if (b) {
            b->gameObject().SetActive(true);
        }
    }
    UpdateInfoBooster(kPower);
    UpdateInfoBooster(kSpeed);
    Show(objBoosterStart, false);
    SetPause(false);
}

// Redraws an idle booster: a stock of 0 shows the advert icon, a stock of 2 shows the count icon
// with "2". It also hides the timer, so UseBooster sets the icons itself when a booster starts.
void UIControllerIO::UpdateInfoBooster(int id) {
    const int stock = Stock(id);
    const auto i = static_cast<std::size_t>(id);
    Show(objIconAdsBooster[i], stock <= 0);
    Show(objIconCountBooster[i], stock > 0);
    if (stock > 0) {
        SetText(txtCountBooster[i], std::to_string(stock));
    }
    Show(objIconTimeBooster[i], false);
}

void UIControllerIO::UpdateInfoKill(int countEnemyDie) {
    SetText(txtEnemyKill, std::to_string(countEnemyDie));
    // The argument is the running total, not an increment. The value kept here sets the reward and
    // decides whether a result is shown at all.
    killer = countEnemyDie;
}

void UIControllerIO::ButtonX2Power() {
    UseBooster(kPower);
}

void UIControllerIO::ButtonX2Speed() {
    UseBooster(kSpeed);
}

void UIControllerIO::SwitchBooster(int id, bool on) const {
    if (BattleGroundManager* arena = BattleGroundManager::instance) {
        if (id == kSpeed) {
            arena->OnOffX2Speed(on);
        } else {
            arena->OnOffX2Power(on);
        }
    }
}

void UIControllerIO::UseBooster(int id) {
    const auto i = static_cast<std::size_t>(id);
    // A running booster's button is locked; a second use would double the power twice.
    if (btnBooster[i] && !btnBooster[i]->interactable) {
        return;
    }
    const int stock = Stock(id);
    // With nothing in stock the press only asks for an advert, whose reward adds one; the player
    // has to press again to use it.
    if (stock <= 0) {
        const auto self = handle<UIControllerIO>();
        ShowReward(
            [self, id] {
                SetStock(id, Stock(id) + 1);
                if (self) {
                    self->UpdateInfoBooster(id);
                }
            },
            kAdFailed, id == kSpeed ? "rv_booster_speed" : "rv_booster_power");
        return;
    }
    SetStock(id, stock - 1);
    int& left = id == kSpeed ? timeUseBoostSpeed : timeUseBoostPower;
    // left refers to the member that CountDownBooster decrements, so it must be full before that
    // sequence starts.
    left = id == kSpeed ? timeX2Speed : timeX2Power;
    (id == kSpeed ? cdX2Speed : cdX2Power) = StartSequence(CountDownBooster(id));
    SwitchBooster(id, true);
    Show(objIconAdsBooster[i], false);
    Show(objIconCountBooster[i], false);
    Show(objIconTimeBooster[i], true);
    SetText(txtTimeBooster[i], CurrencyManager::ConvertTime(left));
    // This lock is what the test at the top of the method relies on; the countdown's end or OutIo
    // releases it.
    SetInteractable(btnBooster[i], false);
}

// Ticks once a second until the time is used up. With 30 seconds, the first tick draws the bar at
// 30/30 and then writes 29; the thirtieth draws 1/30, writes 0 and leaves the loop. The bar is
// skipped for a duration of 0, which would divide by zero.
ff::Sequence UIControllerIO::CountDownBooster(int idBooster) {
    const auto i = static_cast<std::size_t>(idBooster);
    int& left = idBooster == kSpeed ? timeUseBoostSpeed : timeUseBoostPower;
    const int duration = idBooster == kSpeed ? timeX2Speed : timeX2Power;
    while (true) {
        co_await ff::Wait{1.f};
        if (fillBooster[i] && duration > 0) {
            fillBooster[i]->SetFillAmount(static_cast<float>(left) / static_cast<float>(duration));
        }
        left -= 1;
        SetText(txtTimeBooster[i], CurrencyManager::ConvertTime(left));
        if (left <= 0) {
            break;
        }
    }
    // These steps run only when the time runs out. A countdown stopped by OutIo never gets here,
    // so OutIo does its own switching off and unlocking.
    SwitchBooster(idBooster, false);
    UpdateInfoBooster(idBooster);
    SetInteractable(btnBooster[i], true);
}

void UIControllerIO::ShowPopupRevive() {
    Show(popupRevive, true);
    if (imgFillRevive) {
        imgFillRevive->SetFillAmount(1.f);
        reviveFill = ff::ui::DoFillAmount(*imgFillRevive, 0.f, static_cast<float>(kReviveSeconds))
                         .SetEase(ff::Ease::Linear);
    }
    // Must be set before the sequence starts, as delayRevive counts this member down.
    timeRevive = kReviveSeconds;
    reviveCountdown = StartSequence(delayRevive(true));
    AnalyticManager::LogEvent_IODefeat();
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(sound::kLose);
    }
}

// From 5 with tickFirst set, the text shows 4, 3, 2, 1, 0 with a one-second wait after each, so
// the offer lasts five seconds, like the fill. Without tickFirst the first pass only waits, so a
// failed advert doesn't cost the player an extra second.
ff::Sequence UIControllerIO::delayRevive(bool tickFirst) {
    while (true) {
        if (tickFirst) {
            timeRevive -= 1;
            SetText(txtTimeRevive, CurrencyManager::ConvertTime(timeRevive));
        }
        tickFirst = true;
        co_await ff::Wait{1.f};
        if (timeRevive <= 0) {
            break;
        }
    }
    NoRevive();
}

void UIControllerIO::btnRevive() {
    // Returning before the countdown is stopped keeps the offer running; otherwise it would hang
    // open with no advert to answer it.
    if (AdManager::Instance == nullptr) {
        return;
    }
    // The offer waits for the advert's answer: its countdown would otherwise run out while
    // the advert plays and the watched advert would revive nobody.
    reviveCountdown.Stop();
    reviveFill.Kill();
    const auto self = handle<UIControllerIO>();
    AdManager::Instance->ShowReward(
        [self] {
            // An advert that lands after the offer closed (declined, battle over) revives
            // nobody.
            if (!self || !Shown(self->popupRevive) || !self->gameObject().activeInHierarchy()) {
                return;
            }
            Show(self->popupRevive, false);
            if (MainCharInMiniGameIO* p = PlayerIO()) {
                p->Revive();
            }
        },
        [self] {
            ShowToast(kReviveAdFailed);
            if (self && Shown(self->popupRevive) && self->gameObject().activeInHierarchy()) {
                self->ResumeRevive();
            }
        },
        "rv_popup_revive_io");
}

// The bar drains from wherever it was stopped, over the seconds still left, and is not refilled.
void UIControllerIO::ResumeRevive() {
    if (imgFillRevive) {
        reviveFill = ff::ui::DoFillAmount(*imgFillRevive, 0.f, static_cast<float>(timeRevive))
                         .SetEase(ff::Ease::Linear);
    }
    reviveCountdown = StartSequence(delayRevive(false));
}

// Reached by refusing and by running out of time. Stopping the countdown first keeps a refused
// offer from timing out later and closing the battle again.
void UIControllerIO::NoRevive() {
    reviveCountdown.Stop();
    reviveFill.Kill();
    Show(popupRevive, false);
    if (killer <= 0) {
        OutIo();
    } else {
        ShowPopupResult();
    }
}

void UIControllerIO::ShowPopupResult() {
    Show(popupResult, true);
    SetText(txtKill, "YOU KILLED: " + std::to_string(killer));
    // Seven kills at 5 gems each make 35. The sum is stored because both result buttons pay from
    // it.
    gemReward = killer * kGemsPerKill;
    SetText(txtGemReward, CurrencyManager::Convert(gemReward));
}

void UIControllerIO::PayGems(int gems) {
    if (resultPaid) {
        return;  // the result pays once, whichever button was pressed first
    }
    // Set before the reward is queued, so a second press during the delay already finds it paid.
    resultPaid = true;
    // The reward can run after kRewardDelay, when OutIo has long finished, so it captures the
    // amount by value and the screen and player as handles that it tests before use.
    auto reward = [gems, self = handle<UIControllerIO>(),
                   from = PlayerIO() ? PlayerIO()->handle<MainCharInMiniGameIO>()
                                     : ff::Handle<MainCharInMiniGameIO>{}] {
        auto credit = [gems, self] {
            // The gems go to the player even if this screen is gone; only the gemsPaid tally needs
            // the screen.
            if (UIController::instance != nullptr) {
                UIController::instance->UpdateGem(gems);
                if (self) {
                    self->gemsPaid += gems;
                }
            }
        };
        SceneEffects* effects = from ? from->world().GetService<SceneEffects>() : nullptr;
        if (effects != nullptr) {
            effects->FlyReward(kRewardGem, static_cast<float>(gems), from->transform(), credit);
        } else {
            // With no player or effects service to fly the gems, they are credited directly, so
            // the reward isn't lost with the animation.
            credit();
        }
    };
    if (UIControllerMain* main = UIControllerMain::Get()) {
        main->DelayReceiveReward(reward, kRewardDelay);
    } else {
        reward();
    }
    // Leaves the battle without waiting for a delayed reward.
    OutIo();
}

void UIControllerIO::BtnClaim() {
    AnalyticManager::LogEventAdsAddMoneyResult();
    const auto self = handle<UIControllerIO>();
    ShowReward(
        [self] {
            // The advert doubles the reward, so 35 becomes 70. If it fails, only the toast appears
            // and the result stays open, leaving both buttons usable.
            if (self) {
                self->PayGems(2 * self->gemReward);
            }
        },
        kAdFailed, "rv_claim_IO");
}

void UIControllerIO::BtnNotks() {
    PayGems(gemReward);
}

void UIControllerIO::EndIO() {
    SetPause(true);
    if (killer <= 0) {
        OutIo();
    } else {
        ShowPopupResult();
    }
}

void UIControllerIO::OutIo() {
    // The status changes only while it is still IO, so leaving by another route first isn't
    // overridden.
    if (GameManager::instance != nullptr && GameManager::instance->Status() == StatusAction::IO) {
        GameManager::instance->ChangeStatus(StatusAction::Free, {});
    }
    SwitchBooster(kSpeed, false);
    // The power booster halves the level only while it runs; switching it off twice would
    // halve it again.
    if (cdX2Power.IsRunning()) {
        SwitchBooster(kPower, false);
    }
    // Stopping has to follow the IsRunning test above. Done earlier, it would hide a running power
    // booster, and a level doubled from 10 to 20 would stay at 20.
    cdX2Speed.Stop();
    cdX2Power.Stop();
    for (const auto& b : btnBooster) {
        // A stopped countdown can't unlock its own button, so both are released here for the next
        // battle.
        SetInteractable(b, true);
    }
}

}  // namespace game
