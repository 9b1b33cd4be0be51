#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sequence.h"
#include "engine/core/Tween.h"

#include <array>

namespace ff::ui {
class Button;
class Image;
class Text;
class UIElement;
}  // namespace ff::ui

namespace game {

// The battle-ground screen: the start booster, the kill count, the power and speed boosters
// with their countdowns, the revive offer and the result with its gems.
class UIControllerIO : public ff::Component {
  public:
    static UIControllerIO* instance;
    static constexpr int kPower = 0;
    static constexpr int kSpeed = 1;
    static constexpr int kGemsPerKill = 5;
    static constexpr float kRewardDelay = 1.3f;

    ff::Handle<ff::ui::UIElement> iconEnergy;
    ff::Handle<ff::ui::Text> txtEnemyKill;
    int timeX2Speed = 30;
    int timeX2Power = 30;
    int timeUseBoostSpeed = 0;
    int timeUseBoostPower = 0;
    ff::SequenceHandle cdX2Speed;
    ff::SequenceHandle cdX2Power;
    int killer = 0;
    std::array<ff::Handle<ff::GameObject>, 2> objIconAdsBooster;
    std::array<ff::Handle<ff::GameObject>, 2> objIconCountBooster;
    std::array<ff::Handle<ff::ui::Text>, 2> txtCountBooster;
    std::array<ff::Handle<ff::GameObject>, 2> objIconTimeBooster;
    std::array<ff::Handle<ff::ui::Text>, 2> txtTimeBooster;
    std::array<ff::Handle<ff::ui::Image>, 2> fillBooster;
    std::array<ff::Handle<ff::ui::Button>, 2> btnBooster;
    ff::Handle<ff::GameObject> objBoosterStart;
    ff::Handle<ff::GameObject> popupRevive;
    ff::Handle<ff::ui::Text> txtTimeRevive;
    ff::Handle<ff::ui::Image> imgFillRevive;
    ff::Handle<ff::GameObject> popupResult;
    ff::Handle<ff::ui::Text> txtKill;
    ff::Handle<ff::ui::Text> txtGemReward;
    int gemReward = 0;
    int timeRevive = 5;
    ff::SequenceHandle reviveCountdown;
    ff::Tween reviveFill;
    // The result has paid its gems (with or without the advert).
    bool resultPaid = false;
    // Gems credited by results since the scene started.
    int gemsPaid = 0;

    void StartIO();
    void UpdateInfoKill(int countEnemyDie);
    void ShowPopupRevive();
    void ShowPopupResult();
    void ChooseBoosterStart(int typeStart);
    void ButtonX2Power();
    void ButtonX2Speed();
    void EndIO();
    void btnRevive();
    void NoRevive();
    void BtnClaim();
    void BtnNotks();

    void Awake() override;
    // The UI root shows the screen when a battle starts.
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void TurnoffBooster();
    void UpdateInfoBooster(int id);
    void OutIo();
    void UseBooster(int id);
    void SwitchBooster(int id, bool on) const;
    void PayGems(int gems);
    ff::Sequence CountDownBooster(int idBooster);
    // The offer's countdown; resumed after a failed advert without its first tick.
    ff::Sequence delayRevive(bool tickFirst);
    void ResumeRevive();
};

}  // namespace game
