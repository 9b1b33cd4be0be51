#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sequence.h"
#include "game/duel/DuelWait.h"
#include "game/sumo/SumoDuel.h"

namespace game {

class AreaController;
class BotSumo;
class PlayerSumo;

// The sumo bout: the bot's power, strengths set when the countdown starts, an exchange of
// pushes every half second over the shared pool until a wrestler has nothing left, the result
// popup 4 s later and the wait before the next bout. It installs itself as the sumo area's
// starter when it wakes.
class SumoRing : public ff::Component {
  public:
    static SumoRing* instance;

    // Both wrestlers push at the body size of this power (power-level row 100).
    static constexpr float kFightSizePower = 101.f;
    static constexpr float kResultDelay = 4.f;

    ff::Handle<ff::GameObject> posPlayer;
    ff::Handle<ff::GameObject> posEnemy;
    ff::Handle<PlayerSumo> sumo1;
    ff::Handle<BotSumo> sumo2;
    float PowerEnemy = 0.f;
    // timeWait and TimeWaitFight.
    DuelWait wait{kSumoDuel.waitSeconds};
    bool isWin = false;
    bool isFighting = false;
    // Bouts decided and exchanges fought in this session, for the summary.
    int wins = 0;
    int losses = 0;
    int exchanges = 0;

    // Prepares a bout: both wrestlers at their start points with 15 points each, the bot's
    // power, looks and name, the balance bar at the middle.
    void LetsDuel(ff::Handle<PlayerSumo> player, ff::Handle<BotSumo> enemy,
                  ff::Handle<ff::GameObject> startPos1, ff::Handle<ff::GameObject> startPos2);
    // The countdown started: the bot shows and the strengths are set.
    void ChangeSizeFight();
    // The countdown ended: the exchanges begin.
    void StartFight();
    // A new bot against the same start points.
    void Rematch();
    void DelayShowUIResult();
    // The screen closed: no bout runs on.
    void Close();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    static void StartFromArea(AreaController& area);
    ff::Sequence Bout();
    void Exchange();
    void EndBout();
    void SetBalance(float fill, float seconds);

    bool prepared_ = false;
    ff::SequenceHandle bout_;
    ff::TimerHandle result_;
};

}  // namespace game
