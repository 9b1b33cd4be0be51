#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/player/MoreEnergyOffer.h"

#include <vector>

namespace ff {
class GameObject;
}
namespace ff::ui {
class Button;
class Text;
class UIElement;
}  // namespace ff::ui

namespace game {

// The training screen: the repetition cost, the tap hint when the next repetition is out of
// reach, the more-energy offer, the free-energy bubble that crosses the screen from time to
// time, and the end of the training.
class UIControllerTrain : public ff::Component, public MoreEnergyOffer {
  public:
    // The bubble comes only once the game has run this long.
    static constexpr float kBubbleMinPlaySeconds = 45.f;
    // Offers are multiples of the repetition cost.
    static constexpr float kBubbleCostFactor = 30.f;
    static constexpr int kPathResolution = 10;

    ff::Handle<ff::ui::Button> btnHome;
    ff::Handle<ff::GameObject> popupMoreEnergy;
    ff::Handle<ff::ui::Text> txtEnergy;
    float moreEnergy = 0.f;
    ff::Handle<ff::ui::Text> txtCostEnergy;
    ff::Handle<ff::GameObject> objTapToSpeed;
    // The free-energy bubble and the nodes of its flight.
    ff::Handle<ff::ui::UIElement> freeEnergy;
    ff::Handle<ff::ui::Text> txtEnergyBooster;
    float EnergyBoosterFree = 0.f;
    std::vector<ff::Handle<ff::ui::UIElement>> posRandom;
    float timeFlyRv = 20.f;
    float timeFirstShow = 10.f;
    float timeShow = 20.f;
    float timeTempShow = 0.f;
    bool isShowing = false;
    ff::Handle<ff::GameObject> autoTap;

    void ShowPopupMoreEnergy(float energy) override;

    void ButtonMoreEnergy();
    void BtnNothankMoreEnegy();
    void TapToSpeed();
    void EndTrain();
    void ButtonAutoTap();
    void ButtonFreeEnergy();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnChangeLevelPower();
    void SetCostLabel();
    void FlyBubble();
};

}  // namespace game
