#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

// How a shown advert looks on desktop: a card of the game's own over everything, saying it is an
// advert, with a countdown and a close button; and a strip at the bottom for the banner.
class AdCard : public ff::Component {
  public:
    ff::Handle<ff::GameObject> card;
    ff::Handle<ff::ui::Text> txtKind;
    ff::Handle<ff::ui::Text> txtCountdown;
    ff::Handle<ff::GameObject> banner;

    // The player's close button.
    void Close();

    void Update() override;

  private:
    bool muted_ = false;
};

}  // namespace game
