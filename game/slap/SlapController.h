#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scheduler.h"
#include "game/duel/DuelWait.h"
#include "game/slap/SlapDuel.h"

#include <array>
#include <string>
#include <vector>

namespace game {

class AreaController;
class EnemySlap;
class PlayerSlap;

// The slap duel: turns in which the player's slap strength comes from the timing bar and the
// opponent's from its odds, health from power, the result 2 s after a fighter falls and the
// wait before the next duel. It installs itself as the slap area's starter when it wakes.
class SlapController : public ff::Component {
  public:
    static SlapController* instance;

    static constexpr float kDamagePerPower = 15.f;
    static constexpr float kHealthPerPower = 65.f;
    // Both fighters slap at the body size of this power (power-level row 200).
    static constexpr float kFightSizePower = 201.f;
    // The opponent's pause before its slap, and from a fall to the result popup.
    static constexpr float kEnemyDelay = 2.5f;
    static constexpr float kResultDelay = 2.f;
    // After the player's weak (red) slap the opponent hits this much harder.
    static constexpr float kRedPenalty = 1.5f;
    static constexpr int kMegaVariants = 8;
    static constexpr int kNormalVariants = 3;

    StatusSlap statusSlap = StatusSlap::None;
    ff::Handle<PlayerSlap> player;
    ff::Handle<EnemySlap> enemy;
    int IDMegaSlap = 0;
    int IDNormalSlap = 0;
    bool isNormalSlap = false;
    bool isPlayerSlap = true;
    // The opponent's odds in percent: red, yellow, green.
    std::vector<float> skillLevels{20.f, 50.f, 30.f};
    float damagePlayer = 0.f;
    float damageEnemy = 0.f;
    float Mutiplier = 1.f;
    std::array<ff::Handle<ff::GameObject>, 2> cameraView;
    ColorSection tempColorPlayer = ColorSection::Yellow;
    float PowerEnemy = 0.f;
    float PowerPlayer = 0.f;
    float originDamagePlayer = 0.f;
    float originHpPlayer = 0.f;
    float originDamageEnemy = 0.f;
    float originHpEnemy = 0.f;
    std::string nameEnemy;
    // timeWait and TimeWaitFight.
    DuelWait wait{kSlapDuel.waitSeconds};
    // Duels decided in this session, for the summary.
    int wins = 0;
    int losses = 0;

    // Prepares a duel against the opponent: both fighters, its power and name, the cards.
    void InitData(ff::Handle<EnemySlap> _enemy);
    // From the fight button: the player's first turn at once.
    void StartFight();
    // A slap of this strength by whoever's turn it is; the player's only on its turn.
    void Slap(ColorSection colorSection);
    void ChangeStatus(StatusSlap _status);
    // The slap's turn is over: the other side's turn.
    void EndTurn();
    void DelayEnemySlap();
    // The current slapper's hand lands on the other fighter (once per slap).
    void LandSlap(bool byPlayer);
    // A fighter's health reached 0: the result.
    void Fell(bool playerFell);
    void ShowResult(bool _isWin);
    void ShowHealth(bool isPlayer, float hp, float total);
    // The screen closed: no duel is running.
    void Close();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    static void StartFromArea(AreaController& area);
    void SetSlapMega();
    void SetSlapNormal();
    void StopTimers();

    bool hitPending_ = false;
    ff::TimerHandle enemyTurn_;
    ff::TimerHandle result_;
};

}  // namespace game
