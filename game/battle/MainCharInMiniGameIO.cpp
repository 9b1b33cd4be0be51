/*
 * Carries the player through a battle's duels, deaths and revive. Entering the IO status resets
 * everything in Prepare; SetEnemy then stores a bot and locks movement, and Update faces that bot
 * and plays the matching stance each frame. Attack settles the duel by comparing levels, while
 * ForceDead starts the fall that ends in Dead, where the screen offers a revive or shows the
 * result. The target, isDead and the movement lock are the state these steps hand to one another.
 */
#include "game/battle/MainCharInMiniGameIO.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/battle/BattleGroundManager.h"
#include "game/battle/BotRandomRun.h"
#include "game/battle/InfoBG.h"
#include "game/battle/UIControllerIO.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/TypeShakeCam.h"
#include "game/data/Datamanager.h"
#include "game/player/BodyConfig.h"
#include "game/player/ControlMuscle.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMove.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundId.h"

#include <glm/trigonometric.hpp>

#include <cmath>
#include <vector>

namespace game {

namespace {

void PlaySound(int id) {
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(id);
    }
}

// A missing GameManager counts as no battle, which makes Update and Dead do nothing.
bool InBattle() {
    return GameManager::instance != nullptr && GameManager::instance->Status() == StatusAction::IO;
}

}  // namespace

void MainCharInMiniGameIO::Start() {
    if (stats) {
        // Prepare scales from this stored size each time. Scaling the current size instead would
        // compound: a factor of 2 would give 2 after one battle and 4 after the next.
        originSizeStats = stats->transform().localScale();
    }
}

void MainCharInMiniGameIO::OnEnable() {
    RegisterListener<EventID::OnChangeStatusAction>(*this,
                                                    &MainCharInMiniGameIO::OnChangeStatusAction);
}

void MainCharInMiniGameIO::OnChangeStatusAction(const MesssageChangeStatusAction& msg) {
    if (msg.currentStatus == StatusAction::IO) {
        Prepare();
    } else if (msg.lastStatus == StatusAction::IO) {
        // A battle left mid-duel or while down leaves nothing behind for the gym.
        target.Reset();
        isDead = false;
    }
}

void MainCharInMiniGameIO::Prepare() {
    levelPower = PlayerprefSave::LevelPower();
    isDead = false;
    target.Reset();
    PlaySound(sound::kBattleGroundEnter);
    if (stats) {
        stats->SetLevel(levelPower);
        stats->SetName("You");
        // If a link in the body chain is missing, h stays 0 and the tag sits at local height 1; an
        // anchor at height 2 puts it at 3.
        float h = 0.f;
        if (player && player->playerMuscle && player->playerMuscle->bodyCurrent &&
            player->playerMuscle->bodyCurrent->posUI) {
            h = player->playerMuscle->bodyCurrent->posUI->transform().position().y;
        }
        stats->transform().SetLocalPosition({0.f, h + 1.f, 0.f});
        const float size =
            Datamanager::instance != nullptr ? Datamanager::instance->GetSize(levelPower) : 1.f;
        stats->transform().SetLocalScale(originSizeStats * size);
    }
    Emoji(kFaceFight);
    // Each battle starts with its revive offer unspent; Dead sets this flag when it makes the
    // offer.
    isShowrevive = false;
}

void MainCharInMiniGameIO::ShowStats(bool shown) {
    if (stats) {
        stats->gameObject().SetActive(shown);
    }
}

void MainCharInMiniGameIO::LockMove(bool locked) {
    if (player && player->playerMove) {
        player->playerMove->lockMove = locked;
    }
}

void MainCharInMiniGameIO::Emoji(int id) {
    if (player) {
        player->ChangeEmoji(id);
    }
}

// Yields null when the player, its mover or the animator is absent, so callers test the result
// each time and keep no pointer between frames.
ff::Animator* MainCharInMiniGameIO::Anim() const {
    return player && player->playerMove ? player->playerMove->anim.get() : nullptr;
}

void MainCharInMiniGameIO::SetEnemy(BotRandomRun& bot) {
    target = bot.handle<BotRandomRun>();
    LockMove(true);
}

void MainCharInMiniGameIO::Update() {
    if (!target || !InBattle()) {
        return;
    }
    const glm::vec3 to = target->transform().position() - transform().position();
    // Only the yaw changes, so a height difference never tilts the player. An offset of (1, 0, 0)
    // gives atan2(1, 0), or 90 degrees. Directly above or below the bot there is no direction to
    // take, and the old rotation stays.
    if (to.x != 0.f || to.z != 0.f) {
        transform().SetEulerAngles({0.f, glm::degrees(std::atan2(to.x, to.z)), 0.f});
    }
    // A tie is not stronger here: 10 against 10 plays Combo with the losing face, although Attack
    // lets an equal level win.
    const bool stronger = levelPower > target->levelPower;
    if (ff::Animator* a = Anim()) {
        a->Play(stronger ? "Punch" : "Combo");
    }
    Emoji(stronger ? kFaceWinning : kFaceLosing);
    if (target->isDead) {
        ff::Log::Write("dead");
        target.Reset();
        Emoji(kFaceFight);
    }
}

// Feedback for an ordinary blow only; the duel's outcome is left to Attack.
void MainCharInMiniGameIO::hit(int /*i*/) {
    PostEvent<EventID::ShakeCamera>(*this, TypeShakeCam::shakenormal);
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlayRandomSound(
            std::vector<int>(sound::kFightHits.begin(), sound::kFightHits.end()));
    }
}

void MainCharInMiniGameIO::Attack(int /*i*/) {
    // Beaten earlier in the same frame, or the battle is over and waits for its result: the
    // blow never lands.
    if (target && !isDead && !BattleGroundManager::Paused() && levelPower >= target->levelPower) {
        PostEvent<EventID::ShakeCamera>(*this, TypeShakeCam::shakestrong);
        PlaySound(sound::kBotDefeated);
        target->ForceDead(true);
        // Movement stays locked for this half second after the kill, then DelayKill unlocks it and
        // returns the animator to Move.
        Invoke(kKillRecoverSeconds, [this] { DelayKill(); });
    }
    // The target is dropped whether or not the blow landed, so a repeated call finds none and does
    // nothing. It has to come after ForceDead, which still needs the handle.
    target.Reset();
}

void MainCharInMiniGameIO::DelayKill() {
    LockMove(false);
    if (ff::Animator* a = Anim()) {
        a->Play("Move");
    }
}

void MainCharInMiniGameIO::ForceDead() {
    // A second call while down would schedule Dead twice, and the second run, finding isShowrevive
    // set, would open the result on top of the revive offer.
    if (isDead) {
        return;
    }
    PlaySound(sound::kBotDefeated);
    PlaySound(sound::kBattleGroundDeath);
    ff::Log::Write("Player dead");
    target.Reset();
    if (ff::Animator* a = Anim()) {
        a->Play("DeadAir");
    }
    isDead = true;
    LockMove(true);
    Invoke(kDeadSeconds, [this] { Dead(); });
}

void MainCharInMiniGameIO::Dead() {
    if (!InBattle()) {
        return;  // the battle was left while the player was down
    }
    AnalyticManager::LogEvent_die_io();
    UIControllerIO* screen = UIControllerIO::instance;
    // The first death of a battle makes the offer and a later one goes straight to the result.
    if (isShowrevive) {
        if (screen != nullptr) {
            screen->ShowPopupResult();
        }
        return;
    }
    isShowrevive = true;
    if (screen != nullptr) {
        screen->ShowPopupRevive();
    }
}

// Leaves isShowrevive set, which is why the next death in the same battle brings no new offer.
void MainCharInMiniGameIO::Revive() {
    if (ff::Animator* a = Anim()) {
        a->Play("Revive");
    }
    isDead = false;
    LockMove(false);
}

}  // namespace game
