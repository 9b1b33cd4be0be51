#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/EventID.h"

#include <string>

namespace ff::ui {
class Text;
}

namespace game {

// A HUD counter: redraws its text from the store when its event is posted and whenever it is
// shown again. It holds no amount of its own.
class WalletCounter : public ff::Component {
  public:
    bool isStartDone = false;

    void Start() override;
    void OnEnable() override;

    // The counter's test button: does something only in the hidden test mode.
    virtual void OnClickTest() = 0;
    void Redraw();

  protected:
    // Registers Redraw for the counter's event.
    virtual void ListenForUpdates() = 0;
    virtual std::string Value() const = 0;
    virtual ff::Handle<ff::ui::Text>& Label() = 0;
};

class EnergyManager : public WalletCounter {
  public:
    ff::Handle<ff::ui::Text> txtEnergy;
    void OnClickTest() override;  // +100000 energy

  protected:
    void ListenForUpdates() override;
    std::string Value() const override;
    ff::Handle<ff::ui::Text>& Label() override { return txtEnergy; }
};

class GemManager : public WalletCounter {
  public:
    ff::Handle<ff::ui::Text> txtGem;
    void OnClickTest() override;  // +100 gems

  protected:
    void ListenForUpdates() override;
    std::string Value() const override;
    ff::Handle<ff::ui::Text>& Label() override { return txtGem; }
};

class PowerManager : public WalletCounter {
  public:
    ff::Handle<ff::ui::Text> txtPower;
    void OnClickTest() override;  // one power level, then the level-change event

  protected:
    void ListenForUpdates() override;
    std::string Value() const override;
    ff::Handle<ff::ui::Text>& Label() override { return txtPower; }
};

}  // namespace game
