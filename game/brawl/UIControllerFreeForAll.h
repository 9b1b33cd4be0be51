#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace ff::ui {
class Text;
}

namespace game {

class MainPlayerFreeForAll;

// The brawl's screen: the attack button, the count of rivals still standing and the end button
// that clears the arena and takes the player back to the gym.
class UIControllerFreeForAll : public ff::Component {
  public:
    static UIControllerFreeForAll* instance;

    ff::Handle<MainPlayerFreeForAll> player;
    ff::Handle<ff::ui::Text> txtStanding;

    void EndFreeForAllGame();
    void ButtonAttack();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    int shownStanding_ = -1;
};

}  // namespace game
