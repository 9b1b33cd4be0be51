#pragma once

namespace game {

// The offer of more energy for an advert, opened when the player cannot pay a repetition. The
// training screen makes it; the player finds it on the training canvas.
class MoreEnergyOffer {
  public:
    virtual void ShowPopupMoreEnergy(float energy) = 0;

  protected:
    ~MoreEnergyOffer() = default;
};

}  // namespace game
