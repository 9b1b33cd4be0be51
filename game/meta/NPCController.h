#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>

#include <glm/vec3.hpp>

namespace ff {
class GameObject;
}

namespace game {

class PlayerController;

enum class TypeNPC : int {
    Shop = 0,
    Boxing = 1,
    Slap = 2,
    Chest = 3,
    skate = 4,
    magnet = 5,
    rvGem = 6,
    npcHey = 7,
    npcDailyTask = 8,
    npcUnlockDoor = 9,
};

// A character or stand of the gym. A player walking into its volume makes it (or its circle)
// swell and, for most kinds, is handed an action that runs once the player stands still: an
// offer, the daily tasks, the shop or the gem gift.
class NPCController : public ff::Component {
  public:
    static constexpr float kSwell = 1.2f;
    static constexpr float kSwellSeconds = 0.2f;
    static constexpr float kLidSeconds = 1.f;
    static constexpr int kSoundHey = 46;
    static constexpr int kGemPerMinute = 5;
    static constexpr int kMaxMinutes = 60;

    // Opens the shop on a tab; filled by the shop while it lives.
    static std::function<void(int tab)> openShop;

    TypeNPC typeNPC = TypeNPC::npcHey;
    glm::vec3 originScale{1.f};
    ff::Handle<ff::GameObject> chestLid;
    ff::Handle<ff::GameObject> objCircle;
    int gem = kGemPerMinute;
    int timegem = 1;
    ff::Handle<PlayerController> player;

    void Start() override;
    void OnTriggerEnter(ff::GameObject& other) override;
    void OnTriggerExit(ff::GameObject& other) override;

    // The action a player standing still inside runs.
    void RunAction();

  private:
    bool SwellsCircle() const;
    ff::GameObject* Swelling();
    void Swell(bool in);
    void ShowRvGem();
};

}  // namespace game
