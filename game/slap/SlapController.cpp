/*
 * Drives the slap duel as a state machine that both fighters and the screen report to. InitData
 * prepares the fighters and sets Ready, and StartFight opens the player's turn. Slap then fixes
 * the damage and starts the animation, LandSlap deals that damage when the hand arrives, and
 * EndTurn passes the turn, with the opponent slapping by itself after a pause. A fall leads
 * through Fell to Result, which stops the alternation. The methods check statusSlap and
 * isPlayerSlap together, so late timers and animation events from another phase have no effect.
 */
#include "game/slap/SlapController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/data/FaceMaterial.h"
#include "game/duel/DuelOpponent.h"
#include "game/player/ControlMuscle.h"
#include "game/player/PlayerController.h"
#include "game/slap/BaseCharacterSlap.h"
#include "game/slap/UIControllerSlap.h"
#include "game/world/AreaController.h"

#include <utility>

namespace game {

SlapController* SlapController::instance = nullptr;

void SlapController::Awake() {
    instance = this;
    // The starter is a static function that works through instance, so the area needs no pointer
    // to this controller. OnDestroy removes the entry only while this controller is still the
    // current one.
    AreaController::links.starters[StatusAction::Slap] = ActivityStarter{{}, &StartFromArea};
}

void SlapController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
        AreaController::links.starters.erase(StatusAction::Slap);
    }
}

void SlapController::StartFromArea(AreaController& area) {
    EnemySlap* opponent = area.enemySlap ? area.enemySlap->GetComponent<EnemySlap>() : nullptr;
    if (instance != nullptr && opponent != nullptr && instance->player) {
        instance->InitData(opponent->handle<EnemySlap>());
        instance->cameraView = {area.camSlap1, area.camSlap2};
        return;
    }
    // Nothing to slap: the player is let out again.
    ff::Log::Write(area.gameObject().name() + ": no opponent at the table, the duel stays closed");
    if (GameManager::instance != nullptr) {
        GameManager::instance->ChangeStatus(StatusAction::Free, {});
    }
}

void SlapController::Update() {
    wait.Count(world().time().deltaTime);
}

void SlapController::InitData(ff::Handle<EnemySlap> _enemy) {
    enemy = std::move(_enemy);
    if (!player || !enemy) {
        return;
    }
    // Timers of the previous duel go first, before OnInit refills the fighters, so that no old
    // slap or turn change reaches the new duel.
    StopTimers();
    if (player->anim) {
        player->anim->Play("Idle");
    }
    const Datamanager* data = Datamanager::instance;
    // Damage and health both scale with power: power 2 gives 30 damage and 130 health. Without the
    // data manager the player counts as power 1.
    const float p = data != nullptr ? data->GetPower(PlayerprefSave::LevelPower()) : 1.f;
    PowerPlayer = p;
    originDamagePlayer = kDamagePerPower * p;
    originHpPlayer = kHealthPerPower * p;
    player->OnInit(originDamagePlayer, originHpPlayer, p);
    ff::Random& random = world().random();
    // The opponent's power is drawn from the player's, so the player's has to be known first.
    PowerEnemy = OpponentPower(p, random);
    originDamageEnemy = kDamagePerPower * PowerEnemy;
    originHpEnemy = kHealthPerPower * PowerEnemy;
    enemy->OnInit(originDamageEnemy, originHpEnemy, PowerEnemy);
    isPlayerSlap = true;
    tempColorPlayer = ColorSection::Yellow;
    ChangeStatus(StatusSlap::Ready);
    nameEnemy = OpponentName(random);
    if (UIControllerSlap* screen = UIControllerSlap::instance) {
        screen->InitInfo(true, "You", originDamagePlayer, originHpPlayer);
        screen->InitInfo(false, nameEnemy, originDamageEnemy, originHpEnemy);
    }
}

void SlapController::StartFight() {
    // Only a prepared duel can start, so a second press during the fight does not hand the turn
    // back to the player.
    if (statusSlap != StatusSlap::Ready || !player || !enemy) {
        return;
    }
    isPlayerSlap = true;
    ChangeStatus(StatusSlap::PlayerReadySlap);
    if (enemy->bodyCurrent) {
        enemy->bodyCurrent->gameObject().SetActive(true);
    }
    if (enemy->anim) {
        enemy->anim->Play("Idle");
    }
    if (player->controller) {
        player->controller->ChangeSizeMainPlayer(kFightSizePower);
    }
    if (enemy->controlMuscle) {
        enemy->controlMuscle->ChangeSizeSelect(kFightSizePower);
    }
}

void SlapController::ChangeStatus(StatusSlap _status) {
    statusSlap = _status;
    if (UIControllerSlap* screen = UIControllerSlap::instance) {
        screen->OnUpdateUISlap(_status);
    }
}

void SlapController::Slap(ColorSection colorSection) {
    // Both sides slap through this method. The status must be the ready state of the side whose
    // turn it is, which also refuses a second slap while one is playing.
    const StatusSlap turn = isPlayerSlap ? StatusSlap::PlayerReadySlap : StatusSlap::EnemyReadySlap;
    if (statusSlap != turn || !player || !enemy) {
        return;
    }
    ff::Random& random = world().random();
    Mutiplier = MultiplierOf(colorSection);
    if (IsMegaSlap(colorSection)) {
        IDMegaSlap = random.Range(0, kMegaVariants);
        SetSlapMega();
    } else {
        IDNormalSlap = random.Range(0, kNormalVariants);
        SetSlapNormal();
    }
    ChangeStatus(StatusSlap::Slap);
    // Arms one hit for LandSlap. The damage is fixed below at the start of the slap and read only
    // when the hand lands.
    hitPending_ = true;
    if (isPlayerSlap) {
        tempColorPlayer = colorSection;
        damagePlayer = originDamagePlayer * Mutiplier;
    } else {
        damageEnemy = originDamageEnemy * Mutiplier;
        // tempColorPlayer still holds the player's slap from the turn before. With 30 base damage,
        // a yellow reply to a red slap deals 30 * 1 * 1.5 = 45, and a red reply 22.5.
        if (tempColorPlayer == ColorSection::Red) {
            damageEnemy *= kRedPenalty;
        }
    }
}

void SlapController::SetSlapMega() {
    // Set before the animation starts, because LandSlap picks the camera shake by it and
    // OnGetSlapHit the victim's reaction.
    isNormalSlap = false;
    BaseCharacterSlap* slapper = isPlayerSlap ? static_cast<BaseCharacterSlap*>(player.get())
                                              : static_cast<BaseCharacterSlap*>(enemy.get());
    slapper->Slap("MegaSlap", "IDMegaSlap", IDMegaSlap);
}

void SlapController::SetSlapNormal() {
    isNormalSlap = true;
    BaseCharacterSlap* slapper = isPlayerSlap ? static_cast<BaseCharacterSlap*>(player.get())
                                              : static_cast<BaseCharacterSlap*>(enemy.get());
    slapper->Slap("NormalSlap", "IDNormalSlap", IDNormalSlap);
}

void SlapController::LandSlap(bool byPlayer) {
    // Only the slap of this turn lands, and only once.
    if (!hitPending_ || byPlayer != isPlayerSlap || statusSlap != StatusSlap::Slap || !player ||
        !enemy) {
        return;
    }
    // From here on, a repeated OnSlapHit event of the same animation stops at the check above,
    // until Slap arms the flag again.
    hitPending_ = false;
    PostEvent<EventID::ShakeCamera>(
        *this, isNormalSlap ? TypeShakeCam::shakenormal : TypeShakeCam::shakestrong);
    if (byPlayer) {
        enemy->OnGetSlapHit(damagePlayer);
    } else {
        player->OnGetSlapHit(damageEnemy);
    }
}

void SlapController::EndTurn() {
    // The slapper's turn timer keeps running after a fatal slap. It finds Result here, so no
    // further turn begins.
    if (statusSlap != StatusSlap::Slap) {
        return;
    }
    isPlayerSlap = !isPlayerSlap;
    if (!isPlayerSlap) {
        ChangeStatus(StatusSlap::EnemyReadySlap);
        enemyTurn_.Stop();
        // The screen hides the bar on the player's slap and does not bring it back for this state,
        // so the player can only watch during the pause.
        enemyTurn_ = Invoke(kEnemyDelay, [this] { DelayEnemySlap(); });
        return;
    }
    Show(cameraView[0], true);
    Show(cameraView[1], false);
    ChangeStatus(StatusSlap::PlayerReadySlap);
}

void SlapController::DelayEnemySlap() {
    // Slap checks the status again, so a call that comes after the duel has left the opponent's
    // turn does nothing.
    Slap(EnemySection(skillLevels, world().random().Range(0, 100)));
}

void SlapController::Fell(bool playerFell) {
    BaseCharacterSlap* winner = playerFell ? static_cast<BaseCharacterSlap*>(enemy.get())
                                           : static_cast<BaseCharacterSlap*>(player.get());
    if (winner != nullptr) {
        // The celebration starts after 1 s and the result popup after 2 s, so the winner is
        // already celebrating when the popup opens.
        winner->WinAction();
    }
    ShowResult(!playerFell);
}

void SlapController::ShowResult(bool _isWin) {
    if (player && player->controller) {
        player->controller->ChangeEmoji(_isWin ? kFaceWinning : kFaceDefeated);
    }
    ChangeStatus(StatusSlap::Result);
    // The duel is counted at the fall, not when the popup opens.
    ++(_isWin ? wins : losses);
    result_.Stop();
    result_ = Invoke(kResultDelay, [this, _isWin] {
        if (UIControllerSlap* screen = UIControllerSlap::instance) {
            if (_isWin) {
                screen->Win();
            } else {
                screen->Lose();
            }
        }
        // The wait before the next duel begins together with the popup, and also when there is no
        // screen to show one.
        wait.Begin();
    });
}

void SlapController::ShowHealth(bool isPlayer, float hp, float total) {
    if (UIControllerSlap* screen = UIControllerSlap::instance) {
        screen->SetInfoHp(isPlayer, hp, total);
    }
}

void SlapController::Close() {
    StopTimers();
    // Written directly instead of through ChangeStatus, as the call comes from the screen being
    // disabled. With None, StartFight, Slap and LandSlap refuse until InitData sets Ready again.
    statusSlap = StatusSlap::None;
}

void SlapController::StopTimers() {
    enemyTurn_.Stop();
    // An animation already playing can still send its hit event; without the pending flag it deals
    // no damage.
    hitPending_ = false;
    if (player) {
        player->StopTimers();
    }
    if (enemy) {
        enemy->StopTimers();
    }
}

}  // namespace game
