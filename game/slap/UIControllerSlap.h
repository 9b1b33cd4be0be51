#pragma once

#include "game/duel/DuelScreen.h"
#include "game/slap/SlapDuel.h"

namespace ff::ui {
class UIElement;
}

namespace game {

// The slap screen: the shared duel screen with the slap duel's values around the duel, with
// no countdown, plus the timing bar, its arrow, the damage preview and the slap button.
class UIControllerSlap : public DuelScreen {
  public:
    static UIControllerSlap* instance;

    ff::Handle<ff::GameObject> objColorBar;
    ff::Handle<ff::ui::UIElement> arrow;
    ff::Handle<ff::ui::Text> txtDamageBarDynamic;
    ff::Handle<ff::GameObject> objButtonSlap;

    UIControllerSlap();

    // The duel's state changed: the bar and the button on the player's turn, gone on a slap.
    void OnUpdateUISlap(StatusSlap statusSlap);
    // The slap button: the arrow stops and its section is the slap.
    void BtnSlap();
    // The arrow is sweeping.
    bool Sweeping() const { return sweeping_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnDisable() override;

  protected:
    DuelWait* MatchWait() override;
    void BeginFight() override;
    void NewMatch() override;

  private:
    void MoveArrow();

    bool sweeping_ = false;
    float sweepSeconds_ = 0.f;
};

}  // namespace game
