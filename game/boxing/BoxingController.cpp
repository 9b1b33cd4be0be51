/*
 * Runs a boxing match from entering the area to the result popup. The area's starter calls
 * InitBoxing, which readies both boxers and opens the match; StartFight then schedules DelayStart,
 * which sets both fighting. A boxer whose health runs out calls ResultMatch, which closes the
 * match and schedules the popup and the wait after it. open_ and started_ keep this order, so
 * calls out of turn are ignored.
 */
#include "game/boxing/BoxingController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/boxing/EnemyCharacterBoxing.h"
#include "game/boxing/PlayerCharacterBoxing.h"
#include "game/boxing/UIControllerBoxing.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/data/FaceMaterial.h"
#include "game/duel/DuelOpponent.h"
#include "game/player/ControlMuscle.h"
#include "game/player/PlayerController.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundId.h"
#include "game/world/AreaController.h"

#include <string>
#include <utility>

namespace game {

BoxingController* BoxingController::instance = nullptr;

void BoxingController::Awake() {
    instance = this;
    AreaController::links.starters[StatusAction::Boxing] = ActivityStarter{{}, &StartFromArea};
}

void BoxingController::OnDestroy() {
    // Only the current instance clears the pointer and the starter, so an older controller
    // destroyed after a newer one woke leaves the newer registration alone.
    if (instance == this) {
        instance = nullptr;
        AreaController::links.starters.erase(StatusAction::Boxing);
    }
}

void BoxingController::StartFromArea(AreaController& area) {
    EnemyCharacterBoxing* opponent =
        area.enemyBoxing ? area.enemyBoxing->GetComponent<EnemyCharacterBoxing>() : nullptr;
    if (instance != nullptr && opponent != nullptr && instance->player) {
        instance->InitBoxing(opponent->handle<EnemyCharacterBoxing>());
        return;
    }
    // Nothing to fight: the player is let out again.
    ff::Log::Write(area.gameObject().name() + ": no boxer to fight, the ring stays closed");
    if (GameManager::instance != nullptr) {
        GameManager::instance->ChangeStatus(StatusAction::Free, {});
    }
}

void BoxingController::Update() {
    wait.Count(world().time().deltaTime);
}

void BoxingController::InitBoxing(ff::Handle<EnemyCharacterBoxing> _enemy) {
    enemy = std::move(_enemy);
    if (!player || !enemy) {
        return;
    }
    player->Init();
    const Datamanager* data = Datamanager::instance;
    // The same lookup and the same fallback of 1 as in the player's Init, so the opponent's power
    // is drawn from the number the player's own stats rest on.
    const float power = data != nullptr ? data->GetPower(PlayerprefSave::LevelPower()) : 1.f;
    PowerEnemy = OpponentPower(power, world().random());
    enemy->Init(PowerEnemy);
    open_ = true;
    started_ = false;
}

void BoxingController::StartFight() {
    // Without started_ a second press would schedule a second DelayStart.
    if (!open_ || started_ || !player || !enemy) {
        return;
    }
    started_ = true;
    if (player->controller) {
        player->controller->ChangeSizeMainPlayer(kFightSizePower);
    }
    if (enemy->controlMuscle) {
        enemy->controlMuscle->ChangeSizeSelect(kFightSizePower);
    }
    if (enemy->bodyCurrent) {
        enemy->bodyCurrent->gameObject().SetActive(true);
    }
    if (enemy->anim) {
        enemy->anim->Play("IdleBoxing");
    }
    if (UIControllerBoxing::instance != nullptr) {
        UIControllerBoxing::instance->StartCountDown();
    }
    Invoke(kStartDelay, [this] { DelayStart(); });
}

void BoxingController::DelayStart() {
    if (!open_ || !player || !enemy) {
        return;
    }
    // The opponent's StartFight punches at once, so the player is started first and its own start
    // has run before the first hit arrives.
    player->StartFight();
    enemy->StartFight();
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(sound::kBoxingStart);
    }
}

void BoxingController::ResultMatch(bool _isWin) {
    if (!open_ || !player || !enemy) {
        return;
    }
    // Closed before the boxers are told, so another report of empty health is ignored and the
    // match is counted once.
    open_ = false;
    if (player->controller) {
        player->controller->ChangeEmoji(_isWin ? kFaceWinning : kFaceDefeated);
    }
    player->EndGame(_isWin);
    // The result is told from the player's side, so the opponent gets its opposite.
    enemy->EndGame(!_isWin);
    result = _isWin;
    ++(_isWin ? wins : losses);
    // Longer in real time when the final punch's slow motion runs.
    Invoke(kResultDelay, [this] { DelayShowUIResult(); });
}

void BoxingController::DelayShowUIResult() {
    if (UIControllerBoxing* screen = UIControllerBoxing::instance) {
        if (result) {
            screen->Win();
        } else {
            screen->Lose();
        }
    }
    wait.Begin();
}

}  // namespace game
