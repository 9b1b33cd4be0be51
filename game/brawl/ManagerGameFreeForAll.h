#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sequence.h"
#include "game/art/FlagArt.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace ff {
struct Template;
}

namespace game {

class AreaController;

// What the brawls of this scene have seen, for the summary.
struct BrawlTally {
    int matches = 0;
    int hits = 0;
    int knockOuts = 0;
    int hitsByPlayer = 0;
    int knockOutsByPlayer = 0;
    int playerKnockOuts = 0;
    int weaponsThrown = 0;
    int weaponsThrownByPlayer = 0;
};

// The free-for-all match: it fills the arena with bots, drops a weapon from the sky every
// second and clears the arena when the player ends the brawl. While it lives the free-for-all
// area starts through it.
class ManagerGameFreeForAll : public ff::Component {
  public:
    static ManagerGameFreeForAll* instance;
    static constexpr int kMaxWeapons = 50;
    static constexpr int kBotLevelLow = 10;
    static constexpr int kBotLevelHigh = 150;
    static constexpr float kDropHeight = 20.f;
    static constexpr float kSpawnHeight = -1.f;
    static constexpr float kDropSeconds = 1.f;

    int TotalBot = 8;
    std::shared_ptr<const ff::Template> botTemplate;
    std::vector<std::shared_ptr<const ff::Template>> weaponTemplates;
    std::vector<ff::Handle<ff::GameObject>> listBot;
    ff::Handle<ff::GameObject> tfcenter;
    float range = 0.f;
    // Weapons dropped since the manager was made; never lowered.
    int weaponsOnMap = 0;
    std::vector<FlagSprite> flags;
    // The bots and the drops draw from a stream of their own, so a brawl moves no other figure.
    ff::Random random;
    BrawlTally tally;

    void Init(ff::GameObject& center, float _range);
    void SpawnBot();
    std::optional<glm::vec3> RandomPoint();
    void ExitFreeForALLGame();
    // The bots of the match that are still standing.
    int BotsStanding() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    ff::Sequence SpawnWeapon();
    void DropWeapon();

    ff::SequenceHandle drops_;
};

}  // namespace game
