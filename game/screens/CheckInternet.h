#pragma once

#include "engine/core/Component.h"

namespace game {

// The notice that covers the game and stops time while the device has no network. Checked once
// a second of real time; the retry button lets the player go on without network for 60 s.
class CheckInternet : public ff::Component {
  public:
    static constexpr float kPassSeconds = 60.f;

    bool pass = false;

    void BtnRetry();
    void RecheckInternet();

    void Start() override;

  private:
    bool pausedGame_ = false;  // the notice stopped the game and will start it again
    void Check();
};

}  // namespace game
