#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace ff::ui {
class Button;
class Text;
}  // namespace ff::ui

namespace game {

class PlayerController;

// A main-screen offer that is free the first time and then costs a rewarded advert: the energy
// chest, the magnet and the skateboard. While an advert is out a second claim is ignored; an
// advert that pays after the popup was closed still grants the offer.
class PopupRvOffer : public ff::Component {
  public:
    static constexpr int kSoundShown = 49;

    ff::Handle<ff::ui::Button> btnClaim;
    ff::Handle<ff::ui::Button> btnNothanks;
    ff::Handle<ff::ui::Button> btnFree;

    void Claim();
    void Nothank();
    void Free();

    void OnEnable() override;
    void Start() override;

  protected:
    // The stored count of grants; only whether it is zero is read.
    virtual int TimesReceived() const = 0;
    virtual void SetTimesReceived(int times) = 0;
    // Whether an advert's grant counts as a receipt too (the chest's does).
    virtual bool ClaimCounts() const = 0;
    virtual const char* Placement() const = 0;
    virtual void Grant() = 0;
    virtual void AskInterBack() = 0;
    // Extra work each time the popup is shown.
    virtual void OnShown() {}

    // The player of the scene, or null.
    static PlayerController* Player();

  private:
    bool advertOut_ = false;

    void Hide();
};

// A lump of energy that grows with the power level.
class PopupRvChest : public PopupRvOffer {
  public:
    static constexpr float kEnergyTimes = 50.f;
    float energy = 0.f;
    ff::Handle<ff::ui::Text> txtReward;

  protected:
    int TimesReceived() const override;
    void SetTimesReceived(int times) override;
    bool ClaimCounts() const override { return true; }
    const char* Placement() const override { return "rv_chest"; }
    void Grant() override;
    void AskInterBack() override;
    void OnShown() override;
};

// The magnet booster: energy pickups fly to the player.
class PopupRvMagnet : public PopupRvOffer {
  protected:
    int TimesReceived() const override;
    void SetTimesReceived(int times) override;
    bool ClaimCounts() const override { return false; }
    const char* Placement() const override { return "Rv_Magnet"; }
    void Grant() override;
    void AskInterBack() override;
};

// The skateboard speed booster.
class PopupRvSkateBoard : public PopupRvOffer {
  protected:
    int TimesReceived() const override;
    void SetTimesReceived(int times) override;
    bool ClaimCounts() const override { return false; }
    const char* Placement() const override { return "Rv_Skate"; }
    void Grant() override;
    void AskInterBack() override;
};

}  // namespace game
