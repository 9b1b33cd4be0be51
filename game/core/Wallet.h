#pragma once

namespace game {

// The wallet's writer as the game state sees it: the UI root registers itself as this world
// service while it lives. Without it nothing is credited.
class Wallet {
  public:
    // Writes the store, then announces the change.
    virtual void UpdateEnergy(float delta) = 0;

  protected:
    ~Wallet() = default;
};

}  // namespace game
