#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/data/DataGame.h"

#include <functional>
#include <string>
#include <vector>

namespace ff {
class GameObject;
}
namespace ff::ui {
class CanvasGroup;
class Image;
class Text;
class UIElement;
}  // namespace ff::ui

namespace game {

class Datamanager;

// The main canvas while the player walks the gym: the map and body bars, the map unlock, the
// activity fade, delayed mini-game rewards, the booster bars, and the pieces other screens reach
// (HUD icons the reward flights aim at, the offer popups, the training marker).
class UIControllerMain : public ff::Component {
  public:
    static constexpr float kBarSeconds = 0.2f;
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kFadeHoldSeconds = 0.2f;
    static constexpr float kFadeOutSeconds = 0.5f;
    // Body models from this id on have no body bar.
    static constexpr int kLastModelWithBar = 3;

    Datamanager* datamanager = nullptr;
    ff::Handle<ff::GameObject> objMain;
    ff::Handle<ff::ui::UIElement> posCharacterMain;
    ff::Handle<ff::ui::UIElement> iconEnergy;
    ff::Handle<ff::ui::UIElement> iconPower;
    ff::Handle<ff::ui::UIElement> iconGem;
    ff::Handle<ff::GameObject> objProgress;
    ff::Handle<ff::ui::Image> imgFillProgress;
    ff::Handle<ff::ui::Text> txtProgress;
    ff::Handle<ff::ui::CanvasGroup> fadeChangeStatus;
    ff::Handle<ff::GameObject> popupRvChest;
    ff::Handle<ff::GameObject> popupRvSkate;
    ff::Handle<ff::GameObject> popupRvMagnet;
    ff::Handle<ff::GameObject> popupRvUnlockMap;
    // Each bar's container is the fill's parent object.
    ff::Handle<ff::ui::Image> imgFillSkate;
    ff::Handle<ff::ui::Image> imgFillMagnet;
    ff::Handle<ff::GameObject> btnShop;
    ff::Handle<ff::GameObject> objProgressBody;
    ff::Handle<ff::ui::Image> imgFillProgressBody;
    ff::Handle<ff::ui::Text> txtProgressBody;
    // The body model dataUpgrades was built for; -1 before the first redraw.
    int modelBodyCurrent = -1;
    std::vector<DataUpgrade> dataUpgrades;

    // The main screen on the UI root's main canvas; null when there is none.
    static UIControllerMain* Get();

    // Redraws both bars and opens the next map when the level reaches its requirement.
    void OnChangeLevelPower();
    // Covers the screen, runs the action, uncovers it. Without an overlay the action runs at
    // once.
    void Fade(std::function<void()> action);
    // Runs the reward after timeDelay seconds of game time, whatever happens to the screen that
    // asked for it.
    void DelayReceiveReward(std::function<void()> reward, float timeDelay);
    void UpdateValueFillSkate(float _value, float _valueMax);
    void UpdateValueFillMagnet(float _value, float _valueMax);

    void OnEnable() override;
    void Start() override;

  private:
    void DrawBodyBar(int level);
    ff::Sequence RewardAfter(std::function<void()> reward, float timeDelay);
};

// The body bar's text: the share as a percentage to two decimals, halves to even, in its
// shortest form ("50%", "33.33%").
std::string BodyPercentText(float share);

}  // namespace game
