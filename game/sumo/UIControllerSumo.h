#pragma once

#include "game/duel/DuelScreen.h"

namespace game {

// The sumo screen: the shared duel screen with sumo's values around the bout, plus the push
// button, the balance bar (the player's share of the pool) and the push hint.
class UIControllerSumo : public DuelScreen {
  public:
    static UIControllerSumo* instance;

    ff::Handle<ff::ui::Image> fill;
    ff::Handle<ff::GameObject> tut;

    UIControllerSumo();

    // A wrestler's name on its card and over the bout; the bot's also fixes the reward.
    void InitInfo(bool isPlayer, const std::string& name);
    // The push button.
    void Push();

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;

  protected:
    DuelWait* MatchWait() override;
    void BeginFight() override;
    void NewMatch() override;
    void OnCountdownEnd() override;
};

}  // namespace game
