#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>

namespace ff {
class AnimatorController;
}

namespace game {

class FighterFreeForAll;
class PlayerController;
struct MesssageChangeStatusAction;

// The player's side of the brawl: on entering it the avatar takes the brawl's animation set and
// fresh health from the stored level; during it the attack presses (the screen's button or the
// space key) drive the shared combo, movement is locked while a blow plays out, and a knock-out
// locks movement and camera until the player leaves. Leaving lets go of a weapon in hand.
class MainPlayerFreeForAll : public ff::Component {
  public:
    std::shared_ptr<const ff::AnimatorController> runtimeAnimatorFreeForAll;
    ff::Handle<FighterFreeForAll> fighter;
    ff::Handle<PlayerController> player;

    void InitMiniGameFreeForAll();
    void ActionAttack();

    void OnEnable() override;
    void Update() override;

  private:
    void OnChangeStatusAction(const MesssageChangeStatusAction& msg);
    void Leave();
    bool InBrawl() const;
};

}  // namespace game
