/*
 * Drives the computer boxer as a loop: Attack punches and starts the cooldown, and the cooldown's
 * end calls Attack again. The loop stops when Attack returns early, for example once lastHit or
 * isDie is set, because no new cooldown follows. Damage reaches the player inside Attack, ahead of
 * the animation events that show the landing.
 */
#include "game/boxing/EnemyCharacterBoxing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/boxing/BoxingController.h"
#include "game/boxing/PlayerCharacterBoxing.h"
#include "game/boxing/UIControllerBoxing.h"
#include "game/duel/DuelOpponent.h"

namespace game {

PlayerCharacterBoxing* EnemyCharacterBoxing::Rival() const {
    return BoxingController::instance != nullptr ? BoxingController::instance->player.get()
                                                 : nullptr;
}

float EnemyCharacterBoxing::RivalHealth() const {
    const PlayerCharacterBoxing* rival = Rival();
    return rival != nullptr ? rival->healthPoint : 0.f;
}

void EnemyCharacterBoxing::Init(float PowerEnemy) {
    ClearFlags();
    ff::Random& random = world().random();
    bodyCurrent = DressOpponent(controlMuscle, controlSkin, PowerEnemy, random);
    damage = kDamagePerPower * PowerEnemy;
    minAtk = kMinAtk;
    maxAtk = kMaxAtk;
    // Power 2 gives 130 health and 30 damage, so between boxers of equal power the fifth plain
    // punch decides.
    healthPoint = TotalHealth = kHealthPerPower * PowerEnemy;
    attackCD = autoAttackCD = kAttackCD;
    nameEnemy = OpponentName(random);
    if (UIControllerBoxing* screen = UIControllerBoxing::instance) {
        screen->InitInfo(false, nameEnemy, damage, healthPoint);
    }
    PutOnRandomFace(bodyCurrent, random);
}

void EnemyCharacterBoxing::StartFight() {
    BaseCharacterBoxing::StartFight();
    Attack(RivalHealth());
}

void EnemyCharacterBoxing::Update() {
    // The player's taps hurry the pause after the opponent's next punch.
    if (isFight && TouchBegan(world().input())) {
        attackCD = world().random().Range(minAtk, maxAtk);
    }
}

void EnemyCharacterBoxing::Attack(float health) {
    PlayerCharacterBoxing* rival = Rival();
    if (isDie || !isFight || !canFight || lastHit || rival == nullptr) {
        return;
    }
    BaseCharacterBoxing::Attack(health);
    rival->GetHit(damage);
    // The pause takes attackCD before it is reset, so a tap shortens one pause: after a drawn 0.6
    // the next punch comes 0.6 s later, and without a new tap the one after it follows at 1.1 s.
    StartCDTimer(attackCD);
    attackCD = autoAttackCD;
}

void EnemyCharacterBoxing::StartCDTimer(float timeDelay) {
    cooldown_ = StartSequence(Cooldown(timeDelay));
}

ff::Sequence EnemyCharacterBoxing::Cooldown(float seconds) {
    canFight = false;
    co_await ff::Wait{seconds};
    canFight = true;
    Attack(RivalHealth());
}

void EnemyCharacterBoxing::GetHit(float damageTaken) {
    healthPoint -= damageTaken;
    if (healthPoint <= 0.f && BoxingController::instance != nullptr) {
        // ResultMatch takes the player's view, so true means this boxer lost.
        BoxingController::instance->ResultMatch(true);
    }
    if (UIControllerBoxing* screen = UIControllerBoxing::instance) {
        screen->SetInfoHp(false, healthPoint, TotalHealth);
    }
}

void EnemyCharacterBoxing::HitCompetitor(int /*id*/) {
    const PlayerCharacterBoxing* rival = Rival();
    // The landing is not shown during the player's special attack or a final punch of either side.
    if (!lastHit && rival != nullptr && !rival->isLockAction && !rival->lastHit) {
        PlayLanding();
    }
}

void EnemyCharacterBoxing::LastHitCompetitor() {
    if (PlayerCharacterBoxing* rival = Rival()) {
        rival->ActionDie();
    }
    PlayLastLanding();
}

}  // namespace game
