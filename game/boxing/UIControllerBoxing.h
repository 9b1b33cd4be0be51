#pragma once

#include "game/duel/DuelScreen.h"

namespace ff::ui {
class Button;
class Image;
}  // namespace ff::ui

namespace game {

// The boxing screen: the shared duel screen with boxing's values around the boxing match,
// plus the special attack's button and its gauge.
class UIControllerBoxing : public DuelScreen {
  public:
    static UIControllerBoxing* instance;

    ff::Handle<ff::ui::Button> btnSkill;
    // The gauge, the skill button's second child.
    ff::Handle<ff::ui::Image> imgSkill;

    UIControllerBoxing();

    // The gauge at `fill` (0..1); the button is pressable only while armed.
    void SetSkillGauge(float fill, bool armed);
    // The skill button's press: the special attack when the gauge is full.
    void BtnSkill();

    void Awake() override;
    void OnDestroy() override;

  protected:
    DuelWait* MatchWait() override;
    void BeginFight() override;
    void NewMatch() override;
};

}  // namespace game
