/*
 * Drives the duel screen through its stages: waiting or searching, ready, fighting, then won or
 * lost. OnEnable picks the first stage, and timers, buttons and the fight's result move it on,
 * with Accepts deciding from stage_ and offerPending_ whether a press counts. InitInfo for the
 * enemy sets the rewards that Win and Lose display and Collect pays, so it has to run before a
 * result arrives. Adverts go through Offer, which uses offerId_ to match an answer to the request
 * that is still current.
 */
#include "game/duel/DuelScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UITweens.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/player/PlayerController.h"
#include "game/screens/NotiManager.h"
#include "game/screens/UIController.h"
#include "game/screens/UIControllerMain.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundId.h"
#include "game/world/AreaController.h"
#include "game/world/EffectManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace game {

namespace {

constexpr glm::vec4 kClearBlack{0.f, 0.f, 0.f, 0.f};
constexpr glm::vec4 kOpaqueWhite{1.f, 1.f, 1.f, 1.f};
constexpr float kCountStartScale = 5.f;

void SetText(const ff::Handle<ff::ui::Text>& label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}

void SetFill(const ff::Handle<ff::ui::Image>& image, float fill) {
    if (image) {
        image->SetFillAmount(fill);
    }
}

void PlaySound(int id) {
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(id);
    }
}

// A whole number as it is written on the cards: no thousands suffix, no "-0".
std::string Plain(double value) {
    // Adding 0.0 turns a negative zero into a positive one; callers round first, so no fraction is
    // left for the format to round.
    return fmt::format("{:.0f}", value + 0.0);
}

int CountdownSound(int number) {
    if (number >= 3) {
        return sound::kCountdown3;
    }
    return number == 2 ? sound::kCountdown2 : sound::kCountdown1;
}

// One part of a reward flies from the player to its HUD icon and is credited when it lands;
// without the flight's pieces it is credited at once.
void FlyReward(RewardKind kind, float amount, std::function<void()> credit) {
    const GameManager* gm = GameManager::instance;
    UIControllerMain* hud = UIControllerMain::Get();
    if (EffectManager::instance == nullptr || gm == nullptr || !gm->playerController ||
        hud == nullptr) {
        credit();
        return;
    }
    ff::ui::UIElement* icon = kind == kRewardEnergy ? hud->iconEnergy.get() : hud->iconGem.get();
    EffectManager::instance->SpawnRewardFx(kind, amount, gm->playerController->transform(), icon,
                                           std::move(credit));
}

// The callbacks hold a handle because a reward can land after the screen is gone. The currency is
// still credited then, and only the screen's own paid totals are skipped. Those totals grow on
// landing, not on launch.
void FlyRewards(const ff::Handle<DuelScreen>& screen, float energy, int gems) {
    FlyReward(kRewardEnergy, energy, [screen, energy] {
        if (UIController::instance != nullptr) {
            UIController::instance->UpdateEnergy(energy);
            if (screen) {
                screen->energyPaid += energy;
            }
        }
    });
    FlyReward(kRewardGem, static_cast<float>(gems), [screen, gems] {
        if (UIController::instance != nullptr) {
            UIController::instance->UpdateGem(gems);
            if (screen) {
                screen->gemsPaid += gems;
            }
        }
    });
}

}  // namespace

// A pending advert blocks the buttons guarded by this check, whatever the stage, so a second press
// cannot start another action while the answer is open.
bool DuelScreen::Accepts(std::initializer_list<Stage> stages) const {
    return !offerPending_ && std::find(stages.begin(), stages.end(), stage_) != stages.end();
}

void DuelScreen::OnEnable() {
    offerPending_ = false;
    // A new id makes answers to offers from an earlier opening stale.
    ++offerId_;
    const DuelWait* wait = MatchWait();
    if (wait == nullptr || !wait->Waiting()) {
        Show(popupWaitFight, false);
        ShowSearch();
    } else {
        ShowWait();
        Show(popupSearchEnemy, false);
    }
    PostEvent<EventID::OnShowModelOnUI>(*this, true);
}

void DuelScreen::OnDisable() {
    // The search, the tick and the countdown stop with the screen.
    stage_ = Stage::Closed;
    offerPending_ = false;
    // Callbacks of an advert still running compare their id with this one, so after the bump they
    // no longer touch the screen.
    ++offerId_;
}

void DuelScreen::InitInfo(bool isPlayer, const std::string& name, float damage, float Hp) {
    const std::string hp = Plain(ff::RoundHalfEven(Hp));
    const std::string dmg = Plain(ff::RoundHalfEven(damage));
    if (isPlayer) {
        SetText(txtNamePlayer, name);
        SetText(txtNamePlayerInfo, name);
        SetText(txtDamagePlayer, dmg);
        SetText(txtDamagePlayerInfo, dmg);
        SetText(txtHPPlayer, hp);
        SetText(txtHpPlayerInfo, hp);
    } else {
        // Filling in the enemy's card also prices the match. It restores the full energy reward
        // after a loss has divided it, so each new match needs this call before Win or Lose.
        const DuelReward reward = DuelWinReward(config, PlayerprefSave::LevelPower());
        rewardEnergyWin = reward.energy;
        rewardGemWin = reward.gems;
        SetText(txtNameEnemy, name);
        SetText(txtNameEnemyInfo, name);
        SetText(txtDamageEnemy, dmg);
        SetText(txtDamageEnemyInfo, dmg);
        SetText(txtHPEnemy, hp);
        SetText(txtHpEnemyInfo, hp);
    }
    // Either call refills both bars, so the two cards can be set up in any order, but calling this
    // in mid-fight would wipe the shown damage.
    SetFill(imgHpPlayer, 1.f);
    SetFill(imgHpEnemy, 1.f);
}

// Both numbers are rounded before use, so text and bar agree: 37.5 of 120 shows "38/120" with a
// fill of about 0.32. The text is held at 0 or above, since a last hit can take Hp below zero.
void DuelScreen::SetInfoHp(bool isPlayer, float Hp, float hpOringin) {
    const double h = ff::RoundHalfEven(Hp);
    const double t = ff::RoundHalfEven(hpOringin);
    const std::string text = Plain(std::max(h, 0.0)) + "/" + Plain(t);
    SetText(isPlayer ? txtHPPlayer : txtHPEnemy, text);
    // A total of 0 gives no fill (the image reads not-a-number as empty).
    SetFill(isPlayer ? imgHpPlayer : imgHpEnemy, static_cast<float>(h / t));
}

void DuelScreen::ShowSearch() {
    for (const auto* o : {&popupWin, &popupLose, &PanelMainFight, &btnFight, &objVs, &EnemyFrame}) {
        Show(*o, false);
    }
    for (const auto* o :
         {&iconLoading, &objTitle, &btnSearch, &imgSearch, &popupSearchEnemy, &PlayerFrame}) {
        Show(*o, true);
    }
    stage_ = Stage::Searching;
    // An older search timer is stopped first; otherwise it could fire early and cut the new search
    // short.
    searching_.Stop();
    const float seconds = world().random().Range(kSearchMinSeconds, kSearchMaxSeconds);
    searching_ = Invoke(seconds, [this] { DelayFakeMatchEnemy(); });
}

// Runs when the search timer ends. Nothing is looked up here: the step only swaps the searching
// widgets for the enemy's frame and the fight button, then lets ButtonFight through.
void DuelScreen::DelayFakeMatchEnemy() {
    for (const auto* o : {&EnemyFrame, &btnFight, &objVs}) {
        Show(*o, true);
    }
    for (const auto* o : {&iconLoading, &btnSearch, &imgSearch, &objTitle}) {
        Show(*o, false);
    }
    stage_ = Stage::Ready;
}

void DuelScreen::ShowWait() {
    Show(popupWin, false);
    Show(popupLose, false);
    Show(PanelMainFight, false);
    Show(popupWaitFight, true);
    stage_ = Stage::Waiting;
    // Written at once because the first tick comes a full second later.
    WriteWait();
    loopCheckWait.Stop();
    loopCheckWait = InvokeRepeating(1.f, 1.f, [this] { TickWait(); });
}

void DuelScreen::WriteWait() {
    const DuelWait* wait = MatchWait();
    SetText(txtTimeWait,
            CurrencyManager::ConvertTime(wait != nullptr ? static_cast<int>(wait->Left()) : 0));
}

void DuelScreen::TickWait() {
    WriteWait();
    const DuelWait* wait = MatchWait();
    // Skipping the wait relies on this check: SkipWait changes only the DuelWait, and the next
    // tick sees it is over, stops the loop and opens the search.
    if (wait == nullptr || !wait->Waiting()) {
        loopCheckWait.Stop();
        ShowSearch();
        Show(popupWaitFight, false);
    }
}

void DuelScreen::ButtonFight() {
    if (!Accepts({Stage::Ready})) {
        return;
    }
    PostEvent<EventID::OnShowModelOnUI>(*this, false);
    Show(PanelMainFight, true);
    Show(TextTut, true);
    if (objCountDown) {
        objCountDown->gameObject().SetActive(false);
    }
    Show(popupSearchEnemy, false);
    // Set before BeginFight, because Win and Lose ignore a result that arrives in another stage.
    stage_ = Stage::Fighting;
    BeginFight();
    AnalyticManager::LogEvent(std::string(config.fightEvent));
}

void DuelScreen::StartCountDown() {
    for (const auto& o : objMain) {
        Show(o, false);
    }
    countDown = 3;
    if (objCountDown) {
        // A fade left from an earlier countdown would go on lowering the alpha, so it is killed
        // before the alpha is reset. The circle below gets the same treatment.
        world().tweens().Kill(objCountDown->life());
        objCountDown->SetAlpha(1.f);
        objCountDown->gameObject().SetActive(true);
    }
    if (imgCircle) {
        world().tweens().Kill(imgCircle->life());
        imgCircle->SetFillAmount(1.f);
        ff::ui::DoFillAmount(*imgCircle, 0.f, kCountdownSeconds).SetEase(ff::Ease::Linear);
    }
    counting_.Stop();
    counting_ = StartSequence(CountDownSteps());
}

// Shows 3, 2, 1 and "Fight!" for one second each, so OnCountdownEnd runs about four seconds after
// the start. The value 0 stands for the "Fight!" step, and `last` is taken before the wait so that
// this step also gets its full second.
ff::Sequence DuelScreen::CountDownSteps() {
    while (true) {
        const bool last = countDown <= 0;
        ShowCountNumber();
        co_await ff::Wait{1.f};
        if (last) {
            OnCountdownEnd();
            co_return;
        }
        --countDown;
    }
}

void DuelScreen::ShowCountNumber() {
    if (countDown > 0) {
        SetText(txtCountDown, std::to_string(countDown));
        PlaySound(CountdownSound(countDown));
    } else {
        PlaySound(sound::kFight);
        SetText(txtCountDown, "Fight!");
        if (objCountDown) {
            // The delay matches the one-second wait in CountDownSteps, so the panel starts to fade
            // about when the fight controls return.
            ff::ui::DoFade(*objCountDown, 0.f, 0.3f).SetDelay(1.f);
        }
    }
    if (!txtCountDown) {
        return;
    }
    ff::ui::Text& text = *txtCountDown;
    // Colour tweens hang on the text and scale tweens on its transform, so both are killed before
    // the next number restarts them.
    world().tweens().Kill(text.life());
    ff::DoKill(text.transform());
    text.color = kClearBlack;
    text.transform().SetLocalScale(glm::vec3(kCountStartScale));
    ff::ui::DoColor(text, kOpaqueWhite, 0.2f).OnComplete([label = txtCountDown] {
        if (label) {
            // Fading in takes 0.2 s, holding 0.4 s and fading out 0.3 s: 0.9 s in all, which fits
            // inside the one-second step.
            ff::ui::DoColor(*label, kClearBlack, 0.3f).SetDelay(0.4f);
        }
    });
    ff::DoScale(text.transform(), 1.f, 0.5f).SetEase(ff::Ease::OutQuint);
}

void DuelScreen::OnCountdownEnd() {
    Show(TextTut, false);
    for (const auto& o : objMain) {
        Show(o, true);
    }
}

// Only the first result of a fight counts. Leaving Fighting here makes a repeated Win or a late
// Lose return early, so the task and the analytics event are not counted twice.
void DuelScreen::Win() {
    if (stage_ != Stage::Fighting) {
        return;
    }
    stage_ = Stage::Won;
    SetText(txtEnergyWin, CurrencyManager::Convert(rewardEnergyWin));
    SetText(txtGemWin, CurrencyManager::Convert(rewardGemWin));
    Show(popupWin, true);
    AnalyticManager::LogEvent(std::string(config.winEvent));
    if (AreaController::links.updateValueTask) {
        AreaController::links.updateValueTask(kDuelWinTask, config.dailyMiniGame, 1);
    }
    PlaySound(sound::kWin);
}

void DuelScreen::Lose() {
    if (stage_ != Stage::Fighting) {
        return;
    }
    stage_ = Stage::Lost;
    // The field itself is divided, so Collect later pays the reduced energy: 200 becomes 20. The
    // stage check above keeps a second call from dividing again.
    rewardEnergyWin /= kDuelLossDivisor;
    SetText(txtEnergyLose, CurrencyManager::Convert(rewardEnergyWin));
    Show(popupLose, true);
    AnalyticManager::LogEvent(std::string(config.loseEvent));
    PlaySound(sound::kLose);
}

void DuelScreen::CloseSearch() {
    if (Accepts({Stage::Searching, Stage::Ready})) {
        EndDuel();
    }
}

void DuelScreen::SkipWait() {
    if (!Accepts({Stage::Waiting})) {
        return;
    }
    Offer(config.skipPlacement, [](DuelScreen& screen) {
        if (DuelWait* wait = screen.MatchWait()) {
            wait->Skip();  // the next tick opens the search
        }
    });
}

void DuelScreen::CloseWait() {
    if (Accepts({Stage::Waiting})) {
        loopCheckWait.Stop();
        EndDuel();
    }
}

void DuelScreen::BtnClaimWin() {
    if (!Accepts({Stage::Won})) {
        return;
    }
    Offer(config.claimPlacement, [](DuelScreen& screen) {
        // The stage is checked again because the advert's answer comes later than the press that
        // Accepts let through.
        if (screen.stage_ == Stage::Won) {
            screen.Collect(kDuelClaimFactor);
            screen.EndDuel();
        }
    });
}

void DuelScreen::BtnNotks() {
    if (!Accepts({Stage::Won, Stage::Lost})) {
        return;
    }
    if (AreaController::links.showInterWinLose) {
        AreaController::links.showInterWinLose();
    }
    Collect(1);
    EndDuel();
    Show(popupLose, false);
    Show(popupWin, false);
}

void DuelScreen::Rematch() {
    if (!Accepts({Stage::Won, Stage::Lost})) {
        return;
    }
    // The result popup stays up until the advert is granted; ShowSearch then hides it. A failed
    // advert leaves the player where they were, free to press again.
    Offer(config.rematchPlacement, [](DuelScreen& screen) {
        if (screen.stage_ == Stage::Won || screen.stage_ == Stage::Lost) {
            screen.NewMatch();
            screen.ShowSearch();
        }
    });
}

// Multiplies both rewards by the factor: with 5, 30 energy and 2 gems become 150 and 10. The HUD
// delays the flight when there is one; otherwise it starts at once.
void DuelScreen::Collect(int factor) {
    // The amounts are fixed now: the screen may show another match before they land.
    const float energy = rewardEnergyWin * static_cast<float>(factor);
    const int gems = rewardGemWin * factor;
    auto fly = [screen = handle<DuelScreen>(), energy, gems] { FlyRewards(screen, energy, gems); };
    if (UIControllerMain* hud = UIControllerMain::Get()) {
        hud->DelayReceiveReward(std::move(fly), kRewardDelaySeconds);
    } else {
        fly();
    }
}

// Runs `granted` only if the advert pays out while this request is still the latest. Without an
// AdManager nothing happens and no offer is left pending, so the buttons keep working.
void DuelScreen::Offer(std::string_view placement, std::function<void(DuelScreen&)> granted) {
    AdManager* ads = AdManager::Instance;
    if (ads == nullptr) {
        return;
    }
    // Flag and id are set before ShowReward, so that an answer given during that call already
    // finds them in place.
    offerPending_ = true;
    const std::uint64_t id = ++offerId_;
    const ff::Handle<DuelScreen> self = handle<DuelScreen>();
    // An answer for a screen that has closed or moved on since is dropped.
    ads->ShowReward(
        [self, id, granted = std::move(granted)] {
            if (self && self->offerId_ == id) {
                // Cleared before the action runs, so an action that made a new offer would not
                // have its flag wiped afterwards.
                self->offerPending_ = false;
                granted(*self);
            }
        },
        [self, id] {
            if (self && self->offerId_ == id) {
                self->offerPending_ = false;
            }
            // Shown even when the answer is stale, since the toast does not depend on the screen.
            ShowToast(kAdFailed);
        },
        std::string(placement));
}

void DuelScreen::EndDuel() {
    GameManager* gm = GameManager::instance;
    // The status is freed only if it is still this duel's own, so another activity that has since
    // taken over is not ended.
    if (gm != nullptr && gm->Status() == config.status) {
        gm->ChangeStatus(StatusAction::Free, {});
    }
    PostEvent<EventID::OnShowModelOnUI>(*this, false);
}

}  // namespace game
