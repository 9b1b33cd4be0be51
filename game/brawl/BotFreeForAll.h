#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/brawl/FighterSight.h"

#include <vector>

namespace ff {
class NavMeshAgent;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace ff

namespace game {

class ControlSkin;
class FighterFreeForAll;

// A rival of the brawl on a crowd agent: a random level, looks, name and flag, and from the
// battle's start it heads every 4 s for a fighter picked at random, looks for fighters in its
// cone every second and attacks the one it heads for when it sees it, and throws what it
// picks up at the next chance.
class BotFreeForAll : public ff::Component {
  public:
    static constexpr float kPickSeconds = 4.f;
    static constexpr float kThrowCheckSeconds = 0.5f;
    static constexpr float kLookSeconds = 1.f;

    ff::Handle<ff::NavMeshAgent> agent;
    ff::Handle<FighterFreeForAll> fighter;
    ff::Handle<ControlSkin> controlSkin;
    ff::Handle<ff::ui::Image> imgFlag;
    ff::Handle<ff::GameObject> targetEnemy;
    std::vector<ff::Handle<ff::GameObject>> enemy;
    SightCone sight;
    bool isMove = false;

    void InitData(int _levelPower);
    void GameFreeForAllBattleBegin();
    // The throw check: a bot holding a weapon throws it.
    void ThrowCheck();
    // The sight check: the fighter headed for, when seen, is attacked.
    void Look();
    // Picks the next target among the player and every bot (itself included).
    void PickTarget();

    void OnEnable() override;
    void Update() override;

  private:
    ff::Sequence PathSequence();
    void SetSpeedMove(float speed);
};

}  // namespace game
