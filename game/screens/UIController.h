#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/Activities.h"
#include "game/core/Wallet.h"

namespace ff {
class GameObject;
}
namespace ff::ui {
class FixedTouchField;
class FloatingJoystick;
}  // namespace ff::ui

namespace game {

struct MesssageChangeStatusAction;

// The UI root: one canvas per activity, and the wallet's only writer.
class UIController : public ff::Component, public Wallet {
  public:
    static UIController* instance;

    ff::Handle<ff::GameObject> CanvasMain;
    ff::Handle<ff::GameObject> CanvasTraining;
    ff::Handle<ff::GameObject> CanvasIO;
    ff::Handle<ff::GameObject> CanvasBoxing;
    ff::Handle<ff::GameObject> CanvasSlap;
    ff::Handle<ff::GameObject> CanvasSumo;
    ff::Handle<ff::GameObject> CanvasFreeForAll;
    // Parts of the main canvas the switching shows and hides.
    ff::Handle<ff::GameObject> objMain;
    ff::Handle<ff::GameObject> btnShop;
    // The on-screen joystick the movement reads, and the camera-drag field.
    ff::Handle<ff::ui::FloatingJoystick> _joystick;
    ff::Handle<ff::ui::FixedTouchField> touch;
    // Full-screen overlay that blocks input while an advert is up.
    ff::Handle<ff::GameObject> objLockControl;

    // Wallet: each writes the store, then announces the change.
    void UpdateEnergy(float delta) override;
    void UpdateGem(int delta);
    void UpdatePower(int delta);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    ff::Handle<ff::GameObject>* CanvasOf(ActivityCanvas canvas);
    void ShowCanvas(ActivityCanvas canvas, bool shown);
    void OnChangeStatus(const MesssageChangeStatusAction& msg);
};

// Levels whose reaching is reported to analytics: 10, 20 and 30, then every multiple of 50.
bool IsReportedLevel(int level);

}  // namespace game
