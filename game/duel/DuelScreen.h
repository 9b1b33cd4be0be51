#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sequence.h"
#include "game/duel/DuelConfig.h"
#include "game/duel/DuelWait.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ff {
class GameObject;
}
namespace ff::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ff::ui

namespace game {

// The screen around a duel, from the wait between matches to the reward: the fake search with
// both fighters' cards, the fight overlay's names and health, the 3-2-1 countdown, the win and
// lose popups, the three advert offers (skip the wait, claim five times, rematch), the delayed
// reward flights and the way back to the gym. Each duel derives its screen from this one,
// gives it its configuration and supplies the match it frames.
class DuelScreen : public ff::Component {
  public:
    // Where the screen is; a button works only in the stage that shows it.
    enum class Stage { Closed, Waiting, Searching, Ready, Fighting, Won, Lost };

    static constexpr float kSearchMinSeconds = 2.f;
    static constexpr float kSearchMaxSeconds = 4.f;
    static constexpr float kCountdownSeconds = 4.f;
    static constexpr float kRewardDelaySeconds = 1.3f;
    static constexpr const char* kAdFailed = "Ad not available!";

    DuelConfig config;

    // The search popup.
    ff::Handle<ff::GameObject> popupSearchEnemy;
    ff::Handle<ff::GameObject> PlayerFrame;
    ff::Handle<ff::GameObject> EnemyFrame;
    ff::Handle<ff::GameObject> btnFight;
    ff::Handle<ff::GameObject> objVs;
    ff::Handle<ff::GameObject> objTitle;
    ff::Handle<ff::GameObject> iconLoading;
    ff::Handle<ff::GameObject> imgSearch;
    ff::Handle<ff::GameObject> btnSearch;
    // The fighters' cards on it.
    ff::Handle<ff::ui::Text> txtNamePlayerInfo;
    ff::Handle<ff::ui::Text> txtDamagePlayerInfo;
    ff::Handle<ff::ui::Text> txtHpPlayerInfo;
    ff::Handle<ff::ui::Text> txtNameEnemyInfo;
    ff::Handle<ff::ui::Text> txtDamageEnemyInfo;
    ff::Handle<ff::ui::Text> txtHpEnemyInfo;

    // The fight overlay; objMain is hidden during the countdown, TextTut shown.
    ff::Handle<ff::GameObject> PanelMainFight;
    std::vector<ff::Handle<ff::GameObject>> objMain;
    ff::Handle<ff::GameObject> TextTut;
    ff::Handle<ff::ui::Text> txtNamePlayer;
    ff::Handle<ff::ui::Text> txtDamagePlayer;
    ff::Handle<ff::ui::Text> txtHPPlayer;
    ff::Handle<ff::ui::Image> imgHpPlayer;
    ff::Handle<ff::ui::Text> txtNameEnemy;
    ff::Handle<ff::ui::Text> txtDamageEnemy;
    ff::Handle<ff::ui::Text> txtHPEnemy;
    ff::Handle<ff::ui::Image> imgHpEnemy;

    // The countdown: its number, the circle that drains over it, the number still to show.
    ff::Handle<ff::ui::CanvasGroup> objCountDown;
    ff::Handle<ff::ui::Text> txtCountDown;
    ff::Handle<ff::ui::Image> imgCircle;
    int countDown = 0;

    // The wait popup and its one-second tick.
    ff::Handle<ff::GameObject> popupWaitFight;
    ff::Handle<ff::ui::Text> txtTimeWait;
    ff::TimerHandle loopCheckWait;

    // The result popups.
    ff::Handle<ff::GameObject> popupWin;
    ff::Handle<ff::ui::Text> txtEnergyWin;
    ff::Handle<ff::ui::Text> txtGemWin;
    ff::Handle<ff::GameObject> popupLose;
    ff::Handle<ff::ui::Text> txtEnergyLose;

    // The current match's reward (a loss cuts the energy to a tenth).
    float rewardEnergyWin = 0.f;
    int rewardGemWin = 0;
    // What this screen's results have credited so far, for the summary.
    double energyPaid = 0.0;
    std::int64_t gemsPaid = 0;

    Stage stage() const { return stage_; }
    // An advert of one of the offers is up: the popups under it take no presses.
    bool offerPending() const { return offerPending_; }

    // A fighter's card and overlay texts; the opponent's card also fixes the match's reward.
    void InitInfo(bool isPlayer, const std::string& name, float damage, float Hp);
    // A fighter's health text ("h/t", never below 0) and bar.
    void SetInfoHp(bool isPlayer, float Hp, float hpOringin);
    void StartCountDown();
    void Win();
    void Lose();

    // The buttons.
    void ButtonFight();
    void CloseSearch();
    void SkipWait();
    void CloseWait();
    void BtnClaimWin();
    void BtnNotks();
    void Rematch();

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The match this screen frames: its wait, its start from the fight button (the countdown
    // is the screen's; the match calls StartCountDown), and a new match against the same
    // opponent for the rematch offer.
    virtual DuelWait* MatchWait() = 0;
    virtual void BeginFight() = 0;
    virtual void NewMatch() = 0;
    // The countdown is over: the hint goes and the overlay is complete.
    virtual void OnCountdownEnd();

    void ShowSearch();
    void ShowWait();
    void EndDuel();

  private:
    void DelayFakeMatchEnemy();
    void TickWait();
    void WriteWait();
    ff::Sequence CountDownSteps();
    void ShowCountNumber();
    // Flies the reward times `factor` to the HUD after the delay; each part is credited when
    // it lands.
    void Collect(int factor);
    // Asks for a rewarded advert; `granted` runs on this screen if it is still there.
    void Offer(std::string_view placement, std::function<void(DuelScreen&)> granted);
    bool Accepts(std::initializer_list<Stage> stages) const;

    Stage stage_ = Stage::Closed;
    bool offerPending_ = false;
    // Each advert asked for, and each opening and closing of the screen, takes a new id: an
    // answer carrying an older one is dropped.
    std::uint64_t offerId_ = 0;
    ff::TimerHandle searching_;
    ff::SequenceHandle counting_;
};

}  // namespace game
