#include "game/boxing/EnemyCharacterBoxing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/boxing/BoxingController.h"
#include "game/boxing/PlayerCharacterBoxing.h"
#include "game/boxing/UIControllerBoxing.h"
#include "game/data/Datamanager.h"
#include "game/player/BodyFace.h"
#include "game/player/ControlMuscle.h"
#include "game/player/ControlSkin.h"
#include "game/player/ModelPreview.h"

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
    Dress(PowerEnemy);
    damage = kDamagePerPower * PowerEnemy;
    minAtk = kMinAtk;
    maxAtk = kMaxAtk;
    healthPoint = TotalHealth = kHealthPerPower * PowerEnemy;
    attackCD = autoAttackCD = kAttackCD;
    const Datamanager* data = Datamanager::instance;
    ff::Random& random = world().random();
    // The last name and the last face are never drawn.
    nameEnemy.clear();
    if (data != nullptr && !data->Tables().fakeName.fakeName.empty()) {
        const auto& names = data->Tables().fakeName.fakeName;
        nameEnemy =
            names[static_cast<std::size_t>(Datamanager::RandomIdSkin(names.size(), random))].Name;
    }
    if (UIControllerBoxing* screen = UIControllerBoxing::instance) {
        screen->InitInfo(false, nameEnemy, damage, healthPoint);
    }
    if (data != nullptr && bodyCurrent && bodyCurrent->face) {
        bodyCurrent->face->material = data->GetEmoji(data->RandomIdEmoji(random));
    }
}

void EnemyCharacterBoxing::Dress(float power) {
    const Datamanager* data = Datamanager::instance;
    if (data == nullptr) {
        return;
    }
    const GameTables& t = data->Tables();
    const int model = data->GetIdModelMuscle(power);
    ff::Random& random = world().random();
    auto draw = [&](const std::vector<DataSkin>& table) {
        const std::size_t count = model < static_cast<int>(table.size())
                                      ? table[static_cast<std::size_t>(model)].objPrefabs.size()
                                      : 0;
        return Datamanager::RandomIdSkin(count, random);
    };
    const int hair = draw(t.dataHair);
    const int body = draw(t.dataBody);
    const int leg = draw(t.dataLeg);
    if (controlMuscle) {
        controlMuscle->InitMuscle(power, true);
        bodyCurrent = controlMuscle->bodyCurrent;
    }
    if (controlSkin) {
        controlSkin->InitSkin(power, nullptr, SkinPieceAt(t.dataHair, model, hair),
                              SkinPieceAt(t.dataBody, model, body),
                              SkinPieceAt(t.dataLeg, model, leg), kDressDelay, false);
    }
    // Shown when the fight starts.
    if (bodyCurrent) {
        bodyCurrent->gameObject().SetActive(false);
    }
    if (ModelPreview::instance != nullptr) {
        ModelPreview::instance->SetInfoTargetShow(power, hair, body, leg);
    }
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
        BoxingController::instance->ResultMatch(true);
    }
    if (UIControllerBoxing* screen = UIControllerBoxing::instance) {
        screen->SetInfoHp(false, healthPoint, TotalHealth);
    }
}

void EnemyCharacterBoxing::HitCompetitor(int /*id*/) {
    const PlayerCharacterBoxing* rival = Rival();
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
