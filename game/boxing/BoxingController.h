#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/boxing/BoxingDuel.h"
#include "game/duel/DuelWait.h"

namespace game {

class AreaController;
class EnemyCharacterBoxing;
class PlayerCharacterBoxing;

// The boxing match: the opponent's power, the fight's start after the countdown, the result
// and, 4 s later, the result popup and the wait before the next match. It installs itself as
// the boxing area's starter when it wakes.
class BoxingController : public ff::Component {
  public:
    static BoxingController* instance;

    // Both boxers fight at the body size of this power (power-level row 100).
    static constexpr float kFightSizePower = 101.f;
    // From the fight button to the first punch, and from the result to its popup (game time).
    static constexpr float kStartDelay = 4.f;
    static constexpr float kResultDelay = 4.f;

    ff::Handle<PlayerCharacterBoxing> player;
    ff::Handle<EnemyCharacterBoxing> enemy;
    bool result = false;
    // timeWait and TimeWaitFight.
    DuelWait wait{kBoxingDuel.waitSeconds};
    float PowerEnemy = 0.f;
    // Matches decided in this session, for the summary.
    int wins = 0;
    int losses = 0;

    // Prepares a match against the opponent: both boxers, the opponent's power, the cards.
    void InitBoxing(ff::Handle<EnemyCharacterBoxing> _enemy);
    // From the fight button: the fighters at fight size, the countdown, the fight 4 s later.
    void StartFight();
    void DelayStart();
    // A boxer's health ran out; only the first result of a match counts.
    void ResultMatch(bool _isWin);
    void DelayShowUIResult();
    // A match has been prepared and not yet decided.
    bool MatchOpen() const { return open_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    static void StartFromArea(AreaController& area);

    bool open_ = false;
    bool started_ = false;
};

}  // namespace game
